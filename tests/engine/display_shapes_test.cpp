/*
 * Draws fills, lines, alpha ramps and raw pixel blocks, then checks which pixels changed by
 * bounding box, count and value. The shapes treat the clip rect differently: fills are clamped to
 * it, axis-aligned lines are cut, and slanted lines, ramps and raw blocks are dropped unless they
 * fit. For that fit test the clip's right and bottom edges count as inside, while fills and cut
 * lines stop before them. The buffer is repainted between cases, with black where an expected
 * colour is a blend onto 0.
 */
#include <gtest/gtest.h>

#include <climits>

#include "display_test_support.h"
#include "engine/mwk_display.h"

using namespace testpix;

namespace {

constexpr uint16_t kBg = 0x0841;

class DisplayShapes : public ::testing::Test {
protected:
    // Kept ahead of display_ so that no window system is installed during the display's whole
    // life.
    NoWindowSystem noWindow_;
    mwkDisplay display_{16, 16};
    mwkKitSurface& bb() { return display_.GetBackBuffer(); }
    void SetUp() override { Fill(bb(), kBg); }
};

TEST_F(DisplayShapes, FillIsClampedToTheClipRect) {
    display_.SetClipRect(2, 2, 10, 10);
    struct Case {
        mwkRect rect;
        mwkRect drawn;
    };
    // An empty expected rect equals what Drawn returns when nothing changed. The last rect has its
    // sides reversed and must draw nothing, not be swapped.
    const Case cases[] = {
        {{4, 4, 6, 6}, {4, 4, 6, 6}}, {{0, 0, 20, 20}, {2, 2, 10, 10}},
        {{10, 3, 12, 5}, {}}, // touches the right edge: clamped to an empty rect
        {{0, 0, 2, 2}, {}},   // touches the top left corner
        {{11, 3, 12, 5}, {}},         {{3, 11, 5, 12}, {}},
        {{6, 6, 4, 4}, {}},
    };
    for (const Case& c : cases) {
        Fill(bb(), kBg);
        display_.FillRectFloat(&c.rect, 1, 1, 1, 1);
        EXPECT_EQ(Drawn(bb(), kBg), c.drawn) << c.rect.left << "," << c.rect.top;
    }
}

TEST_F(DisplayShapes, FillOpacityIsTruncatedAndColourBytesWrap) {
    const mwkRect px(0, 0, 1, 1);
    struct Case {
        float r, g, b, a;
        uint16_t out;
    };
    // Opacity is limited to 0..255 but colours are not. In the wrapping case the bytes are 126,
    // 129 and 254, which shift down to red 15, green 32 and blue 31, packed as 0x7C1F.
    const Case cases[] = {
        {1, 1, 1, 1.0f, 0xFFFF},
        {1, 1, 1, 0.5f, mwkKitBlend(0, 0xFFFF, mwkKitWeight(255, 127))},
        {1, 1, 1, 0.5205f, mwkKitBlend(0, 0xFFFF, 16)}, // 132.7 truncated to 132
        {1, 1, 1, 2.0f, 0xFFFF},                        // opacity held at 255
        {1, 1, 1, -0.5f, 0x0000},
        // 1.5 x 255 = 382 keeps its low byte 126; -0.5 x 255 = -127 keeps 0x81.
        {1.5f, -0.5f, 0.999f, 1.0f, 0x7C1F},
        {100 / 255.0f, 0, 0, 1.0f, (100 >> 3) << 11},
    };
    for (const Case& c : cases) {
        Fill(bb(), 0);
        display_.FillRectFloat(&px, c.r, c.g, c.b, c.a);
        EXPECT_EQ(Get(bb(), 0, 0), c.out) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

TEST_F(DisplayShapes, LinesAreCutOnlyAlongAnAxis) {
    display_.SetClipRect(2, 2, 10, 10);
    struct Case {
        int x1, y1, x2, y2;
        mwkRect drawn;
        int count;
    };
    // The third case would be 8 pixels if slanted lines were cut; it is dropped whole. The
    // vertical line from 0 to 10 keeps rows 2 to 9.
    const Case cases[] = {
        {3, 3, 9, 9, {3, 3, 10, 10}, 7},
        {3, 3, 10, 10, {3, 3, 11, 11}, 8}, // both ends on the inclusive edges: drawn as given
        {3, 3, 11, 9, {}, 0},              // slanted with an end outside
        {4, 0, 4, 10, {4, 2, 5, 10}, 8},   // down to the bottom edge ends on the last row
        {4, 11, 4, 0, {4, 2, 5, 10}, 8},   // the same going up
        {10, 0, 10, 5, {}, 0},             // cut lines need L <= x < R
        {10, 3, 10, 5, {10, 3, 11, 6}, 3}, // inside by the inclusive test
        {0, 5, 11, 5, {2, 5, 10, 6}, 8},
        {11, 5, 0, 5, {2, 5, 10, 6}, 8},
        {5, 1, 8, 1, {}, 0},
        {4, 0, 4, 1, {}, 0},
        {0, 0, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        Fill(bb(), kBg);
        display_.DrawLineFloat(c.x1, c.y1, c.x2, c.y2, 1, 1, 1, 1);
        EXPECT_EQ(Drawn(bb(), kBg), c.drawn) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        // The count tells a slanted line from a filled area, since both can have the same bounding
        // box.
        EXPECT_EQ(CountDiffering(bb(), kBg), c.count)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
    Fill(bb(), 0);
    display_.DrawLineFloat(3, 3, 5, 3, 1, 1, 1, 0.5f);
    EXPECT_EQ(Get(bb(), 4, 3), mwkKitBlend(0, 0xFFFF, mwkKitWeight(255, 127)));
}

TEST_F(DisplayShapes, RampStepsIts88AlphaBy9325) {
    Fill(bb(), 0);
    // The colour's own alpha is 0 here, yet the ramp is drawn: only the two alpha arguments set
    // the weights.
    display_.DrawLineAlphaRamp(1, 1, 8, 1, mwkColor(255, 255, 255, 0), 0.0f, 1.0f);
    // 65280 / 7 = 9325: the end pixel gets weight 254, not 255.
    const uint32_t weights[] = {0, 36, 72, 109, 145, 182, 218, 254};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Get(bb(), 1 + i, 1), mwkBlend565(0, 0xFFFF, weights[i])) << i;
    EXPECT_EQ(CountDiffering(bb()), 7) << "the weight-0 start pixel stays black";

    Fill(bb(), 0);
    display_.DrawLineAlphaRamp(8, 2, 1, 2, mwkColor(255, 255, 255, 255), 1.0f, 0.0f);
    // Steps down from 65280, so the start has the full 255 and the end is (65280 - 7 * 9325) >> 8
    // = 0. The line runs right to left, hence the index 8 - i.
    const uint32_t falling[] = {255, 218, 182, 145, 109, 72, 36, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Get(bb(), 8 - i, 2), mwkBlend565(0, 0xFFFF, falling[i])) << i;
}

TEST_F(DisplayShapes, RampOnePixelPerRowWhenSteep) {
    Fill(bb(), 0);
    display_.DrawLineAlphaRamp(2, 1, 3, 9, mwkColor(255, 255, 255, 255), 0.0f, 1.0f);
    // 65280 / 8 = 8160 per row; the start pixel has weight 0 and stays black.
    for (int row = 2; row <= 9; ++row) {
        int found = 0;
        for (int x = 0; x < 16; ++x) {
            if (Get(bb(), x, row) == 0) continue;
            ++found;
            // Where the line changes column is left open; one pixel in each row is what counts.
            EXPECT_TRUE(x == 2 || x == 3) << "row " << row;
            EXPECT_EQ(Get(bb(), x, row), mwkBlend565(0, 0xFFFF, ((row - 1) * 8160) >> 8));
        }
        EXPECT_EQ(found, 1) << "row " << row;
    }
    EXPECT_EQ(CountDiffering(bb()), 8);
    // Ends that coincide: one pixel at the start alpha.
    Fill(bb(), 0);
    // A length of 0 must not be used to divide the alpha range. Opacity 0.5 is rounded to 128
    // here, where a fill cuts it to 127.
    display_.DrawLineAlphaRamp(5, 5, 5, 5, mwkColor(255, 255, 255, 255), 0.5f, 1.0f);
    EXPECT_EQ(Get(bb(), 5, 5), mwkBlend565(0, 0xFFFF, 128));
    EXPECT_EQ(CountDiffering(bb()), 1);
}

TEST_F(DisplayShapes, RampNeedsBothEndsInsideClipAndBuffer) {
    display_.SetClipRect(2, 2, 10, 10);
    // Unlike DrawLineFloat, a ramp along an axis is not shortened: one end outside drops all of
    // it.
    display_.DrawLineAlphaRamp(3, 3, 11, 3, mwkColor(255, 255, 255, 255), 1.0f, 1.0f);
    display_.DrawLineAlphaRamp(1, 3, 5, 3, mwkColor(255, 255, 255, 255), 1.0f, 1.0f);
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
    display_.DrawLineAlphaRamp(3, 10, 10, 10, mwkColor(255, 255, 255, 255), 1.0f, 1.0f);
    EXPECT_EQ(CountDiffering(bb(), kBg), 8) << "the inclusive clip edges count as inside";
    // A clip rect past the buffer does not let the ramp leave it.
    Fill(bb(), kBg);
    display_.SetClipRect(0, 0, 100, 100);
    // x = 16 is the first column past the buffer, so the buffer's own edge is exclusive even
    // though the clip's is not.
    display_.DrawLineAlphaRamp(3, 3, 16, 3, mwkColor(255, 255, 255, 255), 1.0f, 1.0f);
    display_.DrawLineAlphaRamp(-1, 3, 3, 3, mwkColor(255, 255, 255, 255), 1.0f, 1.0f);
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
}

TEST(DisplayRamp, Layout555UsesFiveBitWeightsAndOthersDrawNothing) {
    mwkKitSurface s(8, 1, mwkKitSurface::ePlain555);
    mwkSurfaceLock lock;
    s.Lock(&lock);
    // Works on the locked pixels directly, without a display or clip rect, so both ends have to
    // lie inside the surface.
    mwkDrawRampLine(lock, 0, 0, 7, 0, s.ColorToNative(0xFFFFFF), 0, 255);
    s.Unlock();
    const uint32_t weights[] = {0, 36, 72, 109, 145, 182, 218, 254};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Get(s, i, 0), mwkBlend555(0, 0x7FFF, weights[i])) << i;
    // Weight 254 gives the same colour that the blend test pins for 255.
    EXPECT_EQ(Get(s, 7, 0), 0x7BDE);

    mwkKitSurface alpha(8, 1, mwkKitSurface::eAlpha);
    alpha.Lock(&lock);
    // The surface's layout alone stops the drawing: the weights are at full strength, and the
    // colour words still stay 0.
    mwkDrawRampLine(lock, 0, 0, 7, 0, 0xFFFF, 255, 255);
    alpha.Unlock();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GetColour(alpha, i, 0), 0);
}

TEST_F(DisplayShapes, RawPixelsAreCopiedWhenBothCornersAreInside) {
    // Rows follow each other without gaps: with width 3, value 4 starts the second row.
    const uint16_t block[6] = {1, 2, 3, 4, 5, 6};
    display_.DrawRawPixels(1, 1, 3, 2, 4, block);
    EXPECT_EQ(Get(bb(), 1, 1), 1);
    EXPECT_EQ(Get(bb(), 3, 1), 3);
    EXPECT_EQ(Get(bb(), 1, 2), 4);
    EXPECT_EQ(Get(bb(), 3, 2), 6);
    EXPECT_EQ(CountDiffering(bb(), kBg), 6);

    struct Case {
        int x, y, w, h, format;
        int copied;
    };
    // Empty and negative sizes copy nothing. At INT_MAX the last pixel's x would overflow, so the
    // corner test has to allow for that.
    const Case cases[] = {
        {3, 3, 2, 3, 4, 6}, // last pixel (4, 5): x on the clip's inclusive right edge
        {3, 3, 3, 2, 4, 0}, // last pixel x = 5, outside the clip
        {1, 1, 3, 2, 2, 0}, // 5:5:5 blocks are not copied
        {0, 0, 0, 2, 4, 0}, {2, 2, -3, 2, 4, 0}, {INT_MAX, 0, 2, 2, 4, 0},
    };
    display_.SetClipRect(0, 0, 4, 8);
    for (const Case& c : cases) {
        Fill(bb(), kBg);
        display_.DrawRawPixels(c.x, c.y, c.w, c.h, c.format, block);
        EXPECT_EQ(CountDiffering(bb(), kBg), c.copied) << c.x << "," << c.y << " " << c.w;
    }
    // Past the buffer, even inside the clip rect.
    display_.SetClipRect(0, 0, 100, 100);
    Fill(bb(), kBg);
    // The last pixel would be at x = 16; the block is refused whole, not cut to the one column
    // that fits.
    display_.DrawRawPixels(15, 0, 2, 3, 4, block);
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
}

} // namespace
