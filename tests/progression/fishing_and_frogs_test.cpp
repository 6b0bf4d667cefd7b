/*
 * Takes two water puzzles through their stages using the shared puzzle, weather, collectible and
 * effect state, which the fixture resets before and after each test. Fishing goes from clearing
 * piers to mending nets to catching fish; its state decides which behavior the hotspot hands out,
 * and the last behavior queues the fish a villager will take. The frog rescue counts villager
 * actions, and a dry island wipes that count unless the rescue is already finished.
 */
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "progression/fishing.h"
#include "progression/frog_rescue.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "villagers/action_queue.h"
#include "villagers/hotspots.h"
#include "world/effects.h"
#include "world/items.h"
#include "world/weather.h"

namespace {

class FishingTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
        ResetCollectibles();
        ClearEffects();
    }
    void TearDown() override {
        ResetAllPuzzles();
        ResetCollectibles();
        ClearEffects();
        GetWeather().SetWetness(0);
        TribeTest::TearDown();
    }
    static CPuzzleFishing& fishing() { return GetPuzzleFishing(); }
    // Sets ownership by way of the save format: the current collectibles are saved, the twelve
    // fish-scale counters overwritten and the block loaded again. Counters are four bytes each,
    // indexed from eItemFirstPiece; the first n become 1 and the rest 0. A failed ASSERT leaves
    // only this helper, not the calling test.
    static void OwnFishScales(int32_t n) {
        uint8_t block[1024] = {};
        ASSERT_TRUE(SaveCollectibles(block));
        for (int32_t i = 0; i < 12; ++i)
            mwkPutI32(block + 4 * (eItemFirstFishScale - eItemFirstPiece + i), i < n ? 1 : 0);
        ASSERT_TRUE(LoadCollectibles(block));
        ASSERT_EQ(CountOwnedPieces(eItemFirstFishScale), n);
    }
    // Searches the whole queue, so callers must clear it before each new trip or an older entry
    // could match.
    static bool QueuedTake(const CVillager& v, int32_t item) {
        for (const VillagerAction& a : v.actions.entries)
            if (a.type == eActionTakeItem && a.argument[0] == item) return true;
        return false;
    }
};

TEST_F(FishingTest, PiersClearInFiveVisitsThenSixNetRepairsComplete) {
    struct Step {
        int32_t kind, debris, repairs, state;
    };
    // Each row is the result of one visit. Debris starts at 100 and drops by 20 for kind 0 and
    // kind 1 alike; the state turns 1 at 40 debris, 2 at none, 3 at the third repair and 4 at the
    // sixth.
    const Step steps[] = {{0, 80, 0, 0}, {0, 60, 0, 0}, {0, 40, 0, 1}, {1, 20, 0, 1},
                          {0, 0, 0, 2},  {2, 0, 1, 2},  {2, 0, 2, 2},  {2, 0, 3, 3},
                          {2, 0, 4, 3},  {2, 0, 5, 3},  {2, 0, 6, 4}};
    for (const Step& s : steps) {
        // Tested ahead of every visit, so completion may come only with the eleventh.
        EXPECT_FALSE(IsPuzzleComplete(ePuzzleFishingRepaired));
        fishing().Work(s.kind);
        EXPECT_EQ(fishing().GetDebris(), s.debris);
        EXPECT_EQ(fishing().GetRepairs(), s.repairs);
        EXPECT_EQ(fishing().GetState(), s.state) << s.debris << " " << s.repairs;
    }
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleFishingRepaired));

    uint8_t block[kFishingSaveSize];
    EXPECT_EQ(fishing().Save(block, kFishingSaveSize - 1), 0);
    ASSERT_EQ(fishing().Save(block, kFishingSaveSize), kFishingSaveSize);
    fishing().Reset();
    EXPECT_EQ(fishing().Load(block), kFishingSaveSize);
    EXPECT_EQ(fishing().GetState(), 4);
    EXPECT_EQ(fishing().GetRepairs(), 6);
    // A damaged block is held to the ranges the drawing picks pictures by.
    mwkPutI32(block, 9);
    mwkPutI32(block + 4, -30);
    mwkPutI32(block + 8, 1000);
    fishing().Load(block);
    EXPECT_EQ(fishing().GetState(), 4);
    EXPECT_EQ(fishing().GetDebris(), 0);
    EXPECT_EQ(fishing().GetRepairs(), 6);
}

