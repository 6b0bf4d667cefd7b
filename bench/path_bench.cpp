// Path finding and map searches on a full-size map: a long route across the island, a burst of
// 150 searches to one place (every villager called at once), the nearest free point on a
// nearly full map, and repeated zone searches. The bursts run twice: on a map unchanged since
// the last burst, and after a write of one cell, as in the game, where the map changes between
// one call and the next.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <string>

#include "engine/mwk_config.h"
#include "engine/mwk_random.h"
#include "platform/paths.h"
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

// A write of a cell with what it holds: the map is the same, but not known to be.
void TouchMap() {
    GetCollisionMap().SetCell(0, 0, GetCollisionMap().GetCell(0, 0));
}

void BM_FloodBurst150(benchmark::State& state) {
    const bool touch = state.range(0) != 0;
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
        if (touch) TouchMap();
        found = 0;
        for (int i = 0; i < 150; ++i)
            found += paths[i].FindPath(starts[i].x, starts[i].y, 128 * 8, 120 * 8, false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_FloodBurst150)->ArgName("afterWrite")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// The generated island of the build tree (one level above bench/), when it is there.
class StandInMapConfig final : public mwkConfig {
public:
    const char* GetAssetPath(const char* fileName) override {
        path_ = plat::ExecutableDir() + "../assets/" + fileName;
        return path_.c_str();
    }
    const char* GetWindowTitle() override { return "bench"; }
    const char* GetSaveNamePrefix() override { return "bench"; }
    int GetScreenWidth() override { return 800; }
    int GetScreenHeight() override { return 600; }
    int GetColorDepth() override { return 16; }
    int GetSceneId() override { return 0; }
    bool IsWindowed() override { return true; }
    bool LoadSlot(int) override { return false; }
    bool SaveSlot(int) override { return false; }

private:
    std::string path_;
};

bool LoadStandInMap(benchmark::State& state) {
    StandInMapConfig config;
    if (GetCollisionMap().Load()) return true;
    state.SkipWithError("no generated assets/cmap.dat beside the build tree");
    return false;
}

// From the blackberries in the west to the fishing spot on the east coast.
void BM_StandInMapLongPath(benchmark::State& state) {
    if (!LoadStandInMap(state)) return;
    SeedRandom(3);
    CWalkPath path;
    const mwkPoint from = GetCollisionMap().NearestFreePoint(110, 1350, false, false);
    const mwkPoint to = GetCollisionMap().NearestFreePoint(1700, 1230, false, false);
    for (auto _ : state) {
        const bool found = path.FindPath(from.x, from.y, to.x, to.y, false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = path.count;
}
BENCHMARK(BM_StandInMapLongPath)->Unit(benchmark::kMicrosecond);

// The whole tribe called from the newcomers' area to the research table at once.
void BM_StandInMapFloodBurst150(benchmark::State& state) {
    const bool touch = state.range(0) != 0;
    if (!LoadStandInMap(state)) return;
    SeedRandom(4);
    static CWalkPath paths[150];
    mwkPoint starts[150];
    for (int i = 0; i < 150; ++i)
        starts[i] = GetCollisionMap().NearestFreePoint(1100 + (i % 15) * 14, 1000 + (i / 15) * 20,
                                                       false, false);
    const mwkPoint to = GetCollisionMap().NearestFreePoint(120, 840, false, true);
    int found = 0;
    for (auto _ : state) {
        if (touch) TouchMap();
        found = 0;
        for (int i = 0; i < 150; ++i)
            found += paths[i].FindPath(starts[i].x, starts[i].y, to.x, to.y, false) ? 1 : 0;
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_StandInMapFloodBurst150)
    ->ArgName("afterWrite")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
