// Stand-in until the tribe upkeep is built.
#include "game/upkeep.h"

#include "game/standin_trace.h"

void FreeTribeUpkeep() {
    StandInTrace("FreeTribeUpkeep");
}
