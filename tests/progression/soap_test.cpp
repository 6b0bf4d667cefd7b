/*
 * Checks how soap is made, stored, taken, used in the pond and saved. Batches go in through the
 * puzzle's villager action, bars go out through held items, and the bar count ties the tests
 * together. Taking a bar and washing with it are separate steps: the first happens when the item
 * is picked up, the second is judged by a later puzzle check that looks at the stream. The fixture
 * resets the puzzles around each test and connects the soap puzzle to item drops.
 */
#include "progression/soap.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/sound_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "progression/puzzles.h"
#include "progression/stream.h"
#include "upkeep_fixture.h"
#include "villagers/hotspots.h"

namespace {

class SoapTest : public TribeTest {
protected:
    // Without the registered handler, picking up soap through SetHeldItem would not reach the
    // puzzle, and the bar count would stay put.
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
        SetDropActionHandler(eDropOwnerSoap, &GetPuzzleSoap());
        GetStatusLine().ClearStatusText();
    }
    void TearDown() override {
        SetDropActionHandler(eDropOwnerSoap, nullptr);
        ResetAllPuzzles();
        TribeTest::TearDown();
    }
    static CPuzzleSoap& soap() { return GetPuzzleSoap(); }
    // The villager in slot 9 does the work, which leaves slot 0 free as the one under test.
    static void Batch() { PuzzleVillagerAction(ePuzzleSoapInvented, Member(9), 0); }
    static bool Hotspot(int32_t mode, CVillager* v) {
        return GetHotspotTable().Slot(eHotspotSoapSupply).handler(mode, v);
    }
    static int32_t Progress(int32_t id) { return GetAchievementTracker().GetRecord(id).progress; }
    // State and blockage are set directly, so the stream counts as cleared once while holding the
    // exact blockage a test wants. Advancing the puzzle then marks it restored without any
    // villager work.
    static void RestoreStream(int32_t blockage) {
        CPuzzleStream& stream = GetPuzzleStream();
        stream.SetState(1);
        stream.SetBlockage(blockage);
        while (!IsPuzzleComplete(ePuzzleStreamRestored))
            AdvancePuzzle(ePuzzleStreamRestored);
    }
};

TEST_F(SoapTest, EachBatchCompletesThePuzzleOnceAndAddsThreeBars) {
    Batch();
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleSoapInvented));
    EXPECT_EQ(soap().GetBars(), 3);
    // The puzzle is already complete here, yet the batch still adds its bars and both achievements
    // keep counting, 3 + 3 = 6.
    Batch();
    EXPECT_EQ(soap().GetBars(), 6);
    EXPECT_EQ(Progress(eAchievementKeepClean), 6);
    EXPECT_EQ(Progress(eAchievementMrClean), 6);
}

// UseSoap returns what is left: 3 - 1 = 2, then asking for 5 out of 2 gives 0 instead of -3.
TEST_F(SoapTest, UsingSoapStopsAtNone) {
    Batch();
    EXPECT_EQ(soap().UseSoap(1), 2);
    EXPECT_EQ(soap().UseSoap(5), 0);
    EXPECT_EQ(soap().UseSoap(1), 0);
}

TEST_F(SoapTest, ABarTakenUsesOneUnlessThePotIsStackingIt) {
    Batch();
    CVillager& v = Member(0);
    struct Case {
        int32_t behavior, item, barsAfter;
    };
    // The cases share one pot and must stay in this order: stacking leaves 3, adding to the pond
    // takes one and leaves 2, and the rock leaves those 2 alone.
    const Case cases[] = {
        {eBehaviorStackingSoap, eItemSoap, 3},
        {eBehaviorAddingSoapToPond, eItemSoap, 2},
        {eBehaviorAddingSoapToPond, eItemRock, 2}, // not the soap's item
    };
    for (const Case& c : cases) {
        // The behaviour has to be set before the item, since it decides during the pick-up whether
        // a bar is used.
        v.behaviorId = c.behavior;
        v.SetHeldItem(c.item);
        EXPECT_EQ(soap().GetBars(), c.barsAfter) << c.behavior << " " << c.item;
        // Empties the hands so that the next case is a new pick-up.
        v.SetHeldItem(kHeldNothing);
    }
    EXPECT_FALSE(soap().TakeItem(&v, eItemRock));
}

