/*
 * Turns one set of fixed shapes (coast knots, stream lines, ponds, piers and a list of named
 * places) into the island's map cells, its picture and the stream and lake pictures laid over it.
 * TerrainAt classifies a pixel, and both the cell builder and the painter ask it, so ground and
 * picture agree. BuildCellWords writes terrain first and then stamps the places in list order;
 * PaintIsland paints terrain, piers and places, then cairo shapes and trees. The place and tree
 * lists are built once on first use, the trees from the places and the terrain.
 */
#include "tools/datagen/datagen_island.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>

#include "ids/image_ids.h"
#include "tools/datagen/datagen_shapes.h"
#include "tools/datagen/datagen_text.h"
#include "world/collision_map.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// ---------------------------------------------------------------------------------------------
// Terrain geometry.

struct Knot {
    // A position along one axis and the value there. Knots have to be listed with t ascending,
    // since Piecewise takes the first knot at or beyond the position asked for.
    float t, v;
};

// Linear interpolation between the two knots around t, held flat beyond both ends; it needs at
// least one knot. For kEastCoast at y 410 the knots are {380, 2024} and {440, 1892}: f = 30 / 60 =
// 0.5, which gives 1958.
float Piecewise(const Knot* k, size_t n, float t) {
    if (t <= k[0].t) return k[0].v;
    for (size_t i = 1; i < n; ++i) {
        if (t <= k[i].t) {
            // The earlier tests have failed, so t lies beyond k[i - 1].t and the divisor is
            // positive, even if two knots share the same t.
            const float f = (t - k[i - 1].t) / (k[i].t - k[i - 1].t);
            return k[i - 1].v + (k[i].v - k[i - 1].v) * f;
        }
    }
    return k[n - 1].v;
}

// The east coast's x by y: the north-east plateau runs to the map's edge; below it the beach
// curves in to the bay by the crabs, out round the piers and the fish statue.
constexpr Knot kEastCoast[] = {
    {0, 2024},    {380, 2024},  {440, 1892},  {580, 1876},  {714, 1881},  {800, 1872},
    {860, 1750},  {930, 1692},  {990, 1652},  {1080, 1650}, {1130, 1642}, {1230, 1690},
    {1350, 1700}, {1440, 1702}, {1530, 1730}, {1600, 1760}, {1700, 1792}, {1830, 1924},
    {1900, 1932}, {1960, 1880}, {2000, 1800}, {2048, 1760},
};

// The noise runs from 0 to 1, so the wiggle stays within 4 pixels either way. It depends on y
// alone, which gives every x on a row the same coast.
float EastCoast(float y) {
    const float wiggle = (ValueNoise(0, y, 70, 11) - 0.5f) * 8.0f;
    return Piecewise(kEastCoast, std::size(kEastCoast), y) + wiggle;
}
// Stays between 17 and 21, just inside the 16-pixel border that TerrainAt cuts off before it looks
// at the coasts.
float WestCoast(float y) {
    return 19.0f + (ValueNoise(0, y, 60, 12) - 0.5f) * 4.0f;
}
// The same for the top edge, by x: 15 to 19.
float NorthCoast(float x) {
    return 17.0f + (ValueNoise(x, 0, 60, 13) - 0.5f) * 4.0f;
}
// The bottom edge, 2028 to 2032; TerrainAt's border begins at 2032.
float SouthCoast(float x) {
    return 2030.0f + (ValueNoise(x, 0, 60, 14) - 0.5f) * 4.0f;
}

// Positive inside the island: the distance to the nearest coast along the axes.
float InlandDistance(float x, float y) {
    // The smallest of the four differences decides, so a single negative one puts the point in the
    // sea. As it is measured along the axes, it overstates the true distance where the coast
    // slants: bands of a fixed width, such as the beach, look narrower there.
    return std::min({x - WestCoast(y), EastCoast(y) - x, y - NorthCoast(x), SouthCoast(x) - y});
}

// A point in island pixels, y growing downwards.
struct Pt {
    float x, y;
};

// A centre line with the same width all along. A point belongs to it when its distance from the
// line is below halfWidth, so a stream with 12 is about 24 pixels wide, with round ends and
// joints.
struct Polyline {
    std::vector<Pt> points;
    float halfWidth;
};

// The stream from the north-east spring, over the debris and the upper pond, through the frog
// pond and the keystone's hole into the lake.
const Polyline kNorthStream = {{{1482, 10},
                                {1506, 110},
                                {1492, 220},
                                {1462, 300},
                                {1390, 410},
                                {1330, 500},
                                {1294, 532},
                                {1220, 575},
                                {1090, 618},
                                {960, 612},
                                {840, 596},
                                {720, 580},
                                {615, 566},
                                {560, 610},
                                {540, 680},
                                {556, 748}},
                               12.0f};
// Where the water goes while the debris blocks the stream: east over the cliff into the sea.
const Polyline kOverflow = {{{1480, 306}, {1560, 340}, {1630, 424}, {1744, 481}, {1890, 520}},
                            9.0f};
// The lake's outflow south, past the mossy rocks, round the camp and out to the western sea.
const Polyline kSouthStream = {{{668, 835},
                                {760, 885},
                                {900, 930},
                                {948, 1000},
                                {912, 1068},
                                {857, 1102},
                                {760, 1146},
                                {672, 1186},
                                {596, 1246},
                                {552, 1302},
                                {491, 1386},
                                {430, 1465},
                                {330, 1540},
                                {250, 1590},
                                {170, 1612},
                                {60, 1640},
                                {4, 1652}},
                               12.0f};

struct Ellipse {
    float cx, cy, rx, ry;
    // Compares squares and so needs no root. The rim itself is outside, and both radii must be
    // non-zero.
    bool Contains(float x, float y) const {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy < 1.0f;
    }
    // 0 at the centre and 1 on the rim, for effects that fade towards the edge. For kLake the
    // point (624, 803) gives 59 / 118 = 0.5.
    float Radial(float x, float y) const {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return std::sqrt(dx * dx + dy * dy);
    }
};

// The deep part overlaps this ellipse, so TerrainAt has to test kLakeDeep first; the other way
// round the whole lake would come out as rim.
constexpr Ellipse kLake = {565, 803, 118, 66};
constexpr Ellipse kLakeDeep = {590, 808, 70, 42};
constexpr Ellipse kUpperPond = {1294, 532, 56, 30};
constexpr Ellipse kFrogPond = {1090, 618, 100, 24};
// Drives two things: the Shade terrain, with a hard edge at radius 1, and the painted shade, which
// PaintTerrainRows fades across that edge.
constexpr Ellipse kCanopy = {1000, 200, 420, 210};

// The two piers, deck centre lines.
struct Segment {
    // A straight deck from a to b; halfWidth 16 makes it 32 pixels wide. The same two segments
    // decide the walkable cells through OnPier and the picture through PaintPier.
    Pt a, b;
    float halfWidth;
};
constexpr Segment kNorthPier = {{1650, 1268}, {1810, 1232}, 16.0f};
constexpr Segment kSouthPier = {{1630, 1522}, {1858, 1494}, 16.0f};

