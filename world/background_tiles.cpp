/*
 * Holds the island picture as a grid of tiles, loads and frees their images, and draws those that
 * meet the view. Positions are fixed at construction, so loading and freeing touch the images
 * alone, and drawing before a load shows nothing. Drawing and the coverage check pick tiles with
 * the same overlap test, and both must be given the same camera and view for the check's answer to
 * hold for the drawing.
 */
#include "world/background_tiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"

CIslandBackground& GetIslandBackground() {
    static CIslandBackground islandBackground;
    return islandBackground;
}

CIslandBackground::CIslandBackground() {
    for (int32_t c = 0; c < kBackgroundTilesAcross; ++c)
        for (int32_t r = 0; r < kBackgroundTilesAcross; ++r) {
            // Columns come first: index 9 is column 2, row 1, at island (1024, 512).
            BackgroundTile& tile = tiles_[c * kBackgroundTilesAcross + r];
            tile.x = kBackgroundTileSize * c;
            tile.y = kBackgroundTileSize * r;
        }
}

// Defined here because destroying the image pointers needs the full mwkImage type, which the
// header only declares.
CIslandBackground::~CIslandBackground() = default;

void CIslandBackground::LoadBackgroundTiles() {
    for (int32_t c = 0; c < kBackgroundTilesAcross; ++c)
        for (int32_t r = 0; r < kBackgroundTilesAcross; ++r) {
            char name[32];
            std::snprintf(name, sizeof name, "%sX%01dY%01d.jpg", "Map", static_cast<int>(c),
                          static_cast<int>(r));
            tiles_[c * kBackgroundTilesAcross + r].image = std::make_unique<mwkImage>(name);
        }
}

void CIslandBackground::FreeBackgroundTiles() {
    for (BackgroundTile& tile : tiles_)
        tile.image.reset();
}

bool CIslandBackground::Overlaps(const BackgroundTile& tile, int32_t cameraX, int32_t cameraY,
                                 int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t sx = tile.x - cameraX;
    const int32_t sy = tile.y - cameraY;
    // A tile that merely touches an edge counts as overlapping: with camera x 504 and left 8,
    // column 0 ends at 512 - 504 = 8 and is still picked.
    return !(sy > bottom || sy + kBackgroundTileSize < top || sx > right ||
             sx + kBackgroundTileSize < left);
}

void CIslandBackground::DrawBackgroundTiles(int32_t cameraX, int32_t cameraY, int32_t left,
                                            int32_t top, int32_t right, int32_t bottom) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    for (BackgroundTile& tile : tiles_) {
        if (!Overlaps(tile, cameraX, cameraY, left, top, right, bottom)) continue;
        if (tile.image) screen->DrawImage(tile.image.get(), tile.x - cameraX, tile.y - cameraY);
    }
}

bool CIslandBackground::CoverView(int32_t cameraX, int32_t cameraY, int32_t left, int32_t top,
                                  int32_t right, int32_t bottom) const {
    if (right <= left || bottom <= top) return true;
    std::vector<mwkRect> copied;
    std::vector<int32_t> xs = {left, right}, ys = {top, bottom};
    for (const BackgroundTile& tile : tiles_) {
        if (!Overlaps(tile, cameraX, cameraY, left, top, right, bottom) || !tile.image) continue;
        const mwkSurface* surface = tile.image->GetSurface();
        const mwkKitSurface* plain = surface ? surface->GetPlainSurface() : nullptr;
        // A null surface leaves plain null, so this test ends before surface is used. Tiles turned
        // away here add no rectangle, and their area counts as a gap unless another tile covers
        // it.
        if (!plain || surface->HasAlpha() || plain->GetKind() != mwkKitSurface::ePlain565 ||
            plain->IsLocked())
            continue;
        // The picture's own size is used, not 512, so a smaller picture leaves a gap.
        const mwkRect r(tile.x - cameraX, tile.y - cameraY, tile.x - cameraX + plain->Width(),
                        tile.y - cameraY + plain->Height());
        copied.push_back(r);
        for (int32_t x : {r.left, r.right})
            if (x > left && x < right) xs.push_back(x);
        for (int32_t y : {r.top, r.bottom})
            if (y > top && y < bottom) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // The tiles' edges cut the view into cells that each lie in one tile or outside them all.
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // Neighbouring tiles give the same cut twice, as 520 does for columns 0 and 1 at
            // camera x -8, and the cell between the two is empty.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            const bool inTile = std::any_of(copied.begin(), copied.end(), [&](const mwkRect& r) {
                // Testing the cell's top left corner is enough, because no tile edge runs through
                // a cell.
                return xs[i] >= r.left && xs[i] < r.right && ys[j] >= r.top && ys[j] < r.bottom;
            });
            if (!inTile) return false;
        }
    return true;
}

void LoadBackgroundTiles() {
    GetIslandBackground().LoadBackgroundTiles();
}
void FreeBackgroundTiles() {
    GetIslandBackground().FreeBackgroundTiles();
}
void DrawBackgroundTiles(int32_t cameraX, int32_t cameraY, int32_t left, int32_t top, int32_t right,
                         int32_t bottom) {
    GetIslandBackground().DrawBackgroundTiles(cameraX, cameraY, left, top, right, bottom);
}
