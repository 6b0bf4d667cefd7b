/*
 * Checks how CWaypoints reads five points from a 40-byte binary file, two 32-bit values per point,
 * and what it keeps when the file is short, long, empty or absent. Byte images are written to a
 * scratch folder, loaded, and compared point by point with a fixed list. Points the file does not
 * reach stay at the island centre, (1024, 1024). The log is shared state, so a test that reads it
 * first points it at a file in its own folder and destroys it when done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/config_temp_dir.h"
#include "engine/mwk_log.h"
#include "support/load_cost.h"
#include "world/waypoints.h"

namespace {

// Shifting puts the lowest byte first whatever the host's byte order. The unsigned cast wraps
// negatives: -30 becomes 0xFFFFFFE2 and is stored as E2 FF FF FF.
std::vector<uint8_t> PointBytes(std::initializer_list<int32_t> words) {
    std::vector<uint8_t> bytes;
    for (int32_t w : words) {
        const uint32_t u = static_cast<uint32_t>(w);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    return bytes;
}

// The temporary stream closes at the end of the statement, so the file is complete before the
// caller loads it. Opening it also truncates, so nothing of a longer earlier file remains.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Negative values and 100000, well off the island, are included because the loader must return
// them as stored, neither clamped nor refused.
const std::vector<uint8_t> kFivePoints =
    PointBytes({10, 20, -30, 40, 2047, 0, 100000, -7, 512, 1536});

TEST(Waypoints, StartAtTheIslandCentre) {
    const CWaypoints points;
    for (int32_t i = 0; i < kWaypointCount; ++i)
        EXPECT_EQ(points.GetPoint(i), mwkPoint(1024, 1024)) << i;
    // Indexes just outside 0 to 4 also give the centre.
    EXPECT_EQ(points.GetPoint(-1), mwkPoint(1024, 1024));
    EXPECT_EQ(points.GetPoint(5), mwkPoint(1024, 1024));
}

TEST(Waypoints, FortyBytesAreFiveSignedLittleEndianPoints) {
    TempDir dir;
    WriteBytes(dir / "wpts.dat", kFivePoints);
    CWaypoints points;
    ASSERT_TRUE(points.LoadFile((dir / "wpts.dat").c_str()));
    const mwkPoint expected[] = {{10, 20}, {-30, 40}, {2047, 0}, {100000, -7}, {512, 1536}};
    for (int32_t i = 0; i < kWaypointCount; ++i)
        EXPECT_EQ(points.GetPoint(i), expected[i]) << i;
}

// A short file replaces the points it holds; a long one gives its first 40 bytes. Either is
// logged, as is an empty file, which is not taken; a missing one is not logged.
TEST(Waypoints, AGigabyteFileGivesItsFirstPointsOnly) {
    TempDir dir;
    const std::string path = dir / "wpts.dat";
    WriteBytes(path, kFivePoints);
    ASSERT_TRUE(testsupport::GrowSparse(path));
    GetLog()->fileName = dir / "log.txt";
    const testsupport::LoadCost cost = testsupport::CostInChild([&path] {
        CWaypoints points;
        const bool loaded = points.LoadFile(path.c_str());
        DestroyLog();
        // Point 4 is the last 8 of the first 40 bytes, so it shows that the whole leading part was
        // read.
        return loaded && points.GetPoint(4) == mwkPoint(512, 1536);
    });
    EXPECT_TRUE(testsupport::Cheap(cost, 1));
    EXPECT_NE(ReadTextFile(dir / "log.txt").find("holds more than 40 bytes: only the first 40"),
              std::string::npos);
    DestroyLog();
}

TEST(Waypoints, AShortFileSetsWhatItHolds) {
    TempDir dir;
    const std::string path = dir / "wpts.dat";
    const mwkPoint expected[] = {{10, 20}, {-30, 40}, {2047, 0}, {100000, -7}, {512, 1536}};
    const mwkPoint none(1024, 1024);
    struct Case {
        size_t size;
        int32_t wholePoints;
        bool halfPointX; // the x of the next point came through
        const char* logged;
    };
    // Each point takes 8 bytes and each coordinate counts only when all 4 of its bytes are there.
    // With 39 bytes, four points use 32 and the remaining 7 hold a full x but only 3 bytes of y,
    // so point 4 becomes (512, 1024).
    for (const Case c : {Case{24, 3, false, "holds 24 bytes, not 40: only the points it holds"},
                         Case{4, 0, true, "holds 4 bytes, not 40: only the points it holds"},
                         Case{28, 3, true, "holds 28 bytes, not 40: only the points it holds"},
                         Case{39, 4, true, "holds 39 bytes, not 40: only the points it holds"},
                         Case{40, 5, false, nullptr},
                         Case{41, 5, false, "holds more than 40 bytes: only the first 40"},
                         Case{80, 5, false, "holds more than 40 bytes: only the first 40"}}) {
        SCOPED_TRACE(c.size);
        std::vector<uint8_t> bytes = kFivePoints;
        // Cuts the image short, or pads it past 40 bytes with filler that must not reach any
        // point.
        bytes.resize(c.size, 0x55);
        WriteBytes(path, bytes);
        GetLog()->fileName = dir / "log.txt";
        CWaypoints points;
        EXPECT_TRUE(points.LoadFile(path.c_str()));
        for (int32_t i = 0; i < kWaypointCount; ++i) {
            mwkPoint want = i < c.wholePoints ? expected[i] : none;
            if (c.halfPointX && i == c.wholePoints) want.x = expected[i].x;
            EXPECT_EQ(points.GetPoint(i), want) << " point " << i;
        }
        DestroyLog();
        const std::string log = ReadTextFile(dir / "log.txt");
        if (!c.logged) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find("Waypoint file " + path + " " + c.logged), std::string::npos) << log;
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
        // Removed so that the next round's check for a single line counts only its own; removing a
        // file that does not exist is no error here.
        std::filesystem::remove(dir / "log.txt");
    }
    GetLog()->fileName = dir / "log.txt";
    CWaypoints points;
    // Of the four refused loads below only the empty file may log, which the count of one line at
    // the end confirms. A null or empty path simply returns false, and the points keep their
    // starting value.
    WriteBytes(path, {});
    EXPECT_FALSE(points.LoadFile(path.c_str()));
    EXPECT_FALSE(points.LoadFile((dir / "missing.dat").c_str()));
    EXPECT_FALSE(points.LoadFile(""));
    EXPECT_FALSE(points.LoadFile(nullptr));
    EXPECT_EQ(points.GetPoint(0), none);
    DestroyLog();
    const std::string log = ReadTextFile(dir / "log.txt");
    EXPECT_NE(log.find("Waypoint file " + path + " holds 0 bytes, not 40: not loaded"),
              std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

} // namespace
