// Stand-in until the image bank is built.
#include "game/image_bank.h"

#include "game/standin_trace.h"

void FreeMeterDrawer() { StandInTrace("FreeMeterDrawer"); }
void FreeProgressBarDrawer() { StandInTrace("FreeProgressBarDrawer"); }
void FreeImageBank() { StandInTrace("FreeImageBank"); }
