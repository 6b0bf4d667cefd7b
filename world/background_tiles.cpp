#include "world/background_tiles.h"

#include <cstdio>

#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"

CIslandBackground& GetIslandBackground() {
    static CIslandBackground islandBackground;
    return islandBackground;
}

CIslandBackground::CIslandBackground() {
    for (int32_t c = 0; c < kBackgroundTilesAcross; ++c)
        for (int32_t r = 0; r < kBackgroundTilesAcross; ++r) {
            BackgroundTile& tile = tiles_[c * kBackgroundTilesAcross + r];
            tile.x = kBackgroundTileSize * c;
            tile.y = kBackgroundTileSize * r;
        }
}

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

void CIslandBackground::DrawBackgroundTiles(int32_t cameraX, int32_t cameraY, int32_t left,
                                            int32_t top, int32_t right, int32_t bottom) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    for (BackgroundTile& tile : tiles_) {
        const int32_t sx = tile.x - cameraX;
        const int32_t sy = tile.y - cameraY;
        if (sy > bottom || sy + kBackgroundTileSize < top || sx > right ||
            sx + kBackgroundTileSize < left)
            continue;
        if (tile.image) screen->DrawImage(tile.image.get(), sx, sy);
    }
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
