// The pointer handling buttons and check boxes share: three looks (normal, hover, pressed), a
// press that survives being dragged off and back, the hover sound on arrival, the click sound,
// and the click reported straight to the parent scene as eControlClicked.
#pragma once

#include <cstdint>

#include "engine/mwk_events.h"
#include "engine/mwk_held_picture.h"
#include "engine/mwk_types.h"

class mwkScene;
class mwkSoundFx;
class mwkWidget;

class mwkPressableElement : public mwkEventListener {
public:
    enum State : int32_t { eNormal = 0, eHover = 1, ePressed = 2 };

    ~mwkPressableElement() override;
    bool OnMouse(int32_t kind, int32_t x, int32_t y) final;

    int32_t GetId() const { return id_; }
    mwkPoint GetPosition() const { return position_; }
    const mwkRect& GetRect() const { return rect_; }
    int32_t GetState() const { return state_; }
    bool IsPressed() const { return pressed_ != 0; }
    bool IsInputOn() const { return inputOn_ != 0; }

protected:
    // Whether a click also plays the hover sound when the pointer arrived with the click.
    explicit mwkPressableElement(bool hoverSoundOnClick) : hoverSoundOnClick_(hoverSoundOnClick) {}

    // Whether the control listens to the pointer at all.
    virtual bool TakesPointer() const { return true; }
    // The point is relative to the parent scene.
    virtual bool Hits(int32_t x, int32_t y) const { return rect_.Contains(x, y); }
    // A release over the control that no press on it began; answers the event.
    virtual bool OnStrayRelease(int32_t oldState) = 0;
    // A completed click, before the parent hears of it.
    virtual void OnClicked() {}

    // The look the press gives, and the hover sound when the pointer has just arrived.
    void SettleLook(int32_t oldState);
    // A picture places the rect at its frame size; without one the rect only moves.
    void MoveTo(int32_t x, int32_t y);
    void EnableInput(bool on);
    // The rect on the screen.
    void GetScreenRect(mwkRect* out) const;

    int32_t id_ = 0;
    mwkPoint position_;
    mwkRect rect_;
    mwkScene* parent_ = nullptr;
    mwkWidget* widget_ = nullptr;
    uint8_t inputOn_ = 0;
    int32_t state_ = eNormal;
    int32_t pressed_ = 0;
    mwkHeldFrames image_;
    mwkSoundFx* clickSound_ = nullptr;
    mwkSoundFx* hoverSound_ = nullptr;

private:
    const bool hoverSoundOnClick_;
};
