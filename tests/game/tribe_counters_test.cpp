// Food, tech points, statistics and technology levels.
#include <gtest/gtest.h>

#include <vector>

#include "core_fakes.h"
#include "engine/mwk_saved_file.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"

namespace {

// The counters, statistics and tech levels under test are globals reached through getters, so the
// fixture resets them all before a test and points the progression services at its own fake.
class CountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetFood().Reset();
        GetTechPoints().Reset();
        ClearStatistics();
        ResetTechLevels();
        // A fresh fake drops the recorded progress and tips, which matters because a test may call
        // SetUp again in mid-run.
        progression_ = FakeProgression();
        SetProgressionServices(&progression_);
    }
    // The fake dies with the fixture, so the global pointer to it has to go first.
    void TearDown() override { SetProgressionServices(nullptr); }
    // Levels count from 1, so reaching level 3 takes two raises after the reset.
    void SetFoodMastery(int level) {
        ResetTechLevels();
        for (int i = 1; i < level; ++i)
            RaiseTechLevel(eTechFoodMastery);
    }
    long long Progress(int trophy) { return progression_.progress[trophy]; }
    int Queued(int tip) { return progression_.queuedTips[tip]; }
    FakeProgression progression_;
};

TEST_F(CountersTest, FoodGainsAreBoostedByFoodMastery) {
    struct Case {
        // The expected gains are half as much again at level 2, rounded down (5 gives 7, 1 gives
        // 1), and double at level 3.
        int level, gain, added;
    } cases[] = {{1, 5, 5}, {2, 5, 7}, {3, 5, 10}, {2, 1, 1}, {3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 100 + c.gain);
        // All cases share one fixture; without this reset the food of one case would add to the 60
        // the next expects.
        SetUp();
        SetFoodMastery(c.level);
        AdjustFood(c.gain);
        EXPECT_EQ(GetFood().food, 60 + c.added);
        // These trophies advance by the boosted amount, not by the gain passed in.
        for (int trophy = 0; trophy <= 3; ++trophy)
            EXPECT_EQ(Progress(trophy), c.added);
        EXPECT_EQ(Progress(4), 0);
    }
}

TEST_F(CountersTest, FoodLossesStopAtZeroAndCountNothing) {
    AdjustFood(-100);
    EXPECT_EQ(GetFood().food, 0);
    EXPECT_EQ(Progress(0), 0);
}

TEST_F(CountersTest, FoodAbove2000QueuesTheFoodTip) {
    // A reset leaves 60 food and no mastery boost, so this lands on 2000, which is not yet enough
    // for the tip.
    AdjustFood(1940);
    EXPECT_EQ(Queued(741), 0); // exactly 2000
    AdjustFood(1);
    EXPECT_EQ(Queued(741), 1);
    AdjustFood(5); // asked again: the tips refuse one already shown
    EXPECT_EQ(Queued(741), 2);
}

TEST_F(CountersTest, FoodSaturatesInsteadOfWrapping) {
    // One below the maximum, so that adding 10 would overflow a signed 32-bit sum.
    GetFood().food = INT32_MAX - 1;
    AdjustFood(10);
    EXPECT_EQ(GetFood().food, INT32_MAX);
}

TEST_F(CountersTest, TechPointGainsCountAsEarned) {
    EXPECT_EQ(GetStatistics().techpoints_earned, 99); // as a new game shows it
    // Both the points and the earned total go from 99 to 349.
    AdjustTechPoints(250);
    EXPECT_EQ(GetTechPoints().points, 349);
    EXPECT_EQ(GetStatistics().techpoints_earned, 349);
    for (int trophy = 4; trophy <= 7; ++trophy)
        EXPECT_EQ(Progress(trophy), 250);
    EXPECT_EQ(Progress(3), 0);
    // Writing the field directly bypasses the statistics; the loss that follows stops at 0 and
    // takes nothing off the earned total.
    GetTechPoints().points = 3000;
    AdjustTechPoints(-5000);
    EXPECT_EQ(GetTechPoints().points, 0);
    EXPECT_EQ(GetStatistics().techpoints_earned, 349);
}

TEST_F(CountersTest, NegativeStoresAreRefusedByTheirLoads) {
    uint8_t block[4];
    mwkPutI32(block, -1);
    GetFood().food = 123;
    EXPECT_FALSE(GetFood().Load(block));
    EXPECT_EQ(GetFood().food, 123);
    EXPECT_FALSE(GetTechPoints().Load(block));
    EXPECT_EQ(GetTechPoints().points, 99);
    // Zero is the lowest value a load accepts.
    mwkPutI32(block, 0);
    EXPECT_TRUE(GetFood().Load(block));
    EXPECT_EQ(GetFood().food, 0);
    ASSERT_TRUE(GetTechPoints().Save(block));
    EXPECT_EQ(mwkGetI32(block), 99);
}

