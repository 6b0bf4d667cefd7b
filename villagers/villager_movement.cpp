// What the actions do to a villager's body: walks and path walks, wandering, swimming, jumps
// and climbs, postures, mating, healing and meditation, the hand's pick-up and release.
// Speeds are hundredths of a pixel per frame; positions island pixels.
#include <cmath>
#include <cstdlib>

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "villagers/behavior_registry.h"
#include "villagers/villager.h"
#include "villagers/villager_decisions.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "villagers/walk_triggers.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/weather.h"

namespace {

constexpr int32_t kTopicMedicine = 4;
constexpr int32_t kTopicRunning = 38;
// A speed is shared between both axes: 300 moves three pixels a frame in all, while 40 needs about
// two and a half frames for one pixel.
constexpr int32_t kRunSpeed = 300;
constexpr int32_t kSlowSpeed = 40;
// Storing this in a walk's counter makes the next Reaim fire at once, as it adds one and tests for
// more than 10. After firing, the counter restarts at 0, so later aims come on every 11th call.
constexpr int32_t kReaimFrames = 11;
constexpr int32_t kDefaultJumpHeight = 30;
constexpr int32_t kWeatherRaining = 2;
constexpr int32_t kWeatherStormy = 3;
constexpr int32_t kMateFrames = 30;
constexpr int32_t kCuredSitSeconds = 15;
constexpr int32_t kMeditationCheckFrames = 15;
// Must stay a multiple of kMeditationCheckFrames, since ContinueMeditation tests it only on check
// frames; 450 is the 30th check.
constexpr int32_t kMeditationRainbowFrames = 450;

// Rows are indexed by postureKind, so inserting one in the middle would shift the meaning of the
// kinds after it.
struct PostureRow {
    int32_t body;
    int32_t facing; // -2 random, -1 none
};
constexpr PostureRow kPostures[] = {
    {2, -2}, {32, 3}, {40, 6}, {36, 4}, {-1, -1}, {1, -2}, {36, 4}, {40, 6}, {36, 4},
    {41, 1}, {42, 0}, {43, 1}, {44, 2}, {45, 3},  {46, 6}, {47, 4}, {48, 6}, {0, 0},
};
constexpr int32_t kPostureCount = static_cast<int32_t>(std::size(kPostures));

// The point (0, 0) stands for "no target": such a walk is neither re-aimed nor counted as arrived.
bool HasTarget(const VillagerAction& a) {
    return a.argument[1] != 0 || a.argument[2] != 0;
}

// The box is inclusive, five pixels wide and high around the target, so a walker need not hit the
// exact pixel.
bool Within2(mwkPoint p, int32_t tx, int32_t ty) {
    return p.x >= tx - 2 && p.x <= tx + 2 && p.y >= ty - 2 && p.y <= ty + 2;
}

bool SameCell(mwkPoint a, mwkPoint b) {
    return CCollisionMap::PixelToCell(a.x, a.y) == CCollisionMap::PixelToCell(b.x, b.y);
}

int32_t GroundAt(int32_t x, int32_t y) {
    return GetCollisionMap().GetGroundTypeAt(x, y);
}

// The cast cuts toward zero, so a height between -1 and 0 still reads as 0 and the jump lasts a
// frame longer. With v = 13.42 (height 30), t = 4 gives 29, t = 9 gives 0 and t = 10 gives -15.
int32_t JumpHeight(float v, int32_t t) {
    const float tf = static_cast<float>(t);
    return static_cast<int32_t>(v * tf - 1.5f * tf * tf);
}

// sqrt(6h); a height below 0 jumps as 0.
float LaunchSpeed(int32_t height) {
    // The arc in JumpHeight peaks at v * v / 6, so this speed makes the peak equal the wanted
    // height: 30 gives about 13.42.
    return std::sqrt(6.0f * static_cast<float>(height < 0 ? 0 : height));
}

void QueueIslandTip(int32_t tip) {
    GetProgressionServices().QueueTip(tip, 0, false);
}

} // namespace

// --- Looks and postures ---

void CVillager::RandomIdleLook() {
    postureKind = 0;
    bodyCell = Random(5);
    facing = Random(4);
    headCell = facing;
}

void CVillager::StartNothing() {
    velocityX = velocityY = 0;
    animation.StopAnimation();
    SetCaptionById(eSayNothing);
}

// The animation table may refuse a head for the current facing; the old head then stays, so set
// facing before calling this.
bool CVillager::TrySetHeadCell(int32_t cell) {
    if (!CAnimationTable::HeadSuitsFacing(cell, facing)) return false;
    headCell = cell;
    return true;
}

