// Effects: small animations that are not characters (sparkles, dust, smoke, splashes,
// footprints, fish, waterfalls, ripples, bees, a picked-up item rising), one of 46 types played
// at a point, once or looping, optionally moving, drawn through the draw queue or straight onto
// the screen (layer 10). 512 slots in one global manager.
#pragma once

#include <cstdint>
#include <string>

#include "game/image_bank.h"
#include "ids/effect_type_ids.h"
#include "world/anchored_slots.h"

constexpr int32_t kEffectTypeCount = eEffectFishFlop + 1;
constexpr int32_t kEffectSlotCount = 512;
// Footprints, raindrops and the sparkles of type 2 only take slots up to this one.
constexpr int32_t kEffectSmallTypeLastSlot = 100;
// Layer drawn in screen coordinates after the queue.
constexpr int32_t kEffectOverlayLayer = 10;

enum EffectMotion : int32_t {
    eEffectMotionNone = -1,
    eEffectMotionRise = 0,     // 2 px up a step
    eEffectMotionSink = 1,     // 2 px down a step
    eEffectMotionGravity = 2,  // velocity, falling
    eEffectMotionRiseFast = 4, // 10 px up a step
    eEffectMotionFade = 5,     // still, fading over the second half
};

struct EffectType {
    int32_t image;      // ImageId of the type's sheet
    int32_t frameCount; // frames the animation plays
    uint8_t randomStart;
    int32_t sortOffset; // added to y for the depth; 0 or less: the frame height instead
};

// The built-in table, index = type.
const EffectType& GetEffectTypeRow(int32_t type);

struct EffectSlot {
    int32_t type = -1; // -1 free
    int32_t motion = eEffectMotionNone;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t centred = 0;
    int32_t frame = 0;
    int32_t frameCount = 0;
    int32_t frameDelay = 1; // steps per frame; 0 or less: every step, advancing by 1 - delay
    int32_t tick = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t velocityX = 0;
    int32_t velocityY = 0;
    int32_t fixedFrame = -1; // types 14 and 18: the frame always drawn
    uint8_t loop = 0;
    int32_t layer = 0;
    CHeldSheet image; // the type's sheet when spawned
};

class CEffectManager : public CAnchoredSlots {
public:
    CEffectManager() = default;

    // The slot index, or -1 when no slot is free (or the type is unknown).
    int32_t SpawnEffect(int32_t type, int32_t x, int32_t y, int32_t frameDelay, bool loop,
                        int32_t motion, int32_t layer, bool centred);
    // Frame delay 1, no loop, no motion, layer 7.
    int32_t SpawnEffectSimple(int32_t type, int32_t x, int32_t y);
    int32_t SpawnEffectCentred(int32_t type, int32_t x, int32_t y, bool centred);

    void RemoveEffect(int32_t slot);
    void RemoveEffectsOfType(int32_t type);
    // Frees every slot, each as a new manager has it, and restarts the step counter.
    void ClearEffects();
    int32_t GetEffectType(int32_t slot) const;
    int32_t CountEffectsOfType(int32_t type) const;
    void SetEffectPosition(int32_t slot, int32_t x, int32_t y);
    // The reef fish near a splash dart away.
    void ScatterReefFish(int32_t x, int32_t y);

    // Takes each type's sheet from the image bank.
    void ResolveEffectImages();
    // The type's sheet as the bank has it now; null before ResolveEffectImages.
    mwkFrameStrip* GetEffectSheet(int32_t type) const;

    // One draw-queue entry (kind 4) for every live slot not on the overlay layer.
    void QueueEffectDraws();
    // The queue's entry of kind 4.
    void DrawEffect(int32_t slot);
    // The overlay layer's slots, straight onto the screen.
    void DrawOverlayEffects();
    // Called once a frame; every fourth call is one animation step.
    void AnimateEffects();

    void Remove(int32_t index) override { RemoveEffect(index); }
    void Move(int32_t index, int32_t x, int32_t y) override { SetEffectPosition(index, x, y); }

    // Null for a slot outside 0..511.
    const EffectSlot* GetEffectSlot(int32_t slot) const;
    int32_t GetStepCounter() const { return stepCounter_; }
    // Every slot's fields, the step counter and the sheets taken.
    std::string Dump() const;

private:
    void StepSlot(EffectSlot& slot);

    EffectSlot slots_[kEffectSlotCount];
    int32_t stepCounter_ = 0;
    CHeldSheet sheets_[kEffectTypeCount];
};

CEffectManager& GetEffectManager();

// The manager's operations on the one manager.
int32_t SpawnEffect(int32_t type, int32_t x, int32_t y, int32_t frameDelay, bool loop,
                    int32_t motion, int32_t layer, bool centred);
int32_t SpawnEffectSimple(int32_t type, int32_t x, int32_t y);
int32_t SpawnEffectCentred(int32_t type, int32_t x, int32_t y, bool centred);
void RemoveEffect(int32_t slot);
void RemoveEffectsOfType(int32_t type);
void ClearEffects();
int32_t GetEffectType(int32_t slot);
int32_t CountEffectsOfType(int32_t type);
void SetEffectPosition(int32_t slot, int32_t x, int32_t y);
void ScatterReefFish(int32_t x, int32_t y);
void ResolveEffectImages();
void QueueEffectDraws();
void DrawEffect(int32_t slot);
void DrawOverlayEffects();
void AnimateEffects();
