// The job scripts: a researcher walking round a rock to the table along a found path and paid at
// the research rate, berry pickers feeding the tribe, the random branches of the plans that a
// slip would not show, and a whole job replayed offline in one call.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "villagers/behavior_registry.h"
#include "villagers/villager_services.h"
#include "villagers/villager_training.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/effects.h"

namespace villagertest {
namespace {

// The island tests start their clock 100 seconds before this moment, so that end times worked out
// from it stay clear of the small values with a meaning of their own.
constexpr int64_t kCalendar = 1800000000;
constexpr int32_t kTopicWood = 30;
constexpr int32_t kTopicLearning = 39;
constexpr int32_t kTopicWork = 43;
constexpr int32_t kTopicChildren = 55;

// Both bounds are inclusive. {100, 54, 54} pins the answer to 54, while {100, 0, 99} accepts
// whatever comes and only moves the stream on by one draw.
struct Draw {
    int n;
    int lo;
    int hi;
};

// A seed whose first draws fall within the given ranges; the stream is left at the seed.
uint32_t SeedFor(const std::vector<Draw>& draws) {
    // Seeds are tried one by one, so narrow ranges cost more tries: {154, 153, 153} followed by
    // {32, 0, 0} fits about one seed in 4928. The order of the list must be the order in which the
    // code under test draws. An empty list accepts seed 1 at once.
    for (uint32_t seed = 1; seed < 20000000; ++seed) {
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
            // Trying the seed used up its first draws, so it is set again and the code under test
            // receives those same answers.
            SeedRandom(seed);
            return seed;
        }
    }
    // This marks the test as failed without ending it; the caller goes on with the stream wherever
    // the last try left it.
    ADD_FAILURE() << "no seed found";
    return 0;
}

// Looks through the whole array rather than stopping at the first empty entry, unlike Length.
int Count(const CVillager& v, int32_t type) {
    int n = 0;
    for (const VillagerAction& a : v.actions.entries)
        if (a.type == type) ++n;
    return n;
}

// The queue ends at its first eActionNone. The index is tested before the entry is read, so a full
// queue gives kActionQueueLength and nothing past the array is touched.
int Length(const CVillager& v) {
    int n = 0;
    while (n < kActionQueueLength && v.actions.entries[n].type != eActionNone)
        ++n;
    return n;
}

// A later caption of that text is queued.
bool HasLaterCaption(const CVillager& v, int32_t textId) {
    // A queued caption carries its text inside the argument array, starting at
    // kActionCaptionFirst, so those bytes are read as a C string and compared by content. The
    // caption already showing is in v.caption and is not looked at here.
    for (const VillagerAction& a : v.actions.entries)
        if (a.type == eActionCaption &&
            std::strcmp(reinterpret_cast<const char*>(&a.argument[kActionCaptionFirst]),
                        GetText(textId)) == 0)
            return true;
    return false;
}

// The first queued action of a type with that first argument, or null.
const VillagerAction* Find(const CVillager& v, int32_t type, int32_t argument) {
    // Only argument[0] is compared. The pointer leads into the villager's own queue, so it is good
    // only until that queue changes.
    for (const VillagerAction& a : v.actions.entries)
        if (a.type == type && a.argument[0] == argument) return &a;
    return nullptr;
}

// An empty map, as the tests that never load one expect to find it.
void ClearMap() {
    // The map is one shared object, so a test that loaded the island has to blank every cell
    // again, or later tests would find rocks and zones on it.
    CCollisionMap& map = GetCollisionMap();
    for (int32_t row = 0; row < kMapCellsAcross; ++row)
        for (int32_t column = 0; column < kMapCellsAcross; ++column)
            map.SetCell(row, column, MapCell{});
}

// A slot's likes outlive its reset; the tests give slot 0 their own and take them back.
void ForgetTopics(CVillager& v) {
    v.likes = VillagerLikes{};
    v.dislikes = VillagerDislikes{};
}

// Answers just the two questions the laundry and cooking plans ask; other services keep the base
// class's behaviour. The fields are public so that a case can set them before the plan starts, and
// a slot must be 0 to 2 because it indexes the array directly.
class FakeWorkPlaces final : public CVillagerActionServices {
public:
    int32_t GetPondWaterClass() override { return waterClass; }
    int32_t GetIngredient(int32_t slot) override { return ingredients[slot]; }
    int32_t waterClass = 0;
    int32_t ingredients[3] = {-1, -1, -1};
};

// --- The plans' branches (no map loaded: a walk to a zone takes no draw and goes to 0, 0) ---

class WorkPlansTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        // No zone has a cell, so a walk to one takes no draw.
        ClearMap();
        // The services are held by address, and places_ belongs to the fixture, so TearDown has to
        // unregister it before the fixture is destroyed.
        SetVillagerActionServices(&places_);
        GetGameClock().scale = 6;
    }
    void TearDown() override {
        ForgetTopics(Slot(0));
        SetVillagerActionServices(nullptr);
        // The flag lives in the shared game state; left at 1 by an offline case, it would make
        // later tests plan as if replaying.
        GetGameState()->replayingOfflineWork = 0;
        VillagerTest::TearDown();
    }
    FakeWorkPlaces places_;
};

