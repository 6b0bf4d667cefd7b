/*
 * Runs a fixed pool of animated sprites. SpawnEffect fills the lowest free slot from a type's
 * table row, AnimateEffects moves the live slots on, and a one-shot slot frees itself when its
 * frames run out. Drawing splits by layer: QueueEffectDraws hands world slots to the draw queue by
 * index for DrawEffect to paint, while DrawOverlayEffects calls DrawEffect directly. A slot takes
 * its sheet when it is spawned, so ResolveEffectImages has to run first or the effect plays
 * unseen. The plain functions at the end forward to the single shared manager.
 */
#include "world/effects.h"

#include <algorithm>

#include "engine/mwk_dump.h"
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "world/draw_queue.h"

// Built on the first call, so the constructor of another global object may already use it,
// whatever the order in which files are initialised.
CEffectManager& GetEffectManager() {
    static CEffectManager effectManager;
    return effectManager;
}

namespace {

constexpr int32_t kDefaultLayer = 7;
// AnimateEffects runs one step every this many calls (7.5 steps a second at 30 frames).
constexpr int32_t kCallsPerStep = 4;
// Half the side of the square that ScatterReefFish searches: 100 to each side of the point, edges
// included.
constexpr int32_t kReefBox = 100;

// Image, frame count, random start, sort offset. The frogs (27, 28) play 9 of their 13 frames.
constexpr EffectType kEffectTypes[kEffectTypeCount] = {
    {eImage_WavesProto, 10, 0, 0},
    {eImage_YellowSparkle, 10, 1, 0},
    {eImage_Sparklestrip2, 10, 1, 0},
    {eImage_Sparklestrip, 10, 0, 0},
    {eImage_Dust2, 9, 0, 0},
    {eImage_Algae, 16, 0, 0},
    {eImage_Rainbow, 10, 0, 0},
    {eImage_Bubble, 10, 0, 0},
    {eImage_Candlestrip, 9, 1, 0},
    {eImage_Firestrip, 8, 1, 105},
    {eImage_Petalstrip, 36, 0, 0},
    {eImage_WaterfallanimA, 32, 1, 0},
    {eImage_Waterfallanimb, 8, 1, 0},
    {eImage_Foam, 8, 1, 0},
    {eImage_Carrying, 39, 0, 0},
    {eImage_Spray, 12, 1, 0},
    {eImage_SharpSparkle, 10, 1, 0},
    {eImage_BlurrySparkle, 10, 0, 0},
    {eImage_CollectablesSmall, 54, 0, 0},
    {eImage_Footprints, 15, 0, 0},
    {eImage_Raindrops, 3, 0, 0},
    {eImage_Smokestriplight, 12, 0, 0},
    {eImage_ReefFish1, 30, 0, 0},
    {eImage_ReefFish2, 40, 0, 0},
    {eImage_ReefFish3, 50, 0, 0},
    {eImage_BeestriplargeFinal2, 28, 1, 0},
    {eImage_Bubblestrip, 9, 0, 0},
    {eImage_Frogstrip1, 9, 0, 0},
    {eImage_Frogstrip2, 9, 0, 0},
    {eImage_Smokestripdark, 12, 0, 0},
    {eImage_Fishstrip1, 9, 0, 0},
    {eImage_Fishstrip2, 9, 0, 0},
    {eImage_Crabstrip1, 11, 0, 0},
    {eImage_Crabstrip2, 5, 0, 0},
    {eImage_Leafstrip, 45, 0, 0},
    {eImage_LakeStrip, 30, 1, 0},
    {eImage_Waterfall1Strip, 30, 1, 0},
    {eImage_Waterfall2Strip, 30, 1, 0},
    {eImage_Waterfall3Strip, 30, 1, 0},
    {eImage_Waterfall4Strip, 30, 1, 0},
    {eImage_Waterfalls567Strip, 30, 1, 0},
    {eImage_Waterfall8Strip, 30, 1, 0},
    {eImage_Waterfall9Strip, 30, 1, 0},
    {eImage_Undertoe, 14, 0, 0},
    {eImage_LakeReducedStrip, 30, 1, 0},
    {eImage_Fishflop, 15, 1, 0},
};

// These types are held to slots 0 to 100, so however many are asked for, slots 101 to 511 stay
// open to the others.
bool IsSmallSlotType(int32_t type) {
    return type == eEffectSparkleStrip2 || type == eEffectFootprints || type == eEffectRaindrops;
}

// For these types the sheet is a set of pictures, not an animation: one picture stays up and the
// running frame number only times the fade and the end.
bool HoldsFixedFrame(int32_t type) {
    return type == eEffectCarrying || type == eEffectCollectableSmall;
}

bool ValidSlot(int32_t slot) {
    return slot >= 0 && slot < kEffectSlotCount;
}

// A missing sheet counts as size 0, so the depth worked out from it falls back to the slot's y.
int32_t FrameWidth(const mwkFrameStrip* sheet) {
    return sheet ? sheet->GetFrameWidth() : 0;
}
int32_t FrameHeight(const mwkFrameStrip* sheet) {
    return sheet ? sheet->GetFrameHeight() : 0;
}

// The frame actually drawn: never past the last frame of the animation or of the sheet.
int32_t DrawableFrame(const mwkFrameStrip* sheet, int32_t frame, int32_t lastAllowed) {
    // Frame 9 with lastAllowed 9 on a sheet of 8 frames gives min(9, 7) = 7. The inner max keeps
    // the upper bound from dropping below 0, since std::clamp needs its bounds in order. The sheet
    // must not be null.
    const int32_t sheetFrames = sheet->GetColumns() * sheet->GetRows();
    return std::clamp(frame, 0, std::max(0, std::min(lastAllowed, sheetFrames - 1)));
}

} // namespace

