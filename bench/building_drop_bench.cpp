// Dropping a lifted building where it does not fit: the spiral search for the nearest free site
// on the generated map, from a site on the first hut and on an island with no free cell at all
// (all 65536 cells tried). Reports where the building landed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_wiring.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "progression/buildings.h"
#include "progression/puzzles.h"
#include "world/collision_map.h"

namespace {

constexpr int32_t kHut1 = 0, kHut2 = 1;

bool Prepare() {
    static bool ready = false;
    if (ready) return true;
    static char folder[] = "/tmp/building-drop-XXXXXX";
    if (!mkdtemp(folder)) return false;
    plat::SetUserDirOverride(folder);
    // The generated data lies in the build folder, above the bench's own.
    std::error_code error;
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) plat::SetExecutableDirOverride(exe.parent_path().parent_path().string());
    plat::SetWindowSystem(nullptr);
    WireGame();
    DestroyGameState();
    GetGameState();
    CreateScreen(800, 600, "bench", true, 16);
    GetCollisionMap().Load();
    ResetAllPuzzles();
    LoadPuzzleGraphics();
    SeedRandom(5);
    GetBuilding(kHut1).PlaceAtRandomSite();
    GetBuilding(kHut2).PlaceAtRandomSite();
    ready = true;
    return true;
}

void BM_DropSpiral(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    CHut& moved = GetBuilding(kHut2);
    const mwkPoint home = moved.GetPosition();
    const mwkPoint target = GetBuilding(kHut1).GetPosition();
    if (state.range(0) == 1) {
        MapCell solid;
        solid.blocked = 1;
        for (int32_t row = 0; row < kMapCellsAcross; ++row)
            for (int32_t column = 0; column < kMapCellsAcross; ++column)
                GetCollisionMap().SetCell(row, column, solid);
    }
    mwkPoint landed;
    for (auto _ : state) {
        state.PauseTiming();
        PickUpBuildingAt(moved.GetOwnZone());
        const mwkPoint d = target - moved.GetPosition();
        DragBuildings(d.x, d.y);
        state.ResumeTiming();
        DropBuildings();
        state.PauseTiming();
        landed = moved.GetPosition();
        PickUpBuildingAt(moved.GetOwnZone());
        const mwkPoint back = home - moved.GetPosition();
        DragBuildings(back.x, back.y);
        DropBuildings();
        state.ResumeTiming();
    }
    state.counters["landed_x"] = landed.x;
    state.counters["landed_y"] = landed.y;
    state.counters["target_x"] = target.x;
    state.counters["target_y"] = target.y;
    if (state.range(0) == 1) GetCollisionMap().Load();
}

} // namespace

BENCHMARK(BM_DropSpiral)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
