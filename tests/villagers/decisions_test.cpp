// The idle rules in order with the draws each takes, the job choice, work per skill, research
// points by speed and level, berries and other work results, and settling after a load.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/mwk_random.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "ids/work_result_ids.h"
#include "villager_fixture.h"
#include "villagers/behavior_registry.h"
#include "villagers/behavior_scripts.h"
#include "villagers/villager_decisions.h"
#include "villagers/villager_services.h"
#include "world/effects.h"
#include "world/island_world.h"

namespace {

using villagertest::VillagerTest;

constexpr int32_t kTopicBerries = 12;
// Given to a villager as the current behaviour before a decision, so that finding it there
// afterwards means nothing was started.
constexpr int32_t kNone = -1;

// A draw: Random(n) must answer within [lo, hi].
struct Draw {
    int n;
    int lo;
    int hi;
};

// Plays the puzzles and stores for the decisions. Questions are answered from plain fields a test
// sets, and work is added to one string in order of arrival, so a single comparison checks what
// was called, with which number and in what sequence.
class FakeIsland final : public CVillagerActionServices {
public:
    // One chosen puzzle stands half done and the others at nothing, which is enough to make a hut
    // count as under way. The default of -1 chooses none.
    int32_t GetPuzzlePercent(int32_t puzzle) override { return puzzle == percentOf ? 50 : 0; }
    // The puzzles' work is written down as it arrives.
    int32_t GetPitState() override { return pitState; }
    // Only the villager's slot is noted; the other two numbers are left out of the record.
    void PitDropFruit(int32_t, int32_t, int32_t slot) override { Note("drop", slot); }
    void PitClearFruitsOf(int32_t slot) override { Note("clear", slot); }
    void PitDoStep(int32_t step) override { Note("pit", step); }
    void StreamWork(int32_t kind) override { Note("stream", kind); }
    void FishingWork(int32_t kind) override { Note("fishing", kind); }
    void BranchStageStep(int32_t step) override { Note("branch", step); }
    // Cloth and tools share one supply, which using them does not lower; a test sets it to 0 or 1
    // to choose between missing and present.
    int32_t GetClothLeft() override { return supplies; }
    void UseCloth(int32_t n) override { Note("cloth", n); }
    int32_t GetToolsLeft() override { return supplies; }
    void UseTools(int32_t n) override { Note("tools", n); }

