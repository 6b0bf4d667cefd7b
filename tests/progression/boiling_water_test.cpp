/*
 * Plays the puzzle in which a hot rock boils the water in the cooking pot, together with the timed
 * states, emitters, hotspots and villager plans it works through. The fixture empties those shared
 * tables before and after each test and names one villager, so a test starts from no active state
 * and no steam. Time passes in a fixed order: the clock is advanced, the states that ran out are
 * ended, then the puzzle is updated, which starts or stops the steam to match the boiling state.
 * The tests read the result from the states, the emitter slots, the status line and the villager's
 * queue.
 */
#include "progression/boiling_water.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/game_clock.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/puzzles.h"
#include "progression/stream.h"
#include "upkeep_fixture.h"
#include "villagers/action_queue.h"
#include "villagers/hotspots.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

// In the case table of the checks this stands for no active state in one column and for an
// unchanged behavior in another.
constexpr int32_t kNone = -1;

class BoilingWaterTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetGameClock();
        ClearTimedStates();
        ClearEmitters();
        ResetAllPuzzles();
        GetStatusLine().ClearStatusText();
        worker_ = &Member(0);
        // The hover texts compared below begin with this name. snprintf keeps it within the array
        // and ends it with a zero.
        std::snprintf(worker_->identity.firstName, sizeof(worker_->identity.firstName), "Pia");
        worker_->SetSelected(true);
    }
    // The tables cleared here are global and outlive the fixture object, so whatever a test left
    // running would otherwise reach the next one.
    void TearDown() override {
        ResetAllPuzzles();
        ClearTimedStates();
        ClearEmitters();
        TribeTest::TearDown();
    }
    static CPuzzleBoilingWater& boil() { return GetPuzzleBoilingWater(); }
    // Answers a std::string so that EXPECT_EQ against a literal compares the characters and not
    // two pointers.
    static std::string Status() { return GetStatusLine().GetStatusText(); }
    // The game clock run on by whole game seconds, with the states that ran out ended.
    void RunGame(uint32_t seconds) {
        // Ending the states has to come between the clock and the update. A boil with one second
        // left is then ended and its steam dropped within a single RunGame(1); with the update
        // first, the steam would last until the next call.
        Advance(seconds);
        ExpireTimedStates();
        boil().Update();
    }
    // Looks the emitter up by the index the puzzle holds and checks that it really is the steam
    // over the pot. The null check covers an index with no emitter behind it, such as the -1 held
    // while nothing steams. The remaining field is expected to be 0 even 599 seconds into a boil:
    // the steam's length comes from the timed state, not from the emitter.
    static bool Steaming() {
        const EmitterSlot* e = GetEffectEmitters().GetEmitter(boil().GetSteamEmitter());
        return e && e->active && e->effectType == eEffectSmokeLight && e->x == kPotSteamPoint.x &&
               e->y == kPotSteamPoint.y && e->remaining == 0;
    }
    // The first walk of the villager's plan.
    const VillagerAction* FirstWalk() const {
        // Goes through the entries in queue order. The answer points into the villager's own
        // queue, so it must be used before the plan changes; a plan without a walk gives null.
        for (const VillagerAction& a : worker_->actions.entries)
            if (a.type == eActionWalkTo) return &a;
        return nullptr;
    }
    // Points at a member of the tribe and is not owned; SetUp takes it afresh for each test.
    CVillager* worker_ = nullptr;
};

// Each row sets at most one state and runs one check on a villager who is busy. Check 0 wants an
// empty pot, check 1 the rock in the fire and not just heating, check 2 water in the pot. The
// boiling state alone does not count as water, and a number outside these, 7, lets the plan go on.
TEST_F(BoilingWaterTest, TheChecksRefuseWithTheirTextsAndOtherwiseLetTheWorkGoOn) {
    struct Case {
        int32_t state; // active before the check, -1 none
        int32_t check;
        int32_t behavior; // -1 the plan goes on
        const char* status;
    } const cases[] = {
        {eTimedStatePotFreshWater, 0, eBehaviorRefusing, "The cooking pot is not empty!"},
        {eTimedStatePotSaltWater, 0, eBehaviorRefusing, "The cooking pot is not empty!"},
        {kNone, 0, kNone, ""},
        {eTimedStateRockHeating, 1, eBehaviorConfused, "The rock is not hot enough."},
        {eTimedStateRockInFire, 1, kNone, ""},
        {kNone, 2, eBehaviorConfused, "There is no water in the pot."},
        {eTimedStateWaterBoiling, 2, eBehaviorConfused, "There is no water in the pot."},
        {eTimedStatePotFreshWater, 2, kNone, ""},
        {eTimedStatePotSaltWater, 2, kNone, ""},
        {eTimedStatePotFreshWater, 7, kNone, ""},
    };
    for (const Case& c : cases) {
        ClearTimedStates();
        if (c.state != kNone) StartTimedState(c.state);
        GetStatusLine().ClearStatusText();
        worker_->ClearActions();
        // The behavior and the single bend act as markers: a check that passes must leave both as
        // they are, a refusal must replace both.
        worker_->behaviorId = eBehaviorHeatingRock;
        worker_->actions.QueueBend(9);
        boil().VillagerCheck(*worker_, c.check);
        const std::string what = std::to_string(c.check) + " with state " + std::to_string(c.state);
        if (c.behavior == kNone) {
            EXPECT_EQ(worker_->behaviorId, eBehaviorHeatingRock) << what;
            EXPECT_EQ(worker_->actions.entries[0].type, eActionBend) << what;
        } else {
            EXPECT_EQ(worker_->behaviorId, c.behavior) << what;
            // A refusal may queue actions of its own, so the whole queue is searched for the old
            // bend instead of looking at the first entry.
            for (const VillagerAction& a : worker_->actions.entries)
                EXPECT_NE(a.type, eActionBend) << what << ": the old plan is gone";
        }
        EXPECT_EQ(Status(), c.status) << what;
    }
}

