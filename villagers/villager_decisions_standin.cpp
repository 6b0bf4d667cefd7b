// Stand-in until the villagers' decisions are built: nobody decides, trains or works.
#include "villagers/villager_decisions.h"

void ChooseIdleBehavior(CVillager&) {}
bool TrySkillTraining(CVillager&, int32_t, bool) {
    return false;
}
void ApplyWorkResult(CVillager&, int32_t) {}
