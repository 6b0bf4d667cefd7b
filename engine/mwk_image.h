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
    // Loads a picture file from the images folder (mwkLoadSurface: logged; a file that does not
    // load gives an empty picture that draws nothing).
    explicit mwkImage(const char* fileName);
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

    // Whether the pixel shows: false outside the picture or without a surface; every pixel of
    // a plain picture counts as opaque, an alpha picture's where its alpha is not 0.
    bool IsOpaqueAt(int32_t x, int32_t y) const;
    // The next stretch of row y after column x that drawing the picture at full opacity hides
    // whatever lay under (see mwkKitSurface::NextSolidStretch).
    bool NextSolidStretch(int32_t y, int32_t x, int32_t* from, int32_t* to) const;
    // Gives this alpha picture the per-pixel alpha of another alpha picture's area (the whole
    // source when src is null) at (x, y), keeping this picture's colours. The area is cut to
    // both pictures.
    void CopyAlphaFrom(const mwkImage* source, int32_t x, int32_t y, const mwkRect* src);

protected:
    mwkImage() = default;

    std::unique_ptr<mwkSurface> owned_;
    mwkSurface* surface_ = nullptr;
};

class mwkFrameStrip : public mwkImage {
public:
    // A strip of one picture file; columns and rows are at least 1.
    mwkFrameStrip(const char* fileName, int32_t columns, int32_t rows);
    // A strip assembled from piecesAcross × piecesDown picture files named "%s%d%d%s" from
    // the prefix, the piece's column, its row and the suffix.
    mwkFrameStrip(const char* prefix, const char* suffix, int32_t piecesAcross, int32_t piecesDown,
                  int32_t columns, int32_t rows);
    // A strip from one picture; columns and rows are at least 1.
    mwkFrameStrip(std::unique_ptr<mwkSurface> sheet, int32_t columns, int32_t rows);
    // A strip assembled from a grid of pieces given row after row (piecesAcross × piecesDown;
    // missing pieces count as none). The pieces should be of equal size and hold whole frames;
    // when any piece is missing or empty the whole strip is an empty picture.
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

    // Hit tests of a cell, (x, y) from the cell's top left corner (not limited to the cell);
    // on an assembled strip this selects the cell's piece as GetCellRect does.
    bool IsCellOpaqueAt(int32_t column, int32_t row, int32_t x, int32_t y);
    bool IsFrameOpaqueAt(int32_t n, int32_t x, int32_t y);

private:
    // Selects the piece of an assembled strip's cell and makes the cell the piece's own.
    void SelectPiece(int32_t* column, int32_t* row);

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
    bool emptyStrip_ = false;
    std::vector<std::unique_ptr<mwkSurface>> pieces_;
};
