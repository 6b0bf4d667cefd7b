/*
 * Runs a tooltip from hover to drawing. OnMouse, or an owner calling StartHover and Hide directly,
 * sets the hover state and a deadline; Draw tracks the pointer until that deadline, then stops
 * updating the position and paints the box and its text. The constructor copies the shared
 * defaults, so later changes to them reach only new tooltips, except for the show switch. Nothing
 * appears until a text is set and the tooltip is enabled, since it starts disabled.
 */
#include "engine/mwk_tooltip.h"

#include "engine/mwk_font.h"
#include "engine/mwk_frame_renderer.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_string_utils.h"
#include "engine/mwk_time.h"
#include "engine/mwk_widget.h"

namespace {

constexpr mwkColor kDefaultBorder(0, 0, 0, 102);
constexpr mwkColor kDefaultFill(255, 255, 255, 153);

// The member initialisers are the engine's starting values, and ResetTooltipDefaults relies on
// them by assigning a fresh object.
struct TooltipDefaults {
    mwkFrameRenderer* renderer = nullptr;
    mwkColor border = kDefaultBorder;
    mwkColor fill = kDefaultFill;
    mwkColor text = kColorBlack;
    mwkFont* font = nullptr;
    int32_t delay = 500;
    mwkPoint offset{34, 30};
    bool show = true;
};

TooltipDefaults gDefaults;

// Moves the rect (never resizes it) so that it lies on the screen; a rect larger than the
// screen ends with its right or bottom edge on the screen's.
void KeepOnScreen(mwkRect* r, int32_t width, int32_t height) {
    if (r->left < 0) r->Offset(-r->left, 0);
    if (r->right > width) r->Offset(width - r->right, 0);
    if (r->top < 0) r->Offset(0, -r->top);
    if (r->bottom > height) r->Offset(0, height - r->bottom);
}

// The text measure grown by 2 on every side.
mwkRect TextRectFor(int32_t width, int32_t height) {
    return mwkRect(-2, -2, width + 2, height + 2);
}

} // namespace

void SetDefaultTooltipFrame(mwkFrameRenderer* renderer) {
    // Only the pointer is kept, and every tooltip made afterwards copies it, so the renderer has
    // to outlive them.
    gDefaults.renderer = renderer;
}
void SetDefaultTooltipColors(mwkColor border, mwkColor fill) {
    // A tooltip has no setter for these two colours, so they must be set before it is constructed.
    gDefaults.border = border;
    gDefaults.fill = fill;
}
void SetDefaultTooltipText(mwkColor textColour, mwkFont* font) {
    gDefaults.text = textColour;
    gDefaults.font = font;
}
void SetDefaultTooltipDelay(int32_t ms) {
    gDefaults.delay = ms;
}
void SetDefaultTooltipOffset(int32_t x, int32_t y) {
    gDefaults.offset = mwkPoint(x, y);
}
void ShowTooltips(bool on) {
    gDefaults.show = on;
}
void ResetTooltipDefaults() {
    gDefaults = TooltipDefaults();
}

mwkTooltip::mwkTooltip(int32_t id, const mwkRect& hoverRect, mwkScene* parent)
    : id_(id), hoverRect_(hoverRect), parent_(parent), renderer_(gDefaults.renderer),
      delay_(gDefaults.delay), offset_(gDefaults.offset), font_(gDefaults.font),
      textColour_(gDefaults.text), borderColour_(gDefaults.border), fillColour_(gDefaults.fill) {}

mwkTooltip::~mwkTooltip() {
    // The flag remembers the registration, so that the listener is taken off before the object
    // goes.
    if (inputOn_) UnregisterListener(this);
}

void mwkTooltip::SetText(const char* text, mwkColor textColour, mwkFont* font,
                         mwkFrameRenderer* renderer) {
    // Font and renderer are taken as given, null included; mwkWidget fills in the current ones
    // before calling. They are set ahead of the early returns, so even an empty text changes the
    // style.
    font_ = font;
    renderer_ = renderer;
    textColour_ = textColour == kColorClear ? kColorBlack : textColour;
    narrowText_.reset();
    // Makes HasText and Draw look at the narrow text; a wide text set earlier may stay in memory
    // but is ignored.
    wideFlag_ = 0;
    if (!text || !*text) return;
    narrowText_ = DuplicateString(text);
    if (!narrowText_) return;
    if (mwkFont* measure = FontOrDefault(font))
        textRect_ = TextRectFor(measure->GetTextWidth(text), measure->GetTextHeight(text));
}

