// Stand-in until effects and emitters are built.
#include "world/effects.h"

#include "game/standin_trace.h"

void ResolveEffectImages() { StandInTrace("ResolveEffectImages"); }
