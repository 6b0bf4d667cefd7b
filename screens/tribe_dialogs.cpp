/*
 * Runs the dialogs in which tribes are chosen, named and deleted. Both work directly on the player
 * profiles in the game state and create a tribe through MakeNewTribe. In the chooser rows count
 * from 0 and slots from 1, so row 2 is slot 3, and a current slot outside the rows lights none.
 * Picking a row arrives as an edit-begin event: a used row becomes the current tribe at once,
 * while a free one is edited and becomes a tribe when the edit ends with a name. Deleting settles
 * any open edit first.
 */
#include "screens/tribe_dialogs.h"

#include "engine/mwk_button.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/message_dialog.h"

namespace {

constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr mwkColor kGreen(0, 255, 0, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);

constexpr int32_t kOkId = 1;
constexpr int32_t kCancelId = 2;
constexpr int32_t kNameFieldId = 3;
// Field ids count up from 100 and Delete ids from 300, one per row. OnSystem tells rows apart by
// these ranges, so they must not meet.
constexpr int32_t kFirstFieldId = 100;
constexpr int32_t kFirstDeleteId = 300;

mwkHeldFrames TileGrid(int32_t frameStyle) {
    return HeldSheetFrames(frameStyle == 2 ? eImage_OrangeDlgTileGrid : eImage_GreenDlgTileGrid);
}

mwkHeldFrames WideButtonPicture() {
    return HeldButtonFrames(eImage_MainWideButton2);
}

mwkFont* BoldFont() {
    return GetTextManager()->GetFont(eFontFirst);
}

int32_t FrameWidth(mwkFrameStrip* strip) {
    return strip ? strip->GetFrameWidth() : 0;
}

int32_t FrameHeight(mwkFrameStrip* strip) {
    return strip ? strip->GetFrameHeight() : 0;
}

// Does not add the button to the parent; that is left to the caller, because the Delete buttons
// come and go with their rows.
mwkButton* MakeButton(mwkScene* parent, int32_t id, int32_t x, int32_t y, const char* caption) {
    auto* button = new mwkButton(id, WideButtonPicture(), x, y, parent, false);
    button->SetCaption(caption, kColorCaption, kColorCaptionHover, kColorCaptionPressed, nullptr);
    button->SetSounds(GetSoundBank().GetSoundFx(eSound_Bongo5), nullptr);
    return button;
}

// The name as it is kept: the field's first characters.
void ReadName(const mwkTextField* field, char (&out)[kTribeNameKept + 1]) {
    field->GetText(out, sizeof out);
}

} // namespace

// Packs the characters the font can draw to the front of the buffer and writes the field only if
// something was dropped.
void KeepDrawableCharacters(mwkTextField* field, mwkFont* font) {
    if (!field || !font) return;
    char text[kTextFieldMaxLength + 1];
    field->GetText(text, sizeof text);
    int32_t kept = 0;
    // The cast keeps characters above 127 from turning into negative glyph numbers.
    for (int32_t i = 0; text[i]; ++i)
        if (font->HasGlyph(static_cast<unsigned char>(text[i]))) text[kept++] = text[i];
    // If nothing was dropped, kept has reached the terminator. Otherwise a leftover character
    // stands here: "a#b" without a glyph for # gives kept 2 and text[2] still 'b', and the cut
    // leaves "ab".
    if (text[kept] == 0) return;
    text[kept] = 0;
    field->SetText(text);
}

// Tribe chooser.

