#include "platform/sdl/rgb565_convert.h"

namespace plat {
namespace {

// SDL widens red and blue to v * 255 / 31 rounded down, and green in two parts, its top three
// bits to t * 8 * 255 / 63 rounded down plus four times its low three bits. The multiplies and
// shifts below give the same values for every input (the tests compare all 65536); plain
// arithmetic lets the compiler turn the row loop into vector code.
void ConvertRow(const uint16_t* __restrict src, uint32_t* __restrict dst, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = src[x];
        const uint32_t r = ((p >> 11) * 1053u) >> 7;
        const uint32_t g = ((((p >> 8) & 7u) * 259u) >> 3) + (((p >> 5) & 7u) << 2);
        const uint32_t b = ((p & 31u) * 1053u) >> 7;
        dst[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

} // namespace

void ConvertRgb565ToXrgb8888(const uint16_t* src, int srcPitchBytes, uint32_t* dst,
                             int dstPitchBytes, int width, int height) {
    const auto* from = reinterpret_cast<const unsigned char*>(src);
    auto* to = reinterpret_cast<unsigned char*>(dst);
    for (int y = 0; y < height; ++y)
        ConvertRow(reinterpret_cast<const uint16_t*>(from + static_cast<long>(y) * srcPitchBytes),
                   reinterpret_cast<uint32_t*>(to + static_cast<long>(y) * dstPitchBytes), width);
}

} // namespace plat
