// One frame of every villager's update on the generated island: 150 villagers busy walking
// between random free points (each frame timed on its own: median and worst of 1,000), the
// frames right after all 150 are sent to one place at once, when each finds its path, and 150
// villagers at their jobs on their own decisions, on a clock that steps one frame at a time.
// No drawing runs, so the random stream differs from a drawn run's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/tribe_counters.h"
#include "ids/job_ids.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"

namespace {

constexpr int32_t kFrames = 1000;
constexpr int32_t kFramesAfterSend = 16;

using Clock = std::chrono::steady_clock;

mwkPoint RandomFreePoint() {
    return GetCollisionMap().RandomFreePointInRect(1200, 1100, 1000, 800, false, true);
}

struct Scratch {
    char folder[32] = "/tmp/villager-update-XXXXXX";
    bool ok = false;
    Scratch() {
        ok = mkdtemp(folder) != nullptr;
        if (!ok) return;
        plat::SetUserDirOverride(folder);
        GetGameState();
        GetCollisionMap().Load();
    }
    ~Scratch() {
        plat::SetUserDirOverride("");
        std::error_code ignored;
        if (ok) std::filesystem::remove_all(folder, ignored);
    }
};

// 150 members of all ages on free ground.
void FillRoster() {
    CVillagerManager& manager = GetVillagerManager();
    manager.Init();
    SeedRandom(5);
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        const int32_t slot = manager.SpawnPeep(-1, -1, 0, -1, 200 + Random(1000));
        CVillager& v = *manager.GetVillager(slot);
        const mwkPoint p = RandomFreePoint();
        v.SetFeetPos(p.x, p.y);
        v.ClearActions();
    }
}

void SendToRandomPlaces() {
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        CVillager& v = *manager.GetVillager(i);
        if (!v.actions.IsEmpty()) continue;
        const mwkPoint p = RandomFreePoint();
        v.actions.QueueWalkTo(p.x, p.y, 100, false);
        v.BeginActions();
    }
}

void Report(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["worst_us"] = frames.back() * 1e6;
}

void BM_FrameOf150Walking(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok) {
        state.SkipWithError("no scratch folder");
        return;
    }
    FillRoster();
    SendToRandomPlaces();
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        GetVillagerManager().AllVillagersUpdate();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        SendToRandomPlaces(); // whoever arrived walks on
    }
    Report(state, frames);
}
BENCHMARK(BM_FrameOf150Walking)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Each iteration: all 150 sent to one point, then the worst of the next 16 frames (the frame
// in which a walker first crosses into another cell computes its path).
void BM_FrameAfterAllSentToOnePlace(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok) {
        state.SkipWithError("no scratch folder");
        return;
    }
    FillRoster();
    CVillagerManager& manager = GetVillagerManager();
    std::vector<double> firstFrames;
    std::vector<double> worstFrames;
    for (auto _ : state) {
        const mwkPoint target = RandomFreePoint();
        for (int32_t i = 0; i < kVillagerSlots; ++i) {
            CVillager& v = *manager.GetVillager(i);
            const mwkPoint p = RandomFreePoint();
            v.SetFeetPos(p.x, p.y);
            v.ClearActions();
            v.actions.QueueWalkTo(target.x, target.y, 100, false);
            v.BeginActions();
        }
        double worst = 0.0;
        for (int32_t f = 0; f < kFramesAfterSend; ++f) {
            const Clock::time_point start = Clock::now();
            manager.AllVillagersUpdate();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (f == 0) firstFrames.push_back(seconds);
            worst = std::max(worst, seconds);
        }
        worstFrames.push_back(worst);
        state.SetIterationTime(worst);
    }
    Report(state, worstFrames);
    std::sort(firstFrames.begin(), firstFrames.end());
    if (!firstFrames.empty())
        state.counters["first_frame_median_us"] = firstFrames[firstFrames.size() / 2] * 1e6;
}
BENCHMARK(BM_FrameAfterAllSentToOnePlace)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Research, berries and healing assigned by skill, the others free to choose; the first 300
// frames (ten seconds) take them into their work before the timed ones.
void BM_FrameOf150AtWork(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok) {
        state.SkipWithError("no scratch folder");
        return;
    }
    plat::ManualClock clock;
    plat::SetClock(&clock);
    SetClockOrigin(static_cast<uint32_t>(clock.CalendarSeconds()) - 100);
    LoadAnimations();
    GetFood().food = 9000;
    GetGameState()->payload.berries = 1000;
    CVillagerManager& manager = GetVillagerManager();
    manager.Init();
    SeedRandom(5);
    static const int32_t kJobOfSkill[5] = {eJobBerries, eJobNone, eJobHealing, eJobResearch,
                                           eJobNone};
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        const int32_t skill = Random(5);
        const int32_t value = 20 + Random(60);
        const int32_t age = 200 + Random(1000);
        CVillager* v = manager.GetVillager(manager.SpawnPeep(-1, skill, value, -1, age));
        if (!v) continue;
        v->physiology.SetAssignedJob(kJobOfSkill[skill]);
        const mwkPoint p = RandomFreePoint();
        v->SetFeetPos(p.x, p.y);
        v->ClearActions();
    }
    int64_t frame = 0;
    auto step = [&] {
        clock.AdvanceMillis(static_cast<uint64_t>((frame + 1) * 1000 / 30 - frame * 1000 / 30));
        ++frame;
        manager.AllVillagersUpdate();
    };
    for (int32_t f = 0; f < 300; ++f)
        step();
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        step();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    Report(state, frames);
    manager.Init();
    plat::SetClock(nullptr);
}
BENCHMARK(BM_FrameOf150AtWork)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
