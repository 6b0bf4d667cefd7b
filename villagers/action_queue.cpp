#include "villagers/action_queue.h"

void CActionQueue::PushAction(const VillagerAction& action, bool insertFirst) {
    if (insertFirst) {
        for (int32_t i = kActionQueueLength - 1; i > 0; --i)
            entries[i] = entries[i - 1];
        entries[0] = action;
        return;
    }
    for (VillagerAction& entry : entries)
        if (entry.type == eActionNone) {
            entry = action;
            return;
        }
}

void CActionQueue::ClearEntries() {
    for (VillagerAction& entry : entries) {
        entry.type = eActionNone;
        entry.endTime = 0;
    }
}

void CActionQueue::QueuePosture(int32_t seconds, int32_t postureKind) {
    VillagerAction action;
    action.type = eActionPosture;
    action.argument[0] = postureKind;
    action.argument[1] = -1; // the kind's own facing
    action.argument[2] = -1; // a head for that facing
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}
