// The window system of tests and the headless driver. Nothing sleeps and nothing is shown:
// each PumpFrame moves an installed plat::ManualClock on by one frame period, delivers the
// scripted input that is due, and keeps a copy of the frame.
//
// Frame numbers. Every PumpFrame call is one frame number, counted from 0. PumpFrame first
// takes the frame (the observer sees it with the current number), then advances the clock by
// that frame's share of the second (30 frames are exactly one second: 33333, 33333, 33334 us,
// ...), then delivers, in the order scheduled, every event whose frame number is not above the
// current one, and then counts on to the next number. So events of frame N arrive after frame
// N was shown and before frame N + 1 is drawn. PumpPending delivers the events due at the
// current number without advancing anything.
//
// Minimised. Once a scripted minimise has been delivered, the same PumpFrame goes on through
// further frame numbers without presenting (no frame is taken, the clock still advances one
// period per number, and the events of each number are delivered as they come up) until a
// scripted restore or close, or a quit request, ends the wait. When the script runs out while
// minimised, PumpFrame returns anyway, still minimised, so a test cannot hang.
//
// Input is filtered as the real window does it: moves only while active and inside the client
// area, button presses and releases only inside it; the live mouse position and button state
// follow every scripted mouse event wherever it lies.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace plat {

struct ScriptedEvent {
    enum Kind {
        kMouseMove,
        kMouseDown,
        kMouseUp,
        kKeyDown, // value: the virtual key; Backspace, Tab, Enter and Escape also post their
                  // character
        kKeyUp,
        kChar, // value: the character 1..255
        kFocusLost,
        kFocusGained,
        kMinimise,
        kRestore,
        kClose, // the window's close command
    };
    int frame = 0;
    Kind kind = kMouseMove;
    int x = 0;
    int y = 0;
    int value = 0;
};

struct RecordedMessageBox {
    std::string title;
    std::string text;
};

class HeadlessWindowSystem final : public IWindowSystem {
public:
    using FrameObserver = std::function<void(int frameNumber, const FrameView& frame)>;

    bool Open(const VideoConfig& config, IWindowHooks* hooks, std::string* error) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

    bool SetFullScreen(bool fullScreen, std::string* error) override;
    bool IsFullScreen() const override { return fullScreen_; }

    bool PumpFrame(const FrameView* frame) override;
    void PumpPending() override;

    void RequestQuit() override { quit_ = true; }
    bool IsQuitRequested() const override;

    void GetMousePos(int* x, int* y) const override;
    bool IsLeftButtonDown() const override { return leftDown_; }
    bool IsKeyDown(int virtualKey) const override { return SidedKeyDown(keys_, virtualKey); }

    void ShowMessageBox(const std::string& title, const std::string& text) override;
    void ShowSystemCursor(bool show) override { systemCursorShown_ = show; }

    // The script. Events of one frame keep the order in which they were added.
    void Schedule(const ScriptedEvent& event);
    void MouseMove(int frame, int x, int y) {
        Schedule({frame, ScriptedEvent::kMouseMove, x, y, 0});
    }
    void MouseDown(int frame, int x, int y) {
        Schedule({frame, ScriptedEvent::kMouseDown, x, y, 0});
    }
    void MouseUp(int frame, int x, int y) { Schedule({frame, ScriptedEvent::kMouseUp, x, y, 0}); }
    void KeyDown(int frame, int virtualKey) {
        Schedule({frame, ScriptedEvent::kKeyDown, 0, 0, virtualKey});
    }
    void KeyUp(int frame, int virtualKey) {
        Schedule({frame, ScriptedEvent::kKeyUp, 0, 0, virtualKey});
    }
    void Char(int frame, int character) {
        Schedule({frame, ScriptedEvent::kChar, 0, 0, character});
    }
    void Text(int frame, const std::string& text); // one character event per byte
    void FocusLost(int frame) { Schedule({frame, ScriptedEvent::kFocusLost, 0, 0, 0}); }
    void FocusGained(int frame) { Schedule({frame, ScriptedEvent::kFocusGained, 0, 0, 0}); }
    void Minimise(int frame) { Schedule({frame, ScriptedEvent::kMinimise, 0, 0, 0}); }
    void Restore(int frame) { Schedule({frame, ScriptedEvent::kRestore, 0, 0, 0}); }
    void CloseRequest(int frame) { Schedule({frame, ScriptedEvent::kClose, 0, 0, 0}); }
    size_t PendingEvents() const { return script_.size(); }

    // The live pointer, as if the user had moved it without the window noticing.
    void SetMousePos(int x, int y);

    // Failures on demand; an empty reason takes the failure back.
    void FailOpen(const std::string& reason) { openFailure_ = reason; }
    void FailFullScreenSwitch(const std::string& reason) { switchFailure_ = reason; }

    void SetFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }

    int FrameNumber() const { return frameNumber_; } // the number of the next PumpFrame
    int PresentedFrames() const { return presentedFrames_; }
    // The last frame taken (pixels null before the first); valid until the next PumpFrame.
    FrameView LastFrame() const;
    const std::vector<RecordedMessageBox>& MessageBoxes() const { return messageBoxes_; }
    const VideoConfig& Config() const { return config_; }
    bool IsActive() const { return activation_.IsActive(); }
    bool IsMinimised() const { return activation_.IsMinimised(); }
    bool IsSystemCursorShown() const { return systemCursorShown_; }

private:
    void TakeFrame(const FrameView& frame);
    void AdvanceClock();
    void DeliverDue();
    void Deliver(const ScriptedEvent& event);
    bool InsideClient(int x, int y) const;

    VideoConfig config_;
    IWindowHooks* hooks_ = nullptr;
    bool open_ = false;
    bool fullScreen_ = false;
    bool quit_ = false;
    bool leftDown_ = false;
    bool systemCursorShown_ = true;
    bool keys_[256] = {};
    int mouseX_ = 0;
    int mouseY_ = 0;
    ActivationTracker activation_;
    std::deque<ScriptedEvent> script_;
    std::string openFailure_;
    std::string switchFailure_;
    FrameObserver observer_;
    int frameNumber_ = 0;
    int presentedFrames_ = 0;
    std::vector<uint16_t> lastFrame_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    std::vector<RecordedMessageBox> messageBoxes_;
};

} // namespace plat
