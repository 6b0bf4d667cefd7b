// Villagers in real time: the ageing's caps and remainders, bodies and a clock set back, the
// replay's order of draws, births at the population limits, and the newborn's gender.
#include <gtest/gtest.h>

#include <set>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/statistics.h"
#include "game/tribe_counters.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "villager_fixture.h"
#include "villagers/villager_services.h"

namespace {

using villagertest::VillagerTest;

// Moves the clock by hand, runs one of the manager's upkeep passes and reads the slots back. The
// ageing pass turns elapsed seconds into minutes of age and keeps the rest as pending seconds; the
// physiology pass then replays the minutes between processedMinutes and the age, with their food,
// sickness, births and deaths. Settled levels both counts, so a test starts with nothing owed and
// sets just the lag it wants. Birth tests call GiveBirth directly, and the population tests fill
// slots and ask the manager for its answer. The fake says which collections are complete and stays
// registered for the length of a test.
class CollectionsFake final : public CVillagerActionServices {
public:
    bool IsCollectionComplete(int32_t firstPiece) override {
        return complete.count(firstPiece) != 0;
    }
    // A collection is known by the number of its first piece.
    std::set<int32_t> complete;
};

class RealTimeTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        SetVillagerActionServices(&actions_);
        // At scale 6 a minute of age takes 6 * 60 = 360 real seconds; the second counts in the
        // tests below build on this.
        GetGameState()->payload.timeScale = 6;
        GetGameState()->payload.difficulty = 1;
        GetFood().food = 1000;
        Advance(1000000); // stamps of 0 mean "never aged"
    }
    void TearDown() override {
        // The registered pointer leads to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        SetVillagerActionServices(nullptr);
        VillagerTest::TearDown();
    }
    uint32_t Now() const { return static_cast<uint32_t>(GetElapsedRealSeconds()); }
    // Widened before the multiplication: in 32 bits, 5000000 seconds would already wrap.
    void Advance(uint32_t seconds) { clock_.AdvanceMillis(uint64_t{seconds} * 1000); }
    // A member whose minutes are all processed, stamped now.
    CVillager& Settled(int32_t slot, int32_t age = 400) {
        CVillager& v = Member(slot, 1000, 1000, age);
        // Level with the age, so the physiology pass has nothing to replay; tests lower it to
        // create a lag.
        v.physiology.processedMinutes = age;
        // Taken at the time of the call, so a test must advance the clock after Settled for the
        // time to count.
        v.physiology.ageingStamp = Now();
        v.physiology.pendingSeconds = 0;
        return v;
    }
    CollectionsFake actions_;
};

// The rows show the caps once minutes and remainder are turned back into seconds. At scale 6, both
// 36000 and 50000 s count as 86 * 360 + 40 = 31000, while 90000 and 172800 s count as a full day,
// 240 * 360 = 86400. Other scales have other caps: at 3, 40000 s count as 212 * 180 + 40 = 38200.
// The stamp moves to now in each case, paused or not, so what was cut off is not charged later.
TEST_F(RealTimeTest, AgeingCapsTheAbsenceAndKeepsTheRemainder) {
    struct Case {
        int32_t scale;
        uint32_t seconds;
        int32_t minutes;
        uint32_t remainder;
    } cases[] = {
        {6, 359, 0, 359},    {6, 360, 1, 0},       {6, 36000, 86, 40}, {6, 172800, 240, 0},
        {3, 40000, 212, 40}, {10, 30000, 39, 400}, {6, 50000, 86, 40}, {6, 90000, 240, 0},
        {1005, 40000, 0, 0}, // paused: the time is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.scale << ", " << c.seconds << " s");
        GetGameState()->payload.timeScale = c.scale;
        CVillager& v = Settled(0);
        Advance(c.seconds);
        Manager().AllVillagersRealtimeAgeUpkeep();
        EXPECT_EQ(v.identity.age, 400 + c.minutes);
        EXPECT_EQ(v.physiology.pendingSeconds, c.remainder);
        EXPECT_EQ(v.physiology.ageingStamp, Now());
    }
}

// Stamps are unsigned, so a plain subtraction would turn 100000 s ahead into an enormous absence.
// It has to count as no time at all, and the stamp is brought back to now.
TEST_F(RealTimeTest, AStampInTheFutureCountsAsNow) {
    CVillager& v = Settled(0);
    v.physiology.ageingStamp = Now() + 100000;
    Manager().AllVillagersRealtimeAgeUpkeep();
    EXPECT_EQ(v.identity.age, 400);
    EXPECT_EQ(v.physiology.pendingSeconds, 0u);
    EXPECT_EQ(v.physiology.ageingStamp, Now());
}

