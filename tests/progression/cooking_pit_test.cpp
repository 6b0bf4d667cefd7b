/*
 * Drives the cooking pit puzzle from rubble to a restored, smoking pit, and checks what villagers
 * do at each stage. A test brings the pit to a state with DoStep or SetState, starts the timed
 * states that stand for rocks, cooking fruit and busy holes, then calls a hotspot handler or
 * starts a behavior and reads back the behavior id, the queued plan or the status text. Plans are
 * inspected but not played out, so world states they would change are set by hand. The puzzle,
 * timed states, emitters and status line are globals shared by the tests; the fixture clears the
 * first three before and after each one.
 */
#include "progression/cooking_pit.h"

#include <climits>
#include <cstring>
#include <string>

#include "engine/mwk_saved_file.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/cooking_pot.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "villagers/hotspots.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

class CookingPitTest : public TribeTest {
protected:
    // The base class goes first, so the clearing that follows also removes whatever its set-up may
    // have started. Emitter numbers and completion flags checked below count on this empty start.
    void SetUp() override {
        TribeTest::SetUp();
        ClearTimedStates();
        ClearEmitters();
        ResetAllPuzzles();
    }
    // Mirrors SetUp in reverse, with the base class last, so that whatever it set up is still
    // there while the globals are cleared.
    void TearDown() override {
        ResetAllPuzzles();
        ClearEmitters();
        ClearTimedStates();
        TribeTest::TearDown();
    }
    static CPuzzleFruitwells& pit() { return GetPuzzleFruitwells(); }
    // Calls the handler straight from the table, so this helper does not consult the slot's whoMay
    // field. The result says whether the handler dealt with the event, which can be true even when
    // the villager only ends up confused. Clicks pass a null villager.
    static bool Hotspot(int32_t index, int32_t mode, CVillager* v) {
        return GetHotspotTable().Slot(index).handler(mode, v);
    }
    // A null text becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    static std::string Status() {
        const char* s = GetStatusLine().GetStatusText();
        return s ? s : "";
    }
    static std::string Text(int32_t id) {
        const char* s = GetText(static_cast<TextId>(id));
        return s ? s : "";
    }
    // Ends in the cleared state, a hundred steps after a reset, since a visit takes one percent
    // off. It counts on DoStep(0) making progress while the pit is in the rubble state; otherwise
    // the loop would not end.
    static void ClearRubble() {
        while (pit().GetState() == ePitRubble)
            pit().DoStep(0);
    }
    // The last entry of the villager's plan.
    static const VillagerAction& LastAction(CVillager& v) {
        // Counts the entries before the first eActionNone. The length is tested before the entry
        // is read, so a completely full queue does not run past the array.
        int32_t n = 0;
        while (n < kActionQueueLength && v.actions.entries[n].type != eActionNone)
            ++n;
        // With an empty plan n is 0 and entry 0 is returned, whose type is eActionNone. A caller
        // comparing the type then gets a plain mismatch instead of a read at index -1.
        return v.actions.entries[n > 0 ? n - 1 : 0];
    }
};

TEST_F(CookingPitTest, AFruitFallsBouncesOnceAndComesToRest) {
    // Dropped for a villager standing at y = 500: speed grows by 5 a frame and moves it by a
    // fifth; 130 pixels down it jumps back 30 once, and rests 130 below where it started.
    pit().DropFruit(70, 500, 3);
    // A reference to the slot, not a copy, so the checks below see what each Update writes. The
    // start height is 500 - 100 = 400.
    const FallingFruit& f = pit().GetFruit(0);
    ASSERT_TRUE(f.active);
    EXPECT_EQ(f.y, 400);
    EXPECT_EQ(f.owner, 3);
    struct Frame {
        int32_t y, fallen, speed;
        bool bounced;
    };
    // Speed starts at 50, so frame 1 raises it to 55 and moves 55 / 5 = 11. In frame 9 speed 95
    // adds 19 to 116, which makes 135; the jump back gives 105 and sets the speed to 10. Steps of
    // 3, 4, 5, 6 and 7 then land exactly on 130, where the speed becomes 0. In each row y is 400 +
    // fallen.
    static constexpr Frame kPath[] = {
        {411, 11, 55, false}, {423, 23, 60, false},  {436, 36, 65, false},
        {450, 50, 70, false}, {465, 65, 75, false},  {481, 81, 80, false},
        {498, 98, 85, false}, {516, 116, 90, false}, {505, 105, 10, true}, // 135 reached
        {508, 108, 15, true}, {512, 112, 20, true},  {517, 117, 25, true},
        {523, 123, 30, true}, {530, 130, 0, true},   {530, 130, 0, true},
    };
    int32_t frame = 0;
    for (const Frame& want : kPath) {
        pit().Update();
        ++frame;
        EXPECT_EQ(f.y, want.y) << "frame " << frame;
        EXPECT_EQ(f.fallen, want.fallen) << "frame " << frame;
        EXPECT_EQ(f.speed, want.speed) << "frame " << frame;
        EXPECT_EQ(f.bounced != 0, want.bounced) << "frame " << frame;
        EXPECT_EQ(f.life, frame);
        EXPECT_EQ(f.x, 70);
    }
    // It lies there until its 801st frame.
    while (f.life < 800)
        pit().Update();
    // Life 800 is the last frame in which the fruit is still there. One more Update frees the
    // slot, so both sides of the limit are checked.
    EXPECT_TRUE(f.active);
    EXPECT_EQ(f.y, 530);
    pit().Update();
    EXPECT_FALSE(f.active);
}

