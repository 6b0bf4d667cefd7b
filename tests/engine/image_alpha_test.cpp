// Pixel hit tests and alpha masks of pictures and strips.
#include <gtest/gtest.h>

#include <vector>

#include "display_test_support.h"
#include "engine/mwk_image.h"

using namespace testpix;

namespace {

// An alpha picture whose pixel (x, y) has alpha x + 10 y, so (0, 0) alone is clear.
std::unique_ptr<mwkSurface> Graded(int w, int h) {
    auto s = std::make_unique<mwkSurface>(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetAlpha(*s->GetAlphaSurface(), x, y, static_cast<uint16_t>(x + 10 * y), Code(x, y));
    return s;
}

TEST(ImageHitTest, AlphaDecidesInsideAndNothingCountsOutside) {
    mwkImage graded(Graded(4, 3));
    mwkImage plain(4, 3, false);
    struct Case {
        int x, y;
        bool graded, plain;
    };
    for (const Case& c :
         {Case{0, 0, false, true}, Case{1, 0, true, true}, Case{0, 1, true, true},
          Case{3, 2, true, true}, Case{4, 0, false, false}, Case{0, 3, false, false},
          Case{-1, 1, false, false}, Case{1, -1, false, false}}) {
        EXPECT_EQ(graded.IsOpaqueAt(c.x, c.y), c.graded) << c.x << "," << c.y;
        EXPECT_EQ(plain.IsOpaqueAt(c.x, c.y), c.plain) << c.x << "," << c.y;
    }
    mwkImage none{std::unique_ptr<mwkSurface>()};
    EXPECT_FALSE(none.IsOpaqueAt(0, 0));
    // The test locks and unlocks: the picture is free for drawing afterwards.
    EXPECT_FALSE(graded.GetSurface()->GetAlphaSurface()->IsLocked());
}

TEST(ImageHitTest, CellsAreTestedFromTheirOwnCorner) {
    // 4 x 2 frames of 2 x 2 over an 8 x 4 graded sheet.
    mwkFrameStrip strip(Graded(8, 4), 4, 2);
    EXPECT_FALSE(strip.IsCellOpaqueAt(0, 0, 0, 0));
    EXPECT_TRUE(strip.IsCellOpaqueAt(1, 0, 0, 0)) << "alpha 2";
    EXPECT_TRUE(strip.IsFrameOpaqueAt(5, 0, 0)) << "column 1, row 1: alpha 22";
    EXPECT_TRUE(strip.IsCellOpaqueAt(0, 0, 3, 0)) << "not limited to the cell";
    EXPECT_FALSE(strip.IsCellOpaqueAt(3, 1, 2, 0)) << "past the sheet";
    EXPECT_TRUE(strip.IsOpaqueAt(5, 3));

    // On an assembled strip the cell picks its piece: piece 1 is fully clear.
    std::vector<std::unique_ptr<mwkSurface>> pieces;
    pieces.push_back(Graded(4, 2));
    pieces.push_back(std::make_unique<mwkSurface>(4, 2, true));
    mwkFrameStrip assembled(std::move(pieces), 2, 1, 4, 1);
    EXPECT_TRUE(assembled.IsFrameOpaqueAt(1, 0, 0));
    EXPECT_FALSE(assembled.IsFrameOpaqueAt(2, 0, 0));
    EXPECT_FALSE(assembled.IsFrameOpaqueAt(3, 1, 1));
    EXPECT_TRUE(assembled.IsFrameOpaqueAt(4, 1, 1)) << "past the end wraps to the first piece";
}

TEST(ImageAlphaMask, CopyAlphaFromTakesTheMaskAndKeepsTheColours) {
    mwkImage mask(Graded(4, 3));
    struct Case {
        const char* what;
        int x, y;
        bool useRect;
        mwkRect rect;
        // Destination pixel checked, and the source pixel whose alpha it must have (or -1, -1
        // for untouched).
        int dx, dy, sx, sy;
    };
    const Case cases[] = {
        {"whole mask at 0, 0", 0, 0, false, {}, 3, 2, 3, 2},
        {"whole mask at 2, 1: cut to what is left", 2, 1, false, {}, 5, 2, 3, 1},
        {"part of the mask", 1, 0, true, {2, 1, 4, 3}, 1, 0, 2, 1},
        {"part, far pixel", 1, 0, true, {2, 1, 4, 3}, 2, 1, 3, 2},
        {"outside the part stays", 1, 0, true, {2, 1, 4, 3}, 3, 0, -1, -1},
        {"off the picture: nothing", 6, 0, false, {}, 5, 0, -1, -1},
    };
    for (const Case& c : cases) {
        auto target = std::make_unique<mwkSurface>(6, 3, true);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x)
                SetAlpha(*target->GetAlphaSurface(), x, y, 77, 0x1234);
        mwkImage image(std::move(target));
        image.CopyAlphaFrom(&mask, c.x, c.y, c.useRect ? &c.rect : nullptr);
        const mwkKitSurface& s = Kit(image);
        const int want = c.sx < 0 ? 77 : c.sx + 10 * c.sy;
        EXPECT_EQ(GetAlpha(s, c.dx, c.dy), want) << c.what;
        EXPECT_EQ(GetColour(s, c.dx, c.dy), 0x1234) << c.what << ": colour kept";
    }
}

TEST(ImageAlphaMask, OnlyAlphaPicturesTakeOrGiveAMask) {
    mwkImage mask(Graded(2, 2));
    mwkImage plainMask(2, 2, false);
    mwkImage plain(2, 2, false);
    Fill(Kit(plain), 0x4321);
    plain.CopyAlphaFrom(&mask, 0, 0, nullptr);
    EXPECT_EQ(Get(Kit(plain), 1, 1), 0x4321);

    auto s = std::make_unique<mwkSurface>(2, 2, true);
    SetAlpha(*s->GetAlphaSurface(), 1, 1, 9, 0);
    mwkImage alpha(std::move(s));
    alpha.CopyAlphaFrom(&plainMask, 0, 0, nullptr);
    alpha.CopyAlphaFrom(nullptr, 0, 0, nullptr);
    alpha.CopyAlphaFrom(&alpha, 0, 0, nullptr);
    EXPECT_EQ(GetAlpha(Kit(alpha), 1, 1), 9);
    // A rect reaching off the mask or a negative point is cut, never read or written outside.
    const mwkRect wide(-5, -5, 50, 50);
    alpha.CopyAlphaFrom(&mask, 1, 1, &wide);
    EXPECT_EQ(GetAlpha(Kit(alpha), 1, 1), 9);
    const mwkRect all(0, 0, 2, 2);
    alpha.CopyAlphaFrom(&mask, -1, -1, &all);
    EXPECT_EQ(GetAlpha(Kit(alpha), 0, 0), 11) << "mask (1, 1) lands on (0, 0)";
}

} // namespace
