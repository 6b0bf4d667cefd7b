// Stand-in until the villager manager is built.
#include "villagers/villager_manager.h"

#include "game/standin_trace.h"

void CVillagerManager::LoadImages() { StandInTrace("CVillagerManager::LoadImages"); }
void CVillagerManager::Release() { StandInTrace("CVillagerManager::Release"); }
