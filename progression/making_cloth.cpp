/*
 * Runs cloth making as a cycle driven by villager behaviours. Each behaviour fills a villager's
 * action queue, and the puzzle steps in that queue come back to VillagerAction and VillagerCheck,
 * which change the shared pulp and stock state. Spreading pulp opens the rock for pounding, each
 * finished pounding raises a counter, and the last one turns the pounder into the storer. The
 * storer first clears the rock and later adds the cloth at the hut. The hotspots read the same
 * state to decide what a dropped villager may do.
 */
#include "progression/making_cloth.h"

#include <algorithm>

#include "engine/mwk_dump.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/draw_queue.h"

namespace {

using hotspot::HoverName;

constexpr int32_t kWalk = 100;
constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kDrawLayer = 3;
constexpr int32_t kDrawY = 1258;
constexpr int32_t kCelebrateCloth = 44;
constexpr int32_t kClothMade = 3;
constexpr mwkPoint kPulpPoint(1362, 1248);

// The constructor registers the puzzle, its behaviours and its hotspots during static
// initialisation, so those tables must already be usable at that point.
CPuzzleMakingCloth g_cloth;

void QueueCrunch(CActionQueue& q) {
    q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
}

// One run counts as a single pounding, although the villager bends three times for 14 seconds in
// all. The puzzle action is queued last, so a pounder stopped early adds nothing.
void Pounding(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayMakingCloth);
    for (const int32_t seconds : {4, 6, 4}) {
        q.QueueWalkToZone(eSpotFlatRock, kWalk, false);
        QueueCrunch(q);
        q.QueueBend(seconds);
        q.QueueStopSounds();
    }
    q.QueuePuzzleAction(ePuzzleMakingCloth, -1);
    v.BeginActions();
}

void CuttingVines(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayCuttingPulpyVines);
    q.QueueWalkToZone(eSpotCuttingTools, kWalk, false);
    QueueCrunch(q);
    q.QueueBend(4);
    q.QueuePuzzleCheck(ePuzzleCuttingTools, 0);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemCuttingTool);
    q.QueueWalkToZone(eSpotPulpyVines, kWalk, false);
    QueueCrunch(q);
    q.QueueBend(3);
    q.QueueStopSounds();
    // The cutting tool goes back before the vines are taken, so the villager carries one item at a
    // time.
    q.QueuePutItemBack();
    q.QueueBend(3);
    q.QueueTakeItem(eItemPulpyVines);
    q.QueueCaptionId(eString_TakingVinesToLab);
    q.QueueWalkToZone(eSpotIngredientTable, kWalk, false);
    q.QueueBend(1);
    q.QueuePutItemBack();
    v.BeginActions();
}

// The order matters: the check at the rock removes the pulp before the bolt is picked up, and the
// action that credits the cloth comes only after the bolt is put down at the hut.
void StoringCloth(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayClothFinished);
    q.QueueWalkToZone(eSpotFlatRock, kWalk, false);
    q.QueueBend(4);
    q.QueuePuzzleCheck(ePuzzleMakingCloth, 0);
    q.QueueTakeItem(eItemClothBolt);
    q.QueueWalkToZone(eSpotClothingHutWork, kWalk, false);
    QueueCrunch(q);
    q.QueueBend(4);
    q.QueueStopSounds();
    q.QueuePutItemBack();
    q.QueuePuzzleAction(ePuzzleMakingCloth, -1);
    v.BeginActions();
}

bool FlatRockHotspot(int32_t mode, CVillager* v) {
    // Without pulp the rock is not a work place, so every mode is reported as not handled.
    if (!g_cloth.IsPounding()) return false;
    if (mode == eHotspotDrop)
        v->StartBehavior(eBehaviorMakingCloth, nullptr);
    else if (mode == eHotspotHover)
        HoverName(*v, eSaySeesFlatRock);
    else
        GetStatusLine().SetStatusText(eSayClothMakingInProgress, g_cloth.GetPoundingPercent());
    return true;
}

// Vines can be cut only once the clothing hut is complete; before that a dropped villager is just
// confused. The drop counts as handled either way.
bool PulpyVinesHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        if (IsPuzzleComplete(ePuzzleClothingHut)) {
            v->StartBehavior(eBehaviorCuttingPulpyVines, nullptr);
        } else {
            hotspot::Confuse(*v, eSayConfusedByToughVines);
        }
        return true;
    }
    if (mode == eHotspotHover) {
        HoverName(*v, eSaySeesPulpyVines);
        return true;
    }
    return false;
}

} // namespace

