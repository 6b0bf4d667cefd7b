// The SDL backend under the dummy video driver: no display is needed.
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/platform.h"
#include "recording_hooks.h"

namespace {

using Log = std::vector<std::string>;

// A clock that never sleeps and lets a test act at a given sleep.
class SteppingClock final : public plat::IClock {
public:
    uint32_t Milliseconds() override { return static_cast<uint32_t>(micros / 1000); }
    uint64_t MonotonicMicros() override { return micros; }
    int64_t CalendarSeconds() override { return 1700000000; }
    // Time moves on by exactly the amount asked, so waits can be checked to the microsecond. The
    // sleep is recorded before onSleep runs, so the callback's argument counts from 1.
    void SleepMicros(uint64_t us) override {
        micros += us;
        sleeps.push_back(us);
        if (onSleep) onSleep(sleeps.size());
    }
    // Tests add to this directly to pretend that making a frame took time.
    uint64_t micros = 1000000;
    std::vector<uint64_t> sleeps;
    std::function<void(size_t)> onSleep;
};

// Sets a variable for one scope, or unsets it when the value is null, then restores the former
// state. Declare it before the window system, so that the system is destroyed while the override
// still holds.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A pixel of a 32-bit window surface as red, green and blue.
std::vector<int> SurfaceRgb(const SDL_Surface* surface, int x, int y) {
    // The pitch counts bytes, so the row is found with byte arithmetic before the cast to 32-bit
    // pixels. A surface with another pixel size would be misread.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
    return {r, g, b};
}

// Opens a window on the test clock for each test. Events are pushed into SDL's queue and take
// effect at the next pump, whose hook calls are then read from hooks_. The clock and hooks are
// declared before system_ and so are destroyed after it, since it holds pointers to them.
class SdlWindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0); // a given driver (x11 under Xvfb) is kept
        // Installed before Open, so that the window system runs on test time from the start.
        plat::SetClock(&clock_);
        std::string error;
        ASSERT_TRUE(system_.Open(plat::VideoConfig{}, &hooks_, &error)) << error;
        // Opening a window queues events of its own. They are pumped and their log thrown away, so
        // a test starts with an empty log.
        system_.PumpPending();
        hooks_.Take();
    }
    void TearDown() override {
        system_.Close();
        plat::SetClock(nullptr);
        // The close signal belongs to the process; one left set would ask the next test's window
        // to quit.
        plat::ClearCloseSignal();
    }

    // Fills in the window ID, key code, scancode and modifiers as a real key press would. SDL
    // copies the event into its queue, so the local one may go out of scope.
    void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = system_.WindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void PushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = system_.WindowId();
        // SDL's text field is a small fixed array; a longer string is cut short here.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        SDL_PushEvent(&e);
    }
    // Sends just the notice: the real window is not minimised, closed or uncovered by it.
    void PushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = system_.WindowId();
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // The position is passed on unchecked, so tests can press or release outside the 800 by 600
    // picture.
    void PushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = system_.WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void PushMotion(int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = system_.WindowId();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = buttons;
        SDL_PushEvent(&e);
    }

    SteppingClock clock_;
    RecordingHooks hooks_;
    plat::SdlWindowSystem system_;
};

TEST_F(SdlWindowSystemTest, OpensAndPresentsAFrame) {
    EXPECT_TRUE(system_.IsOpen());
    EXPECT_FALSE(system_.IsFullScreen());
    EXPECT_FALSE(system_.RendererName().empty());
    // Made hidden while the renderer is chosen, shown once it is.
    EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(system_.WindowId())) & SDL_WINDOW_SHOWN, 0u);
    // All red but for a blue first pixel, so a swapped channel order or a shifted picture shows up
    // below.
    std::vector<uint16_t> pixels(800 * 600, 0xF800);
    pixels[0] = 0x001F;
    const plat::FrameView frame{pixels.data(), 800, 600, 1600};
    const uint64_t before = clock_.micros;
    // False means the frame was on time; a late one answers true.
    EXPECT_FALSE(system_.PumpFrame(&frame));
    EXPECT_EQ(system_.PresentedFrames(), 1);
    // 33333 microseconds is one period at 30 frames a second. The test clock moves on only through
    // sleeps here, so the difference is the time waited.
    EXPECT_GE(clock_.micros - before, 33333u); // waited for the deadline on the test clock

    // With the software renderer the picture lands in the window's own surface.
    if (system_.RendererName() == "software") {
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(system_.WindowId()));
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        EXPECT_EQ(SurfaceRgb(surface, 0, 0), (std::vector<int>{0, 0, 255}));
        EXPECT_EQ(SurfaceRgb(surface, 400, 300), (std::vector<int>{255, 0, 0}));
    }
}

