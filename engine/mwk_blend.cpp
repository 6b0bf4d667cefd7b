#include "engine/mwk_blend.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/mwk_display.h"
#include "engine/mwk_surface.h"
#include "platform/cpu_features.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#define MWK_ALWAYS_INLINE __attribute__((always_inline))

namespace {

// ---------------------------------------------------------------------------------------------
// The scalar forms: the reference every vector form must match.

void KitScalar(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5) {
    for (int32_t i = 0; i < n; ++i)
        d[i] = mwkKitBlend(d[i], s[i], w5);
}

void FillScalar(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5) {
    for (int32_t i = 0; i < n; ++i)
        d[i] = mwkKitBlend(d[i], colour, w5);
}

void AlphaScalar(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity) {
    for (int32_t i = 0; i < n; ++i, s += 2)
        d[i] = mwkKitBlend(d[i], s[1], mwkKitWeight(std::min<uint32_t>(s[0], 255), opacity));
}

void MaskScalar(uint16_t* d, const uint8_t* a, int32_t n, uint16_t colour, uint32_t opacity) {
    for (int32_t i = 0; i < n; ++i)
        d[i] = mwkKitBlend(d[i], colour, mwkKitWeight(a[i], opacity));
}

void ColoursScalar(uint16_t* d, const uint16_t* s, int32_t n, uint32_t) {
    for (int32_t i = 0; i < n; ++i)
        d[i] = s[2 * i + 1];
}

void TintedScalar(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
                  uint32_t tintWeight) {
    for (int32_t i = 0; i < n; ++i, s += 2) {
        const uint32_t a = std::min<uint32_t>(s[0], 255) * opacity / 255;
        if (a == 0) continue;
        d[i] = mwkBlend565(d[i], mwkBlend565(s[1], tint, tintWeight), a);
    }
}

// One row of sampled source words, d[k] = s[col[k]]: four words to a store. A row's short end
// is four more words ending at the row's end.
inline void Gather(uint16_t* d, const uint16_t* s, const int32_t* col, int32_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 4) {
            auto four = [&](int32_t k) {
                const uint64_t v = uint64_t{s[col[k]]} | uint64_t{s[col[k + 1]]} << 16 |
                                   uint64_t{s[col[k + 2]]} << 32 | uint64_t{s[col[k + 3]]} << 48;
                std::memcpy(d + k, &v, sizeof v);
            };
            for (int32_t k = 0; k + 4 <= n; k += 4)
                four(k);
            if (n % 4 != 0) four(n - 4);
            return;
        }
    }
    for (int32_t k = 0; k < n; ++k)
        d[k] = s[col[k]];
}

// The rows of a stretched plain picture through pick(destination, source row) and blend(d, s,
// n, w5). Scaled up, the next row often shows the same source row again: copied, not picked.
template <typename Pick, typename Blend>
MWK_ALWAYS_INLINE inline void StretchRows(uint16_t* d, int32_t dPitch, const uint16_t* s,
                                          int32_t sPitch, int32_t n, int32_t h, mwkSampleSteps rows,
                                          uint32_t w5, uint16_t* scratch, Pick pick, Blend blend) {
    int64_t lastRow = -1;
    const uint16_t* lastOut = nullptr;
    for (int32_t j = 0; j < h; ++j, d += dPitch, rows.Next()) {
        const uint16_t* row = s + rows.q * sPitch;
        if (w5 != 32) {
            pick(scratch, row);
            blend(d, scratch, n, w5);
            continue;
        }
        if (rows.q == lastRow)
            std::memcpy(d, lastOut, static_cast<size_t>(n) * 2);
        else
            pick(d, row);
        lastRow = rows.q;
        lastOut = d;
    }
}

template <auto KitRowFn>
void StretchGathering(uint16_t* d, int32_t dPitch, const uint16_t* s, int32_t sPitch, int32_t,
                      const int32_t* col, int32_t n, int32_t h, mwkSampleSteps rows, uint32_t w5,
                      uint16_t* scratch) {
    StretchRows(
        d, dPitch, s, sPitch, n, h, rows, w5, scratch,
        [&](uint16_t* out, const uint16_t* row) { Gather(out, row, col, n); }, KitRowFn);
}

using SourceRow = void (*)(uint16_t*, const uint16_t*, int32_t, uint32_t);
using FillRowFn = void (*)(uint16_t*, int32_t, uint16_t, uint32_t);
using MaskRowFn = void (*)(uint16_t*, const uint8_t*, int32_t, uint16_t, uint32_t);
using StretchRectFn = void (*)(uint16_t*, int32_t, const uint16_t*, int32_t, int32_t,
                               const int32_t*, int32_t, int32_t, mwkSampleSteps, uint32_t,
                               uint16_t*);

// The rows of a block through one row loop: one choice of the loop for the whole block, which
// is most of the cost of a narrow one. Blocks under 4 pixels wide take the scalar form, inline.
template <SourceRow Row, SourceRow Narrow>
void EachRow(uint16_t* d, int32_t dPitch, const uint16_t* s, int32_t sPitch, int32_t w, int32_t h,
             uint32_t v) {
    if (w < 4) {
        for (int32_t j = 0; j < h; ++j, d += dPitch, s += sPitch)
            Narrow(d, s, w, v);
        return;
    }
    for (int32_t j = 0; j < h; ++j, d += dPitch, s += sPitch)
        Row(d, s, w, v);
}
template <FillRowFn Row>
void EachFillRow(uint16_t* d, int32_t dPitch, int32_t w, int32_t h, uint16_t colour, uint32_t w5) {
    if (w < 4) {
        for (int32_t j = 0; j < h; ++j, d += dPitch)
            FillScalar(d, w, colour, w5);
        return;
    }
    for (int32_t j = 0; j < h; ++j, d += dPitch)
        Row(d, w, colour, w5);
}

