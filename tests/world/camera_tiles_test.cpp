#include <gtest/gtest.h>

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

} // namespace
