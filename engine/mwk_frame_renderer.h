// Something that draws a resizable frame behind a panel or a tooltip.
#pragma once

#include <cstdint>

class mwkFrameRenderer {
public:
    virtual void Resize(int32_t width, int32_t height) = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual void Draw(int32_t x, int32_t y, float alpha) = 0;
    virtual ~mwkFrameRenderer() = default;
};