// Puts the villager in a still pose from kPostures. It also zeroes stepCounter, so an action that
// counts its frames there would start over if it called this midway.
void CVillager::SetPosture(int32_t kind, int32_t newFacing, int32_t head) {
    velocityX = velocityY = 0;
    stepCounter = 0;
    animation.StopAnimation();
    if (kind < 0 || kind >= kPostureCount) kind = 0;
    postureKind = kind;
    bodyCell = kPostures[kind].body;
    // The order matters: -1 takes the row's facing, which may itself be -2 and is then drawn at
    // random. A caller may also pass -2 directly. The head is chosen last because it depends on
    // the final facing.
    if (newFacing == -1) newFacing = kPostures[kind].facing;
    if (newFacing == -2) newFacing = CAnimationTable::RandomFacing();
    if (newFacing >= 0) facing = newFacing; // indoors keeps the facing it had
    if (head == -1 || head == -2)
        headCell = CAnimationTable::PickHeadForFacing(facing, false);
    else
        TrySetHeadCell(head);
}

void CVillager::ContinueIdleHead() {
    // These kinds hold their head still; in the others about one call in twenty turns it.
    if (postureKind == 1 || postureKind == 5 || postureKind == 9) return;
    if (Random(100) <= 4) headCell = CAnimationTable::PickHeadForFacing(facing, false);
}

void CVillager::PlayStillAnimation(int32_t anim) {
    velocityX = velocityY = 0;
    animation.PlayAnimation(anim, false, 0.0f);
}

// --- Movement arithmetic ---

void CVillager::NormaliseSpeed(float speed) {
    // Speed is measured as the sum of both axes, not as the true length, so a diagonal walk covers
    // less ground than a straight one. For example (30, -10) at speed 300 has a sum of 40 and
    // becomes (225, -75). A zero velocity stays zero, and the 1 only avoids dividing by zero.
    float s = static_cast<float>(std::abs(velocityX) + std::abs(velocityY));
    if (s == 0.0f) s = 1.0f;
    velocityX = static_cast<int32_t>(static_cast<float>(velocityX) * speed / s);
    velocityY = static_cast<int32_t>(static_cast<float>(velocityY) * speed / s);
}

// The offset from the feet, not from x and y, serves as the direction and is then scaled. Standing
// exactly on the target gives a zero velocity.
void CVillager::SetVelocityToward(int32_t tx, int32_t ty, int32_t speed) {
    const mwkPoint feet = GetFeetPos();
    velocityX = tx - feet.x;
    velocityY = ty - feet.y;
    NormaliseSpeed(static_cast<float>(speed));
}

// Facing 0 is right and up, 1 right and down, 2 left and down, 3 left and up. Zeros fall to the
// first branch that fits, so a zero velocity faces 1 and a straight upward one faces 3.
void CVillager::FaceVelocity() {
    if (velocityX >= 0 && velocityY >= 0)
        facing = 1;
    else if (velocityX <= 0 && velocityY >= 0)
        facing = 2;
    else if (velocityX <= 0 && velocityY <= 0)
        facing = 3;
    else
        facing = 0;
    headCell = facing;
}

// Whole pixels move the villager and the rest is carried over, or slow walkers would stand still:
// at 40 a frame the remainder goes 40, 80, 120, which moves one pixel and leaves 20. Negative
// values cut toward zero in the same way.
void CVillager::ApplyVelocity() {
    remainderX += velocityX;
    x += remainderX / 100;
    remainderX -= (remainderX / 100) * 100;
    remainderY += velocityY;
    y += remainderY / 100;
    remainderY -= (remainderY / 100) * 100;
}

void CVillager::SetWalkAnimationSpeed() {
    // Past a total speed of 179 the divisor is 0 or negative: one frame per update.
    const int32_t d = (75 - (std::abs(velocityX) + std::abs(velocityY))) / 15 + 7;
    animation.SetAnimationSpeed(d > 0 ? 1.0f / static_cast<float>(d) : 1.0f);
}

