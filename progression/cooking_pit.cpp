/*
 * Takes a pit of four holes from rubble to a working oven for fruit, around one global object that
 * holds the state, debris, falling fruit and smoke. Hotspot functions turn a drop, hover or click
 * into a behaviour or a text that suits the state. A behaviour script then fills an action queue,
 * whose steps run after the script has returned, and DoStep moves the pit on when work is done.
 * Timed states mark holes as taken or cooking. The holes' states, spots and behaviours are reached
 * by counting on from the first id, so these ids must stay consecutive.
 */
#include "progression/cooking_pit.h"

#include <algorithm>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/work_result_ids.h"
#include "progression/cooking_pot.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/tips.h"
#include "villagers/animations.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_traits.h"
#include "world/draw_queue.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

using hotspot::Confuse;
using hotspot::HoverName;
using hotspot::ShowStatus;

constexpr int32_t kWalk = 100;
constexpr int32_t kCelebratePit = 40;
constexpr int32_t kLeavesParam = 6;
constexpr int32_t kSmokeStartRate = 20;
constexpr int32_t kSmokeRate = 7;
constexpr int32_t kSmokeOffset = 45;
constexpr int32_t kPostureShake = 13;
constexpr int32_t kStompJump = 10;
constexpr int32_t kOwnJump = -1;
// Marks of the rock heating round, one a hole: timed states 16..19, read by nothing.
constexpr int32_t kHeatingMarkState = 16;
// The rubble is carried to the blackened rocks.
constexpr int32_t kSpotRubbleDump = eSpotBlackenedRocks;

// The fruit's fall in whole pixels: speed grows by 5 each frame and moves it speed / 5.
constexpr int32_t kFruitDropHeight = 100;
// Speed is raised before the move, so the first frame goes (50 + 5) / 5 = 11 pixels, the next 12,
// then 13. Speed stays a multiple of 5 throughout, so the division loses nothing.
constexpr int32_t kFruitStartSpeed = 50;
constexpr int32_t kFruitGravity = 5;
constexpr int32_t kFruitSpeedDivisor = 5;
// The landing test first holds in the ninth frame, at 11 + 12 + ... + 19 = 135 pixels. The bounce
// puts the fruit back to 105 and the speed to 10, and five more frames of 3, 4, 5, 6 and 7 pixels
// bring it to exactly 130, where it stops. With the start 100 pixels up, it comes to rest 30
// pixels below the point given to DropFruit.
constexpr int32_t kFruitLanding = 130;
constexpr int32_t kFruitBounceSpeed = 10;
constexpr int32_t kFruitBounceRise = 30;
constexpr int32_t kFruitLifeFrames = 800;

CPuzzleFruitwells g_pit;

int32_t Hole(int32_t k) { // 1..4 for the scripts' arithmetic
    return std::clamp(k, 1, kPitHoles);
}

// A villager works on behaviour b while its queue still holds the plan: one whose queue was
// just cleared has stopped, even though its behaviour id is still the last one it ran.
bool AnyVillagerWorksOn(int32_t behavior) {
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t slot = 0; slot < kVillagerSlots; ++slot) {
        CVillager* v = manager.GetVillager(slot);
        if (v && v->IsActive() && v->behaviorId == behavior && !v->actions.IsEmpty()) return true;
    }
    return false;
}

// One hole chosen at random among those whose timed state first + k is not active; 0 for none.
int32_t PickFreeHole(int32_t first) {
    int32_t free[kPitHoles];
    int32_t n = 0;
    // k counts from 1, so first is the id just before hole 1's state: callers pass
    // eTimedStateWorkingWell1 - 1 or eTimedStateShakingWell1 - 1.
    for (int32_t k = 1; k <= kPitHoles; ++k)
        if (!IsTimedStateActive(first + k)) free[n++] = k;
    if (n == 0) return 0;
    // With holes 2 and 4 busy, free holds {1, 3} and n is 2, so a pick of 1 gives hole 3. The
    // clamp keeps the index inside the filled part of the array.
    const int32_t pick = Random(n);
    return free[std::clamp(pick, 0, n - 1)];
}

