/*
 * Draws a panel by one of two routes that share FrameAt for the layout. Resize only stores tile
 * counts; Draw then asks Panel for one cached picture and falls back to DrawTiles, with one blit
 * per tile, when Panel gives null or the panel's far edge would pass the 32-bit range. Panel
 * checks its cache at each call against the source surface, its pixel words and the tile counts,
 * so neither Resize nor a change of picture has to invalidate anything.
 */
#include "engine/mwk_tiled_frame.h"

#include <cstring>

#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_surface.h"

namespace {

// Frames by place: top row 8 1 0, middle rows 3 7 2, bottom row 5 4 6.
constexpr int32_t kFrames[3][3] = {{8, 1, 0}, {3, 7, 2}, {5, 4, 6}};

// The first row or column is tested before the last, and the rest is middle. In 3 rows of 4
// columns, row 0 column 3 gives band 0, side 2, frame 0, and row 2 column 1 gives frame 4. With 2
// rows there is no middle band.
int32_t FrameAt(int32_t row, int32_t rows, int32_t column, int32_t columns) {
    const int band = row == 0 ? 0 : row == rows - 1 ? 2 : 1;
    const int side = column == 0 ? 0 : column == columns - 1 ? 2 : 1;
    return kFrames[band][side];
}

// A panel larger than this is drawn tile by tile rather than kept as a picture.
constexpr int64_t kMostPanelPixels = int64_t{1} << 20;

// Tiles per side for a length: rounded up, never fewer than two (the two edges).
int32_t TilesFor(int32_t length, int32_t tile) {
    // Without a tile size there is nothing to divide by; Draw then refuses to draw.
    if (tile <= 0) return 2;
    // The sum is made in 64 bits, as a length near INT32_MAX would overflow. Length 100 with tile
    // 32 gives 131 / 32 = 4; length 32 gives 1, which the next line raises to 2.
    const int64_t n = (int64_t{length} + tile - 1) / tile;
    if (n <= 1) return 2;
    // The cap keeps count times tile within int32_t, which GetWidth and GetHeight rely on.
    return n > INT32_MAX / tile ? INT32_MAX / tile : static_cast<int32_t>(n);
}

} // namespace

mwkTiledFrame::mwkTiledFrame(mwkHeldFrames picture, int32_t width, int32_t height)
    : picture_(picture) {
    // With no picture at this moment the tile sizes stay 0, and Draw returns early even if a
    // picture turns up later.
    if (mwkFrameStrip* tiles = picture_.Get()) {
        tileWidth_ = tiles->GetFrameWidth();
        tileHeight_ = tiles->GetFrameHeight();
    }
    Resize(width, height);
}

// Defined here because the header only forward-declares mwkFrameStrip, and unique_ptr needs the
// complete type to delete it.
mwkTiledFrame::~mwkTiledFrame() = default;

void mwkTiledFrame::Resize(int32_t width, int32_t height) {
    columns_ = TilesFor(width, tileWidth_);
    rows_ = TilesFor(height, tileHeight_);
}

void mwkTiledFrame::Draw(int32_t x, int32_t y, float alpha) {
    // The screen of the moment: a frame may outlive the screen it was made under.
    mwkScreen* screen = GetScreen();
    mwkFrameStrip* picture = picture_.Get();
    if (!picture || !screen || tileWidth_ <= 0 || tileHeight_ <= 0) return;
    // Widened before multiplying so that the range test below works on true sums.
    const int64_t w = int64_t{columns_} * tileWidth_, h = int64_t{rows_} * tileHeight_;
    mwkFrameStrip* panel =
        int64_t{x} + w <= INT32_MAX && int64_t{y} + h <= INT32_MAX ? Panel(picture) : nullptr;
    if (panel)
        screen->DrawFrameAlpha(panel, x, y, 0, alpha);
    else
        DrawTiles(picture, x, y, alpha);
}

void mwkTiledFrame::DrawTiles(mwkFrameStrip* picture, int32_t x, int32_t y, float alpha) {
    mwkScreen* screen = GetScreen();
    for (int32_t row = 0; row < rows_; ++row) {
        const int64_t tileY = int64_t{y} + int64_t{row} * tileHeight_;
        // Positions only grow along the loop, so the first one out of range ends it. The same
        // holds for the columns.
        if (tileY > INT32_MAX) break;
        for (int32_t column = 0; column < columns_; ++column) {
            const int64_t tileX = int64_t{x} + int64_t{column} * tileWidth_;
            if (tileX > INT32_MAX) break;
            screen->DrawFrameAlpha(picture, static_cast<int32_t>(tileX),
                                   static_cast<int32_t>(tileY),
                                   FrameAt(row, rows_, column, columns_), alpha);
        }
    }
}