TEST_F(SoapTest, WashingInThePondNeedsTheRestoredStreamWithEnoughWater) {
    struct Case {
        bool restored;
        int32_t blockage;
        bool refused;
    };
    // Blockage 80 is above 75, the last value that gives the pond its highest water class, so it
    // is refused even with the stream restored. At 10 the water suffices.
    for (const Case& c : {Case{false, 0, true}, Case{true, 80, true}, Case{true, 10, false}}) {
        // Starting from reset puzzles keeps the cases apart: each makes 3 bars and spends 1, so 2
        // remain whatever the check decides.
        ResetAllPuzzles();
        if (c.restored) RestoreStream(c.blockage);
        Batch();
        CVillager& v = Member(0);
        v.behaviorId = eBehaviorAddingSoapToPond;
        v.SetHeldItem(eItemSoap);
        PuzzleVillagerCheck(ePuzzleSoapInvented, v, 0);
        EXPECT_EQ(v.behaviorId, c.refused ? eBehaviorRefusing : eBehaviorAddingSoapToPond)
            << c.blockage;
        EXPECT_EQ(soap().GetBars(), 2) << "the bar is gone either way";
        PuzzleVillagerCheck(ePuzzleSoapInvented, v, 1); // another status asks nothing
    }
}

TEST_F(SoapTest, TheSupplyOffersSoapOnlyWhileThereIsSome) {
    CVillager& v = Member(0);
    v.identity.SetFirstName("Oru");
    v.behaviorId = 0;
    // With no bars the handler still reports the drop as handled but starts nothing, whereas the
    // hover reports false and leaves the status line untouched.
    EXPECT_TRUE(Hotspot(eHotspotDrop, &v));
    EXPECT_EQ(v.behaviorId, 0);
    EXPECT_FALSE(Hotspot(eHotspotHover, &v));
    EXPECT_STREQ(GetStatusLine().GetStatusText(), "");
    // A click needs no villager, and it shows the count even when that is zero.
    Hotspot(eHotspotClick, nullptr);
    EXPECT_EQ(std::string(GetStatusLine().GetStatusText()), "Bars of soap left:  0");

    Batch();
    EXPECT_TRUE(Hotspot(eHotspotHover, &v));
    EXPECT_EQ(std::string(GetStatusLine().GetStatusText()), "Oru sees soap supply.");
    EXPECT_TRUE(Hotspot(eHotspotDrop, &v));
    EXPECT_EQ(v.behaviorId, eBehaviorAddingSoapToPond);
    EXPECT_EQ(soap().GetBars(), 3) << "the bar is taken at the supply, not at the drop";
}

// Starting the behaviour fills the action queue without running it, so the order can be read off
// directly. The bar must be in hand before the check, and the check must precede the splash, so
// that a refusal can still stop the rest.
TEST_F(SoapTest, AddingSoapTakesTheBarBeforeThePondCheckAndSudsThePondLast) {
    CVillager& v = Member(0);
    ASSERT_TRUE(v.StartBehavior(eBehaviorAddingSoapToPond, nullptr));
    struct Step {
        int32_t type, argument;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
    // Walks and other actions are skipped, so they may change without breaking this test. A world
    // state keeps its id in a different argument from the other kinds, hence the choice below.
    for (const VillagerAction& a : v.actions.entries)
        if (a.type == eActionPlaySound || a.type == eActionTakeItem ||
            a.type == eActionPuzzleCheck || a.type == eActionPutItemBack ||
            a.type == eActionStartWorldState)
            steps.push_back({a.type, a.type == eActionStartWorldState
                                         ? a.argument[kActionStateArgument]
                                         : a.argument[0]});
    const std::vector<Step> expected = {
        {eActionPlaySound, eSound_DirtCrunch2},
        {eActionTakeItem, eItemSoap},
        {eActionPuzzleCheck, ePuzzleSoapInvented},
        {eActionPlaySound, eSound_Splash1},
        {eActionPutItemBack, 0},
        {eActionStartWorldState, eTimedStateSoapInPond},
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(SoapTest, TheBlockRoundTripsAndANegativeCountLoadsAsNone) {
    Batch();
    Batch();
    // One spare byte lets the test offer a buffer that is too short, which writes nothing and
    // returns 0, and one that is too long, which still reports the exact size.
    uint8_t block[kSoapSaveSize + 1] = {};
    EXPECT_EQ(soap().Save(block, kSoapSaveSize - 1), 0);
    ASSERT_EQ(soap().Save(block, sizeof block), kSoapSaveSize);
    EXPECT_EQ(mwkGetI32(block), 6);
    // Clearing the count first proves that the 6 read afterwards comes from the block.
    soap().Reset();
    EXPECT_EQ(soap().Load(block), kSoapSaveSize);
    EXPECT_EQ(soap().GetBars(), 6);
    // A negative count is not a load failure: the full size is returned and -7 becomes 0.
    mwkPutI32(block, -7);
    EXPECT_EQ(soap().Load(block), kSoapSaveSize);
    EXPECT_EQ(soap().GetBars(), 0);
}

} // namespace
