/*
 * Keeps one run of text, either 8-bit or 16-bit, together with its rectangle relative to the
 * parent scene, and handles drawing and typing for it. The widget class sets up and configures the
 * element, while the element receives the events and does the drawing. A release of the mouse
 * inside the rectangle starts or ends editing, after which key events change the active buffer
 * directly. Drawing is more than output: it also shortens editable text that is too wide and
 * advances the caret blink. The wide flag decides which buffer counts, so length, measuring,
 * drawing and reading all branch on it.
 */
#include "engine/mwk_text_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/mwk_font.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_string_utils.h"
#include "engine/mwk_time.h"

namespace {

// The caret flips at this interval, so a full on and off cycle takes about 500 ms.
constexpr uint32_t kCaretBlinkMs = 250;

} // namespace

// Element.

mwkTextFieldElement::~mwkTextFieldElement() {
    // Registration follows inputOn_, so a field whose input was never enabled has nothing to take
    // back here.
    if (inputOn_) UnregisterListener(this);
}

// The wide text keeps a running count that every edit must update, while the 8-bit length is
// measured up to the terminator each time.
int32_t mwkTextFieldElement::GetLength() const {
    if (wideFlag_) return wideLength_;
    return static_cast<int32_t>(std::strlen(text_));
}

// Returns early when already editing, so the begin event is posted once per session. The event
// carries this id, by which the other fields know to stop editing in OnSystem.
void mwkTextFieldElement::BeginEdit() {
    if (!editable_ || editing_) return;
    editing_ = 1;
    caretShown_ = 1;
    caretDeadline_ = GetDeadlineMs(kCaretBlinkMs);
    PostSystemEvent(eTextEditBegin, id_);
}

void mwkTextFieldElement::EndEdit() {
    if (!editing_) return;
    editing_ = 0;
    caretShown_ = 0;
    // The end goes straight to the parent scene, unlike the begin, which is posted. A field
    // without a parent ends silently.
    if (parent_) parent_->OnSystem(eTextEditEnd, id_);
}

bool mwkTextFieldElement::OnMouse(int32_t kind, int32_t x, int32_t y) {
    if (!editable_ && !widget_->IsVisible()) return false;
    // The rectangle is scene-relative, so the scene's origin is subtracted from the mouse position
    // before the test.
    const mwkPoint origin = GetSceneOrigin(parent_);
    if (!rect_.Contains(x - origin.x, y - origin.y)) {
        widget_->HideTooltip();
        if (kind == eMouseUp) pressed_ = 0;
        return false; // a click elsewhere does not end editing
    }
    switch (kind) {
    case eMouseMove:
        if (!editing_) widget_->StartTooltip(x, y);
        return false;
    case eMouseDown:
        widget_->HideTooltip();
        pressed_ = 1;
        return editable_ != 0;
    // The release toggles editing, not the press: a second click on the field being edited ends
    // it.
    case eMouseUp:
        pressed_ = 0;
        if (!editable_) return false;
        if (editing_)
            EndEdit();
        else
            BeginEdit();
        return true;
    default:
        return editable_ != 0;
    }
}

// Does no bounds check itself. OnKey calls it only while the length is below maxLength_, which is
// at most 1200, so the new terminator lands at index 1200 at the latest, the last slot of either
// buffer.
void mwkTextFieldElement::Append(int32_t character) {
    if (wideFlag_) {
        wideText_[wideLength_++] = static_cast<uint16_t>(character);
        wideText_[wideLength_] = 0;
    } else {
        const size_t n = std::strlen(text_);
        text_[n] = static_cast<char>(character);
        text_[n + 1] = 0;
    }
}

