#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/mwk_random.h"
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
        gNow = 1000;
        SeedRandom(7);
        weather.SetClock(FakeNow);
        weather.Reset();
        SetWeatherLinks(&links);
    }
    void TearDown() override { SetWeatherLinks(nullptr); }

    void RunTo(int t) {
        for (; gNow <= t; ++gNow)
            weather.Update();
        gNow = t;
    }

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
    const Case cases[] = {
        {1000, 0.0f, 0.0f}, {1015, 0.5f, 0.15f}, {1030, 1.0f, 0.3f}, {1031, 1.0f, 0.3f}};
    for (const Case& c : cases) {
        gNow = c.at;
        weather.Update();
        EXPECT_NEAR(weather.GetIntensity(), c.intensity, 0.04f) << c.at;
        EXPECT_NEAR(weather.GetDarkness(), c.darkness, 0.01f) << c.at;
    }
    RunTo(change - 15); // the fade-out begins 29 seconds before the change
    EXPECT_NEAR(weather.GetIntensity(), 15.0f / 29.0f, 1e-4f);
    EXPECT_NEAR(weather.GetDarkness(), 0.3f, 1e-6f);
    RunTo(change);
    EXPECT_NEAR(weather.GetIntensity(), 0.0f, 1e-6f);
    EXPECT_EQ(weather.GetType(), 2);
    gNow = change + 1;
    weather.Update();
    EXPECT_EQ(weather.GetType(), 0); // sunny follows any other weather
}

TEST_F(WeatherTest, RainWetsTheIslandAndSendsVillagersToShelter) {
    weather.SetWeather(2);
    struct Case {
        int seconds;
        int wetness;
        bool sheltering;
    };
    const Case cases[] = {
        {36, 30, false}, {37, 30, false}, {38, 31, true}, {120, 100, true}, {150, 100, true}};
    for (const Case& c : cases) {
        links.switches.clear();
        gNow = 1000 + c.seconds;
        weather.Update();
        EXPECT_EQ(weather.GetWetness(), c.wetness) << c.seconds;
        const std::vector<std::pair<int, int>> shelter{{66, 68}, {27, 68}, {0, 68}};
        EXPECT_EQ(links.switches == shelter, c.sheltering) << c.seconds;
    }
}

TEST_F(WeatherTest, TheIslandDriesInFourMinutesAndRainEndsSheltering) {
    weather.SetWeather(2);
    weather.SetWetness(100);
    const int change = weather.GetNextChange();
    links.switches.clear();
    RunTo(change + 1);
    const std::vector<std::pair<int, int>> release{{36, 0}, {68, 0}, {88, 0}};
    ASSERT_GE(links.switches.size(), 3u);
    const std::vector<std::pair<int, int>> last(links.switches.end() - 3, links.switches.end());
    EXPECT_EQ(last, release);
    EXPECT_EQ(weather.GetType(), 0);
    gNow = change + 1 + 120;
    weather.Update();
    EXPECT_EQ(weather.GetWetness(), 50);
    gNow = change + 1 + 240;
    weather.Update();
    EXPECT_EQ(weather.GetWetness(), 0);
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
    EXPECT_EQ(weather.GetForcedNext(), -1);
    RunTo(weather.GetNextChange() + 1);
    EXPECT_EQ(weather.GetType(), 0);
}

TEST_F(WeatherTest, ZeroLengthFadeGivesTheTargetAtOnce) {
    weather.SetWeather(3);
    weather.FadeIntensity(0.25f, 0);
    weather.Update();
    EXPECT_FLOAT_EQ(weather.GetIntensity(), 0.25f);
    EXPECT_FLOAT_EQ(weather.GetDarkness(), 0.3f);
}

TEST(WeatherClock, TypeFromMinuteSkipsTheAvoidedType) {
    EXPECT_EQ(CWeather::TypeFromMinute(42, 0), 2);
    EXPECT_EQ(CWeather::TypeFromMinute(40, 0), 1);
    EXPECT_EQ(CWeather::TypeFromMinute(44, 4), 0);
}

} // namespace
