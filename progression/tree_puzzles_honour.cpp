// The tree honoured by twenty villagers at once, and the tree decorated with three leis.
#include <algorithm>
#include <utility>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/fire.h"
#include "progression/making_cloth.h"
#include "progression/tips.h"
#include "progression/tree_puzzles.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/draw_queue.h"
#include "world/island_world.h"

namespace {

using hotspot::HoverName;
using hotspot::Refuse;

constexpr int32_t kWalk = 100;
constexpr int32_t kCelebrateHonour = 49;
constexpr int32_t kCelebrateDecorated = 61;
// Paid for each flower that reaches the research table, which is possible only once the tree is
// fully decorated.
constexpr int32_t kFlowerTechPoints = 250;
constexpr int32_t kCrateBraidFrame = 69;
constexpr mwkPoint kCrateBraids[3] = {{66, 1074}, {92, 1104}, {133, 1129}};
constexpr mwkPoint kLeiPoint(1346, 1177);
// One offset for each of the six flowers, added to kLeiPoint. DrawEntry indexes this by flower
// number, so it must keep at least kLeiFlowers entries.
constexpr mwkPoint kLeiFlowerOffsets[kLeiFlowers] = {{-10, -12}, {11, -10}, {29, -11},
                                                     {49, -13},  {68, -13}, {77, -11}};
// The beds' hotspot parameters, in hotspot order 60..69.
constexpr int32_t kFlowerBedParams[10] = {7, 4, 5, 4, 4, 4, 5, 4, 4, 4};

CPuzzleHonorTree g_honour;
CPuzzleDecorateTree g_decorate;

void QueueCrunch(CActionQueue& q) {
    q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
}

// The puzzle action comes before the long contemplation, not after it. The villager then stays in
// this behaviour for the posture of 180, and so is still counted when later arrivals run their own
// action; a shorter stay would make it harder to gather twenty.
void Honouring(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayHonoringTree);
    q.QueuePlaySound(eSound_Splash1, 1.0f, 2);
    q.QueueTakeItem(eItemClothPulp);
    q.QueueWalkIntoRectAt(983, 534, 200, 80, kWalk, false);
    const int32_t bend = 2 + Random(2);
    q.QueueBend(bend);
    q.QueuePutItemBack();
    q.QueuePuzzleAction(ePuzzleHonorTree, -1);
    q.QueueStopSounds();
    q.QueueCaptionId(eSayContemplatingTree);
    q.QueuePosture(180, 1);
    v.BeginActions();
}

// The braid is carried from the crates to the lei's place, and only the check at the end, step 0,
// records that a lei has begun. Until then IsLeiStarted still answers no.
void StartingLei(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_TakingBraidToAssembleLei);
    QueueCrunch(q);
    q.QueueBend(4);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemBraid);
    q.QueueWalkToZone(eSpotLei, kWalk, false);
    q.QueueBend(4);
    q.QueuePutItemBack();
    q.QueuePuzzleCheck(ePuzzleDecorateTree, 0);
    v.BeginActions();
}

void RepairingBraid(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_RepairLeiBraid);
    q.QueueWalkToZone(eSpotClothingHutWork, kWalk, false);
    // Cloth is tested and used here, at the hut, although LeiHotspot tested it at the drop: the
    // last of it may have gone during the walk. Step 2 at the end marks the braid as repaired.
    q.QueuePuzzleCheck(ePuzzleDecorateTree, 1);
    q.QueueWork(1);
    q.QueueTakeItem(eItemClothBolt);
    q.QueueWalkToZone(eSpotLei, kWalk, false);
    q.QueueBend(4);
    q.QueuePutItemBack();
    q.QueuePuzzleCheck(ePuzzleDecorateTree, 2);
    v.BeginActions();
}

// Cycles through three flower items by the number already on the lei. DrawEntry uses the same
// remainder, so with 4 flowers in place the villager carries item 4 % 3 = 1 after the first, and
// the fifth flower, index 4, is drawn with that frame too.
int32_t NextFlowerItem() {
    return eItemFirstLeiFlower + g_decorate.GetFlowers() % 3;
}

