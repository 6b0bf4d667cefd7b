#include "engine/mwk_surface.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/mwk_blend.h"

namespace {

// Pictures are at most a few thousand pixels across; anything past this is a broken size.
constexpr int64_t kMaxSurfaceWords = int64_t{1} << 27;

int32_t ClampOpacity(int32_t opacity) {
    return std::clamp(opacity, 0, 255);
}

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

uint16_t* Row(uint16_t* base, int32_t pitchWords, int64_t y) {
    return base + y * pitchWords;
}

// A row of n words copied between two surfaces; short rows in two fixed-size moves that
// overlap in the middle, where a call to memcpy would cost more than the copy.
// A row of n words set to c; short rows in moves of four words, the last one ending at the
// row's end.
inline void FillWords(uint16_t* d, int32_t n, uint16_t c) {
    if (n > 32 || n < 4) {
        std::fill(d, d + n, c);
        return;
    }
    const uint64_t four = c * 0x0001000100010001ull;
    for (int32_t i = 0; i + 4 < n; i += 4)
        std::memcpy(d + i, &four, 8);
    std::memcpy(d + n - 4, &four, 8);
}

inline void CopyWords(uint16_t* d, const uint16_t* s, int32_t n) {
    auto ends = [&](auto size) {
        constexpr int32_t k = decltype(size)::value;
        std::memcpy(d, s, 2 * k);
        std::memcpy(d + n - k, s + n - k, 2 * k);
    };
    if (n > 32)
        std::memcpy(d, s, static_cast<size_t>(n) * 2);
    else if (n >= 16)
        ends(std::integral_constant<int32_t, 16>{});
    else if (n >= 8)
        ends(std::integral_constant<int32_t, 8>{});
    else if (n >= 4)
        ends(std::integral_constant<int32_t, 4>{});
    else if (n >= 2)
        ends(std::integral_constant<int32_t, 2>{});
    else if (n == 1)
        *d = *s;
}

} // namespace

mwkKitSurface::mwkKitSurface(int32_t width, int32_t height, Kind kind) : kind_(kind) {
    if (width <= 0 || height <= 0) return;
    const int64_t wordsPerRow = int64_t{width} * (kind == eAlpha ? 2 : 1);
    if (wordsPerRow * height > kMaxSurfaceWords) return;
    pixels_.reset(new (std::nothrow) uint16_t[static_cast<size_t>(wordsPerRow * height)]());
    if (!pixels_) return;
    width_ = width;
    height_ = height;
    pitchWords_ = static_cast<int32_t>(wordsPerRow);
}

int32_t mwkKitSurface::Layout() const {
    switch (kind_) {
    case ePlain565:
        return eLayout565;
    case ePlain555:
        return eLayout555;
    case eAlpha:
        return eLayoutAlpha;
    }
    return 0;
}

bool mwkKitSurface::Lock(mwkSurfaceLock* out, LockMode mode) {
    if (!out || locked_) return false;
    locked_ = true;
    if (mode == eLockWrite) ForgetPixels();
    out->width = width_;
    out->height = height_;
    out->bytesPerPixel = kind_ == eAlpha ? 4 : 2;
    out->pitchBytes = PitchBytes();
    out->pixels = pixels_.get();
    out->layout = Layout();
    return true;
}

bool mwkKitSurface::CanDrawOn() const {
    return !locked_ && kind_ == ePlain565 && pixels_ != nullptr;
}

