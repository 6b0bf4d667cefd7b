// 16-bit surfaces and the blitters the display is built on.
//
// mwkKitSurface is the low level: a block of 16-bit pixels, either plain (one 5:6:5 word per
// pixel; 5:5:5 exists for the pixel loops that must handle it) or alpha (two words per pixel:
// the alpha 0..255, then the 5:6:5 colour). Its operations are the ones the display relies on:
// plain, alpha and stretched blits, fills, lines and colour conversion. Every one of them clips
// to the bounds of both surfaces, so no caller rectangle can reach outside the pixel memory.
//
// mwkSurface is a picture's storage: exactly one kit surface, plain or alpha.
//
// Blending of the kit operations (uniform opacity and per-pixel alpha):
//   weight  w = (alpha × opacity + 1024) >> 11, a 5-bit weight 0..32, where alpha is the
//           pixel's alpha (255 for plain sources) and opacity the uniform opacity 0..255
//           (255 when the caller gives none); so alpha 255 at opacity 255 copies exactly and
//           alpha 0 or opacity 0 leaves the destination alone;
//   colour  each channel = (src × w + dst × (32 − w)) >> 5 (mwkKitBlend below; the row loops
//           of mwk_blend.h compute the same at vector speed).
// Stretched blits sample the nearest source pixel of each destination pixel's centre:
// source x = source left + floor((2i + 1) × source width / (2 × destination width)).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mwk_types.h"

// Layout codes reported by a lock.
enum mwkPixelLayout : int32_t {
    eLayout555 = 2,
    eLayout565 = 4,
    eLayoutAlpha = 64, // alpha word, then 5:6:5 colour word
};

struct mwkSurfaceLock {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    int32_t pitchBytes = 0;
    uint16_t* pixels = nullptr; // first pixel
    int32_t layout = 0;
};

// The 5-bit weight of the kit blend (see above).
constexpr uint32_t mwkKitWeight(uint32_t alpha, uint32_t opacity) {
    return (alpha * opacity + 1024) >> 11;
}

constexpr uint32_t mwkExpand565(uint32_t p) {
    return (p | p << 16) & 0x07E0F81Fu;
}
constexpr uint16_t mwkPack565(uint32_t e) {
    return static_cast<uint16_t>(e | e >> 16);
}

// The kit blend of src over dst at a 5-bit weight 0..32. Written with one multiplication:
// dst + ((src - dst) × w >> 5) on the packed words gives exactly the channel formula above,
// since every field's partial result stays clear of its neighbours and a negative difference
// only borrows into bits the mask drops.
constexpr uint16_t mwkKitBlend(uint16_t dst, uint16_t src, uint32_t w5) {
    const uint32_t d = mwkExpand565(dst);
    return mwkPack565(((((mwkExpand565(src) - d) * w5) >> 5) + d) & 0x07E0F81Fu);
}

class mwkKitSurface {
public:
    enum Kind { ePlain565, ePlain555, eAlpha };

    // A surface of that size, all words 0. A size that is negative or too large to allocate
    // gives a 0 × 0 surface.
    mwkKitSurface(int32_t width, int32_t height, Kind kind = ePlain565);
    mwkKitSurface(const mwkKitSurface&) = delete;
    mwkKitSurface& operator=(const mwkKitSurface&) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Kind GetKind() const { return kind_; }
    bool IsAlpha() const { return kind_ == eAlpha; }
    int32_t Layout() const;
    int32_t PitchBytes() const { return pitchWords_ * 2; }
    // First pixel's first word (for presenting and for reading in tests).
    const uint16_t* Pixels() const { return pixels_.get(); }

    // A write lock may change any pixel; a read lock promises to change none, which keeps what
    // the surface knows about its own pixels (the spans below).
    enum LockMode { eLockWrite, eLockRead };
    // Fails while the surface is locked already. The surface must be unlocked before the
    // next operation on it: operations on a locked surface draw nothing.
    bool Lock(mwkSurfaceLock* out, LockMode mode = eLockWrite);
    void Unlock() { locked_ = false; }
    bool IsLocked() const { return locked_; }

