#include "platform/sdl/frame_pacer.h"

namespace plat {

void FramePacer::SetFramesPerSecond(int framesPerSecond) {
    fps_ = framesPerSecond > 0 ? framesPerSecond : 30;
    started_ = false;
}

FramePacer::Wait FramePacer::Begin(uint64_t nowMicros) {
    if (!started_) {
        started_ = true;
        origin_ = nowMicros;
        index_ = 2;
        return {DeadlineAt(1), false};
    }
    const uint64_t due = DeadlineAt(index_);
    if (nowMicros <= due) {
        ++index_;
        return {due, false};
    }
    const uint64_t period = DeadlineAt(index_ + 1) - due;
    if (nowMicros - due >= period) {
        // A stall: start over from now instead of running the missed frames back to back.
        origin_ = nowMicros;
        index_ = 1;
        return {nowMicros, true};
    }
    ++index_;
    return {due, true};
}

} // namespace plat
