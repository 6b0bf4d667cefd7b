// The tribe upkeep: its minute steps over long gaps and pauses, the teacher's lesson, the
// current-value trophies and peak population, and the end of the tribe.
#include "progression/tribe_upkeep.h"

#include "ids/job_ids.h"
#include "ids/text_ids.h"
#include "ids/tip_ids.h"
#include "ids/trophy_ids.h"
#include "upkeep_fixture.h"

namespace {

// Starts each test with both time stamps at now and no berries, so a run has no backlog from an
// earlier time. Berries serve as the step counter in an empty tribe: each step adds two.
class TribeUpkeepTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        GameSavePayload& p = GetGameState()->payload;
        p.upkeepMinuteStamp = static_cast<int32_t>(Now());
        p.lastUpkeepTime = static_cast<int32_t>(Now());
        p.berries = 0;
    }
    void TearDown() override {
        FreeTribeUpkeep();
        TribeTest::TearDown();
    }
    static GameSavePayload& Payload() { return GetGameState()->payload; }
};

TEST_F(TribeUpkeepTest, OneStepPerAgeMinuteHoweverLongTheGap) {
    // A step is due every 60 * scale seconds. At scale 6 that is 360 s, so 36000 s hold 100 steps,
    // 359 s none and 360 s one. Seven days are 604800 s, or 1680 steps.
    struct Case {
        int32_t scale;
        uint32_t seconds;
        int32_t steps;
    } cases[] = {{6, 36000, 100}, {3, 36000, 200}, {10, 36000, 60},
                 {6, 359, 0},     {6, 360, 1},     {6, 7 * 86400, 1680}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.scale << ", " << c.seconds << " s");
        Payload().timeScale = c.scale;
        // Moves on to the next full minute. The outer remainder keeps a time already on the minute
        // where it is, since 60 - 0 would add a whole minute.
        Advance((60 - Now() % 60) % 60); // steps are compared by whole minutes
        Payload().upkeepMinuteStamp = static_cast<int32_t>(Now());
        // The stamp equals now, so one step is due at once. It is run off and its berries cleared,
        // so that only steps inside the gap are counted.
        RunTribeUpkeep(); // the step due now
        Payload().berries = 0;
        Advance(c.seconds);
        RunTribeUpkeep();
        // 100 steps give 200 berries. 1680 steps would give 3360, but the stock stops at 1000.
        EXPECT_EQ(Payload().berries, std::min(2 * c.steps, 1000));
        // The next step lies in a later minute than now, so no backlog is left over.
        EXPECT_GT(static_cast<uint32_t>(Payload().upkeepMinuteStamp) / 60, Now() / 60);
    }
}

TEST_F(TribeUpkeepTest, APauseMovesTheDeadlinesAndRunsNoStep) {
    // Adding 999 to the scale marks the pause, with the running scale of 6 still contained in the
    // number.
    Payload().timeScale = 999 + 6;
    Payload().nextEventTime = static_cast<int32_t>(Now()) + 50;
    const int32_t stamp = Payload().upkeepMinuteStamp;
    Advance(5000);
    RunTribeUpkeep();
    EXPECT_EQ(Payload().berries, 0);
    EXPECT_EQ(Payload().upkeepMinuteStamp, stamp + 5000);
    // Now has moved by 5000, so this is the starting time + 50 + 5000: the event is still 50 s
    // away.
    EXPECT_EQ(Payload().nextEventTime, static_cast<int32_t>(Now()) - 5000 + 50 + 5000);
    // The last run is stamped even in a pause. Left at its old value, the next run would push the
    // deadlines by the same 5000 s again.
    EXPECT_EQ(Payload().lastUpkeepTime, static_cast<int32_t>(Now()));

    // A last run stamped after now (a clock set back) pushes nothing.
    Payload().lastUpkeepTime = static_cast<int32_t>(Now()) + 3000;
    // The gap is now -3000 s. Adding it would pull the event nearer, so the deadline has to stay
    // as it is.
    const int32_t next = Payload().nextEventTime;
    RunTribeUpkeep();
    EXPECT_EQ(Payload().nextEventTime, next);
}

