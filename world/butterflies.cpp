// The butterflies: a flock that wanders between its group point and a second point, gathers
// and rests now and then, and flutters off when the mouse comes close.
#include <cstdlib>
#include <memory>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "world/camera.h"
#include "world/creatures.h"
#include "world/weather.h"

namespace {

// The flock stays inside this square of the island.
constexpr int32_t kLow = 50;
constexpr int32_t kHigh = 2000;
// A stray coordinate is put back 25 pixels inside the edge, so the reversed velocity carries on
// inwards; left outside, it could be turned round again on the next step.
constexpr int32_t kLowBack = 75;
constexpr int32_t kHighBack = 1975;
constexpr int32_t kNearBox = 150;
constexpr int32_t kRestBox = 5;
constexpr int32_t kRaining = 2;
const mwkPoint kReleaseSecondPoint(93, 1449);

std::unique_ptr<CButterflies> gButterflies;

int32_t IntoSquare(int32_t v) {
    if (v < kLow) return kLowBack;
    if (v > kHigh) return kHighBack;
    return v;
}

// Bounces a coordinate off the square's edges.
void Bounce(int32_t& v, int32_t& velocity) {
    if (v < kLow) {
        v = kLowBack;
        velocity = -velocity;
    } else if (v > kHigh) {
        v = kHighBack;
        velocity = -velocity;
    }
}

void DumpButterfly(mwkDump& d, const Butterfly& b) {
    d.Field("active", b.active).Field("x", b.x).Field("y", b.y);
    d.Field("unusedA", b.unusedA).Field("unusedB", b.unusedB);
    d.Field("targetX", b.targetX).Field("targetY", b.targetY).Field("vx", b.vx).Field("vy", b.vy);
    d.Field("colour", b.colour).Field("wing", b.wing).Field("wingCounter", b.wingCounter);
    d.Field("size", b.size).Field("state", b.state);
}

} // namespace

// Built on first use, which also takes the picture; after FreeButterflies the next call builds a
// new flock, and references to the old one are no longer valid.
CButterflies& GetButterflies() {
    if (!gButterflies) gButterflies = std::make_unique<CButterflies>();
    return *gButterflies;
}

void FreeButterflies() {
    gButterflies.reset();
}

CButterflies::CButterflies() {
    picture.Take(eImage_Butterflygreen);
    ResetButterflies();
}

Butterfly& CButterflies::GetButterfly(int32_t i) {
    if (i < 0 || i >= kButterflyCount) {
        // Wiped on each bad index, so the caller gets a blank butterfly and what it writes there
        // does not reach the flock.
        scratch_ = Butterfly();
        return scratch_;
    }
    return butterflies_[i];
}

void CButterflies::ResetButterflies() {
    for (Butterfly& b : butterflies_)
        b = Butterfly();
    // The first change of plan comes on update 401, as the test is greater than; updates count
    // only while the lead is active.
    nextChange_ = 400;
    tick_ = 0;
}

void CButterflies::ReleaseButterflies(int32_t n) {
    if (n > kButterflyCount) n = kButterflyCount;
    for (int32_t i = 0; i < n; ++i) {
        Butterfly& b = butterflies_[i];
        b.active = 1;
        b.unusedA = 100;
        b.unusedB = 100;
        b.vx = 0;
        b.vy = 0;
        b.colour = Random(5);
        b.size = 30 + Random(40);
        // The draws are separate statements because the language does not fix the order of two
        // calls in one argument list, and the random sequence would depend on it.
        const int32_t x = Random(137);
        const int32_t y = Random(109);
        b.x = x;
        b.y = y;
        b.state = eButterflyTravelling;
        b.targetX = x;
        b.targetY = y;
        // Overwritten on each pass, so the flock first flies round the place of the last one
        // released.
        group_ = mwkPoint(x, y);
    }
    second_ = kReleaseSecondPoint;
}

void CButterflies::SetButterflyState(int32_t state) {
    for (Butterfly& b : butterflies_) {
        b.state = state;
        if (state != eButterflyGathering) continue;
        // Each gets its own place to rest, -25 to 24 from the group point on each axis, so they
        // need not settle on one spot.
        const int32_t dx = Random(50) - 25;
        const int32_t dy = Random(50) - 25;
        b.targetX = group_.x + dx;
        b.targetY = group_.y + dy;
    }
}

void CButterflies::SetButterflyTarget(int32_t x, int32_t y) {
    group_ = mwkPoint(x, y);
    // Travelling ends a gathering or a rest, which the timer in UpdateButterflies leaves alone;
    // tick 0 starts the wait for the next change afresh.
    SetButterflyState(eButterflyTravelling);
    tick_ = 0;
    group_ = mwkPoint(IntoSquare(group_.x), IntoSquare(group_.y));
}

void CButterflies::SetButterflySecondTarget(int32_t x, int32_t y) {
    second_ = mwkPoint(x, y);
    SetButterflyState(eButterflyTravelling);
    tick_ = 0;
    second_ = mwkPoint(IntoSquare(second_.x), IntoSquare(second_.y));
}

bool CButterflies::AnyButterflyNear(int32_t x, int32_t y) const {
    for (const Butterfly& b : butterflies_) {
        if (!b.active) continue;
        // Widened so distant points cannot overflow. The area is a square: 149 pixels off on both
        // axes is near, 150 on either is not.
        const int64_t dx = int64_t{b.x} - x;
        const int64_t dy = int64_t{b.y} - y;
        if (std::llabs(dx) < kNearBox && std::llabs(dy) < kNearBox) return true;
    }
    return false;
}

