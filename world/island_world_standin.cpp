// Stand-in until the island world is built.
#include "world/island_world.h"

void RebuildIslandAmbience(bool) {}
