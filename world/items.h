// Items, drop actions and collectibles.
#pragma once

#include <cstdint>

void LoadCollectibleImages();

// The draw queue's entry of kind 2: the ground item of that slot.
void DrawCollectible(int slot);

// The collectibles' saved block (368 bytes): 51 owned counters, 8 spawn regions of 20 bytes,
// the region count.
void ResetCollectibles();
bool LoadCollectibles(const uint8_t* block);
bool SaveCollectibles(uint8_t* block);
// The load's test without taking anything: no counter is negative and the region count is
// 0..8.
bool CheckCollectibles(const uint8_t* block);
