/*
 * Handles the crabs and the moss that they clear. Children dropped on a fast crab run laps to
 * distract it, and adults can catch only a slow one. While moss remains, a catch is carried to the
 * next rock and advances the puzzle; afterwards it goes to the food bin and feeds the tribe. The
 * object keeps no state of its own: the puzzle's steps left decide both which rocks are drawn
 * mossy and where the next crab goes.
 */
#include "progression/mossy_rocks.h"

#include <algorithm>

#include "game/image_bank.h"
#include "game/status_line.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/tips.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

using hotspot::Refuse;

constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kDrawLayer = 3;
constexpr int32_t kDrawY = 1040;
constexpr int32_t kWalk = 100;
constexpr int32_t kRun = 150;
constexpr int32_t kFastCrab = eEffectCrab1;
constexpr int32_t kSlowCrab = eEffectCrab2;
constexpr int32_t kCatchFood = 35;
constexpr int32_t kMidGameStory = 2;
constexpr int32_t kCelebrateRocks = 50;
// Where a crab is set down beside its rock.
constexpr int32_t kSetDownX = 40;
constexpr int32_t kSetDownY = 30;
// The six points are run as a loop, so the last one leads back to the first on the next lap.
constexpr mwkPoint kDistractionLap[6] = {{1665, 931},  {1631, 995}, {1604, 1066},
                                         {1555, 1026}, {1577, 965}, {1649, 897}};

CPuzzleMossyRocks g_rocks;

void CatchingCrab(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayCatchingCrab);
    // The slow crab disappears as soon as the catch begins, so another adult dropped a moment
    // later finds none to catch. The queued check with argument 0 removes slow crabs once more.
    RemoveEffectsOfType(kSlowCrab);
    q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
    q.QueueStartWorldState(eTimedStateCatchingCrab);
    q.QueuePuzzleCheck(ePuzzleMossyRocks, 0);
    q.QueueBend(4);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemCaughtCrab);
    // The destination is chosen while the queue is being filled, not when the villager gets there.
    if (IsPuzzleComplete(ePuzzleMossyRocks)) {
        q.QueueWalkToZone(eSpotFoodBin, kWalk, false);
        q.QueueBend(1);
        q.QueuePutItemBack();
        // Argument 1 makes VillagerCheck add the food, and it is queued after the crab has been
        // put in the bin.
        q.QueuePuzzleCheck(ePuzzleMossyRocks, 1);
    } else {
        const mwkPoint rock = kMossyRocks[NextMossyRock()];
        q.QueueWalkToXY(rock.x + kSetDownX, rock.y + kSetDownY, kWalk, false);
        q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
        q.QueueBend(5);
        q.QueuePutItemBack();
        // The step is counted after the crab is set down, so a catch broken off on the way clears
        // no moss.
        q.QueuePuzzleAction(ePuzzleMossyRocks, -1);
        q.QueueStopSounds();
        q.QueueEndWorldState(eTimedStateCatchingCrab);
    }
    v.BeginActions();
}

void DistractingCrab(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayDistractingCrab);
    // A second child runs the lap the other way round.
    const bool forward = GetVillagerManager().CountInBehavior(eBehaviorDistractingCrab) < 2;
    for (int32_t lap = 0; lap < 3; ++lap)
        for (int32_t i = 0; i < 6; ++i) {
            // Backwards, the index runs 5, 4, 3, 2, 1, 0, so that runner starts at the last point
            // of the table. Three laps make 18 walks.
            const mwkPoint& p = kDistractionLap[forward ? i : 5 - i];
            q.QueueWalkTo(p.x, p.y, kRun, false);
        }
    v.BeginActions();
}