uint16_t mwkKitSurface::ColorToNative(uint32_t colorWord) const {
    const uint32_t r = colorWord & 0xFF, g = (colorWord >> 8) & 0xFF, b = (colorWord >> 16) & 0xFF;
    if (kind_ == ePlain555) return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

bool mwkClipCopy(mwkRect* srcRect, int32_t* x, int32_t* y, int32_t srcW, int32_t srcH, int32_t dstW,
                 int32_t dstH) {
    int64_t sl = srcRect->left, st = srcRect->top, sr = srcRect->right, sb = srcRect->bottom;
    int64_t dx = *x, dy = *y;
    // Source bounds first, moving the destination along.
    if (sl < 0) {
        dx -= sl;
        sl = 0;
    }
    if (st < 0) {
        dy -= st;
        st = 0;
    }
    sr = std::min<int64_t>(sr, srcW);
    sb = std::min<int64_t>(sb, srcH);
    // Then the destination bounds, moving the source along.
    if (dx < 0) {
        sl -= dx;
        dx = 0;
    }
    if (dy < 0) {
        st -= dy;
        dy = 0;
    }
    sr = std::min(sr, sl + (dstW - dx));
    sb = std::min(sb, st + (dstH - dy));
    if (sr <= sl || sb <= st) return false;
    *srcRect = mwkRect(Saturate(sl), Saturate(st), Saturate(sr), Saturate(sb));
    *x = Saturate(dx);
    *y = Saturate(dy);
    return true;
}

void mwkKitSurface::Blit(int32_t x, int32_t y, const mwkKitSurface& src, const mwkRect& srcRect,
                         int32_t opacity) {
    if (!CanDrawOn() || &src == this || src.locked_ || src.kind_ != ePlain565) return;
    const uint32_t w5 = mwkKitWeight(255, static_cast<uint32_t>(ClampOpacity(opacity)));
    mwkRect r = srcRect;
    if (w5 == 0 || !mwkClipCopy(&r, &x, &y, src.width_, src.height_, width_, height_)) return;
    const int32_t w = r.Width(), h = r.Height();
    const uint16_t* s = Row(src.pixels_.get(), src.pitchWords_, r.top) + r.left;
    uint16_t* d = Row(pixels_.get(), pitchWords_, y) + x;
    if (w5 != 32) {
        mwkBlendRectKit(d, pitchWords_, s, src.pitchWords_, w, h, w5);
        return;
    }
    for (int32_t j = 0; j < h; ++j, s += src.pitchWords_, d += pitchWords_)
        CopyWords(d, s, w);
}

namespace {

// Alpha levels of the span index, rising. A blit at opacity op changes only pixels whose alpha
// reaches ceil(1024 / op) (below it the weight is 0), so fine steps where most opacities land.
constexpr uint16_t kSpanLevels[] = {1, 5, 6, 7, 8, 10, 12, 16, 24, 32, 64, 128};
constexpr int32_t kSpanLevelCount = static_cast<int32_t>(std::size(kSpanLevels));
constexpr int32_t kMaxSpanWidth = 0xFFFF;
// How many rows ahead an alpha blit of rows up to kShortRow pixels asks for its source rows.
constexpr int32_t kRowsAhead = 4;
constexpr int32_t kShortRow = 96;

// Asks for the cache lines of n words at p ahead of their use.
inline void AskFor(const uint16_t* p, int32_t n) {
    for (int32_t k = 0; k < n; k += 32)
        __builtin_prefetch(p + k);
}

} // namespace

int32_t mwkKitSurface::SpanLevelFor(uint32_t opacity) {
    if (opacity == 0) return -1;
    const uint32_t least = (1024 + opacity - 1) / opacity;
    if (least > 255) return -1;
    int32_t level = 0;
    while (level + 1 < kSpanLevelCount && kSpanLevels[level + 1] <= least)
        ++level;
    return level;
}

bool mwkKitSurface::HaveSpans() const {
    if (!spans_.empty()) return true;
    // Narrow pictures gain nothing, and their spans could outweigh their pixels.
    if (kind_ != eAlpha || !pixels_ || width_ > kMaxSpanWidth || width_ < kSpanLevelCount)
        return false;
    if (++alphaBlitsSinceWrite_ < 2) return false;
    try {
        spans_.resize(static_cast<size_t>(height_) * kSpanLevelCount * 2);
    } catch (const std::bad_alloc&) {
        ForgetPixels();
        return false;
    }
    for (int32_t y = 0; y < height_; ++y) {
        const uint16_t* p = Row(pixels_.get(), pitchWords_, y);
        uint16_t* first = spans_.data() + static_cast<size_t>(y) * kSpanLevelCount * 2;
        uint16_t* end = first + kSpanLevelCount;
        // Levels not reached anywhere in the row keep the empty span [0, 0).
        int32_t next = 0;
        for (int32_t x = 0; x < width_ && next < kSpanLevelCount; ++x) {
            const uint32_t a = std::min<uint32_t>(p[2 * x], 255);
            while (next < kSpanLevelCount && kSpanLevels[next] <= a)
                first[next++] = static_cast<uint16_t>(x);
        }
        next = 0;
        for (int32_t x = width_ - 1; x >= 0 && next < kSpanLevelCount; --x) {
            const uint32_t a = std::min<uint32_t>(p[2 * x], 255);
            while (next < kSpanLevelCount && kSpanLevels[next] <= a)
                end[next++] = static_cast<uint16_t>(x + 1);
        }
    }
    MakeMask();
    return true;
}

void mwkKitSurface::MakeMask() const {
    const uint16_t* p = pixels_.get();
    const size_t n = static_cast<size_t>(width_) * height_;
    size_t first = 0;
    while (first < n && p[2 * first] == 0)
        ++first;
    if (first == n) return;
    const uint16_t colour = p[2 * first + 1];
    for (size_t i = first + 1; i < n; ++i)
        if (p[2 * i] != 0 && p[2 * i + 1] != colour) return;
    try {
        mask_.resize(n);
    } catch (const std::bad_alloc&) {
        return; // the pairs still draw it
    }
    for (size_t i = 0; i < n; ++i)
        mask_[i] = static_cast<uint8_t>(std::min<uint16_t>(p[2 * i], 255));
    maskColour_ = colour;
}

void mwkKitSurface::ForgetPixels() const {
    spans_.clear();
    runs_.clear();
    rowRunFirst_.clear();
    rowRunCount_.clear();
    solidColours_.clear();
    mask_.clear();
    alphaBlitsSinceWrite_ = 0;
}

const uint16_t* mwkKitSurface::SpansOfRow(int32_t y) const {
    return spans_.data() + static_cast<size_t>(y) * kSpanLevelCount * 2;
}

namespace {

// Clear gaps and solid runs shorter than these stay inside the run around them: a run's start
// costs about as much as blending a vector step's pixels, and copying saves less than that.
constexpr int32_t kShortestGap = 16;
constexpr int32_t kShortestSolid = 32;
constexpr int32_t kShortCopy = 16;
// Solid runs at least this long keep their colour words on their own.
constexpr int32_t kLongSolid = 64;
constexpr int32_t kShortBlend = 4;

} // namespace

mwkKitSurface::RowRuns mwkKitSurface::MakeRunsOfRow(int32_t y) const {
    try {
        if (rowRunFirst_.empty()) {
            rowRunFirst_.assign(static_cast<size_t>(height_), kRowRunsUnmade);
            rowRunCount_.assign(static_cast<size_t>(height_), 0);
        }
        const size_t row = static_cast<size_t>(y);
        if (rowRunFirst_[row] == kRowRunsUnmade) {
            const size_t first = runs_.size();
            const uint16_t* p = Row(pixels_.get(), pitchWords_, y);
            auto alphaAt = [&](int32_t x) { return p[2 * x]; };
            int32_t x = 0;
            while (x < width_) {
                while (x < width_ && alphaAt(x) == 0)
                    ++x;
                if (x == width_) break;
                // One run of pixels that are not clear, across short gaps.
                const int32_t start = x;
                int32_t end = x;
                while (x < width_) {
                    if (alphaAt(x) != 0) {
                        end = ++x;
                        continue;
                    }
                    int32_t gap = x;
                    while (gap < width_ && gap - x < kShortestGap && alphaAt(gap) == 0)
                        ++gap;
                    if (gap == width_ || gap - x >= kShortestGap) break;
                    x = gap;
                }
                x = end;
                // Its solid stretches long enough to copy, and the parts between them.
                int32_t done = start;
                for (int32_t i = start; i < end;) {
                    if (alphaAt(i) < 255) {
                        ++i;
                        continue;
                    }
                    int32_t j = i;
                    while (j < end && alphaAt(j) >= 255)
                        ++j;
                    // A run solid from end to end is copied however short: a frame's border.
                    if (j - i >= kShortestSolid || (i == start && j == end)) {
                        if (i > done)
                            runs_.push_back(
                                {static_cast<uint16_t>(done), static_cast<uint16_t>(i), false});
                        AlphaRun run{static_cast<uint16_t>(i), static_cast<uint16_t>(j), true};
                        if (j - i >= kLongSolid) {
                            run.colours = static_cast<uint32_t>(solidColours_.size());
                            for (int32_t k = i; k < j; ++k)
                                solidColours_.push_back(p[2 * k + 1]);
                        }
                        runs_.push_back(run);
                        done = j;
                    }
                    i = j;
                }
                if (end > done)
                    runs_.push_back(
                        {static_cast<uint16_t>(done), static_cast<uint16_t>(end), false});
            }
            rowRunFirst_[row] = static_cast<uint32_t>(first);
            rowRunCount_[row] = static_cast<uint32_t>(runs_.size() - first);
        }
        return {runs_.data() + rowRunFirst_[row], static_cast<int32_t>(rowRunCount_[row]), true,
                solidColours_.data()};
    } catch (const std::bad_alloc&) {
        runs_.clear();
        rowRunFirst_.clear();
        rowRunCount_.clear();
        solidColours_.clear();
        return {};
    }
}

bool mwkKitSurface::NextSolidStretch(int32_t y, int32_t x, int32_t* from, int32_t* to) const {
    if (!pixels_ || locked_ || y < 0 || y >= height_ || x >= width_) return false;
    if (kind_ != eAlpha) {
        if (kind_ != ePlain565) return false; // the only plain kind a blit takes
        *from = 0;
        *to = width_;
        return true;
    }
    if (spans_.empty()) return false;
    const RowRuns runs = RunsOfRow(y);
    if (!runs.known) return false;
    for (const AlphaRun* run = runs.first; run != runs.first + runs.count; ++run) {
        if (run->to <= x || !run->solid) continue;
        *from = run->from;
        *to = run->to;
        return true;
    }
    return false;
}

void mwkKitSurface::BlitRow(uint16_t* d, const uint16_t* row, int32_t origin, int32_t from,
                            int32_t to, const RowRuns& runs, uint32_t opacity, bool copies) {
    if (!runs.known) {
        mwkBlendRowKitAlpha(d + (from - origin), row + 2 * from, to - from, opacity);
        return;
    }
    // A run of a few soft pixels (a ring's rim) costs less inline than the calls down to the
    // vector loop's scalar end.
    auto blend = [opacity](uint16_t* out, const uint16_t* in, int32_t n) {
        if (n >= kShortBlend) return mwkBlendRowKitAlpha(out, in, n, opacity);
        for (int32_t k = 0; k < n; ++k)
            out[k] = mwkKitBlend(out[k], in[2 * k + 1],
                                 mwkKitWeight(std::min<uint32_t>(in[2 * k], 255), opacity));
    };
    const AlphaRun* end = runs.first + runs.count;
    const AlphaRun* run = runs.first;
    // Most rows are one run: a picture's soft edge, a figure in its frame.
    if (runs.count == 1 && !(run->solid && copies)) {
        const int32_t a = std::max<int32_t>(from, run->from), b = std::min<int32_t>(to, run->to);
        if (a < b) blend(d + (a - origin), row + 2 * a, b - a);
        return;
    }
    if (runs.count > 8)
        run = std::partition_point(run, end, [from](const AlphaRun& r) { return r.to <= from; });
    while (run != end && run->to <= from)
        ++run;
    for (; run != end && run->from < to; ++run) {
        const int32_t a = std::max<int32_t>(from, run->from), b = std::min<int32_t>(to, run->to);
        uint16_t* out = d + (a - origin);
        const uint16_t* in = row + 2 * a;
        if (run->solid && copies) {
            if (run->colours != kNoColours) {
                std::memcpy(out, runs.colours + run->colours + (a - run->from),
                            static_cast<size_t>(b - a) * 2);
            } else if (b - a <= kShortCopy) {
                // Short copies cost less inline than the call of the vector loop.
                for (int32_t k = 0; k < b - a; ++k)
                    out[k] = in[2 * k + 1];
            } else {
                mwkCopyRowColours(out, in, b - a);
            }
        } else {
            blend(out, in, b - a);
        }
    }
}

void mwkKitSurface::AlphaBlit(int32_t x, int32_t y, const mwkKitSurface& src,
                              const mwkRect& srcRect, int32_t opacity) {
    if (!CanDrawOn() || src.locked_ || src.kind_ != eAlpha) return;
    const uint32_t op = static_cast<uint32_t>(ClampOpacity(opacity));
    mwkRect r = srcRect;
    const int32_t level = SpanLevelFor(op);
    if (level < 0 || !mwkClipCopy(&r, &x, &y, src.width_, src.height_, width_, height_)) return;
    const int32_t w = r.Width(), h = r.Height();
    if (!src.HaveSpans()) {
        // No branches per pixel: weight 32 copies and weight 0 keeps exactly.
        mwkBlendRectKitAlpha(Row(pixels_.get(), pitchWords_, y) + x, pitchWords_,
                             Row(src.pixels_.get(), src.pitchWords_, r.top) + 2 * r.left,
                             src.pitchWords_, w, h, op);
        return;
    }
    const bool copies = mwkKitWeight(255, op) == 32;
    const bool masked = !src.mask_.empty();
    for (int32_t j = 0; j < h; ++j) {
        // A frame of a large sheet is a column of short pieces of rows far apart in memory,
        // each a wait on memory unless asked for ahead (long rows the processor streams).
        if (!masked && w <= kShortRow && j + kRowsAhead < h) {
            AskFor(Row(src.pixels_.get(), src.pitchWords_, r.top + j + kRowsAhead) + 2 * r.left,
                   2 * w);
        }
        // Only the part of the row that can get a weight above 0.
        const uint16_t* spans = src.SpansOfRow(r.top + j);
        const int32_t from = std::max<int32_t>(r.left, spans[level]);
        const int32_t to = std::min<int32_t>(r.right, spans[kSpanLevelCount + level]);
        if (to <= from) continue;
        if (masked) {
            // Clear pixels inside the span keep the destination at weight 0, solid ones take
            // the colour at 32: no runs to walk.
            mwkBlendRowKitMask(Row(pixels_.get(), pitchWords_, y + j) + x + (from - r.left),
                               src.MaskOfRow(r.top + j) + from, to - from, src.maskColour_, op);
            continue;
        }
        BlitRow(Row(pixels_.get(), pitchWords_, y + j) + x,
                Row(src.pixels_.get(), src.pitchWords_, r.top + j), r.left, from, to,
                src.RunsOfRow(r.top + j), op, copies);
    }
}

void mwkKitSurface::StretchBlit(const mwkRect& dstRect, const mwkKitSurface& src,
                                const mwkRect& srcRect, int32_t opacity) {
    if (src.kind_ != ePlain565) return;
    StretchAny(dstRect, src, srcRect, opacity, false);
}

void mwkKitSurface::AlphaStretchBlit(const mwkRect& dstRect, const mwkKitSurface& src,
                                     const mwkRect& srcRect, int32_t opacity) {
    if (src.kind_ != eAlpha) return;
    StretchAny(dstRect, src, srcRect, opacity, true);
}

namespace {

// a × b / c and its remainder for a, b >= 0 and c > 0: in 32 or 64 bits when the product fits,
// as it does for every picture (a blit is set up with several of these, and a 128-bit division
// costs more than a narrow blit's pixels), else in 128.
struct Quotient {
    int64_t q, r;
};
Quotient MulDiv(int64_t a, int64_t b, int64_t c) {
    if (a <= INT32_MAX && b <= INT32_MAX) {
        uint64_t p = static_cast<uint64_t>(a) * static_cast<uint64_t>(b);
        const auto uc = static_cast<uint64_t>(c);
        if (p < 4 * uc) {
            // A quotient under 4, as for every step of a scale between a quarter and four.
            int64_t q = 0;
            for (; p >= uc; p -= uc)
                ++q;
            return {q, static_cast<int64_t>(p)};
        }
        if (p <= UINT32_MAX && c <= INT32_MAX) {
            const auto p32 = static_cast<uint32_t>(p), c32 = static_cast<uint32_t>(c);
            return {p32 / c32, p32 % c32};
        }
        return {static_cast<int64_t>(p / static_cast<uint64_t>(c)),
                static_cast<int64_t>(p % static_cast<uint64_t>(c))};
    }
    const __int128 p = static_cast<__int128>(a) * b;
    return {static_cast<int64_t>(p / c), static_cast<int64_t>(p % c)};
}

// Nearest-pixel mapping of destination index i (0 .. dstLen-1) onto the source axis.
int64_t SampleAt(int64_t srcStart, int64_t srcLen, int64_t dstLen, int64_t i) {
    return srcStart + MulDiv(2 * i + 1, srcLen, 2 * dstLen).q;
}

// The destination indices [*lo, *hi) that land on the destination surface (dstStart + i in
// [0, dstSize)) and sample inside the source surface ([0, srcSize)).
bool StretchRange(int64_t dstStart, int64_t dstLen, int64_t dstSize, int64_t srcStart,
                  int64_t srcLen, int64_t srcSize, int64_t* lo, int64_t* hi) {
    *lo = std::max<int64_t>(0, -dstStart);
    *hi = std::min<int64_t>(dstLen, dstSize - dstStart);
    // The samples grow with i; these walks are bounded by the destination surface's size.
    // Every sample lies in [srcStart, srcStart + srcLen), so a source rect on its surface needs
    // neither.
    if (srcStart < 0) {
        while (*lo < *hi && SampleAt(srcStart, srcLen, dstLen, *lo) < 0)
            ++*lo;
    }
    if (srcStart + srcLen > srcSize) {
        while (*hi > *lo && SampleAt(srcStart, srcLen, dstLen, *hi - 1) >= srcSize)
            --*hi;
    }
    return *lo < *hi;
}

// The sampled alpha and colour word pairs of an alpha surface, d[k] = s[col[k]].
inline void GatherPairs(uint16_t* d, const uint16_t* s, const int32_t* col, size_t n) {
    for (size_t k = 0; k < n; ++k)
        std::memcpy(d + 2 * k, s + 2 * static_cast<size_t>(col[k]), 2 * sizeof(uint16_t));
}

} // namespace

// The destination rows of a stretch inside this surface: the first one's first pixel (the
// next rows a pitch apart), the rising source column of each of its n pixels, how many rows and
// their source rows' steps, the opacity, and room for 2 × n sampled words.
struct mwkKitSurface::StretchedRows {
    uint16_t* first;
    const int32_t* columns;
    size_t n;
    int64_t count;
    mwkSampleSteps steps;
    uint32_t opacity;
    uint16_t* picked;
};

void mwkKitSurface::StretchAny(const mwkRect& dstRect, const mwkKitSurface& src,
                               const mwkRect& srcRect, int32_t opacity, bool alpha) {
    if (!CanDrawOn() || &src == this || src.locked_ || !src.pixels_) return;
    const uint32_t op = static_cast<uint32_t>(ClampOpacity(opacity));
    const int64_t dw = int64_t{dstRect.right} - dstRect.left;
    const int64_t dh = int64_t{dstRect.bottom} - dstRect.top;
    const int64_t sw = int64_t{srcRect.right} - srcRect.left;
    const int64_t sh = int64_t{srcRect.bottom} - srcRect.top;
    if (op == 0 || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    int64_t i0, i1, j0, j1;
    if (!StretchRange(dstRect.left, dw, width_, srcRect.left, sw, src.width_, &i0, &i1) ||
        !StretchRange(dstRect.top, dh, height_, srcRect.top, sh, src.height_, &j0, &j1))
        return;

    // The source index of destination index i, stepped without division: start at i0 and add
    // len / dstLen with a remainder carried over 2 × dstLen.
    auto stepper = [](int64_t i0, int64_t srcStart, int64_t srcLen, int64_t dstLen) {
        const Quotient first = MulDiv(2 * i0 + 1, srcLen, 2 * dstLen);
        const Quotient step = MulDiv(srcLen, 1, dstLen);
        return mwkSampleSteps{srcStart + first.q, first.r, step.q, 2 * step.r, 2 * dstLen};
    };
    // The source column of each destination column, and one row of sampled source words: on
    // the stack for narrow blits, else in buffers kept for the next.
    const size_t n = static_cast<size_t>(i1 - i0);
    constexpr size_t kNarrow = 64;
    int32_t narrowColumns[kNarrow];
    uint16_t narrowPicked[2 * kNarrow];
    int32_t* columns = narrowColumns;
    uint16_t* picked = narrowPicked;
    if (n > kNarrow) {
        thread_local std::vector<int32_t> wideColumns;
        thread_local std::vector<uint16_t> widePicked;
        wideColumns.resize(n);
        widePicked.resize(2 * n);
        columns = wideColumns.data();
        picked = widePicked.data();
    }
    mwkSampleSteps cx = stepper(i0, srcRect.left, sw, dw);
    for (size_t k = 0; k < n; ++k, cx.Next())
        columns[k] = static_cast<int32_t>(cx.q);
    uint16_t* d = Row(pixels_.get(), pitchWords_, dstRect.top + j0) + dstRect.left + i0;
    const StretchedRows rows{d, columns, n, j1 - j0, stepper(j0, srcRect.top, sh, dh), op, picked};
    if (!alpha) {
        mwkStretchRectKit(d, pitchWords_, src.pixels_.get(), src.pitchWords_, src.width_, columns,
                          static_cast<int32_t>(n), static_cast<int32_t>(rows.count), rows.steps,
                          mwkKitWeight(255, op), picked);
        return;
    }
    // An alpha picture that keeps its rows' spans and runs: the level of the opacity (past the
    // last level nothing changes), else -1.
    int32_t level = -1;
    if (src.HaveSpans()) {
        level = SpanLevelFor(op);
        if (level < 0) return;
    }
    if (level >= 0 && !src.mask_.empty())
        StretchOneColourRows(rows, src, level);
    else
        StretchAlphaRows(rows, src, level);
}

// One colour: each row's span of sampled alpha bytes, blended in one go. A loop of its own,
// which keeps the byte stores out of the other alpha rows' loop.
void mwkKitSurface::StretchOneColourRows(const StretchedRows& rows, const mwkKitSurface& src,
                                         int32_t level) const {
    auto* alphas = reinterpret_cast<uint8_t*>(rows.picked);
    const int32_t* col = rows.columns;
    const size_t n = rows.n;
    mwkSampleSteps cy = rows.steps;
    uint16_t* d = rows.first;
    for (int64_t j = 0; j < rows.count; ++j, cy.Next(), d += pitchWords_) {
        const int32_t sy = static_cast<int32_t>(cy.q);
        const uint16_t* spans = src.SpansOfRow(sy);
        const uint8_t* mask = src.MaskOfRow(sy);
        const size_t k0 = static_cast<size_t>(std::lower_bound(col, col + n, spans[level]) - col);
        const size_t k1 = static_cast<size_t>(
            std::lower_bound(col + k0, col + n, spans[kSpanLevelCount + level]) - col);
        if (k0 >= k1) continue;
        for (size_t k = k0; k < k1; ++k)
            alphas[k - k0] = mask[col[k]];
        mwkBlendRowKitMask(d + k0, alphas, static_cast<int32_t>(k1 - k0), src.maskColour_,
                           rows.opacity);
    }
}

// Each row's sampled alpha and colour word pairs blended, over the row's spans and runs when
// the source keeps them (level >= 0), else whole. The rows' runs are walked inline: a call a
// row costs the narrow blits more than their pixels.
void mwkKitSurface::StretchAlphaRows(const StretchedRows& rows, const mwkKitSurface& src,
                                     int32_t level) const {
    const int32_t* col = rows.columns;
    const size_t n = rows.n;
    const uint32_t op = rows.opacity;
    uint16_t* picked = rows.picked;
    const int64_t count = rows.count;
    const bool copies = mwkKitWeight(255, op) == 32;
    // As the unscaled blit does, narrow rows ask for the source row they show a few rows on.
    const bool prefetches = n <= kShortRow;
    mwkSampleSteps cy = rows.steps;
    mwkSampleSteps ahead = cy;
    for (int32_t k = 0; k < kRowsAhead; ++k)
        ahead.Next();
    const int32_t pickedWords = 2 * (col[n - 1] - col[0] + 1);
    uint16_t* d = rows.first;
    for (int64_t j = 0; j < count; ++j, cy.Next(), ahead.Next(), d += pitchWords_) {
        if (prefetches && j + kRowsAhead < count) {
            AskFor(Row(src.pixels_.get(), src.pitchWords_, ahead.q) + 2 * col[0], pickedWords);
        }
        const int64_t sy = cy.q;
        const uint16_t* s = Row(src.pixels_.get(), src.pitchWords_, sy);
        if (level < 0) {
            GatherPairs(picked, s, col, n);
            mwkBlendRowKitAlpha(d, picked, static_cast<int32_t>(n), op);
            continue;
        }
        // As the unscaled blit: only the columns whose source pixels lie in the row's span and
        // its runs, the destination pixels that show them found on the rising column table.
        const uint16_t* spans = src.SpansOfRow(static_cast<int32_t>(sy));
        const RowRuns runs = src.RunsOfRow(static_cast<int32_t>(sy));
        const AlphaRun whole{spans[level], spans[kSpanLevelCount + level], false};
        const AlphaRun* run = runs.known ? runs.first : &whole;
        const AlphaRun* end = runs.known ? runs.first + runs.count : &whole + 1;
        for (; run != end; ++run) {
            const int32_t a = std::max<int32_t>(run->from, spans[level]);
            const int32_t b = std::min<int32_t>(run->to, spans[kSpanLevelCount + level]);
            if (a >= b) continue;
            const size_t k0 = static_cast<size_t>(std::lower_bound(col, col + n, a) - col);
            const size_t k1 = static_cast<size_t>(std::lower_bound(col + k0, col + n, b) - col);
            if (k0 >= k1) continue;
            if (run->solid && copies) {
                for (size_t k = k0; k < k1; ++k)
                    d[k] = s[2 * static_cast<size_t>(col[k]) + 1];
            } else {
                GatherPairs(picked, s, col + k0, k1 - k0);
                mwkBlendRowKitAlpha(d + k0, picked, static_cast<int32_t>(k1 - k0), op);
            }
        }
    }
}

void mwkKitSurface::FillRect(const mwkRect& rect, uint32_t colorWord, int32_t opacity) {
    if (!CanDrawOn()) return;
    const uint32_t w5 = mwkKitWeight(255, static_cast<uint32_t>(ClampOpacity(opacity)));
    const int32_t l = std::max(rect.left, 0), t = std::max(rect.top, 0);
    const int32_t r = std::min(rect.right, width_), b = std::min(rect.bottom, height_);
    if (w5 == 0 || r <= l || b <= t) return;
    const uint16_t c = ColorToNative(colorWord);
    if (w5 != 32) {
        mwkBlendRectKitFill(Row(pixels_.get(), pitchWords_, t) + l, pitchWords_, r - l, b - t, c,
                            w5);
        return;
    }
    for (int32_t y = t; y < b; ++y)
        FillWords(Row(pixels_.get(), pitchWords_, y) + l, r - l, c);
}

void mwkKitSurface::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colorWord,
                             int32_t opacity) {
    if (!CanDrawOn()) return;
    const uint32_t w5 = mwkKitWeight(255, static_cast<uint32_t>(ClampOpacity(opacity)));
    if (w5 == 0) return;
    const uint16_t c = ColorToNative(colorWord);

    const int64_t dx = x2 >= x1 ? int64_t{x2} - x1 : int64_t{x1} - x2;
    const int64_t dy = y2 >= y1 ? int64_t{y2} - y1 : int64_t{y1} - y2;
    const bool xMajor = dx > dy;
    const int64_t dMaj = xMajor ? dx : dy, dMin = xMajor ? dy : dx;
    const int64_t p1 = xMajor ? x1 : y1, q1 = xMajor ? y1 : x1;
    const int64_t sMaj = (xMajor ? x2 >= x1 : y2 >= y1) ? 1 : -1;
    const int64_t sMin = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    const int64_t majSize = xMajor ? width_ : height_, minSize = xMajor ? height_ : width_;

    // Only the steps whose major coordinate lies on the surface are walked, so a line with far
    // away ends costs no more than one across the surface.
    int64_t kLo, kHi;
    if (sMaj > 0) {
        kLo = std::max<int64_t>(0, -p1);
        kHi = std::min<int64_t>(dMaj, majSize - 1 - p1);
    } else {
        kLo = std::max<int64_t>(0, p1 - (majSize - 1));
        kHi = std::min<int64_t>(dMaj, p1);
    }
    if (kLo > kHi) return;
    // The walk's state after kLo steps: minor steps taken and running error.
    int64_t m = 0;
    if (dMaj > 0)
        m = static_cast<int64_t>((2 * static_cast<__int128>(kLo) * dMin + dMaj) / (2 * dMaj));
    int64_t err = static_cast<int64_t>(2 * static_cast<__int128>(dMin) * (kLo + 1) - dMaj -
                                       2 * static_cast<__int128>(dMaj) * m);
    int64_t p = p1 + sMaj * kLo, q = q1 + sMin * m;
    for (int64_t k = kLo;; ++k) {
        if (q >= 0 && q < minSize) {
            uint16_t* d = xMajor ? Row(pixels_.get(), pitchWords_, q) + p
                                 : Row(pixels_.get(), pitchWords_, p) + q;
            *d = w5 == 32 ? c : mwkKitBlend(*d, c, w5);
        }
        if (k == kHi) break;
        if (err >= 0) {
            q += sMin;
            err -= 2 * dMaj;
        }
        p += sMaj;
        err += 2 * dMin;
    }
}

mwkSurface::mwkSurface(int32_t width, int32_t height, bool withAlpha) : isPng_(withAlpha) {
    auto* kit = new (std::nothrow)
        mwkKitSurface(width, height, withAlpha ? mwkKitSurface::eAlpha : mwkKitSurface::ePlain565);
    if (withAlpha)
        alpha_.reset(kit);
    else
        plain_.reset(kit);
}

mwkSurface::~mwkSurface() = default;

int32_t mwkSurface::GetWidth() const {
    if (plain_) return plain_->Width();
    return alpha_ ? alpha_->Width() : 0;
}

int32_t mwkSurface::GetHeight() const {
    if (plain_) return plain_->Height();
    return alpha_ ? alpha_->Height() : 0;
}
