#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "camera_test_support.h"
#include "draw_queue_screen_fixture.h"
#include "world/background_tiles.h"

namespace {

using worldtest::ScreenTest;

class BackgroundTiles : public ScreenTest {
protected:
    mwkPoint ScreenSize() const override { return {800, 600}; }
    void SetUp() override {
        ScreenTest::SetUp();
        tiles_ = std::make_unique<CIslandBackground>();
    }
    void TearDown() override {
        tiles_.reset();
        ScreenTest::TearDown();
    }
    void WriteTile(const char* name, uint16_t colour) {
        ASSERT_TRUE(worldtest::WriteTile(images_ / name, 16, 16, [=](int, int) { return colour; }));
    }
    void Draw(int32_t cx, int32_t cy) {
        Clear();
        tiles_->DrawBackgroundTiles(cx, cy, kIslandViewRect.left, kIslandViewRect.top,
                                    kIslandViewRect.right, kIslandViewRect.bottom);
    }

    worldtest::ImagesFolder images_;
    std::unique_ptr<CIslandBackground> tiles_;
};

TEST_F(BackgroundTiles, StoredColumnByColumnAtTheirIslandPlaces) {
    for (int32_t c = 0; c < 4; ++c)
        for (int32_t r = 0; r < 4; ++r) {
            const BackgroundTile& tile = tiles_->GetTile(4 * c + r);
            EXPECT_EQ(tile.x, 512 * c);
            EXPECT_EQ(tile.y, 512 * r);
            EXPECT_EQ(tile.image, nullptr);
        }
}

TEST_F(BackgroundTiles, LoadedByNameAndAMissingTileDrawsNothing) {
    WriteTile("MapX0Y0.jpg", 0xF800);
    WriteTile("MapX1Y0.jpg", 0x07E0);
    WriteTile("MapX2Y1.jpg", 0x001F);
    tiles_->LoadBackgroundTiles();
    for (int32_t i = 0; i < kBackgroundTileCount; ++i) {
        ASSERT_NE(tiles_->GetTile(i).image, nullptr) << i;
        const bool written = i == 0 || i == 4 || i == 9;
        EXPECT_EQ(tiles_->GetTile(i).image->GetWidth(), written ? 16 : 0) << i;
    }
    // At the top-left bound only row 0's first two columns overlap the view.
    Draw(-8, -37);
    EXPECT_EQ(Drawn(), mwkRect(8, 37, 536, 53));
    EXPECT_EQ(Pixel(8, 37), 0xF800) << "tile (0, 0)";
    EXPECT_EQ(Pixel(520, 37), 0x07E0) << "tile (1, 0)";
    EXPECT_EQ(Pixel(300, 40), 0);

    // Tile (2, 1) sits at island (1024, 512).
    Draw(600, 100);
    EXPECT_EQ(Pixel(424, 412), 0x001F);

    tiles_->FreeBackgroundTiles();
    EXPECT_EQ(tiles_->GetTile(0).image, nullptr);
    Draw(-8, -37);
    EXPECT_EQ(Drawn(), mwkRect());
}

TEST_F(BackgroundTiles, ATileOnTheViewsEdgeStillDraws) {
    WriteTile("MapX1Y1.jpg", 0xFFFF);
    tiles_->LoadBackgroundTiles();
    struct Case {
        int32_t cx, cy;
        bool drawn;
    } cases[] = {
        {512 - 400, 512 - 462, true},  // top edge on the view's bottom
        {512 - 400, 512 - 463, false}, // one below
        {512 - 790, 512 - 200, true},  // left edge on the view's right
        {512 - 791, 512 - 200, false},
    };
    for (const Case& c : cases) {
        Draw(c.cx, c.cy);
        EXPECT_EQ(Pixel(512 - c.cx, 512 - c.cy) != 0, c.drawn) << c.cx << "," << c.cy;
    }
}

// The view counts as covered only where the tiles drawn for it copy over each of its pixels:
// every tile under it loaded whole, the view inside the island.
TEST_F(BackgroundTiles, TheViewIsCoveredOnlyWhereWholeTilesCopyOverIt) {
    const mwkRect v = kIslandViewRect;
    auto covers = [&](int32_t cx, int32_t cy) {
        return tiles_->CoverView(cx, cy, v.left, v.top, v.right, v.bottom);
    };
    for (int32_t c = 0; c < 4; ++c)
        for (int32_t r = 0; r < 4; ++r) {
            const std::string name = "MapX" + std::to_string(c) + "Y" + std::to_string(r) + ".jpg";
            ASSERT_TRUE(
                worldtest::WriteTile(images_ / name, 512, 512, [](int, int) { return 0x1234; }));
        }
    EXPECT_FALSE(covers(0, 0)); // nothing loaded yet
    tiles_->LoadBackgroundTiles();
    struct Case {
        int32_t cx, cy;
        bool covered;
    } cases[] = {
        {-8, -37, true},
        {-9, -37, false},
        {-8, -38, false},
        {300, 400, true},
        {2048 - 790, 2048 - 462, true},
        {2049 - 790, 2048 - 462, false},
        {512 - 8, 512 - 37, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(covers(c.cx, c.cy), c.covered) << c.cx << "," << c.cy;
        // Where it is covered, drawing the tiles leaves no pixel of the view as it was.
        if (!c.covered) continue;
        Draw(c.cx, c.cy);
        int32_t untouched = 0;
        for (int32_t y = v.top; y < v.bottom; ++y)
            for (int32_t x = v.left; x < v.right; ++x)
                untouched += Pixel(x, y) != 0x1234;
        EXPECT_EQ(untouched, 0) << c.cx << "," << c.cy;
    }
    // A tile under the view that is missing, or too small, leaves a gap.
    std::filesystem::remove(images_ / "MapX1Y1.jpg");
    ASSERT_TRUE(
        worldtest::WriteTile(images_ / "MapX2Y1.jpg", 500, 512, [](int, int) { return 1; }));
    tiles_->LoadBackgroundTiles();
    EXPECT_FALSE(covers(300, 400));  // tile (1, 1) missing
    EXPECT_FALSE(covers(1016, 600)); // tile (2, 1) ends 12 px short
    EXPECT_TRUE(covers(-8, 1024));
}

} // namespace