mwkFrameStrip* mwkTiledFrame::Panel(mwkFrameStrip* picture) {
    // Draw has made sure that both tile sizes are positive before it calls this.
    const int64_t w = int64_t{columns_} * tileWidth_, h = int64_t{rows_} * tileHeight_;
    // Tested before any reading or allocation. An older panel is kept, so returning to its size
    // can use it again.
    if (w * h > kMostPanelPixels) return nullptr;
    // Every frame from one alpha picture and inside it (an assembled strip may hold them in
    // pieces, and a frame past the picture's edge is drawn cut).
    mwkRect frames[9];
    mwkSurface* source = nullptr;
    for (int32_t n = 0; n < 9; ++n) {
        picture->GetFrameRect(n, &frames[n]);
        // Asked again after each GetFrameRect, since the surface may differ from frame to frame.
        mwkSurface* s = picture->GetSurface();
        if (!s || (source && s != source)) return nullptr;
        source = s;
        const mwkRect& f = frames[n];
        if (f.left < 0 || f.top < 0 || f.right > s->GetWidth() || f.bottom > s->GetHeight() ||
            f.Width() != tileWidth_ || f.Height() != tileHeight_)
            return nullptr;
    }
    mwkKitSurface* tiles = source->HasAlpha() ? source->GetAlphaSurface() : nullptr;
    // Once this lock is taken, every path must reach the Unlock at the end, so there is no early
    // return below it.
    mwkSurfaceLock from;
    // A locked picture draws nothing, as its tiles would not.
    if (!tiles || !tiles->Lock(&from, mwkKitSurface::eLockRead)) return nullptr;
    // A pixel takes two 16-bit words. The pitch is in bytes, hence its halving wherever it is
    // added to a word pointer.
    const size_t rowWords = static_cast<size_t>(from.width) * 2;
    const auto sourceRow = [&](int32_t y) {
        return from.pixels + int64_t{y} * (from.pitchBytes / 2);
    };
    // The same surface address does not prove the same pixels, so the words are compared too. The
    // cheap tests come first, and the size test guarantees that the saved copy is long enough for
    // the comparison.
    bool same = panel_ && panelSource_ == source && panelColumns_ == columns_ &&
                panelRows_ == rows_ && panelSourceWords_.size() == rowWords * from.height;
    for (int32_t y = 0; same && y < from.height; ++y)
        same =
            std::memcmp(sourceRow(y), panelSourceWords_.data() + rowWords * y, rowWords * 2) == 0;
    if (!same) {
        // Dropped before rebuilding, so a failure below returns null rather than a stale panel. As
        // a null panel_ never counts as the same, the next draw tries again.
        panel_.reset();
        panelSource_ = source;
        panelColumns_ = columns_;
        panelRows_ = rows_;
        // Rows are saved packed, without the pitch's padding, so the stride of the copy is
        // rowWords.
        panelSourceWords_.resize(rowWords * from.height);
        for (int32_t y = 0; y < from.height; ++y)
            std::memcpy(panelSourceWords_.data() + rowWords * y, sourceRow(y), rowWords * 2);
        auto sheet =
            std::make_unique<mwkSurface>(static_cast<int32_t>(w), static_cast<int32_t>(h), true);
        mwkKitSurface* kit = sheet->GetAlphaSurface();
        mwkSurfaceLock to;
        // The copy below writes exactly w x h pixels, so a surface of another size must not be
        // used.
        if (kit && kit->Width() == w && kit->Height() == h && kit->Lock(&to)) {
            for (int32_t row = 0; row < rows_; ++row)
                for (int32_t column = 0; column < columns_; ++column) {
                    // Each target tile is copied row by row from its frame. With 32-pixel tiles,
                    // column 2 starts 2 * 32 * 2 = 128 words into the row, and each row of a tile
                    // is 128 bytes.
                    const mwkRect& f = frames[FrameAt(row, rows_, column, columns_)];
                    for (int32_t ty = 0; ty < tileHeight_; ++ty)
                        std::memcpy(to.pixels +
                                        int64_t{row * tileHeight_ + ty} * (to.pitchBytes / 2) +
                                        int64_t{column} * tileWidth_ * 2,
                                    sourceRow(f.top + ty) + int64_t{f.left} * 2,
                                    static_cast<size_t>(tileWidth_) * 4);
                }
            // Unlocked while sheet still owns the surface; the next line hands it over to a strip
            // with a single frame, which Draw shows as frame 0.
            kit->Unlock();
            panel_ = std::make_unique<mwkFrameStrip>(std::move(sheet), 1, 1);
        }
    }
    tiles->Unlock();
    return panel_.get();
}
