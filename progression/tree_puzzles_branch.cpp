// The branch pruned and the tree purified, and the ending rule the four tree puzzles share.
#include <algorithm>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/work_result_ids.h"
#include "progression/butterflies_puzzle.h"
#include "progression/cutting_tools.h"
#include "progression/fire.h"
#include "progression/making_cloth.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/stream.h"
#include "progression/tips.h"
#include "progression/tree_puzzles.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/island_world.h"

namespace {

using hotspot::Confuse;
using hotspot::HoverName;
using hotspot::Refuse;

constexpr int32_t kWalk = 100;
constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kEndGameStory = 3;
constexpr int32_t kCelebrateBranch = 59;
constexpr int32_t kCelebratePurified = 60;
// Four minutes, 4 x 60 seconds, handed to AttachAnchored with each sparkle, so the marks of a pure
// mind and of a pure body last equally long.
constexpr int32_t kPureSeconds = 240;
constexpr int32_t kSparkleLayer = 8;

// Both objects are built during static initialisation, and their constructors register puzzles,
// behaviours and hotspots. The tables they register in must therefore work before main begins,
// without leaning on globals of other files whose construction order is not fixed.
CPuzzleBranchPruned g_branch;
CPuzzlePurifyTree g_purify;

// This only fills the villager's queue; the actions run after BeginActions, in the order queued.
// The cloth result is posted at the clothing hut, before the bolt is carried off, and the bound
// result only after the work at the branch, so a script stopped on the way never posts the second.
void BindingBranch(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTryWrapBranch);
    q.QueueWalkToZone(eSpotClothingHutWork, kWalk, false);
    q.QueueWork(3);
    q.QueueWorkResult(eWorkUseCloth);
    q.QueueTakeItem(eItemClothBolt);
    q.QueueWalkToZone(eSpotSickBranch, kWalk, false);
    q.QueueWork(3);
    q.QueueWorkResult(eWorkBranchBound);
    q.QueuePutItemBack();
    v.BeginActions();
}

// The tool goes to the fire pit first and to the branch second. The fire result is queued on
// arrival at the pit, ahead of the work and the bend there, and the cut result comes last. The
// item is put back for the pause between the two parts and taken again for the second walk.
void CuttingBranch(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTryCutBranch);
    q.QueueWalkToZone(eSpotCuttingTools, kWalk, false);
    q.QueueWork(3);
    q.QueueTakeItem(eItemCutBranch);
    q.QueueWalkToZone(eSpotFirePit, kWalk, false);
    q.QueueWorkResult(eWorkFireMustBurn);
    q.QueueWork(3);
    q.QueueBend(2);
    q.QueuePutItemBack();
    q.QueuePosture(5, 0);
    q.QueueTakeItem(eItemCutBranch);
    q.QueueWalkToZone(eSpotSickBranch, kWalk, false);
    q.QueueWork(3);
    q.QueueWorkResult(eWorkBranchCut);
    q.QueuePutItemBack();
    v.BeginActions();
}

// The last of the three branch scripts. Its result stands after the work at the branch, so
// fetching the soap alone changes nothing.
void CleaningStump(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTrySoapRepair);
    q.QueueWalkToZone(eSpotSoapSupply, kWalk, false);
    q.QueueWork(3);
    q.QueueTakeItem(eItemSoap);
    q.QueueWalkToZone(eSpotSickBranch, kWalk, false);
    q.QueueWork(3);
    q.QueueWorkResult(eWorkBranchCleaned);
    q.QueuePutItemBack();
    v.BeginActions();
}

void Bathing(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_GettingCleanInPond);
    // Four walks to the lake with a splash before each but the first: i = 0 queues a walk only, i
    // = 1, 2 and 3 queue sound then walk, which makes three splashes.
    for (int32_t i = 0; i < 4; ++i) {
        if (i > 0) q.QueuePlaySound(eSound_Splash1, 1.0f, 2);
        q.QueueWalkToZone(eSpotLake, kWalk, false);
    }
    q.QueueWalkToXY(502, 813, kWalk, false);
    // Arrives in CPuzzlePurifyTree::VillagerCheck as status 1 and gives the sparkle strips. It is
    // queued last, so a bath broken off earlier leaves the villager without them.
    q.QueuePuzzleCheck(ePuzzlePurifyTree, 1);
    v.BeginActions();
}

