// Path finding and map searches on a full-size map: a long route across the island, a burst of
// 150 searches to one place (every villager called at once), the nearest free point on a
// nearly full map, and repeated zone searches.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/mwk_random.h"
#include "world/collision_map.h"
#include "world/path_finder.h"

namespace {

// An island-like map: a belt of deep water along the edges, rocks every few cells and long
// walls with a single gap each, so that routes have to wind.
void BuildIsland(CCollisionMap& map) {
    MapCell blank;
    for (int32_t row = 0; row < kMapCellsAcross; ++row) {
        for (int32_t column = 0; column < kMapCellsAcross; ++column) {
            MapCell cell = blank;
            const int32_t edge = std::min(std::min(row, column), std::min(255 - row, 255 - column));
            if (edge < 12) cell.groundType = eGroundDeepWater;
            if ((row % 9 == 4 && column % 7 < 2) || (row % 13 == 0 && column % 11 == 5))
                cell.blocked = 1;
            if (column % 40 == 20 && row > 14 && row < 241) {
                // The gaps alternate between the top and the bottom of the walls.
                const bool gapAtTop = (column / 40) % 2 == 0;
                if (gapAtTop ? row > 20 : row < 235) cell.blocked = 1;
            }
            if (row == 128 && column > 40 && column < 100) cell.zoneA = 30;
            map.SetCell(row, column, cell);
        }
    }
    map.Load(); // no configuration: nothing read, every box dirty
}

void BM_LongPath(benchmark::State& state) {
    BuildIsland(GetCollisionMap());
    SeedRandom(1);
    CWalkPath path;
    for (auto _ : state) {
        const bool found = path.FindPath(16 * 8, 16 * 8, 237 * 8, 236 * 8, false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = path.count;
}
BENCHMARK(BM_LongPath)->Unit(benchmark::kMicrosecond);

void BM_FloodBurst150(benchmark::State& state) {
    BuildIsland(GetCollisionMap());
    SeedRandom(2);
    static CWalkPath paths[150];
    mwkPoint starts[150];
    for (int i = 0; i < 150; ++i) {
        starts[i] = GetCollisionMap().NearestFreePoint((20 + (i % 15) * 14) * 8 + 3,
                                                       (20 + (i / 15) * 21) * 8 + 3, false, false);
    }
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (int i = 0; i < 150; ++i)
            found += paths[i].FindPath(starts[i].x, starts[i].y, 128 * 8, 120 * 8, false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_FloodBurst150)->Unit(benchmark::kMillisecond);

void BM_NearestFreePointNearlyFull(benchmark::State& state) {
    static CCollisionMap map;
    MapCell blocked;
    blocked.blocked = 1;
    for (int32_t row = 0; row < kMapCellsAcross; ++row)
        for (int32_t column = 0; column < kMapCellsAcross; ++column)
            map.SetCell(row, column, blocked);
    map.SetCell(255, 255, MapCell{});
    for (auto _ : state)
        benchmark::DoNotOptimize(map.NearestFreePoint(0, 0, false, false));
}
BENCHMARK(BM_NearestFreePointNearlyFull)->Unit(benchmark::kMicrosecond);

void BM_RandomPointInZone(benchmark::State& state) {
    BuildIsland(GetCollisionMap());
    for (auto _ : state)
        benchmark::DoNotOptimize(GetCollisionMap().RandomPointInZone(30, false));
}
BENCHMARK(BM_RandomPointInZone);

} // namespace

BENCHMARK_MAIN();
