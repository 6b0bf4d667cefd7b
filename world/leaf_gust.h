// The main menu's leaves: thirty leaves resting on the menu's picture, flipped by gusts of wind
// sweeping from left to right and blown away by the mouse. Screen pixels throughout.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"
#include "game/image_bank.h"

class mwkFrameStrip;

constexpr int32_t kLeafCount = 30;
// One pulse column a screen column, counted from the first leaf's resting x.
constexpr int32_t kGustColumns = 246;

struct Leaf {
    mwkPoint rest;
    int32_t side = 0; // 0 or 1
    uint8_t blowing = 0;
    uint8_t gone = 0;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float offsetX = 0.0f; // drift from the rest point while blowing
    float offsetY = 0.0f;
};

class CLeafGust {
public:
    CLeafGust();

    // No gust, empty columns, every leaf back at rest.
    void ResetLeafGust();
    void UpdateLeafGust();
    void DrawLeaves();
    // The first resting leaf within 20 pixels of the point starts blowing.
    void BlowLeafAt(int32_t x, int32_t y);

    bool IsActive() const { return active_ != 0; }
    bool IsStarted() const { return started_ != 0; }
    bool IsFading() const { return fading_ != 0; }
    int32_t GetSpeed() const { return speed_; }
    int32_t GetStrength() const { return strength_; }
    int32_t GetPeak() const { return peak_; }
    float GetAngle() const { return angle_; }
    // 0 outside 0..245.
    int32_t GetColumn(int32_t k) const;
    int32_t GetUpdateCounter() const { return updates_; }

private:
    // The pulse under a leaf's rest point, 0 beyond the columns.
    int32_t PulseAt(const Leaf& leaf) const;

    uint8_t active_ = 0;
    uint8_t started_ = 0;
    uint8_t fading_ = 0;
    int32_t speed_ = 0;
    int32_t strength_ = 0;
    float angle_ = 0.0f;
    float angleStep_ = 0.0f;
    int32_t peak_ = 0;
    CHeldSheet picture_; // taken at the first draw
    int32_t columns_[kGustColumns] = {};
    int32_t columnSum_ = 0;
    int32_t updates_ = 0;
};

CLeafGust& GetLeafGust();
// The table of leaves, kLeafCount of them.
Leaf* GetLeaves();

// The operations on the one gust, as the main menu calls them.
void ResetLeafGust();
// The gust and its leaves as a fresh process has them.
void FreeLeafGust();
void UpdateLeafGust();
void DrawLeaves();
void BlowLeafAt(int32_t x, int32_t y);
