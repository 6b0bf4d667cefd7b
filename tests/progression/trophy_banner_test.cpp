// The trophy banner on a manual millisecond clock (its timing, fade, hiding and the clock's
// wrap), its gong and sparkles, and the rows of the trophies list drawn from small pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_test_support.h"
#include "engine/image_test_files.h"
#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_tiled_frame.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/recording_audio.h"
#include "platform/paths.h"
#include "progression/trophies.h"
#include "world/effects.h"

namespace {

using testimg::Rgba;

// Drives the tracker through UpdateAchievementBanner and DrawAchievementRow and checks it by the
// pixels left in the back buffer. What a banner should look like is not stored: FrameBand draws
// the tiled frame directly, and a test compares that band with the one Update returns. Time moves
// only when a test advances the manual clock, so a countdown can be checked to the millisecond.
// The bank, screen, log, clock and audio device are shared globals, which is why SetUp replaces
// them and TearDown releases them in a fixed order.
constexpr uint64_t kWrapMs = uint64_t{1} << 32;
// The bottom is exclusive. Six rows above the frame and nine below it are compared too, so a
// banner drawn slightly out of place also fails.
constexpr int32_t kBandTop = 355, kBandBottom = 430; // around the banner's frame (361..420)

// These are 5-6-5 values of the picture colours below. Red and blue are multiples of 8 and green
// of 4, so the conversion loses nothing: 252 >> 2 is 63, and 63 << 5 is 0x07E0.
constexpr uint16_t kRowColour = 0xF800;   // (248, 0, 0)
constexpr uint16_t kStarColour = 0x001F;  // (0, 0, 248)
constexpr uint16_t kBackColour = 0x8410;  // (128, 128, 128)
constexpr uint16_t kFrontColour = 0x07E0; // (0, 252, 0)

// An 800 x 600 headless screen, pictures of plain colours in a scratch images folder, the
// millisecond clock by hand and the sounds written down.
class BannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetUserDirOverride(dir_ / "user/");
        DestroyLog();
        GetLog()->fileName = dir_ / "log.txt";
        FreeImageBank();
        DestroyScreen();
        screen_ = CreateScreen(800, 600, "trophies", true, 16);
        ASSERT_NE(screen_, nullptr);
        Clear();
        // The frame's nine tiles of 10 x 10; the list's pictures.
        ASSERT_TRUE(testimg::WriteSolidPng(dir_ / "GreenDlgTileGrid.png", 90, 10,
                                           Rgba{255, 255, 255, 255}));
        ASSERT_TRUE(testimg::WriteSolidPng(dir_ / "trophy_row.png", 40, 20, Rgba{248, 0, 0, 255}));
        ASSERT_TRUE(testimg::WriteSolidPng(dir_ / "trophy_star.png", 6, 6, Rgba{0, 0, 248, 255}));
        ASSERT_TRUE(
            testimg::WriteSolidPng(dir_ / "trophybar_back.png", 190, 40, Rgba{128, 128, 128, 255}));
        // Clear but for one column, so it shows whether it lies over the filled part.
        std::vector<Rgba> front(190 * 40, Rgba{0, 0, 0, 0});
        // Column 10 lies within the filled part, which starts at column 5 of the bar. The row test
        // reads it at barX + 10.
        for (int y = 0; y < 40; ++y)
            front[static_cast<size_t>(y * 190 + 10)] = Rgba{0, 252, 0, 255};
        ASSERT_TRUE(testimg::WritePng(dir_ / "trophybar_front.png", 190, 40, front));