    // Operations with this surface as the destination (a plain 5:6:5 surface; any other
    // destination draws nothing). A blit from the surface onto itself draws nothing.
    // Opacity is clamped to 0..255.

    // Copies a part of a plain 5:6:5 surface to (x, y), blended at the opacity.
    void Blit(int32_t x, int32_t y, const mwkKitSurface& src, const mwkRect& srcRect,
              int32_t opacity = 255);
    // Blends a part of an alpha surface by its per-pixel alpha times the opacity.
    void AlphaBlit(int32_t x, int32_t y, const mwkKitSurface& src, const mwkRect& srcRect,
                   int32_t opacity = 255);
    // Scales the source rect into the destination rect (nearest pixel), plain or alpha source.
    void StretchBlit(const mwkRect& dstRect, const mwkKitSurface& src, const mwkRect& srcRect,
                     int32_t opacity = 255);
    void AlphaStretchBlit(const mwkRect& dstRect, const mwkKitSurface& src, const mwkRect& srcRect,
                          int32_t opacity = 255);
    // Colour words are r | g << 8 | b << 16.
    void FillRect(const mwkRect& rect, uint32_t colorWord, int32_t opacity = 255);
    // Both end pixels included; a pixel leaves the major axis every time the running error
    // is not negative (error starts at 2·minor − major), the y axis being major when the
    // two distances are equal. Pixels outside the surface are left out.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colorWord,
                  int32_t opacity = 255);
    // The pixel value of a colour word in this surface's layout (5:6:5 for alpha surfaces).
    uint16_t ColorToNative(uint32_t colorWord) const;
    // The first stretch [*from, *to) of row y that ends after column x and whose every pixel a
    // blit of this source at full opacity copies, so that nothing drawn under it before shows;
    // false when there is none. Told from the runs an alpha picture keeps once it has been drawn
    // twice, none before that (nor short solid stretches inside soft pixels): a stretch not told
    // only costs drawing under it in vain.
    bool NextSolidStretch(int32_t y, int32_t x, int32_t* from, int32_t* to) const;

