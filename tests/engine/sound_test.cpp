/*
 * These tests drive the sound effect and music code against a device that records each call as a
 * line of text, then compare those lines with the expected ones. Objects load or open their file
 * when constructed, free functions such as PlaySoundFx and PauseMusic act on them, and the
 * device's log shows what reached it and in which order. The mute, pause and master volume
 * switches, the use count, the log and the installed device are shared by the whole process, so
 * the fixture sets up a known state around each test. Volumes in the log are device integers, not
 * the 0 to 1 floats the callers pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_events.h"
#include "engine/mwk_log.h"
#include "engine/mwk_music.h"
#include "engine/mwk_sound.h"
#include "platform/headless/recording_audio.h"

namespace {

using Lines = std::vector<std::string>;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetAudioDevice(&dev);
        ResetSwitches();
        // Cleared last, because the resets above may reach the device too; tests that compare the
        // whole log rely on starting from an empty one.
        dev.ClearLog();
    }
    void TearDown() override {
        ResetSwitches();
        // The device is a member of the fixture, so the global pointer must be dropped before the
        // fixture is destroyed. Sounds local to a test body are already gone by now.
        plat::SetAudioDevice(nullptr);
        DestroyEventRouter();
    }
    // These switches outlive a test. SongsLoopOnTheirOwnVolumeScaleAndStopWithStopAll, for one,
    // ends with the music still muted, which would silence the next test's music.
    static void ResetSwitches() {
        SetSoundFxMuted(false);
        PauseSoundFx(false);
        SetSoundFxVolume(1.0f);
        SetMusicMuted(false);
        PauseMusic(false);
    }
    // The log after the first line that starts with the prefix (setup noise dropped).
    Lines From(const std::string& prefix) const {
        Lines out;
        bool on = false;
        for (const auto& l : dev.Log()) {
            // The matching line is kept as well, since the flag is set before the push. Later
            // lines are kept whether or not they match, and the result is empty if no line does.
            if (!on && l.rfind(prefix, 0) == 0) on = true;
            if (on) out.push_back(l);
        }
        return out;
    }
    plat::RecordingAudioDevice dev;
};

TEST_F(SoundTest, TheDeviceOpensWithTheFirstObjectAndClosesWithTheLast) {
    EXPECT_FALSE(IsAudioLibraryInitialised());
    {
        mwkSoundFx a("a.wav");
        mwkMusic m("menu.ogg");
        EXPECT_EQ(GetAudioLibraryUseCount(), 2);
        EXPECT_EQ(dev.InitCount(), 1);
    }
    EXPECT_FALSE(IsAudioLibraryInitialised());
    EXPECT_EQ(dev.Log().back(), "shutdown");
    EXPECT_EQ(dev.LiveSamples() + dev.LiveMusic(), 0);
    {
        mwkSoundFx b("b.wav");
        EXPECT_EQ(dev.InitCount(), 2); // started again
    }
    // Samples and music draw handles from one sequence, which goes on after a shutdown: 1, 2, then
    // 3. Locals are destroyed in reverse order, so the music closes before the sample is freed,
    // and the shutdown follows the last of them.
    EXPECT_EQ(From("init"),
              (Lines{"init 44100 32", "load 1 a.wav", "open 2 menu.ogg", "close 2", "free 1",
                     "shutdown", "init 44100 32", "load 3 b.wav", "free 3", "shutdown"}));
    ReleaseAudioLibrary(); // an extra release does not go below zero
    EXPECT_EQ(GetAudioLibraryUseCount(), 0);
}

TEST_F(SoundTest, VolumesAreTruncatedAndClampedToTheDeviceRange) {
    // The product is cut, not rounded: 0.5 x 255 = 127.5 gives 127. 240/236 x 255 is about 259.3
    // and is held at 255. NaN needs its own care, as it fails every ordered comparison and
    // converting it to an int is undefined.
    const struct {
        float v;
        int scale, expected;
    } cases[] = {
        {1.0f, 255, 255},
        {0.5f, 255, 127},
        {0.4f, 255, 102},
        {0.0f, 255, 0},
        {240.0f / 236.0f, 255, 255},
        {3.0f, 255, 255},
        {-0.25f, 255, 0},
        {NAN, 255, 0},
        {1.0f, 256, 256},
        {0.5f, 256, 128},
        {1.5f, 256, 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDeviceVolume(c.v, c.scale), c.expected) << c.v << " x " << c.scale;
}

TEST_F(SoundTest, PlayLoopStopAndVolumeOnTheRememberedChannel) {
    mwkSoundFx fx("fire.ogg");
    fx.SetVolume(0.5f); // not playing: stored only
    PlaySoundFx(&fx, true);
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.GetChannel(), 0);
    EXPECT_TRUE(dev.ChannelLoops(0));
    PlaySoundFx(&fx, false); // the old channel sounds on; only the new one is remembered
    EXPECT_EQ(fx.GetChannel(), 1);
    // Above the range, so it arrives as 255, and only on channel 1. The 0.5 stored before the
    // first play shows up as 127 in both play lines.
    fx.SetVolume(2.0f);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(dev.ChannelSample(0), fx.IsLoaded() ? 1 : 0);
    EXPECT_EQ(From("play"),
              (Lines{"play 1 ch0 loop 127", "play 1 ch1 once 127", "volume ch1 255", "stop ch1"}));
}

TEST_F(SoundTest, AChannelHandedToAnotherSoundIsNotTouched) {
    mwkSoundFx first("a.wav"), second("b.wav");
    PlaySoundFx(&first, false);
    // Frees channel 0 for the next play, so two objects now remember the same number. The number
    // alone cannot tell whose sound it is.
    dev.FinishChannel(0); // first ended; its object still remembers channel 0
    PlaySoundFx(&second, true);
    ASSERT_EQ(second.GetChannel(), 0);
    dev.ClearLog();
    EXPECT_FALSE(first.IsPlaying());
    first.SetVolume(0.1f);
    first.Stop();
    EXPECT_TRUE(dev.Log().empty());
    EXPECT_EQ(dev.ChannelVolume(0), 255);
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(SoundTest, AFailedPlayLeavesEveryOtherSoundAlone) {
    std::vector<std::unique_ptr<mwkSoundFx>> busy;
    // Looping sounds never end by themselves, so these 32 keep every channel taken and the next
    // play gets -1.
    for (int i = 0; i < 32; ++i) {
        busy.push_back(std::make_unique<mwkSoundFx>("loop.wav"));
        PlaySoundFx(busy.back().get(), true);
    }
    mwkSoundFx late("late.wav");
    dev.ClearLog();
    PlaySoundFx(&late, false);
    EXPECT_EQ(late.GetChannel(), -1);
    // Neither this nor the stop may pass the -1 on to the device: its log stays empty and all 32
    // loops keep volume 255.
    late.SetVolume(0.0f);
    late.Stop();
    EXPECT_FALSE(late.IsPlaying());
    EXPECT_TRUE(dev.Log().empty());
    for (int ch = 0; ch < 32; ++ch)
        EXPECT_EQ(dev.ChannelVolume(ch), 255) << ch;
}

TEST_F(SoundTest, AMissingFileIsLoggedAndLeavesASilentObject) {
    const std::string logPath = ::testing::TempDir() + "sound_missing_log.txt";
    GetLog()->fileName = logPath;
    GetLog()->timeStamp = false;
    // Must come before the constructor, which is where the file is loaded.
    dev.SetMissing("gone.wav");
    mwkSoundFx fx("gone.wav");
    DestroyLog();
    std::ifstream in(logPath, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("mwkSoundFx Missing File ->gone.wav"), std::string::npos) << text;

    EXPECT_FALSE(fx.IsLoaded());
    PlaySoundFx(&fx, true);
    fx.SetVolume(0.3f);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Stop();
    // A failed load leaves no line of its own, and the play, volume and stop calls add none. The
    // volume is still stored in the object.
    EXPECT_EQ(From("init"), (Lines{"init 44100 32"}));
    EXPECT_FLOAT_EQ(fx.GetVolume(), 0.3f);
}

// Without a device nothing can load: the log says so once, not once for every sound.
TEST_F(SoundTest, WithoutADeviceTheLogSaysSoOnceInsteadOfPerSound) {
    plat::SetAudioDevice(nullptr);
    const std::string logPath = ::testing::TempDir() + "sound_no_device_log.txt";
    std::remove(logPath.c_str()); // a log opened earlier in this process makes this one append
    GetLog()->fileName = logPath;
    GetLog()->timeStamp = false;
    {
        mwkSoundFx a("a.wav"), b("b.wav");
        mwkMusic m("menu.ogg");
        mwkSoundFx c("c.wav");
        EXPECT_FALSE(a.IsLoaded() || b.IsLoaded() || c.IsLoaded());
    }
    DestroyLog();
    // Binary mode keeps the \r\n intact on platforms that translate line ends, since the text is
    // compared exactly.
    std::ifstream in(logPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mwkSoundFx: no audio device, sounds stay silent\r\n");
}

TEST_F(SoundTest, MuteStopsEverythingAndPlaysNothing) {
    mwkSoundFx fx("a.wav");
    PlaySoundFx(&fx, true);
    SetSoundFxMuted(true);
    PlaySoundFx(&fx, false);
    // Unmuting does not bring the loop back: nothing follows "stopall", and the play made while
    // muted is not made up for.
    SetSoundFxMuted(false);
    EXPECT_EQ(From("play"), (Lines{"play 1 ch0 loop 255", "stopall"}));
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(SoundTest, PauseHoldsTheMasterAtZeroAndRestoresTheLastVolume) {
    PauseSoundFx(true);
    PauseSoundFx(true); // repeated: nothing
    SetSoundFxVolume(0.5f);
    EXPECT_FLOAT_EQ(GetSoundFxVolume(), 0.0f);
    PauseSoundFx(false);
    PauseSoundFx(false);
    // The first pause sends 0, the volume set during the pause sends 0 again while 0.5 is
    // remembered, and the resume sends 0.5 x 255 = 127. The repeated calls send nothing.
    EXPECT_EQ(dev.Log(), (Lines{"master 0", "master 0", "master 127"}));
    EXPECT_EQ(dev.MasterVolume(), 127);
    EXPECT_FALSE(IsSoundFxPaused());
}

TEST_F(SoundTest, TheProcessResetNeitherMutesNorPausesTheMusic) {
    SetMusicMuted(true);
    PauseMusic(true);
    ResetMusicFlags();
    EXPECT_FALSE(IsMusicMuted());
    EXPECT_FALSE(IsMusicPaused());
}

TEST_F(SoundTest, MusicNamesChooseStreamOrSong) {
    // Letter case does not matter. The last two names are too short to hold a dot and a
    // three-letter extension, and count as songs.
    const struct {
        const char* name;
        bool stream;
    } cases[] = {{"menu.ogg", true},  {"SONG1.OGG", true}, {"a.Mp3", true}, {"n.wav", true},
                 {"tune.mod", false}, {"x.it", false},     {"ab", false},   {"", false}};
    for (const auto& c : cases) {
        mwkMusic m(c.name);
        EXPECT_EQ(m.IsStream(), c.stream) << c.name;
        EXPECT_EQ(m.IsSong(), !c.stream) << c.name;
    }
}

TEST_F(SoundTest, StreamsPlayStopAndReportTheirTime) {
    mwkMusic m("song1.ogg");
    const int h = dev.FindHandle("song1.ogg");
    EXPECT_EQ(m.GetTime(), 0u);
    m.SetVolume(0.5f); // no channel yet: stored, applied at the play
    PlayMusic(&m, false);
    EXPECT_TRUE(m.IsPlaying());
    dev.SetMusicTimeMs(1234);
    EXPECT_EQ(m.GetTime(), 1234u);
    StopAllMusic(); // songs only: the stream goes on
    EXPECT_TRUE(m.IsPlaying());
    m.SetVolume(0.25f);
    m.Stop();
    EXPECT_FALSE(m.IsPlaying());
    EXPECT_EQ(m.GetTime(), 0u);
    const std::string s = std::to_string(h);
    // Both levels are on the 255 scale: 0.5 gives 127 and 0.25 gives 63.
    EXPECT_EQ(From("stream"), (Lines{"stream.play " + s + " once 127", "songs.stopall",
                                     "stream.volume " + s + " 63", "stream.stop " + s}));
}

TEST_F(SoundTest, SongsLoopOnTheirOwnVolumeScaleAndStopWithStopAll) {
    mwkMusic m("theme.xm");
    const std::string s = std::to_string(dev.FindHandle("theme.xm"));
    // Unlike a stream, a song gets its volume at once, before any play, and again when it starts.
    // Its scale is 256, so 0.5 gives 128.
    m.SetVolume(0.5f);
    PlayMusic(&m, true);
    EXPECT_TRUE(m.IsPlaying());
    StopAllMusic();
    EXPECT_FALSE(m.IsPlaying());
    EXPECT_EQ(From("song.volume"),
              (Lines{"song.volume " + s + " 128", "song.loop " + s + " 1",
                     "song.volume " + s + " 128", "song.play " + s, "songs.stopall"}));
    SetMusicMuted(true);
    dev.ClearLog();
    PlayMusic(&m, false);
    EXPECT_EQ(dev.Log(), (Lines{}));
}

// Reaches every listener after a modal one, counting how often it passes.
class PauseCounter : public mwkEventListener {
public:
    bool OnSystem(int32_t kind, int32_t value) override {
        if (kind == eMusicPause) seen.push_back(value);
        return false;
    }
    // Values in order of arrival, so the length also shows how many broadcasts were made.
    std::vector<int32_t> seen;
};

TEST_F(SoundTest, ThePauseBroadcastSilencesEveryMusicObjectPastAModalDialog) {
    mwkMusic a("menu.ogg");
    PlayMusic(&a, true);
    PauseCounter dialog;
    RegisterListener(&dialog, 15, false);
    SetListenerModal(&dialog);
    const std::string ha = std::to_string(dev.FindHandle("menu.ogg"));

    PauseMusic(true);
    PauseMusic(true); // unchanged: nothing posted
    EXPECT_TRUE(a.IsPaused());
    EXPECT_TRUE(a.IsPlaying()); // plays on silently
    mwkMusic b("song2.ogg");    // made during the pause: starts silent
    EXPECT_TRUE(b.IsPaused());
    EXPECT_FLOAT_EQ(b.GetVolume(), 0.0f);
    PlayMusic(&b, false);
    const std::string hb = std::to_string(dev.FindHandle("song2.ogg"));
    PauseMusic(false);
    // Two entries for three calls to PauseMusic, as the repeated pause is not broadcast.
    EXPECT_EQ(dialog.seen, (std::vector<int32_t>{1, 0}));
    EXPECT_FLOAT_EQ(b.GetVolume(), 1.0f);
    EXPECT_EQ(From("stream.play " + ha),
              (Lines{"stream.play " + ha + " loop 255", "stream.volume " + ha + " 0",
                     "open " + hb + " song2.ogg", "stream.play " + hb + " once 0",
                     "stream.volume " + hb + " 255",
                     // a keeps its channel while b has the music voice: only its stored level moves
                     "stream.volume " + ha + " 255"}));
    // The listener was registered by address and is a local, so it has to be taken out before it
    // goes out of scope.
    UnregisterListener(&dialog);
}

} // namespace
