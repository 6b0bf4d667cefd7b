// Skill training rolls and the instant replay of work while the program was closed.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "game/game_state.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "ids/behavior_ids.h"
#include "ids/text_ids.h"
#include "villager_fixture.h"
#include "villagers/villager_services.h"
#include "villagers/villager_training.h"
#include "world/effects.h"

namespace villagertest {
namespace {

constexpr int32_t kLearning = 39;
enum Attitude { kNeutral, kLikes, kDislikes };

// Tips shown as a set; a puzzle action may push another one (a queue that refills itself).
class FakeActions final : public CVillagerActionServices {
public:
    void PuzzleVillagerAction(int32_t puzzle, CVillager& v, int32_t argument) override {
        ++puzzleActions;
        if (refill) v.actions.QueuePuzzleAction(puzzle, argument);
    }
    bool IsTipShown(int32_t tip) override { return shown.count(tip) != 0; }
    void MarkTipShown(int32_t tip) override { shown.insert(tip); }

    std::set<int32_t> shown;
    bool refill = false;
    int puzzleActions = 0;
};

class TrainingTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        SetVillagerActionServices(&actions_);
    }
    void TearDown() override {
        SetVillagerActionServices(nullptr);
        VillagerTest::TearDown();
    }

    static CVillager& Trainee(int32_t skill, int32_t value, Attitude attitude) {
        CVillager& v = Member(0);
        v.ClearActions();
        v.likes = VillagerLikes();
        v.dislikes = VillagerDislikes();
        if (attitude == kLikes) v.AddLike(kLearning);
        if (attitude == kDislikes) v.AddDislike(kLearning);
        v.skills.skill[skill] = static_cast<float>(value);
        return v;
    }
    static void SetLearning(int32_t level) { GetTechLevels().levels[eTechLearning] = level; }

    // Seeds the stream where its first draws, each taken over 100, satisfy the test.
    static std::vector<int> SeedWhere(int n,
                                      const std::function<bool(const std::vector<int>&)>& ok) {
        for (uint32_t seed = 1; seed < 1000000; ++seed) {
            std::vector<int> r = RawDraws(seed, n + 1);
            for (int& x : r)
                x %= 100;
            if (ok(r)) return RawDraws(seed, n + 1);
        }
        ADD_FAILURE() << "no seed";
        return {};
    }

    FakeActions actions_;
};

// Gains at the edges: the zero-skill floor, halving and doubling, the fall to 0 and the rescue
// draws (a draw at most 50, then one at least the skill), the divisors per skill, and a mastered
// skill. The roll always succeeds; `draws` is how many draws the roll takes in all.
enum Rescue { kNoRescue, kRescued, kSecondLow, kFirstHigh };

struct GainCase {
    const char* name;
    int32_t skill;
    int32_t value;
    Attitude attitude;
    int32_t level;
    Rescue rescue;
    int32_t expected;
    int draws;
};

TEST_F(TrainingTest, GainsAtTheEdges) {
    const GainCase cases[] = {
        {"zero floor", eSkillFarming, 0, kNeutral, 1, kNoRescue, 7, 1},
        {"doubled floor", eSkillFarming, 0, kLikes, 3, kNoRescue, 14, 1},
        {"halved floor", eSkillFarming, 0, kDislikes, 1, kNoRescue, 3, 1},
        {"farming 52 gains 1", eSkillFarming, 52, kNeutral, 1, kNoRescue, 53, 1},
        {"parenting 60 gains 1", eSkillParenting, 60, kNeutral, 1, kNoRescue, 61, 1},
        {"healing 58 gains 1", eSkillHealing, 58, kNeutral, 1, kNoRescue, 59, 1},
        {"research 35 doubled", eSkillResearch, 35, kLikes, 1, kNoRescue, 37, 1},
        {"farming 53 rescued", eSkillFarming, 53, kNeutral, 1, kRescued, 54, 3},
        {"farming 53 second draw low", eSkillFarming, 53, kNeutral, 1, kSecondLow, 53, 3},
        {"farming 53 first draw high", eSkillFarming, 53, kNeutral, 1, kFirstHigh, 53, 2},
        {"halved to 0 and rescued", eSkillBuilding, 40, kDislikes, 2, kRescued, 41, 3},
        {"parenting 61 at 0", eSkillParenting, 61, kNeutral, 1, kFirstHigh, 61, 2},
        {"mastered", eSkillResearch, 100, kNeutral, 1, kNoRescue, 100, 1},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVillager& v = Trainee(c.skill, c.value, c.attitude);
        SetLearning(c.level);
        const std::vector<int> raw = SeedWhere(3, [&](const std::vector<int>& r) {
            if (r[0] > 16) return false;
            switch (c.rescue) {
            case kRescued:
                return r[1] <= 50 && r[2] >= c.value;
            case kSecondLow:
                return r[1] <= 50 && r[2] < c.value;
            case kFirstHigh:
                return r[1] > 50;
            default:
                return true;
            }
        });
        ASSERT_FALSE(raw.empty());
        EXPECT_TRUE(TrySkillTraining(v, c.skill, false));
        EXPECT_EQ(v.skills.GetSkill(c.skill), c.expected);
        EXPECT_EQ(RandomDraw(), raw[c.draws]) << "draws taken";
    }
}