TEST_F(CookingPitTest, ThirtyFruitsFallAtOnceAndAVillagersFruitIsClearedAlone) {
    // Owners alternate, so even slots belong to villager 0 and odd ones to villager 1. The slot
    // count is used up exactly, which leaves no place for the extra drop.
    for (int32_t i = 0; i < kPitFruitSlots; ++i)
        pit().DropFruit(i, 300, i % 2);
    pit().DropFruit(999, 300, 5); // no room: not shown
    for (int32_t i = 0; i < kPitFruitSlots; ++i)
        EXPECT_NE(pit().GetFruit(i).owner, 5);
    // Frees the odd slots only. A freed slot also loses its owner, which becomes -1, so it cannot
    // be matched to a villager again.
    pit().ClearFruitsOf(1);
    for (int32_t i = 0; i < kPitFruitSlots; ++i) {
        const FallingFruit& f = pit().GetFruit(i);
        EXPECT_EQ(f.active != 0, i % 2 == 0) << i;
        if (i % 2) {
            EXPECT_EQ(f.owner, -1);
        }
    }
    // Slot 0 is still held by villager 0, so the search stops at slot 1. The reused slot must
    // start afresh, at 600 - 100 = 500 with speed 50, and keep nothing of its former fruit.
    pit().DropFruit(40, 600, 7);
    EXPECT_EQ(pit().GetFruit(1).owner, 7) << "the first free slot";
    EXPECT_EQ(pit().GetFruit(1).y, 500);
    EXPECT_EQ(pit().GetFruit(1).speed, 50);
}

TEST_F(CookingPitTest, StepsMoveThePitOnlyFromTheirOwnStates) {
    struct Case {
        int32_t state, kind;
        bool taken;
        int32_t after;
    };
    // Kind 0 is taken in state 0 but leaves it there, since one visit removes only 1 of 100
    // percent. Kinds 1 and 2 lead to states 2 and 3, and both are also taken straight from state
    // 0. A refused step, including the unknown kinds 3 and -1, must leave the state as it was.
    static constexpr Case kCases[] = {
        {0, 0, true, 0},  {1, 0, false, 1}, {0, 1, true, 2},   {1, 1, true, 2},
        {2, 1, false, 2}, {0, 2, true, 3},  {2, 2, true, 3},   {3, 2, false, 3},
        {3, 0, false, 3}, {1, 3, false, 1}, {0, -1, false, 0},
    };
    for (const Case& c : kCases) {
        // Needed for each case, because a step changes more than the state number: kind 0 lowers
        // the debris and kind 2 marks the puzzle complete.
        ResetAllPuzzles();
        pit().SetState(c.state);
        EXPECT_EQ(pit().DoStep(c.kind), c.taken) << c.state << " " << c.kind;
        EXPECT_EQ(pit().GetState(), c.after) << c.state << " " << c.kind;
    }
}

