#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "display_test_support.h"
#include "engine/mwk_surface.h"

using namespace testpix;

namespace {

constexpr uint16_t kBg = 0x0841; // a dark grey that no coded pixel uses

TEST(SurfaceLock, ReportsLayoutOfEachKind) {
    struct Case {
        mwkKitSurface::Kind kind;
        int bytesPerPixel;
        int layout;
    };
    for (const Case& c :
         {Case{mwkKitSurface::ePlain565, 2, 4}, Case{mwkKitSurface::ePlain555, 2, 2},
          Case{mwkKitSurface::eAlpha, 4, 64}}) {
        mwkKitSurface s(5, 3, c.kind);
        mwkSurfaceLock lock;
        ASSERT_TRUE(s.Lock(&lock));
        EXPECT_EQ(lock.width, 5);
        EXPECT_EQ(lock.height, 3);
        EXPECT_EQ(lock.bytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(lock.pitchBytes, 5 * c.bytesPerPixel);
        EXPECT_EQ(lock.layout, c.layout);
        EXPECT_EQ(lock.pixels, s.Pixels());
        mwkSurfaceLock again;
        EXPECT_FALSE(s.Lock(&again)) << "a second lock before the unlock";
        s.Unlock();
        EXPECT_TRUE(s.Lock(&again));
        s.Unlock();
    }
}

TEST(SurfaceLock, OperationsOnALockedSurfaceDrawNothing) {
    mwkKitSurface dst(4, 4), src(4, 4);
    Fill(src, 0xFFFF);
    mwkSurfaceLock lock;
    dst.Lock(&lock);
    dst.Blit(0, 0, src, mwkRect(0, 0, 4, 4));
    dst.FillRect(mwkRect(0, 0, 4, 4), 0xFFFFFF);
    dst.DrawLine(0, 0, 3, 3, 0xFFFFFF);
    dst.StretchBlit(mwkRect(0, 0, 4, 4), src, mwkRect(0, 0, 2, 2));
    dst.Unlock();
    EXPECT_EQ(CountDiffering(dst), 0);
    // A locked source is refused as well.
    src.Lock(&lock);
    dst.Blit(0, 0, src, mwkRect(0, 0, 4, 4));
    src.Unlock();
    EXPECT_EQ(CountDiffering(dst), 0);
}

TEST(Surface, BrokenSizesGiveAnEmptySurface) {
    for (auto [w, h] : {std::pair{-1, 5}, {5, 0}, {INT_MAX, INT_MAX}}) {
        mwkKitSurface s(w, h);
        EXPECT_EQ(s.Width(), 0);
        EXPECT_EQ(s.Height(), 0);
        mwkKitSurface src(2, 2);
        s.Blit(0, 0, src, mwkRect(0, 0, 2, 2)); // must not touch memory
        s.FillRect(mwkRect(0, 0, 10, 10), 0);
    }
    mwkSurface plain(3, 2, false), alpha(3, 2, true);
    EXPECT_FALSE(plain.HasAlpha());
    EXPECT_TRUE(alpha.HasAlpha());
    EXPECT_NE(plain.GetPlainSurface(), nullptr);
    EXPECT_EQ(plain.GetAlphaSurface(), nullptr);
    EXPECT_EQ(alpha.GetPlainSurface(), nullptr);
    EXPECT_EQ(alpha.GetWidth(), 3);
    EXPECT_EQ(plain.GetPitchBytes(), 6);
    EXPECT_EQ(alpha.GetPixels(), nullptr);
}

TEST(SurfaceColour, ColourWordToNativePixel) {
    struct Case {
        uint32_t word;
        uint16_t c565;
        uint16_t c555;
    };
    const Case cases[] = {
        {0xFFFFFF, 0xFFFF, 0x7FFF},   {0x0000FF, 0xF800, 0x7C00}, {0x00FF00, 0x07E0, 0x03E0},
        {0xFF0000, 0x001F, 0x001F},   {0x080408, 0x0821, 0x0401}, {0x070307, 0x0000, 0x0000},
        {0xFF000000, 0x0000, 0x0000}, // the top byte is not a channel
    };
    mwkKitSurface s565(1, 1), s555(1, 1, mwkKitSurface::ePlain555),
        alpha(1, 1, mwkKitSurface::eAlpha);
    for (const Case& c : cases) {
        EXPECT_EQ(s565.ColorToNative(c.word), c.c565) << std::hex << c.word;
        EXPECT_EQ(alpha.ColorToNative(c.word), c.c565) << std::hex << c.word;
        EXPECT_EQ(s555.ColorToNative(c.word), c.c555) << std::hex << c.word;
    }
}

TEST(SurfaceBlend, WeightsAndBlendOfTheKit) {
    struct W {
        uint32_t alpha, opacity, weight;
    };
    for (const W& w :
         {W{255, 255, 32}, W{255, 0, 0}, W{0, 255, 0}, W{255, 127, 16}, W{255, 128, 16},
          W{255, 132, 16}, W{255, 133, 17}, W{255, 252, 31}, W{255, 253, 32}, W{128, 255, 16},
          W{5, 255, 1}, W{4, 255, 0}, W{128, 128, 8}}) {
        EXPECT_EQ(mwkKitWeight(w.alpha, w.opacity), w.weight) << w.alpha << " x " << w.opacity;
    }
    struct B {
        uint16_t dst, src;
        uint32_t w5;
        uint16_t out;
    };
    for (const B& b : {B{0x0000, 0xFFFF, 16, 0x7BEF}, B{0xFFFF, 0x0000, 16, 0x7BEF},
                       B{0x1234, 0xFEDC, 32, 0xFEDC}, B{0x1234, 0xFEDC, 0, 0x1234},
                       B{0x0000, 0xF800, 8, 0x3800}, B{0x0000, 0x07E0, 1, 0x0020}}) {
        EXPECT_EQ(mwkKitBlend(b.dst, b.src, b.w5), b.out)
            << std::hex << b.dst << " " << b.src << " w" << std::dec << b.w5;
    }
}

TEST(SurfaceBlend, KitBlendIsTheChannelFormulaExactly) {
    // Per channel: (src x w + dst x (32 - w)) >> 5, for every weight over a sweep of pixel pairs.
    auto reference = [](uint32_t d, uint32_t s, uint32_t w) {
        auto ch = [&](int shift, uint32_t mask) {
            return ((((s >> shift) & mask) * w + ((d >> shift) & mask) * (32 - w)) >> 5) << shift;
        };
        return static_cast<uint16_t>(ch(11, 31) | ch(5, 63) | ch(0, 31));
    };
    uint32_t seed = 1;
    for (int n = 0; n < 20000; ++n) {
        seed = seed * 1103515245u + 12345u;
        const uint16_t d = n < 4 ? (n & 1 ? 0xFFFF : 0) : static_cast<uint16_t>(seed >> 16);
        const uint16_t s = n < 4 ? (n & 2 ? 0xFFFF : 0) : static_cast<uint16_t>(seed);
        for (uint32_t w = 0; w <= 32; ++w)
            ASSERT_EQ(mwkKitBlend(d, s, w), reference(d, s, w))
                << std::hex << d << " " << s << " w" << std::dec << w;
    }
}

TEST(SurfaceBlit, ClipsToBothSurfaces) {
    struct Case {
        int x, y;
        mwkRect src;
    };
    const Case cases[] = {
        {1, 1, {0, 0, 4, 4}},
        {-2, 0, {0, 0, 4, 4}},
        {4, 5, {0, 0, 4, 4}},
        {0, 0, {-2, -1, 3, 3}},
        {2, 2, {2, 2, 9, 9}},
        {-10, -10, {0, 0, 4, 4}},
        {6, 0, {0, 0, 4, 4}},
        {0, 0, {3, 3, 1, 1}},
        {0, 0, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {INT_MIN, INT_MAX, {0, 0, 4, 4}},
    };
    for (const Case& c : cases) {
        mwkKitSurface src(4, 4), dst(6, 6);
        FillCoded(src);
        Fill(dst, kBg);
        dst.Blit(c.x, c.y, src, c.src);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const int64_t sx = int64_t{c.src.left} + x - c.x, sy = int64_t{c.src.top} + y - c.y;
                const bool inside = sx >= std::max(c.src.left, 0) &&
                                    sx < std::min(c.src.right, 4) && sy >= std::max(c.src.top, 0) &&
                                    sy < std::min(c.src.bottom, 4);
                const uint16_t want = inside ? Code(int(sx), int(sy)) : kBg;
                ASSERT_EQ(Get(dst, x, y), want)
                    << "blit at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
    }
}

TEST(SurfaceBlit, UniformOpacityBlendsAtTheKitWeight) {
    for (int opacity : {-40, 0, 100, 132, 133, 255, 900}) {
        mwkKitSurface src(1, 1), dst(1, 1);
        Set(src, 0, 0, 0xFFFF);
        Set(dst, 0, 0, 0x0000);
        dst.Blit(0, 0, src, mwkRect(0, 0, 1, 1), opacity);
        const uint32_t w5 = mwkKitWeight(255, std::clamp(opacity, 0, 255));
        EXPECT_EQ(Get(dst, 0, 0), mwkKitBlend(0, 0xFFFF, w5)) << opacity;
    }
}

TEST(SurfaceBlit, RefusesTheWrongSourceKindAndItself) {
    mwkKitSurface dst(2, 2), alpha(2, 2, mwkKitSurface::eAlpha), plain(2, 2);
    FillCoded(alpha);
    FillCoded(plain);
    dst.Blit(0, 0, alpha, mwkRect(0, 0, 2, 2));
    dst.AlphaBlit(0, 0, plain, mwkRect(0, 0, 2, 2));
    EXPECT_EQ(CountDiffering(dst), 0);
    plain.Blit(1, 1, plain, mwkRect(0, 0, 2, 2));
    EXPECT_EQ(Get(plain, 1, 1), Code(1, 1));
}

TEST(SurfaceAlphaBlit, PerPixelAlphaTimesOpacity) {
    const uint16_t alphas[] = {0, 4, 5, 128, 255, 300};
    for (int opacity : {255, 128, 0}) {
        mwkKitSurface src(6, 1, mwkKitSurface::eAlpha), dst(6, 1);
        for (int i = 0; i < 6; ++i)
            SetAlpha(src, i, 0, alphas[i], 0xFFFF);
        Fill(dst, 0x0000);
        dst.AlphaBlit(0, 0, src, mwkRect(0, 0, 6, 1), opacity);
        for (int i = 0; i < 6; ++i) {
            // Alpha words above 255 count as 255.
            const uint32_t a = std::min<uint32_t>(alphas[i], 255);
            EXPECT_EQ(Get(dst, i, 0), mwkKitBlend(0, 0xFFFF, mwkKitWeight(a, opacity)))
                << "alpha " << alphas[i] << " opacity " << opacity;
        }
    }
    // Spot values: opaque copies, half blends, transparent leaves the destination.
    mwkKitSurface src(3, 1, mwkKitSurface::eAlpha), dst(3, 1);
    SetAlpha(src, 0, 0, 255, 0x1234);
    SetAlpha(src, 1, 0, 128, 0xFFFF);
    SetAlpha(src, 2, 0, 0, 0xFFFF);
    Fill(dst, kBg);
    dst.AlphaBlit(0, 0, src, mwkRect(0, 0, 3, 1));
    EXPECT_EQ(Get(dst, 0, 0), 0x1234);
    EXPECT_EQ(Get(dst, 1, 0), mwkKitBlend(kBg, 0xFFFF, 16));
    EXPECT_EQ(Get(dst, 2, 0), kBg);
}

// A picture drawn over and over learns where its rows are too faint to show at each opacity;
// what it draws must stay the per-pixel formula on every pass, and a write must be seen.
TEST(SurfaceAlphaBlit, RepeatedBlitsKeepThePerPixelFormula) {
    constexpr int kW = 37, kH = 9;
    mwkKitSurface src(kW, kH, mwkKitSurface::eAlpha);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Faint at both ends and rising inward, with gaps and words above 255.
            const int edge = std::min(x, kW - 1 - x);
            const uint16_t a = (x + y) % 7 == 0 ? 0 : static_cast<uint16_t>(edge * edge * y / 3);
            SetAlpha(src, x, y, a, Code(x, y));
        }
    struct Case {
        mwkRect rect;
        int x, y;
    };
    const Case cases[] = {{mwkRect(0, 0, kW, kH), 1, 1},
                          {mwkRect(3, 2, 30, 8), 0, 0},
                          {mwkRect(0, 0, kW, kH), -5, 4}}; // cut by the destination's edges
    for (int opacity : {1, 4, 5, 6, 7, 8, 9, 12, 33, 64, 100, 200, 255}) {
        for (const Case& c : cases) {
            for (int pass = 0; pass < 3; ++pass) {
                mwkKitSurface dst(kW, kH + 2);
                Fill(dst, kBg);
                dst.AlphaBlit(c.x, c.y, src, c.rect, opacity);
                for (int y = 0; y < dst.Height(); ++y)
                    for (int x = 0; x < dst.Width(); ++x) {
                        const int sx = x - c.x + c.rect.left, sy = y - c.y + c.rect.top;
                        uint16_t want = kBg;
                        if (sx >= c.rect.left && sx < c.rect.right && sy >= c.rect.top &&
                            sy < c.rect.bottom) {
                            const uint32_t a = std::min<uint32_t>(GetAlpha(src, sx, sy), 255);
                            want = mwkKitBlend(kBg, GetColour(src, sx, sy),
                                               mwkKitWeight(a, static_cast<uint32_t>(opacity)));
                        }
                        ASSERT_EQ(Get(dst, x, y), want)
                            << "opacity " << opacity << " pass " << pass << " at " << x << "," << y;
                    }
            }
        }
    }
    // Now the faint ends turn opaque: the next blit shows them.
    for (int y = 0; y < kH; ++y) {
        SetAlpha(src, 0, y, 255, 0x1234);
        SetAlpha(src, kW - 1, y, 255, 0x4321);
    }
    mwkKitSurface dst(kW, kH);
    for (int pass = 0; pass < 2; ++pass) {
        Fill(dst, kBg);
        dst.AlphaBlit(0, 0, src, mwkRect(0, 0, kW, kH), 255);
        EXPECT_EQ(Get(dst, 0, 3), 0x1234) << "pass " << pass;
        EXPECT_EQ(Get(dst, kW - 1, 3), 0x4321) << "pass " << pass;
    }
    // A read lock changes nothing, so what was learnt stays right.
    mwkSurfaceLock lock;
    ASSERT_TRUE(src.Lock(&lock, mwkKitSurface::eLockRead));
    src.Unlock();
    Fill(dst, kBg);
    dst.AlphaBlit(0, 0, src, mwkRect(0, 0, kW, kH), 255);
    EXPECT_EQ(Get(dst, 0, 3), 0x1234);
}

// Rows of long and short clear gaps, long and short solid stretches (words of 255 and above)
// and soft pixels, as sprite sheets have them: the runs a picture keeps of its rows skip,
// copy or blend, and every pixel stays the per-pixel formula, also where a blit's rect cuts a
// run, at opacities that copy alpha 255 and ones just below.
TEST(SurfaceAlphaBlit, RunsOfClearSolidAndSoftPixelsKeepThePerPixelFormula) {
    constexpr int kW = 90, kH = 10;
    mwkKitSurface src(kW, kH, mwkKitSurface::eAlpha);
    // Each row is a sequence of (length, alpha) stretches; alpha 300 is a word past 255.
    const std::vector<std::vector<std::pair<int, int>>> rows = {
        {{10, 0}, {20, 255}, {3, 0}, {8, 255}, {12, 0}, {7, 255}, {30, 128}},
        {{2, 60}, {9, 0}, {8, 300}, {1, 254}, {20, 255}, {50, 0}},
        {{90, 0}},
        {{1, 255}, {7, 0}, {1, 40}, {8, 0}, {16, 253}, {57, 255}},
        {{45, 17}, {45, 255}},
        // A frame's borders: short runs solid throughout, the last at the row's end.
        {{8, 255}, {20, 0}, {10, 300}, {30, 0}, {3, 255}, {16, 0}, {3, 255}},
        {{5, 0}, {6, 255}, {1, 200}, {20, 0}, {12, 255}, {16, 0}, {1, 255}, {29, 0}},
        // A ring's rim: runs of a few soft pixels.
        {{2, 0}, {1, 40}, {16, 0}, {3, 128}, {20, 0}, {2, 300}, {1, 77}, {45, 0}},
        // Long solid runs, copied from their colour words kept on their own.
        {{4, 100}, {70, 255}, {16, 0}},
        {{90, 300}},
    };
    for (int y = 0; y < kH; ++y) {
        int x = 0;
        for (const auto& [length, alpha] : rows[static_cast<size_t>(y)])
            for (int i = 0; i < length && x < kW; ++i, ++x)
                SetAlpha(src, x, y, static_cast<uint16_t>(alpha), Code(x, y));
    }
    const mwkRect rects[] = {mwkRect(0, 0, kW, kH), mwkRect(13, 1, 47, 5), mwkRect(31, 0, 90, 4),
                             mwkRect(4, 5, 88, 8), mwkRect(9, 7, 80, 10)};
    for (int opacity : {255, 254, 253, 252, 128, 6}) {
        for (const mwkRect& rect : rects) {
            for (int pass = 0; pass < 3; ++pass) {
                mwkKitSurface dst(kW + 4, kH);
                Fill(dst, kBg);
                dst.AlphaBlit(2, 0, src, rect, opacity);
                for (int y = 0; y < dst.Height(); ++y)
                    for (int x = 0; x < dst.Width(); ++x) {
                        const int sx = x - 2 + rect.left, sy = y + rect.top;
                        uint16_t want = kBg;
                        if (sx >= rect.left && sx < rect.right && sy < rect.bottom) {
                            const uint32_t a = std::min<uint32_t>(GetAlpha(src, sx, sy), 255);
                            want = mwkKitBlend(kBg, GetColour(src, sx, sy),
                                               mwkKitWeight(a, static_cast<uint32_t>(opacity)));
                        }
                        ASSERT_EQ(Get(dst, x, y), want)
                            << "opacity " << opacity << " pass " << pass << " at " << x << "," << y;
                    }
            }
        }
    }
}

// A row's solid stretches are told only where the picture's kept runs copy every pixel: nothing
// under them shows through a blit at full opacity, whatever lay there. None is told before the
// runs are kept, of a short solid stretch inside soft pixels, or outside the picture.
TEST(SurfaceAlphaBlit, SolidStretchesAreToldOnlyWhereABlitHidesWhatLayUnder) {
    constexpr int kW = 80, kH = 4;
    mwkKitSurface src(kW, kH, mwkKitSurface::eAlpha);
    const std::vector<std::vector<std::pair<int, int>>> rows = {
        {{40, 255}, {1, 254}, {39, 300}},
        {{8, 255}, {64, 0}, {8, 255}},
        {{8, 200}, {40, 255}, {32, 0}},
        {{5, 255}, {3, 100}, {72, 255}},
    };
    for (int y = 0; y < kH; ++y) {
        int x = 0;
        for (const auto& [length, alpha] : rows[static_cast<size_t>(y)])
            for (int i = 0; i < length; ++i, ++x)
                SetAlpha(src, x, y, static_cast<uint16_t>(alpha), Code(x, y));
    }
    struct Case {
        int y, x;
        int from, to; // none: 0, 0
    } cases[] = {
        {0, 0, 0, 40}, {0, 39, 0, 40}, {0, 40, 41, 80}, {0, 79, 41, 80}, {0, 80, 0, 0},
        {1, 0, 0, 8},  {1, 8, 72, 80}, {1, 75, 72, 80}, {2, 0, 8, 48},   {2, 48, 0, 0},
        {3, 0, 8, 80}, {3, -5, 8, 80}, {-1, 0, 0, 0},   {4, 0, 0, 0},
    };
    auto told = [&](const Case& c) {
        int32_t from = 0, to = 0;
        return src.NextSolidStretch(c.y, c.x, &from, &to) ? std::pair{from, to} : std::pair{0, 0};
    };
    mwkKitSurface dst(kW, kH);
    for (const Case& c : cases)
        EXPECT_EQ(told(c), std::pair(0, 0)) << "before any blit " << c.y << ": " << c.x;
    for (int pass = 0; pass < 2; ++pass)
        dst.AlphaBlit(0, 0, src, mwkRect(0, 0, kW, kH));
    mwkKitSurface under(kW, kH);
    Fill(under, kBg);
    Fill(dst, 0xFFFF);
    under.AlphaBlit(0, 0, src, mwkRect(0, 0, kW, kH));
    dst.AlphaBlit(0, 0, src, mwkRect(0, 0, kW, kH));
    for (const Case& c : cases) {
        const auto [from, to] = told(c);
        EXPECT_EQ(from, c.from) << c.y << ": " << c.x;
        EXPECT_EQ(to, c.to) << c.y << ": " << c.x;
        for (int x = from; x < to; ++x)
            ASSERT_EQ(Get(under, x, c.y), Get(dst, x, c.y)) << c.y << ": " << x;
    }
    // A plain picture hides all it covers.
    mwkKitSurface plain(4, 2);
    int32_t from = 0, to = 0;
    EXPECT_TRUE(plain.NextSolidStretch(1, 2, &from, &to));
    EXPECT_EQ(std::pair(from, to), std::pair(0, 4));
    EXPECT_FALSE(plain.NextSolidStretch(2, 0, &from, &to));
}

// A picture whose pixels that show are all one colour (clear ones may hold any word) draws from
// its alpha alone once it has been drawn twice, unscaled and stretched, cut by either surface;
// every pixel stays the per-pixel formula, and a write that brings in a second colour is seen.
TEST(SurfaceAlphaBlit, OneColourPicturesKeepThePerPixelFormula) {
    constexpr int kW = 45, kH = 7;
    constexpr uint16_t kTone = 0xEF7E;
    mwkKitSurface src(kW, kH, mwkKitSurface::eAlpha);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Soft towards the ends, solid in the middle, words past 255, clear gaps.
            const int edge = std::min(x, kW - 1 - x);
            const uint16_t a = (x + 2 * y) % 9 == 0 ? 0 : static_cast<uint16_t>(edge * edge * 2);
            SetAlpha(src, x, y, a, a == 0 ? Code(x, y) : kTone);
        }
    // The per-pixel formula of a blit of src's part onto a kBg surface, by destination pixel.
    auto expectFormula = [&](const mwkKitSurface& dst, auto sourceOf, int opacity) {
        for (int y = 0; y < dst.Height(); ++y)
            for (int x = 0; x < dst.Width(); ++x) {
                int sx, sy;
                uint16_t want = kBg;
                if (sourceOf(x, y, &sx, &sy)) {
                    const uint32_t a = std::min<uint32_t>(GetAlpha(src, sx, sy), 255);
                    want = mwkKitBlend(kBg, GetColour(src, sx, sy),
                                       mwkKitWeight(a, static_cast<uint32_t>(opacity)));
                }
                ASSERT_EQ(Get(dst, x, y), want) << "opacity " << opacity << " at " << x << "," << y;
            }
    };
    auto check = [&](int opacity) {
        const mwkRect part(3, 1, 40, 7);
        for (int pass = 0; pass < 3; ++pass) {
            SCOPED_TRACE("pass " + std::to_string(pass));
            mwkKitSurface dst(kW, kH + 2);
            Fill(dst, kBg);
            dst.AlphaBlit(-4, 2, src, part, opacity);
            expectFormula(
                dst,
                [&](int x, int y, int* sx, int* sy) {
                    *sx = x + 4 + part.left;
                    *sy = y - 2 + part.top;
                    return *sx < part.right && *sy < part.bottom && y >= 2;
                },
                opacity);
            // Twice as wide and one and a half times as high, from (1, 0): source column
            // left + (2i + 1) × 37 / 148, row top + (2j + 1) × 6 / 18.
            Fill(dst, kBg);
            const mwkRect to(1, 0, 1 + 2 * part.Width(), 9);
            dst.AlphaStretchBlit(to, src, part, opacity);
            expectFormula(
                dst,
                [&](int x, int y, int* sx, int* sy) {
                    const int i = x - to.left, j = y - to.top;
                    *sx = part.left + (2 * i + 1) * part.Width() / (2 * to.Width());
                    *sy = part.top + (2 * j + 1) * part.Height() / (2 * to.Height());
                    return i >= 0 && x < std::min(to.right, dst.Width()) && j < to.Height();
                },
                opacity);
        }
    };
    for (int opacity : {255, 254, 200, 128, 33, 9, 5})
        check(opacity);
    // A second colour among the pixels that show: the picture draws from its pairs again.
    mwkSurfaceLock lock;
    ASSERT_TRUE(src.Lock(&lock));
    src.Unlock();
    SetAlpha(src, 20, 3, 200, 0x001F);
    check(255);
    check(100);
}

// The same pictures stretched: a picture that knows its runs draws what a fresh copy of it
// (which does not yet) draws.
TEST(SurfaceStretch, AlphaRunsKeepTheStretchedPixels) {
    constexpr int kW = 90, kH = 3;
    mwkKitSurface src(kW, kH, mwkKitSurface::eAlpha), fresh(kW, kH, mwkKitSurface::eAlpha);
    const int pattern[][2] = {{10, 0}, {40, 255}, {20, 0}, {5, 90}, {15, 300}};
    for (int y = 0; y < kH; ++y) {
        int x = (y * 7) % 10;
        for (int i = 0; x < kW; i = (i + 1) % 5)
            for (int n = 0; n < pattern[i][0] && x < kW; ++n, ++x) {
                SetAlpha(src, x, y, static_cast<uint16_t>(pattern[i][1]), Code(x, y));
                SetAlpha(fresh, x, y, static_cast<uint16_t>(pattern[i][1]), Code(x, y));
            }
    }
    const mwkRect dsts[] = {mwkRect(0, 0, 60, 2), mwkRect(-7, 0, 150, 7), mwkRect(3, 1, 40, 4)};
    const mwkRect from[] = {mwkRect(0, 0, kW, kH), mwkRect(12, 1, 77, 3)};
    for (int opacity : {255, 253, 252, 100, 6, 3}) {
        for (const mwkRect& to : dsts) {
            for (const mwkRect& part : from) {
                mwkKitSurface want(120, 8), got(120, 8);
                Fill(want, kBg);
                {
                    // A first blit from a copy made now knows nothing of its rows.
                    mwkKitSurface copy(kW, kH, mwkKitSurface::eAlpha);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x)
                            SetAlpha(copy, x, y, GetAlpha(fresh, x, y), GetColour(fresh, x, y));
                    want.AlphaStretchBlit(to, copy, part, opacity);
                }
                for (int pass = 0; pass < 3; ++pass) {
                    Fill(got, kBg);
                    got.AlphaStretchBlit(to, src, part, opacity);
                }
                for (int y = 0; y < got.Height(); ++y)
                    for (int x = 0; x < got.Width(); ++x)
                        ASSERT_EQ(Get(got, x, y), Get(want, x, y))
                            << "opacity " << opacity << " at " << x << "," << y;
            }
        }
    }
}

