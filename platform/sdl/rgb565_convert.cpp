#include "platform/sdl/rgb565_convert.h"

#include <atomic>

#include "platform/cpu_features.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace plat {
namespace {

// SDL widens red and blue to v * 255 / 31 rounded down, and green in two parts, its top three
// bits to t * 8 * 255 / 63 rounded down plus four times its low three bits. The multiplies and
// shifts below give the same values for every input (the tests compare all 65536). No product
// reaches 16 bits, so the vector forms compute them in 16-bit lanes.
void ConvertRowScalar(const uint16_t* __restrict src, uint32_t* __restrict dst, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = src[x];
        const uint32_t r = ((p >> 11) * 1053u) >> 7;
        const uint32_t g = ((((p >> 8) & 7u) * 259u) >> 3) + (((p >> 5) & 7u) << 2);
        const uint32_t b = ((p & 31u) * 1053u) >> 7;
        dst[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

#if defined(__SSE2__)

// Rows of a block's width or more end with one more block that ends at the row's end (its
// pixels are converted twice to the same words); shorter rows take the plain loop.
void ConvertRowSse2(const uint16_t* src, uint32_t* dst, int width) {
    if (width < 8) return ConvertRowScalar(src, dst, width);
    const __m128i k1053 = _mm_set1_epi16(1053), k259 = _mm_set1_epi16(259);
    const __m128i k7 = _mm_set1_epi16(7), k31 = _mm_set1_epi16(31);
    const __m128i opaque = _mm_set1_epi16(static_cast<short>(0xFF00));
    auto block = [&](int x) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i r = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(p, 11), k1053), 7);
        const __m128i gTop = _mm_and_si128(_mm_srli_epi16(p, 8), k7);
        const __m128i gLow = _mm_and_si128(_mm_srli_epi16(p, 5), k7);
        const __m128i g =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(gTop, k259), 3), _mm_slli_epi16(gLow, 2));
        const __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(p, k31), k1053), 7);
        const __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b);
        const __m128i ar = _mm_or_si128(opaque, r);
        auto* out = reinterpret_cast<__m128i*>(dst + x);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(gb, ar));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(gb, ar));
    };
    int x = 0;
    for (; x + 8 <= width; x += 8)
        block(x);
    if (x < width) block(width - 8);
}

#define PLAT_AVX2 __attribute__((target("avx2")))

PLAT_AVX2 void ConvertRowAvx2(const uint16_t* src, uint32_t* dst, int width) {
    if (width < 16) return ConvertRowSse2(src, dst, width);
    const __m256i k1053 = _mm256_set1_epi16(1053), k259 = _mm256_set1_epi16(259);
    const __m256i k7 = _mm256_set1_epi16(7), k31 = _mm256_set1_epi16(31);
    const __m256i opaque = _mm256_set1_epi16(static_cast<short>(0xFF00));
    auto block = [&](int x) PLAT_AVX2 {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i r = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(p, 11), k1053), 7);
        const __m256i gTop = _mm256_and_si256(_mm256_srli_epi16(p, 8), k7);
        const __m256i gLow = _mm256_and_si256(_mm256_srli_epi16(p, 5), k7);
        const __m256i g = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(gTop, k259), 3),
                                           _mm256_slli_epi16(gLow, 2));
        const __m256i b = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, k31), k1053), 7);
        const __m256i gb = _mm256_or_si256(_mm256_slli_epi16(g, 8), b);
        const __m256i ar = _mm256_or_si256(opaque, r);
        // The unpacks work within 128-bit halves: pixels 0-3 and 8-11, then 4-7 and 12-15.
        const __m256i lo = _mm256_unpacklo_epi16(gb, ar), hi = _mm256_unpackhi_epi16(gb, ar);
        auto* out = reinterpret_cast<__m256i*>(dst + x);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(lo, hi, 0x31));
    };
    int x = 0;
    for (; x + 16 <= width; x += 16)
        block(x);
    if (x < width) block(width - 16);
    _mm256_zeroupper();
}

#undef PLAT_AVX2

#endif // __SSE2__

using RowFn = void (*)(const uint16_t*, uint32_t*, int);

RowFn RowOf(ConvertPath path) {
#if defined(__SSE2__)
    if (path == ConvertPath::kAvx2) return ConvertRowAvx2;
    if (path == ConvertPath::kSse2) return ConvertRowSse2;
#endif
    (void)path;
    return ConvertRowScalar;
}

ConvertPath FastestPath() {
    for (ConvertPath path : {ConvertPath::kAvx2, ConvertPath::kSse2})
        if (ConvertPathRuns(path)) return path;
    return ConvertPath::kScalar;
}

// The form in use; kFirstUse until the first conversion picks the fastest.
constexpr int kFirstUse = -1;
std::atomic<int> gPath{kFirstUse};

ConvertPath Active() {
    int path = gPath.load(std::memory_order_relaxed);
    if (path == kFirstUse) {
        path = static_cast<int>(FastestPath());
        gPath.store(path, std::memory_order_relaxed);
    }
    return static_cast<ConvertPath>(path);
}

} // namespace

bool ConvertPathRuns(ConvertPath path) {
    switch (path) {
    case ConvertPath::kScalar:
        return true;
    case ConvertPath::kSse2:
        return CpuRunsSse2();
    case ConvertPath::kAvx2:
        return CpuRunsAvx2();
    }
    return false;
}

ConvertPath SetConvertPath(ConvertPath path) {
    const ConvertPath before = Active();
    if (ConvertPathRuns(path)) gPath.store(static_cast<int>(path), std::memory_order_relaxed);
    return before;
}

void ResetConvertPath() {
    gPath.store(kFirstUse, std::memory_order_relaxed);
}

void ConvertRgb565ToXrgb8888(const uint16_t* src, int srcPitchBytes, uint32_t* dst,
                             int dstPitchBytes, int width, int height) {
    const RowFn row = RowOf(Active());
    const auto* from = reinterpret_cast<const unsigned char*>(src);
    auto* to = reinterpret_cast<unsigned char*>(dst);
    for (int y = 0; y < height; ++y)
        row(reinterpret_cast<const uint16_t*>(from + static_cast<long>(y) * srcPitchBytes),
            reinterpret_cast<uint32_t*>(to + static_cast<long>(y) * dstPitchBytes), width);
}

} // namespace plat
