// The soak run's arithmetic: nearest-rank percentiles of the frame-time histogram, and the rule
// that calls a series of per-period readings a leak.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/soak/soak_stats.h"

namespace {

using soak::FrameTimeHistogram;
using soak::KeepsGrowing;
using soak::RisesBeyond;

// Checks the soak run's arithmetic on short series whose answers can be worked out by hand. Frame
// times go through a fresh histogram and are read back as percentiles, count and slowest. The leak
// rules take a plain series of readings, oldest first: one asks for a rise in each period after
// the warm-up, the other compares the two ends of the run. The final check shows a leak that the
// first rule misses and the second catches.
FrameTimeHistogram Of(const std::vector<int64_t>& micros) {
    FrameTimeHistogram h;
    for (int64_t m : micros)
        h.Add(m);
    return h;
}

// In this series the value k has rank k, so an expected percentile is simply the rank it should
// pick.
std::vector<int64_t> OneToN(int64_t n) {
    std::vector<int64_t> v;
    for (int64_t k = 1; k <= n; ++k)
        v.push_back(k);
    return v;
}

TEST(SoakFrameTimes, PercentilesAreNearestRank) {
    // Lies past the last bucket whatever the number of buckets, so no bucket can give this value
    // back. The histogram has to remember the slowest time separately.
    constexpr int64_t kOver = FrameTimeHistogram::kBuckets + 12345;
    struct Case {
        const char* what;
        std::vector<int64_t> samples;
        double fraction;
        int64_t expected;
    } cases[] = {
        {"no frames", {}, 0.5, 0},
        {"one frame is every percentile", {7}, 0.99, 7},
        {"median of 1..100 is the 50th", OneToN(100), 0.5, 50},
        {"p99 of 1..100 is the 99th", OneToN(100), 0.99, 99},
        {"median of 1..101 rounds the rank up", OneToN(101), 0.5, 51},
        {"p99 of 1..1000 is the 990th", OneToN(1000), 0.99, 990},
        {"the whole range is the slowest", OneToN(100), 1.0, 100},
        {"order of arrival does not matter", {9, 1, 5, 3, 7}, 0.5, 5},
        {"a negative time counts as 0", {-4, 2, 2}, 0.3, 0},
        {"slower than the buckets answers the slowest itself", {1, 2, kOver}, 1.0, kOver},
        {"a slow outlier leaves the median alone", {1, 2, kOver}, 0.5, 2},
    };
    // The rank is the fraction times the count, rounded up. For 101 samples the median is 50.5, so
    // rank 51. For -4, 2, 2 at 0.3 it is 0.9, so rank 1, which is the negative time counted as 0.
    for (const Case& c : cases)
        EXPECT_EQ(Of(c.samples).Percentile(c.fraction), c.expected) << c.what;
}

TEST(SoakFrameTimes, ClearForgetsTheFramesAndTheSlowest) {
    FrameTimeHistogram h = Of({3, 900, 250000});
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.Slowest(), 250000);
    h.Clear();
    EXPECT_EQ(h.Count(), 0);
    EXPECT_EQ(h.Percentile(0.99), 0);
    // Smaller than the times before the clear, so a slowest value left over from them would show
    // up as 250000.
    h.Add(4);
    EXPECT_EQ(h.Slowest(), 4);
    EXPECT_EQ(h.Percentile(0.5), 4);
}

TEST(SoakGrowth, RisingEveryPeriodAfterTheWarmUp) {
    // The first reading is warm-up and is skipped. The tolerance applies to the rise from the
    // second reading to the last, not to each step: 103 - 100 = 3 is above 2, while 102 - 100 = 2
    // is not. A last reading at the cap counts as growth by itself, even with two readings; a cap
    // of 0 turns that off.
    struct Case {
        const char* what;
        std::vector<int64_t> readings;
        int64_t tolerance;
        int64_t cap;
        bool expected;
    } cases[] = {
        {"no readings", {}, 0, 0, false},
        {"two readings are too few", {1, 9}, 0, 0, false},
        {"rising from the second on", {1, 5, 6, 7}, 0, 0, true},
        {"the warm-up above the rest does not count", {90, 5, 6, 7}, 0, 0, true},
        {"a flat period breaks the rise", {1, 5, 5, 7}, 0, 0, false},
        {"a fall at the end breaks the rise", {1, 5, 7, 6}, 0, 0, false},
        {"steady", {4, 4, 4, 4}, 0, 0, false},
        {"a rise no more than the tolerance", {0, 100, 101, 102}, 2, 0, false},
        {"a rise above the tolerance", {0, 100, 101, 103}, 2, 0, true},
        {"full in the last period", {3, 36}, 0, 36, true},
        {"full once, then free again", {36, 36, 10}, 0, 36, false},
        {"no cap: a high reading alone is no growth", {3, 36}, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepsGrowing(c.readings, c.tolerance, c.cap), c.expected) << c.what;
}

// However long the run, at least four periods: two hours of the default hour-long period make
// four of half an hour.
TEST(SoakPeriods, AnyRunHasAtLeastFour) {
    const int64_t hour = 3600 * 30;
    EXPECT_EQ(soak::PeriodFrames(hour, 4 * hour, 4), hour);
    EXPECT_EQ(soak::PeriodFrames(hour, 2 * hour, 4), hour / 2);
    EXPECT_EQ(soak::PeriodFrames(hour, 10 * hour, 4), hour);
    // A quarter of 3 frames is 0 in whole numbers; it is raised to 1 so that dividing a run by its
    // period stays possible.
    EXPECT_EQ(soak::PeriodFrames(hour, 3, 4), 1); // never none
    for (int64_t total : {int64_t{4}, hour / 7, 2 * hour, 5 * hour + 11})
        EXPECT_GE(total / soak::PeriodFrames(hour, total, 4), 4) << total;
}

// The whole run's rise catches what the period-over-period rule lets through.
TEST(SoakGrowth, RisingOverTheWholeRun) {
    // Only the last reading minus the first counts, and it must exceed the bound of 8: 18 - 10 = 8
    // passes as steady, 19 - 10 = 9 does not. The peak of 40 is ignored because the run ends at
    // 11.
    struct Case {
        const char* what;
        std::vector<int64_t> readings;
        bool expected;
    } cases[] = {
        {"no readings", {}, false},
        {"one reading", {50}, false},
        {"a leak with one flat period", {10, 20, 20, 30}, true},
        {"a rise of exactly the bound", {10, 12, 15, 18}, false},
        {"one more", {10, 12, 15, 19}, true},
        {"up and back down", {10, 40, 12, 11}, false},
        {"falling", {30, 20, 10, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RisesBeyond(c.readings, 8), c.expected) << c.what;
    EXPECT_FALSE(KeepsGrowing({10, 20, 20, 30}, 0)); // the rule alone misses that leak
}

} // namespace
