// The engine's sound objects on the real SDL2_mixer device, under SDL's dummy audio driver:
// generated WAV and Ogg Vorbis files load, play and stop, and the channel rules hold.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/mwk_events.h"
#include "engine/mwk_log.h"
#include "engine/mwk_music.h"
#include "engine/mwk_sound.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/support/load_cost.h"
#include "tests/support/within_time.h"
#include "tools/datagen/datagen_audio.h"

namespace {

constexpr int kRate = datagen::kSampleRate;
constexpr double kBlipSeconds = 0.25;
constexpr uint32_t kBlipMs = 250;

std::vector<float> Tone(double seconds) {
    std::vector<float> s(static_cast<size_t>(kRate * seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * static_cast<float>(std::sin(i * 2 * M_PI * 440.0 / kRate));
    return s;
}

// The sounds come from the data generator's own encoders.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_FALSE(bytes.empty());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

class SoundSdlMixer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Every test runs in a process of its own, in parallel: each writes its own files.
        dir_ = ::testing::TempDir() + "quillory-mixer-" + std::to_string(::getpid()) + "/";
        ::mkdir(dir_.c_str(), 0700);
        WriteBytes(dir_ + "tone.wav", datagen::EncodeWav(Tone(3.0)));
        WriteBytes(dir_ + "tone.ogg", datagen::EncodeOgg(Tone(3.0), 1));
        WriteBytes(dir_ + "blip.ogg", datagen::EncodeOgg(Tone(kBlipSeconds), 2));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    void SetUp() override { plat::SetAudioDevice(&device_); }
    void TearDown() override {
        plat::SetAudioDevice(nullptr);
        DestroyEventRouter();
    }
    static std::string Path(const char* name) { return dir_ + name; }
    static std::string dir_;
    plat::SdlAudioDevice device_;
};
std::string SoundSdlMixer::dir_;

TEST_F(SoundSdlMixer, GeneratedWavAndOggLoadAndPlay) {
    for (const char* name : {"tone.wav", "tone.ogg"}) {
        mwkSoundFx fx(Path(name).c_str());
        ASSERT_TRUE(device_.IsOpen());
        ASSERT_TRUE(fx.IsLoaded()) << name << ": " << Mix_GetError();
        PlaySoundFx(&fx, false);
        EXPECT_GE(fx.GetChannel(), 0) << name;
        EXPECT_TRUE(fx.IsPlaying()) << name;
        fx.Stop();
        EXPECT_FALSE(fx.IsPlaying()) << name;
    }
    EXPECT_FALSE(device_.IsOpen()); // the last object closed the mixer

    mwkMusic music(Path("tone.ogg").c_str());
    ASSERT_TRUE(music.IsStream());
    PlayMusic(&music, true);
    EXPECT_TRUE(music.IsPlaying()) << Mix_GetError();
    music.SetVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 63); // 127 of 255
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    mwkMusic missing(Path("nothing.ogg").c_str());
    PlayMusic(&missing, false);
    EXPECT_FALSE(missing.IsPlaying());
}

TEST_F(SoundSdlMixer, FailedPlaysAndReusedChannelsLeaveOtherSoundsAlone) {
    std::vector<std::unique_ptr<mwkSoundFx>> loops;
    for (int i = 0; i < 32; ++i) {
        loops.push_back(std::make_unique<mwkSoundFx>(Path("tone.wav").c_str()));
        PlaySoundFx(loops.back().get(), true);
        ASSERT_EQ(loops.back()->GetChannel(), i);
    }
    mwkSoundFx late(Path("tone.wav").c_str());
    PlaySoundFx(&late, false); // every channel busy
    EXPECT_EQ(late.GetChannel(), -1);
    late.SetVolume(0.0f);
    late.Stop();
    for (int ch = 0; ch < 32; ++ch) {
        EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME) << ch;
        EXPECT_TRUE(Mix_Playing(ch)) << ch;
    }

