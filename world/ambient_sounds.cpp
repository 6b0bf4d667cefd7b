/*
 * Keeps up to 100 sounds tied to island points and turns their distance from the view's centre
 * into a volume. Adding fills a slot without playing it; the once-a-frame update then starts,
 * fades and stops the sounds through the sound bank. A slot's active flag says it is taken and its
 * playing flag that the update started it, and removing, silencing and updating work from these.
 * The free functions at the end act on the one shared set.
 */
#include "world/ambient_sounds.h"

#include <cmath>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/sound_bank.h"
#include "world/camera.h"

CAmbientSounds& GetAmbientSounds() {
    static CAmbientSounds ambientSounds;
    return ambientSounds;
}

namespace {
// Starting and stopping share this threshold: at volume 1 a sound is heard up to 2000 pixels away,
// since 200 / 2000 = 0.1.
constexpr float kAudibleLevel = 0.1f;
constexpr float kFullLevelDistance = 200.0f;
bool ValidIndex(int32_t index) {
    return index >= 0 && index < kAmbientSlotCount;
}
} // namespace

bool RollChance(float percent) {
    return static_cast<float>(Random(10000)) / 100.0f < percent;
}

int32_t CAmbientSounds::AddAmbientSound(int32_t sound, int32_t group, int32_t mode, int32_t x,
                                        int32_t y, float chance, float volume) {
    // The slots are searched for a match before a free one is taken; in a single pass a free slot
    // 0 would be filled although slot 3 already holds the sound. A match keeps its old group,
    // mode, chance and volume.
    for (int32_t i = 0; i < kAmbientSlotCount; ++i) {
        const AmbientSoundSlot& slot = slots_[i];
        if (slot.active && slot.sound == sound && slot.x == x && slot.y == y) return i;
    }
    for (int32_t i = 0; i < kAmbientSlotCount; ++i) {
        AmbientSoundSlot& slot = slots_[i];
        if (slot.active) continue;
        slot.sound = sound;
        slot.group = group;
        slot.mode = mode;
        slot.x = x;
        slot.y = y;
        slot.chance = chance;
        slot.volume = volume;
        slot.playing = 0;
        slot.minInterval = 0;
        slot.lastStart = 0;
        // A loop is neither rolled nor kept in a group, so removing or silencing a group such as 7
        // passes it by.
        if (mode == eAmbientLoop) {
            slot.group = -1;
            slot.chance = 0.0f;
        }
        // The fields are written by now but active is still 0, so the slot stays free for the next
        // call.
        if (mode != eAmbientLoop && mode != eAmbientChance && mode != eAmbientOneShot) return -1;
        slot.active = 1;
        return i;
    }
    return -1;
}

void CAmbientSounds::Remove(int32_t index) {
    // A free slot's sound belongs to nobody: stopping it could cut off another slot's sound.
    if (!ValidIndex(index) || !slots_[index].active) return;
    GetSoundBank().StopSound(slots_[index].sound);
    slots_[index].active = 0;
}

void CAmbientSounds::RemoveAmbientSoundsOfGroup(int32_t group) {
    for (int32_t i = 0; i < kAmbientSlotCount; ++i)
        if (slots_[i].active && slots_[i].group == group) Remove(i);
}

void CAmbientSounds::ClearAmbientSounds() {
    for (int32_t i = 0; i < kAmbientSlotCount; ++i) {
        Remove(i);
        slots_[i] = AmbientSoundSlot();
    }
}

void CAmbientSounds::SilenceAmbientSounds(int32_t group) {
    for (AmbientSoundSlot& slot : slots_) {
        if (!slot.active || (group != -1 && slot.group != group)) continue;
        GetSoundBank().StopSound(slot.sound);
        // A loop or chance slot stays active, so the next update may start it again if it is
        // within hearing.
        slot.playing = 0;
        // A one-shot still waiting to come within hearing would start after its moment has
        // passed; it gives its slot back instead of holding it for ever.
        if (slot.mode == eAmbientOneShot) slot.active = 0;
    }
}