int32_t RandomHoleZone() {
    const int32_t k = Random(kPitHoles);
    return eSpotFruitWell1 + std::clamp(k, 0, kPitHoles - 1);
}

// --- Script steps ---

void WalkToZone(CActionQueue& q, int32_t zone) {
    q.QueueWalkToZone(zone, kWalk, false);
}

void WorkAt(CActionQueue& q, int32_t zone) {
    WalkToZone(q, zone);
    q.QueueBend(2);
    q.QueueWork(3);
}

// Leaves fly off the branches above the villager.
void Shake(CActionQueue& q) {
    const int32_t dx = Random(100) - 50;
    const int32_t dy = Random(75) - 100;
    q.QueueEffectNearMe(eEffectLeaves, dx, dy);
}

void Shakes(CActionQueue& q, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        Shake(q);
}

void ShakeTheTree(CActionQueue& q) {
    Shakes(q, 2);
    q.QueuePosture(1, kPostureShake);
    q.QueueWork(1);
    q.QueuePosture(1, kPostureShake);
    q.QueueWork(1);
    q.QueuePlaySound(eSound_TearingBranches, 1.0f, 2);
    Shakes(q, 2);
    q.QueueAnimation(3, eAnimDoTheMonkey, false, 0.0f);
}

void Stomp(CActionQueue& q) {
    for (int32_t round = 0; round < 2; ++round) {
        for (int32_t i = 0; i < 3; ++i)
            q.QueueJump(kStompJump);
        q.QueueDoTheMonkey(10);
    }
}

// --- Behaviour scripts ---

void CheckingPit(CVillager& v, const BehaviorArgument*) {
    // Hot rocks want a cover, a cleared pit wants hot rocks, and rubble starts the clearing job if
    // the construction level is at least 2. The state is tested from the top down, so the last two
    // branches deal with rubble alone.
    const int32_t state = g_pit.GetState();
    if (state > ePitCleared) {
        Confuse(v, eSayRocksNeedToBeCovered);
    } else if (state == ePitCleared) {
        Confuse(v, eSayRocksMissingFromPit);
    } else if (GetTechLevel(eTechConstruction) > 1) {
        v.physiology.SetAssignedJob(eJobPitRubble);
        v.StartBehavior(eBehaviorClearingRubble, nullptr);
    } else {
        Confuse(v, eSayFruitwellTooComplicatedConfused);
    }
}

void ClearingRubble(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayClearingRubble);
    WalkToZone(q, RandomHoleZone());
    q.QueueBend(2);
    q.QueueWork(2);
    q.QueueSkillTraining(eSkillBuilding);
    q.QueueTakeItem(eItemRock);
    WalkToZone(q, kSpotRubbleDump);
    // Queued after the walk to the dump, so a trip broken off on the way does not count. One visit
    // takes one percent, and a full pit of 100 needs 100 of them.
    q.QueueWorkResult(eWorkPitStep0);
    q.QueueBend(5);
    q.QueuePutItemBack();
    v.BeginActions();
}

// A hole picked as PickFreeHole(busyStates) and its behaviour, first + hole - 1; with every
// hole in use the job is given up.
void GoToFreeHole(CVillager& v, int32_t busyStates, int32_t first) {
    v.SetCaptionById(eSayTryBuryFruit);
    const int32_t k = PickFreeHole(busyStates);
    if (k == 0) {
        v.physiology.SetAssignedJob(eJobNone);
        Confuse(v, eSayWellInUse);
        return;
    }
    // Hole 3 gives first + 2. Nothing is reserved here: the hole counts as taken once its timed
    // state starts.
    v.StartBehavior(first + k - 1, nullptr);
}