// Clamps instead of failing: -1 yields the first row and a type past the end the last one, so
// callers that care must check the type themselves.
const EffectType& GetEffectTypeRow(int32_t type) {
    return kEffectTypes[std::clamp(type, 0, kEffectTypeCount - 1)];
}

// Every field of the slot is written here, because RemoveEffect and the end of a run leave the old
// values behind; a new field needs its line here too. The index returned names the slot, not the
// effect: once a one-shot effect ends, the same index can belong to another.
int32_t CEffectManager::SpawnEffect(int32_t type, int32_t x, int32_t y, int32_t frameDelay,
                                    bool loop, int32_t motion, int32_t layer, bool centred) {
    if (type < 0 || type >= kEffectTypeCount) return -1;
    const EffectType& row = kEffectTypes[type];
    for (int32_t i = 0; i < kEffectSlotCount; ++i) {
        // Slot 100 is the last one tried. With 0 to 100 all taken the spawn fails, even if higher
        // slots are free.
        if (IsSmallSlotType(type) && i > kEffectSmallTypeLastSlot) return -1;
        EffectSlot& slot = slots_[i];
        if (slot.type != -1) continue;
        slot.fixedFrame = -1;
        slot.image = sheets_[type];
        slot.frameCount = row.frameCount;
        if (HoldsFixedFrame(type)) {
            // The item shown travels in the motion argument.
            slot.fixedFrame = motion;
            // Keeps StepSlot from reading the item number as a movement.
            slot.motion = eEffectMotionNone;
        } else {
            slot.motion = motion;
        }
        slot.type = type;
        slot.x = x;
        slot.y = y;
        slot.centred = centred ? 1 : 0;
        slot.tick = 0;
        slot.frameDelay = frameDelay;
        slot.loop = loop ? 1 : 0;
        slot.frame = 0;
        slot.offsetX = slot.offsetY = 0;
        slot.velocityX = slot.velocityY = 0;
        slot.layer = layer;
        // The offset starts at 0 and the speed near it on both axes, so effects spawned together
        // at one point spread out in different directions.
        if (motion == eEffectMotionGravity) {
            slot.velocityX = Random(20) - 10;
            slot.velocityY = Random(20) - 10;
        }
        // Neighbouring effects of one type then do not play in step. A one-shot effect that starts
        // late in its frames also ends sooner.
        if (row.randomStart) slot.frame = Random(slot.frameCount);
        return i;
    }
    return -1;
}

