// The behaviour registry: one script per behaviour id, run when a villager starts the behaviour.
// The built-in scripts are registered by the table's constructor; the puzzle and building
// objects register their own when they are made. An id without a script does nothing.
#pragma once

#include <cstdint>
#include <span>

#include "ids/behavior_ids.h"

class CVillager;

constexpr int32_t kBehaviorArgumentInts = 8;

// The starter's argument block, read as ints; the first is the main value. Starters pass one
// of these (or nothing); the script reads it only while it runs.
struct BehaviorArgument {
    int32_t value[kBehaviorArgumentInts] = {};
};
static_assert(sizeof(BehaviorArgument) == 32);

// A script sets the caption, queues its plan and begins it. The argument is null for a script
// registered without one; a script registered with one always gets a block.
using BehaviorScript = void (*)(CVillager& villager, const BehaviorArgument* argument);

// One script of a family's list.
struct BehaviorRow {
    int32_t id;
    BehaviorScript script;
};

class CBehaviorTable {
public:
    // Registers the built-in scripts over whatever is already registered.
    CBehaviorTable();
    CBehaviorTable(const CBehaviorTable&) = delete;
    CBehaviorTable& operator=(const CBehaviorTable&) = delete;

    // A later registration of an id replaces the earlier one. Ids outside 0..202 are ignored.
    void RegisterBehavior(int32_t id, BehaviorScript script);
    void RegisterBehaviorWithArgument(int32_t id, BehaviorScript script);
    // Each row in order, as the calls above.
    void RegisterBehaviors(std::span<const BehaviorRow> rows);
    void RegisterBehaviorsWithArgument(std::span<const BehaviorRow> rows);
    // False when the id has no script (nothing happens); otherwise runs it, passing the
    // argument only to a script registered with one (an all-zero block when none is given).
    bool RunBehavior(CVillager& villager, int32_t id, const BehaviorArgument* argument) const;

    bool HasScript(int32_t id) const { return Entry(id).script != nullptr; }
    bool TakesArgument(int32_t id) const { return Entry(id).takesArgument != 0; }

    // How long behaviour 34 sits, in seconds; the healing step sets it before starting it.
    int32_t sitDuration = 0;
    // The dead villager's slot that behaviour 41 carries to the graves.
    int32_t villagerToBury = 0;
    // Cleared before the assigned job starts the research behaviour.
    uint8_t researchFlag = 0;
    // The scripts stay registered (they are the program's wiring); what they share starts over.
    void ResetShared() {
        sitDuration = 0;
        villagerToBury = 0;
        researchFlag = 0;
    }

private:
    struct Slot {
        BehaviorScript script = nullptr;
        uint8_t takesArgument = 0;
    };
    const Slot& Entry(int32_t id) const;
    void Register(int32_t id, BehaviorScript script, bool takesArgument);

    Slot entries_[eBehaviorCount];
};

// The one table, made on first use so that registrations from other objects' constructors
// always find it built.
CBehaviorTable& GetBehaviorTable();