void ChoosingHoleForHotRock(CVillager& v, const BehaviorArgument*) {
    if (IsTimedStateActive(eTimedStateRockHeating)) {
        Confuse(v, eSayRockNotHotEnough);
        return;
    }
    GoToFreeHole(v, eTimedStateWorkingWell1 - 1, eBehaviorCarryingHotRockToWell1);
}

template <int32_t K> void CarryingHotRock(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayCarryingHotRock);
    // Read while the script is built, ahead of the queued step that ends the same state. Once that
    // step has run, a villager asking later is told the rock is not hot enough.
    const bool rockInFire = IsTimedStateActive(eTimedStateRockInFire);
    q.QueueEndWorldState(eTimedStateRockInFire);
    if (rockInFire) {
        q.QueueTakeItem(eItemHotRock);
        WalkToZone(q, eSpotFruitWell1 + Hole(K) - 1);
        q.QueuePutItemBack();
        q.QueueWorkResult(eWorkWell1 - 1 + Hole(K));
        v.BeginActions();
    } else {
        Confuse(v, eSayRockNotHotEnough);
    }
}

void CoveringHotRocks(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_CoveringHotRocks);
    q.QueueTakeItem(eItemLargeLeaves);
    // A single trip to one random hole covers the whole pit, since DoStep takes kind 2 once and
    // moves straight to ePitRestored.
    WalkToZone(q, RandomHoleZone());
    q.QueueWork(3);
    q.QueuePutItemBack();
    q.QueueSkillTraining(eSkillBuilding);
    q.QueueWorkResult(eWorkPitStep2);
    v.BeginActions();
}

void ChoosingHoleForFruit(CVillager& v, const BehaviorArgument*) {
    // Cooking needs the finished pit; a villager sent here earlier gets nothing queued.
    if (!g_pit.IsComplete()) return;
    GoToFreeHole(v, eTimedStateShakingWell1 - 1, eBehaviorCookingFruitInWell1);
}

template <int32_t K> void CookingFruit(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    const int32_t k = Hole(K);
    // Two timed states carry this script. The shaking state claims the hole, and PickFreeHole
    // passes over it while it lasts; the cooking state says that fruit lies in the hole, which
    // lets HoleHotspot send another villager to stomp it.
    const int32_t cooking = eTimedStateFruitCookingInWell1 + k - 1;
    const int32_t shaking = eTimedStateShakingWell1 + k - 1;
    v.SetCaptionById(eString_ShakingDownFruit);
    // Started before the walk to the tree, so the hole is already claimed while the villager is
    // still away from it.
    q.QueueStartWorldState(shaking);
    WalkToZone(q, eSpotFruitTree);
    q.QueuePlaySound(eSound_TearingBranches, 1.0f, 2);
    ShakeTheTree(q);
    q.QueueEndWorldState(shaking);
    q.QueueSkillTraining(eSkillFarming);
    q.QueueStartWorldState(shaking);
    // The fruit drops here and is cleared after the bend, just before one appears in the
    // villager's hands, so it seems to be picked up. The steps must stay in this order.
    q.QueueWorkResult(eWorkPitDropFruit);
    Shakes(q, 3);
    q.QueueJump(kOwnJump);
    q.QueueBend(3);
    q.QueueWorkResult(eWorkPitClearFruits);
    q.QueueTakeItem(eItemHardFruit);
    q.QueueJump(kOwnJump);
    if (k == 2) q.QueueJump(kOwnJump);
    q.QueuePosture(1, 0);
    WalkToZone(q, eSpotFruitWell1 + k - 1);
    q.QueueCaptionId(k == 3 ? eSayEarthenOvenReady : eSayCookFruit);
    q.QueueBend(5);
    q.QueuePutItemBack();
    q.QueueStartWorldState(cooking);
    Stomp(q);
    // Checked on both sides of the bend because StompingFruit on this hole ends the cooking state
    // when its stomper takes the fruit; without the check the same fruit would be delivered twice.
    q.QueueRequireWorldState(cooking);
    q.QueueBend(3);
    q.QueueRequireWorldState(cooking);
    q.QueueEndWorldState(cooking);
    q.QueueEndWorldState(shaking);
    // Asked while the script is built, before the fruit has even been shaken down, so the choice
    // between the pot and the food bin is settled for the whole trip.
    if (GetCookingPot().NeedsFeastFruit()) {
        q.QueueCaptionId(eSayCarryFruitStew);
        BehaviorArgument fruit;
        fruit.value[0] = eItemCookedFruit;
        q.QueueStartBehaviorWithArg(eBehaviorBringingFeastExtra, &fruit);
    } else {
        q.QueueCaptionId(eSayCarryFruitStore);
        q.QueueTakeItem(eItemCookedFruit);
        WalkToZone(q, eSpotFoodBin);
        q.QueueBend(1);
        q.QueuePutItemBack();
        q.QueueWorkResult(eWorkCookedFruit);
    }
    v.BeginActions();
}