// With delay 1 a 10-frame type starting at frame 0 lives for 10 steps, about 40 calls of
// AnimateEffects.
int32_t CEffectManager::SpawnEffectSimple(int32_t type, int32_t x, int32_t y) {
    return SpawnEffect(type, x, y, 1, false, eEffectMotionNone, kDefaultLayer, false);
}

int32_t CEffectManager::SpawnEffectCentred(int32_t type, int32_t x, int32_t y, bool centred) {
    return SpawnEffect(type, x, y, 1, false, eEffectMotionNone, kDefaultLayer, centred);
}

// Only marks the slot free; the other fields, the image included, stay until the slot is reused or
// cleared. Removing twice does no harm, but an index kept too long may remove a later effect.
void CEffectManager::RemoveEffect(int32_t slot) {
    if (ValidSlot(slot)) slots_[slot].type = -1;
}

void CEffectManager::RemoveEffectsOfType(int32_t type) {
    for (EffectSlot& slot : slots_)
        if (slot.type == type && type != -1) slot.type = -1;
}

void CEffectManager::ClearEffects() {
    // Whole slots, so nothing of the effects before (a tribe's, say) stays in a free one.
    for (EffectSlot& slot : slots_)
        slot = EffectSlot{};
    // The next step now comes on the fourth call from here, however far the count had got.
    stepCounter_ = 0;
}

// A free slot and an index out of range both give -1.
int32_t CEffectManager::GetEffectType(int32_t slot) const {
    return ValidSlot(slot) ? slots_[slot].type : -1;
}

int32_t CEffectManager::CountEffectsOfType(int32_t type) const {
    // -1 marks free slots, so without this test the result would be the number of free slots.
    if (type == -1) return 0;
    int32_t n = 0;
    for (const EffectSlot& slot : slots_)
        n += slot.type == type;
    return n;
}

// Moves the anchor only. The distance travelled is kept apart in offsetX and offsetY, so a moving
// effect carries on along its path from the new place.
void CEffectManager::SetEffectPosition(int32_t slot, int32_t x, int32_t y) {
    if (!ValidSlot(slot)) return;
    slots_[slot].x = x;
    slots_[slot].y = y;
}

void CEffectManager::ScatterReefFish(int32_t x, int32_t y) {
    for (EffectSlot& slot : slots_) {
        // Relies on the three reef fish types having consecutive ids.
        if (slot.type < eEffectReefFish1 || slot.type > eEffectReefFish3) continue;
        if (slot.x < x - kReefBox || slot.x > x + kReefBox || slot.y < y - kReefBox ||
            slot.y > y + kReefBox)
            continue;
        // Skips to at least the half-way frame. A 30-frame fish at frame 5 goes to max(5, 15) + 4
        // = 19, then plays 23 and 27 and ends on the third step. From frame 27 it lands on 31,
        // which StepSlot treats as the end.
        slot.frame = std::max(slot.frame, slot.frameCount / 2) + 4;
        // -3, -4 or -5: the fish play 4, 5 or 6 frames a step.
        slot.frameDelay = 19 - slot.type;
    }
}

// Replaces the manager's own sheets only; effects already live go on drawing with the one they
// took at their spawn.
void CEffectManager::ResolveEffectImages() {
    for (int32_t type = 0; type < kEffectTypeCount; ++type)
        sheets_[type].Take(kEffectTypes[type].image);
}

mwkFrameStrip* CEffectManager::GetEffectSheet(int32_t type) const {
    return type >= 0 && type < kEffectTypeCount ? sheets_[type].Get() : nullptr;
}

void CEffectManager::QueueEffectDraws() {
    for (int32_t i = 0; i < kEffectSlotCount; ++i) {
        const EffectSlot& slot = slots_[i];
        // Overlay slots are left to DrawOverlayEffects; queueing them as well would draw them
        // twice.
        if (slot.type == -1 || slot.layer == kEffectOverlayLayer) continue;
        const int32_t sortOffset = kEffectTypes[slot.type].sortOffset;
        // A positive offset is used as it stands: with 105, an effect at y 200 sorts at 305.
        int32_t depth = slot.y + sortOffset;
        if (sortOffset <= 0) {
            const int32_t height = FrameHeight(slot.image.Get());
            // Sorts by the bottom edge of the picture. At y 200 with a sheet 64 high that is 264,
            // or 232 when centred, as y is then the middle. The motion offset is left out, so a
            // rising effect keeps its place in the order.
            depth = slot.y + (slot.centred ? height / 2 : height);
        }
        // The queue gets the index, not a copy, so DrawEffect shows whatever the slot holds when
        // the queue is drawn.
        GetDrawQueue().AddToDrawQueue(eDrawEffect, i, slot.layer, depth);
    }
}