bool mwkTextFieldElement::OnKey(int32_t kind, int32_t code, int32_t character) {
    if (!editing_ || !widget_->IsVisible()) return false;
    // Escape passes on: a dialog may close on it.
    if (kind == eKeyDown) return code != eKey_Escape;
    if (kind != eKeyChar) return false;
    const int32_t position = GetLength();
    // Backspace is consumed even on an empty text, but posts a change only when a character was
    // removed.
    if (character == 8) {
        if (position < 1) return true;
        if (wideFlag_) {
            wideText_[position - 1] = 0;
            --wideLength_;
        } else {
            text_[position - 1] = 0;
        }
        PostSystemEvent(eTextChanged, id_);
        return true;
    }
    // Tab and Enter finish the edit and are not stored.
    if (character == 9 || character == 13) {
        EndEdit();
        return true;
    }
    // Number mode takes digits only, except that a minus sign may come first; the length limit
    // applies to both. So "-12" can be typed, but the minus in "1-2" is dropped.
    const bool digit = character >= '0' && character <= '9';
    const bool accepted =
        position < maxLength_ && ((!numberMode_ && character > 31 && character <= 255) ||
                                  (numberMode_ && digit) || (position == 0 && character == '-'));
    // A refused character still counts as handled, and no change event is posted for it.
    if (!accepted) return true;
    Append(character);
    PostSystemEvent(eTextChanged, id_);
    return true;
}

bool mwkTextFieldElement::OnSystem(int32_t kind, int32_t value) {
    // Only one field edits at a time.
    if (widget_->IsVisible() && kind == eTextEditBegin && value != id_) EndEdit();
    return false;
}

void mwkTextFieldElement::Draw() {
    if (!inputOn_) return;
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const mwkPoint origin = GetSceneOrigin(parent_);
    // Alpha 0 means no background. The rectangle is copied before shifting so that the stored one
    // stays scene-relative.
    if (backgroundColour_.a != 0) {
        mwkRect fill = rect_;
        fill.Offset(origin.x, origin.y);
        screen->FillRect(&fill, backgroundColour_);
    }
    mwkFont* font = FontOrDefault(font_);
    if (!font) return;
    // The text calls take no font, so the screen's default is swapped for this one and put back at
    // the end. Any return added between the two must restore it as well.
    mwkFont* savedDefault = screen->GetDefaultFont();
    screen->SetDefaultFont(font);

    int32_t n = GetLength();
    const int32_t lineHeight = font->GetLineHeight();
    int32_t x = rect_.left;
    int32_t w = 0;
    // Measures, places and, if needed, drops the last character, then repeats, since a shorter
    // text also moves when centred. With 10-pixel characters in a left-aligned rectangle from 100
    // to 150, six characters end at 160, so one goes and five end exactly at 150, which fits. The
    // cut changes the stored text without posting eTextChanged.
    for (;;) {
        // An empty text has width 0, which puts the caret at the alignment point itself.
        w = n > 0 ? (wideFlag_ ? font->GetTextWidth(wideText_) : font->GetTextWidth(text_)) : 0;
        switch (alignment_) {
        case eAlignCentre:
            x = rect_.left + (rect_.Width() - w) / 2;
            break;
        case eAlignRight:
            x = rect_.right - w;
            break;
        default:
            x = rect_.left;
            break;
        }
        // An editable field never holds more than fits: what was typed past the edge goes.
        if (n > 0 && editable_ && x + w > rect_.right) {
            --n;
            text_[n] = 0;
            wideText_[n] = 0;
            if (wideFlag_) wideLength_ = n;
            continue;
        }
        break;
    }
    x += origin.x;
    const int32_t y = rect_.top + origin.y;
    if (n > 0) {
        if (wideFlag_)
            screen->DrawTextW(wideText_, x, y, textColour_, nullptr);
        else
            screen->DrawText(text_, x, y, textColour_, nullptr);
    }
    if (editing_) {
        if (caretShown_) {
            if (caretChar_[0])
                screen->DrawText(caretChar_, x + w, y, textColour_, nullptr);
            else
                screen->DrawLine(x + w, y, x + w, y + lineHeight, caretColour_);
        }
        // The flip comes after the caret is drawn, so it shows on the next draw. The new deadline
        // counts from now, so a long pause between draws causes one flip, not several.
        if (TickReached(GetTickMs(), caretDeadline_)) {
            caretDeadline_ = GetDeadlineMs(kCaretBlinkMs);
            caretShown_ = !caretShown_;
        }
    }
    screen->SetDefaultFont(savedDefault);
}

