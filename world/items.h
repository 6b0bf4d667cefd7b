// Items, drop actions and collectibles.
#pragma once

#include <cstdint>
#include <string>

class CVillager;

// An owner of items: what it lets villagers take, what it hears when they let go, and what of
// it lies at an island point.
class CDropActionHandler {
public:
    virtual ~CDropActionHandler() = default;
    virtual bool TakeItem(CVillager* villager, int32_t item) = 0;
    virtual void ItemReleased(CVillager* /*villager*/, int32_t /*item*/) {}
    virtual int32_t ItemAt(CVillager* /*villager*/, int32_t /*x*/, int32_t /*y*/) { return -1; }
};

// The owners the dispatcher knows, besides the collectibles.
enum DropActionOwner : int32_t {
    eDropOwnerFire = 0,
    eDropOwnerIngredientTable = 1,
    eDropOwnerCookingPot = 2,
    eDropOwnerSoap = 3,
    eDropOwnerCount = 4,
};
// Until an owner installs its handler, a neutral one lets villagers take its items (a crab is
// left to the collectibles, which lift it off the ground). Null puts the neutral one back.
void SetDropActionHandler(DropActionOwner owner, CDropActionHandler* handler);

// The villager takes or lets go of an item: asked and told through the item's owners.
bool AcquireItem(CVillager* villager, int32_t item);
void ReleaseItem(CVillager* villager, int32_t item);

void LoadCollectibleImages();

// The draw queue's entry of kind 2: the ground item of that slot.
void DrawCollectible(int slot);

// The collectibles' saved block (368 bytes): 51 owned counters, 8 spawn regions of 20 bytes,
// the region count.
void ResetCollectibles();
// The collectibles as a fresh process has them, and no drop handler but the neutral one.
void FreeItems();
bool LoadCollectibles(const uint8_t* block);
bool SaveCollectibles(uint8_t* block);
// The finds on the ground, the spawn regions and the owned counts.
std::string DumpCollectibles();
// The load's test without taking anything: no counter is negative, the region count is 0..8
// and each region names a collection and lies on the island.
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
// Owned pieces (any rarity) of the collection holding the item id.
int32_t CountOwnedPieces(int32_t firstItemId);
// Distinct owned pieces of the item's collection, counting only the chosen kinds; 0 outside
// 70..117.
int32_t CountOwnedPieces(int32_t itemId, bool common, bool uncommon, bool rare);
int32_t GetOwnedCount(int32_t itemId);
bool IsCommonPiece(int32_t itemId);
bool IsUncommonPiece(int32_t itemId);
bool IsRarePiece(int32_t itemId);
// The first collectible of the tutorial, put where a child will find it.
void PlaceFirstCollectible();

// A find lying on the island (two at most).
struct GroundItem {
    uint8_t active = 0;
    int32_t item = 0;
    uint32_t expiry = 0; // real seconds
    int32_t x = 0;
    int32_t y = 0;
    int32_t claimer = -1; // villager slot
    int32_t claimTime = 0;
};
constexpr int32_t kGroundItemCount = 2;
// Null for a slot outside 0..1.
const GroundItem* GetGroundItem(int32_t slot);
int32_t GetSpawnRegionCount();
// A random find into the first free ground slot (the frame update's chance).
void SpawnCollectible();
// The villager let go of a find: the reward.
void CollectReward(CVillager* villager, int32_t item);
