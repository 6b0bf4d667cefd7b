// A whole screen of widgets driven through the headless window by scripted mouse and keys,
// frame by frame, with a screenshot of each state in /tmp/quillory-widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_button.h"
#include "engine/mwk_check_box.h"
#include "engine/mwk_text_field.h"
#include "widget_test_support.h"

using namespace widgettest;

namespace {

using Events = std::vector<std::string>;

// In frame order: at rest, under the pointer, held down. The test tells the button's state from
// which of these colours is on the screen.
const uint16_t kOkLooks[3] = {To565(60, 90, 160), To565(90, 140, 230), To565(30, 50, 110)};
// Entry 0 shows on an unchecked box, 3 on a checked one and 4 on a checked one under the pointer.
const uint16_t kBoxLooks[6] = {To565(120, 120, 120), To565(170, 170, 170), To565(90, 90, 90),
                               To565(40, 170, 60),   To565(80, 220, 100),  To565(20, 120, 40)};

// Must build the same "kind:value" text as RecordingScene::OnSystem, since the expected and
// recorded events are compared as strings.
std::string Ev(int kind, int value) {
    return std::to_string(kind) + ":" + std::to_string(value);
}

class WidgetScreen : public RecordingScene {
public:
    WidgetScreen() {
        okPicture = SolidStrip(120, 30, {kOkLooks[0], kOkLooks[1], kOkLooks[2]});
        boxPicture = SolidStrip(16, 16, std::vector<uint16_t>(kBoxLooks, kBoxLooks + 6));
        // The picture's frames are 120 x 30, so this button covers x 40 to 160 and y 40 to 70, and
        // the scripted pointer at (100, 55) is its centre.
        ok = new mwkButton(1, okPicture.get(), 40, 40, this, false);
        ok->SetCaption("OK", kColorWhite, mwkColor(255, 255, 0, 255), kColorWhite, nullptr);
        off = new mwkButton(2, okPicture.get(), 40, 90, this, false);
        off->SetCaption("OFF", kColorWhite, kColorWhite, kColorWhite, nullptr);
        off->SetEnabled(false);
        const char* labels[3] = {"EASY", "NORMAL", "HARD"};
        for (int i = 0; i < 3; ++i)
            ring[i] = new mwkCheckBox(11 + i, boxPicture.get(), 40, 150 + 30 * i, this, labels[i],
                                      kColorWhite, nullptr);
        // The links close into a circle, 0 to 1 to 2 and back to 0, so every box can be reached
        // from whichever one is clicked. The test relies on this when a click on HARD unchecks
        // NORMAL.
        for (int i = 0; i < 3; ++i)
            ring[i]->SetNextInGroup(ring[(i + 1) % 3]);
        ring[1]->SetChecked(true);
        name = new mwkTextField(this, 21, 200, 40, "", nullptr, eAlignLeft, true);
        name->SetRect(mwkRect(200, 40, 320, 52));
        name->SetColors(kColorWhite, mwkColor(20, 20, 20, 255));
        number = new mwkTextField(this, 22, 200, 90, "", nullptr, eAlignLeft, true);
        number->SetRect(mwkRect(200, 90, 260, 102));
        number->SetColors(mwkColor(255, 255, 0, 255), mwkColor(20, 20, 20, 255));
        number->SetTextFieldNumber(true, 0);
        // Emptied after number mode is switched on with 0, so that typing starts from nothing and
        // "12a-3" can end as exactly "123".
        number->SetText("");
        for (mwkControl* c :
             std::vector<mwkControl*>{ok, off, ring[0], ring[1], ring[2], name, number})
            AddChild(c);
    }
    // The controls are deleted in the body, while the pictures they point to still exist; the
    // members go only after the body has finished.
    ~WidgetScreen() override {
        SetSceneActive(this, false);
        DeleteChildren();
    }

