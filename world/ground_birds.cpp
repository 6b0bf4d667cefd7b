// The ground birds: they hop and peck in the grass, fly off north when a villager comes near,
// and come back as a new flock when the island is entered again.
#include <cmath>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/draw_queue.h"

namespace {

const mwkRect kFlockRect(1450, 1000, 1800, 1400);
// Draws a flock may spend looking for walkable ground for one bird; the rectangle is grass on
// the island, so running out means the map holds none there and the flock stops.
constexpr int32_t kFlockPointTries = 200;

constexpr int32_t kGroundLayer = 6;
constexpr int32_t kFlyingLayer = 8;
constexpr int32_t kGroundDepthOffset = 25;
constexpr int32_t kFlightTopY = -300;
// Flights aim at y -300 but end here, well short of the target.
constexpr int32_t kGoneAboveY = -20;
constexpr int32_t kShadowDrop = 3;
constexpr int32_t kFlightShadowDrop = 37;

CGroundBirds gGroundBirds;

bool Walkable(int32_t x, int32_t y) {
    return GetCollisionMap().IsWalkableAt(x, y);
}

void DumpBird(mwkDump& d, const GroundBird& b) {
    d.Field("position", b.position).Field("target", b.target).Field("velocity", b.velocity);
    d.Field("active", b.active).Field("grouped", b.grouped).Field("unused", b.unused);
    d.Field("counter", b.counter).Field("frame", b.frame).Field("shade", b.shade);
    d.Field("facing", b.facing).Field("state", b.state).Field("action", b.action);
    d.Field("hopHeight", b.hopHeight);
}

// Anything other than right turns to right.
int32_t Turned(int32_t facing) {
    return facing == eBirdFacingRight ? eBirdFacingLeft : eBirdFacingRight;
}

} // namespace

CGroundBirds& GetGroundBirds() {
    return gGroundBirds;
}

// Built before start-up: no game and no seeded random numbers yet, so no flock to place.
CGroundBirds::CGroundBirds() {
    AddSpawnRect(kFlockRect);
}

void CGroundBirds::LoadGroundBirdImages() {
    birdSheet.Take(eImage_Bird);
    shadowSheet.Take(eImage_BirdShadow);
}

// A bad index gets a spare bird, reset on each such call, so writes through the reference never
// reach a real bird. All bad indexes share that one spare.
GroundBird& CGroundBirds::GetBird(int32_t i) {
    if (i < 0 || i >= kGroundBirdCount) {
        scratch_ = GroundBird();
        return scratch_;
    }
    return birds_[i];
}

const mwkRect& CGroundBirds::GetSpawnRect(int32_t i) const {
    // Static, so that the reference returned for a bad index stays valid after the call.
    static const mwkRect kNone;
    return i >= 0 && i < spawnCount_ ? spawnRects_[i] : kNone;
}

void CGroundBirds::ClearBirds() {
    for (GroundBird& bird : birds_)
        bird = GroundBird();
}

void CGroundBirds::AddSpawnRect(const mwkRect& rect) {
    // A rectangle beyond the capacity is dropped without notice.
    if (spawnCount_ >= kGroundBirdSpawnRects) return;
    spawnRects_[spawnCount_++] = rect;
}

// Birds from before are always cleared, but a new flock comes only in about 15 of 100 resets, and
// only once a game exists and has reached progress stage 1.
void CGroundBirds::ResetGroundBirds() {
    ClearBirds();
    // The list is rebuilt from the one built-in rectangle, so rectangles added since the last
    // reset are gone.
    spawnCount_ = 0;
    AddSpawnRect(kFlockRect);
    if (Random(100) >= 15) return;
    CGameState* state = GetGameStateIfCreated();
    if (!state || state->GetProgressStage() < 1) return;
    const mwkRect& rect = spawnRects_[Random(spawnCount_)];
    // Gives a flock of 5 to 8 birds.
    const int32_t n = 5 + Random(4);
    for (int32_t i = 0; i < n; ++i) {
        bool found = false;
        mwkPoint p;
        for (int32_t tries = 0; tries < kFlockPointTries && !found; ++tries) {
            // The random part is an offset from the left edge, as wide as the rectangle: 1800 -
            // 1450 = 350 values for the built-in one.
            const int32_t dx = Random(rect.right - rect.left);
            const int32_t dy = Random(rect.bottom - rect.top);
            p = mwkPoint(rect.left + dx, rect.top + dy);
            found = Walkable(p.x, p.y);
        }
        // Birds placed before this point stay, so the flock may be smaller than n.
        if (!found) return;
        AddGroundBird(p.x, p.y, true);
    }
}

