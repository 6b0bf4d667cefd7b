// Stand-in until the tribe upkeep is built.
#include "game/upkeep.h"

void RunTribeUpkeep() {}
void FreeTribeUpkeep() {}
