#include "engine/mwk_tiled_frame.h"

#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"

namespace {

// Tiles per side for a length: rounded up, never fewer than two (the two edges).
int32_t TilesFor(int32_t length, int32_t tile) {
    if (tile <= 0) return 2;
    const int64_t n = (int64_t{length} + tile - 1) / tile;
    if (n <= 1) return 2;
    return n > INT32_MAX / tile ? INT32_MAX / tile : static_cast<int32_t>(n);
}

} // namespace

mwkTiledFrame::mwkTiledFrame(mwkFrameStrip* picture, int32_t width, int32_t height)
    : picture_(picture) {
    if (picture_) {
        tileWidth_ = picture_->GetFrameWidth();
        tileHeight_ = picture_->GetFrameHeight();
    }
    Resize(width, height);
}

void mwkTiledFrame::Resize(int32_t width, int32_t height) {
    columns_ = TilesFor(width, tileWidth_);
    rows_ = TilesFor(height, tileHeight_);
}

void mwkTiledFrame::Draw(int32_t x, int32_t y, float alpha) {
    // The screen of the moment: a frame may outlive the screen it was made under.
    mwkScreen* screen = GetScreen();
    if (!picture_ || !screen || tileWidth_ <= 0 || tileHeight_ <= 0) return;
    // Frames by place: top row 8 1 0, middle rows 3 7 2, bottom row 5 4 6.
    static constexpr int32_t kFrames[3][3] = {{8, 1, 0}, {3, 7, 2}, {5, 4, 6}};
    for (int32_t row = 0; row < rows_; ++row) {
        const int band = row == 0 ? 0 : row == rows_ - 1 ? 2 : 1;
        const int64_t tileY = int64_t{y} + int64_t{row} * tileHeight_;
        if (tileY > INT32_MAX) break;
        for (int32_t column = 0; column < columns_; ++column) {
            const int side = column == 0 ? 0 : column == columns_ - 1 ? 2 : 1;
            const int64_t tileX = int64_t{x} + int64_t{column} * tileWidth_;
            if (tileX > INT32_MAX) break;
            screen->DrawFrameAlpha(picture_, static_cast<int32_t>(tileX),
                                   static_cast<int32_t>(tileY), kFrames[band][side], alpha);
        }
    }
}
