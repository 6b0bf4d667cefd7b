/*
 * Checks the collision map, a grid of 256 by 256 cells of 8 pixels, each packed into one 32-bit
 * word with a blocked bit, a ground type and three zone numbers. The tests go from the packing and
 * the loading of cmap.dat to point queries, zone recolouring, random and nearest point searches
 * and building footprints. Zone boxes link many of them: a clean box limits later scans of its
 * zone, and a dirty one is rebuilt by the next scan. Expected random points are computed by
 * repeating the draws from the same seed, so the number and order of draws are part of what is
 * tested.
 */
#include "world/collision_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../platform/temp_dir.h"
#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "map_test_util.h"
#include "support/load_cost.h"
#include "support/test_config.h"

using namespace maptest;

namespace {

// A configuration whose assets folder is a test folder.
class AssetFolderConfig : public testsupport::TestConfig {
public:
    // Load takes no path, so the folder reaches it through this object, which has to exist while
    // Load runs.
    explicit AssetFolderConfig(std::string folder) { assetsFolder = std::move(folder); }
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // An empty vector may have a null data pointer, so nothing is written for it and the file is
    // just created with zero bytes.
    if (!bytes.empty()) {
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    std::fclose(f);
}

std::string ReadTextFile(const std::string& path) {
    // A file that does not exist reads as an empty string, the same as an empty one. The check
    // that a missing map logs nothing relies on this.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AllBoxesDirty(const CCollisionMap& map) {
    // The box pointer can be used without a check because the loop stays below kZoneBoxCount; ids
    // without a box give null.
    for (int32_t zone = 0; zone < kZoneBoxCount; ++zone)
        if (!map.GetZoneBox(zone)->dirty) return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Cell words

TEST(CollisionMapCell, PackPlacesEveryFieldInItsBits) {
    // From the low end: blocked in bit 0, ground in bits 1 to 3, seven unused bits, then zones A,
    // B and C with seven bits each from 11, 18 and 25. In the last case 9 keeps its low three bits
    // and becomes 1, and 130 keeps seven and becomes 2.
    struct Case {
        MapCell cell;
        uint32_t word;
    } cases[] = {
        {Cell(1, 0), 0x00000001u},
        {Cell(0, 7), 0x0000000Eu},
        {Cell(0, 0, 127), 0x0003F800u},
        {Cell(0, 0, 0, 127), 0x01FC0000u},
        {Cell(0, 0, 0, 0, 127), 0xFE000000u},
        {Cell(1, 5, 3, 4, 5), 1u | 5u << 1 | 3u << 11 | 4u << 18 | 5u << 25},
        // Blocked is 1 for any non-zero byte; the others are masked to their widths.
        {Cell(7, 9, 130, 255, 128), 1u | 1u << 1 | 2u << 11 | 127u << 18 | 0u << 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapCell::Pack(c.cell), c.word) << std::hex << c.word;
    }
}

TEST(CollisionMapCell, UnpackIgnoresTheUnusedBits) {
    // 0x7F0 is exactly bits 4 to 10, the gap between ground type and zone A, so a word with
    // nothing else set unpacks to an empty cell.
    EXPECT_EQ(MapCell::Unpack(0x000007F0u), MapCell{});
    EXPECT_EQ(MapCell::Unpack(0xFFFFFFFFu), Cell(1, 7, 127, 127, 127));
    const MapCell cell = Cell(1, 3, 99, 72, 5);
    EXPECT_EQ(MapCell::Unpack(MapCell::Pack(cell)), cell);
}

// ---------------------------------------------------------------------------------------------
// Loading cmap.dat

TEST(CollisionMapLoad, TakesAWholeFileRowMajorLittleEndian) {
    TempDir dir;
    std::vector<uint8_t> bytes(kMapFileBytes, 0);
    auto putWord = [&](int32_t index, uint32_t word) {
        // The low byte goes first whatever the machine's own order is: 0x04030201 becomes the
        // bytes 1, 2, 3, 4.
        for (int b = 0; b < 4; ++b)
            bytes[index * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
    };
    putWord(0, 0x04030201u);
    // Word 257 is 1 * 256 + 1, row 1 and column 1. If rows and columns were swapped this cell
    // would not show it, but (0, 0) and (255, 255) together with it fix the start, the stride and
    // the end.
    putWord(257, MapCell::Pack(Cell(1, 5, 12, 0, 3)));
    putWord(kMapCellCount - 1, MapCell::Pack(Cell(0, 4, 0, 9)) | 0x7F0u); // unused bits set
    WriteBytes(dir / "cmap.dat", bytes);

    auto map = std::make_unique<CCollisionMap>();
    {
        AssetFolderConfig config(dir.path());
        EXPECT_TRUE(map->Load());
    }
    EXPECT_EQ(map->GetCellWord(0, 0), 0x04030201u);
    EXPECT_EQ(map->GetCell(1, 1), Cell(1, 5, 12, 0, 3));
    EXPECT_EQ(map->GetCell(255, 255), Cell(0, 4, 0, 9));
    EXPECT_EQ(map->GetCellWord(255, 255), MapCell::Pack(Cell(0, 4, 0, 9)) | 0x7F0u);
    EXPECT_TRUE(AllBoxesDirty(*map));

    // Writing a cell clears its unused bits.
    map->SetCellZoneAAt(2047, 2047, 0, false);
    EXPECT_EQ(map->GetCellWord(255, 255), MapCell::Pack(Cell(0, 4, 0, 9)));
}

// A file that is there but cannot be taken is logged; a missing one is not.
TEST(CollisionMapLoad, AFileOfAnyOtherSizeOrNoFileLeavesTheCells) {
    const MapCell marker = Cell(1, 2, 3, 4, 5);
    const std::string size = std::to_string(kMapFileBytes);
    struct Case {
        const char* name;
        long size; // -1: no file, -2: a folder in its place
        std::string logged;
    } cases[] = {
        {"missing", -1, ""},
        {"empty", 0, "holds 0 bytes, not " + size + ": not loaded"},
        {"1000 bytes", 1000, "holds 1000 bytes, not " + size + ": not loaded"},
        {"one word short", kMapFileBytes - 4,
         "holds " + std::to_string(kMapFileBytes - 4) + " bytes, not " + size + ": not loaded"},
        {"one byte long", kMapFileBytes + 1, "holds more than " + size + " bytes: not loaded"},
        {"a folder", -2, "could not be read: not a regular file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The file is full of 0xFF, so even a partly taken one would change the cells: 1000 bytes
        // are 250 words and would cover (0, 1) and the marker at (0, 100).
        if (c.size >= 0) WriteBytes(dir / "cmap.dat", std::vector<uint8_t>(c.size, 0xFF));
        if (c.size == -2) std::filesystem::create_directory(dir / "cmap.dat");
        GetLog()->fileName = dir / "log.txt";
        auto map = std::make_unique<CCollisionMap>();
        map->SetCell(0, 0, marker);
        map->SetCell(0, 100, marker);
        map->SetCell(255, 255, marker);
        // Without one clean box, the later check that all boxes are dirty could pass without Load
        // having done anything. The recolour changes no cell, as the marker is blocked already.
        map->RecolorZone(3, marker, true, false, false, false); // leaves box 3 clean
        {
            AssetFolderConfig config(dir.path());
            EXPECT_FALSE(map->Load());
        }
        EXPECT_EQ(map->GetCell(0, 0), marker);
        EXPECT_EQ(map->GetCell(0, 100), marker);
        EXPECT_EQ(map->GetCell(255, 255), marker);
        EXPECT_EQ(map->GetCell(0, 1), MapCell{});
        EXPECT_TRUE(AllBoxesDirty(*map));
        // The log is closed before its file is read. The next case then gives the log a file name
        // in its own folder.
        DestroyLog();
        const std::string log = ReadTextFile(dir / "log.txt");
        if (c.logged.empty()) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find("Map file " + (dir / "cmap.dat") + " " + c.logged),
                      std::string::npos)
                << log;
            // One refused load must write one line, not a line per failed step.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
    }
}

TEST(CollisionMapLoad, AGigabyteFileIsRefusedAfterOneMapsBytes) {
    TempDir dir;
    WriteBytes(dir / "cmap.dat", {});
    ASSERT_TRUE(testsupport::GrowSparse(dir / "cmap.dat"));
    GetLog()->fileName = dir / "log.txt";
    // The result is 1 for a refused file and 2 for a loaded one, and 1 is what Cheap is asked to
    // expect. The log is closed inside the measured function too, since its line is written there.
    const testsupport::LoadCost cost = testsupport::CostInChild([&dir] {
        auto map = std::make_unique<CCollisionMap>();
        AssetFolderConfig config(dir.path());
        const bool loaded = map->Load();
        DestroyLog();
        return loaded ? 2 : 1;
    });
    EXPECT_TRUE(testsupport::Cheap(cost, 1));
    EXPECT_NE(ReadTextFile(dir / "log.txt")
                  .find("holds more than " + std::to_string(kMapFileBytes) + " bytes: not loaded"),
              std::string::npos);
    DestroyLog();
}

TEST(CollisionMapLoad, WithoutAConfigurationNothingIsReadButBoxesTurnDirty) {
    auto map = std::make_unique<CCollisionMap>();
    EXPECT_FALSE(AllBoxesDirty(*map)); // a new map's boxes are clean zero rectangles
    EXPECT_EQ(*map->GetZoneBox(0), MapZoneBox{});
    EXPECT_FALSE(map->Load());
    EXPECT_TRUE(AllBoxesDirty(*map));
}

// ---------------------------------------------------------------------------------------------
// Coordinates and point queries

TEST(CollisionMapCoordinates, PixelToCellTruncatesThenClamps) {
    struct Case {
        int32_t x, y;
        MapCellPos cell;
    } cases[] = {
        {-20, 3000, {255, 0}}, {-5, -5, {0, 0}},    {2047, 2047, {255, 255}}, {-9, -9, {0, 0}},
        {8, 15, {1, 1}},       {2048, 0, {0, 255}}, {7, 16, {2, 0}},
    };
    for (const Case& c : cases) {
        const MapCellPos got = CCollisionMap::PixelToCell(c.x, c.y);
        EXPECT_EQ(got, c.cell) << c.x << "," << c.y << " gave " << got.row << "," << got.column;
    }
    EXPECT_EQ(CCollisionMap::CellToPixel(3, 5), mwkPoint(40, 24));
}

TEST(CollisionMapCoordinates, CellsPastAnEdgeNeverReachAnotherRow) {
    auto map = FreshMap();
    const MapCell endOfRow0 = Cell(1, 1);
    const MapCell startOfRow1 = Cell(0, 2);
    map->SetCell(0, 255, endOfRow0);
    map->SetCell(1, 0, startOfRow1);
    map->SetCell(0, 0, Cell(0, 3));

    // Row 0, column 256 would be word 256, which is the start of row 1. Clamping each coordinate
    // by itself before the index is computed keeps such reads in their own row.
    EXPECT_EQ(map->GetCell(0, 256), endOfRow0);
    EXPECT_EQ(map->GetCell(0, 100000), endOfRow0);
    EXPECT_EQ(map->GetCell(-3, -3), Cell(0, 3)); // negatives read as 0
    EXPECT_EQ(map->GetCell(300, 0), MapCell{});  // row 255

    // Writes outside the grid change nothing.
    map->SetCell(0, 256, Cell(1, 7, 7));
    map->SetCell(-1, 0, Cell(1, 7, 7));
    map->SetCell(256, 0, Cell(1, 7, 7));
    EXPECT_EQ(map->GetCell(1, 0), startOfRow1);
    EXPECT_EQ(map->GetCell(0, 255), endOfRow0);
    EXPECT_EQ(map->GetCell(0, 0), Cell(0, 3));
    EXPECT_EQ(map->GetCell(255, 0), MapCell{});
}

TEST(CollisionMapQueries, AnswerForTheCellUnderThePoint) {
    auto map = FreshMap();
    map->SetCell(2, 3, Cell(1, 3, 4, 5, 6));
    // Cell (2, 3) covers x 24 to 31 and y 16 to 23, so these are its first and last pixel; x = 32
    // below belongs to the next column.
    for (mwkPoint p : {mwkPoint(24, 16), mwkPoint(31, 23)}) {
        EXPECT_TRUE(map->IsCellBlockedAt(p.x, p.y));
        EXPECT_EQ(map->GetGroundTypeAt(p.x, p.y), 3);
        EXPECT_EQ(map->GetZoneAAt(p.x, p.y), 4);
        EXPECT_EQ(map->GetZoneBAt(p.x, p.y), 5);
        EXPECT_EQ(map->GetZoneCAt(p.x, p.y), 6);
    }
    EXPECT_FALSE(map->IsCellBlockedAt(32, 16));
    EXPECT_EQ(map->GetZoneAAt(-100, -100), 0);

    // Walking needs an unblocked cell with no zone A and a ground type other than 5. Ground 4 can
    // be walked on, and zones B and C play no part.
    struct Case {
        MapCell cell;
        bool walkable;
    } cases[] = {
        {Cell(0, 0), true},  {Cell(1, 0), false}, {Cell(0, 0, 1), false},
        {Cell(0, 5), false}, {Cell(0, 4), true},  {Cell(0, 7, 0, 9, 9), true},
    };
    for (const Case& c : cases) {
        map->SetCell(40, 40, c.cell);
        EXPECT_EQ(map->IsWalkableAt(40 * 8 + 3, 40 * 8 + 3), c.walkable);
    }
}

TEST(CollisionMapQueries, SetCellZoneAAtKeepsTheOtherFieldsAndTheBoxes) {
    auto map = FreshMap();
    map->RecolorZone(9, MapCell{}, false, false, false, false); // box 9: clean and empty
    const MapZoneBox before = *map->GetZoneBox(9);
    map->SetCell(10, 20, Cell(0, 2, 0, 3, 4));
    // Zone 9 gets a cell that its clean, empty box does not cover, and the box is still left
    // alone. This differs from StampFootprint, which marks the box dirty when it writes a zone A.
    map->SetCellZoneAAt(20 * 8 + 5, 10 * 8 + 1, 9, true);
    EXPECT_EQ(map->GetCell(10, 20), Cell(1, 2, 9, 3, 4));
    map->SetCellZoneAAt(20 * 8, 10 * 8, 0, false);
    EXPECT_EQ(map->GetCell(10, 20), Cell(0, 2, 0, 3, 4));
    EXPECT_EQ(*map->GetZoneBox(9), before);
}

// ---------------------------------------------------------------------------------------------
// Recolouring

TEST(CollisionMapRecolor, BuildsTheZoneBoxAndReachesEveryCellOfIt) {
    auto map = FreshMap();
    for (int32_t row = 10; row <= 12; ++row)
        for (int32_t column = 20; column <= 25; ++column)
            map->SetCell(row, column, Cell(0, 0, 7));
    map->SetCell(11, 26, Cell(0, 0, 8)); // a neighbour of another zone

    // The box holds left, top, right and bottom in cells, all inclusive, and then the dirty flag.
    // This first recolour scans the map and builds it, without reading the zone A of 0 in the
    // pattern.
    const MapZoneBox box = map->RecolorZone(7, Cell(0, 6), false, true, false, false);
    EXPECT_EQ(box, (MapZoneBox{20, 10, 25, 12, 0}));
    EXPECT_EQ(*map->GetZoneBox(7), box);

    // The box is clean by now, so this pass is led by it. An edge treated as exclusive would leave
    // out row 12 or column 25.
    map->RecolorZone(7, Cell(1, 2), true, true, false, false);
    for (int32_t row = 10; row <= 12; ++row)
        for (int32_t column = 20; column <= 25; ++column)
            EXPECT_EQ(map->GetCell(row, column), Cell(1, 2, 7)) << row << "," << column;
    EXPECT_EQ(map->GetCell(11, 26), Cell(0, 0, 8));

    map->SetZoneBlocked(7, false);
    map->SetZoneGroundType(7, 4);
    EXPECT_EQ(map->GetCell(12, 25), Cell(0, 4, 7));
}

TEST(CollisionMapRecolor, TakesOnlyTheChosenFieldsAndNeverZoneA) {
    const MapCell start = Cell(0, 2, 7, 3, 5);
    // Every field of the pattern differs from the start cell, so each case shows which ones were
    // copied. Zone A stays 7 even with all four flags set, or the zone would lose its cells by
    // being recoloured.
    const MapCell pattern = Cell(1, 4, 50, 8, 9);
    struct Case {
        bool blocked, ground, zoneB, zoneC;
        MapCell expected;
    } cases[] = {
        {false, false, false, false, Cell(0, 2, 7, 3, 5)},
        {true, false, false, false, Cell(1, 2, 7, 3, 5)},
        {false, true, false, false, Cell(0, 4, 7, 3, 5)},
        {false, false, true, false, Cell(0, 2, 7, 8, 5)},
        {false, false, false, true, Cell(0, 2, 7, 3, 9)},
        {true, true, true, true, Cell(1, 4, 7, 8, 9)},
    };
    for (const Case& c : cases) {
        auto map = FreshMap();
        map->SetCell(30, 40, start);
        map->RecolorZone(7, pattern, c.blocked, c.ground, c.zoneB, c.zoneC);
        EXPECT_EQ(map->GetCell(30, 40), c.expected);
    }
}

TEST(CollisionMapRecolor, AZoneWithoutCellsLeavesAnEmptyCleanBox) {
    auto map = FreshMap();
    // Left is 256 and right is -1, so a walk from left to right over this box takes no step. It
    // counts as clean, which spares later calls a scan of the whole map.
    const MapZoneBox empty{256, -1, -1, -1, 0};
    EXPECT_EQ(map->RecolorZone(42, Cell(1, 0), true, false, false, false), empty);
    SeedRandom(5);
    EXPECT_EQ(map->RandomPointInZone(42, true), mwkPoint(0, 0));
    EXPECT_EQ(*map->GetZoneBox(42), empty);
}

TEST(CollisionMapRecolor, ZoneIdsWithoutABoxChangeNothing) {
    auto map = FreshMap();
    map->SetCell(5, 5, Cell(0, 1, 100));
    map->SetCell(5, 6, Cell(0, 1, 127));
    // 100 and 127 fit into the seven bits of a cell and may stand in the map, but they have no
    // box. Recolouring ignores them like the ids that cannot be stored at all, and the two cells
    // keep their values.
    for (int32_t zone : {-1, 100, 127, 128, 100000}) {
        SCOPED_TRACE(zone);
        const MapZoneBox box = map->RecolorZone(zone, Cell(1, 7), true, true, true, true);
        EXPECT_EQ(box, (MapZoneBox{256, -1, -1, -1, 0}));
        EXPECT_EQ(map->RandomPointInZone(zone, true), mwkPoint(0, 0));
        EXPECT_EQ(map->GetZoneBox(zone), nullptr);
        map->SetZoneBlocked(zone, true);
        map->SetZoneGroundType(zone, 5);
    }
    EXPECT_EQ(map->GetCell(5, 5), Cell(0, 1, 100));
    EXPECT_EQ(map->GetCell(5, 6), Cell(0, 1, 127));
}

// ---------------------------------------------------------------------------------------------
// Random point in a zone

TEST(CollisionMapZonePoint, PicksAmongTheZoneCellsInScanOrderThenDrawsXThenY) {
    // Zone 5 in scan order: (3,4), (3,9), (5,5) blocked, (7,2).
    const MapCellPos unblocked[] = {{3, 4}, {3, 9}, {7, 2}};
    const MapCellPos all[] = {{3, 4}, {3, 9}, {5, 5}, {7, 2}};
    for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 99u, 12345u}) {
        for (bool anyCell : {false, true}) {
            auto map = FreshMap();
            // The cells are set out of order on purpose: the candidates must follow the scan by
            // row and then column, not the order of writing. (4, 4) belongs to another zone and
            // lies between them.
            map->SetCell(7, 2, Cell(0, 0, 5));
            map->SetCell(3, 9, Cell(0, 3, 5, 1, 1));
            map->SetCell(5, 5, Cell(1, 0, 5));
            map->SetCell(3, 4, Cell(0, 0, 5));
            map->SetCell(4, 4, Cell(0, 0, 6));
            const int count = anyCell ? 4 : 3;
            // The first draw picks the candidate and the next two the pixel inside it. Draws of 1,
            // 3 and 6 would give cell (3, 9) and the point (9 * 8 + 3, 3 * 8 + 6) = (75, 30).
            const std::vector<int> d = DrawsAfterSeed(seed, {count, 8, 8});
            const MapCellPos cell = anyCell ? all[d[0]] : unblocked[d[0]];
            EXPECT_EQ(map->RandomPointInZone(5, anyCell),
                      mwkPoint(cell.column * 8 + d[1], cell.row * 8 + d[2]))
                << "seed " << seed << " anyCell " << anyCell;
            // The box is the same whether blocked cells may be picked or not, since it describes
            // the zone and not the candidates.
            EXPECT_EQ(*map->GetZoneBox(5), (MapZoneBox{2, 3, 9, 7, 0}));
        }
    }
}

TEST(CollisionMapZonePoint, NothingToPickAnswersOriginDrawsNothingAndStaysDirty) {
    auto map = FreshMap();
    map->SetCell(20, 30, Cell(1, 0, 11));
    SeedRandom(77);
    // The first value after the seed is noted and the seed set again. If the failed search drew
    // anything, the next draw would no longer be that value.
    const int firstDraw = RandomDraw();
    SeedRandom(77);
    EXPECT_EQ(map->RandomPointInZone(11, false), mwkPoint(0, 0));
    EXPECT_EQ(RandomDraw(), firstDraw);
    // The zone does have a cell, but none that may be picked, and the box stays dirty for the next
    // scan. The second search accepts the blocked cell and leaves a clean box.
    EXPECT_TRUE(map->GetZoneBox(11)->dirty);
    // With blocked cells allowed the same zone has one.
    EXPECT_TRUE(InCell(map->RandomPointInZone(11, true), 20, 30));
    EXPECT_EQ(*map->GetZoneBox(11), (MapZoneBox{30, 20, 30, 20, 0}));
}

TEST(CollisionMapZonePoint, AFullCandidateListStillFinishesTheBox) {
    // 2560 cells in rows 0..9 and one more far below: the candidates are the first 1024 cells
    // (rows 0..3), yet the box rebuilt on the way covers the whole zone.
    for (uint32_t seed : {3u, 8u, 2024u}) {
        auto map = FreshMap();
        for (int32_t row = 0; row < 10; ++row)
            for (int32_t column = 0; column < 256; ++column)
                map->SetCell(row, column, Cell(0, 0, 3));
        map->SetCell(200, 100, Cell(0, 0, 3));
        const std::vector<int> d = DrawsAfterSeed(seed, {1024, 8, 8});
        const mwkPoint p = map->RandomPointInZone(3, false);
        // The candidates are whole rows of 256, so the drawn index splits into row and column: 700
        // gives row 2 and column 700 - 512 = 188, and the point starts at x = 1504, y = 16.
        EXPECT_EQ(p, mwkPoint((d[0] % 256) * 8 + d[1], (d[0] / 256) * 8 + d[2]));
        EXPECT_EQ(*map->GetZoneBox(3), (MapZoneBox{0, 0, 255, 200, 0}));

        // The clean box now leads the scan to the far cell, which a recolour reaches.
        map->RecolorZone(3, Cell(1, 0), true, false, false, false);
        EXPECT_TRUE(map->GetCell(200, 100).blocked);
    }
}

TEST(CollisionMapZonePoint, OnAnEmptyMapOnlyZoneZeroHasCells) {
    auto map = FreshMap();
    // A fresh map has zone A 0 in every cell, so no other zone finds anything and all 65536 cells
    // belong to zone 0.
    for (int32_t zone = 1; zone < kZoneBoxCount; ++zone)
        EXPECT_EQ(map->RandomPointInZone(zone, true), mwkPoint(0, 0)) << zone;
    SeedRandom(4);
    const mwkPoint p = map->RandomPointInZone(0, false);
    EXPECT_LT(p.y, 4 * 8); // among the first 1024 cells
    EXPECT_EQ(*map->GetZoneBox(0), (MapZoneBox{0, 0, 255, 255, 0}));
}

// ---------------------------------------------------------------------------------------------
// Random free point in a rectangle

TEST(CollisionMapRectPoint, FreeMeansUnblockedDryAndZoneless) {
    struct Case {
        MapCell cell;
        bool allowWater, allowZone, found;
    } cases[] = {
        {Cell(0, 0), false, false, true},          {Cell(1, 0), true, true, false},
        {Cell(0, 5), false, false, false},         {Cell(0, 5), true, false, true},
        {Cell(0, 4), false, false, true},          {Cell(0, 0, 3), false, false, false},
        {Cell(0, 0, 3), false, true, true},        {Cell(0, 5, 3), true, false, false},
        {Cell(0, 0, 0, 5, 5), false, false, true},
    };
    for (const Case& c : cases) {
        auto map = FreshMap();
        // The other cells of a fresh map are free. A search that reached past this one would
        // therefore find a neighbour and fail the cases that expect nothing. Ground 4 counts as
        // dry, and zones B and C do not matter.
        map->SetCell(20, 30, c.cell);
        // Width and height 6 around the cell's middle: only that cell.
        const mwkPoint p =
            map->RandomFreePointInRect(30 * 8 + 4, 20 * 8 + 4, 6, 6, c.allowWater, c.allowZone);
        if (c.found) {
            EXPECT_TRUE(InCell(p, 20, 30)) << p.x << "," << p.y;
        } else {
            EXPECT_EQ(p, mwkPoint(0, 0));
        }
    }
}

TEST(CollisionMapRectPoint, PicksTheFreeCellsInRowOrderThenDrawsXThenY) {
    // Rectangle 80..102 × 80..94: columns 10..12, rows 10..11.
    const MapCellPos free[] = {{10, 11}, {11, 10}, {11, 12}};
    for (uint32_t seed : {1u, 5u, 6u, 40u, 313u, 9001u}) {
        auto map = FreshMap();
        for (int32_t row = 10; row <= 11; ++row)
            for (int32_t column = 10; column <= 12; ++column)
                map->SetCell(row, column, Cell(1, 0));
        for (const MapCellPos& c : free)
            map->SetCell(c.row, c.column, Cell(0, 0));
        // One draw among the three free cells comes first, then x and y inside the cell, so a
        // search that drew in another order would end at other points.
        const std::vector<int> d = DrawsAfterSeed(seed, {3, 8, 8});
        const MapCellPos cell = free[d[0]];
        // Border cells stick out of the rectangle: column 12 covers x 96 to 103, so a drawn 103 is
        // pulled back to 102, and in row 11 a drawn 95 becomes 94.
        const mwkPoint expected(std::clamp(cell.column * 8 + d[1], 80, 102),
                                std::clamp(cell.row * 8 + d[2], 80, 94));
        EXPECT_EQ(map->RandomFreePointInRect(91, 87, 22, 14, false, false), expected)
            << "seed " << seed;
    }
}

TEST(CollisionMapRectPoint, RectanglesAreClampedToTheGridAndAnswersToTheRectangle) {
    struct Case {
        const char* name;
        int32_t cx, cy, width, height;
        MapCellPos onlyFree;
        bool found;
    } cases[] = {
        {"past right and bottom", 2040, 2040, 100, 100, {255, 255}, true},
        {"past left and top", 0, 0, 40, 40, {0, 0}, true},
        {"starting right of the grid", 2100, 100, 40, 40, {12, 255}, false},
        {"starting below the grid", 100, 2100, 40, 40, {255, 12}, false},
        {"wholly left of the grid", -100, 100, 40, 40, {12, 0}, false},
        {"narrower than a cell", 84, 84, 2, 2, {10, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = FreshMap();
        FillBlocked(*map);
        map->SetCell(c.onlyFree.row, c.onlyFree.column, Cell(0, 0));
        const int32_t left = c.cx - c.width / 2, right = c.cx + c.width / 2;
        const int32_t top = c.cy - c.height / 2, bottom = c.cy + c.height / 2;
        // The point depends on the draws, so twenty seeds are tried; a single one could happen to
        // land inside the rectangle without any clamping.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SeedRandom(seed);
            const mwkPoint p =
                map->RandomFreePointInRect(c.cx, c.cy, c.width, c.height, false, false);
            if (!c.found) {
                EXPECT_EQ(p, mwkPoint(0, 0));
                continue;
            }
            EXPECT_TRUE(p.x >= left && p.x <= right && p.y >= top && p.y <= bottom)
                << p.x << "," << p.y;
            EXPECT_EQ(CCollisionMap::PixelToCell(p.x, p.y), c.onlyFree);
        }
    }
}

TEST(CollisionMapRectPoint, RegionSearchesTheMiddleHalfAndExcludesWaterAndZones) {
    // Region 800..960 square: the search runs on 840..920, cells 105..115.
    const mwkRect region(800, 800, 960, 960);
    struct Case {
        MapCellPos cell;
        MapCell kind;
        bool found;
    } cases[] = {
        {{110, 110}, Cell(0, 0), true},  {{105, 115}, Cell(0, 0), true},
        {{100, 100}, Cell(0, 0), false}, {{119, 119}, Cell(0, 0), false},
        {{110, 110}, Cell(0, 5), false}, {{110, 110}, Cell(0, 0, 2), false},
    };
    for (const Case& c : cases) {
        auto map = FreshMap();
        FillBlocked(*map);
        map->SetCell(c.cell.row, c.cell.column, c.kind);
        SeedRandom(21);
        const mwkPoint p = map->RandomFreePointInRegion(region);
        if (c.found) {
            EXPECT_EQ(CCollisionMap::PixelToCell(p.x, p.y), c.cell);
        } else {
            EXPECT_EQ(p, mwkPoint(0, 0)) << c.cell.row << "," << c.cell.column;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Nearest free point

namespace {
// The first 26 cells of the spiral, as (row, column) offsets from the start.
const MapCellPos kSpiral[] = {
    {0, 0},                                          // start
    {0, 1},                                          // right 1
    {1, 1},                                          // down 1
    {1, 0},   {1, -1},                               // left 2
    {0, -1},  {-1, -1},                              // up 2
    {-1, 0},  {-1, 1},  {-1, 2},                     // right 3
    {0, 2},   {1, 2},   {2, 2},                      // down 3
    {2, 1},   {2, 0},   {2, -1},  {2, -2},           // left 4
    {1, -2},  {0, -2},  {-1, -2}, {-2, -2},          // up 4
    {-2, -1}, {-2, 0},  {-2, 1},  {-2, 2},  {-2, 3}, // right 5
};
} // namespace

TEST(CollisionMapNearest, WalksTheSquareSpiral) {
    const int32_t row0 = 100, column0 = 100;
    const int count = static_cast<int>(std::size(kSpiral));
    for (int k = 0; k < count; ++k) {
        auto map = FreshMap();
        // Blocking the first k positions makes position k the first free one, so each run checks
        // one more step of the walk. The runs have lengths 1, 1, 2, 2, 3, 3 and so on, turning
        // right, down, left and up.
        for (int j = 0; j < k; ++j)
            map->SetCell(row0 + kSpiral[j].row, column0 + kSpiral[j].column, Cell(1, 0));
        const mwkPoint p = map->NearestFreePoint(column0 * 8 + 3, row0 * 8 + 5, false, false);
        EXPECT_TRUE(InCell(p, row0 + kSpiral[k].row, column0 + kSpiral[k].column))
            << "position " << k << " gave " << p.x << "," << p.y;
    }
}

TEST(CollisionMapNearest, WaterAndZoneCellsCountOnlyWhenAllowed) {
    struct Case {
        bool allowWater, allowZone;
        MapCellPos expected;
    } cases[] = {
        {false, false, {51, 50}}, // spiral position 3
        {true, false, {50, 51}},
        {false, true, {51, 51}},
        {true, true, {50, 51}},
    };
    for (const Case& c : cases) {
        auto map = FreshMap();
        // The start is blocked, then come water at position 1, a zone cell at position 2 and plain
        // ground at position 3. Each permission brings the result forward to the first position it
        // opens.
        map->SetCell(50, 50, Cell(1, 0));
        map->SetCell(50, 51, Cell(0, 5));
        map->SetCell(51, 51, Cell(0, 0, 4));
        const mwkPoint p = map->NearestFreePoint(50 * 8, 50 * 8, c.allowWater, c.allowZone);
        EXPECT_TRUE(InCell(p, c.expected.row, c.expected.column));
    }
}

TEST(CollisionMapNearest, StepsOverPositionsOffTheGridAndCoversItAll) {
    struct Case {
        MapCellPos start;
        std::vector<MapCellPos> free;
        MapCellPos expected;
    } cases[] = {
        // From the bottom-right corner the first cell inside after the start is up 2's first.
        {{255, 255}, {{254, 255}, {255, 254}}, {255, 254}},
        {{0, 0}, {{255, 255}}, {255, 255}},
        {{255, 255}, {{0, 0}}, {0, 0}},
        {{0, 255}, {{255, 0}}, {255, 0}},
        {{128, 128}, {{0, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        // From one corner to the opposite one the offset is 255 both ways. At (255, 255) the
        // spiral has made 4 * 255 * 255 - 2 * 255 = 259590 steps, far more than the map's 65536
        // cells, because positions off the grid use up steps too.
        auto map = FreshMap();
        FillBlocked(*map);
        for (const MapCellPos& f : c.free)
            map->SetCell(f.row, f.column, Cell(0, 0));
        const mwkPoint p = map->NearestFreePoint(c.start.column * 8, c.start.row * 8, false, false);
        EXPECT_TRUE(InCell(p, c.expected.row, c.expected.column)) << p.x << "," << p.y;
    }
}

TEST(CollisionMapNearest, NoFreeCellGivesTheClampedPoint) {
    auto map = FreshMap();
    FillBlocked(*map);
    // With nothing free the caller gets its own point back, pulled into 0 to 2047, and not (0, 0)
    // as from the random searches. A point already inside comes back to the pixel.
    EXPECT_EQ(map->NearestFreePoint(-50, 5000, true, true), mwkPoint(0, 2047));
    EXPECT_EQ(map->NearestFreePoint(30, 40, true, true), mwkPoint(30, 40));
}

TEST(CollisionMapNearest, TheCellIsDrawnXThenY) {
    for (uint32_t seed : {2u, 17u, 4242u}) {
        auto map = FreshMap();
        map->SetCell(60, 70, Cell(1, 0));
        // There are two draws here and none for choosing a cell, since the spiral settles on one
        // by itself.
        const std::vector<int> d = DrawsAfterSeed(seed, {8, 8});
        // The start cell (60, 70) is blocked; the spiral's first step goes right.
        EXPECT_EQ(map->NearestFreePoint(70 * 8 + 2, 60 * 8 + 7, false, false),
                  mwkPoint(71 * 8 + d[0], 60 * 8 + d[1]));
    }
}

// ---------------------------------------------------------------------------------------------
// Footprints

TEST(CollisionMapFootprint, ABlockIsSolidFromTwentyOpaquePixelsInsideTheFrame) {
    // Frame (16, 8)-(36, 24) on the sheet: blocks 0 and 1 are 8 wide, block 2 only 4 (32..35),
    // block 3 lies past the frame's right edge.
    const mwkRect frame(16, 8, 36, 24);
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> opaque; // sheet pixels
        std::vector<uint8_t> mask;               // 4 across, 2 down
    } cases[] = {
        {"nothing", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"19 in block 0", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"20 in block 0", {}, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"20 in the narrow block 2", {}, {0, 0, 1, 0, 0, 0, 0, 0}},
        {"19 in block 2 and many right of the frame", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"pixels left of and above the frame", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"all of block (1, 1)", {}, {0, 0, 0, 0, 0, 1, 0, 0}},
    };
    // Adds up to n pixels row by row, staying within the given rectangle; a large n such as 1000
    // simply fills it.
    auto fill = [](std::vector<std::pair<int, int>>& out, int x0, int y0, int w, int h, int n) {
        for (int y = y0; y < y0 + h && n > 0; ++y)
            for (int x = x0; x < x0 + w && n > 0; ++x, --n)
                out.push_back({x, y});
    };
    fill(cases[1].opaque, 16, 8, 8, 8, 19);
    fill(cases[2].opaque, 16, 8, 8, 8, 20);
    fill(cases[3].opaque, 32, 8, 4, 8, 20);
    fill(cases[4].opaque, 32, 8, 4, 8, 19);
    // Columns 36 to 39 lie within eight pixels of block 2's left edge but outside the frame. If
    // they were counted, the 19 pixels set just before would pass the limit of 20.
    fill(cases[4].opaque, 36, 8, 20, 16, 1000);
    fill(cases[5].opaque, 0, 0, 16, 30, 1000);
    fill(cases[5].opaque, 16, 0, 30, 8, 1000);
    // Block (1, 1) is the second across and down, so it is entry 1 * 4 + 1 = 5 of the mask, which
    // is stored row by row.
    fill(cases[6].opaque, 24, 16, 8, 8, 64);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::pair<int, int>> opaque(c.opaque.begin(), c.opaque.end());
        // The filler 0xEE is neither 0 nor 1, so an entry the function failed to write would be
        // seen, including those of block 3 beyond the frame.
        std::vector<uint8_t> mask(8, 0xEE);
        CCollisionMap::BuildFootprintMask(
            frame, 4, 2,
            [&](int32_t x, int32_t y) {
                return opaque.count({x, y}) != 0;
            },
            mask.data());
        EXPECT_EQ(mask, c.mask);
    }
}

TEST(CollisionMapFootprint, StampSetsBlockedAndCopiesTheNonZeroFields) {
    auto map = FreshMap();
    const uint8_t mask[] = {1, 0, 1, 1}; // 2 × 2
    map->SetCell(5, 10, Cell(0, 2, 0, 7, 0));
    map->SetCell(5, 11, Cell(0, 1, 0, 0, 0));
    map->SetCell(6, 11, Cell(1, 3, 4, 5, 6));
    // The pixel (85, 42) falls into column 10 and row 5, where the mask starts. The blocked bit is
    // always copied, but a 0 in the template's ground or zones means keep: (5, 10) retains ground
    // 2 and zone B 7.
    map->StampFootprint(85, 42, 2, 2, mask, Cell(1, 0, 12, 0, 3));
    EXPECT_EQ(map->GetCell(5, 10), Cell(1, 2, 12, 7, 3));
    EXPECT_EQ(map->GetCell(5, 11), Cell(0, 1, 0, 0, 0)); // not solid
    EXPECT_EQ(map->GetCell(6, 10), Cell(1, 0, 12, 0, 3));
    EXPECT_EQ(map->GetCell(6, 11), Cell(1, 3, 12, 5, 3));

    // An unblocked template unblocks.
    map->StampFootprint(85, 42, 2, 2, mask, Cell(0, 6, 0, 0, 0));
    EXPECT_EQ(map->GetCell(6, 11), Cell(0, 6, 12, 5, 3));
}

TEST(CollisionMapFootprint, StampMarksTheZoneBoxDirtySoSearchesFindTheNewCells) {
    auto map = FreshMap();
    // This leaves an empty box that counts as clean. Were it not marked dirty by the stamp, the
    // search below would trust it and find no cell in zone 12.
    map->RecolorZone(12, MapCell{}, false, false, false, false);
    EXPECT_FALSE(map->GetZoneBox(12)->dirty);
    const uint8_t solid[] = {1};
    map->StampFootprint(400, 320, 1, 1, solid, Cell(0, 0, 12));
    EXPECT_TRUE(map->GetZoneBox(12)->dirty);
    SeedRandom(1);
    EXPECT_TRUE(InCell(map->RandomPointInZone(12, false), 40, 50));

    // A template without zone A leaves the boxes alone.
    map->StampFootprint(400, 320, 1, 1, solid, Cell(1, 0));
    EXPECT_FALSE(map->GetZoneBox(12)->dirty);
}

TEST(CollisionMapFootprint, PartsOutsideTheGridAreSkipped) {
    struct Case {
        int32_t x, y;
        MapCellPos inside;
    } cases[] = {
        {-8, 2040, {255, 0}}, // column -1 and row 256 fall outside
        {2040, -8, {0, 255}}, // column 256 and row -1 fall outside
    };
    const uint8_t mask[] = {1, 1, 1, 1};
    for (const Case& c : cases) {
        auto map = FreshMap();
        map->StampFootprint(c.x, c.y, 2, 2, mask, Cell(1, 1));
        int changed = 0;
        // Counting every word that is not zero also catches a cell written by wrapping round into
        // another row, which a look at the expected cell alone would miss.
        for (int32_t row = 0; row < 256; ++row)
            for (int32_t column = 0; column < 256; ++column)
                changed += map->GetCellWord(row, column) != 0;
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(map->GetCell(c.inside.row, c.inside.column), Cell(1, 1));
        EXPECT_FALSE(map->FootprintFits(c.x, c.y, 2, 2, mask));
        // Clearing has to skip the same outside parts as stamping. With the same template it
        // brings the one inside cell back to empty.
        map->ClearFootprint(c.x, c.y, 2, 2, mask, Cell(1, 1));
        EXPECT_EQ(map->GetCell(c.inside.row, c.inside.column), MapCell{});
    }
}

TEST(CollisionMapFootprint, ClearUndoesTheFieldsThatMatchTheTemplate) {
    auto map = FreshMap();
    const uint8_t mask[] = {1, 1, 0};
    map->SetCell(20, 30, Cell(1, 2, 12, 7, 3));
    map->SetCell(20, 31, Cell(1, 2, 12, 7, 4));
    map->SetCell(20, 32, Cell(1, 2, 12, 7, 3));
    map->RecolorZone(12, MapCell{}, false, false, false, false);
    const MapZoneBox box = *map->GetZoneBox(12);

    // Each field is compared with the template by itself, and a match that is not 0 is set to 0.
    // In column 31 zone C is 4 and not 3, so it stays while the blocked bit and zone A go.
    map->ClearFootprint(240, 160, 3, 1, mask, Cell(1, 0, 12, 0, 3));
    EXPECT_EQ(map->GetCell(20, 30), Cell(0, 2, 0, 7, 0));
    EXPECT_EQ(map->GetCell(20, 31), Cell(0, 2, 0, 7, 4));  // zone C differs: kept
    EXPECT_EQ(map->GetCell(20, 32), Cell(1, 2, 12, 7, 3)); // not solid
    // The box still covers columns 30 to 32 though two of them have left the zone. A box that is
    // too wide hides no cell, so clearing need not mark it dirty.
    EXPECT_EQ(*map->GetZoneBox(12), box);

    // An unblocked template leaves the blocked bit.
    map->SetCell(20, 30, Cell(1, 2, 12, 7, 3));
    // Ground 2 and zone B 7 match and are cleared. The blocked bit stays, because a template that
    // blocks nothing has nothing to take back.
    map->ClearFootprint(240, 160, 3, 1, mask, Cell(0, 2, 0, 7, 0));
    EXPECT_EQ(map->GetCell(20, 30), Cell(1, 0, 12, 0, 3));
}

TEST(CollisionMapFootprint, FitsOnlyOnPlainGroundInsideTheGrid) {
    const uint8_t solid[] = {1};
    const uint8_t hollow[] = {0};
    // Building asks for more than walking: ground 4 and any zone, B and C included, stand in the
    // way. Just the solid entries of the mask are looked at, so a hollow one fits even off the
    // grid, and so does a null mask.
    struct Case {
        const char* name;
        MapCell cell;
        int32_t x, y;
        const uint8_t* mask;
        bool fits;
    } cases[] = {
        {"plain", Cell(0, 0), 400, 400, solid, true},
        {"effect ground", Cell(0, 3), 400, 400, solid, true},
        {"blocked", Cell(1, 0), 400, 400, solid, false},
        {"wading water", Cell(0, 4), 400, 400, solid, false},
        {"deep water", Cell(0, 5), 400, 400, solid, false},
        {"zone A", Cell(0, 0, 1), 400, 400, solid, false},
        {"zone B", Cell(0, 0, 0, 1), 400, 400, solid, false},
        {"zone C", Cell(0, 0, 0, 0, 1), 400, 400, solid, false},
        {"hollow block on blocked", Cell(1, 5, 1, 1, 1), 400, 400, hollow, true},
        {"row -1", Cell(0, 0), 400, -8, solid, false},
        {"column 256", Cell(0, 0), 2048, 400, solid, false},
        {"hollow mask off the grid", Cell(0, 0), -800, -800, hollow, true},
        {"no mask", Cell(0, 0), -800, -800, nullptr, true},
    };
    for (const Case& c : cases) {
        auto map = FreshMap();
        // The cell under test is (50, 50), which pixel (400, 400) reaches. For the cases off the
        // grid it is left plain, so a refusal there must come from the position.
        map->SetCell(50, 50, c.cell);
        EXPECT_EQ(map->FootprintFits(c.x, c.y, 1, 1, c.mask), c.fits) << c.name;
    }
}
