/*
 * Runs check boxes and radio rings: a click on the element updates its own checked flag and walks
 * the chain of neighbours to clear theirs, and drawing turns the pressable state plus that flag
 * into one frame number of the picture. mwkCheckBox is the outer widget; it owns the element and
 * forwards moving, input and drawing to it. The number of looks per half is fixed in the
 * constructor, and drawing relies on it.
 */
#include "engine/mwk_check_box.h"

#include <algorithm>
#include <vector>

#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_sound.h"
#include "engine/mwk_string_utils.h"

void mwkCheckBoxElement::OnClicked() {
    // Having a neighbour makes this a radio button: a click can then only check it, so clicking
    // the checked box again leaves it checked.
    if (next_)
        checked_ = 1;
    else
        checked_ = !checked_;
    // Uncheck the rest of the ring. A chain that loops without coming back here would walk
    // forever, so every box is visited at most once.
    std::vector<const mwkCheckBox*> seen;
    // SetChecked only writes the flag, so the boxes cleared here do not run OnClicked in turn.
    for (mwkCheckBox* box = next_; box && box != self_; box = box->GetNextInGroup()) {
        if (std::find(seen.begin(), seen.end(), box) != seen.end()) break;
        seen.push_back(box);
        box->SetChecked(false);
    }
}

bool mwkCheckBoxElement::OnStrayRelease(int32_t /*oldState*/) {
    return true;
}

void mwkCheckBoxElement::Draw() {
    if (!inputOn_) return;
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    mwkRect r = rect_;
    const mwkPoint origin = GetSceneOrigin(parent_);
    r.Offset(origin.x, origin.y);
    if (mwkFrameStrip* image = image_.Get()) {
        // With a 6-frame picture statesPerHalf_ is 3, so state 1 shows frame 1 unchecked and frame
        // 4 checked. The min keeps a high state from spilling into the checked half.
        const int32_t frame =
            std::min(state_, statesPerHalf_ - 1) + (checked_ ? statesPerHalf_ : 0);
        screen->DrawFrame(image, r.left, r.top, frame);
    }
    if (!label_) return;
    mwkFont* font = FontOrDefault(font_);
    if (!font) return;
    mwkFont* saved = screen->GetDefaultFont();
    screen->SetDefaultFont(font);
    screen->DrawText(label_.get(), r.right + r.Width() / 2,
                     r.top + (r.Height() - font->GetLineHeight()) / 2, labelColour_, nullptr);
    screen->SetDefaultFont(saved);
}

mwkCheckBox::mwkCheckBox(int32_t id, mwkHeldFrames image, int32_t x, int32_t y, mwkScene* parent,
                         const char* label, mwkColor labelColour, mwkFont* font)
    : mwkWidget(id), element_(new mwkCheckBoxElement()) {
    mwkCheckBoxElement& e = *element_;
    e.self_ = this;
    e.id_ = id;
    e.position_ = mwkPoint(x, y);
    e.parent_ = parent;
    e.widget_ = this;
    e.image_ = image;
    const mwkFrameStrip* frames = image.Get();
    // At least 1, so that statesPerHalf_ - 1 in Draw never goes below zero.
    e.statesPerHalf_ = frames ? std::max(frames->GetColumns() / 2, 1) : 1;
    e.font_ = font;
    e.labelColour_ = labelColour;
    e.label_ = DuplicateString(label);
    MoveTo(x, y);
}

mwkCheckBox::~mwkCheckBox() = default;

void mwkCheckBox::MoveTo(int32_t x, int32_t y) {
    element_->MoveTo(x, y);
}

void mwkCheckBox::GetRect(mwkRect* out) {
    element_->GetScreenRect(out);
}

int32_t mwkCheckBox::GetWidth() {
    const mwkCheckBoxElement& e = *element_;
    const mwkFrameStrip* image = e.image_.Get();
    const int32_t frameWidth = image ? image->GetFrameWidth() : 0;
    int32_t width = frameWidth;
    if (e.label_)
        if (mwkFont* font = FontOrDefault(e.font_))
            width += font->GetTextWidth(e.label_.get()) + frameWidth / 2;
    return width;
}

int32_t mwkCheckBox::GetHeight() {
    const mwkFrameStrip* image = element_->image_.Get();
    return image ? image->GetFrameHeight() : 0;
}

void mwkCheckBox::EnableInput(bool on) {
    element_->EnableInput(on);
}

void mwkCheckBox::Draw() {
    element_->Draw();
}

void mwkCheckBox::SetSounds(mwkSoundFx* click, mwkSoundFx* hover) {
    element_->clickSound_ = click;
    element_->hoverSound_ = hover;
}
