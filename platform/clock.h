// The clocks the program runs on. The real ones read CLOCK_MONOTONIC and time(); tests install
// their own so a run is the same every time.
#pragma once

#include <cstdint>
#include <ctime>

namespace plat {

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since the process started; 32-bit and wrapping.
    virtual uint32_t Milliseconds() = 0;
    // Monotonic microseconds, for frame deadlines.
    virtual uint64_t MonotonicMicros() = 0;
    // Calendar seconds (time()).
    virtual int64_t CalendarSeconds() = 0;
    virtual void SleepMicros(uint64_t micros) = 0;
};

class RealClock final : public IClock {
public:
    uint32_t Milliseconds() override;
    uint64_t MonotonicMicros() override;
    int64_t CalendarSeconds() override;
    void SleepMicros(uint64_t micros) override;
};

// A clock moved only by hand: nothing sleeps, SleepMicros advances it.
class ManualClock final : public IClock {
public:
    uint32_t Milliseconds() override { return static_cast<uint32_t>(micros_ / 1000); }
    uint64_t MonotonicMicros() override { return micros_; }
    int64_t CalendarSeconds() override {
        return calendarBase_ + static_cast<int64_t>(micros_ / 1000000);
    }
    void SleepMicros(uint64_t micros) override { micros_ += micros; }
    void AdvanceMillis(uint64_t ms) { micros_ += ms * 1000; }
    void SetCalendarBase(int64_t seconds) { calendarBase_ = seconds; }

private:
    uint64_t micros_ = 0;
    int64_t calendarBase_ = 1700000000;
};

// The installed clock (a RealClock until something else is installed; never null).
IClock& GetClock();
void SetClock(IClock* clock); // null puts the real clock back

} // namespace plat
