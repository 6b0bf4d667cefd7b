// Stand-in until the creatures are built.
#include "world/creatures.h"

void LoadGroundBirdImages() {}
void FreeHummingbirds() {}
void FreeButterflies() {}
void DrawGroundBird(int) {}
void ResetGroundBirds() {}
