/*
 * Checks the island's finds: the saved block of counts and spawn regions, spawning, claiming,
 * rewards and expiry. Most tests build a raw block with MakeBlock, load it over the state the
 * fixture has reset, and then drive the global functions with fake villagers. That state is shared
 * by the whole program, so the fixture puts map, finds, points, food and statistics back around
 * each test. Random outcomes are pinned by seeding, or by trying many seeds in a row. The last
 * test registers recording handlers to show which owners the item dispatcher asks, and in what
 * order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "game/statistics.h"
#include "game/tribe_counters.h"
#include "ids/item_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "island_fakes.h"
#include "map_test_util.h"
#include "world/collision_map.h"
#include "world/items.h"

namespace {

// The sizes fit together: 51 four-byte counters for items 70 to 120 end at 204, eight regions of
// 20 bytes end at 204 + 160 = 364, and the four-byte region count closes the block at 368.
constexpr int kBlockSize = 368;
constexpr int kRegionsAt = 204;
constexpr int kRegionCountAt = 364;

using Block = std::array<uint8_t, kBlockSize>;

// The five values go into the block in this order, four bytes each. The last one is the lowest
// item id of the collection the region yields: 70, 82, 94 or 106.
struct Region {
    int32_t left, top, right, bottom, first;
};

Block MakeBlock(std::initializer_list<Region> regions,
                std::initializer_list<std::pair<int, int>> owned = {}) {
    // Counters that are not listed stay zero. Item 94 goes to byte 4 * (94 - 70) = 96. At most
    // eight regions may be passed, because a ninth would be written over the region count.
    Block b{};
    for (auto [item, n] : owned)
        mwkPutI32(b.data() + 4 * (item - eItemFirstPiece), n);
    int i = 0;
    for (const Region& r : regions) {
        uint8_t* p = b.data() + kRegionsAt + 20 * i++;
        mwkPutI32(p, r.left);
        mwkPutI32(p + 4, r.top);
        mwkPutI32(p + 8, r.right);
        mwkPutI32(p + 12, r.bottom);
        mwkPutI32(p + 16, r.first);
    }
    mwkPutI32(b.data() + kRegionCountAt, i);
    return b;
}

class CollectiblesTest : public IslandTest {
protected:
    void SetUp() override {
        IslandTest::SetUp();
        // The map has to be reset before the finds, since ResetCollectibles adds just those
        // regions in which the current map has a free point. A map left blocked would leave the
        // test without regions.
        maptest::ResetGlobalMap();
        ResetCollectibles();
        GetTechPoints().points = 0;
        GetFood().food = 0;
        GetStatistics().Clear();
    }
    void TearDown() override {
        // Handlers are objects on a test's stack. Emptying every owner slot here keeps a pointer
        // to one from reaching the next test, even when a failed assertion ended the test early.
        for (int32_t owner = 0; owner < eDropOwnerCount; ++owner)
            SetDropActionHandler(static_cast<DropActionOwner>(owner), nullptr);
        ResetCollectibles();
        maptest::ResetGlobalMap();
        IslandTest::TearDown();
    }
    // A failed ASSERT leaves this helper alone, not the calling test, which runs on with whatever
    // state the refused block left.
    static void Load(const Block& b) { ASSERT_TRUE(LoadCollectibles(b.data())); }
    // Seeds the stream so the first find draw chooses a piece, not a crab.
    static void SeedForPiece(uint32_t from) {
        // Looking at the draw uses it up, so the seed is set a second time once it is known to
        // fit; the code under test then draws that same value of 30 or more.
        for (uint32_t s = from;; ++s) {
            SeedRandom(s);
            if (Random(100) >= 30) {
                SeedRandom(s);
                return;
            }
        }
    }
    static std::vector<int32_t> GroundItems() {
        std::vector<int32_t> items;
        // The items come out in slot order, not in the order they were placed, and free slots are
        // skipped.
        for (int i = 0; i < kGroundItemCount; ++i)
            if (GetGroundItem(i)->active) items.push_back(GetGroundItem(i)->item);
        return items;
    }
};

TEST_F(CollectiblesTest, BlockRoundTripsByteForByte) {
    Block b = MakeBlock({{10, 20, 300, 400, 82}, {1, 2, 3, 4, 106}, {5, 6, 7, 8, 70}},
                        {{70, 1}, {94, 3}, {117, 2000000000}, {120, 7}});
    // The tail after the three regions, bytes 264 to 363, gets a pattern that no region would
    // hold, so a save that wrote there would show up in the comparison.
    for (int i = kRegionsAt + 3 * 20; i < kRegionCountAt; ++i)
        b[i] = static_cast<uint8_t>(i);
    Load(b);
    Block out = b; // the unused region area is left as it was
    ASSERT_TRUE(SaveCollectibles(out.data()));
    EXPECT_EQ(out, b);
    Block zeroed{};
    SaveCollectibles(zeroed.data());
    EXPECT_EQ(std::memcmp(zeroed.data(), b.data(), kRegionsAt + 3 * 20), 0);
    // Byte 264 holds 8 in the loaded block (264 cut to a byte). Still finding 0 shows that the
    // save neither remembers nor copies the unused tail.
    EXPECT_EQ(zeroed[kRegionsAt + 3 * 20], 0);
    EXPECT_EQ(GetOwnedCount(94), 3);
    EXPECT_EQ(GetSpawnRegionCount(), 3);
}

TEST_F(CollectiblesTest, DamagedBlocksAreRefused) {
    struct Case {
        const char* what;
        int offset;
        int32_t value;
    } cases[] = {
        {"first counter negative", 0, -1},
        {"last counter negative", 50 * 4, -5},
        {"region count negative", kRegionCountAt, -1},
        {"region count past the table", kRegionCountAt, 9},
        {"region count huge", kRegionCountAt, 0x7fffffff},
        {"region of no collection", kRegionsAt + 16, 71},
        {"region of crabs", kRegionsAt + 20 + 16, 118},
        {"region left of the island", kRegionsAt, -1},
        {"region past the island", kRegionsAt + 20 + 8, 2048},
        {"region far past the island", kRegionsAt + 12, 0x7fffffff},
    };
    // Each case damages one field of a fresh two-region block, so a refusal can be put down to
    // that field. Offset kRegionsAt + 20 + 8, for example, is the right edge of the second region,
    // and 2048 is one pixel past the last one, 2047.
    for (const Case& c : cases) {
        Block b = MakeBlock({{0, 0, 10, 10, 82}, {0, 0, 10, 10, 94}});
        mwkPutI32(b.data() + c.offset, c.value);
        EXPECT_FALSE(CheckCollectibles(b.data())) << c.what;
        EXPECT_FALSE(LoadCollectibles(b.data())) << c.what;
    }
    // Eight regions are the most the table takes, and the same collection may appear in more than
    // one of them. This is the accepted side of the limit whose refused side is the count of 9
    // above.
    const Block full = MakeBlock({{0, 0, 1, 1, 70},
                                  {0, 0, 1, 1, 82},
                                  {0, 0, 1, 1, 94},
                                  {0, 0, 1, 1, 106},
                                  {0, 0, 1, 1, 70},
                                  {0, 0, 1, 1, 82},
                                  {0, 0, 1, 1, 94},
                                  {0, 0, 1, 1, 106}});
    EXPECT_TRUE(CheckCollectibles(full.data()));
}

TEST_F(CollectiblesTest, ARefusedBlockKeepsTheCountsBeforeTheFirstNegativeOne) {
    Block b = MakeBlock({{0, 0, 10, 10, 82}}, {{70, 4}, {71, 5}, {73, 6}});
    // Counter 2 belongs to item 72. Loading takes the counters in order and stops there, so items
    // 70 and 71 have their new values while the 6 meant for item 73 is not taken over.
    mwkPutI32(b.data() + 2 * 4, -1);
    EXPECT_FALSE(LoadCollectibles(b.data()));
    EXPECT_EQ(GetOwnedCount(70), 4);
    EXPECT_EQ(GetOwnedCount(71), 5);
    EXPECT_EQ(GetOwnedCount(73), 0);
}

TEST_F(CollectiblesTest, ResetAddsTheRegionsThatHaveAFreePoint) {
    EXPECT_EQ(GetSpawnRegionCount(), 8);
    // Blocking the map changes nothing by itself: the free points are looked for during the reset,
    // which is why it is called again.
    maptest::FillBlocked(GetCollisionMap());
    ResetCollectibles();
    EXPECT_EQ(GetSpawnRegionCount(), 0);
}

TEST_F(CollectiblesTest, ReleasingAFindRewardsIt) {
    // Zone A 8, the food place, under (808, 808).
    GetCollisionMap().SetCellZoneAAt(808, 808, 8, false);
    // A first piece advances its collection's achievement and pays no tech points; a further one
    // pays 100, 250 or 1500 by kind and advances nothing. Crabs count only when released in the
    // food place's zone, where the small one gives 6 food and the other two give 35.
    struct Case {
        const char* what;
        int32_t item;
        int32_t ownedBefore;
        mwkPoint feet;
        int32_t techPoints, food, crabs;
        std::vector<int32_t> achievements;
    } cases[] = {
        {"new common scale", 70, 0, {0, 0}, 0, 0, 0, {eAchievementFishScales}},
        {"new lab piece", 86, 0, {0, 0}, 0, 0, 0, {eAchievementAlchemyLab}},
        {"new mural piece", 95, 0, {0, 0}, 0, 0, 0, {eAchievementMausoleumDoor}},
        {"new flute", 117, 0, {0, 0}, 0, 0, 0, {eAchievementWindFlutes}},
        {"second common", 71, 1, {0, 0}, 100, 0, 0, {}},
        {"second uncommon", 74, 2, {0, 0}, 250, 0, 0, {}},
        {"second rare scale", 78, 1, {0, 0}, 1500, 0, 0, {}},
        {"small crab at the food place", 118, 0, {808, 808}, 0, 6, 1, {8, 9, 10}},
        {"big crab at the food place", 119, 0, {808, 808}, 0, 35, 1, {8, 9, 10, 11, 12, 13}},
        {"spare crab at the food place", 120, 0, {808, 808}, 0, 35, 1, {8, 9, 10, 11, 12, 13}},
        {"small crab elsewhere", 118, 0, {40, 40}, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the global state, so counts, points, food, statistics and progress are
        // all put back before each one. The block loaded next has no regions, just the earlier
        // count of the item.
        ResetCollectibles();
        Block b{};
        if (c.ownedBefore) mwkPutI32(b.data() + 4 * (c.item - eItemFirstPiece), c.ownedBefore);
        Load(b);
        GetTechPoints().points = 0;
        GetFood().food = 0;
        GetStatistics().Clear();
        progression_.progress.clear();
        progression_.queuedTips.clear();
        CVillager* v = island_.Add(1, c.feet);
        ReleaseItem(v, c.item);
        EXPECT_EQ(GetTechPoints().points, c.techPoints);
        EXPECT_EQ(GetFood().food, c.food);
        EXPECT_EQ(GetStatistics().crabs_found, c.crabs);
        std::vector<int32_t> advanced;
        // Entries without progress and achievements outside the id range are left out, as a
        // release may touch others. The expected lists are in rising id order, so the walk must be
        // too.
        for (auto [id, n] : progression_.progress) // the finds' and crabs' trophies
            if (n && id >= eAchievementShrooms && id <= eAchievementAlchemyLab)
                advanced.push_back(id);
        EXPECT_EQ(advanced, c.achievements);
        const bool piece = c.item < eItemSmallCrab;
        EXPECT_EQ(progression_.queuedTips[eTTipInfo26], piece ? 1 : 0);
        // Duplicates raise the count as well, from 2 to 3 for item 74, while a crab leaves its
        // counter at 0 wherever it is released.
        EXPECT_EQ(GetOwnedCount(c.item), piece ? c.ownedBefore + 1 : 0);
    }
}

TEST_F(CollectiblesTest, CompletingCollectionsQueuesTheirTips) {
    Block b{};
    // Every piece but the last of the fish scales (81) and the last of the murals (105) is owned.
    // Releasing 81 then completes one collection while the tip for all of them has to wait for
    // 105.
    for (int32_t id = 70; id < 118; ++id)
        if (id != 81 && id != 105) mwkPutI32(b.data() + 4 * (id - 70), 1);
    Load(b);
    CVillager* v = island_.Add(1, {0, 0});
    ReleaseItem(v, 81);
    EXPECT_EQ(progression_.queuedTips[eTipPuzzleFishScaleCollectionComplete], 1);
    EXPECT_EQ(progression_.queuedTips[eTipPuzzleAllCollectionsComplete], 0);
    EXPECT_TRUE(IsCollectionComplete(70));
    EXPECT_FALSE(IsCollectionComplete(94));
    // The missing piece 105 is a rare one. That leaves 11 of the 12 murals: three rare pieces, and
    // eight common and uncommon ones, which the flags select in the order common, uncommon, rare.
    EXPECT_EQ(CountOwnedPieces(94), 11);
    EXPECT_EQ(CountOwnedPieces(94, false, false, true), 3);
    EXPECT_EQ(CountOwnedPieces(94, true, true, false), 8);
    EXPECT_EQ(CountOwnedPieces(118), 0);
    ReleaseItem(v, 105);
    EXPECT_EQ(progression_.queuedTips[eTipPuzzleMausoleumCollectionComplete], 1);
    EXPECT_EQ(progression_.queuedTips[eTipPuzzleAllCollectionsComplete], 1);
}

TEST_F(CollectiblesTest, PieceKinds) {
    for (int32_t id : {69, 70, 73, 74, 77, 78, 81, 82, 105, 117, 118, 120}) {
        // Each collection has 12 ids, four of each kind in turn. For 105, (105 - 70) % 12 = 11 and
        // 11 / 4 = 2, so it is rare. Ids outside 70 to 117 get -1 and match no kind.
        const int32_t k = id >= 70 && id < 118 ? (id - 70) % 12 / 4 : -1;
        EXPECT_EQ(IsCommonPiece(id), k == 0) << id;
        EXPECT_EQ(IsUncommonPiece(id), k == 1) << id;
        EXPECT_EQ(IsRarePiece(id), k == 2) << id;
    }
}

TEST_F(CollectiblesTest, ADroppedVillagerClaimsAFindWithinThirtyPixels) {
    PlaceFirstCollectible(); // item 82 at (1487, 610)
    CVillager* visitor = island_.Add(9, {1487, 610 + 29}, true);
    CVillager* far = island_.Add(2, {1487 + 30, 610});
    CVillager* near = island_.Add(3, {1487, 610 + 29});
    EXPECT_EQ(CollectibleAt(visitor, 1487, 639), 82);
    EXPECT_EQ(GetGroundItem(0)->claimer, -1); // a visitor never claims
    // The limit is strict: at exactly 30 pixels the find is out of reach, at 29 it is not. The far
    // villager has to be asked first, because a claim by the near one would hide the find anyway.
    EXPECT_FALSE(PickUpItemAt(*far));
    EXPECT_TRUE(PickUpItemAt(*near));
    EXPECT_EQ(GetGroundItem(0)->claimer, 3);
    EXPECT_EQ(island_.started, (std::vector<std::pair<int32_t, int32_t>>{{31, 82}}));
    EXPECT_EQ(CollectibleAt(visitor, 1487, 639), -1); // claimed
    // Taking it lifts it off the ground; the claim lapses for nobody.
    EXPECT_TRUE(AcquireItem(near, 82));
    EXPECT_FALSE(GetGroundItem(0)->active);
}

TEST_F(CollectiblesTest, ACrabGoesToTheFoodPlace) {
    Load(MakeBlock({}));
    SeedRandom(3);
    // Wet weather always gives crabs.
    island_.wetness = 30;
    SpawnCollectible();
    ASSERT_EQ(GroundItems().size(), 1u);
    // A copy is taken because picking the crab up clears the slot, and the item id is still needed
    // for the later checks. The block has no regions, so a crab can be placed without one.
    const GroundItem g = *GetGroundItem(0);
    EXPECT_TRUE(g.item == eItemSmallCrab || g.item == eItemBigCrab);
    CVillager* v = island_.Add(4, {g.x, g.y});
    EXPECT_TRUE(PickUpItemAt(*v));
    EXPECT_EQ(island_.started.at(0), std::make_pair(30, g.item));
    EXPECT_TRUE(AcquireItem(v, g.item));
    EXPECT_TRUE(GroundItems().empty());
}

TEST_F(CollectiblesTest, ItemsOutsideTheTableAreRefused) {
    CVillager* v = island_.Add(1, {0, 0});
    // Valid item ids run from 0 to 120, so -1 and 121 are the nearest values on either side.
    EXPECT_FALSE(AcquireItem(v, -1));
    EXPECT_FALSE(AcquireItem(v, 121));
    ReleaseItem(v, 121);                        // ignored
    EXPECT_TRUE(AcquireItem(v, eItemRock));     // no owner
    EXPECT_TRUE(AcquireItem(v, eItemFirewood)); // an owner not built yet lets it go
}

TEST_F(CollectiblesTest, SpawnsRespectTideOwnershipAndHolders) {
    // High tide (an even hour): the fish-scale regions are closed, so with only those nothing
    // can be placed.
    Load(MakeBlock({{100, 100, 400, 400, 70}}));
    // One spawn may come to nothing by chance, so an empty ground means little after a single try.
    // 39 different seeds, each sure to choose a piece, make the result depend on the closed
    // region.
    for (uint32_t s = 1; s < 40; ++s) {
        SeedForPiece(s * 1000);
        SpawnCollectible();
    }
    EXPECT_TRUE(GroundItems().empty());
    // No regions at all: nothing either.
    Load(MakeBlock({}));
    SeedForPiece(5);
    SpawnCollectible();
    EXPECT_TRUE(GroundItems().empty());

    // Every mural piece owned: a mural region never yields one; a flute region yields
    // duplicates.
    Block b = MakeBlock({{100, 100, 400, 400, 94}});
    for (int32_t id = 94; id < 106; ++id)
        mwkPutI32(b.data() + 4 * (id - 70), 1);
    Load(b);
    for (uint32_t s = 1; s < 40; ++s) {
        SeedForPiece(s * 1000);
        SpawnCollectible();
    }
    EXPECT_TRUE(GroundItems().empty());
    b = MakeBlock({{100, 100, 400, 400, 106}});
    for (int32_t id = 106; id < 118; ++id)
        mwkPutI32(b.data() + 4 * (id - 70), 1);
    Load(b);
    // The loop goes on until two finds lie there; the limit of 200 turns a region that yields
    // nothing into a failed assertion instead of an endless loop.
    for (uint32_t s = 1; GroundItems().size() < 2 && s < 200; ++s) {
        SeedForPiece(s * 1000);
        SpawnCollectible();
    }
    ASSERT_EQ(GroundItems().size(), 2u);
    for (int32_t item : GroundItems())
        EXPECT_TRUE(item >= 106 && item < 118);
    EXPECT_NE(GroundItems()[0], GroundItems()[1]); // the same id is never placed twice

    // Low tide opens the fish scales; a piece a villager holds is not placed.
    ResetCollectibles();
    Load(MakeBlock({{100, 100, 400, 400, 70}}));
    // One hour on, the hour is odd and the tide low. The clock is not turned back, so the search
    // with the held piece below runs at low tide as well.
    AdvanceReal(3600);
    CVillager* v = island_.Add(1, {0, 0});
    std::vector<int32_t> placed;
    for (uint32_t s = 1; placed.empty() && s < 200; ++s) {
        SeedForPiece(s * 1000);
        SpawnCollectible();
        placed = GroundItems();
    }
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0] >= 70 && placed[0] < 82);
    ResetCollectibles();
    Load(MakeBlock({{100, 100, 400, 400, 70}}));
    island_.Of(*v).held = 70;
    for (uint32_t s = 1; s < 200; ++s) {
        SeedForPiece(s * 1000);
        SpawnCollectible();
        for (int32_t item : GroundItems())
            ASSERT_NE(item, 70);
        // The ground is cleared after each hit so that later seeds can place a piece again. The
        // reset also brings back the standard regions, hence the load that narrows them to fish
        // scales.
        if (!GroundItems().empty())
            ResetCollectibles(), Load(MakeBlock({{100, 100, 400, 400, 70}}));
    }
}

TEST_F(CollectiblesTest, RarePiecesAreRareAndNeverMurals) {
    island_.memorials = 3;
    for (uint32_t s = 1; s < 50; ++s) {
        // Resetting restores the mural region too, so its absence from the results comes from the
        // choice made in PlaceRareCollectible and not from a lack of regions.
        ResetCollectibles(); // murals, lab pieces, flutes and scales
        SeedRandom(s);
        island_.visitors.clear();
        PlaceRareCollectible(true);
        const std::vector<int32_t> items = GroundItems();
        ASSERT_EQ(items.size(), 1u) << s;
        EXPECT_TRUE(IsRarePiece(items[0])) << items[0];
        EXPECT_FALSE(items[0] >= 94 && items[0] < 106) << items[0];
        ASSERT_EQ(island_.visitors.size(), 1u);
        const GroundItem& g = *GetGroundItem(0);
        EXPECT_EQ(island_.visitors[0][1], g.x + 5);
        EXPECT_EQ(island_.visitors[0][2], g.y - 25);
        EXPECT_EQ(island_.visitors[0][3], g.item);
    }
    // Progress is not cleared inside the loop: seeds 1 to 49 each bring one visitor and one step.
    EXPECT_EQ(progression_.progress[eAchievementGhosts], 49);
}

TEST_F(CollectiblesTest, NoRareFindWithoutARegionOtherThanTheMurals) {
    PlaceFirstCollectible();
    // A block without regions and one with just a mural region both leave nothing to choose from.
    // The find placed beforehand must be gone as well, so loading a block does not keep old finds
    // on the ground.
    for (const Block& b : {MakeBlock({}), MakeBlock({{100, 100, 400, 400, 94}})}) {
        Load(b);
        PlaceRareCollectible(false); // returns: it must not hunt for ever
        EXPECT_TRUE(GroundItems().empty());
    }
}

TEST_F(CollectiblesTest, FindsExpireAfterNinetySeconds) {
    PlaceFirstCollectible();
    // A find of exactly 90 seconds stays and one of 91 goes. It is UpdateCollectibles that removes
    // it, so the clock alone changes nothing.
    AdvanceReal(90);
    UpdateCollectibles();
    EXPECT_EQ(GroundItems().size(), 1u);
    AdvanceReal(1);
    UpdateCollectibles();
    EXPECT_TRUE(GroundItems().empty());
}

TEST_F(CollectiblesTest, AClaimLapsesWhenTheClaimerDoesNotCarryIt) {
    PlaceFirstCollectible();
    CVillager* v = island_.Add(5, {1487, 610});
    EXPECT_EQ(CollectibleAt(v, 1487, 610), 82);
    UpdateCollectibles(); // the same second: the claim stays
    EXPECT_EQ(GetGroundItem(0)->claimer, 5);
    AdvanceReal(1);
    island_.Of(*v).held = 82;
    UpdateCollectibles(); // it holds the item: stays
    EXPECT_EQ(GetGroundItem(0)->claimer, 5);
    island_.Of(*v).held = -1;
    // No time passes since the last update; what ends the claim is that the villager's hands are
    // empty. The find itself is not taken away, just open to others again.
    UpdateCollectibles();
    EXPECT_EQ(GetGroundItem(0)->claimer, -1);
}

} // namespace

namespace {

// Records what the dispatcher asks of one owner.
struct RecordingOwner final : CDropActionHandler {
    RecordingOwner(const char* n, std::vector<std::string>& l, bool t) : name(n), log(l), take(t) {}
    bool TakeItem(CVillager*, int32_t item) override {
        // Both owners write into the one list they are given, so the order of calls across them
        // can be read from it. The answer is the fixed value passed to the constructor.
        log.push_back(std::string(name) + " take " + std::to_string(item));
        return take;
    }
    void ItemReleased(CVillager*, int32_t item) override {
        log.push_back(std::string(name) + " released " + std::to_string(item));
    }
    int32_t ItemAt(CVillager*, int32_t, int32_t) override { return at; }
    const char* name;
    std::vector<std::string>& log;
    bool take;
    int32_t at = -1;
};

TEST_F(CollectiblesTest, OwnersAreAskedInRegistrationOrder) {
    std::vector<std::string> log;
    RecordingOwner table("table", log, false), pot("pot", log, true);
    SetDropActionHandler(eDropOwnerIngredientTable, &table);
    SetDropActionHandler(eDropOwnerCookingPot, &pot);
    CVillager* v = island_.Add(1, {0, 0});
    EXPECT_TRUE(AcquireItem(v, 33)); // the table says no, the pot yes
    ReleaseItem(v, 33);
    PlaceFirstCollectible();
    // The table has no entry for 118 in the log, so it was not even asked about the crab, whereas
    // for 33 it was asked first. A release is reported to both, including the table that had
    // refused the item.
    EXPECT_TRUE(AcquireItem(v, eItemSmallCrab)); // the pot answers first: the ground keeps 82
    EXPECT_EQ(log, (std::vector<std::string>{"table take 33", "pot take 33", "table released 33",
                                             "pot released 33", "pot take 118"}));
    EXPECT_TRUE(GetGroundItem(0)->active);

    // What lies at the feet: the lowest id's owner decides, and an item below 70 is taken.
    pot.at = eItemFoodPortion;
    EXPECT_TRUE(PickUpItemAt(*v));
    EXPECT_TRUE(island_.started.empty());
    EXPECT_EQ(island_.taken, std::vector<int32_t>{eItemFoodPortion});
    pot.at = -1;
    // Both handlers are local, so they are taken out while they still exist; the fixture's own
    // clearing runs after they are gone.
    SetDropActionHandler(eDropOwnerIngredientTable, nullptr);
    SetDropActionHandler(eDropOwnerCookingPot, nullptr);
    EXPECT_FALSE(PickUpItemAt(*v)); // the find lies far away
}

} // namespace