void CEffectManager::DrawEffect(int32_t index) {
    if (!ValidSlot(index)) return;
    const EffectSlot& slot = slots_[index];
    if (slot.type == -1) return;
    mwkFrameStrip* image = slot.image.Get();
    // An effect without a sheet still ages and frees its slot.
    if (!image) return;
    int32_t px = slot.x + slot.offsetX;
    int32_t py = slot.y + slot.offsetY;
    if (slot.centred) {
        px -= FrameWidth(image) / 2;
        py -= FrameHeight(image) / 2;
    }
    // The frame can stand past the end between two steps, after ScatterReefFish; the last frame is
    // drawn then.
    const int32_t current = DrawableFrame(image, slot.frame, slot.frameCount - 1);
    // Overlay positions are screen coordinates. Fade and fixed frame are worked out further down,
    // for world slots only.
    if (slot.layer == kEffectOverlayLayer) {
        if (mwkScreen* screen = GetScreen()) screen->DrawFrame(image, px, py, current);
        return;
    }
    int32_t frame = current;
    float alpha = 1.0f;
    if (slot.fixedFrame == -1) {
        // With 10 frames h is 5: frames 0 to 5 are opaque, 6 has alpha 0.8 and 9 has 0.2. The test
        // for h > 0 keeps a one-frame type from dividing by zero.
        const int32_t h = slot.frameCount / 2;
        if (slot.motion == eEffectMotionFade && h > 0 && slot.frame > h)
            alpha = 1.0f - static_cast<float>(slot.frame - h) / static_cast<float>(h);
    } else {
        // The fixed frame is passed as its own limit, so only the size of the sheet bounds it, not
        // frameCount.
        frame = DrawableFrame(image, slot.fixedFrame, slot.fixedFrame);
        // Loses a tenth per frame: 0.7 at frame 3 and nothing from frame 10 on, though the slot
        // stays taken until frameCount is reached.
        alpha = static_cast<float>(std::max(0.0, 1.0 - slot.frame * 0.1));
    }
    GetDrawQueue().DrawFrameAtWorldPosition(image, px, py, frame, alpha);
}

// No depth sorting here: where two overlap, the higher slot index lies on top.
void CEffectManager::DrawOverlayEffects() {
    for (int32_t i = 0; i < kEffectSlotCount; ++i)
        if (slots_[i].type != -1 && slots_[i].layer == kEffectOverlayLayer) DrawEffect(i);
}

void CEffectManager::StepSlot(EffectSlot& slot) {
    bool advanced = false;
    slot.tick += 1;
    // Delay 3 advances on every third step. Delay -3 passes the test on each step and advances by
    // 1 - (-3) = 4 frames.
    if (slot.tick >= slot.frameDelay) {
        slot.tick = 0;
        slot.frame += slot.frameDelay < 0 ? 1 - slot.frameDelay : 1;
        advanced = true;
    }
    // A frame that jumped past the end (delays of 0 and below, scattered fish) ends the run
    // just as reaching the end does.
    if (slot.frame >= slot.frameCount) {
        if (slot.loop) {
            // Frames beyond the end are dropped, not carried over, and a random start applies to
            // the first run only.
            slot.frame = 0;
            if (slot.motion != eEffectMotionNone) {
                slot.offsetX = slot.offsetY = 0;
                // With its speed cleared, a looping gravity effect starts later runs from rest and
                // drops straight down.
                slot.velocityX = slot.velocityY = 0;
            }
        } else {
            slot.type = -1;
        }
        return;
    }
    // Movement is tied to frame changes, so with delay 3 a rising effect climbs 2 px every third
    // step.
    if (!advanced) return;
    switch (slot.motion) {
    case eEffectMotionRise:
        slot.offsetY -= 2;
        break;
    case eEffectMotionSink:
        slot.offsetY += 2;
        break;
    case eEffectMotionGravity:
        slot.offsetX += slot.velocityX;
        slot.offsetY += slot.velocityY;
        // Speed grows after the move. Starting at -3, offsetY runs -3, -5, -6, -6, -5: up, a short
        // hang, then down.
        slot.velocityY += 1;
        break;
    case eEffectMotionRiseFast:
        slot.offsetY -= 10;
        break;
    default:
        break;
    }
}

