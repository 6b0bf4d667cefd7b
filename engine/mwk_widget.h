// Widgets: the controls a scene keeps in its child list. A widget is a thin object whose
// slots the scene calls; the behaviour lives in an element object that the concrete widget
// owns and that listens to the event router. Every widget owns a tooltip.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_frame_renderer.h"
#include "engine/mwk_tiled_frame.h"
#include "engine/mwk_tooltip.h"
#include "engine/mwk_types.h"

class mwkFont;
class mwkScene;

// The scene's top-left corner on the screen; (0, 0) without a scene.
mwkPoint GetSceneOrigin(mwkScene* scene);
// The font, else the screen's default font; none without either.
mwkFont* FontOrDefault(mwkFont* font);

class mwkControl {
public:
    explicit mwkControl(int32_t id) : id_(id) {}
    virtual ~mwkControl() = default;
    mwkControl(const mwkControl&) = delete;
    mwkControl& operator=(const mwkControl&) = delete;

    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void GetRect(mwkRect* out) = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual void EnableInput(bool on) = 0;
    virtual void Draw() = 0;
    virtual void DrawOverlay() {}

    int32_t GetId() const { return id_; }
    bool IsVisible() const { return visible_ != 0; }
    void SetVisible(bool on) { visible_ = on ? 1 : 0; }

protected:
    int32_t id_ = -1;
    uint8_t visible_ = 1;
};

class mwkWidget : public mwkControl {
public:
    // No tooltip text, an empty hover rect, no parent; the tooltip is off.
    explicit mwkWidget(int32_t id);
    // With a tooltip, which starts enabled.
    mwkWidget(int32_t id, const mwkRect& hoverRect, mwkScene* parent, const char* text,
              mwkColor textColour, mwkFont* font, mwkFrameRenderer* renderer);
    mwkWidget(int32_t id, const mwkRect& hoverRect, mwkScene* parent, const uint16_t* text,
              mwkColor textColour, mwkFont* font, mwkFrameRenderer* renderer);
    ~mwkWidget() override;

    // The base slots work on the tooltip's hover rect (relative to the parent scene).
    void MoveTo(int32_t x, int32_t y) override;
    void GetRect(mwkRect* out) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    void EnableInput(bool on) override;
    void Draw() override {}
    void DrawOverlay() override;

    // The transparent colour, no font and no renderer keep the tooltip's current ones.
    void SetTooltipText(const char* text, mwkColor textColour = kClearColour,
                        mwkFont* font = nullptr, mwkFrameRenderer* renderer = nullptr);
    void SetTooltipTextW(const uint16_t* text, mwkColor textColour = kClearColour,
                         mwkFont* font = nullptr, mwkFrameRenderer* renderer = nullptr);
    void SetTooltipDelay(int32_t ms);
    void EnableTooltip(bool on);
    // Driven by the widget's element: pointer moves inside it, and leaving or pressing.
    void StartTooltip(int32_t x, int32_t y);
    void HideTooltip();

    mwkTooltip* GetTooltip() const { return tooltip_.get(); }

private:
    static constexpr mwkColor kClearColour = mwkColor(0, 0, 0, 0);

    std::unique_ptr<mwkTooltip> tooltip_;
};
