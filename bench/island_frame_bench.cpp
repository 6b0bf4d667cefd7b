// One whole island frame, the screen's update and its drawing, with 150 villagers busy walking
// between free points in and around the view (or at their own pastimes) and the lens on a
// selected one; each frame timed on its own: median and worst of 1,000, and the median of the
// process's processor time per frame (steadier than the clock on a shared machine). Pictures come
// from the generated data folder beside the benchmark program's folder. The weather cases walk the
// same crowd under rain or fog at full strength.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/game_wiring.h"
#include "app/island_scene.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/scene_ids.h"
#include "platform/paths.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/background_tiles.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/weather.h"

namespace {

constexpr int32_t kFrames = 1000;
constexpr mwkPoint kCamera(1000, 800);

using Clock = std::chrono::steady_clock;

mwkPoint RandomFreePoint() {
    return GetCollisionMap().RandomFreePointInRect(1400, 1050, 900, 600, false, true);
}

void FillRoster() {
    CVillagerManager& manager = GetVillagerManager();
    manager.Init();
    SeedRandom(11);
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        const int32_t slot = manager.SpawnPeep(-1, -1, 0, -1, 200 + Random(1000));
        CVillager& v = *manager.GetVillager(slot);
        const mwkPoint p = RandomFreePoint();
        v.SetFeetPos(p.x, p.y);
        v.ClearActions();
        v.heldItem = i % 5 == 0 ? Random(70) : -1;
    }
}

void KeepBusy() {
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        CVillager& v = *manager.GetVillager(i);
        if (!v.actions.IsEmpty()) continue;
        const mwkPoint p = RandomFreePoint();
        v.actions.QueueWalkTo(p.x, p.y, 100, false);
        v.BeginActions();
    }
}

// Each villager starts one of the pastimes (leisure, children's games, curiosity, festivals,
// water and rain) and then decides for itself.
void StartPastimes() {
    static const int32_t kPastimes[] = {eBehaviorDancing,
                                        eBehaviorSocializing,
                                        eBehaviorRunningAround,
                                        eBehaviorRacing,
                                        eBehaviorPlayingInDirt,
                                        eBehaviorJumpingContest,
                                        eBehaviorPlayingByBanyan,
                                        eBehaviorCuriousAboutPipes,
                                        eBehaviorHonoringGuidingHand,
                                        eBehaviorCelebratingOndessaDay,
                                        eBehaviorDrinkingRain,
                                        eBehaviorGettingOutOfRain,
                                        eBehaviorEnjoyingPond,
                                        eBehaviorRelaxing,
                                        eBehaviorNotFeelingWell};
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        CVillager& v = *manager.GetVillager(i);
        v.ClearActions();
        v.StartBehavior(kPastimes[i % (sizeof(kPastimes) / sizeof(kPastimes[0]))], nullptr);
    }
}

// The weather of -1 is left as it is.
void RunIslandFrames(benchmark::State& state, bool pastimes, int weather) {
    char folder[] = "/tmp/island-frame-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    plat::SetUserDirOverride(folder);
    WireGame();
    GetGameState()->payload.timeScale = kTimeScaleNormal;
    SetGameSpeed(kTimeScaleNormal);
    CreateScreen(800, 600, "bench", true, 16);
    GetCollisionMap().Load();
    LoadAnimations();
    GetVillagerManager().LoadImages();
    LoadBackgroundTiles();
    GetTextManager()->CreateFonts();
    ResolveEffectImages();
    CFogEffect::LoadImage();
    CSunbeamEffect::LoadImage();
    CIslandScene* scene = CIslandScene::GetInstance();
    SetScene(eSceneIsland);
    SetSceneActive(scene, true);
    FillRoster();
    if (pastimes)
        StartPastimes();
    else
        KeepBusy();
    GetCamera().SetPosition(kCamera.x, kCamera.y, false);
    GetVillagerManager().SelectIndex(7);
    if (weather >= 0) {
        GetWeather().SetWeather(weather);
        GetWeather().FadeIntensity(1.0f, 0);
    }

    std::vector<double> frames, cpu;
    frames.reserve(kFrames);
    cpu.reserve(kFrames);
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        const Clock::time_point start = Clock::now();
        scene->Tick();
        scene->Render();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu.push_back(static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        if (!pastimes) KeepBusy();
        GetCamera().SetPosition(kCamera.x, kCamera.y, false); // the view stays on the crowd
    }
    std::sort(frames.begin(), frames.end());
    std::sort(cpu.begin(), cpu.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
        state.counters["worst_us"] = frames.back() * 1e6;
        state.counters["cpu_median_us"] = cpu[cpu.size() / 2] * 1e6;
    }

    SetSceneActive(scene, false);
    if (weather >= 0) GetWeather().SetWeather(0);
    CIslandScene::ReleaseInstance();
    ClearEffects();
    FreeBackgroundTiles();
    FreeTextManager();
    DestroyScreen();
    plat::SetUserDirOverride("");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
// Range 0: everyone walks between free points; 1: everyone at its pastimes.
void BM_IslandFrame150BusyWithLens(benchmark::State& state) {
    RunIslandFrames(state, state.range(0) == 1, -1);
}
BENCHMARK(BM_IslandFrame150BusyWithLens)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Everyone walking; range 0 the weather: 2 rain, 4 fog.
void BM_IslandFrame150InWeather(benchmark::State& state) {
    RunIslandFrames(state, false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_IslandFrame150InWeather)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
