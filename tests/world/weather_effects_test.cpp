/*
 * Tests the weather and its rain, fog and lightning effects through the state they leave and the
 * sounds they play. The fixture puts a recording audio device and hand-driven clocks in place, so
 * a test moves time itself and counts plays in the device's log. Changing the weather starts or
 * stops sounds, and later updates drive volume, flutes and the next change. Random choices are
 * either pinned by a searched seed or checked against their range. Effects, camera, sound bank and
 * collection are global, so they are cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../game/core_fakes.h"
#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_time.h"
#include "game/sound_bank.h"
#include "ids/item_ids.h"
#include "ids/sound_ids.h"
#include "ids/trophy_ids.h"
#include "map_test_util.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/headless/recording_audio.h"
#include "platform/paths.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/items.h"
#include "world/weather.h"

namespace {

// The weather's time in ticks, separate from the millisecond clock that drives the lightning. It
// is global because the weather is given a plain function, which cannot capture a test's state.
int gNow = 0;
int FakeNow() {
    return gNow;
}

// The first seed from which Random(100) answers the roll.
uint32_t SeedForRoll(int roll) {
    // Ends only for a roll from 0 to 99. The generator has already used the matching draw on
    // return, so the caller has to seed it again with the result.
    for (uint32_t s = 1;; ++s) {
        SeedRandom(s);
        if (Random(100) == roll) return s;
    }
}

class WeatherFx : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetUserDirOverride(::testing::TempDir() + "weather_user/");
        // Has to come before the sounds are preloaded, as the log of those loads is read below.
        plat::SetAudioDevice(&dev_);
        plat::SetClock(&clock_);
        clock_.AdvanceMillis(100000);
        GetSoundBank().PreloadSounds();
        // The bank loads its rows in order; several rows share a file.
        for (const std::string& line : dev_.Log())
            if (line.rfind("load ", 0) == 0) samples_.push_back(std::stoi(line.substr(5)));
        // Plays looks up samples by sound id, so the table must reach the last flute. The check
        // also fails if the loads were not logged.
        ASSERT_GT(samples_.size(), static_cast<size_t>(eSound_Flute5));
        SetProgressionServices(&progression_);
        GetCamera().ResetCamera();
        ClearEffects();
        ClearAmbientSuppressed();
        ResetCollectibles();
        // Set before the weather is reset, so that it begins from tick 1000.
        gNow = 1000;
        SeedRandom(5);
        weather_.SetClock(FakeNow);
        weather_.Reset();
        // Drops the load lines and whatever the reset wrote, so a test counts from an empty log.
        dev_.ClearLog();
    }
    void TearDown() override {
        ResetCollectibles();
        ClearEffects();
        ClearAmbientSuppressed();
        GetCamera().ResetCamera();
        SetProgressionServices(nullptr);
        // Done while the recording device is still installed. Device and clock are members of the
        // fixture, so the global pointers to them must be cleared before it is destroyed.
        GetSoundBank().UnloadAllSounds();
        plat::SetClock(nullptr);
        plat::SetAudioDevice(nullptr);
        DestroyLog();
        plat::SetUserDirOverride("");
    }

    // Updates once per tick up to and including t, and leaves the time at t. A following call
    // therefore updates t a second time: from 1000, RunTo(1002) updates 1000, 1001 and 1002, and
    // RunTo(1003) then 1002 and 1003.
    void RunTo(int t) {
        for (; gNow <= t; ++gNow)
            weather_.Update();
        gNow = t;
    }
    bool Playing(int32_t sound) const { return GetSoundBank().IsSoundPlaying(sound); }
    // Plays of a sound in the device's log since it was last cleared.
    int Plays(int32_t sound) const {
        // The blank at the end keeps sample 1 from matching a line for sample 12. Ids that share a
        // sample are counted together.
        const std::string prefix = "play " + std::to_string(samples_.at(sound)) + " ";
        return static_cast<int>(
            std::count_if(dev_.Log().begin(), dev_.Log().end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // Builds a saved collection with the first so many flute pieces owned, four bytes for each
    // piece counted from the first collectible, and loads it. Zero pieces gives a block of zeros.
    static void OwnFlutes(int pieces) {
        std::array<uint8_t, 368> block{};
        for (int i = 0; i < pieces; ++i)
            mwkPutI32(block.data() + 4 * (eItemFirstWindFlute + i - eItemFirstPiece), 1);
        ASSERT_TRUE(LoadCollectibles(block.data()));
    }

    plat::RecordingAudioDevice dev_;
    plat::ManualClock clock_;
    FakeProgression progression_;
    CWeather weather_;
    std::vector<int> samples_; // by sound id
};

TEST_F(WeatherFx, EachTypeStartsItsSoundsAndEndsTheLastOnes) {
    struct Case {
        int type;
        bool rain;
        bool thunder;
        bool suppressed;
    } cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, true, false, false},
        {3, true, true, false},   {4, false, false, true},
    };
    for (const Case& c : cases) {
        // Raining under fog's suppression beforehand: both must end unless the type keeps them.
        weather_.SetWeather(2);
        SetAmbientSuppressed();
        // Removes the start of the rain that was set up just before, so the counts belong to the
        // change under test.
        dev_.ClearLog();
        weather_.SetWeather(c.type);
        EXPECT_EQ(Playing(eSound_Rain), c.rain) << c.type;
        // Types 2 and 3 follow rain with rain and still show one play: the sound is started anew
        // and not left running.
        EXPECT_EQ(Plays(eSound_Rain), c.rain ? 1 : 0) << c.type;
        if (c.rain) {
            EXPECT_TRUE(GetSoundBank().GetSlotLoop(eSound_Rain));
            // The rain starts silent; its volume comes later, from the updates that follow the
            // intensity.
            EXPECT_FLOAT_EQ(GetSoundBank().GetSlotVolume(eSound_Rain), 0.0f);
        }
        EXPECT_EQ(Plays(eSound_Thunder), c.thunder ? 1 : 0) << c.type;
        if (c.thunder) {
            EXPECT_FALSE(GetSoundBank().GetSlotLoop(eSound_Thunder));
        }
        EXPECT_EQ(GetAmbientSounds().IsAmbientSuppressed(), c.suppressed) << c.type;
        GetSoundBank().StopSound(-1);
    }
}

TEST_F(WeatherFx, TheRainSoundFollowsTheIntensityAndStopsWithTheRain) {
    weather_.SetWeather(2);
    gNow = 1015;
    weather_.Update();
    // The intensity is 0.5 fifteen ticks after the start. The update at 1016 passes on that value,
    // not its own, so the volume is expected to be exactly one tick behind.
    gNow = 1016;
    weather_.Update(); // the rain's update reads the intensity of the frame before
    EXPECT_NEAR(GetSoundBank().GetSlotVolume(eSound_Rain), 0.5f, 1e-6f);
    RunTo(weather_.GetNextChange() + 1);
    EXPECT_EQ(weather_.GetType(), 0);
    EXPECT_FALSE(Playing(eSound_Rain));
}

TEST_F(WeatherFx, FogSoundsTheFlutesOfTheCollection) {
    // The cases stand on both sides of each limit: 1 to 4 pieces sound the first flute, 5 to 9 the
    // third, 10 and more the fifth.
    struct Case {
        int pieces;
        int32_t flute; // -1: none
    } cases[] = {{0, -1},
                 {1, eSound_Flute1},
                 {4, eSound_Flute1},
                 {5, eSound_Flute3},
                 {9, eSound_Flute3},
                 {10, eSound_Flute5},
                 {12, eSound_Flute5}};
    for (const Case& c : cases) {
        OwnFlutes(c.pieces);
        progression_.progress.clear();
        // Turns the time back for each case, so the first flute is due between ticks 1060 and
        // 1089.
        gNow = 1000;
        weather_.SetWeather(4);
        const int first = weather_.GetNextFlute();
        ASSERT_GE(first - 1000, 60);
        ASSERT_LE(first - 1000, 89);
        dev_.ClearLog();
        RunTo(first);
        // The update at the due tick itself has already run by now and must be silent; the flute
        // sounds on the tick after.
        EXPECT_EQ(dev_.Log().size(), 0u) << c.pieces << ": not before its time";
        for (int round = 1; round <= 2; ++round) {
            const int due = weather_.GetNextFlute();
            RunTo(due + 1);
            // The next wait of 60 to 89 ticks counts from the tick that played, due + 1, and it is
            // renewed even if no flute is owned.
            EXPECT_GE(weather_.GetNextFlute() - gNow, 60);
            EXPECT_LE(weather_.GetNextFlute() - gNow, 89);
            for (int32_t f : {eSound_Flute1, eSound_Flute3, eSound_Flute5})
                EXPECT_EQ(Plays(f), f == c.flute ? round : 0) << c.pieces;
            // Progress grows by one for each flute that sounds, and stays at 0 when the timer runs
            // out without one.
            EXPECT_EQ(progression_.progress[eAchievementWindBlows], c.flute == -1 ? 0 : round)
                << c.pieces;
        }
        if (c.flute != -1) {
            EXPECT_FLOAT_EQ(GetSoundBank().GetSlotVolume(c.flute), 3.0f);
        }
        EXPECT_EQ(weather_.GetType(), 4);
    }
    weather_.SetWeather(0);
    EXPECT_EQ(weather_.GetNextFlute(), 0) << "only fog plays the flutes";
}

TEST(WeatherPuffs, AtFullOrNoAlphaOnlyARollOf99LetsAPuffPass) {
    struct Case {
        const char* what;
        float alpha;
        bool growing;
        // At time 50 an end of 52 still holds the puff, an end of 50 is over and lets it shrink,
        // and 0 means that no dwell has begun.
        uint32_t dwellEnd;
        int roll;
        float alphaAfter;
        bool growingAfter;
        int dwellAfter; // -1: now + 1..4
    } cases[] = {
        {"resting full, 98 holds it", 1.0f, true, 0, 98, 1.0f, true, 0},
        {"resting full, 99 starts the dwell", 1.0f, true, 0, 99, 1.0f, true, -1},
        {"dwelling, not yet over", 1.0f, true, 52, 99, 1.0f, true, 52},
        {"dwell over: shrinks", 1.0f, true, 50, 99, 1.0f, false, 50},
        {"rising", 0.5f, true, 0, 99, 0.505f, true, 0},
        {"falling", 0.5f, false, 9, 99, 0.495f, false, 9},
        {"resting empty, 98 holds it", 0.0f, false, 9, 98, 0.0f, false, 9},
        {"resting empty, 99 grows again", 0.0f, false, 9, 99, 0.0f, true, 0},
    };
    for (const Case& c : cases) {
        WeatherPuff puff;
        puff.x = 500.0f;
        puff.y = 600.0f;
        puff.alpha = c.alpha;
        puff.growing = c.growing ? 1 : 0;
        puff.dwellEnd = c.dwellEnd;
        // Makes the first Random(100) in the update return the roll; later draws, such as the
        // length of the dwell, follow from the seed that was found.
        SeedRandom(SeedForRoll(c.roll));
        UpdateWeatherPuff(puff, 50);
        // One update changes the alpha by 0.005. A puff at 0 or 1 that gets its 99 changes its
        // state first and keeps its alpha for this update.
        EXPECT_FLOAT_EQ(puff.alpha, c.alphaAfter) << c.what;
        EXPECT_EQ(puff.growing != 0, c.growingAfter) << c.what;
        if (c.dwellAfter == -1) {
            EXPECT_GE(puff.dwellEnd, 51u) << c.what;
            EXPECT_LE(puff.dwellEnd, 54u) << c.what;
        } else {
            EXPECT_EQ(puff.dwellEnd, static_cast<uint32_t>(c.dwellAfter)) << c.what;
        }
        // At no alpha it goes somewhere else, 300 above a random island point.
        if (c.alphaAfter == 0.0f) {
            EXPECT_NE(puff.x, 500.0f) << c.what;
            EXPECT_GE(puff.y, -300.0f) << c.what;
            // The island is 2048 pixels high, so the range is 0 - 300 up to, but not including,
            // 2048 - 300 = 1748.
            EXPECT_LT(puff.y, 1748.0f) << c.what;
        } else {
            EXPECT_EQ(puff.x, 500.0f) << c.what;
        }
    }
}

TEST_F(WeatherFx, FogDriftsByLayerAndSlidesAgainstTheCamera) {
    weather_.SetWeather(4);
    CFogEffect& fog = GetFogEffect();
    fog.Draw(1.0f); // remembers the camera at (0, 0)
    float x0[kFogLayers], y0[kFogLayers];
    for (int32_t i = 0; i < kFogLayers; ++i) {
        EXPECT_EQ(fog.GetPuff(i, 0).alpha, 0.0f);
        x0[i] = fog.GetPuff(i, 0).x;
        y0[i] = fog.GetPuff(i, 0).y;
    }
    fog.Update(1000); // the puffs start to show, so none moves elsewhere
    GetCamera().SetPosition(100, -40, false);
    fog.Draw(1.0f);
    for (int32_t i = 0; i < kFogLayers; ++i) {
        const float k = static_cast<float>(i + 1);
        // Update gives the drift and Draw the shift against the camera, both growing with the
        // layer. With the camera 100 to the right, the first layer moves 0.2 + 7.5 = 7.7 to the
        // left and the second 0.4 + 15 = 15.4.
        EXPECT_NEAR(fog.GetPuff(i, 0).x, x0[i] - 0.2f * k - 0.075f * k * 100.0f, 1e-3f) << i;
        EXPECT_NEAR(fog.GetPuff(i, 0).y, y0[i] + 0.075f * k * 40.0f, 1e-3f) << i;
    }
}

TEST_F(WeatherFx, RainDropsWrapAtTheBottomAndReturnAtTheTop) {
    CRainEffect& rain = GetRainEffect();
    rain.Reset(false);
    RainDrop& fallen = rain.Drop(0);
    // The values are position, previous position and movement per update. The drop lies near the
    // bottom, so its next fall has to wrap.
    fallen = {300, 470, 300, 440, 10, 30};
    RainDrop& pushed = rain.Drop(1);
    pushed = {600, 100, 589, 70, 11, 30};
    rain.Update(0.0f);
    EXPECT_EQ(fallen.x, 310);
    // Wrapping takes 485 off before the fall of 30 is added: -15 becomes the previous y and 15 the
    // new one, so the streak stays 30 long and does not stretch across the screen.
    EXPECT_EQ(fallen.y, 470 - 485 + 30);
    EXPECT_EQ(fallen.previousY, 470 - 485);

    // The camera moves 250 to the left: the second drop (at 611) is pushed past the right edge.
    GetCamera().SetPosition(-250, 0, false);
    rain.Draw(1.0f);
    EXPECT_EQ(pushed.y, 0);
    EXPECT_GE(pushed.x, 0);
    EXPECT_LT(pushed.x, 800);
    // The previous position is set one movement back, 11 and 30, so the returning drop has a
    // proper streak at once.
    EXPECT_EQ(pushed.previousX, pushed.x - 11);
    EXPECT_EQ(pushed.previousY, -30);
}

TEST_F(WeatherFx, RainSplashesByTheGroundUnderThem) {
    struct Case {
        int32_t ground;
        int32_t effect; // -1: none
        int32_t layer;
    } cases[] = {{0, eEffectRaindrops, 3},
                 {3, eEffectRaindrops, 3},
                 {4, 0, 1},
                 {5, 0, 1},
                 {6, eEffectRaindrops, 3},
                 {7, -1, 0}};
    GetCamera().SetPosition(600, 600, false);
    for (const Case& c : cases) {
        maptest::ResetGlobalMap();
        // Covers the whole map with one kind of ground, because the splash falls on a random place
        // in view.
        for (int32_t row = 0; row < kMapCellsAcross; ++row)
            for (int32_t column = 0; column < kMapCellsAcross; ++column)
                GetCollisionMap().SetCell(row, column, maptest::Cell(0, c.ground));
        // Empties the slots, so the splash of the next update is found in slot 0.
        ClearEffects();
        GetRainEffect().Update(1.0f);
        const EffectSlot* slot = GetEffectManager().GetEffectSlot(0);
        EXPECT_EQ(slot->type, c.effect) << c.ground;
        if (c.effect == -1) continue;
        EXPECT_EQ(slot->layer, c.layer) << c.ground;
        EXPECT_TRUE(slot->centred);
        EXPECT_FALSE(slot->loop);
        EXPECT_TRUE(GetCamera().IsPointInView(slot->x, slot->y)) << c.ground;
    }
    // Splashes are limited to intensity x 128 live ones.
    maptest::ResetGlobalMap();
    ClearEffects();
    for (int i = 0; i < 100; ++i)
        GetRainEffect().Update(0.25f);
    // A hundred updates are more than enough to reach the limit: 0.25 x 128 = 32, and no more are
    // added while those are alive.
    EXPECT_EQ(CountEffectsOfType(eEffectRaindrops), 32);
    maptest::ResetGlobalMap();
}

// The lightning on the millisecond clock, in frames of 10 ms.
class Lightning : public WeatherFx {
protected:
    // Flash times (ms after the start) over a span of updates.
    std::vector<uint32_t> Flashes(uint32_t span, float intensity) {
        std::vector<uint32_t> at;
        const uint32_t start = GetTickMs();
        for (uint32_t t = 0; t <= span; t += 10) {
            // One update per 10 ms, with the clock moved afterwards, so a flash in the first
            // update is noted as 0. On return the clock stands 10 ms past the span.
            GetLightningEffect().Update(intensity);
            if (GetLightningEffect().IsFlashing()) at.push_back(GetTickMs() - start);
            clock_.AdvanceMillis(10);
        }
        return at;
    }
};

TEST_F(Lightning, NoneBelowFullIntensity) {
    GetLightningEffect().Reset(false);
    // Two minutes is three times the longest wait of 40 seconds, so a storm just short of full
    // strength had ample time to flash.
    EXPECT_TRUE(Flashes(120000, 0.999f).empty());
    EXPECT_EQ(Plays(eSound_Lightning), 0);
}

TEST_F(Lightning, OneFrameFlashesFifteenToFortySecondsApart) {
    // A roll below 30 starts a burst, so 30 is the lowest that does not. The seed fixes that roll
    // as long as nothing draws before the check.
    SeedRandom(SeedForRoll(30)); // no flicker at the first check
    CLightningEffect& l = GetLightningEffect();
    l.Reset(false);
    l.Update(1.0f);
    EXPECT_TRUE(l.IsFlashing()) << "the first full-intensity update flashes";
    EXPECT_EQ(Plays(eSound_Lightning), 1);
    EXPECT_FLOAT_EQ(GetSoundBank().GetSlotVolume(eSound_Lightning), 0.6f);
    clock_.AdvanceMillis(10);
    l.Update(1.0f);
    EXPECT_FALSE(l.IsFlashing());
    EXPECT_FALSE(l.InBurst());
    // The next strike is set when the flash ends, one frame after it began, and the wait counts
    // from there.
    const uint32_t wait = l.GetNextEvent() - GetTickMs();
    EXPECT_GE(wait, 15000u);
    EXPECT_LT(wait, 40000u);
    // Reaching the time exactly is not enough; the flash needs one millisecond more.
    clock_.AdvanceMillis(wait);
    l.Update(1.0f);
    EXPECT_FALSE(l.IsFlashing()) << "not until the time has passed";
    clock_.AdvanceMillis(1);
    l.Update(1.0f);
    EXPECT_TRUE(l.IsFlashing());
    // The clock has not moved since the flash, so it is the lower intensity alone that ends it.
    l.Update(0.9f);
    EXPECT_FALSE(l.IsFlashing()) << "a fading storm puts out the flash";
}

TEST_F(Lightning, ABurstFlickersFor150Milliseconds) {
    SeedRandom(SeedForRoll(29));
    GetLightningEffect().Reset(false);
    // Flash at 0, its end at 10 starts the burst; flashes 50 ms after each end until 150 ms
    // have passed since the burst began.
    const std::vector<uint32_t> flashes = Flashes(14000, 1.0f);
    // The flash at 0 ends at 10, so the next is due at 60 and is seen in the frame at 70, once
    // that time has passed. It ends at 80, which leads to 140, and then 150 to 210. The end at 220
    // is 210 ms after the burst began, so no more follow.
    EXPECT_EQ(flashes, (std::vector<uint32_t>{0, 70, 140, 210}));
    EXPECT_FALSE(GetLightningEffect().InBurst());
    // The burst ended at 220 and the next strike is at least 15000 later, at 15220 or after. The
    // clock now stands at 14010, which leaves 1210 ms or more.
    EXPECT_GE(GetLightningEffect().GetNextEvent() - GetTickMs(), 1000u);
}

} // namespace