void mwkTooltip::SetTextW(const uint16_t* text, mwkColor textColour, mwkFont* font,
                          mwkFrameRenderer* renderer) {
    font_ = font;
    renderer_ = renderer;
    textColour_ = textColour == kColorClear ? kColorBlack : textColour;
    wideText_.reset();
    wideFlag_ = 1;
    // A null text becomes an empty one, so HasText still holds and the box can be drawn without
    // words.
    static constexpr uint16_t kEmpty[1] = {0};
    if (!text) text = kEmpty;
    wideText_ = DuplicateWide(text);
    if (!wideText_) return;
    if (mwkFont* measure = FontOrDefault(font))
        textRect_ = TextRectFor(measure->GetTextWidth(text), measure->GetTextHeight(text));
}

void mwkTooltip::StartHover(int32_t x, int32_t y) {
    // Further moves inside the rect do not restart the delay; only Hide allows a new deadline. A
    // hover begun at tick 1000 with a delay of 500 is due at 1500, however often the pointer
    // moves.
    if (hovering_) return;
    hovering_ = 1;
    deadline_ = GetDeadlineMs(static_cast<uint32_t>(delay_));
    position_ = mwkPoint(x, y) + offset_;
}

void mwkTooltip::EnableInput(bool on) {
    if (on)
        RegisterListener(this, eListenMouse, false);
    else
        UnregisterListener(this);
    inputOn_ = on ? 1 : 0;
}

bool mwkTooltip::OnMouse(int32_t /*kind*/, int32_t x, int32_t y) {
    // The hover rect is relative to the parent scene, so the pointer is brought into the same
    // coordinates before the test.
    if (parent_) {
        const mwkRect origin = parent_->GetRect();
        x -= origin.left;
        y -= origin.top;
    }
    // While the left button is down each mouse event hides the tooltip, so the full delay runs
    // again from the first event inside the rect after release.
    if (!hoverRect_.Contains(x, y) || IsLeftButtonDown())
        Hide();
    else
        StartHover(x, y);
    return false;
}

void mwkTooltip::Draw() {
    if (!enabled_ || !gDefaults.show || !HasText() || !hovering_) return;
    // The last position taken while waiting is the one the box keeps once the deadline has passed.
    if (!TickReached(GetTickMs(), deadline_)) {
        position_ = GetMousePosition() + offset_;
        return;
    }
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const int32_t screenWidth = screen->GetWidth();
    const int32_t screenHeight = screen->GetHeight();

    mwkRect textArea;
    if (!renderer_) {
        mwkRect box = textRect_;
        box.Offset(position_.x, position_.y);
        // A negative amount grows the box by 8, and the later steps of 2 and 6 bring it back to
        // the text rect. A text rect of 104 x 24 gives a border box of 120 x 40, a fill of 116 x
        // 36 and a text area of 104 x 24.
        box.Deflate(-8);
        // Done before anything is painted, and the text area is derived from the moved box, so the
        // text stays inside it.
        KeepOnScreen(&box, screenWidth, screenHeight);
        screen->FillRect(&box, borderColour_);
        box.Deflate(2);
        screen->FillRect(&box, fillColour_);
        box.Deflate(6);
        textArea = box;
    } else {
        // The renderer may be shared, so it is resized for this text at each draw. Its size is
        // read back afterwards because it may round up, as a tiled frame does to whole tiles.
        renderer_->Resize(textRect_.Width(), textRect_.Height());
        mwkRect box(position_.x, position_.y, position_.x + renderer_->GetWidth(),
                    position_.y + renderer_->GetHeight());
        KeepOnScreen(&box, screenWidth, screenHeight);
        renderer_->Draw(box.left, box.top, 1.0f);
        textArea = box;
        // Centres the text rect in the frame: a frame 128 wide around a text rect of 104 is inset
        // by 12 on each side.
        textArea.Deflate((box.Width() - textRect_.Width()) / 2,
                         (box.Height() - textRect_.Height()) / 2);
    }
    mwkFont* font = FontOrDefault(font_);
    if (!font) return;
    if (wideFlag_)
        screen->DrawTextW(wideText_.get(), textArea.left, textArea.top, textColour_, font);
    else
        screen->DrawText(narrowText_.get(), textArea.left, textArea.top, textColour_, font);
}
