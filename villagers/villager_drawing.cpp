// The villagers on the island, through the depth-sorted draw queue: a shadow, the selection
// circle, a body cell and a head cell placed by the animations' attach points, what they
// carry, a skeleton for the dead and a ripple for swimmers. Everything is drawn from the
// manager's shared sheets at island coordinates.
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_clock.h"
#include "ids/image_ids.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

// Carried and dead villagers are queued on a fixed layer with depth 0, so their feet play no part
// in the sorting.
constexpr int32_t kCarriedLayer = 9;
constexpr int32_t kDeadLayer = 4;
constexpr int32_t kSwimmingLayer = 2;
// Held item ids from here up are frames of the small collectables sheet, counted from 0: item 73
// is frame 3 there. Lower ids are frames of the carried items sheet as they stand.
constexpr int32_t kFirstSmallCollectable = 70;
constexpr int32_t kWholeInWaterCell = 41; // floating on the back: drawn whole

bool IsInsideIsland(mwkPoint p) {
    return p.x >= 0 && p.x < kIslandPixels && p.y >= 0 && p.y < kIslandPixels;
}

// A point off the island counts as dry without asking the map, which would answer for the nearest
// edge instead.
bool IsInWater(mwkPoint feet) {
    return IsInsideIsland(feet) &&
           GetCollisionMap().GetGroundTypeAt(feet.x, feet.y) == eGroundDeepWater;
}

// Facings 0, 3 and 4 turn the held items behind the body; 1, 2, 5, 6 and 7 in front of it.
bool HoldsBehind(int32_t facing) {
    return facing == 0 || facing == 3 || facing == 4;
}
// Together with HoldsBehind this covers facings 0..7 exactly once, so the items are drawn either
// before or after the body and never twice. A new facing must be added to one of the two or its
// items vanish.
bool HoldsInFront(int32_t facing) {
    return facing == 1 || facing == 2 || (facing >= 5 && facing <= 7);
}

} // namespace

void CVillagerManager::QueueDraws() {
    for (const CVillager& v : villagers_) {
        if (!v.IsActive(true) || v.postureKind == kPostureIndoors) continue;
        const int32_t slot = v.GetIndex();
        // Being carried is tested before being dead, so a body that is being carried goes on the
        // carried layer.
        if (v.IsCarried()) {
            AddToDrawQueue(eDrawVillager, slot, kCarriedLayer, 0);
        } else if (v.physiology.IsDead()) {
            AddToDrawQueue(eDrawVillager, slot, kDeadLayer, 0);
        } else {
            // The living sort by the y of their feet on their own layer. In deep water a fixed
            // layer replaces it and the depth is the top edge plus 18.
            const mwkPoint feet = v.GetFeetPos();
            // The ground under the feet; a point off the island reads as the nearest edge.
            if (GetCollisionMap().GetGroundTypeAt(feet.x, feet.y) == eGroundDeepWater)
                AddToDrawQueue(eDrawVillager, slot, kSwimmingLayer, v.GetY() + 18);
            else
                AddToDrawQueue(eDrawVillager, slot, v.drawLayer, feet.y);
        }
    }
}

mwkFrameStrip* CVillagerManager::SheetOf(int32_t imageId) const {
    // The manager's own, taken once: a GetImageSheet on every draw would count a use each time.
    switch (imageId) {
    case eImage_FemaleBodies:
        return femaleBodies;
    case eImage_MaleBodies:
        return maleBodies;
    case eImage_FemaleActions:
        return femaleActions;
    case eImage_MaleActions:
        return maleActions;
    case eImage_FemaleHeads:
        return femaleHeads;
    case eImage_MaleHeads:
        return maleHeads;
    default:
        return nullptr;
    }
}

void CVillagerManager::DrawHeldItems(const CVillager& v, int32_t x, int32_t y) {
    const int32_t item = v.GetHeldItem();
    if (item == kHeldNothing) return;
    if (item < kFirstSmallCollectable)
        DrawFrameAtWorldPosition(carriedItems, x, y, item, 1.0f);
    else
        DrawFrameAtWorldPosition(smallCollectables, x, y, item - kFirstSmallCollectable, 1.0f);
    // A mother nursing twins or triplets shows each baby.
    const int32_t babies = v.physiology.babyCount;
    // Twins add a second icon 5 left and 5 down; exactly three babies add a third one 9 down. The
    // first icon is already drawn above.
    if (babies >= 2) DrawFrameAtWorldPosition(carriedItems, x - 5, y + 5, item, 1.0f);
    if (babies == 3) DrawFrameAtWorldPosition(carriedItems, x, y + 9, item, 1.0f);
}