struct Kernels {
    SourceRow kit;
    FillRowFn fill;
    SourceRow alpha;
    void (*tinted)(uint16_t*, const uint16_t*, int32_t, uint32_t, uint16_t, uint32_t);
    void (*kitRect)(uint16_t*, int32_t, const uint16_t*, int32_t, int32_t, int32_t, uint32_t);
    void (*fillRect)(uint16_t*, int32_t, int32_t, int32_t, uint16_t, uint32_t);
    void (*alphaRect)(uint16_t*, int32_t, const uint16_t*, int32_t, int32_t, int32_t, uint32_t);
    SourceRow colours;
    MaskRowFn mask;
    StretchRectFn stretch;
};

template <SourceRow Kit, FillRowFn Fill, SourceRow Alpha, auto Tinted, SourceRow Colours,
          MaskRowFn Mask, auto AlphaRect = EachRow<Alpha, AlphaScalar>,
          StretchRectFn Stretch = StretchGathering<Kit>>
constexpr Kernels MakeKernels() {
    return {Kit,       Fill,    Alpha, Tinted, EachRow<Kit, KitScalar>, EachFillRow<Fill>,
            AlphaRect, Colours, Mask,  Stretch};
}

constexpr Kernels kScalar =
    MakeKernels<KitScalar, FillScalar, AlphaScalar, TintedScalar, ColoursScalar, MaskScalar>();

#if defined(__SSE2__)

// ---------------------------------------------------------------------------------------------
// The vector forms. Every channel is blended in its own 16-bit lane, where no product or sum of
// the formulas exceeds 16 bits:
//   kit blend   (s × w + d × (32 − w)) >> 5: red taken down to bits 0..4 and green left in
//               place (bits 5..10, so its sum stays below 2^16), blue as it is; or, with one
//               product a channel, d + ((s − d) × w >> 5) (KitToward);
//   weight      (a × opacity + 1024) >> 11 = ((t >> 10) + 1) >> 1, t = a × opacity < 2^16;
//   x / 255     (x + 1 + (x >> 8)) >> 8 for every x up to 255 × 255;
//   5:6:5 blend red and blue (p × (31 − w5) + q × w5) >> 5, green (p × (63 − w6) + q × w6) >> 6,
//               each channel taken down to bit 0.
// The SSE2 form works on 8 pixels, the AVX2 form on 16 (it hands rows under 8 pixels to the
// SSE2 form, and the SSE2 form rows under 4 to the scalar one); neither reads or writes a word
// outside the row.

namespace sse2 {

using V = __m128i;
constexpr int32_t kLanes = 8;

inline V Set(int32_t v) {
    return _mm_set1_epi16(static_cast<short>(v));
}
inline V Load(const uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const V*>(p));
}
inline void Store(uint16_t* p, V v) {
    _mm_storeu_si128(reinterpret_cast<V*>(p), v);
}
inline V Add(V a, V b) {
    return _mm_add_epi16(a, b);
}
inline V Mul(V a, V b) {
    return _mm_mullo_epi16(a, b);
}
inline V And(V a, V b) {
    return _mm_and_si128(a, b);
}
inline V Or(V a, V b) {
    return _mm_or_si128(a, b);
}

// Red, green in place, blue, each multiplied by w.
struct Fields {
    V r, g, b;
};
inline Fields KitFields(V p, V w) {
    return {Mul(_mm_srli_epi16(p, 11), w), Mul(And(p, Set(0x07E0)), w),
            Mul(And(p, Set(0x001F)), w)};
}
inline V KitPack(V r, V g, V b) {
    return Or(Or(And(_mm_slli_epi16(r, 6), Set(0xF800)), And(_mm_srli_epi16(g, 5), Set(0x07E0))),
              _mm_srli_epi16(b, 5));
}
inline V Kit(V d, V s, V w, V iw) {
    const Fields fs = KitFields(s, w), fd = KitFields(d, iw);
    return KitPack(Add(fs.r, fd.r), Add(fs.g, fd.g), Add(fs.b, fd.b));
}

inline V Min255(V a) {
    return _mm_sub_epi16(a, _mm_subs_epu16(a, Set(255)));
}

inline V LoadLow(const uint16_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const V*>(p));
}
inline void StoreLow(uint16_t* p, V v) {
    _mm_storel_epi64(reinterpret_cast<V*>(p), v);
}
inline V Load4Bytes(const void* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// A block's source of one word or one byte a pixel, widened to words; and the first four and
// the last four of a row of 4 to 7, k = n - 4 apart.
inline V LoadSource(const uint16_t* p) {
    return Load(p);
}
inline V LoadSource(const uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const V*>(p)), _mm_setzero_si128());
}
inline V LoadEnds(const uint16_t* p, int32_t k) {
    return _mm_unpacklo_epi64(LoadLow(p), LoadLow(p + k));
}
inline V LoadEnds(const uint8_t* p, int32_t k) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(Load4Bytes(p), Load4Bytes(p + k)),
                             _mm_setzero_si128());
}