void Purifying(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_PurifyingTree);
    q.QueueWalkToZone(eSpotHoleInTree, kWalk, false);
    // Read while the queue is being built, not when the villager reaches the hole. A sparkle that
    // runs out during the walk does not change the outcome, nor does one gained on the way. It
    // also chooses the time spent indoors: 10 when pure of mind, 3 otherwise.
    const bool pureMind = v.HasYellowSparkle();
    q.QueueStayIndoors(pureMind ? 10 : 3);
    if (pureMind) {
        q.QueueTakeItem(eItemCorruption);
        q.QueueWalkToZone(eSpotSickBranch, kWalk, false);
        q.QueuePuzzleCheck(ePuzzleFireStarted, 0);
        q.QueueWalkToZone(eSpotFirePit, kWalk, false);
        q.QueuePutItemBack();
        q.QueuePuzzleCheck(ePuzzleFireStarted, 0);
        // The only step of this script that advances the puzzle, through VillagerAction. It comes
        // after the corruption has been carried by the sick branch to the fire pit and put down.
        q.QueuePuzzleAction(ePuzzlePurifyTree, -1);
    } else {
        BehaviorArgument message;
        message.value[0] = eString_OnlyPureOfMindCanSee;
        message.value[1] = -1;
        q.QueueStartBehaviorWithArg(eBehaviorRefusing, &message);
    }
    v.BeginActions();
}

void Meditating(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_Meditating);
    q.QueueMeditate(120);
    // Status 0 of VillagerCheck, the yellow sparkles. It follows the full meditation of 120, so
    // leaving early earns nothing.
    q.QueuePuzzleCheck(ePuzzlePurifyTree, 0);
    v.BeginActions();
}

// Answers drops only; hovering gets no text. A drop is claimed in every case, even when the puzzle
// is complete and nothing starts. Dendrology below level 2 is turned away before the stage is
// looked at, so the hints about cloth, tool and soap appear only to a tribe able to use them.
bool BranchHotspot(int32_t mode, CVillager* v) {
    if (mode != eHotspotDrop) return false;
    if (IsPuzzleComplete(ePuzzleBranchPruned)) return true;
    if (GetTechLevel(eTechDendrology) < 2) {
        Confuse(*v, eSayNeedDendrology);
        return true;
    }
    switch (g_branch.GetStage()) {
    case 0:
        if (GetPuzzleMakingCloth().GetCloth() > 0) {
            v->StartBehavior(eBehaviorBindingBranch, nullptr);
            GetPuzzleCuttingTools().UseTools(1);
        } else {
            Confuse(*v, eSayNeedCloth);
        }
        break;
    // Stages 1 and 2 start no work from here: the villager is merely told what is lacking.
    // CuttingBranch and CleaningStump are registered behaviours that this hotspot does not start.
    case 1:
        Confuse(*v, eSayNeedCuttingTool);
        break;
    case 2:
        Confuse(*v, eSayNeedSoap);
        break;
    default:
        break;
    }
    return true;
}

// The stream must be restored and the pond's water class must be 2 or more. While either fails,
// BathingPlaceHotspot claims neither drops nor hovers.
bool PondBathable() {
    return IsPuzzleComplete(ePuzzleStreamRestored) && GetPondWaterClass() > 1;
}

bool BathingPlaceHotspot(int32_t mode, CVillager* v) {
    if (!PondBathable()) return false;
    // Soap decides between a bath, which ends in purity of body, and a plain swim. Without soap
    // the hover text is withheld too, though a drop still starts the swim.
    const bool soapy = IsTimedStateActive(eTimedStateSoapInPond);
    if (mode == eHotspotDrop) {
        v->StartBehavior(soapy ? eBehaviorBathing : eBehaviorGoingSwimming, nullptr);
        return true;
    }
    if (mode == eHotspotHover && soapy) {
        HoverName(*v, eString_SeesGoodPlaceForBath);
        return true;
    }
    return false;
}

bool MeditationHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        v->StartBehavior(eBehaviorMeditating, nullptr);
        return true;
    }
    if (mode == eHotspotHover) {
        HoverName(*v, eString_SeesGoodPlaceForMeditation);
        return true;
    }
    return false;
}

