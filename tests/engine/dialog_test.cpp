/*
 * Runs modal dialogs on a headless window and checks when their loop ends, how the scene behind is
 * drawn and who receives input. RunModal blocks, so each test schedules its events by frame number
 * beforehand and they arrive as the loop presents frames. The scene and the dialog usually write
 * to one shared log, whose order shows who saw an event first. The fixture builds a fresh screen
 * for each test and takes the screen and the event router down afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/mwk_dialog.h"
#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_screen.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/platform.h"
#include "scene_fakes.h"

namespace {

using scenefakes::Log;

// The same colour as mwkColor(0x40, 0x80, 0xC0) in the scene's Draw, with red in the lowest byte.
// The two must change together.
constexpr uint32_t kSceneColour = 0x00C08040; // r | g << 8 | b << 16

uint16_t PixelAt(int x, int y) {
    const mwkKitSurface& bb = GetScreen()->GetDisplay()->GetBackBuffer();
    // The pitch is in bytes and a pixel takes two, so it is halved to step through rows of 16-bit
    // pixels.
    return bb.Pixels()[y * (bb.PitchBytes() / 2) + x];
}

uint16_t FramePixel(const plat::FrameView& f, int x, int y) {
    return f.pixels[y * (f.pitchBytes / 2) + x];
}

// A screen behind the dialog: fills itself, counts its updates, logs its input.
class BackScene : public mwkScene {
public:
    explicit BackScene(Log* log) : log_(log) {}
    void Draw() override {
        const mwkRect all(0, 0, 800, 600);
        GetScreen()->FillRect(&all, mwkColor(0x40, 0x80, 0xC0, 255));
    }
    void Update() override { ++updates; }
    bool OnMouse(int32_t kind, int32_t x, int32_t y) override {
        log_->push_back("scene.mouse" + std::to_string(kind));
        // Without a handler the event is left unconsumed, so the scene never stops it for others.
        return onMouse ? onMouse(kind, x, y) : false;
    }
    bool OnKey(int32_t kind, int32_t, int32_t) override {
        log_->push_back("scene.key" + std::to_string(kind));
        return false;
    }
    bool OnSystem(int32_t kind, int32_t value) override {
        log_->push_back("scene.sys" + std::to_string(kind) + "=" + std::to_string(value));
        return false;
    }
    int updates = 0;
    std::function<bool(int32_t, int32_t, int32_t)> onMouse;

private:
    Log* log_;
};

class CountingDialog : public mwkDialog {
public:
    CountingDialog(Log* log, int passes) : log_(log), passes_(passes) {}
    void Draw() override {}
    void Update() override { ++updates; }
    // Done once the update count reaches passes_; a negative passes_ never gets there.
    bool IsDone() override { return passes_ >= 0 && updates >= passes_; }
    // The answer carries the number of updates, so 43 from RunModal means three passes.
    int32_t Result() override { return 40 + updates; }
    bool OnMouse(int32_t kind, int32_t, int32_t) override {
        log_->push_back("dialog.mouse" + std::to_string(kind));
        // The dialog consumes nothing itself. When the scene behind gets no click, it is the modal
        // loop that held it back, not this return value.
        return false;
    }
    bool OnKey(int32_t kind, int32_t code, int32_t) override {
        log_->push_back("dialog.key" + std::to_string(kind) + "/" + std::to_string(code));
        return false;
    }
    bool OnSystem(int32_t kind, int32_t value) override {
        log_->push_back("dialog.sys" + std::to_string(kind) + "=" + std::to_string(value));
        return false;
    }
    int updates = 0;

private:
    Log* log_;
    int passes_; // -1: never done
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetClock(&clock);
        plat::SetWindowSystem(&hs);
        ASSERT_NE(CreateScreen(800, 600, "test", true, 16), nullptr);
        ASSERT_FALSE(GetScreen()->IsWindowClosed());
    }
    void TearDown() override {
        // The screen goes while the window system is still installed. The global pointers are then
        // cleared because hs and clock die with the fixture.
        DestroyScreen();
        DestroyEventRouter();
        plat::SetWindowSystem(nullptr);
        plat::SetClock(nullptr);
    }
    // What the veil makes of the scene colour, drawn by the display itself.
    uint16_t VeiledSceneColour() {
        // This paints over pixel (0, 0) of the back buffer, which is why the tests sample the
        // scene at (5, 5). Using the display's own blend avoids repeating its 16-bit rounding
        // here.
        const mwkRect px(0, 0, 1, 1);
        GetScreen()->FillRect(&px, mwkColor(0x40, 0x80, 0xC0, 255));
        GetScreen()->FillRectFloat(&px, 0.0f, 0.0f, 0.0f, 0.25f);
        return PixelAt(0, 0);
    }
    uint16_t SceneColour() {
        return GetScreen()->GetDisplay()->GetBackBuffer().ColorToNative(kSceneColour);
    }

    plat::ManualClock clock;
    plat::HeadlessWindowSystem hs;
    Log log;
};

TEST_F(DialogTest, RunModalLoopsUntilDoneAndClearsToBlackWithoutAParent) {
    const mwkRect all(0, 0, 800, 600);
    // White is laid down first, so black at the centre later can only come from the loop's clear.
    GetScreen()->FillRect(&all, kColorWhite);
    CountingDialog dialog(&log, 3);
    const int before = hs.PresentedFrames();
    EXPECT_EQ(dialog.RunModal(nullptr, false), 43);
    EXPECT_EQ(hs.PresentedFrames() - before, 3);
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_EQ(GetEventRouter()->NodeCount(), 0);
    EXPECT_EQ(FramePixel(hs.LastFrame(), 400, 300), 0);

    // The first pass always runs, even for a dialog that is done from the start.
    CountingDialog done(&log, 0);
    // One update is made before the loop ends, hence 40 + 1.
    EXPECT_EQ(done.RunModal(nullptr, false), 41);
}

TEST_F(DialogTest, AModalDialogStopsInputToTheSceneBehindButNotBroadcasts) {
    BackScene scene(&log);
    SetSceneActive(&scene, true);
    CountingDialog dialog(&log, 4);
    // The events are set for the first three of the four frames, so the loop is still running when
    // each one arrives.
    const int f = hs.FrameNumber();
    hs.MouseDown(f, 10, 10);
    hs.KeyDown(f + 1, plat::kVkEscape);
    hs.FocusLost(f + 2);
    dialog.RunModal(&scene, false);
    // The click and the key entries stop at the dialog. The focus message reaches both, the dialog
    // first and then the scene.
    EXPECT_EQ(log, (Log{"dialog.mouse2", "dialog.key6/1000", "dialog.key5/0", "dialog.sys32769=0",
                        "scene.sys32769=0"}));
    EXPECT_EQ(scene.updates, 0); // the parent is drawn, not run
    EXPECT_EQ(FramePixel(hs.LastFrame(), 5, 5), VeiledSceneColour());
    EXPECT_TRUE(GetEventRouter()->IsRegistered(&scene));
    EXPECT_FALSE(GetEventRouter()->IsRegistered(&dialog));
}

TEST_F(DialogTest, ALiveParentKeepsRunningUndimmedAndSeesInput) {
    BackScene scene(&log);
    SetSceneActive(&scene, true);
    CountingDialog dialog(&log, 3);
    hs.MouseMove(hs.FrameNumber(), 20, 20);
    dialog.RunModal(&scene, true);
    // The live parent is updated once per pass, three in all, where the parent of the test above
    // got none.
    EXPECT_EQ(scene.updates, 3);
    EXPECT_EQ(log, (Log{"dialog.mouse1", "scene.mouse1"}));
    EXPECT_EQ(FramePixel(hs.LastFrame(), 5, 5), SceneColour());
    EXPECT_TRUE(dialog.IsLiveParent());
}

TEST_F(DialogTest, AClosedWindowEndsADialogThatIsNeverDone) {
    CountingDialog dialog(&log, -1);
    // The request arrives with the third frame, so the loop ends after three updates although
    // IsDone still answers false.
    hs.CloseRequest(hs.FrameNumber() + 2);
    EXPECT_EQ(dialog.RunModal(nullptr, false), 43);
    EXPECT_TRUE(GetScreen()->IsWindowClosed());
}

// A click handler opens a dialog: its loop dispatches further events inside the outer dispatch,
// and the outer walk then goes on safely (the dialog's node, registered and freed inside, is
// never read again).
TEST_F(DialogTest, ADialogRunFromInsideAnEventHandler) {
    BackScene scene(&log);
    // The button has its own log, so its drawing does not mix with the order of input checked in
    // the other one.
    Log buttonLog;
    scenefakes::FakeWidget button(1, "button", &buttonLog);
    SetSceneActive(&scene, true);
    scene.AddChild(&button);
    int result = 0;
    button.onMouse = [&](int32_t kind) {
        if (kind != eMouseDown) return false;
        CountingDialog dialog(&log, 3);
        result = dialog.RunModal(&scene, false);
        scene.RemoveChild(&button); // and the button leaves while its own event is walked
        return false;
    };
    const int f = hs.FrameNumber();
    // The press belongs to the frame presented below, outside the dialog. The move and the release
    // fall into the first two passes of the loop it opens, so the dialog gets them.
    hs.MouseDown(f, 100, 100);
    hs.MouseMove(f + 1, 101, 100);
    hs.MouseUp(f + 2, 101, 100);
    GetScreen()->PresentFrame(); // delivers the press that opens the dialog
    EXPECT_EQ(result, 43);
    // The parent is drawn with its button behind the dialog in each of the three passes.
    EXPECT_EQ(buttonLog,
              (Log{"button.on", "button.mouse2", "button.draw", "button.overlay", "button.draw",
                   "button.overlay", "button.draw", "button.overlay", "button.off"}));
    // The scene sees the press last: the button's handler returned false, so the outer walk
    // carried on once the dialog had closed.
    EXPECT_EQ(log, (Log{"dialog.mouse1", "dialog.mouse3", "scene.mouse2"}));
    // Only the scene is left, as the dialog and the button have both been taken out.
    EXPECT_EQ(GetEventRouter()->NodeCount(), 1);
}

TEST_F(DialogTest, CenterOnScreenAndMoveTo) {
    CountingDialog dialog(&log, 0);
    dialog.CenterOnScreen(201, 101);
    // (800 - 201) / 2 is 299 and (600 - 101) / 2 is 249, the halves dropped. Adding the size gives
    // 500 and 350.
    EXPECT_EQ(dialog.GetRect(), mwkRect(299, 249, 500, 350));
    dialog.MoveTo(-5, 7);
    // Moving keeps the size of 201 x 101, so the far corner is -5 + 201 = 196 and 7 + 101 = 108.
    EXPECT_EQ(dialog.GetRect(), mwkRect(-5, 7, 196, 108));
    dialog.CenterOnScreen(900, 700); // larger than the screen: negative corner, truncated
    EXPECT_EQ(dialog.GetRect(), mwkRect(-50, -50, 850, 650));
}

} // namespace
