/*
 * Runs the boiling-water puzzle: scripts queue a villager's walks, bends, items and checks, and
 * the puzzle object answers the checks and the final action. Dropping a villager on a hotspot
 * starts a script that carries water to the pot or a rock to the fire; another script carries the
 * hot rock to the pot. They share progress through timed world states: what the pot holds, whether
 * the rock is still heating, whether the water boils. A failed check clears the villager's queue
 * and starts another behaviour, and Update keeps the steam in step with the boiling.
 */
#include "progression/boiling_water.h"

#include "engine/mwk_dump.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/cooking_pot.h"
#include "progression/stream.h"
#include "progression/tips.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

using hotspot::HoverName;

constexpr int32_t kWalk = 100;
constexpr int32_t kSoundOnce = 2;
constexpr int32_t kSteamRate = 20;
constexpr int32_t kCelebrateBoilingWater = 47;
constexpr int32_t kHotspotParam = -1; // not used
// A walk "into" a point ends at a free point of this square around it.
constexpr int32_t kWaterSpot = 16;
constexpr mwkPoint kPondWater(1323, 535);
constexpr mwkPoint kSpringWater(1630, 424);
constexpr mwkPoint kSeaWater(1887, 714);

// Passed as plain numbers through the action queue to VillagerCheck; a number without a case there
// passes the check.
enum BoilCheck : int32_t {
    eCheckPotEmpty = 0,
    eCheckRockHot = 1,
    eCheckPotHasWater = 2,
};

// Its constructor does the registering, so this one object makes the puzzle, its scripts and its
// hotspots known.
CPuzzleBoilingWater g_boilingWater;

void Sound(CActionQueue& q, int32_t sound) {
    q.QueuePlaySound(sound, 1.0f, kSoundOnce);
}

void WalkInto(CActionQueue& q, mwkPoint at) {
    q.QueueWalkIntoRectAt(at.x, at.y, kWaterSpot, kWaterSpot, kWalk, false);
}

// At the empty pot, the vessel picked up.
void TakeVessel(CActionQueue& q) {
    // The check comes before the vessel is taken, so a villager turned away from a full pot has
    // picked up nothing.
    q.QueuePuzzleCheck(ePuzzleBoilingWater, eCheckPotEmpty);
    Sound(q, eSound_DirtCrunch2);
    q.QueueBend(4);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemWaterVessel);
}

// The water carried back and poured in: the pot holds the one kind of water, not the other.
void PourIntoPot(CActionQueue& q, int32_t otherWater, int32_t water) {
    q.QueueWalkToZone(eSpotCookingPot, kWalk, false);
    q.QueueBend(3);
    Sound(q, eSound_Splash1);
    q.QueuePutItemBack();
    // New water is not boiling yet, so the old boiling ends, and the steam goes with it at the
    // next Update. The other kind of water is ended too, so the pot does not count as both fresh
    // and salt.
    q.QueueEndWorldState(eTimedStateWaterBoiling);
    q.QueueEndWorldState(otherWater);
    q.QueueStartWorldState(water);
}

void FetchingFreshWater(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayFillingCauldronFreshWater);
    TakeVessel(q);
    // The pond once the stream feeds it, else the spring up the hill.
    const bool pond = IsPuzzleComplete(ePuzzleStreamRestored) && GetPondWaterClass() > 0;
    // The choice is made when the script is queued; a pond that changes during the walk does not
    // redirect the villager.
    WalkInto(q, pond ? kPondWater : kSpringWater);
    Sound(q, eSound_DirtCrunch2);
    q.QueueBend(1);
    q.QueuePutItemBack();
    q.QueueBend(2);
    Sound(q, eSound_Splash1);
    q.QueueTakeItem(eItemWater);
    q.QueueStopSounds();
    PourIntoPot(q, eTimedStatePotSaltWater, eTimedStatePotFreshWater);
    v.BeginActions();
}

void FetchingSaltWater(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayFillingCauldronSaltWater);
    TakeVessel(q);
    WalkInto(q, kSeaWater);
    q.QueueBend(1);
    Sound(q, eSound_Splash1);
    q.QueueTakeItem(eItemWater);
    q.QueueBend(3);
    q.QueueStopSounds();
    PourIntoPot(q, eTimedStatePotFreshWater, eTimedStatePotSaltWater);
    v.BeginActions();
}

void HeatingRock(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayHeatingRockInFire);
    q.QueueBend(2);
    Sound(q, eSound_Stoneb);
    q.QueueTakeItem(eItemRock);
    q.QueueWalkToZone(eSpotFirePit, kWalk, false);
    q.QueueStopSounds();
    // This check goes to the fire puzzle, so its 0 is not eCheckPotEmpty. It is queued after the
    // walk, so the fire is tested on arrival.
    q.QueuePuzzleCheck(ePuzzleFireStarted, 0);
    q.QueueBend(3);
    Sound(q, eSound_DirtCrunch2);
    q.QueuePutItemBack();
    // Two states for one rock: RockHeating is the wait that eCheckRockHot tests, RockInFire is
    // ended by TakingHotRockToPot when the rock is taken out.
    q.QueueStartWorldState(eTimedStateRockHeating);
    q.QueueStartWorldState(eTimedStateRockInFire);
    v.BeginActions();
}