// Projects the point onto the line, clamps the foot to the segment and measures to it. With a =
// (0, 0), b = (10, 0) and the point (14, 3), t is 1.4, clamped to 1, so the distance is from (10,
// 0): 5. A segment of no length counts as the point a.
float DistanceToSegment(float px, float py, Pt a, Pt b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float qx = a.x + t * dx - px, qy = a.y + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// Exact close to the line only: a point outside the padded box of every segment gets 1e9, meaning
// "far away". Callers may therefore compare the result with the half width, but not use it as a
// distance across the map.
float DistanceToPolyline(const Polyline& line, float x, float y) {
    float best = 1e9f;
    for (size_t i = 1; i < line.points.size(); ++i) {
        const Pt a = line.points[i - 1], b = line.points[i];
        // The 4 spare pixels matter to the paths, whose edge PaintTerrainRows shifts by up to a
        // quarter of the half width. For a half width of 6 that reaches 7.5 pixels, still inside
        // the pad of 10; a smaller pad would cut the wobble off in straight lines.
        const float pad = line.halfWidth + 4.0f;
        if (x < std::min(a.x, b.x) - pad || x > std::max(a.x, b.x) + pad ||
            y < std::min(a.y, b.y) - pad || y > std::max(a.y, b.y) + pad)
            continue;
        best = std::min(best, DistanceToSegment(x, y, a, b));
    }
    return best;
}

// The distance to a segment rounds the ends, so the deck reaches 16 pixels past both end points.
bool OnPier(float x, float y) {
    for (const Segment& s : {kNorthPier, kSouthPier})
        if (DistanceToSegment(x, y, s.a, s.b) < s.halfWidth) return true;
    return false;
}

// Half-open, so of the cell centres it takes x 236 to 452 and y 436 to 476, which is 28 columns by
// 6 rows.
bool InDirt(float x, float y) {
    return x >= 230 && x < 460 && y >= 436 && y < 484;
}

// The south-east beach, wide enough for the tide's finds.
bool InSouthEastBeach(float x, float y) {
    // The noise moves the west edge by up to 45 pixels and the north edge by up to 35, and the
    // last test cuts the corner off diagonally. (1400, 1740) is beach whatever the noise; (1320,
    // 1730) never is, as 50 + 40 is not above 110.
    const float nx = (ValueNoise(0, y, 90, 15) - 0.5f) * 90.0f;
    const float ny = (ValueNoise(x, 0, 90, 16) - 0.5f) * 70.0f;
    return x > 1270 + nx && y > 1690 + ny && (x - 1270) + (y - 1690) > 110;
}

// The ground a cell starts with; a place may replace it afterwards. PondBed gets the ground of
// sand and dirt, not that of wading water, and grass is the plain 0.
int32_t GroundOf(Terrain t) {
    switch (t) {
    case Terrain::Border:
    case Terrain::DeepSea:
        return eGroundDeepWater;
    case Terrain::Shallows:
    case Terrain::Stream:
    case Terrain::LakeRim:
    case Terrain::LakeDeep:
        return eGroundWading;
    case Terrain::Sand:
    case Terrain::Dirt:
    case Terrain::PondBed:
        return eGroundRaisesEffects;
    case Terrain::Shade:
        return eGroundNoSplash;
    case Terrain::Grass:
        return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The places.

Place MakePlace(const char* name, Shape shape, int x0, int y0, int x1, int y1, int zoneA, int zoneB,
                Paint paint) {
    // The three fields set to -1 are zoneC, ground and blocked. BuildCellWords reads a negative
    // value as "leave the cell alone", so a new place changes its zones at most until the caller
    // sets more. Zones are narrowed to eight signed bits and must stay below 128; the highest here
    // is 99.
    return Place{name,
                 shape,
                 static_cast<int16_t>(x0),
                 static_cast<int16_t>(y0),
                 static_cast<int16_t>(x1),
                 static_cast<int16_t>(y1),
                 static_cast<int8_t>(zoneA),
                 static_cast<int8_t>(zoneB),
                 -1,
                 -1,
                 -1,
                 Only::All,
                 paint};
}

// The order of this list is part of the data: where places overlap, the later one wins, field by
// field. Moving an entry can therefore change cells although its own numbers stay the same.
std::vector<Place> MakePlaces() {
    std::vector<Place> p;
    // The reference returned points into the vector and dies when the next entry makes it grow.
    // Change the place at once, as the calls below do, or go through p.back().
    auto add = [&](const char* name, int x0, int y0, int x1, int y1, int zoneA, int zoneB,
                   Paint paint = Paint::None) -> Place& {
        p.push_back(MakePlace(name, Shape::Rect, x0, y0, x1, y1, zoneA, zoneB, paint));
        return p.back();
    };
    auto ellipse = [&](const char* name, int x0, int y0, int x1, int y1, int zoneA, int zoneB,
                       Paint paint = Paint::None) -> Place& {
        p.push_back(MakePlace(name, Shape::Ellipse, x0, y0, x1, y1, zoneA, zoneB, paint));
        return p.back();
    };
    // Changes the newest place's ground and blocking; -1 for either keeps what the cell has, while
    // 0 actively clears it.
    auto set = [](Place& place, int ground, int blocked) {
        place.ground = static_cast<int8_t>(ground);
        place.blocked = static_cast<int8_t>(blocked);
    };

    // Left out on purpose: the zones and hotspots the buildings stamp when they are placed
    // (their own, work and door zones, among them 21 where the joke's frogs appear once the love
    // shack stands, and the hospital's wards 94 and 95), so that no stale cell outlives a
    // building that moves.

    // The sea by the east coast: a villager dropped there goes swimming.
    add("sea", 1600, 440, 1992, 2008, -1, 71).only = Only::SeaCells;

    // The camp: fire pit (1, flames 9), its wood and grass, the food bin, the story circle.
    add("fire pit", 1032, 984, 1096, 1048, 1, 1, Paint::FirePit);
    // Lies inside the fire pit and follows it, so these cells go from zone 1 to zone 9. Its -1 for
    // the second zone leaves the pit's hotspot 1 in place.
    add("flames", 1056, 1000, 1088, 1032, 9, -1);
    add("blackened rocks", 1104, 1032, 1136, 1056, -1, 40, Paint::BlackRocks);
    add("dry wood", 1152, 920, 1208, 960, 7, 2, Paint::WoodPile);
    add("dry grass", 976, 888, 1032, 920, 33, 3, Paint::DryGrass);
    add("food bin", 1040, 1136, 1144, 1200, -1, 13, Paint::FoodBin);
    add("food place", 1048, 1136, 1080, 1176, 8, -1);
    add("food place south", 1040, 1176, 1096, 1200, 8, -1);
    add("story place", 896, 1152, 1024, 1216, -1, 72, Paint::Logs);
    add("story teller", 904, 1160, 936, 1192, 98, -1);
    add("story listeners", 944, 1168, 1016, 1208, 99, -1);
    add("rain puddle", 1344, 792, 1400, 832, 39, 30, Paint::Puddle);
    set(p.back(), 6, -1);
    add("refuse heap", 1232, 880, 1272, 912, 48, -1, Paint::Rubble);
    add("lookout", 1400, 704, 1440, 736, 49, -1, Paint::FlatStone);

    // The kitchen: cooking pot (5) with its low well (61) and water jars, the ingredient table
    // (6), the soap supply (53) and the herb beds (73-75).
    add("cooking pot", 512, 1008, 608, 1088, -1, 11, Paint::Pot);
    // A pattern used often below: the object's full rectangle carries the hotspot, and a strip
    // along its lower edge carries the zone. Since each leaves the other's field at -1, cells of
    // the strip end up with both, here zone 5 and hotspot 11.
    add("pot side", 512, 1064, 600, 1088, 5, -1);
    add("low well", 608, 1040, 648, 1072, 61, 45, Paint::LowWell);
    add("fresh water jars", 464, 1040, 496, 1072, -1, 39, Paint::WaterJars);
    add("salt water jars", 464, 1080, 496, 1112, -1, 42, Paint::SaltJars);
    add("ingredient table", 376, 968, 464, 1024, -1, 12, Paint::Table);
    add("table side", 384, 1008, 456, 1024, 6, -1);
    add("soap supply", 376, 880, 440, 928, -1, 43, Paint::SoapShelf);
    add("soap side", 384, 912, 432, 928, 53, -1);
    add("spicy herbs", 280, 944, 312, 976, 73, 4, Paint::Herbs);
    add("sweet herbs", 280, 992, 312, 1024, 74, 5, Paint::Herbs);
    add("soapy herbs", 320, 1040, 352, 1072, 75, 6, Paint::Herbs);
    add("pulpy vine herb", 368, 1040, 400, 1072, -1, 7, Paint::Vines);

    // The research corner: table (16), equipment (17, lab pieces 80), stones (19) and the
    // cutting-tool rack (52).
    add("research table", 48, 808, 200, 880, -1, 14, Paint::ResearchTable);
    add("lab equipment", 48, 808, 200, 856, 80, -1);
    add("research seat", 56, 856, 104, 880, 16, -1);
    add("research equipment", 112, 856, 160, 880, 17, -1);
    add("loose stones", 168, 856, 200, 880, 19, -1, Paint::Stones);
    add("tool rack", 232, 856, 288, 904, -1, 49, Paint::ToolRack);
    add("tool rack front", 232, 888, 288, 904, 52, -1);

    // The west: blackberries (32), braid crates, stalks (58).
    add("blackberry bushes", 80, 1304, 176, 1424, 32, 24, Paint::Bushes);
    add("braid crates", 56, 1064, 160, 1160, -1, 52, Paint::Crates);
    add("stalks", 48, 1440, 104, 1488, 58, 44, Paint::Stalks);

    // The cooking pit (fruit wells 34-37, fruit tree 38, rubble dump 71).
    add("cooking pit", 232, 1792, 424, 1896, -1, 32, Paint::FruitPit);
    // The holes must follow the pit: their hotspots 25 to 28 replace its 32 on their own cells.
    // Listed before it, they would be overwritten.
    add("pit hole 1", 344, 1832, 368, 1848, 34, 25);
    add("pit hole 2", 376, 1848, 400, 1864, 35, 26);
    add("pit hole 3", 304, 1864, 328, 1880, 36, 27);
    add("pit hole 4", 272, 1848, 296, 1864, 37, 28);
    add("banana leaves", 432, 1808, 464, 1840, -1, 35, Paint::LeafPile);
    add("fruit tree", 416, 1856, 448, 1888, 38, 29, Paint::FruitTree);
    add("rubble dump", 280, 1896, 312, 1920, 71, -1, Paint::Rubble);

    // The lake: its middle (55), the diving rocks (81, 82), bathing and meditation.
    ellipse("lake middle", 520, 766, 660, 850, 55, -1);
    set(p.back(), eGroundRaisesEffects, 1);
    p.back().only = Only::All;
    // The two halves meet at x 568 without sharing a cell and carry hotspots only, so the blocked
    // middle keeps its zone 55. That middle repeats the bounds of kLakeDeep as numbers (590 ± 70,
    // 808 ± 42); whoever changes the one must change the other.
    add("lake west", 440, 736, 568, 872, -1, 54);
    add("lake east", 568, 736, 688, 872, -1, 55);
    add("west diving rock", 448, 760, 472, 784, 81, 54, Paint::FlatStone);
    add("north diving rock", 696, 616, 720, 640, 82, 55, Paint::FlatStone);
    add("bathing place", 560, 856, 608, 880, -1, 56);
    add("meditation stone", 720, 664, 760, 704, -1, 57, Paint::FlatStone);

    // The great tree: trunk (blocked), its front (59), the hole (66), the sick branch (65),
    // and the ten flower beds (83-92) with their hotspots (60-69).
    ellipse("great tree trunk", 956, 374, 1044, 418, -1, -1, Paint::Roots);
    set(p.back(), -1, 1);
    // The hotspot covers the blocked trunk and the open ground before it alike; blocking comes
    // from the ellipse above alone.
    add("tree trunk", 960, 376, 1040, 448, -1, 59);
    add("trunk front", 976, 424, 1024, 448, 59, -1);
    add("tree hole", 944, 416, 968, 440, 66, 58);
    add("sick branch", 1016, 400, 1072, 448, -1, 50);
    add("under the branch", 1024, 424, 1064, 448, 65, -1);
    static const char* kBeds[10] = {"flower bed 1", "flower bed 2", "flower bed 3", "flower bed 4",
                                    "flower bed 5", "flower bed 6", "flower bed 7", "flower bed 8",
                                    "flower bed 9", "flower bed 10"};
    // Bed k takes zone 83 + k and hotspot 60 + k, and the beds stand 28 pixels apart. The last, k
    // = 9, spans x 1436 to 1460 with zone 92 and hotspot 69. PaintPlaceShape also derives the
    // petal colour from the zone.
    for (int k = 0; k < 10; ++k)
        add(kBeds[k], 1184 + 28 * k, 640, 1208 + 28 * k, 664, 83 + k, 60 + k, Paint::Flowers);

    // The streams: the debris (40), the keystone's hole (50) and its rock, the upper pond (54),
    // the southern bed (56), the walk trigger on the overflow's ledge.
    add("stream debris", 1424, 280, 1504, 320, 40, 31, Paint::Debris);
    add("keystone hole", 600, 568, 640, 600, 50, -1, Paint::KeystoneHole);
    add("keystone rock", 1776, 800, 1816, 832, -1, 41);
    // Has the same bounds as kUpperPond, so the stamped cells match the painted pond bed.
    ellipse("upper pond", 1238, 502, 1350, 562, 54, -1);
    set(p.back(), eGroundRaisesEffects, 0);
    // The rectangle is wider than the stream; the filter keeps its banks out of the zone.
    add("south stream bed", 824, 1072, 896, 1128, 56, -1).only = Only::StreamCells;
    // Replaces the wading ground which these stream cells got from GroundOf.
    p.back().ground = eGroundRaisesEffects;
    // Sets nothing but zoneC, on six cells: columns with centres 1596, 1604 and 1612 in two rows.
    add("overflow ledge", 1592, 392, 1616, 408, -1, -1).zoneC = 1;

    // By the south stream: the mossy rocks (70) and, on the beach, the crabs' rocks.
    add("mossy rocks", 784, 976, 904, 1080, -1, 51, Paint::MossRocks);
    add("mossy rocks side", 760, 1000, 784, 1040, 70, -1);
    add("crab rocks", 1568, 936, 1624, 992, -1, 53, Paint::BeachRocks);

    // Cloth and the lei: flat rock (63), vines (62), the lei frame (93).
    add("flat rock", 1352, 1240, 1416, 1296, -1, 46, Paint::FlatRock);
    add("flat rock side", 1352, 1280, 1416, 1296, 63, -1);
    add("pulpy vines", 1280, 1240, 1320, 1288, 62, 47, Paint::Vines);
    add("lei frame", 1344, 1168, 1424, 1232, -1, 70, Paint::LeiPosts);
    add("lei frame side", 1344, 1216, 1424, 1232, 93, -1);

    // The piers and the fishing spots (96, 97, blocked deep water until the nets are mended).
    add("north pier deck", 1640, 1208, 1832, 1296, -1, 48).only = Only::PierCells;
    set(p.back(), 0, 0);
    add("south pier deck", 1616, 1472, 1880, 1544, -1, 48).only = Only::PierCells;
    set(p.back(), 0, 0);
    // The far end of the deck, closed again after the deck entry has opened it. If the two changed
    // places, the spot would be open from the start.
    add("north fishing spot", 1760, 1208, 1832, 1256, 96, -1).only = Only::PierCells;
    set(p.back(), eGroundDeepWater, 1);
    add("south fishing spot", 1792, 1472, 1880, 1520, 97, -1).only = Only::PierCells;
    set(p.back(), eGroundDeepWater, 1);
    add("north pier foot", 1600, 1256, 1664, 1304, -1, 48);
    add("south pier foot", 1600, 1512, 1664, 1552, -1, 48);
    add("ruined piers", 1616, 1272, 1648, 1296, 64, -1);

    // The beach: fish skeleton, tide pool (72), a view of the sea (76).
    add("fish skeleton", 1536, 1176, 1584, 1216, -1, 37, Paint::FishBones);
    add("tide pool", 1480, 1872, 1520, 1904, 72, -1, Paint::TidePool);
    add("beach view", 1560, 1760, 1600, 1792, 76, -1, Paint::Marker);

    // The wind flutes on the north-east plateau (79, the pipes 68).
    add("wind flutes", 1680, 96, 1992, 296, 79, -1, Paint::FluteGarden);
    add("pipes", 1760, 304, 1840, 336, 68, -1);

    // The mausoleum: walls blocked, the open floor holds the murals (77), carvings in front
    // (67).
    add("mausoleum", 40, 24, 256, 280, -1, 22, Paint::Mausoleum);
    // The floor goes first and the walls after it. Each wall is a strip one cell thick just
    // outside the floor, and all of them keep the hotspot 22 of the whole building.
    add("mausoleum floor", 48, 32, 248, 264, 77, -1);
    set(p.back(), eGroundNoSplash, 0);
    add("mausoleum north wall", 40, 24, 256, 32, -1, -1);
    set(p.back(), -1, 1);
    add("mausoleum west wall", 40, 24, 48, 272, -1, -1);
    set(p.back(), -1, 1);
    add("mausoleum east wall", 248, 24, 256, 272, -1, -1);
    set(p.back(), -1, 1);
    // The south wall comes in two parts; the gap from x 128 to 168 is the doorway, five cells
    // wide. PaintPlaceShape draws the door over the same stretch, with its own numbers.
    add("mausoleum south wall west", 40, 264, 128, 272, -1, -1);
    set(p.back(), -1, 1);
    add("mausoleum south wall east", 168, 264, 256, 272, -1, -1);
    set(p.back(), -1, 1);
    add("carvings", 104, 280, 184, 296, 67, -1);

    // The fish statue (scales 78) and its viewing place (69).
    add("fish statue", 1840, 1840, 1904, 1904, 78, -1, Paint::Statue);
    // Blocks just the 16 cells in the middle. The ring around them stays open and keeps zone 78.
    add("fish statue base", 1856, 1856, 1888, 1888, -1, -1);
    set(p.back(), -1, 1);
    add("statue view", 1792, 1856, 1832, 1896, 69, -1);

    // Smaller places of the scripts.
    add("tidy-up corner", 592, 1456, 632, 1488, 60, -1, Paint::Marker);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Trees: scattered in a few woods, never on a place, a stream or a building site's default.

struct Tree {
    // The centre, the crown's radius, and a seed from which PaintTree draws the details, so a tree
    // looks the same whatever is painted before it.
    float x, y, r;
    uint32_t seed;
};

// The area a wood may fill, in island pixels.
struct Box {
    int x0, y0, x1, y1;
};

constexpr Box kWoods[] = {
    {24, 390, 220, 540},      {260, 120, 560, 296},   {1480, 600, 1700, 836}, {24, 1830, 196, 2010},
    {1290, 1400, 1440, 1560}, {720, 1760, 900, 1960}, {24, 620, 200, 780},
};

// Treats ellipses as their rectangles. Places limited to certain cells are skipped because their
// rectangles also cover plain land: the sea's begins at x 1600, and with a margin of 28 it would
// forbid trees east of 1572 in the wood that runs to 1700.
bool NearAnyPlace(float x, float y, float margin) {
    for (const Place& pl : Places()) {
        if (pl.only != Only::All) continue;
        if (x > pl.x0 - margin && x < pl.x1 + margin && y > pl.y0 - margin && y < pl.y1 + margin)
            return true;
    }
    return false;
}

const std::vector<Tree>& Trees() {
    // Built on the first call. Neither Places nor TerrainAt may ever come to call Trees, as that
    // would enter this initialiser again while it is still running.
    static const std::vector<Tree> trees = [] {
        std::vector<Tree> out;
        Rng rng(0x51AD7EE5ull);
        for (const Box& b : kWoods) {
            // A grid with steps of 52 pixels, each point then moved at random. The first wood,
            // {24, 390, 220, 540}, has columns at 44, 96, 148 and 200 and rows at 410, 462 and
            // 514: twelve candidates.
            for (int gy = b.y0 + 20; gy < b.y1 - 10; gy += 52) {
                for (int gx = b.x0 + 20; gx < b.x1 - 10; gx += 52) {
                    const float x = gx + rng.Range(-14, 14), y = gy + rng.Range(-14, 14);
                    const float r = rng.Range(17, 25);
                    // All the random numbers of a candidate are drawn before it can be turned down
                    // for its position. That keeps the sequence in step: a new place may remove
                    // trees near it but does not reshuffle the rest.
                    const uint32_t seed = static_cast<uint32_t>(rng.Next());
                    // Thins the grid by about a quarter.
                    if (rng.Below(100) < 25) continue;
                    bool ok = !NearAnyPlace(x, y, 28);
                    // Looks at eight points on a circle of 26 pixels, a little more than the
                    // largest crown of 25, and wants grass under each one. The loop ends at the
                    // first failure, or at once if a place is too near.
                    for (int k = 0; ok && k < 8; ++k) {
                        const float a = k * kPi / 4;
                        ok =
                            TerrainAt(static_cast<int32_t>(x + std::cos(a) * 26),
                                      static_cast<int32_t>(y + std::sin(a) * 26)) == Terrain::Grass;
                    }
                    if (ok) out.push_back({x, y, r, seed});
                }
            }
        }
        return out;
    }();
    return trees;
}

// Only the middle 10 pixels block; the crown, 17 pixels or more, can be walked under. A cell is
// tested by its centre, so a tree closes a few cells.
bool TreeBlocks(float x, float y) {
    for (const Tree& t : Trees()) {
        const float dx = x - t.x, dy = y - t.y;
        if (dx * dx + dy * dy < 10.0f * 10.0f) return true;
    }
    return false;
}

// A cell of 8 by 8 pixels belongs to a place when its centre does. With half-open edges, x 1056 to
// 1088 takes the columns 132 to 135, whose centres are 1060 to 1084, and two places that share an
// edge never share a cell.
bool CellInPlace(const Place& pl, int32_t row, int32_t column, Terrain terrain) {
    const float x = column * 8 + 4.0f, y = row * 8 + 4.0f;
    if (pl.shape == Shape::Rect) {
        if (x < pl.x0 || x >= pl.x1 || y < pl.y0 || y >= pl.y1) return false;
    } else {
        // The ellipse that just fits the rectangle: the upper pond's bounds 1238, 502, 1350, 562
        // give the centre (1294, 532) and the radii 56 and 30.
        const Ellipse e{(pl.x0 + pl.x1) * 0.5f, (pl.y0 + pl.y1) * 0.5f, (pl.x1 - pl.x0) * 0.5f,
                        (pl.y1 - pl.y0) * 0.5f};
        if (!e.Contains(x, y)) return false;
    }
    switch (pl.only) {
    case Only::All:
        return true;
    case Only::StreamCells:
        return terrain == Terrain::Stream;
    case Only::SeaCells:
        return terrain == Terrain::DeepSea || terrain == Terrain::Shallows;
    case Only::PierCells:
        // Asks the geometry, since no terrain kind stands for a pier: the cells below it are sea
        // or sand.
        return OnPier(x, y);
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------

Terrain TerrainAt(int32_t xi, int32_t yi) {
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    // The outer 16 pixels, two cells, are border whatever the coast does. BuildCellWords blocks
    // the same two rows and columns.
    if (xi < 16 || yi < 16 || xi >= 2032 || yi >= 2032) return Terrain::Border;
    const float inland = InlandDistance(x, y);
    // The tests run from the strongest claim to the weakest, and the first match wins. Everything
    // beyond the coast ends here, so a stream line drawn on into the sea has no effect there.
    if (inland < 0) return inland > -16 ? Terrain::Shallows : Terrain::DeepSea;
    if (kLakeDeep.Contains(x, y)) return Terrain::LakeDeep;
    if (kLake.Contains(x, y)) return Terrain::LakeRim;
    if (kUpperPond.Contains(x, y)) return Terrain::PondBed;
    if (kFrogPond.Contains(x, y)) return Terrain::Stream;
    // Streams come before sand, otherwise the beach would cut them off short of the sea.
    if (DistanceToPolyline(kNorthStream, x, y) < kNorthStream.halfWidth ||
        DistanceToPolyline(kSouthStream, x, y) < kSouthStream.halfWidth ||
        DistanceToPolyline(kOverflow, x, y) < kOverflow.halfWidth)
        return Terrain::Stream;
    const float east = EastCoast(y) - x;
    // The beach is 56 pixels deep on the east coast but 20 on the others. At y 1350 the coast is
    // at about 1700, so sand starts near x 1644.
    if (east < 56 || inland < 20 || InSouthEastBeach(x, y)) return Terrain::Sand;
    if (InDirt(x, y)) return Terrain::Dirt;
    if (kCanopy.Contains(x, y)) return Terrain::Shade;
    return Terrain::Grass;
}

// One list for the whole run, in the order of MakePlaces, which its users rely on for overlaps.
const std::vector<Place>& Places() {
    static const std::vector<Place> places = MakePlaces();
    return places;
}

// Works in two passes: the terrain fills every cell, then the places change single fields. The
// literals 253 and 255 below assume a map of 256 cells across.
std::vector<uint32_t> BuildCellWords() {
    std::vector<uint32_t> words(kMapCellCount, 0);
    std::vector<Terrain> terrain(kMapCellCount);
    for (int32_t row = 0; row < kMapCellsAcross; ++row) {
        for (int32_t column = 0; column < kMapCellsAcross; ++column) {
            const int32_t i = row * kMapCellsAcross + column;
            // Sampled at the cell's centre, like the places, so anything narrower than a cell can
            // slip between two samples.
            const Terrain t = TerrainAt(column * 8 + 4, row * 8 + 4);
            // Kept for the second pass: the filters for stream and sea cells must see the natural
            // terrain, not the ground an earlier place has stamped.
            terrain[i] = t;
            MapCell cell;
            cell.groundType = GroundOf(t);
            const bool edge = row < 2 || column < 2 || row > 253 || column > 253;
            cell.blocked =
                edge || t == Terrain::Border || TreeBlocks(column * 8 + 4.0f, row * 8 + 4.0f) ? 1
                                                                                              : 0;
            words[i] = MapCell::Pack(cell);
        }
    }
    for (const Place& pl : Places()) {
        // A rough range of cells, clamped to the map, which may hold one too many; CellInPlace
        // makes the exact choice. For x1 = 1088 the last column is 1095 / 8 = 136, whose centre
        // 1092 is then turned down.
        const int32_t c0 = std::max(0, pl.x0 / 8), c1 = std::min(255, (pl.x1 + 7) / 8);
        const int32_t r0 = std::max(0, pl.y0 / 8), r1 = std::min(255, (pl.y1 + 7) / 8);
        for (int32_t row = r0; row <= r1; ++row) {
            for (int32_t column = c0; column <= c1; ++column) {
                const int32_t i = row * kMapCellsAcross + column;
                if (!CellInPlace(pl, row, column, terrain[i])) continue;
                // Unpacks, changes and packs again, so that fields set by earlier places survive
                // wherever this one has -1.
                MapCell cell = MapCell::Unpack(words[i]);
                if (pl.zoneA >= 0) cell.zoneA = pl.zoneA;
                if (pl.zoneB >= 0) cell.zoneB = pl.zoneB;
                if (pl.zoneC >= 0) cell.zoneC = pl.zoneC;
                // The test is >= 0 and not > 0, because 0 is a real value here: the pier decks use
                // it to take the water away.
                if (pl.ground >= 0) cell.groundType = pl.ground;
                if (pl.blocked >= 0) cell.blocked = static_cast<uint8_t>(pl.blocked);
                words[i] = MapCell::Pack(cell);
            }
        }
    }
    return words;
}

std::vector<mwkPoint> Waypoints() {
    // The camp, the kitchen, the tree's meadow, the beach and the research corner.
    return {{1000, 1100}, {620, 960}, {1000, 520}, {1600, 1150}, {150, 930}};
}

// ---------------------------------------------------------------------------------------------
// The painting.

namespace {

// Two noises shape every kind: n, with cells of 64 pixels, blends two base colours into broad
// patches, and fine, with cells of 3, varies the brightness as grain. Both depend on the position
// alone, so rows painted by different threads fit together.
Rgba TerrainColour(Terrain t, float x, float y) {
    const float n = FractalNoise(x, y, 64, 21);
    const float fine = ValueNoise(x, y, 3, 22);
    switch (t) {
    case Terrain::Border:
    case Terrain::DeepSea: {
        // Slanting bands of waves; the large noise shifts the phase by up to 6 radians, about one
        // full wave, which bends the bands.
        const float wave = 0.5f + 0.5f * std::sin((x * 0.05f + y * 0.11f) + n * 6.0f);
        return Shade(Mix(Rgba(22, 74, 140), Rgba(34, 98, 168), n), 0.92f + 0.1f * wave);
    }
    case Terrain::Shallows:
        return Shade(Mix(Rgba(70, 160, 190), Rgba(96, 186, 200), n), 0.95f + 0.08f * fine);
    case Terrain::Sand:
        return Shade(Mix(Rgba(222, 202, 146), Rgba(236, 218, 168), n), 0.94f + 0.1f * fine);
    case Terrain::Dirt:
        return Shade(Mix(Rgba(142, 104, 66), Rgba(164, 124, 82), n), 0.9f + 0.15f * fine);
    case Terrain::Grass: {
        const Rgba g = Mix(Rgba(74, 134, 54), Rgba(108, 160, 66), n);
        return Shade(g, 0.9f + 0.16f * fine);
    }
    case Terrain::Shade:
        return Shade(Mix(Rgba(46, 92, 42), Rgba(64, 110, 50), n), 0.9f + 0.14f * fine);
    case Terrain::Stream:
        return Shade(Mix(Rgba(64, 130, 180), Rgba(84, 150, 196), n), 0.94f + 0.1f * fine);
    case Terrain::LakeRim:
        return Shade(Mix(Rgba(84, 132, 150), Rgba(100, 150, 160), n), 0.95f + 0.08f * fine);
    case Terrain::LakeDeep:
        return Shade(Mix(Rgba(52, 96, 124), Rgba(64, 110, 136), n), 0.95f + 0.08f * fine);
    case Terrain::PondBed:
        return Shade(Mix(Rgba(118, 104, 72), Rgba(132, 118, 84), n), 0.92f + 0.1f * fine);
    }
    // A glaring magenta for a terrain value without a case of its own.
    return Rgba(255, 0, 255);
}

// Decides where PaintTerrainRows draws a bank. The border counts as water because it is painted
// like the sea; the pond bed does not, so a stream gets a bank line where it meets the pond.
bool IsWater(Terrain t) {
    return t == Terrain::DeepSea || t == Terrain::Shallows || t == Terrain::Stream ||
           t == Terrain::LakeRim || t == Terrain::LakeDeep || t == Terrain::Border;
}

// Trodden paths between the places the villagers use most; only painted, the ground stays.
const Polyline kPaths[] = {
    {{{1064, 1052}, {1070, 1136}}, 6},
    {{{1030, 1030}, {860, 1010}, {700, 1040}, {608, 1052}}, 6},
    {{{512, 1040}, {460, 1010}}, 5},
    {{{420, 968}, {300, 900}, {200, 884}}, 5},
    {{{1060, 984}, {1040, 760}, {1010, 600}, {1000, 460}}, 6},
    {{{1096, 1030}, {1300, 1080}, {1500, 1180}, {1630, 1270}}, 6},
    {{{1500, 1180}, {1560, 1380}, {1620, 1520}}, 5},
    {{{1090, 1200}, {1200, 1230}, {1340, 1250}}, 5},
    {{{700, 1040}, {520, 1300}, {430, 1600}, {380, 1790}}, 6},
    {{{1000, 1200}, {960, 1180}}, 5},
    {{{200, 884}, {150, 1080}, {120, 1300}}, 5},
    {{{1000, 460}, {1200, 430}, {1420, 300}}, 5},
    {{{420, 968}, {380, 700}, {260, 420}, {150, 290}}, 5},
};

// Paints the rows from y0 up to but not including y1. It looks at neighbours through TerrainAt and
// never reads the canvas, which is what lets several threads run it on different rows.
void PaintTerrainRows(Canvas& c, int32_t y0, int32_t y1) {
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = 0; x < c.Width(); ++x) {
            const Terrain t = TerrainAt(x, y);
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            Rgba col = TerrainColour(t, fx, fy);
            if (t == Terrain::Grass || t == Terrain::Shade) {
                // The tree's shade fades out at its rim.
                const float r =
                    kCanopy.Radial(fx, fy) + (ValueNoise(fx, fy, 40, 23) - 0.5f) * 0.12f;
                // Full shade up to radius 0.86 and none from 1.08 on; 0.97 gives 0.11 / 0.22 =
                // 0.5. The noise added to r makes the rim ragged.
                const float shade = std::clamp((1.08f - r) / 0.22f, 0.0f, 1.0f);
                // Starts again from both colours instead of using col, whose choice between grass
                // and shade has a hard edge.
                col = Mix(TerrainColour(Terrain::Grass, fx, fy),
                          TerrainColour(Terrain::Shade, fx, fy), shade);
                // Measured in half widths, so that below 1 means on the path whatever its width.
                // Dividing before taking the minimum lets wide and narrow paths compete fairly
                // where they meet.
                float path = 1e9f;
                for (const Polyline& line : kPaths)
                    path = std::min(path, DistanceToPolyline(line, fx, fy) / line.halfWidth);
                path += (ValueNoise(fx, fy, 9, 24) - 0.5f) * 0.5f;
                // Strength grows from the edge inwards: 0.8 gives 0.2 * 2.5 = 0.5, and from 0.66
                // on it is held at 0.85, so a little grass shows through even in the middle.
                if (path < 1.0f)
                    col =
                        Mix(col, Shade(Rgba(168, 140, 96), 0.9f + 0.2f * ValueNoise(fx, fy, 3, 25)),
                            std::clamp((1.0f - path) * 2.5f, 0.0f, 0.85f));
            }
            // Surf where the sea meets the land, a darker line where water meets its bank.
            if (t == Terrain::Shallows) {
                const float inland = InlandDistance(static_cast<float>(x), static_cast<float>(y));
                // Just the last 4 of the 16 pixels of shallows next to the land become foam.
                if (inland > -4.0f) col = Mix(col, Rgba(236, 244, 246), 0.6f);
            } else if (t == Terrain::Stream || t == Terrain::LakeRim) {
                // Looks 2 pixels each way, which makes the line about 2 pixels thick. Neighbouring
                // shallows are water too, so no bank is drawn across a stream's mouth.
                const bool bank = !IsWater(TerrainAt(x + 2, y)) || !IsWater(TerrainAt(x - 2, y)) ||
                                  !IsWater(TerrainAt(x, y + 2)) || !IsWater(TerrainAt(x, y - 2));
                if (bank) col = Mix(col, Rgba(98, 80, 52), 0.55f);
            } else if (t == Terrain::Grass || t == Terrain::Shade) {
                // Little flowers and tufts in the grass.
                const uint32_t h = Hash32(static_cast<uint32_t>(x) * 7919u + y * 104729u);
                // One pixel in 1024 turns yellow, one in 1024 pink, and about 6 in 256 become
                // darker tufts. The flowers are tested first because their hash values would also
                // pass the tuft test.
                if ((h & 1023u) == 0)
                    col = Rgba(236, 226, 120);
                else if ((h & 1023u) == 1)
                    col = Rgba(232, 150, 170);
                else if ((h & 255u) < 6)
                    col = Shade(col, 0.78f);
            }
            c.Set(x, y, col);
        }
    }
}

// Rows are independent, so they are painted side by side. The land's rows cost many times the
// sea's, so each worker takes the next row in turn rather than a band of its own.
void PaintTerrain(Canvas& c) {
    // hardware_concurrency may answer 0 when it does not know; the clamp then still leaves one
    // worker.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::atomic<int32_t> next{0};
    auto work = [&] {
        // next++ hands out the old value atomically, so each row goes to exactly one worker. A
        // worker stops at the first number beyond the last row.
        for (int32_t y = next++; y < c.Height(); y = next++)
            PaintTerrainRows(c, y, y + 1);
    };
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < count; ++k)
        workers.emplace_back(work);
    // The workers hold references to the canvas, the counter and the lambda on this stack, so they
    // must all have ended before the function returns.
    for (std::thread& t : workers)
        t.join();
}

// A wood's tree from above: its shadow, then a crown of leafy clumps lit from the upper left.
void PaintTree(cairo_t* cr, const Tree& t) {
    // The tree's own seed decides all its details, and the draws below follow in a fixed order: an
    // extra one in the middle would change everything after it.
    Rng rng(t.seed);
    Disc(cr, t.x + 6, t.y + 8, t.r, t.r * 0.7, Rgba(20, 40, 16, 110));
    Disc(cr, t.x, t.y + 4, 4, 6, Rgba(92, 64, 36));
    const Rgba leaf = Mix(Rgba(40, 100, 38), Rgba(62, 130, 48), rng.Unit());
    // Lumps round the crown: outlined first, then filled over, so only the outer edge shows.
    double lx[7], ly[7], lr[7];
    for (int k = 0; k < 7; ++k) {
        // Lumps 0 to 5 stand round a ring 60 degrees apart, give or take 0.3 radians; lump 6 has
        // distance 0 and fills the centre. For a crown of 20 the ring is 9 pixels out and the
        // lumps measure 9 to 11.6.
        const double a = k * 2 * kPi / 6 + rng.Range(-0.3f, 0.3f), d = k == 6 ? 0 : t.r * 0.45;
        lx[k] = t.x + std::cos(a) * d;
        ly[k] = t.y - 7 + std::sin(a) * d * 0.9;
        lr[k] = t.r * rng.Range(0.45f, 0.58f);
    }
    for (int k = 0; k < 7; ++k) {
        // Without a new sub-path cairo would join each arc to the one before with a straight line,
        // and the stroke would show it.
        cairo_new_sub_path(cr);
        cairo_arc(cr, lx[k], ly[k], lr[k], 0, 2 * kPi);
    }
    SetColour(cr, Shade(leaf, 0.45f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < 7; ++k) {
        cairo_arc(cr, lx[k], ly[k], lr[k], 0, 2 * kPi);
        Shaded(cr, lx[k], ly[k], lr[k], Shade(leaf, rng.Range(0.9f, 1.1f)), 0);
    }
    for (int k = 0; k < 8; ++k) {
        const float a = rng.Range(0, 2 * kPi), d = rng.Range(0, t.r * 0.7f);
        Leaf(cr, t.x + std::cos(a) * d, t.y - 7 + std::sin(a) * d, t.r * 0.3, rng.Range(0, 2 * kPi),
             t.r * 0.1, Shade(leaf, 1.3f), 0);
    }
}

// Shadow, deck, plank seams, then posts on both sides. The segment must have a length, as the
// direction is divided by it.
void PaintPier(Canvas& c, const Segment& s) {
    const Rgba wood(138, 100, 60), dark(90, 62, 36);
    c.Line(s.a.x + 3, s.a.y + 5, s.b.x + 3, s.b.y + 5, s.halfWidth * 2, Rgba(10, 30, 60, 90));
    c.Line(s.a.x, s.a.y, s.b.x, s.b.y, s.halfWidth * 2, wood);
    const float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // (ux, uy) points along the deck and (nx, ny) across it. The north pier runs 160 by -36, a
    // length of 164, so d takes 18 seams and 4 pairs of posts.
    const float ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    for (float d = 6; d < len; d += 9) {
        const float px = s.a.x + ux * d, py = s.a.y + uy * d;
        c.Line(px - nx * s.halfWidth, py - ny * s.halfWidth, px + nx * s.halfWidth,
               py + ny * s.halfWidth, 1.2f, dark);
    }
    for (float d = 10; d < len; d += 40) {
        const float px = s.a.x + ux * d, py = s.a.y + uy * d;
        c.FillEllipse(px - nx * (s.halfWidth + 2), py - ny * (s.halfWidth + 2), 3, 3, dark);
        c.FillEllipse(px + nx * (s.halfWidth + 2), py + ny * (s.halfWidth + 2), 3, 3, dark);
    }
}

// A flattened stone in three layers: a shadow to the lower right, the body, and a light spot to
// the upper left, so the light matches that on the trees.
void Stone(Canvas& c, float x, float y, float r, Rgba col) {
    c.FillEllipse(x + 2, y + 3, r, r * 0.8f, Rgba(0, 0, 0, 70));
    c.FillEllipse(x, y, r, r * 0.8f, col);
    c.FillEllipse(x - r * 0.3f, y - r * 0.3f, r * 0.4f, r * 0.3f, WithAlpha(Shade(col, 1.3f), 170));
}

// Draws the kinds that need only the canvas's own operations; the rest wait for PaintPlaceShape.
// Some cases follow the place's rectangle, others use fixed island coordinates, and those do not
// move when the entry in MakePlaces does.
void PaintPlace(Canvas& c, const Place& pl) {
    const float x0 = pl.x0, y0 = pl.y0, x1 = pl.x1, y1 = pl.y1;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = x1 - x0, h = y1 - y0;
    // The name is the seed: a place keeps its scatter when others are added or moved, but renaming
    // it gives it a different one.
    Rng rng(HashString(pl.name));
    const Rgba wood(132, 94, 56), darkWood(88, 60, 34), grey(128, 128, 124);
    switch (pl.paint) {
    case Paint::None:
    case Paint::Table:
    case Paint::SoapShelf:
    case Paint::ResearchTable:
    case Paint::ToolRack:
    case Paint::Crates:
    case Paint::Flowers:
    case Paint::Mausoleum:
    case Paint::Statue:
    case Paint::LeiPosts:
    case Paint::Herbs:
    case Paint::Pot:
    case Paint::LowWell:
    case Paint::WaterJars:
    case Paint::SaltJars:
        break; // drawn with the shapes below
    // Fixed coordinates, centred on x 1069 although the rectangle's middle is 1064. Fourteen
    // stones close the ring around the ashes.
    case Paint::FirePit: {
        c.FillEllipse(1069, 1016, 30, 22, Rgba(60, 52, 46));
        c.FillEllipse(1069, 1016, 20, 14, Rgba(34, 30, 28));
        for (int k = 0; k < 14; ++k) {
            const float a = k * 2 * kPi / 14;
            Stone(c, 1069 + std::cos(a) * 32, 1016 + std::sin(a) * 24, 6, Shade(grey, 0.9f));
        }
        c.Line(1056, 1010, 1082, 1022, 4, darkWood);
        c.Line(1058, 1024, 1080, 1008, 4, darkWood);
        break;
    }
    case Paint::BlackRocks:
        for (int k = 0; k < 4; ++k)
            Stone(c, x0 + 6 + k * 7, y0 + 8 + (k % 2) * 8, 6, Rgba(50, 46, 44));
        break;
    case Paint::WoodPile:
        // Rows of 4, 3 and 2 logs, each 9 pixels higher and 5 further right, so that a log rests
        // between two below it. The lower rows come first and the upper ones overlap them.
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 4 - row; ++k) {
                const float lx = x0 + 8 + k * 11 + row * 5, ly = y1 - 8 - row * 9;
                c.Line(lx - 4, ly, lx + 8, ly, 8, wood);
                c.FillEllipse(lx + 8, ly, 4, 4, Rgba(196, 160, 110));
            }
        break;
    case Paint::DryGrass:
        for (int k = 0; k < 40; ++k) {
            const float gx = rng.Range(x0 + 2, x1 - 2), gy = rng.Range(y0 + 8, y1);
            c.Line(gx, gy, gx + rng.Range(-4, 4), gy - rng.Range(6, 12), 1.5f,
                   Mix(Rgba(200, 176, 96), Rgba(222, 200, 120), rng.Unit()));
        }
        break;
    case Paint::FoodBin:
        c.FillRect(1086, 1141, 1142, 1179, Rgba(0, 0, 0, 70));
        c.FillRect(1084, 1137, 1138, 1175, wood);
        c.FrameRect(1084, 1137, 1138, 1175, 2, darkWood);
        c.Line(1084, 1150, 1138, 1150, 1.5f, darkWood);
        c.Line(1084, 1162, 1138, 1162, 1.5f, darkWood);
        break;
    case Paint::Logs:
        c.FillEllipse(cx, cy, w * 0.32f, h * 0.3f, Rgba(150, 120, 80, 120));
        for (int k = 0; k < 5; ++k) {
            // From 0.15 to 0.85 of a half turn; as y grows downwards, the logs curve round the
            // south side and leave the north open.
            const float a = kPi * (0.15f + 0.7f * k / 4.0f);
            const float lx = cx + std::cos(a) * w * 0.36f, ly = cy + std::sin(a) * h * 0.36f;
            c.Line(lx - 10, ly, lx + 10, ly, 7, wood);
        }
        // The middle of the "story teller" place, again as fixed numbers.
        Stone(c, 920, 1176, 8, grey);
        break;
    case Paint::Puddle:
        c.FillEllipse(cx, cy, w * 0.42f, h * 0.36f, Rgba(100, 84, 58, 150));
        break;
    case Paint::Vines:
        for (int k = 0; k < 7; ++k) {
            const float vx = x0 + 4 + k * (w - 8) / 6;
            c.Line(vx, y1 - 2, vx + rng.Range(-6, 6), y0 + 4, 3, Rgba(70, 120, 50));
            c.FillEllipse(vx + rng.Range(-4, 4), rng.Range(y0 + 6, y1 - 6), 4, 3,
                          Rgba(100, 150, 60));
        }
        break;
    case Paint::Stones:
        for (int k = 0; k < 5; ++k)
            Stone(c, x0 + 5 + (k % 3) * 8, y0 + 8 + (k / 3) * 12, 5, grey);
        break;
    case Paint::Bushes: {
        // Corner points rather than centres: the crown is drawn 10 pixels to the right of and
        // below each.
        const float pts[7][2] = {{113, 1341}, {97, 1321},  {143, 1311}, {113, 1375},
                                 {88, 1355},  {145, 1399}, {117, 1344}};
        for (const auto& q : pts) {
            c.FillEllipse(q[0] + 12, q[1] + 14, 16, 12, Rgba(0, 0, 0, 60));
            c.FillEllipse(q[0] + 10, q[1] + 10, 16, 13, Rgba(40, 96, 40));
            c.FillEllipse(q[0] + 6, q[1] + 6, 8, 6, Rgba(60, 120, 50));
        }
        break;
    }
    case Paint::Stalks:
        for (int k = 0; k < 16; ++k) {
            const float sx = x0 + 3 + k * 3.2f;
            c.Line(sx, y1 - 4, sx + rng.Range(-3, 3), y0 + rng.Range(2, 14), 2, Rgba(176, 150, 90));
        }
        break;
    case Paint::FruitPit:
        c.FillEllipse(330, 1848, 88, 40, Rgba(112, 88, 60));
        c.FillEllipse(330, 1848, 78, 32, Rgba(96, 74, 50));
        // Shifted by (10, 8), these fall inside the four "pit hole" places: the first becomes
        // (359, 1838), within 344 to 368 and 1832 to 1848. Moving a hole means changing both
        // lists.
        for (const auto& q : {Pt{349, 1830}, Pt{381, 1848}, Pt{305, 1864}, Pt{272, 1849}})
            c.FillEllipse(q.x + 10, q.y + 8, 11, 8, Rgba(50, 38, 28));
        break;
    case Paint::LeafPile:
        for (int k = 0; k < 5; ++k)
            c.FillEllipse(cx + rng.Range(-8, 8), cy + rng.Range(-8, 8), 10, 5, Rgba(70, 150, 60));
        break;
    case Paint::FruitTree:
        c.FillEllipse(cx + 5, cy + 8, 22, 14, Rgba(0, 0, 0, 70));
        c.FillEllipse(cx, cy + 6, 4, 8, Rgba(92, 64, 36));
        c.FillEllipse(cx, cy - 6, 20, 16, Rgba(50, 120, 44));
        for (int k = 0; k < 6; ++k)
            c.FillEllipse(cx + rng.Range(-14, 14), cy - 6 + rng.Range(-10, 10), 3, 3,
                          Rgba(230, 170, 40));
        break;
    case Paint::Rubble:
        for (int k = 0; k < 7; ++k)
            Stone(c, rng.Range(x0 + 5, x1 - 5), rng.Range(y0 + 5, y1 - 5), rng.Range(3, 6),
                  Shade(grey, rng.Range(0.7f, 1.0f)));
        break;
    case Paint::FlatStone:
        Stone(c, cx, cy, std::min(w, h) * 0.45f, Rgba(146, 142, 134));
        break;
    case Paint::Roots:
        c.FillEllipse(1000, 400, 50, 26, Rgba(0, 0, 0, 60));
        c.FillEllipse(1000, 396, 44, 22, Rgba(98, 70, 44));
        for (int k = 0; k < 6; ++k) {
            // The same fan as the logs, from 0.1 to 0.9 of a half turn, so the roots spread to the
            // south, in front of the trunk.
            const float a = kPi * (0.1f + 0.8f * k / 5.0f);
            c.Line(1000, 404, 1000 + std::cos(a) * 62, 404 + std::sin(a) * 26, 6,
                   Rgba(104, 76, 48));
        }
        break;
    case Paint::Debris:
        for (int k = 0; k < 10; ++k) {
            const float dx = rng.Range(x0, x1), dy = rng.Range(y0, y1);
            c.Line(dx - 8, dy, dx + 8, dy + rng.Range(-6, 6), 3, darkWood);
        }
        break;
    case Paint::KeystoneHole:
        c.FillEllipse(cx + 4, cy - 6, 12, 9, Rgba(40, 34, 30));
        break;
    case Paint::MossRocks: {
        const float pts[5][2] = {{813, 984}, {870, 982}, {838, 1012}, {792, 1047}, {853, 1048}};
        for (const auto& q : pts) {
            Stone(c, q[0] + 16, q[1] + 12, 14, Rgba(120, 118, 110));
            c.Line(q[0] + 6, q[1] + 6, q[0] + 26, q[1] + 16, 3, darkWood);
        }
        break;
    }
    case Paint::BeachRocks:
        for (int k = 0; k < 4; ++k)
            Stone(c, x0 + 10 + k * 12, y0 + 16 + (k % 2) * 16, 8, Rgba(140, 132, 120));
        break;
    case Paint::FlatRock:
        Stone(c, 1386, 1262, 26, Rgba(150, 146, 138));
        break;
    case Paint::FishBones:
        c.Line(x0 + 4, cy, x1 - 8, cy, 3, Rgba(236, 232, 220));
        // Ribs every 6 pixels; they stop 10 short of the right end, where the tail's triangle
        // begins.
        for (float bx = x0 + 10; bx < x1 - 10; bx += 6)
            c.Line(bx, cy - 10, bx + 2, cy + 10, 2, Rgba(236, 232, 220));
        c.FillTriangle(x1 - 10, cy, x1, cy - 8, x1, cy + 8, Rgba(236, 232, 220));
        break;
    case Paint::TidePool:
        c.FillEllipse(cx, cy, w * 0.5f, h * 0.42f, Rgba(80, 160, 186));
        for (int k = 0; k < 5; ++k)
            Stone(c, cx + std::cos(k * 1.3f) * w * 0.5f, cy + std::sin(k * 1.3f) * h * 0.42f, 4,
                  grey);
        break;
    case Paint::FluteGarden:
        for (int k = 0; k < 22; ++k) {
            const float fx = rng.Range(x0 + 8, x1 - 8), fy = rng.Range(y0 + 20, y1 - 4);
            c.Line(fx, fy, fx, fy - rng.Range(14, 24), 4, Rgba(170, 140, 90));
            c.FillEllipse(fx, fy, 4, 2, Rgba(0, 0, 0, 60));
        }
        break;
    case Paint::Marker:
        Stone(c, cx, cy, 5, grey);
        break;
    }
}

// The places drawn as shapes: tables with their things, shelves and racks, beds of herbs and
// flowers, the mausoleum and the fish statue.
void PaintPlaceShape(cairo_t* cr, const Place& pl) {
    // The second pass, with cairo, on top of everything PaintPlace has drawn. Kinds already
    // finished there fall through to the default and add nothing.
    const double x0 = pl.x0, y0 = pl.y0, x1 = pl.x1, y1 = pl.y1;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = x1 - x0;
    Rng rng(HashString(pl.name));
    const Rgba wood(140, 100, 60), stone(156, 150, 140);
    // A table top with its shadow and a seam every 6 pixels. The ingredient table, y 970 to 1002,
    // gets seams at 976, 982, 988 and 994.
    auto table = [&](double tx0, double ty0, double tx1, double ty1) {
        RoundedRectPath(cr, tx0 + 3, ty0 + 5, tx1 + 3, ty1 + 5, 3);
        Fill(cr, Rgba(0, 0, 0, 70));
        RoundedRectPath(cr, tx0, ty0, tx1, ty1, 3);
        Shaded(cr, (tx0 + tx1) / 2, (ty0 + ty1) / 2, (tx1 - tx0) / 2, wood, 1.5);
        for (double y = ty0 + 6; y < ty1 - 2; y += 6)
            Line(cr, tx0 + 2, y, tx1 - 2, y, 0.8, Rgba(100, 70, 40, 160));
    };
    switch (pl.paint) {
    case Paint::Table: // the ingredient table: bowls of herbs
        table(380, 970, 456, 1002);
        for (int k = 0; k < 3; ++k) {
            Ball(cr, 394 + k * 24, 984, 8, 6, Rgba(170, 110, 70), 1);
            Disc(cr, 394 + k * 24, 982, 5, 3,
                 k == 0   ? Rgba(190, 70, 50)
                 : k == 1 ? Rgba(90, 160, 70)
                          : Rgba(180, 220, 190));
        }
        break;
    case Paint::SoapShelf: // planks on two stones, soap bars on top
        Rock(cr, 388, 904, 7, 6, stone);
        Rock(cr, 428, 904, 7, 6, stone);
        table(380, 884, 436, 900);
        for (int k = 0; k < 4; ++k) {
            RoundedRectPath(cr, 386 + k * 12, 886, 395 + k * 12, 893, 2);
            Shaded(cr, 390 + k * 12, 889, 5, Rgba(240, 236, 220), 0.8);
        }
        break;
    case Paint::ResearchTable: // a long table of stones, bowls and scrolls
        table(48, 808, 196, 850);
        // Stone, bowl and scroll in turn, two of each, 24 pixels apart.
        for (int k = 0; k < 6; ++k) {
            const double x = 60 + k * 24;
            if (k % 3 == 0) {
                Rock(cr, x, 826, 6, 5, stone);
            } else if (k % 3 == 1) {
                Ball(cr, x, 826, 7, 5, Rgba(170, 110, 70), 1);
                Disc(cr, x, 824, 4, 2, Rgba(90, 150, 200));
            } else {
                RoundedRectPath(cr, x - 7, 820, x + 7, 832, 2);
                Shaded(cr, x, 826, 7, Rgba(236, 224, 190), 0.8);
            }
        }
        break;
    case Paint::ToolRack: // a frame of poles with tools hung on it
        for (const double x : {236.0, 284.0})
            Stick(cr, x, 854, x, 888, 4, wood);
        Stick(cr, 234, 860, 286, 860, 3, wood);
        for (int k = 0; k < 4; ++k) {
            const double x = 246 + k * 10;
            Line(cr, x, 861, x, 880, 2, Rgba(110, 80, 50));
            cairo_move_to(cr, x - 3, 878);
            cairo_line_to(cr, x + 3, 878);
            cairo_line_to(cr, x, 886);
            cairo_close_path(cr);
            Fill(cr, Rgba(226, 222, 206));
        }
        break;
    case Paint::Crates: {
        const double pts[3][2] = {{66, 1074}, {92, 1104}, {133, 1129}};
        for (const auto& q : pts) {
            RoundedRectPath(cr, q[0] - 1, q[1] + 1, q[0] + 27, q[1] + 25, 2);
            Fill(cr, Rgba(0, 0, 0, 70));
            RoundedRectPath(cr, q[0] - 4, q[1] - 4, q[0] + 24, q[1] + 22, 2);
            Shaded(cr, q[0] + 10, q[1] + 9, 14, wood, 1.5);
            Line(cr, q[0] - 3, q[1] - 3, q[0] + 23, q[1] + 21, 2, Rgba(100, 70, 40));
            Line(cr, q[0] + 23, q[1] - 3, q[0] - 3, q[1] + 21, 2, Rgba(100, 70, 40));
        }
        break;
    }
    case Paint::Herbs: {
        RoundedRectPath(cr, x0, y0, x1, y1, 4);
        Shaded(cr, cx, cy, w / 2, Rgba(110, 82, 54), 1.2);
        const Rgba leaf = Mix(Rgba(60, 140, 60), Rgba(130, 170, 70), rng.Unit());
        // Two rows of three plants. The leaves of each fan out around straight up, which is minus
        // a quarter turn as y grows downwards, at -0.9, -0.3, 0.3 and 0.9 radians.
        for (int k = 0; k < 6; ++k) {
            const double px = x0 + 7 + (k % 3) * 9, py = y0 + 9 + (k / 3) * 13;
            for (int l = 0; l < 4; ++l)
                Leaf(cr, px, py + 3, 7, -kCairoPi / 2 + (l - 1.5) * 0.6, 2.4,
                     Shade(leaf, 0.9f + 0.1f * l));
        }
        break;
    }
    case Paint::Flowers: {
        RoundedRectPath(cr, x0 + 1, y0 + 2, x1 - 1, y1 - 1, 5);
        Shaded(cr, cx, cy, w / 2, Rgba(110, 84, 56), 1);
        // The remainder of the zone by 3 picks the blend: zone 83 gives 2 and so the full yellow,
        // 84 gives 0 and the red, 85 the colour halfway. Neighbouring beds therefore differ.
        const Rgba petal =
            Mix(Rgba(230, 80, 120), Rgba(240, 200, 60), static_cast<float>(pl.zoneA % 3) / 2);
        Leaf(cr, cx - 6, cy + 6, 9, -2.4, 3, Rgba(60, 140, 60));
        Leaf(cr, cx + 4, cy + 6, 9, -0.7, 3, Rgba(60, 140, 60));
        Flower(cr, cx, cy - 1, 6, petal, Rgba(250, 240, 120));
        Flower(cr, cx - 7, cy + 5, 3.5, petal, Rgba(250, 240, 120));
        Flower(cr, cx + 7, cy + 4, 3.5, petal, Rgba(250, 240, 120));
        break;
    }
    case Paint::Mausoleum: {
        // A stone hall seen from above: thick walls, a colonnade, a tiled floor, the door south.
        RoundedRectPath(cr, 44, 28, 260, 280, 6);
        Fill(cr, Rgba(0, 0, 0, 70));
        cairo_rectangle(cr, 48, 32, 200, 232);
        Fill(cr, Rgba(170, 162, 148));
        // Every second row starts 8 pixels further right, half a tile: row 40 at x 48, row 56 at x
        // 56. Tiles may run past the floor's east edge, and the wall painted next covers them.
        for (int yy = 40; yy < 264; yy += 16)
            for (int xx = 48 + (yy / 16) % 2 * 8; xx < 248; xx += 16) {
                cairo_rectangle(cr, xx + 0.5, yy + 0.5, 15, 15);
                Stroke(cr, Rgba(140, 132, 120), 1);
            }
        // Two rectangles in one path with the even-odd rule fill just the ring between them, which
        // leaves the floor visible.
        cairo_rectangle(cr, 40, 24, 216, 248);
        cairo_rectangle(cr, 48, 32, 200, 232);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Shaded(cr, 148, 148, 120, Rgba(120, 114, 106), 1.5);
        // The context is shared with all the places and trees after this one, so the usual rule
        // has to come back.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int k = 0; k < 6; ++k) {
            Ball(cr, 64 + k * 33, 48, 6, 6, Rgba(196, 190, 176), 1);
            Ball(cr, 64 + k * 33, 248, 6, 6, Rgba(196, 190, 176), 1);
        }
        // Painted over the south wall to open it; this has to follow the wall.
        cairo_rectangle(cr, 128, 262, 40, 12);
        Fill(cr, Rgba(170, 162, 148));
        // Three steps, each 4 pixels further south and 8 wider than the last: 64, 72 and 80, all
        // centred on x 148.
        for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, 116 - k * 4, 272 + k * 4, 64 + k * 8, 4);
            Shaded(cr, 148, 274 + k * 4, 36, Rgba(150, 144, 134), 0.6);
        }
        break;
    }
    case Paint::Statue:
        cairo_rectangle(cr, 1852, 1852, 40, 40);
        Shaded(cr, 1872, 1872, 20, Rgba(140, 134, 124), 1.5);
        // The fish is drawn around its own origin. The restore below takes the shift back, without
        // which later places and trees would land in the wrong spot.
        cairo_save(cr);
        cairo_translate(cr, 1872, 1866);
        cairo_move_to(cr, 16, 0);
        cairo_curve_to(cr, 10, -12, -10, -10, -12, 0);
        cairo_curve_to(cr, -10, 10, 10, 12, 16, 0);
        cairo_close_path(cr);
        Shaded(cr, 0, 0, 14, Rgba(170, 184, 190), 1.2);
        cairo_move_to(cr, -11, 0);
        cairo_line_to(cr, -22, -9);
        cairo_line_to(cr, -22, 9);
        cairo_close_path(cr);
        Shaded(cr, -16, 0, 8, Rgba(150, 166, 174), 1.2);
        Disc(cr, 9, -3, 2, 2, Rgba(40, 40, 50));
        cairo_restore(cr);
        break;
    case Paint::Pot: // the cooking pot on its ring of stones
        Disc(cr, 560, 1054, 32, 10, Rgba(0, 0, 0, 80));
        for (int k = 0; k < 5; ++k)
            Rock(cr, 532 + k * 13, 1058, 6, 5, Rgba(110, 104, 98));
        Ball(cr, 558, 1038, 28, 22, Rgba(80, 74, 70), 1.5);
        EllipsePath(cr, 558, 1030, 22, 9);
        Stroke(cr, Rgba(130, 124, 118), 3);
        Disc(cr, 558, 1030, 20, 7.5, Rgba(30, 26, 24));
        break;
    case Paint::LowWell:
        Ball(cr, cx, cy, 15, 12, Rgba(140, 134, 124), 1.2);
        Disc(cr, cx, cy, 10, 7, Rgba(40, 80, 110));
        Line(cr, cx - 5, cy - 2, cx + 2, cy - 3, 1, Rgba(170, 210, 230, 200));
        break;
    case Paint::WaterJars:
    case Paint::SaltJars: {
        // Both kinds of jar share the drawing and differ in colour only.
        const Rgba jar = pl.paint == Paint::WaterJars ? Rgba(176, 108, 66) : Rgba(150, 152, 176);
        for (int k = 0; k < 3; ++k) {
            const double jx = x0 + 7 + k * 9, jy = y0 + 16 + (k % 2) * 5;
            Disc(cr, jx + 2, jy + 6, 5, 2, Rgba(0, 0, 0, 70));
            Ball(cr, jx, jy, 5, 7, jar, 1);
            Disc(cr, jx, jy - 6, 3, 1.5, Shade(jar, 0.5f));
        }
        break;
    }
    case Paint::LeiPosts:
        for (const double x : {1343.0, 1433.0})
            Stick(cr, x, 1174, x, 1216, 6, wood);
        cairo_move_to(cr, 1343, 1180);
        cairo_curve_to(cr, 1370, 1192, 1406, 1192, 1433, 1180);
        Stroke(cr, Rgba(196, 166, 100), 2.5);
        break;
    default:
        break;
    }
}

// A fixed colour for each number. The mask 0xBF leaves at most 191, so adding 64 lightens a
// channel to 255 at most and never overflows.
Rgba ZoneColour(int32_t zone, uint8_t alpha) {
    const uint32_t h = Hash32(static_cast<uint32_t>(zone) * 2654435761u + 7u);
    return Rgba(static_cast<uint8_t>(64 + (h & 0xBF)), static_cast<uint8_t>(64 + ((h >> 8) & 0xBF)),
                static_cast<uint8_t>(64 + ((h >> 16) & 0xBF)), alpha);
}

} // namespace

