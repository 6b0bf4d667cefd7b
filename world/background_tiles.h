// The island picture: 4 x 4 JPEG tiles of 512 x 512 pixels drawn under everything else.
// Including this also gives the camera and the waypoints, which the same load step uses.
#pragma once

#include <cstdint>
#include <memory>

#include "world/camera.h"
#include "world/waypoints.h"

class mwkImage;

constexpr int32_t kBackgroundTilesAcross = 4;
constexpr int32_t kBackgroundTileCount = kBackgroundTilesAcross * kBackgroundTilesAcross;
constexpr int32_t kBackgroundTileSize = 512;

struct BackgroundTile {
    std::unique_ptr<mwkImage> image; // null when not loaded
    int32_t x = 0;                   // the tile's island position
    int32_t y = 0;
};

class CIslandBackground {
public:
    // Tile (column c, row r) at index 4c + r, at island (512c, 512r).
    CIslandBackground();
    ~CIslandBackground();
    CIslandBackground(const CIslandBackground&) = delete;
    CIslandBackground& operator=(const CIslandBackground&) = delete;

    // MapX<c>Y<r>.jpg from the images folder; a missing file is an empty picture.
    void LoadBackgroundTiles();
    void FreeBackgroundTiles();
    // Each tile that overlaps the view, at its island position less the camera's.
    void DrawBackgroundTiles(int32_t cameraX, int32_t cameraY, int32_t left, int32_t top,
                             int32_t right, int32_t bottom);
    // Whether the tiles drawn for that view copy over every pixel of it: each one drawn is a
    // plain picture that can be read, and no gap is left between them.
    bool CoverView(int32_t cameraX, int32_t cameraY, int32_t left, int32_t top, int32_t right,
                   int32_t bottom) const;

    const BackgroundTile& GetTile(int32_t index) const { return tiles_[index]; }

private:
    static bool Overlaps(const BackgroundTile& tile, int32_t cameraX, int32_t cameraY, int32_t left,
                         int32_t top, int32_t right, int32_t bottom);

    BackgroundTile tiles_[kBackgroundTileCount];
};

CIslandBackground& GetIslandBackground();

void LoadBackgroundTiles();
void FreeBackgroundTiles();
void DrawBackgroundTiles(int32_t cameraX, int32_t cameraY, int32_t left, int32_t top, int32_t right,
                         int32_t bottom);
