// The real window system: an SDL2 window with a renderer that shows the engine's 800 x 600
// RGB565 frame through a 32-bit streaming texture, scaled to the window with a fixed logical size
// (desktop full screen never changes the monitor's mode). The renderer is a hardware one when
// the machine has it, else SDL's software renderer (see renderer_choice.h), whose window takes
// a frame of its own size straight into its surface, the changed rows only (shown_frame.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/shown_frame.h"
#include "platform/window_system.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_Keysym;
struct SDL_MouseButtonEvent;

namespace plat {

class SdlWindowSystem final : public IWindowSystem {
public:
    SdlWindowSystem() = default;
    ~SdlWindowSystem() override;
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

    bool Open(const VideoConfig& config, IWindowHooks* hooks, std::string* error) override;
    void Close() override;
    bool IsOpen() const override { return window_ != nullptr; }

    bool SetFullScreen(bool fullScreen, std::string* error) override;
    bool IsFullScreen() const override { return fullScreen_; }

    // Waits on plat::GetClock(): with the real clock through SDL_WaitEventTimeout, with any
    // other clock by polling and SleepMicros, so a test clock never really sleeps.
    bool PumpFrame(const FrameView* frame) override;
    void PumpPending() override;

    void RequestQuit() override { quit_ = true; }
    bool IsQuitRequested() const override;

    // In the picture's coordinates, as the window's last mouse event had it; just outside an
    // edge once the pointer has left.
    void GetMousePos(int* x, int* y) const override;
    bool IsLeftButtonDown() const override { return leftDown_; }
    bool IsKeyDown(int virtualKey) const override { return SidedKeyDown(keys_, virtualKey); }

    // Writes the text to stderr too; with no display the box fails harmlessly.
    void ShowMessageBox(const std::string& title, const std::string& text) override;

    void ShowSystemCursor(bool show) override;
    bool IsSystemCursorShown() const { return systemCursorShown_; }

    // Taken at the next Open; the program keeps the automatic choice.
    void SetRendererPreference(RendererPreference preference) { preference_ = preference; }

    // Shows a frame at once: no input, no frame wait (the present benchmark).
    void Present(const FrameView& frame);

    bool IsActive() const { return activation_.IsActive(); }
    bool IsMinimised() const { return activation_.IsMinimised(); }
    uint32_t WindowId() const;
    std::string RendererName() const;
    int PresentedFrames() const { return presentedFrames_; }

private:
    // Makes the window (hidden) and the renderer the preference and the machine call for.
    bool CreateWindowAndRenderer(std::string* reason);
    // Closes the video subsystem and opens it again on the same driver.
    bool ReopenVideo(std::string* reason);
    SDL_Window* MakeWindow();
    bool CreateTexture();
    bool PresentToWindowSurface(const FrameView& frame);
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_Keysym& sym, bool down);
    void HandleMouseButton(const SDL_MouseButtonEvent& event, bool down);
    void DrainEvents();
    // Waits up to the given time for input, dispatching what arrives.
    void WaitSlice(uint64_t micros);
    void LatchCloseSignal();
    bool InsideClient(int x, int y) const;
    bool IsLeavingMove(int x, int y) const;
    void PointerLeft();

    VideoConfig config_;
    IWindowHooks* hooks_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr; // made on first use with the software renderer
    bool softwareRenderer_ = false;
    ShownFrame shown_; // what the window surface holds, with the software renderer
    const SDL_Surface* shownSurface_ = nullptr;
    RendererPreference preference_ = RendererPreference::kAutomatic;
    bool systemCursorShown_ = true;
    bool videoInitialised_ = false;
    bool fullScreen_ = false;
    bool quit_ = false;
    bool leftDown_ = false;
    bool keys_[256] = {};
    int mouseX_ = -1;
    int mouseY_ = -1;
    ActivationTracker activation_;
    FramePacer pacer_;
    int presentedFrames_ = 0;
};

} // namespace plat
