// The late puzzles played on the wired island: real drops, real villager work, and only the
// state each puzzle needs beforehand set by the test.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/timed_state_ids.h"
#include "island_fixture.h"
#include "progression/buildings.h"
#include "progression/butterflies_puzzle.h"
#include "progression/cutting_tools.h"
#include "progression/fire.h"
#include "progression/fishing.h"
#include "progression/making_cloth.h"
#include "progression/mossy_rocks.h"
#include "progression/nursery_school.h"
#include "progression/puzzles.h"
#include "progression/soap.h"
#include "progression/stream.h"
#include "progression/tips.h"
#include "progression/tree_puzzles.h"
#include "screens/story_player.h"
#include "world/island_world.h"

namespace {

using islandtest::IslandFixture;

// Plays the late puzzles from the first drop to the finished state. A villager is let go on a
// puzzle's hotspot, its behaviour id shows at once whether the job was taken, and frames then run
// until that behaviour or the puzzle's own state changes. Tests often try a drop before its
// conditions are met, to see the refusal, and repeat it with the same villager once they are.
// Conditions that belong to other puzzles are set directly and not played. Puzzles and buildings
// are global objects, so each test starts from a reset.
class LatePlay : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        ResetAllPuzzles();
        SkipTutorialTips(true);
        SetTipPopupRunner(nullptr); // completion tips are answered at once
        GetFood().food = 5000;      // a fed tribe keeps to its work
    }
    void TearDown() override {
        // The pictures were loaded after the base set-up, so they are released before the base
        // tear-down.
        for (CHut* hut : huts_)
            hut->ReleaseGraphics();
        IslandFixture::TearDown();
    }

    // Finds an unblocked cell that carries the hotspot in zoneB; the map's other zone number,
    // zoneA, is searched by ZoneCell. If there is none the expectation fails, but the test goes on
    // with a default point.
    static mwkPoint HotspotCell(int32_t k) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneB == k && !c.blocked; }, &p))
            << "hotspot " << k;
        return p;
    }
    static mwkPoint ZoneCell(int32_t zone) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneA == zone && !c.blocked; }, &p))
            << "zone " << zone;
        return p;
    }
    // Advances step by step as real work does. A puzzle that is already complete is left alone,
    // and the loop relies on each advance bringing the end nearer.
    static void Complete(int32_t puzzle) {
        while (!IsPuzzleComplete(puzzle))
            AdvancePuzzle(puzzle);
    }
    // Sets a puzzle's stock through its own Load, from a block made of a single count. It replaces
    // the stock and does not add to it, and it suits only puzzles whose Load reads no more than
    // these four bytes.
    static void Stock(CPuzzle& puzzle, int32_t count) {
        uint8_t block[4];
        mwkPutI32(block, count);
        puzzle.Load(block);
    }
    // A building standing on its site, as the builders leave it.
    void BuildHut(int32_t puzzle) {
        // Relies on the hut puzzles and the buildings being numbered in the same order, starting
        // at ePuzzleHut1.
        CHut& hut = GetBuilding(puzzle - ePuzzleHut1);
        hut.LoadGraphics(); // its footprint comes from its pictures
        hut.PlaceAtRandomSite();
        Complete(puzzle);
        hut.SetHutStage(eStageBuilt);
        // Stamped last, when the site and the stage are both settled, so that the map gets the
        // finished hut where it stands.
        hut.StampOnMap();
        huts_.push_back(&hut);
    }
    void LightFire() {
        // The last slot keeps the stoker clear of the low slots the tests fill themselves.
        CVillager& stoker = Put(kVillagerSlots - 1, ZoneCell(eSpotFirePit));
        GetPuzzleFire().PutDownItem(stoker, eItemFirewood);
        GetPuzzleFire().PutDownItem(stoker, eItemDryGrass);
        PuzzleVillagerAction(ePuzzleFireStarted, stoker, -1);
        // Taken off the island again, so that it neither wanders into a test nor counts as company
        // for someone who needs to be alone.
        stoker.SetActive(false);
        // A failed assertion here only leaves this helper; the calling test still runs on.
        ASSERT_TRUE(IsFireBurning());
    }
    // Sets the stream's own state as well as its puzzle steps, because either one alone would
    // leave the two disagreeing.
    static void RestoreStream() {
        GetPuzzleStream().SetState(1);
        GetPuzzleStream().SetBlockage(0);
        Complete(ePuzzleStreamRestored);
    }
    // Picked up where it stands, the camera looking at it, and let go on the hotspot.
    // The hand lets go 20 pixels above where the feet land. Villagers standing together are
    // first moved apart so that the press finds the one meant.
    void DropOn(CVillager& v, int32_t hotspot) {
        // The distance comes from the slot number: slot 0 asks for land at 1000, slot 3 at 1300.
        const mwkPoint apart = FreeLand(1000 + 100 * v.GetIndex());
        v.SetFeetPos(apart.x, apart.y);
        // The press is made in screen coordinates, so the villager has to be in view before it can
        // be picked up.
        LookAt(v.GetFeetPos());
        const mwkPoint at = HotspotCell(hotspot);
        DropAt(v, mwkPoint(at.x, at.y - 20));
    }
    // Frames of 1/30 s until the test holds or the seconds run out; drawn when asked, for what
    // runs in the drawing (the hummingbird's hovering).
    template <class Test> bool RunUntil(Test done, int32_t seconds, bool draw = false) {
        // The test is asked before each frame, so a condition that already holds costs no time,
        // and once more after the last. At 33 ms a frame, 300 seconds are 9000 frames or 297
        // seconds on the clock.
        for (int32_t i = 0; i < seconds * 30; ++i) {
            if (done()) return true;
            clock_.AdvanceMillis(33);
            scene_->Tick();
            if (draw) scene_->Render();
        }
        return done();
    }
    // Ends on any change of behaviour, and at once if the villager was not doing it to begin with.
    // Callers therefore assert the behaviour beforehand and check afterwards which one followed.
    bool RunWhile(const CVillager& v, int32_t behavior, int32_t seconds) {
        return RunUntil([&] { return v.behaviorId != behavior; }, seconds);
    }

    // Huts whose pictures have to be released; the buildings themselves are not owned here.
    std::vector<CHut*> huts_;
};

