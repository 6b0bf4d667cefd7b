/*
 * Draws push buttons with up to three looks and an optional narrow or wide caption, and answers
 * whether a point hits them. The widget forwards to an element it owns, which holds the state,
 * rectangle, picture and caption. Draw picks a look from the element's state, and DrawLook turns
 * that number into both a picture frame and a caption colour. Init must run before the other
 * calls, because it creates the element they dereference. Without a picture, the button takes its
 * size from the caption, so setting text also sets the area that can be hit.
 */
#include "engine/mwk_button.h"

#include <new>

#include "engine/mwk_font.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_sound.h"
#include "engine/mwk_string_utils.h"

namespace {

// Makes the font the screen's default for one draw and puts the old one back afterwards.
class DefaultFontScope {
public:
    // A null font leaves screen_ null, which turns the whole scope into a no-op. The initialiser
    // of saved_ reads screen_, so screen_ must stay declared first.
    DefaultFontScope(mwkScreen* screen, mwkFont* font)
        : screen_(font ? screen : nullptr), saved_(screen_ ? screen_->GetDefaultFont() : nullptr) {
        if (screen_) screen_->SetDefaultFont(font);
    }
    ~DefaultFontScope() {
        if (screen_) screen_->SetDefaultFont(saved_);
    }
    DefaultFontScope(const DefaultFontScope&) = delete;
    DefaultFontScope& operator=(const DefaultFontScope&) = delete;

private:
    mwkScreen* screen_;
    mwkFont* saved_;
};

} // namespace

mwkButtonImage::mwkButtonImage(const char* fileName, int32_t columns)
    : mwkFrameStrip(fileName, columns, 1) {}

mwkButtonImage::mwkButtonImage(std::unique_ptr<mwkSurface> picture, int32_t columns)
    : mwkFrameStrip(std::move(picture), columns, 1) {}

// Element.

mwkButtonElement::~mwkButtonElement() = default;

// A picture fixes the size, so only a button without one is fitted, with 2 pixels to spare on each
// side. At position (10, 20), a caption 50 wide in a font 12 high gives the rectangle (8, 18, 62,
// 34). With no font the old rectangle stays.
void mwkButtonElement::FitRectToCaption() {
    if (image_.Get()) return;
    mwkFont* font = FontOrDefault(font_);
    if (!font) return;
    const int32_t width =
        wideFlag_ ? font->GetTextWidth(wideCaption_.get()) : font->GetTextWidth(caption_.get());
    rect_ = mwkRect(position_.x - 2, position_.y - 2, position_.x + width + 2,
                    position_.y + font->GetLineHeight() + 2);
}

bool mwkButtonElement::TakesPointer() const {
    return enabled_ && widget_->IsVisible();
}

// The rectangle is tested first, so the picture is asked only about points inside it, counted from
// its top left corner. Without pixel accuracy, a picture or an alpha channel, the whole rectangle
// counts as a hit.
bool mwkButtonElement::Hits(int32_t x, int32_t y) const {
    if (!rect_.Contains(x, y)) return false;
    const mwkFrameStrip* image = image_.Get();
    if (!pixelHit_ || !image || !image->HasAlpha()) return true;
    return image->IsOpaqueAt(x - rect_.left, y - rect_.top);
}

// The look is settled before the parent hears of the release, so its handler runs after that
// change. Without a parent the answer is false.
bool mwkButtonElement::OnStrayRelease(int32_t oldState) {
    SettleLook(oldState);
    return parent_ ? parent_->OnSystem(eControlReleased, id_) : false;
}

// Turning input off also hides the button, since nothing is drawn then. A disabled button shows
// frame 0 in the disabled tint, whatever the look.
void mwkButtonElement::DrawLook(int32_t look) {
    if (!inputOn_) return;
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    mwkRect r = rect_;
    const mwkPoint origin = GetSceneOrigin(parent_);
    r.Offset(origin.x, origin.y);
    if (mwkFrameStrip* image = image_.Get()) {
        if (enabled_)
            screen->DrawFrame(image, r.left, r.top, look);
        else
            screen->DrawFrameTinted(image, r.left, r.top, 0, disabledTint_, 1.0f);
    }
    if (wideFlag_ ? !wideCaption_ : !caption_) return;
    mwkFont* font = FontOrDefault(font_);
    if (!font) return;
    DefaultFontScope scope(screen, font_);
    const int32_t width =
        wideFlag_ ? font->GetTextWidth(wideCaption_.get()) : font->GetTextWidth(caption_.get());
    // Centres the caption in the rectangle. For a rectangle fitted to a caption 50 wide the spare
    // is (54 - 50) / 2 = 2, which undoes the margin and starts the text at position_. A caption
    // wider than the button sticks out on both sides.
    int32_t x = r.left + (r.Width() - width) / 2;
    int32_t y = r.top + (r.Height() - font->GetLineHeight()) / 2;
    if (look == ePressed) {
        x += 2;
        y += 2;
    }
    x += captionDx_;
    y += captionDy_;
    auto draw = [&](mwkColor colour) {
        if (wideFlag_)
            screen->DrawTextW(wideCaption_.get(), x, y, colour, nullptr);
        else
            screen->DrawText(caption_.get(), x, y, colour, nullptr);
    };
    draw(captionColours_[look]);
    // A disabled caption is drawn a second time at the same place, so the tint lies over the
    // normal colour.
    if (!enabled_) draw(disabledTint_);
}

