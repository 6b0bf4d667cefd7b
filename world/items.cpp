/*
 * Decides which finds lie on the island, who may take an item and what a find earns. A table built
 * at start-up gives each item up to three owners: acquiring asks them in order until one agrees,
 * releasing tells them all. Pieces and crabs belong to the collectibles object, which holds the
 * ground finds, the spawn regions and the owned counts. A find is placed, claimed by a villager,
 * taken off the ground and rewarded when released, or it expires. Regions must come from a reset
 * or a load before pieces can spawn.
 */
#include "world/items.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_remake.h"
#include "engine/mwk_types.h"
#include "game/core_services.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/save_payload.h"
#include "game/statistics.h"
#include "game/tribe_counters.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "world/collectibles_layout.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/island_links.h"
#include "world/weather.h"

namespace {

constexpr int32_t kCollectionSize = 12;
// Counted in real seconds, not game time.
constexpr int32_t kFindSeconds = 90;
constexpr int32_t kFoodPlaceZone = 8;
constexpr int32_t kOwnerSlots = 3;
// One past the owners that can be replaced, so SetDropActionHandler refuses it and Owner must test
// for it before indexing gOwners.
constexpr int32_t kCollectiblesOwner = eDropOwnerCount;
constexpr int32_t kFirstCrab = eItemSmallCrab;
constexpr int32_t kBehaviorFood = 30;
constexpr int32_t kBehaviorPiece = 31;
constexpr int32_t kBehaviorFeastCrab = 144;

// Indexed by CollectionOf, as is the table of tips below; both must keep the order of the
// collections.
constexpr int32_t kFirstFindAchievements[] = {eAchievementFishScales, eAchievementAlchemyLab,
                                              eAchievementMausoleumDoor, eAchievementWindFlutes};
constexpr int32_t kCompletionTips[] = {
    eTipPuzzleFishScaleCollectionComplete, eTipPuzzleLabPieceCollectionComplete,
    eTipPuzzleMausoleumCollectionComplete, eTipPuzzleWindFluteCollectionComplete};

bool IsPiece(int32_t item) {
    return item >= eItemFirstPiece && item < kFirstCrab;
}

// 0..3 for a piece, -1 otherwise.
int32_t CollectionOf(int32_t item) {
    // Offset 25 gives 25 / 12 = 2, the third collection.
    return IsPiece(item) ? (item - eItemFirstPiece) / kCollectionSize : -1;
}

uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

// Worked in 64 bits and capped: a dx of 50000 alone gives 2,500,000,000, more than an int32_t
// holds.
int32_t DistanceSquared(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const int64_t dx = static_cast<int64_t>(ax) - bx;
    const int64_t dy = static_cast<int64_t>(ay) - by;
    const int64_t d = dx * dx + dy * dy;
    return d > INT32_MAX ? INT32_MAX : static_cast<int32_t>(d);
}

// The inherited record is the part that is saved. The ground finds and the picture are added here,
// so loading a save leaves them alone.
class CCollectibles final : public CDropActionHandler, public CollectiblesRecord {
public:
    GroundItem ground[kGroundItemCount];
    CHeldSheet picture;

    // Frees the matching find nearest to the villager's feet; on a tie the lower slot goes. It
    // agrees even when no such find is on the ground, so an item can be taken that came from
    // elsewhere.
    bool TakeItem(CVillager* villager, int32_t item) override {
        const mwkPoint feet = villager ? GetIslandLinks().GetFeet(*villager) : mwkPoint{};
        int32_t best = -1;
        int32_t bestDistance = 0;
        for (int32_t i = 0; i < kGroundItemCount; ++i) {
            const GroundItem& g = ground[i];
            if (!g.active || g.item != item) continue;
            const int32_t d = DistanceSquared(g.x, g.y, feet.x, feet.y);
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best >= 0) ground[best].active = 0;
        return true;
    }
    // The reward comes when the item is released, not when it is picked up.
    void ItemReleased(CVillager* villager, int32_t item) override { CollectReward(villager, item); }
    int32_t ItemAt(CVillager* villager, int32_t x, int32_t y) override {
        return CollectibleAt(villager, x, y);
    }

