#include <cstddef>
#include <cstdio>
#include <string>

#include "tools/datagen/datagen_assets.h"
#include "tools/datagen/datagen_island.h"
#include "tools/datagen/datagen_output.h"
#include "tools/datagen/datagen_villagers.h"

namespace datagen {

namespace {

constexpr int32_t kTileSize = 512;
// Where the overview screen shows the island, and how large.
constexpr int32_t kOverviewLeft = 188;
constexpr int32_t kOverviewTop = 61;
constexpr int32_t kOverviewSize = 424;

// The overview screen's background: a frame of carved wood round the island seen from above.
Canvas MakeOverview(const Canvas& island) {
    Canvas bg(800, 600, Rgba(92, 64, 38));
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y) * 4, 40, 31);
            bg.Set(x, y, Shade(Rgba(112, 80, 48), 0.8f + 0.35f * n));
        }
    bg.FillRect(kOverviewLeft - 10, kOverviewTop - 10, kOverviewLeft + kOverviewSize + 10,
                kOverviewTop + kOverviewSize + 10, Rgba(60, 40, 24));
    bg.FillRect(kOverviewLeft - 4, kOverviewTop - 4, kOverviewLeft + kOverviewSize + 4,
                kOverviewTop + kOverviewSize + 4, Rgba(200, 170, 110));
    bg.Draw(island.Resized(kOverviewSize, kOverviewSize), kOverviewLeft, kOverviewTop);
    // The strip under the map where the tribe's numbers stand.
    bg.FillRect(150, 508, 700, 548, Rgba(226, 204, 150));
    bg.FrameRect(150, 508, 700, 548, 3, Rgba(60, 40, 24));
    return bg;
}

} // namespace

void WriteIslandData(Output& out, const std::string& previewDir) {
    const std::vector<uint32_t> words = BuildCellWords();
    out.Bytes(out.AssetPath("cmap.dat"), BuildCmapDat(words));
    out.Bytes(out.AssetPath("wpts.dat"), BuildWptsDat(Waypoints()));
    out.Bytes(out.AssetPath("anims.dat"), BuildAnimsDat());
    out.Bytes(out.AssetPath("animpts.dat"), BuildAnimPtsDat());
    if (out.Small() && previewDir.empty()) return;

    const Canvas island = PaintIsland();
    if (!out.Small()) {
        // The sixteen tiles, then the overview, side by side: each is a file of its own.
        constexpr size_t kTiles = 16;
        RunJobs(kTiles + 1, [&](size_t i) {
            if (i == kTiles) {
                out.Picture(out.ImagePath("overview_bg.jpg"), MakeOverview(island));
                return;
            }
            const int32_t column = static_cast<int32_t>(i / 4), row = static_cast<int32_t>(i % 4);
            char name[32];
            std::snprintf(name, sizeof(name), "%sX%01dY%01d.jpg", "Map", column, row);
            out.Picture(out.ImagePath(name),
                        island.Crop(column * kTileSize, row * kTileSize, kTileSize, kTileSize));
        });
    }
    if (!previewDir.empty()) {
        const Canvas zones = PaintZonePreview(words);
        WritePng(previewDir + "/island.png", island, false);
        WritePng(previewDir + "/island_small.png", island.Resized(1024, 1024), false);
        WritePng(previewDir + "/zones.png", zones, false);
        // Quarters of the zone map at full size, where the labels can be read.
        for (int32_t q = 0; q < 4; ++q)
            WritePng(previewDir + "/zones_q" + std::to_string(q) + ".png",
                     zones.Crop((q % 2) * 1024, (q / 2) * 1024, 1024, 1024), false);
        // What the island screen shows at a new game's camera (850, 500).
        WritePng(previewDir + "/start_view.png", island.Crop(858, 537, 782, 425), false);
        WritePng(previewDir + "/villagers.png", PaintVillagerPreview(), false);
    }
}

} // namespace datagen
