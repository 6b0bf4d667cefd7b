/*
 * Turns a zone number on the map into a queue of walks for the villager, through a table of
 * functions indexed by zone.
 */
#include "villagers/walk_triggers.h"

#include "villagers/villager.h"
#include "world/collision_map.h"

namespace {

constexpr int32_t kWalkToPointType = 3;

// Inserted one by one at the head, so they run from the last point to the first.
void LedgeTrigger(CVillager& v) {
    static const int32_t kPoints[4][2] = {{1157, 647}, {1190, 466}, {1384, 323}, {1510, 354}};
    for (const auto& p : kPoints) {
        v.actions.QueueWalkToXY(p[0], p[1], 100, true);
        // The walk just queued sits at entry 0, so it must be marked before the next insertion
        // pushes it down. The villager goes to (1510, 354) first and ends at (1157, 647).
        v.actions.entries[0].argument[kWalkTriggerMarkArgument] = kWalkTriggerMark;
    }
    v.BeginActions();
}

} // namespace

CWalkTriggers::CWalkTriggers() {
    entries_[1] = LedgeTrigger;
}

bool CWalkTriggers::RunWalkTrigger(CVillager& villager, int32_t index) const {
    // The range test comes before the table read: zone 2 is refused by it, zone 0 by its null
    // entry.
    if (index < 0 || index >= kWalkTriggerCount || !entries_[index]) return false;
    entries_[index](villager);
    return true;
}

bool CWalkTriggers::RunWalkTriggerAt(CVillager& villager, int32_t x, int32_t y) const {
    const int32_t zone = GetCollisionMap().GetZoneCAt(x, y);
    if (zone == 0 || IsTriggerWalk(villager.actions.entries[0])) return false;
    return RunWalkTrigger(villager, zone);
}

CWalkTriggers& GetWalkTriggers() {
    static CWalkTriggers triggers;
    return triggers;
}

// A 1 in argument 8 counts only on an action of type 3.
bool IsTriggerWalk(const VillagerAction& action) {
    return action.type == kWalkToPointType &&
           action.argument[kWalkTriggerMarkArgument] == kWalkTriggerMark;
}
