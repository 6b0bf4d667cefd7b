// Stand-in for the widget layer until it is built: the control root that scenes keep in their
// child lists, and the frame renderer with its tiled frame that the fading panel draws. Names and
// slots are the real ones; the widget issue replaces this file.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

class mwkFrameStrip;
class mwkScreen;

class mwkControl {
public:
    explicit mwkControl(int32_t id) : id_(id) {}
    virtual ~mwkControl() = default;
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

class mwkFrameRenderer {
public:
    virtual void Resize(int32_t width, int32_t height) = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual void Draw(int32_t x, int32_t y, float alpha) = 0;
    virtual ~mwkFrameRenderer() = default;
};

// A panel of any size from a picture of 3 x 3 equal tiles.
class mwkTiledFrame final : public mwkFrameRenderer {
public:
    mwkTiledFrame(mwkFrameStrip* picture, int32_t width, int32_t height);
    void Resize(int32_t width, int32_t height) override;
    int32_t GetWidth() override { return columns_ * tileWidth_; }
    int32_t GetHeight() override { return rows_ * tileHeight_; }
    void Draw(int32_t x, int32_t y, float alpha) override;

private:
    int32_t tileWidth_ = 0;
    int32_t tileHeight_ = 0;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    mwkFrameStrip* picture_ = nullptr;
    mwkScreen* screen_ = nullptr;
};