void CVillager::MakeFootsteps() {
    int32_t ox = 0, oy = 0;
    bool found = true;
    // The key joins facing and body cell, so 103 is facing 1 with cell 3. Two cells in each facing
    // leave a mark; the offsets place it and are scaled by age below.
    switch (facing * 100 + bodyCell) {
    case 1:
        ox = 5, oy = 60;
        break;
    case 4:
        ox = 7, oy = 63;
        break;
    case 103:
        ox = 10, oy = 56;
        break;
    case 107:
        ox = 10, oy = 55;
        break;
    case 203:
        ox = 21, oy = 55;
        break;
    case 207:
        ox = 23, oy = 56;
        break;
    case 300:
        ox = 23, oy = 60;
        break;
    case 304:
        ox = 25, oy = 58;
        break;
    default:
        found = false;
        break;
    }
    if (!found) return;
    const float s = GetAgeScale();
    const int32_t px = x + static_cast<int32_t>(static_cast<float>(ox) * s);
    const int32_t py = y + static_cast<int32_t>(static_cast<float>(oy) * s);
    const int32_t ground = GroundAt(px, py);
    if (ground == eGroundRaisesEffects)
        SpawnEffect(eEffectFootprints, px, py, 5, false, eEffectMotionNone, 3, false);
    else if (ground == eGroundWading && Random(100) < 60)
        SpawnEffect(eEffectRipple, px - 25, py - 25, 1, false, eEffectMotionNone, 1, false);
}

void CVillager::MakeDust() {
    // About one call in fifty goes on, and the ground must be of the kind that raises effects.
    if (Random(1000) >= 20) return;
    const mwkPoint feet = GetFeetPos();
    if (GroundAt(feet.x, feet.y) != eGroundRaisesEffects) return;
    const int32_t px = x + Random(35) - 10;
    const int32_t py = y + Random(15) + 40;
    const int32_t weather = GetWeather().GetType();
    if (weather == kWeatherRaining || weather == kWeatherStormy) return;
    SpawnEffect(eEffectDust, px, py, 1, false, eEffectMotionRise, 6, false);
}

// --- Walks ---

void CVillager::StartWalk(VillagerAction& a) {
    // Feet left on a blocked cell (a scatter, a load) would find no path from there.
    const mwkPoint feet = GetFeetPos();
    const CCollisionMap& map = GetCollisionMap();
    if (map.IsCellBlockedAt(feet.x, feet.y)) {
        const mwkPoint free = map.NearestFreePoint(feet.x, feet.y, IsNotChild(), true);
        SetFeetPos(free.x, free.y);
    }
    int32_t speed = a.argument[0];
    // Children run unless they dislike it, as do villagers who like running, but sickness keeps
    // the requested speed. The next test comes second so that old age or a dislike of running
    // overrides all of this.
    if (!physiology.IsSick() && ((IsChild() && !Dislikes(kTopicRunning)) || Likes(kTopicRunning)))
        speed = kRunSpeed;
    if (identity.IsElderly() || Dislikes(kTopicRunning)) speed = kSlowSpeed;
    a.argument[0] = speed; // the re-aims and a path walk keep it
    SetVelocityToward(a.argument[1], a.argument[2], speed);
    FaceVelocity();
    a.argument[3] = kReaimFrames;
    animation.PlayAnimation(eAnimWalkNE, false, 0.0f);
}

namespace {

// Aiming again from the actual feet corrects the drift that whole-number velocities build up. It
// uses the speed kept in argument[0] and counts calls in argument[3].
void Reaim(CVillager& v, VillagerAction& a) {
    if (!HasTarget(a)) return;
    if (++a.argument[3] > 10) {
        v.SetVelocityToward(a.argument[1], a.argument[2], a.argument[0]);
        v.FaceVelocity();
        a.argument[3] = 0;
    }
}

// True when the action popped.
bool Arrived(CVillager& v, VillagerAction& a) {
    // Snaps the feet to the exact target before popping, so what follows starts from the precise
    // point. Callers must return at once on true, since their action has ended.
    if (!HasTarget(a) || !Within2(v.GetFeetPos(), a.argument[1], a.argument[2])) return false;
    v.SetFeetPos(a.argument[1], a.argument[2]);
    v.actions.PopAction(true);
    return true;
}

// Off the island's range the queue ends and the villager is put back inside.
void KeepInBounds(CVillager& v) {
    // Clearing the queue ends the running action too, so callers do not touch it after this call.
    if (v.x <= 1 || v.x >= 2000) {
        v.ClearActions();
        v.x = v.x <= 1 ? 2 : 1999;
    }
    if (v.y < 1 || v.y >= 2000) {
        v.ClearActions();
        v.y = v.y < 1 ? 2 : 1999;
    }
}

void AfterStep(CVillager& v) {
    if (v.remainderX != 0 || v.remainderY != 0) v.MakeFootsteps();
    v.SetWalkAnimationSpeed();
}

// The pending step when the next cell holds a walk trigger: the trigger runs and the villager
// is put back by the step, its remainders kept.
// A walk that a trigger inserted itself is not stopped by its own trigger again, or the
// walker would be put back onto the ledge on every frame.
bool RanWalkTrigger(CVillager& v, mwkPoint next) {
    // Works on the remainders PendingPoint has just filled, before the step is taken. On true the
    // frame is finished and the caller must leave its action alone.
    const int32_t zoneC = GetCollisionMap().GetZoneCAt(next.x, next.y);
    if (zoneC == 0 || IsTriggerWalk(v.actions.entries[0])) return false;
    GetWalkTriggers().RunWalkTrigger(v, zoneC);
    v.x -= v.remainderX / 100;
    v.y -= v.remainderY / 100;
    KeepInBounds(v);
    AfterStep(v);
    return true;
}

// Spends the whole pixels already waiting in the remainders; unlike ApplyVelocity it adds no
// velocity, so the caller must have done that first.
void TakeStep(CVillager& v) {
    v.x += v.remainderX / 100;
    v.remainderX -= (v.remainderX / 100) * 100;
    v.y += v.remainderY / 100;
    v.remainderY -= (v.remainderY / 100) * 100;
}

// Adds this frame's velocity to the remainders and tells where the feet would land, without moving
// them. Because it changes state, call it once a frame, with TakeStep to follow if the way is
// clear.
mwkPoint PendingPoint(CVillager& v) {
    v.remainderX += v.velocityX;
    v.remainderY += v.velocityY;
    const mwkPoint feet = v.GetFeetPos();
    return {feet.x + v.remainderX / 100, feet.y + v.remainderY / 100};
}

} // namespace

