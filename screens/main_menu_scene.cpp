/*
 * Builds the six menu buttons from one table and turns their clicks into scene changes and
 * dialogs. Clicks reach OnSystem as command ids; Play, a confirmed Start Over and a changed tribe
 * all end in StartSequence, which picks the island or the story. Refresh alone puts the Change
 * Tribe button and the tribe name on the page, and tribeShown_ records whether they are there. The
 * mouse is tracked apart from the buttons, for the hover sounds and the leaves.
 */
#include "screens/main_menu_scene.h"

#include <cmath>
#include <cstdio>

#include "engine/mwk_button.h"
#include "engine/mwk_config.h"
#include "engine/mwk_events.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/logos.h"
#include "screens/message_dialog.h"
#include "screens/options_dialog.h"
#include "screens/story_player.h"
#include "screens/tribe_dialogs.h"
#include "world/effects.h"
#include "world/leaf_gust.h"

namespace {

// Two numberings meet here: buttons_ goes by command - 1, the hover state by table position + 1.
// Start Over is command 6 and so sits in buttons_[5], yet its hover state is 2.
struct MenuButton {
    int32_t command;
    int32_t image;
    int32_t x, y;
    int32_t caption; // 0 none
    int32_t hoverX;  // the hover rectangle's left; its top is the button's
    int32_t hoverSound;
};

// In the order the hover rectangles are tried: the hover state is the index + 1.
constexpr MenuButton kButtons[] = {
    {CMainMenuScene::ePlay, eImage_BoxshotPlayButton, 407, 451, 0, 407, eSound_Bongo4},
    {CMainMenuScene::eStartOver, eImage_BoxshotSOButton, 595, 538, eSayStartOver, 595,
     eSound_Bongo5},
    {CMainMenuScene::eOptions, eImage_BoxshotOptsButton, 278, 477, eSayOptions, 278, eSound_Bongo6},
    {CMainMenuScene::eHelp, eImage_BoxshotHelpButton, 569, 482, eSayHelp, 569, eSound_Bongo7},
    {CMainMenuScene::eQuit, eImage_BoxshotQuitButton, 658, 490, eSayQuit, 658, eSound_Tap},
    {CMainMenuScene::eChangeTribe, eImage_BoxshotCTButton, 175, 531, eSayChangePlayer, 183,
     eSound_Bongo8},
};
// Rectangles may overlap, and the first in the table wins: (700, 500) lies in Help's (569 to 759,
// 482 to 512) and in Quit's (658 to 848, 490 to 520), and gives Help.
constexpr int32_t kHoverWidth = 190, kHoverHeight = 30;
// Between the Change Tribe button and the screen's corner the hover state stays as it was.
constexpr mwkRect kKeepHoverRect(0, 530, 100, 600);

constexpr mwkColor kCaptionColour(51, 51, 0, 255);
constexpr mwkColor kLabelColour(255, 255, 255, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr int32_t kDistributorSize = 30; // 29 characters and the end
constexpr int32_t kGreenFrame = 0;

// The light beams' phase in degrees, one for the whole run.
float gBeamPhase = 0.0f;

bool ProfileCurrent() {
    return GetGameState()->profiles.currentSlot != 0;
}

mwkFont* ValueFont() {
    return GetTextManager()->GetFont(eFontFirst);
}

} // namespace

void ResetMenuBeam() {
    gBeamPhase = 0.0f;
}

CMainMenuScene::CMainMenuScene() {
    for (const MenuButton& b : kButtons) {
        auto* button = new mwkButton(b.command, HeldButtonFrames(b.image), b.x, b.y, this, true);
        button->SetCaption(b.caption ? GetText(b.caption) : "", kCaptionColour, kCaptionColour,
                           kCaptionColour, nullptr);
        buttons_[b.command - 1] = button;
        // Change Tribe is left out of the children until Refresh finds a current profile.
        if (b.command != eChangeTribe) AddChild(button);
    }

    char distributor[kDistributorSize];
    ReadIniString(distributor, sizeof(distributor), "Distributor", "MWK", "mwk.ini");
    // The fixed text is 17 characters, so with 29 from the ini file and the end it takes 47 of the
    // 64.
    char line[64];
    std::snprintf(line, sizeof(line), "Version 1.00.01, %s", distributor);
    version_ = new mwkTextField(this, 5, 580, line, eAlignLeft, ValueFont());
    version_->SetColors(kLabelColour, kNoBackground);
    AddChild(version_);
    notice_ = new mwkTextField(this, 790, 580, "Quillory - The Ylvarin", eAlignRight, ValueFont());
    notice_->SetColors(kLabelColour, kNoBackground);
    AddChild(notice_);

    tribeName_ =
        new mwkTextField(this, kTribeNameFieldId, 485, 540, "", nullptr, eAlignCentre, false);
    tribeName_->SetColors(kLabelColour, kNoBackground);
    // Comes last, since it uses the button and the name field made above.
    Refresh();
}

CMainMenuScene::~CMainMenuScene() {
    // Both may or may not be children at this point. They leave the child list before they are
    // deleted, so DeleteChildren never meets a freed pointer.
    if (tribeShown_) {
        RemoveChild(buttons_[eChangeTribe - 1]);
        RemoveChild(tribeName_);
    }
    delete buttons_[eChangeTribe - 1];
    delete tribeName_;
    DeleteChildren();
}

mwkButton* CMainMenuScene::GetButton(int32_t command) const {
    return command >= 1 && command <= kButtonCount ? buttons_[command - 1] : nullptr;
}

// Can be called again at any time after construction: the text is renewed on each call with a
// current profile, while tribeShown_ keeps the pair from being added or removed twice.
void CMainMenuScene::Refresh() {
    if (ProfileCurrent()) {
        tribeName_->SetText(GetGameState()->payload.tribeName);
        tribeName_->FitToText(485, 540);
        if (!tribeShown_) {
            AddChild(buttons_[eChangeTribe - 1]);
            AddChild(tribeName_);
            tribeShown_ = 1;
        }
    } else if (tribeShown_) {
        RemoveChild(buttons_[eChangeTribe - 1]);
        RemoveChild(tribeName_);
        tribeShown_ = 0;
    }
}

void CMainMenuScene::OnActiveChanged(bool active) {
    if (!active) return;
    ClearEffects();
    Refresh();
    ResetLeafGust();
}

void CMainMenuScene::Update() {
    GetMusicPlayer().PlayNextTrack(true);
    UpdateLeafGust();
    for (int k = 0; k < 3; ++k)
        AnimateEffects();
}

void CMainMenuScene::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    CImageBank* bank = GetImageBank();
    bank->DrawImage(eImage_Qy2Boxshot, 0, 0, 1.0f, 100);
    DrawLeaves();
    // The sine is squeezed into 0 to 1: phase 0 gives 0.5, 90 gives 1 and 270 gives 0.
    const float alpha = std::sin(gBeamPhase * 3.14159f / 180.0f) / 2.0f + 0.5f;
    bank->DrawImage(eImage_LightBeams, 350, 0, alpha, 100);
    // Moves on per draw and not per update, so the pulse follows the drawing rate.
    gBeamPhase += 0.5f + 0.04f * static_cast<float>(Random(5));
    if (HasMenuLogo()) DrawMenuLogo();
}