// Follows one boil to its end and then a second that is renewed half way, to show that the boiling
// time is set from the latest rock while the puzzle completes just once.
TEST_F(BoilingWaterTest, EveryHotRockBoilsTheWaterForSixHundredSecondsAndTheFirstCompletes) {
    StartTimedState(eTimedStatePotFreshWater);
    boil().Update();
    EXPECT_EQ(boil().GetSteamEmitter(), -1) << "cold water does not steam";

    boil().VillagerAction(*worker_, -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleBoilingWater));
    EXPECT_TRUE(HasQueuedInfoTip(eSceneIsland)) << "the completion tip";
    ASSERT_TRUE(IsTimedStateActive(eTimedStateWaterBoiling));
    // The end is an absolute game time, so the length of the boil shows as its distance from the
    // present time.
    EXPECT_EQ(GetTimedStateEnd(eTimedStateWaterBoiling),
              static_cast<uint32_t>(GetGameTime()) + 600);
    boil().Update();
    EXPECT_TRUE(Steaming());
    // Kept for two uses: the next update must hold on to the same slot, and after the boil the
    // slot is looked at again when the puzzle itself answers -1.
    const int32_t steam = boil().GetSteamEmitter();
    boil().Update();
    EXPECT_EQ(boil().GetSteamEmitter(), steam) << "one steam emitter";

    // 599 and then 1 second put the checks on both sides of the 600 second limit.
    RunGame(599);
    EXPECT_TRUE(IsTimedStateActive(eTimedStateWaterBoiling));
    EXPECT_TRUE(Steaming());
    RunGame(1);
    EXPECT_FALSE(IsTimedStateActive(eTimedStateWaterBoiling));
    EXPECT_EQ(boil().GetSteamEmitter(), -1);
    EXPECT_FALSE(GetEffectEmitters().GetEmitter(steam)->active);
    EXPECT_TRUE(IsTimedStateActive(eTimedStatePotFreshWater)) << "the water stays, cold";

    // A second rock, half way through a boil: 600 seconds from now, no second tip.
    boil().VillagerAction(*worker_, -1);
    // With 300 seconds gone, 300 are left. The next rock sets the end to 600 from now, neither
    // keeping the 300 nor adding up to 900, so the steam is still there 599 seconds later.
    RunGame(300);
    // Removes the tip queued by the first completion, which would otherwise hide whether the
    // second rock queues one.
    ResetTips();
    const int32_t completedAt = GetPuzzleCompletionTime(ePuzzleBoilingWater);
    boil().VillagerAction(*worker_, -1);
    EXPECT_EQ(GetTimedStateEnd(eTimedStateWaterBoiling),
              static_cast<uint32_t>(GetGameTime()) + 600);
    EXPECT_FALSE(HasQueuedInfoTip(eSceneIsland));
    EXPECT_EQ(GetPuzzleCompletionTime(ePuzzleBoilingWater), completedAt);
    RunGame(599);
    EXPECT_TRUE(Steaming());
}

