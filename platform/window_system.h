// Window, display and input as the engine sees them. A backend opens one window with an
// 800 x 600 16-bit (5:6:5) picture, shows finished frames, and delivers input through the hooks
// while it waits for the next frame.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

struct VideoConfig {
    std::string title;
    int width = 800;
    int height = 600;
    bool fullScreen = false; // desktop full screen with a logical size of width x height
    bool vsync = false;
    int framesPerSecond = 30;
};

// Windows virtual-key numbers, the currency of the key hooks.
enum VirtualKey : int {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    // '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A
    kVkNumpad0 = 0x60,
    kVkF1 = 0x70,
    kVkF10 = 0x79,
    kVkF12 = 0x7B,
    kVkLShift = 0xA0,
    kVkRShift = 0xA1,
    kVkLControl = 0xA2,
    kVkRControl = 0xA3,
    kVkLMenu = 0xA4,
    kVkRMenu = 0xA5,
};

// The window's hooks, called from inside PumpFrame on the main thread.
class IWindowHooks {
public:
    virtual ~IWindowHooks() = default;
    virtual void OnDeactivate() {} // minimised, or the focus went away
    virtual void OnActivate() {}   // restored, or the focus came back
    virtual void OnKeyDown(int /*virtualKey*/) {}
    virtual void OnKeyUp(int /*virtualKey*/) {}
    virtual void OnChar(int /*character 1..255*/) {}
    virtual void OnMouseDown(int /*x*/, int /*y*/) {}
    virtual void OnMouseUp(int /*x*/, int /*y*/) {}
    virtual void OnMouseMove(int /*x*/, int /*y*/) {} // only over the client area
};

// One frame as the engine hands it over: 16-bit 5:6:5 pixels, pitch in bytes.
struct FrameView {
    const uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchBytes = 0;
};

// Shared by the backends. Active means shown (not minimised) and focused; the backends post
// OnDeactivate / OnActivate only when that answer changes, so a minimise that also takes the
// focus away deactivates once. A new window counts as active.
class ActivationTracker {
public:
    enum Change { kUnchanged, kDeactivated, kActivated };

    Change SetFocused(bool focused) {
        const bool was = IsActive();
        focused_ = focused;
        return ChangeFrom(was);
    }
    Change SetMinimised(bool minimised) {
        const bool was = IsActive();
        minimised_ = minimised;
        return ChangeFrom(was);
    }
    bool IsActive() const { return focused_ && !minimised_; }
    bool IsMinimised() const { return minimised_; }
    void Reset() {
        focused_ = true;
        minimised_ = false;
    }

    static void Post(Change change, IWindowHooks* hooks) {
        if (!hooks) return;
        if (change == kDeactivated) hooks->OnDeactivate();
        if (change == kActivated) hooks->OnActivate();
    }

private:
    Change ChangeFrom(bool was) const {
        if (was == IsActive()) return kUnchanged;
        return was ? kDeactivated : kActivated;
    }
    bool focused_ = true;
    bool minimised_ = false;
};

// The character a key posts on its own when it goes down, as Windows does (0 for none).
inline int CharacterForKeyDown(int virtualKey) {
    switch (virtualKey) {
    case kVkBack:
    case kVkTab:
    case kVkReturn:
    case kVkEscape:
        return virtualKey;
    default:
        return 0;
    }
}

// Key state the way GetKeyState answers it: the plain Shift, Ctrl and Alt keys are down while
// either side is.
inline bool SidedKeyDown(const bool (&down)[256], int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255) return false;
    if (down[virtualKey]) return true;
    switch (virtualKey) {
    case kVkShift:
        return down[kVkLShift] || down[kVkRShift];
    case kVkControl:
        return down[kVkLControl] || down[kVkRControl];
    case kVkMenu:
        return down[kVkLMenu] || down[kVkRMenu];
    default:
        return false;
    }
}

class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    // Opens the window and display. On failure answers false with the reason in *error.
    virtual bool Open(const VideoConfig& config, IWindowHooks* hooks, std::string* error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Switches between desktop full screen and a window; the logical size stays.
    virtual bool SetFullScreen(bool fullScreen, std::string* error) = 0;
    virtual bool IsFullScreen() const = 0;

    // Presents the frame (when given), then waits for the next frame deadline while it
    // dispatches window input to the hooks. While the window is minimised it does not return
    // (unless quit is requested). Answers whether the frame was late.
    virtual bool PumpFrame(const FrameView* frame) = 0;

    // Dispatches pending input without presenting or waiting (the display's first pump).
    virtual void PumpPending() = 0;

    // Quit flag: set by RequestQuit, the window's close, SIGTERM or SIGINT. Stays set.
    virtual void RequestQuit() = 0;
    virtual bool IsQuitRequested() const = 0;

    // Live pointer position in client coordinates; may lie outside 0..width-1 x 0..height-1.
    virtual void GetMousePos(int* x, int* y) const = 0;
    virtual bool IsLeftButtonDown() const = 0;
    virtual bool IsKeyDown(int virtualKey) const = 0;

    // Blocking message box; also when no window could be opened.
    virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;

    // The system's own pointer over the window: shown while the engine draws none of its own.
    // A window opens with it shown.
    virtual void ShowSystemCursor(bool /*show*/) {}
};

} // namespace plat
