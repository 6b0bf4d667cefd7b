// Stand-in until items and collectibles are built.
#include "world/items.h"

#include "game/standin_trace.h"

void LoadCollectibleImages() { StandInTrace("LoadCollectibleImages"); }
