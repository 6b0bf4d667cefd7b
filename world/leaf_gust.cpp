/*
 * Moves a random gust as a row of pulses through screen columns, where each leaf reads the column
 * at its rest point to decide when to flip. The update advances both the gust and the leaves
 * already blowing, drawing marks those that have left the picture as gone, and BlowLeafAt sets one
 * loose. The leaves live in a static table outside the gust object, so resetting or freeing has to
 * treat both.
 */
#include "world/leaf_gust.h"

#include <algorithm>
#include <cmath>

#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "engine/mwk_remake.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"

namespace {

constexpr mwkPoint kRestPoints[kLeafCount] = {
    {460, 288}, {470, 286}, {466, 317}, {470, 309}, {480, 297}, {499, 286}, {488, 276}, {504, 279},
    {512, 284}, {523, 259}, {529, 212}, {531, 202}, {535, 189}, {549, 186}, {570, 193}, {552, 207},
    {546, 217}, {572, 195}, {580, 326}, {616, 320}, {648, 330}, {635, 300}, {647, 297}, {664, 297},
    {693, 324}, {705, 318}, {689, 312}, {573, 255}, {587, 243}, {596, 236}};

Leaf* MakeLeaves() {
    static Leaf leaves[kLeafCount];
    for (int32_t i = 0; i < kLeafCount; ++i)
        leaves[i].rest = kRestPoints[i];
    return leaves;
}

// Where each side's picture sits against the rest point.
constexpr mwkPoint kDrawOffsets[2] = {{1, 3}, {1, 3}};
constexpr int32_t kTouchReach = 20;
constexpr int32_t kMaxPulse = 10;
// A leaf drawn beyond these has left the picture.
constexpr int32_t kGoneRight = 800;
constexpr int32_t kGoneBelow = 490;

} // namespace

Leaf* GetLeaves() {
    static Leaf* leaves = MakeLeaves();
    return leaves;
}

CLeafGust& GetLeafGust() {
    static CLeafGust gust;
    return gust;
}

CLeafGust::CLeafGust() {
    ResetLeafGust();
}

// Velocities, speed, peak and angle may stay stale: BlowLeafAt or the next gust sets them before
// they are used. The update counter runs on.
void CLeafGust::ResetLeafGust() {
    active_ = 0;
    started_ = 0;
    fading_ = 0;
    strength_ = 0;
    std::fill(std::begin(columns_), std::end(columns_), 0);
    columnSum_ = 0;
    Leaf* leaves = GetLeaves();
    for (int32_t i = 0; i < kLeafCount; ++i) {
        Leaf& l = leaves[i];
        l.side = 0;
        l.blowing = 0;
        l.gone = 0;
        l.offsetX = 0.0f;
        l.offsetY = 0.0f;
    }
}

int32_t CLeafGust::GetColumn(int32_t k) const {
    return k >= 0 && k < kGustColumns ? columns_[k] : 0;
}

// The first leaf has the smallest resting x, 460, and the largest is 705, so the table spans
// columns 0..245 exactly.
int32_t CLeafGust::PulseAt(const Leaf& leaf) const {
    return GetColumn(leaf.rest.x - GetLeaves()[0].rest.x);
}