void CVillager::ContinueWalkToPoint(VillagerAction& a) {
    // The walk goes straight only while it stays in its starting cell; the first step into another
    // cell hands over to a path walk. Arrival is tested first, so a target in the same cell needs
    // no path search.
    Reaim(*this, a);
    if (Arrived(*this, a)) return;
    const mwkPoint feet = GetFeetPos();
    const mwkPoint next = PendingPoint(*this);
    if (RanWalkTrigger(*this, next)) return;
    if (!SameCell(feet, next)) {
        // The first crossing into another cell finds the whole way at once.
        const int32_t speed = a.argument[0];
        // No way to the target drops the whole queue, since later actions may count on being
        // there.
        if (!walkPath.FindPath(feet.x, feet.y, a.argument[1], a.argument[2], IsNotChild())) {
            ClearActions();
            return;
        }
        // The speed was copied before the queue changed, and the walk to start is fetched anew
        // from actions.Current() rather than through the old reference.
        actions.QueueWalkPath(feet.x, feet.y, speed);
        StartWalk(actions.Current());
        return;
    }
    TakeStep(*this);
    KeepInBounds(*this);
    AfterStep(*this);
}

void CVillager::ContinueWalkByOffset(VillagerAction& a) {
    // Walks in a straight line with no path search: a blocked cell, or deep water for a child,
    // just ends this one action and leaves the rest of the queue to run.
    Reaim(*this, a);
    if (Arrived(*this, a)) return;
    const mwkPoint next = PendingPoint(*this);
    const CCollisionMap& map = GetCollisionMap();
    if (map.IsCellBlockedAt(next.x, next.y) ||
        (IsChild() && map.GetGroundTypeAt(next.x, next.y) == eGroundDeepWater)) {
        actions.PopAction(true);
        return;
    }
    if (RanWalkTrigger(*this, next)) return;
    TakeStep(*this);
    KeepInBounds(*this);
    AfterStep(*this);
}

void CVillager::ContinuePathWalk(VillagerAction& a) {
    // Near the current path point the next one is loaded into the action, and the full counter
    // makes the Reaim below turn toward it in the same frame. Only a finished path pops the
    // action; the point (-1, -1) clears the queue.
    if (HasTarget(a) && Within2(GetFeetPos(), a.argument[1], a.argument[2])) {
        if (walkPath.IsPathFinished()) {
            actions.PopAction(true);
            return;
        }
        const mwkPoint p = walkPath.NextPathPoint();
        if (p.x == -1 && p.y == -1) {
            ClearActions();
            return;
        }
        a.argument[1] = p.x;
        a.argument[2] = p.y;
        a.argument[3] = kReaimFrames;
    }
    Reaim(*this, a);
    const mwkPoint before = GetFeetPos();
    ApplyVelocity();
    const mwkPoint after = GetFeetPos();
    // No overshooting the point: the step is cut at the target's line.
    if (std::abs(after.x - before.x) > std::abs(a.argument[1] - before.x)) {
        // At x = 101 with the target at 103, a step to 104 is cut back to 103. The y just reached
        // is kept here and gets its own cut below, and the full counter turns the walker on the
        // next frame.
        SetFeetPos(a.argument[1], after.y);
        a.argument[3] = kReaimFrames;
    }
    const mwkPoint cut = GetFeetPos();
    if (std::abs(cut.y - before.y) > std::abs(a.argument[2] - before.y)) {
        SetFeetPos(cut.x, a.argument[2]);
        a.argument[3] = kReaimFrames;
    }
    AfterStep(*this);
}

