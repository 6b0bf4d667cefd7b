/*
 * Runs sets of ambient sounds frame by frame against the real sound bank, with a recording audio
 * device and a clock moved by hand. A sound is added to a slot, and each update then works out its
 * level from the camera's distance and starts, adjusts, stops or drops it. The checks read the
 * slot, the bank and the device's log, because a slot can stay in use while its sound is silent,
 * and a sound can play on after its slot is freed. Bank, camera, clock and random generator are
 * shared by all sets, so the fixture restores the first three and tests that depend on rolls seed
 * the generator themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/sound_bank.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/headless/recording_audio.h"
#include "platform/paths.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"

namespace {

// The view's centre is put at (1024, 1024); sounds are placed around it.
class AmbientTest : public ::testing::Test {
protected:
    // Device and clock are installed before the sounds are preloaded, and the log is cleared last
    // so that only the test's own activity is counted.
    void SetUp() override {
        plat::SetUserDirOverride(::testing::TempDir() + "ambient_user/");
        plat::SetAudioDevice(&dev_);
        plat::SetClock(&clock_);
        SetClockOrigin(static_cast<uint32_t>(clock_.CalendarSeconds()) - 10);
        GetSoundBank().PreloadSounds();
        GetCamera().ResetCamera();
        CentreOn(1024, 1024);
        sounds_ = std::make_unique<CAmbientSounds>();
        dev_.ClearLog();
    }
    // Sounds are unloaded while the device is still installed. The global pointers are then
    // cleared, because the device and clock they refer to end with the fixture.
    void TearDown() override {
        GetSoundBank().UnloadAllSounds();
        GetCamera().ResetCamera();
        plat::SetClock(nullptr);
        plat::SetAudioDevice(nullptr);
        DestroyLog();
        plat::SetUserDirOverride("");
    }
    // Unclamped, so the centre may go anywhere.
    static void CentreOn(int32_t x, int32_t y) {
        // The camera's position is the view's corner, so half the view is taken off; the false
        // turns off the clamping.
        GetCamera().SetPosition(x - kViewCentreX, y - kViewCentreY, false);
    }
    bool Playing(int32_t sound) const { return GetSoundBank().IsSoundPlaying(sound); }
    float Level(int32_t sound) const { return GetSoundBank().GetSlotVolume(sound); }
    // Counts starts, not sounding channels: a sound that is only made louder or quieter adds
    // nothing.
    int Plays() const {
        return static_cast<int>(
            std::count_if(dev_.Log().begin(), dev_.Log().end(),
                          [](const std::string& l) { return l.rfind("play ", 0) == 0; }));
    }

    plat::RecordingAudioDevice dev_;
    plat::ManualClock clock_;
    std::unique_ptr<CAmbientSounds> sounds_;
};

// The level is volume times 200 / distance, capped at 1. At (600, 800) the distance is 1000, so
// 0.2. The cap comes after the volume: at distance 100, 0.8 times 2 is 1.6 and gives 1.0, not 0.8.
// Distance 0 gives full level too.
TEST_F(AmbientTest, LevelFollowsTheDistanceToTheViewCentre) {
    struct Case {
        int32_t dx, dy;
        float volume;
        float level;
    } cases[] = {
        {400, 0, 1.0f, 0.5f}, {0, -1000, 1.0f, 0.2f}, {600, 800, 1.0f, 0.2f},
        {100, 0, 0.8f, 1.0f}, {0, 0, 0.5f, 1.0f},     {1000, 0, 0.6f, 0.12f},
    };
    for (const Case& c : cases) {
        auto set = std::make_unique<CAmbientSounds>();
        ASSERT_EQ(set->AddAmbientSound(eSound_OCEAN, -1, eAmbientLoop, 1024 + c.dx, 1024 + c.dy,
                                       0.0f, c.volume),
                  0);
        set->UpdateAmbientSounds();
        EXPECT_TRUE(Playing(eSound_OCEAN)) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(Level(eSound_OCEAN), c.level) << c.dx << "," << c.dy;
        EXPECT_TRUE(GetSoundBank().GetSlotLoop(eSound_OCEAN)) << "mode 0 loops";
        // The bank outlives each case's set, so the sound is stopped here or the next case would
        // find it already playing.
        set->Remove(0);
        EXPECT_FALSE(Playing(eSound_OCEAN));
    }
}

TEST_F(AmbientTest, APlayingSoundFollowsTheCameraAndStopsBelowATenth) {
    sounds_->AddAmbientSound(eSound_Creek, -1, eAmbientLoop, 1424, 1024, 0.0f, 1.0f);
    sounds_->UpdateAmbientSounds();
    EXPECT_FLOAT_EQ(Level(eSound_Creek), 0.5f);
    // The camera moves instead of the sound: the distance grows from 400 to 1000 and the level
    // falls from 0.5 to 0.2.
    CentreOn(1424 - 1000, 1024);
    sounds_->UpdateAmbientSounds();
    EXPECT_FLOAT_EQ(Level(eSound_Creek), 0.2f) << "volume set, not restarted";
    EXPECT_EQ(Plays(), 1);
    CentreOn(1424 - 2500, 1024); // level 0.08
    sounds_->UpdateAmbientSounds();
    EXPECT_FALSE(Playing(eSound_Creek));
    // Going out of earshot ends the playing but keeps the slot, which is what lets the sound start
    // again later.
    EXPECT_EQ(sounds_->GetAmbientSlot(0)->playing, 0);
    EXPECT_EQ(sounds_->GetAmbientSlot(0)->active, 1);
    CentreOn(1424 - 2000, 1024); // exactly 0.1 starts it again
    sounds_->UpdateAmbientSounds();
    EXPECT_TRUE(Playing(eSound_Creek));
    EXPECT_EQ(Plays(), 2);
}

TEST_F(AmbientTest, AChanceSoundStartsOnTheFirstSuccessfulRollAndNotInFog) {
    SeedRandom(2024);
    int expectedFrame = 0;
    // Repeats the set's roll to predict the frame. Random(10000) must give 0 to 79, as 80 / 100 is
    // not below 0.8, so a frame succeeds 80 times in 10000.
    while (!(static_cast<float>(Random(10000)) / 100.0f < 0.8f))
        ++expectedFrame;
    // Seeding again lets the set see the same rolls; this works only while each update makes
    // exactly one roll for the one sound.
    SeedRandom(2024);
    sounds_->AddAmbientSound(eSound_Frogs, -1, eAmbientChance, 1124, 1024, 0.8f, 0.8f);
    int frame = 0;
    while (!Playing(eSound_Frogs) && frame < 5000) {
        sounds_->UpdateAmbientSounds();
        ++frame;
    }
    // The counter has already moved past the frame in which the sound started, hence the 1 taken
    // off.
    EXPECT_EQ(frame - 1, expectedFrame);
    EXPECT_FALSE(GetSoundBank().GetSlotLoop(eSound_Frogs));
    // Still flagged as playing after the one-shot ended: no second start while the camera stays.
    dev_.FinishChannel(GetSoundBank().GetSoundFx(eSound_Frogs)->GetChannel());
    // Five seconds rule out the limit of one start a second as the reason for the silence that
    // follows.
    clock_.AdvanceMillis(5000);
    for (int i = 0; i < 2000; ++i)
        sounds_->UpdateAmbientSounds();
    EXPECT_EQ(Plays(), 1);

    // In fog the roll is still drawn each frame, but the sound never starts.
    auto fog = std::make_unique<CAmbientSounds>();
    fog->AddAmbientSound(eSound_BIRD1, -1, eAmbientChance, 1024, 1024, 0.8f, 1.0f);
    fog->SetAmbientSuppressed();
    SeedRandom(9);
    for (int i = 0; i < 3000; ++i)
        fog->UpdateAmbientSounds();
    EXPECT_FALSE(Playing(eSound_BIRD1));
    // If fog skipped the roll, the generator would stand elsewhere than after 3000 plain rolls,
    // and this next value would give it away.
    const int next = RandomDraw();
    SeedRandom(9);
    for (int i = 0; i < 3000; ++i)
        Random(10000);
    EXPECT_EQ(next, RandomDraw());
    fog->ClearAmbientSuppressed();
    for (int i = 0; i < 3000 && !Playing(eSound_BIRD1); ++i)
        fog->UpdateAmbientSounds();
    EXPECT_TRUE(Playing(eSound_BIRD1));
}

TEST_F(AmbientTest, AOneShotStartsInRangeAndIsDroppedOutOfIt) {
    // At distance 3000 the level is about 0.067, below the tenth needed to start.
    const int32_t far =
        sounds_->AddAmbientSound(23, -1, eAmbientOneShot, 1024 + 3000, 1024, 100.0f, 1.0f);
    sounds_->UpdateAmbientSounds();
    EXPECT_EQ(sounds_->GetAmbientSlot(far)->active, 0) << "out of earshot: never heard";
    EXPECT_EQ(Plays(), 0);
    const int32_t near =
        sounds_->AddAmbientSound(23, -1, eAmbientOneShot, 1024, 1024, 100.0f, 1.0f);
    EXPECT_EQ(near, far) << "its slot is free again";
    sounds_->UpdateAmbientSounds();
    // A one-shot gives up its slot as soon as it starts, while the bank plays it to the end; the
    // second update thus finds nothing to start again.
    EXPECT_EQ(sounds_->GetAmbientSlot(near)->active, 0);
    EXPECT_TRUE(Playing(23));
    sounds_->UpdateAmbientSounds();
    EXPECT_EQ(Plays(), 1);
}

// Footsteps far from the view, a few every frame for a long time, never fill the set: the
// island's own sounds still find slots.
TEST_F(AmbientTest, FarOneShotsNeverFillTheSet) {
    // The positions all differ, so no request is merged with an earlier one: 15000 slots would be
    // needed if the far ones were not dropped on each update.
    for (int frame = 0; frame < 5000; ++frame) {
        for (int i = 0; i < 3; ++i)
            sounds_->AddAmbientSound(23, -1, eAmbientOneShot, 4000 + frame, 4000 + i, 100.0f, 1.0f);
        sounds_->UpdateAmbientSounds();
    }
    int32_t active = 0;
    for (int32_t i = 0; i < kAmbientSlotCount; ++i)
        active += sounds_->GetAmbientSlot(i)->active;
    EXPECT_EQ(active, 0);
    EXPECT_GE(sounds_->AddAmbientSound(eSound_OCEAN, -1, eAmbientLoop, 1024, 1024, 0.0f, 0.2f), 0);
}

TEST_F(AmbientTest, SilencingAGroupFreesItsOneShotsThatHaveNotStarted) {
    // Both one-shots have chance 0, yet the one left waiting starts on the next update: the chance
    // is not rolled for this mode.
    const int32_t silenced =
        sounds_->AddAmbientSound(23, 5, eAmbientOneShot, 1024, 1024, 0.0f, 1.0f);
    const int32_t other = sounds_->AddAmbientSound(88, 6, eAmbientOneShot, 1024, 1024, 0.0f, 1.0f);
    sounds_->SilenceAmbientSounds(5);
    EXPECT_EQ(sounds_->GetAmbientSlot(silenced)->active, 0) << "its moment has passed";
    EXPECT_EQ(sounds_->GetAmbientSlot(other)->active, 1) << "another group still waits";
    sounds_->UpdateAmbientSounds();
    EXPECT_FALSE(Playing(23));
    EXPECT_TRUE(Playing(88));
}

TEST_F(AmbientTest, SilencingThenComingBackRestartsLoopsAndLetsOneShotsRollAgain) {
    sounds_->AddAmbientSound(eSound_OCEAN, -1, eAmbientLoop, 1024, 1024, 0.0f, 0.2f);
    sounds_->AddAmbientSound(eSound_BIRD1, 7, eAmbientChance, 1024, 1100, 100.0f, 1.0f);
    sounds_->UpdateAmbientSounds();
    EXPECT_TRUE(Playing(eSound_OCEAN));
    EXPECT_TRUE(Playing(eSound_BIRD1));
    // Group -1 silences everything, the bird of group 7 included.
    sounds_->SilenceAmbientSounds(-1);
    EXPECT_FALSE(Playing(eSound_OCEAN));
    EXPECT_FALSE(Playing(eSound_BIRD1));
    EXPECT_EQ(sounds_->GetAmbientSlot(0)->active, 1) << "the slots stay";
    // The bird's chance is 100, so a failed roll can't explain its silence; only the one-second
    // limit holds it back.
    sounds_->UpdateAmbientSounds();
    EXPECT_TRUE(Playing(eSound_OCEAN)) << "a loop restarts at once";
    EXPECT_FALSE(Playing(eSound_BIRD1)) << "at most one start a second";
    clock_.AdvanceMillis(1000);
    sounds_->UpdateAmbientSounds();
    EXPECT_TRUE(Playing(eSound_BIRD1));

    // Silencing one group leaves the others playing.
    sounds_->SilenceAmbientSounds(7);
    EXPECT_FALSE(Playing(eSound_BIRD1));
    EXPECT_TRUE(Playing(eSound_OCEAN));
}

TEST_F(AmbientTest, AddingReusesTheSameSoundAtTheSamePointAndFailsWhenFull) {
    const int32_t frogs =
        sounds_->AddAmbientSound(eSound_Frogs, -1, eAmbientChance, 600, 200, 0.8f, 0.8f);
    // Sound and position alone identify an entry. The other group, mode, chance and volume are
    // ignored and the first slot is returned.
    EXPECT_EQ(sounds_->AddAmbientSound(eSound_Frogs, 3, eAmbientLoop, 600, 200, 5.0f, 0.1f), frogs);
    EXPECT_FLOAT_EQ(sounds_->GetAmbientSlot(frogs)->chance, 0.8f) << "nothing changed";
    // One pixel of difference is enough to make it a separate entry.
    EXPECT_NE(sounds_->AddAmbientSound(eSound_Frogs, -1, eAmbientChance, 601, 200, 0.8f, 0.8f),
              frogs);

    // Group 5 and chance 3 are passed on purpose, to show that a loop discards both.
    const int32_t loop = sounds_->AddAmbientSound(eSound_OCEAN, 5, eAmbientLoop, 1, 1, 3.0f, 1.0f);
    EXPECT_EQ(sounds_->GetAmbientSlot(loop)->group, -1) << "a loop has no group";
    EXPECT_FLOAT_EQ(sounds_->GetAmbientSlot(loop)->chance, 0.0f);

    EXPECT_EQ(sounds_->AddAmbientSound(eSound_Fire, 25, 3, 0, 0, 0.0f, 1.0f), -1) << "unknown mode";
    // Slots 0 to 2 are taken, so 3 would have been the next; a refused mode must not leave it
    // claimed.
    EXPECT_EQ(sounds_->GetAmbientSlot(3)->active, 0);

    // Slots are handed out lowest first, and x = i keeps the entries from being merged.
    for (int32_t i = 3; i < kAmbientSlotCount; ++i)
        ASSERT_EQ(sounds_->AddAmbientSound(eSound_Fire, 25, eAmbientChance, i, 0, 0.0f, 1.0f), i);
    // The point (0, 0) is new, so the answer can't come from an existing entry: -1 means no slot
    // is left.
    EXPECT_EQ(sounds_->AddAmbientSound(eSound_Fire, 25, eAmbientChance, 0, 0, 0.0f, 1.0f), -1);
    EXPECT_EQ(sounds_->GetAmbientSlot(kAmbientSlotCount), nullptr);
}

TEST_F(AmbientTest, RemovingStopsAndFrees) {
    // Two slots share one sound, and both must be freed with the group. The chance of 0 doesn't
    // keep the fire silent: it is expected to play after a single update.
    sounds_->AddAmbientSound(eSound_Fire, 25, eAmbientChance, 1024, 1024, 0.0f, 0.4f);
    sounds_->AddAmbientSound(eSound_Fire, 25, eAmbientChance, 1030, 1024, 0.0f, 0.4f);
    const int32_t other =
        sounds_->AddAmbientSound(eSound_Creek, 4, eAmbientChance, 1024, 1024, 0.0f, 1.0f);
    sounds_->UpdateAmbientSounds();
    ASSERT_TRUE(Playing(eSound_Fire));
    sounds_->RemoveAmbientSoundsOfGroup(25);
    EXPECT_FALSE(Playing(eSound_Fire));
    EXPECT_EQ(sounds_->GetAmbientSlot(0)->active, 0);
    EXPECT_EQ(sounds_->GetAmbientSlot(1)->active, 0);
    EXPECT_TRUE(Playing(eSound_Creek));

    // The rest goes through the base class, the interface through which attached things are moved
    // and removed.
    CAnchoredSlots& set = *sounds_;
    set.Move(other, 5000, 5000);
    EXPECT_EQ(sounds_->GetAmbientSlot(other)->x, 5000);
    // Indexes with no sound behind them must be accepted and change nothing, as the creek still
    // playing shows.
    set.Move(100, 0, 0);
    set.Remove(-1);
    set.Remove(100);
    set.Remove(0); // already free: it owns no sound any more
    EXPECT_TRUE(Playing(eSound_Creek));
    set.Remove(other);
    EXPECT_FALSE(Playing(eSound_Creek));
    EXPECT_EQ(sounds_->GetAmbientSlot(other)->active, 0);
}

TEST(AmbientChance, HundredAlwaysZeroNever) {
    // The comparison is strict: the highest roll, 99.99, is below 100, and the lowest, 0, is not
    // below 0.
    SeedRandom(1);
    for (int i = 0; i < 500; ++i) {
        EXPECT_TRUE(RollChance(100.0f));
        EXPECT_FALSE(RollChance(0.0f));
    }
}

} // namespace
