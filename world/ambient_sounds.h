// Positional sounds of the island (the ocean, the creek, frogs, birds, a villager's splash or
// footsteps): 100 emitters at world points whose volume follows their distance from the view's
// centre, so they swell and fade as the camera moves; those too far away fall silent.
#pragma once

#include <cstdint>
#include <string>

#include "world/anchored_slots.h"

constexpr int32_t kAmbientSlotCount = 100;

enum AmbientMode : int32_t {
    eAmbientLoop = 0,    // starts whenever audible
    eAmbientChance = 1,  // repeatable one-shot started by chance
    eAmbientOneShot = 2, // frees its slot when started, or when out of earshot
};

struct AmbientSoundSlot {
    uint8_t active = 0;
    uint8_t playing = 0; // started, and not stopped by this set since
    uint32_t lastStart = 0;
    int32_t sound = 0;
    int32_t group = -1;
    int32_t mode = eAmbientLoop;
    int32_t x = 0;
    int32_t y = 0;
    float chance = 0.0f; // per-frame chance in per cent; 0 = no roll
    float volume = 1.0f;
    int32_t minInterval = 0;
};

// True when Random(10000) / 100 is below percent: 100 always, 0 never.
bool RollChance(float percent);

class CAmbientSounds : public CAnchoredSlots {
public:
    CAmbientSounds() = default;

    // The slot index, or -1 when the set is full or the mode is unknown. The same sound at the
    // same point answers the slot it already has.
    int32_t AddAmbientSound(int32_t sound, int32_t group, int32_t mode, int32_t x, int32_t y,
                            float chance, float volume);
    // Stops the slot's sound and frees it.
    void Remove(int32_t index) override;
    void RemoveAmbientSoundsOfGroup(int32_t group);
    // Every slot stopped and as it was at the start; the suppression is the weather's and stays.
    void ClearAmbientSounds();
    // Stops the sounds of a group (-1: all); the slots stay.
    void SilenceAmbientSounds(int32_t group);
    void Move(int32_t index, int32_t x, int32_t y) override;
    // While set, chance-rolled sounds do not start (fog).
    void SetAmbientSuppressed() { suppressed_ = 1; }
    void ClearAmbientSuppressed() { suppressed_ = 0; }
    bool IsAmbientSuppressed() const { return suppressed_ != 0; }
    // Once a frame: levels from the distance to the view's centre.
    void UpdateAmbientSounds();

    // Null for an index outside 0..99.
    const AmbientSoundSlot* GetAmbientSlot(int32_t index) const;
    std::string Dump() const;

private:
    AmbientSoundSlot slots_[kAmbientSlotCount];
    uint8_t suppressed_ = 0;
};

CAmbientSounds& GetAmbientSounds();

int32_t AddAmbientSound(int32_t sound, int32_t group, int32_t mode, int32_t x, int32_t y,
                        float chance, float volume);
void RemoveAmbientSoundsOfGroup(int32_t group);
void SilenceAmbientSounds(int32_t group);
void SetAmbientSuppressed();
void ClearAmbientSuppressed();
void UpdateAmbientSounds();
