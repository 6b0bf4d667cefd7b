/*
 * Collects what has to be drawn in depth order during a frame, sorts it and calls each kind's
 * registered drawer with the object word it was added with. A frame runs in a fixed order: begin
 * with an origin and scale, add entries, then flush. The drawers come back through the
 * world-position methods, which apply that same origin and scale, so one drawer serves views of
 * different size. The free functions all act on a single shared queue.
 */
#include "world/draw_queue.h"

#include <algorithm>
#include <utility>

#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "world/creatures.h"
#include "world/effects.h"
#include "world/items.h"

CDrawQueue& GetDrawQueue() {
    static CDrawQueue drawQueue;
    return drawQueue;
}

// Starts empty at natural scale, so the world-position methods work before the first begin.
CDrawQueue::CDrawQueue() {
    BeginDrawQueue(mwkPoint(0, 0), 1.0f);
    // The island world's own kinds; the villagers and the puzzles give theirs at start-up.
    SetDrawer(eDrawGroundBird, DrawGroundBird);
    SetDrawer(eDrawCollectible, DrawCollectible);
    SetDrawer(eDrawEffect, DrawEffect);
}

// A later call for the same kind replaces its drawer, and null removes it. A kind outside the
// table is ignored.
void CDrawQueue::SetDrawer(int32_t kind, DrawQueueDrawer drawer) {
    if (kind >= 0 && kind < kDrawQueueKinds) drawers_[kind] = drawer;
}

// Setting the count to zero is enough to empty the queue, as old entries are overwritten by later
// adds.
void CDrawQueue::BeginDrawQueue(mwkPoint origin, float scale) {
    count_ = 0;
    origin_ = origin;
    scale_ = scale;
    // Truncated to a whole percentage for picture sizes, while points keep the exact scale: 0.125
    // gives 12 percent.
    percent_ = static_cast<int32_t>(scale * 100.0f);
}

// The layer outweighs depth as long as y stays within 0 to 65535: layer 1 at y 300 gives 65836,
// after anything in layer 0. A larger or negative y would reach into a neighbouring layer's range.
void CDrawQueue::AddToDrawQueue(int32_t kind, int32_t object, int32_t layer, int32_t y) {
    if (count_ >= kDrawQueueCapacity) return;
    entries_[count_++] = {kind, object, DrawQueueKey(layer, y)};
}

// The reference points into the queue itself, so its contents can change with the next add, begin
// or flush.
const DrawQueueEntry& CDrawQueue::GetEntry(int32_t i) const {
    static const DrawQueueEntry kNone;
    return i >= 0 && i < count_ ? entries_[i] : kNone;
}

void CDrawQueue::SortEntries() {
    // A radix sort on the key's four bytes, lowest first: stable, so equal keys keep their order
    // of adding, and linear, as a frame's queue is refilled in slot order, not nearly sorted.
    // Flipping the top bit orders the signed keys as unsigned words. A byte every entry shares
    // is skipped.
    const int32_t n = count_;
    if (n < 2) return;
    auto word = [](const DrawQueueEntry& e) { return static_cast<uint32_t>(e.key) ^ 0x80000000u; };
    // All four histograms are filled in one pass, which works because reordering entries never
    // changes how often a byte value occurs.
    int32_t counts[4][256] = {};
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t w = word(entries_[i]);
        for (int32_t b = 0; b < 4; ++b)
            ++counts[b][(w >> (8 * b)) & 0xFFu];
    }
    DrawQueueEntry* from = entries_;
    DrawQueueEntry* to = scratch_;
    for (int32_t b = 0; b < 4; ++b) {
        const int32_t shift = 8 * b;
        int32_t* start = counts[b];
        // If the first entry's byte value counts n, every entry shares it. Keys 300 and 500 differ
        // only in the lowest byte, so a single pass runs.
        if (start[(word(from[0]) >> shift) & 0xFFu] == n) continue;
        // Turns counts into starting positions: 2, 0, 3 become 0, 2, 2. Each placed entry then
        // advances its slot, and walking forward keeps equal bytes in order.
        int32_t sum = 0;
        for (int32_t d = 0; d < 256; ++d) {
            const int32_t c = start[d];
            start[d] = sum;
            sum += c;
        }
        for (int32_t i = 0; i < n; ++i)
            to[start[(word(from[i]) >> shift) & 0xFFu]++] = from[i];
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in scratch_, and the flush reads entries_, so
    // it is copied back.
    if (from != entries_) std::copy(from, from + n, entries_);
}

