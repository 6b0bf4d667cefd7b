// Stand-in until the decorations are built.
#include "world/decorations.h"

#include "game/standin_trace.h"

void RebuildDecorations() {
    StandInTrace("RebuildDecorations");
}

void InitDecorations() {}