    void AddSpawnRegion(const mwkRect& rect, int32_t firstPiece) {
        if (regionCount >= kSpawnRegionCapacity) return;
        const mwkPoint p = GetCollisionMap().RandomFreePointInRegion(rect);
        // The point (0, 0) is taken to mean that the region has no free ground. The probe is
        // otherwise thrown away; each find draws its own point later.
        if (p.x == 0 && p.y == 0) return;
        regions[regionCount++] = {rect, firstPiece};
    }

    // The refusals shared by both ways of placing a find.
    bool MayPlace(int32_t item) const {
        for (const GroundItem& g : ground)
            if (g.active && g.item == item) return false;
        if (GetIslandLinks().AnyHoldsItem(item)) return false;
        // Pieces of the third collection come once only. The others may come again and then earn
        // tech points.
        if (CollectionOf(item) == 2 && owned[item - eItemFirstPiece] > 0) return false;
        return true;
    }

    // Checks nothing and overwrites the slot, so callers test MayPlace first where duplicates
    // matter. A find placed at second 1000 expires at 1090 and is cleared by the first update
    // after that.
    void Place(GroundItem& g, int32_t item, mwkPoint at) {
        g.item = item;
        g.x = at.x;
        g.y = at.y;
        g.active = 1;
        g.expiry = Now() + kFindSeconds;
        g.claimer = -1;
    }
};

// Lets villagers take its items until the real owner is installed; crabs are left to the
// collectibles so the find leaves the ground.
class CNeutralOwner final : public CDropActionHandler {
public:
    bool TakeItem(CVillager*, int32_t item) override { return item < kFirstCrab; }
};

CCollectibles gCollectibles;
CNeutralOwner gNeutralOwner;
// Entries are never null, so Owner can dereference them. An added owner needs its own initializer
// here, or its entry would start out null.
CDropActionHandler* gOwners[eDropOwnerCount] = {&gNeutralOwner, &gNeutralOwner, &gNeutralOwner,
                                                &gNeutralOwner};

struct DispatchRow {
    int32_t owners[kOwnerSlots] = {};
    int32_t count = 0;
};

struct Dispatcher {
    DispatchRow rows[eItemCount];

    // Both ends of the range are included. A fourth owner for an item is dropped without notice.
    void Register(int32_t owner, int32_t first, int32_t last) {
        for (int32_t id = first; id <= last; ++id) {
            DispatchRow& row = rows[id];
            if (row.count < kOwnerSlots) row.owners[row.count++] = owner;
        }
    }

    // The owners' order decides who is asked first.
    Dispatcher() {
        Register(eDropOwnerFire, eItemFirewood, eItemFirewood);
        Register(eDropOwnerFire, eItemDryGrass, eItemDryGrass);
        Register(eDropOwnerIngredientTable, 31, 37);
        Register(eDropOwnerCookingPot, 31, 37);
        for (int32_t id : {6, 0, 118, 119, 120, 56, 55})
            Register(eDropOwnerCookingPot, id, id);
        // Comes after the cooking pot, so an id that both handle is offered to the pot first and
        // reaches the collectibles if the pot refuses.
        Register(kCollectiblesOwner, eItemFirstPiece, eItemCount - 1);
        Register(eDropOwnerFire, eItemWater, eItemWater);
        Register(eDropOwnerSoap, eItemSoap, eItemSoap);
    }
};

const Dispatcher gDispatcher;

CDropActionHandler& Owner(int32_t owner) {
    return owner == kCollectiblesOwner ? static_cast<CDropActionHandler&>(gCollectibles)
                                       : *gOwners[owner];
}

// Without a game state nothing counts as paused; in the same way the tide below counts as not low.
bool IsPaused() {
    const CGameState* state = GetGameStateIfCreated();
    return state && state->payload.timeScale >= kTimeScalePause;
}

bool IsLowTide() {
    CGameState* state = GetGameStateIfCreated();
    return state && state->IsLowTide();
}

} // namespace