// The roll's threshold is skill + bonus, inclusive; a failure shakes the head and lifts a
// skill of 0 to 4.
TEST_F(TrainingTest, RollThresholdAndFailure) {
    struct Case {
        Attitude attitude;
        int32_t level;
        int32_t value;
        int roll;
        bool success;
    } cases[] = {
        {kNeutral, 1, 0, 33, true},   {kNeutral, 1, 0, 34, false}, {kDislikes, 1, 0, 16, true},
        {kDislikes, 1, 0, 17, false}, {kNeutral, 2, 10, 58, true}, {kNeutral, 2, 10, 59, false},
        {kLikes, 3, 3, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attitude << " level " << c.level << " r " << c.roll);
        CVillager& v = Trainee(eSkillHealing, c.value, c.attitude);
        SetLearning(c.level);
        v.behaviorId = 0;
        SeedWhere(1, [&](const std::vector<int>& r) { return r[0] == c.roll; });
        EXPECT_EQ(TrySkillTraining(v, eSkillHealing, false), c.success);
        if (!c.success) {
            EXPECT_EQ(v.behaviorId, eBehaviorShakingHead);
            EXPECT_EQ(v.skills.GetSkill(eSkillHealing), c.value == 0 ? 4 : c.value);
        }
    }
}

// A failed roll counts as success while the tutorial's failure tip has shown and its success
// tip has not (or, for parenting, with a sparkle strip attached). The roll always fails here.
TEST_F(TrainingTest, TutorialForcingPairs) {
    struct Case {
        const char* name;
        int32_t skill;
        std::set<int32_t> shown;
        bool sparkle;
        bool forced;
    } cases[] = {
        {"farming after its fail tip", eSkillFarming, {eTTipStandAloneBlackberryFail}, false, true},
        {"farming once the success tip showed",
         eSkillFarming,
         {eTTipStandAloneBlackberryFail, eTTipInfo8},
         false,
         false},
        {"farming before any tip", eSkillFarming, {}, false, false},
        {"research after its fail tip", eSkillResearch, {eTTipStandAloneResearchFail}, false, true},
        {"research once the success tip showed",
         eSkillResearch,
         {eTTipStandAloneResearchFail, eTTipInfo18},
         false,
         false},
        {"parenting after its fail tip", eSkillParenting, {eTTipStandAloneBreedFail}, false, true},
        {"parenting once the success tip showed",
         eSkillParenting,
         {eTTipStandAloneBreedFail, eTTipInfo38},
         false,
         false},
        {"parenting with a sparkle strip", eSkillParenting, {}, true, true},
        {"healing never", eSkillHealing, {eTTipStandAloneBreedFail}, true, false},
        {"building never", eSkillBuilding, {eTTipStandAloneBlackberryFail}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVillager& v = Trainee(c.skill, 0, kDislikes);
        SetLearning(1);
        v.attachmentCount = 0;
        if (c.sparkle) {
            v.attachments[0].set = &GetEffectManager();
            v.attachments[0].effectType = eEffectSparkleStrip2;
            v.attachmentCount = 1;
        }
        actions_.shown = c.shown;
        SeedWhere(1, [](const std::vector<int>& r) { return r[0] > 16; });
        EXPECT_EQ(TrySkillTraining(v, c.skill, false), c.forced);
        EXPECT_EQ(v.skills.GetSkill(c.skill), c.forced ? 3 : 4);
        v.attachmentCount = 0;
    }
}

// The tips the rolls show: a failure's tip once (selecting the villager), the farming success
// tip marking its failure tip shown, the research success tip likewise, and nothing for a
// mastered research skill.
TEST_F(TrainingTest, TutorialTipsOfTheRolls) {
    struct Case {
        const char* name;
        int32_t skill;
        int32_t value;
        bool succeed;
        int32_t queued;      // -1 none
        int32_t markedShown; // -1 none
        bool selects;
    } cases[] = {
        {"farming failure", eSkillFarming, 0, false, eTTipStandAloneBlackberryFail, -1, true},
        {"research failure", eSkillResearch, 0, false, eTTipStandAloneResearchFail, -1, true},
        {"healing failure", eSkillHealing, 0, false, -1, -1, false},
        {"farming success", eSkillFarming, 10, true, eTTipInfo8, eTTipStandAloneBlackberryFail,
         true},
        {"research success", eSkillResearch, 10, true, eTTipInfo18, eTTipStandAloneResearchFail,
         false},
        {"mastered research", eSkillResearch, 100, true, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVillager& v = Trainee(c.skill, c.value, kNeutral);
        SetLearning(1);
        actions_.shown.clear();
        progression_.queuedTips.clear();
        GetGameState()->selectedVillager = -1;
        SeedWhere(3, [&](const std::vector<int>& r) { return c.succeed ? r[0] == 0 : r[0] > 50; });
        EXPECT_EQ(TrySkillTraining(v, c.skill, false), c.succeed);
        EXPECT_EQ(progression_.queuedTips.size(), c.queued < 0 ? 0u : 1u);
        if (c.queued >= 0) {
            EXPECT_EQ(progression_.queuedTips[c.queued], 1);
        }
        EXPECT_EQ(actions_.shown.size(), c.markedShown < 0 ? 0u : 1u);
        if (c.markedShown >= 0) {
            EXPECT_EQ(actions_.shown.count(c.markedShown), 1u);
        }
        EXPECT_EQ(GetGameState()->selectedVillager, c.selects ? 0 : -1);
    }
}

// A job's whole queue runs in one call: walks end at their targets at once, training, items
// and work results run, and the queue ends empty.
TEST_F(TrainingTest, ExecuteQueueOfflineRunsAJobToItsEnd) {
    CVillager& v = Trainee(eSkillFarming, 10, kLikes);
    SetLearning(3); // the roll cannot fail
    actions_.shown.insert(eTTipInfo8);
    v.actions.QueueWalkTo(1200, 1100, 100, false);
    v.actions.QueueWork(3);
    v.actions.QueueSkillTraining(eSkillFarming);
    v.actions.QueueTakeItem(4);
    v.actions.QueueWalkTo(1300, 1150, 100, false);
    v.actions.QueuePuzzleAction(3, 7);
    v.actions.QueuePutItemBack();
    v.BeginActions();
    ExecuteQueueOffline(v);
    EXPECT_TRUE(v.actions.IsEmpty());
    EXPECT_EQ(v.GetFeetPos().x, 1300);
    EXPECT_EQ(v.GetFeetPos().y, 1150);
    EXPECT_EQ(v.skills.GetSkill(eSkillFarming), 16); // (70 - 10) / 18 = 3, doubled
    EXPECT_EQ(actions_.puzzleActions, 1);
    EXPECT_EQ(v.GetHeldItem(), kHeldNothing);
}

// A behaviour that refills its own queue stops after the bound instead of hanging the replay.
TEST_F(TrainingTest, SelfRefillingQueueIsBounded) {
    CVillager& v = Trainee(eSkillFarming, 0, kNeutral);
    actions_.refill = true;
    v.actions.QueuePuzzleAction(3, 1);
    ExecuteQueueOffline(v);
    EXPECT_EQ(actions_.puzzleActions, kOfflineActionLimit);
    EXPECT_TRUE(v.actions.IsEmpty());
}

// Sick, pregnant, weak villagers and children do no offline work: the queue is only cleared,
// and nothing is drawn.
TEST_F(TrainingTest, DoOfflineWorkRefusals) {
    struct Case {
        const char* name;
        std::function<void(CVillager&)> make;
    } cases[] = {
        {"sick", [](CVillager& v) { v.physiology.sick = 1; }},
        {"child", [](CVillager& v) { v.identity.age = 279; }},
        {"weak", [](CVillager& v) { v.physiology.health = 19; }},
        {"pregnant", [](CVillager& v) { v.physiology.pregnancyStart = 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVillager& v = Trainee(eSkillFarming, 30, kNeutral);
        c.make(v);
        v.actions.QueueWalkTo(1500, 1500, 100, false);
        const std::vector<int> raw = RawDraws(7, 1);
        DoOfflineWork(v);
        EXPECT_TRUE(v.actions.IsEmpty());
        EXPECT_NE(v.GetFeetPos().x, 1500);
        EXPECT_EQ(RandomDraw(), raw[0]);
    }
}

// The offline heal: a failed roll leaves the patient sick and counts no cure; a successful one
// cures and counts. Seeds are tried until both outcomes were seen.
TEST_F(TrainingTest, OfflineHealCuresOnlyOnSuccess) {
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed < 200 && !(seen[0] && seen[1]); ++seed) {
        Manager().Init();
        CVillager& healer = Trainee(eSkillHealing, 20, kNeutral);
        CVillager& patient = Member(1, 1400, 1400);
        patient.physiology.sick = 1;
        healer.behaviorId = 0;
        const int32_t cured = GetStatistics().people_cured;
        SeedRandom(seed);
        healer.actions.QueueHeal(false);
        ExecuteQueueOffline(healer);
        const bool failed = healer.behaviorId == eBehaviorShakingHead;
        seen[failed ? 0 : 1] = true;
        EXPECT_EQ(patient.physiology.IsSick(), failed) << "seed " << seed;
        EXPECT_EQ(GetStatistics().people_cured, cured + (failed ? 0 : 1)) << "seed " << seed;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// The offline mating: success when the parenting skill is at least a draw over 300 less 50 a
// Medicine level above 1; the woman then expects a baby with the partner's best skill and
// 5 + a draw over 3 of it. Draws: the partner's pick, the roll, the own-skill chance, the amount.
TEST_F(TrainingTest, OfflineMatingByTheParentingRoll) {
    struct Case {
        int32_t medicine;
        int roll; // the draw over 300
        bool pregnant;
    } cases[] = {{2, 100, true}, {2, 101, false}, {1, 50, true}, {1, 51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "medicine " << c.medicine << " roll " << c.roll);
        Manager().Init();
        GetTechLevels().levels[eTechMedicine] = c.medicine;
        CVillager& man = Trainee(eSkillParenting, 50, kNeutral);
        man.identity.familyIndex = 9;
        CVillager& woman = Member(1, 1400, 1400);
        woman.identity.gender = 1;
        woman.physiology.processedMinutes = 100;
        woman.skills.skill[eSkillResearch] = 40.0f;
        std::vector<int> raw;
        for (uint32_t seed = 1; seed < 100000 && raw.empty(); ++seed) {
            raw = RawDraws(seed, 4);
            if (raw[1] % 300 != c.roll || raw[2] % 50 == 0 || raw[3] % 3 != 2) raw.clear();
        }
        ASSERT_FALSE(raw.empty());
        man.actions.QueueMate();
        ExecuteQueueOffline(man);
        EXPECT_EQ(woman.physiology.IsPregnant(), c.pregnant);
        EXPECT_FALSE(man.physiology.IsPregnant());
        if (c.pregnant) {
            EXPECT_EQ(woman.identity.babySkillIndex, eSkillResearch);
            EXPECT_EQ(woman.identity.babySkillValue, 7);
            EXPECT_EQ(woman.identity.babyFatherFamilyIndex, 9);
        }
    }
}

} // namespace
} // namespace villagertest