// The tests run in order and the first that holds decides: a rider wiped on the tree, the late
// progress stage, the tree already purified (claimed with no reaction), dendrology below 3, then
// purity of body. Purity of mind is not asked here: Purifying tests it, so a villager with strips
// but no yellow sparkle still walks to the hole and is refused there.
bool CorruptedHoleHotspot(int32_t mode, CVillager* v) {
    const bool purified = IsPuzzleComplete(ePuzzlePurifyTree);
    if (mode == eHotspotDrop) {
        if (WipeRiderOnTree(*v)) return true;
        CGameState* game = GetGameState();
        // With no game state the stage counts as 0, so the ending story cannot start from here.
        const int32_t stage = game ? game->GetProgressStage() : 0;
        if (stage >= 5) {
            GetVillagerActionServices().PlayStory(kEndGameStory);
        } else if (purified) {
        } else if (GetTechLevel(eTechDendrology) < 3) {
            Refuse(*v, eString_MustMasterDendrologyToCureTree);
        } else if (v->HasSparkleStrip()) {
            v->StartBehavior(eBehaviorPurifyingTree, nullptr);
        } else {
            Refuse(*v, eString_OnlyPureOfBodyCanEnter);
        }
        return true;
    }
    if (mode == eHotspotHover && !purified) {
        HoverName(*v, eString_SeesCorruptedHoleInTree);
        return true;
    }
    return false;
}

// A looped sparkle on the villager for the purity's four minutes, at an offset from its feet.
void AttachSparkle(CVillager& v, int32_t type, int32_t dx, int32_t dy) {
    const int32_t slot =
        SpawnEffect(type, v.GetX(), v.GetY(), 0, true, eEffectMotionNone, kSparkleLayer, false);
    // A negative slot means no effect was spawned and there is nothing to attach. If attaching
    // fails the effect is removed at once, since a looped sparkle left without its villager would
    // have nothing here to end it.
    if (slot < 0) return;
    if (!v.AttachAnchored(&GetEffectManager(), slot, dx, dy, kPureSeconds)) RemoveEffect(slot);
}

} // namespace

// The puzzle that calls is taken as done without being looked up, so the result does not depend on
// whether its completion is already recorded. One unfinished puzzle among the other three is
// enough to return without a story.
void PlayEndingIfTreeHealed(int32_t completed) {
    for (const int32_t id :
         {ePuzzleBranchPruned, ePuzzleHonorTree, ePuzzlePurifyTree, ePuzzleDecorateTree})
        if (id != completed && !IsPuzzleComplete(id)) return;
    GetVillagerActionServices().PlayStory(kEndGameStory);
}

CPuzzleBranchPruned::CPuzzleBranchPruned() {
    RegisterPuzzle(this, ePuzzleBranchPruned, 1);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorBindingBranch, BindingBranch);
    behaviors.RegisterBehavior(eBehaviorCuttingBranch, CuttingBranch);
    behaviors.RegisterBehavior(eBehaviorCleaningStump, CleaningStump);
    GetHotspotTable().RegisterHotspot(eHotspotBranch, BranchHotspot, 6, eHotspotAdultsOnly);
    // Only the tribe's stage is renewed; the three held sheets are outside BranchTribeState and
    // belong to LoadGraphics.
    Reset();
}

void CPuzzleBranchPruned::LoadGraphics() {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    sickBranch_.Take(eImage_TreeSickbranch);
    wrap_.Take(eImage_BranchWrap);
    sap_.Take(eImage_Blacktreesap);
}

// Load and Save must use the same layout, or the saved stage would be read back from the wrong
// bytes. GetSaveSize promises kBranchSaveSize, 4 bytes, so a new saved field needs both changed
// together.
int32_t CPuzzleBranchPruned::Load(const uint8_t* data) {
    return LoadByLayout(PuzzleObjectLayouts::kBranchPruned, *this, data);
}

int32_t CPuzzleBranchPruned::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kBranchPruned, *this, out, room);
}

// The stage only rises. A later kind may skip earlier ones: from stage 0, kind 1 gives 2, after
// which kind 0 does nothing because 2 is above 0. Kind 2 leads to 3 and then fails its own test,
// so AdvancePuzzle is called once until the stage is reset or loaded. Unknown kinds change
// nothing.
void CPuzzleBranchPruned::AdvanceStage(int32_t kind) {
    if (kind == 0 && stage_ <= 0) {
        stage_ = 1;
    } else if (kind == 1 && stage_ <= 1) {
        stage_ = 2;
    } else if (kind == 2 && stage_ <= 2) {
        stage_ = 3;
        AdvancePuzzle(ePuzzleBranchPruned);
    }
}

// One entry is queued whatever the state of the puzzle; DrawEntry decides what appears, and can
// ignore its word because there is no second entry to tell apart.
void CPuzzleBranchPruned::QueueDraws() {
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleBranchPruned + 65536, 4, 1040);
}

