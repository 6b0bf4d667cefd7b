// The small steps and speeds the behaviour scripts share. Each draw is a named local so the
// random stream is read in the order the plan reads.
#pragma once

#include <cstdint>

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "villagers/action_queue.h"
#include "villagers/behavior_registry.h"
#include "villagers/villager.h"
#include "villagers/villager_services.h"

namespace scriptsteps {

constexpr int32_t kStroll = 40;
constexpr int32_t kWalk = 100;
constexpr int32_t kHurry = 150;
constexpr int32_t kRun = 300;
constexpr int32_t kSoundOnce = 2;

// Topics of likes and dislikes.
constexpr int32_t kTopicResting = 2;
constexpr int32_t kTopicDancing = 40;
constexpr int32_t kTopicJumping = 48;
constexpr int32_t kTopicSitting = 68;

// Places of the island the map spot names leave out.
constexpr int32_t kSpotHut2Site = 28;
constexpr int32_t kSpotClothingHut = 30;
constexpr int32_t kSpotDoorways = 31; // the huts' doorways
constexpr int32_t kSpotMeadow = 49;
constexpr int32_t kSpotHut1Yard = 60;
constexpr int32_t kSpotPulpyVines = 62;

inline bool Chance(int32_t percent) {
    return Random(100) < percent;
}

inline bool Complete(int32_t puzzle) {
    return GetProgressionServices().IsPuzzleComplete(puzzle);
}

inline CVillagerActionServices& Services() {
    return GetVillagerActionServices();
}

inline int32_t Arg(const BehaviorArgument* argument) {
    return argument ? argument->value[0] : 0;
}

inline void Sound(CVillager& v, int32_t sound, float volume = 1.0f) {
    v.actions.QueuePlaySound(sound, volume, kSoundOnce);
}

// A point of the box (x + rnd(w), y + rnd(h)), x drawn first.
struct Box {
    int32_t x, w, y, h;
};

inline void WalkNear(CVillager& v, const Box& b, int32_t speed = kWalk) {
    const int32_t px = b.x + Random(b.w);
    const int32_t py = b.y + Random(b.h);
    v.actions.QueueWalkTo(px, py, speed, false);
}

inline void WalkNear(CVillager& v, int32_t x, int32_t w, int32_t y, int32_t h,
                     int32_t speed = kWalk) {
    WalkNear(v, Box{x, w, y, h}, speed);
}

inline void WalkToZone(CVillager& v, int32_t zone, int32_t speed = kWalk) {
    v.actions.QueueWalkToZone(zone, speed, false);
}

// Clockwise or counter-clockwise by an even draw, the choice drawn before the length.
inline void RandomTwirl(CVillager& v, int32_t base, int32_t spread) {
    if (Chance(50)) {
        v.actions.QueueTwirlCW(base + Random(spread));
    } else {
        v.actions.QueueTwirlCCW(base + Random(spread));
    }
}

} // namespace scriptsteps
