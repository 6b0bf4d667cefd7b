#include "engine/mwk_blend.h"

#include <algorithm>
#include <atomic>

#include "engine/mwk_display.h"
#include "engine/mwk_surface.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

void TintedScalar(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
                  uint32_t tintWeight) {
    for (int32_t i = 0; i < n; ++i, s += 2) {
        const uint32_t a = std::min<uint32_t>(s[0], 255) * opacity / 255;
        if (a == 0) continue;
        d[i] = mwkBlend565(d[i], mwkBlend565(s[1], tint, tintWeight), a);
    }
}

struct Kernels {
    void (*kit)(uint16_t*, const uint16_t*, int32_t, uint32_t);
    void (*fill)(uint16_t*, int32_t, uint16_t, uint32_t);
    void (*alpha)(uint16_t*, const uint16_t*, int32_t, uint32_t);
    void (*tinted)(uint16_t*, const uint16_t*, int32_t, uint32_t, uint16_t, uint32_t);
};

constexpr Kernels kScalar{KitScalar, FillScalar, AlphaScalar, TintedScalar};

#if defined(__SSE2__)

// ---------------------------------------------------------------------------------------------
// The vector forms. Every channel is blended in its own 16-bit lane, where no product or sum of
// the formulas exceeds 16 bits:
//   kit blend   (s × w + d × (32 − w)) >> 5: red taken down to bits 0..4 and green left in
//               place (bits 5..10, so its sum stays below 2^16), blue as it is;
//   weight      (a × opacity + 1024) >> 11 = (t >> 11) + bit 10 of t, t = a × opacity < 2^16;
//   x / 255     (x + 1 + (x >> 8)) >> 8 for every x up to 255 × 255;
//   5:6:5 blend red and blue (p × (31 − w5) + q × w5) >> 5, green (p × (63 − w6) + q × w6) >> 6,
//               each channel taken down to bit 0.
// The SSE2 form works on 8 pixels and finishes a row with the scalar form; the AVX2 form works on
// 16 and hands what is left of a row to the SSE2 form.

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

// The alpha and the colour words of 8 pixels of an alpha surface's row.
inline void Split(const uint16_t* s, V* alpha, V* colour) {
    const V lo = Load(s), hi = Load(s + kLanes);
    // Arithmetic shifts keep each word's bits through the signed pack.
    *colour = _mm_packs_epi32(_mm_srai_epi32(lo, 16), _mm_srai_epi32(hi, 16));
    *alpha = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(lo, 16), 16),
                             _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16));
}
inline V Min255(V a) {
    return _mm_sub_epi16(a, _mm_subs_epu16(a, Set(255)));
}

void KitRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5) {
    const V w = Set(static_cast<int32_t>(w5)), iw = Set(32 - static_cast<int32_t>(w5));
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        Store(d + i, Kit(Load(d + i), Load(s + i), w, iw));
    KitScalar(d + i, s + i, n - i, w5);
}

void FillRow(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5) {
    const Fields c = KitFields(Set(colour), Set(static_cast<int32_t>(w5)));
    const V iw = Set(32 - static_cast<int32_t>(w5));
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const Fields fd = KitFields(Load(d + i), iw);
        Store(d + i, KitPack(Add(c.r, fd.r), Add(c.g, fd.g), Add(c.b, fd.b)));
    }
    FillScalar(d + i, n - i, colour, w5);
}

void AlphaRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity) {
    const V op = Set(static_cast<int32_t>(opacity));
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        V alpha, colour;
        Split(s + 2 * i, &alpha, &colour);
        const V t = Mul(Min255(alpha), op);
        const V w = Add(_mm_srli_epi16(t, 11), And(_mm_srli_epi16(t, 10), Set(1)));
        Store(d + i, Kit(Load(d + i), colour, w, _mm_sub_epi16(Set(32), w)));
    }
    AlphaScalar(d + i, s + 2 * i, n - i, opacity);
}

// The channels of a 5:6:5 word, each at bit 0.
inline Fields Channels(V p) {
    return {_mm_srli_epi16(p, 11), And(_mm_srli_epi16(p, 5), Set(63)), And(p, Set(31))};
}

void TintedRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
               uint32_t tintWeight) {
    const V op = Set(static_cast<int32_t>(opacity));
    const int32_t t5 = static_cast<int32_t>(tintWeight >> 3),
                  t6 = static_cast<int32_t>(tintWeight >> 2);
    const V keep5 = Set(31 - t5), keep6 = Set(63 - t6);
    const Fields tc = Channels(Set(tint));
    const Fields tw = {Mul(tc.r, Set(t5)), Mul(tc.g, Set(t6)), Mul(tc.b, Set(t5))};
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        V alpha, colour;
        Split(s + 2 * i, &alpha, &colour);
        const V x = Mul(Min255(alpha), op);
        const V a = _mm_srli_epi16(Add(Add(x, Set(1)), _mm_srli_epi16(x, 8)), 8);
        const Fields c = Channels(colour);
        const Fields tinted = {_mm_srli_epi16(Add(Mul(c.r, keep5), tw.r), 5),
                               _mm_srli_epi16(Add(Mul(c.g, keep6), tw.g), 6),
                               _mm_srli_epi16(Add(Mul(c.b, keep5), tw.b), 5)};
        const V a5 = _mm_srli_epi16(a, 3), a6 = _mm_srli_epi16(a, 2);
        const V i5 = _mm_sub_epi16(Set(31), a5), i6 = _mm_sub_epi16(Set(63), a6);
        const V dst = Load(d + i);
        const Fields dc = Channels(dst);
        const V r = _mm_srli_epi16(Add(Mul(dc.r, i5), Mul(tinted.r, a5)), 5);
        const V g = _mm_srli_epi16(Add(Mul(dc.g, i6), Mul(tinted.g, a6)), 6);
        const V b = _mm_srli_epi16(Add(Mul(dc.b, i5), Mul(tinted.b, a5)), 5);
        const V out = Or(Or(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
        // Pixels of weight 0 stay as they are.
        const V none = _mm_cmpeq_epi16(a, _mm_setzero_si128());
        Store(d + i, Or(And(none, dst), _mm_andnot_si128(none, out)));
    }
    TintedScalar(d + i, s + 2 * i, n - i, opacity, tint, tintWeight);
}

constexpr Kernels kKernels{KitRow, FillRow, AlphaRow, TintedRow};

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

MWK_AVX2 inline void Split(const uint16_t* s, V* alpha, V* colour) {
    const V lo = Load(s), hi = Load(s + kLanes);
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

// Clears the upper halves before the SSE2 tail: the compiler leaves them dirty across a tail
// call, which slows every SSE instruction after it, in this program and in SDL.
MWK_AVX2 inline void Leave() {
    _mm256_zeroupper();
}

MWK_AVX2 void KitRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5) {
    const V w = Set(static_cast<int32_t>(w5)), iw = Set(32 - static_cast<int32_t>(w5));
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        Store(d + i, Kit(Load(d + i), Load(s + i), w, iw));
    Leave();
    sse2::KitRow(d + i, s + i, n - i, w5);
}

MWK_AVX2 void FillRow(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5) {
    const Fields c = KitFields(Set(colour), Set(static_cast<int32_t>(w5)));
    const V iw = Set(32 - static_cast<int32_t>(w5));
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const Fields fd = KitFields(Load(d + i), iw);
        Store(d + i, KitPack(Add(c.r, fd.r), Add(c.g, fd.g), Add(c.b, fd.b)));
    }
    Leave();
    sse2::FillRow(d + i, n - i, colour, w5);
}

// The blend of 16 pixels: their destination words and their source words in two halves.
MWK_AVX2 inline V AlphaBlend(V dst, V lo, V hi, V op) {
    const V colour = _mm256_permute4x64_epi64(
        _mm256_packs_epi32(_mm256_srai_epi32(lo, 16), _mm256_srai_epi32(hi, 16)), 0xD8);
    const V alpha = _mm256_permute4x64_epi64(
        _mm256_packs_epi32(_mm256_srai_epi32(_mm256_slli_epi32(lo, 16), 16),
                           _mm256_srai_epi32(_mm256_slli_epi32(hi, 16), 16)),
        0xD8);
    const V t = Mul(Min255(alpha), op);
    const V w = Add(_mm256_srli_epi16(t, 11), And(_mm256_srli_epi16(t, 10), Set(1)));
    return Kit(dst, colour, w, _mm256_sub_epi16(Set(32), w));
}

// Lanes of 32 bits below k.
MWK_AVX2 inline V Below(int32_t k) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

