// The hummingbird: now and then it flies in over the screen, shrinks into the island, visits a
// few perches of one flowering spot and leaves east; the visit puts that spot's timed state on.
#include <cstdlib>
#include <memory>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/timed_state_ids.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/island_world.h"

namespace {

// The size the bird shrinks to for the visit. SetPerchPoint scales its offsets by it too.
constexpr int32_t kPerchSize = 60; // per cent, once it is over the island
constexpr int32_t kVisitPerches = 3;
// An island x, not a screen x. While it is more than 300 away the bird keeps SteerToward's fastest
// step, so it does not slow down before x 2200.
constexpr int32_t kLeaveX = 2500;

std::unique_ptr<CHummingbirds> gHummingbirds;

int32_t Sign(int32_t d) {
    return (d > 0) - (d < 0);
}

} // namespace

// The bird is built on first use, which also takes its picture. After FreeHummingbirds the next
// call builds a new one, so a reference kept across the free must not be used.
CHummingbirds& GetHummingbirds() {
    if (!gHummingbirds) gHummingbirds = std::make_unique<CHummingbirds>();
    return *gHummingbirds;
}

void FreeHummingbirds() {
    gHummingbirds.reset();
}

// An index out of range gets a shared default perch, so the returned reference has something to
// point at in either case.
const FlowerPerch& CHummingbirds::GetFlowerPerch(int32_t i) const {
    static const FlowerPerch kNone;
    return i >= 0 && i < kFlowerPerches ? perches_[i] : kNone;
}

CHummingbirds::CHummingbirds() {
    picture.Take(eImage_Hummingbirdstrip);
    ResetHummingbirds();
}

// Clearing present is what stops updates and drawing. The chosen flower and its perches stay as
// they were.
void CHummingbirds::ResetHummingbirds() {
    bird_.present = 0;
    bird_.position = mwkPoint(900, 0);
    bird_.velocity = mwkPoint(0, 0);
    bird_.target = mwkPoint(900, 0);
    bird_.size = 100;
    bird_.state = eHummingbirdLeaving;
}

// Picks at random among the spots whose timed state is off; if none is, it changes nothing. The
// spot number is added both to the first state id and to the first zone id, so the two runs of ids
// must keep the same order.
void CHummingbirds::StartHummingbirdVisit() {
    int32_t idle[kFlowerSpots];
    int32_t count = 0;
    for (int32_t j = 0; j < kFlowerSpots; ++j)
        if (!IsTimedStateActive(eTimedStateFirstFlowerVisited + j)) idle[count++] = j;
    if (count == 0) return;
    flower_ = idle[Random(count)];
    CCollisionMap& map = GetCollisionMap();
    for (int32_t i = 0; i < kVisitPerches; ++i) {
        const mwkPoint p = map.RandomPointInZone(eSpotFirstFlower + flower_, false);
        perches_[i].x = p.x;
        perches_[i].y = p.y;
    }
    Hummingbird& b = bird_;
    const bool fromRight = Random(2) == 0;
    const int32_t y = Random(550);
    b.present = 1;
    // Position and target are screen points while the bird arrives; the target lies at x 225..524
    // and y 60..209.
    b.position = mwkPoint(fromRight ? 900 : -100, y);
    b.velocity = mwkPoint(0, 0);
    b.row = 0;
    b.size = 100;
    b.targetSize = 100;
    b.sizeF = 100.0f;
    b.state = eHummingbirdArriving;
    b.hoverCountdown = 30;
    b.facing = fromRight ? 1 : 0;
    const int32_t tx = 225 + Random(300);
    const int32_t ty = 60 + Random(150);
    b.target = mwkPoint(tx, ty);
    b.arrived = 0;
    b.hoverCount = 0;
    b.rounds = 2 + Random(3);
    b.speed = 100 + 10 * Random(7);
}

