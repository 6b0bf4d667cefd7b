/*
 * Opens the platform's window system with this object as its hooks, so input reaches the On...
 * overrides and leaves as posted engine events. A null system_ means that no window is open; calls
 * into the window system are guarded by it and otherwise do nothing or give a default result.
 */
#include "engine/mwk_window.h"

#include "engine/mwk_events.h"
#include "platform/platform.h"

mwkWindow::mwkWindow(const mwkWindowConfig& config) : config_(config) {
    system_ = plat::GetWindowSystem();
    if (!system_) {
        // Tests draw into the back buffer with no window system at all.
        openError_ = "no window system";
        return;
    }
    plat::VideoConfig video;
    video.title = config.title;
    video.width = config.width;
    video.height = config.height;
    // Only bit 0x20 turns full screen off, so the default flags 0x40 open full screen without
    // vertical sync.
    video.fullScreen = (config.flags & 0x20) == 0;
    video.vsync = (config.flags & 0x1000) != 0;
    video.framesPerSecond = config.framesPerSecond;
    if (!system_->Open(video, this, &openError_)) {
        if (openError_.empty()) openError_ = "the display could not be opened";
        // Dropping the pointer makes IsOpen() false and keeps the destructor from closing a
        // display that never opened.
        system_ = nullptr;
    }
}

mwkWindow::~mwkWindow() {
    if (system_) system_->Close();
}

bool mwkWindow::IsOpen() const {
    return system_ != nullptr;
}

void mwkWindow::PumpOnce() {
    if (system_) system_->PumpPending();
}

void mwkWindow::PumpFrame(const plat::FrameView& backBuffer) {
    if (!system_) {
        frameLate_ = false;
        return;
    }
    frameLate_ = system_->PumpFrame(&backBuffer);
}

void mwkWindow::RequestQuit() {
    quit_ = true;
    if (system_) system_->RequestQuit();
}

// Also true when no window was ever opened. quit_ is tested first, so a quit request holds even
// without a window system.
bool mwkWindow::IsWindowClosed() const {
    if (quit_) return true;
    return !system_ || system_->IsQuitRequested() || !system_->IsOpen();
}

bool mwkWindow::IsFullScreen() const {
    return system_ && system_->IsFullScreen();
}

// The logical size is always 800 x 600, whatever the configuration says.
int mwkWindow::SetDisplayMode(bool fullScreen) {
    if (!system_) return -1;
    // Already in the wanted mode: success, with config_ left as it was.
    if (fullScreen == system_->IsFullScreen()) return 0;
    std::string error;
    if (!system_->SetFullScreen(fullScreen, &error)) {
        // A failed switch ends the game. The quit is recorded before the message box, so
        // IsWindowClosed() is already true while the box is up.
        RequestQuit();
        system_->ShowMessageBox("Display",
                                error.empty() ? "The display mode could not be changed." : error);
        return -1;
    }
    config_.width = 800;
    config_.height = 600;
    return 0;
}

mwkPoint mwkWindow::GetMousePos() const {
    int x = 0, y = 0;
    if (system_) system_->GetMousePos(&x, &y);
    return {x, y};
}

void mwkWindow::ShowSystemCursor(bool show) {
    if (system_) system_->ShowSystemCursor(show);
}

void mwkWindow::OnDeactivate() {
    PostSystemEvent(eAppActivate, 0);
}
void mwkWindow::OnActivate() {
    PostSystemEvent(eAppActivate, 1);
}
void mwkWindow::OnKeyDown(int virtualKey) {
    TranslateVirtualKey(eKeyDown, virtualKey);
}
void mwkWindow::OnKeyUp(int virtualKey) {
    TranslateVirtualKey(eKeyUp, virtualKey);
}
void mwkWindow::OnChar(int character) {
    PostKeyEvent(eKeyChar, 0, character);
}
void mwkWindow::OnMouseDown(int x, int y) {
    PostMouseAt(eMouseDown, x, y);
}
void mwkWindow::OnMouseUp(int x, int y) {
    PostMouseAt(eMouseUp, x, y);
}
void mwkWindow::OnMouseMove(int x, int y) {
    PostMouseAt(eMouseMove, x, y);
}

void mwkWindow::TranslateVirtualKey(int kind, int virtualKey) {
    // Keys without an engine code give a negative number and are dropped here. Typed characters
    // skip this lookup and come through OnChar.
    const int32_t code = FindEngineKeyCode(virtualKey);
    if (code >= 0) PostKeyEvent(kind, code, 0);
}

void mwkWindow::PostMouseAt(int kind, int x, int y) {
    // Stored before the event is posted, so code that runs during the post reads this event's
    // position from GetLastMousePos().
    lastMouse_ = {x, y};
    PostMouseEvent(kind, x, y);
}
