/*
 * Covers the stock of cutting tools and the making of cloth, driven by the calls that a villager's
 * work makes. VillagerAction stands for finished work, VillagerCheck for a check during it, and
 * the hotspot handlers for a drop or a click. Both puzzles are reached through global getters, so
 * the fixture resets them around each test. Cloth runs in a cycle of spreading pulp, ten shared
 * poundings and storing, and the calls have to come in that order.
 */
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/trophy_ids.h"
#include "progression/cutting_tools.h"
#include "progression/making_cloth.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "villagers/hotspots.h"

namespace {

class ToolsAndClothTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
    }
    void TearDown() override {
        ResetAllPuzzles();
        TribeTest::TearDown();
    }
    static CPuzzleCuttingTools& tools() { return GetPuzzleCuttingTools(); }
    static CPuzzleMakingCloth& cloth() { return GetPuzzleMakingCloth(); }
    static bool Hotspot(int32_t hotspot, int32_t mode, CVillager& v) {
        // Calls the handler straight from the table. A false result means the hotspot ignored the
        // villager.
        return GetHotspotTable().Slot(hotspot).handler(mode, &v);
    }
    static CVillager& Running(int32_t slot, int32_t behavior) {
        CVillager& v = Member(slot);
        v.StartBehavior(behavior, nullptr);
        return v;
    }
};

TEST_F(ToolsAndClothTest, MakingToolsAddsThreeCappedAtSixAndCountsAllThree) {
    CVillager& v = Member(0);
    tools().VillagerAction(v, -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleCuttingTools));
    // UseTools returns what is left, so taking one from 3 gives 2 and the next batch makes 5.
    EXPECT_EQ(tools().GetTools(), 3);
    EXPECT_EQ(tools().UseTools(1), 2);
    tools().VillagerAction(v, -1);
    EXPECT_EQ(tools().GetTools(), 5);
    // Read between the second and third batch, so only the third can raise it. That batch has room
    // for one tool: 5 + 3 = 8 is held to 6.
    const int32_t before = GetAchievementPercent(eAchievementApprenticeBlacksmith);
    tools().VillagerAction(v, -1);
    EXPECT_EQ(tools().GetTools(), 6) << "the stock holds six";
    EXPECT_GT(GetAchievementPercent(eAchievementApprenticeBlacksmith), before)
        << "a capped batch still counts towards the trophies";
    EXPECT_EQ(tools().UseTools(10), 0) << "never below none";
}

TEST_F(ToolsAndClothTest, TheToolCheckStopsAVillagerWithoutATool) {
    CVillager& v = Running(1, eBehaviorCuttingStalks);
    tools().VillagerCheck(v, 0);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);

    tools().VillagerAction(v, -1);
    // The failed check left the villager confused, so the cutting has to be started again before
    // the last expectation can mean anything.
    v.StartBehavior(eBehaviorCuttingStalks, nullptr);
    tools().VillagerCheck(v, 1);
    EXPECT_EQ(tools().GetTools(), 3) << "a non-zero value does nothing";
    tools().VillagerCheck(v, 0);
    // A value of 0 takes one tool, 3 to 2, and lets the work go on.
    EXPECT_EQ(tools().GetTools(), 2);
    EXPECT_EQ(v.behaviorId, eBehaviorCuttingStalks);
}

TEST_F(ToolsAndClothTest, LoadedStocksAreHeldToTheirTables) {
    struct Case {
        int32_t stored, kept;
    };
    for (const Case c :
         {Case{-4, 0}, Case{0, 0}, Case{4, 4}, Case{6, 6}, Case{7, 6}, Case{0x7FFFFFFF, 6}}) {
        uint8_t block[4];
        mwkPutI32(block, c.stored);
        // Both puzzles read the same four bytes and hold the number to 0..6, so -4 becomes 0 and 7
        // becomes 6.
        EXPECT_EQ(tools().Load(block), kToolsSaveSize);
        EXPECT_EQ(tools().GetTools(), c.kept) << c.stored;
        EXPECT_EQ(cloth().Load(block), kClothSaveSize);
        EXPECT_EQ(cloth().GetCloth(), c.kept) << c.stored;
    }
    uint8_t out[4] = {};
    // The last case left the cloth at 6. Three bytes are too few for the number, so Save reports 0
    // written.
    EXPECT_EQ(cloth().Save(out, 3), 0);
    EXPECT_EQ(cloth().Save(out, 4), 4);
    EXPECT_EQ(mwkGetI32(out), 6);
}

TEST_F(ToolsAndClothTest, TheTenthPoundingSendsOnlyItsPounderToStoreTheCloth) {
    CVillager& spreader = Running(0, eBehaviorSpreadingClothPulp);
    CVillager& a = Running(1, eBehaviorMakingCloth);
    CVillager& b = Running(2, eBehaviorMakingCloth);
    cloth().VillagerAction(a, -1);
    EXPECT_EQ(cloth().GetPoundings(), 0) << "no pulp on the rock yet";
    EXPECT_FALSE(Hotspot(eHotspotFlatRock, eHotspotDrop, a)) << "the bare rock ignores drops";

    cloth().VillagerAction(spreader, -1);
    ASSERT_TRUE(cloth().IsPounding());
    // Odd turns go to b and even ones to a, five and four poundings. The count belongs to the
    // rock, so nine turns make 90 percent whoever did them.
    for (int32_t i = 1; i <= 9; ++i) {
        cloth().VillagerAction(i % 2 ? b : a, -1);
        EXPECT_EQ(cloth().GetPoundingPercent(), i * 10);
    }
    EXPECT_EQ(a.behaviorId, eBehaviorMakingCloth);
    EXPECT_EQ(b.behaviorId, eBehaviorMakingCloth);
    Hotspot(eHotspotFlatRock, eHotspotClick, a);
    EXPECT_STREQ(GetStatusLine().GetStatusText(), "Cloth making percent completed: 90");
    cloth().VillagerAction(a, -1);
    // Only the villager who made the tenth pounding changes behavior. The other goes on until the
    // storer's check below.
    EXPECT_EQ(a.behaviorId, eBehaviorStoringCloth);
    EXPECT_EQ(b.behaviorId, eBehaviorMakingCloth);

    // The storer reaches the rock: the other pounder stops and the pulp is gone.
    cloth().VillagerCheck(a, 0);
    EXPECT_FALSE(cloth().IsPounding());
    EXPECT_EQ(cloth().GetPoundingPercent(), 0);
    EXPECT_TRUE(b.actions.IsEmpty()) << "the other pounder is stopped";
    EXPECT_FALSE(a.actions.IsEmpty());
    // The same call as for a pounding now stores three cloths, because a has the storing behavior.
    cloth().VillagerAction(a, -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleMakingCloth));
    EXPECT_EQ(cloth().GetCloth(), 3);
}

TEST_F(ToolsAndClothTest, ToughVinesWaitForTheClothingHut) {
    CVillager& v = Member(3);
    Hotspot(eHotspotPulpyVines, eHotspotDrop, v);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);
    // AdvancePuzzle moves one step at a time, so the loop needs no knowledge of how many steps the
    // hut takes.
    while (!IsPuzzleComplete(ePuzzleClothingHut))
        AdvancePuzzle(ePuzzleClothingHut);
    Hotspot(eHotspotPulpyVines, eHotspotDrop, v);
    EXPECT_EQ(v.behaviorId, eBehaviorCuttingPulpyVines);
}

} // namespace