// Runs a row of n pixels, 4 or more, through blend(destination words, source, source) in
// blocks that lie wholly inside the row. The source is given as what the block's pixels read:
// W = 1 word or byte each (one vector), 2 (alpha and colour pairs, in two vectors of four
// pairs), or none. A row's short end is one more block of 8 that ends at the row's end, blended
// from the words before the row was written (the pixels it shares with the block before get the
// same words twice); a row of 4 to 7 pixels is one block of its first four and its last four. Every
// lane is blended on its own, so each pixel comes out as the scalar form makes it.
template <int W, typename Blend, typename T = uint16_t>
MWK_ALWAYS_INLINE inline void RunBlocks(uint16_t* d, const T* s, int32_t n, Blend blend) {
    auto at = [&](int32_t i, V dst) {
        if constexpr (W == 2) return blend(dst, Load(s + 2 * i), Load(s + 2 * i + kLanes));
        if constexpr (W == 1) return blend(dst, LoadSource(s + i), V{});
        return blend(dst, V{}, V{});
    };
    if (n >= kLanes) {
        const int32_t last = n - kLanes;
        const bool shortEnd = n % kLanes != 0;
        const V end = shortEnd ? at(last, Load(d + last)) : V{};
        for (int32_t i = 0; i + kLanes <= n; i += kLanes)
            Store(d + i, at(i, Load(d + i)));
        if (shortEnd) Store(d + last, end);
        return;
    }
    const int32_t k = n - 4;
    const V dst = _mm_unpacklo_epi64(LoadLow(d), LoadLow(d + k));
    V out;
    if constexpr (W == 2)
        out = blend(dst, Load(s), Load(s + 2 * k));
    else if constexpr (W == 1)
        out = blend(dst, LoadEnds(s, k), V{});
    else
        out = blend(dst, V{}, V{});
    StoreLow(d + k, _mm_unpackhi_epi64(out, out));
    StoreLow(d, out);
}

// Rows under 4 pixels take the scalar form.
void KitRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5) {
    if (n < 4) return KitScalar(d, s, n, w5);
    const V w = Set(static_cast<int32_t>(w5)), iw = Set(32 - static_cast<int32_t>(w5));
    RunBlocks<1>(d, s, n, [&](V dst, V src, V) { return Kit(dst, src, w, iw); });
}

void FillRow(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5) {
    if (n < 4) return FillScalar(d, n, colour, w5);
    const Fields c = KitFields(Set(colour), Set(static_cast<int32_t>(w5)));
    const V iw = Set(32 - static_cast<int32_t>(w5));
    RunBlocks<0>(d, static_cast<const uint16_t*>(nullptr), n, [&](V dst, V, V) {
        const Fields fd = KitFields(dst, iw);
        return KitPack(Add(c.r, fd.r), Add(c.g, fd.g), Add(c.b, fd.b));
    });
}

// The alpha and the colour words of 8 pixels from their pairs, four in each vector.
inline void Split(V lo, V hi, V* alpha, V* colour) {
    // Arithmetic shifts keep each word's bits through the signed pack.
    *colour = _mm_packs_epi32(_mm_srai_epi32(lo, 16), _mm_srai_epi32(hi, 16));
    *alpha = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(lo, 16), 16),
                             _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16));
}

// The channels of a 5:6:5 word, each at bit 0.
inline Fields Channels(V p) {
    return {_mm_srli_epi16(p, 11), And(_mm_srli_epi16(p, 5), Set(63)), And(p, Set(31))};
}

// The kit blend towards the colours of c's channels as d + ((c − d) × w >> 5) in each channel,
// the same as (c × w + d × (32 − w)) >> 5 with half the products. Red's product taken six bits up
// and green's as it is land on their fields once their low bits are masked off; every field ends in
// range, so the sums carry nothing from one field into the next.
inline V KitToward(V dst, V w, const Fields& c) {
    const Fields dc = Channels(dst);
    const V r = And(Mul(_mm_sub_epi16(c.r, dc.r), _mm_slli_epi16(w, 6)), Set(0xF800));
    const V g = And(Mul(_mm_sub_epi16(c.g, dc.g), w), Set(0xFFE0));
    const V b = _mm_srai_epi16(Mul(_mm_sub_epi16(c.b, dc.b), w), 5);
    return Add(Add(dst, r), Add(g, b));
}

// (t + 1024) >> 11 for t = alpha × opacity, without the sum's 17th bit: the average rounds
// t >> 10 up by its lowest bit.
inline V Weight(V t) {
    return _mm_avg_epu16(_mm_srli_epi16(t, 10), _mm_setzero_si128());
}

inline V AlphaBlend(V dst, V lo, V hi, V op) {
    V alpha, colour;
    Split(lo, hi, &alpha, &colour);
    return KitToward(dst, Weight(Mul(Min255(alpha), op)), Channels(colour));
}

void AlphaRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity) {
    if (n < 4) return AlphaScalar(d, s, n, opacity);
    const V op = Set(static_cast<int32_t>(opacity));
    RunBlocks<2>(d, s, n, [&](V dst, V lo, V hi) { return AlphaBlend(dst, lo, hi, op); });
}

void ColoursRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t) {
    if (n < 4) return ColoursScalar(d, s, n, 0);
    RunBlocks<2>(d, s, n, [](V, V lo, V hi) {
        return _mm_packs_epi32(_mm_srai_epi32(lo, 16), _mm_srai_epi32(hi, 16));
    });
}

inline V Load2(const uint16_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
inline void Store2(uint16_t* p, V v) {
    const int32_t w = _mm_cvtsi128_si32(v);
    std::memcpy(p, &w, 4);
}

// Blocks 2 or 3 pixels wide, two rows to a step: each row's first two pixels and last two
// (the same two when it is 2 wide) are the step's lanes.
void AlphaRect(uint16_t* d, int32_t dPitch, const uint16_t* s, int32_t sPitch, int32_t w, int32_t h,
               uint32_t opacity) {
    if (w != 2 && w != 3)
        return EachRow<AlphaRow, AlphaScalar>(d, dPitch, s, sPitch, w, h, opacity);
    const V op = Set(static_cast<int32_t>(opacity));
    const int32_t k = w - 2;
    int32_t j = 0;
    for (; j + 2 <= h; j += 2, d += 2 * dPitch, s += 2 * sPitch) {
        uint16_t* d1 = d + dPitch;
        const uint16_t* s1 = s + sPitch;
        const V dst = _mm_unpacklo_epi64(_mm_unpacklo_epi32(Load2(d), Load2(d + k)),
                                         _mm_unpacklo_epi32(Load2(d1), Load2(d1 + k)));
        const V lo = _mm_unpacklo_epi64(LoadLow(s), LoadLow(s + 2 * k));
        const V hi = _mm_unpacklo_epi64(LoadLow(s1), LoadLow(s1 + 2 * k));
        const V out = AlphaBlend(dst, lo, hi, op);
        Store2(d + k, _mm_srli_si128(out, 4));
        Store2(d, out);
        Store2(d1 + k, _mm_srli_si128(out, 12));
        Store2(d1, _mm_srli_si128(out, 8));
    }
    if (j < h) AlphaScalar(d, s, w, opacity);
}

void TintedRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
               uint32_t tintWeight) {
    if (n < 4) return TintedScalar(d, s, n, opacity, tint, tintWeight);
    const V op = Set(static_cast<int32_t>(opacity));
    const int32_t t5 = static_cast<int32_t>(tintWeight >> 3),
                  t6 = static_cast<int32_t>(tintWeight >> 2);
    const V keep5 = Set(31 - t5), keep6 = Set(63 - t6);
    const Fields tc = Channels(Set(tint));
    const Fields tw = {Mul(tc.r, Set(t5)), Mul(tc.g, Set(t6)), Mul(tc.b, Set(t5))};
    RunBlocks<2>(d, s, n, [&](V dst, V lo, V hi) {
        V alpha, colour;
        Split(lo, hi, &alpha, &colour);
        const V x = Mul(Min255(alpha), op);
        const V a = _mm_srli_epi16(Add(Add(x, Set(1)), _mm_srli_epi16(x, 8)), 8);
        const Fields c = Channels(colour);
        const Fields tinted = {_mm_srli_epi16(Add(Mul(c.r, keep5), tw.r), 5),
                               _mm_srli_epi16(Add(Mul(c.g, keep6), tw.g), 6),
                               _mm_srli_epi16(Add(Mul(c.b, keep5), tw.b), 5)};
        const V a5 = _mm_srli_epi16(a, 3), a6 = _mm_srli_epi16(a, 2);
        const V i5 = _mm_sub_epi16(Set(31), a5), i6 = _mm_sub_epi16(Set(63), a6);
        const Fields dc = Channels(dst);
        const V r = _mm_srli_epi16(Add(Mul(dc.r, i5), Mul(tinted.r, a5)), 5);
        const V g = _mm_srli_epi16(Add(Mul(dc.g, i6), Mul(tinted.g, a6)), 6);
        const V b = _mm_srli_epi16(Add(Mul(dc.b, i5), Mul(tinted.b, a5)), 5);
        const V out = Or(Or(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
        // Pixels of weight 0 stay as they are.
        const V none = _mm_cmpeq_epi16(a, _mm_setzero_si128());
        return Or(And(none, dst), _mm_andnot_si128(none, out));
    });
}

void MaskRow(uint16_t* d, const uint8_t* a, int32_t n, uint16_t colour, uint32_t opacity) {
    if (n < 4) return MaskScalar(d, a, n, colour, opacity);
    const V op = Set(static_cast<int32_t>(opacity));
    const Fields c = Channels(Set(colour));
    RunBlocks<1>(d, a, n,
                 [&](V dst, V alpha, V) { return KitToward(dst, Weight(Mul(alpha, op)), c); });
}

constexpr Kernels kKernels =
    MakeKernels<KitRow, FillRow, AlphaRow, TintedRow, ColoursRow, MaskRow, AlphaRect>();

} // namespace sse2

#define MWK_AVX2 __attribute__((target("avx2")))

namespace avx2 {

using V = __m256i;
constexpr int32_t kLanes = 16;

MWK_AVX2 inline V Set(int32_t v) {
    return _mm256_set1_epi16(static_cast<short>(v));
}
MWK_AVX2 inline V Load(const uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
}
MWK_AVX2 inline void Store(uint16_t* p, V v) {
    _mm256_storeu_si256(reinterpret_cast<V*>(p), v);
}
MWK_AVX2 inline V Add(V a, V b) {
    return _mm256_add_epi16(a, b);
}
MWK_AVX2 inline V Mul(V a, V b) {
    return _mm256_mullo_epi16(a, b);
}
MWK_AVX2 inline V And(V a, V b) {
    return _mm256_and_si256(a, b);
}
MWK_AVX2 inline V Or(V a, V b) {
    return _mm256_or_si256(a, b);
}

struct Fields {
    V r, g, b;
};
MWK_AVX2 inline Fields KitFields(V p, V w) {
    return {Mul(_mm256_srli_epi16(p, 11), w), Mul(And(p, Set(0x07E0)), w),
            Mul(And(p, Set(0x001F)), w)};
}
MWK_AVX2 inline V KitPack(V r, V g, V b) {
    return Or(
        Or(And(_mm256_slli_epi16(r, 6), Set(0xF800)), And(_mm256_srli_epi16(g, 5), Set(0x07E0))),
        _mm256_srli_epi16(b, 5));
}
MWK_AVX2 inline V Kit(V d, V s, V w, V iw) {
    const Fields fs = KitFields(s, w), fd = KitFields(d, iw);
    return KitPack(Add(fs.r, fd.r), Add(fs.g, fd.g), Add(fs.b, fd.b));
}

// The alpha and colour words of 16 pixels from their pairs, eight in each vector.
MWK_AVX2 inline void Split(V lo, V hi, V* alpha, V* colour) {
    // The pack works within 128-bit halves; the permute puts the four quarters back in order.
    *colour = _mm256_permute4x64_epi64(
        _mm256_packs_epi32(_mm256_srai_epi32(lo, 16), _mm256_srai_epi32(hi, 16)), 0xD8);
    *alpha = _mm256_permute4x64_epi64(
        _mm256_packs_epi32(_mm256_srai_epi32(_mm256_slli_epi32(lo, 16), 16),
                           _mm256_srai_epi32(_mm256_slli_epi32(hi, 16), 16)),
        0xD8);
}
MWK_AVX2 inline V Min255(V a) {
    return _mm256_min_epu16(a, Set(255));
}

// Clears the upper halves on the way out: the compiler leaves them dirty, which slows every
// SSE instruction after it, in this program and in SDL.
MWK_AVX2 inline void Leave() {
    _mm256_zeroupper();
}

MWK_AVX2 inline __m128i Load8(const uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
MWK_AVX2 inline void Store8(uint16_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
MWK_AVX2 inline __m128i LoadLow(const void* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// As the SSE2 form's, for blocks of 16 and rows of 8 to 15 (k = n - 8).
MWK_AVX2 inline V LoadSource(const uint16_t* p) {
    return Load(p);
}
MWK_AVX2 inline V LoadSource(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
MWK_AVX2 inline V LoadEnds(const uint16_t* p, int32_t k) {
    return _mm256_set_m128i(Load8(p + k), Load8(p));
}
MWK_AVX2 inline V LoadEnds(const uint8_t* p, int32_t k) {
    return _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(LoadLow(p), LoadLow(p + k)));
}

// Rows of 8 pixels and more as in the SSE2 form, in blocks of 16; a row of 8 to 15 pixels is
// one block of its first eight and its last eight. Shorter rows go to the SSE2 form.
template <int W, typename Blend, typename T = uint16_t>
MWK_AVX2 MWK_ALWAYS_INLINE inline void RunBlocks(uint16_t* d, const T* s, int32_t n, Blend blend) {
    auto at = [&](int32_t i, V dst) MWK_AVX2 {
        if constexpr (W == 2) return blend(dst, Load(s + 2 * i), Load(s + 2 * i + kLanes));
        if constexpr (W == 1) return blend(dst, LoadSource(s + i), V{});
        return blend(dst, V{}, V{});
    };
    if (n >= kLanes) {
        const int32_t last = n - kLanes;
        const bool shortEnd = n % kLanes != 0;
        const V end = shortEnd ? at(last, Load(d + last)) : V{};
        for (int32_t i = 0; i + kLanes <= n; i += kLanes)
            Store(d + i, at(i, Load(d + i)));
        if (shortEnd) Store(d + last, end);
    } else {
        const int32_t k = n - 8;
        const V dst = _mm256_set_m128i(Load8(d + k), Load8(d));
        V out;
        if constexpr (W == 2)
            out = blend(dst, Load(s), Load(s + 2 * k));
        else if constexpr (W == 1)
            out = blend(dst, LoadEnds(s, k), V{});
        else
            out = blend(dst, V{}, V{});
        Store8(d + k, _mm256_extracti128_si256(out, 1));
        Store8(d, _mm256_castsi256_si128(out));
    }
    Leave();
}

MWK_AVX2 void KitRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5) {
    if (n < 8) return sse2::KitRow(d, s, n, w5);
    const V w = Set(static_cast<int32_t>(w5)), iw = Set(32 - static_cast<int32_t>(w5));
    RunBlocks<1>(d, s, n, [&](V dst, V src, V) MWK_AVX2 { return Kit(dst, src, w, iw); });
}

MWK_AVX2 void FillRow(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5) {
    if (n < 8) return sse2::FillRow(d, n, colour, w5);
    const Fields c = KitFields(Set(colour), Set(static_cast<int32_t>(w5)));
    const V iw = Set(32 - static_cast<int32_t>(w5));
    RunBlocks<0>(d, static_cast<const uint16_t*>(nullptr), n, [&](V dst, V, V) MWK_AVX2 {
        const Fields fd = KitFields(dst, iw);
        return KitPack(Add(c.r, fd.r), Add(c.g, fd.g), Add(c.b, fd.b));
    });
}

MWK_AVX2 inline Fields Channels(V p) {
    return {_mm256_srli_epi16(p, 11), And(_mm256_srli_epi16(p, 5), Set(63)), And(p, Set(31))};
}

MWK_AVX2 inline V KitToward(V dst, V w, const Fields& c) {
    const Fields dc = Channels(dst);
    const V r = And(Mul(_mm256_sub_epi16(c.r, dc.r), _mm256_slli_epi16(w, 6)), Set(0xF800));
    const V g = And(Mul(_mm256_sub_epi16(c.g, dc.g), w), Set(0xFFE0));
    const V b = _mm256_srai_epi16(Mul(_mm256_sub_epi16(c.b, dc.b), w), 5);
    return Add(Add(dst, r), Add(g, b));
}

MWK_AVX2 inline V Weight(V t) {
    return _mm256_avg_epu16(_mm256_srli_epi16(t, 10), _mm256_setzero_si256());
}

MWK_AVX2 inline V AlphaBlend(V dst, V lo, V hi, V op) {
    V alpha, colour;
    Split(lo, hi, &alpha, &colour);
    return KitToward(dst, Weight(Mul(Min255(alpha), op)), Channels(colour));
}

MWK_AVX2 void AlphaRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity) {
    if (n < 8) return sse2::AlphaRow(d, s, n, opacity);
    const V op = Set(static_cast<int32_t>(opacity));
    RunBlocks<2>(d, s, n, [&](V dst, V lo, V hi) MWK_AVX2 { return AlphaBlend(dst, lo, hi, op); });
}

MWK_AVX2 inline void StoreLow(uint16_t* p, __m128i v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
}

// Blocks 4 to 7 pixels wide, two rows to a step: each row's first four pixels and last four are
// a quarter of the step's lanes.
MWK_AVX2 void AlphaRectNarrow(uint16_t* d, int32_t dPitch, const uint16_t* s, int32_t sPitch,
                              int32_t w, int32_t h, uint32_t opacity) {
    const V op = Set(static_cast<int32_t>(opacity));
    const int32_t k = w - 4;
    int32_t j = 0;
    for (; j + 2 <= h; j += 2, d += 2 * dPitch, s += 2 * sPitch) {
        uint16_t* d1 = d + dPitch;
        const uint16_t* s1 = s + sPitch;
        const V dst = _mm256_set_m128i(_mm_unpacklo_epi64(LoadLow(d1), LoadLow(d1 + k)),
                                       _mm_unpacklo_epi64(LoadLow(d), LoadLow(d + k)));
        const V lo = _mm256_set_m128i(Load8(s + 2 * k), Load8(s));
        const V hi = _mm256_set_m128i(Load8(s1 + 2 * k), Load8(s1));
        const V out = AlphaBlend(dst, lo, hi, op);
        const __m128i first = _mm256_castsi256_si128(out),
                      second = _mm256_extracti128_si256(out, 1);
        StoreLow(d + k, _mm_unpackhi_epi64(first, first));
        StoreLow(d, first);
        StoreLow(d1 + k, _mm_unpackhi_epi64(second, second));
        StoreLow(d1, second);
    }
    Leave();
    if (j < h) sse2::AlphaRow(d, s, w, opacity);
}

MWK_AVX2 void TintedRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
                        uint32_t tintWeight) {
    if (n < 8) return sse2::TintedRow(d, s, n, opacity, tint, tintWeight);
    const V op = Set(static_cast<int32_t>(opacity));
    const int32_t t5 = static_cast<int32_t>(tintWeight >> 3),
                  t6 = static_cast<int32_t>(tintWeight >> 2);
    const V keep5 = Set(31 - t5), keep6 = Set(63 - t6);
    const Fields tc = Channels(Set(tint));
    const Fields tw = {Mul(tc.r, Set(t5)), Mul(tc.g, Set(t6)), Mul(tc.b, Set(t5))};
    RunBlocks<2>(d, s, n, [&](V dst, V lo, V hi) MWK_AVX2 {
        V alpha, colour;
        Split(lo, hi, &alpha, &colour);
        const V x = Mul(Min255(alpha), op);
        const V a = _mm256_srli_epi16(Add(Add(x, Set(1)), _mm256_srli_epi16(x, 8)), 8);
        const Fields c = Channels(colour);
        const Fields tinted = {_mm256_srli_epi16(Add(Mul(c.r, keep5), tw.r), 5),
                               _mm256_srli_epi16(Add(Mul(c.g, keep6), tw.g), 6),
                               _mm256_srli_epi16(Add(Mul(c.b, keep5), tw.b), 5)};
        const V a5 = _mm256_srli_epi16(a, 3), a6 = _mm256_srli_epi16(a, 2);
        const V i5 = _mm256_sub_epi16(Set(31), a5), i6 = _mm256_sub_epi16(Set(63), a6);
        const Fields dc = Channels(dst);
        const V r = _mm256_srli_epi16(Add(Mul(dc.r, i5), Mul(tinted.r, a5)), 5);
        const V g = _mm256_srli_epi16(Add(Mul(dc.g, i6), Mul(tinted.g, a6)), 6);
        const V b = _mm256_srli_epi16(Add(Mul(dc.b, i5), Mul(tinted.b, a5)), 5);
        const V out = Or(Or(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);
        const V none = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
        return _mm256_blendv_epi8(out, dst, none);
    });
}

MWK_AVX2 void ColoursRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t) {
    if (n < 8) return sse2::ColoursRow(d, s, n, 0);
    RunBlocks<2>(d, s, n, [&](V, V lo, V hi) MWK_AVX2 {
        return _mm256_permute4x64_epi64(
            _mm256_packs_epi32(_mm256_srai_epi32(lo, 16), _mm256_srai_epi32(hi, 16)), 0xD8);
    });
}

MWK_AVX2 void MaskRow(uint16_t* d, const uint8_t* a, int32_t n, uint16_t colour, uint32_t opacity) {
    if (n < 8) return sse2::MaskRow(d, a, n, colour, opacity);
    const V op = Set(static_cast<int32_t>(opacity));
    const Fields c = Channels(Set(colour));
    RunBlocks<1>(d, a, n, [&](V dst, V alpha, V) MWK_AVX2 {
        return KitToward(dst, Weight(Mul(alpha, op)), c);
    });
}

// The columns of a narrow stretch in steps of 8 destination words, each picked from two loads
// of 8 source words by byte shuffles: no word picked on its own. Rows under 8 words are one step
// of their first four and last four, a row's short end a step ending at the row's end.
struct ColumnSteps {
    static constexpr int32_t kMaxWords = 64;
    struct Step {
        int32_t to;             // destination word of the first lane
        int32_t from, fromHigh; // source words of the two loads
        __m128i low, high;      // a byte index with its top bit set gives 0
    };
    Step steps[kMaxWords / 8];
    int32_t count = 0;

    // False where the columns do not fit: fewer than 4 or more than kMaxWords of them, a step's
    // columns more than 16 apart, a source row under 8 words.
    MWK_AVX2 bool Prepare(const int32_t* col, int32_t n, int32_t srcWidth) {
        if (n < 4 || n > kMaxWords || srcWidth < 8) return false;
        for (int32_t t = 0; t < n; t += 8) {
            Step& step = steps[count++];
            step.to = n < 8 ? 0 : std::min(t, n - 8);
            const int32_t last = n < 8 ? n - 1 : step.to + 7;
            // The second load after the first where the row goes on so far; both inside it.
            step.from = std::min(col[step.to], srcWidth - 8);
            step.fromHigh = std::min(step.from + 8, srcWidth - 8);
            if (col[last] >= step.fromHigh + 8) return false;
            alignas(16) uint8_t low[16], high[16];
            for (int32_t j = 0; j < 8; ++j) {
                const int32_t c = col[n < 8 && j >= 4 ? n - 8 + j : step.to + j];
                const bool first = c < step.from + 8;
                const auto byte =
                    static_cast<uint8_t>(2 * (c - (first ? step.from : step.fromHigh)));
                low[2 * j] = first ? byte : 0x80;
                low[2 * j + 1] = first ? byte + 1 : 0x80;
                high[2 * j] = first ? 0x80 : byte;
                high[2 * j + 1] = first ? 0x80 : byte + 1;
            }
            step.low = _mm_load_si128(reinterpret_cast<const __m128i*>(low));
            step.high = _mm_load_si128(reinterpret_cast<const __m128i*>(high));
        }
        return true;
    }
    MWK_AVX2 static __m128i Pick(const Step& step, const uint16_t* s) {
        return _mm_or_si128(_mm_shuffle_epi8(Load8(s + step.from), step.low),
                            _mm_shuffle_epi8(Load8(s + step.fromHigh), step.high));
    }
};

MWK_AVX2 void StretchRect(uint16_t* d, int32_t dPitch, const uint16_t* s, int32_t sPitch,
                          int32_t srcWidth, const int32_t* col, int32_t n, int32_t h,
                          mwkSampleSteps rows, uint32_t w5, uint16_t* scratch) {
    ColumnSteps cs;
    if (!cs.Prepare(col, n, srcWidth))
        return StretchGathering<KitRow>(d, dPitch, s, sPitch, srcWidth, col, n, h, rows, w5,
                                        scratch);
    if (n < 8) {
        const ColumnSteps::Step step = cs.steps[0];
        StretchRows(
            d, dPitch, s, sPitch, n, h, rows, w5, scratch,
            [&](uint16_t* out, const uint16_t* row) MWK_AVX2 {
                const __m128i v = ColumnSteps::Pick(step, row);
                StoreLow(out, v);
                StoreLow(out + n - 4, _mm_unpackhi_epi64(v, v));
            },
            KitRow);
        return;
    }
    StretchRows(
        d, dPitch, s, sPitch, n, h, rows, w5, scratch,
        [&](uint16_t* out, const uint16_t* row) MWK_AVX2 {
            for (int32_t i = 0; i < cs.count; ++i)
                Store8(out + cs.steps[i].to, ColumnSteps::Pick(cs.steps[i], row));
        },
        KitRow);
}

// Blocks under 4 pixels wide are the SSE2 form's.
void AlphaRect(uint16_t* d, int32_t dPitch, const uint16_t* s, int32_t sPitch, int32_t w, int32_t h,
               uint32_t opacity) {
    if (w < 4) return sse2::AlphaRect(d, dPitch, s, sPitch, w, h, opacity);
    if (w < 8) return AlphaRectNarrow(d, dPitch, s, sPitch, w, h, opacity);
    EachRow<AlphaRow, AlphaScalar>(d, dPitch, s, sPitch, w, h, opacity);
}

constexpr Kernels kKernels = MakeKernels<KitRow, FillRow, AlphaRow, TintedRow, ColoursRow, MaskRow,
                                         AlphaRect, StretchRect>();

} // namespace avx2

#undef MWK_AVX2

#endif // __SSE2__

const Kernels& KernelsOf(mwkBlendPath path) {
#if defined(__SSE2__)
    if (path == mwkBlendPath::eAvx2) return avx2::kKernels;
    if (path == mwkBlendPath::eSse2) return sse2::kKernels;
#endif
    (void)path;
    return kScalar;
}

mwkBlendPath FastestPath() {
    for (mwkBlendPath path : {mwkBlendPath::eAvx2, mwkBlendPath::eSse2})
        if (mwkBlendPathRuns(path)) return path;
    return mwkBlendPath::eScalar;
}

// The kernels in use; null until the first blend picks the fastest.
std::atomic<const Kernels*> gKernels{nullptr};
std::atomic<mwkBlendPath> gPath{mwkBlendPath::eScalar};

void Choose(mwkBlendPath path) {
    gPath.store(path, std::memory_order_relaxed);
    gKernels.store(&KernelsOf(path), std::memory_order_release);
}

const Kernels& Active() {
    const Kernels* k = gKernels.load(std::memory_order_acquire);
    if (k) return *k;
    Choose(FastestPath());
    return *gKernels.load(std::memory_order_acquire);
}

} // namespace

