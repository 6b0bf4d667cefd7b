// The villager manager: the 150 villager slots.
#pragma once

#include <cstdint>

class CVillagerManager {
public:
    static void Init();
    static void ResetAll();
    static void SettleAll();
    static void LoadImages();
    static void Release();
    // The draw queue's entry of kind 7, drawn with size factor 1.0.
    static void DrawVillager(int slot, float sizeFactor);
};

class CTutorialCrew;

// Between the game state's villager array (payload) and the manager's slots.
bool SaveAllVillagers();
bool LoadAllVillagers();
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckAllVillagers(const uint8_t* /*block*/) {
    return true;
} // 150 records of 260 bytes

// The villagers as the tutorial's crew check sees them.
CTutorialCrew& GetTutorialCrew();
