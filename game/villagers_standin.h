// Stand-in for the villager manager's part in saving and starting a game until the villagers
// issue builds it: keeps the saved villager records as raw bytes so a load then a save gives the
// same bytes, and a crew with nobody in it. The three StandInVillagerManager calls mark where
// CVillagerManager::Init, ResetAll and SettleAll go. Delete this file then.
#pragma once

#include <cstdint>

class CTutorialCrew;

// Between the game state's villager array (payload) and the manager's slots.
bool SaveAllVillagers();
bool LoadAllVillagers();
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckAllVillagers(const uint8_t* /*block*/) {
    return true;
} // 150 records of 260 bytes

void StandInVillagerManagerInit();
void StandInVillagerManagerResetAll();
void StandInVillagerManagerSettleAll();

// The villagers as the tutorial's crew check sees them.
CTutorialCrew& GetTutorialCrew();