bool mwkBlendPathRuns(mwkBlendPath path) {
    switch (path) {
    case mwkBlendPath::eScalar:
        return true;
    case mwkBlendPath::eSse2:
        return plat::CpuRunsSse2();
    case mwkBlendPath::eAvx2:
        return plat::CpuRunsAvx2();
    }
    return false;
}

mwkBlendPath mwkGetBlendPath() {
    Active();
    return gPath.load(std::memory_order_relaxed);
}

mwkBlendPath mwkSetBlendPath(mwkBlendPath path) {
    const mwkBlendPath before = mwkGetBlendPath();
    if (mwkBlendPathRuns(path)) Choose(path);
    return before;
}

void mwkResetBlendPath() {
    gKernels.store(nullptr, std::memory_order_release);
    gPath.store(mwkBlendPath::eScalar, std::memory_order_relaxed);
}

void mwkBlendRowKit(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5) {
    if (n > 0) Active().kit(d, s, n, std::min<uint32_t>(w5, 32));
}

void mwkBlendRowKitFill(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5) {
    if (n > 0) Active().fill(d, n, colour, std::min<uint32_t>(w5, 32));
}

void mwkBlendRowKitAlpha(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity) {
    if (n > 0) Active().alpha(d, s, n, std::min<uint32_t>(opacity, 255));
}