MWK_AVX2 void AlphaRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity) {
    const V op = Set(static_cast<int32_t>(opacity));
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        Store(d + i, AlphaBlend(Load(d + i), Load(s + 2 * i), Load(s + 2 * i + kLanes), op));
    if (i < n) {
        // The rest of the row (rows are often short) in one more step of masked loads: a source
        // pixel is one 32-bit lane, two destination pixels are one, and an odd last goes alone.
        const int32_t rest = n - i, pairs = rest / 2;
        const auto* sp = reinterpret_cast<const int*>(s + 2 * i);
        const V lo = _mm256_maskload_epi32(sp, Below(rest));
        const V hi = _mm256_maskload_epi32(sp + 8, Below(rest - 8));
        int* dp = reinterpret_cast<int*>(d + i);
        uint16_t out[kLanes];
        Store(out, _mm256_maskload_epi32(dp, Below(pairs)));
        if (rest & 1) out[rest - 1] = d[i + rest - 1];
        Store(out, AlphaBlend(Load(out), lo, hi, op));
        _mm256_maskstore_epi32(dp, Below(pairs), Load(out));
        if (rest & 1) d[i + rest - 1] = out[rest - 1];
    }
    Leave();
}

MWK_AVX2 inline Fields Channels(V p) {
    return {_mm256_srli_epi16(p, 11), And(_mm256_srli_epi16(p, 5), Set(63)), And(p, Set(31))};
}

MWK_AVX2 void TintedRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
                        uint32_t tintWeight) {
    const V op = Set(static_cast<int32_t>(opacity));
    const int32_t t5 = static_cast<int32_t>(tintWeight >> 3),
                  t6 = static_cast<int32_t>(tintWeight >> 2);
    const V keep5 = Set(31 - t5), keep6 = Set(63 - t6);
    const Fields tc = Channels(Set(tint));
    const Fields tw = {Mul(tc.r, Set(t5)), Mul(tc.g, Set(t6)), Mul(tc.b, Set(t5))};
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        V alpha, colour;
        Split(s + 2 * i, &alpha, &colour);
        const V x = Mul(Min255(alpha), op);
        const V a = _mm256_srli_epi16(Add(Add(x, Set(1)), _mm256_srli_epi16(x, 8)), 8);
        const Fields c = Channels(colour);
        const Fields tinted = {_mm256_srli_epi16(Add(Mul(c.r, keep5), tw.r), 5),
                               _mm256_srli_epi16(Add(Mul(c.g, keep6), tw.g), 6),
                               _mm256_srli_epi16(Add(Mul(c.b, keep5), tw.b), 5)};
        const V a5 = _mm256_srli_epi16(a, 3), a6 = _mm256_srli_epi16(a, 2);
        const V i5 = _mm256_sub_epi16(Set(31), a5), i6 = _mm256_sub_epi16(Set(63), a6);
        const V dst = Load(d + i);
        const Fields dc = Channels(dst);
        const V r = _mm256_srli_epi16(Add(Mul(dc.r, i5), Mul(tinted.r, a5)), 5);
        const V g = _mm256_srli_epi16(Add(Mul(dc.g, i6), Mul(tinted.g, a6)), 6);
        const V b = _mm256_srli_epi16(Add(Mul(dc.b, i5), Mul(tinted.b, a5)), 5);
        const V out = Or(Or(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);
        const V none = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
        Store(d + i, _mm256_blendv_epi8(out, dst, none));
    }
    Leave();
    sse2::TintedRow(d + i, s + 2 * i, n - i, opacity, tint, tintWeight);
}

constexpr Kernels kKernels{KitRow, FillRow, AlphaRow, TintedRow};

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
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case mwkBlendPath::eAvx2:
#if defined(__SSE2__)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
#else
        return false;
#endif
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

void mwkBlendRowKit(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5) {
    if (n > 0) Active().kit(d, s, n, std::min<uint32_t>(w5, 32));
}

void mwkBlendRowKitFill(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5) {
    if (n > 0) Active().fill(d, n, colour, std::min<uint32_t>(w5, 32));
}

void mwkBlendRowKitAlpha(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity) {
    if (n > 0) Active().alpha(d, s, n, std::min<uint32_t>(opacity, 255));
}

void mwkBlendRowTinted(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
                       uint32_t tintWeight) {
    if (n > 0)
        Active().tinted(d, s, n, std::min<uint32_t>(opacity, 255), tint,
                        std::min<uint32_t>(tintWeight, 255));
}
