#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/sdl/rgb565_convert.h"
#include "platform/sdl/sdl_input.h"

namespace plat {
namespace {

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason.empty() ? std::string("the display could not be opened") : reason;
    return false;
}

// The GL driver's own name for what draws, asked of the renderer's current context.
std::string GlRendererString(const std::string& rendererName) {
    if (rendererName.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto* get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get ? get(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// One line on stderr, beside the other reports of the window system.
void LogRenderer(const std::string& name, const std::string& note) {
    std::fprintf(stderr, "Renderer: %s%s%s\n", name.c_str(), note.empty() ? "" : ", ",
                 note.c_str());
    std::fflush(stderr);
}

constexpr uint64_t kMinimisedSliceMicros = 250000;
// How long a display that is being reset is waited for: up to two seconds.
constexpr int kReopenAttempts = 20;
constexpr uint64_t kReopenPauseMicros = 100000;

std::string CurrentVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

} // namespace

SdlWindowSystem::~SdlWindowSystem() {
    Close();
}

bool SdlWindowSystem::Open(const VideoConfig& config, IWindowHooks* hooks, std::string* error) {
    Close();
    config_ = config;
    if (config_.width <= 0 || config_.height <= 0) {
        config_.width = 800;
        config_.height = 600;
    }
    hooks_ = hooks;
    quit_ = false;
    leftDown_ = false;
    mouseX_ = mouseY_ = -1; // outside until an event says otherwise
    std::fill(std::begin(keys_), std::end(keys_), false);
    activation_.Reset();
    pacer_.SetFramesPerSecond(config_.framesPerSecond);
    presentedFrames_ = 0;

    // A window hears of no moves outside it, not even while the button is held.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Read when a window's surface is made, which only the software renderer does: without it
    // SDL would put that surface on the screen through one more accelerated renderer, the very
    // cost the software renderer is there to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, SDL_GetError());
    videoInitialised_ = true;
    // Left to itself SDL falls back on a driver that draws into memory only: the program would
    // run with nobody able to see it.
    const std::string driver = CurrentVideoDriver();
    if (IsWindowlessVideoDriver(driver) &&
        !VideoDriverNamed(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver)) {
        Close();
        return Fail(error, "no display to show the window on (SDL found only its \"" + driver +
                               "\" video driver)");
    }

    std::string reason;
    if (!CreateWindowAndRenderer(&reason) ||
        SDL_RenderSetLogicalSize(renderer_, config_.width, config_.height) != 0 ||
        (!softwareRenderer_ && !CreateTexture())) {
        if (reason.empty()) reason = SDL_GetError();
        Close();
        return Fail(error, reason);
    }

    fullScreen_ = config_.fullScreen;
    // The system's pointer shows until the engine draws one of its own.
    systemCursorShown_ = true;
    SDL_ShowCursor(SDL_ENABLE);
    SDL_StartTextInput();
    SDL_ShowWindow(window_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

SDL_Window* SdlWindowSystem::MakeWindow() {
    // Hidden until the renderer is settled, so a window remade for another renderer never
    // flashes on the screen.
    const Uint32 flags =
        SDL_WINDOW_HIDDEN | (config_.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return SDL_CreateWindow(EightBitToUtf8(config_.title).c_str(), SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED, config_.width, config_.height, flags);
}

bool SdlWindowSystem::CreateWindowAndRenderer(std::string* reason) {
    const Uint32 vsync = config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool rendererNamed = named != nullptr && *named != 0;
    std::string why;
    bool tryAccelerated = preference_ != RendererPreference::kSoftware;
    if (preference_ == RendererPreference::kAutomatic && !rendererNamed && !MachineHasGpu()) {
        tryAccelerated = false;
        why = "no GPU";
    }
    if (tryAccelerated) {
        window_ = MakeWindow();
        if (!window_) return Fail(reason, SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        SDL_RendererInfo info{};
        std::string name, glRenderer;
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
            name = info.name;
            glRenderer = GlRendererString(name);
        }
        RendererChoice choice = ChooseRenderer(name, info.flags, glRenderer, rendererNamed);
        if (preference_ == RendererPreference::kAccelerated && renderer_)
            choice = RendererChoice::kAccelerated;
        if (choice == RendererChoice::kAccelerated) {
            LogRenderer(name, glRenderer.empty() ? std::string() : "on " + glRenderer);
            return true;
        }
        if (name.empty())
            why = "no accelerated renderer";
        else if (name != "software")
            why = name + " draws on the processor" +
                  (glRenderer.empty() ? std::string() : " (" + glRenderer + ")");
        // A GL renderer remakes its window for GL; the software renderer gets a plain one.
        // The display connection is made afresh too: a GL driver keeps its rasteriser's
        // threads for as long as the connection it was loaded for lasts.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (!ReopenVideo(reason)) return false;
    }
    window_ = MakeWindow();
    if (!window_) return Fail(reason, SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer_) return Fail(reason, SDL_GetError());
    softwareRenderer_ = true;
    LogRenderer("software", why);
    return true;
}

// On the driver that worked: asked to choose again, SDL takes the next driver that answers,
// down to one that shows nothing, whenever the first is briefly unreachable. That happens when
// this program was the display's only client: an X server resets once its last client lets
// go, and refuses connections for a moment.
bool SdlWindowSystem::ReopenVideo(std::string* reason) {
    const std::string driver = CurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    std::string failure;
    for (int attempt = 0; attempt < kReopenAttempts && !videoInitialised_; ++attempt) {
        if (attempt > 0) GetClock().SleepMicros(kReopenPauseMicros);
        videoInitialised_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!videoInitialised_) failure = SDL_GetError();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoInitialised_)
        return Fail(reason, "the display went away while the renderer was chosen (" + driver +
                                ": " + failure + ")");
    return true;
}

// The texture holds 32-bit pixels that the present converts the frame into once. A 5:6:5
// texture costs more everywhere: the GL renderers keep none (SDL converts on every upload), and
// the software renderer converts on every copy into the 32-bit window surface, when scaling
// through scratch surfaces (twice the time at 1600 x 1200, present_bench).
bool SdlWindowSystem::CreateTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 config_.width, config_.height);
    if (!texture_) return false;
    // Every pixel is replaced, and the fourth byte means nothing.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlWindowSystem::Close() {
    shown_.Forget();
    shownSurface_ = nullptr;
    softwareRenderer_ = false;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = false;
    }
}

bool SdlWindowSystem::SetFullScreen(bool fullScreen, std::string* error) {
    if (!window_) {
        if (error) *error = "the window is not open";
        return false;
    }
    if (fullScreen == fullScreen_) return true;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    fullScreen_ = fullScreen;
    if (!fullScreen) SDL_SetWindowSize(window_, config_.width, config_.height);
    return true;
}

// The software renderer draws into the window's own surface, so a frame of the window's size
// is converted straight into it, its changed rows only, and only they are sent to the display:
// no texture, no copy. Answers false when the frame is to go through the renderer.
bool SdlWindowSystem::PresentToWindowSurface(const FrameView& frame) {
    if (!softwareRenderer_ || !frame.pixels || frame.width != config_.width ||
        frame.height != config_.height || frame.pitchBytes < frame.width * 2)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // The words the conversion writes are these formats' own.
    if (!surface || surface->w != frame.width || surface->h != frame.height ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 &&
         surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    if (surface != shownSurface_) {
        shownSurface_ = surface;
        shown_.Forget();
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const std::vector<RowBand>& bands =
        shown_.Update(frame.pixels, frame.pitchBytes, static_cast<uint32_t*>(surface->pixels),
                      surface->pitch, frame.width, frame.height);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (bands.empty()) return true; // the window already shows this frame
    std::vector<SDL_Rect> rects;
    rects.reserve(bands.size());
    for (const RowBand& band : bands)
        rects.push_back(SDL_Rect{0, band.y, frame.width, band.height});
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        shown_.Forget(); // sent again in full next time
    return true;
}

void SdlWindowSystem::Present(const FrameView& frame) {
    if (!renderer_) return;
    if (PresentToWindowSurface(frame)) {
        ++presentedFrames_;
        return;
    }
    // The renderer draws over the window's surface: what it held is no longer known.
    shown_.Forget();
    if (!texture_ && !CreateTexture()) return;
    if (frame.pixels && frame.width > 0 && frame.height > 0) {
        const int w = std::min(frame.width, config_.width);
        const int h = std::min(frame.height, config_.height);
        if (frame.pitchBytes >= w * 2) {
            const SDL_Rect rect{0, 0, w, h};
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) == 0) {
                ConvertRgb565ToXrgb8888(frame.pixels, frame.pitchBytes,
                                        static_cast<uint32_t*>(pixels), pitch, w, h);
                SDL_UnlockTexture(texture_);
            }
        }
    }
    // The bars beside the picture in full screen. A picture that fills the window leaves none,
    // and clearing what is drawn over at once costs a tenth of the present.
    int outputW = 0, outputH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0 || outputW != config_.width ||
        outputH != config_.height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    ++presentedFrames_;
}

bool SdlWindowSystem::PumpFrame(const FrameView* frame) {
    if (!window_) return false;
    if (frame) Present(*frame);
    DrainEvents();
    IClock& clock = GetClock();
    const FramePacer::Wait wait = pacer_.Begin(clock.MonotonicMicros());
    for (;;) {
        LatchCloseSignal();
        if (quit_) break;
        if (activation_.IsMinimised()) {
            WaitSlice(kMinimisedSliceMicros);
            if (!activation_.IsMinimised()) {
                // The time spent minimised is not owed as frames.
                pacer_.Restart();
                break;
            }
            continue;
        }
        const uint64_t now = clock.MonotonicMicros();
        if (now >= wait.untilMicros) break;
        WaitSlice(wait.untilMicros - now);
    }
    return wait.late;
}

void SdlWindowSystem::PumpPending() {
    if (!window_) return;
    DrainEvents();
    LatchCloseSignal();
}

bool SdlWindowSystem::IsQuitRequested() const {
    return quit_ || CloseSignalReceived();
}

void SdlWindowSystem::LatchCloseSignal() {
    if (CloseSignalReceived()) quit_ = true;
}

void SdlWindowSystem::DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void SdlWindowSystem::WaitSlice(uint64_t micros) {
    IClock& clock = GetClock();
    if (dynamic_cast<RealClock*>(&clock) && micros >= 1000) {
        SDL_Event event;
        const int ms = static_cast<int>(std::min<uint64_t>(micros / 1000, INT_MAX));
        if (SDL_WaitEventTimeout(&event, ms)) {
            HandleEvent(event);
            DrainEvents();
        }
        return;
    }
    DrainEvents();
    clock.SleepMicros(micros);
}

bool SdlWindowSystem::InsideClient(int x, int y) const {
    return x >= 0 && y >= 0 && x < config_.width && y < config_.height;
}

// SDL reports the pointer leaving the window as a move clamped to the window's edge, and posts
// the window's leave event right behind it; the pointer is outside by then, and a window is
// not told of moves outside it.
bool SdlWindowSystem::IsLeavingMove(int x, int y) const {
    if (x != 0 && y != 0 && x != config_.width - 1 && y != config_.height - 1) return false;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
    return next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_LEAVE &&
           next.window.windowID == WindowId();
}

// Once the pointer has left, it is taken to be just beyond the edge it was nearest.
void SdlWindowSystem::PointerLeft() {
    if (!InsideClient(mouseX_, mouseY_)) return;
    const int toRight = config_.width - 1 - mouseX_, toBottom = config_.height - 1 - mouseY_;
    const int nearest = std::min({mouseX_, toRight, mouseY_, toBottom});
    if (nearest == mouseX_)
        mouseX_ = -1;
    else if (nearest == toRight)
        mouseX_ = config_.width;
    else if (nearest == mouseY_)
        mouseY_ = -1;
    else
        mouseY_ = config_.height;
}

void SdlWindowSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (window_ && event.window.windowID != SDL_GetWindowID(window_)) break;
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key.keysym, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        if (!hooks_) break;
        for (int ch : Utf8ToCharacters(event.text.text))
            hooks_->OnChar(ch);
        break;
    case SDL_MOUSEMOTION:
        leftDown_ = (event.motion.state & SDL_BUTTON_LMASK) != 0;
        mouseX_ = event.motion.x;
        mouseY_ = event.motion.y;
        if (hooks_ && activation_.IsActive() && InsideClient(event.motion.x, event.motion.y) &&
            !IsLeavingMove(event.motion.x, event.motion.y))
            hooks_->OnMouseMove(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (texture_) CreateTexture();
        break;
    default:
        break;
    }
}

void SdlWindowSystem::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        ActivationTracker::Post(activation_.SetMinimised(true), hooks_);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        ActivationTracker::Post(activation_.SetMinimised(false), hooks_);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        ActivationTracker::Post(activation_.SetFocused(true), hooks_);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        std::fill(std::begin(keys_), std::end(keys_), false);
        ActivationTracker::Post(activation_.SetFocused(false), hooks_);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        PointerLeft();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Uncovered or remade: the display holds none of the picture sent before.
        shown_.Forget();
        break;
    default:
        break;
    }
}