void CAmbientSounds::Move(int32_t index, int32_t x, int32_t y) {
    if (!ValidIndex(index)) return;
    slots_[index].x = x;
    slots_[index].y = y;
}

void CAmbientSounds::UpdateAmbientSounds() {
    const mwkPoint centre = GetCamera().GetViewCentre();
    const uint32_t now = static_cast<uint32_t>(GetElapsedRealSeconds());
    for (AmbientSoundSlot& slot : slots_) {
        if (!slot.active) continue;
        const float dx = static_cast<float>(static_cast<int64_t>(slot.x) - centre.x);
        const float dy = static_cast<float>(static_cast<int64_t>(slot.y) - centre.y);
        const float d = std::sqrt(dx * dx + dy * dy);
        // At volume 1 the level is full up to 200 pixels, then falls with distance; at 400 pixels
        // and volume 0.8 it is 200 / 400 * 0.8 = 0.4. Distance 0 skips the division and gives 1
        // whatever the volume.
        float level = d > 0.0f ? kFullLevelDistance / d * slot.volume : 1.0f;
        if (level > 1.0f) level = 1.0f;

        // A playing slot only follows its level, so it gets to the start test below again after
        // fading out or being silenced.
        if (slot.playing) {
            if (level < kAudibleLevel) {
                GetSoundBank().StopSound(slot.sound);
                slot.playing = 0;
            } else {
                GetSoundBank().SetSoundVolume(slot.sound, level);
            }
            continue;
        }
        if (!(level >= kAudibleLevel)) {
            // A one-shot heard only where it happened: out of earshot now, it never will be, and
            // left waiting it would hold its slot for good.
            if (slot.mode == eAmbientOneShot) slot.active = 0;
            continue;
        }
        // The roll is drawn before the fog is asked, so fog does not change later draws.
        bool start = true;
        // A chance of 0 draws nothing. Otherwise the draw comes first, so it is used up even when
        // the interval has not passed; with minInterval 0 the clock, in whole seconds, must still
        // show a later second than the last start.
        if (slot.chance != 0.0f)
            start = RollChance(slot.chance) && now > slot.lastStart + slot.minInterval;
        if (slot.mode == eAmbientChance && suppressed_) start = false;
        if (!start) continue;
        GetSoundBank().PlaySoundEx(slot.sound, slot.mode == eAmbientLoop, level);
        slot.playing = 1;
        slot.lastStart = now;
        // Freeing the slot does not stop the sound: it plays on, and this slot no longer adjusts
        // its level.
        if (slot.mode == eAmbientOneShot) slot.active = 0;
    }
}

const AmbientSoundSlot* CAmbientSounds::GetAmbientSlot(int32_t index) const {
    return ValidIndex(index) ? &slots_[index] : nullptr;
}

std::string CAmbientSounds::Dump() const {
    mwkDump d;
    d.Each("slot", slots_, [](mwkDump& slot, const AmbientSoundSlot& s) {
        slot.Field("active", s.active).Field("playing", s.playing).Field("lastStart", s.lastStart);
        slot.Field("sound", s.sound).Field("group", s.group).Field("mode", s.mode);
        slot.Field("x", s.x).Field("y", s.y).Field("chance", s.chance).Field("volume", s.volume);
        slot.Field("minInterval", s.minInterval);
    });
    d.Field("suppressed", suppressed_);
    return d.Text();
}

int32_t AddAmbientSound(int32_t sound, int32_t group, int32_t mode, int32_t x, int32_t y,
                        float chance, float volume) {
    return GetAmbientSounds().AddAmbientSound(sound, group, mode, x, y, chance, volume);
}
void RemoveAmbientSoundsOfGroup(int32_t group) {
    GetAmbientSounds().RemoveAmbientSoundsOfGroup(group);
}
void SilenceAmbientSounds(int32_t group) {
    GetAmbientSounds().SilenceAmbientSounds(group);
}
void SetAmbientSuppressed() {
    GetAmbientSounds().SetAmbientSuppressed();
}
void ClearAmbientSuppressed() {
    GetAmbientSounds().ClearAmbientSuppressed();
}
void UpdateAmbientSounds() {
    GetAmbientSounds().UpdateAmbientSounds();
}
