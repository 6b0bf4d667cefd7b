// A panel of any size drawn from a picture of 3 x 3 equal tiles: corners, edges and middle.
// The drawn size is the requested size rounded up to whole tiles, at least 2 x 2 of them.
#pragma once

#include <cstdint>

#include "engine/mwk_frame_renderer.h"

class mwkFrameStrip;

class mwkTiledFrame final : public mwkFrameRenderer {
public:
    // The picture stays its owner's.
    mwkTiledFrame(mwkFrameStrip* picture, int32_t width, int32_t height);
    ~mwkTiledFrame() override = default;

    void Resize(int32_t width, int32_t height) override;
    int32_t GetWidth() override { return columns_ * tileWidth_; }
    int32_t GetHeight() override { return rows_ * tileHeight_; }
    void Draw(int32_t x, int32_t y, float alpha) override;

    int32_t GetColumns() const { return columns_; }
    int32_t GetRows() const { return rows_; }

private:
    int32_t tileWidth_ = 0;
    int32_t tileHeight_ = 0;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    mwkFrameStrip* picture_ = nullptr;
};
