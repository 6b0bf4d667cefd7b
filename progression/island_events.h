// Island events.
#pragma once

class mwkScene;

class CIslandEventManager {
public:
    // Picks one of the events that may happen now and shows it modally over the parent; false
    // when none was shown.
    bool TriggerRandomEvent(mwkScene* parent);
};

// Made on first use.
CIslandEventManager& GetIslandEventManager();
void FreeIslandEventManager();
