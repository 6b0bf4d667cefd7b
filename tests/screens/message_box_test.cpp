// The message box: its layout, its keys and buttons, and a loop that ends without an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/mwk_button.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_text_field.h"
#include "front_door_fixture.h"
#include "game/core_services.h"
#include "game/statistics.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "screens/message_dialog.h"

namespace {

using frontdoor::FrontDoorTest;

class MessageBoxTest : public FrontDoorTest {
protected:
    // A screen behind the box: a plain colour.
    struct Back : mwkScene {
        void Draw() override {
            const mwkRect all(0, 0, 800, 600);
            GetScreen()->FillRect(&all, mwkColor(40, 90, 60, 255));
        }
    };
    Back back_;
};

struct LayoutCase {
    const char* name;
    const char* text;
    bool withCancel;
    bool textDecides; // the text, not the buttons, gives the width
};

TEST_F(MessageBoxTest, PanelFitsTheTextOrTheButtonsAndPlacesThemByTheRule) {
    const int tile = GetImageBank()->GetImageSheet(eImage_GreenDlgTileGrid)->GetFrameWidth();
    ASSERT_GT(tile, 0);
    const LayoutCase cases[] = {
        {"short, OK", "Hi", false, false},
        {"short, OK and Cancel", "Hi", true, false},
        {"long, OK and Cancel",
         "A text far wider than two buttons side by side, so the panel takes its width", true,
         true},
        {"three lines", "One\nTwo\nThree", false, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageDialog box(c.text, 0, c.withCancel);
        const mwkRect label = box.GetLabel()->GetElement()->GetRect(); // within the panel
        const int tw = label.Width(), th = label.Height();
        mwkButton* first = box.GetButton(1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(box.GetButton(2) != nullptr, c.withCancel);
        const int bw = first->GetWidth(), bh = first->GetHeight();
        const int buttons = c.withCancel ? bw * 5 / 2 + 60 : bw + 60;
        const int w = std::max(buttons, tw + 60), h = th + bh + 60;
        EXPECT_EQ(w == tw + 60 && tw + 60 > buttons, c.textDecides);
        const mwkRect panel = box.GetPanelRect();
        const int pw = panel.Width(), ph = panel.Height();
        EXPECT_GE(pw, w);
        EXPECT_LT(pw, w + tile);
        EXPECT_GE(ph, h);
        EXPECT_LT(ph, h + tile);
        EXPECT_EQ(panel.left, (800 - pw) / 2);
        EXPECT_EQ(panel.top, (600 - ph) / 2);
        EXPECT_EQ(label.left, (pw - tw) / 2);
        EXPECT_EQ(label.top, (ph - h) / 2 + 20);
        const mwkRect p1 = first->GetElement()->GetRect();
        EXPECT_EQ(p1.left, c.withCancel ? (pw - bw * 5 / 2) / 2 : (pw - bw) / 2);
        EXPECT_EQ(p1.top, ph - (bh + 20));
        if (c.withCancel) {
            const mwkRect p2 = box.GetButton(2)->GetElement()->GetRect();
            EXPECT_EQ(p2.left, p1.left + bw * 3 / 2);
            EXPECT_EQ(p2.top, p1.top);
        }
    }
    // Each line of a text adds a line of height.
    CMessageDialog one("One", 0, false), three("One\nTwo\nThree", 0, false);
    mwkRect r1, r3;
    one.GetLabel()->GetRect(&r1);
    three.GetLabel()->GetRect(&r3);
    EXPECT_EQ(r3.Height(), 3 * r1.Height());
}

// A text wider than the screen would push the panel and its words off both sides: it is broken
// into lines so the panel stays on the screen; a text that fits keeps its one line.
TEST_F(MessageBoxTest, ATextTooWideForTheScreenIsBrokenIntoLines) {
    CMessageDialog wide(eString_ChiefChangesBoatPeeps, 0, CMessageDialog::eButtonsOK);
    const mwkRect panel = wide.GetPanelRect();
    EXPECT_GE(panel.left, 0);
    EXPECT_LE(panel.right, 800);
    const std::string shown = wide.GetLabel()->GetElement()->Text();
    EXPECT_NE(shown.find('\n'), std::string::npos);
    std::string words = shown;
    std::replace(words.begin(), words.end(), '\n', ' ');
    EXPECT_EQ(words, GetText(eString_ChiefChangesBoatPeeps)) << "no word lost";

    const char* fits =
        "A text far wider than two buttons side by side, so the panel takes its width";
    CMessageDialog narrow(fits, 0, true);
    EXPECT_STREQ(narrow.GetLabel()->GetElement()->Text(), fits);
}

struct AnswerCase {
    const char* name;
    int32_t buttons;
    int vk;           // a key, or 0 for a click
    int32_t clicked;  // the button clicked
    int32_t expected; // the answer
};

TEST_F(MessageBoxTest, EnterAndTheFirstButtonAnswerZeroEscapeAndTheSecondMinusOne) {
    const AnswerCase cases[] = {
        {"OK, Enter", CMessageDialog::eButtonsOK, frontdoor::kVkEnter, 0, 0},
        {"OK, Escape", CMessageDialog::eButtonsOK, frontdoor::kVkEscape, 0, -1},
        {"OK, click", CMessageDialog::eButtonsOK, 0, 1, 0},
        {"OK and Cancel, Escape", CMessageDialog::eButtonsOKCancel, frontdoor::kVkEscape, 0, -1},
        {"OK and Cancel, click Cancel", CMessageDialog::eButtonsOKCancel, 0, 2, -1},
        {"Yes and No, Enter", CMessageDialog::eButtonsYesNo, frontdoor::kVkEnter, 0, 0},
        {"Yes and No, click No", CMessageDialog::eButtonsYesNo, 0, 2, -1},
        {"Yes and No, click Yes", CMessageDialog::eButtonsYesNo, 0, 1, 0},
        {"Yes and No, another key", CMessageDialog::eButtonsYesNo, frontdoor::kVkF5, 0,
         kDialogNoAnswer},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageDialog box(eSayConfirmRestart, 0, c.buttons);
        // After the fade-in, when the buttons take input.
        const int at = Next() + 12;
        if (c.vk) {
            Key(at, c.vk);
        } else {
            mwkRect r; // on the screen
            box.GetButton(c.clicked)->GetRect(&r);
            Click(at, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }
        // A key that answers nothing leaves the box open until the window closes.
        if (c.expected == kDialogNoAnswer) windows_.CloseRequest(at + 5);
        EXPECT_EQ(box.RunModal(&back_, false), c.expected);
        if (c.expected == kDialogNoAnswer) return; // the window is gone
    }
}

TEST_F(MessageBoxTest, AClickDuringTheFadeInIsIgnored) {
    CMessageDialog box(eSayConfirmRestart, 0, CMessageDialog::eButtonsOKCancel);
    mwkRect r;
    box.GetButton(1)->GetRect(&r);
    Click(Next() + 1, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Key(Next() + 20, frontdoor::kVkEscape);
    EXPECT_EQ(box.RunModal(&back_, false), -1);
}

TEST_F(MessageBoxTest, AWindowClosedUnderTheBoxIsNoAnswer) {
    CMessageDialog box(eSayConfirmRestart, 0, CMessageDialog::eButtonsOKCancel);
    windows_.CloseRequest(Next() + 3);
    EXPECT_EQ(box.RunModal(&back_, false), kDialogNoAnswer);
}

TEST_F(MessageBoxTest, AChangeOfScreenUnderTheBoxIsNoAnswer) {
    // A live screen behind that moves the game on by itself.
    struct Mover : mwkScene {
        int updates = 0;
        void Draw() override {}
        void Update() override {
            if (++updates == 3) SetScene(eSceneHelp);
        }
    } mover;
    SetSceneActive(&mover, true);
    CMessageDialog box(eSayConfirmRestart, 0, CMessageDialog::eButtonsYesNo);
    EXPECT_EQ(box.RunModal(&mover, true), kDialogNoAnswer);
    SetSceneActive(&mover, false);
}

// The game's "Do you need help?" through the message box: a box closed unanswered is a No.
TEST_F(MessageBoxTest, TheGameReadsAnUnansweredHelpQuestionAsNo) {
    struct Dialogs : CDialogServices {
        int32_t RunMessageBox(int32_t text, int32_t style, int32_t buttons, mwkScene* parent,
                              bool live) override {
            CMessageDialog box(text, style, buttons);
            return box.RunModal(parent, live);
        }
    } dialogs;
    struct Progression : CProgressionServices {
        int skips = 0;
        void SkipTutorialTips(bool) override { ++skips; }
    } progression;
    SetDialogServices(&dialogs);
    SetProgressionServices(&progression);
    CGameState* state = GetGameState();
    state->SetSkipIntroFlag(true);
    windows_.CloseRequest(Next() + 3);
    state->StartNewTribe(&back_, false);
    EXPECT_EQ(progression.skips, 1) << "no tutorial without a Yes";
    // Started at the clock's origin, yet marked as started.
    EXPECT_EQ(GetElapsedRealSeconds(), 0);
    EXPECT_EQ(GetStatistics().game_starttime, 1);
    SetDialogServices(nullptr);
    SetProgressionServices(nullptr);
}

TEST_F(MessageBoxTest, Screenshot) {
    SetSceneActive(&back_, true);
    CMessageDialog box(eSayConfirmRestart, 0, CMessageDialog::eButtonsOKCancel);
    const int shotAt = Next() + 12;
    windows_.SetFrameObserver([&](int frame, const plat::FrameView&) {
        if (frame == shotAt) Shot("message_box");
    });
    Key(shotAt + 1, frontdoor::kVkEnter);
    EXPECT_EQ(box.RunModal(&back_, false), 0);
    windows_.SetFrameObserver(nullptr);
    SetSceneActive(&back_, false);
}

} // namespace
