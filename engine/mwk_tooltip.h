// The tooltip every widget owns: a small text box that shows next to the pointer once it has
// rested over the widget for the delay (500 ms by default). Until then the box follows the
// pointer; afterwards it stays put. It is kept whole on the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_events.h"
#include "engine/mwk_types.h"

class mwkFont;
class mwkFrameRenderer;
class mwkScene;

// Engine-wide defaults that each new tooltip copies. The show switch is read at every draw.
void SetDefaultTooltipFrame(mwkFrameRenderer* renderer);
void SetDefaultTooltipColors(mwkColor border, mwkColor fill);
void SetDefaultTooltipText(mwkColor textColour, mwkFont* font);
void SetDefaultTooltipDelay(int32_t ms);
void SetDefaultTooltipOffset(int32_t x, int32_t y);
void ShowTooltips(bool on);
// Puts every default back as the engine starts with them (for tests).
void ResetTooltipDefaults();

class mwkTooltip : public mwkEventListener {
public:
    mwkTooltip(int32_t id, const mwkRect& hoverRect, mwkScene* parent);
    ~mwkTooltip() override;
    mwkTooltip(const mwkTooltip&) = delete;
    mwkTooltip& operator=(const mwkTooltip&) = delete;

    // The transparent colour gives black. An empty narrow text leaves no text at all; the text
    // rect is measured with the font, else the screen's default font (neither: unchanged).
    void SetText(const char* text, mwkColor textColour, mwkFont* font, mwkFrameRenderer* renderer);
    // A wide text is kept even when empty.
    void SetTextW(const uint16_t* text, mwkColor textColour, mwkFont* font,
                  mwkFrameRenderer* renderer);

    void StartHover(int32_t x, int32_t y);
    void Hide() { hovering_ = 0; }
    void EnableInput(bool on);
    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    void Draw();

    void SetEnabled(bool on) { enabled_ = on ? 1 : 0; }
    void SetDelay(int32_t ms) { delay_ = ms; }
    void SetHoverRect(const mwkRect& rect) { hoverRect_ = rect; }

    int32_t GetId() const { return id_; }
    const mwkRect& GetHoverRect() const { return hoverRect_; }
    const mwkRect& GetTextRect() const { return textRect_; }
    mwkScene* GetParent() const { return parent_; }
    bool IsEnabled() const { return enabled_ != 0; }
    bool IsHovering() const { return hovering_ != 0; }
    bool IsInputOn() const { return inputOn_ != 0; }
    bool HasText() const { return wideFlag_ ? wideText_ != nullptr : narrowText_ != nullptr; }
    bool IsWide() const { return wideFlag_ != 0; }
    const char* GetText() const { return narrowText_.get(); }
    const uint16_t* GetTextW() const { return wideText_.get(); }
    uint32_t GetDeadline() const { return deadline_; }
    int32_t GetDelay() const { return delay_; }
    mwkPoint GetPosition() const { return position_; }
    mwkPoint GetOffset() const { return offset_; }
    mwkFont* GetFont() const { return font_; }
    mwkFrameRenderer* GetFrameRenderer() const { return renderer_; }
    mwkColor GetTextColor() const { return textColour_; }

private:
    int32_t id_;
    mwkRect hoverRect_;
    mwkRect textRect_;
    mwkScene* parent_;
    mwkFrameRenderer* renderer_;
    uint8_t inputOn_ = 0;
    uint8_t enabled_ = 0;
    uint8_t hovering_ = 0;
    uint32_t deadline_ = 0;
    int32_t delay_;
    mwkPoint position_;
    mwkPoint offset_;
    std::unique_ptr<char[]> narrowText_;
    std::unique_ptr<uint16_t[]> wideText_;
    uint8_t wideFlag_ = 0;
    mwkFont* font_;
    mwkColor textColour_;
    mwkColor borderColour_;
    mwkColor fillColour_;
};

// A clock deadline has come when the time is no longer before it; wrap-safe over the 32-bit
// millisecond clock.
inline bool TickReached(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(now - deadline) >= 0;
}