template <int32_t K> void StompingFruit(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    const int32_t k = Hole(K);
    const int32_t cooking = eTimedStateFruitCookingInWell1 + k - 1;
    v.SetCaptionById(eSayStompingFruit);
    if (k > 1) q.QueueRequireWorldState(cooking);
    Stomp(q);
    // The cook may have taken the fruit during the stomping and ended the same state, so it is
    // checked before this villager claims it.
    q.QueueRequireWorldState(cooking);
    q.QueueEndWorldState(cooking);
    q.QueueEndWorldState(eTimedStateShakingWell1 + k - 1);
    WalkToZone(q, eSpotFoodBin);
    q.QueueWork(3);
    q.QueueWorkResult(eWorkCookedFruit);
    v.BeginActions();
}

void ShakingHardFruit(CVillager& v, const BehaviorArgument*) {
    // The same shaking as in CookingFruit, but no hole is claimed and no timed state is touched,
    // since the fruit proves too hard and is put back.
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_ShakingDownFruit);
    WalkToZone(q, eSpotFruitTree);
    q.QueuePlaySound(eSound_TearingBranches, 1.0f, 2);
    ShakeTheTree(q);
    q.QueueWorkResult(eWorkPitDropFruit);
    Shakes(q, 3);
    q.QueueJump(kOwnJump);
    q.QueueBend(2);
    q.QueueWorkResult(eWorkPitClearFruits);
    q.QueueTakeItem(eItemHardFruit);
    q.QueuePosture(3, 0);
    q.QueueMessage(eSayFruitTooHard);
    q.QueuePutItemBack();
    q.QueuePlaySound(eSound_Dirt, 1.0f, 2);
    v.BeginActions();
}

void HeatingRocks(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTryHeatRocks);
    WorkAt(q, eSpotFruitWell1);
    q.QueueSkillTraining(eSkillBuilding);
    q.QueueStartWorldState(kHeatingMarkState);
    q.QueueTakeItem(eItemRock);
    for (int32_t i = 1; i < kPitHoles; ++i) {
        WorkAt(q, eSpotFruitWell1 + i);
        q.QueueStartWorldState(kHeatingMarkState + i);
    }
    WalkToZone(q, eSpotFirePit);
    q.QueuePutItemBack();
    q.QueueWork(3);
    q.QueueTakeItem(eItemHotRock);
    for (int32_t i = 0; i < kPitHoles; ++i) {
        WorkAt(q, eSpotFruitWell1 + i);
        // Each hole reached with the hot rock has its working state started, so PickFreeHole
        // passes over it for villagers who carry a single hot rock. DoStep ends all four at kind
        // 1.
        q.QueueStartWorldState(eTimedStateWorkingWell1 + i);
        q.QueueEndWorldState(kHeatingMarkState + i);
    }
    // Comes after the loop, so a round broken off half way does not count as the rocks being laid.
    q.QueueWorkResult(eWorkPitStep1);
    q.QueuePutItemBack();
    v.BeginActions();
}

// --- Hotspots ---