        plat::SetClock(&clock_);
        clock_.AdvanceMillis(10000);
        plat::SetAudioDevice(&audio_);
        GetSoundBank().PreloadSounds();
        // Whatever preloading wrote to the recorder is dropped here, so Gongs counts only what the
        // test itself plays.
        audio_.ClearLog();
        ClearEffects();
    }
    // The tracker goes first, while the image bank and screen it draws with still exist, and
    // sounds are unloaded while their device is still set. The clock and the audio device are
    // members of this fixture, so the global pointers to them must be cleared before it is
    // destroyed.
    void TearDown() override {
        tracker_.reset();
        ClearEffects();
        GetSoundBank().UnloadAllSounds();
        plat::SetAudioDevice(nullptr);
        plat::SetClock(nullptr);
        FreeTextManager();
        FreeImageBank();
        DestroyScreen();
        DestroyEventRouter();
        DestroyLog();
        plat::SetUserDirOverride("");
    }

    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }
    uint16_t Pixel(int x, int y) { return testpix::Get(BackBuffer(), x, y); }
    // Black is the ground of every comparison: a pixel that nothing has drawn on reads 0.
    void Clear() { testpix::Fill(BackBuffer(), 0); }

    // The rows around the banner.
    std::vector<uint16_t> Band() {
        std::vector<uint16_t> band;
        for (int y = kBandTop; y < kBandBottom; ++y)
            for (int x = 0; x < 800; ++x)
                band.push_back(Pixel(x, y));
        return band;
    }
    // The band as the banner's frame alone draws it at alpha 0.7 x alpha (nothing below 0).
    std::vector<uint16_t> FrameBand(float alpha) {
        // The reference is drawn on the same back buffer as the banner, so it is wiped before and
        // after and only the copied band survives. The sheet is fetched from the bank on each
        // call, so the reference follows a picture that was freed and loaded again.
        Clear();
        if (alpha >= 0.0f) {
            mwkTiledFrame frame(GetImageBank()->GetImageSheet(eImage_GreenDlgTileGrid), 800, 60);
            frame.Draw(0, 361, 0.7f * alpha);
        }
        std::vector<uint16_t> band = Band();
        Clear();
        return band;
    }
    // One banner update on a cleared screen; answers the band it drew.
    std::vector<uint16_t> Update(bool hide = false) {
        // Because this clears first and returns a copy, Update() and FrameBand() can stand on
        // either side of one ==, whichever the compiler evaluates first.
        Clear();
        tracker_->UpdateAchievementBanner(hide);
        return Band();
    }
    int Gongs() const {
        int n = 0;
        // With a start position of 0, rfind can match only at the beginning of the line, so this
        // is a prefix test. It counts any sound played, so a second sound in the banner would
        // raise the number too.
        for (const std::string& line : audio_.Log())
            n += line.rfind("play ", 0) == 0;
        return n;
    }
    // The target is an absolute time in 64 bits, so tests can name moments beyond the 32-bit wrap.
    void AdvanceTo(uint64_t ms) { clock_.AdvanceMillis(ms - clock_.Milliseconds()); }

    TempDir dir_;
    // Built from dir_'s path, so it must stay declared after dir_: members are initialised in
    // order of declaration.
    testimg::ImagesConfig config_{dir_.Path()};
    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
    plat::ManualClock clock_;
    plat::RecordingAudioDevice audio_;
    std::unique_ptr<CAchievementTracker> tracker_ = std::make_unique<CAchievementTracker>();
};

