// Drawing 150 villagers through the draw queue onto an 800 x 600 back buffer: queueing,
// sorting and drawing each one's shadow, body, head and held items from the generated
// villager pictures (the data folder beside the benchmark program's folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "platform/paths.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"

namespace {

// 150 members of all ages and looks over one view, walking, working and carrying things; some
// in the sea by the east coast.
void FillRoster() {
    CVillagerManager& manager = GetVillagerManager();
    manager.Init();
    SeedRandom(3);
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        const int32_t slot = manager.SpawnPeep(-1, -1, 0, -1, Random(1400));
        CVillager& v = *manager.GetVillager(slot);
        v.bodyCell = i % 3 == 0 ? 32 + Random(17) : Random(8);
        v.facing = Random(4);
        v.headCell = Random(8);
        v.heldItem = i % 4 == 0 ? Random(70) : -1;
        const bool swimming = i % 10 == 0;
        v.SetFeetPos((swimming ? 1700 : 1150) + Random(swimming ? 150 : 500), 850 + Random(500));
    }
}

void BM_Draw150Villagers(benchmark::State& state) {
    char folder[] = "/tmp/villager-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    plat::SetUserDirOverride(folder);
    GetGameState();
    CreateScreen(800, 600, "bench", true, 16);
    GetCollisionMap().Load();
    LoadAnimations();
    GetVillagerManager().LoadImages();
    GetDrawQueue().SetDrawer(eDrawVillager,
                             [](int32_t slot) { GetVillagerManager().DrawVillager(slot, 1.0f); });
    FillRoster();
    for (auto _ : state) {
        BeginDrawQueue({-1100, -800}, 1.0f);
        GetVillagerManager().QueueDraws();
        FlushDrawQueue();
        benchmark::DoNotOptimize(GetDrawQueue().GetEntry(0));
    }
    state.SetItemsProcessed(state.iterations() * kVillagerSlots);
    DestroyScreen();
    plat::SetUserDirOverride("");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_Draw150Villagers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