bool RubbleHotspot(int32_t mode, CVillager* v) {
    // v is dereferenced for a drop and a hover; a click leaves it unused. The drop is handled
    // before the state test, so it works on a cleared pit too.
    if (mode == eHotspotDrop) {
        if (g_pit.IsComplete()) return false;
        v->StartBehavior(eBehaviorCheckingFruitWell, nullptr);
        return true;
    }
    if (g_pit.GetState() != ePitRubble) return false;
    if (mode == eHotspotHover) {
        HoverName(*v, eSayHoverFruitwellUnstarted);
    } else if (g_pit.GetDebrisPercent() < 100) {
        ShowStatus(eSayPercentDebris, g_pit.GetDebrisPercent());
    } else {
        ShowStatus(eSayClickFruitwellUnstarted, -1);
    }
    return true;
}

template <int32_t K> bool HoleHotspot(int32_t mode, CVillager* v) {
    // Limits the index into the two text tables below to 0..3. kPitHoles - 1 is 3, which is also
    // ePitRestored, the last entry of both; more holes would not lengthen the tables.
    const int32_t state = std::clamp(g_pit.GetState(), 0, kPitHoles - 1);
    if (mode == eHotspotDrop) {
        // Until the pit is restored, a drop gets the answer CheckingPit has for the state.
        // Afterwards the hole must hold cooking fruit, which the villager then stomps.
        if (state != ePitRestored)
            v->StartBehavior(eBehaviorCheckingFruitWell, nullptr);
        else if (IsTimedStateActive(eTimedStateFruitCookingInWell1 + K - 1))
            v->StartBehavior(eBehaviorStompingFruitInWell1 + K - 1, nullptr);
        else
            Confuse(*v, eSayNoFruitInWell);
        return true;
    }
    static constexpr int32_t kHover[] = {eSayHoverFruitwellUnstarted, eSayHoverFruitwellUncovered,
                                         eSayHoverFruitwellHotRocks, eSayHoverFruitwellReady};
    static constexpr int32_t kClick[] = {eSayClickFruitwellUnstarted, eSayClickFruitwellUncovered,
                                         eSayClickFruitwellHotRocks, eSayClickFruitwellReady};
    if (mode == eHotspotHover)
        HoverName(*v, kHover[state]);
    else
        ShowStatus(kClick[state], -1);
    return true;
}

bool FruitTreeHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        v->StartBehavior(g_pit.IsComplete() ? eBehaviorChoosingWellForFruit
                                            : eBehaviorShakingHardFruit,
                         nullptr);
        return true;
    }
    if (mode != eHotspotHover) return false;
    HoverName(*v, eSayHoverFruitTree);
    return true;
}

bool LeavesHotspot(int32_t mode, CVillager* v) {
    // A finished pit needs no more leaves, and clicks are turned away here, which leaves the state
    // test below to drops.
    if (g_pit.IsComplete() || mode == eHotspotClick) return false;
    if (mode == eHotspotHover) {
        HoverName(*v, eSayHoverFruitwellCovering);
    } else if (g_pit.GetState() == ePitHotRocks) {
        v->StartBehavior(eBehaviorCoveringHotRocks, nullptr);
    } else {
        Confuse(*v, eSayRocksNotHot);
    }
    return true;
}

} // namespace

