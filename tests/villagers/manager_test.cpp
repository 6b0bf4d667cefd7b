// The manager: which slot a spawn takes, the hit tests, the random picks and the roster counts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/game_state.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "villager_fixture.h"
#include "villagers/villager_tutorial_crew.h"
#include "world/camera.h"
#include "world/collision_map.h"

namespace {

using villagertest::VillagerTest;

// Each layout is built from real members first and then altered, so the expected slot shows which
// states still hold a slot. In "dm" the dead member keeps slot 0 and the next spawn takes 2. In
// "mvmm" the visitor keeps slot 1, which gives 4. In "vvv.m" the gap at 3 is taken before anything
// after the member at 4.
TEST_F(VillagerTest, SpawnTakesTheLowestSlotNotInUse) {
    // Each case: the slots' state ('m' member, 'v' visitor, 'd' dead member, '.' free), the slot
    // the next spawn takes.
    struct Case {
        std::string slots;
        int32_t expected;
    };
    const Case cases[] = {
        {"", 0}, {"mmmm", 4}, {"m.mm", 1}, {"mvmm", 4}, {"vvv.m", 3}, {"dm", 2}, {"..m", 0},
    };
    for (const Case& c : cases) {
        // The cases share one manager, so each has to start from an empty roster. If the members
        // of "mmmm" were still there, "m.mm" would find slot 1 taken.
        Manager().Init();
        for (size_t i = 0; i < c.slots.size(); ++i) {
            if (c.slots[i] == '.') continue;
            // Both changes below are made to a fresh member, so a 'v' or 'd' slot differs from an
            // 'm' slot in that one respect only.
            CVillager& v = Member(static_cast<int32_t>(i));
            if (c.slots[i] == 'v') v.MakeVisitor(80);
            if (c.slots[i] == 'd') v.physiology.SetHealth(0, eDeathOldAge);
        }
        EXPECT_EQ(Manager().SpawnPeep(-1, -1, 0, -1, -1), c.expected) << c.slots;
        EXPECT_TRUE(Manager().IsSlotActive(c.expected)) << c.slots;
    }

    Manager().Init();
    // The loop asserts instead of expecting, because the checks on a full roster mean nothing if
    // one of these spawns took another slot or failed.
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        ASSERT_EQ(Manager().SpawnPeep(-1, -1, 0, -1, -1), i);
    EXPECT_EQ(Manager().SpawnPeep(-1, -1, 0, -1, -1), -1) << "full";
    // Visitors draw on the same slots as members, so a full roster turns a visitor away with -1
    // too.
    EXPECT_EQ(Manager().SpawnVisitor(0, 500, 3, 4, 100, 100, 90), -1);
    // The slots were all filled just above, so a null here comes from the index being out of range
    // and not from a slot being free.
    EXPECT_EQ(Manager().GetVillager(150), nullptr);
    EXPECT_EQ(Manager().GetVillager(-1), nullptr);
    EXPECT_FALSE(Manager().IsSlotActive(150));
}

TEST_F(VillagerTest, AVisitorIsInUseButNoMember) {
    const int32_t slot = Manager().SpawnVisitor(1, 700, 5, 12, 640, 480, 95);
    ASSERT_EQ(slot, 0);
    CVillager& ghost = Slot(slot);
    // IsActive(true) counts visitors as well, while the plain IsActive() and the manager's
    // IsSlotActive() answer for members only. Code that walks the roster has to choose between the
    // two.
    EXPECT_TRUE(ghost.IsActive(true));
    EXPECT_FALSE(ghost.IsActive());
    EXPECT_FALSE(Manager().IsSlotActive(slot));
    EXPECT_EQ(ghost.visitorAlpha, 0.6f);
    EXPECT_EQ(ghost.visitorItem, 95);
    EXPECT_EQ(ghost.GetFeetPos(), mwkPoint(640, 480));
    EXPECT_EQ(ghost.identity.familyIndex, 0);
    EXPECT_GE(ghost.identity.headLook, 11);
    EXPECT_LE(ghost.identity.headLook, 13) << "within one of the given look, almost always";
    EXPECT_EQ(Manager().CountPopulation(), 0);
    // The -1 arguments switch off the age, gender and skill filters and the two flags admit
    // pregnant and sick villagers, so only being a visitor can keep slot 0 out of this pick.
    EXPECT_EQ(Manager().PickRandomVillager(-1, -1, -1, true, true, -1, 0, false, false, nullptr),
              nullptr);
}

// Puts the camera at 900, 900, so that a villager placed at world 1000, 1000 appears at screen
// 100, 100. Tests that pass screen points subtract 900 from the world position, and tests that
// pass world points show that the camera plays no part.
class HitTests : public VillagerTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so nothing it does can move the camera away from the
        // position set here.
        VillagerTest::SetUp();
        GetCamera().SetPosition(900, 900, false);
    }
};

