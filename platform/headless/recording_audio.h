// An audio device for tests: nothing is heard, everything is written down. Channels are taken
// lowest free first and stay busy until the test says a sound ended (or it is stopped), so a
// test controls exactly when a channel is reused. Music plays until FinishMusic.
//
// The log holds one line per call that changes what would be heard:
//   init <rate> <channels> | shutdown | master <v>
//   load <sample> <path> | free <sample> | play <sample> ch<c> <once|loop> <v> | stop ch<c>
//   volume ch<c> <v> | stopall
//   open <stream> <path> | close <stream> | stream.play <stream> <once|loop> <v> | stream.stop
//   <stream> stream.volume <stream> <v> | song.load <song> <path> | song.free <song> | song.loop
//   <song> <0|1> song.play <song> | song.stop <song> | song.volume <song> <v> | songs.stopall
// Calls that change nothing (a stale channel, an unknown handle) are not logged.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace plat {

class RecordingAudioDevice final : public IAudioDevice {
public:
    bool Init(int mixRate, int channels) override;
    void Shutdown() override;

    int LoadSample(const std::string& path) override;
    void FreeSample(int sample) override;
    int PlaySample(int sample, bool loop, int volume) override;
    void StopChannel(int channel, int sample) override;
    bool IsChannelPlaying(int channel, int sample) override;
    void SetChannelVolume(int channel, int sample, int volume) override;
    void StopAllChannels() override;
    void SetEffectsMasterVolume(int volume) override;

    int OpenStream(const std::string& path) override;
    void CloseStream(int stream) override;
    int PlayStream(int stream, bool loop, int volume) override;
    void StopStream(int stream) override;
    bool IsStreamPlaying(int stream) override;
    uint32_t GetStreamTimeMs(int stream) override;
    void SetStreamVolume(int stream, int volume) override;

    int LoadSong(const std::string& path) override;
    void FreeSong(int song) override;
    void SetSongLooping(int song, bool loop) override;
    void PlaySong(int song) override;
    void StopSong(int song) override;
    bool IsSongPlaying(int song) override;
    uint32_t GetSongTimeMs(int song) override;
    void SetSongVolume(int song, int volume) override;
    void StopAllSongs() override;

    // Test controls.
    void SetMissing(const std::string& path) { missing_.insert(path); } // loads of it fail
    void FinishChannel(int channel);                                    // its sound ended
    void FinishMusic();                                                 // the music ended
    void SetMusicTimeMs(uint32_t ms) { musicTimeMs_ = ms; }
    void ClearLog() { log_.clear(); }

    // What a test looks at.
    const std::vector<std::string>& Log() const { return log_; }
    bool IsOpen() const { return open_; }
    int InitCount() const { return initCount_; }
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    int ChannelSample(int channel) const; // 0 when idle
    int ChannelVolume(int channel) const; // -1 when idle
    bool ChannelLoops(int channel) const;
    int MasterVolume() const { return master_; }
    int CurrentMusic() const { return currentMusic_; } // 0 when no music plays
    int MusicVolume(int handle) const;                 // -1 for an unknown handle
    bool MusicLoops(int handle) const;
    std::string PathOf(int handle) const;          // "" for an unknown handle
    int FindHandle(const std::string& path) const; // newest live handle of the path, or 0
    int LiveSamples() const { return static_cast<int>(samples_.size()); }
    int LiveMusic() const { return static_cast<int>(music_.size()); }

private:
    struct Channel {
        int sample = 0;
        int volume = 0;
        bool loop = false;
    };
    struct Music {
        std::string path;
        bool song = false;
        bool loop = false;
        int volume = 255;
    };

    void Add(const std::string& line) { log_.push_back(line); }
    bool Owns(int channel, int sample) const;
    Music* FindMusic(int handle, bool song);
    int LoadMusic(const std::string& path, bool song);
    void FreeMusic(int handle, bool song);

    bool open_ = false;
    int initCount_ = 0;
    int master_ = 255;
    int nextHandle_ = 1;
    std::vector<Channel> channels_;
    std::map<int, std::string> samples_;
    std::map<int, Music> music_;
    int currentMusic_ = 0;
    uint32_t musicTimeMs_ = 0;
    std::set<std::string> missing_;
    std::vector<std::string> log_;
};

} // namespace plat