TEST_F(FishingTest, TheFishingSpotSendsEachStageToItsWork) {
    CVillager& v = Member(0);
    auto drop = [&] {
        // Cleared first, so the value returned was set by this very drop.
        v.behaviorId = 0;
        GetHotspotTable().Slot(eHotspotFishingSpot).handler(eHotspotDrop, &v);
        return v.behaviorId;
    };
    EXPECT_EQ(drop(), eBehaviorFixingPiers);
    for (int32_t i = 0; i < 5; ++i)
        fishing().Work(0);
    EXPECT_EQ(drop(), eBehaviorConfused) << "nets need the clothing hut's cloth";
    // Loops until complete, so the test does not depend on how many steps the hut takes.
    while (!IsPuzzleComplete(ePuzzleClothingHut))
        AdvancePuzzle(ePuzzleClothingHut);
    EXPECT_EQ(drop(), eBehaviorFixingNets);
    for (int32_t i = 0; i < 6; ++i)
        fishing().Work(2);
    EXPECT_EQ(drop(), eBehaviorFishing);
    EXPECT_FALSE(GetHotspotTable().Slot(eHotspotFishingSpot).handler(eHotspotHover, &v))
        << "a repaired spot has no hover text";
}

TEST_F(FishingTest, GoldenFishComeAtTwoPerPiecePlusOnePercent) {
    CVillager& v = Member(1);
    auto goldenShare = [&](int32_t trips) {
        int32_t golden = 0;
        for (int32_t i = 0; i < trips; ++i) {
            v.ClearActions();
            v.StartBehavior(eBehaviorFishing, nullptr);
            if (QueuedTake(v, eItemGoldenFish))
                ++golden;
            else
                EXPECT_TRUE(QueuedTake(v, eItemFish));
        }
        return golden;
    };
    EXPECT_EQ(goldenShare(500), 0) << "no fish-scale piece, no golden fish";
    OwnFishScales(6);
    // Six pieces give 2 * 6 + 1 = 13 percent, about 520 of 4000 trips. The bounds of 400 and 640
    // lie more than five standard deviations away, so chance hardly ever fails the test.
    const int32_t golden = goldenShare(4000);
    EXPECT_GT(golden, 4000 * 10 / 100);
    EXPECT_LT(golden, 4000 * 16 / 100) << "13 percent with six pieces";
}

TEST_F(FishingTest, FrogRescuesAreLostWhenTheIslandDries) {
    CPuzzleFrogRescue& frogs = GetPuzzleFrogRescue();
    CVillager& v = Member(2);
    GetWeather().SetWetness(80);
    for (int32_t i = 0; i < 3; ++i)
        frogs.VillagerAction(v, -1);
    EXPECT_EQ(GetPuzzleManager().GetProgress(ePuzzleFrogRescue).progress, 3);
    // Puts a frog on the map, so that Update finds the island both wet and occupied and leaves the
    // count alone.
    SpawnEffect(eEffectFrog1, 500, 500, 1, true, eEffectMotionNone, 6, false);
    frogs.Update();
    EXPECT_EQ(GetPuzzleManager().GetProgress(ePuzzleFrogRescue).progress, 3)
        << "wet with frogs out: nothing";
    GetWeather().SetWetness(50);
    frogs.Update();
    EXPECT_EQ(GetPuzzleManager().GetProgress(ePuzzleFrogRescue).progress, 0) << "50 counts as dry";

    GetWeather().SetWetness(90);
    // The dry spell took the first three rescues, so all five are needed again.
    for (int32_t i = 0; i < 5; ++i)
        frogs.VillagerAction(v, -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleFrogRescue));
    GetWeather().SetWetness(0);
    frogs.Update();
    frogs.Refresh();
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleFrogRescue)) << "a finished rescue stays";
}

} // namespace
