// The generated island: the terrain (sea to the east, beach, grass, the two streams, the lake and
// the ponds, the great tree's shade), the one table of places that the villagers walk to and
// that the player sees, the collision and zone map made from both, and the painting.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/mwk_types.h"
#include "tools/datagen/datagen_canvas.h"

namespace datagen {

// What lies under a point before any place is stamped on it.
enum class Terrain : uint8_t {
    Border,   // the outermost cells: blocked sea, so nobody walks off the map
    DeepSea,  // ground 5
    Shallows, // ground 4, the sea's edge
    Sand,     // ground 3
    Grass,    // ground 0
    Dirt,     // ground 3, where children play
    Shade,    // ground 7, under the great tree
    Stream,   // ground 4, the stream beds and the frog pond
    LakeRim,  // ground 4, the lake's shallow edge
    LakeDeep, // the lake's middle (zone 55 decides its ground and blocking)
    PondBed,  // the upper pond (zone 54 decides its ground)
};

Terrain TerrainAt(int32_t x, int32_t y);

// How a place is drawn on the painting.
enum class Paint : uint8_t {
    None,
    FirePit,
    BlackRocks,
    WoodPile,
    DryGrass,
    FoodBin,
    Logs,
    Puddle,
    Pot,
    LowWell,
    WaterJars,
    SaltJars,
    Table,
    SoapShelf,
    Herbs,
    Vines,
    ResearchTable,
    Stones,
    ToolRack,
    Bushes,
    Crates,
    Stalks,
    FruitPit,
    LeafPile,
    FruitTree,
    Rubble,
    FlatStone,
    Roots,
    Flowers,
    Debris,
    KeystoneHole,
    MossRocks,
    BeachRocks,
    FlatRock,
    LeiPosts,
    FishBones,
    TidePool,
    FluteGarden,
    Mausoleum,
    Statue,
    Marker,
};

enum class Shape : uint8_t {
    Rect,    // [x0, x1) × [y0, y1)
    Ellipse, // inscribed in the rectangle
};

// Which cells of the shape a place takes.
enum class Only : uint8_t {
    All,
    StreamCells, // cells whose terrain is Stream
    SeaCells,    // DeepSea or Shallows
    PierCells,   // cells of a pier deck
};

// A cell belongs to a place when its centre lies in the shape (and passes the filter). Each
// field left at -1 keeps what the cell had; the table is applied in order.
struct Place {
    const char* name;
    Shape shape;
    int16_t x0, y0, x1, y1;
    int8_t zoneA;
    int8_t zoneB;
    int8_t zoneC;
    int8_t ground;
    int8_t blocked;
    Only only;
    Paint paint;
};

const std::vector<Place>& Places();

// The 65,536 cell words, row-major, in the collision map's layout.
std::vector<uint32_t> BuildCellWords();

// The 2048 × 2048 island picture.
Canvas PaintIsland();
// A picture of the map for people: ground, blocking, zones and hotspots with their numbers.
Canvas PaintZonePreview(const std::vector<uint32_t>& words);

// The water pictures laid over the painting at fixed island points by the stream puzzle, drawn
// from the same stream geometry: image ids 50-61. The canvas's top-left is the id's point.
Canvas PaintStreamSection(int32_t imageId);
// One frame of the lake's animations (image 239 full, 104 shrunk), top-left at the effect's
// point, frame width and height as given.
Canvas PaintLakeFrame(int32_t imageId, int32_t frame, int32_t width, int32_t height);

// The five waypoints of wpts.dat.
std::vector<mwkPoint> Waypoints();

} // namespace datagen