TEST_F(RealTimeTest, ABodyIsFreed240MinutesAfterItsLastAgeingAndLosesTheSelection) {
    CVillager& body = Settled(3);
    body.physiology.SetHealth(0, eDeathDisease);
    GetGameState()->selectedVillager = 3;
    // One second short of 240 minutes at 360 s each. The pass at this point must leave the body's
    // time running from its last ageing; if it started the count anew, the one second added below
    // would not free the slot.
    Advance(240 * 360 - 1);
    Manager().AllVillagersRealtimeAgeUpkeep();
    EXPECT_TRUE(body.IsActive());
    EXPECT_EQ(progression_.queuedTips[eTTipStandAloneFirstDeath], 1);
    Advance(1);
    Manager().AllVillagersRealtimeAgeUpkeep();
    EXPECT_FALSE(body.IsActive());
    // Clearing the selection keeps it from pointing at a freed slot.
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
}

// The stamps lie 1 to 5 hours ahead. An unsigned difference would wrap to far more than the 86400
// s after which a body is freed, and the whole row would vanish at once.
TEST_F(RealTimeTest, AClockSetBackLeavesTheBodiesLying) {
    for (int32_t i = 0; i < 5; ++i) {
        CVillager& body = Settled(i);
        body.physiology.SetHealth(0, eDeathOldAge);
        body.physiology.ageingStamp = Now() + 3600 * (i + 1); // stamped "later" than now
    }
    Manager().AllVillagersRealtimeAgeUpkeep();
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(Slot(i).IsActive()) << i;
}

// Which draws a minute takes is part of the behaviour: each "A or a draw" draws only when A
// is false. The minute here: food 1000, normal difficulty, Medicine 1, not elderly, one minute
// behind (no offline work). Step 5 draws once, once more only when the first fails (no fire);
// step 6 draws nothing at normal difficulty and the sickness roll once over 1440.
TEST_F(RealTimeTest, AMinuteTakesOnlyTheDrawsItReaches) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        CVillager& v = Settled(0);
        v.physiology.processedMinutes = 399;
        // Leaves the stream at the start of this seed, so the manager's draws are raw[0], raw[1]
        // and so on.
        const std::vector<int> raw = RawDraws(seed, 8);
        const bool secondHealDraw = raw[0] % 100 >= 50;
        // Two or three draws in all. If raw[0] % 100 is 70, the first heal draw fails, raw[1] is
        // the second and raw[2] the sickness roll; if it is 20, the sickness roll is raw[1].
        const int expectedDraws = 1 + (secondHealDraw ? 1 : 0) + 1;
        const int sickDraw = raw[expectedDraws - 1] % 1440;
        Manager().AllVillagersRealtimePhysiologyAndProductivityUpkeep();
        EXPECT_EQ(v.physiology.processedMinutes, 400);
        EXPECT_EQ(GetFood().food, 998);
        // The next draw matches this entry just when the minute took exactly the expected number,
        // neither more nor fewer.
        EXPECT_EQ(RandomDraw(), raw[expectedDraws]);
        // Draws 0 to 3 of 1440 make the villager sick.
        EXPECT_EQ(v.physiology.IsSick(), sickDraw <= 3);
        // Each minute eats 2, so the store is refilled for the next seed.
        GetFood().food = 1000;
    }
}

// The replay may go back 1440 minutes at most, here to -440, and not through two million. At four
// work steps a minute the upper bound is 5760; the lower bound of 4000 shows that the minutes were
// really replayed and processedMinutes not just set to the age.
TEST_F(RealTimeTest, ADamagedLagIsCutToOneAgeingsWorth) {
    // Easy, well fed and too young to die of age: only the lag decides how far it replays.
    GetGameState()->payload.difficulty = 0;
    GetFood().food = 100000;
    CVillager& v = Settled(0, 1000);
    v.physiology.processedMinutes = -2000000;
    Manager().AllVillagersRealtimePhysiologyAndProductivityUpkeep();
    ASSERT_TRUE(v.IsLiving());
    EXPECT_EQ(v.physiology.processedMinutes, 1000);
    EXPECT_LE(Manager().GetOfflineWorkSteps(), 4u * 1440) << "replayed from 1000 - 1440";
    EXPECT_GT(Manager().GetOfflineWorkSteps(), 4u * 1000);
}