// The handler is borrowed and must stay alive until it is replaced; null puts the neutral owner
// back.
void SetDropActionHandler(DropActionOwner owner, CDropActionHandler* handler) {
    if (owner < 0 || owner >= eDropOwnerCount) return;
    gOwners[owner] = handler ? handler : &gNeutralOwner;
}

// The first owner to agree ends the search, so an item with two owners is taken from one of them.
// An item without owners can always be taken; an id out of range never.
bool AcquireItem(CVillager* villager, int32_t item) {
    if (item < 0 || item >= eItemCount) return false;
    const DispatchRow& row = gDispatcher.rows[item];
    if (row.count == 0) return true;
    for (int32_t i = 0; i < row.count; ++i)
        if (Owner(row.owners[i]).TakeItem(villager, item)) return true;
    return false;
}

void ReleaseItem(CVillager* villager, int32_t item) {
    if (item < 0 || item >= eItemCount) return;
    const DispatchRow& row = gDispatcher.rows[item];
    for (int32_t i = 0; i < row.count; ++i)
        Owner(row.owners[i]).ItemReleased(villager, item);
}

// Asks the owners of each item in id order and acts on the first answer, which need not be the id
// being tried: the collectibles name whatever find is near. Asking can also claim that find, so
// this is no mere look.
bool PickUpItemAt(CVillager& villager) {
    CIslandLinks& links = GetIslandLinks();
    const mwkPoint feet = links.GetFeet(villager);
    for (int32_t id = 0; id < eItemCount; ++id) {
        const DispatchRow& row = gDispatcher.rows[id];
        for (int32_t i = 0; i < row.count; ++i) {
            const int32_t a = Owner(row.owners[i]).ItemAt(&villager, feet.x, feet.y);
            if (a == -1) continue;
            if (a < eItemFirstPiece)
                links.TakeFoundItem(villager, a);
            else if (a < kFirstCrab)
                links.StartFindBehavior(villager, kBehaviorPiece, a);
            else
                links.StartFindBehavior(
                    villager, links.NeedsFeastCrab() ? kBehaviorFeastCrab : kBehaviorFood, a);
            return true;
        }
    }
    return false;
}

void LoadCollectibleImages() {
    gCollectibles.picture.Take(eImage_CollectablesSmall);
}

void DrawCollectible(int slot) {
    const GroundItem* g = GetGroundItem(slot);
    if (!g) return;
    mwkFrameStrip* picture = gCollectibles.picture;
    if (!picture) return;
    // The strip follows the item ids, with the crabs' frames after those of the pieces.
    DrawFrameAtWorldPosition(picture, g->x - 20, g->y - 20, g->item - eItemFirstPiece, 1.0f);
}

// Installed handlers are let go, not deleted.
void FreeItems() {
    mwkRemake(gCollectibles);
    for (CDropActionHandler*& owner : gOwners)
        owner = &gNeutralOwner;
}

// Needs the collision map ready, since each region is probed for free ground as it is added.
void ResetCollectibles() {
    CCollectibles& c = gCollectibles;
    // Fresh finds, regions and counts; only the picture taken at load stays.
    const CHeldSheet picture = c.picture;
    c = CCollectibles();
    c.picture = picture;
    const mwkRect wide(100, 100, 1900, 1993);
    // Adding the wide region twice for each set balances it against the two fish scale regions. If
    // all eight are accepted, each set has two chances in eight at low tide, and the other three
    // have two in six otherwise.
    for (int32_t first : {eItemFirstLabPiece, eItemFirstMuralPiece, eItemFirstWindFlute}) {
        c.AddSpawnRegion(wide, first);
        c.AddSpawnRegion(wide, first);
    }
    c.AddSpawnRegion({1346, 1692, 1735, 1799}, eItemFirstFishScale);
    c.AddSpawnRegion({1276, 1799, 1735, 1949}, eItemFirstFishScale);
}

