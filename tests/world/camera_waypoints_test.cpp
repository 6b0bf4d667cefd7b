#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/config_temp_dir.h"
#include "world/waypoints.h"

namespace {

std::vector<uint8_t> PointBytes(std::initializer_list<int32_t> words) {
    std::vector<uint8_t> bytes;
    for (int32_t w : words) {
        const uint32_t u = static_cast<uint32_t>(w);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

const std::vector<uint8_t> kFivePoints =
    PointBytes({10, 20, -30, 40, 2047, 0, 100000, -7, 512, 1536});

TEST(Waypoints, StartAtTheIslandCentre) {
    const CWaypoints points;
    for (int32_t i = 0; i < kWaypointCount; ++i)
        EXPECT_EQ(points.GetPoint(i), mwkPoint(1024, 1024)) << i;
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

TEST(Waypoints, AFileOfAnyOtherSizeIsRefusedWhole) {
    TempDir dir;
    for (size_t size : {size_t{0}, size_t{4}, size_t{24}, size_t{39}, size_t{41}, size_t{80}}) {
        std::vector<uint8_t> bytes = kFivePoints;
        bytes.resize(size, 0x55);
        WriteBytes(dir / "wpts.dat", bytes);
        CWaypoints points;
        EXPECT_FALSE(points.LoadFile((dir / "wpts.dat").c_str())) << size;
        for (int32_t i = 0; i < kWaypointCount; ++i)
            EXPECT_EQ(points.GetPoint(i), mwkPoint(1024, 1024)) << size << " point " << i;
    }
    CWaypoints points;
    EXPECT_FALSE(points.LoadFile((dir / "missing.dat").c_str()));
    EXPECT_FALSE(points.LoadFile(""));
    EXPECT_FALSE(points.LoadFile(nullptr));
    EXPECT_EQ(points.GetPoint(0), mwkPoint(1024, 1024));
}

} // namespace
