/*
 * Do-nothing defaults: Detached and Tick return the index unchanged, and Attached leaves the
 * caller's seconds as they were.
 */
#include "world/anchored_slots.h"

int32_t CAnchoredSlots::Detached(CVillager*, int32_t index) {
    return index;
}
void CAnchoredSlots::Remove(int32_t) {}
void CAnchoredSlots::Attached(CVillager*, int32_t, int32_t*) {}
int32_t CAnchoredSlots::Tick(CVillager*, int32_t index, int32_t) {
    return index;
}
void CAnchoredSlots::Move(int32_t, int32_t, int32_t) {}
