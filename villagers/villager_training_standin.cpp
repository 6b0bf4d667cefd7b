// Stand-in until the training rolls are built: no roll succeeds.
#include "villagers/villager_decisions.h"

bool TrySkillTraining(CVillager&, int32_t, bool) {
    return false;
}