// All slots share one step counter, so a new effect gets its first step after one to four calls,
// depending on when it was spawned.
void CEffectManager::AnimateEffects() {
    if (stepCounter_ < kCallsPerStep - 1) {
        ++stepCounter_;
        return;
    }
    stepCounter_ = 0;
    for (EffectSlot& slot : slots_)
        if (slot.type != -1) StepSlot(slot);
}

// Points into the pool itself, so what it shows changes as the slot steps or is reused.
const EffectSlot* CEffectManager::GetEffectSlot(int32_t slot) const {
    return ValidSlot(slot) ? &slots_[slot] : nullptr;
}

std::string CEffectManager::Dump() const {
    mwkDump d;
    d.Each("slot", slots_, [](mwkDump& one, const EffectSlot& s) {
        one.Field("type", s.type);
        one.Field("motion", s.motion);
        one.Field("x", s.x);
        one.Field("y", s.y);
        one.Field("centred", s.centred);
        one.Field("frame", s.frame);
        one.Field("frameCount", s.frameCount);
        one.Field("frameDelay", s.frameDelay);
        one.Field("tick", s.tick);
        one.Field("offsetX", s.offsetX);
        one.Field("offsetY", s.offsetY);
        one.Field("velocityX", s.velocityX);
        one.Field("velocityY", s.velocityY);
        one.Field("fixedFrame", s.fixedFrame);
        one.Field("loop", s.loop);
        one.Field("layer", s.layer);
        one.Field("image", s.image.GetId());
    });
    d.Field("stepCounter", stepCounter_);
    // Image ids are written instead of the sheet objects, as for the slots.
    ImageId sheets[kEffectTypeCount];
    for (int32_t type = 0; type < kEffectTypeCount; ++type)
        sheets[type] = sheets_[type].GetId();
    d.Field("sheets", sheets);
    return d.Text();
}

int32_t SpawnEffect(int32_t type, int32_t x, int32_t y, int32_t frameDelay, bool loop,
                    int32_t motion, int32_t layer, bool centred) {
    return GetEffectManager().SpawnEffect(type, x, y, frameDelay, loop, motion, layer, centred);
}
int32_t SpawnEffectSimple(int32_t type, int32_t x, int32_t y) {
    return GetEffectManager().SpawnEffectSimple(type, x, y);
}
int32_t SpawnEffectCentred(int32_t type, int32_t x, int32_t y, bool centred) {
    return GetEffectManager().SpawnEffectCentred(type, x, y, centred);
}
void RemoveEffect(int32_t slot) {
    GetEffectManager().RemoveEffect(slot);
}
void RemoveEffectsOfType(int32_t type) {
    GetEffectManager().RemoveEffectsOfType(type);
}
void ClearEffects() {
    GetEffectManager().ClearEffects();
}
int32_t GetEffectType(int32_t slot) {
    return GetEffectManager().GetEffectType(slot);
}
int32_t CountEffectsOfType(int32_t type) {
    return GetEffectManager().CountEffectsOfType(type);
}
void SetEffectPosition(int32_t slot, int32_t x, int32_t y) {
    GetEffectManager().SetEffectPosition(slot, x, y);
}
void ScatterReefFish(int32_t x, int32_t y) {
    GetEffectManager().ScatterReefFish(x, y);
}
void ResolveEffectImages() {
    GetEffectManager().ResolveEffectImages();
}
void QueueEffectDraws() {
    GetEffectManager().QueueEffectDraws();
}
void DrawEffect(int32_t slot) {
    GetEffectManager().DrawEffect(slot);
}
void DrawOverlayEffects() {
    GetEffectManager().DrawOverlayEffects();
}
void AnimateEffects() {
    GetEffectManager().AnimateEffects();
}