// The item is chosen when the script is built, while the flower is counted only on arrival by step
// 3. Two pickers who set out together therefore carry the same kind.
void PickingFlowerForLei(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_PickFlowerForLei);
    q.QueueBend(3);
    q.QueueTakeItem(NextFlowerItem());
    q.QueueWalkToZone(eSpotLei, kWalk, false);
    q.QueuePutItemBack();
    q.QueuePuzzleCheck(ePuzzleDecorateTree, 3);
    v.BeginActions();
}

void HangingLei(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_HangingLeiOnTree);
    q.QueueBend(1);
    // Step 4 ends the lei in the making before the walk, so the rope and its flowers vanish from
    // the ground as the villager takes up the finished lei. The puzzle itself advances only at the
    // tree.
    q.QueuePuzzleCheck(ePuzzleDecorateTree, 4);
    q.QueueTakeItem(eItemLei);
    q.QueueWalkToZone(eSpotHoleInTree, kWalk, false);
    q.QueueWork(3);
    q.QueuePuzzleAction(ePuzzleDecorateTree, -1);
    q.QueuePutItemBack();
    // Queued last because it hands over to another script; the steps that count must be done by
    // then.
    q.QueueStartBehavior(eBehaviorAdmiringLei);
    v.BeginActions();
}

void AdmiringLei(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_AdmiringLeiInTree);
    // Three stops, the sick branch being visited twice, with a separately drawn wait at each.
    for (const int32_t zone : {eSpotSickBranch, eSpotBanyanTree, eSpotSickBranch}) {
        q.QueueWalkToZone(zone, kWalk, false);
        const int32_t seconds = Random(5);
        q.QueuePostureEx(seconds, 0, 0, 0);
    }
    v.BeginActions();
}

void TakingFlowerToLab(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_TakingFlowerToLab);
    q.QueueBend(3);
    // The count of flowers is not cleared when a lei is hung, so it still steers the item here:
    // after a lei of exactly six, 6 % 3 = 0 gives the first kind.
    q.QueueTakeItem(NextFlowerItem());
    q.QueueWalkToZone(eSpotResearchTable, kWalk, false);
    q.QueuePutItemBack();
    q.QueuePuzzleCheck(ePuzzleDecorateTree, 5);
    v.BeginActions();
}

// Once the tree is decorated the crates answer nothing. Before that a drop is refused while there
// is no game state, while the progress stage is 2 or less, or while a lei is already begun, since
// starting again would clear its repair and its flowers.
bool BraidCratesHotspot(int32_t mode, CVillager* v) {
    if (IsPuzzleComplete(ePuzzleDecorateTree)) return false;
    if (mode == eHotspotDrop) {
        CGameState* game = GetGameState();
        if (!game || game->GetProgressStage() <= 2)
            Refuse(*v, eString_TreeIsStillQuiteIll);
        else if (g_decorate.IsLeiStarted())
            Refuse(*v, eString_LeiAlreadyStarted);
        else
            v->StartBehavior(eBehaviorStartingLei, nullptr);
        return true;
    }
    if (mode == eHotspotHover) {
        HoverName(*v, eString_SeesCratesWithBraids);
        return true;
    }
    return false;
}

// At most one of the two needs holds at a time: repair before the braid is mended, flowers after.
// With no lei begun neither does; a drop is then claimed without effect and hovering shows no
// text.
bool LeiHotspot(int32_t mode, CVillager* v) {
    const bool repair = g_decorate.NeedsBraidRepair();
    const bool flowers = g_decorate.NeedsFlowers();
    if (mode == eHotspotDrop) {
        if (repair) {
            if (GetPuzzleMakingCloth().GetCloth() > 0)
                v->StartBehavior(eBehaviorRepairingBraid, nullptr);
            else
                Refuse(*v, eSayNeedCloth);
        } else if (flowers) {
            Refuse(*v, eString_LeiNotFinished);
        }
        return true;
    }
    if (mode == eHotspotHover && (repair || flowers)) {
        HoverName(*v, repair ? eString_SeesBraidNeedsRepair : eString_SeesLeiNeedsMoreFlowers);
        return true;
    }
    return false;
}