void CButterflies::Steer(Butterfly& b, int32_t px, int32_t py) {
    const int32_t jx = Random(340);
    // The aim is moved by +120 to -219 on each axis, so butterflies with the same goal spread out.
    px += 120 - jx;
    const int32_t jy = Random(340);
    py += 120 - jy;
    // A fiftieth of the way per update, truncated: 500 pixels give 10, doubled below to 20 about
    // half the time unless gathering, and under 50 pixels give 0.
    b.vx = (px - b.x) / 50;
    b.vy = (py - b.y) / 50;
    if (b.state != eButterflyGathering) {
        const int32_t fx = 1 + Random(2);
        b.vx *= fx;
        const int32_t fy = 1 + Random(2);
        b.vy *= fy;
        return;
    }
    // The butterfly's own target serves here only as the rest test; the velocity above aims at the
    // jittered point.
    if (std::abs(b.x - b.targetX) <= kRestBox && std::abs(b.y - b.targetY) <= kRestBox) {
        b.state = eButterflyResting;
        b.vx = 0;
        b.vy = 0;
    }
}

void CButterflies::UpdateButterflies() {
    // Nothing flies before a release. The lead butterfly's activity is the test, not its place:
    // one released at the island's corner (0, 0) must not hold the flock still.
    Butterfly& lead = butterflies_[0];
    if (!lead.active) return;
    ++tick_;
    if (tick_ > nextChange_ && lead.state != eButterflyGathering &&
        lead.state != eButterflyResting) {
        tick_ = 0;
        if (lead.state == eButterflyTravelling) {
            if (Random(100) < 30) {
                SetButterflyState(eButterflyGathering);
                nextChange_ = 300 + Random(300);
            } else {
                if (GetWeather().GetType() == kRaining) {
                    const int32_t x = 336 + Random(60);
                    const int32_t y = 732 + Random(60);
                    SetButterflyTarget(x, y);
                } else {
                    // The new group point is at most 50 pixels from the second point on each axis,
                    // so the flock drifts over to it.
                    const int32_t x = second_.x - 50 + Random(100);
                    const int32_t y = second_.y - 50 + Random(100);
                    SetButterflyTarget(x, y);
                }
                nextChange_ = 100 + Random(100);
            }
        }
    }
    for (Butterfly& b : butterflies_) {
        b.x += b.vx;
        Bounce(b.x, b.vx);
        b.y += b.vy;
        Bounce(b.y, b.vy);
        // The wing beats on every third update in flight and every 41st at rest. Steering waits
        // for the same beat, so a velocity, or its reversal by Bounce, holds in between.
        const int32_t beat = b.state == eButterflyResting ? 40 : 2;
        if (++b.wingCounter <= beat) continue;
        b.wingCounter = 0;
        // Going over 1 falls back to 0, so the wing is 1 after about a third of the draws: 0 + 1
        // or 1 + 0.
        b.wing += Random(3);
        if (b.wing > 1) b.wing = 0;
        if (b.state == eButterflyTravelling)
            Steer(b, group_.x, group_.y);
        else if (b.state == eButterflyGathering && Random(100) < 50)
            Steer(b, group_.x, group_.y);
    }
}

void CButterflies::DrawButterflies() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const mwkPoint camera = GetCamera().GetPosition();
    mwkFrameStrip* sheet = picture;
    for (int32_t i = 0; i < kButterflyCount; ++i) {
        const Butterfly& b = butterflies_[i];
        if (!b.active) continue;
        // Four frames a colour, two wing positions for each way it faces: colour 3 with wing 1,
        // flying right, is 3 * 4 + 1 + 2 = 15.
        int32_t frame = b.colour * 4 + b.wing;
        if (b.state == eButterflyResting) {
            // Resting, half of them face the other way.
            if (i % 2 == 0) frame += 2;
        } else if (b.vx >= 0) {
            frame += 2;
        }
        screen->DrawFrameScaled(sheet, b.x - camera.x, b.y - camera.y, frame, b.size, true);
    }
}

std::string CButterflies::Dump() const {
    mwkDump d;
    d.Each("butterfly", butterflies_, DumpButterfly);
    d.Record("scratch", scratch_, DumpButterfly);
    d.Field("group", group_).Field("second", second_);
    d.Field("tick", tick_).Field("nextChange", nextChange_);
    return d.Text();
}

// These functions build the flock if there is none, even when called just to reset it or to ask
// about it.
void ResetButterflies() {
    GetButterflies().ResetButterflies();
}

void ReleaseButterflies(int32_t n) {
    GetButterflies().ReleaseButterflies(n);
}

void SetButterflyState(int32_t state) {
    GetButterflies().SetButterflyState(state);
}

void SetButterflyTarget(int32_t x, int32_t y) {
    GetButterflies().SetButterflyTarget(x, y);
}

void SetButterflySecondTarget(int32_t x, int32_t y) {
    GetButterflies().SetButterflySecondTarget(x, y);
}

bool AnyButterflyNear(int32_t x, int32_t y) {
    return GetButterflies().AnyButterflyNear(x, y);
}

void UpdateButterflies() {
    GetButterflies().UpdateButterflies();
}

void DrawButterflies() {
    GetButterflies().DrawButterflies();
}
