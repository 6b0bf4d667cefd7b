// The reaction scripts' plans entry by entry, with the draws they take in order; the status
// line and tip of the confused and refusing villager; the scripts nothing starts kept within
// the queue and the island.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "villager_fixture.h"
#include "villagers/behavior_registry.h"
#include "villagers/behavior_scripts.h"
#include "world/collision_map.h"

namespace {

using villagertest::VillagerTest;

// Queue entry types as the queue stores them.
enum : int32_t {
    kPosture = 2,
    kWalk = 3,
    kWalkBy = 4,
    kDance = 8,
    kWork = 10,
    kJump = 13,
    kBend = 14,
    kMate = 15,
    kIndoors = 16,
    kPutBack = 18,
    kShakeHead = 23,
    kHeal = 24,
    kSound = 25,
    kStopSounds = 26,
};

// The queue stores every argument as an int32_t, so a float is expected as its bit pattern. memcpy
// reads those bits without the undefined behaviour of a pointer cast.
int32_t Bits(float f) {
    int32_t b;
    std::memcpy(&b, &f, sizeof(b));
    return b;
}

// One expected entry: its type, its first arguments, its stored duration.
struct Step {
    int32_t type;
    // Only the arguments listed here are compared; an empty list leaves the entry's arguments
    // unchecked.
    std::vector<int32_t> args;
    // Compared for every entry, so a step that leaves it out expects a stored duration of exactly
    // 0.
    uint32_t seconds = 0;
};

// Facing and head default to -1, so Posture(1, 1) expects the arguments 1, -1, -1 and a duration
// of 1.
Step Posture(int32_t seconds, int32_t kind, int32_t facing = -1, int32_t head = -1) {
    return {kPosture, {kind, facing, head}, static_cast<uint32_t>(seconds)};
}
// The speed is stored first, which puts x in argument 1 and y in argument 2. The tests below that
// read walk entries directly depend on this order.
Step Walk(int32_t x, int32_t y, int32_t speed) {
    return {kWalk, {speed, x, y}};
}
Step Sound(int32_t sound) {
    return {kSound, {sound, Bits(1.0f), 2}};
}
// Checks the type and the duration only, as no arguments are given.
Step Timed(int32_t type, int32_t seconds) {
    return {type, {}, static_cast<uint32_t>(seconds)};
}
const Step kStop{kStopSounds, {}};

using Draws = std::vector<int>;

// One row of the plan test. The draws can't be known until the generator is seeded, so plan is a
// function that builds the expected entries from them.
struct Case {
    const char* name;
    int32_t id;
    BehaviorArgument argument;
    std::function<void(CVillager&)> setup; // may be empty
    // Each number is passed to Random, and its result reaches plan at the same index. The order
    // and count must match what the script draws.
    std::vector<int> ranges;               // the draws the script takes, in order
    int32_t captionText;                   // -1: no caption
    std::function<std::vector<Step>(const Draws&)> plan;
};

// Fills the first two values of the block a behaviour is started with. The refusing cases pass -1
// as the second to mean that there is no number to show.
BehaviorArgument Arg(int32_t a, int32_t b = 0) {
    BehaviorArgument block;
    block.value[0] = a;
    block.value[1] = b;
    return block;
}

constexpr int32_t kFeetX = 1020, kFeetY = 1055; // Member(0)'s feet at (1000, 1000)

// 23 mod 11 is 1, so the expected voice is 33.
void Female(CVillager& v) {
    v.identity.gender = 1;
    v.identity.firstNameIndex = 23; // voice 32 + 23 mod 11
}
// Sets only the name and relies on the gender already being 0. 23 mod 10 is 3, so the expected
// voice is 46.
void Male(CVillager& v) {
    v.identity.firstNameIndex = 23; // voice 43 + 23 mod 10
}

// The first draw picks one of five places and the other two shift x and y by 0 to 11. Draws of 1,
// 3 and 7 give a walk to (1368, 1063) at speed 300.
std::vector<Step> RunAway(const Draws& d) {
    static const int32_t kPlaces[5][2] = {
        {1353, 654}, {1365, 1056}, {1141, 1344}, {453, 949}, {927, 623}};
    return {Walk(kPlaces[d[0]][0] + d[1], kPlaces[d[0]][1] + d[2], 300)};
}

// Each of the first three draws sets both facing and head of one look, with the voice between the
// second and third look. The stop comes last on either branch.
std::vector<Step> Confused(const Draws& d, int32_t voice) {
    std::vector<Step> plan = {Posture(1, 0, d[0], d[0]), Posture(1, 0, d[1], d[1]), Sound(voice),
                              Posture(1, 0, d[2], d[2])};
    // The limit is inclusive: with a range of 100, draws 0 to 50 add the two extra postures and 51
    // to 99 leave them out.
    if (d[3] <= 50) {
        plan.push_back(Posture(1, 1));
        plan.push_back(Posture(1, 0));
    }
    plan.push_back(kStop);
    return plan;
}

std::vector<Case> Cases() {
    return {
        {"embracing",
         eBehaviorEmbracing,
         {},
         {},
         {},
         eSayEmbracing,
         [](const Draws&) {
             return std::vector<Step>{{kMate, {}}, Posture(1, 0)};
         }},
        {"waiting",
         eBehaviorWaitingForSomeone,
         {},
         {},
         {},
         eSayWaitingSomeone,
         [](const Draws&) { return std::vector<Step>{Posture(60, 0)}; }},
        {"healing",
         eBehaviorHealingSomeone,
         {},
         {},
         {},
         eSayHealing,
         [](const Draws&) {
             return std::vector<Step>{{kHeal, {}},
                                      Sound(eSound_FemaleSneeze),
                                      Timed(kWork, 3),
                                      Posture(1, 1),
                                      Timed(kWork, 3),
                                      Posture(1, 1),
                                      kStop};
         }},
        {"sitting for the healer's 15 s",
         eBehaviorSitting,
         {},
         [](CVillager&) { GetBehaviorTable().sitDuration = 15; },
         {},
         eSitting,
         [](const Draws&) { return std::vector<Step>{Posture(15, 2)}; }},
        {"sitting for 0 s",
         eBehaviorSitting,
         {},
         {},
         {},
         eSitting,
         [](const Draws&) { return std::vector<Step>{Posture(0, 2)}; }},
        {"shaking head steps below first",
         eBehaviorShakingHead,
         {},
         Female,
         {},
         eSayShakingHead,
         [](const Draws&) {
             // On a blank map the side below the feet is free, so the walk goes to (1020, 1075)
             // before the voice starts.
             return std::vector<Step>{
                 Walk(kFeetX, kFeetY + 20, 100), Sound(33), {kShakeHead, {0, -1, -1}, 3}, kStop};
         }},
        {"confused",
         eBehaviorConfused,
         Arg(eSayConfusedTech),
         Male,
         {4, 4, 4, 100},
         eConfused,
         [](const Draws& d) { return Confused(d, 46); }},
        {"refusing, grown",
         eBehaviorRefusing,
         Arg(eSayEnoughHerbs, -1),
         Male,
         {},
         eSayRefusing,
         [](const Draws&) {
             // Unlike shaking the head, refusing queues no step aside: the voice is the first
             // entry.
             return std::vector<Step>{Sound(46), {kShakeHead, {0, -1, -1}, 3}, kStop};
         }},
        {"refusing, a child has no voice",
         eBehaviorRefusing,
         Arg(eSayEnoughHerbs, -1),
         [](CVillager& v) { v.identity.age = 279; },
         {},
         eSayRefusing,
         [](const Draws&) {
             // At age 279 the voice entry is missing, but the stop is still expected.
             return std::vector<Step>{{kShakeHead, {0, -1, -1}, 3}, kStop};
         }},
        {"running away",
         eBehaviorRunningAway,
         Arg(eSayRunningAway),
         {},
         {5, 12, 12},
         eSayRunningAway,
         RunAway},
        {"running from wasps",
         eBehaviorRunningFromWasps,
         {},
         {},
         {5, 12, 12},
         eSayRunFromWasps,
         RunAway},
        {"going indoors",
         eBehaviorGoingIndoors,
         {},
         {},
         {100},
         eSayGoingIndoors,
         [](const Draws& d) {
             // The doorways' zone is not on this map: the walk goes to (0, 0).
             return std::vector<Step>{Timed(kDance, 2), Walk(0, 0, 100), Timed(kBend, 1),
                                      Timed(kIndoors, 5 + d[0] % 3)};
         }},
        {"going indoors without dancing",
         eBehaviorGoingIndoors,
         {},
         [](CVillager& v) { v.AddDislike(40); },
         {100},
         eSayGoingIndoors,
         [](const Draws& d) {
             // Dislike 40 removes only the dance entry. The single draw is still taken, and 5 + d
             // mod 3 keeps the stay between 5 and 7 seconds: a draw of 47 gives 7.
             return std::vector<Step>{Walk(0, 0, 100), Timed(kBend, 1),
                                      Timed(kIndoors, 5 + d[0] % 3)};
         }},
        {"jumping with a yell",
         eBehaviorJumpingWithYell,
         {},
         {},
         {3, 3, 5},
         -1,
         [](const Draws& d) {
             std::vector<Step> plan;
             // Base pauses for the three rounds. With draws from 3, 3 and 5 values they come to
             // 5-7, 2-4 and 2-6 seconds. Each round stops its own yell, so the plan has twelve
             // entries.
             const int32_t pause[3] = {5, 2, 2};
             for (int i = 0; i < 3; ++i) {
                 plan.push_back(Sound(eSound_FemaleSneeze));
                 plan.push_back({kJump, {20}});
                 plan.push_back(Posture(pause[i] + d[i], 0));
                 plan.push_back(kStop);
             }
             return plan;
         }},
        {"trying to get warm",
         eBehaviorTryingToGetWarm3,
         {},
         {},
         {5},
         eSayTryGetWarm,
         [](const Draws& d) {
             return std::vector<Step>{Timed(kBend, 1), Posture(8 + d[0], 2)};
         }},
        {"depositing food",
         eBehaviorDepositingFood,
         {},
         {},
         {},
         eSayDepositFood,
         [](const Draws&) {
             return std::vector<Step>{Walk(0, 0, 100), {kPutBack, {}}};
         }},
    };
}

// Shared base for these tests. The sit duration and the collision map are global and change what
// the scripts queue, so both are put back after each test.
class SharedScriptsTest : public VillagerTest {
protected:
    // A member with no likes or dislikes left over from an earlier case.
    static CVillager& Fresh(int32_t i) {
        // The member is cleared in place, so a case's setup has to run after this call or its
        // dislike would be wiped again.
        CVillager& v = Member(i);
        v.likes.Clear();
        v.dislikes.Clear();
        return v;
    }
    void TearDown() override {
        GetBehaviorTable().sitDuration = 0;
        // Assigning a blank map removes every blocked cell. One left below the feet would change
        // the expected step aside in another test.
        static const CCollisionMap blank;
        GetCollisionMap() = blank;
        VillagerTest::TearDown();
    }