// Sets the velocity for the next update, each axis on its own: the step shrinks with the distance
// left, from 10..12 beyond 300 down to 1 within 5. On target the sign is 0, so that axis stops.
void CHummingbirds::SteerToward(mwkPoint target) {
    Hummingbird& b = bird_;
    int32_t* velocity[2] = {&b.velocity.x, &b.velocity.y};
    const int32_t distance[2] = {target.x - b.position.x, target.y - b.position.y};
    for (int32_t axis = 0; axis < 2; ++axis) {
        const int32_t d = distance[axis];
        const int32_t far = std::abs(d);
        int32_t magnitude = 1;
        if (far > 300)
            magnitude = 10 + Random(3);
        else if (far > 150)
            magnitude = 7 + Random(3);
        else if (far > 30)
            magnitude = 5 + Random(2);
        else if (far > 5)
            magnitude = 3 - Random(2);
        if (!b.arrived) {
            // Speed is a per cent and must stay at 100 or more: at 90 the smallest step would be 1
            // * 90 / 100 = 0 and the bird would stop short, yet count as arrived.
            magnitude = magnitude * b.speed / 100;
            if (magnitude > far) magnitude = far;
        }
        *velocity[axis] = Sign(d) * magnitude;
    }
    const bool hovering = b.state == eHummingbirdArriving || b.state == eHummingbirdVisiting;
    if (hovering && b.velocity.x == 0 && b.velocity.y == 0) b.arrived = 1;
}

void CHummingbirds::SetPerchPoint() {
    Hummingbird& b = bird_;
    const FlowerPerch& entry = perches_[b.perchIndex];
    b.facing = entry.facing;
    const int32_t along = b.facing == 1 ? 45 : 5;
    // The offset from flower to bird shrinks with the bird, so targetSize must be set first. At
    // size 60 a perch with facing 1 gives (x - 27, y - 14), another facing (x - 3, y - 14).
    b.perch = mwkPoint(entry.x - along * b.targetSize / 100, entry.y - 24 * b.targetSize / 100);
    b.hoverCount = 0;
}

void CHummingbirds::Leave() {
    Hummingbird& b = bird_;
    b.state = eHummingbirdLeaving;
    const int32_t ty = Random(220);
    b.target = mwkPoint(kLeaveX, ty);
    b.hoverCountdown = 60 + 30 * Random(10);
    b.speed = 120 + 10 * Random(4);
    // Brings back the speed scaling in SteerToward, which a bird that has arrived goes without.
    b.arrived = 0;
}

void CHummingbirds::UpdateHummingbirds(int32_t, int32_t) {
    Hummingbird& b = bird_;
    if (!b.present) return;
    if (b.size > b.targetSize) {
        // The float keeps the half steps that the whole-number size would lose. From 100 to 60
        // takes 27 updates; the last reaches 59.5 and is held at 60.
        b.sizeF -= 1.5f;
        b.size = static_cast<int32_t>(b.sizeF);
        if (b.size < b.targetSize) b.size = b.targetSize;
    }
    b.position += b.velocity;
    switch (b.state) {
    case eHummingbirdArriving:
        SteerToward(b.target);
        // The countdown runs only while the bird is exactly on its target, so it hovers there for
        // 30 updates before going on.
        if (b.position.x == b.target.x && b.position.y == b.target.y && --b.hoverCountdown <= 0) {
            // Over the island from here on: its position becomes an island point.
            b.targetSize = kPerchSize;
            b.sizeF = static_cast<float>(b.size);
            // Drawing subtracts the camera once the state is visiting, so adding it here keeps the
            // bird at the same place on the screen.
            b.position += GetCamera().GetPosition();
            b.state = eHummingbirdVisiting;
            b.perchIndex = 0;
            SetPerchPoint();
            b.arrived = 0;
            b.rounds = 2 + Random(3);
            b.speed = 100 + 10 * Random(7);
        }
        break;
    case eHummingbirdVisiting: {
        // Drawn anew in each update, so the wait varies: a hover count of 21 moves on one time in
        // three, 31 two times in three and 41 for certain. The count grows in DrawHummingbirds, so
        // without drawing the bird would never move on.
        const int32_t patience = 20 + 10 * Random(3);
        if (b.hoverCount > patience) {
            const FlowerPerch& entry = perches_[b.perchIndex];
            // A perch with a successor is followed by it nine times in ten; otherwise the bird
            // goes back to the first perch and one round is used up.
            if (entry.next && b.perchIndex < kFlowerPerches - 1 && Random(100) < 90) {
                ++b.perchIndex;
            } else {
                b.perchIndex = 0;
                b.arrived = 0;
                --b.rounds;
            }
            SetPerchPoint();
        }
        if (b.rounds > 0) {
            SteerToward(b.perch);
        } else {
            StartTimedState(eTimedStateFirstFlowerVisited + flower_);
            Leave();
        }
        break;
    }
    case eHummingbirdLeaving:
        SteerToward(b.target);
        break;
    default:
        break;
    }
}

