/*
 * Runs the weather on a hand-set game clock and checks what a player would see of it: fades,
 * wetness, shelter switches, forced weathers and the choice of the next type. The fixture's tests
 * share gNow, which the weather reads through FakeNow, so a test moves time first and then calls
 * Update. Switches sent to the villagers land in a recording list. Several tests repeat their
 * steps at extreme game times to show that the arithmetic does not overflow there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/mwk_random.h"
#include "platform/clock.h"
#include "world/weather.h"

namespace {

int gNow = 0;
int FakeNow() {
    return gNow;
}

struct RecordingLinks final : CWeatherLinks {
    std::vector<std::pair<int, int>> switches;
    void SwitchBehavior(int32_t from, int32_t to) override { switches.emplace_back(from, to); }
};

class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetClock(&clock_); // the reset's type may come from the calendar
        gNow = 1000;
        SeedRandom(7);
        weather.SetClock(FakeNow);
        // The random seed and the clock must be in place first, since the reset draws random
        // numbers and may read the calendar.
        weather.Reset();
        SetWeatherLinks(&links);
    }
    // Both pointers lead to members of this fixture, so they are cleared before those members are
    // destroyed.
    void TearDown() override {
        SetWeatherLinks(nullptr);
        plat::SetClock(nullptr);
    }

    // Updates once for each second from gNow up to and including t, so no step of a fade or a
    // schedule is skipped. t must be below INT32_MAX, because the loop counts one past it.
    void RunTo(int t) {
        for (; gNow <= t; ++gNow)
            weather.Update();
        // The loop leaves gNow at t + 1; this puts the clock back on the second last updated.
        gNow = t;
    }

    plat::ManualClock clock_;
    CWeather weather;
    RecordingLinks links;
};

TEST_F(WeatherTest, RainRampsInAndOutOverThirtySeconds) {
    weather.SetWeather(2);
    const int change = weather.GetNextChange();
    ASSERT_GE(change - 1000, 180);
    ASSERT_LE(change - 1000, 359);
    struct Case {
        int at;
        float intensity;
        float darkness;
    };
    // Fifteen of the thirty seconds give half of each value: 0.5 of the intensity and 0.15 of the
    // 0.3 darkness. The clock jumps between rows, so the values must follow from the time and not
    // from the number of updates.
    const Case cases[] = {
        {1000, 0.0f, 0.0f}, {1015, 0.5f, 0.15f}, {1030, 1.0f, 0.3f}, {1031, 1.0f, 0.3f}};
    for (const Case& c : cases) {
        gNow = c.at;
        weather.Update();
        // The tolerance of 0.04 lets the ramp be one second off, as a second is worth about 0.033.
        EXPECT_NEAR(weather.GetIntensity(), c.intensity, 0.04f) << c.at;
        EXPECT_NEAR(weather.GetDarkness(), c.darkness, 0.01f) << c.at;
    }
    RunTo(change - 15); // the fade-out begins 29 seconds before the change
    EXPECT_NEAR(weather.GetIntensity(), 15.0f / 29.0f, 1e-4f);
    EXPECT_NEAR(weather.GetDarkness(), 0.3f, 1e-6f);
    // The old weather still holds in the second of the change itself; the switch comes one second
    // later.
    RunTo(change);
    EXPECT_NEAR(weather.GetIntensity(), 0.0f, 1e-6f);
    EXPECT_EQ(weather.GetType(), 2);
    gNow = change + 1;
    weather.Update();
    EXPECT_EQ(weather.GetType(), 0); // sunny follows any other weather
}

// Game times of a new tribe, of a 30-year-old one, near the clock's end and below 0 (a loaded
// clock may hold anything): the weather's arithmetic gives the same at each.
constexpr int kThirtyYears = 30 * 365 * 24 * 3600;
// The third base leaves room for the longest offset used with it, 150 seconds, without overflow.
const int kBases[] = {1000, kThirtyYears, INT32_MAX - 400, INT32_MIN + 10};

TEST_F(WeatherTest, RainWetsTheIslandAndSendsVillagersToShelter) {
    for (const int base : kBases) {
        SCOPED_TRACE("game time " + std::to_string(base));
        gNow = base;
        weather.SetWeather(2);
        weather.SetWetness(0);
        struct Case {
            int seconds;
            int wetness;
            bool sheltering;
        };
        // Wetness grows by 100 in 120 seconds and is cut to a whole number: 37 seconds give 30.8,
        // so 30, and 38 give 31.6, so 31. Shelter is sought only above 30, and at 150 seconds the
        // value stays capped at 100.
        const Case cases[] = {
            {36, 30, false}, {37, 30, false}, {38, 31, true}, {120, 100, true}, {150, 100, true}};
        for (const Case& c : cases) {
            // Each row must see the switches of its own update alone.
            links.switches.clear();
            gNow = base + c.seconds;
            weather.Update();
            EXPECT_EQ(weather.GetWetness(), c.wetness) << c.seconds;
            const std::vector<std::pair<int, int>> shelter{{66, 68}, {27, 68}, {0, 68}};
            EXPECT_EQ(links.switches == shelter, c.sheltering) << c.seconds;
        }
    }
}

TEST_F(WeatherTest, TheIslandDriesInFourMinutesAndRainEndsSheltering) {
    // The base near the clock's end is left out: the change comes at least 180 seconds on and the
    // drying takes 241 more, which is past the 400 seconds left there.
    for (const int base : {1000, kThirtyYears, INT32_MIN + 10}) {
        SCOPED_TRACE("game time " + std::to_string(base));
        gNow = base;
        weather.SetWeather(2);
        weather.SetWetness(100);
        const int change = weather.GetNextChange();
        links.switches.clear();
        RunTo(change + 1);
        // The rain's own updates record shelter switches on the way, so only the last three
        // entries, those of the switch to sun, are compared.
        const std::vector<std::pair<int, int>> release{{36, 0}, {68, 0}, {88, 0}};
        // Without three entries the iterator end() - 3 below would be invalid.
        ASSERT_GE(links.switches.size(), 3u);
        const std::vector<std::pair<int, int>> last(links.switches.end() - 3, links.switches.end());
        EXPECT_EQ(last, release);
        EXPECT_EQ(weather.GetType(), 0);
        // Drying takes 240 seconds from 100 to 0, so half of that time leaves 50.
        gNow = change + 1 + 120;
        weather.Update();
        EXPECT_EQ(weather.GetWetness(), 50);
        gNow = change + 1 + 240;
        weather.Update();
        EXPECT_EQ(weather.GetWetness(), 0);
    }
}

// A weather that has not switched since the program started counts its wetness and fades
// from game time 0, however old the loaded tribe is.
TEST(WeatherAge, AnOldTribesFirstUpdateIsDryAndCalm) {
    for (const int now : {kThirtyYears, INT32_MAX}) {
        // A new object each round, since one that has already switched would no longer count from
        // 0.
        CWeather weather;
        gNow = now;
        weather.SetClock(FakeNow);
        weather.Update();
        EXPECT_EQ(weather.GetWetness(), 0) << now;
        EXPECT_EQ(weather.GetType(), 0) << now;
        EXPECT_EQ(weather.GetIntensity(), 0.0f) << now;
        weather.ForceNext(2);
        EXPECT_EQ(weather.GetNextChange(), now == INT32_MAX ? INT32_MAX : now + 30) << now;
    }
}

// Near the clock's end the next change cannot come later than the clock can count.
TEST_F(WeatherTest, SchedulesStopAtTheClocksEnd) {
    gNow = INT32_MAX - 100;
    weather.SetWeather(0);
    EXPECT_EQ(weather.GetNextChange(), INT32_MAX);
    weather.SetWeather(4);
    EXPECT_EQ(weather.GetNextChange(), INT32_MAX);
    EXPECT_GE(weather.GetNextFlute(), INT32_MAX - 40);
    // A switch needs a time later than the scheduled change, and no time is later than INT32_MAX,
    // so the fog stays.
    gNow = INT32_MAX;
    weather.Update();
    EXPECT_EQ(weather.GetType(), 4);
}

TEST_F(WeatherTest, ForcedFogComesThirtySecondsLaterThenSunAgain) {
    weather.SetWeather(0);
    weather.ForceNext(4);
    EXPECT_EQ(weather.GetNextChange(), 1030);
    RunTo(1030);
    EXPECT_EQ(weather.GetType(), 0);
    gNow = 1031;
    weather.Update();
    EXPECT_EQ(weather.GetType(), 4);
    // The forced type is used up by the switch, so the change after it follows the normal rule
    // again.
    EXPECT_EQ(weather.GetForcedNext(), -1);
    RunTo(weather.GetNextChange() + 1);
    EXPECT_EQ(weather.GetType(), 0);
}

TEST_F(WeatherTest, ZeroLengthFadeGivesTheTargetAtOnce) {
    weather.SetWeather(3);
    weather.FadeIntensity(0.25f, 0);
    weather.Update();
    EXPECT_FLOAT_EQ(weather.GetIntensity(), 0.25f);
    // The darkness reaches its full 0.3 although the intensity stops at 0.25.
    EXPECT_FLOAT_EQ(weather.GetDarkness(), 0.3f);
}

// A reset gives the weather a fresh start, the last fade's times too, whatever ran before.
TEST_F(WeatherTest, AResetWeatherIsAFreshOne) {
    CWeather fresh;
    fresh.SetClock(FakeNow);
    for (const int seed : {1, 2, 3, 4, 5, 6}) { // both ways of the reset's first draw
        weather.SetWeather(3);
        weather.FadeIntensity(0.75f, 40);
        RunTo(gNow + 5);
        SeedRandom(seed);
        weather.Reset();
        // Seeding again gives the second reset the same draws as the first; otherwise the dumps
        // would differ by chance.
        SeedRandom(seed);
        fresh.Reset();
        EXPECT_EQ(weather.Dump(), fresh.Dump()) << seed;
    }
}

// The calendar's minute comes from the installed clock, never from the machine's.
TEST(WeatherClock, TypeFromClockReadsTheInstalledCalendar) {
    const char* zone = std::getenv("TZ");
    // Copied because setenv may overwrite the text that getenv points to. Afterwards zone only
    // tells whether TZ was set.
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    plat::ManualClock clock;
    plat::SetClock(&clock);
    // 1700000000 is 22:13:20 UTC.
    const struct {
        int64_t calendar;
        // The rows fall on minutes 42, 40, 13 and 13 of the hour; the last is an hour after the
        // third and has to give the same type.
        int type;
    } cases[] = {{1700000000 + 29 * 60 - 20, 2},
                 {1700000000 + 27 * 60 - 20, 1},
                 {1700000000, 3},
                 {1700000000 + 3600, 3}};
    for (const auto& c : cases) {
        clock.SetCalendarBase(c.calendar);
        EXPECT_EQ(CWeather::TypeFromClock(0), c.type) << c.calendar;
    }
    plat::SetClock(nullptr);
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The rows fit the minute modulo 5, moved on by one when it hits the avoided type: 40 gives 0,
// which is avoided, so 1; 44 gives 4, which wraps round to 0.
TEST(WeatherClock, TypeFromMinuteSkipsTheAvoidedType) {
    EXPECT_EQ(CWeather::TypeFromMinute(42, 0), 2);
    EXPECT_EQ(CWeather::TypeFromMinute(40, 0), 1);
    EXPECT_EQ(CWeather::TypeFromMinute(44, 4), 0);
}

} // namespace