    // Channel 5 is handed to another sound; the first owner's object must not reach it.
    Mix_HaltChannel(5);
    late.SetVolume(1.0f);
    PlaySoundFx(&late, true); // looped, so it still plays however slowly the test runs
    ASSERT_EQ(late.GetChannel(), 5);
    EXPECT_FALSE(loops[5]->IsPlaying());
    loops[5]->SetVolume(0.0f);
    loops[5]->Stop();
    EXPECT_TRUE(Mix_Playing(5));
    EXPECT_EQ(Mix_Volume(5, -1), MIX_MAX_VOLUME);

    // Volumes over 1 are clamped; the master volume scales only the effects.
    late.SetVolume(240.0f / 236.0f);
    EXPECT_EQ(Mix_Volume(5, -1), MIX_MAX_VOLUME);
    SetSoundFxVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), 63);
    SetSoundFxVolume(1.0f);
}

// Polls until the condition holds; false when it has not within ten seconds (a hang, not a
// measure of speed).
template <typename Fn> bool Eventually(Fn condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        SDL_Delay(2);
    }
    return true;
}

// Under the dummy driver nobody hears the music, so the mixer does not decode it: its time runs
// with the frames mixed, within its length, a single play ends there and the next track starts
// from its beginning, and a looped one goes round.
TEST_F(SoundSdlMixer, MusicNobodyHearsIsTimedNotDecodedAndStillEndsAndLoops) {
    mwkMusic first(Path("blip.ogg").c_str());
    mwkMusic next(Path("tone.ogg").c_str());
    PlayMusic(&first, false);
    ASSERT_TRUE(first.IsPlaying());
    EXPECT_TRUE(device_.IsMusicTimedOnly());
    EXPECT_EQ(Mix_PlayingMusic(), 0); // the mixer's own player decodes nothing
    uint32_t last = 0;
    uint32_t firstStep = 0;
    while (first.IsPlaying()) {
        const uint32_t now = first.GetTime();
        ASSERT_GE(now, last);
        ASSERT_LE(now, kBlipMs);
        if (firstStep == 0) firstStep = now;
        last = now;
        SDL_Delay(2);
    }
    EXPECT_GT(last, 0u);
    // The dummy driver mixes a long buffer each time it wakes: 4096 frames, about 93 ms.
    EXPECT_GE(firstStep, 4096u * 1000 / 44100);
    EXPECT_EQ(first.GetTime(), 0u);

    PlayMusic(&next, false);
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_LT(next.GetTime(), kBlipMs);
    PlayMusic(&first, true); // replaces the track playing
    EXPECT_FALSE(next.IsPlaying());
    uint32_t before = first.GetTime();
    EXPECT_TRUE(Eventually([&] {
        const uint32_t now = first.GetTime();
        const bool wrapped = now < before;
        before = now;
        return wrapped;
    }));
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_LT(first.GetTime(), kBlipMs);
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
}

// More sounds than the decoded budget holds: the chunks kept stay within it, each sound still
// plays (decoded again from its file's bytes), and a sound that plays keeps its chunk however
// many others are decoded after it.
TEST_F(SoundSdlMixer, DecodedSoundsStayWithinTheirBudgetAndEverySoundStillPlays) {
    std::vector<std::unique_ptr<mwkSoundFx>> sounds;
    for (int i = 0; i < 24; ++i) {
        sounds.push_back(
            std::make_unique<mwkSoundFx>(Path(i % 2 ? "tone.ogg" : "tone.wav").c_str()));
        ASSERT_TRUE(sounds.back()->IsLoaded()) << i;
    }
    const size_t budget = plat::SdlAudioDevice::kDecodedSampleBudget;
    // 24 sounds of 3 s at 44.1 kHz stereo: 12.7 MB decoded, more than the budget.
    EXPECT_LE(device_.DecodedSampleBytes(), budget);
    EXPECT_GT(device_.DecodedSampleBytes(), budget / 2);

    PlaySoundFx(sounds[0].get(), true); // let go at load: decoded again
    ASSERT_TRUE(sounds[0]->IsPlaying());
    for (size_t i = 1; i < sounds.size(); ++i) {
        PlaySoundFx(sounds[i].get(), false);
        EXPECT_TRUE(sounds[i]->IsPlaying()) << i;
        sounds[i]->Stop();
        EXPECT_LE(device_.DecodedSampleBytes(), budget) << i;
    }
    EXPECT_TRUE(sounds[0]->IsPlaying());
    EXPECT_EQ(Mix_Playing(sounds[0]->GetChannel()), 1);
    sounds[0]->Stop();
}