    // The controls get only raw pointers to these strips, so the scene has to own them for as long
    // as it has children.
    std::unique_ptr<mwkFrameStrip> okPicture;
    std::unique_ptr<mwkFrameStrip> boxPicture;
    // These are plain pointers to the children for the test's use. DeleteChildren in the
    // destructor ends the controls' lives, so nothing here is deleted separately.
    mwkButton* ok;
    mwkButton* off;
    mwkCheckBox* ring[3];
    mwkTextField* name;
    mwkTextField* number;
};

class WidgetScreenTest : public ScreenTest {
protected:
    // Reads the last presented frame, not the back buffer that Pixel reads, so it sees what a user
    // would see. The pitch is in bytes and is halved to count 16-bit pixels.
    uint16_t Shown(int x, int y) {
        const plat::FrameView f = hs.LastFrame();
        return f.pixels[y * (f.pitchBytes / 2) + x];
    }
    // The frame of the scripted input's number shows the state before it; the next one after.
    void Step(WidgetScreen& screen, const std::string& shot) {
        RunFrame(screen);
        RunFrame(screen);
        SaveScreenshot(shot);
    }
    std::string Text(mwkTextField* f) {
        char buffer[64];
        f->GetText(buffer, sizeof buffer);
        return buffer;
    }
};

// One screen is carried through all the steps. The pointer position, the checked box, the typed
// text and the field being edited all pass from one step to the next, so steps can't be reordered
// or dropped alone. TakeEvents empties the record, which keeps each expectation to the events
// since the last call.
TEST_F(WidgetScreenTest, ButtonsRingAndFieldsReactToScriptedInput) {
    WidgetScreen screen;
    SetSceneActive(&screen, true);
    Step(screen, "01_start");
    EXPECT_EQ(Shown(45, 45), kOkLooks[0]);
    EXPECT_EQ(Shown(41, 151), kBoxLooks[0]);
    EXPECT_EQ(Shown(41, 181), kBoxLooks[3]) << "NORMAL starts checked";
    EXPECT_NE(Shown(45, 95), kOkLooks[0]) << "the disabled button is tinted";

    int f = hs.FrameNumber();
    hs.MouseMove(f, 100, 55);
    Step(screen, "02_hover");
    EXPECT_EQ(Shown(45, 45), kOkLooks[1]);
    // "OK" is 11 x 9, so centred it starts at 40 + (120 - 11) / 2 = 94 and 40 + (30 - 9) / 2 = 50.
    // The O's first lit pixel is one right and one down from there.
    EXPECT_EQ(Shown(94 + 1, 50 + 1), To565(255, 255, 0)) << "the caption in hover colour";

    hs.MouseDown(hs.FrameNumber(), 100, 55);
    Step(screen, "03_pressed");
    EXPECT_EQ(Shown(45, 45), kOkLooks[2]);
    EXPECT_TRUE(screen.TakeEvents().empty());

    hs.MouseUp(hs.FrameNumber(), 100, 55);
    Step(screen, "04_clicked");
    EXPECT_EQ(screen.TakeEvents(), (Events{Ev(eControlClicked, 1)}));
    EXPECT_EQ(Shown(45, 45), kOkLooks[1]);

    // A press that began elsewhere and ends on the button is a release, not a click.
    f = hs.FrameNumber();
    hs.MouseDown(f, 600, 500);
    hs.MouseMove(f, 100, 55);
    hs.MouseUp(f, 100, 55);
    Step(screen, "05_release_without_press");
    EXPECT_EQ(screen.TakeEvents(), (Events{Ev(eControlReleased, 1)}));

    f = hs.FrameNumber();
    hs.MouseMove(f, 100, 105);
    hs.MouseDown(f, 100, 105);
    hs.MouseUp(f, 100, 105);
    Step(screen, "06_disabled");
    EXPECT_TRUE(screen.TakeEvents().empty());
    EXPECT_EQ(Shown(45, 45), kOkLooks[0]) << "the pointer left OK";

    f = hs.FrameNumber();
    // The third box starts at y = 150 + 30 * 2 = 210 and is 16 x 16, so this is its centre; its id
    // is 11 + 2 = 13.
    hs.MouseMove(f, 48, 218);
    hs.MouseDown(f, 48, 218);
    hs.MouseUp(f, 48, 218);
    Step(screen, "07_ring");
    EXPECT_EQ(screen.TakeEvents(), (Events{Ev(eControlClicked, 13)}));
    EXPECT_EQ(Shown(41, 181), kBoxLooks[0]);
    EXPECT_EQ(Shown(41, 211), kBoxLooks[4]) << "HARD checked, under the pointer";

    // Typing into the name: click, type, Backspace.
    f = hs.FrameNumber();
    hs.MouseDown(f, 250, 45);
    hs.MouseUp(f, 250, 45);
    hs.Text(f, "Ondra");
    hs.KeyDown(f, plat::kVkBack);
    hs.KeyUp(f, plat::kVkBack);
    Step(screen, "08_typing");
    EXPECT_EQ(Text(screen.name), "Ondr");
    // One begin, then a change for each of the five typed letters and one for the Backspace.
    EXPECT_EQ(screen.TakeEvents(),
              (Events{Ev(eTextEditBegin, 21), Ev(eTextChanged, 21), Ev(eTextChanged, 21),
                      Ev(eTextChanged, 21), Ev(eTextChanged, 21), Ev(eTextChanged, 21),
                      Ev(eTextChanged, 21)}));
    EXPECT_EQ(Shown(201, 41), 0xFFFF) << "the O, in white on the field's background";

    // Past the right edge: 120 pixels hold 20 characters (119).
    hs.Text(hs.FrameNumber(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Step(screen, "09_cut");
    EXPECT_EQ(screen.name->GetLength(), 20);
    // "Ondr" and the 16 letters A to P make 20. A 21st character would need 6 * 21 - 1 = 125
    // pixels.
    EXPECT_EQ(Text(screen.name), "OndrABCDEFGHIJKLMNOP");
    EXPECT_EQ(screen.TakeEvents().size(), 26u) << "one per typed character, none for the cut";

    // The number field: the click there ends the name's editing.
    f = hs.FrameNumber();
    hs.MouseDown(f, 230, 95);
    hs.MouseUp(f, 230, 95);
    hs.Text(f, "12a-3");
    Step(screen, "10_number");
    EXPECT_EQ(Text(screen.number), "123");
    EXPECT_EQ(screen.number->GetTextFieldNumber(), 123);
    EXPECT_FALSE(screen.name->GetElement()->IsEditing());
    const Events events = screen.TakeEvents();
    // This has to be an ASSERT: the lines below index the vector, and with too few events they
    // would read past its end.
    ASSERT_GE(events.size(), 3u);
    // The name hears the number's begin before the scene does, and ends at once.
    EXPECT_EQ(events[0], Ev(eTextEditEnd, 21));
    EXPECT_EQ(events[1], Ev(eTextEditBegin, 22));

    hs.KeyDown(hs.FrameNumber(), plat::kVkReturn);
    Step(screen, "11_done");
    EXPECT_FALSE(screen.number->GetElement()->IsEditing());
    EXPECT_EQ(screen.TakeEvents(), (Events{Ev(eTextEditEnd, 22)}));
}

} // namespace
