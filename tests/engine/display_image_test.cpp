/*
 * Checks how a picture reports its size and how a frame strip turns a column and row, or a frame
 * number, into a source rect. A strip over one sheet holds cells at its edges, while a strip
 * assembled from pieces wraps them and also selects the surface the rect belongs to. That
 * selection is state: GetSurface answers for the cell asked for last, so a caller has to ask for
 * the cell before drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_test_support.h"
#include "engine/mwk_image.h"

using namespace testpix;

namespace {

std::vector<std::unique_ptr<mwkSurface>> Pieces(int count, int w, int h) {
    std::vector<std::unique_ptr<mwkSurface>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::make_unique<mwkSurface>(w, h, true));
    return out;
}

TEST(Image, SizeAndAlphaComeFromTheSurface) {
    mwkImage plain(7, 5, false), alpha(3, 2, true);
    EXPECT_EQ(plain.GetWidth(), 7);
    EXPECT_EQ(plain.GetHeight(), 5);
    EXPECT_FALSE(plain.HasAlpha());
    EXPECT_TRUE(alpha.HasAlpha());
    // The braces matter: with parentheses this line would declare a function instead of an image.
    mwkImage none{std::unique_ptr<mwkSurface>()};
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_FALSE(none.HasAlpha());
    EXPECT_EQ(none.GetSurface(), nullptr);
}

TEST(FrameStrip, CellsOfOneSheetAreHeldAtTheLastColumnAndRow) {
    mwkFrameStrip strip(std::make_unique<mwkSurface>(640, 100, false), 8, 1);
    EXPECT_EQ(strip.GetFrameWidth(), 80);
    EXPECT_EQ(strip.GetFrameHeight(), 100);
    mwkRect r;
    struct Case {
        int column, row;
        mwkRect rect;
    };
    // 640 / 8 gives 80-pixel frames, so column 9 is held at 7 and starts at 7 * 80 = 560.
    for (const Case& c : {Case{0, 0, {0, 0, 80, 100}}, Case{9, 0, {560, 0, 640, 100}},
                          Case{3, 5, {240, 0, 320, 100}}, Case{-4, -1, {0, 0, 80, 100}}}) {
        EXPECT_EQ(*strip.GetCellRect(c.column, c.row, &r), c.rect) << c.column << "," << c.row;
    }
    // Frame 9 is column 1 of row 1, held at row 0.
    EXPECT_EQ(*strip.GetFrameRect(9, &r), mwkRect(80, 0, 160, 100));
    EXPECT_EQ(*strip.GetFrameRect(-3, &r), mwkRect(0, 0, 80, 100));
    // At least one column and row.
    mwkFrameStrip none(std::make_unique<mwkSurface>(30, 20, false), 0, -2);
    EXPECT_EQ(none.GetColumns(), 1);
    EXPECT_EQ(none.GetRows(), 1);
    EXPECT_EQ(*none.GetFrameRect(4, &r), mwkRect(0, 0, 30, 20));
}

TEST(FrameStrip, AssembledStripSelectsThePieceOfEachCell) {
    auto pieces = Pieces(2, 512, 256);
    // Taken before the move, which empties the vector; the surfaces keep their addresses under the
    // new owner.
    mwkSurface* first = pieces[0].get();
    mwkSurface* second = pieces[1].get();
    mwkFrameStrip strip(std::move(pieces), 2, 1, 8, 2);
    EXPECT_EQ(strip.GetFrameWidth(), 128);
    EXPECT_EQ(strip.GetFrameHeight(), 128);
    EXPECT_EQ(strip.GetSurface(), nullptr) << "no piece until a cell is asked for";
    mwkRect r;
    // Each 512-pixel piece holds four 128-pixel columns, so column 5 is column 1 of the second
    // piece.
    EXPECT_EQ(*strip.GetCellRect(5, 1, &r), mwkRect(128, 128, 256, 256));
    EXPECT_EQ(strip.GetSurface(), second);
    EXPECT_EQ(*strip.GetCellRect(2, 0, &r), mwkRect(256, 0, 384, 128));
    EXPECT_EQ(strip.GetSurface(), first);
    // Past the end the cells wrap round through the pieces.
    EXPECT_EQ(*strip.GetCellRect(9, 2, &r), mwkRect(128, 0, 256, 128));
    EXPECT_EQ(strip.GetSurface(), first);
    EXPECT_EQ(*strip.GetFrameRect(15, &r), mwkRect(384, 128, 512, 256));
    EXPECT_EQ(strip.GetSurface(), second);
}

TEST(FrameStrip, PiecesSmallerThanAFrameDoNotDivideByZero) {
    mwkFrameStrip tiny(Pieces(2, 3, 3), 2, 1, 1, 1); // one 6 x 3 frame over 3-pixel pieces
    mwkRect r;
    // A 3-pixel piece holds 3 / 6 = 0 whole frames, a count that must not be used as a divisor.
    EXPECT_EQ(*tiny.GetCellRect(1, 1, &r), mwkRect(0, 0, 6, 3));
    mwkFrameStrip empty(Pieces(1, 0, 0), 1, 1, 4, 4);
    EXPECT_EQ(*empty.GetCellRect(3, 3, &r), mwkRect());
    mwkFrameStrip missing(std::vector<std::unique_ptr<mwkSurface>>(), 2, 2, 2, 2);
    EXPECT_EQ(*missing.GetCellRect(1, 1, &r), mwkRect());
    EXPECT_EQ(missing.GetSurface(), nullptr);
}

} // namespace