// --- Wandering and swimming ---

void CVillager::StartWander(VillagerAction& a) {
    int32_t speed = a.argument[0];
    if (IsChild()) speed = kRunSpeed;
    a.argument[0] = speed;
    int32_t dx = 75 + Random(1500);
    int32_t dy = 75 + Random(1500);
    if (Random(50) < 25) dx = -dx;
    if (Random(50) < 25) dy = -dy;
    a.argument[1] = dx;
    a.argument[2] = dy;
    SetVelocityToward(dx, dy, speed);
    NormaliseSpeed(static_cast<float>(speed));
    FaceVelocity();
    animation.PlayAnimation(eAnimWalkNE, false, 0.0f);
}

void CVillager::ContinueWander(VillagerAction& a) {
    const int32_t speed = a.argument[0];
    const CCollisionMap& map = GetCollisionMap();
    bool bounceX = false, bounceY = false;
    mwkPoint feet = GetFeetPos();
    // Each axis is tested and moved alone, so a villager blocked sideways can still slide up or
    // down. A blocked axis stays put and turns its pending remainder round. Nothing here pops the
    // action.
    remainderX += velocityX;
    if (map.IsCellBlockedAt(feet.x + remainderX / 100, feet.y)) {
        remainderX = -remainderX;
        bounceX = true;
    } else {
        x += remainderX / 100;
        remainderX -= (remainderX / 100) * 100;
    }
    feet = GetFeetPos();
    remainderY += velocityY;
    if (map.IsCellBlockedAt(feet.x, feet.y + remainderY / 100)) {
        remainderY = -remainderY;
        bounceY = true;
    } else {
        y += remainderY / 100;
        remainderY -= (remainderY / 100) * 100;
    }
    // The random values only set a new slant, with x turned away from the obstacle; NormaliseSpeed
    // at the end restores the wanted speed. Facing is set by hand to match the new signs.
    if (bounceX || x <= 1 || x >= 2000) {
        velocityY = 10 + Random(75);
        if (Random(2) == 1) velocityY = -velocityY;
        if (velocityX > 0) {
            velocityX = -(10 + Random(75));
            facing = velocityY > 0 ? 2 : 3;
        } else {
            velocityX = 10 + Random(75);
            facing = velocityY > 0 ? 1 : 0;
        }
        headCell = facing;
        if (x <= 1) x = 2;
        if (x >= 2000) x = 1999;
    }
    if (bounceY || y < 1 || y >= 2000) {
        velocityX = 10 + Random(speed);
        if (Random(2) == 1) velocityX = -velocityX;
        if (velocityY > 0) {
            velocityY = -(10 + Random(75));
            facing = velocityX > 0 ? 0 : 3;
        } else {
            velocityY = 10 + Random(75);
            facing = velocityX > 0 ? 1 : 2;
        }
        headCell = facing;
        if (y <= 1) y = 2;
        if (y >= 2000) y = 1999;
    }
    NormaliseSpeed(static_cast<float>(speed));
    SetWalkAnimationSpeed();
}

void CVillager::StartSwim(VillagerAction& a) {
    const mwkPoint feet = GetFeetPos();
    // Swimming needs deep water under the feet; anywhere else the action ends before it starts.
    if (GroundAt(feet.x, feet.y) != eGroundDeepWater) {
        actions.PopAction(true);
        return;
    }
    velocityY = 10 + Random(75);
    velocityX = 10 + Random(75);
    if (Random(2) == 1) velocityY = -velocityY;
    if (Random(2) == 1) velocityX = -velocityX;
    NormaliseSpeed(static_cast<float>(kSlowSpeed));
    if ((a.argument[0] & 0xFF) != 0) animation.PlayAnimation(eAnimSwimOnBack, false, 0.0f);
}

