/*
 * Turns the platform clock's two readings, running milliseconds and calendar seconds, into the
 * values the engine asks for. The calendar functions go through UtcNow or LocalNow, which read the
 * clock afresh at each call, so two calls around midnight can describe different days.
 */
#include "engine/mwk_time.h"

#include <ctime>

#include "platform/clock.h"

namespace {

std::tm UtcNow() {
    const std::time_t t = static_cast<std::time_t>(plat::GetClock().CalendarSeconds());
    std::tm out{};
    // The _r form fills the caller's own struct instead of a shared static one.
    gmtime_r(&t, &out);
    return out;
}

std::tm LocalNow() {
    const std::time_t t = static_cast<std::time_t>(plat::GetClock().CalendarSeconds());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

} // namespace

uint32_t GetTickMs() {
    return plat::GetClock().Milliseconds();
}
uint32_t GetTickHundredths() {
    // Divides the wrapped count, so it falls back to 0 after 429496729.
    return GetTickMs() / 10;
}
uint32_t GetDeadlineMs(uint32_t delay) {
    // The unsigned sum may wrap; compare it through TickReached, not with a plain less-than.
    return delay + GetTickMs();
}

int32_t GetTimeSeconds() {
    return static_cast<int32_t>(plat::GetClock().CalendarSeconds());
}
int32_t GetTimeSecondsPlus(int32_t offset) {
    // Wraps like the 32-bit sum it stands for, without signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(offset) +
                                static_cast<uint32_t>(GetTimeSeconds()));
}

double GetUtcHourFraction() {
    const std::tm t = UtcNow();
    return t.tm_hour + t.tm_min / 60.0;
}

double GetLocalHourFraction() {
    const std::tm t = LocalNow();
    return t.tm_hour + t.tm_min / 60.0;
}

float GetStandardHourFraction() {
    const std::tm t = LocalNow();
    float hours = static_cast<float>(t.tm_hour) + static_cast<float>(t.tm_min) / 60.0f;
    // A negative tm_isdst means unknown and subtracts nothing. The result can be negative: 00:30
    // in daylight saving time gives -0.5.
    if (t.tm_isdst > 0) hours -= 1.0f;
    return hours;
}

int32_t GetUtcDayOfYear() {
    // Counted from 0, so 1 January is day 0.
    return UtcNow().tm_yday;
}
int32_t GetLocalDayOfYear() {
    return LocalNow().tm_yday;
}
int32_t GetLocalYear() {
    return LocalNow().tm_year + 1900;
}
int32_t GetLocalMonth() {
    return LocalNow().tm_mon + 1;
}
int32_t GetLocalDayOfMonth() {
    return LocalNow().tm_mday;
}
int32_t GetLocalMinute() {
    return LocalNow().tm_min;
}

int32_t DaysInMonth(int32_t month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return GetLocalYear() % 4 == 0 ? 29 : 28;
    default:
        return 0;
    }
}

void SleepMs(uint32_t ms) {
    // Widened first, as the product passes 32 bits from 4294968 ms on.
    plat::GetClock().SleepMicros(static_cast<uint64_t>(ms) * 1000);
}
