// The vector forms of the blending loops against the scalar form, word for word.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display_test_support.h"
#include "engine/mwk_blend.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "engine/mwk_process_state.h"

using namespace testpix;

namespace {

// A fixed seed gives the same data on every run of the same build, so a failing round or length
// can be repeated. The draws of one test form a single sequence: adding, removing or moving one
// changes the data that comes after it.
struct Lcg {
    uint32_t seed;
    uint32_t Next() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
    // Both ends are included, and hi must not be below lo. In(-8, 50) takes the draw modulo 59 and
    // gives -8 to 50.
    int32_t In(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % (hi - lo + 1)); }
    uint16_t Word() { return static_cast<uint16_t>(Next() ^ Next() << 8); }
    // Alphas as pictures have them (clear, opaque, in between) and words past 255.
    uint16_t Alpha() {
        switch (Next() % 5) {
        case 0:
            return 0;
        case 1:
            return 255;
        case 2:
            return Word();
        default:
            return static_cast<uint16_t>(Next() % 256);
        }
    }
};

std::string Name(mwkBlendPath path) {
    return path == mwkBlendPath::eAvx2 ? "avx2" : path == mwkBlendPath::eSse2 ? "sse2" : "scalar";
}

TEST(BlendPathChoice, TheProcessResetLeavesTheChoiceToTheNextUseAsAtTheStart) {
    mwkBlendPath fastest = mwkBlendPath::eScalar;
    for (mwkBlendPath p : {mwkBlendPath::eSse2, mwkBlendPath::eAvx2})
        if (mwkBlendPathRuns(p)) fastest = p;
    for (mwkBlendPath chosen : {mwkBlendPath::eScalar, mwkBlendPath::eSse2, mwkBlendPath::eAvx2}) {
        mwkSetBlendPath(chosen);
        // Setting the scalar form first makes the check tell: on a processor with a vector form, a
        // choice that outlived the reset would come back as scalar.
        ResetEngineProcessState();
        EXPECT_EQ(mwkGetBlendPath(), fastest) << Name(chosen);
    }
}

// The choice of form is shared by the whole process, so a test that left its last form set would
// change what later tests run. The fixture reads the choice before SetUp and puts it back in
// TearDown.
class BlendPaths : public ::testing::Test {
protected:
    mwkBlendPath saved_ = mwkGetBlendPath();
    std::vector<mwkBlendPath> vectorPaths_;
    void SetUp() override {
        for (mwkBlendPath p : {mwkBlendPath::eSse2, mwkBlendPath::eAvx2})
            if (mwkBlendPathRuns(p)) vectorPaths_.push_back(p);
        // Without the skip the comparing loop would have nothing to run and the tests would pass
        // without a comparison. TearDown still runs after a skip.
        if (vectorPaths_.empty()) GTEST_SKIP() << "no vector form on this processor";
    }
    void TearDown() override { mwkSetBlendPath(saved_); }

    // Runs draw on a copy of the words under the scalar form and under each vector form.
    template <typename Draw>
    void ExpectSameUnderEveryPath(const std::vector<uint16_t>& start, Draw&& draw) {
        // draw runs once for the scalar form and once more for each vector form, so it must depend
        // only on the words it is given and on values fixed before the call. A random number drawn
        // inside it would differ between runs and break the comparison.
        std::vector<uint16_t> want = start;
        mwkSetBlendPath(mwkBlendPath::eScalar);
        draw(want);
        for (mwkBlendPath p : vectorPaths_) {
            SCOPED_TRACE(Name(p));
            std::vector<uint16_t> got = start;
            mwkSetBlendPath(p);
            // If the choice did not take, some other form would run below, perhaps the scalar one
            // against itself, and a match would prove nothing.
            ASSERT_EQ(mwkGetBlendPath(), p);
            draw(got);
            // ASSERT leaves this helper, not the test that called it: the remaining forms are
            // dropped for this input, but the test goes on with its next case.
            ASSERT_EQ(got, want);
        }
    }
};