// One row of the table: setUp prepares the villager and the world, draws fixes the random answers,
// argument goes to the behaviour as value[0], and check reads the queue the plan has filled.
struct PlanCase {
    const char* name;
    int32_t behavior;
    int32_t argument;
    std::function<void(CVillager&, FakeProgression&, FakeWorkPlaces&)> setUp;
    std::vector<Draw> draws;
    std::function<void(const CVillager&)> check;
};

TEST_F(WorkPlansTest, RandomBranchesOfThePlans) {
    const auto none = [](CVillager&, FakeProgression&, FakeWorkPlaces&) {};
    // The levels are reset to 1 before each case, so two raises give Science 3.
    const auto science3 = [](CVillager&, FakeProgression&, FakeWorkPlaces&) {
        GetTechLevels().Raise(eTechScience);
        GetTechLevels().Raise(eTechScience);
    };
    const auto offline = [](CVillager&, FakeProgression&, FakeWorkPlaces&) {
        GetGameState()->replayingOfflineWork = 1;
    };
    // The job is assigned so that the check can tell a builder who gave it up from one who kept
    // it.
    const auto woodHater = [](CVillager& v, FakeProgression&, FakeWorkPlaces&) {
        v.AddDislike(kTopicWood);
        v.physiology.SetAssignedJob(eJobHut1);
    };
    // Builds a setup function for one kind of pond. The inner lambda copies water and stream,
    // because it runs long after this call has returned.
    const auto laundryPlace = [](int32_t water, bool stream) {
        return [water, stream](CVillager&, FakeProgression& p, FakeWorkPlaces& s) {
            p.complete.insert(ePuzzleHut1);
            if (stream) p.complete.insert(ePuzzleStreamRestored);
            s.waterClass = water;
        };
    };
    const auto childHater = [](CVillager& v, FakeProgression&, FakeWorkPlaces&) {
        v.AddDislike(kTopicChildren);
    };
    // The research plan offline, thinking: its draws up to the 15 % walk of its end.
    const std::vector<Draw> offlineThinking = {{100, 0, 84}, {100, 0, 99},  {5, 0, 4},
                                               {100, 0, 99}, {100, 10, 99}, {10, 0, 9}};
    // The list is taken by value, so both offline cases extend their own copy of the same six
    // draws and differ only in the seventh: 14 still walks, 15 does not.
    auto withLast = [](std::vector<Draw> d, Draw last) {
        d.push_back(last);
        return d;
    };

    // Most rows come in pairs that sit on the two sides of a threshold, such as 54 and 55 or 69
    // and 70, so that a comparison off by one picks the wrong branch and fails. Draws before the
    // deciding one are left wide but must still be listed, or the deciding value would land on an
    // earlier roll.
    const std::vector<PlanCase> cases = {
        {"research at Science 3 thinks below 55",
         eBehaviorResearching,
         0,
         science3,
         {{100, 54, 54}},
         [](const CVillager& v) { EXPECT_EQ(Count(v, eActionTakeItem), 0); }},
        {"research at Science 3 experiments from 55",
         eBehaviorResearching,
         0,
         science3,
         {{100, 55, 55}, {7, 2, 2}},
         [](const CVillager& v) {
             ASSERT_NE(Find(v, eActionTakeItem, 17), nullptr); // the third of the seven
             EXPECT_EQ(Count(v, eActionWorkResult), 1);
         }},
        {"research offline walks nowhere", eBehaviorResearching, 0, offline,
         withLast(offlineThinking, {100, 15, 99}),
         [](const CVillager& v) { EXPECT_EQ(Count(v, eActionWalkTo), 0); }},
        {"research offline keeps the 15 % walk", eBehaviorResearching, 0, offline,
         withLast(offlineThinking, {100, 14, 14}),
         [](const CVillager& v) { EXPECT_EQ(Count(v, eActionWalkTo), 1); }},
        {"a builder who dislikes wood runs off below 40",
         eBehaviorBuildingHut,
         0,
         woodHater,
         {{100, 0, 99}, {3, 0, 2}, {100, 0, 99}, {3, 0, 2}, {100, 39, 39}},
         [](const CVillager& v) {
             // Running off also costs the builder the job, and the plan is a single action instead
             // of the building work.
             EXPECT_EQ(v.physiology.assignedJob, eJobNone);
             EXPECT_EQ(Length(v), 1);
             EXPECT_EQ(v.actions.entries[0].argument[0], 300);
         }},
        {"a builder who dislikes wood builds from 40",
         eBehaviorBuildingHut,
         2,
         woodHater,
         {{100, 0, 99}, {3, 0, 2}, {100, 0, 99}, {3, 0, 2}, {100, 40, 40}},
         [](const CVillager& v) {
             EXPECT_EQ(v.physiology.assignedJob, eJobHut1);
             // The argument counts huts from zero, so 2 stands for hut 3.
             EXPECT_NE(Find(v, eActionPuzzleAction, ePuzzleHut3), nullptr);
             EXPECT_NE(Find(v, eActionSkillTraining, eSkillBuilding), nullptr);
         }},
        {"examining a hut above 69 finds it sound",
         eBehaviorExaminingHut,
         0,
         none,
         {{100, 70, 70}},
         [](const CVillager& v) {
             EXPECT_NE(Find(v, eActionMessage, eSayNoRepairNeeded), nullptr);
             EXPECT_EQ(Count(v, eActionSkillTraining), 0);
         }},
        {"examining a hut at 69 repairs it",
         eBehaviorExaminingHut,
         0,
         none,
         {{100, 69, 69}},
         [](const CVillager& v) {
             // At 69 the same behaviour turns into a repair: the message is absent, training is
             // queued and the caption shown is the repair's.
             EXPECT_EQ(Find(v, eActionMessage, eSayNoRepairNeeded), nullptr);
             EXPECT_EQ(Count(v, eActionSkillTraining), 1);
             EXPECT_STREQ(v.caption, "Fixing the hut");
         }},
        {"laundry without hut 1 queues nothing",
         eBehaviorWashingLaundry,
         0,
         none,
         {},
         [](const CVillager& v) { EXPECT_EQ(Length(v), 0); }},
        {"laundry at a pond of water class 1 cannot be washed",
         eBehaviorWashingLaundry,
         0,
         laundryPlace(1, true),
         {},
         [](const CVillager& v) {
             // The stream is restored here as well, so it is the water class alone that turns the
             // washing into a shake of the head.
             EXPECT_TRUE(HasLaterCaption(v, eString_CantWashLaundry));
             EXPECT_EQ(Count(v, eActionShakeHead), 1);
             EXPECT_EQ(Count(v, eActionScrub), 0);
         }},
        {"laundry with water and the stream is scrubbed twice",
         eBehaviorWashingLaundry,
         0,
         laundryPlace(2, true),
         {},
         [](const CVillager& v) {
             EXPECT_EQ(Count(v, eActionScrub), 2);
             EXPECT_TRUE(HasLaterCaption(v, eSayDryingLaundry));
             EXPECT_FALSE(HasLaterCaption(v, eString_CantWashLaundry));
         }},
        {"a storyteller who dislikes children refuses unless rnd(70) is 0",
         eBehaviorTellingStory,
         0,
         childHater,
         {{70, 1, 69}},
         [](const CVillager& v) {
             EXPECT_EQ(Length(v), 0);
             // The caption was set to "before" ahead of the start, so an empty one shows that it
             // was cleared even though the plan queued nothing.
             EXPECT_STREQ(v.caption, "");
         }},
        {"a storyteller who dislikes children tells at rnd(70) 0",
         eBehaviorTellingStory,
         0,
         childHater,
         {{70, 0, 0}},
         [](const CVillager& v) { EXPECT_EQ(Count(v, eActionSkillTraining), 3); }},
        {"frogs are carried to a point drawn x first",
         eBehaviorRescuingFrogs,
         0,
         none,
         {{154, 153, 153}, {32, 0, 0}},
         [](const CVillager& v) {
             // The walk is found by position, so adding or removing an action ahead of it in the
             // plan means changing this index.
             const VillagerAction* walk = &v.actions.entries[4]; // after the puddle
             ASSERT_EQ(walk->type, eActionWalkTo);
             // The two draws are offsets from a corner at 1029, 605. With 153 and 0 the target is
             // 1182, 605, the far right of the 154 wide range and the top of the 32 high one; y
             // drawn first would give another point.
             EXPECT_EQ(walk->argument[1], 1029 + 153);
             EXPECT_EQ(walk->argument[2], 605);
             EXPECT_NE(Find(v, eActionPuzzleAction, ePuzzleFrogRescue), nullptr);
         }},
        {"exercise: four extra laps of lifting",
         eBehaviorDoingExercise,
         0,
         none,
         {{5, 4, 4}, {100, 50, 99}},
         [](const CVillager& v) {
             // With a draw of 4 both exercise cases count in sevens. Lifting takes two walks for
             // each of the seven and three more, 17 in all.
             EXPECT_EQ(Count(v, eActionWalkTo), 2 * 7 + 1 + 2);
             EXPECT_NE(Find(v, eActionTakeItem, eItemRock), nullptr);
         }},
        {"exercise: the circuit",
         eBehaviorDoingExercise,
         0,
         none,
         {{5, 4, 4}, {100, 0, 49}},
         [](const CVillager& v) {
             // The same first draw on the other branch gives one walk and one set of push-ups for
             // each of the seven.
             EXPECT_EQ(Count(v, eActionWalkTo), 7);
             EXPECT_EQ(Count(v, eActionPushups), 7);
         }},
    };
    // The cases share one fixture, so whatever an earlier row may have changed is put back before
    // the next: tech levels, the offline flag, finished puzzles, the work places and the likes.
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetTechLevels().Reset();
        GetGameState()->replayingOfflineWork = 0;
        progression_.complete.clear();
        // Assigning a fresh value keeps the object at the same address, so the registration made
        // in SetUp still holds.
        places_ = FakeWorkPlaces();
        CVillager& v = Member(0);
        ForgetTopics(v);
        v.SetCaption("before");
        c.setUp(v, progression_, places_);
        // Seeding comes after the setup and directly before the start, so no other draw can slip
        // in between.
        SeedFor(c.draws);
        BehaviorArgument argument;
        argument.value[0] = c.argument;
        v.StartBehavior(c.behavior, &argument);
        c.check(v);
    }
}

