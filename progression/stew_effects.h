// What a stew does to the villager who eats it. The outcome rides on the eater as an anchored
// entry (the stew's result, 0..13): while it lasts, the same villager cannot eat a stew of that
// result again.
#pragma once

#include <cstdint>

#include "world/anchored_slots.h"

class CStewEffects : public CAnchoredSlots {
public:
    void Attached(CVillager* villager, int32_t outcome, int32_t* seconds) override {
        ApplyOutcome(villager, outcome, seconds);
    }
    // Applies the outcome to the eater (or its group) and chooses the attachment's seconds.
    void ApplyOutcome(CVillager* villager, int32_t outcome, int32_t* seconds);
};

CStewEffects& GetStewEffects();
