// The villagers as the tutorial's crew check sees them: the members of the manager's slots.
#pragma once

#include "game/game_state.h"

class CVillagerTutorialCrew final : public CTutorialCrew {
public:
    bool IsActive(int slot) override;
    bool IsChild(int slot) override;
    bool IsPregnant(int slot) override;
    bool IsMale(int slot) override;
    // The villager leaves the island: its slot is freed.
    void Leave(int slot) override;
    // No family and no parents, at a random free point of the 200 x 200 area centred on
    // (1200, 1100); water only for the grown.
    void Spawn(int skillIndex, int skillValue, int gender, int age) override;
};

CVillagerTutorialCrew& GetVillagerTutorialCrew();
