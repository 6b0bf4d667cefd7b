// Stand-in until the creatures are built.
#include "world/creatures.h"

#include "game/standin_trace.h"

void LoadGroundBirdImages() {
    StandInTrace("LoadGroundBirdImages");
}
void FreeHummingbirds() {
    StandInTrace("FreeHummingbirds");
}
void FreeButterflies() {
    StandInTrace("FreeButterflies");
}
void DrawGroundBird(int) {}

void ResetGroundBirds() {}
