/*
 * Drives the music player against a recording audio device and reads back what reached it:
 * handles, volumes and a log of stream calls. The player takes its track flags and starting volume
 * from the game state's payload, which the tests change directly between calls. A track's end is
 * simulated with FinishMusic, after which PlayNextTrack picks the following one. The last test
 * covers the process-wide pausing of effects and music, together with a sound bank.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/mwk_events.h"
#include "engine/mwk_log.h"
#include "engine/mwk_music.h"
#include "engine/mwk_sound.h"
#include "game/game_state.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "platform/headless/recording_audio.h"
#include "platform/paths.h"

namespace {

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device and the game state must be there before LoadMusicTracks: the tracks are
        // registered with the device, and Handle later finds them there by their path.
        plat::SetUserDirOverride(::testing::TempDir() + "music_player_user/");
        plat::SetAudioDevice(&dev);
        state = CreateGameState();
        state->payload.musicVolume = 0.5f;
        SetFlags(1, 1, 1, 1, 1);
        player.LoadMusicTracks();
    }
    void TearDown() override {
        // The tracks are freed while the device is still set. The pause switches are process-wide,
        // so they are cleared even if a test stopped halfway through.
        player.FreeMusicTracks();
        PauseSoundFx(false);
        PauseMusic(false);
        DestroyGameState();
        plat::SetAudioDevice(nullptr);
        DestroyEventRouter();
        DestroyLog();
        plat::SetUserDirOverride("");
    }
    // Takes effect without loading the tracks again, as the player reads the flags when it chooses
    // a track.
    void SetFlags(int t0, int t1, int t2, int t3, int t4) {
        const int f[5] = {t0, t1, t2, t3, t4};
        for (int i = 0; i < 5; ++i)
            state->payload.musicTracks[i] = static_cast<uint8_t>(f[i]);
    }
    int Handle(int n) {
        static const char* files[] = {"menu.ogg", "song1.ogg", "song2.ogg", "song3.ogg",
                                      "song4.ogg"};
        return dev.FindHandle(state->GetSoundPath(files[n]));
    }

    plat::RecordingAudioDevice dev;
    CGameState* state = nullptr;
    CMusicPlayer player;
};

TEST_F(MusicPlayerTest, TheMenuTrackPlaysOnceAtTheRecordsMusicVolume) {
    for (int n = 0; n < 5; ++n)
        ASSERT_NE(Handle(n), 0) << n;
    player.PlayNextTrack(true);
    EXPECT_TRUE(player.IsCurrentTrack(0));
    EXPECT_EQ(dev.CurrentMusic(), Handle(0));
    // 0.5 * 255 = 127.5, cut down to 127.
    EXPECT_EQ(dev.MusicVolume(Handle(0)), 127);
    EXPECT_FALSE(dev.MusicLoops(Handle(0)));
    dev.ClearLog();
    player.PlayNextTrack(true); // still playing: nothing
    player.PlayNextTrack(false);
    EXPECT_TRUE(dev.Log().empty());
}

TEST_F(MusicPlayerTest, TheSongsRotateOverTheEnabledTracks) {
    // After track 2 with 3 turned off, the search goes on to 4; after 4 with 1 off, it wraps round
    // to 2. The menu track's flag stays 1 in all the cases, yet with the songs off nothing plays,
    // so the rotation never falls back to the menu.
    const struct {
        const char* name;
        int flags[4]; // tracks 1..4
        int from;     // the track that just ended (-1 none)
        int next;     // -1: nothing plays
    } cases[] = {
        {"from nothing", {1, 1, 1, 1}, -1, 1},
        {"after the menu", {1, 1, 1, 1}, 0, 1},
        {"after the last song", {1, 1, 1, 1}, 4, 1},
        {"the next one", {1, 1, 1, 1}, 2, 3},
        {"the only one again", {0, 0, 1, 0}, 3, 3},
        {"skip an off track", {1, 1, 0, 1}, 2, 4},
        {"wrap past the end", {0, 1, 0, 0}, 4, 2},
        {"wrap from the middle", {1, 0, 0, 0}, 2, 1},
        {"none enabled", {0, 0, 0, 0}, 2, -1},
        {"none enabled from nothing", {0, 0, 0, 0}, -1, -1},
    };
    for (const auto& c : cases) {
        // All tracks are on at first so that the starting track can play even where the case turns
        // it off. The case's own flags come in after that track has ended.
        SetFlags(1, 1, 1, 1, 1);
        player.StopMusic();
        if (c.from >= 0) player.PlayTrack(c.from);
        dev.FinishMusic();
        SetFlags(1, c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
        player.PlayNextTrack(false);
        EXPECT_EQ(player.GetCurrentTrack(), c.next) << c.name;
        EXPECT_EQ(dev.CurrentMusic(), c.next >= 0 ? Handle(c.next) : 0) << c.name;
    }
}

TEST_F(MusicPlayerTest, PlayTrackStopsADisabledTrackAndStartsTheOneAsked) {
    player.PlayTrack(2);
    EXPECT_TRUE(player.IsCurrentTrack(2));
    dev.ClearLog();
    player.PlayTrack(2); // already playing
    EXPECT_TRUE(dev.Log().empty());

    // Its flag turned off: stopped, then the asked track starts.
    SetFlags(1, 1, 0, 1, 1);
    player.PlayTrack(0);
    EXPECT_TRUE(player.IsCurrentTrack(0));
    const std::string h2 = std::to_string(Handle(2)), h0 = std::to_string(Handle(0));
    EXPECT_EQ(dev.Log(),
              (std::vector<std::string>{"stream.stop " + h2, "stream.play " + h0 + " once 127"}));

    // Out of range: as PlayNextTrack (false), which waits while a track plays.
    player.PlayTrack(7);
    EXPECT_TRUE(player.IsCurrentTrack(0));
    dev.FinishMusic();
    player.PlayTrack(7);
    EXPECT_TRUE(player.IsCurrentTrack(1));
    player.PlayTrack(-1);
    EXPECT_TRUE(player.IsCurrentTrack(1));
}

TEST_F(MusicPlayerTest, SetMusicVolumeAppliesToTheCurrentTrackAndLaterTracksTakeTheRecords) {
    // The 0.25 is not used by the next track: it starts at the payload's 0.5, hence 127 and not
    // 63.
    player.SetMusicVolume(0.25f); // no current track: kept only
    EXPECT_FLOAT_EQ(player.GetVolume(), 0.25f);
    player.PlayTrack(1);
    EXPECT_EQ(dev.MusicVolume(Handle(1)), 127); // the record's 0.5
    // About 1.017, a little over full volume, so the device gets 255 and the player reports 1.0.
    player.SetMusicVolume(240.0f / 236.0f);
    EXPECT_EQ(dev.MusicVolume(Handle(1)), 255);
    EXPECT_FLOAT_EQ(player.GetVolume(), 1.0f) << "kept within 0..1";
    player.SetMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(player.GetVolume(), 0.0f);
    player.StopMusic();
    EXPECT_EQ(player.GetCurrentTrack(), -1);
    EXPECT_EQ(dev.CurrentMusic(), 0);
    player.FreeMusicTracks();
    EXPECT_EQ(dev.LiveMusic(), 0);
    player.PlayNextTrack(true); // no tracks: nothing
    EXPECT_EQ(player.GetCurrentTrack(), -1);
}

// What the application does on losing and regaining the focus.
TEST_F(MusicPlayerTest, DeactivationMutesEffectsAndPausesMusicActivationRestoresThem) {
    CSoundBank bank;
    bank.PreloadSounds();
    SetSoundFxVolume(0.8f);
    bank.PlaySoundLooped(eSound_OCEAN, true);
    player.PlayNextTrack(false);
    ASSERT_TRUE(player.IsCurrentTrack(1));

    PauseSoundFx(true);
    PauseMusic(true);
    EXPECT_EQ(dev.MasterVolume(), 0);
    EXPECT_EQ(dev.MusicVolume(Handle(1)), 0);
    EXPECT_EQ(dev.CurrentMusic(), Handle(1)); // plays on silently
    EXPECT_TRUE(bank.IsSoundPlaying(eSound_OCEAN));

    PauseSoundFx(false);
    PauseMusic(false);
    // 0.8 * 255 = 204: the volume set before the pause comes back, not full volume.
    EXPECT_EQ(dev.MasterVolume(), 204);
    EXPECT_EQ(dev.MusicVolume(Handle(1)), 127);
    bank.UnloadAllSounds();
    // The effects volume is shared by the process, so later tests need it back at full.
    SetSoundFxVolume(1.0f);
}

} // namespace