void mwkBlendRectKit(uint16_t* d, int32_t dPitchWords, const uint16_t* s, int32_t sPitchWords,
                     int32_t w, int32_t h, uint32_t w5) {
    if (w > 0 && h > 0)
        Active().kitRect(d, dPitchWords, s, sPitchWords, w, h, std::min<uint32_t>(w5, 32));
}

void mwkBlendRectKitFill(uint16_t* d, int32_t dPitchWords, int32_t w, int32_t h, uint16_t colour,
                         uint32_t w5) {
    if (w > 0 && h > 0) Active().fillRect(d, dPitchWords, w, h, colour, std::min<uint32_t>(w5, 32));
}

void mwkBlendRectKitAlpha(uint16_t* d, int32_t dPitchWords, const uint16_t* s, int32_t sPitchWords,
                          int32_t w, int32_t h, uint32_t opacity) {
    if (w > 0 && h > 0)
        Active().alphaRect(d, dPitchWords, s, sPitchWords, w, h, std::min<uint32_t>(opacity, 255));
}

void mwkBlendRowKitMask(uint16_t* d, const uint8_t* a, int32_t n, uint16_t colour,
                        uint32_t opacity) {
    if (n > 0) Active().mask(d, a, n, colour, std::min<uint32_t>(opacity, 255));
}

void mwkStretchRectKit(uint16_t* d, int32_t dPitchWords, const uint16_t* s, int32_t sPitchWords,
                       int32_t srcWidth, const int32_t* col, int32_t n, int32_t h,
                       mwkSampleSteps rows, uint32_t w5, uint16_t* scratch) {
    if (n > 0 && h > 0 && w5 > 0)
        Active().stretch(d, dPitchWords, s, sPitchWords, srcWidth, col, n, h, rows,
                         std::min<uint32_t>(w5, 32), scratch);
}

void mwkCopyRowColours(uint16_t* d, const uint16_t* s, int32_t n) {
    if (n > 0) Active().colours(d, s, n, 0);
}

void mwkBlendRowTinted(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
                       uint32_t tintWeight) {
    if (n > 0)
        Active().tinted(d, s, n, std::min<uint32_t>(opacity, 255), tint,
                        std::min<uint32_t>(tintWeight, 255));
}