    // Compares the queue from its front with the plan. It needs a queue that hasn't moved on, and
    // a plan shorter than the queue, because the slot after the last step is read too.
    static void ExpectPlan(const CVillager& v, const std::vector<Step>& plan) {
        for (size_t i = 0; i < plan.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            const VillagerAction& e = v.actions.entries[i];
            EXPECT_EQ(e.type, plan[i].type);
            for (size_t a = 0; a < plan[i].args.size(); ++a)
                EXPECT_EQ(e.argument[a], plan[i].args[a]) << "argument " << a;
            // The field is compared as a plain number of seconds, which holds because the caller
            // keeps the queue from starting.
            EXPECT_EQ(e.endTime, plan[i].seconds);
        }
        // Type 0 marks an unused slot, so this catches a script that queues more than its plan.
        EXPECT_EQ(v.actions.entries[plan.size()].type, 0) << "more entries than planned";
    }
};

// Seeds the generator, takes the planned draws itself, then seeds again and lets the script take
// them. The queued entries must match the plan built from the first pass.
TEST_F(SharedScriptsTest, EachReactionQueuesItsPlanWithItsDrawsInOrder) {
    for (const Case& c : Cases()) {
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            CVillager& v = Fresh(0);
            // The 15-second sitting case changes this global, and the 0-second case after it needs
            // it back at 0. The setup below may then set it again.
            GetBehaviorTable().sitDuration = 0;
            // Calling an empty std::function throws, so cases without a setup must be skipped.
            if (c.setup) c.setup(v);
            SeedRandom(seed);
            Draws d;
            for (int n : c.ranges)
                d.push_back(Random(n));
            // The draw that follows the planned ones. It is the reference for checking how far the
            // script moved the generator.
            const int after = RandomDraw();
            SeedRandom(seed);

            // Only what the script queues: the queue's start of its head is the queue's own
            // matter (and its own tests'), so the queue is not started here.
            v.actions.SetOwner(nullptr);
            // The result is kept in a variable so that the owner is restored before anything is
            // checked.
            const bool started = v.StartBehavior(c.id, &c.argument);
            v.actions.SetOwner(&v);
            EXPECT_TRUE(started);
            EXPECT_EQ(v.behaviorId, c.id);
            EXPECT_STREQ(v.caption, c.captionText < 0 ? "" : GetText(c.captionText));
            ExpectPlan(v, c.plan(d));
            // One draw too many or too few shifts the sequence and shows up here, even where the
            // queued entries happen to match.
            EXPECT_EQ(RandomDraw(), after) << "the script took other draws than planned";
        }
    }
}

