// The text widget: a read-only label or an editable field with a blinking caret, holding an
// 8-bit or a 16-bit text of up to 1200 characters, aligned left, centred or right, with an
// optional background and a digits-only number mode. Editing posts eTextEditBegin and
// eTextChanged through the router and sends eTextEditEnd to the parent scene.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_events.h"
#include "engine/mwk_types.h"
#include "engine/mwk_widget.h"

class mwkFont;
class mwkScene;
class mwkTextField;

constexpr int32_t kTextFieldMaxLength = 1200;

enum mwkTextAlignment : int32_t { eAlignLeft = 0, eAlignCentre = 1, eAlignRight = 2 };

class mwkTextFieldElement : public mwkEventListener {
public:
    ~mwkTextFieldElement() override;
    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;

    void BeginEdit();
    void EndEdit();
    int32_t GetLength() const;

    int32_t GetId() const { return id_; }
    const mwkRect& GetRect() const { return rect_; }
    bool IsEditable() const { return editable_ != 0; }
    bool IsEditing() const { return editing_ != 0; }
    bool IsCaretShown() const { return caretShown_ != 0; }
    bool IsPressed() const { return pressed_ != 0; }
    bool IsInputOn() const { return inputOn_ != 0; }
    bool IsNumberMode() const { return numberMode_ != 0; }
    bool IsWide() const { return wideFlag_ != 0; }
    int32_t GetMaxLength() const { return maxLength_; }
    uint32_t GetCaretDeadline() const { return caretDeadline_; }
    const char* Text() const { return text_; }
    const uint16_t* TextW() const { return wideText_; }

private:
    friend class mwkTextField;
    mwkTextFieldElement() = default;

    void Draw();
    void Append(int32_t character);

    int32_t id_ = 0;
    mwkRect rect_;
    mwkScene* parent_ = nullptr;
    mwkTextField* widget_ = nullptr;
    uint32_t caretDeadline_ = 0;
    uint8_t editable_ = 0;
    uint8_t editing_ = 0;
    uint8_t caretShown_ = 0;
    int32_t maxLength_ = kTextFieldMaxLength;
    uint8_t inputOn_ = 0;
    uint8_t numberMode_ = 0;
    uint8_t pressed_ = 0;
    uint8_t wideFlag_ = 0;
    char text_[kTextFieldMaxLength + 1] = {};
    uint16_t wideText_[kTextFieldMaxLength + 1] = {};
    int32_t wideLength_ = 0;
    char caretChar_[2] = {};
    mwkFont* font_ = nullptr;
    int32_t alignment_ = eAlignLeft;
    mwkColor textColour_ = mwkColor(0, 0, 0, 0);
    mwkColor backgroundColour_ = mwkColor(0, 0, 0, 0);
    mwkColor caretColour_ = mwkColor(255, 255, 255, 255);
};

class mwkTextField : public mwkWidget {
public:
    // A read-only label (widget id -1) at x by its alignment.
    mwkTextField(mwkScene* parent, int32_t x, int32_t y, const char* text, int32_t alignment,
                 mwkFont* font);
    mwkTextField(mwkScene* parent, int32_t x, int32_t y, const uint16_t* text, int32_t alignment,
                 mwkFont* font);
    mwkTextField(mwkScene* parent, int32_t id, int32_t x, int32_t y, const char* text,
                 mwkFont* font, int32_t alignment, bool editable);
    mwkTextField(mwkScene* parent, int32_t id, int32_t x, int32_t y, const uint16_t* text,
                 mwkFont* font, int32_t alignment, bool editable);
    ~mwkTextField() override;

    // MoveTo stays the base one (the tooltip's hover rect); the field's own is below.
    using mwkWidget::MoveTo;
    void GetRect(mwkRect* out) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    void EnableInput(bool on) override;
    void Draw() override;

    // Sizes the rect to the text at (x, y) by the alignment; an empty text changes nothing.
    void FitToText(int32_t x, int32_t y, int32_t marginX = 0, int32_t marginY = 0);
    void SetRect(const mwkRect& rect) { element_->rect_ = rect; }
    void MoveTo(int32_t x, int32_t y, bool anchored);
    void SetColors(mwkColor text, mwkColor background);
    void SetCaretColor(mwkColor colour) { element_->caretColour_ = colour; }
    void SetFont(mwkFont* font) { element_->font_ = font; }
    void SetAlignment(int32_t alignment) { element_->alignment_ = alignment; }
    // 0 draws the caret as a line.
    void SetCaretChar(char c);

    void SetText(const char* text);
    void SetTextW(const uint16_t* text);
    void SetTextFieldNumber(bool on, int32_t value);
    int32_t GetLength() const { return element_->GetLength(); }
    void GetText(char* buffer, int32_t size) const;
    void GetTextW(uint16_t* buffer, int32_t count) const;
    int32_t GetTextFieldNumber() const;

    void SetEditable(bool editable, int32_t maxLength);
    void BeginEdit() { element_->BeginEdit(); }
    void EndEdit() { element_->EndEdit(); }

    mwkTextFieldElement* GetElement() const { return element_.get(); }

private:
    // The element, its text (8-bit or wide) and the rect fitted to the text at (x, y).
    template <typename Char>
    void Init(mwkScene* parent, int32_t elementId, int32_t x, int32_t y, const Char* text,
              mwkFont* font, int32_t alignment, bool editable);

    std::unique_ptr<mwkTextFieldElement> element_;
};