// The count is read anew each turn, so an entry added by a drawer during the flush is still drawn,
// after the sorted ones.
void CDrawQueue::FlushDrawQueue() {
    SortEntries();
    for (int32_t i = 0; i < count_; ++i)
        DrawEntry(entries_[i]);
}

void CDrawQueue::DrawEntry(const DrawQueueEntry& entry) {
    // Adding accepts any kind, so the range is checked here before the table is indexed.
    if (entry.kind < 0 || entry.kind >= kDrawQueueKinds) return;
    if (DrawQueueDrawer drawer = drawers_[entry.kind]) drawer(entry.object);
}

// With origin 10, 20 and scale 0.5, world point 101, 50 becomes 60, 45, the half pixel being cut
// off.
mwkPoint CDrawQueue::WorldToScreen(int32_t x, int32_t y) const {
    return origin_ + mwkPoint(x, y) * scale_;
}

void CDrawQueue::DrawAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float alpha) {
    mwkScreen* screen = GetScreen();
    if (!screen || !image) return;
    const mwkPoint p = WorldToScreen(x, y);
    screen->DrawImageScaledAlpha(image, p.x, p.y, alpha, percent_, false);
}

void CDrawQueue::DrawFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t frame,
                                          float alpha) {
    mwkScreen* screen = GetScreen();
    if (!screen || !strip) return;
    const mwkPoint p = WorldToScreen(x, y);
    screen->DrawFrameScaledAlpha(strip, p.x, p.y, frame, alpha, percent_, false);
}

void CDrawQueue::DrawTintedFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y,
                                                int32_t frame, float alpha, uint32_t tint) {
    mwkScreen* screen = GetScreen();
    if (!screen || !strip) return;
    const mwkPoint p = WorldToScreen(x, y);
    // Unpacks from the low byte up: 0x800000FF is red 255 with a tint amount of 128.
    const mwkColor colour(static_cast<uint8_t>(tint), static_cast<uint8_t>(tint >> 8),
                          static_cast<uint8_t>(tint >> 16), static_cast<uint8_t>(tint >> 24));
    screen->DrawFrameTinted(strip, p.x, p.y, frame, colour, alpha);
}

void CDrawQueue::DrawScaledAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float extraScale,
                                           float alpha, bool centred) {
    mwkScreen* screen = GetScreen();
    if (!screen || !image) return;
    const mwkPoint p = WorldToScreen(x, y);
    // Works from the already truncated percentage, then truncates again: scale 0.125 with
    // extraScale 2 gives 24, not 25.
    const int32_t percent = static_cast<int32_t>(static_cast<float>(percent_) * extraScale);
    screen->DrawImageScaledAlpha(image, p.x, p.y, alpha, percent, centred);
}

// Picks the picture by row and column instead of a running frame number, with its size worked out
// as in DrawScaledAtWorldPosition.
void CDrawQueue::DrawSheetCellAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y,
                                              int32_t row, int32_t column, float extraScale,
                                              float alpha) {
    mwkScreen* screen = GetScreen();
    if (!screen || !strip) return;
    const mwkPoint p = WorldToScreen(x, y);
    const int32_t percent = static_cast<int32_t>(static_cast<float>(percent_) * extraScale);
    screen->DrawCellScaledAlpha(strip, p.x, p.y, row, column, alpha, percent, false);
}

// These forwarders share the one queue, so a begin here also sets the origin and scale for every
// world-position call that follows.
void BeginDrawQueue(mwkPoint origin, float scale) {
    GetDrawQueue().BeginDrawQueue(origin, scale);
}
void AddToDrawQueue(int32_t kind, int32_t object, int32_t layer, int32_t y) {
    GetDrawQueue().AddToDrawQueue(kind, object, layer, y);
}
void FlushDrawQueue() {
    GetDrawQueue().FlushDrawQueue();
}
void DrawAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float alpha) {
    GetDrawQueue().DrawAtWorldPosition(image, x, y, alpha);
}
void DrawFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t frame,
                              float alpha) {
    GetDrawQueue().DrawFrameAtWorldPosition(strip, x, y, frame, alpha);
}
void DrawTintedFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t frame,
                                    float alpha, uint32_t tint) {
    GetDrawQueue().DrawTintedFrameAtWorldPosition(strip, x, y, frame, alpha, tint);
}
void DrawScaledAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float extraScale, float alpha,
                               bool centred) {
    GetDrawQueue().DrawScaledAtWorldPosition(image, x, y, extraScale, alpha, centred);
}
void DrawSheetCellAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row,
                                  int32_t column, float extraScale, float alpha) {
    GetDrawQueue().DrawSheetCellAtWorldPosition(strip, x, y, row, column, extraScale, alpha);
}