TEST_F(CookingPitTest, AHundredVisitsClearTheRubbleAndAllFourHotRocksAreTakenAtOnce) {
    // One step short of the end: the state has to stay on rubble at 1 percent and change only with
    // the visit that reaches 0.
    for (int32_t i = 0; i < 99; ++i)
        pit().DoStep(0);
    EXPECT_EQ(pit().GetDebrisPercent(), 1);
    EXPECT_EQ(pit().GetState(), ePitRubble);
    pit().DoStep(0);
    EXPECT_EQ(pit().GetDebrisPercent(), 0);
    EXPECT_EQ(pit().GetState(), ePitCleared);

    // The loop counts on the four well ids being consecutive. They are started before the step so
    // that their end can only come from DoStep(1).
    for (int32_t id = eTimedStateWorkingWell1; id <= eTimedStateWorkingWell4; ++id)
        StartTimedState(id);
    ASSERT_TRUE(pit().DoStep(1));
    for (int32_t id = eTimedStateWorkingWell1; id <= eTimedStateWorkingWell4; ++id)
        EXPECT_FALSE(IsTimedStateActive(id)) << "the rocks lie in the pit now: " << id;
}

TEST_F(CookingPitTest, TheLeavesRestoreThePitWhichSmokesFromFourCorners) {
    ClearRubble();
    pit().DoStep(1);
    EXPECT_FALSE(pit().IsComplete());
    // Refresh is what might put up the smoke, so it is called on purpose while the pit is
    // incomplete. An emitter number of -1 means none.
    pit().Refresh();
    EXPECT_EQ(pit().GetSmokeEmitter(0), -1) << "no smoke before the pit is restored";
    // Clears earlier tips, so the one found in the queue after the step must have been queued by
    // that step.
    ResetTips();
    ASSERT_TRUE(pit().DoStep(2));
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleFruitwellsRestored));
    EXPECT_TRUE(HasQueuedInfoTip(eSceneIsland)) << "the completion tip";
    // The corners of a square 90 pixels wide around (350, 1853), 45 to each side. The index is the
    // smoke number, so the order matters: down the left side first, then down the right.
    const mwkPoint kCorners[] = {{305, 1808}, {305, 1898}, {395, 1808}, {395, 1898}};
    for (int32_t i = 0; i < 4; ++i) {
        const EmitterSlot* e = GetEffectEmitters().GetEmitter(pit().GetSmokeEmitter(i));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(mwkPoint(e->x, e->y), kCorners[i]) << i;
        EXPECT_EQ(e->rate, 7);
        EXPECT_EQ(e->effectType, eEffectSmokeLight);
        EXPECT_EQ(e->remaining, 0) << "endless";
    }
    const int32_t first = pit().GetSmokeEmitter(0);
    pit().Refresh();
    EXPECT_EQ(pit().GetSmokeEmitter(0), first) << "a corner that smokes keeps its emitter";
    // The emitters were empty at the start and four corners use slots 0 to 3. A second set made by
    // the repeated Refresh would show up in slot 4.
    EXPECT_EQ(GetEffectEmitters().GetEmitter(4)->active, 0);
}

TEST_F(CookingPitTest, DropsAreRefusedUntilThePitIsReadyForThem) {
    CVillager& v = Member(0);
    v.SetSelected(true);
    struct Case {
        const char* what;
        int32_t state, construction, hotspot;
        int32_t behavior;
        int32_t text; // the confused villager's status text, 0 for none
    };
    // The first two rows differ only in the construction level: 1 is too low for the rubble, 2 is
    // enough. The leaves likewise appear twice, refused in state 1 and accepted in state 2, so the
    // pit's state alone decides there.
    const Case kCases[] = {
        {"too complicated", 0, 1, eHotspotRubble, eBehaviorConfused,
         eSayFruitwellTooComplicatedConfused},
        {"clears the rubble", 0, 2, eHotspotRubble, eBehaviorClearingRubble, 0},
        {"a hole with a cold rock", 1, 2, eHotspotFruitWell2, eBehaviorConfused,
         eSayRocksMissingFromPit},
        {"hot rocks to cover", 2, 2, eHotspotFruitWell4, eBehaviorConfused,
         eSayRocksNeedToBeCovered},
        {"leaves on cold rocks", 1, 2, eHotspotBananaLeaves, eBehaviorConfused, eSayRocksNotHot},
        {"leaves on hot rocks", 2, 2, eHotspotBananaLeaves, eBehaviorCoveringHotRocks, 0},
        {"fruit too hard", 2, 2, eHotspotFruitTree, eBehaviorShakingHardFruit, 0},
    };
    for (const Case& c : kCases) {
        ResetAllPuzzles();
        pit().SetState(c.state);
        GetTechLevels().levels[eTechConstruction] = c.construction;
        // One villager serves all cases and several rows in a row expect confusion. Without wiping
        // its plan, behavior, job and the text, a result left from the row before could pass for a
        // new one.
        v.ClearActions();
        v.behaviorId = 0;
        v.physiology.SetAssignedJob(eJobNone);
        GetStatusLine().ClearStatusText();
        EXPECT_TRUE(Hotspot(c.hotspot, eHotspotDrop, &v)) << c.what;
        EXPECT_EQ(v.behaviorId, c.behavior) << c.what;
        if (c.text) {
            EXPECT_EQ(Status(), Text(c.text)) << c.what;
        }
        if (c.behavior == eBehaviorClearingRubble) {
            EXPECT_EQ(v.physiology.assignedJob, eJobPitRubble);
        }
    }
}