// A walk target's x is drawn before its y, whatever order the compiler evaluates arguments in.
TEST_F(SharedScriptsTest, AWalkTargetDrawsItsXBeforeItsY) {
    struct Target {
        const char* name;
        int32_t id;
        bool pregnant;
        // Index of the walk in the queue; dancing has another entry before it.
        int32_t entry;
        // The target is the base plus scale times draw. For dancing, x runs from 786 to 786 + 3 *
        // 83 = 1035 in steps of 3.
        int32_t x0, xScale, xRange, y0, yScale, yRange;
    };
    const Target targets[] = {
        {"caring for the baby", eBehaviorCaringForBaby, true, 0, 1180, 1, 40, 1287, 1, 40},
        {"dancing", eBehaviorDancing2, false, 1, 786, 3, 84, 621, 3, 71},
        {"honoring the dead", eBehaviorHonoringTheDead2, false, 0, 1454, 1, 386, 1705, 1, 38},
    };
    for (const Target& t : targets) {
        for (uint32_t seed : {1u, 7u, 42u}) {
            SCOPED_TRACE(std::string(t.name) + ", seed " + std::to_string(seed));
            CVillager& v = Fresh(0);
            if (t.pregnant) v.physiology.pregnancyStart = 5;
            SeedRandom(seed);
            // Two separate statements fix the order of the draws. Written as two arguments of one
            // call, their order would be unspecified.
            const int32_t dx = Random(t.xRange);
            const int32_t dy = Random(t.yRange);
            SeedRandom(seed);
            v.actions.SetOwner(nullptr);
            ASSERT_TRUE(v.StartBehavior(t.id, nullptr));
            v.actions.SetOwner(&v);
            const VillagerAction& walk = v.actions.entries[t.entry];
            EXPECT_EQ(walk.type, kWalk);
            EXPECT_EQ(walk.argument[1], t.x0 + t.xScale * dx);
            EXPECT_EQ(walk.argument[2], t.y0 + t.yScale * dy);
        }
    }
}