// Flower bed 0..9 (hotspots 60..69), in bloom while its timed state 27..36 runs.
template <int32_t kBed> bool FlowerBedHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // Bloom is tested first, so a closed flower is refused whatever the lei needs. A decorated
        // tree comes next and sends the flower to the lab; otherwise it goes to a lei waiting for
        // flowers, and failing that the player merely reads that it is in full bloom.
        if (!IsTimedStateActive(eTimedStateFirstFlowerVisited + kBed))
            Refuse(*v, eString_FlowerNotReady);
        else if (IsPuzzleComplete(ePuzzleDecorateTree))
            v->StartBehavior(eBehaviorTakingFlowerToLab, nullptr);
        else if (g_decorate.NeedsFlowers())
            v->StartBehavior(eBehaviorPickingFlowerForLei, nullptr);
        else
            GetStatusLine().SetStatusTextWithPronoun(eString_FlowerIsInFullBloom,
                                                     v->identity.gender);
        return true;
    }
    if (mode == eHotspotHover) {
        HoverName(*v, eString_SeesBeautifulFlower);
        return true;
    }
    return false;
}

// The fold over the comma makes one handler and one registration for each number in the sequence,
// in rising order. The sequence must not be longer than kFlowerBedParams, which is indexed by the
// same number.
template <int32_t... kBeds>
void RegisterFlowerBeds(CHotspotTable& hotspots, std::integer_sequence<int32_t, kBeds...>) {
    (hotspots.RegisterHotspot(eHotspotFirstFlowerBed + kBeds, FlowerBedHotspot<kBeds>,
                              kFlowerBedParams[kBeds], eHotspotAdultsAndChildren),
     ...);
}

} // namespace

CPuzzleHonorTree::CPuzzleHonorTree() {
    RegisterPuzzle(this, ePuzzleHonorTree, 1);
    GetBehaviorTable().RegisterBehavior(eBehaviorHonoringTree, Honouring);
}

void CPuzzleHonorTree::VillagerAction(CVillager&, int32_t) {
    int32_t honouring = 0;
    // Called for its count; the villager it picks is not used. The count starts at 0 and takes in
    // everyone in the honouring behaviour, including those still walking to the tree, so the
    // twentieth need not have arrived when another villager's action runs this test.
    GetVillagerManager().PickRandomInBehavior(eBehaviorHonoringTree, &honouring);
    if (honouring >= kHonorersNeeded) AdvancePuzzle(ePuzzleHonorTree);
}

void CPuzzleHonorTree::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateHonour);
    PlayEndingIfTreeHealed(ePuzzleHonorTree);
    QueueTip(eTipPuzzleHonorTreeComplete, eSceneIsland, true);
}

CPuzzleDecorateTree::CPuzzleDecorateTree() {
    // Three steps, one for each lei, where the other tree puzzles have one. GetPuzzleStepsLeft
    // later tells DrawEntry how many braids remain in the crates.
    RegisterPuzzle(this, ePuzzleDecorateTree, 3);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorStartingLei, StartingLei);
    behaviors.RegisterBehavior(eBehaviorRepairingBraid, RepairingBraid);
    behaviors.RegisterBehavior(eBehaviorPickingFlowerForLei, PickingFlowerForLei);
    behaviors.RegisterBehavior(eBehaviorHangingLei, HangingLei);
    behaviors.RegisterBehavior(eBehaviorAdmiringLei, AdmiringLei);
    behaviors.RegisterBehavior(eBehaviorTakingFlowerToLab, TakingFlowerToLab);
    CHotspotTable& hotspots = GetHotspotTable();
    hotspots.RegisterHotspot(eHotspotBraidCrates, BraidCratesHotspot, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotLei, LeiHotspot, -1, eHotspotAdultsOnly);
    RegisterFlowerBeds(hotspots, std::make_integer_sequence<int32_t, 10>{});
    Reset();
}

// Forgets the lei in the making only. Leis already hung are counted by the puzzle's steps, not
// here, so Load can call this without losing them.
void CPuzzleDecorateTree::Reset() {
    RenewTribeState<DecorateTribeState>(*this);
}

void CPuzzleDecorateTree::LoadGraphics() {
    carried_.Take(eImage_Carrying);
}