// The software renderer's window is sent only what changed; one uncovered, or back from full
// screen (where the renderer scales the picture), holds nothing of it and gets all of it again.
TEST_F(SdlWindowSystemTest, AnUncoveredWindowOrOneBackFromFullScreenShowsTheWholeFrameAgain) {
    if (system_.RendererName() != "software") GTEST_SKIP() << "no software renderer here";
    SDL_Window* window = SDL_GetWindowFromID(system_.WindowId());
    std::vector<uint16_t> pixels(800 * 600, 0xF800);
    // Index 599*800 + 799 = 479999 is the bottom right pixel. With red at the top left, checking
    // both corners shows that the update spans the whole frame.
    pixels[599 * 800 + 799] = 0x001F;
    const plat::FrameView frame{pixels.data(), 800, 600, 1600};
    // Paints the window's surface black without telling the window system, so whatever is not
    // black afterwards was written by a later Present.
    auto blank = [&] {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0);
    };
    auto expectShown = [&](const char* when) {
        // Fetched anew each time, because SDL discards the old surface when the window changes
        // size.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->w, 800) << when;
        EXPECT_EQ(SurfaceRgb(surface, 0, 0), (std::vector<int>{255, 0, 0})) << when;
        EXPECT_EQ(SurfaceRgb(surface, 799, 599), (std::vector<int>{0, 0, 255})) << when;
    };
    system_.Present(frame);
    expectShown("first frame");

    blank();
    system_.Present(frame); // nothing changed: nothing is written
    EXPECT_EQ(SurfaceRgb(SDL_GetWindowSurface(window), 0, 0), (std::vector<int>{0, 0, 0}));
    // The notice has to be pumped before Present, which otherwise still takes the window to hold
    // the last frame.
    PushWindow(SDL_WINDOWEVENT_EXPOSED);
    system_.PumpPending();
    system_.Present(frame);
    expectShown("uncovered");

    std::string error;
    ASSERT_TRUE(system_.SetFullScreen(true, &error)) << error;
    system_.PumpPending();
    system_.Present(frame);
    ASSERT_TRUE(system_.SetFullScreen(false, &error)) << error;
    system_.PumpPending();
    // Blanked after the return to the window, so the picture checked next can come only from the
    // Present that follows.
    blank();
    system_.Present(frame);
    expectShown("back from full screen");
}

TEST_F(SdlWindowSystemTest, KeysBecomeVirtualKeysAndTextBecomesCharacters) {
    // The letter's character comes from the text event between key-down and key-up. F1 gives none,
    // and Backspace gets its character 8 from the key-down itself, with no text event pushed.
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    PushText("a");
    PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    PushKey(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1);
    PushKey(SDL_KEYUP, SDLK_F1, SDL_SCANCODE_F1);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    PushText("\xC3\xA9\xF0\x9F\x98\x80"); // é and an emoji
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    system_.PumpPending();
    // The é arrives as 233 and the emoji, beyond 255, leaves no entry. Left Shift is logged under
    // its sided code 160, while the plain Shift asked for below is derived from it.
    EXPECT_EQ(hooks_.Take(), (Log{"keydown 65", "char 97", "keyup 65", "keydown 112", "keyup 112",
                                  "keydown 8", "char 8", "char 233", "keydown 160"}));
    EXPECT_TRUE(system_.IsKeyDown(plat::kVkShift));
    EXPECT_TRUE(system_.IsKeyDown(plat::kVkLShift));
    EXPECT_FALSE(system_.IsKeyDown(plat::kVkRShift));
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); // held keys are forgotten with the focus
    system_.PumpPending();
    EXPECT_FALSE(system_.IsKeyDown(plat::kVkShift));
}

TEST_F(SdlWindowSystemTest, MouseInsideIsReportedAndThePositionIsLive) {
    // SDL answers a warp with a motion event, which becomes the logged move once pumped.
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(system_.WindowId()), 100, 200);
    system_.PumpPending();
    EXPECT_EQ(hooks_.Take(), (Log{"move 100,200"}));
    int x = 0, y = 0;
    system_.GetMousePos(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);

    PushButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMotion(-5, 20, SDL_BUTTON_LMASK);   // outside: no move
    // The release goes unreported, since 900 lies beyond the 800 wide picture, yet it must still
    // clear the held state or the button would seem stuck.
    PushButton(SDL_MOUSEBUTTONUP, 900, 20); // released outside: not reported
    system_.PumpPending();
    EXPECT_EQ(hooks_.Take(), (Log{"down 10,20"}));
    EXPECT_FALSE(system_.IsLeftButtonDown());
}

