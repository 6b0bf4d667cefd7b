// The audio device on SDL2_mixer: samples are chunks on the mixer's channels, streams and
// songs share the one Mix_Music voice. A sample keeps its file's bytes and a decoded chunk
// only while the chunks decoded stay within a budget: decoded to the mixer's 44.1 kHz stereo a
// sound takes about sixteen times its file's size, and few of them play at any one time. Without a
// working sound card the device opens SDL's dummy driver, so files still load and the game's logic
// runs the same, silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

class SdlAudioDevice final : public IAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Init(int mixRate, int channels) override;
    void Shutdown() override;
    bool IsOpen() const { return open_; }
    std::string SilentReason() const override { return silentReason_; }

    int LoadSample(const std::string& path) override;
    void FreeSample(int sample) override;
    int PlaySample(int sample, bool loop, int volume) override;
    void StopChannel(int channel, int sample) override;
    bool IsChannelPlaying(int channel, int sample) override;
    void SetChannelVolume(int channel, int sample, int volume) override;
    void StopAllChannels() override;
    void SetEffectsMasterVolume(int volume) override;

    int OpenStream(const std::string& path) override;
    void CloseStream(int stream) override { FreeMusic(stream, false); }
    int PlayStream(int stream, bool loop, int volume) override;
    void StopStream(int stream) override { StopMusic(stream, false); }
    bool IsStreamPlaying(int stream) override { return IsMusicPlaying(stream, false); }
    uint32_t GetStreamTimeMs(int stream) override { return MusicTimeMs(stream, false); }
    void SetStreamVolume(int stream, int volume) override;

    int LoadSong(const std::string& path) override;
    void FreeSong(int song) override { FreeMusic(song, true); }
    void SetSongLooping(int song, bool loop) override;
    void PlaySong(int song) override;
    void StopSong(int song) override { StopMusic(song, true); }
    bool IsSongPlaying(int song) override { return IsMusicPlaying(song, true); }
    uint32_t GetSongTimeMs(int song) override { return MusicTimeMs(song, true); }
    void SetSongVolume(int song, int volume) override;
    void StopAllSongs() override;

    // The decoded chunks kept, in bytes of samples, and the most kept beyond those playing.
    size_t DecodedSampleBytes() const { return decodedBytes_; }
    static constexpr size_t kDecodedSampleBudget = size_t{8} << 20;

private:
    struct SampleRecord {
        std::vector<uint8_t> file; // decoded again after its chunk was let go
        Mix_Chunk* chunk = nullptr;
        uint64_t lastPlayed = 0;
    };
    struct MusicRecord {
        Mix_Music* music = nullptr;
        bool song = false;
        bool loop = false;
        int volume = 255; // 0..255 for streams, 0..256 for songs
    };

    // The chunk playing on the channel when it is this sample's, else null.
    Mix_Chunk* OwnChunkOn(int channel, int sample);
    // The sample's chunk, decoded again when it was let go; null when that fails.
    Mix_Chunk* ChunkOf(SampleRecord& record);
    void KeepChunk(SampleRecord& record, Mix_Chunk* chunk);
    void LetGoChunk(SampleRecord& record);
    // Lets go of the chunks played longest ago, none that plays, until the budget holds.
    void TrimDecoded(const SampleRecord* spare);
    bool IsChunkPlaying(const Mix_Chunk* chunk) const;
    MusicRecord* FindMusic(int handle, bool song);
    int LoadMusic(const std::string& path, bool song);
    void FreeMusic(int handle, bool song);
    void StopMusic(int handle, bool song);
    bool IsMusicPlaying(int handle, bool song);
    uint32_t MusicTimeMs(int handle, bool song);
    bool StartMusic(int handle, MusicRecord& record);
    void ApplyMusicVolume(const MusicRecord& record);

    bool open_ = false;
    std::string silentReason_;
    int channels_ = 0;
    int master_ = 255;
    int nextHandle_ = 1;
    std::map<int, SampleRecord> samples_;
    size_t decodedBytes_ = 0;
    uint64_t plays_ = 0;
    std::map<int, MusicRecord> music_;
    int currentMusic_ = 0;
};

} // namespace plat
