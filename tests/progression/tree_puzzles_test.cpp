/*
 * Covers the puzzles about the tree: the pruned branch, the purifying, the honouring and the lei,
 * then the story that follows the last of them. A test drops a villager on a hotspot and reads the
 * behavior it was given, or calls VillagerCheck and VillagerAction to play the steps of such a
 * behavior. What a drop starts depends on shared state: the dendrology level, the stocks of cloth
 * and tools, timed states and the other puzzles. The fixture registers two of its own members as
 * global services and has to take them out again before it is destroyed.
 */
#include "progression/tree_puzzles.h"

#include <vector>

#include "engine/mwk_saved_file.h"
#include "game/core_services.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/cutting_tools.h"
#include "progression/making_cloth.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "villagers/action_queue.h"
#include "villagers/hotspots.h"
#include "villagers/villager_services.h"
#include "world/effects.h"
#include "world/island_world.h"

namespace {

// Keeps the story ids in call order, so a test can tell which story was played and that it was
// played once.
class StoryRecorder : public CVillagerActionServices {
public:
    void PlayStory(int32_t story) override { stories.push_back(story); }
    std::vector<int32_t> stories;
};

// The game state's progress stage reads the puzzles through this.
class PuzzleAnswers : public CProgressionServices {
public:
    // The leading :: picks the global function. Without it the call would find this method and
    // recurse without end.
    bool IsPuzzleComplete(int32_t id) override { return ::IsPuzzleComplete(id); }
};

class TreePuzzlesTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
        ClearEffects();
        // Pointers to fixture members are handed over here. TearDown sets both services to null,
        // since the members die with the fixture.
        SetVillagerActionServices(&recorder_);
        SetProgressionServices(&answers_);
    }
    void TearDown() override {
        SetProgressionServices(nullptr);
        SetVillagerActionServices(nullptr);
        ResetAllPuzzles();
        ClearEffects();
        TribeTest::TearDown();
    }
    static int32_t Drop(int32_t hotspot, CVillager& v) {
        // Behavior and queue are emptied first, so whatever is there afterwards came from this
        // drop. A result of 0 means the handler started nothing.
        v.behaviorId = 0;
        v.ClearActions();
        GetHotspotTable().Slot(hotspot).handler(eHotspotDrop, &v);
        return v.behaviorId;
    }
    static void Complete(int32_t puzzle) {
        while (!IsPuzzleComplete(puzzle))
            AdvancePuzzle(puzzle);
    }
    static void RaiseDendrology(int32_t level) {
        // Raises only up to the level asked for. A level already higher is left alone.
        while (GetTechLevel(eTechDendrology) < level)
            RaiseTechLevel(eTechDendrology);
    }
    // Counts the effects of one type on a villager. The set is compared first because an entry is
    // looked up in the effect manager, and an entry of another set would be read as some unrelated
    // effect.
    static int32_t Attached(const CVillager& v, int32_t type) {
        int32_t n = 0;
        for (int32_t i = 0; i < v.attachmentCount; ++i)
            if (v.attachments[i].set == &GetEffectManager() &&
                GetEffectType(v.attachments[i].entry) == type)
                ++n;
        return n;
    }
    StoryRecorder recorder_;
    PuzzleAnswers answers_;
};

TEST_F(TreePuzzlesTest, TheBranchIsBoundCutAndCleanedInOrder) {
    CPuzzleBranchPruned& branch = GetPuzzleBranchPruned();
    struct Step {
        int32_t kind, stage;
    };
    // Out-of-order work changes nothing; each kind only moves on from its own stage or earlier.
    for (const Step s : {Step{1, 2}, Step{0, 2}, Step{1, 2}, Step{2, 3}, Step{2, 3}}) {
        // Work of kind k brings the stage to at least k + 1. Kind 1 goes from 0 straight to 2,
        // kind 0 then leaves it at 2, and kind 2 makes it 3.
        branch.AdvanceStage(s.kind);
        EXPECT_EQ(branch.GetStage(), s.stage) << s.kind;
    }
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleBranchPruned));

    uint8_t block[4];
    mwkPutI32(block, 17);
    EXPECT_EQ(branch.Load(block), kBranchSaveSize);
    EXPECT_EQ(branch.GetStage(), 3) << "a damaged stage is held to 0..3";
}