TEST_F(WorkPlansTest, CookingTakesTheIngredientsLyingThereWhenItStarts) {
    places_.ingredients[0] = eItemSpicyHerb;
    places_.ingredients[1] = eItemSoapyHerb;
    places_.ingredients[2] = eItemSweetHerb;
    CVillager& v = Member(0);
    v.StartBehavior(eBehaviorCooking, nullptr);
    // Changing the first ingredient after the start must not show in the queue, because the plan
    // has already written the ids it read into its actions.
    places_.ingredients[0] = eItemPulpyVines;
    std::vector<int32_t> taken;
    // The ids are gathered in queue order, so the comparison also checks that slots 0, 1 and 2 are
    // taken in turn.
    for (const VillagerAction& a : v.actions.entries)
        if (a.type == eActionTakeItem) taken.push_back(a.argument[0]);
    EXPECT_EQ(taken, (std::vector<int32_t>{eItemSpicyHerb, eItemSoapyHerb, eItemSweetHerb}));
}

TEST_F(WorkPlansTest, ABuildingIndexOutsideTheSevenQueuesNothing) {
    for (int32_t behavior : {eBehaviorBuildingHut, eBehaviorExaminingHut, eBehaviorFixingHut}) {
        // The valid indices run from 0 to 6; these are the nearest values on either side.
        for (int32_t index : {-1, 7}) {
            CVillager& v = Member(0);
            BehaviorArgument argument;
            argument.value[0] = index;
            v.StartBehavior(behavior, &argument);
            EXPECT_EQ(Length(v), 0) << behavior << " " << index;
        }
    }
}

