// The game window: the engine's side of the window system. It turns the window system's input
// and activation into engine events and adds the display-mode switch, the live mouse position
// and the late-frame flag.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_types.h"
#include "platform/window_system.h"

// What the display hands the window when it creates it (the window system's configuration).
struct mwkWindowConfig {
    std::string title;
    int framesPerSecond = 30;
    uint32_t flags = 0x40; // 0x1000 vertical sync, 0x20 windowed, 0x10 full screen
    int displayMode = 1;
    int width = 800;
    int height = 600;
    int iconResource = 101;
    uint32_t windowedStyle = 0x00400000;
};

class mwkWindow final : public plat::IWindowHooks {
public:
    explicit mwkWindow(const mwkWindowConfig& config);
    ~mwkWindow() override;
    mwkWindow(const mwkWindow&) = delete;
    mwkWindow& operator=(const mwkWindow&) = delete;

    // False when the display could not be opened; the reason is in OpenError().
    bool IsOpen() const;
    const std::string& OpenError() const { return openError_; }

    // Runs the window system once without presenting (the first frame's preparation).
    void PumpOnce();
    // Presents the back buffer and waits for the next frame while dispatching input.
    void PumpFrame(const plat::FrameView& backBuffer);

    void RequestQuit();
    bool IsWindowClosed() const;
    bool IsFullScreen() const;
    int SetDisplayMode(bool fullScreen);
    mwkPoint GetMousePos() const;
    // The system's pointer over the window, for when the engine draws none.
    void ShowSystemCursor(bool show);
    bool IsFrameLate() const { return frameLate_; }
    mwkPoint GetLastMousePos() const { return lastMouse_; }

    // Window hooks.
    void OnDeactivate() override;
    void OnActivate() override;
    void OnKeyDown(int virtualKey) override;
    void OnKeyUp(int virtualKey) override;
    void OnChar(int character) override;
    void OnMouseDown(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    void TranslateVirtualKey(int kind, int virtualKey);
    void PostMouseAt(int kind, int x, int y);

private:
    mwkWindowConfig config_;
    plat::IWindowSystem* system_ = nullptr;
    bool quit_ = false;
    bool frameLate_ = false;
    mwkPoint lastMouse_;
    std::string openError_;
};
