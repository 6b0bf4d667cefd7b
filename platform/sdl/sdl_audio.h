// The audio device on SDL2_mixer: samples are chunks on the mixer's channels, streams and
// songs share the one Mix_Music voice. A sample keeps its file's bytes and a decoded chunk
// only while the chunks decoded stay within a budget: decoded to the mixer's 44.1 kHz stereo a
// sound takes about sixteen times its file's size, and few of them play at any one time. A chunk
// whose two channels are the same (a mono sound) is first kept as one of them, half the bytes,
// from which it is made again in a fraction of a frame; decoding a file again takes several
// milliseconds of the frame that plays it. Without a working sound card the device opens SDL's
// dummy driver, so files still load and the game's logic runs the same, silently, and music
// that nobody can hear is timed rather than decoded.
#pragma once

#include <atomic>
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

    // The decoded chunks and kept channels, in bytes of samples, and the most kept beyond those
    // playing.
    size_t DecodedSampleBytes() const { return decodedBytes_; }
    // How many times a sample's file was decoded, at its load or again.
    uint64_t SampleFileDecodes() const { return fileDecodes_; }
    static constexpr size_t kDecodedSampleBudget = size_t{8} << 20;
    // Whether the music playing now is timed by the mixer's frames instead of decoded: the
    // output goes nowhere (SDL's dummy driver) and the music's length is known.
    bool IsMusicTimedOnly() const;

private:
    struct SampleRecord {
        std::vector<uint8_t> file; // decoded again after its chunk and channel were let go
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> madeChunk; // the chunk's samples when made from the kept channel
        std::vector<int16_t> channel;   // one channel of a let-go chunk whose two are the same
        bool sameChannels = false;      // the chunk's two channels are the same
        uint64_t lastPlayed = 0;
    };
    struct MusicRecord {
        Mix_Music* music = nullptr;
        bool song = false;
        bool loop = false;
        int volume = 255;        // 0..255 for streams, 0..256 for songs
        uint64_t frames = 0;     // its length in the mixer's frames; 0 when not known
        uint64_t startFrame = 0; // the mixer's frame count when it started, timed only
        bool timedOnly = false;  // started without being decoded
        bool timedLoop = false;  // its loop flag when it started, as the mixer's player keeps it
    };

    // The chunk playing on the channel when it is this sample's, else null.
    Mix_Chunk* OwnChunkOn(int channel, int sample);
    // The sample's chunk, made again from its kept channel or decoded again from its file when
    // it was let go; null when that fails.
    Mix_Chunk* ChunkOf(SampleRecord& record);
    Mix_Chunk* DecodeFile(const SampleRecord& record);
    bool HasSameChannels(const Mix_Chunk* chunk) const;
    void KeepChunk(SampleRecord& record, Mix_Chunk* chunk, bool sameChannels);
    void LetGoChunk(SampleRecord& record);
    // Keeps one channel of the chunk in its place.
    void KeepOneChannel(SampleRecord& record);
    void LetGoChannel(SampleRecord& record);
    // Until the budget holds, keeps one channel of the chunks played longest ago that have two
    // the same, then lets go of what was played longest ago; never of a chunk that plays.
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
    // The frames the mixer has played since the record started, timed only.
    uint64_t TimedFramesPlayed(const MusicRecord& record) const;
    // Counts the frames each mix passes by in place of decoding the music (the mixer's thread).
    static void CountMixedFrames(void* device, uint8_t* stream, int len);

    bool open_ = false;
    std::string silentReason_;
    int channels_ = 0;
    int master_ = 255;
    int nextHandle_ = 1;
    std::map<int, SampleRecord> samples_;
    size_t decodedBytes_ = 0;
    uint64_t fileDecodes_ = 0;
    bool stereo16_ = false; // the mixer's frames are two 16-bit samples
    uint64_t plays_ = 0;
    std::map<int, MusicRecord> music_;
    int currentMusic_ = 0;
    bool outputUnheard_ = false; // the mixer plays into SDL's dummy driver
    int mixRate_ = 0;
    int frameBytes_ = 0;
    bool countingFrames_ = false; // the frame counter stands in the mixer's music slot
    std::atomic<uint64_t> mixedFrames_{0};
};

} // namespace plat
