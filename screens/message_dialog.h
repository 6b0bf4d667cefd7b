// The game's message box: a fading tiled panel with a centred text and one or two buttons, run
// modally over the screen that asks. It answers 0 for the first button (OK, Yes) or Enter, -1
// for the second (Cancel, No) or Escape, and kDialogNoAnswer when its loop ended without either
// (the window closed, or the game moved to another screen).
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"
#include "game/core_services.h"

class mwkButton;
class mwkTextField;

class CMessageDialog : public mwkFadePanelDialog {
public:
    enum Buttons : int32_t { eButtonsOK = 0, eButtonsOKCancel = 1, eButtonsYesNo = 2 };

    // frameStyle 2 is the orange panel, any other the green one.
    CMessageDialog(int32_t textId, int32_t frameStyle, int32_t buttons);
    // With Cancel: OK and Cancel, else OK alone.
    CMessageDialog(int32_t textId, int32_t frameStyle, bool withCancel);
    // A text the caller has already made.
    CMessageDialog(const char* text, int32_t frameStyle, bool withCancel);
    ~CMessageDialog() override;

    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    int32_t Result() override { return result_; }
    void DrawContents() override {}

    mwkTextField* GetLabel() const { return label_; }
    mwkButton* GetButton(int32_t n) const { return n == 1 ? first_ : (n == 2 ? second_ : nullptr); }

private:
    void Build(const char* text, int32_t frameStyle, int32_t buttons);
    mwkButton* MakeButton(int32_t id, int32_t captionTextId);

    int32_t result_ = kDialogNoAnswer;
    mwkTextField* label_ = nullptr;
    mwkButton* first_ = nullptr;
    mwkButton* second_ = nullptr;
};
