// The island view put together as the island screen draws it: the background tiles under the
// camera, effects through the draw queue in layer and depth order, then the overlay layer.
// With QUILLORY_SCREENSHOT_DIR set the frame is also written there as world_scene.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camera_test_support.h"
#include "draw_queue_screen_fixture.h"
#include "engine/mwk_surface.h"
#include "platform/headless/png_writer.h"
#include "support/bank_pictures.h"
#include "world/background_tiles.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

using worldtest::ScreenTest;

constexpr uint16_t kRed = 0xF800, kYellow = 0xFFE0, kPurple = 0x801F, kWhite = 0xFFFF;

// A sheet of round sprites of one colour.
std::unique_ptr<mwkFrameStrip> Disc(int32_t columns, int32_t rows, int32_t size, uint16_t colour) {
    auto sheet = std::make_unique<mwkSurface>(columns * size, rows * size, true);
    mwkKitSurface& s = *sheet->GetAlphaSurface();
    const int32_t r = size / 2;
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x) {
            const int32_t dx = x % size - r, dy = y % size - r;
            testpix::SetAlpha(s, x, y, dx * dx + dy * dy < r * r ? 255 : 0, colour);
        }
    return std::make_unique<mwkFrameStrip>(std::move(sheet), columns, rows);
}

constexpr uint16_t kSand = 0xCDAD, kSea = 0x1AD4, kBorder = 0x2945;

// The island: sand inside a circle around the centre, sea outside, dark lines at tile borders.
uint16_t IslandColour(int32_t x, int32_t y) {
    const int32_t dx = x - 1024, dy = y - 1024;
    if (x % 512 < 2 || y % 512 < 2) return kBorder;
    return dx * dx + dy * dy < 330 * 330 ? kSand : kSea;
}

class WorldScene : public ScreenTest {
protected:
    mwkPoint ScreenSize() const override { return {800, 600}; }
    void SetUp() override {
        ScreenTest::SetUp();
        // Only the four tiles under the view; the others are missing and draw nothing.
        for (int32_t c = 1; c < 3; ++c)
            for (int32_t r = 1; r < 3; ++r) {
                const std::string name =
                    "MapX" + std::to_string(c) + "Y" + std::to_string(r) + ".jpg";
                ASSERT_TRUE(worldtest::WriteTile(images_ / name, 512, 512, [=](int x, int y) {
                    return IslandColour(512 * c + x, 512 * r + y);
                }));
            }
        tiles_ = std::make_unique<CIslandBackground>();
        tiles_->LoadBackgroundTiles();
        GetEffectManager().ClearEffects();
    }
    void TearDown() override {
        GetEffectManager().ClearEffects();
        BeginDrawQueue({0, 0}, 1.0f);
        GetCamera().ResetCamera();
        tiles_.reset();
        ScreenTest::TearDown();
    }

    worldtest::ImagesFolder images_;
    std::unique_ptr<CIslandBackground> tiles_;
};

TEST_F(WorldScene, TilesUnderTheCameraThenEffectsByLayerAndDepth) {
    auto sheet = [](int32_t type, std::unique_ptr<mwkFrameStrip> frames) {
        testsupport::PutBankFrames(GetEffectTypeRow(type).image, std::move(frames));
    };
    sheet(eEffectSparkleStrip, Disc(10, 1, 40, kRed));
    sheet(eEffectRainbow, Disc(10, 1, 40, kYellow));
    sheet(eEffectBubble, Disc(10, 1, 40, kPurple));
    sheet(eEffectRaindrops, Disc(3, 1, 12, kWhite));
    GetEffectManager().ResolveEffectImages();

    GetCamera().CentreCameraOn(1024, 1024); // camera (625, 775)
    const mwkPoint cam = GetCamera().GetPosition();
    // Added deepest first, so the queue has to sort them: yellow stands lower than red on the
    // same layer, purple is lower still but on a layer below both.
    GetEffectManager().SpawnEffect(eEffectRainbow, 1020, 1020, 1, true, eEffectMotionNone, 5, true);
    GetEffectManager().SpawnEffect(eEffectSparkleStrip, 1000, 1000, 1, true, eEffectMotionNone, 5,
                                   true);
    GetEffectManager().SpawnEffect(eEffectBubble, 1040, 1040, 1, true, eEffectMotionNone, 3, true);
    for (int32_t i = 0; i < 6; ++i)
        GetEffectManager().SpawnEffect(eEffectRaindrops, 900 + 40 * i, 900, 1, true,
                                       eEffectMotionNone, 3, true);
    GetEffectManager().SpawnEffect(eEffectSparkleStrip, 20, 60, 1, true, eEffectMotionNone,
                                   kEffectOverlayLayer, false);

    screen_->SetClipRect(kIslandViewRect.left, kIslandViewRect.top, kIslandViewRect.right,
                         kIslandViewRect.bottom);
    tiles_->DrawBackgroundTiles(cam.x, cam.y, kIslandViewRect.left, kIslandViewRect.top,
                                kIslandViewRect.right, kIslandViewRect.bottom);
    BeginDrawQueue(mwkPoint(0, 0) - cam, 1.0f);
    QueueEffectDraws();
    FlushDrawQueue();
    DrawOverlayEffects();
    screen_->ResetClipRect();

    if (const char* shots = std::getenv("QUILLORY_SCREENSHOT_DIR")) {
        const mwkKitSurface& bb = BackBuffer();
        plat::FrameView frame{bb.Pixels(), bb.Width(), bb.Height(), bb.PitchBytes()};
        EXPECT_TRUE(plat::WritePng(std::string(shots) + "/world_scene.png", frame));
    }

    auto at = [&](int32_t islandX, int32_t islandY) {
        return Pixel(islandX - cam.x, islandY - cam.y);
    };
    EXPECT_EQ(at(1010, 1010), kYellow) << "deeper on the same layer is drawn over";
    EXPECT_EQ(at(1030, 1030), kYellow) << "a higher layer is drawn over a deeper one";
    EXPECT_EQ(at(1050, 1050), kPurple);
    EXPECT_EQ(at(990, 990), kRed);
    EXPECT_EQ(Pixel(40, 80), kRed) << "the overlay in screen coordinates";
    // Sand near the view's centre, sea in its corner, the HUD area outside the view untouched.
    EXPECT_EQ(Pixel(300, 200), kSand);
    EXPECT_EQ(Pixel(20, 450), kSea);
    EXPECT_EQ(at(1024, 1200), kBorder);
    EXPECT_EQ(at(900, 900), kWhite);
    EXPECT_EQ(Pixel(4, 300), 0);
    EXPECT_EQ(Pixel(400, 500), 0);
    EXPECT_NE(Pixel(8, 37), 0);
    EXPECT_NE(Pixel(789, 461), 0);
}

} // namespace
