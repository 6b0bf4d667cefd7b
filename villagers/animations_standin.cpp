// Stand-in until the animations are built.
#include "villagers/animations.h"

#include "game/standin_trace.h"

bool LoadAnimations() {
    StandInTrace("LoadAnimations");
    return false;
}