// Past the budget a mono sound keeps one of its two equal channels: it plays again with the
// samples its file decodes to, without decoding the file. A sound of two different channels
// is let go whole and decoded again.
TEST_F(SoundSdlMixer, ALetGoMonoSoundPlaysAgainFromItsKeptChannelWithTheSameSamples) {
    std::vector<uint8_t> stereo = datagen::EncodeWav(Tone(3.0));
    stereo[22] = 2;             // the mono samples read as pairs: left and right differ
    for (int i = 0; i < 4; ++i) // bytes a second, then four a frame
        stereo[28 + i] = static_cast<uint8_t>((kRate * 4) >> (8 * i));
    stereo[32] = 4;
    WriteBytes(Path("stereo.wav"), stereo);
    std::vector<std::unique_ptr<mwkSoundFx>> sounds;
    std::vector<std::string> names = {"stereo.wav"}; // loaded first, let go first
    for (int i = 0; i < 40; ++i)
        names.push_back(i % 2 ? "tone.ogg" : "tone.wav");
    for (const std::string& name : names) {
        sounds.push_back(std::make_unique<mwkSoundFx>(Path(name.c_str()).c_str()));
        ASSERT_TRUE(sounds.back()->IsLoaded()) << name;
    }
    const uint64_t decodes = device_.SampleFileDecodes();
    EXPECT_EQ(decodes, names.size());
    EXPECT_LE(device_.DecodedSampleBytes(), plat::SdlAudioDevice::kDecodedSampleBudget);

    // Played longest ago but for the first ten, which the budget let go of: all kept as a channel.
    for (size_t i : {names.size() - 1, names.size() - 20}) {
        PlaySoundFx(sounds[i].get(), false);
        ASSERT_TRUE(sounds[i]->IsPlaying()) << i;
        EXPECT_EQ(device_.SampleFileDecodes(), decodes) << i;
        const Mix_Chunk* played = Mix_GetChunk(sounds[i]->GetChannel());
        Mix_Chunk* fresh = Mix_LoadWAV(Path(names[i].c_str()).c_str());
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(played->alen, fresh->alen) << i;
        EXPECT_EQ(std::memcmp(played->abuf, fresh->abuf, fresh->alen), 0) << i;
        Mix_FreeChunk(fresh);
        sounds[i]->Stop();
    }
    PlaySoundFx(sounds[0].get(), false);
    EXPECT_TRUE(sounds[0]->IsPlaying());
    EXPECT_EQ(device_.SampleFileDecodes(), decodes + 1);
    EXPECT_LE(device_.DecodedSampleBytes(), plat::SdlAudioDevice::kDecodedSampleBudget);
}

// A FIFO in a sound's place loads nothing, at once, as a missing sound does.
TEST_F(SoundSdlMixer, AFifoInASoundsPlaceLoadsNothingAtOnce) {
    using namespace std::chrono_literals;
    const std::string fifo = Path("fifo.ogg");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(testsupport::AnswerWithin(10s,
                                        [&] {
                                            plat::SetUserDirOverride(dir_); // the log's folder
                                            mwkSoundFx fx(fifo.c_str());
                                            mwkMusic music(fifo.c_str());
                                            return fx.IsLoaded() || music.IsStream();
                                        }),
              0);
    std::remove(fifo.c_str());
}