// Gender 1 has eleven voices from 32 to 42 and gender 0 has ten from 43 to 52, and the name index
// wraps within them. Index 183 gives 32 + 7 = 39 or 43 + 3 = 46.
TEST_F(SharedScriptsTest, TheVoiceIsByGenderAndFirstName) {
    struct VoiceCase {
        int32_t gender, nameIndex, sound;
    } cases[] = {{1, 0, 32}, {1, 10, 42}, {1, 11, 32}, {1, 183, 32 + 183 % 11},
                 {0, 0, 43}, {0, 9, 52},  {0, 10, 43}, {0, 183, 43 + 3}};
    for (const VoiceCase& c : cases) {
        CVillager& v = Fresh(0);
        v.identity.gender = c.gender;
        v.identity.firstNameIndex = c.nameIndex;
        EXPECT_EQ(VoiceSound(v), c.sound) << c.gender << " " << c.nameIndex;
    }
}

TEST_F(SharedScriptsTest, SteppingAsideTakesTheFirstFreeSideOrStays) {
    // Blocked sides, in the order looked at: below, right, left, above.
    struct SideCase {
        // Indexes into the sides table below, whose rows must keep the same order.
        std::vector<int> blocked;
        bool walks;
        int32_t dx, dy;
    } cases[] = {
        {{}, true, 0, 20},         {{0}, true, 20, 0},          {{0, 1}, true, -20, 0},
        {{0, 1, 2}, true, 0, -20}, {{0, 1, 2, 3}, false, 0, 0},
    };
    const int32_t sides[4][2] = {{0, 20}, {20, 0}, {-20, 0}, {0, -20}};
    for (const SideCase& c : cases) {
        static const CCollisionMap blank;
        // Starts from an empty map so that exactly the listed sides are blocked in each case.
        GetCollisionMap() = blank;
        for (int side : c.blocked) {
            // The cell is found from the feet plus the side's offset, the same point the walk
            // would go to. The member must therefore stand where kFeetX and kFeetY say.
            const MapCellPos cell =
                CCollisionMap::PixelToCell(kFeetX + sides[side][0], kFeetY + sides[side][1]);
            MapCell blocked;
            blocked.blocked = 1;
            GetCollisionMap().SetCell(cell.row, cell.column, blocked);
        }
        CVillager& v = Fresh(0);
        ASSERT_TRUE(v.StartBehavior(eBehaviorShakingHead, nullptr));
        // Index of the voice entry: 1 after a step aside, 0 when all four sides are blocked and no
        // walk is queued.
        int first = 0;
        if (c.walks) {
            EXPECT_EQ(v.actions.entries[0].type, kWalk);
            EXPECT_EQ(v.actions.entries[0].argument[1], kFeetX + c.dx);
            EXPECT_EQ(v.actions.entries[0].argument[2], kFeetY + c.dy);
            first = 1;
        }
        // The head shake follows either way.
        EXPECT_EQ(v.actions.entries[first].type, kSound);
        EXPECT_EQ(v.actions.entries[first + 1].type, kShakeHead);
    }
}

