// The depth-sorted draw queue: everything that stands on the island and may overlap is added
// while a screen draws, then sorted by layer and depth and handed back to its owner. It also
// maps world points to the screen for the owners' drawing, so the island screen, the overview
// map and the technologies screen draw the same world at their own origin and scale.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

class mwkImage;
class mwkFrameStrip;

// Who draws an entry (3 and 5 are not used).
enum DrawQueueKind : int32_t {
    eDrawGroundBird = 1,
    eDrawCollectible = 2,
    eDrawEffect = 4,
    eDrawPuzzle = 6,
    eDrawVillager = 7,
};

constexpr int32_t kDrawQueueKinds = 8;

// Draws the entry of one kind from the owner's word.
using DrawQueueDrawer = void (*)(int32_t object);

struct DrawQueueEntry {
    int32_t kind = 0;
    int32_t object = 0; // the owner's word: a slot index, or the puzzle word
    int32_t key = 0;    // (layer << 16) + depth y, compared signed
};

constexpr int32_t kDrawQueueCapacity = 1024;

constexpr int32_t DrawQueueKey(int32_t layer, int32_t y) {
    // Wrapping arithmetic: a key is a plain 32-bit word whatever the layer.
    return static_cast<int32_t>((static_cast<uint32_t>(layer) << 16) + static_cast<uint32_t>(y));
}

class CDrawQueue {
public:
    CDrawQueue();
    virtual ~CDrawQueue() = default;
    CDrawQueue(const CDrawQueue&) = delete;
    CDrawQueue& operator=(const CDrawQueue&) = delete;

    // Empties the queue; origin is the screen position of world point (0, 0).
    void BeginDrawQueue(mwkPoint origin, float scale);
    // Dropped without notice once 1024 entries are used.
    void AddToDrawQueue(int32_t kind, int32_t object, int32_t layer, int32_t y);
    // Sorts (equal keys keep their order of adding) and draws every entry. The sorted entries
    // stay until the next BeginDrawQueue.
    void FlushDrawQueue();
    // The owner of a kind gives its drawer; a kind without one draws nothing.
    void SetDrawer(int32_t kind, DrawQueueDrawer drawer);

    int32_t GetCount() const { return count_; }
    // Entry i in use (sorted after a flush); an empty entry for any other i.
    const DrawQueueEntry& GetEntry(int32_t i) const;
    mwkPoint GetOrigin() const { return origin_; }
    float GetScale() const { return scale_; }
    int32_t GetScalePercent() const { return percent_; }

    // origin + p × scale, each product truncated toward zero.
    mwkPoint WorldToScreen(int32_t x, int32_t y) const;

    // World blits through the screen; nothing is drawn without a screen or a picture.
    void DrawAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float alpha);
    void DrawFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t frame,
                                  float alpha);
    // tint: red, green and blue in the low bytes, the tint amount in the top byte. Drawn at
    // natural size: the scale moves the point only.
    void DrawTintedFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t frame,
                                        float alpha, uint32_t tint);
    void DrawScaledAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float extraScale,
                                   float alpha, bool centred);
    void DrawSheetCellAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row,
                                      int32_t column, float extraScale, float alpha);

protected:
    // Hands one sorted entry to its owner.
    virtual void DrawEntry(const DrawQueueEntry& entry);

private:
    void SortEntries();

    DrawQueueDrawer drawers_[kDrawQueueKinds] = {};
    DrawQueueEntry entries_[kDrawQueueCapacity];
    DrawQueueEntry scratch_[kDrawQueueCapacity]; // the sort's other half
    int32_t count_ = 0;
    mwkPoint origin_;
    float scale_ = 1.0f;
    int32_t percent_ = 100;
};

CDrawQueue& GetDrawQueue();

// The queue's operations on the one queue.
void BeginDrawQueue(mwkPoint origin, float scale);
void AddToDrawQueue(int32_t kind, int32_t object, int32_t layer, int32_t y);
void FlushDrawQueue();
void DrawAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float alpha);
void DrawFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t frame,
                              float alpha);
void DrawTintedFrameAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t frame,
                                    float alpha, uint32_t tint);
void DrawScaledAtWorldPosition(mwkImage* image, int32_t x, int32_t y, float extraScale, float alpha,
                               bool centred);
void DrawSheetCellAtWorldPosition(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row,
                                  int32_t column, float extraScale, float alpha);