CTribeChooserDialog::CTribeChooserDialog(int32_t frameStyle)
    : mwkFadePanelDialog(true), frameStyle_(frameStyle), gameState_(GetGameState()) {
    gameState_->SaveGame();
    // Serves as the mark of the running game; HasGameChanged compares against it later.
    startTimeAtOpening_ = GetStatistics().game_starttime;

    CreateDialogFrame(TileGrid(frameStyle), 455, 400);
    const int32_t w = panelRect_.Width();
    const int32_t h = panelRect_.Height();
    // Half of any height the frame has beyond the 400 asked for, so the contents stay centred in a
    // taller panel.
    int32_t o = (h - 400) / 2;

    mwkFrameStrip* picture = WideButtonPicture().Get();
    const int32_t bw = FrameWidth(picture);
    const int32_t bh = FrameHeight(picture);
    mwkFont* bold = BoldFont();
    const int32_t lineHeight = bold ? bold->GetLineHeight() : 0;

    AddChild(MakeButton(this, kOkId, (w - bw) / 2, h - (bh / 2 + bh), GetText(eOK)));
    AddChild(new mwkTextField(this, w / 2, o + 20, GetText(eChangePlayer), eAlignCentre, bold));
    o += 15;

    const PlayerProfiles& p = gameState_->profiles;
    for (int32_t i = 0; i < kRows; ++i) {
        // Every row gets its button now, but only used rows show it. The dialog keeps the pointers
        // so that EndRow and DeleteRow can attach and detach them.
        deleteButtons_[i] =
            MakeButton(this, kFirstDeleteId + i, w - bw / 5 - bw,
                       o + 50 * i + 70 - ((bh - lineHeight) / 2 + 9), GetText(eDelete));
        const bool used = p.used[i] != 0;
        if (used) AddChild(deleteButtons_[i]);
        fieldTop_[i] = o + 66 + 50 * i;
        fields_[i] =
            new mwkTextField(this, kFirstFieldId + i, w / 2, fieldTop_[i],
                             used ? p.names[i] : GetText(eNewPlayer), bold, eAlignCentre, true);
        fields_[i]->SetEditable(true, kTribeNameTyped);
        AddChild(fields_[i]);
    }
    o += 3 * lineHeight / 2 - 9;
    // Kept for the ruled lines in DrawContents. With a line height of 20 and a panel of 400 it is
    // 36, which puts the lines at 61, 111 and so on, with the first name at 81 between them.
    rowOffset_ = o;
    Highlight();
}

// A free row's button is in no child list, so the dialog deletes all of them itself. Each is
// detached first, so that no child list is left holding a deleted button.
CTribeChooserDialog::~CTribeChooserDialog() {
    for (mwkButton*& button : deleteButtons_) {
        RemoveChild(button);
        delete button;
        button = nullptr;
    }
}

bool CTribeChooserDialog::HasGameChanged() const {
    return GetStatistics().game_starttime != startTimeAtOpening_;
}

// The old row goes back to white before the new one is worked out, so at most one row is green.
void CTribeChooserDialog::Highlight() {
    if (highlightedRow_ >= 0) fields_[highlightedRow_]->SetColors(kWhite, kNoBackground);
    const int32_t slot = gameState_->profiles.currentSlot;
    highlightedRow_ = slot >= 1 && slot <= kRows ? slot - 1 : -1;
    if (highlightedRow_ >= 0) fields_[highlightedRow_]->SetColors(kGreen, kNoBackground);
}

void CTribeChooserDialog::DrawContents() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    // One line more than there are rows, to close the list at the bottom.
    for (int32_t k = 0; k <= kRows; ++k) {
        const int32_t y = panelRect_.top + rowOffset_ + 25 + 50 * k;
        screen->DrawLine(panelRect_.left + 20, y, panelRect_.right - 20, y, kWhite);
    }
}

// Escape and Enter both act as OK; this dialog has no way to cancel.
bool CTribeChooserDialog::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown || (code != eKey_Escape && code != eKey_Enter)) return false;
    return OnSystem(eControlClicked, kOkId);
}

// EndEdit comes back as an eTextEditEnd event, and through it EndRow stores the name and resets
// editingRow_.
void CTribeChooserDialog::EndEditing() {
    if (editingRow_ >= 0) fields_[editingRow_]->EndEdit();
}

