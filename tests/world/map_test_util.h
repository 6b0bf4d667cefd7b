// Shared helpers of the map and path tests: fixture maps, draw prediction, cell kinds.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/mwk_config.h"
#include "engine/mwk_random.h"
#include "world/collision_map.h"

namespace maptest {

// An empty map whose zone boxes are dirty, as after a load of a missing file. Maps live on
// the heap: one is 256 KB.
inline std::unique_ptr<CCollisionMap> FreshMap() {
    auto map = std::make_unique<CCollisionMap>();
    EXPECT_EQ(GetConfig(), nullptr) << "a test left a configuration object behind";
    map->Load();
    return map;
}

// Puts the island's one map back to all zero with dirty boxes.
inline void ResetGlobalMap() {
    static const CCollisionMap blank;
    GetCollisionMap() = blank;
    GetCollisionMap().Load();
}

inline void FillBlocked(CCollisionMap& map) {
    MapCell blocked;
    blocked.blocked = 1;
    for (int32_t row = 0; row < kMapCellsAcross; ++row)
        for (int32_t column = 0; column < kMapCellsAcross; ++column)
            map.SetCell(row, column, blocked);
}

inline MapCell Cell(uint8_t blocked, int32_t ground, int32_t zoneA = 0, int32_t zoneB = 0,
                    int32_t zoneC = 0) {
    MapCell c;
    c.blocked = blocked;
    c.groundType = ground;
    c.zoneA = zoneA;
    c.zoneB = zoneB;
    c.zoneC = zoneC;
    return c;
}

// The values Random will answer for these ranges after SeedRandom(seed). The generator is
// seeded again afterwards, so the code under test sees the same draws.
inline std::vector<int> DrawsAfterSeed(uint32_t seed, std::initializer_list<int> ranges) {
    SeedRandom(seed);
    std::vector<int> draws;
    for (int n : ranges)
        draws.push_back(Random(n));
    SeedRandom(seed);
    return draws;
}

inline bool InCell(const mwkPoint& p, int32_t row, int32_t column) {
    return p.x / kMapCellPixels == column && p.y / kMapCellPixels == row && p.x >= 0 && p.y >= 0;
}

} // namespace maptest
