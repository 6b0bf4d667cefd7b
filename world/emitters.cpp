/*
 * Runs a pool of timed sources that spawn rising effects into an effect manager. AddEmitter fills
 * the first inactive slot, and UpdateEmitters compares each slot's due time with the millisecond
 * clock, spawns once and sets the next time. A slot with a count switches itself off after its
 * last spawn, and AddEmitter may then hand the same index to someone else.
 */
#include "world/emitters.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_time.h"
#include "world/effects.h"

CEffectEmitters& GetEffectEmitters() {
    static CEffectEmitters effectEmitters;
    return effectEmitters;
}

namespace {
constexpr int32_t kEmitterLayer = 7;
bool ValidIndex(int32_t index) {
    return index >= 0 && index < kEmitterSlotCount;
}
} // namespace

// The manager is only pointed to, not owned, so one passed in has to outlive the emitters.
CEffectEmitters::CEffectEmitters(CEffectManager* effects)
    : effects_(effects ? effects : &GetEffectManager()) {
    ClearEmitters();
}

int32_t CEffectEmitters::AddEmitter(int32_t x, int32_t y, int32_t rate, int32_t type,
                                    int32_t count) {
    for (int32_t i = 0; i < kEmitterSlotCount; ++i) {
        EmitterSlot& slot = slots_[i];
        if (slot.active) continue;
        // A due time of 0 makes the first spawn come with the next update.
        slot = EmitterSlot{1, x, y, rate, type, count, 0};
        return i;
    }
    return -1;
}

void CEffectEmitters::RemoveEmitter(int32_t index) {
    if (ValidIndex(index)) slots_[index].active = 0;
}

void CEffectEmitters::SetEmitterPosition(int32_t index, int32_t x, int32_t y) {
    if (!ValidIndex(index)) return;
    slots_[index].x = x;
    slots_[index].y = y;
}

void CEffectEmitters::SetEmitterRate(int32_t index, int32_t rate) {
    if (ValidIndex(index)) slots_[index].rate = rate;
}

void CEffectEmitters::ClearEmitters() {
    for (EmitterSlot& slot : slots_)
        slot = EmitterSlot{};
}

void CEffectEmitters::UpdateEmitters() {
    const uint32_t now = GetTickMs();
    for (EmitterSlot& slot : slots_) {
        // The test for rate 0 also guards the two divisions below.
        if (!slot.active || slot.rate == 0 || !(slot.nextTime < now)) continue;
        // Draws in this order: the delay, x, y, the frame delay.
        const int32_t jitter = Random(10000 / slot.rate);
        // Rate 10 waits 2500 ms plus a random part below 1000. Counting from now, not from the
        // missed time, means a long gap yields one spawn and no burst.
        slot.nextTime = now + static_cast<uint32_t>(25000 / slot.rate + jitter);
        // Shifts the picture up and left, as it is drawn from its corner: an emitter at x 200
        // spawns at about 140.
        const int32_t x = slot.x + Random(5) - 60;
        const int32_t y = slot.y + Random(5) - 60;
        const int32_t frameDelay = Random(2) + 1;
        effects_->SpawnEffect(slot.effectType, x, y, frameDelay, false, eEffectMotionRiseFast,
                              kEmitterLayer, false);
        // Counts attempts: the spawn's result is not looked at, so a full effect pool uses up a
        // turn too.
        if (slot.remaining > 0) {
            slot.remaining -= 1;
            if (slot.remaining == 0) slot.active = 0;
        }
    }
}

const EmitterSlot* CEffectEmitters::GetEmitter(int32_t index) const {
    return ValidIndex(index) ? &slots_[index] : nullptr;
}

std::string CEffectEmitters::Dump() const {
    mwkDump d;
    d.Each("emitter", slots_, [](mwkDump& one, const EmitterSlot& s) {
        one.Field("active", s.active);
        one.Field("x", s.x);
        one.Field("y", s.y);
        one.Field("rate", s.rate);
        one.Field("effectType", s.effectType);
        one.Field("remaining", s.remaining);
        one.Field("nextTime", s.nextTime);
    });
    return d.Text();
}

int32_t AddEmitter(int32_t x, int32_t y, int32_t rate, int32_t type, int32_t count) {
    return GetEffectEmitters().AddEmitter(x, y, rate, type, count);
}
void RemoveEmitter(int32_t index) {
    GetEffectEmitters().RemoveEmitter(index);
}
void SetEmitterPosition(int32_t index, int32_t x, int32_t y) {
    GetEffectEmitters().SetEmitterPosition(index, x, y);
}
void SetEmitterRate(int32_t index, int32_t rate) {
    GetEffectEmitters().SetEmitterRate(index, rate);
}
void ClearEmitters() {
    GetEffectEmitters().ClearEmitters();
}
void UpdateEmitters() {
    GetEffectEmitters().UpdateEmitters();
}
