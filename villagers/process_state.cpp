/*
 * Unsets the action services before the manager, the memorials and the animation table are remade,
 * then clears what the behaviours share and resets the world last.
 */
#include "villagers/process_state.h"

#include "engine/mwk_remake.h"
#include "villagers/animations.h"
#include "villagers/behavior_registry.h"
#include "villagers/memorials.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/process_state.h"

void ResetVillagersProcessState() {
    SetVillagerActionServices(nullptr);
    mwkRemake(GetVillagerManager());
    mwkRemake(GetMemorialList());
    mwkRemake(GetAnimationTable());
    GetBehaviorTable().ResetShared();
    ResetWorldProcessState();
}
