/*
 * Covers a requested size with whole tiles. The constructor reads the tile size, Resize turns the
 * request into a grid, and Draw picks a frame for each cell by its place in that grid.
 */
#include "engine/widget_standin.h"

#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"

mwkTiledFrame::mwkTiledFrame(mwkFrameStrip* picture, int32_t width, int32_t height)
    : picture_(picture), screen_(GetScreen()) {
    if (picture_) {
        tileWidth_ = picture_->GetFrameWidth();
        tileHeight_ = picture_->GetFrameHeight();
    }
    Resize(width, height);
}

// Rounds up, so the panel can be larger than asked: with tiles 32 wide, a width of 100 gives (100
// + 31) / 32 = 4 columns, or 128 pixels.
void mwkTiledFrame::Resize(int32_t width, int32_t height) {
    // A missing picture has no tiles; it keeps the smallest grid and draws nothing.
    columns_ = tileWidth_ > 0 ? (width + tileWidth_ - 1) / tileWidth_ : 0;
    rows_ = tileHeight_ > 0 ? (height + tileHeight_ - 1) / tileHeight_ : 0;
    // Two is the least that has both a left and a right edge; the middle frames first appear at
    // three.
    if (columns_ <= 1) columns_ = 2;
    if (rows_ <= 1) rows_ = 2;
}

void mwkTiledFrame::Draw(int32_t x, int32_t y, float alpha) {
    if (!picture_ || !screen_ || tileWidth_ <= 0 || tileHeight_ <= 0) return;
    for (int32_t row = 0; row < rows_; ++row) {
        const int edgeRow = row == 0 ? 0 : row == rows_ - 1 ? 2 : 1;
        for (int32_t column = 0; column < columns_; ++column) {
            const int edgeColumn = column == 0 ? 0 : column == columns_ - 1 ? 2 : 1;
            // Frames by place: top row 8 1 0, middle rows 3 7 2, bottom row 5 4 6.
            static constexpr int32_t kFrames[3][3] = {{8, 1, 0}, {3, 7, 2}, {5, 4, 6}};
            screen_->DrawFrameAlpha(picture_, x + column * tileWidth_, y + row * tileHeight_,
                                    kFrames[edgeRow][edgeColumn], alpha);
        }
    }
}
