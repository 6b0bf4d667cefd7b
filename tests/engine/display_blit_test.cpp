/*
 * Draws pictures whose pixels encode their own position onto a 16 x 16 display and reads the back
 * buffer, so a wrong offset, cut or stretch shows as a wrong value. The blend functions are pinned
 * to literal results first, because later tests compute expected colours with them. The clip rect
 * is display state that lasts across calls, and old drawing would spoil a bounding box or a count,
 * so tests reset or repaint between steps where that matters. The closing test feeds extreme
 * arguments to the same operations and is about memory and arithmetic, not pixel values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <limits>

#include "display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"

using namespace testpix;

namespace {

// Differs from black, from white and from the Code() values, which start at 0x1000, so a pixel
// still holding it counts as not drawn.
constexpr uint16_t kBg = 0x0841;

class DisplayBlit : public ::testing::Test {
protected:
    // Must stay declared before display_: members are built in order and destroyed in reverse, so
    // the display is created and torn down while no window system is installed.
    NoWindowSystem noWindow_;
    mwkDisplay display_{16, 16};
    mwkKitSurface& bb() { return display_.GetBackBuffer(); }
    void SetUp() override { Fill(bb(), kBg); }
};

// 0xF7DE holds red 30, green 62, blue 30 where white has 31, 63, 31. Blending white with white at
// weight 7 also loses that step, so callers cannot rely on equal colours staying equal.
TEST(DisplayBlend, Blend565And555ArePinned) {
    struct Case {
        uint16_t p, q;
        uint32_t w;
        uint16_t out;
    };
    // The weights lose a little at both ends: even weight 0 or 255 moves a full channel by one.
    for (const Case& c : {Case{0x0000, 0xFFFF, 255, 0xF7DE}, Case{0xFFFF, 0x0000, 0, 0xF7DE},
                          Case{0x0000, 0xFFFF, 128, 0x7BEF}, Case{0x1234, 0xF800, 100, 0x614B},
                          Case{0xFFFF, 0xFFFF, 7, 0xF7DE}, Case{0x001F, 0xF800, 100, 0x5812}}) {
        EXPECT_EQ(mwkBlend565(c.p, c.q, c.w), c.out) << std::hex << c.p << " " << c.q << " " << c.w;
    }
    // With five bits in each channel the loss is the same: 0x7BDE is 30, 30, 30 instead of 31, 31,
    // 31.
    for (const Case& c : {Case{0x0000, 0x7FFF, 255, 0x7BDE}, Case{0x7FFF, 0x0000, 0, 0x7BDE},
                          Case{0x0000, 0x7FFF, 128, 0x3DEF}}) {
        EXPECT_EQ(mwkBlend555(c.p, c.q, c.w), c.out) << std::hex << c.p << " " << c.q << " " << c.w;
    }
}

// ClipBlit works on its arguments in place: it shrinks the source rect, moves the position by what
// was cut on the left and top, and returns whether to go on with the blit.
TEST_F(DisplayBlit, ClipBlitRules) {
    display_.SetClipRect(2, 2, 10, 10);
    struct Case {
        int x, y;
        bool drawn;
        mwkRect src;
        int outX, outY;
    };
    // At (0, 0) two columns and rows lie before the clip, so the source starts at (2, 2) and lands
    // at (2, 2). At (8, 8) the picture would end at 12, two past the clip, so the source ends at
    // 2. For INT_MIN the distance to the clip's left edge does not fit an int, so such a place has
    // to be refused before that subtraction.
    const Case cases[] = {
        {5, 5, true, {0, 0, 4, 4}, 5, 5},
        {0, 0, true, {2, 2, 4, 4}, 2, 2},
        {8, 8, true, {0, 0, 2, 2}, 8, 8},
        {10, 3, false, {}, 0, 0}, // left edge on the exclusive right
        {3, 10, false, {}, 0, 0},
        {-3, 3, false, {}, 0, 0}, // right edge 1, left of the clip
        {3, -3, false, {}, 0, 0},
        {-2, 3, true, {4, 0, 4, 4}, 2, 3}, // right edge exactly on the clip's left: handed on empty
        {INT_MIN, INT_MIN, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        mwkRect src(0, 0, 4, 4);
        int x = c.x, y = c.y;
        ASSERT_EQ(display_.ClipBlit(&src, &x, &y), c.drawn) << c.x << "," << c.y;
        // The rect and position are compared just for accepted blits; after a refusal the test
        // expects nothing of them.
        if (!c.drawn) continue;
        EXPECT_EQ(src, c.src) << c.x << "," << c.y;
        EXPECT_EQ(x, c.outX);
        EXPECT_EQ(y, c.outY);
    }
}

TEST_F(DisplayBlit, PictureLeftOfTheClipIsCutAtItsEdge) {
    display_.SetClipRect(2, 2, 10, 10);
    auto image = CodedImage(4, 4, false);
    display_.DrawImage(image.get(), 0, 3);
    // The picture covers x 0 to 3 and the clip starts at 2, so source columns 2 and 3 remain, in
    // their own places.
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(2, 3, 4, 7));
    EXPECT_EQ(Get(bb(), 2, 3), Code(2, 0));
    EXPECT_EQ(Get(bb(), 3, 6), Code(3, 3));
    Fill(bb(), kBg);
    // The clip's right and bottom edges are exclusive for pictures: starting exactly on 10 draws
    // nothing.
    display_.DrawImage(image.get(), 10, 3);
    display_.DrawImage(image.get(), 3, 10);
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
    // A part of the picture.
    const mwkRect part(1, 2, 3, 3);
    // The part is 2 x 1, and its corner (1, 2), not the picture's, lands on the given position.
    display_.DrawImagePart(image.get(), 4, 4, &part);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(4, 4, 6, 5));
    EXPECT_EQ(Get(bb(), 4, 4), Code(1, 2));
}

TEST_F(DisplayBlit, PictureWithAlphaBlendsItsPixelsOnly) {
    auto image = std::make_unique<mwkImage>(2, 1, true);
    SetAlpha(Kit(*image), 0, 0, 255, 0xFFFF);
    SetAlpha(Kit(*image), 1, 0, 128, 0xFFFF);
    display_.DrawImage(image.get(), 3, 3);
    EXPECT_EQ(Get(bb(), 3, 3), 0xFFFF);
    // Alpha 128 becomes kit weight 16 on a scale where 32 is opaque. The kit blend is used here,
    // not mwkBlend565, so the opaque pixel before it arrives as exactly 0xFFFF.
    EXPECT_EQ(Get(bb(), 4, 3), mwkKitBlend(kBg, 0xFFFF, 16));
}

TEST_F(DisplayBlit, CallerRectsPastThePictureOrBufferStayInBounds) {
    // The clip rect is stored as given, but nothing outside the back buffer or the picture is
    // read or written.
    display_.SetClipRect(-100, -100, 1000, 1000);
    EXPECT_EQ(display_.GetClipRect(), mwkRect(-100, -100, 1000, 1000));
    auto image = CodedImage(4, 4, true);
    // Starts before the 4 x 4 picture and ends far after it, so both sides have to be cut to the
    // picture as well as to the buffer.
    const mwkRect past(-8, -8, 40, 40);
    display_.DrawImagePart(image.get(), 14, 14, &past);
    // These calls have no pixel expectations; they matter for staying within memory while the clip
    // rect gives no protection.
    display_.DrawPartScaledAlpha(image->GetSurface(), -50, -50, &past, 1.0f, 3.0f, false);
    display_.DrawPartTinted(image.get(), 13, -2, &past, mwkColor(255, 0, 0, 128), 1.0f);
    display_.FillRectFloat(&past, 1, 1, 1, 1);
    display_.DrawLineFloat(-90, -90, 900, 900, 1, 1, 1, 1);
    display_.ResetClipRect();
    EXPECT_EQ(display_.GetClipRect(), mwkRect(0, 0, 16, 16));
}

// Opacity is held to 0..1 before it becomes a weight: 7.0 acts as fully opaque and -1.0 as weight
// 0.
TEST_F(DisplayBlit, ScaleOneTakesTheUnscaledPathAtTheRoundedOpacity) {
    auto white = std::make_unique<mwkImage>(2, 2, false);
    Fill(Kit(*white), 0xFFFF);
    const mwkRect whole(0, 0, 2, 2);
    struct Case {
        float alpha;
        uint32_t weight; // kit weight of round(255 * alpha)
    };
    // 255 * 0.5205 = 132.73: rounded to 133 (weight 17); a fill truncates it to 132 (16).
    for (const Case& c :
         {Case{1.0f, 32}, Case{0.5205f, 17}, Case{0.5f, 16}, Case{7.0f, 32}, Case{-1.0f, 0}}) {
        Fill(bb(), 0x0000);
        // At x = -1 the 2 x 2 picture keeps just its right column, which lands in column 0. That
        // shows clipping still works on this path.
        display_.DrawPartScaledAlpha(white->GetSurface(), -1, 0, &whole, c.alpha, 1.0f, true);
        EXPECT_EQ(Get(bb(), 0, 0), mwkKitBlend(0, 0xFFFF, c.weight)) << c.alpha;
        EXPECT_EQ(Get(bb(), 1, 0), 0x0000) << "clipped to the picture's right half";
    }
    Fill(bb(), 0x0000);
    const mwkRect area(0, 0, 1, 1);
    // The same 0.5205 through a fill gives weight 16 instead of 17, so the two conversions must
    // not be merged into one helper.
    display_.FillRectFloat(&area, 1, 1, 1, 0.5205f);
    EXPECT_EQ(Get(bb(), 0, 0), mwkKitBlend(0, 0xFFFF, 16));
}

TEST_F(DisplayBlit, ScaledGeometryInSinglePrecision) {
    struct Case {
        int w, h, x, y;
        float scale;
        bool centred;
        mwkRect lands;
        int bufferSize;
    };
    // Centring keeps the middle of the unscaled picture: 100 pixels at 0.5 leave 50, so the start
    // moves from 10 by (100 - 50) / 2 to 35. Enlarging moves it the other way: 4 at 1.5 is 6, and
    // 10 becomes 9. In the last case the scaled height is half a pixel, yet one row is still
    // drawn.
    const Case cases[] = {
        {100, 100, 10, 10, 0.5f, true, {35, 35, 85, 85}, 128},
        {100, 100, 10, 10, 0.5f, false, {10, 10, 60, 60}, 128},
        {3, 3, 1, 1, 2.0f, false, {1, 1, 7, 7}, 16},
        {4, 4, 10, 10, 1.5f, true, {9, 9, 15, 15}, 32},
        {4, 2, 5, 5, 0.25f, true, {6, 6, 7, 7}, 16}, // sw 1.5 and sh 1.0
    };
    for (const Case& c : cases) {
        NoWindowSystem none;
        // Each buffer is large enough for its case, so the clip does not cut the result and the
        // box shows the geometry alone.
        mwkDisplay d(c.bufferSize, c.bufferSize);
        auto image = CodedImage(c.w, c.h, false);
        const mwkRect whole(0, 0, c.w, c.h);
        d.DrawPartScaledAlpha(image->GetSurface(), c.x, c.y, &whole, 1.0f, c.scale, c.centred);
        // The background defaults to 0 here, so this relies on a new back buffer starting out
        // black and on Code() never being 0.
        EXPECT_EQ(Drawn(d.GetBackBuffer()), c.lands) << c.w << " at scale " << c.scale;
    }
}

TEST_F(DisplayBlit, SidesPastTheClipAreCutWithRoundedSourceSteps) {
    auto image = CodedImage(4, 4, false);
    const mwkRect whole(0, 0, 4, 4);
    // 8 x 8 at (-3, 0): the left cut of 3 moves the source left by trunc(3 / 2 + 0.5) = 2, and
    // the remaining two source columns are stretched over the five visible ones.
    display_.DrawPartScaledAlpha(image->GetSurface(), -3, 0, &whole, 1.0f, 2.0f, false);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(0, 0, 5, 8));
    // The columns match sampling at pixel centres: x = 2 reads (2 + 0.5) * 2 / 5 = 1 column past
    // source column 2, which is 3. Sampling at left edges would give 2 there.
    const int columns[] = {2, 2, 3, 3, 3};
    const int rows[] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 8; ++y)
            ASSERT_EQ(Get(bb(), x, y), Code(columns[x], rows[y])) << x << "," << y;

    // Right and bottom cuts: 8 x 8 at (10, 10) under a clip ending at 14: the source loses
    // trunc(4 / 2 + 0.5) = 2 on each of those sides.
    Fill(bb(), kBg);
    display_.SetClipRect(0, 0, 14, 14);
    display_.DrawPartScaledAlpha(image->GetSurface(), 10, 10, &whole, 1.0f, 2.0f, false);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(10, 10, 14, 14));
    EXPECT_EQ(Get(bb(), 10, 10), Code(0, 0));
    // Two source columns are left for four visible ones, so each is doubled: 10 and 11 show column
    // 0, 12 and 13 show column 1.
    EXPECT_EQ(Get(bb(), 12, 12), Code(1, 1));
    EXPECT_EQ(Get(bb(), 13, 13), Code(1, 1));
}

TEST_F(DisplayBlit, ScalesAndClipsThatDrawNothing) {
    auto image = CodedImage(4, 4, true);
    const mwkRect whole(0, 0, 4, 4);
    // At 0.01 a side of 4 shrinks to 0.04 pixels and vanishes. NaN fails every ordered comparison,
    // so a guard written as scale <= 0 would let it through.
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.01f})
        display_.DrawPartScaledAlpha(image->GetSurface(), 2, 2, &whole, 1.0f, scale, true);
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
    for (auto clip : {mwkRect(0, 0, 0, 16), mwkRect(0, 0, 16, 0), mwkRect(5, 5, 5, 9)}) {
        display_.SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
        // Scale 1 and scale 2 take different paths, so each empty clip is tried with both.
        display_.DrawPartScaledAlpha(image->GetSurface(), 2, 2, &whole, 1.0f, 1.0f, true);
        display_.DrawPartScaledAlpha(image->GetSurface(), 2, 2, &whole, 1.0f, 2.0f, true);
    }
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
    // Huge scales stay bounded by the clip rect.
    display_.ResetClipRect();
    // The target size no longer fits an int and must be limited before conversion. The result is
    // the whole picture spread over the clip rect: the far corner shows source pixel (3, 3).
    display_.DrawPartScaledAlpha(image->GetSurface(), 0, 0, &whole, 1.0f, 1.0e30f, false);
    EXPECT_EQ(Get(bb(), 0, 0), Code(0, 0));
    EXPECT_EQ(Get(bb(), 15, 15), Code(3, 3));
}

// Each pixel's colour is first blended towards the tint by the tint's alpha, and that result is
// then blended onto the back buffer by the pixel's own alpha times the alpha argument.
TEST_F(DisplayBlit, TintedAlphaPictureFollowsTheTwoBlends) {
    auto image = std::make_unique<mwkImage>(3, 1, true);
    SetAlpha(Kit(*image), 0, 0, 255, 0x001F);
    SetAlpha(Kit(*image), 1, 0, 128, 0xFFFF);
    SetAlpha(Kit(*image), 2, 0, 0, 0xFFFF);
    const mwkRect whole(0, 0, 3, 1);
    const mwkColor tint(255, 0, 0, 100);
    struct Case {
        float alpha;
        uint32_t a0, a1; // pixel alpha x truncate(alpha x 255) / 255
    };
    // For 0.5 the argument becomes 127, and 128 * 127 / 255 = 63.7 is cut to 63.
    for (const Case& c : {Case{1.0f, 255, 128}, Case{0.5f, 127, 63}, Case{0.0f, 0, 0}}) {
        Fill(bb(), kBg);
        display_.DrawPartTinted(image.get(), 1, 1, &whole, tint, c.alpha);
        const uint16_t t0 = mwkBlend565(0x001F, 0xF800, 100), t1 = mwkBlend565(0xFFFF, 0xF800, 100);
        // A weight of 0 has to skip the pixel: mwkBlend565 is not exact at weight 0 and could
        // change the background.
        EXPECT_EQ(Get(bb(), 1, 1), c.a0 ? mwkBlend565(kBg, t0, c.a0) : kBg) << c.alpha;
        EXPECT_EQ(Get(bb(), 2, 1), c.a1 ? mwkBlend565(kBg, t1, c.a1) : kBg) << c.alpha;
        EXPECT_EQ(Get(bb(), 3, 1), kBg);
    }
    // A literal guards against both sides of the checks above drifting together. The tinted colour
    // 0x5812 has red 11 and blue 18; the second blend takes one off each, giving 10 and 17.
    EXPECT_EQ(mwkBlend565(kBg, mwkBlend565(0x001F, 0xF800, 100), 255), 0x5011);
    // Clipped like a blit first.
    Fill(bb(), kBg);
    // The clip starts at x = 2 and the picture at 1, so its first pixel is cut and the second
    // stays at x = 2.
    display_.SetClipRect(2, 0, 16, 16);
    display_.DrawPartTinted(image.get(), 1, 1, &whole, tint, 1.0f);
    EXPECT_EQ(Get(bb(), 1, 1), kBg);
    EXPECT_EQ(Get(bb(), 2, 1), mwkBlend565(kBg, mwkBlend565(0xFFFF, 0xF800, 100), 128));
}

TEST_F(DisplayBlit, TintOfPlainPicturesAndTintAlphaZero) {
    auto image = CodedImage(2, 2, false);
    const mwkRect whole(0, 0, 2, 2);
    // Tint alpha 255: a solid rectangle of the tint colour, whatever the alpha argument.
    display_.DrawPartTinted(image.get(), 3, 3, &whole, mwkColor(0, 255, 0, 255), 0.1f);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(3, 3, 5, 5));
    EXPECT_EQ(Get(bb(), 3, 3), 0x07E0);
    EXPECT_EQ(Get(bb(), 4, 4), 0x07E0);
    // Tint alpha 0: the picture unchanged.
    Fill(bb(), kBg);
    // The alpha argument has no effect in this case either, since the pixels arrive exactly as
    // coded.
    display_.DrawPartTinted(image.get(), 3, 3, &whole, mwkColor(0, 255, 0, 0), 0.1f);
    EXPECT_EQ(Get(bb(), 3, 3), Code(0, 0));
    EXPECT_EQ(Get(bb(), 4, 4), Code(1, 1));
    // In between: the picture, then a fill at opacity 128 (kit weight 16).
    Fill(bb(), kBg);
    display_.DrawPartTinted(image.get(), 3, 3, &whole, mwkColor(0, 0, 0, 128), 1.0f);
    EXPECT_EQ(Get(bb(), 3, 3), mwkKitBlend(Code(0, 0), 0, 16));
    // An alpha picture with tint alpha 0 is drawn by its own alpha.
    auto alpha = CodedImage(2, 2, true);
    Fill(bb(), kBg);
    // Pixel alpha 255 gives the exact colour even with an alpha argument of 0.1.
    display_.DrawPartTinted(alpha.get(), 0, 0, &whole, mwkColor(0, 255, 0, 0), 0.1f);
    EXPECT_EQ(Get(bb(), 1, 1), Code(1, 1));
}

TEST_F(DisplayBlit, CopyToImageOfPlainAndAlphaPictures) {
    FillCoded(bb());
    auto plain = std::make_unique<mwkImage>(4, 4, false);
    const mwkRect src(5, 6, 9, 10);
    // From (1, 2) the 4 x 4 picture has room for 3 x 2 pixels, so its last pixel (3, 3) receives
    // back buffer pixel (5 + 2, 6 + 1).
    display_.CopyToImage(plain.get(), &src, 1, 2);
    EXPECT_EQ(Get(Kit(*plain), 1, 2), Code(5, 6));
    EXPECT_EQ(Get(Kit(*plain), 3, 3), Code(7, 7));
    EXPECT_EQ(Get(Kit(*plain), 0, 0), 0) << "reduced to the picture, nothing else touched";

    auto alpha = std::make_unique<mwkImage>(4, 4, true);
    display_.CopyToImage(alpha.get(), &src, 2, 1);
    // The back buffer has no alpha, so copied pixels are marked opaque while pixels outside the
    // copied area keep alpha 0.
    EXPECT_EQ(GetAlpha(Kit(*alpha), 2, 1), 255);
    EXPECT_EQ(GetColour(Kit(*alpha), 2, 1), Code(5, 6));
    EXPECT_EQ(GetColour(Kit(*alpha), 3, 3), Code(6, 8));
    EXPECT_EQ(GetAlpha(Kit(*alpha), 1, 1), 0);
    EXPECT_EQ(GetAlpha(Kit(*alpha), 2, 0), 0);

    // Rects past the back buffer and negative places are cut rather than trusted.
    auto other = std::make_unique<mwkImage>(4, 4, true);
    const mwkRect past(14, 14, 30, 30);
    // Just 2 x 2 pixels of this rect exist in the back buffer, so the picture's pixel (2, 2) stays
    // untouched.
    display_.CopyToImage(other.get(), &past, 0, 0);
    EXPECT_EQ(GetColour(Kit(*other), 1, 1), Code(15, 15));
    EXPECT_EQ(GetAlpha(Kit(*other), 2, 2), 0);
    // Cutting two columns and rows from the target also moves the source start, from (5, 6) to (7,
    // 8).
    display_.CopyToImage(other.get(), &src, -2, -2);
    EXPECT_EQ(GetColour(Kit(*other), 0, 0), Code(7, 8));
    display_.CopyToImage(other.get(), &src, 4, 0); // nothing left to copy
}

} // namespace

namespace {

// Whatever the callers pass, every operation stays inside the pixels it owns (this is what the
// sanitizer build checks) and the clip rect is kept as given.
TEST(DisplayArguments, AnyArgumentsStayInsideTheSurfaces) {
    NoWindowSystem none;
    mwkDisplay d(16, 12);
    // Holds the ends of the int range, where a sum, difference or negation can overflow, and
    // values just around the 16 x 12 buffer's edges.
    const int32_t ints[] = {INT_MIN, INT_MIN + 1, -100000, -17,    -1,          0,
                            1,       3,           7,       11,     12,          15,
                            16,      17,          40,      100000, INT_MAX - 1, INT_MAX};
    // Converting NaN, an infinity or 1e30 to an integer is undefined in C++, so the operations
    // have to limit such values first.
    const float floats[] = {std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::infinity(),
                            -1e30f,
                            -1.0f,
                            -0.0f,
                            0.0f,
                            0.01f,
                            0.5f,
                            1.0f,
                            1.5f,
                            2.0f,
                            1e30f,
                            std::numeric_limits<float>::infinity()};
    // A fixed seed lets a failing run of the same build be repeated. Adding or removing a next()
    // call changes all later draws.
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this generator repeat after very few steps, so they are dropped before
        // the modulo picks an entry.
        return seed >> 8;
    };
    auto i = [&] { return ints[next() % std::size(ints)]; };
    auto f = [&] { return floats[next() % std::size(floats)]; };
    auto rect = [&] { return mwkRect(i(), i(), i(), i()); };
    // Tint alpha 255 takes its own path, so about a third of the colours are forced to it.
    auto colour = [&] {
        return mwkColor(uint8_t(next()), uint8_t(next()), uint8_t(next()),
                        uint8_t(next() % 3 ? next() : 255));
    };
    auto plain = CodedImage(5, 4, false);
    auto alpha = CodedImage(4, 5, true);
    mwkFrameStrip strip(CodedSurface(8, 4, true), 4, 2);
    FontFixture font;
    mwkKitSurface other(7, 6);
    // As many pixels as the back buffer holds: a raw block that fits the buffer cannot need more.
    const uint16_t block[16 * 12] = {};
    for (int n = 0; n < 4000; ++n) {
        const mwkRect r = rect();
        if (n % 7 == 0) d.SetClipRect(i(), i(), i(), i());
        // Comes after SetClipRect, so when n is a multiple of both 7 and 11 the full clip rect
        // wins.
        if (n % 11 == 0) d.ResetClipRect();
        mwkImage* image = next() % 2 ? plain.get() : alpha.get();
        switch (next() % 14) {
        case 0:
            d.DrawImage(image, i(), i());
            break;
        case 1:
            d.DrawImagePart(image, i(), i(), &r);
            break;
        case 2:
            d.DrawPartScaledAlpha(image->GetSurface(), i(), i(), &r, f(), f(), next() % 2);
            break;
        case 3: {
            // Random rects seldom overlap the small pictures, so this case uses the whole picture
            // to reach the real stretching code.
            const mwkRect whole(0, 0, image->GetWidth(), image->GetHeight());
            d.DrawPartScaledAlpha(image->GetSurface(), i(), i(), &whole, f(), f(), next() % 2);
            break;
        }
        case 4:
            d.DrawPartTinted(image, i(), i(), &r, colour(), f());
            break;
        case 5:
            d.FillRectFloat(&r, f(), f(), f(), f());
            break;
        case 6:
            d.DrawLineFloat(i(), i(), i(), i(), f(), f(), f(), f());
            break;
        case 7:
            d.DrawLineAlphaRamp(i(), i(), i(), i(), colour(), f(), f());
            break;
        case 8:
            d.DrawRawPixels(i(), i(), i(), i(), 4, block);
            break;
        case 9:
            d.DrawText("AB\nzA\xC9", i(), i(), colour(), &font.font);
            break;
        case 10:
            d.DrawTextCentered("AzB\nB", i(), i(), colour(), &font.font);
            break;
        case 11:
            // Writes into the shared pictures, so later iterations draw what earlier ones copied.
            d.CopyToImage(image, &r, i(), i());
            break;
        case 12: {
            // The strip is asked for a cell before each draw, as an assembled strip would need to
            // have its surface selected.
            mwkRect cell;
            strip.GetCellRect(i(), i(), &cell);
            d.DrawPartTinted(&strip, i(), i(), &cell, colour(), f());
            strip.GetFrameRect(i(), &cell);
            d.DrawImagePart(&strip, i(), i(), &cell);
            break;
        }
        case 13:
            // The opacity runs from -20 to 279, just past both ends of 0..255.
            other.Blit(i(), i(), d.GetBackBuffer(), r, int(next() % 300) - 20);
            other.AlphaBlit(i(), i(), Kit(*alpha), r, i());
            other.StretchBlit(rect(), d.GetBackBuffer(), r, i());
            other.AlphaStretchBlit(rect(), Kit(*alpha), r, i());
            other.FillRect(r, next(), i());
            other.DrawLine(i(), i(), i(), i(), next(), i());
            break;
        }
    }
    d.SetClipRect(-5, -6, 70, 80);
    EXPECT_EQ(d.GetClipRect(), mwkRect(-5, -6, 70, 80));
}

} // namespace