// A banner ends 3500 ms after the update that starts it and is still up at that very millisecond.
// Over the last 1000 ms its alpha is the time left / 1000: at 3000, 500 ms are left, giving 0.5.
// The update that finds it over only removes the notice; the next update starts the following one,
// so 3534 + 3500 = 7034. Hiding clears the end time but keeps the notice, which then gets its full
// time again: 4033 + 3500 = 7533.
TEST_F(BannerTest, ShowsEachNoticeForItsTimeFadingAtTheEndAndStartsAfreshAfterHiding) {
    tracker_->PushAchievementNotice(eAchievementTinyBlessing);
    tracker_->PushAchievementNotice(eAchievementTwoTinyBlessing);
    constexpr float kNothing = -1.0f;
    struct Frame {
        uint32_t at; // ms after the first
        bool hide;
        bool showing;
        uint32_t end; // ms after the first; 0 none
        int32_t head;
        float alpha; // of the drawn banner
        int gongs;
    } frames[] = {
        {0, false, true, 3500, 20, 1.0f, 1},
        {2500, false, true, 3500, 20, 1.0f, 1},
        {2501, false, true, 3500, 20, 0.999f, 1},
        {3000, false, true, 3500, 20, 0.5f, 1},
        {3500, false, true, 3500, 20, 0.0f, 1},
        {3501, false, false, 0, 21, kNothing, 1}, // over: taken from the queue, nothing drawn
        {3534, false, true, 7034, 21, 1.0f, 2},   // the next one at once
        {4000, true, false, 0, 21, kNothing, 2},  // hidden (paused): taken down
        {4033, false, true, 7533, 21, 1.0f, 3},   // from the beginning again
        {7533, false, true, 7533, 21, 0.0f, 3},
        {7534, false, false, 0, -1, kNothing, 3},
        {7567, false, false, 0, -1, kNothing, 3},
    };
    // Without this check, a frame that failed to draw would make every comparison below pass on
    // two black bands.
    ASSERT_NE(FrameBand(1.0f), FrameBand(-1.0f)) << "the frame's picture is drawn";
    const uint32_t first = clock_.Milliseconds();
    for (const Frame& f : frames) {
        AdvanceTo(first + f.at);
        const std::vector<uint16_t> expected = FrameBand(f.alpha);
        EXPECT_TRUE(Update(f.hide) == expected) << "banner drawn at " << f.at;
        EXPECT_EQ(tracker_->IsBannerShowing(), f.showing) << f.at;
        EXPECT_EQ(tracker_->GetBannerEndTime(), f.end ? first + f.end : 0u) << f.at;
        EXPECT_EQ(tracker_->GetNotice(0), f.head) << f.at;
        EXPECT_EQ(Gongs(), f.gongs) << f.at;
        // Each start adds nine sparkles, and they add up because nothing here advances the
        // effects. Hiding the banner leaves them in place.
        EXPECT_EQ(CountEffectsOfType(eEffectYellowSparkle), 9 * f.gongs) << f.at;
    }
}

TEST_F(BannerTest, ABannerAfterTheImageBankWasFreedDrawsTheReloadedTiles) {
    tracker_->PushAchievementNotice(eAchievementTinyBlessing);
    tracker_->PushAchievementNotice(eAchievementTwoTinyBlessing);
    ASSERT_TRUE(Update() == FrameBand(1.0f));
    // The bank frees the tiles; the file now holds others, which the next banner must show.
    FreeImageBank();
    // The new file is written while the bank is empty, so the next request for the sheet has to
    // read the blue tiles.
    ASSERT_TRUE(
        testimg::WriteSolidPng(dir_ / "GreenDlgTileGrid.png", 90, 10, Rgba{0, 0, 255, 255}));
    const std::vector<uint16_t> blue = FrameBand(1.0f);
    EXPECT_TRUE(Update() == blue);
    // One millisecond past the end, so this update only drops the first notice. The second starts
    // 33 ms later.
    clock_.AdvanceMillis(3501); // the next notice, with the frame kept from the last one
    Update();
    clock_.AdvanceMillis(33);
    EXPECT_TRUE(Update() == blue);
}

