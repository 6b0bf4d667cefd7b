// The audio device as the engine sees it: samples played on a fixed set of mixer channels,
// and one music voice shared by streams (compressed files) and songs (tracker modules).
//
// Handles are positive numbers; 0 is none. Per-channel calls name the sample they mean: a
// device touches a channel only while it is still playing that sample, so a channel that has
// been handed to another sound is left alone. A negative channel is never "all channels".
// Volumes are clamped by the device: samples and streams 0..255, songs 0..256.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Opens the mixer. Answers whether it works; a device that fails to open stays usable and
    // silent (loads fail).
    virtual bool Init(int mixRate, int channels) = 0;
    virtual void Shutdown() = 0;
    // Why the device opened without sound (no sound card), or empty when it plays, or was
    // asked to be silent.
    virtual std::string SilentReason() const { return {}; }

    // Samples, decoded whole at load.
    virtual int LoadSample(const std::string& path) = 0;
    virtual void FreeSample(int sample) = 0;
    // Plays on a free channel at the volume; answers the channel, or -1 when none was free.
    virtual int PlaySample(int sample, bool loop, int volume) = 0;
    virtual void StopChannel(int channel, int sample) = 0;
    virtual bool IsChannelPlaying(int channel, int sample) = 0;
    virtual void SetChannelVolume(int channel, int sample, int volume) = 0;
    virtual void StopAllChannels() = 0;
    // Scales every sample channel; music is not affected. Kept across Init and Shutdown.
    virtual void SetEffectsMasterVolume(int volume) = 0;

    // Streams: starting one replaces whatever music was playing.
    virtual int OpenStream(const std::string& path) = 0;
    virtual void CloseStream(int stream) = 0;
    // Answers the music channel (0), or -1 when it could not start.
    virtual int PlayStream(int stream, bool loop, int volume) = 0;
    virtual void StopStream(int stream) = 0;
    virtual bool IsStreamPlaying(int stream) = 0;
    virtual uint32_t GetStreamTimeMs(int stream) = 0;
    virtual void SetStreamVolume(int stream, int volume) = 0;

    // Songs share the music voice with streams.
    virtual int LoadSong(const std::string& path) = 0;
    virtual void FreeSong(int song) = 0;
    virtual void SetSongLooping(int song, bool loop) = 0;
    virtual void PlaySong(int song) = 0;
    virtual void StopSong(int song) = 0;
    virtual bool IsSongPlaying(int song) = 0;
    virtual uint32_t GetSongTimeMs(int song) = 0;
    virtual void SetSongVolume(int song, int volume) = 0;
    // Songs only; a playing stream goes on.
    virtual void StopAllSongs() = 0;
};

// The installed device, or null (then every sound object is silent).
IAudioDevice* GetAudioDevice();
void SetAudioDevice(IAudioDevice* device); // not owned

inline int ClampVolume(int volume, int most) {
    return volume < 0 ? 0 : volume > most ? most : volume;
}

} // namespace plat