// Takes the first inactive slot and returns false when all are in use. The point is not checked
// for walkable ground; ResetGroundBirds does that before calling.
bool CGroundBirds::AddGroundBird(int32_t x, int32_t y, bool grouped) {
    for (GroundBird& bird : birds_) {
        if (bird.active) continue;
        bird = GroundBird();
        bird.active = 1;
        bird.grouped = grouped ? 1 : 0;
        bird.position = mwkPoint(x, y);
        // A percentage that DrawGroundBird divides by 100 for the alpha, so 80 draws at 0.8. It
        // gives the birds slightly different looks.
        bird.shade = 80 + Random(40);
        bird.facing = Random(100) > 49 ? eBirdFacingRight : eBirdFacingLeft;
        return true;
    }
    return false;
}

// One update of a bird that is not alarmed. Only x changes on the ground; the hop is a separate
// height that DrawGroundBird subtracts from y.
void CGroundBirds::UpdateOnGround(GroundBird& bird) {
    if (bird.action == eBirdHopping) {
        bird.frame = 0;
        ++bird.counter;
        const float c = static_cast<float>(bird.counter);
        // For counts 1 to 4 this gives 3, 4, 1 and -4 after truncation. The fourth is not above 0
        // and ends the hop, so a full hop takes four updates and moves the bird up to 4 px
        // sideways.
        bird.hopHeight = static_cast<int32_t>(5.0f * c - 1.5f * c * c);
        const int32_t step = bird.facing == eBirdFacingRight ? 1 : -1;
        bird.position.x += step;
        const bool walkable = Walkable(bird.position.x, bird.position.y);
        // Undoes the step off walkable ground; the bird then turns round and can hop away from the
        // edge.
        if (!walkable) bird.position.x -= step;
        if (!walkable || Random(100) < 3) bird.facing = Turned(bird.facing);
        if (bird.hopHeight <= 0) {
            bird.counter = 0;
            bird.action = eBirdIdle;
        }
    } else if (bird.action == eBirdPecking) {
        // Switches between the two ground frames about once in 33 updates, so the head stays down
        // or up for a while.
        if (Random(100) < 3) bird.frame = bird.frame == 0 ? 1 : 0;
    }
    // Runs after any action, so a new one is picked about every 20 updates and may be the same
    // again. The random number is stored as the action itself, so the action values have to match
    // 0 to 2.
    if (Random(100) < 5) bird.action = Random(3);
}

void CGroundBirds::UpdateGroundBirds() {
    for (GroundBird& bird : birds_) {
        if (!bird.active) continue;
        switch (bird.state) {
        case eBirdOnGround:
            UpdateOnGround(bird);
            break;
        case eBirdAlarmed:
            // An alarmed bird waits for this chance, about 20 updates on average, so a flock
            // alarmed in one call leaves one by one.
            if (Random(100) < 5) {
                bird.state = eBirdFlying;
                const int32_t tx = 300 + Random(1000);
                bird.target = mwkPoint(tx, kFlightTopY);
                // One hundredth of the way per update, in whole pixels. From (1600, 1200) to (900,
                // -300) the velocity is (-7, -15). It is set once and not corrected on the way.
                bird.velocity = mwkPoint((bird.target.x - bird.position.x) / 100,
                                         (bird.target.y - bird.position.y) / 100);
                bird.facing = bird.velocity.x > 0 ? eBirdFacingRight : eBirdFacingLeft;
            }
            break;
        case eBirdFlying:
            bird.position += bird.velocity;
            // Frees the slot once the bird is above the top edge. Starting at y 1200 with -15 an
            // update, that is the 82nd update, at y -30.
            if (bird.position.y < kGoneAboveY) bird.active = 0;
            // The wing frame changes every third update, so the four frames take 12 updates.
            if (++bird.counter > 2) {
                bird.counter = 0;
                if (++bird.frame == 4) bird.frame = 0;
            }
            break;
        default:
            break;
        }
    }
}

