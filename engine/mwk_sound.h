// Sound effects: samples loaded whole and played on a free channel, the engine-wide effects
// switches (mute, master volume, the pause used while the window is in the background) and the
// use count that starts and closes the audio device.
#pragma once

#include <cstdint>

namespace plat {
class IAudioDevice;
}

class mwkSoundFx {
public:
    // Loads the file from the sounds folder; a missing file is logged and leaves a silent object.
    explicit mwkSoundFx(const char* fileName);
    ~mwkSoundFx();
    mwkSoundFx(const mwkSoundFx&) = delete;
    mwkSoundFx& operator=(const mwkSoundFx&) = delete;

    void Stop();
    bool IsPlaying();
    // Stored for later plays, and applied to the playing channel.
    void SetVolume(float volume);
    float GetVolume() const { return inner_.volume; }
    bool IsLoaded() const { return inner_.sample != 0; }
    int32_t GetChannel() const { return inner_.channel; }

private:
    friend void PlaySoundFx(mwkSoundFx* sound, bool loop);
    struct Inner {
        plat::IAudioDevice* device = nullptr; // the device that holds the sample
        int sample = 0;                       // 0 when loading failed
        int32_t channel = -1;                 // -1 when not playing
        float volume = 1.0f;
    };
    Inner inner_;
};

void PlaySoundFx(mwkSoundFx* sound, bool loop);
void StopAllSoundFx();
void SetSoundFxMuted(bool on);
bool IsSoundFxMuted();
void SetSoundFxVolume(float volume);
float GetSoundFxVolume(); // the master volume in use (0 while paused)
void PauseSoundFx(bool on);
bool IsSoundFxPaused();

// The device starts with the first sound object and closes with the last.
void AcquireAudioLibrary();
void ReleaseAudioLibrary();
bool IsAudioLibraryInitialised();
// The library shut whatever its use count, its flags and volumes as at the process start.
void ResetAudioLibrary();
int32_t GetAudioLibraryUseCount();

// A float volume as the device's integer: v x scale truncated, v first clamped to 0..1 (the
// options slider can store a little over 1; NaN counts as 0).
int ToDeviceVolume(float volume, int scale);