void CPuzzleBranchPruned::DrawEntry(int32_t) {
    if (IsPuzzleComplete(ePuzzleBranchPruned)) return;
    // Until completion, stage 0 shows the sick branch, stage 1 the branch under its wrap, and
    // stage 2 the wrap with three drops of sap.
    if (stage_ < 2) DrawFrameAtWorldPosition(sickBranch_, 1015, 407, 0, 1.0f);
    if (stage_ > 0) DrawFrameAtWorldPosition(wrap_, 1014, 411, 0, 1.0f);
    if (stage_ == 2)
        for (const mwkPoint drop : {mwkPoint(1038, 423), mwkPoint(1039, 429), mwkPoint(1035, 433)})
            DrawSheetCellAtWorldPosition(sap_, drop.x, drop.y, 1, 1, 0.2f, 1.0f);
}

void CPuzzleBranchPruned::OnComplete() {
    ApplyProgressToMap();
    GetVillagerManager().AllCelebrate(kCelebrateBranch);
    PlayEndingIfTreeHealed(ePuzzleBranchPruned);
    // Forced, so an earlier showing of the same tip does not hold it back. The same is done for
    // each of the four tree puzzles.
    QueueTip(eTipPuzzlePruningPuzzle, eSceneIsland, true);
}

CPuzzlePurifyTree::CPuzzlePurifyTree() {
    RegisterPuzzle(this, ePuzzlePurifyTree, 1);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorBathing, Bathing);
    behaviors.RegisterBehavior(eBehaviorPurifyingTree, Purifying);
    behaviors.RegisterBehavior(eBehaviorMeditating, Meditating);
    CHotspotTable& hotspots = GetHotspotTable();
    hotspots.RegisterHotspot(eHotspotBathingPlace, BathingPlaceHotspot, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotMeditationSpot, MeditationHotspot, -1, eHotspotAdultsOnly);
    hotspots.RegisterHotspot(eHotspotCorruptedHole, CorruptedHoleHotspot, -1, eHotspotAdultsOnly);
}

// Reached through the puzzle checks that end Meditating (0) and Bathing (1); any other status does
// nothing. The x offsets start from the feet's distance to the villager's own x, because effects
// are anchored relative to the feet.
void CPuzzlePurifyTree::VillagerCheck(CVillager& v, int32_t status) {
    const int32_t x = v.GetFeetPos().x - v.GetX();
    if (status == 0) {
        // Pure of mind: three yellow sparkles about the head.
        const int32_t x1 = x - 12;
        const int32_t y1 = -22;
        AttachSparkle(v, eEffectYellowSparkle, x1, y1);
        const int32_t x2 = x1 - 15;
        const int32_t y2 = y1 + 6 + Random(6);
        AttachSparkle(v, eEffectYellowSparkle, x2, y2);
        const int32_t y3 = y2 + Random(4);
        AttachSparkle(v, eEffectYellowSparkle, x2 + 30, y3);
    } else if (status == 1) {
        // Pure of body: two columns of three sparkle strips.
        const int32_t left = x - 22;
        int32_t y = 20;
        AttachSparkle(v, eEffectSparkleStrip2, left, y);
        y += 12 - Random(4);
        AttachSparkle(v, eEffectSparkleStrip2, left, y);
        y += Random(4) + 6;
        AttachSparkle(v, eEffectSparkleStrip2, left, y);
        y -= Random(6);
        AttachSparkle(v, eEffectSparkleStrip2, left + 30, y);
        y -= 12 - Random(4);
        AttachSparkle(v, eEffectSparkleStrip2, left + 30, y);
        y -= Random(4) + 6;
        AttachSparkle(v, eEffectSparkleStrip2, left + 30, y);
    }
}

// Queued by Purifying alone in this file, after its tests have passed, so neither villager nor
// argument needs another look.
void CPuzzlePurifyTree::VillagerAction(CVillager&, int32_t) {
    AdvancePuzzle(ePuzzlePurifyTree);
}

void CPuzzlePurifyTree::OnComplete() {
    GetPuzzleFire().BurstSmoke();
    GetVillagerManager().AllCelebrate(kCelebratePurified);
    PlayEndingIfTreeHealed(ePuzzlePurifyTree);
    QueueTip(eTipPuzzlePurifyTree, eSceneIsland, true);
}

CPuzzleBranchPruned& GetPuzzleBranchPruned() {
    return g_branch;
}

CPuzzlePurifyTree& GetPuzzlePurifyTree() {
    return g_purify;
}

std::string CPuzzleBranchPruned::Dump() const {
    mwkDump d;
    d.Field("stage", stage_).Field("sickBranch", sickBranch_.GetId());
    d.Field("wrap", wrap_.GetId()).Field("sap", sap_.GetId());
    return d.Text();
}