// A load or a new game clears every emitter: the slot the steam had may be another's by then.
TEST_F(BoilingWaterTest, TheSteamNeverTakesAnotherOwnersEmitter) {
    StartTimedState(eTimedStateWaterBoiling);
    boil().Update();
    const int32_t steam = boil().GetSteamEmitter();
    ASSERT_GE(steam, 0);
    // Frees the slot behind the puzzle's back: it still holds the old index, which the emitter
    // added next then occupies.
    ClearEmitters();
    const int32_t other = AddEmitter(1069, 1006, 20, 21, 0);
    ASSERT_EQ(other, steam) << "the freed slot is taken again";
    boil().Update();
    // The update has to notice that its index no longer leads to its own steam and add a new
    // emitter in another slot.
    EXPECT_TRUE(Steaming());
    EXPECT_NE(boil().GetSteamEmitter(), other);
    // When the boil ends, only the puzzle's own emitter may be stopped, so the other one must
    // still be active after the update.
    EndTimedState(eTimedStateWaterBoiling);
    boil().Update();
    EXPECT_TRUE(GetEffectEmitters().GetEmitter(other)->active);

    StartTimedState(eTimedStateWaterBoiling);
    boil().Update();
    ClearEmitters();
    ASSERT_EQ(AddEmitter(1069, 1006, 20, 21, 0), other);
    // The same rule for a reset: it forgets the steam index and leaves the other owner's emitter
    // running.
    boil().Reset();
    EXPECT_TRUE(GetEffectEmitters().GetEmitter(other)->active);
    EXPECT_EQ(boil().GetSteamEmitter(), -1);
}

TEST_F(BoilingWaterTest, TheHotspotsStartTheirScriptsAndTheWaterComesFromThePondOnceItRuns) {
    struct Case {
        int32_t hotspot, behavior;
        const char* hover;
    } const cases[] = {
        {eHotspotFreshWaterPots, eBehaviorFetchingFreshWater, "Pia sees fresh water pots"},
        {eHotspotSaltWaterPots, eBehaviorFetchingSaltWater, "Pia sees salt water pots"},
        {eHotspotBlackenedRocks, eBehaviorHeatingRock, "Pia sees blackened rocks"},
    };
    for (const Case& c : cases) {
        // The handler is asserted before use because the calls below go straight through the
        // pointer.
        const HotspotSlot& slot = GetHotspotTable().Slot(c.hotspot);
        ASSERT_NE(slot.handler, nullptr) << c.hotspot;
        EXPECT_EQ(slot.whoMay, eHotspotAdultsOnly);
        GetStatusLine().ClearStatusText();
        EXPECT_TRUE(slot.handler(eHotspotHover, worker_));
        EXPECT_EQ(Status(), c.hover);
        EXPECT_FALSE(slot.handler(eHotspotClick, nullptr)) << "no status text of its own";
        // One villager is dropped on all three hotspots in turn, so the plan from the previous one
        // is emptied first.
        worker_->ClearActions();
        EXPECT_TRUE(slot.handler(eHotspotDrop, worker_));
        EXPECT_EQ(worker_->behaviorId, c.behavior) << c.hotspot;
    }

    // Fresh water: the spring until the restored stream fills the pond.
    struct Water {
        bool restored;
        int32_t blockage;
        mwkPoint at;
    } const water[] = {
        {false, 0, {1630, 424}},
        {true, 100, {1630, 424}},
        {true, 0, {1323, 535}},
    };
    for (const Water& w : water) {
        ResetAllPuzzles();
        CPuzzleStream& stream = GetPuzzleStream();
        if (w.restored) {
            // Lowering the blockage and then doing both kinds of work restores the stream; the
            // assertion below confirms it before the walk is judged.
            stream.ChangeBlockage(-100);
            stream.Work(0);
            stream.Work(1);
        }
        // The call takes a change and not a value: from 0 to a wanted 100 it passes 100. It comes
        // after the restoring, so that a stream can be both restored and blocked, a case that
        // still sends the villager to the spring.
        stream.ChangeBlockage(w.blockage - stream.GetBlockage());
        ASSERT_EQ(IsPuzzleComplete(ePuzzleStreamRestored), w.restored);
        worker_->ClearActions();
        worker_->StartBehavior(eBehaviorFetchingFreshWater, nullptr);
        const VillagerAction* walk = FirstWalk();
        ASSERT_NE(walk, nullptr);
        // Arguments 1 and 2 of a walk are its x and y. The tolerance of 12 accepts x from 1618 to
        // 1642 for the spring, far from the pond at 1323, so the two cannot be confused.
        EXPECT_LE(std::abs(walk->argument[1] - w.at.x), 12) << w.restored << " " << w.blockage;
        EXPECT_LE(std::abs(walk->argument[2] - w.at.y), 12) << w.restored << " " << w.blockage;
    }
}

// With no room Save answers 0; with one byte of room it answers the block's size but leaves the
// 0xAB in place. A caller must therefore not expect the byte to be set by this puzzle.
TEST_F(BoilingWaterTest, ItsBlockIsOneByteLeftAsItWas) {
    uint8_t block[2] = {0xAB, 0xCD};
    EXPECT_EQ(boil().Save(block, 0), 0);
    EXPECT_EQ(boil().Save(block, 1), kBoilingWaterSaveSize);
    EXPECT_EQ(block[0], 0xAB);
    EXPECT_EQ(boil().Load(block), kBoilingWaterSaveSize);
    EXPECT_EQ(GetPuzzleSaveSize(), 592);
}

} // namespace