// Source columns (or rows) that a stretched row of dstLen pixels shows.
std::vector<int> StretchedRow(mwkRect dst, mwkRect src, int srcW, int dstW, bool alpha) {
    mwkKitSurface s(srcW, 1, alpha ? mwkKitSurface::eAlpha : mwkKitSurface::ePlain565), d(dstW, 1);
    FillCoded(s);
    Fill(d, kBg);
    if (alpha)
        d.AlphaStretchBlit(dst, s, src);
    else
        d.StretchBlit(dst, s, src);
    std::vector<int> out;
    for (int x = 0; x < dstW; ++x) {
        const uint16_t v = Get(d, x, 0);
        out.push_back(v == kBg ? -1 : v - Code(0, 0));
    }
    return out;
}

TEST(SurfaceStretch, NearestPixelOfEachDestinationCentre) {
    struct Case {
        mwkRect dst, src;
        int srcW, dstW;
        std::vector<int> columns; // -1 = left alone
    };
    const Case cases[] = {
        {{0, 0, 4, 1}, {0, 0, 2, 1}, 2, 4, {0, 0, 1, 1}},
        {{0, 0, 2, 1}, {0, 0, 4, 1}, 4, 2, {1, 3}},
        {{0, 0, 2, 1}, {0, 0, 3, 1}, 3, 2, {0, 2}},
        {{1, 0, 4, 1}, {1, 0, 3, 1}, 3, 5, {-1, 1, 2, 2, -1}},
        {{0, 0, 9, 1}, {0, 0, 3, 1}, 3, 9, {0, 0, 0, 1, 1, 1, 2, 2, 2}}, // rows of several stores
        // Cut by the destination surface: the visible pixels keep their sampling.
        {{-2, 0, 2, 1}, {0, 0, 2, 1}, 2, 4, {1, 1, -1, -1}},
        {{2, 0, 8, 1}, {0, 0, 3, 1}, 3, 4, {-1, -1, 0, 0}},
        // Samples outside the source picture are left out.
        {{0, 0, 4, 1}, {-1, 0, 1, 1}, 2, 4, {-1, -1, 0, 0}},
        {{0, 0, 4, 1}, {1, 0, 3, 1}, 2, 4, {1, 1, -1, -1}},
        // Empty or inverted rects draw nothing.
        {{0, 0, 0, 1}, {0, 0, 2, 1}, 2, 2, {-1, -1}},
        {{2, 0, 0, 1}, {0, 0, 2, 1}, 2, 2, {-1, -1}},
        {{0, 0, 2, 1}, {2, 0, 0, 1}, 2, 2, {-1, -1}},
    };
    for (const Case& c : cases) {
        for (bool alpha : {false, true}) {
            EXPECT_EQ(StretchedRow(c.dst, c.src, c.srcW, c.dstW, alpha), c.columns)
                << "dst " << c.dst.left << ".." << c.dst.right << " src " << c.src.left << ".."
                << c.src.right << (alpha ? " alpha" : " plain");
        }
    }
}

