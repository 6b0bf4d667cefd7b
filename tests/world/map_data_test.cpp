// The island map the build generates (assets/cmap.dat): every place the code sends villagers to
// exists near where the code expects it and can be reached, the areas that must stay open are
// open, and the ground types that have rules lie where those rules are used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datagen_test_data.h"
#include "engine/mwk_config.h"
#include "map_test_util.h"
#include "world/collision_map.h"
#include "world/path_finder.h"

namespace {

// A half-open rectangle that two tests read in different ways: ScriptPointsAreOpenGround samples
// it every 4 pixels from its top-left corner, and PlacesAndScriptPointsCanBeReachedFromTheCamp
// uses its centre alone. A 1 × 1 box is a single fixed point, since b.w / 2 is then 0.
struct Box {
    int32_t x, y, w, h; // [x, x + w) × [y, y + h), island pixels
    // Also chooses the flood the box is tested against: true means it must be reached without
    // entering water, false means it may be reached through water.
    bool children;      // walked by children, who may not enter deep water
    // Serves failure messages only, so several boxes may share one label; the coordinates in the
    // message tell them apart.
    const char* what;
};

// Points the scripts walk to, written as the scripts write them: (x + rnd(w), y + rnd(h)).
const Box kScriptPoints[] = {
    {1353, 654, 12, 12, true, "running away"},
    {1365, 1056, 12, 12, true, "running away"},
    {1141, 1344, 12, 12, true, "running away"},
    {453, 949, 12, 12, true, "running away"},
    {927, 623, 12, 12, true, "running away"},
    {434, 1446, 46, 18, false, "laundry"},
    {404, 1474, 34, 22, false, "laundry"},
    {257, 1563, 34, 22, false, "laundry"},
    {170, 1586, 46, 18, false, "laundry"},
    {1080, 1001, 3, 3, false, "laundry drying"},
    {1530, 1084, 46, 34, false, "exercise circuit"},
    {1582, 1391, 44, 58, false, "exercise circuit"},
    {1593, 1542, 26, 24, false, "exercise circuit"},
    {1247, 1586, 54, 12, false, "exercise circuit"},
    {1048, 1813, 54, 52, false, "exercise circuit"},
    {540, 1777, 78, 36, false, "exercise circuit"},
    {398, 1476, 60, 36, false, "exercise circuit"},
    {1203, 1009, 82, 34, false, "lifting"},
    {1355, 563, 56, 34, false, "lifting"},
    {1180, 1287, 42, 32, false, "worried about food"},
    {1060, 1290, 42, 32, false, "worried about food"},
    {842, 738, 130, 260, false, "unsure what to do"},
    {963, 1074, 100, 62, false, "unsure what to do"},
    {224, 1407, 34, 24, false, "relaxing"},
    {756, 520, 48, 26, false, "relaxing"},
    {1797, 776, 46, 24, false, "relaxing"},
    {1479, 561, 50, 36, false, "relaxing"},
    {1256, 679, 212, 182, false, "watching the clouds"},
    {1623, 883, 24, 20, false, "beach"},
    {1566, 978, 20, 22, false, "beach"},
    {1544, 1131, 38, 38, false, "beach"},
    {1603, 1333, 34, 34, false, "beach"},
    {1634, 1419, 26, 32, false, "beach"},
    {1593, 1525, 12, 12, false, "beach"},
    {1657, 1586, 12, 12, false, "beach"},
    {1486, 1565, 12, 12, false, "beach"},
    {1334, 1616, 12, 12, false, "beach"},
    {1668, 1457, 12, 12, false, "beach"},
    {1646, 1339, 12, 42, false, "beach"},
    {917, 1068, 102, 122, true, "dancing"},
    {1009, 963, 74, 46, true, "dancing"},
    {1120, 996, 46, 116, true, "dancing"},
    {948, 952, 32, 32, true, "running around"},
    {757, 965, 30, 32, true, "running around"},
    {715, 1064, 30, 32, true, "running around"},
    {932, 1197, 34, 36, true, "running around"},
    {1052, 1064, 36, 36, true, "running around"},
    {986, 1003, 36, 38, true, "running around"},
    {1168, 1074, 36, 36, true, "running around"},
    {1273, 985, 38, 40, true, "running around"},
    {1315, 1075, 32, 34, true, "running around"},
    {1257, 1063, 12, 12, true, "running around"},
    {1268, 1241, 12, 12, true, "running around"},
    {1118, 1348, 12, 12, true, "running around"},
    {1019, 1205, 12, 12, true, "running around"},
    {1369, 925, 26, 28, true, "running around"},
    {1321, 887, 12, 12, true, "running around"},
    {1210, 1060, 94, 68, true, "jumpy"},
    {837, 1015, 90, 54, true, "jumpy"},
    {287, 992, 54, 130, true, "jumpy"},
    {281, 1690, 76, 114, true, "jumpy"},
    {1518, 855, 34, 20, false, "nature is calling"},
    {49, 1388, 18, 38, false, "nature is calling"},
    {1827, 446, 28, 18, false, "a little bit lonely"},
    {1082, 466, 46, 28, false, "a little bit lonely"},
    {1077, 930, 30, 16, false, "mushrooms"},
    {1433, 967, 28, 28, false, "mushrooms"},
    {1566, 873, 28, 24, false, "mushrooms"},
    {220, 1415, 28, 20, false, "mushrooms"},
    {70, 1415, 32, 20, false, "mushrooms"},
    {86, 1649, 30, 24, false, "mushrooms"},
    {284, 1949, 38, 26, false, "mushrooms"},
    {471, 1937, 38, 30, false, "mushrooms"},
    {672, 1974, 42, 22, false, "mushrooms"},
    {408, 1457, 28, 20, false, "washing baby"},
    {435, 785, 18, 18, false, "washing baby"},
    {1607, 1999, 30, 14, false, "changing baby"},
    {475, 397, 30, 28, false, "honouring the dead"},
    {332, 325, 26, 26, false, "honouring the dead"},
    {91, 566, 26, 38, false, "honouring the dead"},
    {481, 514, 44, 22, false, "honouring the dead"},
    {123, 286, 34, 36, false, "honouring the dead"},
    {137, 308, 52, 38, false, "honouring the dead"},
    {141, 321, 100, 50, false, "honouring the dead"},
    {1225, 1005, 62, 12, true, "racing"},
    {1163, 1066, 80, 18, true, "racing"},
    {1372, 547, 26, 28, true, "racing"},
    {354, 493, 56, 56, true, "racing"},
    {408, 681, 12, 12, true, "racing"},
    {285, 697, 12, 12, true, "racing"},
    {315, 806, 68, 22, true, "racing"},
    {509, 1010, 12, 12, true, "racing"},
    {304, 1013, 42, 42, true, "racing"},
    {566, 1222, 36, 36, true, "racing"},
    {742, 1263, 12, 12, true, "racing"},
    {705, 1324, 12, 12, true, "racing"},
    {1471, 1311, 116, 116, true, "jumping contest"},
    {236, 442, 218, 34, true, "playing in the dirt"},
    {1785, 740, 76, 62, true, "sandcastles"},
    {625, 624, 52, 56, true, "puddles"},
    {612, 689, 80, 36, true, "puddles"},
    {676, 718, 74, 52, true, "puddles"},
    {525, 717, 80, 40, true, "puddles"},
    {1759, 1288, 138, 88, false, "swimming in the ocean"},
    {1761, 1014, 50, 150, false, "swimming in the ocean"},
    {1545, 488, 74, 46, false, "watching the clouds"},
    {1203, 1697, 68, 70, false, "watching the clouds"},
    {1758, 388, 92, 48, false, "watching the clouds"},
    {1179, 1965, 76, 40, false, "showing baby the fish statue"},
    {481, 1733, 78, 68, false, "showing baby the cooking area"},
    {516, 1866, 20, 20, false, "showing baby the cooking area"},
    {217, 1931, 44, 34, false, "showing baby the cooking area"},
    {397, 1909, 36, 26, false, "showing baby the cooking area"},
    {953, 1019, 281, 85, true, "celebration 1"},
    {977, 1916, 422, 80, true, "celebration 2"},
    {844, 736, 118, 240, true, "celebration 3"},
    {838, 720, 220, 270, true, "celebration 4"},
    {980, 1019, 274, 92, true, "celebration 6-9"},
    {529, 1201, 78, 19, true, "celebration 39"},
    {90, 1788, 128, 19, true, "celebration 40"},
    {938, 550, 158, 19, true, "celebration 41"},
    {230, 920, 128, 19, true, "celebration 42"},
    {951, 548, 108, 19, true, "celebration 43"},
    {1316, 1316, 128, 19, true, "celebration 44"},
    {1524, 1370, 158, 80, true, "celebration 45"},
    {381, 971, 108, 19, true, "celebration 46"},
    {917, 964, 100, 100, true, "celebration 50"},
    {1260, 777, 200, 200, true, "celebration, other values"},
    {1125, 1014, 178, 108, true, "festival area A"},
    {903, 1089, 144, 130, true, "festival area B"},
    {921, 561, 176, 28, true, "banyan festival"},
    {747, 506, 82, 60, true, "banyan festival"},
    {1085, 516, 132, 54, true, "banyan festival"},
    {1643, 1353, 38, 86, false, "cleaning up the mould"},
    {1128, 1261, 60, 20, false, "cleaning up the mould"},
    {1188, 1211, 20, 76, false, "cleaning up the mould"},
    {1160, 1590, 138, 94, false, "not feeling well"},
    {123, 283, 12, 12, false, "burial"},
    {256, 424, 64, 32, false, "burial"},
    {742, 1243, 24, 14, false, "cooling feet"},
    {724, 1245, 38, 26, false, "cooling feet"},
    {843, 1234, 38, 26, false, "cooling feet"},
    {931, 1043, 22, 18, false, "getting a drink"},
    {778, 1271, 24, 14, false, "getting a drink"},
    {483, 1378, 16, 16, false, "drinking from the stream"},
    {1622, 416, 16, 16, false, "drinking from the stream"},
    {394, 764, 18, 22, false, "enjoying the pond"},
    {410, 769, 16, 16, false, "enjoying the pond"},
    {425, 778, 16, 16, false, "enjoying the pond"},
    {437, 786, 16, 16, false, "enjoying the pond"},
    {412, 793, 16, 16, false, "enjoying the pond"},
    {400, 782, 12, 12, false, "enjoying the pond"},
    {1158, 1047, 118, 78, false, "drinking rain"},
    {932, 1131, 64, 50, false, "drinking rain"},
    {1118, 1024, 274, 90, false, "drinking rain"},
    {1576, 516, 58, 30, false, "rain dancing"},
    {1315, 527, 16, 16, false, "fresh water from the pond"},
    {1879, 706, 16, 16, false, "salt water"},
    {1530, 482, 20, 20, false, "stream debris put down"},
    {502, 813, 1, 1, false, "soap into the pond"},
    {1029, 605, 154, 32, false, "rescued frogs"},
    {1618, 1527, 30, 18, false, "fishing, south piers"},
    {1694, 1503, 32, 14, false, "fishing, south piers"},
    {1638, 1259, 28, 24, false, "fishing, north pier"},
    {1665, 931, 1, 1, true, "distracting the crab"},
    {1631, 995, 1, 1, true, "distracting the crab"},
    {1604, 1066, 1, 1, true, "distracting the crab"},
    {1555, 1026, 1, 1, true, "distracting the crab"},
    {1577, 965, 1, 1, true, "distracting the crab"},
    {1649, 897, 1, 1, true, "distracting the crab"},
    {853, 1014, 1, 1, false, "a crab set on a rock"},
    {910, 1012, 1, 1, false, "a crab set on a rock"},
    {878, 1042, 1, 1, false, "a crab set on a rock"},
    {832, 1077, 1, 1, false, "a crab set on a rock"},
    {893, 1078, 1, 1, false, "a crab set on a rock"},
    {1510, 354, 1, 1, false, "walk trigger detour"},
    {1384, 323, 1, 1, false, "walk trigger detour"},
    {1190, 466, 1, 1, false, "walk trigger detour"},
    {1157, 647, 1, 1, false, "walk trigger detour"},
};

// Zone A values the scripts, puzzles and hotspots send villagers to.
const int32_t kWalkedZones[] = {1,  5,  6,  7,  8,  16, 17, 19, 32, 33, 34, 35, 36, 37, 38, 39,
                                40, 48, 49, 50, 52, 53, 54, 56, 58, 59, 60, 61, 62, 63, 64, 65,
                                66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
                                82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 98, 99};
// Zones whose blocking the island's progress switches: 9 the flames (blocked while the fire
// burns), 55 the lake's middle (blocked while dry), 96 and 97 the fishing spots.
const int32_t kSwitchedZones[] = {9, 55, 96, 97};

// Hotspot slots a handler is registered for, less the buildings' (stamped at run time).
const int32_t kHotspots[] = {1,  2,  3,  4,  5,  6,  7,  11, 12, 13, 14, 22, 24, 25, 26,
                             27, 28, 29, 30, 31, 32, 35, 37, 39, 40, 41, 42, 43, 44, 45,
                             46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                             61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72};

// Used with two degrees of strictness. For kZonePlaces the centre of the zone must lie within 90
// pixels of the point; for the probe points in GroundTypesLieWhereTheirRulesAreUsed the very cell
// under the point must carry the zone.
struct Expected {
    int32_t zone;
    int32_t x, y; // the point the game's code goes to for the place
};
// Places the game's code reaches by fixed coordinates: the zone must lie within reach of the point.
const Expected kZonePlaces[] = {
    {1, 1069, 1016},  {9, 1069, 1016},  {5, 539, 1027},   {6, 411, 986},    {8, 1084, 1137},
    {16, 120, 837},   {17, 120, 837},   {19, 120, 837},   {32, 116, 1355},  {34, 349, 1830},
    {35, 381, 1848},  {36, 305, 1864},  {37, 272, 1849},  {38, 350, 1853},  {71, 350, 1853},
    {39, 1341, 788},  {40, 1463, 298},  {50, 609, 574},   {52, 250, 862},   {53, 389, 888},
    {54, 1294, 532},  {55, 625, 815},   {56, 857, 1102},  {58, 44, 1437},   {59, 1015, 407},
    {65, 1015, 407},  {66, 951, 420},   {62, 1362, 1248}, {63, 1362, 1248}, {93, 1346, 1177},
    {96, 1772, 1230}, {97, 1800, 1491}, {70, 830, 1020},  {77, 130, 150},   {78, 1870, 1868},
    {79, 1830, 240},  {80, 120, 826},
};

// The buildings' default places and their image ids; the frame sizes come from the pictures.
struct Building {
    const char* name;
    // A sheet holding several frames of equal size. Its pixel size is read from the PNG when the
    // test runs, so a redrawn picture changes the footprint tested without an edit here.
    const char* picture;
    // How many frames the sheet holds across and down. Dividing the sheet's size by these gives
    // one frame, so they must change together with the picture's layout.
    int32_t columns, rows;
    int32_t x, y;
};
// The footprint in cells is sheet size / frames / 8. A sheet 400 pixels wide with 2 columns, for
// example, would have frames of 200 pixels and so a footprint 25 cells across.
const Building kBuildings[] = {
    {"hut 1", "hut_states.png", 2, 2, 650, 1500},
    {"hut 2", "hut_states.png", 2, 2, 925, 1550},
    {"hut 3", "hut_states.png", 2, 2, 930, 1730},
    {"clothing hut", "clothinghut_states.png", 2, 3, 400, 1600},
    {"nursery hut", "nurseryhut_states.png", 2, 3, 600, 1300},
    {"hospital", "hospital_states.png", 2, 3, 700, 1200},
};

// Reads the file once for the whole suite but rebuilds the global map from those bytes before each
// test. Tests may therefore change the map, as the last one does with the lake, without affecting
// the next.
class MapData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The outcome of the read is not looked at here. A missing or short file shows up as a
        // wrong size in SetUp, where the failed ASSERT keeps the test body from running and the
        // message names the path.
        bytes_ = new std::vector<uint8_t>();
        datatest::ReadFile(datatest::Path("assets", "cmap.dat"), bytes_);
    }
    static void TearDownTestSuite() {
        delete bytes_;
        // Cleared so that no dangling pointer stays behind; a repeated run of the suite allocates
        // a new buffer in SetUpTestSuite.
        bytes_ = nullptr;
    }
    void SetUp() override {
        // Has to come before the loop, which reads four bytes for each cell and relies on the
        // buffer being long enough.
        ASSERT_EQ(bytes_->size(), static_cast<size_t>(kMapFileBytes))
            << "no generated map at " << datatest::Path("assets", "cmap.dat");
        CCollisionMap& map = GetCollisionMap();
        // The file holds one little-endian 32-bit word per cell, row after row: word 0 is row 0,
        // column 0, and word kMapCellsAcross is row 1, column 0.
        for (int32_t i = 0; i < kMapCellCount; ++i)
            map.SetCell(i / kMapCellsAcross, i % kMapCellsAcross,
                        MapCell::Unpack(datatest::Le32(*bytes_, static_cast<size_t>(i) * 4)));
        // Without a configuration Load reads nothing; it marks every zone box dirty, as after
        // the program's own load.
        ASSERT_EQ(GetConfig(), nullptr);
        // Comes after the cells are written, so that zone boxes worked out later describe this map
        // and not one left by an earlier test.
        map.Load();
        // A fixed seed, set anew for each test, makes the random points repeatable whichever tests
        // run and in whatever order. A failure can then be reproduced by running its test alone.
        SeedRandom(7);
    }
    // The map is global to the test program, so it is put back for tests outside this suite.
    // GoogleTest calls this even when an ASSERT in SetUp has failed.
    void TearDown() override { maptest::ResetGlobalMap(); }

    // Read-only access for checks. Calls that change the map, and RandomPointInZone, go through
    // GetCollisionMap() instead.
    static const CCollisionMap& Map() { return GetCollisionMap(); }
    // Takes island pixels, x first, while GetCell takes the row first. Going through PixelToCell
    // keeps the two orders from being mixed up: pixel (1040, 1044) is column 130, row 130.
    static MapCell CellAt(int32_t x, int32_t y) {
        const MapCellPos p = CCollisionMap::PixelToCell(x, y);
        return Map().GetCell(p.row, p.column);
    }
    // Scans the whole grid and hands the predicate only the cell's contents, not its position.
    // Tests that need the position, such as the one for the walk trigger, write their own loop.
    // Many callers count offending cells and expect 0.
    template <typename F> static int32_t CountCells(F pred) {
        int32_t n = 0;
        for (int32_t row = 0; row < kMapCellsAcross; ++row)
            for (int32_t column = 0; column < kMapCellsAcross; ++column)
                if (pred(Map().GetCell(row, column))) ++n;
        return n;
    }
    // The centre of the zone's cells, or (-1, -1).
    static mwkPoint ZoneCentre(int32_t zone) {
        // Averages the pixel centres of the cells, blocked ones included. Two cells in row 5,
        // columns 10 and 11, have centres at x = 84 and 92 and y = 44, which gives (88, 44). For a
        // zone in several pieces the result may lie outside all of them.
        long sx = 0, sy = 0, n = 0;
        for (int32_t row = 0; row < kMapCellsAcross; ++row)
            for (int32_t column = 0; column < kMapCellsAcross; ++column)
                if (Map().GetCell(row, column).zoneA == zone) {
                    sx += column * 8 + 4;
                    sy += row * 8 + 4;
                    ++n;
                }
        // Avoids dividing by zero when no cell has the zone. (-1, -1) is also far enough from
        // every point in kZonePlaces to fail the 90-pixel check: the nearest, (130, 150), is about
        // 200 pixels away.
        if (n == 0) return {-1, -1};
        return {static_cast<int32_t>(sx / n), static_cast<int32_t>(sy / n)};
    }
    // Floods from the camp's fire pit; afterwards a cell is reachable when its grid value is a
    // distance.
    static void FloodFromCamp(bool water) {
        // A start outside the grid is never reached, so the flood covers everything it can.
        FloodDistances(1040, 1044, -100, -100, water);
    }
    // Reads the shared path grid, so the answer belongs to the latest flood; call FloodFromCamp
    // first. Values from kPathCellClosed upwards are not distances and count as not reached.
    static bool Reached(int32_t x, int32_t y) {
        const MapCellPos p = CCollisionMap::PixelToCell(x, y);
        return GetPathGrid().cells[p.row * kMapCellsAcross + p.column] < kPathCellClosed;
    }

    // Filled once in SetUpTestSuite and only read afterwards. CellWordsUseOnlyTheirFields goes
    // back to these raw words, while the other tests look at the unpacked map.
    static std::vector<uint8_t>* bytes_;
};