// The tip is queued whether or not the villager is selected; only the status text depends on the
// selection.
TEST_F(SharedScriptsTest, ConfusedQueuesTheTipAndShowsTheReasonOnlyWhenSelected) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        // Tips are counted, so without clearing them the second pass would add to the first and
        // the count of 1 would fail.
        progression_.queuedTips.clear();
        GetStatusLine().ClearStatusText();
        CVillager& v = Fresh(3);
        // The member under test is number 3, so 7 stands for another villager being selected.
        GetGameState()->selectedVillager = selected ? 3 : 7;
        const BehaviorArgument argument = Arg(eSayConfusedTech);
        ASSERT_TRUE(v.StartBehavior(eBehaviorConfused, &argument));
        EXPECT_EQ(progression_.queuedTips[eTTipStandAloneConfused], 1);
        EXPECT_STREQ(GetStatusLine().GetStatusText(), selected ? GetText(eSayConfusedTech) : "");
        EXPECT_EQ(v.actions.entries[0].type, kPosture); // the looks are queued either way
    }
}

// Only -1 means no number and leaves the text as it is; -7 is filled in like any other value.
TEST_F(SharedScriptsTest, RefusingShowsTheTextWithItsNumberWhenSelected) {
    struct RefuseCase {
        int32_t text, number;
        bool selected;
        // A std::string, so the comparison below is by content and not by pointer.
        std::string shown;
    } cases[] = {
        {eSayNeedMoreHerbs, -1, true, GetText(eSayNeedMoreHerbs)},
        {eSayNeedMoreHerbs, 2, true, "Still need 2 additional herbs!"},
        {eSayNeedMoreHerbs, -7, true, "Still need -7 additional herbs!"},
        {eSayEnoughHerbs, 5, true, GetText(eSayEnoughHerbs)}, // no placeholder: as it is
        {eSayNeedMoreHerbs, 2, false, ""},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.shown);
        GetStatusLine().ClearStatusText();
        CVillager& v = Fresh(2);
        GetGameState()->selectedVillager = c.selected ? 2 : -1;
        const BehaviorArgument argument = Arg(c.text, c.number);
        ASSERT_TRUE(v.StartBehavior(eBehaviorRefusing, &argument));
        EXPECT_EQ(GetStatusLine().GetStatusText(), c.shown);
    }
}

