// The queue builders the behaviour scripts use, as free functions on the villager. Each fills
// one queue entry the way the action's type stores it (type, arguments from the first, a timed
// action's duration in the end time, floats as their bit pattern) and pushes it; none starts
// anything. The plain posture is the queue's own QueuePosture.
#pragma once

#include <cstdint>

class CVillager;

// Type 3, walking to a feet point at a speed (hundredths of a pixel per frame).
void QueueWalkTo(CVillager& v, int32_t x, int32_t y, int32_t speed, bool insertFirst);
void QueueWalkToXY(CVillager& v, int32_t x, int32_t y, int32_t speed, bool insertFirst);
// Type 3 to a random free point of the map zone, drawn now; (0, 0) when it has none.
void QueueWalkToZone(CVillager& v, int32_t zone, int32_t speed, bool insertFirst);
// Type 4: the offset becomes feet + offset when the walk starts.
void QueueWalkRelative(CVillager& v, int32_t dx, int32_t dy, int32_t speed);

// Type 2 with an explicit facing and head cell (-1 the kind's own facing, -2 a random one; a
// head of -1 or -2 is chosen for the facing).
void QueuePostureEx(CVillager& v, int32_t seconds, int32_t posture, int32_t facing, int32_t head);
// Type 23: the posture playing the head shake.
void QueueShakeHead(CVillager& v, int32_t seconds, int32_t posture);

// Timed animations that stop the villager first.
void QueueDance(CVillager& v, int32_t seconds);    // type 8
void QueueWork(CVillager& v, int32_t seconds);     // type 10
void QueueBend(CVillager& v, int32_t seconds);     // type 14
void QueueCheer(CVillager& v, int32_t seconds);    // type 33
void QueueTwirlCW(CVillager& v, int32_t seconds);  // type 34
void QueueTwirlCCW(CVillager& v, int32_t seconds); // type 35
void QueueRevel(CVillager& v, int32_t seconds);    // type 38
void QueueLieDown(CVillager& v, int32_t seconds);  // type 39
void QueueJoyTwirl(CVillager& v, int32_t seconds); // type 42
// Type 43: any animation of the table; speed 0 keeps the animation's own.
void QueueAnimation(CVillager& v, int32_t seconds, int32_t animation, bool reverse, float speed);

// Type 13: one jump of that height in pixels, -1 the villager's own.
void QueueJump(CVillager& v, int32_t height);
// Type 16: indoors, not drawn.
void QueueStayIndoors(CVillager& v, int32_t seconds);
// Type 15, the embrace with the posing partner; type 24, healing the patient at the feet.
void QueueMate(CVillager& v);
void QueueHeal(CVillager& v, bool insertFirst);

// Instant actions.
void QueueTakeItem(CVillager& v, int32_t item);                               // type 17
void QueuePutItemBack(CVillager& v);                                          // type 18
void QueueEffectNearMe(CVillager& v, int32_t effect, int32_t dx, int32_t dy); // type 21
// Type 25: the villager's own positional sound; volume 1.0 full, 0.5 half; mode 2 once.
void QueuePlaySound(CVillager& v, int32_t sound, float volume, int32_t mode);
void QueueStopSounds(CVillager& v); // type 26
