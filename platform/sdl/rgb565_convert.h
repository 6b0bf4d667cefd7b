// The back buffer's 5:6:5 pixels as 32-bit 0xAARRGGBB words (alpha opaque), each value exactly
// as SDL's own conversion makes it, so the screen shows what it showed when SDL converted.
#pragma once

#include <cstdint>

namespace plat {

void ConvertRgb565ToXrgb8888(const uint16_t* src, int srcPitchBytes, uint32_t* dst,
                             int dstPitchBytes, int width, int height);

} // namespace plat
