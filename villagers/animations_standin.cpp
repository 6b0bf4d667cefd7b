// Stand-in until the animations are built.
#include "villagers/animations.h"

bool LoadAnimations() {
    return false;
}
