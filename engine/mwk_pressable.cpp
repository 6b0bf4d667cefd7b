/*
 * Turns mouse events into a look, sounds and a click for the parent scene. OnMouse moves the point
 * into scene coordinates, lets Hits decide, and updates the press flag; SettleLook then derives
 * the look from that flag. Derived controls supply the stray release answer and may change the hit
 * test and the click action.
 */
#include "engine/mwk_pressable.h"

#include "engine/mwk_image.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_sound.h"
#include "engine/mwk_widget.h"

mwkPressableElement::~mwkPressableElement() {
    if (inputOn_) UnregisterListener(this);
}

bool mwkPressableElement::OnMouse(int32_t kind, int32_t x, int32_t y) {
    if (!TakesPointer()) return false;
    // Kept from before the event, since SettleLook needs it to tell an arriving pointer from one
    // already over the control.
    const int32_t oldState = state_;
    const mwkPoint origin = GetSceneOrigin(parent_);
    if (!Hits(x - origin.x, y - origin.y)) {
        widget_->HideTooltip();
        state_ = eNormal;
        // A press dragged off keeps its flag, so coming back shows the pressed look again.
        if (kind == eMouseUp) pressed_ = 0;
        return false;
    }
    bool answer = true;
    switch (kind) {
    case eMouseMove:
        widget_->StartTooltip(x, y);
        answer = false;
        break;
    case eMouseDown:
        widget_->HideTooltip();
        pressed_ = 1;
        break;
    case eMouseUp:
    case eMouseClick:
        // A release counts as a click only after a press here; eMouseClick needs no earlier press.
        if (kind == eMouseUp && !pressed_) return OnStrayRelease(oldState);
        pressed_ = 0;
        OnClicked();
        if (parent_) {
            if (clickSound_) PlaySoundFx(clickSound_, false);
            // The look after the click is settled before the parent hears of it: the parent
            // may delete this control, and nothing of it is touched afterwards.
            if (hoverSoundOnClick_)
                SettleLook(oldState);
            else
                state_ = eHover;
            parent_->OnSystem(eControlClicked, id_);
            return true;
        }
        break;
    default:
        break;
    }
    SettleLook(oldState);
    return answer;
}

void mwkPressableElement::SettleLook(int32_t oldState) {
    // A press that arrives straight from eNormal gives ePressed, so it makes no hover sound.
    state_ = pressed_ ? ePressed : eHover;
    if (hoverSound_ && oldState == eNormal && state_ == eHover) PlaySoundFx(hoverSound_, false);
}

void mwkPressableElement::MoveTo(int32_t x, int32_t y) {
    // A 32 by 16 frame placed at (10, 20) gives the rect (10, 20, 42, 36).
    if (const mwkFrameStrip* image = image_.Get())
        rect_ = mwkRect(x, y, x + image->GetFrameWidth(), y + image->GetFrameHeight());
    else
        rect_.Offset(x, y);
}

void mwkPressableElement::EnableInput(bool on) {
    if (on)
        RegisterListener(this, eListenMouse, false);
    else
        UnregisterListener(this);
    inputOn_ = on ? 1 : 0;
    // Switching either way drops a half-finished press, so a later release cannot complete it.
    state_ = eNormal;
    pressed_ = 0;
}

void mwkPressableElement::GetScreenRect(mwkRect* out) const {
    if (!out) return;
    *out = rect_;
    const mwkPoint origin = GetSceneOrigin(parent_);
    out->Offset(origin.x, origin.y);
}