// Without a sound card (as on a build machine) ALSA's own complaints stay off stderr: the
// device opens silent and gives the reason, which the engine logs once.
TEST(SoundSdlDevice, NoSoundCardKeepsStderrQuietAndSaysWhyInTheLog) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const std::string dir = ::testing::TempDir() + "quillory-nocard-" + std::to_string(::getpid());
    plat::SetUserDirOverride(dir);
    plat::SdlAudioDevice device;
    plat::SetAudioDevice(&device);
    testing::internal::CaptureStderr();
    AcquireAudioLibrary();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(err.find("ALSA"), std::string::npos) << err;
    const std::string why = device.SilentReason();
    ReleaseAudioLibrary();
    plat::SetAudioDevice(nullptr);
    DestroyLog();
    std::ifstream in(dir + "/mwkLog.txt", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (why.empty()) {
        EXPECT_EQ(log.find("no audio device"), std::string::npos) << log; // a card played
    } else {
        EXPECT_NE(log.find("mwkSoundFx: no audio device (" + why + "), sounds stay silent"),
                  std::string::npos)
            << log;
    }
    plat::SetUserDirOverride("");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// A WAV whose data chunk claims a gigabyte, in a file of 44 bytes and in a sparse file that
// holds all of it; files of a gigabyte of zeros as a stream and as a song. Samples and songs
// are read whole and refused past their limit; streams are read as they play.
TEST_F(SoundSdlMixer, SoundFilesClaimingAGigabyteCostWhatTheirLimitsAllow) {
    std::vector<uint8_t> head = datagen::EncodeWav({});
    ASSERT_EQ(head.size(), 44u);
    const uint32_t claimed = static_cast<uint32_t>(testsupport::kHugeDeclaredBytes);
    for (int i = 0; i < 4; ++i) {
        head[4 + i] = static_cast<uint8_t>((claimed + 36) >> (8 * i));
        head[40 + i] = static_cast<uint8_t>(claimed >> (8 * i));
    }
    WriteBytes(Path("short.wav"), head);
    WriteBytes(Path("sparse.wav"), head);
    WriteBytes(Path("zeros.ogg"), {0});
    WriteBytes(Path("zeros.mod"), {0});
    for (const char* name : {"sparse.wav", "zeros.ogg", "zeros.mod"})
        ASSERT_TRUE(testsupport::GrowSparse(Path(name), 44 + testsupport::kHugeDeclaredBytes));
    // The device opens in this process: its start is not the load's cost.
    mwkSoundFx tone(Path("tone.wav").c_str());
    ASSERT_TRUE(tone.IsLoaded());
    enum Kind { kSample, kMusic };
    const struct {
        const char* name;
        Kind kind;
        bool loads;
    } cases[] = {
        {"short.wav", kSample, true}, {"short.wav", kMusic, true},  {"sparse.wav", kSample, false},
        {"sparse.wav", kMusic, true}, {"zeros.ogg", kMusic, false}, {"zeros.mod", kMusic, false},
    };
    for (const auto& c : cases) {
        const testsupport::LoadCost cost = testsupport::CostInChild([&] {
            plat::SetUserDirOverride(dir_); // the log's folder
            // Never freed: that takes the mixer's lock, which the audio thread of this process
            // may have held at the fork, and the child has no such thread to let it go.
            if (c.kind == kSample) return (new mwkSoundFx(Path(c.name).c_str()))->IsLoaded();
            const mwkMusic* music = new mwkMusic(Path(c.name).c_str());
            return music->IsStream() || music->IsSong();
        });
        EXPECT_TRUE(testsupport::Cheap(cost, c.loads)) << c.name << (c.kind ? " as music" : "");
    }
}

} // namespace