std::string DumpCollectibles() {
    const CCollectibles& c = gCollectibles;
    mwkDump d;
    for (const GroundItem& g : c.ground) {
        d.Field("active", g.active).Field("item", g.item).Field("expiry", g.expiry);
        d.Field("x", g.x).Field("y", g.y).Field("claimer", g.claimer);
        d.Field("claimTime", g.claimTime);
    }
    for (const SpawnRegion& r : c.regions) {
        d.Field("region", r.rect.left).Field("top", r.rect.top).Field("right", r.rect.right);
        d.Field("bottom", r.rect.bottom).Field("firstPiece", r.firstPiece);
    }
    d.Field("regionCount", c.regionCount).Field("owned", c.owned);
    return d.Text();
}

static_assert(kCollectiblesBlockSize == payload::kCollectiblesSize);

// The regions in use are counted by a field after them, so the block is read first.
bool CheckCollectibles(const uint8_t* block) {
    CollectiblesRecord read;
    kCollectiblesLayout.Decode(block, read);
    return kCollectiblesLayout.Check(read);
}

bool LoadCollectibles(const uint8_t* block) {
    CCollectibles& c = gCollectibles;
    CollectiblesRecord read;
    kCollectiblesLayout.Decode(block, read);
    if (!kCollectiblesLayout.Check(read)) {
        // The counters before the first negative one stay taken.
        for (int32_t i = 0; i < kOwnedCounterCount && read.owned[i] >= 0; ++i)
            c.owned[i] = read.owned[i];
        return false;
    }
    // Assigns the record part alone; the finds on the ground and the picture stay.
    static_cast<CollectiblesRecord&>(c) = read;
    return true;
}

bool SaveCollectibles(uint8_t* block) {
    kCollectiblesLayout.Encode(gCollectibles, block);
    return true;
}

// Returns the first unclaimed find by slot order, not the nearest, within 30 pixels of the point.
// An offset of (18, 24) gives 324 + 576 = 900 and is just too far. A villager who is no visitor
// also claims the find, which hides it from others; visitors and null look without claiming.
int32_t CollectibleAt(const CVillager* villager, int32_t x, int32_t y) {
    CIslandLinks& links = GetIslandLinks();
    for (GroundItem& g : gCollectibles.ground) {
        if (!g.active || g.claimer != -1) continue;
        if (DistanceSquared(g.x, g.y, x, y) >= 900) continue;
        if (villager && !links.IsVisitor(*villager)) {
            g.claimer = links.GetIndex(*villager);
            g.claimTime = static_cast<int32_t>(Now());
        }
        return g.item;
    }
    return -1;
}

// Fills the first free slot or does nothing when all are taken.
void SpawnCollectible() {
    CCollectibles& c = gCollectibles;
    GroundItem* slot = nullptr;
    for (GroundItem& g : c.ground)
        if (!g.active) {
            slot = &g;
            break;
        }
    if (!slot) return;
    const int32_t weather = GetWeather().GetType();
    int32_t item = 0;
    mwkRect region;
    // Bad weather or wet ground rules out pieces. Otherwise a crab comes 30 times in 100, and a
    // crab is big 8 times in 100.
    if (Random(100) < 30 || weather == 2 || weather == 3 || GetIslandLinks().GetWetness() > 20) {
        item = Random(100) < 8 ? eItemBigCrab : eItemSmallCrab;
        region = mwkRect(0, 0, 2047, 2047);
    } else {
        const bool lowTide = IsLowTide();
        int32_t candidates[kSpawnRegionCapacity];
        int32_t n = 0;
        for (int32_t i = 0; i < c.regionCount; ++i)
            if (c.regions[i].firstPiece != eItemFirstFishScale || lowTide) candidates[n++] = i;
        if (n == 0) return;
        const SpawnRegion& r = c.regions[candidates[Random(n)]];
        region = r.rect;
        // Picks one of four, then the rarity block: 5 per cent rare, 13 per cent uncommon, the
        // rest common. A pick of 2 with a d of 10 gives offset 6, an uncommon piece.
        item = r.firstPiece + Random(4);
        const int32_t d = Random(100);
        if (d < 5)
            item += 8;
        else if (d < 18)
            item += 4;
    }
    // A refused item ends the attempt without another draw, so the more is out or owned, the fewer
    // finds appear.
    if (!c.MayPlace(item)) return;
    c.Place(*slot, item, GetCollisionMap().RandomFreePointInRegion(region));
}

