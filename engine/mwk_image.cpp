/*
 * Answers hit tests on pictures, copies alpha from one picture into another, and cuts sheets into
 * frames. A plain image points surface_ at the surface it owns. A strip made of several pieces has
 * no single sheet: SelectPiece points surface_ at the piece holding the wanted cell, so
 * GetCellRect or GetFrameRect has to be called before that surface is used, and the rect fits that
 * piece until another one is selected. Cells are counted from 0, left to right and then down.
 */
#include "engine/mwk_image.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "engine/mwk_image_loader.h"

namespace {

bool SurfaceIsOpaqueAt(mwkSurface* surface, int32_t x, int32_t y) {
    if (!surface) return false;
    if (x < 0 || x >= surface->GetWidth() || y < 0 || y >= surface->GetHeight()) return false;
    mwkKitSurface* alpha = surface->GetAlphaSurface();
    if (!surface->HasAlpha() || !alpha) return true;
    mwkSurfaceLock lock;
    if (!alpha->Lock(&lock, mwkKitSurface::eLockRead)) return false;
    // An alpha pixel is two 16-bit words with the alpha first, hence pitchBytes / 2 and 2 * x. A
    // value other than 0 counts as opaque, however faint.
    const bool opaque = lock.pixels[int64_t{y} * (lock.pitchBytes / 2) + 2 * int64_t{x}] != 0;
    alpha->Unlock();
    return opaque;
}

std::vector<std::unique_ptr<mwkSurface>> LoadPieces(const char* prefix, const char* suffix,
                                                    int32_t piecesAcross, int32_t piecesDown) {
    std::vector<std::unique_ptr<mwkSurface>> pieces;
    piecesAcross = std::max(piecesAcross, 1);
    piecesDown = std::max(piecesDown, 1);
    // Rows are the outer loop, so a piece ends up at row * piecesAcross + column, the index
    // SelectPiece works out. For 2 across and 2 down the numbers between prefix and suffix run 00,
    // 10, 01, 11.
    for (int32_t i = 0; i < piecesDown; ++i) {
        for (int32_t j = 0; j < piecesAcross; ++j) {
            // The piece's column comes before its row.
            const std::string name = std::string(prefix ? prefix : "") + std::to_string(j) +
                                     std::to_string(i) + (suffix ? suffix : "");
            pieces.push_back(mwkLoadSurface(name.c_str()));
        }
    }
    return pieces;
}

} // namespace

// surface_ is initialised from owned_, which works only while owned_ is declared before it in the
// class.
mwkImage::mwkImage(const char* fileName)
    : owned_(mwkLoadSurface(fileName)), surface_(owned_.get()) {}

mwkImage::mwkImage(int32_t width, int32_t height, bool withAlpha)
    : owned_(new (std::nothrow) mwkSurface(width, height, withAlpha)), surface_(owned_.get()) {}

mwkImage::mwkImage(std::unique_ptr<mwkSurface> surface)
    : owned_(std::move(surface)), surface_(owned_.get()) {}

mwkImage::~mwkImage() = default;

bool mwkImage::IsOpaqueAt(int32_t x, int32_t y) const {
    return SurfaceIsOpaqueAt(surface_, x, y);
}

bool mwkImage::NextSolidStretch(int32_t y, int32_t x, int32_t* from, int32_t* to) const {
    if (!surface_) return false;
    const mwkKitSurface* kit =
        surface_->HasAlpha() ? surface_->GetAlphaSurface() : surface_->GetPlainSurface();
    return kit && kit->NextSolidStretch(y, x, from, to);
}

void mwkImage::CopyAlphaFrom(const mwkImage* source, int32_t x, int32_t y, const mwkRect* src) {
    if (!surface_ || !surface_->HasAlpha() || !source || !source->HasAlpha()) return;
    mwkKitSurface* to = surface_->GetAlphaSurface();
    mwkKitSurface* from = source->GetSurface()->GetAlphaSurface();
    if (!to || !from || to == from) return;
    mwkRect area = src ? *src : mwkRect(0, 0, source->GetWidth(), source->GetHeight());
    // Reduced to what is left of this picture from (x, y).
    const int64_t w = std::min<int64_t>(int64_t{area.right} - area.left, int64_t{GetWidth()} - x);
    const int64_t h = std::min<int64_t>(int64_t{area.bottom} - area.top, int64_t{GetHeight()} - y);
    if (w <= 0 || h <= 0) return;
    // Only the far edges move. A rect 50 wide going to x = 80 of a picture 100 wide is cut to its
    // first 20 columns.
    area.right = static_cast<int32_t>(area.left + w);
    area.bottom = static_cast<int32_t>(area.top + h);
    // The callers keep to both pictures; a rect or point off them is cut rather than trusted.
    if (!mwkClipCopy(&area, &x, &y, from->Width(), from->Height(), to->Width(), to->Height()))
        return;
    mwkSurfaceLock s, d;
    if (!from->Lock(&s, mwkKitSurface::eLockRead)) return;
    if (!to->Lock(&d)) {
        from->Unlock();
        return;
    }
    if (d.layout == eLayoutAlpha || d.layout == 32) {
        for (int32_t row = 0; row < area.Height(); ++row) {
            const uint16_t* sp =
                s.pixels + int64_t{area.top + row} * (s.pitchBytes / 2) + 2 * int64_t{area.left};
            uint16_t* dp = d.pixels + int64_t{y + row} * (d.pitchBytes / 2) + 2 * int64_t{x};
            // Steps of two words copy the alpha and leave this picture's colour words as they
            // were.
            for (int32_t col = 0; col < area.Width(); ++col)
                dp[2 * col] = sp[2 * col];
        }
    }
    to->Unlock();
    from->Unlock();
}