TEST(SurfaceStretch, RowsScaleLikeColumnsAndFarRectsStayBounded) {
    mwkKitSurface src(2, 2), dst(4, 4);
    FillCoded(src);
    dst.StretchBlit(mwkRect(0, 0, 4, 4), src, mwkRect(0, 0, 2, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Get(dst, x, y), Code(x / 2, y / 2));
    // A destination far larger than any surface only walks the pixels on the surface.
    mwkKitSurface big(8, 8);
    big.StretchBlit(mwkRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), src, mwkRect(0, 0, 2, 2));
    // The surface sits just past the middle of that rect, where source pixel (1, 1) is shown.
    EXPECT_EQ(Get(big, 0, 0), Code(1, 1));
    EXPECT_EQ(Get(big, 7, 7), Code(1, 1));
    // Opacity on the stretched path uses the same weights.
    mwkKitSurface one(1, 1), white(1, 1);
    Set(white, 0, 0, 0xFFFF);
    one.StretchBlit(mwkRect(0, 0, 1, 1), white, mwkRect(0, 0, 1, 1), 133);
    EXPECT_EQ(Get(one, 0, 0), mwkKitBlend(0, 0xFFFF, 17));
}

TEST(SurfaceFill, ClipsToTheSurfaceAndBlends) {
    struct Case {
        mwkRect rect;
        int opacity;
        mwkRect drawn;
    };
    const Case cases[] = {
        {{1, 1, 3, 2}, 255, {1, 1, 3, 2}},
        {{-5, -5, 100, 100}, 255, {0, 0, 4, 3}},
        {{2, 2, 2, 3}, 255, {}},
        {{3, 1, 1, 2}, 255, {}},
        {{0, 0, 4, 3}, 0, {}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 255, {0, 0, 4, 3}},
    };
    for (const Case& c : cases) {
        mwkKitSurface s(4, 3);
        s.FillRect(c.rect, 0xFFFFFF, c.opacity);
        EXPECT_EQ(Drawn(s), c.drawn) << c.rect.left << "," << c.rect.top;
    }
    mwkKitSurface s(2, 1);
    Set(s, 0, 0, 0x1234);
    Set(s, 1, 0, 0xFFFF);
    s.FillRect(mwkRect(0, 0, 2, 1), 0x000000, 128);
    EXPECT_EQ(Get(s, 0, 0), mwkKitBlend(0x1234, 0, 16));
    EXPECT_EQ(Get(s, 1, 0), 0x7BEF);
}

