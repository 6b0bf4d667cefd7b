/*
 * Forwards the widget's base behaviour to the tooltip it owns. The tooltip's hover rect doubles as
 * the widget's own position and size, so moving, measuring and hover testing share one rect, and a
 * widget without a tooltip text still needs the object. Scenes or elements drive it through
 * EnableInput, StartTooltip, HideTooltip and DrawOverlay.
 */
#include "engine/mwk_widget.h"

#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"

mwkPoint GetSceneOrigin(mwkScene* scene) {
    if (!scene) return mwkPoint();
    const mwkRect r = scene->GetRect();
    return mwkPoint(r.left, r.top);
}

mwkFont* FontOrDefault(mwkFont* font) {
    if (font) return font;
    mwkScreen* screen = GetScreen();
    return screen ? screen->GetDefaultFont() : nullptr;
}

mwkWidget::mwkWidget(int32_t id)
    : mwkControl(id), tooltip_(std::make_unique<mwkTooltip>(id, mwkRect(), nullptr)) {}

mwkWidget::mwkWidget(int32_t id, const mwkRect& hoverRect, mwkScene* parent, const char* text,
                     mwkColor textColour, mwkFont* font, mwkFrameRenderer* renderer)
    : mwkControl(id), tooltip_(std::make_unique<mwkTooltip>(id, hoverRect, parent)) {
    // Runs after tooltip_ is built, so the style arguments left out fall back to the defaults the
    // tooltip has just copied.
    SetTooltipText(text, textColour, font, renderer);
}

mwkWidget::mwkWidget(int32_t id, const mwkRect& hoverRect, mwkScene* parent, const uint16_t* text,
                     mwkColor textColour, mwkFont* font, mwkFrameRenderer* renderer)
    : mwkControl(id), tooltip_(std::make_unique<mwkTooltip>(id, hoverRect, parent)) {
    SetTooltipTextW(text, textColour, font, renderer);
}

mwkWidget::~mwkWidget() = default;

void mwkWidget::MoveTo(int32_t x, int32_t y) {
    const mwkRect r = tooltip_->GetHoverRect();
    // Only the corner changes: a rect of 40 x 20 moved to (5, 6) becomes (5, 6, 45, 26).
    tooltip_->SetHoverRect(mwkRect(x, y, x + r.Width(), y + r.Height()));
}

void mwkWidget::GetRect(mwkRect* out) {
    if (!out) return;
    *out = tooltip_->GetHoverRect();
    // The parent's rect is read at each call, so the result follows a scene that has moved.
    if (mwkScene* parent = tooltip_->GetParent()) {
        const mwkRect origin = parent->GetRect();
        out->Offset(origin.left, origin.top);
    }
}

int32_t mwkWidget::GetWidth() {
    return tooltip_->GetHoverRect().Width();
}

int32_t mwkWidget::GetHeight() {
    return tooltip_->GetHoverRect().Height();
}

void mwkWidget::EnableInput(bool on) {
    tooltip_->EnableInput(on);
}

void mwkWidget::DrawOverlay() {
    tooltip_->Draw();
}

void mwkWidget::SetTooltipText(const char* text, mwkColor textColour, mwkFont* font,
                               mwkFrameRenderer* renderer) {
    // The clear colour is replaced here because SetText would turn it into black instead of
    // keeping the current one.
    tooltip_->SetText(text, textColour == kClearColour ? tooltip_->GetTextColor() : textColour,
                      font ? font : tooltip_->GetFont(),
                      renderer ? renderer : tooltip_->GetFrameRenderer());
    // Also switches the tooltip on after an empty text, but Draw still shows nothing without one.
    tooltip_->SetEnabled(true);
}

void mwkWidget::SetTooltipTextW(const uint16_t* text, mwkColor textColour, mwkFont* font,
                                mwkFrameRenderer* renderer) {
    tooltip_->SetTextW(text, textColour == kClearColour ? tooltip_->GetTextColor() : textColour,
                       font ? font : tooltip_->GetFont(),
                       renderer ? renderer : tooltip_->GetFrameRenderer());
    tooltip_->SetEnabled(true);
}

void mwkWidget::SetTooltipDelay(int32_t ms) {
    // Takes effect at the next hover; a deadline already set is not moved.
    tooltip_->SetDelay(ms);
}

void mwkWidget::EnableTooltip(bool on) {
    // Leaves the hover state alone, so switching it back on during a hover can show the box
    // without a new delay.
    tooltip_->SetEnabled(on);
}

void mwkWidget::StartTooltip(int32_t x, int32_t y) {
    tooltip_->StartHover(x, y);
}

void mwkWidget::HideTooltip() {
    // Also clears the way for the next StartTooltip to set a fresh deadline.
    tooltip_->Hide();
}