void TakingHotRockToPot(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTakingHotRockToCauldron);
    // Both checks come before the rock leaves the fire: if either fails, Stop clears the rest of
    // the script and RockInFire is not ended.
    q.QueuePuzzleCheck(ePuzzleBoilingWater, eCheckRockHot);
    q.QueuePuzzleCheck(ePuzzleBoilingWater, eCheckPotHasWater);
    q.QueueBend(4);
    Sound(q, eSound_DirtCrunch2);
    q.QueueEndWorldState(eTimedStateRockInFire);
    q.QueueTakeItem(eItemHotRock);
    q.QueueWalkToZone(eSpotCookingPot, kWalk, false);
    Sound(q, eSound_DirtCrunch2);
    q.QueueBend(3);
    q.QueueStopSounds();
    q.QueuePutItemBack();
    // The rock counts only here, after the walk and the laying down, through VillagerAction, which
    // ignores the argument.
    q.QueuePuzzleAction(ePuzzleBoilingWater, -1);
    v.BeginActions();
}

// Dropped: the script; dragged over: what the villager sees; no status text of its own.
template <int32_t kBehavior, int32_t kHover> bool WaterHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        v->StartBehavior(kBehavior, nullptr);
        return true;
    }
    if (mode == eHotspotHover) {
        HoverName(*v, kHover);
        return true;
    }
    return false;
}

// Clears the queue first, so that nothing left of the script runs after the failed check. The text
// travels in value[0]; value[1] is -1 for a refusal and 0 for any other behaviour.
void Stop(CVillager& v, int32_t behavior, int32_t text) {
    v.ClearActions();
    BehaviorArgument argument;
    argument.value[0] = text;
    argument.value[1] = behavior == eBehaviorRefusing ? -1 : 0;
    v.StartBehavior(behavior, &argument);
}

} // namespace

// Built during static initialisation: the steam handle starts as a reset leaves it, without
// touching the emitters, which may not exist yet.
CPuzzleBoilingWater::CPuzzleBoilingWater() {
    RegisterPuzzle(this, ePuzzleBoilingWater, 1);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorFetchingFreshWater, FetchingFreshWater);
    behaviors.RegisterBehavior(eBehaviorFetchingSaltWater, FetchingSaltWater);
    behaviors.RegisterBehavior(eBehaviorHeatingRock, HeatingRock);
    behaviors.RegisterBehavior(eBehaviorTakingHotRockToPot, TakingHotRockToPot);
    CHotspotTable& hotspots = GetHotspotTable();
    hotspots.RegisterHotspot(eHotspotFreshWaterPots,
                             WaterHotspot<eBehaviorFetchingFreshWater, eSaySeesFreshWaterPots>,
                             kHotspotParam, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotSaltWaterPots,
                             WaterHotspot<eBehaviorFetchingSaltWater, eSaySeesSaltWaterPots>,
                             kHotspotParam, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotBlackenedRocks,
                             WaterHotspot<eBehaviorHeatingRock, eSaySeesHeatingRocks>,
                             kHotspotParam, eHotspotAdultsOnly);
}

// The steam goes first, while steam_ still names its slot; after the renewal the emitter could no
// longer be found.
void CPuzzleBoilingWater::Reset() {
    RemoveSteam();
    RenewTribeState<BoilingTribeState>(*this);
}

int32_t CPuzzleBoilingWater::Load(const uint8_t*) {
    return kBoilingWaterSaveSize;
}

int32_t CPuzzleBoilingWater::Save(uint8_t*, int32_t room) {
    return room > 0 ? kBoilingWaterSaveSize : 0;
}

// The index alone proves nothing, since a slot can be reused: it must be active and match both the
// effect and the exact point.
bool CPuzzleBoilingWater::HasSteam() const {
    const EmitterSlot* slot = GetEffectEmitters().GetEmitter(steam_);
    return slot && slot->active && slot->effectType == eEffectSmokeLight &&
           slot->x == kPotSteamPoint.x && slot->y == kPotSteamPoint.y;
}

void CPuzzleBoilingWater::RemoveSteam() {
    // A slot that no longer holds our steam may be someone else's by now.
    if (HasSteam()) RemoveEmitter(steam_);
    steam_ = -1;
}

void CPuzzleBoilingWater::Update() {
    if (!IsTimedStateActive(eTimedStateWaterBoiling)) {
        RemoveSteam();
        return;
    }
    // Tested on each update, not just when the boiling starts: if the emitters were cleared
    // meanwhile, HasSteam turns false and the steam is added again.
    if (!HasSteam())
        steam_ = AddEmitter(kPotSteamPoint.x, kPotSteamPoint.y, kSteamRate, eEffectSmokeLight, 0);
}

void CPuzzleBoilingWater::VillagerAction(CVillager&, int32_t) {
    AdvancePuzzle(ePuzzleBoilingWater);
    StartTimedState(eTimedStateWaterBoiling);
}

void CPuzzleBoilingWater::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateBoilingWater);
    QueueTip(eTipPuzzleBoilingWater, eSceneIsland, true);
}

void CPuzzleBoilingWater::VillagerCheck(CVillager& villager, int32_t argument) {
    switch (argument) {
    case eCheckPotEmpty:
        if (!GetCookingPot().IsPotEmpty()) Stop(villager, eBehaviorRefusing, eSayPotIsNotEmpty);
        break;
    case eCheckRockHot:
        // While RockHeating runs the rock is not hot yet; the check passes as soon as that state
        // is no longer active.
        if (IsTimedStateActive(eTimedStateRockHeating))
            Stop(villager, eBehaviorConfused, eSayRockNotHotEnough);
        break;
    case eCheckPotHasWater:
        if (!IsTimedStateActive(eTimedStatePotFreshWater) &&
            !IsTimedStateActive(eTimedStatePotSaltWater))
            Stop(villager, eBehaviorConfused, eSayCauldronHasNoWater);
        break;
    default:
        break;
    }
}

CPuzzleBoilingWater& GetPuzzleBoilingWater() {
    return g_boilingWater;
}

std::string CPuzzleBoilingWater::Dump() const {
    return mwkDump().Field("steam", steam_).Text();
}