bool CTribeChooserDialog::OnSystem(int32_t kind, int32_t value) {
    const int32_t row = value - kFirstFieldId;
    const bool fieldRow = row >= 0 && row < kRows;
    switch (kind) {
    case eControlClicked:
        if (value >= kFirstDeleteId && value < kFirstDeleteId + kRows) {
            DeleteRow(value - kFirstDeleteId);
            return true;
        }
        if (value == kOkId) {
            // Settles a name still being typed before the dialog closes, so it is not lost.
            EndEditing();
            result_ = 0;
            CloseDialog();
            return true;
        }
        return false;
    case eTextEditBegin:
        if (!fieldRow) return false;
        BeginRow(row);
        return true;
    case eTextEditEnd:
        if (!fieldRow) return false;
        if (!suppressing_) EndRow(row);
        return true;
    case eTextChanged:
        if (!fieldRow) return false;
        KeepDrawableCharacters(fields_[row], BoldFont());
        return true;
    default:
        return false;
    }
}

void CTribeChooserDialog::BeginRow(int32_t row) {
    // Only one row is edited at a time; moving to another commits the name typed in the first.
    if (editingRow_ >= 0 && editingRow_ != row) EndEditing();
    // Must come before the slot changes, while the current slot is still that of the tribe being
    // played.
    gameState_->SaveGame();
    PlayerProfiles& p = gameState_->profiles;
    // A tribe may be called "NEW PLAYER": the used flag, not the text, tells a free row.
    if (p.used[row]) {
        // The edit-end event from the next call is swallowed in OnSystem, so it is not taken for a
        // new name.
        suppressing_ = 1;
        fields_[row]->EndEdit(); // a used name is not edited here
        suppressing_ = 0;
        p.previousSlot = p.currentSlot;
        p.currentSlot = row + 1;
        // Picking the tribe that is already current loads nothing.
        if (p.currentSlot != p.previousSlot) {
            gameState_->ChoosePlayer();
            gameState_->SaveSlot(0); // the new current tribe, kept at once
        }
        Highlight();
        return;
    }
    // The current tribe stays current until a new name is committed: a dialog that ends
    // during the edit leaves it as it was.
    fields_[row]->SetText("");
    // The whole row takes the typing (an editable field drops what goes past its edge); a
    // free row has no Delete button to cover.
    mwkFont* bold = BoldFont();
    const int32_t lineHeight = bold ? bold->GetLineHeight() : 0;
    fields_[row]->SetRect(
        mwkRect(20, fieldTop_[row], panelRect_.Width() - 20, fieldTop_[row] + lineHeight));
    editingRow_ = row;
}

// Fitting the field again after the text undoes the full-row rectangle that BeginRow gives a free
// row and centres the name.
void CTribeChooserDialog::SetRowText(int32_t row, const char* text) {
    fields_[row]->SetText(text);
    fields_[row]->FitToText(panelRect_.Width() / 2, fieldTop_[row]);
}

void CTribeChooserDialog::EndRow(int32_t row) {
    // Lets through only the end of the edit that BeginRow opened. Resetting editingRow_ straight
    // away makes a repeated end event harmless.
    if (row != editingRow_) return;
    editingRow_ = -1;
    PlayerProfiles& p = gameState_->profiles;
    char name[kTribeNameKept + 1];
    ReadName(fields_[row], name);
    // An empty name creates no tribe: the row gets its caption back, and a player is chosen anew
    // only if the current slot is itself unused.
    if (name[0] == 0) {
        SetRowText(row, GetText(eNewPlayer));
        const int32_t current = p.currentSlot;
        if (current >= 1 && current <= kRows && !p.used[current - 1]) gameState_->ChoosePlayer();
        Highlight();
        return;
    }
    SetRowText(row, name);
    // The id lookup keeps the button from being added twice.
    if (!FindChild(kFirstDeleteId + row)) AddChild(deleteButtons_[row]);
    gameState_->MakeNewTribe(row, name);
    Highlight();
}