// Steps come from the scripts' puzzle checks: 0 from StartingLei, 1 and 2 from RepairingBraid, 3
// from PickingFlowerForLei, 4 from HangingLei and 5 from TakingFlowerToLab. Renumbering one means
// changing its script as well.
void CPuzzleDecorateTree::VillagerCheck(CVillager& v, int32_t step) {
    switch (step) {
    case 0:
        leiStarted_ = 1;
        braidRepaired_ = 0;
        flowers_ = 0;
        break;
    case 1:
        if (GetPuzzleMakingCloth().GetCloth() <= 0) {
            // The rest of the repair script must go before the refusal; otherwise its step 2 would
            // still come and mark the braid as repaired without any cloth.
            v.ClearActions();
            Refuse(v, eSayNeedCloth);
        } else {
            GetPuzzleMakingCloth().UseCloth(1);
        }
        break;
    case 2:
        braidRepaired_ = 1;
        break;
    case 3:
        // Two pickers in flight can both arrive: the lei is hung from the sixth flower on.
        ++flowers_;
        if (flowers_ >= kLeiFlowers) v.StartBehavior(eBehaviorHangingLei, nullptr);
        break;
    case 4:
        leiStarted_ = 0;
        break;
    case 5:
        AdjustTechPoints(kFlowerTechPoints);
        break;
    default:
        break;
    }
}

// Queued by HangingLei at the tree, so each hung lei takes one of the three steps.
void CPuzzleDecorateTree::VillagerAction(CVillager&, int32_t) {
    AdvancePuzzle(ePuzzleDecorateTree);
}

void CPuzzleDecorateTree::QueueDraws() {
    AddToDrawQueue(6, ePuzzleDecorateTree + 65536, 3, 1258);
}

void CPuzzleDecorateTree::DrawEntry(int32_t) {
    // One braid lies in the crates for each lei still to be hung, less the one in use: with 3
    // steps left and a lei begun, 2 are drawn. The clamp keeps the loop within the three positions
    // of kCrateBraids.
    int32_t braids = std::clamp(GetPuzzleStepsLeft(ePuzzleDecorateTree), 0, 3);
    if (braids > 0 && (leiStarted_ || GetVillagerManager().AnyInBehavior(eBehaviorRefusing) ||
                       GetVillagerManager().AnyInBehavior(eBehaviorGatheringHerbs)))
        --braids;
    for (int32_t i = 0; i < braids; ++i)
        DrawFrameAtWorldPosition(carried_, kCrateBraids[i].x, kCrateBraids[i].y, kCrateBraidFrame,
                                 1.0f);
    if (!leiStarted_) return;
    if (CImageBank* bank = GetImageBank())
        DrawAtWorldPosition(
            bank->GetImage(braidRepaired_ ? eImage_LeiRopeRepaired : eImage_LeiRopeMotheaten),
            kLeiPoint.x, kLeiPoint.y, 1.0f);
    // The count can pass six when two pickers were on their way, so it is cut to the number of
    // offsets. Flower 4, for instance, lands at 1346 + 68 = 1414, 1177 - 13 = 1164, with the
    // second of the three flower frames.
    const int32_t shown = std::clamp(flowers_, 0, kLeiFlowers);
    for (int32_t i = 0; i < shown; ++i)
        DrawFrameAtWorldPosition(carried_, kLeiPoint.x + kLeiFlowerOffsets[i].x,
                                 kLeiPoint.y + kLeiFlowerOffsets[i].y, eItemFirstLeiFlower + i % 3,
                                 1.0f);
}

void CPuzzleDecorateTree::OnComplete() {
    GetPuzzleFire().BurstSmoke();
    GetVillagerManager().AllCelebrate(kCelebrateDecorated);
    PlayEndingIfTreeHealed(ePuzzleDecorateTree);
    QueueTip(eTipPuzzleTreeDecorated, eSceneIsland, true);
}

CPuzzleHonorTree& GetPuzzleHonorTree() {
    return g_honour;
}

CPuzzleDecorateTree& GetPuzzleDecorateTree() {
    return g_decorate;
}

std::string CPuzzleDecorateTree::Dump() const {
    mwkDump d;
    d.Field("leiStarted", leiStarted_).Field("braidRepaired", braidRepaired_);
    d.Field("flowers", flowers_).Field("carried", carried_.GetId());
    return d.Text();
}