// The order is the stacking: the terrain sets every pixel and so must come first, the trees come
// last and may overlap what lies below.
Canvas PaintIsland() {
    Canvas c(kIslandPixels, kIslandPixels);
    PaintTerrain(c);
    PaintPier(c, kNorthPier);
    PaintPier(c, kSouthPier);
    for (const Place& pl : Places())
        PaintPlace(c, pl);
    // One cairo pass for all shapes, as PaintCairo carries the whole picture to a surface and back
    // on each call.
    PaintCairo(c, [](cairo_t* cr) {
        for (const Place& pl : Places())
            PaintPlaceShape(cr, pl);
        for (const Tree& t : Trees())
            PaintTree(cr, t);
    });
    return c;
}

namespace {

// Water along part of a stream, in a canvas whose top-left lies at (ox, oy) on the island.
void PaintWaterAlong(Canvas& c, const Polyline& line, size_t from, size_t to, float widthScale,
                     int32_t ox, int32_t oy, bool stagnant = false) {
    // Draws the segments between the points from and to, both included, moved by the canvas's
    // offset. A to beyond the last point is cut off by the loops.
    const Rgba edge = stagnant ? Rgba(150, 160, 110, 200) : Rgba(170, 214, 236, 200);
    const Rgba water = stagnant ? Rgba(90, 110, 70, 230) : Rgba(70, 140, 200, 230);
    // All edges go first and all water after them, otherwise the rim of each segment would cross
    // the water of the one before at the bends. With half width 12 and scale 1 the strokes are 26
    // and 22 wide, a rim of 2 pixels on each side; at 0.55 they are 15.2 and 11.2.
    for (size_t i = from + 1; i <= to && i < line.points.size(); ++i) {
        const Pt a = line.points[i - 1], b = line.points[i];
        c.Line(a.x - ox, a.y - oy, b.x - ox, b.y - oy, line.halfWidth * 2 * widthScale + 2, edge);
    }
    for (size_t i = from + 1; i <= to && i < line.points.size(); ++i) {
        const Pt a = line.points[i - 1], b = line.points[i];
        c.Line(a.x - ox, a.y - oy, b.x - ox, b.y - oy, line.halfWidth * 2 * widthScale - 2, water);
    }
    // Glints on the water; still water has none.
    if (stagnant) return;
    // Seeded by the stretch alone, so the strong and the reduced picture of the same stretch have
    // their glints at the same points along the stream.
    Rng rng(static_cast<uint64_t>(from * 131 + to));
    for (size_t i = from + 1; i <= to && i < line.points.size(); ++i) {
        const Pt a = line.points[i - 1], b = line.points[i];
        for (int k = 0; k < 4; ++k) {
            const float t = rng.Unit();
            c.Line(a.x + (b.x - a.x) * t - ox - 3, a.y + (b.y - a.y) * t - oy,
                   a.x + (b.x - a.x) * t - ox + 3, a.y + (b.y - a.y) * t - oy, 1.5f,
                   Rgba(230, 246, 255, 200));
        }
    }
}

} // namespace