// The position is the one the window's own events carry, not SDL's record of the pointer,
// which an injected pointer (XTEST) leaves behind.
TEST_F(SdlWindowSystemTest, ThePositionFollowsTheMouseEventsAlone) {
    int x = 0, y = 0;
    for (const auto& [px, py] : {std::pair{100, 200}, {640, 410}, {3, 597}}) {
        // Pushing the event does not move SDL's own pointer, so a position taken from SDL's record
        // would fail here.
        PushMotion(px, py, 0);
        system_.PumpPending();
        system_.GetMousePos(&x, &y);
        EXPECT_EQ(x, px);
        EXPECT_EQ(y, py);
    }
    // No motion comes before it: the button event's own coordinates must update the position.
    PushButton(SDL_MOUSEBUTTONDOWN, 55, 66);
    system_.PumpPending();
    system_.GetMousePos(&x, &y);
    EXPECT_EQ(x, 55);
    EXPECT_EQ(y, 66);
    // Throws away the moves and the press logged so far, so the next Take covers the leave alone.
    hooks_.Take();

    // Leaving: SDL's move clamped to the edge, then the leave. The move is not posted and the
    // pointer is taken to be just beyond that edge.
    PushMotion(799, 300, 0);
    // Queued behind the move before the pump, so both are handled together. Column 799 is the last
    // of 800, and leaving there puts the pointer at 800.
    PushWindow(SDL_WINDOWEVENT_LEAVE);
    system_.PumpPending();
    EXPECT_EQ(hooks_.Take(), Log{});
    system_.GetMousePos(&x, &y);
    EXPECT_EQ(x, 800);
    EXPECT_EQ(y, 300);

    // A real move onto an edge pixel is posted.
    PushMotion(400, 0, 0);
    system_.PumpPending();
    EXPECT_EQ(hooks_.Take(), (Log{"move 400,0"}));
    // This time the move was pumped and posted before the leave came. The position still goes past
    // the edge, from row 0 to -1.
    PushWindow(SDL_WINDOWEVENT_LEAVE);
    system_.PumpPending();
    system_.GetMousePos(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, -1);
}

