// The blending row loops of the blitters, at vector speed.
//
// Each loop has a plain scalar form, written with the blends of mwk_surface.h and
// mwk_display.h, and vector forms (SSE2, 8 pixels a step, and AVX2, 16) that compute every
// channel on its own in 16-bit lanes: the same formulas, so the same pixels to the bit. The
// fastest form the processor runs is chosen on first use.
#pragma once

#include <cstdint>

enum class mwkBlendPath { eScalar, eSse2, eAvx2 };

// Whether this processor (and this build) runs the path.
bool mwkBlendPathRuns(mwkBlendPath path);
// The path in use: the fastest one that runs unless another was chosen.
mwkBlendPath mwkGetBlendPath();
// Chooses the path of every loop below (for tests and benchmarks that compare the forms). A
// path that does not run here is not taken. Answers the path used before.
mwkBlendPath mwkSetBlendPath(mwkBlendPath path);
// Forgets the path chosen, so the next use chooses again as at the process's start.
void mwkResetBlendPath();

// d[i] = mwkKitBlend(d[i], s[i], w5), w5 at most 32.
void mwkBlendRowKit(uint16_t* d, const uint16_t* s, int32_t n, uint32_t w5);
// d[i] = mwkKitBlend(d[i], colour, w5), w5 at most 32.
void mwkBlendRowKitFill(uint16_t* d, int32_t n, uint16_t colour, uint32_t w5);
// s holds alpha and colour word pairs: d[i] = mwkKitBlend(d[i], s[2i + 1],
// mwkKitWeight(min(s[2i], 255), opacity)), opacity at most 255.
void mwkBlendRowKitAlpha(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity);
// One colour under an alpha of bytes: d[i] = mwkKitBlend(d[i], colour, mwkKitWeight(a[i],
// opacity)), opacity at most 255.
void mwkBlendRowKitMask(uint16_t* d, const uint8_t* a, int32_t n, uint16_t colour,
                        uint32_t opacity);
// The colour words of alpha and colour word pairs: d[i] = s[2i + 1].
void mwkCopyRowColours(uint16_t* d, const uint16_t* s, int32_t n);
// The same on a block of w × h pixels whose rows lie the pitches apart (in words): the loop is
// chosen once for the block, which narrow blocks (glyphs, small sprites) feel.
void mwkBlendRectKit(uint16_t* d, int32_t dPitchWords, const uint16_t* s, int32_t sPitchWords,
                     int32_t w, int32_t h, uint32_t w5);
void mwkBlendRectKitFill(uint16_t* d, int32_t dPitchWords, int32_t w, int32_t h, uint16_t colour,
                         uint32_t w5);
void mwkBlendRectKitAlpha(uint16_t* d, int32_t dPitchWords, const uint16_t* s, int32_t sPitchWords,
                          int32_t w, int32_t h, uint32_t opacity);
// The tinted blit's pixels, from alpha and colour word pairs: a = min(s[2i], 255) × opacity /
// 255; where a is not 0, d[i] = mwkBlend565(d[i], mwkBlend565(s[2i + 1], tint, tintWeight), a).
// Opacity and tint weight at most 255.
void mwkBlendRowTinted(uint16_t* d, const uint16_t* s, int32_t n, uint32_t opacity, uint16_t tint,
                       uint32_t tintWeight);

// Source indices of successive destination indices of a nearest-pixel stretch: q, stepped by qs
// and a remainder rs carried over den.
struct mwkSampleSteps {
    int64_t q, rem, qs, rs, den;
    void Next() {
        q += qs;
        rem += rs;
        if (rem >= den) {
            rem -= den;
            ++q;
        }
    }
};
// The h rows of a stretched plain picture: destination row j (rows dPitchWords apart) shows
// source row rows.q after j steps (rows sPitchWords apart from s), as d[k] = s[col[k]] for k < n,
// the rising columns inside a source row of srcWidth words, blended at w5 (1 to 32, 32 copying).
// Scratch holds n words.
void mwkStretchRectKit(uint16_t* d, int32_t dPitchWords, const uint16_t* s, int32_t sPitchWords,
                       int32_t srcWidth, const int32_t* col, int32_t n, int32_t h,
                       mwkSampleSteps rows, uint32_t w5, uint16_t* scratch);