void CMainMenuScene::DrawOverlay() {
    DrawOverlayEffects();
}

bool CMainMenuScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    if (kind == eMouseMove) {
        int32_t found = eHoverNone;
        for (int32_t k = 0; k < kButtonCount && found == eHoverNone; ++k) {
            const mwkRect r(kButtons[k].hoverX, kButtons[k].y, kButtons[k].hoverX + kHoverWidth,
                            kButtons[k].y + kHoverHeight);
            if (r.Contains(x, y)) found = k + 1;
        }
        if (found != eHoverNone) {
            // The sound plays on entering a rectangle, not on moves within it. Going straight from
            // (190, 540) to (50, 560) keeps the state, so coming back to Change Tribe is silent.
            if (found != hover_) {
                hover_ = found;
                // With no tribe the button is not on the page, so its state is set without a
                // sound.
                if (found != eHoverChangeTribe || ProfileCurrent())
                    GetSoundBank().PlaySound(kButtons[found - 1].hoverSound);
            }
        } else if (!kKeepHoverRect.Contains(x, y)) {
            hover_ = eHoverNone;
        }
    } else if (kind == eMouseDown) {
        BlowLeafAt(x, y);
    }
    return false;
}

bool CMainMenuScene::StartSequence() {
    if (GetStatistics().game_starttime != 0) {
        SetScene(eSceneIsland);
    } else {
        if (!ProfileCurrent()) {
            CTribeNameDialog name(kGreenFrame);
            // Only a tribe that was made goes on; a cancel or a box closed unanswered stays.
            if (name.RunModal(this, false) != 0) return true;
        }
        GetStoryPlayer().SetStory(0);
        SetScene(eSceneStory);
    }
    // A cancelled name dialog returns before this, which leaves the menu active.
    SetSceneActive(this, false);
    return true;
}

bool CMainMenuScene::Play() {
    GetSoundBank().PlaySound(eSound_Bongo4);
    return StartSequence();
}

bool CMainMenuScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    switch (value) {
    case eQuit:
        RequestQuit();
        return true;
    case ePlay:
        return Play();
    case eStartOver: {
        GetSoundBank().PlaySound(eSound_Bongo5);
        CMessageDialog confirm(static_cast<int32_t>(eSayConfirmRestart), kGreenFrame,
                               static_cast<int32_t>(CMessageDialog::eButtonsOKCancel));
        // Only OK wipes the game: Cancel, Escape and an unanswered close keep it.
        if (confirm.RunModal(this, false) != 0) return true;
        // Must run before StartSequence, which reads the start time and the current profile to
        // choose where to go.
        GetGameState()->NewTribeSameName();
        return StartSequence();
    }
    case eChangeTribe: {
        GetSoundBank().PlaySound(eSound_Bongo8);
        bool changed = false;
        {
            // The inner block destroys the chooser before Play can open another dialog or change
            // the scene; its answer is copied out first.
            CTribeChooserDialog chooser(kGreenFrame);
            chooser.RunModal(this, false);
            changed = chooser.HasGameChanged();
        }
        if (changed) return Play();
        Refresh();
        return true;
    }
    case eOptions: {
        GetSoundBank().PlaySound(eSound_Bongo6);
        COptionsDialog options(eSayDone, kGreenFrame);
        options.RunModal(this, false);
        return true;
    }
    case eHelp:
        GetSoundBank().PlaySound(eSound_Bongo7);
        SetSceneActive(this, false);
        SetScene(eSceneHelp);
        return true;
    default:
        return false;
    }
}