TEST_F(TreePuzzlesTest, TheBranchHotspotAsksForResearchClothAndTools) {
    CVillager& v = Member(0);
    EXPECT_EQ(Drop(eHotspotBranch, v), eBehaviorConfused) << "dendrology 1 is not enough";
    RaiseDendrology(2);
    EXPECT_EQ(Drop(eHotspotBranch, v), eBehaviorConfused) << "no cloth";
    GetPuzzleMakingCloth().Reset();
    uint8_t cloth[4];
    // Loading a stock of 2 gives the tribe cloth without playing the whole pounding cycle.
    mwkPutI32(cloth, 2);
    GetPuzzleMakingCloth().Load(cloth);
    EXPECT_EQ(Drop(eHotspotBranch, v), eBehaviorBindingBranch) << "binding needs no tool";
    // With no tools in stock, the binding that was just allowed cannot have depended on one.
    EXPECT_EQ(GetPuzzleCuttingTools().GetTools(), 0);
    // Kind 0 moves the branch to stage 1, where the next drop asks for the cut, and the empty tool
    // stock turns it down.
    GetPuzzleBranchPruned().AdvanceStage(0);
    EXPECT_EQ(Drop(eHotspotBranch, v), eBehaviorConfused) << "the cut starts at the tools";
}

TEST_F(TreePuzzlesTest, OnlyThePureOfBodyEnterAndOnlyThePureOfMindSeeTheCorruption) {
    RaiseDendrology(3);
    CVillager& mind = Member(0);
    // The second argument picks the purity: 0 attaches three effects of type 1 for the mind, 1
    // attaches six of type 2 for the body.
    GetPuzzlePurifyTree().VillagerCheck(mind, 0);
    EXPECT_EQ(Attached(mind, 1), 3);
    EXPECT_EQ(Drop(eHotspotCorruptedHole, mind), eBehaviorRefusing) << "pure of mind only";

    CVillager& body = Member(1);
    GetPuzzlePurifyTree().VillagerCheck(body, 1);
    EXPECT_EQ(Attached(body, 2), 6);
    EXPECT_EQ(Drop(eHotspotCorruptedHole, body), eBehaviorPurifyingTree);
    // The behavior alone does not tell the two outcomes apart, as both are let in. The difference
    // is a queued action that starts a further behavior with an argument.
    bool toldBlind = false;
    for (const VillagerAction& a : body.actions.entries)
        if (a.type == eActionStartBehaviorWithArg) toldBlind = true;
    EXPECT_TRUE(toldBlind) << "let in, then told it cannot see the corruption";

    // The body-pure villager gains the other purity too. The scan below covers the whole queue, so
    // it relies on Drop having cleared the action found above.
    GetPuzzlePurifyTree().VillagerCheck(body, 0);
    EXPECT_EQ(Drop(eHotspotCorruptedHole, body), eBehaviorPurifyingTree);
    for (const VillagerAction& a : body.actions.entries)
        EXPECT_NE(a.type, eActionStartBehaviorWithArg) << "pure of both: carries it out";
}

TEST_F(TreePuzzlesTest, TwentyHonouringAtOnceCompleteTheHonour) {
    for (int32_t slot = 0; slot < 19; ++slot)
        Member(slot).behaviorId = eBehaviorHonoringTree;
    // The villager passed in is one of those honouring, so slots 0 to 18 make nineteen with it
    // included. Slot 19 makes the twentieth.
    GetPuzzleHonorTree().VillagerAction(*GetVillagerManager().GetVillager(0), -1);
    EXPECT_FALSE(IsPuzzleComplete(ePuzzleHonorTree)) << "nineteen are not enough";
    Member(19).behaviorId = eBehaviorHonoringTree;
    GetPuzzleHonorTree().VillagerAction(*GetVillagerManager().GetVillager(0), -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleHonorTree));
}

