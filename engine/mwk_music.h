// Music: a compressed stream (mp3, wav, ogg) or a tracker song on the device's music voice.
// Every music object hears the engine's music pause broadcast and goes silent while it lasts,
// playing on so that its position moves with time.
#pragma once

#include <cstdint>

#include "engine/mwk_events.h"

namespace plat {
class IAudioDevice;
}

class mwkMusic {
public:
    explicit mwkMusic(const char* fileName);
    ~mwkMusic();
    mwkMusic(const mwkMusic&) = delete;
    mwkMusic& operator=(const mwkMusic&) = delete;

    void Stop();
    bool IsPlaying();
    // Milliseconds into the music while it plays, else 0.
    uint32_t GetTime();
    void SetVolume(float volume);
    float GetVolume() const { return inner_.volume; }
    bool IsStream() const { return inner_.stream != 0; }
    bool IsSong() const { return inner_.song != 0; }
    bool IsPaused() const { return inner_.paused != 0; }

private:
    friend void PlayMusic(mwkMusic* music, bool loop);

    class Inner final : public mwkEventListener {
    public:
        bool OnSystem(int32_t kind, int32_t value) override;
        mwkMusic* owner = nullptr;
        plat::IAudioDevice* device = nullptr;
        uint8_t paused = 0;
        int song = 0;
        int stream = 0;
        int32_t channel = -1;
        float volume = 1.0f;
        float volumeKept = 1.0f;
    };

    void ApplyVolume();
    Inner inner_;
};

void PlayMusic(mwkMusic* music, bool loop);
// Songs only; streams go on.
void StopAllMusic();
void SetMusicMuted(bool on);
bool IsMusicMuted();
// Posts the pause (1) or resume (0) broadcast when the state changes.
void PauseMusic(bool on);
bool IsMusicPaused();
// Neither muted nor paused, as at the process's start; posts nothing.
void ResetMusicFlags();