// Birds in the air get a higher layer and a fixed depth, so their y plays no part; birds on the
// ground, alarmed ones included, sort by y plus 25 among the other things on their layer.
void CGroundBirds::QueueGroundBirdDraws() {
    for (int32_t i = 0; i < kGroundBirdCount; ++i) {
        const GroundBird& bird = birds_[i];
        if (!bird.active) continue;
        if (bird.state == eBirdFlying)
            AddToDrawQueue(eDrawGroundBird, i, kFlyingLayer, 0);
        else
            AddToDrawQueue(eDrawGroundBird, i, kGroundLayer, bird.position.y + kGroundDepthOffset);
    }
}

void CGroundBirds::DrawGroundBird(int32_t index) {
    if (index < 0 || index >= kGroundBirdCount) return;
    const GroundBird& bird = birds_[index];
    const float alpha = static_cast<float>(bird.shade) / 100.0f;
    const mwkPoint p = bird.position;
    mwkFrameStrip* body = birdSheet;
    mwkFrameStrip* shadow = shadowSheet;
    if (bird.state == eBirdFlying) {
        // In flight, right-facing birds use sheet frames 4 to 7 and left-facing ones 8 to 11,
        // counting the 4 added below. On the ground it is 0 and 1 for right, 2 and 3 for left.
        const int32_t base = bird.facing == eBirdFacingLeft ? 4 : 0;
        // The shadow is drawn before the body so that the body covers it.
        DrawFrameAtWorldPosition(shadow, p.x, p.y + kFlightShadowDrop, 0, alpha);
        DrawFrameAtWorldPosition(body, p.x, p.y, base + bird.frame + 4, alpha);
        return;
    }
    const int32_t base = bird.facing == eBirdFacingLeft ? 2 : 0;
    const int32_t y = p.y - bird.hopHeight;
    DrawFrameAtWorldPosition(shadow, p.x, y + kShadowDrop, 0, alpha);
    DrawFrameAtWorldPosition(body, p.x, y, base + bird.frame, alpha);
}

// Returns how many birds were alarmed. Only a bird still on the ground can set this off, so
// calling it again near birds already alarmed changes nothing.
int32_t CGroundBirds::ScareGroundBirds(int32_t x, int32_t y, int32_t radius) {
    int32_t alarmed = 0;
    for (int32_t i = 0; i < kGroundBirdCount; ++i) {
        GroundBird& bird = birds_[i];
        if (!bird.active || bird.state != eBirdOnGround) continue;
        // Widened to 64 bits so that squaring far-apart coordinates cannot overflow.
        const int64_t dx = int64_t{bird.position.x} - x;
        const int64_t dy = int64_t{bird.position.y} - y;
        const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        // The distance has to be strictly less, so a radius of 0 alarms no bird.
        if (!(distance < static_cast<float>(radius))) continue;
        if (!bird.grouped) {
            bird.state = eBirdAlarmed;
            ++alarmed;
            continue;
        }
        // The flock goes up together, also a member that is already in the air.
        for (int32_t j = i; j < kGroundBirdCount; ++j) {
            GroundBird& member = birds_[j];
            if (!member.active || !member.grouped) continue;
            member.state = eBirdAlarmed;
            ++alarmed;
        }
        return alarmed;
    }
    return alarmed;
}

std::string CGroundBirds::Dump() const {
    mwkDump d;
    d.Each("bird", birds_, DumpBird);
    // The spare bird is included because GetBird hands it out for writing, which makes it part of
    // the state.
    d.Record("scratch", scratch_, DumpBird);
    d.Field("spawnRects", spawnRects_).Field("spawnCount", spawnCount_);
    return d.Text();
}

// The plain functions from here on pass their arguments unchanged to the one global flock.
void LoadGroundBirdImages() {
    GetGroundBirds().LoadGroundBirdImages();
}

void ResetGroundBirds() {
    GetGroundBirds().ResetGroundBirds();
}

void UpdateGroundBirds() {
    GetGroundBirds().UpdateGroundBirds();
}

void QueueGroundBirdDraws() {
    GetGroundBirds().QueueGroundBirdDraws();
}

void DrawGroundBird(int index) {
    GetGroundBirds().DrawGroundBird(index);
}

int32_t ScareGroundBirds(int32_t x, int32_t y, int32_t radius) {
    return GetGroundBirds().ScareGroundBirds(x, y, radius);
}

bool AddGroundBird(int32_t x, int32_t y, bool grouped) {
    return GetGroundBirds().AddGroundBird(x, y, grouped);
}