std::vector<uint8_t>* MapData::bytes_ = nullptr;

// Uses ASSERT inside the loop so that a file with a wrong layout stops at its first bad cell
// instead of reporting one failure for each cell of the map.
TEST_F(MapData, CellWordsUseOnlyTheirFields) {
    for (int32_t i = 0; i < kMapCellCount; ++i) {
        const uint32_t word = datatest::Le32(*bytes_, static_cast<size_t>(i) * 4);
        // The mask covers bits 4 to 10. It is applied to the raw word because the unpacked cell is
        // only read through its named fields.
        ASSERT_EQ(word & 0x7F0u, 0u) << "unused bits set in cell " << i;
        const MapCell c = MapCell::Unpack(word);
        // The limits follow the tables above: 99 is the highest value in kWalkedZones and 72 the
        // highest slot in kHotspots. A new zone or hotspot beyond them needs the limit raised too.
        // Zone C is only a flag.
        ASSERT_LT(c.zoneA, 100) << "cell " << i;
        ASSERT_LT(c.zoneB, 73) << "cell " << i;
        ASSERT_LE(c.zoneC, 1) << "cell " << i;
    }
    // The outer ring is blocked sea: nobody walks off the map.
    for (int32_t k = 0; k < kMapCellsAcross; ++k) {
        // One pass over k covers the top, bottom, left and right edges together; the four corners
        // are simply checked twice.
        for (const MapCell& c : {Map().GetCell(0, k), Map().GetCell(255, k), Map().GetCell(k, 0),
                                 Map().GetCell(k, 255)}) {
            EXPECT_TRUE(c.blocked);
            EXPECT_EQ(c.groundType, eGroundDeepWater);
        }
    }
}

