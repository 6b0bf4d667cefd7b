// The engine's clock functions. None keeps state; all read the installed platform clock, so a
// test that installs a manual clock sees the same values every run.
#pragma once

#include <cstdint>

// A time in seconds plus a number of seconds, held to the 32-bit range: a stamp from a damaged
// file, or a tribe as old as the clock, stops at the range's end instead of wrapping round.
constexpr int32_t TimePlus(int64_t time, int64_t seconds) {
    const int64_t sum = time + seconds;
    return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum));
}

// Milliseconds since start, 32-bit and wrapping.
uint32_t GetTickMs();
uint32_t GetTickHundredths();
// A deadline in the GetTickMs clock.
uint32_t GetDeadlineMs(uint32_t delay);
// Calendar seconds since 1970-01-01 UTC.
int32_t GetTimeSeconds();
int32_t GetTimeSecondsPlus(int32_t offset);
double GetUtcHourFraction();
double GetLocalHourFraction();
// Local time less an hour while daylight saving time is in force.
float GetStandardHourFraction();
int32_t GetUtcDayOfYear();
int32_t GetLocalDayOfYear();
int32_t GetLocalYear();
int32_t GetLocalMonth();
int32_t GetLocalDayOfMonth();
// 0..59, the minute of the local time.
int32_t GetLocalMinute();
// 29 for February in a current local year divisible by 4; 0 for a month outside 1..12.
int32_t DaysInMonth(int32_t month);
void SleepMs(uint32_t ms);
