/*
 * Runs the time functions against a manual clock and a fixed time zone, so results do not depend
 * on when or where the tests run. SetUp saves TZ, switches to UTC and installs the clock; TearDown
 * undoes both, so a test may change TZ itself. Tick values follow the clock's milliseconds, and
 * calendar values its calendar base.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/mwk_time.h"
#include "platform/clock.h"

namespace {

class EventsTime : public ::testing::Test {
protected:
    void SetUp() override {
        // Calendar fields in a fixed zone, so the local answers do not depend on the machine.
        const char* tz = std::getenv("TZ");
        // Copied at once, since setenv may overwrite the string getenv returned. hadTz_ tells an
        // unset TZ from an empty one, as TearDown restores them differently.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        plat::SetClock(&clock);
    }
    void TearDown() override {
        plat::SetClock(nullptr);
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Midday of 15 June of the year: the local year is the same in every zone.
    static int64_t MidJune(int year) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = 5;
        t.tm_mday = 15;
        t.tm_hour = 12;
        return static_cast<int64_t>(timegm(&t));
    }
    plat::ManualClock clock;
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(EventsTime, TicksAndDeadlinesFollowTheInstalledClock) {
    clock.AdvanceMillis(12345);
    EXPECT_EQ(GetTickMs(), 12345u);
    EXPECT_EQ(GetTickHundredths(), 1234u);
    EXPECT_EQ(GetDeadlineMs(500), 12845u);
    SleepMs(55);
    EXPECT_EQ(GetTickMs(), 12400u);
    // The deadline wraps with the 32-bit clock.
    EXPECT_EQ(GetDeadlineMs(0xFFFFFFFFu), 12399u);
}

TEST_F(EventsTime, CalendarSecondsAndFields) {
    clock.SetCalendarBase(MidJune(2023) + 30 * 60 + 59); // 12:30:59 UTC, 15 June 2023
    EXPECT_EQ(GetTimeSeconds(), static_cast<int32_t>(MidJune(2023) + 1859));
    EXPECT_EQ(GetTimeSecondsPlus(-1859), static_cast<int32_t>(MidJune(2023)));
    // Seconds are dropped: 12:30:59 gives 12 + 30 / 60.
    EXPECT_DOUBLE_EQ(GetUtcHourFraction(), 12.5);
    EXPECT_DOUBLE_EQ(GetLocalHourFraction(), 12.5);
    EXPECT_FLOAT_EQ(GetStandardHourFraction(), 12.5f); // UTC has no daylight saving
    // January to May have 151 days in 2023, and 14 more come before the 15th.
    EXPECT_EQ(GetUtcDayOfYear(), 165);                 // 0-based
    EXPECT_EQ(GetLocalDayOfYear(), 165);
    EXPECT_EQ(GetLocalYear(), 2023);
    EXPECT_EQ(GetLocalMonth(), 6);
    EXPECT_EQ(GetLocalDayOfMonth(), 15);
}

TEST_F(EventsTime, StandardHourDropsAnHourUnderDaylightSaving) {
    // POSIX zone strings count west as positive, so -1 is an hour ahead of UTC, and summer time
    // adds another: 12:00 UTC is 14:00.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    clock.SetCalendarBase(MidJune(2023)); // 14:00 summer time
    EXPECT_DOUBLE_EQ(GetLocalHourFraction(), 14.0);
    EXPECT_FLOAT_EQ(GetStandardHourFraction(), 13.0f);
}

TEST_F(EventsTime, DaysInMonthWithTheFourYearRule) {
    const struct {
        int year, month, days;
    } cases[] = {
        {2023, 1, 31}, {2023, 2, 28}, {2023, 3, 31}, {2023, 4, 30},  {2023, 5, 31},  {2023, 6, 30},
        {2023, 7, 31}, {2023, 8, 31}, {2023, 9, 30}, {2023, 10, 31}, {2023, 11, 30}, {2023, 12, 31},
        {2024, 2, 29}, {2100, 2, 29}, {2000, 2, 29}, {2023, 0, 0},   {2023, 13, 0},  {2023, -1, 0},
    };
    for (const auto& c : cases) {
        // The function takes just a month, so the year comes from the clock. 2100 divides by 4 and
        // gets 29 days, with no exception for centuries.
        clock.SetCalendarBase(MidJune(c.year));
        EXPECT_EQ(DaysInMonth(c.month), c.days) << c.year << "-" << c.month;
    }
}

} // namespace