TEST_F(MapData, EveryWalkedZoneHasFreeCellsNearItsPlace) {
    for (int32_t zone : kWalkedZones) {
        // Blocked cells are left out, because a zone made only of blocked cells gives a villager
        // nowhere to stand.
        const int32_t free =
            CountCells([&](const MapCell& c) { return c.zoneA == zone && !c.blocked; });
        EXPECT_GE(free, 2) << "zone " << zone;
        // Here (0, 0) stands for no point found. It cannot be mistaken for a real result, since
        // the corner cell belongs to the blocked outer ring.
        const mwkPoint p = GetCollisionMap().RandomPointInZone(zone, false);
        EXPECT_FALSE(p == mwkPoint(0, 0)) << "zone " << zone;
        EXPECT_FALSE(Map().IsCellBlockedAt(p.x, p.y)) << "zone " << zone;
    }
    // Only the presence of cells is asked for, blocked or not, because some of these zones start
    // out blocked: 55, 96 and 97 do, as kStart in the last test shows.
    for (int32_t zone : kSwitchedZones)
        EXPECT_GE(CountCells([&](const MapCell& c) { return c.zoneA == zone; }), 2)
            << "zone " << zone;
    for (const Expected& e : kZonePlaces) {
        const mwkPoint c = ZoneCentre(e.zone);
        // Measured from the average of the zone's cells, so the limit of 90 pixels, a little over
        // 11 cells, leaves room for large or uneven zones while still catching one that was drawn
        // in the wrong part of the island.
        const double d = std::hypot(c.x - e.x, c.y - e.y);
        EXPECT_LT(d, 90.0) << "zone " << e.zone << " lies at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(MapData, ZonesTheBuildingsStampAreLeftToThem) {
    for (int32_t zone = 0; zone < 128; ++zone) {
        // These values must be missing from the file, or a building's zone would already exist at
        // a spot where no building stands. None of them appears in kWalkedZones, whose zones must
        // have cells in the file.
        const bool runtime = (zone >= 10 && zone <= 15) || (zone >= 20 && zone <= 23) ||
                             (zone >= 27 && zone <= 31) || (zone >= 41 && zone <= 46) ||
                             zone == 94 || zone == 95;
        if (!runtime) continue;
        EXPECT_EQ(CountCells([&](const MapCell& c) { return c.zoneA == zone; }), 0)
            << "zone " << zone;
    }
    // The same rule for hotspots. These slots are the ones kHotspots leaves out as belonging to
    // buildings, so adding one to that table would make this test and the next contradict each
    // other.
    for (int32_t slot : {15, 16, 17, 18, 19, 33, 34})
        EXPECT_EQ(CountCells([&](const MapCell& c) { return c.zoneB == slot; }), 0)
            << "hotspot " << slot;
}

TEST_F(MapData, EveryRegisteredHotspotHasCellsAndNoOtherSlotHas) {
    // Sized for every slot the loop below asks about, 1 to 127, so indexing by slot stays in
    // range.
    std::vector<bool> registered(128, false);
    for (int32_t slot : kHotspots) {
        registered[slot] = true;
        EXPECT_GE(CountCells([&](const MapCell& c) { return c.zoneB == slot && !c.blocked; }), 1)
            << "hotspot " << slot;
    }
    // Starts at 1 because 0 marks cells without a hotspot. A cell with an unregistered slot would
    // be a place to click that no handler answers.
    for (int32_t slot = 1; slot < 128; ++slot) {
        if (registered[slot]) continue;
        EXPECT_EQ(CountCells([&](const MapCell& c) { return c.zoneB == slot; }), 0)
            << "hotspot " << slot;
    }
    // The sea's hotspot lies on water.
    EXPECT_EQ(CountCells([](const MapCell& c) {
                  // Counts the cells of slot 71 that are neither deep water nor wading ground, so
                  // a single cell on land fails the check.
                  return c.zoneB == 71 && c.groundType != eGroundDeepWater &&
                         c.groundType != eGroundWading;
              }),
              0);
}

TEST_F(MapData, TheWalkTriggerLiesAwayFromItsOwnDetour) {
    int32_t cells = 0;
    for (int32_t row = 0; row < kMapCellsAcross; ++row) {
        for (int32_t column = 0; column < kMapCellsAcross; ++column) {
            const MapCell c = Map().GetCell(row, column);
            if (!c.zoneC) continue;
            ++cells;
            // A blocked trigger cell could not be stepped on, and the trigger would not go off
            // there.
            EXPECT_FALSE(c.blocked);
            // The same four points stand in kScriptPoints as the walk trigger detour. Each trigger
            // cell's centre must be more than 32 pixels, or four cells, from each of them, so that
            // a villager arriving at a detour point does not stand on the trigger again.
            for (const mwkPoint& p : {mwkPoint(1510, 354), mwkPoint(1384, 323), mwkPoint(1190, 466),
                                      mwkPoint(1157, 647)})
                EXPECT_GT(std::hypot(column * 8 + 4 - p.x, row * 8 + 4 - p.y), 32.0);
        }
    }
    // Without this the test would pass on a map with no trigger at all, since the checks above run
    // only for trigger cells.
    EXPECT_GE(cells, 1);
}

TEST_F(MapData, ScriptPointsAreOpenGround) {
    for (const Box& b : kScriptPoints) {
        // A step of 4 is half a cell, so no cell that the box covers by four pixels or more in
        // each direction is passed over. A box 12 wide at x = 1353 is sampled at 1353, 1357 and
        // 1361.
        for (int32_t y = b.y; y < b.y + b.h; y += 4) {
            for (int32_t x = b.x; x < b.x + b.w; x += 4) {
                const MapCell c = CellAt(x, y);
                EXPECT_FALSE(c.blocked) << b.what << " at (" << x << ", " << y << ")";
                // Adults may swim, so for their boxes deep water is accepted and only blocking
                // counts; the ocean swimming boxes depend on this.
                if (b.children) {
                    EXPECT_NE(c.groundType, eGroundDeepWater)
                        << b.what << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST_F(MapData, PlacesAndScriptPointsCanBeReachedFromTheCamp) {
    for (bool water : {false, true}) {
        FloodFromCamp(water);
        for (const Box& b : kScriptPoints) {
            // Skips when the two flags are equal, so each box is checked in exactly one pass.
            // Laundry (children false) is skipped in the first pass, where water is false, and
            // checked in the second; racing (children true) is the other way round.
            if (b.children == water) continue; // children on land; adults also through water
            EXPECT_TRUE(Reached(b.x + b.w / 2, b.y + b.h / 2))
                << b.what << (water ? " (adults)" : " (children)");
        }
        // Unlike the boxes, zones are checked in both passes, so each walked zone must be
        // reachable by land alone.
        for (int32_t zone : kWalkedZones) {
            bool any = false;
            for (int32_t i = 0; i < kMapCellCount && !any; ++i) {
                const MapCell c = Map().GetCell(i / kMapCellsAcross, i % kMapCellsAcross);
                // One free cell with a distance is enough, and the loop stops there. The index i
                // serves both the map and the path grid because both are laid out row by row.
                any = c.zoneA == zone && !c.blocked && GetPathGrid().cells[i] < kPathCellClosed;
            }
            EXPECT_TRUE(any) << "zone " << zone << (water ? " (adults)" : " (children)");
        }
    }
    // The real path finder between far places.
    const mwkPoint places[] = {{1040, 1044}, {150, 870},  {116, 1430},  {460, 1900},
                               {1000, 436},  {1470, 330}, {1630, 1290}, {1810, 1880}};
    // Tries each ordered pair of the eight places, 64 searches in all. Both directions are
    // covered, and the eight searches from a place to itself must succeed as well.
    for (const mwkPoint& from : places) {
        for (const mwkPoint& to : places) {
            CWalkPath path;
            EXPECT_TRUE(path.FindPath(from.x, from.y, to.x, to.y, false))
                << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
        }
    }
}

TEST_F(MapData, BuildingSitesStayOpen) {
    // Asks for room at three positions: the place itself, 24 pixels (three cells) further down,
    // and 16 pixels left and down. For hut 1 these are (650, 1500), (650, 1524) and (634, 1516).
    // Ground just below and to the left must therefore stay open too.
    auto fits = [&](int32_t x, int32_t y, int32_t across, int32_t down) {
        // Every cell of the mask is set, so the full rectangle of the frame must fit, whatever the
        // outline of the picture inside it.
        const std::vector<uint8_t> mask(static_cast<size_t>(across) * down, 1);
        return Map().FootprintFits(x, y, across, down, mask.data()) &&
               Map().FootprintFits(x, y + 24, across, down, mask.data()) &&
               Map().FootprintFits(x - 16, y + 16, across, down, mask.data());
    };
    for (const Building& b : kBuildings) {
        int32_t w = 0, h = 0;
        // ASSERT rather than EXPECT: with an unreadable picture w and h would stay 0, and the
        // check below would run with an empty footprint.
        ASSERT_TRUE(datatest::PngSize(datatest::Path("images", b.picture), &w, &h)) << b.picture;
        EXPECT_TRUE(fits(b.x, b.y, w / b.columns / 8, h / b.rows / 8)) << b.name;
    }
    // Random placement picks among candidates every fourth cell of the southern sites.
    int32_t w = 0, h = 0;
    ASSERT_TRUE(datatest::PngSize(datatest::Path("images", "hut_states.png"), &w, &h));
    // The divisors 2 and 2 are the columns and rows given for hut_states.png in kBuildings; change
    // them together.
    const int32_t across = w / 2 / 8, down = h / 2 / 8;
    int32_t candidates = 0;
    // Pixel limits are turned into cells by whole-number division, so the rows tried are 123, 127,
    // 131 and so on, and the columns 7, 11, 15 and so on.
    for (int32_t row = 987 / 8; row <= 1988 / 8 - (down + 16) / 8; row += 4)
        for (int32_t column = 60 / 8; column <= 1605 / 8 - across / 8; column += 4)
            if (fits(column * 8, row * 8, across, down)) ++candidates;
    // Demands a good number of sites rather than a single one, so that random placement still has
    // a choice when some of them are taken.
    EXPECT_GE(candidates, 100);
}

TEST_F(MapData, OpenAreasOfTheCreaturesFindsAndNewcomers) {
    // The ground birds' rectangle needs walkable ground, or their spawn never ends.
    int32_t walkable = 0, total = 0;
    // Samples 50 rows of 44 points, 2200 in all. The share is a whole-number percentage, so at
    // least 880 points must be walkable: 879 would give 39 and fail.
    for (int32_t y = 1000; y < 1400; y += 8)
        for (int32_t x = 1450; x < 1800; x += 8, ++total)
            if (Map().IsWalkableAt(x, y)) ++walkable;
    EXPECT_GE(walkable * 100 / total, 40);
    // Newcomers appear in the 200 × 200 area round (1200, 1100).
    for (int32_t y = 1000; y <= 1200; y += 8) {
        // Both ends are included, giving 26 × 26 points, and each one must pass, because a
        // newcomer may appear at any spot in the square. Zone A must be 0 as well, so no zone may
        // be drawn into this area.
        for (int32_t x = 1100; x <= 1300; x += 8) {
            const MapCell c = CellAt(x, y);
            EXPECT_FALSE(c.blocked || c.zoneA || c.groundType == eGroundWading ||
                         c.groundType == eGroundDeepWater)
                << "(" << x << ", " << y << ")";
        }
    }
    // The collectibles' regions: each must hold free points.
    const mwkRect regions[] = {
        {100, 100, 1900, 1993}, {1346, 1692, 1735, 1799}, {1276, 1799, 1735, 1949}};
    for (const mwkRect& r : regions) {
        // As with zones, (0, 0) stands for no point found. All three regions start well away from
        // that corner, so it cannot be a genuine draw.
        EXPECT_FALSE(Map().RandomFreePointInRegion(r) == mwkPoint(0, 0));
        int32_t free = 0, cells = 0;
        for (int32_t y = r.top; y < r.bottom; y += 8)
            for (int32_t x = r.left; x < r.right; x += 8, ++cells) {
                const MapCell c = CellAt(x, y);
                // Wading ground counts as free here, unlike in the newcomers' area; only blocked
                // cells, cells in a zone and deep water are ruled out.
                if (!c.blocked && !c.zoneA && c.groundType != eGroundDeepWater) ++free;
            }
        // At least half of the sampled points must be free. The second region, 389 × 107 pixels,
        // gives 49 × 14 = 686 samples, so it needs 343.
        EXPECT_GE(free * 100 / cells, 50) << r.left << ", " << r.top;
    }
}

TEST_F(MapData, WaypointsLieOnOpenGround) {
    std::vector<uint8_t> b;
    ASSERT_TRUE(datatest::ReadFile(datatest::Path("assets", "wpts.dat"), &b));
    // Five waypoints of two 32-bit numbers, x then y, take 8 bytes each. Waypoint 3, for example,
    // has x at byte 24 and y at byte 28. The exact size guards the reads in the loop.
    ASSERT_EQ(b.size(), 40u);
    // Flooded without water, so each waypoint must be reachable on land; this has to run before
    // Reached is asked.
    FloodFromCamp(false);
    for (size_t i = 0; i < 5; ++i) {
        const int32_t x = datatest::LeI32(b, i * 8), y = datatest::LeI32(b, i * 8 + 4);
        const MapCell c = CellAt(x, y);
        EXPECT_FALSE(c.blocked) << "waypoint " << i;
        EXPECT_NE(c.groundType, eGroundDeepWater) << "waypoint " << i;
        EXPECT_TRUE(Reached(x, y)) << "waypoint " << i;
    }
}

TEST_F(MapData, GroundTypesLieWhereTheirRulesAreUsed) {
    struct ZoneGround {
        int32_t zone, ground;
        bool blocked;
    };
    // As the file holds them at a new game: dry stream beds, nets broken, no fire.
    const ZoneGround kStart[] = {{39, 6, false}, {54, 3, false}, {55, 3, true}, {56, 3, false},
                                 {96, 5, true},  {97, 5, true},  {9, 0, false}};
    // Counts cells that differ from the expected ground or blocking, so one stray cell fails its
    // zone. A zone without cells would pass here, but EveryWalkedZoneHasFreeCellsNearItsPlace
    // already requires cells for all seven.
    for (const ZoneGround& z : kStart) {
        EXPECT_EQ(CountCells([&](const MapCell& c) {
                      return c.zoneA == z.zone &&
                             (c.groundType != z.ground || (c.blocked != 0) != z.blocked);
                  }),
                  0)
            << "zone " << z.zone;
    }
    // The probe points of the island's progress lie in their zones.
    const Expected kProbes[] = {{96, 1772, 1230}, {97, 1800, 1491}, {54, 1294, 532},
                                {54, 1292, 532},  {55, 625, 815},   {56, 857, 1102}};
    // Stricter than the 90-pixel check, because a probe reads a single cell: one cell outside the
    // zone, and it would report the state of something else.
    for (const Expected& p : kProbes)
        EXPECT_EQ(Map().GetZoneAAt(p.x, p.y), p.zone) << p.x << ", " << p.y;
    // The sea: the ocean's sound and the salt water lie at its edge; swimmers find deep water.
    EXPECT_EQ(Map().GetGroundTypeAt(1880, 580) == eGroundDeepWater ||
                  Map().GetGroundTypeAt(1880, 580) == eGroundWading,
              true);
    EXPECT_EQ(Map().GetGroundTypeAt(1887, 714), eGroundWading);
    EXPECT_EQ(Map().GetGroundTypeAt(1930, 1245), eGroundDeepWater);
    EXPECT_EQ(Map().GetGroundTypeAt(1843, 1043), eGroundDeepWater);
    // The lake once the stream flows: the dives of the pond hotspots land in its middle.
    GetCollisionMap().SetZoneGroundType(55, eGroundDeepWater);
    // Both settings are needed, as zone 55 starts out dry and blocked. They alter the global map,
    // so checks of the starting state have to stay above this point.
    GetCollisionMap().SetZoneBlocked(55, false);
    EXPECT_EQ(Map().GetGroundTypeAt(615, 804), eGroundDeepWater);
    for (int32_t i = 0; i < 20; ++i) {
        // The offsets carry a point in zone 82 to where its dive ends: a start at (700, 624) would
        // land on (615, 804), the point checked just above. Zone 81 has its own offset. Moving
        // either zone or the lake means checking these again.
        const mwkPoint from82 = GetCollisionMap().RandomPointInZone(82, false);
        EXPECT_EQ(Map().GetZoneAAt(from82.x - 85, from82.y + 180), 55);
        const mwkPoint from81 = GetCollisionMap().RandomPointInZone(81, false);
        EXPECT_EQ(Map().GetZoneAAt(from81.x + 85, from81.y + 50), 55);
    }
    // Every ground type with a rule appears.
    for (int32_t ground : {3, 4, 5, 7})
        EXPECT_GT(CountCells([&](const MapCell& c) { return c.groundType == ground; }), 50)
            << "ground " << ground;
}

} // namespace