// --- On the generated island, frame by frame ---

class WorkOnTheIsland : public VillagerTest {
protected:
    std::string ProgramDir() const override { return QUILLORY_DATA_DIR; }

    void SetUp() override {
        VillagerTest::SetUp();
        // A while after the origin: end times 0 and 1 mean untimed and finished.
        SetClockOrigin(static_cast<uint32_t>(kCalendar) - 100);
        // A failed assertion in SetUp skips the test body, so no walk is tried on an island
        // without its map. TearDown still runs.
        ASSERT_TRUE(GetCollisionMap().Load());
        LoadAnimations();
        GetGameClock().scale = 6;
    }
    void TearDown() override {
        // Sounds are grouped by villager slot, so going through every slot removes those a test
        // cut short may have left playing.
        for (int32_t i = 0; i < kVillagerSlots; ++i)
            RemoveAmbientSoundsOfGroup(i);
        ClearEffects();
        ClearMap();
        ForgetTopics(Slot(0));
        GetGameClock().scale = 6;
        VillagerTest::TearDown();
    }

    // A grown worker at its feet point who always passes its training rolls.
    CVillager& Worker(int32_t feetX, int32_t feetY, int32_t skill, int32_t value) {
        CVillager& v = Member(0);
        // The topics are cleared before the like is added; the other way round the like would be
        // lost, and with it the certain training rolls.
        ForgetTopics(v);
        v.physiology.SetAssignedJob(eJobNone);
        v.AddLike(kTopicLearning);
        v.skills.SetSkill(skill, value);
        v.SetFeetPos(feetX, feetY);
        return v;
    }

