/*
 * Builds a modal box around its text: the text is measured first, then the panel is sized to hold
 * it and its buttons. The three constructors settle the text and the button set and leave the rest
 * to Build, which creates the label and buttons, makes the frame and places them in it. Clicks and
 * keys both end in OnSystem, which stores the answer and closes the dialog, and Result reads that
 * answer afterwards.
 */
#include "screens/message_dialog.h"

#include <string>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_font.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"

namespace {

constexpr mwkColor kCaptionNormal(0, 0, 0, 255);
constexpr mwkColor kCaptionLit(85, 85, 85, 255);

// The widest text a panel can hold and still fit on the 800-pixel screen with its margins.
constexpr int32_t kWidestText = 660;

// A text too wide for the screen is broken into lines; any other stays as it is.
std::string FitToScreen(const char* text, const mwkFont* font) {
    // Without a font nothing can be measured, so the text goes back unwrapped.
    if (!font || font->GetTextWidth(text) <= kWidestText) return text;
    std::string lines;
    char line[512];
    bool paragraphEnd = false;
    for (const char* p = text; p && *p;) {
        // The returned pointer is where the next line starts, so the loop ends at the terminating
        // zero or on null.
        p = font->WrapTextLine(p, line, sizeof(line), kWidestText, &paragraphEnd);
        if (!lines.empty()) lines += '\n';
        lines += line;
    }
    return lines;
}

} // namespace

CMessageDialog::CMessageDialog(int32_t textId, int32_t frameStyle, int32_t buttons)
    : mwkFadePanelDialog(true) {
    Build(GetText(textId), frameStyle, buttons);
}

CMessageDialog::CMessageDialog(int32_t textId, int32_t frameStyle, bool withCancel)
    : mwkFadePanelDialog(true) {
    Build(GetText(textId), frameStyle, withCancel ? eButtonsOKCancel : eButtonsOK);
}

CMessageDialog::CMessageDialog(const char* text, int32_t frameStyle, bool withCancel)
    : mwkFadePanelDialog(true) {
    // FitToScreen makes a std::string of the text, which must not be done from a null pointer.
    Build(text ? text : "", frameStyle, withCancel ? eButtonsOKCancel : eButtonsOK);
}

// The children go with the dialog's own destructor.
CMessageDialog::~CMessageDialog() = default;

mwkButton* CMessageDialog::MakeButton(int32_t id, int32_t captionTextId) {
    auto* button = new mwkButton(id, HeldButtonFrames(eImage_MainWideButton2), 0, 0, this, false);
    button->SetCaption(GetText(captionTextId), kCaptionNormal, kCaptionLit, kCaptionLit, nullptr);
    button->SetSounds(GetSoundBank().GetSoundFx(eSound_Bongo5), nullptr);
    return button;
}

void CMessageDialog::Build(const char* text, int32_t frameStyle, int32_t buttons) {
    // An unknown button set becomes OK alone, so the tests below need to tell only three cases
    // apart.
    if (buttons != eButtonsOKCancel && buttons != eButtonsYesNo) buttons = eButtonsOK;
    mwkFont* font = GetTextManager()->GetFont(eFontFirst);
    label_ = new mwkTextField(this, 400, 300, FitToScreen(text, font).c_str(), eAlignCentre, font);
    mwkRect labelRect;
    label_->GetRect(&labelRect);
    const int32_t tw = labelRect.Width(), th = labelRect.Height();

    const bool two = buttons != eButtonsOK;
    first_ = MakeButton(1, buttons == eButtonsYesNo ? eSayYes : eOK);
    if (two) second_ = MakeButton(2, buttons == eButtonsYesNo ? eSayNo : eCancel);
    const int32_t bw = first_->GetWidth(), bh = first_->GetHeight();

    // Two buttons with half a button's width between them span 5/2 bw. With bw 100 and tw 300 the
    // row needs 310 and the text 360, so the panel is 360 wide; the buttons then start at 55 and
    // 205 and leave 55 on either side.
    const int32_t buttonsWidth = two ? bw * 5 / 2 + 60 : bw + 60;
    const int32_t width = buttonsWidth > tw + 60 ? buttonsWidth : tw + 60;
    const int32_t height = th + bh + 60;
    CreateDialogFrame(
        HeldSheetFrames(frameStyle == 2 ? eImage_OrangeDlgTileGrid : eImage_GreenDlgTileGrid),
        width, height);
    const int32_t panelWidth = panelRect_.Width(), panelHeight = panelRect_.Height();

    // The 60 spare pixels of height are 20 above the text, 20 between text and buttons and 20
    // below. If the panel comes out taller than asked, the text moves down by half the excess
    // while the buttons keep to the bottom.
    label_->MoveTo((panelWidth - tw) / 2, (panelHeight - height) / 2 + 20, false);
    const int32_t x = two ? (panelWidth - bw * 5 / 2) / 2 : (panelWidth - bw) / 2;
    const int32_t y = panelHeight - (bh + 20);
    first_->MoveTo(x, y);
    if (second_) second_->MoveTo(x + bw * 3 / 2, y);

    AddChild(label_);
    AddChild(first_);
    if (second_) AddChild(second_);
}

bool CMessageDialog::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown) return false;
    // The keys send the buttons' own ids, so Escape answers -1 even when the box has no second
    // button.
    if (code == eKey_Escape) return OnSystem(eControlClicked, 2);
    if (code == eKey_Enter) return OnSystem(eControlClicked, 1);
    return false;
}

bool CMessageDialog::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    result_ = value == 1 ? 0 : -1;
    CloseDialog();
    return true;
}
