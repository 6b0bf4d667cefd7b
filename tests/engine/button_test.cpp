/*
 * Drives buttons and check boxes with mouse input and checks their state, the events their parent
 * gets, the sounds played and the pixels drawn. Move, Down and Up schedule a scripted event and
 * pump it at once, while PostMouseEvent hands one event over directly and tells whether it was
 * consumed. The scene keeps the controls' events until TakeEvents empties the list. A control
 * takes input once it is added to the scene or has its input enabled, and the tests undo that
 * before the control goes out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_button.h"
#include "engine/mwk_check_box.h"
#include "engine/mwk_sound.h"
#include "image_test_files.h"
#include "platform/audio.h"
#include "platform/headless/recording_audio.h"
#include "widget_test_support.h"

using namespace widgettest;

namespace {

using Events = std::vector<std::string>;

const uint16_t kNormal = To565(200, 0, 0);
const uint16_t kHover = To565(0, 200, 0);
const uint16_t kPressed = To565(0, 0, 200);
constexpr uint16_t kBg = 0x4208;

std::string Ev(int kind, int value) {
    return std::to_string(kind) + ":" + std::to_string(value);
}

class ButtonTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The device is a member of the fixture, so TearDown has to take it out of the platform
        // layer again before the fixture is destroyed.
        plat::SetAudioDevice(&audio);
        // Children are placed relative to the corner (100, 50), while mouse positions and pixel
        // checks are in screen coordinates.
        scene.SetRect(100, 50, 700, 550);
        scene.background = 0;
        SetSceneActive(&scene, true);
        strip = SolidStrip(20, 10, {kNormal, kHover, kPressed});
    }
    void TearDown() override {
        SetSceneActive(&scene, false);
        plat::SetAudioDevice(nullptr);
        ScreenTest::TearDown();
    }
    // Mouse input as the window delivers it (the router tracks the button through it).
    void Move(int x, int y) { Deliver(plat::ScriptedEvent::kMouseMove, x, y); }
    void Down(int x, int y) { Deliver(plat::ScriptedEvent::kMouseDown, x, y); }
    void Up(int x, int y) { Deliver(plat::ScriptedEvent::kMouseUp, x, y); }
    void Deliver(plat::ScriptedEvent::Kind kind, int x, int y) {
        // The event is stamped with the current frame, so it is due at once and PumpPending
        // delivers it before returning. The tests can check the result on their next line.
        hs.Schedule({hs.FrameNumber(), kind, x, y, 0});
        hs.PumpPending();
    }
    // Counts the log lines that begin with this sound's handle; rfind from position 0 tests for a
    // prefix. The space after the number keeps handle 1 from matching handle 12. The log is not
    // cleared between checks, so the counts add up over a test.
    int Plays(const char* path) {
        const std::string prefix = "play " + std::to_string(audio.FindHandle(path)) + " ";
        return static_cast<int>(
            std::count_if(audio.Log().begin(), audio.Log().end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // The clear comes first, so a control that draws nothing leaves kBg, and pixels from the
    // previous Render cannot pass a check.
    void Render() {
        ClearScreen(kBg);
        scene.Render();
    }

    plat::RecordingAudioDevice audio;
    RecordingScene scene;
    std::unique_ptr<mwkFrameStrip> strip;
};

// Button A is at (20, 30) of the scene: (120, 80)-(140, 90) on the screen.
TEST_F(ButtonTest, HoverPressDragAndClick) {
    mwkSoundFx click("click.wav"), hover("hover.wav");
    mwkButton a(5, strip.get(), 20, 30, &scene, false);
    a.SetSounds(&click, &hover);
    scene.AddChild(&a);
    mwkButtonElement* e = a.GetElement();

    Move(125, 85);
    EXPECT_EQ(e->GetState(), mwkButtonElement::eHover);
    EXPECT_EQ(Plays("hover.wav"), 1);
    Move(126, 85);
    EXPECT_EQ(Plays("hover.wav"), 1) << "only from normal to hover";
    EXPECT_TRUE(a.GetTooltip()->IsHovering()) << "without a text the rest starts all the same";

    Down(126, 85);
    EXPECT_EQ(e->GetState(), mwkButtonElement::ePressed);
    EXPECT_TRUE(e->IsPressed());
    Move(160, 85); // dragged off: normal look, the press is kept
    EXPECT_EQ(e->GetState(), mwkButtonElement::eNormal);
    EXPECT_TRUE(e->IsPressed());
    Move(139, 89); // back over it with the button down: pressed again
    EXPECT_EQ(e->GetState(), mwkButtonElement::ePressed);
    EXPECT_TRUE(scene.TakeEvents().empty());

    Up(140, 90); // the edges are inside
    // TakeEvents returns the list and empties it, so each check sees just what happened since the
    // one before.
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eControlClicked, 5)}));
    EXPECT_EQ(Plays("click.wav"), 1);
    EXPECT_EQ(e->GetState(), mwkButtonElement::eHover);
    EXPECT_FALSE(e->IsPressed());

    // A release without a press asks the parent; its answer is the button's.
    scene.answer = true;
    Up(130, 85);
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eControlReleased, 5)}));
    EXPECT_EQ(Plays("click.wav"), 1);
    scene.answer = false;

    // Pressed, dragged off and released outside: no click, and the press is over.
    Down(130, 85);
    Move(300, 300);
    Up(300, 300);
    EXPECT_FALSE(e->IsPressed());
    // The move back would give ePressed if the press had outlived the release outside.
    Move(130, 85);
    EXPECT_EQ(e->GetState(), mwkButtonElement::eHover);
    EXPECT_TRUE(scene.TakeEvents().empty());
    scene.RemoveChild(&a);
}

// Unlike a check box's, a button's click that no move came before makes no hover sound.
TEST_F(ButtonTest, AClickWithNoMoveBeforeItMakesOnlyTheClickSound) {
    mwkSoundFx click("click.wav"), hover("hover.wav");
    mwkButton a(5, strip.get(), 20, 30, &scene, false);
    a.SetSounds(&click, &hover);
    scene.AddChild(&a);
    // The click is posted directly, without the down and up that make one through the window, so
    // the button goes from normal to hover inside the click itself.
    EXPECT_TRUE(PostMouseEvent(eMouseClick, 125, 85));
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eControlClicked, 5)}));
    EXPECT_EQ(Plays("click.wav"), 1);
    EXPECT_EQ(Plays("hover.wav"), 0);
    EXPECT_EQ(a.GetElement()->GetState(), mwkButtonElement::eHover);
    scene.RemoveChild(&a);
}

TEST_F(ButtonTest, PressOnOneReleaseOnAnother) {
    mwkButton a(1, strip.get(), 20, 30, &scene, false);
    mwkButton b(2, strip.get(), 60, 30, &scene, false);
    scene.AddChild(&a);
    scene.AddChild(&b);
    // x = 165 lies in b, which spans 160 to 180. The press belongs to a and the release reaches b,
    // so neither is clicked: b, not pressed itself, passes a release with its own id to the
    // parent, and a drops its press without an event.
    Down(125, 85);
    Move(165, 85);
    Up(165, 85);
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eControlReleased, 2)}));
    EXPECT_FALSE(a.GetElement()->IsPressed());
    EXPECT_EQ(b.GetElement()->GetState(), mwkButtonElement::eHover);
    scene.RemoveChild(&a);
    scene.RemoveChild(&b);
}

TEST_F(ButtonTest, DisabledInvisibleAndParentlessButtons) {
    mwkSoundFx click("click.wav");
    mwkButton a(1, strip.get(), 20, 30, &scene, false);
    scene.AddChild(&a);
    a.SetEnabled(false);
    Move(125, 85);
    Down(125, 85);
    Up(125, 85);
    EXPECT_EQ(a.GetElement()->GetState(), mwkButtonElement::eNormal);
    EXPECT_TRUE(scene.TakeEvents().empty());
    a.SetEnabled(true);
    // The button is enabled again but invisible, so here it is the visibility alone that keeps the
    // click from the parent.
    a.SetVisible(false);
    Down(125, 85);
    Up(125, 85);
    EXPECT_TRUE(scene.TakeEvents().empty());
    scene.RemoveChild(&a);

    // Without a parent a click is still consumed, silently.
    mwkButton lone(3, strip.get(), 120, 80, nullptr, false);
    lone.SetSounds(&click, nullptr);
    // No scene turns this button's input on, so the test does. Without a parent its position is in
    // screen coordinates, and it covers the place of the button just removed.
    lone.EnableInput(true);
    EXPECT_TRUE(PostMouseEvent(eMouseClick, 125, 85));
    EXPECT_EQ(Plays("click.wav"), 0);
    EXPECT_EQ(lone.GetElement()->GetState(), mwkButtonElement::eHover);
    EXPECT_FALSE(PostMouseEvent(eMouseUp, 125, 85)) << "a release without press and parent";
    lone.EnableInput(false);
}

TEST_F(ButtonTest, PixelAccurateHitsSkipTransparentPixels) {
    auto alphaStrip = SolidStrip(20, 10, {kNormal, kHover, kPressed}, true, 5);
    mwkButton exact(1, alphaStrip.get(), 20, 30, &scene, true);
    mwkButton boxed(2, alphaStrip.get(), 20, 50, &scene, false);
    scene.AddChild(&exact);
    scene.AddChild(&boxed);
    // (122, 82) is pixel (2, 2) of the button, inside the 5 x 5 transparent corner. The event is
    // posted directly because the return value shows that the press was not consumed.
    EXPECT_FALSE(PostMouseEvent(eMouseDown, 122, 82)) << "transparent corner of frame 0";
    EXPECT_FALSE(exact.GetElement()->IsPressed());
    Down(130, 85);
    EXPECT_TRUE(exact.GetElement()->IsPressed());
    Up(130, 85);
    Down(122, 102);
    EXPECT_TRUE(boxed.GetElement()->IsPressed()) << "the rect alone counts without the flag";
    Up(122, 102);
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eControlClicked, 1), Ev(eControlClicked, 2)}));
    scene.RemoveChild(&exact);
    scene.RemoveChild(&boxed);
}

TEST_F(ButtonTest, LooksFollowTheStateAndDisabledIsTinted) {
    mwkButton a(1, strip.get(), 20, 30, &scene, false);
    Render();
    EXPECT_EQ(Pixel(125, 85), kBg) << "not drawn while its input is off";
    scene.AddChild(&a);
    Render();
    EXPECT_EQ(Pixel(120, 80), kNormal);
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 200);
    Move(125, 85);
    Render();
    EXPECT_EQ(Pixel(125, 85), kHover);
    Down(125, 85);
    Render();
    EXPECT_EQ(Pixel(125, 85), kPressed);

    a.SetEnabled(false);
    Render();
    ClearScreen(kBg);
    // The expected colour is made by the display itself: the strip is drawn with the tint a button
    // has when none was set, and one pixel is read before Render clears the screen. The check
    // against kNormal makes sure the tint changes the colour, as otherwise an untinted look would
    // pass.
    GetScreen()->DrawFrameTinted(strip.get(), 0, 0, 0, mwkColor(100, 100, 100, 128), 1.0f);
    const uint16_t tinted = Pixel(0, 0);
    Render();
    EXPECT_NE(tinted, kNormal);
    EXPECT_EQ(Pixel(125, 85), tinted);
    a.SetVisible(false);
    Render();
    EXPECT_EQ(Pixel(125, 85), kBg);
    scene.RemoveChild(&a);
}

TEST_F(ButtonTest, CaptionsAreCentredInTheirStateColour) {
    TestFont other;
    mwkButton a(1, strip.get(), 20, 30, &scene, false); // 20 x 10 at screen (120, 80)
    const mwkColor red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    // The colours are for normal, hover and pressed, in that order. The font is not the screen's
    // default, which lets the check below tell whether drawing the caption puts the default back.
    a.SetCaption("I", red, green, blue, &other.font);
    scene.AddChild(&a);
    // x = 120 + (20 - 5) / 2 = 127, y = 80 + (10 - 9) / 2 = 80; the I's top bar is on row 1.
    Render();
    EXPECT_EQ(Pixel(128, 81), To565(255, 0, 0));
    EXPECT_EQ(GetScreen()->GetDefaultFont(), &testFont.font) << "the old default is back";
    Move(125, 85);
    Render();
    EXPECT_EQ(Pixel(128, 81), To565(0, 255, 0));
    Down(125, 85);
    Render();
    EXPECT_EQ(Pixel(130, 83), To565(0, 0, 255)) << "pressed: two pixels down and right";
    Up(125, 85);
    // The offset moves the checked pixel from (128, 81) to (125, 82). The colour is the hover one,
    // as the mouse is still over the button after the release.
    a.SetCaptionOffset(-3, 1);
    Render();
    EXPECT_EQ(Pixel(125, 82), To565(0, 255, 0));

    // Disabled: the caption is drawn again in the tint.
    a.SetCaptionOffset(0, 0);
    a.SetDisabledTint(mwkColor(10, 20, 30, 255));
    a.SetEnabled(false);
    Render();
    EXPECT_EQ(Pixel(128, 81), To565(10, 20, 30));
    EXPECT_EQ(a.GetFont(), &other.font);
    scene.RemoveChild(&a);
}

TEST_F(ButtonTest, ACaptionOnlyButtonTakesTheCaptionsSize) {
    // The cast picks the constructor that takes a strip; a bare nullptr would fit the one that
    // takes a file name as well.
    mwkButton text(1, static_cast<mwkFrameStrip*>(nullptr), 40, 60, &scene, false);
    text.SetText("OK", nullptr);
    mwkRect r;
    text.GetRect(&r);
    // The caption starts at (140, 110) on the screen and the rect adds two pixels on each side, so
    // it begins at (138, 108) and is 9 + 4 = 13 high.
    EXPECT_EQ(r, mwkRect(100 + 38, 50 + 58, 100 + 40 + TestFont::Width(2) + 2, 50 + 60 + 9 + 2));
    EXPECT_EQ(text.GetWidth(), TestFont::Width(2) + 4);
    EXPECT_EQ(text.GetHeight(), 13);
    const uint16_t wide[] = {'O', 'K', '!', 0};
    text.SetTextW(wide, nullptr);
    EXPECT_EQ(text.GetWidth(), TestFont::Width(3) + 4);
}

// Buttons made from a picture file: three looks side by side.
class ButtonFileTest : public testimg::ImagesFolder {
protected:
    // The input of these buttons goes through the event router without a scene, so the router is
    // destroyed here, before the base fixture's own TearDown.
    void TearDown() override {
        DestroyEventRouter();
        testimg::ImagesFolder::TearDown();
    }
};

TEST_F(ButtonFileTest, LoadsItsLooksAndHitsOnlyOpaquePixels) {
    // 60 x 10: looks of 20 x 10 whose top-left 5 x 5 pixels are transparent.
    std::vector<testimg::Rgba> pixels;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 60; ++x)
            pixels.push_back({200, 0, 0, static_cast<uint8_t>(x % 20 < 5 && y < 5 ? 0 : 255)});
    ASSERT_TRUE(testimg::WritePng(Path("ok_button.png"), 60, 10, pixels));
    mwkButton exact(1, "ok_button.png", 20, 30, nullptr, true);
    EXPECT_EQ(exact.GetWidth(), 20);
    EXPECT_EQ(exact.GetHeight(), 10);
    EXPECT_EQ(exact.GetImage()->GetColumns(), 3);
    mwkRect r;
    exact.GetRect(&r);
    EXPECT_EQ(r, mwkRect(20, 30, 40, 40));
    exact.EnableInput(true);
    // (22, 32) is pixel (2, 2) of the look, with alpha 0; (25, 32) below is pixel (5, 2), the
    // first opaque one in its row.
    EXPECT_FALSE(PostMouseEvent(eMouseDown, 22, 32)) << "a transparent pixel of the first look";
    EXPECT_FALSE(exact.GetElement()->IsPressed());
    EXPECT_TRUE(PostMouseEvent(eMouseDown, 25, 32));
    EXPECT_TRUE(exact.GetElement()->IsPressed());
    exact.EnableInput(false);

    // The same picture without the flag: the rect alone counts.
    mwkButton boxed(2, "ok_button.png", 20, 30, nullptr, false);
    // The first button's input is already off, so this one alone can take the press although both
    // cover the same rect.
    boxed.EnableInput(true);
    EXPECT_TRUE(PostMouseEvent(eMouseDown, 22, 32));
    boxed.EnableInput(false);

    // A picture that cannot be read: logged, and a rect of no size at the position.
    ClearLog();
    mwkButton missing(3, "no_such_button.png", 30, 40, nullptr, false);
    missing.GetRect(&r);
    EXPECT_EQ(r, mwkRect(30, 40, 30, 40));
    EXPECT_NE(Log().find("no_such_button.png"), std::string::npos);
}

// Check boxes.

const uint16_t kOff[3] = {To565(100, 0, 0), To565(140, 0, 0), To565(180, 0, 0)};
// The unchecked looks come first in the strip and the checked ones after them, each in the order
// normal, hover, pressed. A checked box under the mouse shows frame 3 + 1 = 4, which is kOn[1].
const uint16_t kOn[3] = {To565(0, 100, 0), To565(0, 140, 0), To565(0, 180, 0)};

class CheckBoxTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        boxes = SolidStrip(10, 10, {kOff[0], kOff[1], kOff[2], kOn[0], kOn[1], kOn[2]});
    }
    std::unique_ptr<mwkFrameStrip> boxes;
};

TEST_F(CheckBoxTest, AClickTogglesALoneBox) {
    mwkSoundFx click("click.wav"), hover("hover.wav");
    mwkCheckBox box(4, boxes.get(), 20, 30, &scene, "SOUND", kColorWhite, nullptr);
    box.SetSounds(&click, &hover);
    scene.AddChild(&box);
    Up(125, 85); // a release without a press is consumed and does nothing
    EXPECT_FALSE(box.IsChecked());
    EXPECT_TRUE(scene.TakeEvents().empty());
    Down(125, 85);
    Up(125, 85);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eControlClicked, 4)}));
    EXPECT_EQ(Plays("click.wav"), 1);
    EXPECT_EQ(Plays("hover.wav"), 0) << "pressed to hover is no hover step";
    EXPECT_EQ(box.GetElement()->GetState(), mwkCheckBoxElement::eHover);
    // A click that no move came before goes from normal to hover: the hover sound plays too.
    Move(300, 300);
    EXPECT_TRUE(PostMouseEvent(eMouseClick, 125, 85));
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(Plays("click.wav"), 2);
    EXPECT_EQ(Plays("hover.wav"), 1);
    scene.TakeEvents();
    box.SetChecked(true);
    EXPECT_TRUE(scene.TakeEvents().empty()) << "SetChecked sends nothing";
    scene.RemoveChild(&box);
}

TEST_F(CheckBoxTest, ARadioRingKeepsExactlyOneChecked) {
    mwkCheckBox a(1, boxes.get(), 20, 30, &scene, nullptr, kColorWhite, nullptr);
    mwkCheckBox b(2, boxes.get(), 40, 30, &scene, nullptr, kColorWhite, nullptr);
    mwkCheckBox c(3, boxes.get(), 60, 30, &scene, nullptr, kColorWhite, nullptr);
    a.SetNextInGroup(&b);
    b.SetNextInGroup(&c);
    c.SetNextInGroup(&a);
    // Two boxes start checked, one on each side of b in the ring, so the click has to clear both
    // and not just the next one.
    a.SetChecked(true);
    c.SetChecked(true);
    for (mwkCheckBox* box : {&a, &b, &c})
        scene.AddChild(box);
    Down(145, 85);
    Up(145, 85);
    EXPECT_FALSE(a.IsChecked());
    EXPECT_TRUE(b.IsChecked());
    EXPECT_FALSE(c.IsChecked());
    // The checked box stays checked and still tells the parent.
    Down(145, 85);
    Up(145, 85);
    EXPECT_TRUE(b.IsChecked());
    // The second event comes from a click that changed nothing, so a parent cannot take the event
    // as a sign that the check moved.
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eControlClicked, 2), Ev(eControlClicked, 2)}));
    for (mwkCheckBox* box : {&a, &b, &c})
        scene.RemoveChild(box);
}

TEST_F(CheckBoxTest, AChainThatLoopsElsewhereStillEnds) {
    // A -> B -> C -> B never comes back to A: every box is unchecked once and the walk stops.
    mwkCheckBox a(1, boxes.get(), 0, 0, nullptr, nullptr, kColorWhite, nullptr);
    mwkCheckBox b(2, boxes.get(), 0, 0, nullptr, nullptr, kColorWhite, nullptr);
    mwkCheckBox c(3, boxes.get(), 0, 0, nullptr, nullptr, kColorWhite, nullptr);
    a.SetNextInGroup(&b);
    b.SetNextInGroup(&c);
    c.SetNextInGroup(&b);
    b.SetChecked(true);
    c.SetChecked(true);
    // All three boxes lie at (0, 0), so input is on for one at a time and the click at (5, 5) has
    // one possible taker.
    a.EnableInput(true);
    EXPECT_TRUE(PostMouseEvent(eMouseClick, 5, 5));
    EXPECT_TRUE(a.IsChecked());
    EXPECT_FALSE(b.IsChecked());
    EXPECT_FALSE(c.IsChecked());
    // A box that names itself is a ring of one.
    b.SetNextInGroup(&b);
    b.EnableInput(true);
    a.EnableInput(false);
    EXPECT_TRUE(PostMouseEvent(eMouseClick, 5, 5));
    EXPECT_TRUE(b.IsChecked());
    b.EnableInput(false);
}

TEST_F(CheckBoxTest, FramesByStateAndHalfAndTheLabel) {
    mwkCheckBox box(1, boxes.get(), 20, 30, &scene, "ON", mwkColor(0, 0, 255, 255), nullptr);
    EXPECT_EQ(box.GetElement()->GetStatesPerHalf(), 3);
    EXPECT_EQ(box.GetWidth(), 10 + TestFont::Width(2) + 5);
    EXPECT_EQ(box.GetHeight(), 10);
    scene.AddChild(&box);
    Render();
    EXPECT_EQ(Pixel(125, 85), kOff[0]);
    // The label at x = right + width / 2 = 135, y = 80 + (10 - 9) / 2: the O's top bar.
    EXPECT_EQ(Pixel(136, 81), To565(0, 0, 255));
    EXPECT_EQ(Pixel(135, 81), kBg);
    Move(125, 85);
    Render();
    EXPECT_EQ(Pixel(125, 85), kOff[1]);
    Down(125, 85);
    Render();
    EXPECT_EQ(Pixel(125, 85), kOff[2]);
    Up(125, 85);
    Render();
    // The release checks the box and leaves the mouse over it, so the look moves to the second
    // half and to hover in one step.
    EXPECT_EQ(Pixel(125, 85), kOn[1]);
    box.SetVisible(false); // a check box draws whatever its visible flag says
    Render();
    EXPECT_EQ(Pixel(125, 85), kOn[1]);
    scene.RemoveChild(&box);

    // Two frames: one look per half.
    auto two = SolidStrip(10, 10, {kOff[0], kOn[0]});
    mwkCheckBox simple(2, two.get(), 20, 30, &scene, nullptr, kColorWhite, nullptr);
    EXPECT_EQ(simple.GetElement()->GetStatesPerHalf(), 1);
    scene.AddChild(&simple);
    // With one look per half the pressed state has no frame of its own: the box keeps frame 0
    // until its check changes, and then shows frame 1.
    Down(125, 85);
    Render();
    EXPECT_EQ(Pixel(125, 85), kOff[0]);
    simple.SetChecked(true);
    Render();
    EXPECT_EQ(Pixel(125, 85), kOn[0]);
    scene.RemoveChild(&simple);
}

} // namespace
