#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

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

    std::string reason;
    if (!CreateWindowAndRenderer(&reason) ||
        SDL_RenderSetLogicalSize(renderer_, config_.width, config_.height) != 0 ||
        !CreateTexture()) {
        if (reason.empty()) reason = SDL_GetError();
        Close();
        return Fail(error, reason);
    }

    fullScreen_ = config_.fullScreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    globalMouse_ = driver && std::strcmp(driver, "x11") == 0;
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
    std::string why;
    if (preference_ != RendererPreference::kSoftware) {
        window_ = MakeWindow();
        if (!window_) return Fail(reason, SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        SDL_RendererInfo info{};
        std::string name, glRenderer;
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
            name = info.name;
            glRenderer = GlRendererString(name);
        }
        const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        RendererChoice choice =
            ChooseRenderer(name, info.flags, glRenderer, named != nullptr && *named != 0);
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!videoInitialised_) return Fail(reason, SDL_GetError());
    }
    window_ = MakeWindow();
    if (!window_) return Fail(reason, SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer_) return Fail(reason, SDL_GetError());
    LogRenderer("software", why);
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

void SdlWindowSystem::Present(const FrameView& frame) {
    if (!renderer_ || !texture_) return;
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_); // the bars beside the picture in full screen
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

// SDL reports the pointer leaving the window as a move clamped to the window's edge; the
// pointer is outside by then, and a window is not told of moves outside it.
bool SdlWindowSystem::IsLeavingMove(int x, int y) const {
    if (!globalMouse_) return false;
    if (x != 0 && y != 0 && x != config_.width - 1 && y != config_.height - 1) return false;
    int liveX = 0, liveY = 0;
    GetMousePos(&liveX, &liveY);
    return !InsideClient(liveX, liveY);
}

void SdlWindowSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (window_ && event.window.windowID != SDL_GetWindowID(window_)) break;
        switch (event.window.event) {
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
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& sym = event.key.keysym;
        const int vk = VirtualKeyFromSdl(sym.sym, sym.scancode, (sym.mod & KMOD_NUM) != 0);
        if (vk <= 0 || vk > 255) break;
        const bool down = event.type == SDL_KEYDOWN;
        keys_[vk] = down;
        if (!hooks_) break;
        if (down) {
            hooks_->OnKeyDown(vk); // repeats too, as Windows sends them
            if (const int ch = CharacterForKeyDown(vk)) hooks_->OnChar(ch);
        } else {
            hooks_->OnKeyUp(vk);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (!hooks_) break;
        for (int ch : Utf8ToCharacters(event.text.text))
            hooks_->OnChar(ch);
        break;
    case SDL_MOUSEMOTION:
        leftDown_ = (event.motion.state & SDL_BUTTON_LMASK) != 0;
        if (hooks_ && activation_.IsActive() && InsideClient(event.motion.x, event.motion.y) &&
            !IsLeavingMove(event.motion.x, event.motion.y))
            hooks_->OnMouseMove(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT) break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        leftDown_ = down;
        // A release outside the picture is not reported; the event router notices the button
        // is up at the next move.
        if (!hooks_ || !InsideClient(event.button.x, event.button.y)) break;
        if (down)
            hooks_->OnMouseDown(event.button.x, event.button.y);
        else
            hooks_->OnMouseUp(event.button.x, event.button.y);
        break;
    }
    case SDL_RENDER_DEVICE_RESET:
        if (renderer_) CreateTexture();
        break;
    default:
        break;
    }
}

void SdlWindowSystem::GetMousePos(int* x, int* y) const {
    int wx = 0, wy = 0;
    if (window_) {
        if (globalMouse_) {
            // Live from the X server, so it also answers outside the window.
            int gx = 0, gy = 0, px = 0, py = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            SDL_GetWindowPosition(window_, &px, &py);
            wx = gx - px;
            wy = gy - py;
        } else {
            SDL_GetMouseState(&wx, &wy);
        }
    }
    float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
    if (renderer_) SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    if (x) *x = static_cast<int>(std::floor(lx));
    if (y) *y = static_cast<int>(std::floor(ly));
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