mwkFrameStrip::mwkFrameStrip(const char* fileName, int32_t columns, int32_t rows)
    : mwkFrameStrip(mwkLoadSurface(fileName), columns, rows) {}

mwkFrameStrip::mwkFrameStrip(const char* prefix, const char* suffix, int32_t piecesAcross,
                             int32_t piecesDown, int32_t columns, int32_t rows)
    : mwkFrameStrip(LoadPieces(prefix, suffix, piecesAcross, piecesDown), piecesAcross, piecesDown,
                    columns, rows) {}

mwkFrameStrip::mwkFrameStrip(std::unique_ptr<mwkSurface> sheet, int32_t columns, int32_t rows)
    : mwkImage(std::move(sheet)), columns_(std::max(columns, 1)), rows_(std::max(rows, 1)) {
    // The division rounds down: a sheet 100 wide with 3 columns has frames of 33 and leaves the
    // last pixel column unused. The std::max calls above keep both divisors at 1 or more.
    frameWidth_ = GetWidth() / columns_;
    frameHeight_ = GetHeight() / rows_;
}

mwkFrameStrip::mwkFrameStrip(std::vector<std::unique_ptr<mwkSurface>> pieces, int32_t piecesAcross,
                             int32_t piecesDown, int32_t columns, int32_t rows)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)),
      piecesAcross_(std::max(piecesAcross, 1)), piecesDown_(std::max(piecesDown, 1)),
      pieces_(std::move(pieces)) {
    // Gives the list exactly one slot per piece, so the index arithmetic below stays inside it. A
    // slot added here holds no surface and makes the whole strip empty in the check that follows.
    pieces_.resize(static_cast<size_t>(piecesAcross_) * static_cast<size_t>(piecesDown_));
    // A piece that did not load would leave a frame width of 0 to divide by, and cells cut
    // from the wrong places: the strip then draws nothing at all.
    for (const auto& piece : pieces_) {
        if (!piece || piece->GetWidth() <= 0 || piece->GetHeight() <= 0) {
            emptyStrip_ = true;
            return;
        }
    }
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
    // Frames are sized from the whole sheet, then counted per piece. Two pieces 512 wide with 4
    // columns make a sheet of 1024, frames of 256 and 2 frames across each piece.
    frameWidth_ = sheetWidth / columns_;
    frameHeight_ = sheetHeight / rows_;
    // Pieces smaller than a frame (or empty frames) would leave nothing to divide by.
    framesPerPieceAcross_ = frameWidth_ > 0 ? std::max(pieceWidth_ / frameWidth_, 1) : 1;
    framesPerPieceDown_ = frameHeight_ > 0 ? std::max(pieceHeight_ / frameHeight_, 1) : 1;
}

mwkFrameStrip::~mwkFrameStrip() = default;

void mwkFrameStrip::SelectPiece(int32_t* column, int32_t* row) {
    if (pieces_.empty()) return;
    const int64_t count = static_cast<int64_t>(pieces_.size());
    // With 2 frames across each piece, column 3 lies in the second piece and becomes column 1
    // within it, so *column and *row change from positions on the sheet to positions on the piece.
    // A number past the last piece wraps round to an existing one.
    int64_t piece =
        *column / framesPerPieceAcross_ + int64_t{*row / framesPerPieceDown_} * piecesAcross_;
    if (piece >= count) piece %= count;
    surface_ = pieces_[static_cast<size_t>(piece)].get();
    *column %= framesPerPieceAcross_;
    *row %= framesPerPieceDown_;
}

mwkRect* mwkFrameStrip::GetCellRect(int32_t column, int32_t row, mwkRect* out) {
    if (!out) return nullptr;
    if (emptyStrip_) {
        *out = mwkRect();
        return out;
    }
    // A negative cell would index before the pieces; it counts as the first.
    column = std::max(column, 0);
    row = std::max(row, 0);
    SelectPiece(&column, &row);
    if (column >= columns_) column = columns_ - 1;
    if (row >= rows_) row = rows_ - 1;
    *out = mwkRect(column * frameWidth_, row * frameHeight_, column * frameWidth_ + frameWidth_,
                   row * frameHeight_ + frameHeight_);
    return out;
}

mwkRect* mwkFrameStrip::GetFrameRect(int32_t n, mwkRect* out) {
    n = std::max(n, 0);
    // With 4 columns, frame 6 is column 2 of row 1.
    return GetCellRect(n % columns_, n / columns_, out);
}

bool mwkFrameStrip::IsCellOpaqueAt(int32_t column, int32_t row, int32_t x, int32_t y) {
    if (emptyStrip_) return false;
    column = std::max(column, 0);
    row = std::max(row, 0);
    SelectPiece(&column, &row);
    // x and y count from the cell's corner and are not held to the frame's size: on a single sheet
    // with frames 32 wide, x = 40 in column 0 tests a pixel of column 1.
    const int64_t px = int64_t{x} + int64_t{column} * frameWidth_;
    const int64_t py = int64_t{y} + int64_t{row} * frameHeight_;
    // The sums are made in 64 bits and checked here, because narrowing an out-of-range value could
    // turn it into a position inside the picture.
    if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) return false;
    return SurfaceIsOpaqueAt(surface_, static_cast<int32_t>(px), static_cast<int32_t>(py));
}

bool mwkFrameStrip::IsFrameOpaqueAt(int32_t n, int32_t x, int32_t y) {
    n = std::max(n, 0);
    return IsCellOpaqueAt(n % columns_, n / columns_, x, y);
}
