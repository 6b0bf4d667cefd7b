/*
 * Drives a panel's opacity as a small state machine: CreateDialogFrame sets it to 0 for a fading
 * panel, Update raises it to 1 and later lowers it, and Draw reads it. CloseDialog on a fading
 * panel merely leaves a request that Update carries out. closed_, which IsDone reports, is set
 * when the fade-out ends, at once for a panel without fading, or when the scene id differs from
 * the one stored at construction.
 */
#include "engine/mwk_fade_panel_dialog.h"

#include "engine/mwk_config.h"
#include "engine/mwk_screen.h"

namespace {

int32_t CurrentSceneId() {
    mwkConfig* config = GetConfig();
    return config ? config->GetSceneId() : 0;
}

} // namespace

mwkFadePanelDialog::mwkFadePanelDialog(bool fade)
    : sceneIdAtStart_(CurrentSceneId()), fade_(fade ? 1 : 0) {}

mwkFadePanelDialog::~mwkFadePanelDialog() {
    delete panelFrame_;
    panelFrame_ = nullptr;
}

bool mwkFadePanelDialog::SceneChanged() const {
    return CurrentSceneId() != sceneIdAtStart_;
}

void mwkFadePanelDialog::CreateDialogFrame(mwkHeldFrames image, int32_t width, int32_t height) {
    delete panelFrame_;
    panelFrame_ = new mwkTiledFrame(image, width, height);
    // The copy into panelRect_ has to follow the centring, since Draw places the frame by
    // panelRect_ and not by rect_.
    CenterOnScreen(panelFrame_->GetWidth(), panelFrame_->GetHeight());
    panelRect_ = rect_;
    if (fade_) {
        fadingIn_ = 1;
        alpha_ = 0.0f;
        fadingOut_ = 0;
    }
}

void mwkFadePanelDialog::CloseDialog() {
    if (fade_)
        fadingOut_ = 1;
    else
        closed_ = 1;
}

void mwkFadePanelDialog::MoveTo(int32_t x, int32_t y) {
    mwkDialog::MoveTo(x, y);
    panelRect_ = rect_;
}

void mwkFadePanelDialog::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    mwkDialog::SetRect(left, top, right, bottom);
    panelRect_ = rect_;
}

void mwkFadePanelDialog::SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    clipRect_ = mwkRect(left, top, right, bottom);
    clip_ = 1;
}

void mwkFadePanelDialog::Update() {
    if (SceneChanged()) {
        EnableChildrenInput(false);
        closed_ = 1;
        return;
    }
    mwkScreen* screen = GetScreen();
    // A late frame takes a double step, so a fade lasts about ten normal updates or five late
    // ones.
    const float step = screen && screen->IsFrameLate() ? 0.2f : 0.1f;
    if (fadingIn_) {
        alpha_ += step;
        if (alpha_ >= 1.0f) {
            alpha_ = 1.0f;
            EnableChildrenInput(true);
            fadingIn_ = 0;
        }
        return; // a requested fade-out waits for the end of the fade-in
    }
    if (fadingOut_) {
        // The exact comparison works because the fade-in pins alpha_ to 1.0f. It holds on the
        // first fade-out step, before alpha_ drops, so input is cut off once.
        if (alpha_ == 1.0f) EnableChildrenInput(false);
        alpha_ -= step;
        if (alpha_ <= 0.0f) {
            alpha_ = 0.0f;
            closed_ = 1;
        }
    }
}

void mwkFadePanelDialog::OnActiveChanged(bool active) {
    if (active && fade_) EnableChildrenInput(false);
}

void mwkFadePanelDialog::Draw() {
    if (SceneChanged() || !panelFrame_) return;
    mwkScreen* screen = GetScreen();
    if (screen && clip_)
        screen->SetClipRect(clipRect_.left, clipRect_.top, clipRect_.right, clipRect_.bottom);
    // With liveParent_ set the frame is drawn at 70 percent: alpha_ 0.5 gives 0.35.
    panelFrame_->Draw(panelRect_.left, panelRect_.top, liveParent_ ? alpha_ * 0.7f : alpha_);
    if (screen && clip_) screen->ResetClipRect();
    if (alpha_ == 1.0f) DrawContents();
}
