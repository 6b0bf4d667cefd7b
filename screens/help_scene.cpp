/*
 * Pages through help pictures and a credits picture, all selected by the single number page_.
 * OnSystem changes the page, Draw shows the picture for it, and Update afterwards brings the
 * arrows into line by adding them to or removing them from the scene's children. Hidden buttons
 * stay allocated, so the hidden flags and the child list must always change together.
 */
#include "screens/help_scene.h"

#include "engine/mwk_button.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"

namespace {

constexpr int32_t kMenuId = 1;
constexpr int32_t kCreditsId = 2;
constexpr int32_t kLeftId = 4;
constexpr int32_t kRightId = 5;

constexpr int32_t kTitleX = 400;
constexpr int32_t kTitleY = 5;

// Does not add the button to the scene; the caller decides that. A null caption leaves the picture
// alone, as for the arrows.
mwkButton* MakeButton(mwkScene* parent, int32_t id, ImageId picture, int32_t x, int32_t y,
                      const char* caption) {
    auto* button = new mwkButton(id, HeldButtonFrames(picture), x, y, parent, false);
    if (caption)
        button->SetCaption(caption, kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                           nullptr);
    return button;
}

} // namespace

CHelpScene::CHelpScene() {
    menuButton_ = MakeButton(this, kMenuId, eImage_BtnDone, 47, 553, GetText(eSayMenu));
    creditsButton_ =
        MakeButton(this, kCreditsId, eImage_BtnCreditsHelp, 140, 549, GetText(eSayCredits));
    // Built but not added below, because the scene starts on page 0; this matches leftHidden_
    // starting as true.
    leftArrow_ = MakeButton(this, kLeftId, eImage_BtnHelpArrowl, 337, 518, nullptr);
    rightArrow_ = MakeButton(this, kRightId, eImage_BtnHelpArrowr, 431, 515, nullptr);
    title_ = new mwkTextField(this, kTitleX, kTitleY, GetText(eSayHelp), eAlignCentre, nullptr);
    title_->SetColors(kColorLabelBrown, mwkColor(0, 0, 0, 0));
    AddChild(menuButton_);
    AddChild(creditsButton_);
    AddChild(rightArrow_);
    AddChild(title_);
}

// An arrow or the credits button may be off the child list at this moment, so each control is
// deleted through its member pointer.
CHelpScene::~CHelpScene() {
    mwkControl* owned[] = {menuButton_, creditsButton_, leftArrow_, rightArrow_, title_};
    for (mwkControl* control : owned) {
        RemoveChild(control);
        delete control;
    }
}

// The text is set before the fit, which has to work on the new words, and the same anchor is used
// as in the constructor.
void CHelpScene::SetTitle(const char* text) {
    title_->SetText(text);
    title_->FitToText(kTitleX, kTitleY);
}

void CHelpScene::Draw() {
    CImageBank* images = GetImageBank();
    images->DrawImage(eImage_PuzzlesBg, 0, 0, 1.0f, 100);
    // The credits are page 4, so their picture's id must follow directly after the four help
    // pictures.
    images->DrawImage(eImage_Help1 + page_, 0, 0, 1.0f, 100);
}

// One arrow change a frame, so a page change shows its arrows on the next frame.
void CHelpScene::Update() {
    // Opening the credits from page 0 takes two frames: the first adds the left arrow, the second
    // removes the right one. Going back to page 0 removes the left arrow first and then restores
    // the right.
    if (page_ > 0 && leftHidden_) {
        AddChild(leftArrow_);
        leftHidden_ = false;
    } else if (page_ >= kHelpPages - 1 && !rightHidden_) {
        RemoveChild(rightArrow_);
        rightHidden_ = true;
    } else if (page_ <= 0 && !leftHidden_) {
        RemoveChild(leftArrow_);
        leftHidden_ = true;
    } else if (page_ < kHelpPages - 1 && rightHidden_) {
        AddChild(rightArrow_);
        rightHidden_ = false;
    }
}

bool CHelpScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    CSoundBank& sounds = GetSoundBank();
    switch (value) {
    case kMenuId:
        sounds.PlaySound(eSound_Bongo8);
        SetSceneActive(this, false);
        SetScene(eSceneMainMenu);
        break;
    case kCreditsId:
        SetTitle(GetText(eSayCredits));
        sounds.PlaySound(eSound_Bongo5);
        // Remembers where the left arrow should return: credits opened on page 2 go back to page
        // 2.
        pageBeforeCredits_ = page_;
        page_ = kCreditsPage;
        // With the button gone, a second click cannot store page 4 as the page to return to, which
        // would leave the left arrow stuck on the credits.
        RemoveChild(creditsButton_);
        break;
    case kRightId:
        sounds.PlaySound(eSound_Bongo7);
        // The limit also covers the credits page, where the right arrow can still be present for a
        // frame or two.
        if (page_ < kHelpPages - 1) ++page_;
        break;
    case kLeftId:
        SetTitle(GetText(eSayHelp));
        sounds.PlaySound(eSound_Bongo6);
        if (page_ == kCreditsPage) {
            page_ = pageBeforeCredits_;
            AddChild(creditsButton_);
        } else if (page_ > 0) {
            --page_;
        }
        break;
    default:
        break;
    }
    return false;
}

bool CHelpScene::OnKey(int32_t kind, int32_t code, int32_t) {
    // The island only for a tribe that has started: before that it would open empty.
    if (kind == eKeyDown && code == eKey_F1 && GetStatistics().game_starttime != 0) {
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
    }
    return false;
}
