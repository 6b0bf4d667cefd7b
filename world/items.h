// Items, drop actions and collectibles.
#pragma once

#include <cstdint>

class CVillager;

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

// The unclaimed ground item within 30 pixels of the point, or -1; a visitor never claims it.
int32_t CollectibleAt(const CVillager* villager, int32_t x, int32_t y);
// Clears the ground items and places one rare piece, with a visitor beside it when asked.
void PlaceRareCollectible(bool withVisitor);
// The first collectible of the tutorial, put where a child will find it.
void PlaceFirstCollectible();
