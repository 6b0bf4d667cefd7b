/*
 * Runs the butterfly puzzle as a small state machine and supplies the villager behaviours and
 * hotspots that drive it. Update starts a clock once the stream is restored, then turns the stalks
 * green and releases two butterflies. Dropping a villager on the stalks queues the cutting, and
 * VillagerCheck attaches the rider. Dropping that villager on the trunk starts one of two wipes,
 * and the one begun with butterflies near reaches VillagerAction, which advances the puzzle. State
 * and chosen villager are shared through the single global object.
 */
#include "progression/butterflies_puzzle.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/work_result_ids.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/tips.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/creatures.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/island_world.h"

namespace {

using hotspot::HoverName;
using hotspot::ShowStatus;

constexpr int32_t kWalk = 100;
constexpr int32_t kButterflyLayer = 8;
constexpr int32_t kRideSeconds = 180;
constexpr int32_t kCelebrateButterflies = 41;
constexpr int32_t kEndGameStory = 3;
constexpr int32_t kAnimDisco = 15;
constexpr mwkPoint kStalksPoint(44, 1437);
// Where the released butterflies hover before the juice is wiped, and where the flock settles.
constexpr mwkPoint kStalksHover(125, 1500);
constexpr mwkPoint kTreePoint(997, 471);
// Corner of the random box, 50 less than kTreePoint on both axes: an offset of 50 gives 997, 471,
// the tree point itself.
constexpr mwkPoint kTreeSpread(947, 421);

// Constructed during static initialisation, which is when its behaviours and hotspots get
// registered.
CPuzzleButterflies g_butterflies;

// Only queues the steps; they run in this order after BeginActions. The puzzle check comes after
// the tool is put back, so the rider appears together with the sticky caption.
void CuttingStalks(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayToolToCutStalks);
    q.QueueWalkToZone(eSpotCuttingTools, kWalk, false);
    q.QueueBend(2);
    q.QueueWorkResult(eWorkUseCuttingTool);
    q.QueueWork(3);
    q.QueueTakeItem(eItemCuttingTool);
    q.QueueCaptionId(eSayBackToStalksWithTool);
    q.QueueWalkToZone(eSpotStalks, kWalk, false);
    q.QueueCaptionId(eSayTryCutStalks);
    q.QueueWork(3);
    q.QueueBend(1);
    q.QueuePutItemBack();
    q.QueueCaptionId(eString_CoveredWithStickyJuice);
    q.QueuePuzzleCheck(ePuzzleButterfliesRestored, 0);
    q.QueueAnimation(3, kAnimDisco, false, 0.0f);
    q.QueueTwirlCCW(2);
    const int32_t shake = 4 + Random(3);
    q.QueueShakeHead(shake, 2);
    v.BeginActions();
}

// The trunk wipe: three rubs, a scrub and some work, then the juice and its rider come off.
void QueueWipe(CVillager& v, int32_t workSpread) {
    // Leaves the queue open: the caller appends its own ending, including the detaching, and must
    // then call BeginActions.
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_WipingGunkOnTree);
    q.QueueWalkToZone(eSpotBanyanTree, kWalk, false);
    for (int32_t i = 0; i < 3; ++i) {
        q.QueuePosture(1, 15);
        q.QueuePosture(1, 1);
    }
    const int32_t scrub = 3 + Random(3);
    q.QueueScrub(scrub);
    const int32_t work = 3 + Random(workSpread);
    q.QueueWork(work);
}

void WipingWithButterflies(CVillager& v, const BehaviorArgument*) {
    QueueWipe(v, 8);
    v.actions.QueueWorkResult(eWorkDetachAll);
    v.actions.QueuePuzzleAction(ePuzzleButterfliesRestored, -1);
    v.BeginActions();
}

// Same wiping, but no puzzle action is queued. The rider is lost, state_ stays 2 and the stalks
// can be cut again.
void WipingAlone(CVillager& v, const BehaviorArgument*) {
    QueueWipe(v, 5);
    const int32_t shake = 2 + Random(2);
    v.actions.QueueShakeHead(shake, 0);
    v.actions.QueueWorkResult(eWorkDetachAll);
    v.BeginActions();
}

