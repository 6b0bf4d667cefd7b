// The audio device on SDL2_mixer: samples are chunks on the mixer's channels, streams and
// songs share the one Mix_Music voice. Without a working sound card the device opens SDL's
// dummy driver, so files still load and the game's logic runs the same, silently.
#pragma once

#include <map>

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

private:
    struct MusicRecord {
        Mix_Music* music = nullptr;
        bool song = false;
        bool loop = false;
        int volume = 255; // 0..255 for streams, 0..256 for songs
    };

    // The chunk playing on the channel when it is this sample's, else null.
    Mix_Chunk* OwnChunkOn(int channel, int sample);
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
    std::map<int, Mix_Chunk*> samples_;
    std::map<int, MusicRecord> music_;
    int currentMusic_ = 0;
};

} // namespace plat
