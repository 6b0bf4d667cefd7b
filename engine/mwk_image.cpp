#include "engine/mwk_image.h"

#include <algorithm>
#include <new>

mwkImage::mwkImage(int32_t width, int32_t height, bool withAlpha)
    : owned_(new (std::nothrow) mwkSurface(width, height, withAlpha)), surface_(owned_.get()) {}

mwkImage::mwkImage(std::unique_ptr<mwkSurface> surface)
    : owned_(std::move(surface)), surface_(owned_.get()) {}

mwkImage::~mwkImage() = default;

mwkFrameStrip::mwkFrameStrip(std::unique_ptr<mwkSurface> sheet, int32_t columns, int32_t rows)
    : mwkImage(std::move(sheet)), columns_(std::max(columns, 1)), rows_(std::max(rows, 1)) {
    frameWidth_ = GetWidth() / columns_;
    frameHeight_ = GetHeight() / rows_;
}

mwkFrameStrip::mwkFrameStrip(std::vector<std::unique_ptr<mwkSurface>> pieces, int32_t piecesAcross,
                             int32_t piecesDown, int32_t columns, int32_t rows)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)),
      piecesAcross_(std::max(piecesAcross, 1)), piecesDown_(std::max(piecesDown, 1)),
      pieces_(std::move(pieces)) {
    pieces_.resize(static_cast<size_t>(piecesAcross_) * static_cast<size_t>(piecesDown_));
    auto width = [](const std::unique_ptr<mwkSurface>& s) { return s ? s->GetWidth() : 0; };
    auto height = [](const std::unique_ptr<mwkSurface>& s) { return s ? s->GetHeight() : 0; };
    // The sheet: the last row's widths side by side, each row's last piece's height stacked.
    int32_t sheetWidth = 0, sheetHeight = 0;
    for (int32_t j = 0; j < piecesAcross_; ++j)
        sheetWidth += width(pieces_[static_cast<size_t>((piecesDown_ - 1) * piecesAcross_ + j)]);
    for (int32_t i = 0; i < piecesDown_; ++i)
        sheetHeight += height(pieces_[static_cast<size_t>(i * piecesAcross_ + piecesAcross_ - 1)]);
    pieceWidth_ = width(pieces_[0]);
    pieceHeight_ = height(pieces_[0]);
    frameWidth_ = sheetWidth / columns_;
    frameHeight_ = sheetHeight / rows_;
    // Pieces smaller than a frame (or empty frames) would leave nothing to divide by.
    framesPerPieceAcross_ = frameWidth_ > 0 ? std::max(pieceWidth_ / frameWidth_, 1) : 1;
    framesPerPieceDown_ = frameHeight_ > 0 ? std::max(pieceHeight_ / frameHeight_, 1) : 1;
}

mwkFrameStrip::~mwkFrameStrip() = default;

mwkRect* mwkFrameStrip::GetCellRect(int32_t column, int32_t row, mwkRect* out) {
    if (!out) return nullptr;
    // A negative cell would index before the pieces; it counts as the first.
    column = std::max(column, 0);
    row = std::max(row, 0);
    if (!pieces_.empty()) {
        const int64_t count = static_cast<int64_t>(pieces_.size());
        int64_t piece =
            column / framesPerPieceAcross_ + int64_t{row / framesPerPieceDown_} * piecesAcross_;
        if (piece >= count) piece %= count;
        surface_ = pieces_[static_cast<size_t>(piece)].get();
        column %= framesPerPieceAcross_;
        row %= framesPerPieceDown_;
    }
    if (column >= columns_) column = columns_ - 1;
    if (row >= rows_) row = rows_ - 1;
    *out = mwkRect(column * frameWidth_, row * frameHeight_, column * frameWidth_ + frameWidth_,
                   row * frameHeight_ + frameHeight_);
    return out;
}

mwkRect* mwkFrameStrip::GetFrameRect(int32_t n, mwkRect* out) {
    n = std::max(n, 0);
    return GetCellRect(n % columns_, n / columns_, out);
}