// Finds the picture's section by its id and paints that stretch in the section's own coordinates.
// Island point (1482, 10) in section 1, whose corner is (1426, 3), becomes (56, 7).
Canvas PaintStreamSection(int32_t imageId) {
    struct Section {
        int32_t id, x, y, w, h;
    };
    // Top-left points as the stream puzzle draws them; sizes cover the part of the stream shown.
    static const Section kSections[] = {
        {eImage_StreamSection1, 1426, 3, 110, 320},
        {eImage_StreamSection1Waterfall, 1520, 309, 390, 230},
        {eImage_StreamSection1Debris, 1420, 270, 100, 60},
        {eImage_StreamSection2Strong, 639, 295, 840, 340},
        {eImage_StreamSection2Reduced, 632, 300, 840, 340},
        {eImage_StreamSection2StrongHole, 600, 551, 64, 52},
        {eImage_StreamSection3Strong, 420, 554, 220, 210},
        {eImage_StreamSection3Reduced, 420, 556, 220, 210},
        {eImage_StreamSection3WeepingWalls, 420, 554, 220, 210},
        {eImage_StreamSection4Strong, 0, 620, 700, 1040},
        {eImage_StreamSection4Reduced, 0, 736, 700, 924},
        {eImage_StreamSection4Stagnant, 0, 736, 700, 924},
    };
    for (const Section& s : kSections) {
        if (s.id != imageId) continue;
        // Starts fully transparent, so the island shows wherever no water is painted.
        Canvas c(s.w, s.h);
        switch (imageId) {
        case eImage_StreamSection1: // the spring down to the debris
            PaintWaterAlong(c, kNorthStream, 0, 3, 1.0f, s.x, s.y);
            break;
        case eImage_StreamSection1Waterfall: // the overflow over the cliff
            PaintWaterAlong(c, kOverflow, 0, kOverflow.points.size() - 1, 1.0f, s.x, s.y);
            break;
        case eImage_StreamSection1Debris: // debris in the water
            // These numbers are already relative to the section's corner; no offset is taken off.
            for (int k = 0; k < 8; ++k)
                c.Line(10.0f + k * 10, 20.0f + (k % 3) * 8, 26.0f + k * 10, 30.0f + (k % 2) * 10, 4,
                       Rgba(96, 70, 44));
            break;
        // From the debris past the upper pond and the frog pond to the keystone's hole.
        case eImage_StreamSection2Strong:
        case eImage_StreamSection2Reduced:
            // The indices count the points of kNorthStream: 3 is the debris at (1462, 300), 12 the
            // hole at (615, 566), 15 the end in the lake. Neighbouring sections share their end
            // point and so join up. A point inserted into the line shifts all of these.
            PaintWaterAlong(c, kNorthStream, 3, 12,
                            imageId == eImage_StreamSection2Strong ? 1.0f : 0.55f, s.x, s.y);
            break;
        case eImage_StreamSection2StrongHole: // the water running away into the empty keystone hole
            c.FillEllipse(28, 24, 22, 16, Rgba(70, 140, 200, 220));
            c.RingEllipse(28, 24, 12, 8, 3, Rgba(220, 240, 255, 220));
            c.FillEllipse(28, 24, 5, 4, Rgba(20, 30, 40, 255));
            break;
        case eImage_StreamSection3Strong:
        case eImage_StreamSection3Reduced:
        case eImage_StreamSection3WeepingWalls: // from the hole down into the lake
            PaintWaterAlong(c, kNorthStream, 12, 15,
                            imageId == eImage_StreamSection3Reduced ? 0.55f : 1.0f, s.x, s.y);
            break;
        default: // section 4, strong, reduced or stagnant: the lake's outflow south and west
            PaintWaterAlong(c, kSouthStream, 0, kSouthStream.points.size() - 1,
                            imageId == eImage_StreamSection4Strong ? 1.0f : 0.55f, s.x, s.y,
                            imageId == eImage_StreamSection4Stagnant);
            break;
        }
        return c;
    }
    // An id that is not in the table gives a small transparent picture instead of a failure.
    return Canvas(32, 32);
}

