// Stand-in until the island events are built.
#include "progression/island_events.h"

void FreeIslandEventManager() {}
