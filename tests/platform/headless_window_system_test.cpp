/*
 * Exercises a window system that needs no display: input is scheduled by frame number, and pumping
 * a frame hands what is due to the hooks and moves a manual clock on. The tests schedule events,
 * pump, then compare the hooks' log, the clock and the system's state. A pump that finds the
 * window minimised runs through further frames until a restore, a close request or the end of the
 * script. Failures to open or to switch modes are armed in advance, and message boxes are recorded
 * for inspection.
 */
#include "platform/headless/headless_window_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/clock.h"
#include "platform/platform.h"
#include "recording_hooks.h"

namespace {

using Log = std::vector<std::string>;

class HeadlessWindowSystemTest : public ::testing::Test {
protected:
    // The clock goes in before the system opens, so that the test's time is the manual one from
    // the start.
    void SetUp() override {
        plat::SetClock(&clock_);
        std::string error;
        ASSERT_TRUE(system_.Open(plat::VideoConfig{}, &hooks_, &error)) << error;
    }
    // Both the clock pointer and the close signal outlive a test; a signal left set would show up
    // as a quit request in the next one.
    void TearDown() override {
        plat::SetClock(nullptr);
        plat::ClearCloseSignal();
    }
    // A null frame still advances time and input but presents no picture.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i)
            system_.PumpFrame(nullptr);
    }

    // Members are destroyed in reverse order, so the system, which was given a pointer to the
    // hooks, goes before them.
    plat::ManualClock clock_;
    RecordingHooks hooks_;
    plat::HeadlessWindowSystem system_;
};

// A frame is 33.33 ms, so the milliseconds read 33, 66 and 100. The fractions must be carried:
// adding a rounded 33 each time would give 990 after thirty frames.
TEST_F(HeadlessWindowSystemTest, ThirtyFramesAreExactlyOneSecond) {
    Pump(1);
    EXPECT_EQ(clock_.Milliseconds(), 33u);
    Pump(1);
    EXPECT_EQ(clock_.Milliseconds(), 66u);
    Pump(1);
    EXPECT_EQ(clock_.Milliseconds(), 100u);
    Pump(27);
    EXPECT_EQ(clock_.MonotonicMicros(), 1000000u);
    EXPECT_EQ(system_.FrameNumber(), 30);
}

TEST_F(HeadlessWindowSystemTest, EventsArriveDuringThePumpOfTheirFrameInOrder) {
    system_.MouseMove(0, 10, 20);
    system_.KeyDown(2, plat::kVkF1);
    system_.Char(2, 'a');
    system_.KeyUp(2, plat::kVkF1);
    system_.MouseDown(1, 11, 21); // scheduled later, due earlier
    // This delivers frame 0's input without finishing the frame, so the full pump after it is
    // still frame 0 and finds nothing left.
    system_.PumpPending();        // the display's first pump sees frame 0's input
    EXPECT_EQ(hooks_.Take(), (Log{"move 10,20"}));
    Pump(1);
    EXPECT_EQ(hooks_.Take(), Log{});
    Pump(1);
    EXPECT_EQ(hooks_.Take(), (Log{"down 11,21"}));
    Pump(1);
    EXPECT_EQ(hooks_.Take(), (Log{"keydown 112", "char 97", "keyup 112"}));
    EXPECT_EQ(system_.PendingEvents(), 0u);
}

// Backspace posts its own character, while a letter key posts only the key press; its text has to
// be scheduled with Char. Left shift also sets the general shift state, but not the right one.
TEST_F(HeadlessWindowSystemTest, EditingKeysAlsoPostTheirCharacter) {
    system_.KeyDown(0, plat::kVkBack);
    system_.KeyDown(0, 'A');
    system_.KeyDown(0, plat::kVkLShift);
    Pump(1);
    EXPECT_EQ(hooks_.Take(), (Log{"keydown 8", "char 8", "keydown 65", "keydown 160"}));
    EXPECT_TRUE(system_.IsKeyDown(plat::kVkShift));
    EXPECT_TRUE(system_.IsKeyDown(plat::kVkLShift));
    EXPECT_FALSE(system_.IsKeyDown(plat::kVkRShift));
}

