// Frame deadlines on a monotonic microsecond clock. The n-th deadline after a start lies
// n * 1000000 / fps microseconds after it, so the cadence keeps no rounding drift. A frame
// that finds its deadline already passed is late and does not wait; after a stall of a whole
// period or more the cadence restarts from now, so lost frames are dropped rather than made
// up in a burst.
#pragma once

#include <cstdint>

namespace plat {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 30) { SetFramesPerSecond(framesPerSecond); }

    // Also restarts the cadence. A rate of 0 or less means 30.
    void SetFramesPerSecond(int framesPerSecond);
    int FramesPerSecond() const { return fps_; }

    // The next Begin starts a fresh cadence (after a minimise, say).
    void Restart() { started_ = false; }

    struct Wait {
        uint64_t untilMicros; // wait until this moment; at or before now means do not wait
        bool late;            // the deadline had already passed
    };

    // Called once per frame, after presenting, with the current time.
    Wait Begin(uint64_t nowMicros);

private:
    uint64_t DeadlineAt(uint64_t index) const {
        return origin_ + index * 1000000u / static_cast<uint64_t>(fps_);
    }

    int fps_ = 30;
    bool started_ = false;
    uint64_t origin_ = 0;
    uint64_t index_ = 0; // which deadline the next Begin waits for
};

} // namespace plat
