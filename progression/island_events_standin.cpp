// Stand-in until the island events are built.
#include "progression/island_events.h"

#include "game/standin_trace.h"

void FreeIslandEventManager() {
    StandInTrace("FreeIslandEventManager");
}