TEST_F(TreePuzzlesTest, ALeiTakesABraidClothAndSixFlowersEvenWithTwoPickersInFlight) {
    CPuzzleDecorateTree& tree = GetPuzzleDecorateTree();
    CVillager& v = Member(0);
    EXPECT_EQ(Drop(eHotspotBraidCrates, v), eBehaviorRefusing) << "the tree is still ill";
    Complete(ePuzzleStreamRestored);
    Complete(ePuzzleBranchPruned);
    Complete(ePuzzlePurifyTree);
    EXPECT_EQ(Drop(eHotspotBraidCrates, v), eBehaviorStartingLei);

    // The value names the step: 0 starts the lei, 2 mends the braid, 3 adds a flower and 4 ends
    // the lei. The steps are played directly, without the behaviors that lead to them.
    tree.VillagerCheck(v, 0);
    EXPECT_TRUE(tree.NeedsBraidRepair());
    EXPECT_EQ(Drop(eHotspotBraidCrates, v), eBehaviorRefusing) << "a lei is already started";
    EXPECT_EQ(Drop(eHotspotLei, v), eBehaviorRefusing) << "no cloth for the braid";
    tree.VillagerCheck(v, 2);
    ASSERT_TRUE(tree.NeedsFlowers());

    // A bed and its timed state share an index, here 3. The bed counts as in bloom while that
    // state runs.
    const int32_t bed = eHotspotFirstFlowerBed + 3;
    EXPECT_EQ(Drop(bed, v), eBehaviorRefusing) << "not in bloom";
    StartTimedState(eTimedStateFirstFlowerVisited + 3);
    EXPECT_EQ(Drop(bed, v), eBehaviorPickingFlowerForLei);

    // Stands for a second picker who was already on the way when the sixth flower arrived.
    CVillager& late = Member(1);
    for (int32_t i = 1; i <= 5; ++i) {
        tree.VillagerCheck(v, 3);
        EXPECT_EQ(tree.GetFlowers(), i);
    }
    tree.VillagerCheck(v, 3);
    EXPECT_EQ(v.behaviorId, eBehaviorHangingLei) << "the sixth flower's picker hangs it";
    // The count has reached six by now, so the hanging has to start at six or more. A test for
    // exactly six would leave this picker with nothing to do.
    tree.VillagerCheck(late, 3);
    EXPECT_EQ(late.behaviorId, eBehaviorHangingLei) << "a seventh flower does not lose the lei";
    tree.DrawEntry(0); // seven flowers counted, six drawn

    tree.VillagerCheck(v, 4);
    EXPECT_FALSE(tree.IsLeiStarted());
    // Drop set the behavior to 0 and the handler left it so, although the bed still blooms.
    EXPECT_EQ(Drop(bed, v), 0) << "in bloom, but no lei wants a flower";
}

TEST_F(TreePuzzlesTest, TheLastTreePuzzlePlaysTheEndingAndThenFlowersFeedTheLab) {
    Complete(ePuzzleBranchPruned);
    Complete(ePuzzleHonorTree);
    Complete(ePuzzlePurifyTree);
    EXPECT_TRUE(recorder_.stories.empty());
    CVillager& v = Member(0);
    // The lei puzzle takes three finished actions. It is the fourth and last of the tree puzzles
    // here, and story 3 must come once.
    for (int32_t i = 0; i < 3; ++i)
        GetPuzzleDecorateTree().VillagerAction(v, -1);
    EXPECT_EQ(recorder_.stories, (std::vector<int32_t>{3}));

    // With all four puzzles done the crates ignore a drop, where they refused or started a lei
    // before.
    EXPECT_FALSE(GetHotspotTable().Slot(eHotspotBraidCrates).handler(eHotspotDrop, &v));
    StartTimedState(eTimedStateFirstFlowerVisited);
    EXPECT_EQ(Drop(eHotspotFirstFlowerBed, v), eBehaviorTakingFlowerToLab);
    // The lab delivery is step 5 and is worth 250 points. Comparing with the points before keeps
    // any earlier total out of it.
    const int32_t before = GetTechPoints().points;
    GetPuzzleDecorateTree().VillagerCheck(v, 5);
    EXPECT_EQ(GetTechPoints().points, before + 250);
}

} // namespace
