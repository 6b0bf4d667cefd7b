// The slot-set interface through which a villager keeps entries of other sets (effects,
// emitters, ambient sounds, stew outcomes) attached to itself: the villager moves them with its
// sprite every frame and removes them when the attachment ends. Every operation does nothing
// unless a set overrides it.
#pragma once

#include <cstdint>

class CVillager;

class CAnchoredSlots {
public:
    virtual ~CAnchoredSlots() = default;

    // The villager let go of the entry; answers the entry.
    virtual int32_t Detached(CVillager* villager, int32_t index);
    virtual void Remove(int32_t index);
    // The villager took the entry; the set may change the attachment's seconds.
    virtual void Attached(CVillager* villager, int32_t index, int32_t* seconds);
    // Once a frame while attached, with the game time since the attachment; answers the entry.
    virtual int32_t Tick(CVillager* villager, int32_t index, int32_t elapsed);
    virtual void Move(int32_t index, int32_t x, int32_t y);
};