CPuzzleMakingCloth::CPuzzleMakingCloth() {
    RegisterPuzzle(this, ePuzzleMakingCloth, 1);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorMakingCloth, Pounding);
    behaviors.RegisterBehavior(eBehaviorCuttingPulpyVines, CuttingVines);
    behaviors.RegisterBehavior(eBehaviorStoringCloth, StoringCloth);
    GetHotspotTable().RegisterHotspot(eHotspotFlatRock, FlatRockHotspot, -1, eHotspotAdultsOnly);
    GetHotspotTable().RegisterHotspot(eHotspotPulpyVines, PulpyVinesHotspot, -1,
                                      eHotspotAdultsOnly);
    Reset();
}

void CPuzzleMakingCloth::Reset() {
    RenewTribeState<ClothTribeState>(*this);
}

// Load and Save pass the same layout, which keeps the bytes read in step with the bytes written.
int32_t CPuzzleMakingCloth::Load(const uint8_t* data) {
    return LoadByLayout(PuzzleObjectLayouts::kMakingCloth, *this, data);
}

int32_t CPuzzleMakingCloth::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kMakingCloth, *this, out, room);
}

// Asking for more than is in stock is not refused: with 2 in stock, using 3 leaves 0. The result
// is what remains, not what was taken, so callers that need a full amount should look at GetCloth
// first.
int32_t CPuzzleMakingCloth::UseCloth(int32_t n) {
    cloth_ = std::clamp(cloth_ - n, 0, kClothMax);
    return cloth_;
}

// Three poundings of ten give 30. Without pulp the result is 0, even if a count from the last
// batch is still there.
int32_t CPuzzleMakingCloth::GetPoundingPercent() const {
    return pounding_ && poundings_ > 0 ? poundings_ * 100 / kPoundingsNeeded : 0;
}

// The argument is ignored; the villager's current behaviour alone decides which step this is.
void CPuzzleMakingCloth::VillagerAction(CVillager& v, int32_t) {
    switch (v.behaviorId) {
    case eBehaviorSpreadingClothPulp:
        pounding_ = 1;
        // New pulp starts from zero, which also discards the count left by the batch before.
        poundings_ = 0;
        break;
    case eBehaviorStoringCloth:
        AdvancePuzzle(ePuzzleMakingCloth);
        cloth_ += kClothMade;
        // Achievements count the cloth made, not the cloth kept. With 5 in stock the sum is 8 and
        // is cut to 6, yet both achievements still gain 3.
        AddAchievementProgress(eAchievementTailor, kClothMade);
        AddAchievementProgress(eAchievementOpenBoutique, kClothMade);
        cloth_ = std::min(cloth_, kClothMax);
        break;
    case eBehaviorMakingCloth:
        // A pounder who finishes after the pulp has been cleared adds nothing.
        if (!pounding_) break;
        ++poundings_;
        // At the tenth pounding the count is 10, which is above 9, and this same villager goes on
        // to store the cloth.
        if (poundings_ > kPoundingsNeeded - 1) v.StartBehavior(eBehaviorStoringCloth, nullptr);
        break;
    default:
        break;
    }
}

void CPuzzleMakingCloth::VillagerCheck(CVillager& v, int32_t flag) {
    if (flag != 0) return;
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t slot = 0; slot < kVillagerSlots; ++slot) {
        CVillager* other = manager.GetVillager(slot);
        // The storer is passed over so that its own queue, which still has to carry the bolt to
        // the hut, survives. Villagers busy with other things are left alone.
        if (other && other != &v && other->IsActive() && other->behaviorId == eBehaviorMakingCloth)
            other->ClearActions();
    }
    // The pounding count can stay as it is, since its users here test this flag first and the next
    // spreading resets it.
    pounding_ = 0;
}

void CPuzzleMakingCloth::QueueDraws() {
    if (pounding_) AddToDrawQueue(kDrawKindPuzzle, ePuzzleMakingCloth + 65536, kDrawLayer, kDrawY);
}

void CPuzzleMakingCloth::DrawEntry(int32_t) {
    // Without an image bank the pulp is simply not drawn.
    CImageBank* bank = GetImageBank();
    if (bank)
        DrawAtWorldPosition(bank->GetImage(eImage_ClothPaste), kPulpPoint.x, kPulpPoint.y, 1.0f);
}

// The puzzle is registered with one step, and storing cloth is what advances it.
void CPuzzleMakingCloth::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateCloth);
    QueueTip(eTipPuzzleMakingClothComplete, eSceneIsland, true);
}

CPuzzleMakingCloth& GetPuzzleMakingCloth() {
    return g_cloth;
}

std::string CPuzzleMakingCloth::Dump() const {
    mwkDump d;
    d.Field("cloth", cloth_).Field("pounding", pounding_).Field("poundings", poundings_);
    return d.Text();
}