void UpdateCollectibles() {
    CCollectibles& c = gCollectibles;
    CIslandLinks& links = GetIslandLinks();
    const uint32_t now = Now();
    for (GroundItem& g : c.ground) {
        if (!g.active) continue;
        if (now > g.expiry) {
            g.active = 0;
            continue;
        }
        if (!IsClockStopped() && Random(100) < 2)
            SpawnEffect(eEffectSparkleStrip2, g.x - 5, g.y - 10, 1, false, eEffectMotionRise, 7,
                        false);
        // Gives up the claim of a villager who is active but does not hold the item. A claim made
        // in this same second is kept, because the villager may not have it in hand yet.
        if (g.claimer != -1 && links.IsSlotActive(g.claimer) &&
            links.GetHeldItemOfSlot(g.claimer) != g.item &&
            static_cast<int32_t>(now) != g.claimTime)
            g.claimer = -1;
    }
    // Finds expire and claims are released before this test, so a pause holds back new finds and
    // nothing else.
    if (IsPaused()) return;
    int32_t a = 4;
    if (GetWeather().GetType() == 4)
        a = 4 * (CountOwnedPieces(eItemFirstWindFlute, true, true, true) / 2);
    if (Random(6000) < a)
        SpawnCollectible();
    else if (links.GetWetness() > 50 && Random(6000) < 4)
        SpawnCollectible();
}

// Clears the ground before anything is checked, so the old finds are gone even if no rare one can
// be placed.
void PlaceRareCollectible(bool withVisitor) {
    CCollectibles& c = gCollectibles;
    for (GroundItem& g : c.ground)
        g.active = 0;
    bool any = false;
    for (int32_t i = 0; i < c.regionCount; ++i)
        if (c.regions[i].firstPiece != eItemFirstMuralPiece) any = true;
    if (!any) return; // only mural regions, or none: no rare find can be placed
    int32_t index = Random(c.regionCount);
    // Draws again until the region is not a mural one. The test above guarantees that there is
    // one, or this would never end.
    while (c.regions[index].firstPiece == eItemFirstMuralPiece)
        index = Random(c.regionCount);
    const SpawnRegion& r = c.regions[index];
    // Adding 8 lands in the rare block, offsets 8..11. The tide plays no part here.
    const int32_t item = r.firstPiece + Random(4) + 8;
    if (!c.MayPlace(item)) return;
    GroundItem& g = c.ground[0];
    const mwkPoint at = GetCollisionMap().RandomFreePointInRegion(r.rect);
    g.item = item;
    g.x = at.x;
    g.y = at.y;
    CIslandLinks& links = GetIslandLinks();
    if (withVisitor) {
        const int32_t records = links.CountMemorials();
        // Random needs at least one record to choose from. Without any, the find is still placed,
        // with no visitor.
        if (records > 0) {
            links.SpawnVisitor(Random(records), at.x + 5, at.y - 25, item);
            GetProgressionServices().AddAchievementProgress(eAchievementGhosts, 1);
        }
    }
    // Makes the find active and unclaimed once the visitor has been set up.
    c.Place(g, item, at);
}

// Overwrites the first slot without asking MayPlace, so it belongs where the ground holds nothing
// worth keeping.
void PlaceFirstCollectible() {
    gCollectibles.Place(gCollectibles.ground[0], eItemFirstLabPiece, {1487, 610});
}

