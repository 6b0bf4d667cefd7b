/*
 * Reads the system clocks and hands out either the installed clock or, when none is set, the real
 * one.
 */
#include "platform/clock.h"

#include <cerrno>
#include <time.h>

namespace plat {
namespace {

uint64_t ReadMonotonicMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

// Process start, so the millisecond clock counts from it.
const uint64_t gStartMicros = ReadMonotonicMicros();

RealClock gRealClock;
IClock* gClock = nullptr;

} // namespace

uint32_t RealClock::Milliseconds() {
    // The cast drops the high bits, so the count returns to 0 after 4294967296 ms, about 49.7
    // days.
    return static_cast<uint32_t>((ReadMonotonicMicros() - gStartMicros) / 1000u);
}

uint64_t RealClock::MonotonicMicros() {
    return ReadMonotonicMicros();
}

int64_t RealClock::CalendarSeconds() {
    return static_cast<int64_t>(::time(nullptr));
}

void RealClock::SleepMicros(uint64_t micros) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(micros / 1000000u);
    ts.tv_nsec = static_cast<long>((micros % 1000000u) * 1000u);
    // An interrupted nanosleep leaves the unslept time in ts, so the loop sleeps only the
    // remainder.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

IClock& GetClock() {
    return gClock ? *gClock : gRealClock;
}

void SetClock(IClock* clock) {
    gClock = clock;
}

} // namespace plat
