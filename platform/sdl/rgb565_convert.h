// The back buffer's 5:6:5 pixels as 32-bit 0xAARRGGBB words (alpha opaque), each value exactly
// as SDL's own conversion makes it, so the screen shows what it showed when SDL converted.
#pragma once

#include <cstdint>

namespace plat {

void ConvertRgb565ToXrgb8888(const uint16_t* src, int srcPitchBytes, uint32_t* dst,
                             int dstPitchBytes, int width, int height);

// The forms of the conversion: a plain loop, SSE2 (8 pixels a step) and AVX2 (16), the fastest
// that the processor runs chosen on first use. Every form gives the same words.
enum class ConvertPath { kScalar, kSse2, kAvx2 };
bool ConvertPathRuns(ConvertPath path);
// Chooses the form (for tests and benchmarks that compare them); a form that does not run here
// is not taken. Answers the form used before.
ConvertPath SetConvertPath(ConvertPath path);
// Forgets the form chosen, so the next conversion chooses again as at the process's start.
void ResetConvertPath();

} // namespace plat