bool StalksHotspot(int32_t mode, CVillager* v) {
    if (IsPuzzleComplete(ePuzzleButterfliesRestored)) return false;
    // State 1 is not green yet although the stream is done, which is what separates the healing
    // texts from the dry ones.
    const bool green = g_butterflies.GetState() == 2;
    const bool streamDone = IsPuzzleComplete(ePuzzleStreamRestored);
    if (mode == eHotspotDrop) {
        if (green) {
            // A villager who already has a rider is accepted but starts nothing, so a second one
            // is not added.
            if (CarriesButterflyEffect(*v)) return true;
            v->StartBehavior(eBehaviorCuttingStalks, nullptr);
            // Update leads the butterflies after this villager; a later drop replaces the earlier
            // choice.
            g_butterflies.SetChosenVillager(v->GetIndex());
        } else {
            ShowStatus(streamDone ? eSayStalksHealing : eSayStalksDry);
        }
    } else if (mode == eHotspotHover) {
        HoverName(*v, green ? eSayHoverBflyStalksGreen : eSayHoverBflyStalksDry);
    } else if (!streamDone) {
        ShowStatus(eSayStalksDry);
    } else {
        ShowStatus(green ? eSayStalksHealed : eSayStalksHealing);
    }
    return true;
}

bool TreeTrunkHotspot(int32_t mode, CVillager* v) {
    if (IsPuzzleComplete(ePuzzleButterfliesRestored)) return false;
    if (mode == eHotspotDrop) {
        // Completion was ruled out above, so false here means the villager has no rider.
        if (!WipeRiderOnTree(*v)) {
            CGameState* game = GetGameState();
            if (game && game->GetProgressStage() > 4)
                GetVillagerActionServices().PlayStory(kEndGameStory);
        }
        return true;
    }
    if (mode == eHotspotHover) {
        HoverName(*v, eSaySeesTreeTrunk);
        return true;
    }
    return false;
}

// Both targets of the flock at one point.
void TargetBoth(int32_t x, int32_t y) {
    CButterflies& flock = GetButterflies();
    flock.SetButterflyTarget(x, y);
    flock.SetButterflySecondTarget(x, y);
}

// The flock gathered at the tree: the second point on it, the group point somewhere around it.
void TargetTree() {
    CButterflies& flock = GetButterflies();
    // This point stays fixed while the other is drawn anew on each call, so repeated calls from
    // Update keep the flock moving around the tree.
    flock.SetButterflySecondTarget(kTreePoint.x, kTreePoint.y);
    const int32_t x = kTreeSpread.x + Random(100);
    const int32_t y = kTreeSpread.y + Random(100);
    flock.SetButterflyTarget(x, y);
}

} // namespace

CPuzzleButterflies::CPuzzleButterflies() {
    RegisterPuzzle(this, ePuzzleButterfliesRestored, 1);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorCuttingStalks, CuttingStalks);
    behaviors.RegisterBehavior(eBehaviorWipingGunkWithButterflies, WipingWithButterflies);
    behaviors.RegisterBehavior(eBehaviorWipingGunk, WipingAlone);
    GetHotspotTable().RegisterHotspot(eHotspotStalks, StalksHotspot, -1, eHotspotAdultsOnly);
    GetHotspotTable().RegisterHotspot(eHotspotTreeTrunk, TreeTrunkHotspot, -1, eHotspotAdultsOnly);
    Reset();
}

void CPuzzleButterflies::Reset() {
    RenewTribeState<ButterfliesTribeState>(*this);
}

int32_t CPuzzleButterflies::Load(const uint8_t* data) {
    return LoadByLayout(PuzzleObjectLayouts::kButterflies, *this, data);
}

int32_t CPuzzleButterflies::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kButterflies, *this, out, room);
}

// Rebuilds the flock from released_ and state_, clearing it first so that repeated calls do not
// add butterflies.
void CPuzzleButterflies::Refresh() {
    GetButterflies().ResetButterflies();
    if (!released_) return;
    if (state_ == 2) {
        GetButterflies().ReleaseButterflies(2);
        TargetBoth(kStalksHover.x, kStalksHover.y);
    } else if (state_ >= 3) {
        GetButterflies().ReleaseButterflies(9);
        TargetTree();
    }
}