bool CrabHotspot(int32_t mode, CVillager* v) {
    const bool slow = CountEffectsOfType(kSlowCrab) > 0;
    const bool fast = CountEffectsOfType(kFastCrab) > 0;
    if (mode == eHotspotDrop) {
        // With no crab about, the drop is still reported as handled, but nothing happens.
        if (!slow && !fast) return true;
        if (!v->IsNotChild()) {
            // Two children may distract at once, one for each direction; a further child is
            // refused.
            if (GetVillagerManager().CountInBehavior(eBehaviorDistractingCrab) > 1)
                Refuse(*v, eSayKidsShouldntPickUpCrabs);
            else
                v->StartBehavior(eBehaviorDistractingCrab, nullptr);
        } else if (slow) {
            v->StartBehavior(eBehaviorCatchingCrab, nullptr);
        } else {
            Refuse(*v, eSayCrabsTooFastToCatch);
        }
        return true;
    }
    // Only a fast crab gets a hover text; a slow one alone is reported as not handled.
    if (mode == eHotspotHover && fast) {
        hotspot::HoverName(*v, eSaySeesFastMovingCrab);
        return true;
    }
    return false;
}

bool RocksHotspot(int32_t mode, CVillager* v) {
    const bool complete = IsPuzzleComplete(ePuzzleMossyRocks);
    if (mode == eHotspotDrop) {
        // The story opens only when all the moss is gone. An earlier drop is taken without any
        // effect.
        if (complete) GetVillagerActionServices().PlayStory(kMidGameStory);
        return true;
    }
    if (mode == eHotspotHover && !complete) {
        hotspot::HoverName(*v, IsPuzzleComplete(ePuzzleStreamRestored)
                                   ? eSaySeesMossyOddRocks
                                   : eSaySeesBigRocksUnderDebris);
        return true;
    }
    return false;
}

} // namespace

CPuzzleMossyRocks::CPuzzleMossyRocks() {
    // One step is registered for each rock, and the drawing and the choice of the next rock both
    // rely on that match.
    RegisterPuzzle(this, ePuzzleMossyRocks, kMossyRockCount);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorCatchingCrab, CatchingCrab);
    behaviors.RegisterBehavior(eBehaviorDistractingCrab, DistractingCrab);
    GetHotspotTable().RegisterHotspot(eHotspotCrab, CrabHotspot, -1, eHotspotAdultsAndChildren);
    GetHotspotTable().RegisterHotspot(eHotspotRocks, RocksHotspot, -1, eHotspotAdultsOnly);
}

int32_t NextMossyRock() {
    // The steps left pick a rock: a count outside the table falls back to the first.
    const int32_t i = 2 * GetPuzzleStepsLeft(ePuzzleMossyRocks) - 2;
    return i < 0 || i > 8 ? 0 : i / 2;
}

void CPuzzleMossyRocks::QueueDraws() {
    // Until the stream is restored the rocks lie under debris, so no moss is queued.
    if (IsPuzzleComplete(ePuzzleStreamRestored))
        AddToDrawQueue(kDrawKindPuzzle, ePuzzleMossyRocks + 65536, kDrawLayer, kDrawY);
}

void CPuzzleMossyRocks::DrawEntry(int32_t) {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    mwkImage* moss = bank->GetImage(eImage_Moss1);
    // The clamp keeps the loop inside the rock table. With three steps left, rocks 0 to 2 are
    // mossy and the next crab goes to rock 2, the last one drawn.
    const int32_t left = std::clamp(GetPuzzleStepsLeft(ePuzzleMossyRocks), 0, kMossyRockCount);
    for (int32_t i = 0; i < left; ++i)
        DrawAtWorldPosition(moss, kMossyRocks[i].x, kMossyRocks[i].y, 1.0f);
}

void CPuzzleMossyRocks::VillagerCheck(CVillager&, int32_t argument) {
    if (argument == 0)
        RemoveEffectsOfType(kSlowCrab);
    else if (argument == 1)
        AdjustFood(kCatchFood);
}

// Each call is worth one step whoever makes it; neither the villager nor the argument is looked
// at.
void CPuzzleMossyRocks::VillagerAction(CVillager&, int32_t) {
    AdvancePuzzle(ePuzzleMossyRocks);
}

void CPuzzleMossyRocks::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateRocks);
    QueueTip(eTipPuzzleMossyRocks, eSceneIsland, true);
}

CPuzzleMossyRocks& GetPuzzleMossyRocks() {
    return g_rocks;
}