TEST_F(LatePlay, CuttingToolsNeedTheFireBurning) {
    CVillager& maker = Put(0, FreeLand());
    DropOn(maker, eHotspotFishSkeleton);
    ASSERT_EQ(maker.behaviorId, eBehaviorMakingTools);
    // The drop is accepted without a fire. The refusal comes only later, when the work reaches the
    // step that needs the heat.
    ASSERT_TRUE(RunWhile(maker, eBehaviorMakingTools, 300));
    EXPECT_EQ(maker.behaviorId, eBehaviorRefusing) << "no fire to heat the bone";
    EXPECT_EQ(GetPuzzleCuttingTools().GetTools(), 0);

    LightFire();
    DropOn(maker, eHotspotFishSkeleton);
    ASSERT_EQ(maker.behaviorId, eBehaviorMakingTools);
    ASSERT_TRUE(RunUntil([] { return IsPuzzleComplete(ePuzzleCuttingTools); }, 300));
    EXPECT_EQ(GetPuzzleCuttingTools().GetTools(), 3);
}

TEST_F(LatePlay, ClothIsPoundedTenTimesAndStored) {
    BuildHut(ePuzzleClothingHut); // the cloth is kept there
    CVillager& spreader = Put(0, FreeLand());
    CVillager& a = Put(1, FreeLand(1200));
    CVillager& b = Put(2, FreeLand(1400));
    DropOn(a, eHotspotFlatRock);
    EXPECT_NE(a.behaviorId, eBehaviorMakingCloth) << "no pulp on the rock yet";

    // The pot sends its cloth pulp out with the villager who empties it.
    spreader.StartBehavior(eBehaviorSpreadingClothPulp, nullptr);
    CPuzzleMakingCloth& cloth = GetPuzzleMakingCloth();
    ASSERT_TRUE(RunUntil([&] { return cloth.IsPounding(); }, 300));

    int32_t storer = -1;
    bool pounded[2] = {false, false};
    // Runs before each frame and plays the part of the player, putting either villager back on the
    // rock whenever it has stopped pounding.
    auto work = [&] {
        if (IsPuzzleComplete(ePuzzleMakingCloth)) return true;
        for (CVillager* v : {&a, &b}) {
            // The comparison serves as the index: false is 0 for a, true is 1 for b.
            if (v->behaviorId == eBehaviorMakingCloth) pounded[v == &b] = true;
            if (v->behaviorId == eBehaviorStoringCloth) storer = v->GetIndex();
            // Once someone has been seen storing, nobody is dropped any more; picking the storer
            // up again would break off the carrying that completes the puzzle.
            if (storer < 0 && v->behaviorId != eBehaviorMakingCloth && cloth.IsPounding())
                DropOn(*v, eHotspotFlatRock);
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(work, 1200)) << cloth.GetPoundings();
    EXPECT_TRUE(pounded[0] && pounded[1]);
    EXPECT_GE(storer, 0);
    EXPECT_FALSE(cloth.IsPounding());
    EXPECT_EQ(cloth.GetCloth(), 3);
    EXPECT_NE(a.behaviorId, eBehaviorMakingCloth);
    EXPECT_NE(b.behaviorId, eBehaviorMakingCloth);
}

TEST_F(LatePlay, FishingPiersThenNetsThenAFish) {
    CVillager& fisher = Put(0, FreeLand());
    // A master builder and fisher: the training rolls of the work never fail.
    fisher.skills.skill[eSkillBuilding] = fisher.skills.skill[eSkillFarming] = 100;
    CPuzzleFishing& fishing = GetPuzzleFishing();
    // Each visit takes 20 off the debris: 80 are left after the first and 40 after the third. The
    // fifth leaves 0 and moves the puzzle on to state 2.
    for (int32_t visit = 1; visit <= 5; ++visit) {
        DropOn(fisher, eHotspotFishingSpot);
        ASSERT_EQ(fisher.behaviorId, eBehaviorFixingPiers) << visit;
        // The pier job keeps the villager at it: each visit ends with its debris carried off.
        ASSERT_TRUE(RunUntil([&] { return fishing.GetDebris() == 100 - 20 * visit; }, 300));
    }
    EXPECT_EQ(fishing.GetState(), 2);
    DropOn(fisher, eHotspotFishingSpot);
    EXPECT_EQ(fisher.behaviorId, eBehaviorConfused) << "no clothing hut, no cloth";

    BuildHut(ePuzzleClothingHut);
    // One cloth for each of the six repairs, so the stock has to be exactly 0 at the end.
    Stock(GetPuzzleMakingCloth(), 6);
    for (int32_t repair = 1; repair <= 6; ++repair) {
        DropOn(fisher, eHotspotFishingSpot);
        ASSERT_EQ(fisher.behaviorId, eBehaviorFixingNets) << repair;
        // Mending ends the behaviour after each repair, unlike the pier work, so here the end of
        // the behaviour marks the end of a visit.
        ASSERT_TRUE(RunWhile(fisher, eBehaviorFixingNets, 300));
        EXPECT_EQ(fishing.GetRepairs(), repair);
    }
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleFishingRepaired));
    EXPECT_EQ(GetPuzzleMakingCloth().GetCloth(), 0);

    DropOn(fisher, eHotspotFishingSpot);
    ASSERT_EQ(fisher.behaviorId, eBehaviorFishing);
    // The fish is in the hand while the villager is still fishing, so it is looked for before
    // waiting for the behaviour to end.
    EXPECT_TRUE(RunUntil([&] { return fisher.GetHeldItem() == eItemFish; }, 300));
    EXPECT_TRUE(RunWhile(fisher, eBehaviorFishing, 300));
}

