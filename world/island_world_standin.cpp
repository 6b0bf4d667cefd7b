// Stand-in until the island world is built: no timed state is ever active.
#include "world/island_world.h"

void RebuildIslandAmbience(bool) {}

void StartTimedState(int32_t) {}
void EndTimedState(int32_t) {}
bool IsTimedStateActive(int32_t) {
    return false;
}
void ApplyProgressToMap() {}
void ExpireTimedStates() {}
void UpdateIslandWorld() {}
