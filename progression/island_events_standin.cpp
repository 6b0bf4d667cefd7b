// Stand-in until the island events are built: no event ever happens.
#include "progression/island_events.h"

bool CIslandEventManager::TriggerRandomEvent(mwkScene*) {
    return false;
}

CIslandEventManager& GetIslandEventManager() {
    static CIslandEventManager manager;
    return manager;
}
void FreeIslandEventManager() {}