void SdlWindowSystem::HandleKey(const SDL_Keysym& sym, bool down) {
    const int vk = VirtualKeyFromSdl(sym.sym, sym.scancode, (sym.mod & KMOD_NUM) != 0);
    if (vk <= 0 || vk > 255) return;
    keys_[vk] = down;
    if (!hooks_) return;
    if (down) {
        hooks_->OnKeyDown(vk); // repeats too, as Windows sends them
        if (const int ch = CharacterForKeyDown(vk)) hooks_->OnChar(ch);
    } else {
        hooks_->OnKeyUp(vk);
    }
}

void SdlWindowSystem::HandleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    mouseX_ = event.x;
    mouseY_ = event.y;
    if (event.button != SDL_BUTTON_LEFT) return;
    leftDown_ = down;
    // A release outside the picture is not reported; the event router notices the button is up
    // at the next move.
    if (!hooks_ || !InsideClient(event.x, event.y)) return;
    if (down)
        hooks_->OnMouseDown(event.x, event.y);
    else
        hooks_->OnMouseUp(event.x, event.y);
}

// Where the window's own mouse events put the pointer. SDL's idea of the pointer between events
// is not to be trusted: on X11 its global state follows a pointer moved by XTEST (remote
// desktops, automation) only at the next button press.
void SdlWindowSystem::GetMousePos(int* x, int* y) const {
    if (x) *x = mouseX_;
    if (y) *y = mouseY_;
}

void SdlWindowSystem::ShowSystemCursor(bool show) {
    systemCursorShown_ = show;
    if (window_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindowSystem::ShowMessageBox(const std::string& title, const std::string& text) {
    const std::string utf8Title = EightBitToUtf8(title);
    const std::string utf8Text = EightBitToUtf8(text);
    std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Title.c_str(), utf8Text.c_str(), window_);
}

uint32_t SdlWindowSystem::WindowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

std::string SdlWindowSystem::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

} // namespace plat
