// The draw queue and the effects: a flush of a full queue of 1024 entries (sorting and handing
// out), filled with fresh draws or from a prepared frame, the same with 512 effects drawn onto an
// 800 x 600 back buffer, and one animation step of 512 live effects.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_surface.h"
#include "tests/support/bank_pictures.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

// A frame's worth of entries: layers 2 to 9, depths over the island, in no particular order.
void FillQueue(int32_t kind, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        AddToDrawQueue(kind, i % 150, 2 + Random(8), Random(2048));
}

void BM_FlushFullQueue(benchmark::State& state) {
    SeedRandom(1);
    for (auto _ : state) {
        BeginDrawQueue({0, 0}, 1.0f);
        FillQueue(eDrawVillager, kDrawQueueCapacity); // villagers: nothing drawn here
        FlushDrawQueue();
        benchmark::DoNotOptimize(GetDrawQueue().GetEntry(0));
    }
}
BENCHMARK(BM_FlushFullQueue)->Unit(benchmark::kMicrosecond);

// The same frame's entries drawn once beforehand, so that the time is the adding (about a
// microsecond) and the flush.
void BM_FlushPreparedQueue(benchmark::State& state) {
    SeedRandom(1);
    std::vector<std::pair<int32_t, int32_t>> frame; // layer, depth
    for (int32_t i = 0; i < kDrawQueueCapacity; ++i) {
        const int32_t layer = 2 + Random(8);
        frame.emplace_back(layer, Random(2048));
    }
    for (auto _ : state) {
        BeginDrawQueue({0, 0}, 1.0f);
        for (size_t i = 0; i < frame.size(); ++i)
            AddToDrawQueue(eDrawVillager, static_cast<int32_t>(i % 150), frame[i].first,
                           frame[i].second);
        FlushDrawQueue();
        benchmark::DoNotOptimize(GetDrawQueue().GetEntry(0));
    }
}
BENCHMARK(BM_FlushPreparedQueue)->Unit(benchmark::kMicrosecond);

// 512 looping effects of 32 x 32 frames over the view.
void FillEffects() {
    auto sheet = std::make_unique<mwkSurface>(320, 32, true);
    mwkSurfaceLock lock;
    if (sheet->GetAlphaSurface()->Lock(&lock)) {
        // A round sprite: opaque inside a circle, clear outside, like a sparkle.
        for (int32_t y = 0; y < lock.height; ++y)
            for (int32_t x = 0; x < lock.width; ++x) {
                const int32_t dx = x % 32 - 16, dy = y - 16;
                uint16_t* p = lock.pixels + y * (lock.pitchBytes / 2) + 2 * x;
                p[0] = dx * dx + dy * dy < 196 ? 255 : 0;
                p[1] = 0xFFE0;
            }
        sheet->GetAlphaSurface()->Unlock();
    }
    testsupport::PutBankFrames(GetEffectTypeRow(eEffectSparkleStrip).image,
                               std::make_unique<mwkFrameStrip>(std::move(sheet), 10, 1));
    GetEffectManager().ClearEffects();
    GetEffectManager().ResolveEffectImages();
    SeedRandom(2);
    for (int32_t i = 0; i < kEffectSlotCount; ++i)
        GetEffectManager().SpawnEffect(eEffectSparkleStrip, Random(780), Random(560), 1 + Random(3),
                                       true, eEffectMotionRise, 2 + Random(6), Random(2) != 0);
}

void BM_FlushWith512Effects(benchmark::State& state) {
    CreateScreen(800, 600, "bench", true, 16);
    FillEffects();
    for (auto _ : state) {
        BeginDrawQueue({0, 0}, 1.0f);
        QueueEffectDraws();
        FillQueue(eDrawVillager, kDrawQueueCapacity - kEffectSlotCount);
        FlushDrawQueue();
    }
    GetEffectManager().ClearEffects();
    DestroyScreen();
}
BENCHMARK(BM_FlushWith512Effects)->Unit(benchmark::kMicrosecond);

void BM_AnimationStep512(benchmark::State& state) {
    FillEffects();
    for (auto _ : state) {
        // Four calls make one step.
        for (int i = 0; i < 4; ++i)
            AnimateEffects();
        benchmark::DoNotOptimize(GetEffectManager().GetEffectSlot(0)->frame);
    }
    GetEffectManager().ClearEffects();
}
BENCHMARK(BM_AnimationStep512)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
