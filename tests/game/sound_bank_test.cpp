/*
 * Checks the sound table and the sound bank against a recording audio device, so no real sound
 * output is needed. A play call goes from the bank's slot for an id to a sound object and from
 * there to a device channel; the tests read the slot through the bank and the channel through the
 * device. Ids 0 to 142 get their objects from PreloadSounds, while the streamed narrator lines
 * from 143 on get theirs when first played.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/mwk_config.h"
#include "engine/mwk_events.h"
#include "engine/mwk_log.h"
#include "engine/mwk_sound.h"
#include "game/sound_bank.h"
#include "platform/headless/recording_audio.h"
#include "platform/paths.h"

namespace {

// The device knows a sample by the path it was opened with, so a plain file name has to go through
// the configuration first if there is one.
std::string SoundFile(const char* name) {
    mwkConfig* config = GetConfig();
    return config ? config->GetSoundPath(name) : name;
}

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Missing files are logged: keep the log out of the real user folder.
        plat::SetUserDirOverride(::testing::TempDir() + "sound_bank_user/");
        plat::SetAudioDevice(&dev);
    }
    // The sounds go first, while the device they were made on is still set. The device is a member
    // of this fixture, so it must not stay registered after it.
    void TearDown() override {
        bank.UnloadAllSounds();
        plat::SetAudioDevice(nullptr);
        DestroyEventRouter();
        DestroyLog();
        plat::SetUserDirOverride("");
    }
    // The channel on which the row's sound last started.
    int ChannelOf(int32_t id) {
        return bank.GetSoundFx(id) ? bank.GetSoundFx(id)->GetChannel() : -1;
    }

    // Declared before the bank, so it is destroyed after it.
    plat::RecordingAudioDevice dev;
    CSoundBank bank;
};

TEST(SoundTable, RowsIdsFilesAndStreamedFlags) {
    // An id is also the position of its row; 143 to 157 are the streamed ones.
    for (int32_t id = 0; id < eSound_Count; ++id) {
        const SoundRow* row = FindSoundRow(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, id);
        EXPECT_EQ(row->streamed, id >= 143 ? 1 : 0) << id;
        EXPECT_EQ(std::strncmp(row->enumName, "eSound_", 7), 0) << id;
    }
    const struct {
        int32_t id;
        const char* name;
        const char* file;
    } spots[] = {
        {0, "eSound_ButtonSwitch", "button_click_switch.ogg"},
        {20, "eSound_Creek", "waterfall.ogg"},
        {21, "eSound_Rain", "waterfall.ogg"},
        {25, "eSound_Fire", "fire.ogg"},
        {26, "eSound_SmokingStick", "fire.ogg"},
        {42, "eSound_Femaleno_Last", "fem.no11.ogg"},
        {53, "eSound_Ohkid_First", "Child1.ogg"},
        {92, "eSound_TinyChime", "chime3bX.ogg"},
        {96, "eSound_Bongo4", "hou.ogg"},
        {142, "eSound_Flute5", "Flute5.ogg"},
        {150, "eSound_Narrator_MidGame_3", "midgame3.ogg"},
        {157, "eSound_Narrator_End_5", "end5.ogg"},
    };
    for (const auto& s : spots) {
        EXPECT_STREQ(FindSoundRow(s.id)->enumName, s.name);
        EXPECT_STREQ(FindSoundRow(s.id)->file, s.file);
    }
    EXPECT_EQ(FindSoundRow(158), nullptr);
    EXPECT_EQ(FindSoundRow(-1), nullptr);
    static_assert(eSound_Ohwoman_Last == 87 && eSound_Maleno_First == 43 && eSound_Bongo8 == 100);
}

TEST_F(SoundBankTest, PreloadMakesOneObjectPerRowExceptTheNarratorLines) {
    bank.PlaySound(eSound_Fire); // before the preload: nothing
    EXPECT_EQ(dev.LiveSamples(), 0);
    bank.PreloadSounds();
    EXPECT_EQ(dev.LiveSamples(), 143);
    EXPECT_NE(bank.GetSoundFx(eSound_Creek),
              bank.GetSoundFx(eSound_Rain)); // shared file, own objects
    EXPECT_EQ(bank.GetSoundFx(eSound_Narrator_Intro_1), nullptr);
    bank.PreloadSounds(); // a second preload makes nothing new
    EXPECT_EQ(dev.LiveSamples(), 143);
}

TEST_F(SoundBankTest, VolumesAreScaledByTheMasterAndRestoredFromTheSlots) {
    bank.PreloadSounds();
    bank.SetSoundMasterVolume(0.5f);
    dev.ClearLog();
    bank.PlaySoundAtVolume(eSound_Fire, 0.8f);
    const int ch = ChannelOf(eSound_Fire);
    EXPECT_EQ(dev.ChannelVolume(ch), 102); // 0.4 x 255
    EXPECT_FLOAT_EQ(bank.GetSlotVolume(eSound_Fire), 0.8f);
    EXPECT_FALSE(bank.GetSlotLoop(eSound_Fire));

    bank.SetSoundMasterVolume(1.0f); // playing sounds keep their level
    EXPECT_EQ(dev.ChannelVolume(ch), 102);
    bank.SetSoundMasterVolume(0.5f);
    // Restoring multiplies each slot's own volume by the master again, 0.8 x 0.5, and so ends at
    // the same 102.
    bank.RestoreSoundVolumes();
    EXPECT_EQ(dev.ChannelVolume(ch), 102);
    EXPECT_FLOAT_EQ(bank.GetSlotVolume(eSound_Fire), 0.8f);

    bank.PlaySoundLooped(eSound_Thunder, true);
    EXPECT_TRUE(dev.ChannelLoops(ChannelOf(eSound_Thunder)));
    EXPECT_TRUE(bank.GetSlotLoop(eSound_Thunder));
    // The slot's volume is 1 here: 0.5 x 255 is 127.5, cut down to 127.
    EXPECT_EQ(dev.ChannelVolume(ChannelOf(eSound_Thunder)), 127);

    // Over 1 (the options slider's end, 240/236) is clamped by the audio layer.
    bank.SetSoundMasterVolume(240.0f / 236.0f);
    bank.SetSoundVolume(eSound_Thunder, 1.0f);
    EXPECT_EQ(dev.ChannelVolume(ChannelOf(eSound_Thunder)), 255);
    EXPECT_FLOAT_EQ(bank.GetSoundMasterVolume(), 1.0f) << "and kept within 0..1";
    bank.SetSoundMasterVolume(-0.5f);
    EXPECT_FLOAT_EQ(bank.GetSoundMasterVolume(), 0.0f);
}

TEST_F(SoundBankTest, SilenceAllButBongosKeepsOnlyTheBongosLevels) {
    bank.PreloadSounds();
    for (int32_t id : {eSound_Fire, eSound_Bongo4, eSound_Bongo8, eSound_Gong})
        bank.PlaySoundAtVolume(id, 0.6f);
    // Silencing writes 0 into the slots themselves, so the restore that follows has nothing to
    // bring back. The two bongos played above keep 0.6, which is 153 of 255; bongos 97 to 99 were
    // not played and stay at their initial 1.
    bank.SilenceAllButBongos();
    bank.RestoreSoundVolumes(); // the silenced stay at 0 until played again
    EXPECT_EQ(dev.ChannelVolume(ChannelOf(eSound_Fire)), 0);
    EXPECT_EQ(dev.ChannelVolume(ChannelOf(eSound_Gong)), 0);
    EXPECT_EQ(dev.ChannelVolume(ChannelOf(eSound_Bongo4)), 153);
    EXPECT_EQ(dev.ChannelVolume(ChannelOf(eSound_Bongo8)), 153);
    for (int32_t id = 0; id < 143; ++id)
        EXPECT_FLOAT_EQ(bank.GetSlotVolume(id),
                        id >= 96 && id <= 100 ? (id == 96 || id == 100 ? 0.6f : 1.0f) : 0.0f)
            << id;
    // A play without a volume sets the level back to full.
    bank.PlaySound(eSound_Fire);
    EXPECT_EQ(dev.ChannelVolume(ChannelOf(eSound_Fire)), 255);
}

TEST_F(SoundBankTest, NarratorLinesAreMadeOnFirstPlayAndUnloaded) {
    // There is no preload here: a streamed id makes its object on the spot, whereas the fire sound
    // in the preload test makes nothing before its preload.
    bank.PlaySound(150);
    ASSERT_NE(bank.GetSoundFx(150), nullptr);
    const int h = dev.FindHandle(SoundFile("midgame3.ogg"));
    ASSERT_NE(h, 0);
    EXPECT_TRUE(bank.IsSoundPlaying(150));
    EXPECT_EQ(dev.ChannelSample(ChannelOf(150)), h);
    bank.UnloadSound(150);
    EXPECT_EQ(bank.GetSoundFx(150), nullptr);
    EXPECT_FALSE(bank.IsSoundPlaying(150));
    EXPECT_EQ(dev.LiveSamples(), 0);
    EXPECT_FALSE(IsAudioLibraryInitialised()); // that was the only sound object
}

TEST_F(SoundBankTest, StopByIdOrAllAndIdsOutOfRangeAreIgnored) {
    bank.PreloadSounds();
    bank.PlaySoundLooped(eSound_Rain, true);
    bank.PlaySoundLooped(eSound_Wind, true);
    bank.StopSound(eSound_Rain);
    EXPECT_FALSE(bank.IsSoundPlaying(eSound_Rain));
    EXPECT_TRUE(bank.IsSoundPlaying(eSound_Wind));
    // The rain and wind calls are in the log by now. It is emptied so that an entry found after
    // the loop can come only from an id out of range.
    dev.ClearLog();
    // -1 is left out, since StopSound takes it to mean every sound, as the end of this test shows.
    for (int32_t id : {-2, -1000, 158, 159, 100000}) {
        bank.PlaySoundEx(id, true, 1.0f);
        bank.StopSound(id);
        bank.SetSoundVolume(id, 0.0f);
        bank.UnloadSound(id);
        EXPECT_FALSE(bank.IsSoundPlaying(id));
        EXPECT_EQ(bank.GetSoundFx(id), nullptr);
    }
    EXPECT_TRUE(dev.Log().empty());
    bank.StopSound(-1);
    EXPECT_FALSE(bank.IsSoundPlaying(eSound_Wind));
    bank.UnloadAllSounds();
    EXPECT_EQ(dev.LiveSamples(), 0);
    EXPECT_FALSE(IsAudioLibraryInitialised());
}

TEST_F(SoundBankTest, AMissingFileLeavesASilentSlotThatStillKeepsItsVolume) {
    // Has to be set before the preload, which is when the sample is made.
    dev.SetMissing(SoundFile("fire.ogg"));
    bank.PreloadSounds();
    bank.PlaySoundAtVolume(eSound_Fire, 0.3f);
    EXPECT_FALSE(bank.IsSoundPlaying(eSound_Fire));
    EXPECT_FLOAT_EQ(bank.GetSlotVolume(eSound_Fire), 0.3f);
    bank.PlaySound(eSound_SmokingStick); // same file: also missing
    EXPECT_FALSE(bank.IsSoundPlaying(eSound_SmokingStick));
    bank.PlaySound(eSound_Creek);
    EXPECT_TRUE(bank.IsSoundPlaying(eSound_Creek));
}

} // namespace