// One frame of the moving water. Pixels are turned back into island coordinates before the ellipse
// and the ripples are worked out, so the picture fits the painted lake when laid at (ox, oy).
Canvas PaintLakeFrame(int32_t imageId, int32_t frame, int32_t width, int32_t height) {
    const int32_t ox = 455, oy = imageId == eImage_LakeReducedStrip ? 773 : 738;
    // The reduced lake is a smaller ellipse lying a little lower, with its own top edge; the full
    // one uses the same kLake as the terrain.
    const Ellipse lake = imageId == eImage_LakeReducedStrip ? Ellipse{575, 818, 96, 42} : kLake;
    Canvas c(width, height);
    // Multiplied by 6 below, a frame moves the ripple on by 1.26 radians. Five frames make 6.3,
    // almost exactly one full turn, so the motion closes after five.
    const float phase = frame * 0.21f;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const float ix = static_cast<float>(x + ox), iy = static_cast<float>(y + oy);
            const float r = lake.Radial(ix, iy);
            if (r >= 1.0f) continue;
            const float ripple = 0.5f + 0.5f * std::sin(ix * 0.09f + iy * 0.05f + phase * 6.0f);
            Rgba col = Mix(Rgba(60, 120, 170), Rgba(84, 150, 196), ripple * 0.6f);
            // A light rim: nothing at 0.9, a share of 0.4 at 0.95 and nearly 0.8 at the edge.
            if (r > 0.9f) col = Mix(col, Rgba(200, 230, 240), (r - 0.9f) * 8.0f);
            // The alpha is 235 in the middle and falls to 0 over the last twelfth of the radius;
            // at 0.95 it is 0.6 of that, about 141. This melts the water into the painted shore.
            c.Set(x, y,
                  WithAlpha(col, static_cast<uint8_t>(std::min(1.0f, (1.0f - r) * 12.0f) * 235)));
        }
    }
    return c;
}

