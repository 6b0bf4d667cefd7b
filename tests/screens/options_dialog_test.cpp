// The options dialog driven by scripted mouse: sliders, songs, full screen and speed, each kept
// in the game state and found again after a restart.
#include "../engine/display_test_support.h"
#include "engine/mwk_check_box.h"
#include "game/game_clock.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "ids/text_ids.h"
#include "screens/options_dialog.h"
#include "screens_fixture.h"
#include "support/bank_pictures.h"

namespace {

using screenstest::ScreensTest;

// The tests script all mouse input before RunModal, and the dialog's own loop then plays it back.
// The first input falls this many frames after the next one presented, and later inputs are spaced
// from it.
constexpr int kOpen = 14;
// The child id of the button that CloseWithDone clicks.
constexpr int kDone = 2;

// Each test builds a dialog, queues clicks or drags by frame number, ends the queue with a click
// on Done and runs the loop, or draws straight to the back buffer without a loop. Restart then
// shows whether a setting reached the saved files rather than only the live state.
class OptionsDialogTest : public ScreensTest {
public:
    // The base must run first: it creates state_, which MakeTribes refreshes, and the audio
    // device. The tracks loaded here are freed by the base's TearDown.
    void SetUp() override {
        ScreensTest::SetUp();
        MakeTribes(1, {1});
        GetMusicPlayer().LoadMusicTracks();
    }
    // A point of the dialog's layout (its content origin is the panel's corner at 640 wide).
    static mwkPoint P(COptionsDialog& d, int x, int y) {
        // A panel larger than 640 x 508 centres the layout, so half the surplus is added on each
        // axis. With a panel 660 wide, layout x 0 lies 10 pixels right of the panel's left edge.
        const mwkRect panel = d.GetPanelRect();
        return {panel.left + (panel.Width() - 640) / 2 + x,
                panel.top + (panel.Height() - 508) / 2 + y};
    }
    // One drag fills four frames, from the press at frame to the release at frame + 3, so drags in
    // one script must start at least four frames apart. The halfway move already has the target's
    // y.
    void Drag(int frame, mwkPoint from, mwkPoint to) {
        hs_.MouseMove(frame, from.x, from.y);
        hs_.MouseDown(frame, from.x, from.y);
        hs_.MouseMove(frame + 1, (from.x + to.x) / 2, to.y);
        hs_.MouseMove(frame + 2, to.x, to.y);
        hs_.MouseUp(frame + 3, to.x, to.y);
    }
    // Only queues the click, so it must be called before RunModal; without it the loop has no
    // scripted way to end.
    void CloseWithDone(COptionsDialog& d, int frame) { Click(frame, CentreOf(d, kDone)); }
    // The program's next save, then a fresh start that reads the files.
    void Restart() {
        // The order matters: the save must be written before the state is destroyed. state_ then
        // points to a new object, so a pointer or reference into the old state is dead after this
        // call.
        state_->SaveGame();
        DestroyGameState();
        state_ = CreateGameState();
        state_->RefreshPlayerList();
    }
};

TEST_F(OptionsDialogTest, SlidersSetTheVolumesAndTheAudioTakesAtMostOne) {
    state_->payload.soundVolume = 0.5f;
    state_->payload.musicVolume = 0.5f;
    state_->payload.voiceVolume = 0.5f;
    COptionsDialog dialog(eSayDone, 0);
    // Half of the 236 steps that make full volume is 118. The sum is layout x 333, which all three
    // drags use as their starting point because all three volumes start at 0.5.
    const int handle0 = 204 + 118 + 11; // the handles' centres at half volume
    Drag(At(kOpen), P(dialog, handle0, 116), P(dialog, 214 + 400, 116)); // music far right
    Drag(At(kOpen + 5), P(dialog, handle0, 76), P(dialog, 100, 76));     // sounds far left
    // A pointer at 214 + n ends at step n. Here n is 59, so the voice volume becomes 59/236, a
    // quarter. The two drags above overshoot on purpose and end at the limits, 240 and 0.
    Drag(At(kOpen + 10), P(dialog, handle0, 156), P(dialog, 214 + 59, 156));
    ShootAt(At(kOpen + 14), "options");
    CloseWithDone(dialog, At(kOpen + 15));
    EXPECT_EQ(dialog.RunModal(&backdrop_), 0);

    // The float product is about 1.017. The state keeps this value above 1 while the player
    // reports 1.0. The comparisons are exact, so the expected values use the same factor in float
    // arithmetic.
    const float top = 240 * 0.004237288f;
    EXPECT_EQ(state_->payload.musicVolume, top) << "240/236 is stored";
    EXPECT_EQ(GetMusicPlayer().GetVolume(), 1.0f);
    EXPECT_EQ(state_->payload.soundVolume, 0.0f);
    EXPECT_EQ(GetSoundBank().GetSoundMasterVolume(), 0.0f);
    EXPECT_EQ(state_->payload.voiceVolume, 59 * 0.004237288f);
    // All three volumes must come back from disk bit for bit, including the one above 1.
    Restart();
    EXPECT_EQ(state_->payload.musicVolume, top);
    EXPECT_EQ(state_->payload.soundVolume, 0.0f);
    EXPECT_EQ(state_->payload.voiceVolume, 59 * 0.004237288f);
}

TEST_F(OptionsDialogTest, SongBoxesChooseWhatPlays) {
    for (int k = 0; k < 5; ++k)
        state_->payload.musicTracks[k] = k == 0 || k == 1;
    GetMusicPlayer().PlayTrack(0); // the menu music
    COptionsDialog dialog(eSayDone, 0);
    bool song3Played = false;
    // Neither this start value nor false above is an expected result, so an observer that never
    // reaches its frames fails the test.
    int afterUncheck = -2;
    // Song 3 on: it starts at once. Then off while it plays: it stops and song 1 follows.
    Click(At(kOpen), CentreOf(dialog, 6));
    // The frame is captured once, when the observer is set. Calling At inside the callback would
    // give a number that moves with each frame. The checks fall one frame after each click on song
    // 3: at kOpen + 1 and kOpen + 3.
    hs_.SetFrameObserver([&, frame = At(kOpen + 1)](int n, const plat::FrameView&) {
        if (n == frame) song3Played = GetMusicPlayer().IsCurrentTrack(3);
        if (n == frame + 2) afterUncheck = GetMusicPlayer().GetCurrentTrack();
    });
    Click(At(kOpen + 2), CentreOf(dialog, 6));
    Click(At(kOpen + 4), CentreOf(dialog, 7)); // song 4 on
    CloseWithDone(dialog, At(kOpen + 6));
    dialog.RunModal(&backdrop_);
    EXPECT_TRUE(song3Played);
    EXPECT_EQ(afterUncheck, 1);
    // Song 3 was switched on and off again, so only song 4 differs from the starting choice.
    const uint8_t expected[5] = {1, 1, 0, 0, 1};
    Restart();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(state_->payload.musicTracks[k], expected[k]) << k;
}

// The Fullscreen row, with and without mwk.ini forcing a mode.
TEST_F(OptionsDialogTest, FullScreenRadiosSwitchTheDisplayUnlessForced) {
    struct Case {
        const char* ini;
        bool shown;
    } cases[] = {
        {"", true}, {"[mwk]\nForceFullScreen=1\n", false}, {"[mwk]\nForceWindowed=1\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // The ini is written before the dialog is built. When either mode is forced, the click on
        // On must change nothing, so even ForceFullScreen=1 expects the screen to stay windowed
        // here.
        WriteIni(c.ini);
        state_->profiles.fullScreen = 0;
        bool fullDuring = false;
        {
            COptionsDialog dialog(eSayDone, 0);
            Click(At(kOpen), P(dialog, 228, 280)); // On
            // The display is sampled while the dialog is still open, the frame after the click, so
            // the switch can't wait for Done.
            hs_.SetFrameObserver([&, frame = At(kOpen + 1)](int n, const plat::FrameView&) {
                if (n == frame) fullDuring = !GetScreen()->IsWindowed();
            });
            CloseWithDone(dialog, At(kOpen + 2));
            dialog.RunModal(&backdrop_);
            Drain();
        }
        EXPECT_EQ(fullDuring, c.shown);
        EXPECT_EQ(state_->profiles.fullScreen, c.shown ? 1 : 0);
        if (!c.shown) continue;
        Restart();
        EXPECT_EQ(state_->profiles.fullScreen, 1) << "kept in the profiles";
        {
            // Besides testing Off, this returns the display to a window, which the forced cases
            // after it rely on.
            COptionsDialog dialog(eSayDone, 0);
            Click(At(kOpen), P(dialog, 344, 280)); // Off
            CloseWithDone(dialog, At(kOpen + 2));
            dialog.RunModal(&backdrop_);
            Drain();
        }
        EXPECT_TRUE(GetScreen()->IsWindowed());
        EXPECT_EQ(state_->profiles.fullScreen, 0);
    }
}

TEST_F(OptionsDialogTest, SpeedRadiosSetTheTimeScale) {
    struct Case {
        int before;
        int radioX; // Paused, Slow, Normal, Fast
        int after;
        // The pause is added to the speed beneath it. Pausing twice must not add it twice, and
        // choosing a speed while paused replaces the whole sum.
        bool stopped;
    } cases[] = {
        {kTimeScaleNormal, 228, kTimeScaleNormal + kTimeScalePause, true},
        {kTimeScaleNormal + kTimeScalePause, 228, kTimeScaleNormal + kTimeScalePause, true},
        {kTimeScaleNormal + kTimeScalePause, 576, kTimeScaleFast, false},
        {kTimeScalePause, 344, kTimeScaleSlow, false}, // paused from no speed: 6 underneath
        {kTimeScaleSlow, 460, kTimeScaleNormal, false},
        {kTimeScaleFast, 344, kTimeScaleSlow, false},
    };
    for (const Case& c : cases) {
        // Packs the row into one number: the last three digits are the radio's x, the rest is the
        // time scale before.
        SCOPED_TRACE(c.before * 1000 + c.radioX);
        state_->payload.timeScale = c.before;
        // The clock gets the bare pause value, while the payload keeps the sum with the speed
        // underneath. Both are set so that they agree before the dialog opens.
        SetGameSpeed(c.before >= kTimeScalePause ? kTimeScalePause : c.before);
        {
            COptionsDialog dialog(eSayDone, 0);
            Click(At(kOpen), P(dialog, c.radioX, 361));
            CloseWithDone(dialog, At(kOpen + 2));
            dialog.RunModal(&backdrop_);
            Drain();
        }
        EXPECT_EQ(state_->payload.timeScale, c.after);
        EXPECT_EQ(IsClockStopped(), c.stopped);
    }
    // The last row left the scale at Slow, so that is what the files must hold.
    Restart();
    EXPECT_EQ(state_->payload.timeScale, kTimeScaleSlow);
}

TEST_F(OptionsDialogTest, TheHiddenDifficultyRowsLieAboveTheSpeedRadios) {
    state_->payload.difficulty = 1;
    COptionsDialog dialog(eSayDone, 0);
    Click(At(kOpen), P(dialog, 460, 338));     // above Normal's radio: Hard
    // Twenty-two pixels lower at the same x, this click must leave the difficulty chosen a frame
    // earlier at 2.
    Click(At(kOpen + 1), P(dialog, 460, 360)); // on it: the speed, not the difficulty
    CloseWithDone(dialog, At(kOpen + 2));
    dialog.RunModal(&backdrop_);
    EXPECT_EQ(state_->payload.difficulty, 2);
    Restart();
    EXPECT_EQ(state_->payload.difficulty, 2);
}

TEST_F(OptionsDialogTest, TheSongBoxesDrawTheFramesTheBankHoldsNow) {
    COptionsDialog dialog(eSayDone, 0);
    auto* box = static_cast<mwkCheckBox*>(dialog.FindChild(4));
    mwkRect at;
    box->GetRect(&at);
    box->EnableInput(true); // as the opaque panel lets it
    // The bank is emptied after the dialog was built, so a box that kept its old picture would
    // fail the pixel checks below.
    FreeImageBank();
    // The 12 x 5 surface splits into two frames of 6 x 5: unchecked starts at column 0, checked at
    // column 6. Each pixel's code tells which source column and row it came from.
    testsupport::PutBankFrames(
        eImage_CheckboxStrip,
        std::make_unique<mwkFrameStrip>(testpix::CodedSurface(12, 5, false), 2, 1));
    mwkKitSurface& back = GetScreen()->GetDisplay()->GetBackBuffer();
    for (const bool checked : {false, true}) {
        box->SetChecked(checked);
        // Clearing before each draw keeps the unchecked frame's pixels out of the checked frame's
        // bounds.
        testpix::Fill(back, 0);
        box->Draw();
        const int first = checked ? 6 : 0;
        EXPECT_EQ(testpix::Get(back, at.left, at.top), testpix::Code(first, 0)) << checked;
        EXPECT_EQ(testpix::Get(back, at.left + 5, at.top + 4), testpix::Code(first + 5, 4));
        EXPECT_EQ(testpix::Drawn(back), mwkRect(at.left, at.top, at.left + 6, at.top + 5));
    }
}

TEST_F(OptionsDialogTest, TheSlidersDrawWhatTheBankHoldsNow) {
    state_->payload.soundVolume = 0.0f; // the first handle at the track's left end
    COptionsDialog dialog(eSayDone, 0);
    // As with the boxes, the pictures are swapped after construction, so the sliders must look
    // them up when they draw.
    FreeImageBank();
    testsupport::PutBankImage(eImage_WideSlider2, testpix::CodedImage(40, 6, false));
    testsupport::PutBankImage(eImage_Sliderhandle, testpix::CodedImage(3, 5, false));
    mwkKitSurface& back = GetScreen()->GetDisplay()->GetBackBuffer();
    testpix::Fill(back, 0);
    dialog.DrawContents();
    const mwkPoint track = P(dialog, 200, 60);
    EXPECT_EQ(testpix::Get(back, track.x + 1, track.y + 5), testpix::Code(1, 5));
    EXPECT_EQ(testpix::Get(back, track.x + 39, track.y), testpix::Code(39, 0));
    EXPECT_EQ(testpix::Get(back, track.x + 40, track.y), 0) << "forty pixels wide";
    // At volume 0 the handle starts 4 pixels into the track. Being 3 x 5, it covers columns 4 to 6
    // and rows 0 to 4, so column 7 shows the track again.
    EXPECT_EQ(testpix::Get(back, track.x + 4, track.y), testpix::Code(0, 0)) << "the handle";
    EXPECT_EQ(testpix::Get(back, track.x + 6, track.y + 4), testpix::Code(2, 4));
    EXPECT_EQ(testpix::Get(back, track.x + 7, track.y + 4), testpix::Code(7, 4)) << "the track";
}

} // namespace
