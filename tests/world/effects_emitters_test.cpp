/*
 * Checks that emitters put effects into the effect manager at the right times, with the right
 * fields, counts and slots. Each test gets a clock moved by hand, a new effect manager and a set
 * of emitters that spawns into it. UpdateEmitters spawns for the emitters whose next time has
 * passed, and the tests read the result back from the effect slots. Spawned effects stay there to
 * be counted, since they only run out when a test animates them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/mwk_random.h"
#include "platform/clock.h"
#include "world/effects.h"
#include "world/emitters.h"

namespace {

class EmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetClock(&clock_);
        // A new emitter has next time 0 and is due only once the clock is later than that, so the
        // clock has to be past 0 for the first update to spawn.
        clock_.AdvanceMillis(1000);
        fx_ = std::make_unique<CEffectManager>();
        emitters_ = std::make_unique<CEffectEmitters>(fx_.get());
    }
    // The clock is a member of the fixture, so the platform must let go of its pointer before the
    // fixture is destroyed.
    void TearDown() override { plat::SetClock(nullptr); }

    int32_t LiveEffects() const {
        int32_t n = 0;
        for (int32_t i = 0; i < kEffectSlotCount; ++i)
            n += fx_->GetEffectType(i) != -1;
        return n;
    }

    plat::ManualClock clock_;
    std::unique_ptr<CEffectManager> fx_;
    // Destroyed before fx_, being declared after it; it was given a bare pointer to that manager.
    std::unique_ptr<CEffectEmitters> emitters_;
};

TEST_F(EmitterTest, FirstSpawnOnTheFirstUpdateWithItsDrawsInOrder) {
    // The last three arguments are the rate, the effect type and the number of spawns, where 0
    // means no limit.
    const int32_t e = emitters_->AddEmitter(500, 600, 10, 21, 0);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(emitters_->GetEmitter(e)->nextTime, 0u);
    // The expected values are drawn first, then the seed is set again so the emitter repeats the
    // same draws. Swapping two draws in the emitter would break these checks.
    SeedRandom(12);
    const int jitter = Random(1000), dx = Random(5), dy = Random(5), delay = Random(2);
    SeedRandom(12);
    emitters_->UpdateEmitters();
    // The wait is 25000 / 10 = 2500 ms plus a jitter drawn from a range of 10000 / 10 = 1000 ms.
    EXPECT_EQ(emitters_->GetEmitter(e)->nextTime, 1000u + 2500u + static_cast<uint32_t>(jitter));
    const EffectSlot& smoke = *fx_->GetEffectSlot(0);
    EXPECT_EQ(smoke.type, 21);
    EXPECT_EQ(smoke.x, 500 + dx - 60);
    EXPECT_EQ(smoke.y, 600 + dy - 60);
    EXPECT_EQ(smoke.frameDelay, delay + 1);
    EXPECT_EQ(smoke.motion, eEffectMotionRiseFast);
    EXPECT_EQ(smoke.layer, 7);
    EXPECT_EQ(smoke.loop, 0);
    EXPECT_EQ(smoke.centred, 0);

    // Nothing until the clock passes the next time; a rate of 10 spawns every 2.5 to 3.5 s.
    clock_.AdvanceMillis(2499 + static_cast<uint64_t>(jitter));
    emitters_->UpdateEmitters();
    EXPECT_EQ(LiveEffects(), 1);
    clock_.AdvanceMillis(1);
    emitters_->UpdateEmitters();
    EXPECT_EQ(LiveEffects(), 1) << "due only once the time is strictly later";
    clock_.AdvanceMillis(1);
    emitters_->UpdateEmitters();
    EXPECT_EQ(LiveEffects(), 2);
}

TEST_F(EmitterTest, CountsRatesAndRemoval) {
    const int32_t three = emitters_->AddEmitter(0, 0, 25000, 3, 3);
    const int32_t endless = emitters_->AddEmitter(0, 0, 25000, 4, 0);
    const int32_t paused = emitters_->AddEmitter(0, 0, 0, 5, 0);
    for (int i = 0; i < 10; ++i) {
        clock_.AdvanceMillis(2); // rate 25000: due again after 1 ms
        emitters_->UpdateEmitters();
    }
    EXPECT_EQ(fx_->CountEffectsOfType(eEffectSparkleStrip), 3);
    // With a count of 3 the emitter turns itself off after its third spawn, though ten updates
    // were made.
    EXPECT_FALSE(emitters_->GetEmitter(three)->active);
    EXPECT_EQ(fx_->CountEffectsOfType(eEffectDust), 10);
    EXPECT_TRUE(emitters_->GetEmitter(endless)->active);
    EXPECT_EQ(fx_->CountEffectsOfType(eEffectAlgae), 0) << "rate 0 never spawns";

    emitters_->SetEmitterRate(paused, 25000);
    clock_.AdvanceMillis(2);
    emitters_->UpdateEmitters();
    EXPECT_EQ(fx_->CountEffectsOfType(eEffectAlgae), 1);

    CAnchoredSlots& set = *emitters_;
    set.Move(endless, 300, 400);
    EXPECT_EQ(emitters_->GetEmitter(endless)->x, 300);
    EXPECT_EQ(emitters_->GetEmitter(endless)->y, 400);
    set.Remove(endless);
    EXPECT_FALSE(emitters_->GetEmitter(endless)->active);
    // Slots 0 and 1 are both inactive by now, and the lower one is taken.
    EXPECT_EQ(emitters_->AddEmitter(1, 1, 1, 1, 1), three) << "the first inactive slot";
    // Indexes outside 0..35 change nothing.
    set.Remove(36);
    set.Move(-1, 0, 0);
    emitters_->SetEmitterRate(36, 1);
    EXPECT_EQ(emitters_->GetEmitter(36), nullptr);
}

TEST_F(EmitterTest, ThirtySixSlotsAndClearing) {
    for (int32_t i = 0; i < kEmitterSlotCount; ++i)
        ASSERT_EQ(emitters_->AddEmitter(0, 0, 1, 1, 0), i);
    EXPECT_EQ(emitters_->AddEmitter(0, 0, 1, 1, 0), -1);
    emitters_->ClearEmitters();
    EXPECT_EQ(emitters_->AddEmitter(0, 0, 1, 1, 0), 0);
}

TEST_F(EmitterTest, ClearingLeavesBothAsNewOnesWhatEverRanBefore) {
    SeedRandom(3);
    emitters_->AddEmitter(300, 400, 10, eEffectSmokeLight, 2);
    emitters_->AddEmitter(700, 800, 25, eEffectSmokeDark, 0);
    emitters_->UpdateEmitters();
    fx_->SpawnEffect(eEffectCarrying, 5, 6, 3, true, 7, 8, true);
    fx_->SpawnEffect(eEffectYellowSparkle, 9, 10, -2, false, eEffectMotionGravity, 4, false);
    // Nine calls make two animation steps and leave the step counter at 1, so clearing has more
    // than the slots to reset.
    for (int i = 0; i < 9; ++i)
        fx_->AnimateEffects();
    const std::string busyEffects = fx_->Dump(), busyEmitters = emitters_->Dump();

    fx_->ClearEffects();
    emitters_->ClearEmitters();
    CEffectManager newEffects;
    CEffectEmitters newEmitters(&newEffects);
    // Shows that the dumps do carry the state set up above; otherwise the equal checks below could
    // pass on text that never changes.
    EXPECT_NE(busyEffects, newEffects.Dump());
    EXPECT_NE(busyEmitters, newEmitters.Dump());
    EXPECT_EQ(fx_->Dump(), newEffects.Dump()) << "free slots keep nothing of their effects";
    EXPECT_EQ(emitters_->Dump(), newEmitters.Dump());
}

TEST_F(EmitterTest, OddRatesNeverDivideByZero) {
    // The jitter range comes out as 0 for the first emitter and negative for the second. Both
    // still spawn on the first update, as their next time starts at 0.
    emitters_->AddEmitter(0, 0, 20000, 3, 0); // 10000 / rate = 0
    emitters_->AddEmitter(0, 0, -7, 3, 0);
    emitters_->UpdateEmitters();
    EXPECT_EQ(fx_->CountEffectsOfType(eEffectSparkleStrip), 2);
}

} // namespace
