// A panel of any size drawn from a picture of 3 x 3 equal tiles: corners, edges and middle.
// The drawn size is the requested size rounded up to whole tiles, at least 2 x 2 of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mwk_frame_renderer.h"
#include "engine/mwk_held_picture.h"

class mwkFrameStrip;
class mwkSurface;

class mwkTiledFrame final : public mwkFrameRenderer {
public:
    // The picture stays its owner's; a held one is asked for at each draw. The tiles' size is
    // the picture's when the frame is made.
    mwkTiledFrame(mwkHeldFrames picture, int32_t width, int32_t height);
    ~mwkTiledFrame() override;

    void Resize(int32_t width, int32_t height) override;
    int32_t GetWidth() override { return columns_ * tileWidth_; }
    int32_t GetHeight() override { return rows_ * tileHeight_; }
    void Draw(int32_t x, int32_t y, float alpha) override;

    int32_t GetColumns() const { return columns_; }
    int32_t GetRows() const { return rows_; }

private:
    // The tiles put together as one picture, made again whenever the tiles' picture or the
    // panel's size changed: drawn at once it gives the pixels the tiles give one by one (no
    // two of them overlap), without a blit's set-up for each small tile. Null when the tiles
    // are not one alpha picture that can be read.
    mwkFrameStrip* Panel(mwkFrameStrip* picture);
    void DrawTiles(mwkFrameStrip* picture, int32_t x, int32_t y, float alpha);

    int32_t tileWidth_ = 0;
    int32_t tileHeight_ = 0;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    mwkHeldFrames picture_;
    std::unique_ptr<mwkFrameStrip> panel_;
    const mwkSurface* panelSource_ = nullptr; // the picture the panel was made from
    std::vector<uint16_t> panelSourceWords_;  // and its words then
    int32_t panelColumns_ = 0;
    int32_t panelRows_ = 0;
};