// Feeds screen points to the selection and checks both the slot returned and the selection stored
// in the game state. Among the boxes that hold the point, the one lowest on the screen wins, and
// the slot number matters only in a tie.
TEST_F(HitTests, SelectVillagerAtPrefersTheLowestFeet) {
    // Slot 2's feet are lower than slot 7's: it wins over the higher slot.
    Member(2, 1000, 1010);
    Member(7, 1000, 1000);
    // Slots 4 and 5 stand at the same height: the higher slot wins the tie.
    Member(4, 1300, 1000);
    // The two boxes overlap from x 1305 to 1340, and the tie case's screen x of 420 is world 1320,
    // inside both.
    Member(5, 1305, 1000);
    // A child's box reaches 18 pixels above its top, a grown villager's 14.
    Member(9, 1500, 1000, 0);
    Member(10, 1600, 1000);
    Member(11, 1700, 1000).MakeVisitor(90); // never picked
    // None of the villagers placed here has slot 33, so the first hit can only pass if the
    // selection is really written.
    GetGameState()->selectedVillager = 33;

    struct Case {
        int32_t x, y; // screen point
        int32_t expected;
        int32_t selectedAfter;
    };
    // Adding 900 gives the world point. Screen 120, 95 is world y 995: slot 2's box starts at 1010
    // - 14 = 996 and misses it, while slot 7's starts at 986 and holds it. Screen 740, 165 is
    // world 1640, 1065, which is exactly 1600 + 40 and 1000 + 65, so the far edges are inclusive.
    const Case cases[] = {
        {120, 120, 2, 2},                       // both boxes hold it
        {120, 95, 7, 7},                        // above slot 2's raised box, within 7's
        {420, 120, 5, 5},                       // the tie
        {600, 82, 9, 9},                        // the child's raised top: 100 - 18
        {600, 81, -1, 9},                       // just above it: nothing, the selection stays
        {700, 86, 10, 10},                      // a grown villager's: 100 - 14
        {700, 85, -1, 10},  {740, 165, 10, 10}, // the bottom right corner of the 40 x 65 box counts
        {741, 165, -1, 10}, {810, 120, -1, 10}, // the visitor
    };
    // The cases run in order over one stored selection: a miss must leave what the last hit
    // selected, as with the 9 after 600, 81. Moving a row means working out selectedAfter again
    // for the rows that follow.
    for (const Case& c : cases) {
        EXPECT_EQ(Manager().SelectVillagerAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
        EXPECT_EQ(GetGameState()->selectedVillager, c.selectedAfter) << c.x << ", " << c.y;
    }
    EXPECT_EQ(Manager().GetSelectedVillager(), &Slot(10));
}

// These are world points, although the camera stands at 900, 900. The box is widened by 10 on each
// side, which gives 990 to 1050 across and 990 to 1075 down for a villager at 1000, 1000, both
// ends included.
TEST_F(HitTests, FindVillagerAtUsesTheGrownBox) {
    Member(3, 1000, 1000);
    // The dead member stands on the same spot as slot 3, so only the skipped slot and the dead
    // flag decide which of the two is found.
    Member(6, 1000, 1000).physiology.SetHealth(0, eDeathDisease);
    struct Case {
        int32_t x, y, skip;
        bool dead;
        int32_t expected;
    };
    const Case cases[] = {
        {990, 990, -1, false, 3}, // the grown box's corner
        {989, 990, -1, false, -1},
        {1050, 1075, -1, false, 3}, // the far corner: 40 + 10, 65 + 10
        {1051, 1075, -1, false, -1},
        {1020, 1020, 3, false, -1}, // skipped; the dead one is not looked at
        {1020, 1020, 3, true, 6},
    };
    for (const Case& c : cases) {
        CVillager* v = Manager().FindVillagerAt(c.x, c.y, c.skip, c.dead);
        // A null result is turned into -1, so that the table can state a miss as a number.
        EXPECT_EQ(v ? v->GetIndex() : -1, c.expected) << c.x << ", " << c.y;
    }
}

// Covers two searches for posing villagers: one by the villager's box and one by a box around its
// feet. They differ on the dead, which the first accepts and the second passes over.
TEST_F(HitTests, PosingVillagers) {
    CVillager& a = Member(3, 1000, 1000);
    CVillager& b = Member(8, 1000, 1000);
    // Both villagers hold the same posture on the same spot, so the order of the search alone
    // decides which comes back.
    a.actions.QueuePosture(5, 0);
    b.actions.QueuePosture(5, 0);
    EXPECT_EQ(Manager().FindPosingVillagerAt(1010, 1010, nullptr), &b) << "from 149 down";
    // The villager passed in is left out of the search, so the next one down, slot 3, is found.
    EXPECT_EQ(Manager().FindPosingVillagerAt(1010, 1010, &b), &a);
    // Clearing the actions ends the pose, and slot 8 stops being a candidate although it has not
    // moved.
    b.ClearActions();
    EXPECT_EQ(Manager().FindPosingVillagerAt(1010, 1010, nullptr), &a);

    // The feet box runs from 50 left and above the feet to 40 right and below.
    const mwkPoint feet = a.GetFeetPos();
    // This is the bottom left corner of the feet box, both edges included. One pixel past the
    // right edge, at 41, is already outside.
    EXPECT_EQ(Manager().FindPosingVillagerNear(nullptr, feet.x - 50, feet.y + 40), &a);
    EXPECT_EQ(Manager().FindPosingVillagerNear(nullptr, feet.x + 41, feet.y), nullptr);
    EXPECT_EQ(Manager().FindPosingVillagerNear(&a, feet.x, feet.y), nullptr);
    a.physiology.SetHealth(0, eDeathDisease);
    EXPECT_EQ(Manager().FindPosingVillagerNear(nullptr, feet.x, feet.y), nullptr);
    EXPECT_EQ(Manager().FindPosingVillagerAt(1010, 1010, nullptr), &a) << "the dead pose too";
}

// The expected slot is worked out from the raw draw: the candidates in slot order are 2, 5 and 9,
// and the first draw modulo 3 is the index into them. Changing the order of the walk or the number
// of draws would change each seeded outcome.
TEST_F(VillagerTest, RandomPicksDrawOnceOverTheCandidatesInSlotOrder) {
    // Candidates for behaviour 7: slots 2, 5 (dead: counted), 9; a visitor in 11 is not.
    for (int32_t i : {1, 2, 5, 9, 11})
        Member(i).behaviorId = i == 1 ? 3 : eBehaviorDancing;
    Slot(5).physiology.SetHealth(0, eDeathOldAge);
    Slot(11).MakeVisitor(90);
    const int32_t expected[] = {2, 5, 9};
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Two draws are read ahead: the first predicts the pick and the second must be what comes
        // next after it. This relies on RawDraws leaving the generator at the start of the seed's
        // sequence.
        const std::vector<int> r = RawDraws(seed, 2);
        int32_t count = 0;
        CVillager* v = Manager().PickRandomInBehavior(eBehaviorDancing, &count);
        EXPECT_EQ(count, 3);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetIndex(), expected[r[0] % 3]) << seed;
        EXPECT_EQ(RandomDraw(), r[1]) << "one draw";
    }
    // The count starts at -1, so the 0 checked below must have been written by the pick even
    // though it returned null.
    int32_t count = -1;
    SeedRandom(9);
    const int before = RawDraws(9, 1)[0];
    EXPECT_EQ(Manager().PickRandomInBehavior(99, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(RandomDraw(), before) << "no candidate, no draw";

    // The job pick leaves out the dead.
    Slot(2).physiology.assignedJob = eJobResearch;
    Slot(5).physiology.assignedJob = eJobResearch;
    // Slots 2 and 5 both have the job, but 5 is dead, so one candidate is left. The behaviour pick
    // above counted the same dead villager.
    EXPECT_EQ(Manager().PickRandomWithJob(4, &count), &Slot(2));
    EXPECT_EQ(count, 1);
}

// Five members are set up so that each filter separates them differently: a child of 100, a
// pregnant woman of 500, a sick elder of 1200, a healthy man of 400 and a dead one who is in no
// count.
TEST_F(VillagerTest, PickRandomVillagerFilters) {
    CVillager& child = Member(0, 0, 0, 100);
    CVillager& woman = Member(1, 0, 0, 500);
    woman.identity.gender = 1;
    woman.physiology.pregnancyStart = 50;
    woman.physiology.babyCount = 1;
    CVillager& elder = Member(2, 0, 0, 1200);
    elder.physiology.SetSick(1);
    // With 50.0 for the man below, the two values lie on either side of the minimum of 50 and show
    // that the skill is cut to a whole number before it is compared.
    elder.skills.skill[eSkillResearch] = 49.9f;
    CVillager& man = Member(3, 0, 0, 400);
    man.skills.skill[eSkillResearch] = 50.0f;
    Member(4).physiology.SetHealth(0, eDeathDisease);
    (void)child;

    struct Case {
        int32_t minAge, maxAge, gender;
        bool pregnantOk, sickOk;
        int32_t skill, minSkill;
        bool mustPregnant, mustSick;
        int32_t count;
    };
    // Refusing the pregnant and the sick leaves the child and the man, 2. A minimum age of 280
    // drops only the child, 3. A maximum of 500 drops the elder and also the woman, who is exactly
    // 500, which leaves 2. The last row demands a pregnant villager while refusing pregnant ones,
    // so nobody fits.
    const Case cases[] = {
        {-1, -1, -1, true, true, -1, 0, false, false, 4},
        {-1, -1, -1, false, false, -1, 0, false, false, 2},
        {280, -1, -1, true, true, -1, 0, false, false, 3},
        {-1, 500, -1, true, true, -1, 0, false, false, 2}, // below the maximum
        {-1, -1, 1, true, true, -1, 0, false, false, 1},
        {-1, -1, -1, true, true, eSkillResearch, 50, false, false, 1}, // 49.9 is 49
        {-1, -1, -1, true, true, -1, 0, true, false, 1},
        {-1, -1, -1, true, true, -1, 0, false, true, 1},
        {-1, -1, -1, false, true, -1, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        int32_t count = -1;
        CVillager* v =
            Manager().PickRandomVillager(c.minAge, c.maxAge, c.gender, c.pregnantOk, c.sickOk,
                                         c.skill, c.minSkill, c.mustPregnant, c.mustSick, &count);
        EXPECT_EQ(count, c.count) << c.minAge << " " << c.maxAge << " " << c.skill;
        // The pointer and the count have to agree: null exactly when there are no candidates.
        EXPECT_EQ(v != nullptr, c.count > 0);
    }

    // With no filter every living member comes up about equally often.
    std::map<int32_t, int> seen;
    // The count pointer may be null. The result is used unchecked because the first case above
    // already found four candidates for these same arguments.
    for (int i = 0; i < 4000; ++i)
        ++seen[Manager()
                   .PickRandomVillager(-1, -1, -1, true, true, -1, 0, false, false, nullptr)
                   ->GetIndex()];
    // Four different slots over 4000 picks means that the dead member never came up. Each is
    // expected 4000 / 4 = 1000 times with a standard deviation of about 27, so a margin of 150
    // leaves chance very little room to fail the test.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [slot, n] : seen)
        EXPECT_NEAR(n, 1000, 150) << slot;
}

TEST_F(VillagerTest, RosterCounts) {
    Member(0);
    CVillager& mother = Member(1);
    mother.identity.gender = 1;
    mother.physiology.pregnancyStart = 30;
    mother.physiology.babyCount = 2; // twins: 1 + 2
    CVillager& girl = Member(2, 0, 0, 300);
    girl.identity.gender = 1;
    girl.physiology.pregnancyStart = 10;
    girl.physiology.babyCount = 1; // pregnant, but not an adult
    Member(3).physiology.SetHealth(0, eDeathOldAge);
    Member(4).MakeVisitor(90);
    Slot(0).physiology.SetSick(1);
    // The sick member counts 1, the mother 1 + 2 and the girl 1 + 1, since unborn babies are
    // included. The dead member and the visitor add nothing.
    EXPECT_EQ(Manager().CountPopulation(), 1 + 3 + 2);
    EXPECT_EQ(Manager().CountPregnantAdults(), 1);
    EXPECT_EQ(Manager().FindFirstBody(), 3);

    // A sick villager is found by a healer anywhere but where the healer stands.
    EXPECT_EQ(Manager().FindSickVillager(Slot(2)), 0);
    // Both coordinates are made equal to those of the only sick villager, which leaves the healer
    // nobody to find.
    Slot(2).x = Slot(0).x;
    Slot(2).y = Slot(0).y;
    EXPECT_EQ(Manager().FindSickVillager(Slot(2)), -1);
}

// Each slot but the plain member in 8 carries one condition, and the final table shows which of
// them keep a villager from celebrating. Behaviour 0 is set beforehand so that an untouched slot
// can be told from a changed one.
TEST_F(VillagerTest, AllCelebrateLeavesSomeAlone) {
    for (int32_t i = 0; i < 9; ++i)
        Member(i).behaviorId = 0;
    Slot(1).physiology.SetSick(1);
    Slot(2).physiology.SetHealth(0, eDeathOldAge);
    // The likes are cleared first, so that the dislike added next is the only preference that can
    // decide for this villager.
    Slot(3).likes.Clear();
    Slot(3).dislikes.Add(1); // crowds
    Slot(4).identity.age = 100;
    Slot(4).heldItem = eItemLargeLeaves; // a child holding something
    Slot(5).identity.age = 100;          // a child holding nothing celebrates
    Slot(6).heldItem = eItemLargeLeaves; // so does a grown villager holding something
    Slot(7).MakeVisitor(90);
    Manager().AllCelebrate(4);
    const int32_t expected[] = {
        eBehaviorCelebrating, 0, 0, 0, 0, eBehaviorCelebrating, eBehaviorCelebrating, 0,
        eBehaviorCelebrating};
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(Slot(i).behaviorId, expected[i]) << i;
    EXPECT_EQ(Slot(6).heldItem, -1) << "its actions were cleared";
}

TEST_F(VillagerTest, SettlingPutsMembersOnFreeGround) {
    CVillager& v = Member(0, 1000, 1000);
    // The posture and the caption are there only to be removed: settling has to drop what a
    // villager was doing before it is placed.
    v.actions.QueuePosture(3, 2);
    v.SetCaption("Working");
    Manager().SettleAll();
    EXPECT_TRUE(v.actions.IsEmpty());
    EXPECT_STREQ(v.caption, "");
    // Somewhere along the activity it picked, on a free cell.
    const mwkPoint feet = v.GetFeetPos();
    // Where the villager lands depends on the activity it picked, so the test holds only to the
    // rule that the cell under its feet is free.
    EXPECT_FALSE(GetCollisionMap().IsCellBlockedAt(feet.x, feet.y));
}

TEST_F(VillagerTest, TheTutorialCrewIsTheMembers) {
    Member(0);
    Member(1, 0, 0, 100);
    Member(2).MakeVisitor(90);
    CVillager& mother = Member(3);
    mother.identity.gender = 1;
    mother.physiology.pregnancyStart = 5;
    // The crew is a view of the manager's slots: the members made above are read back through it
    // by the same slot numbers, with no copying step in between.
    CTutorialCrew& villagers = GetVillagerTutorialCrew();
    EXPECT_TRUE(villagers.IsActive(0));
    EXPECT_TRUE(villagers.IsMale(0));
    EXPECT_TRUE(villagers.IsChild(1));
    EXPECT_FALSE(villagers.IsActive(2));
    EXPECT_TRUE(villagers.IsPregnant(3));
    EXPECT_FALSE(villagers.IsMale(3));
    // The villager about to leave is the selected one, so Leave() also has to reset the selection,
    // or it would go on naming an empty slot.
    GetGameState()->selectedVillager = 1;
    villagers.Leave(1);
    EXPECT_FALSE(villagers.IsActive(1));
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    // Slots 0 and 3 hold members and 2 a visitor, so the new villager goes into slot 1, just
    // freed. The arguments are the skill, its value, the gender and the age, as the checks below
    // read them back.
    villagers.Spawn(2, 12, 1, 500);
    CVillager& spawned = Slot(1);
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_EQ(spawned.identity.gender, 1);
    EXPECT_EQ(spawned.identity.age, 500);
    EXPECT_EQ(spawned.skills.GetSkill(2), 12);
    const mwkPoint feet = spawned.GetFeetPos();
    // The spot is not fixed, so the feet are checked against an area of 200 by 200 rather than one
    // point.
    EXPECT_GE(feet.x, 1100);
    EXPECT_LE(feet.x, 1300);
    EXPECT_GE(feet.y, 1000);
    EXPECT_LE(feet.y, 1200);
}

} // namespace