TEST_F(HeadlessWindowSystemTest, PointerOutsideTheClientAreaMovesButPostsNothing) {
    system_.MouseDown(0, 100, 100);
    system_.MouseMove(0, -5, 700);
    system_.MouseUp(0, -5, 700); // released outside: the window never hears of it
    Pump(1);
    EXPECT_EQ(hooks_.Take(), (Log{"down 100,100"}));
    int x = 0, y = 0;
    system_.GetMousePos(&x, &y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 700);
    EXPECT_FALSE(system_.IsLeftButtonDown());
    // Positions set by the program are not clamped to the picture either.
    system_.SetMousePos(900, 3);
    system_.GetMousePos(&x, &y);
    EXPECT_EQ(x, 900);
    EXPECT_EQ(y, 3);
}

TEST_F(HeadlessWindowSystemTest, MinimisedPumpWaitsForTheRestore) {
    std::vector<uint16_t> pixels(800 * 600, 0x1234);
    // The pitch is in bytes: 800 pixels of two bytes make 1600.
    const plat::FrameView frame{pixels.data(), 800, 600, 1600};
    system_.FocusLost(2); // a minimise usually takes the focus too: one deactivation
    system_.Minimise(2);
    system_.MouseMove(5, 1, 1);
    system_.Restore(10);
    system_.FocusGained(10);
    system_.PumpFrame(&frame);
    system_.PumpFrame(&frame);
    EXPECT_EQ(hooks_.Take(), Log{});
    system_.PumpFrame(&frame); // frame 2: minimised here, returns at frame 10
    EXPECT_EQ(hooks_.Take(), (Log{"deactivate", "activate"})); // the move came while inactive
    EXPECT_FALSE(system_.IsMinimised());
    EXPECT_TRUE(system_.IsActive());
    // The third pump covered frames 2 to 10, so 11 is next, although only three pictures were
    // presented.
    EXPECT_EQ(system_.FrameNumber(), 11);
    EXPECT_EQ(system_.PresentedFrames(), 3);
    EXPECT_EQ(clock_.Milliseconds(), 366u); // time went on while minimised: 11 frames
}

TEST_F(HeadlessWindowSystemTest, MinimisedPumpEndsOnCloseOrWhenTheScriptRunsOut) {
    system_.Minimise(0);
    // The pump starts at frame 0 and gives up once frame 4 brings the close, leaving the window
    // minimised.
    system_.CloseRequest(4);
    system_.PumpFrame(nullptr);
    EXPECT_EQ(system_.FrameNumber(), 5);
    EXPECT_TRUE(system_.IsQuitRequested());
    EXPECT_TRUE(system_.IsMinimised());

    plat::HeadlessWindowSystem other;
    ASSERT_TRUE(other.Open(plat::VideoConfig{}, nullptr, nullptr));
    // No restore is scheduled, so the pump must return when the events run out, or it would wait
    // forever.
    other.Minimise(0);
    other.PumpFrame(nullptr);
    EXPECT_TRUE(other.IsMinimised());
    EXPECT_FALSE(other.IsQuitRequested());
}

// Unlike a minimise, lost focus does not hold the pump: three calls are three frames. The move at
// frame 1 is dropped while the click gets through.
TEST_F(HeadlessWindowSystemTest, LostFocusDeactivatesWhileFramesGoOn) {
    system_.FocusLost(0);
    system_.MouseMove(1, 50, 50);
    system_.MouseDown(1, 50, 50); // a click still arrives; it usually brings the focus back
    system_.FocusGained(2);
    system_.MouseMove(2, 60, 60);
    Pump(3);
    EXPECT_EQ(hooks_.Take(), (Log{"deactivate", "down 50,50", "activate", "move 60,60"}));
    EXPECT_EQ(system_.FrameNumber(), 3);
}

TEST_F(HeadlessWindowSystemTest, CloseRequestSetsAQuitFlagThatStays) {
    // Frames count from 0, so the second pump is the one that sees this.
    system_.CloseRequest(1);
    Pump(1);
    EXPECT_FALSE(system_.IsQuitRequested());
    Pump(1);
    EXPECT_TRUE(system_.IsQuitRequested());
    Pump(3);
    EXPECT_TRUE(system_.IsQuitRequested());
}