void CPuzzleButterflies::Update() {
    if (released_) {
        // Tested before the chosen villager, so a finished puzzle keeps the flock at the tree.
        // State 4 is set here, on the first update after completion.
        if (IsPuzzleComplete(ePuzzleButterfliesRestored)) {
            TargetTree();
            state_ = 4;
            return;
        }
        // The butterflies follow while the villager is active, still has the rider and has one of
        // them near. If any of these fails, they are sent back to hover at the stalks.
        CVillager* v = chosen_ >= 0 ? GetVillagerManager().GetVillager(chosen_) : nullptr;
        if (v && v->IsActive() && CarriesButterflyEffect(*v) &&
            GetButterflies().AnyButterflyNear(v->GetX(), v->GetY())) {
            TargetBoth(v->GetX() + 30, v->GetY());
            return;
        }
        TargetBoth(kStalksHover.x, kStalksHover.y);
        return;
    }
    if (state_ == 0) {
        if (IsPuzzleComplete(ePuzzleStreamRestored)) {
            stamp_ = GetElapsedRealSeconds();
            state_ = 1;
        }
    } else if (state_ == 1) {
        // Real seconds, so a game left closed for longer lets them out at the first update.
        const int64_t waited = static_cast<int64_t>(GetElapsedRealSeconds()) - stamp_;
        // The wait must be exceeded: with a stamp of 1000, second 15400 still waits and 15401
        // releases. The 64-bit subtraction cannot overflow, and a clock set back gives a negative
        // wait that simply goes on.
        if (waited > kButterfliesDelay) {
            // Both fields change together because Refresh needs both to bring the two butterflies
            // back.
            released_ = 1;
            state_ = 2;
            GetButterflies().ReleaseButterflies(2);
            TargetBoth(kStalksHover.x, kStalksHover.y);
        }
    }
}

void CPuzzleButterflies::QueueDraws() {
    // The green picture also stays after completion; before state 2 nothing is drawn here.
    if (state_ < 2) return;
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    DrawAtWorldPosition(bank->GetImage(eImage_StalksGreen), kStalksPoint.x, kStalksPoint.y, 1.0f);
}

void CPuzzleButterflies::VillagerCheck(CVillager& v, int32_t status) {
    if (status != 0) return;
    const int32_t slot = SpawnEffect(eEffectAlgae, v.GetX(), v.GetY(), 0, true, eEffectMotionRise,
                                     kButterflyLayer, false);
    // No free effect means no rider, and the villager has to cut the stalks again.
    if (slot < 0) return;
    const mwkPoint feet = v.GetFeetPos();
    // The offset is relative to the villager: feet 20 to the right of its x give 20 - 22 = -2. If
    // attaching fails, the effect is removed, as nothing would carry it.
    if (!v.AttachAnchored(&GetEffectManager(), slot, feet.x - v.GetX() - 22, -22, kRideSeconds))
        RemoveEffect(slot);
}

void CPuzzleButterflies::VillagerAction(CVillager&, int32_t) {
    // Set before advancing, so that the Refresh in OnComplete releases nine butterflies instead of
    // two.
    state_ = 3;
    AdvancePuzzle(ePuzzleButterfliesRestored);
}

void CPuzzleButterflies::OnComplete() {
    ApplyProgressToMap();
    Refresh();
    chosen_ = -1;
    GetVillagerManager().AllCelebrate(kCelebrateButterflies);
    QueueTip(eTipPuzzleButterfliesRestored, eSceneIsland, true);
}

CPuzzleButterflies& GetPuzzleButterflies() {
    return g_butterflies;
}

bool WipeRiderOnTree(CVillager& v) {
    if (IsPuzzleComplete(ePuzzleButterfliesRestored) || !CarriesButterflyEffect(v)) return false;
    // Nearness is judged at the moment of the drop and decides the outcome; butterflies arriving
    // during the wipe do not change it.
    const bool near = GetButterflies().AnyButterflyNear(v.GetX(), v.GetY());
    v.StartBehavior(near ? eBehaviorWipingGunkWithButterflies : eBehaviorWipingGunk, nullptr);
    return true;
}

bool CarriesButterflyEffect(const CVillager& v) {
    // The set is compared first because an entry number means an effect only within the effect
    // manager.
    for (int32_t i = 0; i < v.attachmentCount; ++i)
        if (v.attachments[i].set == &GetEffectManager() &&
            GetEffectType(v.attachments[i].entry) == eEffectAlgae)
            return true;
    return false;
}

std::string CPuzzleButterflies::Dump() const {
    mwkDump d;
    d.Field("state", state_).Field("stamp", stamp_).Field("released", released_);
    d.Field("chosen", chosen_);
    return d.Text();
}