TEST_F(CountersTest, StatisticsBlockLayout) {
    CStatistics& s = GetStatistics();
    s.SetStartTime(11);
    // The earned total starts at 99, so this makes the 100 expected in the second slot.
    s.AddTechPointsEarned(1);
    s.AddBabiesMade(3);
    s.AddPeopleCured(5);
    s.AddCrabsFound(6);
    s.SetPeakPopulation(7);
    s.SetOldestVillager(9);
    s.AddEventCount(10);
    s.AddTwinsBirthed(11);
    s.AddTripletsBirthed(12);
    // This byte must not reach the saved block, whose bytes from 48 on are expected to be zero.
    s.uploadArea[0] = 0xEE;
    // The filler exposes any byte the save leaves unwritten.
    std::vector<uint8_t> block(kStatisticsSize, 0xCC);
    ASSERT_TRUE(SaveStatistics(block.data()));
    const int32_t expected[12] = {11, 100, 3, 0, 5, 6, 7, 0, 9, 10, 11, 12};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(mwkGetI32(block.data() + 4 * i), expected[i]) << i;
    for (int i = 48; i < kStatisticsSize; ++i)
        EXPECT_EQ(block[i], 0) << i;

    ClearStatistics();
    EXPECT_EQ(s.uploadArea[0], 0);
    EXPECT_EQ(s.techpoints_earned, 99);
    block[100] = 0x5A; // kept as it came
    ASSERT_TRUE(LoadStatistics(block.data()));
    EXPECT_EQ(s.GetEventCount(), 10);
    std::vector<uint8_t> again(kStatisticsSize);
    SaveStatistics(again.data());
    EXPECT_EQ(again, block);
}

// Keeps calls in arrival order, so a test can compare their sequence as well as their content.
class RecordingListener : public CTechLevelListener {
public:
    void OnTechLevelRaised(int branch, int level) override { calls.push_back({branch, level}); }
    std::vector<std::pair<int, int>> calls;
};

TEST_F(CountersTest, TechLevelPricesByBranchAndLevel) {
    // One row per branch, indexed by level - 1: branch 0 asks 8000 at level 1. At level 3 there is
    // nothing left to buy, so the price is 0.
    const int cost[6][3] = {{8000, 70000, 0}, {5000, 50000, 0}, {4000, 35000, 0},
                            {5000, 65000, 0}, {3000, 40000, 0}, {3000, 60000, 0}};
    for (int b = 0; b < kTechBranchCount; ++b) {
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(GetTechLevel(b), level);
            EXPECT_EQ(GetTechLevelCost(b), cost[b][level - 1]) << b << " " << level;
            RaiseTechLevel(b);
        }
        EXPECT_EQ(GetTechLevel(b), 3); // the fourth raise does nothing
    }
}

TEST_F(CountersTest, RaisesAndLoadsCallTheListenersForEveryStep) {
    RecordingListener listener;
    GetTechLevels().AddListener(&listener);
    RaiseTechLevel(eTechMedicine);
    uint8_t block[kTechLevelsBlockSize];
    for (int b = 0; b < kTechBranchCount; ++b)
        mwkPutI32(block + 4 * b, 1);
    mwkPutI32(block, 3);
    ResetTechLevels(); // silent
    ASSERT_TRUE(LoadTechLevels(block));
    // The listener is a local, so the global levels must let go of it before the test returns.
    GetTechLevels().RemoveListener(&listener);
    // The raise gives the first pair. The load then takes branch 0 from 1 to 3 and reports both
    // steps; branches loaded at 1 report nothing.
    std::vector<std::pair<int, int>> expected = {{1, 2}, {0, 2}, {0, 3}};
    EXPECT_EQ(listener.calls, expected);
    EXPECT_EQ(GetTechLevel(eTechScience), 3);
}

TEST_F(CountersTest, TechLevelLoadsRefuseOutOfRangeAndNeverKeepAnotherTribesLevels) {
    uint8_t block[kTechLevelsBlockSize];
    for (int b = 0; b < kTechBranchCount; ++b)
        mwkPutI32(block + 4 * b, 2);
    // Offset 20 is the sixth branch, so five valid levels precede the bad one. Science staying at
    // 1 shows that none of them was applied.
    mwkPutI32(block + 20, 4);
    RaiseTechLevel(eTechLearning);
    EXPECT_FALSE(LoadTechLevels(block));
    EXPECT_EQ(GetTechLevel(eTechLearning), 2);
    EXPECT_EQ(GetTechLevel(eTechScience), 1);
    mwkPutI32(block + 20, 0);
    EXPECT_FALSE(CTechLevels::Check(block));

    // Dendrology is now at 3, so the next load has to lower a level, not just raise some.
    for (int i = 0; i < 2; ++i)
        RaiseTechLevel(eTechDendrology);
    for (int b = 0; b < kTechBranchCount; ++b)
        mwkPutI32(block + 4 * b, 1);
    ASSERT_TRUE(LoadTechLevels(block));
    for (int b = 0; b < kTechBranchCount; ++b)
        EXPECT_EQ(GetTechLevel(b), 1) << b;
}

// The sixth listener is not taken on: one raise reaches the fifth but not the sixth.
TEST_F(CountersTest, AtMostFiveListeners) {
    RecordingListener listeners[6];
    for (auto& l : listeners)
        GetTechLevels().AddListener(&l);
    RaiseTechLevel(eTechScience);
    for (auto& l : listeners)
        GetTechLevels().RemoveListener(&l);
    EXPECT_EQ(listeners[4].calls.size(), 1u);
    EXPECT_TRUE(listeners[5].calls.empty());
}

} // namespace