// Widget.

mwkTextField::mwkTextField(mwkScene* parent, int32_t x, int32_t y, const char* text,
                           int32_t alignment, mwkFont* font)
    : mwkWidget(-1) {
    Init(parent, 0, x, y, text, font, alignment, false);
}

mwkTextField::mwkTextField(mwkScene* parent, int32_t x, int32_t y, const uint16_t* text,
                           int32_t alignment, mwkFont* font)
    : mwkWidget(-1) {
    Init(parent, 0, x, y, text, font, alignment, false);
}

mwkTextField::mwkTextField(mwkScene* parent, int32_t id, int32_t x, int32_t y, const char* text,
                           mwkFont* font, int32_t alignment, bool editable)
    : mwkWidget(id) {
    Init(parent, id, x, y, text, font, alignment, editable);
}

mwkTextField::mwkTextField(mwkScene* parent, int32_t id, int32_t x, int32_t y, const uint16_t* text,
                           mwkFont* font, int32_t alignment, bool editable)
    : mwkWidget(id) {
    Init(parent, id, x, y, text, font, alignment, editable);
}

// The text, font, alignment and editable flag must all be set before the fit, which measures with
// them.
template <typename Char>
void mwkTextField::Init(mwkScene* parent, int32_t elementId, int32_t x, int32_t y, const Char* text,
                        mwkFont* font, int32_t alignment, bool editable) {
    element_.reset(new mwkTextFieldElement());
    mwkTextFieldElement& e = *element_;
    e.id_ = elementId;
    e.parent_ = parent;
    e.widget_ = this;
    e.font_ = font;
    e.alignment_ = alignment;
    e.editable_ = editable ? 1 : 0;
    if constexpr (sizeof(Char) == 1)
        SetText(text);
    else
        SetTextW(text);
    FitToText(x, y);
}

mwkTextField::~mwkTextField() = default;

void mwkTextField::GetRect(mwkRect* out) {
    if (!out) return;
    *out = element_->rect_;
    const mwkPoint origin = GetSceneOrigin(element_->parent_);
    out->Offset(origin.x, origin.y);
}

int32_t mwkTextField::GetWidth() {
    return element_->rect_.Width();
}

int32_t mwkTextField::GetHeight() {
    return element_->rect_.Height();
}

void mwkTextField::EnableInput(bool on) {
    element_->inputOn_ = on ? 1 : 0;
    if (on)
        RegisterListener(element_.get(), 15, false);
    else
        UnregisterListener(element_.get());
}

void mwkTextField::Draw() {
    if (IsVisible()) element_->Draw();
}

// The alignment says which part of the text x refers to: its left edge, middle or right edge. With
// width 40 and x 100, the left edge becomes 100, 80 or 60. An editable field gets 2 more pixels on
// the right, which are not part of that placement.
void mwkTextField::FitToText(int32_t x, int32_t y, int32_t marginX, int32_t marginY) {
    mwkTextFieldElement& e = *element_;
    mwkFont* font = FontOrDefault(e.font_);
    if (!font || e.GetLength() == 0) return;
    const int32_t width =
        (e.wideFlag_ ? font->GetTextWidth(e.wideText_) : font->GetTextWidth(e.text_)) + 2 * marginX;
    const int32_t height =
        (e.wideFlag_ ? font->GetTextHeight(e.wideText_) : font->GetTextHeight(e.text_)) +
        2 * marginY;
    int32_t left = x;
    if (e.alignment_ == eAlignCentre)
        left = x - width / 2;
    else if (e.alignment_ == eAlignRight)
        left = x - width;
    e.rect_ = mwkRect(left, y, left + width + (e.editable_ ? 2 : 0), y + height);
}