void CLeafGust::UpdateLeafGust() {
    ++updates_;
    if (!active_ && Random(1000) < 5) {
        active_ = 1;
        started_ = 0;
        fading_ = 0;
        strength_ = 0;
        // Starts just before the sine's lowest point at 270 degrees, so the strength begins at 0,
        // peaks at 450 and is back at 0 near 630.
        angle_ = 262.5f;
        angleStep_ = 1.5f;
        const int32_t peak = Random(100);
        peak_ = 50 + peak;
        const int32_t speed = Random(10);
        speed_ = 3 + speed;
    }
    Leaf* leaves = GetLeaves();
    if (active_) {
        if (!fading_) {
            const float s = std::sin(angle_ * 3.14159f / 180.0f) / 2.0f + 0.5f;
            angle_ += angleStep_;
            // Truncation gives a true 0 near the trough, which the end test below relies on.
            strength_ = static_cast<int32_t>(static_cast<float>(peak_) * s);
        }
        // started_ tells the zeros before the rise from the zero that ends the gust.
        if (!started_ && strength_ != 0)
            started_ = 1;
        else if (started_ && strength_ == 0)
            fading_ = 1;
        for (int32_t step = 0; step < speed_; ++step) {
            // Runs from the far end down so that each value moves one place; upwards, column 0
            // would be smeared over all of them.
            for (int32_t k = kGustColumns - 1; k >= 1; --k)
                columns_[k] = columns_[k - 1];
            columns_[0] = std::min(strength_, kMaxPulse);
        }
        if (speed_ > 0) {
            columnSum_ = 0;
            for (int32_t v : columns_)
                columnSum_ += v;
        }
        // Fading feeds in zeros, and the gust ends once the last pulse has left the columns: at
        // speed 3 that takes 246 / 3 = 82 updates.
        if (fading_ && columnSum_ == 0) active_ = 0;
        if (updates_ % 2 != 0) {
            for (int32_t i = 0; i < kLeafCount; ++i) {
                Leaf& l = leaves[i];
                const int32_t pulse = PulseAt(l);
                if (pulse == 0) {
                    l.side = 0;
                } else if (Random(10) < pulse) {
                    l.side = 1 - l.side;
                }
                if (l.blowing) {
                    // This gain lasts for one move, since the loop below sets velocityX afresh.
                    l.velocityX += 0.5f * static_cast<float>(pulse);
                    l.offsetX += l.velocityX;
                    l.offsetY += l.velocityY;
                }
            }
        }
    }
    // Runs without a gust too: a blowing leaf then drifts right by 0.5 pixels an update. The pulse
    // is still read at its rest point, not where it has drifted to.
    for (int32_t i = 0; i < kLeafCount; ++i) {
        Leaf& l = leaves[i];
        if (!l.blowing) continue;
        l.velocityX = 0.05f * static_cast<float>(PulseAt(l)) + 0.5f;
        l.offsetX += l.velocityX;
        l.offsetY += l.velocityY;
        if (Random(100) < 20) l.side = 1 - l.side;
        if (Random(100) < 10) {
            const int32_t lift = Random(2);
            l.offsetY -= static_cast<float>(1 + lift);
        }
    }
}

void CLeafGust::DrawLeaves() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    if (!picture_.IsTaken()) picture_.Take(eImage_LeafGrid);
    mwkFrameStrip* picture = picture_;
    Leaf* leaves = GetLeaves();
    for (int32_t i = 0; i < kLeafCount; ++i) {
        Leaf& l = leaves[i];
        if (l.gone) continue;
        const int32_t side = l.side == 0 ? 0 : 1;
        mwkPoint p = l.rest - kDrawOffsets[side];
        if (l.blowing)
            p = p + mwkPoint(static_cast<int32_t>(l.offsetX), static_cast<int32_t>(l.offsetY));
        screen->DrawFrame(picture, p.x, p.y, 1 - side);
        // Leaves are marked gone only here, after their last drawing, so one that is not drawn
        // goes on blowing.
        if (p.x > kGoneRight || p.y > kGoneBelow) l.gone = 1;
    }
}

// The first match in table order wins, not the nearest: at (468, 286) the leaf at (460, 288) goes
// before the one at (470, 286). The reach is a square, edges included.
void CLeafGust::BlowLeafAt(int32_t x, int32_t y) {
    Leaf* leaves = GetLeaves();
    for (int32_t i = 0; i < kLeafCount; ++i) {
        Leaf& l = leaves[i];
        if (l.blowing || l.gone) continue;
        if (l.rest.x < x - kTouchReach || l.rest.x > x + kTouchReach ||
            l.rest.y < y - kTouchReach || l.rest.y > y + kTouchReach)
            continue;
        l.blowing = 1;
        const int32_t r = Random(5);
        l.velocityY = 1.0f + 0.2f * static_cast<float>(r);
        l.velocityX = 0.2f;
        return;
    }
}

void FreeLeafGust() {
    Leaf* leaves = GetLeaves();
    for (int32_t i = 0; i < kLeafCount; ++i) {
        leaves[i] = Leaf();
        // Leaf() clears the rest point as well, and MakeLeaves runs only once, so it is put back
        // here.
        leaves[i].rest = kRestPoints[i];
    }
    mwkRemake(GetLeafGust());
}

void ResetLeafGust() {
    GetLeafGust().ResetLeafGust();
}
void UpdateLeafGust() {
    GetLeafGust().UpdateLeafGust();
}
void DrawLeaves() {
    GetLeafGust().DrawLeaves();
}
void BlowLeafAt(int32_t x, int32_t y) {
    GetLeafGust().BlowLeafAt(x, y);
}