TEST_F(LatePlay, NurseryTeacherNeedsThreeAdeptSkills) {
    BuildHut(ePuzzleNurseryHut);
    CVillager& teacher = Put(0, FreeLand());
    CVillager& child = Put(1, FreeLand(1200), 100);
    teacher.skills.skill[0] = teacher.skills.skill[1] = 60;
    DropOn(teacher, eHotspotNursery);
    EXPECT_EQ(teacher.behaviorId, eBehaviorRefusing) << "adept in two";
    EXPECT_FALSE(IsPuzzleComplete(ePuzzleNurserySchool));

    // 50 is the lowest adept value, so this also checks that the limit itself counts.
    teacher.skills.skill[2] = 50;
    DropOn(teacher, eHotspotNursery);
    EXPECT_EQ(teacher.behaviorId, eBehaviorTeachingAtNursery);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleNurserySchool));
    EXPECT_TRUE(GetPuzzleNurserySchool().IsTeacherPresent());
    // No frame has run since the drop: the arrival of a teacher sends the child off at once.
    EXPECT_EQ(child.behaviorId, eBehaviorGoingToNursery);
}

TEST_F(LatePlay, PurifiedTreeByAPureVillager) {
    RestoreStream();
    GetTechLevels().levels[eTechDendrology] = 3;
    Stock(GetPuzzleSoap(), 1);
    LightFire();
    CVillager& pure = Put(0, FreeLand());
    // Stream, knowledge, soap and fire are all in place, so the refusal can only come from the
    // villager's own state.
    DropOn(pure, eHotspotCorruptedHole);
    EXPECT_EQ(pure.behaviorId, eBehaviorRefusing) << "not pure of body";
    // Meditation wants nobody within reach: the mind first, alone.
    DropOn(pure, eHotspotMeditationSpot);
    ASSERT_EQ(pure.behaviorId, eBehaviorMeditating);
    ASSERT_TRUE(RunWhile(pure, eBehaviorMeditating, 300));
    EXPECT_TRUE(pure.HasYellowSparkle());
    DropOn(pure, eHotspotBathingPlace);
    EXPECT_NE(pure.behaviorId, eBehaviorBathing) << "no soap in the pond";

    // Added only now, because a second villager nearby could have spoilt the meditation.
    CVillager& soaper = Put(1, FreeLand(1200));
    DropOn(soaper, eHotspotSoapSupply);
    ASSERT_EQ(soaper.behaviorId, eBehaviorAddingSoapToPond);
    // Waits for the soap in the pond and not for the end of the behaviour, since that timed state
    // is what the bather needs.
    ASSERT_TRUE(RunUntil([] { return IsTimedStateActive(eTimedStateSoapInPond); }, 300));
    DropOn(pure, eHotspotBathingPlace);
    ASSERT_EQ(pure.behaviorId, eBehaviorBathing);
    ASSERT_TRUE(RunWhile(pure, eBehaviorBathing, 300));
    EXPECT_TRUE(pure.HasSparkleStrip());

    DropOn(pure, eHotspotCorruptedHole);
    ASSERT_EQ(pure.behaviorId, eBehaviorPurifyingTree);
    EXPECT_TRUE(RunUntil([] { return IsPuzzleComplete(ePuzzlePurifyTree); }, 300));
}