    int32_t percentOf = -1;
    int32_t pitState = 0;
    int32_t supplies = 0;
    std::string calls;

private:
    // The closing semicolon keeps entries apart: two steps of the pit read "pit 1;pit 1;".
    void Note(const char* what, int32_t n) {
        calls += std::string(what) + " " + std::to_string(n) + ";";
    }
};

// Stands in for the job and pastime scripts, so that only the decisions' own draws are counted.
void PlanNothing(CVillager&, const BehaviorArgument*) {}

// The jobs and the leisure, children's, curiosity, event and water pastimes.
std::vector<int32_t> PlannedIds() {
    // TearDown has to register the scripts of all these ids again, so an id from another group
    // added here needs its own group's registration there too.
    std::vector<int32_t> ids = {
        2,   8,   12,  13,  14,  37,  44,  46,  47,  52,  53,  62,  64,  71,  94,  99, 112, 190, 1,
        7,   9,   10,  11,  19,  20,  21,  22,  24,  25,  27,  28,  29,  30,  31,  35, 36,  38,  40,
        41,  42,  50,  51,  55,  58,  59,  60,  61,  65,  66,  67,  68,  69,  70,  88, 95,  97,  98,
        134, 135, 136, 147, 187, 191, 192, 193, 194, 195, 196, 197, 199, 200, 201, 202};
    // Adds 21 more ids, the run from 163 to 184 without 176.
    for (int32_t id = 163; id <= 184; ++id)
        if (id != 176) ids.push_back(id);
    return ids;
}

class DecisionsTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        CBehaviorTable& table = GetBehaviorTable();
        for (int32_t id : PlannedIds()) {
            // A behaviour is replaced in the form it already has, with or without an argument, so
            // that the decisions can start it the way they do with the real script.
            if (table.TakesArgument(id))
                table.RegisterBehaviorWithArgument(id, PlanNothing);
            else
                table.RegisterBehavior(id, PlanNothing);
        }
        SetVillagerActionServices(&island_);
        // A middling store: the rules for low food, which begin at 250, and those for plentiful
        // food both stay out of the way unless a case sets another amount.
        GetFood().food = 1000;
        GetTechPoints().points = 0;
        GetGameState()->payload.berries = 0;
        GetGameClock().scale = 6;
    }
    void TearDown() override {
        // The fake is a member of the fixture, so its address must be withdrawn before it is
        // destroyed.
        SetVillagerActionServices(nullptr);
        GetGameClock().scale = 6;
        CBehaviorTable& table = GetBehaviorTable();
        // The behaviour table is shared by all tests. Registering each group again writes the real
        // scripts over the empty ones, and over the one that the settling test puts in.
        RegisterWorkScripts(table);
        RegisterLeisureScripts(table);
        RegisterChildrenScripts(table);
        RegisterCuriosityScripts(table);
        RegisterEventScripts(table);
        RegisterWaterScripts(table);
        VillagerTest::TearDown();
    }

    // Seeds the stream so that its next draws answer as asked; returns the seed.
    static uint32_t SeedFor(const std::vector<Draw>& draws) {
        // Seeds are tried in turn until one gives every answer in range. Returning the seed lets
        // ExpectTaken rebuild the same stream later and count how far it was used.
        for (uint32_t seed = 1; seed < 5000000; ++seed) {
            SeedRandom(seed);
            bool ok = true;
            for (const Draw& d : draws) {
                const int value = Random(d.n);
                if (value < d.lo || value > d.hi) {
                    ok = false;
                    break;
                }
            }
            if (ok) {
                // The trial consumed draws, so the stream is wound back to its start for the code
                // under test.
                SeedRandom(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }
    // The stream is exactly `taken` draws past the seed.
    static void ExpectTaken(uint32_t seed, int taken) {
        // After two draws the next one must equal the third raw draw, raw[2]. Reading it moves the
        // stream on, so this can be asked once per seed. It is read before RawDraws is called, so
        // nothing that helper does can affect it.
        const int next = RandomDraw();
        const std::vector<int> raw = RawDraws(seed, taken + 1);
        EXPECT_EQ(next, raw[taken]) << "draws taken differ from " << taken;
    }

    // Adults stand 50 apart in a row, slot 3 at x 1150, for instance. A test that needs a partner
    // gives the second villager gender 1.
    static CVillager& Adult(int32_t slot, int32_t gender = 0) {
        CVillager& v = Member(slot, 1000 + slot * 50, 1000);
        v.likes = VillagerLikes{}; // a reset keeps them; an earlier test may have set some
        v.dislikes = VillagerDislikes{};
        v.identity.gender = gender;
        v.physiology.SetAssignedJob(eJobNone);
        v.behaviorId = kNone;
        return v;
    }

    FakeIsland island_;
};

// The draws serve twice: they choose the branch, and their number is the exact count of draws the
// decision may take. A roll whose value does not matter must therefore still be listed.
struct IdleCase {
    const char* name;
    std::function<void(CVillager&)> setUp;
    std::vector<Draw> draws;
    int32_t behavior; // started, or -1
};

TEST_F(DecisionsTest, IdleRulesStartTheirBehaviourWithTheDrawsInOrder) {
    // Each row takes the decision one rule further than some row before it, so the lists share
    // their beginnings. The first roll splits at 65 and 66: up to 65 the villager stays idle after
    // a single draw.
    const std::vector<IdleCase> cases = {
        {"r 65 stays idle", [](CVillager&) {}, {{100, 0, 65}}, kNone},
        {"sick and food: eating",
         [](CVillager& v) { v.physiology.SetSick(1); },
         {{100, 66, 99}, {3, 2, 2}},
         eBehaviorEating},
        {"sick, no food: not feeling well",
         [](CVillager& v) {
             v.physiology.SetSick(1);
             // The loop has already stored 1000 food, so the case empties it here; the draws equal
             // those of the fed case and only the store decides.
             GetFood().food = 0;
         },
         {{100, 66, 99}, {3, 2, 2}},
         eBehaviorNotFeelingWell},
        {"pregnant: changing the baby",
         [](CVillager& v) { v.physiology.pregnancyStart = 5; },
         {{100, 66, 99}, {100, 0, 79}, {9, 0, 0}},
         eBehaviorChangingBaby},
        {"child past r 15 and below: nothing",
         [](CVillager& v) { v.identity.age = 100; },
         {{100, 66, 99}, {100, 0, 15}},
         kNone},
        {"a body lies there: burying on r below 25",
         [](CVillager&) { Adult(7).physiology.health = 0; },
         {{100, 66, 99}, {100, 0, 24}},
         eBehaviorBuryingTheDead},
        {"a body, a healer 50 and a second r below 70",
         [](CVillager& v) {
             // A villager with no health left serves as the body. The first roll of 25 or more
             // fails for everybody, and the healing skill of 50 is what earns the second roll, won
             // below 70.
             Adult(7).physiology.health = 0;
             v.skills.SetSkill(eSkillHealing, 50);
         },
         {{100, 66, 99}, {100, 25, 99}, {100, 0, 69}},
         eBehaviorBuryingTheDead},
        {"job 1, food low, chosen none, r 50 or more: worried about food",
         [](CVillager& v) {
             // Skill and berries are both there, so only the job value keeps this villager from
             // harvesting. What is left is the roll that turns low food into worry from 50
             // upwards.
             v.physiology.SetAssignedJob(eJobNeverAssigned);
             v.skills.SetSkill(eSkillFarming, 90);
             GetFood().food = 100;
             GetGameState()->payload.berries = 500;
         },
         {{100, 66, 99}, {100, 0, 14}, {100, 50, 99}},
         eBehaviorWorriedAboutFood},
        {"job 1, food low, r below 50: nothing",
         [](CVillager& v) {
             // The same villager with the last roll on the other side of 50, where nothing is
             // started.
             v.physiology.SetAssignedJob(eJobNeverAssigned);
             v.skills.SetSkill(eSkillFarming, 90);
             GetFood().food = 100;
             GetGameState()->payload.berries = 500;
         },
         {{100, 66, 99}, {100, 0, 14}, {100, 0, 49}},
         kNone},
        {"food 250, farming 20: berries before the own choice",
         [](CVillager& v) {
             v.skills.SetSkill(eSkillFarming, 20);
             // 250 is the highest amount that still counts as low here. The draw of Random(1) can
             // only answer 0, but it uses up a place in the stream and has to be counted.
             GetFood().food = 250;
             GetGameState()->payload.berries = 500;
         },
         {{100, 66, 99}, {100, 0, 14}, {1, 0, 0}},
         eBehaviorHarvestingBlackberries},
        {"food 251: the ordinary choice, then too little skill to do more",
         [](CVillager& v) {
             v.skills.SetSkill(eSkillFarming, 20);
             // One unit more and the berries no longer come first; the same villager then makes
             // the ordinary choice and ends with nothing.
             GetFood().food = 251;
             GetGameState()->payload.berries = 500;
         },
         {{100, 66, 99}, {100, 0, 14}, {100, 0, 94}},
         kNone},
        {"no skill: unsure",
         [](CVillager&) {},
         {{100, 66, 99}, {100, 0, 14}},
         eBehaviorUnsureWhatToDo},
        {"no work chosen, a chore: eating",
         [](CVillager& v) { v.skills.SetSkill(eSkillFarming, 60); },
         {{100, 66, 99}, {100, 0, 14}, {100, 36, 99}, {6, 5, 5}},
         eBehaviorEating},
        {"no chore, curiosity on r below 30: the pipes",
         [](CVillager& v) { v.skills.SetSkill(eSkillFarming, 60); },
         {{100, 66, 99}, {100, 0, 14}, {100, 0, 35}, {100, 0, 29}, {100, 75, 99}, {17, 12, 12}},
         eBehaviorCuriousAboutPipes},
        {"food not plentiful ends it idle",
         [](CVillager& v) { v.skills.SetSkill(eSkillFarming, 60); },
         {{100, 66, 99}, {100, 0, 14}, {100, 0, 35}, {100, 30, 99}},
         kNone},
        {"plentiful food, no leisure, no remembrance, then fun: lonely",
         [](CVillager& v) {
             v.skills.SetSkill(eSkillFarming, 60);
             // Enough to get past the point where the case before it stops, which opens the later
             // rolls: nine draws in all before the pastime is settled.
             GetFood().food = 9000;
         },
         {{100, 66, 99},
          {100, 0, 14},
          {100, 0, 35},
          {100, 30, 99},
          {100, 0, 30},
          {100, 0, 70},
          {2, 1, 1},
          {100, 51, 99},
          {3, 1, 1}},
         eBehaviorLonely},
        {"assigned research with skill 5: job reset, then the own choice",
         [](CVillager& v) {
             v.physiology.SetAssignedJob(eJobResearch);
             // A skill of 5 is one short of what the job needs. The two rolls of the assigned job
             // are spent first, then the villager decides like one without a job, so the list
             // holds four draws.
             v.skills.SetSkill(eSkillResearch, 5);
         },
         {{100, 66, 99}, {100, 20, 99}, {100, 0, 99}, {100, 0, 14}},
         eBehaviorUnsureWhatToDo},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the villagers of the case before; a body or a patient left lying there would draw
        // the next villager into another rule.
        Manager().Init();
        GetFood().food = 1000;
        GetGameState()->payload.berries = 0;
        CVillager& v = Adult(0);
        // The setup runs before the seed is chosen, so that creating further villagers cannot use
        // up counted draws.
        c.setUp(v);
        const uint32_t seed = SeedFor(c.draws);
        ChooseIdleBehavior(v);
        ExpectTaken(seed, static_cast<int>(c.draws.size()));
        EXPECT_EQ(v.behaviorId, c.behavior);
    }
}

// The two halves use the same rolls and differ by one point of skill: 5 loses the job and reports
// that nothing was started, 6 works.
TEST_F(DecisionsTest, AnAssignedResearcherWhoseSkillDroppedLosesTheJob) {
    CVillager& v = Adult(0);
    v.physiology.SetAssignedJob(eJobResearch);
    v.skills.SetSkill(eSkillResearch, 5);
    SeedFor({{100, 20, 99}, {100, 0, 99}});
    EXPECT_FALSE(DoAssignedJob(v));
    EXPECT_EQ(v.physiology.assignedJob, eJobNone);
    v.physiology.SetAssignedJob(eJobResearch);
    v.skills.SetSkill(eSkillResearch, 6);
    // Raised by hand, so that finding 0 afterwards shows that starting the research has lowered
    // it.
    GetBehaviorTable().researchFlag = 1;
    SeedFor({{100, 20, 99}, {100, 0, 99}});
    EXPECT_TRUE(DoAssignedJob(v));
    EXPECT_EQ(v.behaviorId, eBehaviorResearching);
    EXPECT_EQ(GetBehaviorTable().researchFlag, 0);
}

TEST_F(DecisionsTest, APlayfulChildRunsOffWithoutTakingAJob) {
    CVillager& v = Adult(0);
    v.identity.age = 100;
    v.likes.Add(18); // playing
    v.physiology.SetAssignedJob(eJobNeverAssigned);
    // Age 100 makes this a child, as in the idle cases, where a second roll up to 15 ends in
    // nothing. From 16 on the decision goes further, and the last draw picks the running away.
    SeedFor({{100, 66, 99}, {100, 16, 99}, {100, 0, 99}, {6, 2, 2}});
    ChooseIdleBehavior(v);
    EXPECT_EQ(v.behaviorId, eBehaviorRunningAway);
    // The job must still be the value from before, so the child has not been entered for any work
    // on the way.
    EXPECT_EQ(v.physiology.assignedJob, eJobNeverAssigned);
}

TEST_F(DecisionsTest, JobOneNeverWorksWhateverTheSkills) {
    CVillager& v = Adult(0);
    // Each usual reason for refusing work is removed: there is a partner, a patient, berries on
    // the bushes, a finished hospital and full skill. Only the job value is left to say no.
    Adult(1, 1);
    Adult(2).physiology.SetSick(1);
    GetGameState()->payload.berries = 500;
    progression_.complete.insert(ePuzzleHospital);
    v.physiology.SetAssignedJob(eJobNeverAssigned);
    for (int32_t s = 0; s < kSkillCount; ++s)
        v.skills.SetSkill(s, 100);
    // Begins one below the first skill, so the call without a real skill is covered too.
    for (int32_t s = -1; s < kSkillCount; ++s) {
        EXPECT_FALSE(DoJob(v, s)) << s;
        EXPECT_EQ(v.behaviorId, kNone);
    }
}

TEST_F(DecisionsTest, EverySkillAtFiveNeverGivesWork) {
    CVillager& v = Adult(0);
    v.likes.Add(43); // likes work: no early refusal
    // Five is the highest level that still counts as no skill for work; the assigned researcher
    // above gets by with 6.
    for (int32_t s = 0; s < kSkillCount; ++s)
        v.skills.SetSkill(s, 5);
    // The choice is random, so many seeds are tried; one of them giving work would break the rule.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        SeedRandom(seed);
        EXPECT_EQ(ChooseJob(v), eSkillNone);
    }
}

TEST_F(DecisionsTest, DoJobPerSkill) {
    struct Case {
        const char* name;
        int32_t skill;
        std::function<void(CVillager&)> setUp;
        bool started;
        int32_t behavior;
    };
    // For most skills there is a row that lacks something to work on and a row that supplies just
    // that, so the difference in outcome comes from the one thing the setup adds.
    const std::vector<Case> cases = {
        {"farming without berries, fruit or fish", eSkillFarming, [](CVillager&) {}, false, kNone},
        {"farming the berries", eSkillFarming,
         [](CVillager&) { GetGameState()->payload.berries = 4; }, true,
         eBehaviorHarvestingBlackberries},
        {"research", eSkillResearch, [](CVillager&) {}, true, eBehaviorResearching},
        {"healing with nobody sick and no hospital", eSkillHealing, [](CVillager&) {}, false,
         kNone},
        {"healing: studying in the hospital", eSkillHealing,
         [this](CVillager&) { progression_.complete.insert(ePuzzleHospital); }, true,
         eBehaviorStudyingMedicine},
        {"healing a patient", eSkillHealing, [](CVillager&) { Adult(3).physiology.SetSick(1); },
         true, eBehaviorHealingSomeone},
        {"parenting without a partner", eSkillParenting, [](CVillager&) {}, false, kNone},
        {"parenting with a partner", eSkillParenting, [](CVillager&) { Adult(3, 1); }, true,
         eBehaviorEmbracing},
        {"building with nothing to build", eSkillBuilding, [](CVillager&) {}, false, kNone},
        {"building hut 1 under way", eSkillBuilding,
         [this](CVillager&) { island_.percentOf = ePuzzleHut1; }, true, eBehaviorBuildingHut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Villagers, finished puzzles, the puzzle under way and the berries all outlast a case,
        // and any of them could give the next one work it should not have.
        Manager().Init();
        progression_.complete.clear();
        island_.percentOf = -1;
        GetGameState()->payload.berries = 0;
        CVillager& v = Adult(0);
        c.setUp(v);
        // The draws are not the subject here; a fixed seed only makes the run repeatable.
        SeedRandom(3);
        EXPECT_EQ(DoJob(v, c.skill), c.started);
        EXPECT_EQ(v.behaviorId, c.behavior);
        // These two jobs need a second villager, whom the setups place in slot 3. That one has to
        // be told to wait, or it could walk away from the meeting.
        if (c.behavior == eBehaviorHealingSomeone || c.behavior == eBehaviorEmbracing) {
            EXPECT_EQ(Slot(3).behaviorId, eBehaviorWaitingForSomeone);
        }
    }
}

TEST_F(DecisionsTest, AFarmerWhoDislikesBerriesMayRunAway) {
    CVillager& v = Adult(0);
    v.dislikes.Add(kTopicBerries);
    v.physiology.SetAssignedJob(eJobBerries);
    GetGameState()->payload.berries = 500;
    // The first draw has one possible answer but still moves the stream on; the second decides,
    // with 59 the last value that runs away.
    SeedFor({{1, 0, 0}, {100, 0, 59}});
    // Running away counts as having started something, so the caller gets true although no work is
    // done and the job is gone.
    EXPECT_TRUE(DoJob(v, eSkillFarming));
    EXPECT_EQ(v.behaviorId, eBehaviorRunningAway);
    EXPECT_EQ(v.physiology.assignedJob, eJobNone);
    SeedFor({{1, 0, 0}, {100, 60, 99}});
    // The job was lost in the first half, yet the same call now harvests, since it goes by the
    // skill it is given.
    EXPECT_TRUE(DoJob(v, eSkillFarming));
    EXPECT_EQ(v.behaviorId, eBehaviorHarvestingBlackberries);
}

TEST_F(DecisionsTest, ResearchPointsBySpeedLevelAndCatchUp) {
    struct Case {
        int32_t scale;
        bool offline;
        int level;
        int32_t points;
    };
    // All rows use skill 55. At scale 6 the levels give 55 / 11 = 5, 55 / 9 = 6 and 55 / 7 = 7.
    // Scale 3 doubles 5 to 10, and scale 10 brings it to 3. Catching up pays 7 at level 1 even at
    // scale 3, so the speed does not count there, and 11 at level 3.
    const Case cases[] = {
        {6, false, 1, 5}, {3, false, 1, 10}, {10, false, 1, 3}, {3, true, 1, 7},
        {6, false, 2, 6}, {6, false, 3, 7},  {6, true, 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.offline << " " << c.level);
        // Levels can only be raised here, so each row begins again from level 1 and climbs the
        // steps it needs.
        GetTechLevels().Reset();
        for (int l = 1; l < c.level; ++l)
            GetTechLevels().Raise(0);
        GetGameClock().scale = c.scale;
        GetGameState()->replayingOfflineWork = c.offline ? 1 : 0;
        GetTechPoints().points = 0;
        CVillager& v = Adult(0);
        v.skills.SetSkill(eSkillResearch, 55);
        // No effect, no accident.
        if (c.offline)
            SeedFor({{100, 2, 99}});
        else
            SeedFor({{100, 10, 99}, {100, 2, 99}});
        // At normal play the result first rolls for an effect and then for an accident. Offline
        // the effect roll is left out, so that seed is chosen for a single draw.
        ApplyWorkResult(v, eWorkResearch);
        EXPECT_EQ(GetTechPoints().points, c.points);
        EXPECT_EQ(v.GetHealth(), 90);
    }
    // Put back so that the tests after this one are paid at the normal rates.
    GetGameState()->replayingOfflineWork = 0;
}

TEST_F(DecisionsTest, AYellowSparkleTriplesThePointsWithThreeSparkles) {
    // Effects are shared and counted at the end, so the slots must be empty to begin with.
    ClearEffects();
    CVillager& v = Adult(0);
    v.skills.SetSkill(eSkillResearch, 55);
    const int32_t sparkle = GetEffectManager().SpawnEffect(eEffectYellowSparkle, v.GetX(), v.GetY(),
                                                           1, true, eEffectMotionNone, 7, false);
    // Without a free slot there is no sparkle to attach, and the test stops here instead of going
    // on with an invalid index.
    ASSERT_GE(sparkle, 0);
    ASSERT_TRUE(v.AttachAnchored(&GetEffectManager(), sparkle, 0, 0, 0));
    // With the sparkle attached there is no roll for an effect. Six draws for the three thrown
    // sparkles come first, two for each, and the accident roll is the seventh.
    SeedFor({{10, 0, 9}, {10, 0, 9}, {10, 0, 9}, {10, 0, 9}, {10, 0, 9}, {10, 0, 9}, {100, 2, 99}});
    ApplyWorkResult(v, eWorkResearch);
    // Skill 55 at level 1 earns 5, and three times that is 15.
    EXPECT_EQ(GetTechPoints().points, 15);
    int thrown = 0;
    // The thrown sparkles are found by type among all slots; the attached one is of another type
    // and is not counted.
    for (int32_t i = 0; i < kEffectSlotCount; ++i)
        if (GetEffectType(i) == eEffectSparkleStrip2) ++thrown;
    EXPECT_EQ(thrown, 3);
    ClearEffects();
}

TEST_F(DecisionsTest, BerriesAreHarvestedByTheHundredAndRunOut) {
    struct Case {
        int32_t work;
        int32_t berries;
        int32_t food;
        int32_t left;
        int32_t job;
    };
    // By hand a hundredth is taken, but at least 2: 500 give 5, and both 150 and 3 give 2. The
    // tool takes up to 30, or whatever is there. The job ends when the bushes are as good as bare,
    // and a single berry left is already too few.
    const Case cases[] = {
        {eWorkBerries, 3, 2, 1, eJobNone},
        {eWorkBerries, 150, 2, 148, eJobBerries},
        {eWorkBerries, 500, 5, 495, eJobBerries},
        {eWorkBerriesWithTool, 20, 20, 0, eJobNone},
        {eWorkBerriesWithTool, 100, 30, 70, eJobBerries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work << " " << c.berries);
        CVillager& v = Adult(0);
        // Assigned anew for each row, so that losing it can only come from this harvest.
        v.physiology.SetAssignedJob(eJobBerries);
        GetFood().food = 100;
        GetGameState()->payload.berries = c.berries;
        ApplyWorkResult(v, c.work);
        EXPECT_EQ(GetFood().food, 100 + c.food);
        EXPECT_EQ(GetGameState()->payload.berries, c.left);
        EXPECT_EQ(v.physiology.assignedJob, c.job);
    }
}

TEST_F(DecisionsTest, FoodWorkResults) {
    struct Case {
        int32_t work;
        int32_t scale;
        bool offline;
        int32_t gain;
    };
    // The first four rows show the speed: 8 at scale 6, 11 at scale 3, 5 at scale 10, and 8 again
    // at scale 3 when catching up, so offline work is paid as at scale 6. The others are tried at
    // scale 6 alone.
    const Case cases[] = {
        {eWorkFoodByGameSpeed, 6, false, 8},  {eWorkFoodByGameSpeed, 3, false, 11},
        {eWorkFoodByGameSpeed, 10, false, 5}, {eWorkFoodByGameSpeed, 3, true, 8},
        {eWorkCookedFruit, 6, false, 3},      {eWorkFish, 6, false, 4},
        {eWorkGoldenFish, 6, false, 8},       {eWorkCrab, 6, false, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work << " " << c.scale << " " << c.offline);
        GetGameClock().scale = c.scale;
        GetGameState()->replayingOfflineWork = c.offline ? 1 : 0;
        GetFood().food = 100;
        ApplyWorkResult(Adult(0), c.work);
        EXPECT_EQ(GetFood().food, 100 + c.gain);
    }
    GetGameState()->replayingOfflineWork = 0;
    // Read after the whole table has run: the eight results together leave the angler's progress
    // at 1.
    EXPECT_EQ(progression_.progress[eAchievementMasterAngler], 1);
}

TEST_F(DecisionsTest, PuzzleWorkReachesItsPuzzleAndMissingSuppliesConfuse) {
    struct Case {
        int32_t work;
        int32_t pitState;
        int32_t supplies;
        const char* calls;
        bool confused;
    };
    // The number after "drop" and "clear" is the slot of the villager, 2 throughout. The first and
    // third pit steps pass only in the pit state of the same number and are otherwise dropped
    // without a call. Missing supplies differ from that: they also leave the villager confused.
    const Case cases[] = {
        {eWorkPitDropFruit, 0, 0, "drop 2;", false},
        {eWorkPitClearFruits, 0, 0, "clear 2;", false},
        {eWorkPitStep0, 0, 0, "pit 0;", false},
        {eWorkPitStep0, 1, 0, "", false},
        {eWorkPitStep1, 1, 0, "", false}, // the wells are not working
        {eWorkPitStep2, 2, 0, "pit 2;", false},
        {eWorkPitStep2, 1, 0, "", false},
        {eWorkStreamKeystone, 0, 0, "stream 0;", false},
        {eWorkStreamDebris, 0, 0, "stream 1;", false},
        {eWorkPierDebris, 0, 0, "fishing 0;", false},
        {eWorkNetRepair, 0, 0, "fishing 2;", false},
        {eWorkBranchBound, 0, 0, "branch 0;", false},
        {eWorkBranchCut, 0, 0, "branch 1;", false},
        {eWorkBranchCleaned, 0, 0, "branch 2;", false},
        {eWorkUseCloth, 0, 1, "cloth 1;", false},
        {eWorkUseCloth, 0, 0, "", true},
        {eWorkUseCuttingTool, 0, 1, "tools 1;", false},
        {eWorkUseCuttingTool, 0, 0, "", true},
        {eWorkFireMustBurn, 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work << " " << c.pitState << " " << c.supplies);
        // The villager is set up afresh, so confusion from one row cannot be mistaken for that of
        // the next.
        CVillager& v = Adult(2);
        island_.pitState = c.pitState;
        island_.supplies = c.supplies;
        // The record grows with each call, so it is emptied to hold this row's work alone.
        island_.calls.clear();
        ApplyWorkResult(v, c.work);
        EXPECT_EQ(island_.calls, c.calls);
        EXPECT_EQ(v.behaviorId == eBehaviorConfused, c.confused);
    }
    // Each well starts its own working state; the fourth lets the pit take its next step.
    island_.pitState = 1;
    island_.calls.clear();
    // Three wells alone must not move the pit.
    for (int32_t work = eWorkWell1; work < eWorkWell4; ++work)
        ApplyWorkResult(Adult(0), work);
    EXPECT_EQ(island_.calls, "");
    ApplyWorkResult(Adult(0), eWorkWell4);
    EXPECT_EQ(island_.calls, "pit 1;");
    // In the table the same work in the same pit state was dropped; with all four wells running it
    // goes through, so the record holds a second entry.
    ApplyWorkResult(Adult(0), eWorkPitStep1);
    EXPECT_EQ(island_.calls, "pit 1;pit 1;");
    for (int32_t id = eTimedStateWorkingWell1; id <= eTimedStateWorkingWell4; ++id) {
        EXPECT_TRUE(IsTimedStateActive(id)) << id;
        // Timed states live outside the fixture's villagers, so they are ended here and the wells
        // do not keep running into other tests.
        EndTimedState(id);
    }
}

TEST_F(DecisionsTest, ClothesCostTechPointsOrConfuse) {
    CVillager& v = Adult(4);
    // The clothes cost 5000, so this is one point short. Nothing is deducted, and no villager is
    // marked as waiting for clothes.
    GetTechPoints().points = 4999;
    ApplyWorkResult(v, eWorkNewClothes);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);
    EXPECT_EQ(GetTechPoints().points, 4999);
    EXPECT_EQ(GetGameState()->pendingClothesVillager, -1);
    GetTechPoints().points = 6000;
    ApplyWorkResult(v, eWorkNewClothes);
    // 6000 less the price of 5000.
    EXPECT_EQ(GetTechPoints().points, 1000);
    // The slot of the villager is stored, which is why the test uses slot 4 and not one that could
    // be there by chance.
    EXPECT_EQ(GetGameState()->pendingClothesVillager, 4);
}

TEST_F(DecisionsTest, EatingMayHealAndCostsOneFood) {
    CVillager& v = Adult(0);
    v.physiology.health = 50;
    GetFood().food = 10;
    // A roll below 50 gives back one point of health; the second half starts at 50 and gives none.
    // The meal costs one food either way.
    SeedFor({{100, 0, 49}});
    ApplyWorkResult(v, eWorkEating);
    EXPECT_EQ(v.GetHealth(), 51);
    EXPECT_EQ(GetFood().food, 9);
    SeedFor({{100, 50, 99}});
    ApplyWorkResult(v, eWorkEating);
    EXPECT_EQ(v.GetHealth(), 51);
    EXPECT_EQ(GetFood().food, 8);
}

TEST_F(DecisionsTest, AListenerWithoutAStorytellerStops) {
    CVillager& v = Adult(0);
    // Something has to be queued first, or an empty queue afterwards would prove nothing.
    v.actions.QueuePosture(10, 0);
    ApplyWorkResult(v, eWorkListening);
    EXPECT_TRUE(v.actions.IsEmpty());
    CVillager& teller = Adult(1);
    // Setting the behaviour by hand is enough: the listener looks for a villager who is telling a
    // story, not for the story's actions.
    teller.behaviorId = eBehaviorTellingStory;
    // The first call emptied the queue, so a posture is queued again to see whether it survives
    // this time.
    v.actions.QueuePosture(10, 0);
    ApplyWorkResult(v, eWorkListening);
    EXPECT_FALSE(v.actions.IsEmpty());
}

// The behaviour table takes plain functions, which can't carry a counter of their own, so the
// count is kept outside.
int gPostureScripts = 0;

// Stands for a script that really fills the queue, unlike PlanNothing, so that settling has a plan
// to find and to skip along.
void QueueLongPosture(CVillager& v, const BehaviorArgument*) {
    ++gPostureScripts;
    v.actions.QueuePosture(30, 0);
    v.BeginActions();
}

TEST_F(DecisionsTest, SettlingDecidesUpToTenTimesThenSkipsAlong) {
    // Ten idle decisions that all stay idle, the skip count, and the two of the free point.
    CVillager& v = Adult(0);
    // A first roll of at most 65 ends a decision after one draw, so ten such rolls cover all ten
    // tries.
    std::vector<Draw> idle(10, Draw{100, 0, 65});
    idle.push_back({4, 0, 3});
    const uint32_t seed = SeedFor(idle);
    Manager().SettleVillager(v);
    // Ten decisions, one skip count and two draws for the free point make 13. The seed fixes only
    // the first eleven; the last two may be anything but must be taken.
    ExpectTaken(seed, 13);
    EXPECT_TRUE(v.actions.IsEmpty());

    // A decision that fills the queue ends the tries at once; the tear-down puts the real
    // script back.
    GetBehaviorTable().RegisterBehavior(eBehaviorUnsureWhatToDo, QueueLongPosture);
    gPostureScripts = 0;
    // The villager has no skill, so these two rolls lead to being unsure, the behaviour whose
    // script was just replaced.
    SeedFor({{100, 66, 99}, {100, 0, 14}});
    Manager().SettleVillager(v);
    // One run of the script means that no further decision was made once the queue held something.
    EXPECT_EQ(gPostureScripts, 1);
    EXPECT_EQ(v.behaviorId, eBehaviorUnsureWhatToDo);
    // The long posture was queued and is gone again, so settling has carried the villager through
    // it, while the behaviour it belongs to stays set.
    EXPECT_TRUE(v.actions.IsEmpty());
}

} // namespace