    // Each flag stays set once a single frame has shown what it stands for.
    struct Run {
        bool foundPath = false;
        bool workedAtTable = false;
    };
    // Frames until the queue has run out.
    Run RunToTheEnd(CVillager& v) {
        Run run;
        // The limit keeps a stuck villager from hanging the test: 18000 frames, which at this pace
        // are ten minutes of game clock.
        for (int frame = 0; frame < 30 * 600 && !v.actions.IsEmpty(); ++frame) {
            // Steps of 33, 33 and 34 ms make exactly 100 ms for three frames, so the clock does
            // not drift from 30 frames a second.
            clock_.AdvanceMillis(frame % 3 == 2 ? 34 : 33);
            Manager().AllVillagersUpdate();
            // The type is read after the update, so it is the action the villager is left with in
            // this frame.
            const int32_t type = v.actions.GetCurrentType();
            if (type == eActionPathWalk) run.foundPath = true;
            const mwkPoint feet = v.GetFeetPos();
            if (type == eActionWork && feet.x >= 48 && feet.x < 200 && feet.y >= 808 &&
                feet.y < 880)
                run.workedAtTable = true;
        }
        // Tells a queue that ran out from a loop that ended at the frame limit.
        EXPECT_TRUE(v.actions.IsEmpty());
        return run;
    }
};