TEST_F(BannerTest, TheSparklesDrawTheirPlacesInOrderThirdByThird) {
    SeedRandom(1234);
    struct Sparkle {
        int32_t x, y, frame;
    };
    std::vector<Sparkle> expected;
    // Replays the banner's draws from the same seed, so the order x, y, first frame must match the
    // tracker's exactly. The column cycles through the thirds of the screen: i = 4 gives 233 +
    // Random(233), the middle one.
    for (int i = 0; i < 9; ++i) {
        const int32_t x = Random(233) + 233 * (i % 3);
        const int32_t y = 355 + Random(60);
        expected.push_back({x, y, Random(10)}); // the sparkle's own random first frame
    }
    // The number that follows the replayed draws. The banner's run must arrive at the same one,
    // which shows it took no more and no fewer.
    const int next = RandomDraw();

    SeedRandom(1234);
    tracker_->PushAchievementNotice(eAchievementGhosts);
    tracker_->UpdateAchievementBanner(false);
    for (int i = 0; i < 9; ++i) {
        const EffectSlot* s = GetEffectManager().GetEffectSlot(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->type, 1) << i;
        EXPECT_EQ(s->x, expected[i].x) << i;
        EXPECT_EQ(s->y, expected[i].y) << i;
        EXPECT_EQ(s->frame, expected[i].frame) << i;
        EXPECT_EQ(s->layer, kEffectOverlayLayer) << i;
        EXPECT_EQ(s->frameDelay, 0) << i;
        EXPECT_EQ(s->loop, 0) << i;
        EXPECT_EQ(s->motion, eEffectMotionNone) << i;
        EXPECT_EQ(s->centred, 0) << i;
    }
    EXPECT_EQ(GetEffectType(9), -1);
    EXPECT_EQ(RandomDraw(), next) << "no other draws";
}

TEST_F(BannerTest, ABannerStartedJustBeforeTheClockWrapsRunsItsFullTime) {
    // The end is kept in 32 bits: 1000 ms before the wrap plus 3500 comes out as 2500. At 967 ms
    // before the wrap the clock's value is far larger than that end, so only the wrapped
    // difference, 3467 ms left, shows the banner still running.
    AdvanceTo(kWrapMs - 1000);
    tracker_->PushAchievementNotice(eAchievementElder);
    Update();
    EXPECT_EQ(tracker_->GetBannerEndTime(), 2500u);
    for (uint64_t at : {kWrapMs - 967, kWrapMs + 1000, kWrapMs + 2500}) {
        AdvanceTo(at);
        Update();
        EXPECT_TRUE(tracker_->IsBannerShowing()) << at;
        EXPECT_EQ(tracker_->GetNotice(0), eAchievementElder) << at;
    }
    // Past the wrap the time reads 1600 against an end of 2500, so 900 ms are left and the alpha
    // is 0.9.
    AdvanceTo(kWrapMs + 1600);
    const std::vector<uint16_t> expected = FrameBand(0.9f);
    EXPECT_TRUE(Update() == expected) << "fading across the wrap";
    AdvanceTo(kWrapMs + 2501);
    EXPECT_TRUE(Update() == FrameBand(-1.0f));
    EXPECT_FALSE(tracker_->IsBannerShowing());
    EXPECT_EQ(tracker_->GetNotice(0), -1);
    EXPECT_EQ(Gongs(), 1);
}

TEST_F(BannerTest, AnEndThatWrapsOntoZeroDoesNotRestartTheBanner) {
    // Here start + 3500 is exactly 0 in 32 bits, the value that means no banner. The end is
    // therefore expected one lower, at 0xFFFFFFFF; with 0, the second update would start the
    // banner and its gong again.
    AdvanceTo(2 * kWrapMs - 3500);
    tracker_->PushAchievementNotice(eAchievementElder);
    Update();
    Update(); // the same millisecond
    EXPECT_TRUE(tracker_->IsBannerShowing());
    EXPECT_EQ(tracker_->GetBannerEndTime(), 0xFFFFFFFFu);
    EXPECT_EQ(Gongs(), 1);
    AdvanceTo(2 * kWrapMs);
    Update();
    EXPECT_EQ(tracker_->GetNotice(0), -1) << "over a millisecond early";
}