void CVillager::ContinueSwim() {
    remainderX += velocityX;
    remainderY += velocityY;
    const mwkPoint feet = GetFeetPos();
    // Looks four steps ahead and also ten pixels to either side on a diagonal, so the swimmer
    // turns before reaching the shore. If one of the three points is not deep water, both axes
    // reverse.
    const int32_t px = feet.x + 4 * (remainderX / 100);
    const int32_t py = feet.y + 4 * (remainderY / 100);
    if (GroundAt(px + 10, py + 10) != eGroundDeepWater ||
        GroundAt(px - 10, py - 10) != eGroundDeepWater || GroundAt(px, py) != eGroundDeepWater) {
        remainderX = -remainderX;
        remainderY = -remainderY;
        velocityX = -velocityX;
        velocityY = -velocityY;
    }
    TakeStep(*this);
    if (Random(100) < 5) {
        const mwkPoint at = GetFeetPos();
        SpawnEffect(eEffectRipple, at.x, at.y, 1, false, eEffectMotionNone, 1, true);
    }
    // The start speed of 40 holds for the first frame only; from then on the swimmer drifts at 20.
    NormaliseSpeed(20.0f);
}

void CVillager::StartDance() {
    velocityX = velocityY = 0;
    if (!physiology.IsPregnant()) SetHeldItem(kHeldNothing);
    facing = 1;
    animation.PlayAnimation(eAnimDance, false, 0.0f);
}

// --- Climbs and jumps ---

void CVillager::StartClimb(VillagerAction& a) {
    velocityX = velocityY = 0;
    stepCounter = 0;
    // Fixes the direction once, so ContinueClimb knows which side of the target counts as reached.
    // A target equal to the current height finishes on its first call.
    verticalDirection = a.argument[0] >= height ? 1 : -1;
    animation.PlayAnimation(eAnimClimb, false, 0.0f);
}

void CVillager::ContinueClimb(VillagerAction& a) {
    const int32_t target = a.argument[0];
    // Climbs 4 units on every 14th frame and cuts the last step to the target: from 0 to 10 the
    // heights are 4, 8 and then 12, set to 10, after 42 frames.
    if (++stepCounter >= 14) {
        stepCounter = 0;
        height += 4 * verticalDirection;
    }
    const bool reached = verticalDirection > 0 ? height >= target : height <= target;
    if (!reached) return;
    height = target;
    actions.PopAction(true);
}

void CVillager::StartJumpArc(VillagerAction& a) {
    const int32_t h = a.argument[1];
    velocityX = velocityY = 0;
    stepCounter = 0;
    facing = a.argument[2];
    // Action arguments are integers, so the launch speed is stored as raw float bits;
    // ContinueJumpArc must read it back with BitsFloat, not a cast.
    a.argument[4] = FloatBits(LaunchSpeed(h));
    // A low arc would divide by zero: it plays one frame per update.
    const int32_t divisor = h / 3 >= 1 ? h / 3 : 1;
    animation.PlayAnimation(a.argument[0], false, 1.0f / static_cast<float>(divisor));
}

void CVillager::ContinueJumpArc(VillagerAction& a) {
    const int32_t landing = a.argument[3];
    height = JumpHeight(BitsFloat(a.argument[4]), ++stepCounter);
    x += a.argument[2] == 1 ? 5 : -5;
    // The landing level may differ from the start. With a peak of 30 and a landing of -20, frame
    // 10 is at -15 and goes on, frame 11 is at -33 and lands. The test also runs on the way up, so
    // a raised landing must lie below the first frame's height.
    if (height >= landing) return;
    verticalDirection = 1;
    height = 0;
    // Moves the level difference from height into y, so the villager stands on the new ground with
    // height back at 0; a landing of -20 adds 20 to y.
    y -= landing;
    actions.PopAction(true);
    const mwkPoint feet = GetFeetPos();
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t px = feet.x + Random(40) - 20;
        const int32_t py = feet.y + Random(40) - 20;
        if (GroundAt(px, py) == eGroundDeepWater)
            SpawnEffect(eEffectRipple, px, py, 1, false, eEffectMotionNone, 1, true);
    }
    const int32_t sound =
        GroundAt(feet.x, feet.y) == eGroundDeepWater ? eSound_Splash1 : eSound_DirtCrunch2;
    AddAmbientSound(sound, -1, eAmbientOneShot, feet.x, feet.y, 100.0f, 1.0f);
}

void CVillager::StartJump(VillagerAction& a) {
    // An argument of -1 asks for the default height, as StartHeal does for the cured patient.
    const int32_t h = a.argument[0] == -1 ? kDefaultJumpHeight : a.argument[0];
    velocityX = velocityY = 0;
    stepCounter = 0;
    a.argument[1] = FloatBits(LaunchSpeed(h));
    animation.PlayAnimation(eAnimJump, false, 0.0f);
}