// Runs each listed behaviour with twenty seeds and checks limits instead of exact plans, since the
// entries vary with the draws.
TEST_F(SharedScriptsTest, TheScriptsNothingStartsStayWithinTheQueueAndTheIsland) {
    const int32_t ids[] = {0,  23, 39, 43, 45, 48, 49, 54, 56, 72, 73, 74, 75, 76,  78,  79, 80,
                           81, 82, 83, 84, 85, 86, 87, 89, 90, 91, 92, 93, 96, 176, 185, 186};
    for (int32_t id : ids) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("behaviour " + std::to_string(id) + ", seed " + std::to_string(seed));
            CVillager& v = Fresh(0);
            // Odd seeds run with a pregnancy start set, so scripts that depend on it are tried
            // both ways.
            if (seed % 2) v.physiology.pregnancyStart = 5;
            SeedRandom(seed);
            ASSERT_TRUE(v.StartBehavior(id, nullptr));
            // These two behaviours queue nothing and set no caption; every other one in the list
            // must do both.
            const bool empty = id == 43 || id == 56;
            EXPECT_EQ(v.caption[0] == 0, empty);
            EXPECT_EQ(v.actions.IsEmpty(), empty);
            // The last slot has to stay unused, which leaves room for at most kActionQueueLength -
            // 1 entries.
            EXPECT_EQ(v.actions.entries[kActionQueueLength - 1].type, 0) << "queue overfilled";
            for (const VillagerAction& e : v.actions.entries) {
                if (e.type == kWalk) {
                    EXPECT_GE(e.argument[1], 0);
                    EXPECT_LT(e.argument[1], kIslandPixels);
                    EXPECT_GE(e.argument[2], 0);
                    EXPECT_LT(e.argument[2], kIslandPixels);
                }
                if (e.type == kWalkBy) {
                    // These arguments may be negative, so the limit is on their size: -40 to 40 on
                    // each axis.
                    EXPECT_LE(std::abs(e.argument[1]), 40);
                    EXPECT_LE(std::abs(e.argument[2]), 40);
                }
            }
        }
    }
}

} // namespace
