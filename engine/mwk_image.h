// Pictures and frame strips: a picture wraps one surface; a frame strip cuts a picture (or a
// grid of picture pieces) into equal frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mwk_surface.h"
#include "engine/mwk_types.h"

class mwkImage {
public:
    // A blank picture made in memory.
    mwkImage(int32_t width, int32_t height, bool withAlpha);
    // Takes over a surface made elsewhere (a loaded picture).
    explicit mwkImage(std::unique_ptr<mwkSurface> surface);
    virtual ~mwkImage();
    mwkImage(const mwkImage&) = delete;
    mwkImage& operator=(const mwkImage&) = delete;

    int32_t GetWidth() const { return surface_ ? surface_->GetWidth() : 0; }
    int32_t GetHeight() const { return surface_ ? surface_->GetHeight() : 0; }
    bool HasAlpha() const { return surface_ && surface_->HasAlpha(); }
    // The picture; for an assembled strip the piece its last cell request selected.
    mwkSurface* GetSurface() const { return surface_; }

protected:
    mwkImage() = default;

    std::unique_ptr<mwkSurface> owned_;
    mwkSurface* surface_ = nullptr;
};

class mwkFrameStrip : public mwkImage {
public:
    // A strip from one picture; columns and rows are at least 1.
    mwkFrameStrip(std::unique_ptr<mwkSurface> sheet, int32_t columns, int32_t rows);
    // A strip assembled from a grid of pieces given row after row (piecesAcross × piecesDown;
    // missing pieces count as none). The pieces should be of equal size and hold whole frames.
    mwkFrameStrip(std::vector<std::unique_ptr<mwkSurface>> pieces, int32_t piecesAcross,
                  int32_t piecesDown, int32_t columns, int32_t rows);
    ~mwkFrameStrip() override;

    int32_t GetColumns() const { return columns_; }
    int32_t GetRows() const { return rows_; }
    int32_t GetFrameWidth() const { return frameWidth_; }
    int32_t GetFrameHeight() const { return frameHeight_; }

    // The cell's rect in the coordinates of the current surface. On an assembled strip this
    // also selects the piece that holds the cell, so draw right after asking.
    mwkRect* GetCellRect(int32_t column, int32_t row, mwkRect* out);
    mwkRect* GetFrameRect(int32_t n, mwkRect* out);

private:
    int32_t columns_ = 1;
    int32_t rows_ = 1;
    int32_t frameWidth_ = 0;
    int32_t frameHeight_ = 0;
    int32_t pieceWidth_ = 0;
    int32_t pieceHeight_ = 0;
    int32_t piecesAcross_ = 0;
    int32_t piecesDown_ = 0;
    int32_t framesPerPieceAcross_ = 1;
    int32_t framesPerPieceDown_ = 1;
    std::vector<std::unique_ptr<mwkSurface>> pieces_;
};