void CVillager::ContinueJump(VillagerAction& a) {
    MakeDust();
    height = JumpHeight(BitsFloat(a.argument[1]), ++stepCounter);
    // Zero still counts as airborne, so the default jump of 30 lands on its 10th frame.
    if (height >= 0) return;
    verticalDirection = 1;
    height = 0;
    actions.PopAction(true);
    const mwkPoint feet = GetFeetPos();
    const int32_t ground = GroundAt(feet.x, feet.y);
    if (ground == eGroundWading || ground == eGroundDeepWater)
        SpawnEffect(eEffectRipple, feet.x, feet.y, 1, false, eEffectMotionNone, 1, true);
}

// --- Mating, healing, meditation ---

void CVillager::StartMate() {
    velocityX = velocityY = 0;
    animation.PlayAnimation(eAnimEmbrace, false, 0.0f);
    CVillager* partner = GetVillagerManager().FindPosingVillagerAt(x, y, this);
    if (!partner) {
        actions.PopAction(true);
        return;
    }
    CVillagerActionServices& services = GetVillagerActionServices();
    // Only the first failing test counts, and 0 means none failed. The skill training comes last
    // so that it is tried only when nothing else stands in the way.
    int32_t refusal = 0;
    if (!partner->physiology.IsAlive())
        refusal = eSayIsDead;
    else if (partner->identity.gender == identity.gender)
        refusal = eSaySameGender;
    else if (physiology.IsSick() || partner->physiology.IsSick())
        refusal = eSaySickCannotMate;
    else if (identity.IsTooYoung() || partner->identity.IsTooYoung())
        refusal = eSayTooYoung;
    else if (physiology.IsPregnant() || partner->physiology.IsPregnant())
        refusal = eSayAlreadyPregnant;
    else if (!GetProgressionServices().IsPuzzleComplete(ePuzzleLoveShack))
        refusal = eSayNeedLoveshack;
    else if (Random(100) > 65 && GetFood().food <= 250 && services.IsTipShown(eTTipInfo40))
        refusal = eSayConcernedFood;
    else if (!TrySkillTraining(*this, eSkillParenting, false))
        refusal = eSayNoClick;
    if (refusal != 0) {
        if (services.IsTipShown(eTTipInstruct39)) QueueIslandTip(eTTipStandAloneBreedFail);
        if (IsSelected()) GetStatusLine().SetStatusText(refusal, -1);
        partner->ClearActions();
        const int32_t caption = eSayRunningAway;
        partner->StartBehavior(eBehaviorRunningAway, &caption);
        return;
    }
    GetSoundBank().PlaySound(eSound_Kiss);
    partner->ClearActions();
    const int32_t zero = 0;
    partner->StartBehavior(eBehaviorGoingIndoors, &zero);
    StartBehavior(eBehaviorGoingIndoors, &zero);
    // Until the tip has been shown this roll is skipped. Afterwards medicine levels help: at level
    // 3 a roll of 180 drops to 80, and a parenting skill of 80 or more is enough to conceive.
    if (services.IsTipShown(eTTipInfo40) &&
        Random(300) - 50 * (GetTechLevel(eTechMedicine) - 1) > skills.GetSkill(eSkillParenting))
        return;
    // The refusals above let only a pair of different genders through, so if this villager is not
    // the woman the partner is.
    const CVillager& woman = identity.IsFemale() ? *this : *partner;
    if (woman.identity.age >= 1000) return;
    QueueIslandTip(eTTipInfo40);
    ConceiveWith(*partner, false);
}

void CVillager::ContinueMate() {
    if (++stepCounter >= kMateFrames) {
        stepCounter = 0;
        actions.PopAction(true);
        return;
    }
    // Sets the field directly because SetPosture would zero stepCounter, and the count would then
    // never reach kMateFrames.
    if (stepCounter >= 16) postureKind = 3;
}

void CVillager::StartIndoors() {
    velocityX = velocityY = 0;
    remainderX = remainderY = 0;
    postureKind = kPostureIndoors;
}

