/*
 * Lays out and runs the box for one tip. The constructor does the measuring: it picks the wide or
 * the fitted layout, sizes the text, frame and button, and finds the arrow's resting point. From
 * then on DrawContents drives the popup, first checking whether it should close by itself, then
 * drawing the text and the arrow. Result is 0 after a click on OK and stays 1 otherwise. An arrow
 * on the island is handed to the world while drawing and cleared by the destructor.
 */
#include "screens/tip_popup.h"

#include <cmath>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_time.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "progression/tips.h"
#include "world/decorations.h"

namespace {

constexpr int32_t kOkId = 2;
constexpr int32_t kWideTextWidth = 762;
constexpr int32_t kWidePanelWidth = 802;
constexpr int32_t kLineLimit = 200; // characters of one wrapped line
constexpr int32_t kSelfCloseSeconds = 3;
constexpr mwkColor kCaptionNormal(0, 0, 0, 255);
constexpr mwkColor kCaptionLit(85, 85, 85, 255);
constexpr mwkColor kTextColour(0, 0, 0, 0);

// Relies on the order of the tip ids: everything between the two ends counts, both included.
bool IsTutorialTip(int32_t tip) {
    return tip >= eTTipInstruct1 && tip <= eTTipStandAloneCuttingToolWait;
}

mwkFont* TipFont() {
    CTextManager* texts = GetTextManager();
    return texts ? texts->GetFont(eFontFirst) : nullptr;
}

} // namespace

CTutorialTipPopup::CTutorialTipPopup(int32_t tipId, int32_t arrowKind, int32_t arrowX,
                                     int32_t arrowY, bool arrowInWorld)
    : mwkFadePanelDialog(true), tip_(tipId), text_(GetText(tipId)) {
    if (!text_) text_ = "";
    sceneAtStart_ = sceneIdAtStart_;
    wide_ = IsTutorialTip(tipId) && sceneAtStart_ == eSceneIsland;
    mwkFont* font = TipFont();
    const int32_t line = font ? font->GetLineHeight() : 0;
    // The wide box wraps at a fixed width; the other takes the full width of its text, so the
    // panel grows with it.
    textWidth_ = wide_ ? kWideTextWidth : (font ? font->GetTextWidth(text_) : 0);
    textHeight_ = font ? font->GetWrappedTextHeight(text_, textWidth_) : 0;
    if (wide_ && line > 0) {
        const int32_t lines = textHeight_ / line;
        // The wide box reserves one line less than the text wraps to, but never less than two.
        // With a line height of 20, a text of 60 gets 40, one of 100 gets 80, and a single line of
        // 20 also gets 40.
        textHeight_ = lines <= 3 ? 2 * line : textHeight_ - line;
    }

    ok_ = new mwkButton(kOkId, HeldButtonFrames(eImage_MainWideButton2), 0, 0, this, false);
    ok_->SetCaption(GetText(eSayOK), kCaptionNormal, kCaptionLit, kCaptionLit, nullptr);
    ok_->SetSounds(GetSoundBank().GetSoundFx(eSound_Bongo5), nullptr);
    const int32_t bw = ok_->GetWidth(), bh = ok_->GetHeight();

    int32_t width = textWidth_ + 72;
    int32_t height = textHeight_ + 2 * bh + 36;
    if (wide_) {
        width = kWidePanelWidth;
        height -= 26;
    }
    CreateDialogFrame(HeldSheetFrames(eImage_GreenDlgTileGrid), width, height);
    // Read back from the frame, since the rest of the layout must fit the panel as it was really
    // made.
    const int32_t panelWidth = panelRect_.Width(), panelHeight = panelRect_.Height();
    if (IsTutorialTip(tipId)) {
        if (wide_) {
            SetClipRect(8, 0, 790, panelHeight);
            // Centres on x 399, so a panel of 802 starts at -2, just past the left edge.
            const int32_t left = 399 - panelWidth / 2;
            SetRect(left, 0, left + panelWidth, panelHeight);
        } else {
            MoveTo(panelRect_.left, 0);
        }
    }
    textTop_ = (panelHeight - textHeight_) / 2 + 36;
    // Leaves half a button height free below the button: at a height of 40 its top is 60 above the
    // panel's bottom.
    ok_->MoveTo((panelWidth - bw) / 2, panelHeight - (bh / 2 + bh));
    AddChild(ok_);

    arrowKind_ = arrowKind;
    arrowInWorld_ = arrowInWorld;
    static constexpr ImageId kArrows[] = {eImage_Arrowglow, eImage_Arrowglowdown,
                                          eImage_Arrowleftglow, eImage_Arrowrightglow};
    if (arrowKind >= 1 && arrowKind <= 4) arrow_.Take(kArrows[arrowKind - 1]);
    const mwkImage* picture = arrow_.Get();
    const int32_t pw = picture ? picture->GetWidth() : 0, ph = picture ? picture->GetHeight() : 0;
    // The picture's tip is put on the target: top centre for 1, bottom centre for 2, middle of the
    // left side for 3, of the right side for 4. A 40 by 60 picture of kind 2 aimed at (200, 300)
    // rests at (180, 240) with an amplitude of 15.
    switch (arrowKind) {
    case 1:
        arrowX_ = arrowX - pw / 2, arrowY_ = arrowY, amplitude_ = ph / 4;
        break;
    case 2:
        arrowX_ = arrowX - pw / 2, arrowY_ = arrowY - ph, amplitude_ = ph / 4;
        break;
    case 3:
        arrowX_ = arrowX, arrowY_ = arrowY - ph / 2, amplitude_ = pw / 4;
        break;
    case 4:
        arrowX_ = arrowX - pw, arrowY_ = arrowY - ph / 2, amplitude_ = pw / 4;
        break;
    default:
        arrow_.LetGo();
        break;
    }
    if (pw == 0 || ph == 0) arrow_.LetGo(); // a missing picture: no arrow

    mwkScreen* screen = GetScreen();
    step_ = screen && screen->IsFrameLate() ? 8.0 : 5.0;
    created_ = GetTimeSeconds();
    nextCheck_ = TimePlus(created_, 1);
}