TEST_F(BlendPaths, RowLoopsMatchTheScalarFormOnEveryLengthAndWeight) {
    Lcg rng{7};
    // Lengths around both vector widths and their tails; rows sized exactly, so that a vector
    // step past the end is caught by the sanitizer build.
    std::vector<int32_t> lengths;
    // Length 0 hands the loops empty vectors, whose data pointers may be null, so they must not be
    // read.
    for (int32_t n = 0; n <= 40; ++n)
        lengths.push_back(n);
    lengths.insert(lengths.end(), {63, 64, 65, 255, 801});
    const uint32_t opacities[] = {0, 1, 2, 4, 63, 100, 127, 128, 200, 252, 253, 254, 255};
    // For one length and one vector form this makes 33 * 2 comparisons over the weights and 13 *
    // 11 over the opacities, 209 in all. There are 46 lengths, so an added value soon costs time.
    for (int32_t n : lengths) {
        SCOPED_TRACE("length " + std::to_string(n));
        std::vector<uint16_t> dst(n), src(n), pairs(2 * n);
        std::vector<uint8_t> bytes(n);
        for (int32_t i = 0; i < n; ++i) {
            dst[i] = rng.Word();
            src[i] = rng.Word();
            pairs[2 * i] = rng.Alpha();
            pairs[2 * i + 1] = rng.Word();
            // The mask holds bytes, so alphas past 255 are clamped before the cast: 300 becomes
            // 255, where the cast alone would give 44.
            bytes[i] = static_cast<uint8_t>(std::min<uint16_t>(rng.Alpha(), 255));
        }
        for (uint32_t w5 = 0; w5 <= 32; ++w5) {
            SCOPED_TRACE("weight " + std::to_string(w5));
            ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                mwkBlendRowKit(d.data(), src.data(), n, w5);
            });
            const uint16_t colour = rng.Word();
            ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                mwkBlendRowKitFill(d.data(), n, colour, w5);
            });
        }
        for (uint32_t op : opacities) {
            SCOPED_TRACE("opacity " + std::to_string(op));
            ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                mwkBlendRowKitAlpha(d.data(), pairs.data(), n, op);
            });
            ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                mwkCopyRowColours(d.data(), pairs.data(), n);
            });
            // The colours at the channels' ends take the largest steps each way.
            for (uint16_t colour : {uint16_t{0x0000}, uint16_t{0xFFFF}, rng.Word()}) {
                ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                    mwkBlendRowKitMask(d.data(), bytes.data(), n, colour, op);
                });
            }
            for (uint32_t tintWeight : {0u, 7u, 8u, 100u, 128u, 255u}) {
                const uint16_t tint = rng.Word();
                ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                    mwkBlendRowTinted(d.data(), pairs.data(), n, op, tint, tintWeight);
                });
            }
        }
    }
}

// The block loops on narrow and wide blocks, each row its own exact allocation's length short
// of the next (the pitch is the width), the last row ending the allocation.
TEST_F(BlendPaths, BlockLoopsMatchTheScalarFormOnEveryNarrowWidth) {
    Lcg rng{11};
    for (int32_t w = 1; w <= 40; ++w) {
        for (int32_t h : {1, 2, 3, 5}) {
            SCOPED_TRACE("block " + std::to_string(w) + " x " + std::to_string(h));
            const size_t n = static_cast<size_t>(w) * h;
            // With the pitch equal to the width, a vector store that runs over the end of one row
            // lands on the first pixels of the next; after the last row it leaves the allocation.
            std::vector<uint16_t> dst(n), src(n), pairs(2 * n);
            for (size_t i = 0; i < n; ++i) {
                dst[i] = rng.Word();
                src[i] = rng.Word();
                pairs[2 * i] = rng.Alpha();
                pairs[2 * i + 1] = rng.Word();
            }
            const uint32_t w5 = static_cast<uint32_t>(rng.In(0, 32));
            const uint32_t op = static_cast<uint32_t>(rng.In(0, 255));
            const uint16_t colour = rng.Word();
            ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                mwkBlendRectKit(d.data(), w, src.data(), w, w, h, w5);
            });
            ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                mwkBlendRectKitFill(d.data(), w, w, h, colour, w5);
            });
            ExpectSameUnderEveryPath(dst, [&](std::vector<uint16_t>& d) {
                // The pitch is counted in words and a pixel of the pairs takes two, an alpha and a
                // colour, hence 2 * w.
                mwkBlendRectKitAlpha(d.data(), w, pairs.data(), 2 * w, w, h, op);
            });
        }
    }
}

