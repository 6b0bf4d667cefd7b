// Buttons: a picture with three looks (normal, hover, pressed) and an optional caption, a
// hover and a click sound, and a click reported to the parent scene as eControlClicked.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_pressable.h"
#include "engine/mwk_types.h"
#include "engine/mwk_widget.h"

class mwkFont;
class mwkScene;
class mwkSoundFx;

// A strip of columns x 1 frames; buttons use 3 (normal, hover, pressed).
class mwkButtonImage : public mwkFrameStrip {
public:
    // A picture that cannot be loaded leaves an empty strip (frames of no size).
    mwkButtonImage(const char* fileName, int32_t columns);
    mwkButtonImage(std::unique_ptr<mwkSurface> picture, int32_t columns);
};

class mwkButton;

class mwkButtonElement : public mwkPressableElement {
public:
    ~mwkButtonElement() override;

    bool IsEnabled() const { return enabled_ != 0; }

private:
    friend class mwkButton;
    // A click makes no hover sound of its own.
    mwkButtonElement() : mwkPressableElement(false) {}

    bool TakesPointer() const override;
    bool Hits(int32_t x, int32_t y) const override;
    bool OnStrayRelease(int32_t oldState) override;
    void FitRectToCaption();
    void DrawLook(int32_t look);

    uint8_t enabled_ = 1;
    mwkColor disabledTint_ = mwkColor(100, 100, 100, 128);
    uint8_t pixelHit_ = 0;
    std::unique_ptr<mwkFrameStrip> ownImage_; // loaded from a file for this button alone
    std::unique_ptr<char[]> caption_;
    std::unique_ptr<uint16_t[]> wideCaption_;
    int32_t captionDx_ = 0;
    int32_t captionDy_ = 0;
    uint8_t wideFlag_ = 0;
    mwkFont* font_ = nullptr;
    mwkColor captionColours_[3] = {mwkColor(0, 0, 0, 255), mwkColor(0, 0, 0, 255),
                                   mwkColor(0, 0, 0, 255)};
};

class mwkButton : public mwkWidget {
public:
    // Loads a 3-frame picture from the file; the button owns it.
    mwkButton(int32_t id, const char* fileName, int32_t x, int32_t y, mwkScene* parent,
              bool pixelAccurate);
    // Frames owned elsewhere (the image bank's, held by id); none makes a caption-only button.
    mwkButton(int32_t id, mwkHeldFrames image, int32_t x, int32_t y, mwkScene* parent,
              bool pixelAccurate);
    mwkButton(int32_t id, mwkFrameStrip* image, int32_t x, int32_t y, mwkScene* parent,
              bool pixelAccurate)
        : mwkButton(id, mwkHeldFrames(image), x, y, parent, pixelAccurate) {}
    ~mwkButton() override;

    void MoveTo(int32_t x, int32_t y) override;
    void GetRect(mwkRect* out) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    void EnableInput(bool on) override;
    void Draw() override;
    virtual void DrawNormal();
    virtual void DrawHover();
    virtual void DrawPressed();

    void SetText(const char* text, mwkFont* font);
    void SetTextW(const uint16_t* text, mwkFont* font);
    void SetCaption(const char* text, mwkColor normal, mwkColor hover, mwkColor pressed,
                    mwkFont* font);
    void SetCaptionW(const uint16_t* text, mwkColor normal, mwkColor hover, mwkColor pressed,
                     mwkFont* font);
    void SetCaptionOffset(int32_t dx, int32_t dy);
    void SetSounds(mwkSoundFx* click, mwkSoundFx* hover);
    void SetDisabledTint(mwkColor tint);
    void SetEnabled(bool on);
    mwkFont* GetFont() const { return element_->font_; }

    mwkButtonElement* GetElement() const { return element_.get(); }
    mwkFrameStrip* GetImage() const { return element_->image_.Get(); }

protected:
    // One look: 0 normal, 1 hover, 2 pressed.
    void DrawLook(int32_t look) { element_->DrawLook(look); }

private:
    void Init(int32_t id, mwkHeldFrames image, int32_t x, int32_t y, mwkScene* parent,
              bool pixelAccurate);
    // The caption's colour in each look.
    void SetCaptionColours(mwkColor normal, mwkColor hover, mwkColor pressed);

    std::unique_ptr<mwkButtonElement> element_;
};