TEST_F(CookingPitTest, ARestoredPitCooksInAFreeHoleAndStompsOnlyCookingFruit) {
    CVillager& v = Member(0);
    v.SetSelected(true);
    ClearRubble();
    pit().DoStep(1);
    pit().DoStep(2);
    EXPECT_FALSE(Hotspot(eHotspotRubble, eHotspotDrop, &v)) << "nothing left to clear";

    // The same drop is made twice. Only the timed state of fruit cooking in hole 3 changes in
    // between, and it turns confusion into stomping at that very hole.
    Hotspot(eHotspotFruitWell3, eHotspotDrop, &v);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);
    EXPECT_EQ(Status(), Text(eSayNoFruitInWell));
    StartTimedState(eTimedStateFruitCookingInWell3);
    Hotspot(eHotspotFruitWell3, eHotspotDrop, &v);
    EXPECT_EQ(v.behaviorId, eBehaviorStompingFruitInWell3);

    // Three holes are being shaken for: the tree sends the villager to the fourth.
    for (int32_t id : {eTimedStateShakingWell1, eTimedStateShakingWell2, eTimedStateShakingWell4})
        StartTimedState(id);
    v.ClearActions();
    // Holes 1, 2 and 4 are taken, so hole 3 is the one possible answer.
    Hotspot(eHotspotFruitTree, eHotspotDrop, &v);
    EXPECT_EQ(v.behaviorId, eBehaviorCookingFruitInWell3);
    StartTimedState(eTimedStateShakingWell3);
    v.ClearActions();
    // Gives the villager the job first, so that eJobNone at the end shows the failed search taking
    // it away again.
    v.physiology.SetAssignedJob(eJobFruitWells);
    Hotspot(eHotspotFruitTree, eHotspotDrop, &v);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused) << "no hole free";
    EXPECT_EQ(Status(), Text(eSayWellInUse));
    EXPECT_EQ(v.physiology.assignedJob, eJobNone);
}

TEST_F(CookingPitTest, AHotRockGoesToAHoleWithoutOneOnlyOnceItIsHot) {
    CVillager& v = Member(0);
    v.SetSelected(true);
    ClearRubble();
    struct Case {
        const char* what;
        int32_t heating, inFire;
        int32_t holesWithRocks; // the first n holes
        int32_t behavior, text;
    };
    // A rock that is still heating is refused even though it lies in the fire and every hole is
    // empty. Once it is hot, the holes decide: with 1 to 3 filled the carrier is sent to hole 4,
    // with all four filled there is nowhere to go.
    const Case kCases[] = {
        {"still heating", 1, 1, 0, eBehaviorConfused, eSayRockNotHotEnough},
        {"three holes done", 0, 1, 3, eBehaviorCarryingHotRockToWell4, 0},
        {"all four done", 0, 1, 4, eBehaviorConfused, eSayWellInUse},
    };
    for (const Case& c : kCases) {
        ClearTimedStates();
        if (c.heating) StartTimedState(eTimedStateRockHeating);
        if (c.inFire) StartTimedState(eTimedStateRockInFire);
        for (int32_t k = 0; k < c.holesWithRocks; ++k)
            StartTimedState(eTimedStateWorkingWell1 + k);
        v.ClearActions();
        GetStatusLine().ClearStatusText();
        // Choosing is only a passing behavior: it picks the hole and hands over at once, so
        // behaviorId already shows the outcome when the call returns.
        v.StartBehavior(eBehaviorChoosingWellForHotRock, nullptr);
        EXPECT_EQ(v.behaviorId, c.behavior) << c.what;
        if (c.text) {
            EXPECT_EQ(Status(), Text(c.text)) << c.what;
        }
    }
    // The carrier takes the rock out of the fire and lays it into its hole.
    ClearTimedStates();
    StartTimedState(eTimedStateRockInFire);
    v.ClearActions();
    v.StartBehavior(eBehaviorCarryingHotRockToWell2, nullptr);
    // The first entry must be the one that ends a world state, so the rock leaves the fire before
    // the walk, and the last one delivers the work result at the hole. Only the plan is looked at;
    // no action runs here.
    EXPECT_EQ(v.actions.entries[0].type, eActionEndWorldState);
    EXPECT_EQ(LastAction(v).type, eActionWorkResult);
    EXPECT_EQ(LastAction(v).argument[0], 33);
    // Without a rock in the fire it is only confused.
    ClearTimedStates();
    v.ClearActions();
    v.StartBehavior(eBehaviorCarryingHotRockToWell2, nullptr);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);
}