// Narrow stretches of plain pictures, from a quarter of the size to four times it, shifted to
// reach either end of the source rows; each source allocated exactly, so that a load past a row
// of the last one is caught by the sanitizer build.
TEST_F(BlendPaths, NarrowStretchesMatchTheScalarFormAtEveryScale) {
    Lcg rng{5};
    for (int32_t sw : {1, 3, 7, 8, 9, 11, 15, 16, 17, 23, 40, 70}) {
        mwkKitSurface src(sw, 3);
        mwkSurfaceLock lock;
        src.Lock(&lock);
        for (int32_t i = 0; i < sw * 3; ++i)
            lock.pixels[i] = rng.Word();
        src.Unlock();
        for (int32_t dw = 1; dw <= 72; ++dw) {
            // The limits go by the whole source width: sw = 9 takes dw from 3 to 36, as 4 * 2 is
            // below 9 and 37 is above 4 * 9. For sources of 23 and wider the loop's own end of 72
            // comes first.
            if (4 * dw < sw || dw > 4 * sw) continue;
            for (const mwkRect& from : {mwkRect(0, 0, sw, 3), mwkRect(sw / 3, 1, sw, 3)}) {
                SCOPED_TRACE(std::to_string(sw) + " to " + std::to_string(dw));
                const int32_t op = dw % 3 == 0 ? 150 : 255;
                // The 80 columns leave a margin: the widest target ends at 2 + 72 = 74, so a store
                // beyond the target rect changes words that are compared as well.
                std::vector<uint16_t> start(80 * 5);
                for (uint16_t& w : start)
                    w = rng.Word();
                ExpectSameUnderEveryPath(start, [&](std::vector<uint16_t>& words) {
                    mwkKitSurface d(80, 5);
                    mwkSurfaceLock l;
                    d.Lock(&l);
                    std::copy(words.begin(), words.end(), l.pixels);
                    d.Unlock();
                    d.StretchBlit(mwkRect(2, 0, 2 + dw, 5), src, from, op);
                    words.assign(d.Pixels(), d.Pixels() + words.size());
                });
            }
        }
    }
}

