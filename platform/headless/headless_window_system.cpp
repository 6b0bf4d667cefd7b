/*
 * Plays a window without a screen: a script of input events, kept in frame order, runs against a
 * frame counter and becomes hook calls and live mouse, key and quit state. PumpFrame drives it: it
 * copies the picture, moves the clock, delivers what is due and counts on; PumpPending shares the
 * delivery step alone. Both do nothing until Open has succeeded, but events may be scheduled
 * earlier, since Open leaves the script and frame number alone.
 */
#include "platform/headless/headless_window_system.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/platform.h"

namespace plat {

bool HeadlessWindowSystem::Open(const VideoConfig& config, IWindowHooks* hooks,
                                std::string* error) {
    // Tested before anything is assigned, so a refused open leaves the settings, hooks and quit
    // state of an earlier one in place.
    if (!openFailure_.empty()) {
        if (error) *error = openFailure_;
        return false;
    }
    config_ = config;
    // One bad dimension replaces both: 1024 x 0 becomes 800 x 600.
    if (config_.width <= 0 || config_.height <= 0) {
        config_.width = 800;
        config_.height = 600;
    }
    if (config_.framesPerSecond <= 0) config_.framesPerSecond = 30;
    hooks_ = hooks;
    open_ = true;
    fullScreen_ = config.fullScreen;
    quit_ = false;
    systemCursorShown_ = true;
    activation_.Reset();
    return true;
}

bool HeadlessWindowSystem::SetFullScreen(bool fullScreen, std::string* error) {
    if (!open_) {
        if (error) *error = "the window is not open";
        return false;
    }
    // Comes before the failure on demand: asking for the mode already in force succeeds even then.
    if (fullScreen == fullScreen_) return true;
    if (!switchFailure_.empty()) {
        if (error) *error = switchFailure_;
        return false;
    }
    fullScreen_ = fullScreen;
    return true;
}

bool HeadlessWindowSystem::IsQuitRequested() const {
    return quit_ || CloseSignalReceived();
}

bool HeadlessWindowSystem::PumpFrame(const FrameView* frame) {
    if (!open_) return false;
    // Only after a script that ran out while minimised can a pump start minimised; it shows
    // nothing then either.
    if (frame && !activation_.IsMinimised()) TakeFrame(*frame);
    // With a minimise at frame 5 and a restore at frame 8, the call that starts at 5 runs numbers
    // 5 to 8, moves the clock four periods and returns with 9 as the next number.
    for (;;) {
        if (CloseSignalReceived()) quit_ = true;
        AdvanceClock();
        DeliverDue();
        ++frameNumber_;
        if (!activation_.IsMinimised() || quit_ || script_.empty()) break;
    }
    return false;
}

void HeadlessWindowSystem::PumpPending() {
    if (!open_) return;
    if (CloseSignalReceived()) quit_ = true;
    DeliverDue();
}

void HeadlessWindowSystem::TakeFrame(const FrameView& frame) {
    ++presentedFrames_;
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 ||
        frame.pitchBytes < frame.width * 2) {
        // An unusable frame still counts as presented and reaches the observer as given, but the
        // stored copy is emptied so LastFrame cannot show an older picture.
        lastFrame_.clear();
        lastWidth_ = lastHeight_ = 0;
        if (observer_) observer_(frameNumber_, frame);
        return;
    }
    lastWidth_ = frame.width;
    lastHeight_ = frame.height;
    lastFrame_.resize(static_cast<size_t>(frame.width) * frame.height);
    const auto* src = reinterpret_cast<const unsigned char*>(frame.pixels);
    // Rows are copied singly because the source pitch may exceed width * 2; the copy is packed, so
    // LastFrame states exactly that pitch.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&lastFrame_[static_cast<size_t>(y) * frame.width],
                    src + static_cast<size_t>(y) * frame.pitchBytes,
                    static_cast<size_t>(frame.width) * 2);
    if (observer_) observer_(frameNumber_, LastFrame());
}

FrameView HeadlessWindowSystem::LastFrame() const {
    FrameView view;
    if (lastFrame_.empty()) return view;
    view.pixels = lastFrame_.data();
    view.width = lastWidth_;
    view.height = lastHeight_;
    view.pitchBytes = lastWidth_ * 2;
    return view;
}

