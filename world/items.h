// Items, drop actions and collectibles.
#pragma once

#include <cstdint>

void LoadCollectibleImages();

// The draw queue's entry of kind 2: the ground item of that slot.
void DrawCollectible(int slot);

// The collectibles' saved block (368 bytes).
void ResetCollectibles();
bool LoadCollectibles(const uint8_t* block); // 368 bytes
bool SaveCollectibles(uint8_t* block);
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckCollectibles(const uint8_t* /*block*/) {
    return true;
}
