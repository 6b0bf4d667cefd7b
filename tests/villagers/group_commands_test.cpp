// The commands that act on the whole tribe: their filters, the count written first, and what
// each leaves behind.
#include <gtest/gtest.h>

#include "game/statistics.h"
#include "ids/behavior_ids.h"
#include "ids/trophy_ids.h"
#include "villager_fixture.h"

namespace {

using villagertest::VillagerTest;

// Tests fill slots through Member and look at them again through Slot, so a slot can be examined
// after a command has emptied it.
class GroupCommandsTest : public VillagerTest {
protected:
    // Pregnancies count in the statistics, which outlive the game state record.
    void TearDown() override {
        GetStatistics().Clear();
        VillagerTest::TearDown();
    }
    // A woman whose minutes are processed (a pregnancy starts at the processed minute).
    static CVillager& Woman(int32_t i) {
        CVillager& v = Member(i);
        v.identity.gender = 1;
        v.physiology.processedMinutes = v.identity.age;
        return v;
    }
};

TEST_F(GroupCommandsTest, VanishingFreesTheLivingAndTheirSelectionButLeavesTheDead) {
    for (int32_t i = 0; i < 4; ++i)
        Member(i);
    // Zero health makes slot 2 dead but leaves it active, so IsActive alone separates the dead
    // from the vanished.
    Slot(2).physiology.SetHealth(0, eDeathDisease);
    // Both records name villagers who vanish, 1 and 3, so both must fall back to -1 rather than
    // point at an empty slot.
    GetGameState()->selectedVillager = 1;
    GetGameState()->pendingClothesVillager = 3;
    Manager().RandomlyVanish(100, -1);
    EXPECT_FALSE(Slot(0).IsActive());
    EXPECT_FALSE(Slot(1).IsActive());
    EXPECT_TRUE(Slot(2).IsActive());
    EXPECT_FALSE(Slot(3).IsActive());
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    EXPECT_EQ(GetGameState()->pendingClothesVillager, -1);
}

TEST_F(GroupCommandsTest, FiltersAndTheOutCount) {
    // Ages 100, 300, 400, 600; slot 3 is a woman.
    const int32_t ages[] = {100, 300, 400, 600};
    for (int32_t i = 0; i < 4; ++i)
        Member(i, 1000, 1000, ages[i]);
    Slot(3).identity.gender = 1;
    // A -1 leaves a filter open. The lower age is included and the upper one is not: {300, 600}
    // takes 300 and 400 but not 600, which gives 2.
    struct Case {
        int32_t minAge, maxAge, gender, count;
    } cases[] = {{-1, -1, -1, 4}, {300, -1, -1, 3}, {-1, 400, -1, 2}, {300, 600, -1, 2},
                 {-1, -1, 1, 1},  {-1, -1, 0, 3},   {700, -1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minAge << ".." << c.maxAge << " g" << c.gender);
        // Starts at a value no case expects, so the case from age 700 passes only if the command
        // writes its 0.
        int32_t count = -5;
        // Clears the 7 points given by the case before, which would otherwise be counted again
        // below.
        for (int32_t i = 0; i < 4; ++i)
            Slot(i).skills.Reset();
        Manager().MatchingAddSkill(eSkillHealing, 7, c.minAge, c.maxAge, c.gender, &count);
        EXPECT_EQ(count, c.count);
        // Counts the members who really gained the skill, so a right count with the wrong effect
        // still fails.
        int32_t gained = 0;
        for (int32_t i = 0; i < 4; ++i)
            if (Slot(i).skills.GetSkill(eSkillHealing) == 7) ++gained;
        EXPECT_EQ(gained, c.count);
    }
}

TEST_F(GroupCommandsTest, SwitchingStopsOnlyThoseInTheBehaviour) {
    CVillager& drinking = Member(0);
    CVillager& other = Member(1);
    drinking.behaviorId = eBehaviorDrinkingRain;
    drinking.actions.QueuePosture(5, 1);
    other.behaviorId = eBehaviorGettingOutOfRain;
    // Both villagers get the same queued posture, so only the behaviour can explain why one queue
    // is emptied and the other kept.
    other.actions.QueuePosture(5, 1);
    Manager().SwitchBehavior(eBehaviorDrinkingRain, 0);
    EXPECT_TRUE(drinking.actions.IsEmpty());
    EXPECT_FALSE(other.actions.IsEmpty());
}

TEST_F(GroupCommandsTest, TheNurseryTrophyNeedsMoreThan24) {
    for (int32_t children : {24, 25}) {
        SCOPED_TRACE(children);
        // Both rounds share one fixture, so the tribe and the recorded progress are emptied before
        // each count of children.
        Manager().Init();
        progression_.progress.clear();
        for (int32_t i = 0; i < children; ++i)
            Member(i, 1000, 1000, 100);
        Member(children, 1000, 1000, 400); // a grown-up without a baby stays
        Manager().SendChildrenToNursery();
        EXPECT_EQ(progression_.progress[eAchievementRomperRoom], children > 24 ? 1 : 0);
        // Checked in both rounds: 24 children go to the nursery just as 25 do, and only the trophy
        // is withheld.
        EXPECT_EQ(Slot(0).behaviorId, eBehaviorGoingToNursery);
        EXPECT_NE(Slot(children).behaviorId, eBehaviorGoingToNursery);
    }
}

TEST_F(GroupCommandsTest, MakePregnantTakesTheFirstCandidatesAndAnswersOneEvenAtTheLimit) {
    for (int32_t i = 0; i < 4; ++i)
        Woman(i);
    Member(4); // a man
    int32_t count = 0;
    CVillager* answer = Manager().MakePregnant(-1, 6, true, -1, 0, &count);
    // The man in slot 4 is not a candidate, so five members give a count of 4.
    EXPECT_EQ(count, 4);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->identity.IsFemale());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Slot(i).physiology.IsPregnant()) << i;

    // At the limit (ten members, no huts) nobody conceives, but a candidate is answered.
    Manager().Init();
    for (int32_t i = 0; i < 10; ++i)
        Woman(i);
    answer = Manager().MakePregnant(-1, 6, true, -1, 0, &count);
    // The count is of candidates, not of pregnancies: it is 10 here although the loop below finds
    // none.
    EXPECT_EQ(count, 10);
    EXPECT_NE(answer, nullptr);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_FALSE(Slot(i).physiology.IsPregnant()) << i;
}

// The two start far apart and away from the target. An area of one by one leaves no room for a
// random offset, so the exact point can be expected.
TEST_F(GroupCommandsTest, ScatterOfOneByOnePutsEveryoneOnThePoint) {
    Member(0, 10, 10);
    Member(1, 500, 700);
    int32_t count = 0;
    Manager().ScatterMatching(300, 400, 1, 1, -1, -1, -1, &count);
    EXPECT_EQ(count, 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Slot(i).GetX(), 300);
        EXPECT_EQ(Slot(i).GetY(), 400);
    }
}

} // namespace
