// The island under each weather, drawn as the screen draws it: sun, clouds with sunbeams, rain,
// a storm's lightning flash and fog. Written to tests/app/shots/ in the build tree for people to
// look at; the checks measure the veil, the streaks, the flash and the fog in the view's pixels.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "island_fixture.h"
#include "platform/headless/png_writer.h"
#include "progression/puzzles.h"
#include "world/creatures.h"
#include "world/weather.h"

namespace {

using islandtest::IslandFixture;

class WeatherShots : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        CFogEffect::LoadImage();
        CSunbeamEffect::LoadImage();
        LoadPuzzleGraphics(); // the puzzles' objects stand in the view as in the game
        Put(0, {1300, 1150}, 400, 0, "Oro");
        Put(1, {1420, 1180}, 300, 1, "Pia");
        // The island's life under every weather: birds pecking away from the villagers and
        // butterflies over the path (the waves come and go on the shore by themselves).
        for (const mwkPoint bird : {mwkPoint(1130, 990), mwkPoint(1160, 1010), mwkPoint(1600, 1010),
                                    mwkPoint(1560, 1290)})
            AddGroundBird(bird.x, bird.y, false);
        ReleaseButterflies(kButterflyCount);
        SetButterflyTarget(1250, 1000);
        SetButterflySecondTarget(1250, 1000);
        // No island event or tip interrupts the pictures.
        GetGameState()->payload.nextEventTime = GetElapsedRealSeconds() + 86400;
        SkipTutorialTips(true);
    }
    void TearDown() override {
        GetWeather().SetWeather(0);
        IslandFixture::TearDown();
    }

    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }

    void Shot(const char* name) {
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        const mwkKitSurface& s = BackBuffer();
        plat::WritePng(dir + "/" + name,
                       plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    }

    // The weather at full strength at once, then frames of 33 ms.
    void Weather(int type, int frames) {
        GetWeather().SetWeather(type);
        GetWeather().FadeIntensity(1.0f, 0);
        Frames(frames);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock_.AdvanceMillis(33);
            Frame();
        }
    }

    // The island view's pixels, grown-up form: one luma value (0..255) per pixel.
    std::vector<int> View() {
        std::vector<int> out;
        for (int32_t y = kIslandViewRect.top; y < kIslandViewRect.bottom; ++y)
            for (int32_t x = kIslandViewRect.left; x < kIslandViewRect.right; ++x) {
                const uint32_t p = testpix::Get(BackBuffer(), x, y);
                const int r = static_cast<int>((p >> 11) & 31) * 255 / 31;
                const int g = static_cast<int>((p >> 5) & 63) * 255 / 63;
                const int b = static_cast<int>(p & 31) * 255 / 31;
                out.push_back((r * 30 + g * 59 + b * 11) / 100);
            }
        return out;
    }
    static double Mean(const std::vector<int>& v) {
        double sum = 0;
        for (int l : v)
            sum += l;
        return sum / static_cast<double>(v.size());
    }
    // Pixels at least `by` brighter in a than in b.
    static int Brighter(const std::vector<int>& a, const std::vector<int>& b, int by) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] >= b[i] + by;
        return n;
    }
};

TEST_F(WeatherShots, SunCloudRainStormAndFog) {
    Weather(0, 3);
    Shot("weather_sun.png");
    const std::vector<int> sun = View();

    // Clouds: the grey veil, and sunbeams hanging into the view from above.
    Weather(1, 250);
    Shot("weather_cloudy.png");
    const std::vector<int> cloudy = View();
    GetWeather().FadeIntensity(0.0f, 0);
    Frames(1);
    EXPECT_GT(Brighter(cloudy, View(), 6), 2000) << "sunbeams";

    // Rain: a darker island under streaks that a rain of no strength does not draw.
    Weather(2, 20);
    Shot("weather_rain.png");
    const std::vector<int> rain = View();
    EXPECT_LT(Mean(rain), Mean(sun) - 10.0);
    GetWeather().FadeIntensity(0.0f, 0);
    Frames(1);
    const std::vector<int> veilOnly = View();
    EXPECT_GT(Brighter(rain, veilOnly, 6), 3000) << "rain streaks";
    EXPECT_NEAR(Mean(veilOnly), Mean(rain), 6.0);

    // A storm at full strength flashes on its first full frame, for that frame only.
    GetWeather().SetWeather(3);
    GetWeather().FadeIntensity(1.0f, 0);
    Frames(1);
    const std::vector<int> before = View();
    Frames(1);
    EXPECT_TRUE(GetLightningEffect().IsFlashing());
    Shot("weather_storm_flash.png");
    const std::vector<int> flash = View();
    Frames(1);
    EXPECT_FALSE(GetLightningEffect().IsFlashing());
    Shot("weather_storm.png");
    EXPECT_GT(Mean(flash), Mean(before) + 40.0);
    EXPECT_LT(Mean(View()), Mean(sun) - 10.0);

    // Fog: puffs fade in over some 200 frames and lighten the island under the veil.
    Weather(4, 250);
    Shot("weather_fog.png");
    const std::vector<int> fog = View();
    GetWeather().FadeIntensity(0.0f, 0);
    Frames(1);
    const std::vector<int> clear = View();
    EXPECT_GT(Mean(fog), Mean(clear) + 8.0);
    EXPECT_GT(Brighter(fog, clear, 10), 30000);
}

} // namespace