// Crabs pay only when released by a villager standing in the food zone; elsewhere they earn
// nothing. Pieces count wherever they are released, even with a null villager.
void CollectReward(CVillager* villager, int32_t item) {
    CCollectibles& c = gCollectibles;
    CProgressionServices& progression = GetProgressionServices();
    if (item >= kFirstCrab && item < eItemCount) {
        const mwkPoint feet = villager ? GetIslandLinks().GetFeet(*villager) : mwkPoint{};
        if (!villager || GetCollisionMap().GetZoneAAt(feet.x, feet.y) != kFoodPlaceZone) return;
        const int32_t lastAchievement =
            item == eItemSmallCrab ? eAchievementFungusAmongUs : eAchievementObsessedShrooms;
        // Relies on the achievement ids being consecutive, as each one from the first to the
        // crab's last gets progress.
        for (int32_t a = eAchievementShrooms; a <= lastAchievement; ++a)
            progression.AddAchievementProgress(a, 1);
        AdjustFood(item == eItemSmallCrab ? 6 : 35);
        GetStatistics().AddCrabsFound(1);
        return;
    }
    if (!IsPiece(item)) return;
    int32_t& owned = c.owned[item - eItemFirstPiece];
    const int32_t collection = CollectionOf(item);
    // Tested before the count goes up: the first copy advances an achievement, later ones bring
    // tech points, 100, 250 or 1500 by rarity.
    if (owned > 0)
        AdjustTechPoints(IsRarePiece(item) ? 1500 : IsUncommonPiece(item) ? 250 : 100);
    else
        progression.AddAchievementProgress(kFirstFindAchievements[collection], 1);
    // Stops at the largest value, since going past it would overflow and a negative count fails
    // the check on loading.
    if (owned < INT32_MAX) ++owned;
    progression.QueueTip(eTTipInfo26, eSceneIsland, false);
    // Asked after the count went up, so the twelfth different piece completes its collection here.
    if (IsCollectionComplete(item)) {
        progression.QueueTip(kCompletionTips[collection], eSceneIsland, false);
        bool all = true;
        for (int32_t first : kCollectionFirstPieces)
            all = all && IsCollectionComplete(first);
        if (all) progression.QueueTip(eTipPuzzleAllCollectionsComplete, eSceneIsland, false);
    }
}

// Queues the slot number, not the find; DrawCollectible looks the find up again.
void QueueCollectibleDraws() {
    for (int32_t i = 0; i < kGroundItemCount; ++i)
        if (gCollectibles.ground[i].active) AddToDrawQueue(eDrawCollectible, i, 4, 0);
}

bool IsCommonPiece(int32_t item) {
    return IsPiece(item) && (item - eItemFirstPiece) % kCollectionSize < 4;
}

// Offset 17 gives 17 % 12 = 5 and 5 / 4 = 1, so it is uncommon.
bool IsUncommonPiece(int32_t item) {
    return IsPiece(item) && (item - eItemFirstPiece) % kCollectionSize / 4 == 1;
}

bool IsRarePiece(int32_t item) {
    return IsPiece(item) && (item - eItemFirstPiece) % kCollectionSize >= 8;
}

// Any piece names its collection. Counts different pieces, not copies: with three copies at offset
// 0 and one each at 4 and 9, common and rare together give 2. An item that is no piece gives 0.
int32_t CountOwnedPieces(int32_t item, bool common, bool uncommon, bool rare) {
    const int32_t collection = CollectionOf(item);
    if (collection < 0) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < kCollectionSize; ++i) {
        const int32_t id = kCollectionFirstPieces[collection] + i;
        const bool chosen = IsCommonPiece(id) ? common : IsUncommonPiece(id) ? uncommon : rare;
        if (chosen && gCollectibles.owned[id - eItemFirstPiece] > 0) ++n;
    }
    return n;
}

int32_t CountOwnedPieces(int32_t item) {
    return CountOwnedPieces(item, true, true, true);
}

// False for an item that is no piece, as its count is 0.
bool IsCollectionComplete(int32_t item) {
    return CountOwnedPieces(item) == kCollectionSize;
}

int32_t GetOwnedCount(int32_t item) {
    return item >= eItemFirstPiece && item < eItemCount
               ? gCollectibles.owned[item - eItemFirstPiece]
               : 0;
}

// Null for a slot out of range. An empty slot is still returned, so the caller must look at
// active.
const GroundItem* GetGroundItem(int32_t slot) {
    return slot >= 0 && slot < kGroundItemCount ? &gCollectibles.ground[slot] : nullptr;
}

int32_t GetSpawnRegionCount() {
    return gCollectibles.regionCount;
}