std::vector<std::pair<int, int>> LinePixels(const mwkKitSurface& s) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (Get(s, x, y) != 0) out.emplace_back(x, y);
    return out;
}

// The same walk as the kit's line, step by step over the whole line.
std::vector<std::pair<int, int>> ReferenceLine(int x1, int y1, int x2, int y2, int w, int h) {
    std::vector<std::pair<int, int>> out;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int x = x1, y = y1;
    auto plot = [&] {
        if (x >= 0 && x < w && y >= 0 && y < h) out.emplace_back(x, y);
    };
    plot();
    if (dx > dy) {
        for (int err = 2 * dy - dx; x != x2;) {
            if (err >= 0) y += sy, err -= 2 * dx;
            x += sx, err += 2 * dy;
            plot();
        }
    } else {
        for (int err = 2 * dx - dy; y != y2;) {
            if (err >= 0) x += sx, err -= 2 * dy;
            y += sy, err += 2 * dx;
            plot();
        }
    }
    std::sort(out.begin(), out.end(), [](auto a, auto b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return out;
}

TEST(SurfaceLine, PixelsOfTheWalkIncludingBothEnds) {
    mwkKitSurface s(8, 4);
    s.DrawLine(0, 0, 5, 2, 0xFFFFFF);
    const std::vector<std::pair<int, int>> want = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    EXPECT_EQ(LinePixels(s), want);
    mwkKitSurface point(3, 3);
    point.DrawLine(1, 1, 1, 1, 0xFFFFFF);
    EXPECT_EQ(LinePixels(point), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST(SurfaceLine, ClippedLinesKeepTheirPixels) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{-500, -200, 500, 200}, {500, 200, -500, -200}, {-30, 90, 40, -70},
                          {7, -300, 9, 300},      {-100, 5, 100, 5},      {3, 3, -800, 11},
                          {20, 20, 40, 40},       {-3, 50, 50, -3}};
    for (const Case& c : cases) {
        mwkKitSurface s(16, 12);
        s.DrawLine(c.x1, c.y1, c.x2, c.y2, 0xFFFFFF);
        EXPECT_EQ(LinePixels(s), ReferenceLine(c.x1, c.y1, c.x2, c.y2, 16, 12))
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
    // Ends at the far corners of the coordinate range: quick, and still the diagonal.
    mwkKitSurface s(8, 8);
    s.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFFFFFF);
    std::vector<std::pair<int, int>> diagonal;
    for (int i = 0; i < 8; ++i)
        diagonal.emplace_back(i, i);
    EXPECT_EQ(LinePixels(s), diagonal);
}

TEST(SurfaceLine, OpacityBlendsEachPixel) {
    mwkKitSurface s(3, 1);
    Fill(s, 0x0000);
    s.DrawLine(0, 0, 2, 0, 0xFFFFFF, 128);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Get(s, x, 0), 0x7BEF);
}

TEST(SurfaceClipCopy, MovesSourceAndDestinationTogether) {
    struct Case {
        mwkRect src;
        int x, y;
        bool ok;
        mwkRect outSrc;
        int outX, outY;
    };
    const Case cases[] = {
        {{0, 0, 4, 4}, 0, 0, true, {0, 0, 4, 4}, 0, 0},
        {{-1, 0, 4, 4}, 0, 0, true, {0, 0, 4, 4}, 1, 0},
        {{0, 0, 4, 4}, -3, 9, true, {3, 0, 4, 1}, 0, 9},
        {{0, 0, 4, 4}, 10, 0, false, {}, 0, 0},
        {{2, 2, 2, 4}, 0, 0, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        mwkRect r = c.src;
        int x = c.x, y = c.y;
        ASSERT_EQ(mwkClipCopy(&r, &x, &y, 4, 4, 10, 10), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(r, c.outSrc);
        EXPECT_EQ(x, c.outX);
        EXPECT_EQ(y, c.outY);
    }
}

} // namespace
