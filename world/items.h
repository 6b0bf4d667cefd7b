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
// A dropped villager lands: an item at its feet is taken; true when one was.
bool PickUpItemAt(CVillager& villager);
void QueueCollectibleDraws();
void UpdateCollectibles();
// The collection holding the item id has all its pieces.
bool IsCollectionComplete(int32_t itemId);
// Owned pieces (any rarity) of the collection whose first item id is given.
int32_t CountOwnedPieces(int32_t firstItemId);
// The first collectible of the tutorial, put where a child will find it.
void PlaceFirstCollectible();
// How many of the item (70..120) the tribe owns; 0 outside.
int32_t GetOwnedCount(int32_t itemId);
// Owned pieces of the collection holding the item (70..117), counting only the chosen
// rarities (places 0-3 common, 4-7 uncommon, 8-11 rare); a second copy counts once.
int32_t CountOwnedPieces(int32_t itemId, bool common, bool uncommon, bool rare);
bool IsUncommonPiece(int32_t itemId);
bool IsRarePiece(int32_t itemId);