TEST_F(WorkOnTheIsland, AResearcherWalksRoundTheRockToTheTableAndIsPaidAtTheResearchRate) {
    // Skill 60 pays the same whether or not its roll adds a point: 60 and 61 over 11, 9, 7.
    struct Case {
        int level;
        int32_t scale;
        int32_t points;
    } cases[] = {{1, 6, 5}, {2, 3, 12}, {3, 10, 4}};
    // The level sets the divisor and the clock scale then changes the result: 60 / 11 is 5 at
    // scale 6, 60 / 9 is 6 and doubled to 12 at scale 3, and 60 / 7 is 8 and falls to 4 at scale
    // 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GetTechLevels().Reset();
        for (int l = 1; l < c.level; ++l)
            GetTechLevels().Raise(eTechScience);
        GetGameClock().scale = c.scale;
        GetTechPoints().points = 0;
        SeedRandom(7);
        // East of the rock at (520..660, 776..840); the table lies west of it.
        CVillager& v = Worker(690, 800, eSkillResearch, 60);
        // The walk has to begin on open ground, or the path would say nothing about going round
        // the rock.
        ASSERT_FALSE(GetCollisionMap().IsCellBlockedAt(690, 800));
        v.StartBehavior(eBehaviorResearching, nullptr);
        const Run run = RunToTheEnd(v);
        EXPECT_TRUE(run.foundPath);
        EXPECT_TRUE(run.workedAtTable);
        EXPECT_EQ(GetTechPoints().points, c.points);
        const mwkPoint feet = v.GetFeetPos();
        // The researcher is still west of the rock when the job is over.
        EXPECT_LT(feet.x, 200);
    }
}

TEST_F(WorkOnTheIsland, BerryPickersFeedTheTribe) {
    struct Case {
        int32_t behavior;
        int32_t berries;
        int32_t gained; // the hundredth of the bushes, at least 2; or up to 30 with the tool
    } cases[] = {{eBehaviorHarvestingBlackberries, 1000, 10},
                 {eBehaviorHarvestingBlackberries, 150, 2},
                 {eBehaviorHarvestingBlackberriesWithTool, 1000, 30},
                 {eBehaviorHarvestingBlackberriesWithTool, 12, 12}};
    // By hand 1000 berries give 1000 / 100 = 10, and 150 give 1, raised to 2. With the tool 1000
    // give the full 30, and 12 give all 12, leaving the bushes empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behavior);
        SCOPED_TRACE(c.berries);
        GetFood().food = 100;
        GetGameState()->payload.berries = c.berries;
        SeedRandom(3);
        CVillager& v = Worker(300, 1350, eSkillFarming, 60);
        v.StartBehavior(c.behavior, nullptr);
        RunToTheEnd(v);
        EXPECT_EQ(GetFood().food, 100 + c.gained);
        // What the tribe gains must be exactly what the bushes lose.
        EXPECT_EQ(GetGameState()->payload.berries, c.berries - c.gained);
        EXPECT_EQ(v.GetHeldItem(), kHeldNothing);
    }
}

TEST_F(WorkOnTheIsland, OfflineWorkRunsAWholeResearchJobInOneCall) {
    GetTechPoints().points = 0;
    SeedRandom(5);
    CVillager& v = Worker(690, 800, eSkillResearch, 60);
    // Worker has just cleared the job, so it is assigned afterwards; the offline call is given
    // only the villager and has to find the work from this.
    v.physiology.SetAssignedJob(eJobResearch);
    v.AddLike(kTopicWork); // never refuses its job
    // The flag must be up before the call, since the plan and the pay both depend on it, and down
    // again before the next test.
    GetGameState()->replayingOfflineWork = 1;
    DoOfflineWork(v);
    GetGameState()->replayingOfflineWork = 0;
    // No frame is run in this test, so an empty queue means that the call itself carried the plan
    // through to its end.
    EXPECT_TRUE(v.actions.IsEmpty());
    EXPECT_EQ(v.behaviorId, eBehaviorResearching);
    EXPECT_EQ(GetTechPoints().points, 60 / 7); // the catch-up's rate at Science 1
    // Offline the walks are left out: only the 15 % walk may have moved the feet.
    const mwkPoint feet = v.GetFeetPos();
    // Either the feet are still at the starting point or the one walk that is kept has brought
    // them to the table's side.
    EXPECT_TRUE((feet.x == 690 && feet.y == 800) || feet.x < 200);
}

} // namespace
} // namespace villagertest