TEST_F(LatePlay, HonourTreeWithTwentyAtOnce) {
    // The stew that sends each eater to honour the tree is not cooked here: the villagers start
    // as that outcome starts them, nineteen first.
    for (int32_t i = 0; i < 20; ++i)
        Put(i, FreeLand(1000 + 10 * i));
    CVillagerManager& m = GetVillagerManager();
    for (int32_t i = 0; i < 19; ++i)
        m.GetVillager(i)->StartBehavior(eBehaviorHonoringTree, nullptr);
    // Expected to fail, so the full 60 seconds always run and show that nineteen are not enough
    // however long they stay.
    EXPECT_FALSE(RunUntil([] { return IsPuzzleComplete(ePuzzleHonorTree); }, 60));
    // The nineteen are not started again: they have to be still at it when the last one joins.
    m.GetVillager(19)->StartBehavior(eBehaviorHonoringTree, nullptr);
    EXPECT_TRUE(RunUntil([] { return IsPuzzleComplete(ePuzzleHonorTree); }, 120));
}

TEST_F(LatePlay, DecoratedTreeWithThreeLeis) {
    BuildHut(ePuzzleClothingHut); // where the braid is mended
    CVillager& maker = Put(0, FreeLand());
    DropOn(maker, eHotspotBraidCrates);
    EXPECT_EQ(maker.behaviorId, eBehaviorRefusing) << "the tree is still ill";
    RestoreStream();
    Complete(ePuzzleHonorTree);
    Complete(ePuzzlePurifyTree);
    CVillager& picker = Put(1, FreeLand(1200));
    CPuzzleDecorateTree& tree = GetPuzzleDecorateTree();
    // One round makes one lei: a braid is started, mended with one cloth, filled with six flowers
    // and hung. The three cloths stocked in the first round are therefore used up after the third.
    for (int32_t lei = 1; lei <= 3; ++lei) {
        DropOn(maker, eHotspotBraidCrates);
        ASSERT_EQ(maker.behaviorId, eBehaviorStartingLei) << lei;
        ASSERT_TRUE(RunWhile(maker, eBehaviorStartingLei, 300));
        ASSERT_TRUE(tree.NeedsBraidRepair());
        // The refusals can be tried only in the first round; after it there is cloth in stock and
        // beds may be in bloom.
        if (lei == 1) {
            DropOn(maker, eHotspotLei);
            EXPECT_EQ(maker.behaviorId, eBehaviorRefusing) << "no cloth";
            Stock(GetPuzzleMakingCloth(), 3);
            DropOn(picker, eHotspotFirstFlowerBed);
            EXPECT_EQ(picker.behaviorId, eBehaviorRefusing) << "not in bloom";
        }
        DropOn(maker, eHotspotLei);
        ASSERT_EQ(maker.behaviorId, eBehaviorRepairingBraid);
        ASSERT_TRUE(RunWhile(maker, eBehaviorRepairingBraid, 300));
        ASSERT_TRUE(tree.NeedsFlowers());
        for (int32_t flower = 0; flower < 6; ++flower) {
            // A bed blooms where a hummingbird has been, every few minutes.
            int32_t bed = -1;
            ASSERT_TRUE(RunUntil(
                [&] {
                    // The index is shared with the test, so after the wait it still names the bed
                    // that was found. The timed states and the flower bed hotspots are both
                    // numbered in bed order, which lets it serve as the offset for each.
                    for (bed = 0; bed < 10; ++bed)
                        if (IsTimedStateActive(eTimedStateFirstFlowerVisited + bed)) return true;
                    return false;
                },
                900, true));
            DropOn(picker, eHotspotFirstFlowerBed + bed);
            ASSERT_EQ(picker.behaviorId, eBehaviorPickingFlowerForLei) << lei << " " << flower;
            ASSERT_TRUE(RunWhile(picker, eBehaviorPickingFlowerForLei, 300));
        }
        // The sixth flower leads straight on to hanging the lei, without another drop.
        EXPECT_EQ(picker.behaviorId, eBehaviorHangingLei);
        ASSERT_TRUE(
            RunUntil([&] { return GetPuzzleStepsLeft(ePuzzleDecorateTree) == 3 - lei; }, 300));
        // The step is counted while the villager is still hanging the lei, so the end of that
        // behaviour is waited for separately.
        ASSERT_TRUE(RunWhile(picker, eBehaviorHangingLei, 300));
        if (lei < 3) {
            EXPECT_EQ(picker.behaviorId, eBehaviorAdmiringLei); // the last one celebrates
        }
    }
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleDecorateTree));
    EXPECT_EQ(GetPuzzleMakingCloth().GetCloth(), 0);
}