void CHummingbirds::DrawHummingbirds() {
    Hummingbird& b = bird_;
    if (!b.present) return;
    mwkPoint p = b.position;
    if (b.state == eHummingbirdVisiting || b.state == eHummingbirdLeaving)
        p -= GetCamera().GetPosition();
    // A row has four frames, 0 and 1 for facing left, 2 and 3 for facing right. Flight uses the
    // first of a pair; hovering switches between both.
    int32_t frame = b.row * 4;
    const bool still = b.velocity.x == 0 && b.velocity.y == 0;
    if (!b.arrived && !still) {
        const bool leftward = b.velocity.x < 0 || (b.velocity.x == 0 && b.facing == 0);
        if (!leftward) frame += 2;
    } else {
        int32_t wing = 1;
        int32_t shift = 0;
        // The hover count runs here, with or without a screen to draw on.
        if (still) {
            if (b.state == eHummingbirdVisiting) {
                // Ten draws make one cycle: t 0..5 hovers, t 6..9 dips, by 3 pixels at size 60.
                const int32_t t = b.hoverCount % 10;
                ++b.hoverCount;
                if (t > 5) {
                    // A dip toward the flower.
                    wing = 0;
                    shift = b.size * 5 / 100;
                }
            } else if (b.state == eHummingbirdArriving && b.hoverCountdown % 10 < 5) {
                b.facing = b.facing == 0 ? 1 : 0; // it looks around
            }
        }
        frame += wing;
        if (b.facing == 0) {
            p.x -= shift;
        } else {
            frame += 2;
            p.x += shift;
        }
    }
    if (mwkScreen* screen = GetScreen())
        screen->DrawFrameScaled(picture, p.x, p.y, frame, b.size, false);
}

// Hover count and facing also change while drawing, so a dump depends on the draws made as well as
// the updates.
std::string CHummingbirds::Dump() const {
    const Hummingbird& b = bird_;
    mwkDump d;
    d.Field("position", b.position).Field("velocity", b.velocity).Field("target", b.target);
    d.Field("perch", b.perch).Field("row", b.row).Field("size", b.size);
    d.Field("targetSize", b.targetSize).Field("sizeF", b.sizeF);
    d.Field("perchIndex", b.perchIndex).Field("facing", b.facing).Field("arrived", b.arrived);
    d.Field("hoverCount", b.hoverCount).Field("rounds", b.rounds);
    d.Field("hoverCountdown", b.hoverCountdown).Field("speed", b.speed);
    d.Field("state", b.state).Field("present", b.present).Field("flower", flower_);
    d.Each("perch", perches_, [](mwkDump& perch, const FlowerPerch& p) {
        perch.Field("x", p.x).Field("y", p.y).Field("facing", p.facing).Field("next", p.next);
    });
    return d.Text();
}

void ResetHummingbirds() {
    GetHummingbirds().ResetHummingbirds();
}

void StartHummingbirdVisit() {
    GetHummingbirds().StartHummingbirdVisit();
}

void UpdateHummingbirds(int32_t mouseX, int32_t mouseY) {
    GetHummingbirds().UpdateHummingbirds(mouseX, mouseY);
}

void DrawHummingbirds() {
    GetHummingbirds().DrawHummingbirds();
}