// A teacher of skill sum 240 at S = 6: 0.1 to the best skill (focused) or 0.02 to every skill
// below 50 (broad), by one roll for all children. Over several seeds both lessons come up.
TEST_F(TribeUpkeepTest, TheTeachersLesson) {
    // Index 0 stands for the focused lesson, index 1 for the broad one.
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Clears the villagers, so skills taught under one seed do not carry into the next.
        GetVillagerManager().Init();
        CVillager& teacher = Member(0, 600);
        // Five skills of 48 make the sum of 240 that the expected amounts rest on.
        for (int32_t k = 0; k < 5; ++k)
            teacher.skills.SetSkill(k, 48);
        teacher.physiology.assignedJob = eJobTeaching;
        CVillager& child = Member(1, 100);
        child.skills.SetSkill(eSkillHealing, 30);
        child.skills.SetSkill(eSkillFarming, 10);
        CVillager& learned = Member(2, 100);
        learned.skills.SetSkill(eSkillResearch, 50);
        // The step before moved the stamp on. Without setting it back, later seeds would find no
        // step due and no lesson.
        Payload().upkeepMinuteStamp = static_cast<int32_t>(Now());
        // Seeded after the villagers are made, so random numbers drawn while making them cannot
        // shift the lesson's roll.
        SeedRandom(seed);
        RunTribeUpkeep();
        const float healing = child.skills.GetSkillValue(eSkillHealing) - 30.0f;
        const float farming = child.skills.GetSkillValue(eSkillFarming) - 10.0f;
        const float research = learned.skills.GetSkillValue(eSkillResearch) - 50.0f;
        const float other = learned.skills.GetSkillValue(eSkillBuilding);
        // Farming tells the lessons apart: at 10 it is not the child's best skill, so only the
        // broad lesson raises it. The exact comparison holds because an untouched 10 minus 10 is
        // exactly zero.
        if (farming == 0.0f) {
            seen[0] = true;
            EXPECT_NEAR(healing, 0.1f, 1e-5f);
            EXPECT_EQ(research, 0.0f); // its best is already 50
            EXPECT_EQ(other, 0.0f);
        } else {
            seen[1] = true;
            EXPECT_NEAR(healing, 0.02f, 1e-5f);
            EXPECT_NEAR(farming, 0.02f, 1e-5f);
            // A skill of 50 is not below 50, so the broad lesson passes it over as well.
            EXPECT_EQ(research, 0.0f);
            EXPECT_NEAR(other, 0.02f, 1e-5f);
        }
    }
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[1]);
}

TEST_F(TribeUpkeepTest, PopulationTrophiesFollowTheCurrentValueAndThePeak) {
    for (int32_t i = 0; i < 5; ++i)
        Member(i);
    CVillager& mother = *GetVillagerManager().GetVillager(4);
    mother.identity.gender = 1;
    mother.physiology.pregnancyStart = 390;
    // Unborn babies count as population: five members and two babies make 7.
    mother.physiology.babyCount = 2;
    RunTribeUpkeep();
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementGoodStart).progress, 7);
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementCrowdControl).progress, 7);
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementProlificProcreation).progress, 1);
    EXPECT_EQ(GetStatistics().peak_population, 7);
    // Slot 0 is not the mother, so the babies still count: 4 + 2 = 6. The trophy's progress goes
    // down with it while the peak stays at 7.
    GetVillagerManager().GetVillager(0)->SetActive(false);
    RunTribeUpkeep();
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementGoodStart).progress, 6);
    EXPECT_EQ(GetStatistics().peak_population, 7);
}

TEST_F(TribeUpkeepTest, TheLastDeathEndsTheTribe) {
    // A start time is what makes an empty tribe a lost one. The next test leaves it out and gets
    // no tip.
    GetStatistics().SetStartTime(static_cast<int32_t>(Now()));
    const int32_t last = Payload().lastUpkeepTime;
    // Moves the clock away from the last run, so the final expectation would notice a new stamp.
    // The run that ends the tribe leaves lastUpkeepTime alone.
    Advance(10);
    RunTribeUpkeep();
    EXPECT_TRUE(HasQueuedInfoTip(0)); // tip 747 waits for the island
    EXPECT_EQ(ShowQueuedTips(0, nullptr), eTipYouLose);
    // Losing marks the whole range of tips as shown, not just the one on display.
    for (int tip = eFirstTip; tip <= eLastTip; ++tip)
        EXPECT_TRUE(IsTipShown(tip)) << tip;
    EXPECT_EQ(Payload().lastUpkeepTime, last);
}

TEST_F(TribeUpkeepTest, AnEmptyTribeNeverStartedIsNotLost) {
    RunTribeUpkeep();
    EXPECT_FALSE(HasQueuedInfoTip(0));
    EXPECT_FALSE(IsTipShown(eTTipStandAloneWelcome));
}

TEST_F(TribeUpkeepTest, ACrowdWithNoRoomGetsThePopulationCapTip) {
    for (int32_t i = 0; i < 95; ++i)
        Member(i);
    RunTribeUpkeep();
    EXPECT_EQ(ShowQueuedTips(0, nullptr), eTipAbsPopCap);
}

} // namespace
