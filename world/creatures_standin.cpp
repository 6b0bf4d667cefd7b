// Stand-in until the creatures are built.
#include "world/creatures.h"

void LoadGroundBirdImages() {}
void FreeHummingbirds() {}
void FreeButterflies() {}
void DrawGroundBird(int) {}
void ResetGroundBirds() {}
void UpdateButterflies() {}
void UpdateHummingbirds(int32_t, int32_t) {}
void ResetHummingbirds() {}
void StartHummingbirdVisit() {}
void DrawHummingbirds() {}
void DrawButterflies() {}
// Answers no for every point, so a caller always takes its path for no butterfly nearby.
bool AnyButterflyNear(int32_t, int32_t) {
    return false;
}
void SetButterflyState(int32_t) {}
void QueueGroundBirdDraws() {}
void UpdateGroundBirds() {}
// The count-like result stays zero whatever the arguments, matching the empty update and draw
// calls above.
int32_t ScareGroundBirds(int32_t, int32_t, int32_t) {
    return 0;
}