CTutorialTipPopup::~CTutorialTipPopup() {
    // Only an arrow this popup set itself is cleared.
    if (arrowHandedOver_) ClearWorldArrow();
}

bool CTutorialTipPopup::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked || value != kOkId) return false;
    result_ = 0;
    CloseDialog();
    return true;
}

void CTutorialTipPopup::DrawContents() {
    SelfCloseCheck();
    DrawTipText();
    DrawArrow();
}

// Looks at the queue about once a second. If the popup opened at second 100 with the follow-up
// already queued, the first check comes at 102 and sets closeTime_ to 103, and the box closes at
// 104, because both comparisons are strict. Once closing_ is set the queue is not asked again.
void CTutorialTipPopup::SelfCloseCheck() {
    const int32_t now = GetTimeSeconds();
    if (!closing_ && now > nextCheck_) {
        nextCheck_ = TimePlus(nextCheck_, 1);
        if (IsInstructionTip(tip_) && HasQueuedInfoTip(sceneAtStart_)) {
            if (int64_t{now} - created_ >= kSelfCloseSeconds) {
                result_ = 1;
                CloseDialog();
            } else {
                closing_ = true;
                closeTime_ = TimePlus(created_, kSelfCloseSeconds);
            }
        }
    }
    if (closing_ && now > closeTime_) {
        closing_ = false;
        result_ = 1;
        CloseDialog();
    }
}

void CTutorialTipPopup::DrawTipText() {
    mwkFont* font = TipFont();
    mwkScreen* screen = GetScreen();
    if (!font || !screen || textWidth_ <= 0) return;
    const int32_t line = font->GetLineHeight();
    // textTop_ includes a shift of 36 below the centre; the wide box takes back 26 of it.
    int32_t y = panelRect_.top + textTop_ - (wide_ ? 26 : 0);
    const int32_t x = wide_ ? 18 : panelRect_.left + (panelRect_.Width() - textWidth_) / 2;
    char buffer[kLineLimit + 1];
    bool first = true;
    const char* next = text_;
    while (next && *next) {
        bool paragraphEnd = false;
        const char* after =
            font->WrapTextLine(next, buffer, sizeof(buffer), textWidth_, &paragraphEnd);
        if (!after || after == next) break; // nothing more can be cut
        next = after;
        // An empty line is skipped without moving down and does not count as the first.
        if (buffer[0] == '\0') continue;
        // A first line that is a paragraph of its own, such as a heading or a one-line tip, is
        // centred.
        if (first && paragraphEnd)
            screen->DrawTextCentered(buffer, x + textWidth_ / 2, y, kTextColour, font);
        else
            screen->DrawParagraph(buffer, x, y, textWidth_, kTextColour, font, false);
        first = false;
        y += paragraphEnd ? 2 * line : line;
    }
}

void CTutorialTipPopup::DrawArrow() {
    if (!arrow_.IsTaken()) return;
    // The cosine of a sine runs between about 0.54 and 1, so the offset never reaches zero or
    // changes sign: an amplitude of 15 gives 8 to 15. The switch below applies it away from the
    // target, so the arrow never covers it. One bob takes 180 degrees, or 36 draws at a step of 5.
    const int32_t offset =
        static_cast<int32_t>(amplitude_ * std::cos(std::sin(phase_ * 3.14159 / 180.0)));
    phase_ += step_;
    int32_t x = arrowX_, y = arrowY_;
    switch (arrowKind_) {
    case 1:
        y += offset;
        break;
    case 2:
        y -= offset;
        break;
    case 3:
        x += offset;
        break;
    default:
        x -= offset;
        break;
    }
    if (arrowInWorld_) {
        // Set again on each draw, because the bob moves the position.
        SetWorldArrow(arrow_.GetId(), x, y);
        arrowHandedOver_ = true;
    } else if (mwkScreen* screen = GetScreen()) {
        screen->DrawImage(arrow_.Get(), x, y);
    }
}