CPuzzleFruitwells::CPuzzleFruitwells() {
    RegisterPuzzle(this, ePuzzleFruitwellsRestored, 1);
    CBehaviorTable& scripts = GetBehaviorTable();
    // One template instance is registered for each hole. GoToFreeHole and HoleHotspot compute
    // these ids as the first one plus the hole number less 1, so they must rise with it.
    scripts.RegisterBehavior(eBehaviorHeatingRocks, HeatingRocks);
    scripts.RegisterBehavior(eBehaviorChoosingWellForFruit, ChoosingHoleForFruit);
    scripts.RegisterBehavior(eBehaviorCoveringHotRocks, CoveringHotRocks);
    scripts.RegisterBehavior(eBehaviorClearingRubble, ClearingRubble);
    scripts.RegisterBehavior(eBehaviorCookingFruitInWell1, CookingFruit<1>);
    scripts.RegisterBehavior(eBehaviorCookingFruitInWell2, CookingFruit<2>);
    scripts.RegisterBehavior(eBehaviorCookingFruitInWell3, CookingFruit<3>);
    scripts.RegisterBehavior(eBehaviorCookingFruitInWell4, CookingFruit<4>);
    scripts.RegisterBehavior(eBehaviorCheckingFruitWell, CheckingPit);
    scripts.RegisterBehavior(eBehaviorStompingFruitInWell1, StompingFruit<1>);
    scripts.RegisterBehavior(eBehaviorStompingFruitInWell2, StompingFruit<2>);
    scripts.RegisterBehavior(eBehaviorStompingFruitInWell3, StompingFruit<3>);
    scripts.RegisterBehavior(eBehaviorStompingFruitInWell4, StompingFruit<4>);
    scripts.RegisterBehavior(eBehaviorCarryingHotRockToWell1, CarryingHotRock<1>);
    scripts.RegisterBehavior(eBehaviorCarryingHotRockToWell2, CarryingHotRock<2>);
    scripts.RegisterBehavior(eBehaviorCarryingHotRockToWell3, CarryingHotRock<3>);
    scripts.RegisterBehavior(eBehaviorCarryingHotRockToWell4, CarryingHotRock<4>);
    scripts.RegisterBehavior(eBehaviorChoosingWellForHotRock, ChoosingHoleForHotRock);
    scripts.RegisterBehavior(eBehaviorShakingHardFruit, ShakingHardFruit);
    CHotspotTable& hotspots = GetHotspotTable();
    hotspots.RegisterHotspot(eHotspotRubble, RubbleHotspot, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotFruitWell1, HoleHotspot<1>, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotFruitWell2, HoleHotspot<2>, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotFruitWell3, HoleHotspot<3>, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotFruitWell4, HoleHotspot<4>, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotFruitTree, FruitTreeHotspot, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotBananaLeaves, LeavesHotspot, kLeavesParam, eHotspotAdultsOnly);
    Reset();
}

void CPuzzleFruitwells::Reset() {
    // Names the PitTribeState part alone; the held pictures belong to the class itself and not to
    // one tribe's game.
    RenewTribeState<PitTribeState>(*this);
}

void CPuzzleFruitwells::LoadGraphics() {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    rubble_.Take(eImage_RuinsRubble);
    carried_.Take(eImage_Carrying);
    leafCover_.Take(eImage_BananaleafCover);
    rockBed_.Take(eImage_HotRockBed);
    // Taken with the pit's pictures, though the pit does not draw them.
    bank->GetImage(eImage_AlchemyLab1);
    bank->GetImageSheet(eImage_Rosterbush);
}

void CPuzzleFruitwells::ReleaseGraphics() {
    rubble_.LetGo();
    carried_.LetGo();
    leafCover_.LetGo();
    rockBed_.LetGo();
}

int32_t CPuzzleFruitwells::Load(const uint8_t* data) {
    // The save block has 8 bytes, too few for the thirty fruit slots, so a loaded game does not
    // bring back fruit in mid-air.
    return LoadByLayout(PuzzleObjectLayouts::kFruitwells, *this, data);
}

int32_t CPuzzleFruitwells::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kFruitwells, *this, out, room);
}

bool CPuzzleFruitwells::IsComplete() const {
    // Asks the puzzle's own progress rather than state_. DoStep moves both together, while
    // SetState changes state_ alone, so after SetState they can differ.
    return IsPuzzleComplete(ePuzzleFruitwellsRestored);
}

void CPuzzleFruitwells::SetState(int32_t state) {
    state_ =
        std::clamp(state, static_cast<int32_t>(ePitRubble), static_cast<int32_t>(ePitRestored));
}

