// The sound bank: one engine sound effect per row of the sound table, played and stopped by id,
// every volume scaled by a master volume. Rows 0-142 are loaded by PreloadSounds; the narrator
// lines (143-157) are made on their first play and unloaded by the story player.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_sound.h"
#include "ids/sound_ids.h"

struct SoundRow {
    int32_t id;
    const char* enumName;
    const char* file;
    uint8_t streamed;
};

// The row of an id, or null for an id outside 0..157.
const SoundRow* FindSoundRow(int32_t id);

class CSoundBank {
public:
    CSoundBank();
    ~CSoundBank();
    CSoundBank(const CSoundBank&) = delete;
    CSoundBank& operator=(const CSoundBank&) = delete;

    // Ids outside 0..157 are ignored by every operation (StopSound's -1 excepted).
    void PlaySoundEx(int32_t id, bool loop, float volume);
    void PlaySound(int32_t id) { PlaySoundEx(id, false, 1.0f); }
    void PlaySoundAtVolume(int32_t id, float volume) { PlaySoundEx(id, false, volume); }
    void PlaySoundLooped(int32_t id, bool loop) { PlaySoundEx(id, loop, 1.0f); }
    // -1 stops every sound.
    void StopSound(int32_t id);
    void SetSoundVolume(int32_t id, float volume);
    void SilenceAllButBongos();
    void RestoreSoundVolumes();
    void UnloadSound(int32_t id);
    bool IsSoundPlaying(int32_t id) const;
    void PreloadSounds();
    void UnloadAllSounds();
    // Sounds already playing keep their volume until their next play or volume change.
    // Kept within 0..1 (the options' sliders store a little above 1).
    void SetSoundMasterVolume(float volume) {
        master_ = volume > 1.0f ? 1.0f : (volume > 0.0f ? volume : 0.0f);
    }
    float GetSoundMasterVolume() const { return master_; }
    // The loaded sound effect of an id (a button's click sound), or null.
    mwkSoundFx* GetSoundFx(int32_t id) const;
    // The slot's record: the loop flag of the last play and the volume before the master.
    bool GetSlotLoop(int32_t id) const;
    float GetSlotVolume(int32_t id) const;

private:
    struct Slot {
        std::unique_ptr<mwkSoundFx> sound;
        uint8_t loop = 0;
        float volume = 1.0f;
    };
    Slot* SlotOf(int32_t id);
    const Slot* SlotOf(int32_t id) const;

    Slot slots_[eSound_Count];
    float master_ = 1.0f;
};

CSoundBank& GetSoundBank();