TEST_F(SdlWindowSystemTest, MinimisedPumpWaitsInSlicesUntilRestored) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    // PumpFrame blocks this thread while minimised, so the sleep callback is where the test can
    // push the events that wake it. The third sleep is chosen to prove that the wait repeats.
    clock_.onSleep = [this](size_t n) {
        if (n == 3) {
            PushWindow(SDL_WINDOWEVENT_RESTORED);
            PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
    };
    system_.PumpFrame(nullptr);
    // Focus loss and gain give the two entries; minimising and restoring add none of their own.
    EXPECT_EQ(hooks_.Take(), (Log{"deactivate", "activate"}));
    EXPECT_FALSE(system_.IsMinimised());
    // At least three, because the pump may sleep again for its frame deadline after the restore.
    // Each slice of the minimised wait is at most a quarter of a second, which bounds how long an
    // event goes unnoticed.
    ASSERT_GE(clock_.sleeps.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LE(clock_.sleeps[i], 250000u);
    // The frame after a restore is not late: the minimised time is not owed.
    clock_.onSleep = nullptr;
    EXPECT_FALSE(system_.PumpFrame(nullptr));
}

TEST_F(SdlWindowSystemTest, CloseSignalEndsEvenAMinimisedWait) {
    // Must come before the raise below: by default SIGTERM would end the whole test program.
    plat::InstallCloseSignalHandlers();
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    clock_.onSleep = [](size_t n) {
        // raise returns after the handler has run, so the signal is already noted when the second
        // sleep ends.
        if (n == 2) std::raise(SIGTERM);
    };
    system_.PumpFrame(nullptr);
    EXPECT_TRUE(system_.IsQuitRequested());
    // Exactly two: neither another slice nor a wait for the frame deadline follows the signal.
    EXPECT_EQ(clock_.sleeps.size(), 2u);
    plat::ClearCloseSignal();
    EXPECT_TRUE(system_.IsQuitRequested()); // latched
}

TEST_F(SdlWindowSystemTest, WindowCloseAndQuitEventsSetTheQuitFlag) {
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    system_.PumpPending();
    EXPECT_TRUE(system_.IsQuitRequested());

    plat::SdlWindowSystem other;
    // Closes the fixture's window before the second system opens its own. The quit request above
    // stays with system_, so the new object starts without one.
    system_.Close();
    ASSERT_TRUE(other.Open(plat::VideoConfig{}, nullptr, nullptr));
    EXPECT_FALSE(other.IsQuitRequested());
    // SDL_QUIT names no window, unlike the close event above, and must set the flag all the same.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    other.PumpFrame(nullptr); // returns at once
    EXPECT_TRUE(other.IsQuitRequested());
}

TEST_F(SdlWindowSystemTest, LateFrameIsReportedWithoutWaiting) {
    // Sets the deadline that the late frame is measured against.
    system_.PumpFrame(nullptr);
    // About three periods of 33.3 ms, so the next deadline has passed before the pump begins.
    clock_.micros += 100000; // the frame took 100 ms to make
    clock_.sleeps.clear();
    EXPECT_TRUE(system_.PumpFrame(nullptr));
    EXPECT_TRUE(clock_.sleeps.empty());
    // The deadline starts again from the late frame. If the missed periods were still owed, this
    // call would be late as well.
    EXPECT_FALSE(system_.PumpFrame(nullptr)); // a whole period again, no burst
}

TEST_F(SdlWindowSystemTest, SwitchesBetweenWindowAndDesktopFullScreen) {
    std::string error;
    EXPECT_TRUE(system_.SetFullScreen(false, &error)); // already windowed
    EXPECT_TRUE(system_.SetFullScreen(true, &error)) << error;
    EXPECT_TRUE(system_.IsFullScreen());
    EXPECT_TRUE(system_.SetFullScreen(false, &error)) << error;
    EXPECT_FALSE(system_.IsFullScreen());
    int w = 0, h = 0;
    // Leaving full screen must bring back the 800 by 600 window, not one of the desktop's size.
    SDL_GetWindowSize(SDL_GetWindowFromID(system_.WindowId()), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

TEST_F(SdlWindowSystemTest, OpensInDesktopFullScreenWithTheLogicalSize) {
    // The fixture has already opened a window, so it is closed and the same object opened again
    // with other settings.
    system_.Close();
    plat::VideoConfig config;
    config.fullScreen = true;
    std::string error;
    ASSERT_TRUE(system_.Open(config, &hooks_, &error)) << error;
    EXPECT_TRUE(system_.IsFullScreen());
    SDL_Window* window = SDL_GetWindowFromID(system_.WindowId());
    const Uint32 flags = SDL_GetWindowFlags(window);
    // The desktop full screen flag has more than one bit and shares one with plain full screen, so
    // the whole mask is compared instead of testing for non-zero.
    EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    EXPECT_NE(flags & SDL_WINDOW_SHOWN, 0u);
    int w = 0, h = 0;
    // The logical size stays 800 by 600 whatever the desktop measures; the renderer scales from
    // it.
    SDL_RenderGetLogicalSize(SDL_GetRenderer(window), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

TEST_F(SdlWindowSystemTest, SystemCursorShowsUntilTheEngineHidesIt) {
    // SDL_QUERY reads the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    system_.ShowSystemCursor(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_FALSE(system_.IsSystemCursorShown());
    system_.ShowSystemCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Hidden on purpose before closing, to show that the hidden state does not carry over to the
    // next window.
    system_.ShowSystemCursor(false);
    system_.Close(); // a new window starts with it shown again
    ASSERT_TRUE(system_.Open(plat::VideoConfig{}, nullptr, nullptr));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_TRUE(system_.IsSystemCursorShown());
}

TEST(SdlWindowSystem, OpenFailureAnswersSdlsReason) {
    // Declared first, so the variable is restored after the system is gone.
    EnvOverride driver("SDL_VIDEODRIVER", "no_such_driver");
    plat::SdlWindowSystem system;
    std::string error;
    EXPECT_FALSE(system.Open(plat::VideoConfig{}, nullptr, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(system.IsOpen());
    EXPECT_FALSE(system.PumpFrame(nullptr)); // harmless when closed
}

// With no display at all SDL would settle on a driver that draws into memory: the window
// system refuses it rather than run unseen.
TEST(SdlWindowSystem, NeverOpensOnAWindowlessDriverItWasNotAskedFor) {
    EnvOverride driver("SDL_VIDEODRIVER", nullptr);
    EnvOverride display("DISPLAY", nullptr);
    EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
    plat::SdlWindowSystem system;
    std::string error;
    // Whether Open succeeds depends on the machine, since SDL may have a driver that needs neither
    // display variable. Both outcomes pass: a driver that really shows a window, or a refusal with
    // a reason.
    if (system.Open(plat::VideoConfig{}, nullptr, &error)) {
        EXPECT_FALSE(plat::IsWindowlessVideoDriver(SDL_GetCurrentVideoDriver()));
    } else {
        EXPECT_FALSE(system.IsOpen());
        EXPECT_FALSE(error.empty());
    }
}

TEST(SdlWindowSystem, MessageBoxWithNoDisplayStillReachesStderr) {
    EnvOverride display("DISPLAY", nullptr);
    EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
    plat::SdlWindowSystem system; // never opened: no window at all
    // Capturing has to start before the box is shown, or its text would go to the real stderr.
    testing::internal::CaptureStderr();
    // The text is 8-bit: its E9 byte must come out as the UTF-8 pair C3 A9, with the title and a
    // colon in front and a line end after it.
    system.ShowMessageBox("Display", "Caf\xE9 closed");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Display: Caf\xC3\xA9 closed\n"), std::string::npos) << err;
}

} // namespace