void HeadlessWindowSystem::AdvanceClock() {
    auto* clock = dynamic_cast<ManualClock*>(&GetClock());
    if (!clock) return;
    // Frame n ends n * 1000000 / fps us after frame 0 began, so no rounding piles up.
    const uint64_t fps =
        static_cast<uint64_t>(config_.framesPerSecond > 0 ? config_.framesPerSecond : 30);
    const uint64_t n = static_cast<uint64_t>(frameNumber_ >= 0 ? frameNumber_ : 0);
    // The difference of two rounded-down end times carries the remainder along: at 60 frames per
    // second the steps are 16666, 16667 and 16667 us, together exactly 50000.
    clock->SleepMicros((n + 1) * 1000000u / fps - n * 1000000u / fps);
}

void HeadlessWindowSystem::Schedule(const ScriptedEvent& event) {
    // upper_bound finds the place after all events of the same frame, which keeps their order.
    // DeliverDue looks at the front alone, so the queue must stay sorted.
    auto at = std::upper_bound(script_.begin(), script_.end(), event.frame,
                               [](int frame, const ScriptedEvent& e) { return frame < e.frame; });
    script_.insert(at, event);
}

void HeadlessWindowSystem::Text(int frame, const std::string& text) {
    // The cast keeps bytes 128 to 255 positive; as negative values Deliver would drop them.
    for (char c : text)
        Char(frame, static_cast<unsigned char>(c));
}

void HeadlessWindowSystem::DeliverDue() {
    // A handler may add to the script, so take one event at a time.
    while (!script_.empty() && script_.front().frame <= frameNumber_) {
        // A copy, removed before delivery: a handler's insertion would invalidate a reference and
        // could put another event at the front.
        const ScriptedEvent event = script_.front();
        script_.pop_front();
        Deliver(event);
    }
}

bool HeadlessWindowSystem::InsideClient(int x, int y) const {
    return x >= 0 && y >= 0 && x < config_.width && y < config_.height;
}

void HeadlessWindowSystem::Deliver(const ScriptedEvent& e) {
    switch (e.kind) {
    case ScriptedEvent::kMouseMove:
        mouseX_ = e.x;
        mouseY_ = e.y;
        if (hooks_ && activation_.IsActive() && InsideClient(e.x, e.y))
            hooks_->OnMouseMove(e.x, e.y);
        break;
    case ScriptedEvent::kMouseDown:
    case ScriptedEvent::kMouseUp: {
        const bool down = e.kind == ScriptedEvent::kMouseDown;
        mouseX_ = e.x;
        mouseY_ = e.y;
        leftDown_ = down;
        if (!hooks_ || !InsideClient(e.x, e.y)) break;
        if (down)
            hooks_->OnMouseDown(e.x, e.y);
        else
            hooks_->OnMouseUp(e.x, e.y);
        break;
    }
    case ScriptedEvent::kKeyDown:
    case ScriptedEvent::kKeyUp: {
        if (e.value <= 0 || e.value > 255) break;
        const bool down = e.kind == ScriptedEvent::kKeyDown;
        keys_[e.value] = down;
        if (!hooks_) break;
        if (down) {
            hooks_->OnKeyDown(e.value);
            if (const int ch = CharacterForKeyDown(e.value)) hooks_->OnChar(ch);
        } else {
            hooks_->OnKeyUp(e.value);
        }
        break;
    }
    case ScriptedEvent::kChar:
        if (hooks_ && e.value >= 1 && e.value <= 255) hooks_->OnChar(e.value);
        break;
    case ScriptedEvent::kFocusLost:
        // Held keys are released without OnKeyUp calls; otherwise they would still read as down
        // after focus returns.
        std::fill(std::begin(keys_), std::end(keys_), false);
        ActivationTracker::Post(activation_.SetFocused(false), hooks_);
        break;
    case ScriptedEvent::kFocusGained:
        ActivationTracker::Post(activation_.SetFocused(true), hooks_);
        break;
    case ScriptedEvent::kMinimise:
        ActivationTracker::Post(activation_.SetMinimised(true), hooks_);
        break;
    case ScriptedEvent::kRestore:
        ActivationTracker::Post(activation_.SetMinimised(false), hooks_);
        break;
    case ScriptedEvent::kClose:
        // Latches the request; the window stays open until Close is called.
        quit_ = true;
        break;
    }
}

void HeadlessWindowSystem::SetMousePos(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
}

void HeadlessWindowSystem::GetMousePos(int* x, int* y) const {
    if (x) *x = mouseX_;
    if (y) *y = mouseY_;
}

void HeadlessWindowSystem::ShowMessageBox(const std::string& title, const std::string& text) {
    messageBoxes_.push_back({title, text});
}

} // namespace plat