// The surface operations and the tinted blit on random pictures, opacities and rectangles, some
// reaching past either surface: the pixels of the destination match word for word.
TEST_F(BlendPaths, BlitsMatchTheScalarFormOnRandomSurfacesAndRects) {
    NoWindowSystem noWindow;
    Lcg rng{2024};
    // The rect may start up to 8 pixels before the surface or at its far edge, and its extent goes
    // from -2 to 8 past the size. Empty and inverted rects can turn up as well as ones larger than
    // the surface.
    auto randomRect = [&](int32_t w, int32_t h) {
        const int32_t l = rng.In(-8, w), t = rng.In(-8, h);
        return mwkRect(l, t, l + rng.In(-2, w + 8), t + rng.In(-2, h + 8));
    };
    auto opacity = [&] {
        const int32_t pick = rng.In(0, 9);
        return pick == 0 ? 255 : pick == 1 ? rng.In(-20, 300) : rng.In(0, 255);
    };
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int32_t dw = rng.In(1, 70), dh = rng.In(1, 24);
        const int32_t sw = rng.In(1, 50), sh = rng.In(1, 20);
        mwkSurface plain(sw, sh, false), alpha(sw, sh, true);
        mwkKitSurface& ps = *plain.GetPlainSurface();
        mwkKitSurface& as = *alpha.GetAlphaSurface();
        for (int32_t y = 0; y < sh; ++y)
            for (int32_t x = 0; x < sw; ++x) {
                Set(ps, x, y, rng.Word());
                SetAlpha(as, x, y, rng.Alpha(), rng.Word());
            }
        std::vector<uint16_t> start(static_cast<size_t>(dw) * dh);
        for (uint16_t& w : start)
            w = rng.Word();

        const mwkRect from = randomRect(sw, sh), to = randomRect(dw, dh);
        // x = -sw puts the picture wholly left of the destination and x = dw wholly right of it;
        // the values between overlap it partly or fully.
        const int32_t x = rng.In(-sw, dw), y = rng.In(-sh, dh), op = opacity();
        const uint32_t colour = rng.Next();
        using Op = std::function<void(mwkKitSurface&)>;
        // The functions capture this round's surfaces, rects and numbers by reference, so they
        // must run before the round ends. std::function gives the five different lambdas one type,
        // so they fit in one array.
        const std::pair<const char*, Op> ops[] = {
            {"blit", [&](mwkKitSurface& d) { d.Blit(x, y, ps, from, op); }},
            {"alpha blit", [&](mwkKitSurface& d) { d.AlphaBlit(x, y, as, from, op); }},
            {"stretched", [&](mwkKitSurface& d) { d.StretchBlit(to, ps, from, op); }},
            {"alpha stretched", [&](mwkKitSurface& d) { d.AlphaStretchBlit(to, as, from, op); }},
            {"fill", [&](mwkKitSurface& d) { d.FillRect(to, colour, op); }},
        };
        for (const auto& [name, draw] : ops) {
            SCOPED_TRACE(name);
            ExpectSameUnderEveryPath(start, [&](std::vector<uint16_t>& words) {
                mwkKitSurface d(dw, dh);
                mwkSurfaceLock lock;
                d.Lock(&lock);
                std::copy(words.begin(), words.end(), lock.pixels);
                d.Unlock();
                draw(d);
                words.assign(d.Pixels(), d.Pixels() + words.size());
            });
        }

        // The tinted blit goes through the display, clipped by its clip rect.
        mwkImage image(std::make_unique<mwkSurface>(sw, sh, true));
        mwkKitSurface& picture = Kit(image);
        // The image takes a surface of its own, so the pairs of the alpha picture are copied over
        // and the tinted blit sees the same pixels as the operations above.
        for (int32_t py = 0; py < sh; ++py)
            for (int32_t px = 0; px < sw; ++px)
                SetAlpha(picture, px, py, GetAlpha(as, px, py), GetColour(as, px, py));
        const mwkRect clip = rng.In(0, 1) ? mwkRect(0, 0, dw, dh) : randomRect(dw, dh);
        const mwkColor tint(static_cast<uint8_t>(rng.Next()), static_cast<uint8_t>(rng.Next()),
                            static_cast<uint8_t>(rng.Next()), static_cast<uint8_t>(rng.In(1, 255)));
        // The values go from 0.00 to 1.10, so 10 of the 111 lie above 1.
        const float alphaF = static_cast<float>(rng.In(0, 110)) / 100.0f;
        SCOPED_TRACE("tinted");
        ExpectSameUnderEveryPath(start, [&](std::vector<uint16_t>& words) {
            // A new display for each run starts without the clip rect of the run before. The back
            // buffer is filled and read back in full, so pixels outside the clip are compared too.
            mwkDisplay display(dw, dh);
            mwkKitSurface& bb = display.GetBackBuffer();
            for (int32_t py = 0; py < dh; ++py)
                for (int32_t px = 0; px < dw; ++px)
                    Set(bb, px, py, words[static_cast<size_t>(py) * dw + px]);
            display.SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            display.DrawPartTinted(&image, x, y, &from, tint, alphaF);
            for (int32_t py = 0; py < dh; ++py)
                for (int32_t px = 0; px < dw; ++px)
                    words[static_cast<size_t>(py) * dw + px] = Get(bb, px, py);
        });
    }
}

} // namespace
