// The catch-up after an absence: one RunTribeUpkeep on a seeded roster of grown villagers with
// mixed jobs, for each roster size, game speed and absence. Each run reports the villagers'
// replayed member-minutes, the offline work steps, the upkeep's own minute steps and a digest
// of the resulting state (the same seed gives the same digest). The clock is a manual one, so
// only the catch-up itself is timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "game/tribe_counters.h"
#include "ids/job_ids.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "progression/buildings.h"
#include "progression/puzzles.h"
#include "progression/stream.h"
#include "progression/tribe_upkeep.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"

namespace {

// Holds the process-wide setup as one object: a temporary user folder and the manual clock the
// platform layer points at. Copying or moving it would leave that pointer on the old object.
struct Scratch {
    char folder[32] = "/tmp/tribe-upkeep-XXXXXX";
    bool ok = false;
    plat::ManualClock clock;
    Scratch() {
        // mkdtemp rewrites the X's in place, so the array must be writable and afterwards holds
        // the real path, which the destructor removes.
        ok = mkdtemp(folder) != nullptr;
        if (!ok) return;
        plat::SetUserDirOverride(folder);
        plat::SetClock(&clock);
        GetGameState();
        GetCollisionMap().Load();
    }
    ~Scratch() {
        // The clock is unregistered first, while the member it points to still exists.
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        // With an error code, a failed removal is dropped and not thrown out of the destructor.
        std::error_code ignored;
        if (ok) std::filesystem::remove_all(folder, ignored);
    }
};

uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

// Rebuilds the whole tribe state for one run. The clock and its origin must be set beforehand,
// because the stamps below take the present moment.
void FillRoster(int32_t count, int32_t scale) {
    static constexpr int32_t kJobs[] = {eJobNone,      eJobNeverAssigned, eJobFruitWells,
                                        eJobBerries,   eJobResearch,      eJobStreamDebris,
                                        eJobPitRubble, eJobTeaching,      eJobHealing};
    CGameState& state = *GetGameState();
    state.payload.timeScale = scale;
    state.payload.difficulty = 1;
    state.payload.berries = 0;
    // Both stamps start at now, so the absence added to the clock later is the time left to catch
    // up.
    state.payload.upkeepMinuteStamp = static_cast<int32_t>(Now());
    state.payload.lastUpkeepTime = static_cast<int32_t>(Now());
    GetStatistics().Clear();
    GetStatistics().SetStartTime(static_cast<int32_t>(Now()));
    GetFood().food = 3000;
    // The stream runs clear and the first hut is built, so stream work and the huts count.
    ResetAllPuzzles();
    GetPuzzleStream().SetBlockage(1);
    GetPuzzleStream().Work(0);
    SetPuzzleStepsLeft(ePuzzleHut1, 0);
    CVillagerManager& manager = GetVillagerManager();
    manager.Init();
    SeedRandom(11);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t slot =
            manager.SpawnPeep(-1, Random(5), 20 + Random(60), -1, 360 + Random(400));
        CVillager& v = *manager.GetVillager(slot);
        v.physiology.assignedJob = kJobs[Random(sizeof(kJobs) / sizeof(kJobs[0]))];
        v.physiology.ageingStamp = Now();
        v.ClearActions();
    }
}

// Xor-then-multiply in the manner of FNV-1a, over whole values; the order counts, and the product
// wraps at 64 bits.
uint64_t Digest() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t value) {
        h ^= value;
        h *= 1099511628211ull;
    };
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        const CVillager& v = *manager.GetVillager(i);
        // Mixed in before the skip, so an empty slot still marks its place.
        mix(v.active);
        if (!v.active) continue;
        mix(static_cast<uint32_t>(v.identity.age));
        mix(static_cast<uint32_t>(v.physiology.processedMinutes));
        mix(static_cast<uint32_t>(v.physiology.health));
        for (float s : v.skills.skill) {
            // The float's exact bits go in, so even a last-digit difference in a skill shows.
            uint32_t bits;
            std::memcpy(&bits, &s, 4);
            mix(bits);
        }
    }
    mix(static_cast<uint32_t>(GetFood().food));
    mix(static_cast<uint32_t>(GetGameState()->payload.berries));
    return h;
}

