/*
 * Plays sound effects through the platform's audio device. Each mwkSoundFx loads one sample and
 * holds one use of the audio library, which opens with the first use and shuts down with the last.
 * Mute, pause and master volume are shared by all effects, while each object keeps its own volume
 * and the channel of its latest play. A sound that fails to load stays as a silent object.
 */
#include "engine/mwk_sound.h"

#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "platform/audio.h"

namespace {

struct AudioLibrary {
    uint8_t initialised = 0;
    int32_t useCount = 0;
    bool deviceOpen = false;      // a device is installed and opened
    bool silenceReported = false; // the log said that no sound can load
};

struct SoundState {
    uint8_t effectsMuted = 0;
    uint8_t effectsPaused = 0;
    float effectsVolume = 1.0f;
    // The volume to go back to when a pause ends.
    float effectsVolumeKept = 1.0f;
};

AudioLibrary gLibrary;
SoundState gSound;

const char* SoundPath(const char* fileName) {
    mwkConfig* config = GetConfig();
    return config ? config->GetSoundPath(fileName) : fileName;
}

void LogMissing(const char* fileName) {
    // Without a device every load fails: one line says so, instead of one per sound.
    if (!gLibrary.deviceOpen) {
        if (!gLibrary.silenceReported)
            LogMessage(GetLog(), "mwkSoundFx: no audio device, sounds stay silent");
        gLibrary.silenceReported = true;
        return;
    }
    LogMessage(GetLog(), "mwkSoundFx Missing File ->%s", fileName);
}

} // namespace

int ToDeviceVolume(float volume, int scale) {
    // Written as a negated test so that NaN also gives 0. A volume of 0.5 at scale 255 gives 127,
    // as the fraction is cut off.
    if (!(volume > 0.0f)) return 0;
    if (volume > 1.0f) volume = 1.0f;
    return static_cast<int>(volume * static_cast<float>(scale));
}

void AcquireAudioLibrary() {
    if (!gLibrary.initialised) {
        // A device that failed to open leaves silent objects.
        plat::IAudioDevice* device = plat::GetAudioDevice();
        gLibrary.deviceOpen = device && device->Init(44100, 32);
        // Set even when the device failed, so later sounds do not try to open it again while the
        // library is in use.
        gLibrary.initialised = 1;
    }
    ++gLibrary.useCount;
}

void ReleaseAudioLibrary() {
    // The count may already be 0 when a sound outlives ResetAudioLibrary, and must not go below
    // it.
    if (gLibrary.useCount > 0) --gLibrary.useCount;
    if (gLibrary.useCount == 0 && gLibrary.initialised) {
        if (plat::IAudioDevice* device = plat::GetAudioDevice()) device->Shutdown();
        gLibrary.initialised = 0;
        gLibrary.deviceOpen = false;
        gLibrary.silenceReported = false;
    }
}

void ResetAudioLibrary() {
    if (gLibrary.initialised)
        if (plat::IAudioDevice* device = plat::GetAudioDevice()) device->Shutdown();
    gLibrary = AudioLibrary();
    gSound = SoundState();
}

bool IsAudioLibraryInitialised() {
    return gLibrary.initialised != 0;
}
int32_t GetAudioLibraryUseCount() {
    return gLibrary.useCount;
}

mwkSoundFx::mwkSoundFx(const char* fileName) {
    // Must come before LoadSample, because the first use opens the device.
    AcquireAudioLibrary();
    inner_.device = plat::GetAudioDevice();
    if (inner_.device && fileName) inner_.sample = inner_.device->LoadSample(SoundPath(fileName));
    if (!inner_.sample) LogMissing(fileName ? fileName : "");
}

mwkSoundFx::~mwkSoundFx() {
    if (IsPlaying()) Stop();
    if (inner_.sample) inner_.device->FreeSample(inner_.sample);
    inner_.sample = 0;
    // Comes last, since it may shut down the device that the sample was just freed on.
    ReleaseAudioLibrary();
}

void PlaySoundFx(mwkSoundFx* sound, bool loop) {
    // A play while muted is dropped, so unmuting does not start it later.
    if (!sound || !sound->inner_.sample || gSound.effectsMuted) return;
    mwkSoundFx::Inner& in = sound->inner_;
    // A failed play leaves -1, which the per-channel calls below never pass on.
    in.channel = in.device->PlaySample(in.sample, loop, ToDeviceVolume(in.volume, 255));
}

void mwkSoundFx::Stop() {
    if (inner_.sample && inner_.channel != -1)
        inner_.device->StopChannel(inner_.channel, inner_.sample);
    inner_.channel = -1;
}

bool mwkSoundFx::IsPlaying() {
    if (inner_.channel == -1 || !inner_.sample) return false;
    return inner_.device->IsChannelPlaying(inner_.channel, inner_.sample);
}

void mwkSoundFx::SetVolume(float volume) {
    // Kept even when nothing plays; the next PlaySoundFx uses it.
    inner_.volume = volume;
    if (inner_.sample && inner_.channel != -1)
        inner_.device->SetChannelVolume(inner_.channel, inner_.sample, ToDeviceVolume(volume, 255));
}

void StopAllSoundFx() {
    if (plat::IAudioDevice* device = plat::GetAudioDevice()) device->StopAllChannels();
}

void SetSoundFxMuted(bool on) {
    gSound.effectsMuted = on ? 1 : 0;
    if (on) StopAllSoundFx();
}

bool IsSoundFxMuted() {
    return gSound.effectsMuted != 0;
}

void SetSoundFxVolume(float volume) {
    // During a pause the new volume is only kept for later and the device stays at 0.
    if (gSound.effectsPaused) {
        gSound.effectsVolumeKept = volume;
        volume = 0.0f;
    }
    gSound.effectsVolume = volume;
    if (plat::IAudioDevice* device = plat::GetAudioDevice())
        device->SetEffectsMasterVolume(ToDeviceVolume(volume, 255));
}

float GetSoundFxVolume() {
    return gSound.effectsVolume;
}

void PauseSoundFx(bool on) {
    if (on && !gSound.effectsPaused) {
        gSound.effectsVolumeKept = gSound.effectsVolume;
        // The flag is set after this call; otherwise SetSoundFxVolume would keep the 0 as the
        // volume to restore.
        SetSoundFxVolume(0.0f);
        gSound.effectsPaused = 1;
    } else if (!on && gSound.effectsPaused) {
        // Cleared first, so that the call below really restores the volume: 0.8 before the pause
        // is 0.8 again.
        gSound.effectsPaused = 0;
        SetSoundFxVolume(gSound.effectsVolumeKept);
    }
}

bool IsSoundFxPaused() {
    return gSound.effectsPaused != 0;
}