TEST_F(HeadlessWindowSystemTest, CloseSignalBecomesAQuitRequest) {
    plat::InstallCloseSignalHandlers();
    EXPECT_FALSE(system_.IsQuitRequested());
    // The handler has finished by the time raise returns, so the flag can be checked at once, and
    // the quit request shows even before a pump.
    std::raise(SIGTERM);
    EXPECT_TRUE(plat::CloseSignalReceived());
    EXPECT_TRUE(system_.IsQuitRequested());
    Pump(1);
    plat::ClearCloseSignal();
    EXPECT_TRUE(system_.IsQuitRequested()); // latched by the pump
}

TEST_F(HeadlessWindowSystemTest, KeepsTheLastFrameAndShowsEachToTheObserver) {
    // A pitch wider than the picture: the copy is tight.
    std::vector<uint16_t> pixels(4 * 2, 0);
    pixels[0] = 0xF800;
    pixels[1] = 0x07E0;
    pixels[2] = 0x001F;
    pixels[3] = 0xDEAD; // padding
    pixels[4] = 1;
    pixels[5] = 2;
    pixels[6] = 3;
    // Three pixels a row with a pitch of 8 bytes leaves one pixel of padding, so the second row
    // starts at pixels[4]. In the tight copy it starts at index 3, with a pitch of 6.
    const plat::FrameView frame{pixels.data(), 3, 2, 8};
    std::vector<int> seen;
    system_.SetFrameObserver([&](int number, const plat::FrameView& view) {
        seen.push_back(number);
        EXPECT_EQ(view.width, 3);
        EXPECT_EQ(view.pixels[3], 1); // the second row follows the first directly
    });
    system_.PumpFrame(&frame);
    // Changing the source between pumps tells the two pictures apart: the kept one must begin with
    // 0, not 0xF800.
    pixels[0] = 0;
    system_.PumpFrame(&frame);
    system_.PumpFrame(nullptr); // no frame: not counted, not observed
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(system_.PresentedFrames(), 2);
    const plat::FrameView last = system_.LastFrame();
    ASSERT_NE(last.pixels, nullptr);
    EXPECT_EQ(last.pitchBytes, 6);
    EXPECT_EQ(std::vector<uint16_t>(last.pixels, last.pixels + 6),
              (std::vector<uint16_t>{0, 0x07E0, 0x001F, 1, 2, 3}));
}

TEST(HeadlessWindowSystem, FailuresOnDemandAndRecordedMessageBoxes) {
    plat::HeadlessWindowSystem system;
    std::string error;
    system.FailOpen("no display here");
    EXPECT_FALSE(system.Open(plat::VideoConfig{}, nullptr, &error));
    EXPECT_EQ(error, "no display here");
    EXPECT_FALSE(system.IsOpen());
    system.FailOpen("");
    plat::VideoConfig config;
    config.fullScreen = true;
    ASSERT_TRUE(system.Open(config, nullptr, &error));
    EXPECT_TRUE(system.IsFullScreen());

    // The armed failure survives the first call, which has nothing to switch, and strikes the
    // second, which must leave full screen on.
    system.FailFullScreenSwitch("mode switch failed");
    EXPECT_TRUE(system.SetFullScreen(true, &error)); // already there: nothing to switch
    EXPECT_FALSE(system.SetFullScreen(false, &error));
    EXPECT_EQ(error, "mode switch failed");
    EXPECT_TRUE(system.IsFullScreen());
    system.FailFullScreenSwitch("");
    EXPECT_TRUE(system.SetFullScreen(false, &error));
    EXPECT_FALSE(system.IsFullScreen());

    // The byte 0xE9 is not valid UTF-8 by itself, so this shows that the text is recorded byte for
    // byte, without conversion.
    system.ShowMessageBox("Display", "Caf\xE9");
    ASSERT_EQ(system.MessageBoxes().size(), 1u);
    EXPECT_EQ(system.MessageBoxes()[0].title, "Display");
    EXPECT_EQ(system.MessageBoxes()[0].text, "Caf\xE9");
}

} // namespace
