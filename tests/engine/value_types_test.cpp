/*
 * Checks the rect, point and colour value types against literal results, with no screen or clock
 * behind them.
 */
#include "engine/mwk_types.h"

#include <gtest/gtest.h>

TEST(ValueTypes, RectContainsAllFourEdges) {
    const mwkRect r(0, 0, 10, 10);
    // Contains accepts both edges while Width is right minus left, so x from 0 to 10 passes in a
    // rect 10 wide.
    EXPECT_TRUE(r.Contains(10, 10));
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_FALSE(r.Contains(11, 5));
    EXPECT_FALSE(r.Contains(-1, 5));
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 10);
}

TEST(ValueTypes, PointArithmeticTruncatesTowardZero) {
    EXPECT_EQ(mwkPoint(-7, 7) / 2, mwkPoint(-3, 3));
    // 1.5 and -1.5 become 1 and -1; flooring would give -2 for the second.
    EXPECT_EQ(mwkPoint(3, -3) * 0.5f, mwkPoint(1, -1));
    EXPECT_EQ(mwkPoint(2, -3) * 3, mwkPoint(6, -9));
    mwkPoint p(1, 2);
    mwkPoint& same = (p += mwkPoint(10, 20));
    EXPECT_EQ(&same, &p);
    EXPECT_EQ(p, mwkPoint(11, 22));
    p -= mwkPoint(1, 2);
    EXPECT_EQ(p, mwkPoint(10, 20));
    EXPECT_EQ(mwkPoint(1, 1) - mwkPoint(3, 5), mwkPoint(-2, -4));
}

TEST(ValueTypes, DeflateCanInvertARect) {
    mwkRect r(0, 0, 8, 8);
    // Nothing reorders the edges: left becomes 0 + 5 and right 8 - 5, so no x can lie between
    // them.
    r.Deflate(5);
    EXPECT_EQ(r, mwkRect(5, 5, 3, 3));
    EXPECT_EQ(r.Width(), -2);
    for (int y = -1; y <= 9; ++y)
        for (int x = -1; x <= 9; ++x)
            EXPECT_FALSE(r.Contains(x, y));
    mwkRect g(10, 10, 20, 20);
    g.Deflate(-2, 3);
    EXPECT_EQ(g, mwkRect(8, 13, 22, 17));
    g.Offset(-8, 1);
    EXPECT_EQ(g, mwkRect(0, 14, 14, 18));
}

TEST(ValueTypes, DefaultColourIsOpaqueBlack) {
    EXPECT_EQ(mwkColor(), mwkColor(0, 0, 0, 255));
    EXPECT_NE(mwkColor(), mwkColor(0, 0, 0, 0));
    EXPECT_EQ(mwkColor(1, 2, 3, 4).Word(), 0x04030201u);
    EXPECT_FLOAT_EQ(mwkColor(255, 0, 51, 255).B(), 0.2f);
}
