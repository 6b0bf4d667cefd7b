// The main menu's tribe dialogs: the chooser of the five tribes (switch, create, delete) and
// the name of the first tribe. Both save what they change before they close.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"
#include "game/save_payload.h"

class CGameState;
class mwkButton;
class mwkTextField;

class CTribeChooserDialog : public mwkFadePanelDialog {
public:
    // frameStyle 2 the orange panel, else the green one.
    explicit CTribeChooserDialog(int32_t frameStyle);
    ~CTribeChooserDialog() override;

    using mwkDialog::RunModal;
    // Modal over the parent; 0 when closed with OK, -1 when it ended without it.
    int32_t RunModal(mwkScene* parent) { return mwkDialog::RunModal(parent, false); }

    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    int32_t Result() override { return result_; }
    void DrawContents() override;

    // The game's start time differs from the one the dialog opened with.
    bool HasGameChanged() const;

    static constexpr int32_t kRows = profiles::kSlotCount;

private:
    void BeginRow(int32_t row);
    void EndRow(int32_t row);
    void DeleteRow(int32_t row);
    void EndEditing();
    void Highlight();
    void SetRowText(int32_t row, const char* text);

    mwkButton* deleteButtons_[kRows] = {};
    mwkTextField* fields_[kRows] = {};
    int32_t fieldTop_[kRows] = {};
    int32_t highlightedRow_ = -1;
    int32_t editingRow_ = -1;
    uint8_t suppressing_ = 0;
    int32_t result_ = -1; // only the OK button answers 0
    int32_t frameStyle_ = 0;
    CGameState* gameState_ = nullptr;
    int32_t startTimeAtOpening_ = 0;
    int32_t rowOffset_ = 0;
};

class CTribeNameDialog : public mwkFadePanelDialog {
public:
    explicit CTribeNameDialog(int32_t frameStyle);
    ~CTribeNameDialog() override;

    using mwkDialog::RunModal;
    // Modal over the parent; 0 when a tribe was created, -1 otherwise.
    int32_t RunModal(mwkScene* parent) { return mwkDialog::RunModal(parent, false); }

    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    int32_t Result() override { return result_; }
    void DrawContents() override {}

private:
    void CreateTribe();

    mwkTextField* nameField_ = nullptr;
    int32_t result_ = -1; // only OK with a name answers 0
};

// Names are typed into fields of at most this many characters and kept one shorter.
constexpr int32_t kTribeNameTyped = 20;
constexpr int32_t kTribeNameKept = 19;

class mwkFont;
// Drops from the field's text every character the font has no glyph for.
void KeepDrawableCharacters(mwkTextField* field, mwkFont* font);