// Widget.

mwkButton::mwkButton(int32_t id, const char* fileName, int32_t x, int32_t y, mwkScene* parent,
                     bool pixelAccurate)
    : mwkWidget(id) {
    std::unique_ptr<mwkFrameStrip> own(new (std::nothrow) mwkButtonImage(fileName, 3));
    Init(id, own.get(), x, y, parent, pixelAccurate);
    // The element exists only once Init has run, so the strip is held locally until then. Moving
    // the unique_ptr leaves the strip where it is, and the pointer given to Init stays good.
    element_->ownImage_ = std::move(own);
}

mwkButton::mwkButton(int32_t id, mwkHeldFrames image, int32_t x, int32_t y, mwkScene* parent,
                     bool pixelAccurate)
    : mwkWidget(id) {
    Init(id, image, x, y, parent, pixelAccurate);
}

void mwkButton::Init(int32_t id, mwkHeldFrames image, int32_t x, int32_t y, mwkScene* parent,
                     bool pixelAccurate) {
    element_.reset(new mwkButtonElement());
    mwkButtonElement& e = *element_;
    e.id_ = id;
    e.position_ = mwkPoint(x, y);
    e.parent_ = parent;
    e.widget_ = this;
    e.pixelHit_ = pixelAccurate ? 1 : 0;
    e.image_ = image;
    e.MoveTo(x, y);
}

mwkButton::~mwkButton() = default;

void mwkButton::MoveTo(int32_t x, int32_t y) {
    element_->MoveTo(x, y);
}

void mwkButton::GetRect(mwkRect* out) {
    element_->GetScreenRect(out);
}

int32_t mwkButton::GetWidth() {
    const mwkFrameStrip* image = GetImage();
    return image ? image->GetFrameWidth() : element_->rect_.Width();
}

int32_t mwkButton::GetHeight() {
    const mwkFrameStrip* image = GetImage();
    return image ? image->GetFrameHeight() : element_->rect_.Height();
}

void mwkButton::EnableInput(bool on) {
    element_->EnableInput(on);
}

void mwkButton::Draw() {
    if (!IsVisible()) return;
    switch (element_->state_) {
    case mwkButtonElement::eHover:
        DrawHover();
        break;
    case mwkButtonElement::ePressed:
        DrawPressed();
        break;
    default:
        DrawNormal();
        break;
    }
}

void mwkButton::DrawNormal() {
    DrawLook(mwkButtonElement::eNormal);
}
void mwkButton::DrawHover() {
    DrawLook(mwkButtonElement::eHover);
}
void mwkButton::DrawPressed() {
    DrawLook(mwkButtonElement::ePressed);
}

void mwkButton::SetText(const char* text, mwkFont* font) {
    element_->font_ = font;
    // The caption and its flag must be set before the fit, which measures whichever caption
    // wideFlag_ selects. An earlier wide caption is kept but no longer measured or drawn.
    element_->caption_ = DuplicateString(text);
    element_->wideFlag_ = 0;
    element_->FitRectToCaption();
}

void mwkButton::SetTextW(const uint16_t* text, mwkFont* font) {
    element_->font_ = font;
    element_->wideCaption_ = DuplicateWide(text);
    element_->wideFlag_ = 1;
    element_->FitRectToCaption();
}

void mwkButton::SetCaption(const char* text, mwkColor normal, mwkColor hover, mwkColor pressed,
                           mwkFont* font) {
    SetCaptionColours(normal, hover, pressed);
    SetText(text, font);
}

void mwkButton::SetCaptionW(const uint16_t* text, mwkColor normal, mwkColor hover, mwkColor pressed,
                            mwkFont* font) {
    SetCaptionColours(normal, hover, pressed);
    SetTextW(text, font);
}

void mwkButton::SetCaptionColours(mwkColor normal, mwkColor hover, mwkColor pressed) {
    // The indices are the look numbers with which DrawLook reads this array.
    element_->captionColours_[0] = normal;
    element_->captionColours_[1] = hover;
    element_->captionColours_[2] = pressed;
}

void mwkButton::SetCaptionOffset(int32_t dx, int32_t dy) {
    // Added after centring and the pressed shift; it moves the text only, not the rectangle that
    // is hit.
    element_->captionDx_ = dx;
    element_->captionDy_ = dy;
}

void mwkButton::SetSounds(mwkSoundFx* click, mwkSoundFx* hover) {
    element_->clickSound_ = click;
    element_->hoverSound_ = hover;
}

void mwkButton::SetDisabledTint(mwkColor tint) {
    element_->disabledTint_ = tint;
}

void mwkButton::SetEnabled(bool on) {
    element_->enabled_ = on ? 1 : 0;
    // Drops a hover or press in progress, so enabling the button again does not bring back the old
    // look.
    if (!on) element_->state_ = mwkButtonElement::eNormal;
}