void BM_CatchUp(benchmark::State& state) {
    // Built on the first call and kept for all 36 argument sets until the program exits.
    static Scratch scratch;
    const int32_t roster = static_cast<int32_t>(state.range(0));
    const int32_t scale = static_cast<int32_t>(state.range(1));
    const uint32_t absence = static_cast<uint32_t>(state.range(2));
    // Overwritten in each run, so the counters report the last one.
    int64_t memberMinutes = 0;
    uint64_t offline = 0;
    int64_t steps = 0;
    uint64_t digest = 0;
    bool stable = true;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Every run starts at the same moment, so that the same seed gives the same state.
        scratch.clock = plat::ManualClock();
        SetClockOrigin(static_cast<uint32_t>(scratch.clock.CalendarSeconds()) - 1000000u);
        FillRoster(roster, scale);
        int64_t processedBefore = 0;
        for (int32_t i = 0; i < kVillagerSlots; ++i) {
            const CVillager& v = *GetVillagerManager().GetVillager(i);
            if (v.IsActive()) processedBefore += v.physiology.processedMinutes;
        }
        const uint32_t stampBefore =
            static_cast<uint32_t>(GetGameState()->payload.upkeepMinuteStamp);
        scratch.clock.AdvanceMillis(uint64_t{absence} * 1000);
        // Seeded again so the catch-up's draws don't depend on how many the roster took.
        SeedRandom(23);
        state.ResumeTiming();

        RunTribeUpkeep();

        state.PauseTiming();
        int64_t processedAfter = 0;
        for (int32_t i = 0; i < kVillagerSlots; ++i) {
            const CVillager& v = *GetVillagerManager().GetVillager(i);
            // A villager no longer active drops out of this sum, along with any minutes counted
            // for it before the catch-up.
            if (v.IsActive()) processedAfter += v.physiology.processedMinutes;
        }
        // Newborns count with their own replayed minutes.
        memberMinutes = processedAfter - processedBefore;
        offline = GetVillagerManager().GetOfflineWorkSteps();
        // One step moves the stamp by 60 × scale seconds: at scale 3 that is 180, so a stamp moved
        // on by 36000 gives 200 steps.
        steps = (static_cast<uint32_t>(GetGameState()->payload.upkeepMinuteStamp) - stampBefore) /
                (60u * static_cast<uint32_t>(scale));
        const uint64_t now = Digest();
        // The first run has nothing to compare with; later ones are checked against the run
        // before.
        if (!first && now != digest) stable = false;
        digest = now;
        first = false;
        state.ResumeTiming();
    }
    state.counters["member_minutes"] = static_cast<double>(memberMinutes);
    state.counters["offline_steps"] = static_cast<double>(offline);
    state.counters["upkeep_steps"] = static_cast<double>(steps);
    // A double holds 32 bits exactly but would round a full 64-bit digest.
    state.counters["digest_lo32"] = static_cast<double>(digest & 0xFFFFFFFFu);
    state.counters["digest_stable"] = stable ? 1 : 0;
}

// The order must match range(0) to range(2): roster, scale, absence in seconds, from 10 hours to
// 30 days.
void Arguments(benchmark::internal::Benchmark* b) {
    for (int64_t roster : {20, 75, 150})
        for (int64_t scale : {3, 6, 10})
            for (int64_t absence : {36000, 86400, 7 * 86400, 30 * 86400})
                b->Args({roster, scale, absence});
}

} // namespace

// The fixed count of three gives the digest two comparisons in each set.
BENCHMARK(BM_CatchUp)->Apply(Arguments)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