void CVillager::StartHeal() {
    const mwkPoint feet = GetFeetPos();
    CVillager* patient = GetVillagerManager().FindPosingVillagerNear(this, feet.x, feet.y);
    if (!patient) {
        ClearActions();
        return;
    }
    // A patient who is not sick ends the visit for both, so neither is left waiting.
    if (!patient->physiology.IsSick()) {
        ClearActions();
        patient->ClearActions();
        return;
    }
    const int32_t zero = 0;
    // Healing can fail through the skill training or, for a healer who dislikes medicine, on half
    // of the tries; the patient then stays sick and keeps posing.
    if (!TrySkillTraining(*this, eSkillHealing, false) ||
        (Dislikes(kTopicMedicine) && Random(100) < 50)) {
        ClearActions();
        StartBehavior(eBehaviorShakingHead, &zero);
        QueueIslandTip(eTTipStandAloneHealFail);
        return;
    }
    patient->ClearActions();
    // The duration lives in the behavior table and not in the arguments, so it must be set before
    // the sitting starts.
    GetBehaviorTable().sitDuration = kCuredSitSeconds;
    patient->StartBehavior(eBehaviorSitting, &zero);
    patient->physiology.SetSick(0);
    CProgressionServices& progression = GetProgressionServices();
    progression.AddAchievementProgress(eAchievementTriage, 1);
    progression.AddAchievementProgress(eAchievementMedicineMan, 1);
    progression.AddAchievementProgress(eAchievementMiracleWorker, 1);
    QueueIslandTip(eTTipInfo30);
    patient->actions.QueueJump(-1);
    GetStatistics().AddPeopleCured(1);
    actions.PopAction(true);
}

CVillager* CVillager::FindNearbyVillager(int32_t radius) {
    const mwkPoint feet = GetFeetPos();
    // Squares are compared in 64 bits, avoiding both a root and an overflow. The result is the
    // first match in slot order, not the nearest, and the limit is exclusive: at radius 200 an
    // offset of (120, 160) is just outside.
    const int64_t limit = static_cast<int64_t>(radius) * radius;
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        CVillager* other = manager.GetVillager(i);
        if (other == this || !other->IsActive()) continue;
        const mwkPoint p = other->GetFeetPos();
        const int64_t dx = p.x - feet.x;
        const int64_t dy = p.y - feet.y;
        if (dx * dx + dy * dy < limit) return other;
    }
    return nullptr;
}

void CVillager::ContinueMeditation() {
    ++stepCounter;
    // The search through all slots runs only on every 15th frame, so an intruder may go unnoticed
    // for up to 14 frames.
    if (stepCounter % kMeditationCheckFrames != 0) return;
    if (FindNearbyVillager(200)) {
        ClearActions();
        if (!IsSelected()) GetStatusLine().SetStatusText(eSayNotPeacefulEnoughToMeditate, -1);
        const int32_t message[2] = {eSayNotPeacefulEnoughToMeditate, -1};
        StartBehavior(eBehaviorRefusing, message);
        return;
    }
    if (stepCounter >= kMeditationRainbowFrames) {
        SpawnEffect(eEffectRainbow, x - 5, y + 5, 0, false, eEffectMotionRise, 6, false);
        stepCounter = 0;
    }
}

// --- Own sounds ---

void CVillager::PlayOwnSound(int32_t sound, float volume, int32_t mode) {
    AddAmbientSound(sound, slot, mode, x, y, 0.0f, volume);
    // The list holds each sound once, newest first. A repeat leaves it as it is; a new sound
    // pushes the oldest out, and StopOwnSounds can then no longer stop that one through the bank.
    for (int32_t& s : ownSounds)
        if (s == sound) return;
    for (int32_t i = kOwnSoundMemory - 1; i > 0; --i)
        ownSounds[i] = ownSounds[i - 1];
    ownSounds[0] = sound;
}

void CVillager::StopOwnSounds() {
    SilenceAmbientSounds(slot);
    // A one-shot gives up its slot once it starts; the bank still knows it.
    for (int32_t& s : ownSounds) {
        // An entry of -1 is empty; resetting all of them keeps a later call from stopping the same
        // sounds again.
        if (s >= 0) GetSoundBank().StopSound(s);
        s = -1;
    }
}

// --- The hand ---

void CVillager::OnPickedUpByHand() {
    carried = 1;
    // A held baby is the one thing that survives being lifted.
    if (heldItem != kHeldBaby) SetHeldItem(kHeldNothing);
    RandomIdleLook();
    // A villager lifted in the middle of a jump or climb would otherwise keep its height after
    // being put down.
    height = 0;
    animation.StopAnimation();
    idleHold = 0;
    ClearActions();
}

void CVillager::OnReleasedByHand() {
    carried = 0;
    postureKind = 0;
    bodyCell = 2;
    SetCaption("");
    ClearActions();
    // Being put down frees the villager from its job, but one that never had a job keeps that
    // mark, so the two states stay distinct.
    if (physiology.assignedJob != eJobNeverAssigned) physiology.assignedJob = eJobNone;
}