TEST_F(BannerTest, AnEndFarAheadOfTheClockTakesTheBannerDown) {
    tracker_->PushAchievementNotice(eAchievementElder);
    Update();
    // The 32-bit time now lies 100 ms before the start, so 3600 ms seem to be left. That is more
    // than a banner ever gets, so it is taken down and its notice removed with it.
    clock_.AdvanceMillis(kWrapMs - 100); // all the way round, to just before the start
    EXPECT_TRUE(Update() == FrameBand(-1.0f));
    EXPECT_FALSE(tracker_->IsBannerShowing());
    EXPECT_EQ(tracker_->GetNotice(0), -1);
    EXPECT_EQ(tracker_->GetBannerEndTime(), 0u);
}

TEST_F(BannerTest, ResetAndLoadTakeTheBannerAndItsNoticesAway) {
    tracker_->PushAchievementNotice(eAchievementElder);
    Update();
    tracker_->ResetAchievements();
    EXPECT_FALSE(tracker_->IsBannerShowing());
    EXPECT_EQ(tracker_->GetBannerEndTime(), 0u);
    // One step reaches this trophy, which queues a notice by itself. The following update sounds
    // the second of the two gongs counted at the end.
    tracker_->AddAchievementProgress(eAchievementElder, 1);
    Update();
    std::vector<uint8_t> block(kAchievementBlockSize, 0);
    EXPECT_TRUE(tracker_->LoadAchievements(block.data()));
    EXPECT_EQ(tracker_->GetBannerEndTime(), 0u);
    EXPECT_TRUE(Update() == FrameBand(-1.0f)) << "reached but never announced";
    EXPECT_EQ(Gongs(), 2);
}

TEST_F(BannerTest, ListRowsShowThePicturesTheStarAndTheBar) {
    // The fill's colour as this screen gives it.
    const mwkRect probe(0, 0, 1, 1);
    // Drawn and read back, so the test uses the screen's own conversion of the fill colour and
    // need not know how it rounds.
    screen_->FillRect(&probe, mwkColor(55, 141, 61, 255));
    const uint16_t fill = Pixel(0, 0);

    // A full bar is 172 pixels wide and the width is rounded down: 500 of 1000 gives 86, and 10 of
    // 1000 gives 1.72, so 1. The reached flag alone decides between star and bar, which is why
    // 5000 without the flag still shows a bar, held at 172.
    struct Case {
        const char* what;
        int32_t id;
        int32_t progress;
        bool reached;
        bool bar;
        int32_t width; // of the filled part
    } cases[] = {
        {"half way", eAchievementLiteSnack, 500, false, true, 86},
        {"no progress: an empty bar", eAchievementLiteSnack, 0, false, true, 0},
        {"one percent", eAchievementCivilEngineer, 10, false, true, 1},
        {"a one-off not yet reached: no bar", eAchievementTinyBlessing, 0, false, false, 0},
        {"reached: the star and no bar", eAchievementLiteSnack, 1000, true, false, 0},
        {"loaded beyond the goal: kept within the bar", eAchievementLiteSnack, 5000, false, true,
         172},
        {"past the table: the row picture alone", eAchievementCount, 0, false, false, 0},
    };
    constexpr int32_t x = 10, y = 50, barX = x + 470, barY = y + 14;
    for (const Case& c : cases) {
        tracker_ = std::make_unique<CAchievementTracker>();
        // The id past the table has no record in the block, so nothing is loaded for it. A record
        // takes 12 bytes: the reached flag in byte 0 and the progress in bytes 4 to 7, lowest byte
        // first, so 500 is stored as F4 01 00 00.
        if (c.id < eAchievementCount) {
            std::vector<uint8_t> block(kAchievementBlockSize, 0);
            block[12 * c.id] = c.reached ? 1 : 0;
            for (int i = 0; i < 4; ++i)
                block[12 * c.id + 4 + i] = static_cast<uint8_t>(c.progress >> (8 * i));
            tracker_->LoadAchievements(block.data());
        }
        Clear();
        tracker_->DrawAchievementRow(x, y, c.id, false, 1.0f);
        EXPECT_EQ(Pixel(x + 9, y + 1), kRowColour) << c.what;
        EXPECT_EQ(Pixel(x + 20, y + 6), c.reached ? kStarColour : kRowColour) << c.what;
        EXPECT_EQ(Pixel(barX + 1, barY + 1), c.bar ? kBackColour : 0) << c.what;
        if (!c.bar) {
            // Exactly the area of the row picture: the star lies inside it and adds nothing to the
            // count, while any trace of a bar would.
            EXPECT_EQ(testpix::CountDiffering(BackBuffer()), 40 * 20) << c.what;
            continue;
        }
        EXPECT_EQ(Pixel(barX + 10, barY + 15), kFrontColour) << c.what << ": front over the fill";
        // The fill starts 5 pixels right of and 8 below the bar's corner and is 21 rows high. The
        // checks below read two opposite corners and the pixels just outside it, so a fill one
        // pixel too large or too small fails.
        const int32_t left = barX + 5, top = barY + 8;
        if (c.width == 0) {
            EXPECT_EQ(Pixel(left, top), kBackColour) << c.what;
            continue;
        }
        EXPECT_EQ(Pixel(left, top), fill) << c.what;
        EXPECT_EQ(Pixel(left + c.width - 1, top + 20), fill) << c.what;
        EXPECT_EQ(Pixel(left + c.width, top), kBackColour) << c.what;
        EXPECT_EQ(Pixel(left, top - 1), kBackColour) << c.what;
        EXPECT_EQ(Pixel(left, top + 21), kBackColour) << c.what;
    }
}