// Keeps the size and moves only the corner. Without anchored, x is the left edge whatever the
// alignment; with it, x is the middle or right edge for centred or right-aligned text.
void mwkTextField::MoveTo(int32_t x, int32_t y, bool anchored) {
    mwkRect& r = element_->rect_;
    const int32_t w = r.Width();
    const int32_t h = r.Height();
    int32_t left = x;
    if (anchored) {
        if (element_->alignment_ == eAlignCentre)
            left = x + w / 2 - w;
        else if (element_->alignment_ == eAlignRight)
            left = x - w;
    }
    r = mwkRect(left, y, left + w, y + h);
}

void mwkTextField::SetColors(mwkColor text, mwkColor background) {
    element_->textColour_ = text;
    element_->backgroundColour_ = background;
    // The caret takes the text colour, so a separate caret colour has to be set after this call.
    element_->caretColour_ = text;
}

void mwkTextField::SetCaretChar(char c) {
    element_->caretChar_[0] = c;
    element_->caretChar_[1] = 0;
}

void mwkTextField::SetText(const char* text) {
    CopyStringN(element_->text_, text, kTextFieldMaxLength);
    element_->wideFlag_ = 0;
}

void mwkTextField::SetTextW(const uint16_t* text) {
    // A count one past the limit keeps up to 1200 characters and the terminator.
    CopyWideN(element_->wideText_, text, kTextFieldMaxLength + 1);
    // Counted from the copy, so the length matches what was kept when the source was too long.
    element_->wideLength_ = WideLength(element_->wideText_);
    element_->wideFlag_ = 1;
}

void mwkTextField::SetTextFieldNumber(bool on, int32_t value) {
    element_->numberMode_ = on ? 1 : 0;
    if (on) std::snprintf(element_->text_, sizeof element_->text_, "%d", value);
}

void mwkTextField::GetText(char* buffer, int32_t size) const {
    if (!buffer || size <= 0) return;
    const mwkTextFieldElement& e = *element_;
    const int32_t n = std::min(e.GetLength(), size - 1);
    // Wide characters keep only their low byte, so 0x0141 comes out as 0x41.
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = e.wideFlag_ ? static_cast<char>(e.wideText_[i] & 0xFF) : e.text_[i];
    buffer[n] = 0;
}

void mwkTextField::GetTextW(uint16_t* buffer, int32_t count) const {
    if (!buffer || count <= 0) return;
    const mwkTextFieldElement& e = *element_;
    const int32_t n = std::min(e.GetLength(), count - 1);
    // The step through unsigned char keeps bytes above 127 positive: 0xE9 becomes 0x00E9 and not
    // 0xFFE9 where char is signed.
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = e.wideFlag_ ? e.wideText_[i]
                                : static_cast<uint16_t>(static_cast<unsigned char>(e.text_[i]));
    buffer[n] = 0;
}

int32_t mwkTextField::GetTextFieldNumber() const {
    if (!element_->numberMode_) return 0;
    // A leading sign, then digits up to the first other character; saturated to 32 bits.
    const char* p = element_->text_;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Holding the value at 2147483648 keeps long digit strings from overflowing 64 bits, yet
        // still lets the negative limit be reached. "3000000000" ends as 2147483647 after the
        // final clamp, and "-3000000000" as -2147483648.
        if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void mwkTextField::SetEditable(bool editable, int32_t maxLength) {
    mwkTextFieldElement& e = *element_;
    const bool wasEditable = e.editable_ != 0;
    e.editable_ = editable ? 1 : 0;
    // The cap protects the fixed buffers, as Append relies on it. A limit of 0 or less refuses all
    // typing, and text already longer than the limit is not cut here.
    e.maxLength_ = std::min(maxLength, kTextFieldMaxLength);
    // With input off, only the flags change and no listener is touched.
    if (!e.inputOn_) return;
    if (editable)
        RegisterListener(&e, eListenMouse | eListenKey, false);
    else if (wasEditable)
        UnregisterListener(&e);
}