private:
    // An alpha surface's rows, for each alpha level, as the columns [first, end) outside of
    // which no pixel reaches the level: the alpha blit skips what would get weight 0.
    // Built on the second alpha blit after a write lock (a picture written every frame and
    // drawn once would pay for it in vain), dropped by the next write lock.
    bool HaveSpans() const;
    // The level whose spans cover every pixel a blit at the opacity changes; -1 when the
    // opacity is too low to change any.
    static int32_t SpanLevelFor(uint32_t opacity);
    const uint16_t* SpansOfRow(int32_t y) const;
    // A picture whose pixels that are not clear all have one colour (a puff of fog, a shadow)
    // also keeps, with its spans, its alpha words as bytes (255 for words above): its rows blend
    // towards that colour from a quarter of the memory. Empty for any other picture.
    void MakeMask() const;
    const uint8_t* MaskOfRow(int32_t y) const {
        return mask_.empty() ? nullptr : mask_.data() + static_cast<size_t>(y) * width_;
    }
    // Drops the spans, runs and mask, as a write to the pixels must.
    void ForgetPixels() const;
    // Within a row, the runs of pixels that are not clear, each either solid (alpha 255 or
    // more: a blit at an opacity that copies alpha 255 copies their colours) or not; clear gaps
    // between them are skipped. Kept with the spans, each row's runs made on its first blit.
    // Short gaps and short solid stretches are left inside the runs around them; a run solid
    // throughout is solid however short.
    // A long solid run also keeps its colour words on their own, so that it is copied from
    // half the memory of its alpha and colour pairs (a head-up display's full rows).
    static constexpr uint32_t kNoColours = UINT32_MAX;
    struct AlphaRun {
        uint16_t from, to;
        bool solid;
        uint32_t colours = kNoColours; // where in solidColours_ the run's colour words begin
    };
    struct RowRuns {
        const AlphaRun* first = nullptr;
        int32_t count = 0;
        bool known = false; // false when they could not be kept: blend the row's span
        const uint16_t* colours = nullptr; // solidColours_
    };
    RowRuns RunsOfRow(int32_t y) const {
        // Made already: no more than a look-up, on every row of every blit.
        if (!rowRunFirst_.empty() && rowRunFirst_[static_cast<size_t>(y)] != kRowRunsUnmade)
            return {runs_.data() + rowRunFirst_[static_cast<size_t>(y)],
                    static_cast<int32_t>(rowRunCount_[static_cast<size_t>(y)]), true,
                    solidColours_.data()};
        return MakeRunsOfRow(y);
    }
    RowRuns MakeRunsOfRow(int32_t y) const;
    static constexpr uint32_t kRowRunsUnmade = UINT32_MAX;
    // Blends (or copies, on solid runs where copies is set) the source columns [from, to) of a
    // row through its runs: d is the destination pixel of source column `origin`.
    static void BlitRow(uint16_t* d, const uint16_t* row, int32_t origin, int32_t from, int32_t to,
                        const RowRuns& runs, uint32_t opacity, bool copies);

    void StretchAny(const mwkRect& dstRect, const mwkKitSurface& src, const mwkRect& srcRect,
                    int32_t opacity, bool alpha);
    // The destination rows of one stretch (see the source file), and the two loops over the
    // rows of an alpha stretch: a one-colour picture's, and any other's.
    struct StretchedRows;
    void StretchOneColourRows(const StretchedRows& rows, const mwkKitSurface& src,
                              int32_t level) const;
    void StretchAlphaRows(const StretchedRows& rows, const mwkKitSurface& src, int32_t level) const;
    bool CanDrawOn() const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    Kind kind_ = ePlain565;
    int32_t pitchWords_ = 0;
    std::unique_ptr<uint16_t[]> pixels_;
    bool locked_ = false;
    mutable std::vector<uint16_t> spans_;
    mutable std::vector<AlphaRun> runs_;
    mutable std::vector<uint32_t> rowRunFirst_; // per row; kRowRunsUnmade until its first blit
    mutable std::vector<uint32_t> rowRunCount_;
    mutable std::vector<uint16_t> solidColours_;
    mutable uint32_t alphaBlitsSinceWrite_ = 0;
    mutable std::vector<uint8_t> mask_;
    mutable uint16_t maskColour_ = 0;
};

// Clips a copy of srcRect from a srcW × srcH surface to (*x, *y) of a dstW × dstH surface
// against both bounds, moving the destination with the source and back. False when nothing
// is left.
bool mwkClipCopy(mwkRect* srcRect, int32_t* x, int32_t* y, int32_t srcW, int32_t srcH, int32_t dstW,
                 int32_t dstH);

// A picture's storage: a plain surface, or an alpha surface for pictures with per-pixel alpha.
class mwkSurface {
public:
    // A blank picture (all pixels 0; with alpha that is transparent black).
    mwkSurface(int32_t width, int32_t height, bool withAlpha);
    ~mwkSurface();
    mwkSurface(const mwkSurface&) = delete;
    mwkSurface& operator=(const mwkSurface&) = delete;

    int32_t GetWidth() const;
    int32_t GetHeight() const;
    bool HasAlpha() const { return isPng_; }
    mwkKitSurface* GetPlainSurface() const { return plain_.get(); }
    mwkKitSurface* GetAlphaSurface() const { return alpha_.get(); }

    // The colour words of a plain surface, for presenting; null for an alpha picture.
    const uint16_t* GetPixels() const { return plain_ ? plain_->Pixels() : nullptr; }
    int32_t GetPitchBytes() const { return plain_ ? plain_->PitchBytes() : 0; }

private:
    std::unique_ptr<mwkKitSurface> plain_;
    std::unique_ptr<mwkKitSurface> alpha_;
    bool isPng_ = false;
};