// A picture for checking the map: it unpacks the finished words rather than asking the places, so
// it shows what overlaps really left behind. The vector needs a word for every cell.
Canvas PaintZonePreview(const std::vector<uint32_t>& words) {
    Canvas c(kIslandPixels, kIslandPixels);
    std::map<int32_t, std::vector<int32_t>> zoneCells, hotspotCells;
    for (int32_t i = 0; i < kMapCellCount; ++i) {
        const MapCell cell = MapCell::Unpack(words[i]);
        const int32_t x = (i % kMapCellsAcross) * 8, y = (i / kMapCellsAcross) * 8;
        Rgba col;
        switch (cell.groundType) {
        case eGroundDeepWater:
            col = Rgba(30, 70, 140);
            break;
        case eGroundWading:
            col = Rgba(90, 160, 200);
            break;
        case eGroundRaisesEffects:
            col = Rgba(220, 200, 150);
            break;
        case eGroundNoSplash:
            col = Rgba(70, 110, 60);
            break;
        case 6:
            col = Rgba(170, 140, 200);
            break;
        default:
            col = Rgba(110, 160, 90);
        }
        // Zone 0 means no zone here and for the other two fields. A quarter of the ground's colour
        // stays visible below the zone's, and blocked cells are darkened on top.
        if (cell.zoneA) col = Mix(col, ZoneColour(cell.zoneA, 255), 0.75f);
        if (cell.blocked) col = Mix(col, Rgba(30, 30, 30), 0.6f);
        c.FillRect(x, y, x + 8, y + 8, col);
        // Leaves a rim of one pixel, so the colour underneath can still be seen.
        if (cell.zoneC) c.FillRect(x + 1, y + 1, x + 7, y + 7, Rgba(230, 20, 20));
        if (cell.zoneA) zoneCells[cell.zoneA].push_back(i);
        if (cell.zoneB) hotspotCells[cell.zoneB].push_back(i);
    }
    // Hotspot outlines: a white edge wherever zone B changes.
    for (int32_t i = 0; i < kMapCellCount; ++i) {
        const int32_t column = i % kMapCellsAcross, row = i / kMapCellsAcross;
        const int32_t b = MapCell::Unpack(words[i]).zoneB;
        if (!b) continue;
        const int32_t x = column * 8, y = row * 8;
        auto other = [&](int32_t r, int32_t col) {
            // The map's edge counts as a change, which closes the outline there and keeps the
            // index within the words.
            if (r < 0 || col < 0 || r > 255 || col > 255) return true;
            return MapCell::Unpack(words[r * kMapCellsAcross + col]).zoneB != b;
        };
        const Rgba edge(255, 255, 255);
        if (other(row - 1, column)) c.FillRect(x, y, x + 8, y + 1, edge);
        if (other(row + 1, column)) c.FillRect(x, y + 7, x + 8, y + 8, edge);
        if (other(row, column - 1)) c.FillRect(x, y, x + 1, y + 8, edge);
        if (other(row, column + 1)) c.FillRect(x + 7, y, x + 8, y + 8, edge);
    }
    TextRenderer text;
    // A label is a letter and a number: "B12" for hotspot 12, "A3" for zone 3.
    auto label = [&](const std::vector<int32_t>& cells, char letter, int32_t number, Rgba col,
                     int32_t dy) {
        std::string s(1, letter);
        s += std::to_string(number);
        // Puts the label at the mean of the cell centres; a zone in several parts may have it
        // between them. The division is fine because a list exists only once it has received a
        // cell.
        long sx = 0, sy = 0;
        for (int32_t i : cells) {
            sx += (i % kMapCellsAcross) * 8 + 4;
            sy += (i / kMapCellsAcross) * 8 + 4;
        }
        const int32_t x = static_cast<int32_t>(sx / static_cast<long>(cells.size()));
        const int32_t y = static_cast<int32_t>(sy / static_cast<long>(cells.size()));
        const int32_t w = text.Measure(Face::SansBold, 13, s);
        c.BlendRect(x - w / 2 - 2, y - 10 + dy, x + w / 2 + 2, y + 4 + dy, Rgba(0, 0, 0, 150));
        text.Draw(c, Face::SansBold, 13, x - w / 2, y + 2 + dy, s, col);
    };
    // Hotspot 71, the sea's, keeps its outline but gets no label. These labels sit 12 pixels
    // lower, so that B and A stay readable where a zone and a hotspot have the same centre.
    for (const auto& [b, cells] : hotspotCells)
        if (b != 71) label(cells, 'B', b, Rgba(255, 255, 255), 12);
    for (const auto& [a, cells] : zoneCells)
        label(cells, 'A', a, Rgba(255, 240, 120), 0);
    return c;
}

} // namespace datagen