bool CPuzzleFruitwells::DoStep(int32_t kind) {
    // Counts down from 100, and the visit that reaches 0 also opens the next state, so no separate
    // step is needed for that. A further visit returns false.
    if (kind == 0 && state_ == ePitRubble) {
        --debris_;
        if (debris_ <= 0) {
            debris_ = 0;
            state_ = ePitCleared;
        }
        return true;
    }
    if (kind == 1 && state_ < ePitHotRocks) {
        state_ = ePitHotRocks;
        for (int32_t id = eTimedStateWorkingWell1; id <= eTimedStateWorkingWell4; ++id)
            EndTimedState(id);
        return true;
    }
    if (kind == 2 && state_ <= ePitHotRocks) {
        // The puzzle is advanced before Refresh, since Refresh returns at once unless IsComplete
        // holds, and the smoke would then not start.
        AdvancePuzzle(ePuzzleFruitwellsRestored);
        state_ = ePitRestored;
        Refresh();
        return true;
    }
    return false;
}

void CPuzzleFruitwells::DropFruit(int32_t x, int32_t y, int32_t owner) {
    // Each field of the slot is written anew, because Update leaves the last fruit's values behind
    // when its life runs out.
    for (FallingFruit& f : fruit_) {
        if (f.active) continue;
        f.active = 1;
        f.x = x;
        f.y = y - kFruitDropHeight;
        f.speed = kFruitStartSpeed;
        f.fallen = 0;
        f.life = 0;
        f.bounced = 0;
        f.owner = owner;
        return;
    }
}

void CPuzzleFruitwells::ClearFruitsOf(int32_t owner) {
    for (FallingFruit& f : fruit_) {
        if (f.owner != owner) continue;
        f.active = 0;
        f.owner = -1;
        f.speed = kFruitStartSpeed;
        f.fallen = 0;
        f.life = 0;
        f.bounced = 0;
    }
}

void CPuzzleFruitwells::EndIdleWorkStates() {
    // A hole claimed by a cook who was called away would otherwise stay closed to others. The
    // cooking state is left alone, so fruit already in the hole can still be stomped.
    for (int32_t k = 0; k < kPitHoles; ++k)
        if (!AnyVillagerWorksOn(eBehaviorCookingFruitInWell1 + k))
            EndTimedState(eTimedStateShakingWell1 + k);
}

const FallingFruit& CPuzzleFruitwells::GetFruit(int32_t slot) const {
    return fruit_[std::clamp(slot, 0, kPitFruitSlots - 1)];
}

int32_t CPuzzleFruitwells::GetSmokeEmitter(int32_t corner) const {
    return smoke_[std::clamp(corner, 0, kPitHoles - 1)];
}

void CPuzzleFruitwells::Update() {
    for (FallingFruit& f : fruit_) {
        if (!f.active) continue;
        ++f.life;
        // Speed 0 marks a fruit at rest: without the test, gravity would set it moving again.
        if (f.speed != 0) f.speed += kFruitGravity;
        const int32_t step = f.speed / kFruitSpeedDivisor;
        f.y += step;
        f.fallen += step;
        if (f.fallen >= kFruitLanding) {
            // The first landing bounces, the second stops. A resting fruit keeps meeting the
            // landing test in later frames, but with speed 0 the sound is not played again.
            if (!f.bounced) {
                f.bounced = 1;
                f.speed = kFruitBounceSpeed;
                // fallen and y are moved back together; lifting y alone would leave fallen at 135
                // and end the bounce in the next frame.
                f.fallen -= kFruitBounceRise;
                f.y -= kFruitBounceRise;
                GetSoundBank().PlaySound(eSound_DirtCrunch2);
            } else {
                if (f.speed != 0) GetSoundBank().PlaySound(eSound_DirtCrunch2);
                f.speed = 0;
            }
        }
        if (f.life > kFruitLifeFrames) f.active = 0;
    }
}