// Paints from back to front: shadow, selection circle, items held behind, body or ripple, head,
// items held in front. Changing the order of the calls changes what covers what.
void CVillagerManager::DrawVillager(int32_t slot, float alpha) {
    CVillager* found = GetVillager(slot);
    // The draw queue keeps only the slot number, so the slot is looked up again here and skipped
    // if it is no longer in use.
    if (!found || !found->IsActive(true)) return;
    const CVillager& v = *found;
    // A visitor's own alpha replaces the caller's for the shadow, body and head. The skeleton,
    // circle, ripple and held items use fixed values.
    if (v.IsVisitor()) alpha = v.visitorAlpha;
    const VillagerIdentity& id = v.identity;
    const float ageScale = v.GetAgeScale();

    if (v.physiology.IsDead()) {
        // The second modulo keeps the cell in 0..3 for a negative index too: -3 gives -3, then 1.
        // Taking it from the name keeps the same skeleton on every draw.
        const int32_t cell = ((id.firstNameIndex % 4) + 4) % 4;
        DrawSheetCellAtWorldPosition(skeleton, v.GetX(), v.GetY(), 0, cell, ageScale, 1.0f);
        return;
    }

    const CAnimationTable& table = GetAnimationTable();
    const mwkPoint feet = v.GetFeetPos();
    const mwkPoint raised(v.GetX(), v.GetY() - v.height);
    const int32_t bodyCell = CAnimationTable::TurnBodyCellToFacing(v.bodyCell, v.facing);
    const int32_t variant = id.IsMale() ? 0 : 1;
    // Elder heads sit 8 cells further along the same row, so head cell 3 becomes 11.
    const int32_t elderOffset = id.IsOldLooking() ? 8 : 0;
    // A child's head grows with age from 0.80 at age 0 through 0.90 at age 140. The same scale
    // goes into the attach point below, so head and anchor stay matched.
    const float headScale =
        id.IsChild() ? (static_cast<float>(id.age) / 14.0f + 80.0f) / 100.0f : 1.0f;
    const AttachPointBlock* headBlock = table.GetHeadBlock(v.headCell, variant);
    mwkFrameStrip* headSheet = headBlock ? SheetOf(headBlock->sheet) : nullptr;
    const mwkPoint headAnchor =
        table.GetHeadAttachPoint(v.headCell, variant, id.headLook, headScale);
    const bool inWater = IsInWater(feet);

    // A negative height or the no-shadow posture leaves out the selection circle as well as the
    // shadow.
    if (v.postureKind != kPostureNoShadow && v.height >= 0) {
        const float shadowScale = v.IsCarried() ? ageScale * 0.5f : ageScale;
        const int32_t drop = v.IsCarried() ? 20 : 0;
        // The corner offset shrinks with the shadow so that it stays centred on the feet. Carried
        // at age scale 1 with feet at (100, 200), the half-size shadow goes to (83, 204) and the
        // unscaled circle to (66, 188).
        const mwkPoint shadowAt = feet - mwkPoint(34, 32) * shadowScale + mwkPoint(0, drop);
        const mwkPoint circleAt = feet - mwkPoint(34, 32) + mwkPoint(0, drop);
        if (!inWater)
            DrawScaledAtWorldPosition(shadow, shadowAt.x, shadowAt.y, shadowScale, alpha, false);
        if (v.IsSelected()) DrawAtWorldPosition(focusCircle, circleAt.x, circleAt.y, 1.0f);
    }

    const mwkPoint itemsAt = raised + mwkPoint(0, 18) * GetDrawQueue().GetScale() * ageScale;
    if (HoldsBehind(v.facing) && !inWater) DrawHeldItems(v, itemsAt.x, itemsAt.y);

    mwkPoint p(feet.x, feet.y - v.height);
    // In deep water the ripple takes the place of the body, and p stays at the raised feet, so the
    // head is set right at the water. A carried villager keeps its body.
    if (inWater && !v.IsCarried() && bodyCell != kWholeInWaterCell) {
        const mwkPoint rippleAt = p - mwkPoint(32, 32);
        // The ripple moves on one frame per real second and repeats after four.
        DrawFrameAtWorldPosition(ripple, rippleAt.x, rippleAt.y, GetElapsedRealSeconds() % 4, 0.4f);
        if (Random(100) < 5 && !IsClockStopped()) {
            // The two offsets are drawn in separate statements because C++ does not fix the order
            // in which call arguments are evaluated.
            const int32_t dx = Random(7);
            const int32_t dy = Random(7);
            SpawnEffect(eEffectRipple, rippleAt.x + dx, rippleAt.y + dy, 1, false,
                        eEffectMotionNone, 1, false);
        }
    } else {
        const AttachPointBlock* block = table.GetBodyBlock(bodyCell, 0, variant);
        const mwkPoint anchor = table.GetBodyAnchorPoint(bodyCell, 0, variant, id.outfit, ageScale);
        const mwkPoint at = p - anchor;
        if (block)
            DrawSheetCellAtWorldPosition(SheetOf(block->sheet), at.x, at.y, id.outfit,
                                         block->column, ageScale, alpha);
        // The body was placed with its anchor on p; now p moves on to the body's attach point,
        // where the head's own anchor is put.
        p = at + table.GetBodyAttachPoint(bodyCell, 0, variant, id.outfit, ageScale);
    }

    const mwkPoint headAt = p - headAnchor;
    DrawSheetCellAtWorldPosition(headSheet, headAt.x, headAt.y, id.headLook,
                                 v.headCell + elderOffset, headScale, alpha);

    if (HoldsInFront(v.facing) && !inWater) DrawHeldItems(v, itemsAt.x, itemsAt.y);
}
