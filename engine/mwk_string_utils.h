// Small bounded string routines for the engine's 8-bit and 16-bit texts. Counts are numbers
// of characters; a null source counts as an empty text.
#pragma once

#include <cstdint>
#include <memory>

// Copies until src ends or count characters are copied, then terminates after them:
// dst holds count + 1 characters (pass the buffer size - 1).
void CopyStringN(char* dst, const char* src, int32_t count);
// Copies until src ends or count characters are copied. When count were copied, dst[count - 1]
// becomes the terminator, so at most count - 1 characters are kept and dst holds count.
void CopyWideN(uint16_t* dst, const uint16_t* src, int32_t count);
// As CopyWideN from an 8-bit source, each byte widened without sign.
void CopyNarrowToWideN(uint16_t* dst, const char* src, int32_t count);
// Appends src to the text in dst (whose end is looked for within count characters) while the
// total stays below count; terminated as CopyWideN does.
void AppendWideN(uint16_t* dst, const uint16_t* src, int32_t count);
void AppendNarrowToWideN(uint16_t* dst, const char* src, int32_t count);
int32_t WideLength(const uint16_t* s);
// The difference of the first characters that differ (0 for equal texts).
int32_t CompareWide(const uint16_t* a, const uint16_t* b);
// The first place of the 8-bit character c widened, or null; the terminator is never found.
const uint16_t* FindWideChar(const uint16_t* s, char c);
// A copy of the whole text; none for a null text or when memory runs out.
std::unique_ptr<char[]> DuplicateString(const char* text);
std::unique_ptr<uint16_t[]> DuplicateWide(const uint16_t* text);