TEST_F(RealTimeTest, StarvationAndOldAgeRules) {
    // Index 12 on an empty store loses 1 health every minute whatever the draws.
    GetFood().food = 0;
    CVillager& frail = Settled(0);
    frail.identity.firstNameIndex = 12;
    // Ten minutes behind. Losing 1 health in each takes 50 to 40, and a second loss in every
    // minute would take it to 30, hence the two bounds.
    frail.physiology.processedMinutes = 390;
    frail.physiology.health = 50;
    GetGameState()->payload.difficulty = 0;
    Manager().AllVillagersRealtimePhysiologyAndProductivityUpkeep();
    EXPECT_LE(frail.physiology.health, 40); // step 1 may take one more now and then
    EXPECT_GE(frail.physiology.health, 30);

    // Medicine 1: at processed minute 1300 the old-age roll is certain.
    GetFood().food = 1000;
    CVillager& old = Settled(1, 1301);
    // A lag of a single minute, so one roll decides. The first villager is level with its age by
    // now and takes no part in this pass.
    old.physiology.processedMinutes = 1300;
    Manager().AllVillagersRealtimePhysiologyAndProductivityUpkeep();
    EXPECT_EQ(old.physiology.health, 0);
    EXPECT_EQ(old.physiology.causeOfDeath, eDeathOldAge);
}

TEST_F(RealTimeTest, ABirthComesFortyMinutesAfterConceptionAndTheMotherPutsTheBabyDown) {
    CVillager& mother = Settled(0, 441);
    mother.identity.gender = 1;
    mother.physiology.processedMinutes = 440;
    mother.physiology.pregnancyStart = 400;
    mother.physiology.babyCount = 1;
    mother.SetHeldItem(kHeldBaby);
    Manager().AllVillagersRealtimePhysiologyAndProductivityUpkeep();
    EXPECT_TRUE(mother.physiology.IsPregnant()); // processed 440 is not past 440
    // The pass above left 441 minutes processed. One more minute now starts past 400 + 40, and the
    // birth happens.
    mother.identity.age = 442;
    Manager().AllVillagersRealtimePhysiologyAndProductivityUpkeep();
    EXPECT_FALSE(mother.physiology.IsPregnant());
    EXPECT_EQ(mother.physiology.babyCount, 0);
    EXPECT_EQ(mother.GetHeldItem(), kHeldNothing);
    ASSERT_TRUE(Slot(1).IsLiving());
    EXPECT_EQ(Slot(1).identity.age, 40);
}

// The mother is in slot 0; the pregnancy ends whatever the room.
class BirthTest : public RealTimeTest {
protected:
    // The lag is how far the processed minutes trail the age of 500; a negative one puts them
    // ahead of it. GiveBirth is called directly, so the pregnancy's length plays no part.
    CVillager& Mother(int32_t babies, int32_t lag) {
        CVillager& m = Settled(0, 500);
        m.identity.gender = 1;
        m.physiology.processedMinutes = 500 - lag;
        m.physiology.pregnancyStart = 100;
        m.physiology.babyCount = babies;
        return m;
    }
    // Adds both counters, so a test need not know the gender of a baby.
    int64_t Births() {
        return progression_.progress[eAchievementSnipsSnails] +
               progression_.progress[eAchievementSugarSpice];
    }
};

// Slots 0, 1 and 3 are taken, so the twins go to 2 and 4. A mother 30 minutes behind sets their
// stamps back 30 * 360 = 10800 s, and the next ageing turns that into 30 minutes: 40 + 30 = 70.
TEST_F(BirthTest, TwinsTakeTheLowestFreeSlotsAndCatchUpTheMothersLag) {
    CVillager& mother = Mother(2, 30);
    Settled(1);
    Settled(3);
    Manager().GiveBirth(mother);
    for (int32_t slot : {2, 4}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(Slot(slot).IsLiving());
        EXPECT_EQ(Slot(slot).identity.age, 40);
        EXPECT_EQ(Slot(slot).physiology.ageingStamp, Now() - 30u * 6 * 60);
    }
    EXPECT_FALSE(Slot(5).IsActive());
    EXPECT_EQ(Births(), 2);
    EXPECT_FALSE(mother.physiology.IsPregnant());
    // The next ageing gives each twin the mother's 30 minutes.
    Manager().AllVillagersRealtimeAgeUpkeep();
    EXPECT_EQ(Slot(2).identity.age, 70);
}