void CTribeChooserDialog::DeleteRow(int32_t row) {
    // A pending new name is settled first, so the edit cannot bring the deleted slot back.
    EndEditing();
    CMessageDialog confirm(eDeletePlayerConfirm, frameStyle_, 1);
    // Any answer but 0 keeps the tribe, though a name pending in another row has been committed by
    // then.
    if (confirm.RunModal(this, false) != 0) return;
    PlayerProfiles& p = gameState_->profiles;
    RemoveChild(deleteButtons_[row]);
    SetRowText(row, GetText(eNewPlayer));
    fields_[row]->SetEditable(true, kTribeNameTyped);
    // Cleared before ChoosePlayer below, so the deleted tribe no longer counts as used when a
    // player is chosen.
    p.used[row] = 0;
    gameState_->DeleteSlotFile(row + 1);
    if (p.currentSlot == row + 1) gameState_->ChoosePlayer();
    gameState_->SaveSlot(0);
    Highlight();
}

// Tribe name.

CTribeNameDialog::CTribeNameDialog(int32_t frameStyle) : mwkFadePanelDialog(true) {
    CreateDialogFrame(TileGrid(frameStyle), 360, 200);
    const int32_t w = panelRect_.Width();
    const int32_t h = panelRect_.Height();
    mwkFrameStrip* picture = WideButtonPicture().Get();
    const int32_t bw = FrameWidth(picture);
    const int32_t bh = FrameHeight(picture);
    const int32_t y = h - (bh / 2 + bh);
    // The two buttons stand 10 either side of the middle: in a panel of 360 with buttons of 100,
    // OK starts at 70 and Cancel at 190.
    AddChild(MakeButton(this, kOkId, w / 2 - bw - 10, y, GetText(eOK)));
    AddChild(MakeButton(this, kCancelId, w / 2 + 10, y, GetText(eCancel)));

    mwkFont* font = GetScreen() ? GetScreen()->GetDefaultFont() : nullptr;
    const int32_t lineHeight = font ? font->GetLineHeight() : 0;
    nameField_ = new mwkTextField(this, kNameFieldId, w / 2, 100, "", nullptr, eAlignCentre, true);
    // The empty text gives the field no useful width, so it gets the whole panel width to type in.
    nameField_->SetRect(mwkRect(0, 100, w, 100 + lineHeight));
    nameField_->SetEditable(true, kTribeNameTyped);
    // Starts the edit at once, so the player can type without clicking the field.
    nameField_->BeginEdit();
    AddChild(nameField_);
    AddChild(new mwkTextField(this, w / 2, 50, GetText(ePleaseEnterANickName), eAlignCentre,
                              BoldFont()));
}

CTribeNameDialog::~CTribeNameDialog() = default;

bool CTribeNameDialog::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown) return false;
    if (code == eKey_Escape) return OnSystem(eControlClicked, kCancelId);
    if (code == eKey_Enter) return OnSystem(eControlClicked, kOkId);
    return false;
}

bool CTribeNameDialog::OnSystem(int32_t kind, int32_t value) {
    if (kind == eTextChanged && value == kNameFieldId) {
        // The field was made without a font of its own, so the screen's default font decides which
        // characters stay.
        KeepDrawableCharacters(nameField_, GetScreen() ? GetScreen()->GetDefaultFont() : nullptr);
        return true;
    }
    if (kind != eControlClicked) return false;
    if (value == kOkId) {
        // OK with an empty name is taken as handled, but the dialog stays open.
        if (nameField_->GetLength() == 0) return true;
        CreateTribe();
        result_ = 0;
    } else {
        // Reached by Cancel and by Escape; no tribe is made.
        result_ = -1;
    }
    CloseDialog();
    return true;
}

void CTribeNameDialog::CreateTribe() {
    CGameState* state = GetGameState();
    PlayerProfiles& p = state->profiles;
    // The first free profile; with every profile marked used (none of them loaded, or there
    // would be a current tribe) the first.
    int32_t row = 0;
    // The bound is tested first, so used is never read past its end. With the first two profiles
    // used, row stops at 2.
    while (row < profiles::kSlotCount && p.used[row])
        ++row;
    if (row == profiles::kSlotCount) row = 0;

    char name[kTribeNameKept + 1];
    // The field accepts up to kTribeNameTyped characters, but the tribe gets at most
    // kTribeNameKept of them.
    ReadName(nameField_, name);
    state->MakeNewTribe(row, name);
}