TEST_F(LatePlay, MossyRocksCrabsCaughtWhileChildrenDistract) {
    // Crabs come out once the stream runs and the nets are mended.
    RestoreStream();
    Complete(ePuzzleFishingRepaired);
    CVillager& catcher = Put(0, FreeLand());
    CVillager* kids[3] = {&Put(1, FreeLand(1200), 100), &Put(2, FreeLand(1300), 100),
                          &Put(3, FreeLand(1400), 100)};
    DropOn(catcher, eHotspotCrab);
    EXPECT_NE(catcher.behaviorId, eBehaviorCatchingCrab) << "no crab about";
    ASSERT_TRUE(RunUntil([] { return CountEffectsOfType(eEffectCrab1) > 0; }, 300));
    // While the crab shows as eEffectCrab1 a catcher is refused. It becomes eEffectCrab2 once
    // children distract it, and only then can it be caught.
    DropOn(catcher, eHotspotCrab);
    EXPECT_EQ(catcher.behaviorId, eBehaviorRefusing) << "the crab is too fast";

    for (int32_t rock = 1; rock <= 5; ++rock) {
        // Runs before each frame and keeps the first two children at the crab, dropping one again
        // when it has wandered off. With no crab about the drop is left out, as it would find
        // nothing to distract. It holds once the crab is slow and the catcher has finished the
        // catch before.
        auto slowed = [&] {
            for (CVillager* kid : {kids[0], kids[1]})
                if (kid->behaviorId != eBehaviorDistractingCrab &&
                    CountEffectsOfType(eEffectCrab1) + CountEffectsOfType(eEffectCrab2) > 0)
                    DropOn(*kid, eHotspotCrab);
            return CountEffectsOfType(eEffectCrab2) > 0 &&
                   catcher.behaviorId != eBehaviorCatchingCrab;
        };
        ASSERT_TRUE(RunUntil(slowed, 600)) << rock;
        if (rock == 1) {
            // Tried while the other two are at work, so it is the number of children and not the
            // missing crab that causes the refusal.
            DropOn(*kids[2], eHotspotCrab);
            EXPECT_EQ(kids[2]->behaviorId, eBehaviorRefusing) << "two children are enough";
        }
        DropOn(catcher, eHotspotCrab);
        ASSERT_EQ(catcher.behaviorId, eBehaviorCatchingCrab) << rock;
        ASSERT_TRUE(RunWhile(catcher, eBehaviorCatchingCrab, 300)) << rock;
        // Each caught crab clears one of five steps: after the third catch 2 are left.
        EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleMossyRocks), 5 - rock);
    }
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleMossyRocks));

    // With the rocks done, the same kind of drop opens the story at once instead of starting a
    // job.
    DropOn(catcher, eHotspotRocks);
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneStory);
    EXPECT_EQ(GetStoryPlayer().GetStory(), 2) << "the mid-game story";
}