void CPuzzleFruitwells::QueueDraws() {
    // Fruit is drawn in each state, since ShakingHardFruit drops it before the pit is finished.
    // The item id doubles as the frame number in the carried sheet.
    for (const FallingFruit& f : fruit_)
        if (f.active) DrawFrameAtWorldPosition(carried_, f.x, f.y, eItemHardFruit, 1.0f);
    if (state_ == ePitRubble) {
        struct Piece {
            int32_t above, frame, x, y;
        };
        // A piece shows while debris_ is above its first number, so every ten visits take one
        // away: at 100 all ten show, at 45 the five with 40, 30, 20, 10 and 0. The last one stays
        // until the count reaches 0 and the state changes.
        static constexpr Piece kRubble[] = {
            {90, 3, 250, 1799}, {80, 2, 250, 1810}, {70, 3, 240, 1820}, {60, 2, 270, 1825},
            {50, 1, 270, 1799}, {40, 3, 280, 1835}, {30, 2, 300, 1799}, {20, 3, 300, 1829},
            {10, 1, 340, 1799}, {0, 2, 350, 1819}};
        for (const Piece& p : kRubble)
            if (debris_ > p.above) DrawFrameAtWorldPosition(rubble_, p.x, p.y, p.frame, 1.0f);
    } else if (state_ == ePitHotRocks) {
        DrawAtWorldPosition(rockBed_, 236, 1821, 1.0f);
        static constexpr mwkPoint kRocks[] = {{349, 1830}, {381, 1848}, {305, 1864}, {272, 1849}};
        for (const mwkPoint& p : kRocks)
            DrawFrameAtWorldPosition(carried_, p.x, p.y, eItemHotRock, 1.0f);
    } else if (state_ == ePitRestored) {
        DrawAtWorldPosition(rockBed_, 236, 1821, 1.0f);
        DrawAtWorldPosition(leafCover_, 285, 1831, 1.0f);
    }
}

void CPuzzleFruitwells::Refresh() {
    if (!IsComplete()) return;
    static constexpr mwkPoint kCorners[kPitHoles] = {{kSmokeOffset, kSmokeOffset},
                                                     {kSmokeOffset, -kSmokeOffset},
                                                     {-kSmokeOffset, kSmokeOffset},
                                                     {-kSmokeOffset, -kSmokeOffset}};
    for (int32_t i = 0; i < kPitHoles; ++i) {
        // Corners that already have an emitter are skipped, so repeated calls do not double the
        // smoke. A corner still at -1 is tried again.
        if (smoke_[i] != -1) continue;
        smoke_[i] = AddEmitter(kPuzzlePoint.x - kCorners[i].x, kPuzzlePoint.y - kCorners[i].y,
                               kSmokeStartRate, eEffectSmokeLight, 0);
        if (smoke_[i] >= 0) SetEmitterRate(smoke_[i], kSmokeRate);
    }
}

void CPuzzleFruitwells::OnComplete() {
    ApplyProgressToMap();
    GetVillagerManager().AllCelebrate(kCelebratePit);
    QueueTip(eTipPuzzleFruitwellsRestored, eSceneIsland, true);
}

CPuzzleFruitwells& GetPuzzleFruitwells() {
    return g_pit;
}

std::string CPuzzleFruitwells::Dump() const {
    mwkDump d;
    d.Field("state", state_);
    d.Each("fruit", fruit_, [](mwkDump& one, const FallingFruit& f) {
        one.Field("x", f.x).Field("y", f.y).Field("active", f.active);
        one.Field("bounced", f.bounced).Field("fallen", f.fallen).Field("life", f.life);
        one.Field("owner", f.owner).Field("speed", f.speed);
    });
    d.Field("smoke", smoke_).Field("debris", debris_).Field("rubble", rubble_.GetId());
    d.Field("carried", carried_.GetId()).Field("leafCover", leafCover_.GetId());
    d.Field("rockBed", rockBed_.GetId());
    return d.Text();
}
