// Stand-in until the villagers' decisions are built: nobody decides or works.
#include "villagers/villager_decisions.h"

void ChooseIdleBehavior(CVillager&) {}
int32_t ChooseJob(CVillager&) {
    return -1;
}
bool DoAssignedJob(CVillager&) {
    return false;
}
bool DoJob(CVillager&, int32_t) {
    return false;
}
void ApplyWorkResult(CVillager&, int32_t) {}