TEST_F(LatePlay, ButterfliesComeToTheJuiceOnTheTrunk) {
    CVillager& cutter = Put(0, FreeLand());
    DropOn(cutter, eHotspotStalks);
    EXPECT_NE(cutter.behaviorId, eBehaviorCuttingStalks) << "the stalks are dead and dry";
    RestoreStream();
    Frame(); // the clock starts with the stream
    CPuzzleButterflies& butterflies = GetPuzzleButterflies();
    ASSERT_EQ(butterflies.GetState(), 1);
    // 14400 seconds are exactly four hours, and the wait has to be exceeded: at the limit the
    // state stays 1, and two seconds later it is 2.
    clock_.AdvanceMillis(14400 * 1000);
    Frame();
    EXPECT_EQ(butterflies.GetState(), 1) << "four hours are not yet past";
    clock_.AdvanceMillis(2000);
    Frame();
    ASSERT_EQ(butterflies.GetState(), 2);

    DropOn(cutter, eHotspotStalks);
    ASSERT_EQ(cutter.behaviorId, eBehaviorCuttingStalks);
    // Cutting starts without a tool and fails only at its end. The later attempt succeeds and uses
    // up the one tool stocked for it.
    ASSERT_TRUE(RunWhile(cutter, eBehaviorCuttingStalks, 300));
    EXPECT_EQ(cutter.behaviorId, eBehaviorConfused) << "no cutting tool";

    Stock(GetPuzzleCuttingTools(), 1);
    DropOn(cutter, eHotspotStalks);
    ASSERT_EQ(cutter.behaviorId, eBehaviorCuttingStalks);
    // Both have to hold: the villager carries the effect that draws butterflies, and at least one
    // has actually arrived.
    ASSERT_TRUE(RunUntil(
        [&] {
            const mwkPoint at = cutter.GetFeetPos();
            return CarriesButterflyEffect(cutter) && AnyButterflyNear(at.x, at.y);
        },
        600));
    EXPECT_EQ(GetPuzzleCuttingTools().GetTools(), 0);
    // Dragged slowly across the island, the view scrolling along and her butterflies following.
    const mwkPoint trunk = HotspotCell(eHotspotTreeTrunk);
    GetCamera().CentreCameraOn(cutter.GetFeetPos().x, cutter.GetFeetPos().y);
    Carry(cutter);
    // Twenty pixels above the trunk cell, the same allowance between hand and feet as in DropOn.
    const mwkPoint goal(trunk.x, trunk.y - 20);
    mwkPoint hand = OnScreen(cutter) + mwkPoint(10, 0);
    // Moves one pixel at most towards the target: from 400 to 420 gives 401, and at the target it
    // stays. A faster hand would leave the butterflies behind.
    auto step = [](int32_t from, int32_t to) { return from + std::clamp(to - from, -1, 1); };
    ASSERT_TRUE(RunUntil(
        [&] {
            const mwkPoint camera = GetCamera().GetPosition();
            // As long as the trunk is far off, the hand stays within 20 pixels of the view's
            // centre on each axis and the scrolling covers the distance. Once the goal lies within
            // that range, the hand goes to it exactly.
            hand.x =
                step(hand.x, std::clamp(goal.x - camera.x, kViewCentreX - 20, kViewCentreX + 20));
            hand.y =
                step(hand.y, std::clamp(goal.y - camera.y, kViewCentreY - 20, kViewCentreY + 20));
            scene_->OnMouse(eMouseMove, hand.x, hand.y);
            const mwkPoint feet = cutter.GetFeetPos();
            // The two distances are added, so 60 across and 30 down, 90 together, is near enough.
            return std::abs(goal.x - feet.x) + std::abs(goal.y - feet.y) < 100;
        },
        120));
    ASSERT_TRUE(AnyButterflyNear(cutter.GetX(), cutter.GetY()));
    // Set directly before the release with no mouse move in between, because a move would hang the
    // villager under the hand again.
    cutter.SetFeetPos(goal.x, goal.y); // the last steps onto the trunk
    scene_->OnMouse(eMouseUp, 400, 300);
    ASSERT_EQ(cutter.behaviorId, eBehaviorWipingGunkWithButterflies);
    ASSERT_TRUE(RunUntil([] { return IsPuzzleComplete(ePuzzleButterfliesRestored); }, 300));
    EXPECT_FALSE(CarriesButterflyEffect(cutter));
}

} // namespace