TEST_F(CookingPitTest, TheHoverAndStatusTextsFollowTheState) {
    CVillager& v = Member(0);
    // The name is a fixed-size array, and snprintf both keeps to its size and ends it with a zero.
    // The hover texts begin with this name.
    std::snprintf(v.identity.firstName, sizeof(v.identity.firstName), "%s", "Ulu");
    EXPECT_TRUE(Hotspot(eHotspotRubble, eHotspotClick, nullptr));
    EXPECT_EQ(Status(), "There might be something buried here.");
    // After a single visit the click text changes from a hint to a count, and 100 - 1 gives the 99
    // at its end. Hovering keeps the hint.
    pit().DoStep(0);
    Hotspot(eHotspotRubble, eHotspotClick, nullptr);
    EXPECT_NE(Status().find("Remaining debris percentage:"), std::string::npos);
    EXPECT_EQ(Status().substr(Status().size() - 2), "99");
    Hotspot(eHotspotRubble, eHotspotHover, &v);
    EXPECT_EQ(Status(), "Ulu sees something under the debris.");

    struct Case {
        int32_t state;
        const char* hover;
        const char* click;
    };
    const Case kCases[] = {
        {0, "Ulu sees something under the debris.", "There might be something buried here."},
        {1, "Ulu sees a hole with a rock in it.", "There's a round rock in here."},
        {2, "Ulu sees a hole with a hot rock in it.", "There's a hot rock in here."},
        {3, "Ulu sees a hot cooking hole.", "This pit is ready to cook fruit."},
    };
    for (const Case& c : kCases) {
        // SetState jumps to each state without the steps between, so only the state number can
        // choose the texts.
        pit().SetState(c.state);
        Hotspot(eHotspotFruitWell1, eHotspotHover, &v);
        EXPECT_EQ(Status(), c.hover);
        Hotspot(eHotspotFruitWell1, eHotspotClick, nullptr);
        EXPECT_EQ(Status(), c.click);
    }
    // The last case left the pit in state 3, and both refusals are checked there.
    EXPECT_FALSE(Hotspot(eHotspotRubble, eHotspotHover, &v)) << "no rubble past state 0";
    EXPECT_FALSE(Hotspot(eHotspotBananaLeaves, eHotspotClick, nullptr));
}

TEST_F(CookingPitTest, StoppingAShakerFreesItsHoleAtOnce) {
    ClearRubble();
    pit().DoStep(1);
    pit().DoStep(2);
    CVillager& first = Member(0);
    CVillager& second = Member(1);
    first.StartBehavior(eBehaviorCookingFruitInWell1, nullptr);
    second.StartBehavior(eBehaviorCookingFruitInWell2, nullptr);
    // The shaking states are started by hand, as the queued plans do not run here.
    StartTimedState(eTimedStateShakingWell1);
    StartTimedState(eTimedStateShakingWell2);
    StartTimedState(eTimedStateShakingWell3); // nobody works on hole 3
    second.ClearActions();                    // picked up by the hand, say
    // A shaking state survives only while someone works at that hole. Villager 0 still has its
    // plan, so hole 1 stays taken; villager 1 has lost its plan and hole 3 had no worker, so both
    // are given free.
    pit().EndIdleWorkStates();                // as every clear of a queue does in the game
    EXPECT_TRUE(IsTimedStateActive(eTimedStateShakingWell1));
    EXPECT_FALSE(IsTimedStateActive(eTimedStateShakingWell2));
    EXPECT_FALSE(IsTimedStateActive(eTimedStateShakingWell3));
}

