// A villager's queue of timed actions: 80 entries, entry 0 the current one. This holds the
// entries and the plain queue operations; starting and running the actions is the villagers'
// frame step, which builds on it.
#pragma once

#include <cstdint>

constexpr int32_t kActionQueueLength = 80;
constexpr int32_t kActionArguments = 20;

enum VillagerActionType : int32_t {
    eActionNone = 0,
    eActionPosture = 2,
};

struct VillagerAction {
    int32_t type = eActionNone;
    int32_t argument[kActionArguments] = {};
    uint32_t endTime = 0; // a timed action's seconds until it starts, then its end; 1 done
};
static_assert(sizeof(VillagerAction) == 88);

class CActionQueue {
public:
    bool IsEmpty() const { return entries[0].type == eActionNone; }
    int32_t GetCurrentType() const { return entries[0].type; }
    int32_t GetNextType() const { return entries[1].type; }
    bool IsCurrentPosture() const { return entries[0].type == eActionPosture; }

    // At the back (the first empty entry; dropped when all 80 are used), or as entry 0 with
    // the others moved one place back and the last one lost. Nothing is started.
    void PushAction(const VillagerAction& action, bool insertFirst);
    // Every entry's type and end time 0.
    void ClearEntries();
    // Standing still in a posture kind for that many seconds, facing and head by the kind.
    void QueuePosture(int32_t seconds, int32_t postureKind);

    VillagerAction entries[kActionQueueLength];
};
