/*
 * Steps one villager through the outfits and puts each one on as it is reached, so OK has nothing
 * left to save when it closes the dialog. The arrows and OK arrive as control ids in OnSystem,
 * which passes a step of 1 or -1 to ChangeOutfit. The villager is looked up again by slot for each
 * change, each draw and each pronoun expansion instead of being held as a pointer, and all three
 * cope with finding none.
 */
#include "screens/clothes_chooser_dialog.h"

#include "engine/mwk_button.h"
#include "engine/mwk_screen.h"
#include "game/game_constants.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"

namespace {

constexpr mwkColor kBlack(0, 0, 0, 255);

} // namespace

CClothesChooserDialog::CClothesChooserDialog(int32_t slot) : mwkFadePanelDialog(true), slot_(slot) {
    // Must come before any step, because stepping counts from outfit_. Without a villager outfit_
    // stays -1, from which a step forward gives 0 and a step back gives 28.
    ChangeOutfit(0);
    CreateDialogFrame(HeldSheetFrames(eImage_GreenDlgTileGrid), kWidth, 300);
    const int32_t w = panelRect_.Width();
    const int32_t h = panelRect_.Height();

    // The button on the left sends kForwardId and so raises the outfit number; the one on the
    // right sends kBackId and lowers it.
    forward_ =
        new mwkButton(kForwardId, HeldButtonFrames(eImage_BtnArrowLt), 125, h - 177, this, false);
    AddChild(forward_);
    back_ = new mwkButton(kBackId, HeldButtonFrames(eImage_BtnArrowRt), 0, 0, this, false);
    // The button's own width is needed for its place, so it is built at 0, 0 and then moved to
    // leave the same 125 margin as on the left.
    back_->MoveTo(w - back_->GetWidth() - 125, h - 177);
    AddChild(back_);
    ok_ = new mwkButton(kOkId, HeldButtonFrames(eImage_MainWideButton2), 0, 0, this, false);
    ok_->MoveTo(w / 2 - ok_->GetWidth() / 2, h - ok_->GetHeight() - 50);
    ok_->SetCaption(GetText(eSayOK), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                    nullptr);
    AddChild(ok_);

    // Dialog buttons click with sound 97, before the step's own sound.
    for (mwkButton* button : {forward_, back_, ok_})
        button->SetSounds(GetSoundBank().GetSoundFx(eSound_Bongo5), nullptr);

    // The text and portrait are drawn in screen coordinates, so the panel's top is added here; the
    // buttons above are placed relative to the panel.
    titleY_ = panelRect_.top + 60;
    portraitY_ = titleY_ + 150;
}

CClothesChooserDialog::~CClothesChooserDialog() {
    for (mwkButton* arrow : {forward_, back_}) {
        RemoveChild(arrow);
        delete arrow;
    }
}

// Only the sign of step counts. From 28 a step up makes 29, which wraps to 0; from 0 a step down
// makes -1, which wraps to 28.
void CClothesChooserDialog::ChangeOutfit(int32_t step) {
    CVillager* v = GetVillagerManager().GetActiveVillager(slot_);
    if (step > 0) {
        ++outfit_;
        if (outfit_ < 0 || outfit_ >= kOutfits) outfit_ = 0;
    } else if (step < 0) {
        --outfit_;
        if (outfit_ < 0 || outfit_ >= kOutfits) outfit_ = kOutfits - 1;
    } else if (v) {
        outfit_ = v->identity.GetOutfit();
    }
    if (v) v->identity.SetOutfit(outfit_);
}

bool CClothesChooserDialog::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    CSoundBank& sounds = GetSoundBank();
    switch (value) {
    case kForwardId:
        sounds.PlaySound(eSound_Bongo4);
        ChangeOutfit(1);
        break;
    case kBackId:
        sounds.PlaySound(eSound_Bongo5);
        ChangeOutfit(-1);
        break;
    case kOkId:
        sounds.PlaySound(eSound_BongoFlick);
        CloseDialog();
        break;
    default:
        return false;
    }
    return true;
}

void CClothesChooserDialog::DrawContents() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    screen->DrawTextCentered(GetText(eSayChooseClothes), panelRect_.left + panelRect_.Width() / 2,
                             titleY_, kBlack, GetTextManager()->GetFont(eFontFirst));
    if (CVillager* v = GetVillagerManager().GetActiveVillager(slot_))
        v->DrawPortrait(mwkPoint(400, portraitY_));
}

// Replacement text is copied as it is and not searched for markers again. Output that does not fit
// is cut: with size 4, "*!" and the name Ann give "Ann", and the "!" is dropped.
void CClothesChooserDialog::ExpandPronouns(char* destination, int32_t size,
                                           const char* source) const {
    if (!destination || size <= 0) return;
    int32_t n = 0;
    auto put = [&](const char* text) {
        // Stopping at size - 1 keeps one byte free for the terminator written at the end; a null
        // text adds nothing.
        for (; text && *text && n < size - 1; ++text)
            destination[n++] = *text;
    };
    const CVillager* v = GetVillagerManager().GetActiveVillager(slot_);
    const bool male = !v || v->identity.IsMale();
    for (const char* s = source ? source : ""; *s && n < size - 1; ++s) {
        switch (*s) {
        case '^':
            put(GetText(male ? eSayHeSmall : eSaySheSmall));
            break;
        case '&':
            put(GetText(male ? eSayHe : eSayShe));
            break;
        case '+':
            put(GetText(male ? eSayHimSmall : eSayHerSmall));
            break;
        case '=':
            put(GetText(male ? eSayHisSmall : eSayHerSmall));
            break;
        case '*':
            put(v ? v->identity.GetFirstName() : "");
            break;
        default:
            destination[n++] = *s;
            break;
        }
    }
    destination[n] = 0;
}
