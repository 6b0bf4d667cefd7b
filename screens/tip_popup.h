// The box a tutorial tip or notice shows in: the tip's text on the green panel, an OK button,
// and for a tip that points at something a glowing arrow bobbing at the target, on the screen
// or on the island. It runs over a live screen, so the player can do what an instruction asks
// meanwhile; an instruction closes by itself once its follow-up is queued.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"
#include "game/image_bank.h"

class mwkButton;

class CTutorialTipPopup : public mwkFadePanelDialog {
public:
    // Arrow kind 0 none, 1 up (pointing at the point from below), 2 down, 3 left, 4 right.
    CTutorialTipPopup(int32_t tipId, int32_t arrowKind, int32_t arrowX, int32_t arrowY,
                      bool arrowInWorld);
    ~CTutorialTipPopup() override;

    bool OnMouse(int32_t, int32_t, int32_t) override { return false; }
    bool OnKey(int32_t, int32_t, int32_t) override { return false; }
    bool OnSystem(int32_t kind, int32_t value) override;
    void DrawOverlay() override {}
    int32_t Result() override { return result_; }
    void DrawContents() override;

    bool IsWide() const { return wide_; }
    int32_t GetTextWidth() const { return textWidth_; }
    int32_t GetTextHeight() const { return textHeight_; }
    // Where the arrow's picture goes this frame without the bob, and its bob amplitude.
    mwkPoint GetArrowPoint() const { return mwkPoint(arrowX_, arrowY_); }
    int32_t GetArrowAmplitude() const { return amplitude_; }
    mwkButton* GetOkButton() const { return ok_; }

private:
    void SelfCloseCheck();
    void DrawTipText();
    void DrawArrow();

    int32_t tip_;
    const char* text_;
    bool wide_ = false;
    int32_t sceneAtStart_ = 0;
    int32_t textWidth_ = 0;
    int32_t textHeight_ = 0;
    int32_t textTop_ = 0;
    mwkButton* ok_ = nullptr;
    int32_t arrowKind_ = 0;
    CHeldImage arrow_;
    int32_t arrowX_ = 0;
    int32_t arrowY_ = 0;
    int32_t amplitude_ = 0;
    bool arrowInWorld_ = false;
    bool arrowHandedOver_ = false;
    double phase_ = -360.0;
    double step_ = 5.0;
    bool closing_ = false;
    int32_t closeTime_ = 0;
    int32_t created_ = 0;
    int32_t nextCheck_ = 0;
    int32_t result_ = 1;
};
