// Effect emitters: 36 slots that keep spawning an effect near a point at a rate (smoke over a
// fire, steam over the pot), on the engine's millisecond clock, so they run while the game is
// paused too.
#pragma once

#include <cstdint>
#include <string>

#include "world/anchored_slots.h"

class CEffectManager;

constexpr int32_t kEmitterSlotCount = 36;

struct EmitterSlot {
    uint8_t active = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t rate = 0; // spawns per 25 seconds, roughly; 0 pauses the emitter
    int32_t effectType = 0;
    int32_t remaining = 0; // spawns left; 0 = endless
    uint32_t nextTime = 0; // millisecond clock value after which the next spawn is due
};

class CEffectEmitters : public CAnchoredSlots {
public:
    // Spawns into the given manager (the one global manager unless a test says otherwise).
    explicit CEffectEmitters(CEffectManager* effects = nullptr);

    // The first inactive slot, or -1 when all 36 are in use.
    int32_t AddEmitter(int32_t x, int32_t y, int32_t rate, int32_t type, int32_t count);
    void RemoveEmitter(int32_t index);
    void SetEmitterPosition(int32_t index, int32_t x, int32_t y);
    void SetEmitterRate(int32_t index, int32_t rate);
    void ClearEmitters();
    // Once a frame.
    void UpdateEmitters();

    void Remove(int32_t index) override { RemoveEmitter(index); }
    void Move(int32_t index, int32_t x, int32_t y) override { SetEmitterPosition(index, x, y); }

    // Null for an index outside 0..35.
    const EmitterSlot* GetEmitter(int32_t index) const;
    // Every slot's fields (the manager spawned into is wiring, not state).
    std::string Dump() const;

private:
    CEffectManager* effects_;
    EmitterSlot slots_[kEmitterSlotCount];
};

CEffectEmitters& GetEffectEmitters();

int32_t AddEmitter(int32_t x, int32_t y, int32_t rate, int32_t type, int32_t count);
void RemoveEmitter(int32_t index);
void SetEmitterPosition(int32_t index, int32_t x, int32_t y);
void SetEmitterRate(int32_t index, int32_t rate);
void ClearEmitters();
void UpdateEmitters();