TEST_F(CookingPitTest, CookedFruitGoesToTheFeastOnlyWhileNobodyBringsSome) {
    ClearRubble();
    pit().DoStep(1);
    pit().DoStep(2);
    CCookingPot& pot = GetCookingPot();
    CVillager& cook = Member(0);
    cook.StartBehavior(eBehaviorCookingFruitInWell1, nullptr);
    EXPECT_EQ(LastAction(cook).type, eActionWorkResult) << "to the food bin";
    EXPECT_EQ(LastAction(cook).argument[0], 15);

    // The pot takes ingredients only with boiling water in it, so both states come before the
    // herbs. One each of the three herbs in fresh water makes the grand feast.
    StartTimedState(eTimedStatePotFreshWater);
    StartTimedState(eTimedStateWaterBoiling);
    for (int32_t herb : {eItemSoapyHerb, eItemSweetHerb, eItemSpicyHerb})
        ASSERT_TRUE(pot.AddIngredient(herb));
    ASSERT_EQ(pot.GetResult(), kPotResultGrandFeast);
    EXPECT_TRUE(pot.NeedsFeastFruit());
    cook.ClearActions();
    cook.StartBehavior(eBehaviorCookingFruitInWell1, nullptr);
    // The plan now ends by starting another behavior. Its first argument is that behavior's id,
    // and the block from kActionBlockFirst on is handed over to it, here the item to bring.
    EXPECT_EQ(LastAction(cook).type, eActionStartBehaviorWithArg);
    EXPECT_EQ(LastAction(cook).argument[0], eBehaviorBringingFeastExtra);
    EXPECT_EQ(LastAction(cook).argument[kActionBlockFirst], eItemCookedFruit);

    CVillager& bearer = Member(1);
    // Set directly, without a plan, because the pot judges a bringer by behavior and held item
    // together; a fish in hand must not count as fruit.
    bearer.behaviorId = eBehaviorBringingFeastExtra;
    bearer.SetHeldItem(eItemFish);
    EXPECT_TRUE(pot.NeedsFeastFruit()) << "the one bringing something carries no fruit";
    bearer.SetHeldItem(eItemCookedFruit);
    EXPECT_FALSE(pot.NeedsFeastFruit());
    // The hand is emptied first, so the last answer can come only from the fruit in the pot and
    // not from the bearer.
    bearer.SetHeldItem(-1);
    pot.AddFood(eItemCookedFruit);
    EXPECT_FALSE(pot.NeedsFeastFruit()) << "the feast has its fruit";
}

TEST_F(CookingPitTest, TheBlockRoundTripsAndALoadBringsItsValuesIntoRange) {
    // Leaves 100 - 37 = 63 percent, a value that differs from both a fresh pit and a cleared one.
    for (int32_t i = 0; i < 37; ++i)
        pit().DoStep(0);
    uint8_t block[kPitSaveSize];
    // A buffer one byte too small gets a return value of 0 instead of a partial block.
    EXPECT_EQ(pit().Save(block, kPitSaveSize - 1), 0);
    ASSERT_EQ(pit().Save(block, kPitSaveSize), kPitSaveSize);
    EXPECT_EQ(mwkGetI32(block), 0);
    EXPECT_EQ(mwkGetI32(block + 4), 63);
    struct Case {
        int32_t state, debris, wantState, wantDebris;
    };
    // Load clamps the two values separately: state to 0..3 and debris to 0..100. So (4, 101)
    // becomes (3, 100), while (-1, 50) changes only its state. The INT_MIN and INT_MAX rows cover
    // the extremes.
    static constexpr Case kCases[] = {
        {2, 40, 2, 40},
        {-1, 50, 0, 50},
        {4, 101, 3, 100},
        {INT_MIN, -7, 0, 0},
        {INT_MAX, INT_MAX, 3, 100},
    };
    for (const Case& c : kCases) {
        pit().Reset();
        mwkPutI32(block, c.state);
        mwkPutI32(block + 4, c.debris);
        // Check accepts even the values out of range, because Load corrects them rather than
        // rejecting the save.
        EXPECT_TRUE(pit().Check(block));
        EXPECT_EQ(pit().Load(block), kPitSaveSize);
        EXPECT_EQ(pit().GetState(), c.wantState) << c.state;
        EXPECT_EQ(pit().GetDebrisPercent(), c.wantDebris) << c.debris;
        pit().QueueDraws(); // the rubble table and the hole texts stay in range
        CVillager& v = Member(0);
        Hotspot(eHotspotFruitWell1, eHotspotHover, &v);
    }
}

} // namespace
