/*
 * Keeps one script per behaviour id and runs it on demand. The constructor fills the table family
 * by family, and each registration, single or by row, goes through Register, which drops ids
 * outside the table. RunBehavior looks the script up, settles which argument it may see and calls
 * it at once.
 */
#include "villagers/behavior_registry.h"

#include "villagers/behavior_scripts.h"

namespace {

bool InRange(int32_t id) {
    return id >= 0 && id < eBehaviorCount;
}

} // namespace

// The families get *this because GetBehaviorTable is still constructing its static here; calling
// it from a family would re-enter that initialization.
CBehaviorTable::CBehaviorTable() {
    RegisterSharedScripts(*this);
    RegisterWorkScripts(*this);
    RegisterLeisureScripts(*this);
    RegisterChildrenScripts(*this);
    RegisterCuriosityScripts(*this);
    RegisterEventScripts(*this);
    RegisterWaterScripts(*this);
}

void CBehaviorTable::RegisterBehavior(int32_t id, BehaviorScript script) {
    Register(id, script, false);
}

void CBehaviorTable::RegisterBehaviorWithArgument(int32_t id, BehaviorScript script) {
    Register(id, script, true);
}

void CBehaviorTable::RegisterBehaviors(std::span<const BehaviorRow> rows) {
    for (const BehaviorRow& row : rows)
        Register(row.id, row.script, false);
}

void CBehaviorTable::RegisterBehaviorsWithArgument(std::span<const BehaviorRow> rows) {
    for (const BehaviorRow& row : rows)
        Register(row.id, row.script, true);
}

void CBehaviorTable::Register(int32_t id, BehaviorScript script, bool takesArgument) {
    if (!InRange(id)) return;
    entries_[id].script = script;
    entries_[id].takesArgument = takesArgument ? 1 : 0;
}

const CBehaviorTable::Slot& CBehaviorTable::Entry(int32_t id) const {
    // Ids outside the table share this empty slot, so callers need no range check.
    static const Slot kNone;
    return InRange(id) ? entries_[id] : kNone;
}

bool CBehaviorTable::RunBehavior(CVillager& villager, int32_t id,
                                 const BehaviorArgument* argument) const {
    const Slot& entry = Entry(id);
    if (!entry.script) return false;
    static const BehaviorArgument kNoArgument;
    if (!entry.takesArgument)
        argument = nullptr;
    else if (!argument)
        argument = &kNoArgument;
    entry.script(villager, argument);
    return true;
}

CBehaviorTable& GetBehaviorTable() {
    static CBehaviorTable table;
    return table;
}
