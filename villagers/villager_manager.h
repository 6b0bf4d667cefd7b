// The villager manager: the 150 villager slots.
#pragma once

#include <cstdint>

class CVillagerManager {
public:
    void Init();
    void ResetAll();
    void SettleAll();
    void LoadImages();
    void Release();
    // The draw queue's entry of kind 7, drawn with size factor 1.0.
    void DrawVillager(int slot, float sizeFactor);
};

CVillagerManager& GetVillagerManager();

// Between the game state's villager array (payload) and the manager's slots: 150 records of
// 260 bytes, taken as they are.
bool SaveAllVillagers();
bool LoadAllVillagers();
