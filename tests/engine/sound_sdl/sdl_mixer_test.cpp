// The engine's sound objects on the real SDL2_mixer device, under SDL's dummy audio driver:
// generated WAV and Ogg Vorbis files load, play and stop, and the channel rules hold.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_events.h"
#include "engine/mwk_music.h"
#include "engine/mwk_sound.h"
#include "platform/sdl/sdl_audio.h"

namespace {

constexpr int kRate = 22050;

std::vector<float> Tone(double seconds) {
    std::vector<float> s(static_cast<size_t>(kRate * seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * static_cast<float>(std::sin(i * 2 * M_PI * 440.0 / kRate));
    return s;
}

void Put16(std::FILE* f, uint16_t v) {
    std::fwrite(&v, 2, 1, f);
} // little-endian host
void Put32(std::FILE* f, uint32_t v) {
    std::fwrite(&v, 4, 1, f);
}

void WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, 1); // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (float s : samples)
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
    std::fclose(f);
}

void WriteOgg(const std::string& path, const std::vector<float>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    vorbis_info vi;
    vorbis_info_init(&vi);
    ASSERT_EQ(vorbis_encode_init_vbr(&vi, 1, kRate, 0.2f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    }
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        const size_t n = std::min<size_t>(1024, samples.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buf[0], samples.data() + done, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
                    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
}

class SoundSdlMixer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir_ = ::testing::TempDir();
        WriteWav(dir_ + "tone.wav", Tone(3.0));
        WriteOgg(dir_ + "tone.ogg", Tone(3.0));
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
    PlaySoundFx(&late, false);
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

} // namespace
