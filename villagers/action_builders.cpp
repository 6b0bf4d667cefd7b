/*
 * Turns each villager order into one VillagerAction record and pushes it on that villager's own
 * action queue, v.actions. A builder fills in a type number, an optional length in seconds and up
 * to three integer arguments whose meaning depends on the type, then hands the record to
 * PushAction. Nothing is carried out here and no state is kept between calls, so a sequence of
 * orders is built by calling the builders one after another. The walks to a place and the heal let
 * the caller choose PushAction's second argument; the rest pass false.
 */
#include "villagers/action_builders.h"

#include <cstring>

#include "engine/mwk_types.h"
#include "villagers/villager.h"
#include "world/collision_map.h"

namespace {

// These values go unchanged into action.type, so renumbering one changes what the queue receives.
// The gaps are numbers that no builder here uses.
enum BuiltActionType : int32_t {
    eBuiltPosture = 2,
    eBuiltWalk = 3,
    eBuiltWalkRelative = 4,
    eBuiltDance = 8,
    eBuiltWork = 10,
    eBuiltJump = 13,
    eBuiltBend = 14,
    eBuiltMate = 15,
    eBuiltIndoors = 16,
    eBuiltTakeItem = 17,
    eBuiltPutItemBack = 18,
    eBuiltEffectNearMe = 21,
    eBuiltShakeHead = 23,
    eBuiltHeal = 24,
    eBuiltPlaySound = 25,
    eBuiltStopSounds = 26,
    eBuiltCheer = 33,
    eBuiltTwirlCW = 34,
    eBuiltTwirlCCW = 35,
    eBuiltRevel = 38,
    eBuiltLieDown = 39,
    eBuiltJoyTwirl = 42,
    eBuiltAnimation = 43,
};

// Sets type and endTime only. An argument slot the builder leaves alone keeps whatever
// VillagerAction's default construction gives it. Untimed actions get endTime 0.
VillagerAction Make(int32_t type, uint32_t seconds = 0) {
    VillagerAction action;
    action.type = type;
    action.endTime = seconds;
    return action;
}

// The conversion wraps and does not clamp, so lengths must not be negative: -1 would become
// 4294967295.
uint32_t Seconds(int32_t seconds) {
    return static_cast<uint32_t>(seconds);
}

// Argument slots hold integers, so a float travels as its bit pattern: 1.0f is stored as
// 1065353216, and 0.5f survives where a plain cast would give 0. The reader must copy the bits
// back the same way.
int32_t FloatBits(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

void PushTimed(CVillager& v, int32_t type, int32_t seconds) {
    v.actions.PushAction(Make(type, Seconds(seconds)), false);
}

void PushPosture(CVillager& v, int32_t type, int32_t seconds, int32_t posture, int32_t facing,
                 int32_t head) {
    VillagerAction action = Make(type, Seconds(seconds));
    action.argument[0] = posture;
    action.argument[1] = facing;
    action.argument[2] = head;
    v.actions.PushAction(action, false);
}

} // namespace

// Speed goes in slot 0, ahead of the coordinates, although the parameters list it last.
void QueueWalkTo(CVillager& v, int32_t x, int32_t y, int32_t speed, bool insertFirst) {
    VillagerAction action = Make(eBuiltWalk);
    action.argument[0] = speed;
    action.argument[1] = x;
    action.argument[2] = y;
    v.actions.PushAction(action, insertFirst);
}

void QueueWalkToXY(CVillager& v, int32_t x, int32_t y, int32_t speed, bool insertFirst) {
    QueueWalkTo(v, x, y, speed, insertFirst);
}

// The target point is picked once, when the order is queued, and stored as fixed coordinates; two
// calls for the same zone may therefore give different targets.
void QueueWalkToZone(CVillager& v, int32_t zone, int32_t speed, bool insertFirst) {
    const mwkPoint p = GetCollisionMap().RandomPointInZone(zone, false);
    QueueWalkTo(v, p.x, p.y, speed, insertFirst);
}

// The offsets are stored as given, without reading the villager's position here; the separate type
// marks slots 1 and 2 as dx and dy, not a place.
void QueueWalkRelative(CVillager& v, int32_t dx, int32_t dy, int32_t speed) {
    VillagerAction action = Make(eBuiltWalkRelative);
    action.argument[0] = speed;
    action.argument[1] = dx;
    action.argument[2] = dy;
    v.actions.PushAction(action, false);
}

void QueuePostureEx(CVillager& v, int32_t seconds, int32_t posture, int32_t facing, int32_t head) {
    PushPosture(v, eBuiltPosture, seconds, posture, facing, head);
}

// Shares the posture layout, but the caller chooses only the posture; facing and head are both
// passed as -1.
void QueueShakeHead(CVillager& v, int32_t seconds, int32_t posture) {
    PushPosture(v, eBuiltShakeHead, seconds, posture, -1, -1);
}

void QueueDance(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltDance, seconds);
}
void QueueWork(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltWork, seconds);
}
void QueueBend(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltBend, seconds);
}
void QueueCheer(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltCheer, seconds);
}
void QueueTwirlCW(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltTwirlCW, seconds);
}
void QueueTwirlCCW(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltTwirlCCW, seconds);
}
void QueueRevel(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltRevel, seconds);
}
void QueueLieDown(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltLieDown, seconds);
}
void QueueJoyTwirl(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltJoyTwirl, seconds);
}

// Slot 2 holds the speed as float bits, not a rounded number, so fractional speeds are kept.
void QueueAnimation(CVillager& v, int32_t seconds, int32_t animation, bool reverse, float speed) {
    VillagerAction action = Make(eBuiltAnimation, Seconds(seconds));
    action.argument[0] = animation;
    action.argument[1] = reverse ? 1 : 0;
    action.argument[2] = FloatBits(speed);
    v.actions.PushAction(action, false);
}

void QueueJump(CVillager& v, int32_t height) {
    VillagerAction action = Make(eBuiltJump);
    action.argument[0] = height;
    v.actions.PushAction(action, false);
}

void QueueStayIndoors(CVillager& v, int32_t seconds) {
    PushTimed(v, eBuiltIndoors, seconds);
}

void QueueMate(CVillager& v) {
    v.actions.PushAction(Make(eBuiltMate), false);
}

void QueueHeal(CVillager& v, bool insertFirst) {
    v.actions.PushAction(Make(eBuiltHeal), insertFirst);
}

void QueueTakeItem(CVillager& v, int32_t item) {
    VillagerAction action = Make(eBuiltTakeItem);
    action.argument[0] = item;
    v.actions.PushAction(action, false);
}

void QueuePutItemBack(CVillager& v) {
    v.actions.PushAction(Make(eBuiltPutItemBack), false);
}

void QueueEffectNearMe(CVillager& v, int32_t effect, int32_t dx, int32_t dy) {
    VillagerAction action = Make(eBuiltEffectNearMe);
    action.argument[0] = effect;
    action.argument[1] = dx;
    action.argument[2] = dy;
    v.actions.PushAction(action, false);
}

// Volume sits in slot 1 as float bits, between two plain integers; reading it as a number would
// turn 1.0 into over a billion.
void QueuePlaySound(CVillager& v, int32_t sound, float volume, int32_t mode) {
    VillagerAction action = Make(eBuiltPlaySound);
    action.argument[0] = sound;
    action.argument[1] = FloatBits(volume);
    action.argument[2] = mode;
    v.actions.PushAction(action, false);
}

void QueueStopSounds(CVillager& v) {
    v.actions.PushAction(Make(eBuiltStopSounds), false);
}
