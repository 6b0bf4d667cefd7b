/*
 * Checks what the display asks of its window system by putting a recording fake in the global slot
 * before a display is built. PresentFrame passes a view of the back buffer to PumpFrame, which
 * stores it and samples the pixel under the mouse at that moment; its answer comes back through
 * IsFrameLate. Window settings reach the display from a WindowConfig that merely has to exist when
 * the display is created. The last test uses the headless window system instead, to see when the
 * system pointer is shown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_test_support.h"
#include "engine/mwk_config.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "platform/headless/headless_window_system.h"
#include "support/test_config.h"

using namespace testpix;

namespace {

constexpr uint16_t kBg = 0x0841;

// A window system that records what the display asks of it.
class FakeWindowSystem final : public plat::IWindowSystem {
public:
    bool Open(const plat::VideoConfig& config, plat::IWindowHooks*, std::string*) override {
        opened = config;
        open = true;
        fullScreen = config.fullScreen;
        return true;
    }
    void Close() override {
        open = false;
        ++closes;
    }
    bool IsOpen() const override { return open; }
    bool SetFullScreen(bool on, std::string*) override {
        modeSwitches.push_back(on);
        fullScreen = on;
        return true;
    }
    bool IsFullScreen() const override { return fullScreen; }
    bool PumpFrame(const plat::FrameView* frame) override {
        // The stored view points at the display's pixels and does not copy them, so reading them
        // later would show newer drawing; the sample is taken now for that reason. The pitch is in
        // bytes and a pixel takes 2, hence the division. With no frame, or the mouse outside it, 0
        // is recorded, so shownAtMouse gains one entry per call.
        if (frame) frames.push_back(*frame);
        // What the window would show: the cursor pixel at the mouse, read at present time.
        if (frame && mouseX >= 0 && mouseX < frame->width && mouseY >= 0 && mouseY < frame->height)
            shownAtMouse.push_back(frame->pixels[mouseY * (frame->pitchBytes / 2) + mouseX]);
        else
            shownAtMouse.push_back(0);
        return late;
    }
    void PumpPending() override { ++pendingPumps; }
    void RequestQuit() override { quit = true; }
    bool IsQuitRequested() const override { return quit; }
    void GetMousePos(int* x, int* y) const override {
        *x = mouseX;
        *y = mouseY;
    }
    bool IsLeftButtonDown() const override { return false; }
    bool IsKeyDown(int) const override { return false; }
    void ShowMessageBox(const std::string&, const std::string&) override {}

    plat::VideoConfig opened;
    bool open = false, fullScreen = false, quit = false, late = false;
    int closes = 0, pendingPumps = 0, mouseX = 0, mouseY = 0;
    std::vector<bool> modeSwitches;
    std::vector<plat::FrameView> frames;
    std::vector<uint16_t> shownAtMouse;
};

class WindowConfig final : public testsupport::TestConfig {
public:
    explicit WindowConfig(bool isWindowed) {
        title = "Island Test";
        windowed = isWindowed;
    }
};

class DisplayWindow : public ::testing::Test {
protected:
    FakeWindowSystem fake_;
    // Read before SetUp replaces it and put back while fake_ is still alive, so the global slot
    // does not end up pointing at a destroyed object.
    plat::IWindowSystem* saved_ = plat::GetWindowSystem();
    void SetUp() override { plat::SetWindowSystem(&fake_); }
    void TearDown() override { plat::SetWindowSystem(saved_); }
};

TEST(DisplayWindowConfig, RecordFlagsAndFields) {
    const mwkWindowConfig w = mwkDisplay::MakeWindowConfig(800, 600, true);
    // The third argument picks 0x20 when true and 0x10 when false; 0x40 is set either way.
    EXPECT_EQ(w.flags, 0x40u | 0x20u);
    EXPECT_EQ(w.framesPerSecond, 30);
    EXPECT_EQ(w.displayMode, 1);
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.height, 600);
    EXPECT_EQ(w.iconResource, 101);
    EXPECT_EQ(w.windowedStyle, 0x00400000u);
    EXPECT_EQ(mwkDisplay::MakeWindowConfig(640, 480, false).flags, 0x40u | 0x10u);
    WindowConfig config(true);
    EXPECT_EQ(mwkDisplay::MakeWindowConfig(800, 600, true).title, "Island Test");
}

TEST(DisplayWithoutWindowSystem, ClosedFromTheStartButDrawingWorks) {
    NoWindowSystem none;
    mwkDisplay display(8, 8);
    EXPECT_TRUE(display.IsWindowClosed());
    EXPECT_TRUE(display.IsWindowed());
    EXPECT_EQ(display.GetWidth(), 8);
    EXPECT_EQ(display.GetClipRect(), mwkRect(0, 0, 8, 8));
    const mwkRect all(0, 0, 8, 8);
    display.FillRectFloat(&all, 1, 1, 1, 1);
    EXPECT_EQ(Get(display.GetBackBuffer(), 7, 7), 0xFFFF);
    display.PresentFrame();
    display.SetFullScreen();
    EXPECT_FALSE(display.IsWindowed());
    // Starting from (5, 5) shows that GetMousePos writes the point even when there is no window
    // system to ask.
    mwkPoint p(5, 5);
    EXPECT_EQ(*display.GetMousePos(&p), mwkPoint(0, 0));
}

TEST_F(DisplayWindow, OpensWithTheConfigurationAndPumpsOnce) {
    WindowConfig config(false);
    mwkDisplay display(800, 600);
    EXPECT_TRUE(fake_.open);
    EXPECT_EQ(fake_.opened.title, "Island Test");
    EXPECT_TRUE(fake_.opened.fullScreen);
    EXPECT_EQ(fake_.opened.framesPerSecond, 30);
    EXPECT_EQ(fake_.pendingPumps, 1);
    EXPECT_FALSE(display.IsWindowed());
    EXPECT_FALSE(display.IsWindowClosed());
}

TEST_F(DisplayWindow, PresentHandsTheBackBufferOver) {
    {
        mwkDisplay display(40, 30);
        display.PresentFrame();
        ASSERT_EQ(fake_.frames.size(), 1u);
        EXPECT_EQ(fake_.frames[0].pixels, display.GetBackBuffer().Pixels());
        EXPECT_EQ(fake_.frames[0].width, 40);
        EXPECT_EQ(fake_.frames[0].height, 30);
        EXPECT_EQ(fake_.frames[0].pitchBytes, 80);
        fake_.late = true;
        display.PresentFrame();
        EXPECT_TRUE(display.IsFrameLate());
        // Checked inside the block, because the display's destructor sets it at the closing brace.
        EXPECT_FALSE(fake_.quit);
    }
    // Destroying an open display asks the window to quit, then closes it.
    EXPECT_TRUE(fake_.quit);
    EXPECT_EQ(fake_.closes, 1);
}

TEST_F(DisplayWindow, QuitStaysRequested) {
    mwkDisplay display(8, 8);
    display.RequestQuit();
    EXPECT_TRUE(display.IsWindowClosed());
    fake_.quit = false; // the window's own flag stays set
    EXPECT_TRUE(display.IsWindowClosed());
}

TEST_F(DisplayWindow, ModeSwitchesOnlyWhenTheModeDiffers) {
    WindowConfig config(true);
    mwkDisplay display(800, 600);
    display.SetWindowed();
    EXPECT_TRUE(fake_.modeSwitches.empty());
    display.SetFullScreen();
    // This second call finds the mode already in force, so a single switch is recorded.
    display.SetFullScreen();
    EXPECT_EQ(fake_.modeSwitches, std::vector<bool>{true});
    EXPECT_FALSE(display.IsWindowed());
    display.SetWindowed();
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(fake_.modeSwitches, (std::vector<bool>{true, false}));
    EXPECT_TRUE(display.IsWindowed());
}

TEST_F(DisplayWindow, EngineCursorFollowsTheMouseInsideTheClientArea) {
    mwkDisplay display(16, 16);
    auto cursor = std::make_unique<mwkImage>(3, 3, false);
    Fill(Kit(*cursor), 0xF800);
    Set(Kit(*cursor), 1, 1, 0x07E0); // the hotspot pixel
    mwkPoint p;
    // PresentFrame leaves the cursor drawn in the back buffer, so the buffer is filled anew for
    // every step; otherwise a cursor from an earlier step would be counted. The mouse is moved
    // first because the cursor is placed during that call.
    auto present = [&](int x, int y) {
        Fill(display.GetBackBuffer(), kBg);
        fake_.mouseX = x;
        fake_.mouseY = y;
        display.PresentFrame();
        return fake_.shownAtMouse.back();
    };
    // No picture: nothing is drawn.
    EXPECT_EQ(present(5, 5), kBg);
    display.SetMouseCursorImage(cursor.get(), 1, 1);
    // The picture is drawn from (5 - 1, 5 - 1), so its green pixel at (1, 1) lands under the
    // mouse.
    EXPECT_EQ(present(5, 5), 0x07E0);
    EXPECT_EQ(*display.GetMousePos(&p), mwkPoint(5, 5));
    // Outside: hidden; back inside: shown again.
    EXPECT_EQ(present(-3, 5), 0);
    // The fake records 0 for any position outside, so only the buffer itself can tell that no part
    // of the cursor was drawn.
    EXPECT_EQ(CountDiffering(display.GetBackBuffer(), kBg), 0);
    // In a client area 16 wide, x = 16 is the first column outside.
    EXPECT_EQ(present(16, 2), 0);
    EXPECT_EQ(CountDiffering(display.GetBackBuffer(), kBg), 0);
    EXPECT_EQ(present(0, 0), 0x07E0);
    // Drawn from (-1, -1), the cursor loses its first row and column, and its red pixel (2, 2)
    // lands at (1, 1).
    EXPECT_EQ(Get(display.GetBackBuffer(), 1, 1), 0xF800) << "drawn from mouse - hotspot";
    // Disabled: not drawn; enabled again: drawn.
    display.ShowMouseCursor(false);
    EXPECT_EQ(present(5, 5), kBg);
    display.ShowMouseCursor(true);
    EXPECT_EQ(present(5, 5), 0x07E0);
    // The picture taken away hides it.
    display.SetMouseCursorImage(nullptr, 0, 0);
    EXPECT_EQ(present(5, 5), kBg);
}

// Exactly one pointer over the window: the system's shows while the engine has no cursor of its
// own to draw (no picture yet, as on the menus, or the engine cursor turned off).
TEST(DisplaySystemCursor, ShowsExactlyWhileTheEngineDrawsNone) {
    plat::HeadlessWindowSystem headless;
    plat::IWindowSystem* saved = plat::GetWindowSystem();
    plat::SetWindowSystem(&headless);
    {
        // The display has a block of its own so that its destructor still finds the headless
        // system installed.
        mwkDisplay display(16, 16);
        mwkImage cursor(3, 3, false);
        EXPECT_TRUE(headless.IsSystemCursorShown()) << "no picture at start";
        // Turning the engine cursor on changes nothing while it has no picture.
        display.ShowMouseCursor(true);
        EXPECT_TRUE(headless.IsSystemCursorShown());
        display.SetMouseCursorImage(&cursor, 1, 1);
        EXPECT_FALSE(headless.IsSystemCursorShown());
        display.ShowMouseCursor(false);
        EXPECT_TRUE(headless.IsSystemCursorShown());
        display.SetMouseCursorImage(&cursor, 2, 2); // a new picture while off: still off
        EXPECT_TRUE(headless.IsSystemCursorShown());
        display.ShowMouseCursor(true);
        EXPECT_FALSE(headless.IsSystemCursorShown());
        headless.SetMousePos(-5, 3); // outside the window the rule stays as it is
        display.PresentFrame();
        EXPECT_FALSE(headless.IsSystemCursorShown());
        display.SetMouseCursorImage(nullptr, 0, 0);
        EXPECT_TRUE(headless.IsSystemCursorShown());
    }
    plat::SetWindowSystem(saved);
}

} // namespace