TEST_F(BirthTest, BabiesWithoutASlotAreLost) {
    struct Case {
        const char* name;
        int32_t babies;
        int32_t freeSlots;
        int64_t born;
    } cases[] = {{"triplets, one free slot", 3, 1, 1}, {"a baby, no free slot", 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().Init();
        // Births reads running totals, so those of the previous case have to go.
        progression_.progress.clear();
        CVillager& mother = Mother(c.babies, 0);
        // Slot 0 is the mother's. The loop fills the slots after it and leaves the last freeSlots
        // empty.
        for (int32_t i = 1; i < kVillagerSlots - c.freeSlots; ++i)
            Settled(i);
        Manager().GiveBirth(mother);
        EXPECT_EQ(Births(), c.born);
        EXPECT_FALSE(mother.physiology.IsPregnant());
        EXPECT_EQ(mother.physiology.babyCount, 0);
    }
}

// A lag of -50 would put the stamp ahead of the clock, so it is held at now. A lag of 1000000
// minutes reaches back 360 million seconds, far before the clock's start, and stops at 1, because
// 0 would mean never aged.
TEST_F(BirthTest, ABabysSetBackStampNeverLandsAtZeroOrInTheFuture) {
    struct Case {
        int32_t lag;
        uint32_t stamp;
    } cases[] = {{-50, 0 /* now */}, {1000000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lag);
        Manager().Init();
        CVillager& mother = Mother(1, c.lag);
        Manager().GiveBirth(mother);
        ASSERT_TRUE(Slot(1).IsLiving());
        EXPECT_EQ(Slot(1).physiology.ageingStamp, c.stamp == 0 ? Now() : c.stamp);
    }
}

// The rows come in pairs around a limit: one member below it the tribe may grow, at the limit it
// may not. With three huts, two collections allow 100, three 105 and four 115. With no collection
// the limit is 10 without a hut and 17 with one, and two huts are not enough for 99 members even
// with two collections.
TEST_F(RealTimeTest, ThePopulationLimitGrowsWithTheCollectionsAndTheHutsGateIt) {
    struct Case {
        int32_t collections;
        int32_t huts;
        int32_t members;
        bool grows;
    } cases[] = {
        {2, 3, 99, true},   {2, 3, 100, false}, {2, 2, 99, false},  {3, 3, 104, true},
        {3, 3, 105, false}, {4, 3, 114, true},  {4, 3, 115, false}, {0, 0, 9, true},
        {0, 0, 10, false},  {0, 1, 16, true},   {0, 1, 17, false},
    };
    const int32_t pieces[] = {70, 82, 94, 106};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collections << " collections, " << c.huts << " huts, "
                                        << c.members << " members");
        // Empties the slots; members left from the previous row would otherwise add to this one's
        // count.
        Manager().Init();
        actions_.complete.clear();
        progression_.complete.clear();
        for (int32_t i = 0; i < c.collections; ++i)
            actions_.complete.insert(pieces[i]);
        for (int32_t i = 0; i < c.huts; ++i)
            progression_.complete.insert(ePuzzleHut1 + i);
        for (int32_t i = 0; i < c.members; ++i)
            Settled(i);
        EXPECT_EQ(Manager().CanGrowPopulation(), c.grows);
    }
}

// The mother, her two unborn babies and the other villager make 4, so births on the way already
// take up room.
TEST_F(RealTimeTest, APregnantWomanCountsWithHerBabies) {
    CVillager& m = Settled(0);
    m.physiology.pregnancyStart = 10;
    m.physiology.babyCount = 2;
    Settled(1);
    EXPECT_EQ(Manager().CountPopulation(), 4);
}

// The answer is the gender in short supply: 5 men and 2 women give 1, 1 man and 4 women give 0. A
// tie gives 1 in a tribe of four or an empty one, but 3 and 3 give -1, which names neither gender.
TEST_F(RealTimeTest, TheNewbornsGenderEvensOutASmallTribe) {
    struct Case {
        int32_t males;
        int32_t females;
        int32_t answer;
    } cases[] = {{3, 3, -1}, {5, 2, 1}, {1, 4, 0}, {2, 2, 1}, {0, 0, 1}, {2, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.males << " men, " << c.females << " women");
        Manager().Init();
        int32_t slot = 0;
        for (int32_t i = 0; i < c.males; ++i)
            Settled(slot++).identity.gender = 0;
        for (int32_t i = 0; i < c.females; ++i)
            Settled(slot++).identity.gender = 1;
        EXPECT_EQ(Manager().ChooseNewbornGender(), c.answer);
    }
}

} // namespace
