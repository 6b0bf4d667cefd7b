/*
 * Drives the nursery and mossy-rock puzzles by dropping villagers on their hotspots and reading
 * which behaviour each drop starts. Drop calls a handler straight from the hotspot table, so no
 * input or game loop is involved. Puzzles, effects and the action services are global, so the
 * fixture resets them on both sides of a test and plugs in a recorder that notes which stories are
 * asked for.
 */
#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "progression/mossy_rocks.h"
#include "progression/nursery_school.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "villagers/action_queue.h"
#include "villagers/hotspots.h"
#include "villagers/villager_services.h"
#include "world/effects.h"

namespace {

class StoryRecorder : public CVillagerActionServices {
public:
    void PlayStory(int32_t story) override { stories.push_back(story); }
    std::vector<int32_t> stories;
};

class SchoolAndRocksTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
        ClearEffects();
        SetVillagerActionServices(&recorder_);
    }
    // The services pointer is cleared first because recorder_ dies with the fixture, and a later
    // test would otherwise call into a destroyed object.
    void TearDown() override {
        SetVillagerActionServices(nullptr);
        ResetAllPuzzles();
        ClearEffects();
        TribeTest::TearDown();
    }
    // The behaviour is zeroed before the handler runs, so a returned 0 means this drop started
    // nothing rather than showing what an earlier drop left behind.
    static int32_t Drop(int32_t hotspot, CVillager& v) {
        v.behaviorId = 0;
        GetHotspotTable().Slot(hotspot).handler(eHotspotDrop, &v);
        return v.behaviorId;
    }
    // Adds 50 to each of the first skills, so Adept(1, 3) raises skills 0, 1 and 2. The amount is
    // added, not set, so it counts on top of what the member already has.
    static CVillager& Adept(int32_t slot, int32_t skills) {
        CVillager& v = Member(slot);
        for (int32_t s = 0; s < skills; ++s)
            v.skills.AddSkillInt(s, 50);
        return v;
    }
    // Loops until the puzzle reports completion, so it suits only puzzles that AdvancePuzzle can
    // finish from their present state.
    static void Complete(int32_t puzzle) {
        while (!IsPuzzleComplete(puzzle))
            AdvancePuzzle(puzzle);
    }
    static void Crab(int32_t type) { SpawnEffect(type, 1600, 980, 1, true, -1, 6, false); }
    StoryRecorder recorder_;
};

TEST_F(SchoolAndRocksTest, ThreeAdeptSkillsMakeATeacherWhoReplacesTheLastOne) {
    CVillager& two = Adept(0, 2);
    EXPECT_EQ(Drop(eHotspotNursery, two), eBehaviorBuildingHut) << "the hut is built first";
    Complete(ePuzzleNurseryHut);
    EXPECT_EQ(Drop(eHotspotNursery, two), eBehaviorRefusing) << "two adept skills are not enough";
    EXPECT_FALSE(IsPuzzleComplete(ePuzzleNurserySchool));

    CVillager& first = Adept(1, 3);
    EXPECT_EQ(Drop(eHotspotNursery, first), eBehaviorTeachingAtNursery);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleNurserySchool)) << "the first teacher completes it";
    EXPECT_EQ(GetPuzzleNurserySchool().GetTeacher(), &first);

    // Four raised skills pass as well as three, so the rule is a minimum. The first teacher still
    // has queued actions at this point, which is what makes the empty queue below meaningful.
    CVillager& second = Adept(2, 4);
    EXPECT_EQ(Drop(eHotspotNursery, second), eBehaviorTeachingAtNursery);
    EXPECT_TRUE(first.actions.IsEmpty()) << "the old teacher stops";
    EXPECT_FALSE(second.actions.IsEmpty());
}

TEST_F(SchoolAndRocksTest, EachCrabClearsTheNextRockFromTheLastAndOddCountsStayInTheTable) {
    struct Case {
        int32_t stepsLeft, rock;
    };
    // For 1 to 5 steps left the rock is one less, so 5 gives rock 4 and 1 gives rock 0. Finished,
    // too large and negative counts fall back to rock 0, which keeps the index inside the table.
    for (const Case c : {Case{5, 4}, Case{4, 3}, Case{3, 2}, Case{2, 1}, Case{1, 0}, Case{0, 0},
                         Case{6, 0}, Case{-3, 0}}) {
        SetPuzzleStepsLeft(ePuzzleMossyRocks, c.stepsLeft);
        EXPECT_EQ(NextMossyRock(), c.rock) << c.stepsLeft;
    }
    // The loop leaves -3 steps behind, so the puzzle has to be reset before the walk target can be
    // that of a fresh set of rocks, 893 by 1078.
    ResetPuzzle(ePuzzleMossyRocks);
    CVillager& adult = Member(0);
    adult.StartBehavior(eBehaviorCatchingCrab, nullptr);
    bool found = false;
    for (const VillagerAction& a : adult.actions.entries)
        if (a.type == eActionWalkTo && a.argument[1] == 853 + 40 && a.argument[2] == 1048 + 30)
            found = true;
    EXPECT_TRUE(found) << "the first crab goes beside the fifth rock";
}

TEST_F(SchoolAndRocksTest, TheCrabsRocksSortAdultsAndChildrenByTheCrabsAbout) {
    CVillager& adult = Member(0);
    CVillager& kid1 = Member(1, 100);
    CVillager& kid2 = Member(2, 100);
    CVillager& kid3 = Member(3, 100);
    EXPECT_EQ(Drop(eHotspotCrab, adult), 0) << "no crab about: nothing";
    Crab(32);
    EXPECT_EQ(Drop(eHotspotCrab, adult), eBehaviorRefusing) << "too fast to catch";
    // Drop clears the behaviour of just the villager it is given, so the first two children are
    // still distracting the crab when the third arrives.
    EXPECT_EQ(Drop(eHotspotCrab, kid1), eBehaviorDistractingCrab);
    EXPECT_EQ(Drop(eHotspotCrab, kid2), eBehaviorDistractingCrab);
    EXPECT_EQ(Drop(eHotspotCrab, kid3), eBehaviorRefusing) << "two children are enough";
    Crab(33);
    EXPECT_EQ(Drop(eHotspotCrab, adult), eBehaviorCatchingCrab);
    // No update runs between the drop and this count, so the effect has to be gone by the time the
    // handler returns.
    EXPECT_EQ(CountEffectsOfType(eEffectCrab2), 0) << "the slowed crab is caught at once";
}

TEST_F(SchoolAndRocksTest, TheClearedRocksPlayTheMidGameStoryOnEveryDrop) {
    CVillager& v = Member(0);
    Drop(eHotspotRocks, v);
    EXPECT_TRUE(recorder_.stories.empty());
    for (int32_t i = 0; i < 5; ++i)
        GetPuzzleMossyRocks().VillagerAction(v, -1);
    ASSERT_TRUE(IsPuzzleComplete(ePuzzleMossyRocks));
    // Dropping twice shows that the story is not limited to one showing: the recorder ends up with
    // 2 and 2.
    Drop(eHotspotRocks, v);
    Drop(eHotspotRocks, v);
    EXPECT_EQ(recorder_.stories, (std::vector<int32_t>{2, 2}));
}

} // namespace