// The banner over a few rows of the list with the generated game data, as a player would see
// them; QUILLORY_SCREENSHOT_DIR keeps a picture of it.
TEST_F(BannerTest, DrawnWithTheGameData) {
    testsupport::TestConfig data; // the newest configuration is the one in use
    data.imagesFolder = std::string(QUILLORY_DATA_DIR) + "/images";
    data.assetsFolder = std::string(QUILLORY_DATA_DIR) + "/assets";
    // Pictures and fonts from the scratch folder are dropped so that both are loaded again from
    // the generated data.
    FreeImageBank();
    FreeTextManager();
    GetTextManager()->CreateFonts();
    const mwkRect probe(0, 0, 1, 1), all(0, 0, 800, 600);
    screen_->FillRect(&probe, mwkColor(250, 230, 0, 255));
    // Must be read before the next fill, which paints over the probe pixel.
    const uint16_t yellow = Pixel(0, 0); // the banner's text colour on this screen
    screen_->FillRect(&all, mwkColor(40, 60, 90, 255));

    // Reaching the goal queues the notice that the banner update below shows.
    tracker_->AddAchievementProgress(eAchievementLiteSnack, 1000);
    tracker_->AddAchievementProgress(eAchievementBalancedMeal, 4200);
    const int32_t rows[] = {eAchievementLiteSnack, eAchievementBalancedMeal,
                            eAchievementTinyBlessing, eAchievementFishScales};
    for (int i = 0; i < 4; ++i)
        tracker_->DrawAchievementRow(100, 40 + 70 * i, rows[i], false, 1.0f);
    tracker_->UpdateAchievementBanner(false);

    int titlePixels = 0;
    for (int y = 385; y < 420; ++y)
        for (int x = 100; x < 700; ++x)
            titlePixels += Pixel(x, y) == yellow;
    EXPECT_GT(titlePixels, 50) << "the title over the frame";

    if (const char* shots = std::getenv("QUILLORY_SCREENSHOT_DIR")) {
        const mwkKitSurface& bb = BackBuffer();
        plat::FrameView frame{bb.Pixels(), bb.Width(), bb.Height(), bb.PitchBytes()};
        EXPECT_TRUE(plat::WritePng(std::string(shots) + "/trophy_banner.png", frame));
    }
    // data ends with this function, before TearDown runs, so whatever was loaded through it is
    // released here while that configuration is still in use.
    tracker_.reset();
    FreeTextManager();
    FreeImageBank();
}

} // namespace
