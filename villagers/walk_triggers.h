// Walk triggers: zone C of the collision map names a trigger that runs when a walking villager
// is about to step into such a cell. Zone C 0 means none; trigger 1 sends the walker along the
// ledge path to the north-west. A walk a trigger inserted never fires a trigger itself: the
// first of those walks heads back across the trigger's own cells from the east and south, and
// would otherwise set the trigger off again on every frame.
#pragma once

#include <cstdint>

class CVillager;
struct VillagerAction;

constexpr int32_t kWalkTriggerCount = 2;
// Where a walk inserted by a trigger carries its mark (an argument the walk itself leaves alone).
constexpr int32_t kWalkTriggerMarkArgument = 8;
constexpr int32_t kWalkTriggerMark = 1;

using WalkTrigger = void (*)(CVillager& villager);

class CWalkTriggers {
public:
    CWalkTriggers();

    // Runs the trigger of a zone C value; false for 0, a value without a trigger or outside
    // the table.
    bool RunWalkTrigger(CVillager& villager, int32_t index) const;
    // What a walk calls for the point it is about to step onto: the trigger of that cell's
    // zone C, unless the villager's current walk is one a trigger inserted. True when a
    // trigger ran (the walker then steps back).
    bool RunWalkTriggerAt(CVillager& villager, int32_t x, int32_t y) const;

private:
    WalkTrigger entries_[kWalkTriggerCount] = {};
};

CWalkTriggers& GetWalkTriggers();

// True for a walk that a walk trigger inserted.
bool IsTriggerWalk(const VillagerAction& action);
