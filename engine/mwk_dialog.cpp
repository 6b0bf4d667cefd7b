/*
 * Runs a dialog's nested loop and draws the dialog over its parent scene. RunModal stores the
 * parent and the live flag before looping, because Tick and Render read both on each pass: a live
 * parent is ticked ahead of the dialog, any other is only drawn.
 */
#include "engine/mwk_dialog.h"

#include "engine/mwk_screen.h"

mwkDialog::~mwkDialog() {
    DeleteChildren();
}

void mwkDialog::Tick() {
    if (parent_ && liveParent_) parent_->Tick();
    mwkScene::Tick();
}

void mwkDialog::Render() {
    if (mwkScreen* screen = GetScreen()) {
        const mwkRect whole(0, 0, screen->GetWidth(), screen->GetHeight());
        if (parent_) {
            parent_->Render();
            // Drawn after the parent and before the dialog's own scene, so that only the parent is
            // dimmed.
            if (!liveParent_) screen->FillRectFloat(&whole, 0.0f, 0.0f, 0.0f, 0.25f);
        } else {
            screen->FillRectFloat(&whole, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    } else if (parent_) {
        parent_->Render();
    }
    mwkScene::Render();
}

int32_t mwkDialog::RunModal(mwkScene* parent, bool live) {
    parent_ = parent;
    liveParent_ = live ? 1 : 0;
    SetSceneActive(this, true);
    if (!live) SetListenerModal(this);
    loopScreen_ = GetScreen();
    for (;;) {
        // The exit test comes last, so a dialog that is done from the start still gets one tick
        // and one frame.
        Tick();
        Render();
        if (loopScreen_) loopScreen_->PresentFrame();
        // Without a screen there is no window to wait for: one pass, then out.
        if (IsDone() || !loopScreen_ || loopScreen_->IsWindowClosed()) break;
    }
    SetSceneActive(this, false);
    return Result();
}

void mwkDialog::CenterOnScreen(int32_t width, int32_t height) {
    const mwkRect screen = [] {
        if (mwkScreen* s = GetScreen()) return mwkRect(0, 0, s->GetWidth(), s->GetHeight());
        return mwkRect(0, 0, 800, 600);
    }();
    const int32_t left = (screen.right - width) / 2;
    const int32_t top = (screen.bottom - height) / 2;
    SetRect(left, top, left + width, top + height);
}

void mwkDialog::MoveTo(int32_t x, int32_t y) {
    const int32_t w = rect_.Width(), h = rect_.Height();
    SetRect(x, y, x + w, y + h);
}
