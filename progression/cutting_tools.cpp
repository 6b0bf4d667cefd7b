/*
 * Turns a fish skeleton into a stock of cutting tools and hands them out one by one to other
 * scripts. A villager dropped on the skeleton runs MakingTools, whose last step is a puzzle action
 * that reaches VillagerAction and adds to the stock. A script that needs a tool queues a puzzle
 * check, which reaches VillagerCheck and either takes one or cancels that script. The tool count
 * is the state that making, using, saving and drawing share.
 */
#include "progression/cutting_tools.h"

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

constexpr int32_t kWalk = 100;
constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kDrawLayer = 3;
constexpr int32_t kDrawY = 918;
constexpr int32_t kCelebrateTools = 42;
constexpr int32_t kToolsMade = 3;
// Where the stock lies: two rows of three.
constexpr mwkPoint kToolPoints[kToolsMax] = {{238, 862}, {250, 862}, {262, 862},
                                             {244, 872}, {256, 872}, {268, 872}};

// Built during static initialisation; its constructor registers the puzzle, the behavior and the
// place, so no separate setup call is needed.
CPuzzleCuttingTools g_tools;

void MakingTools(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayHarvestFishBone);
    q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
    q.QueueBend(4);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemFishBone);
    q.QueueCaptionId(eSayTakeToolToFire);
    q.QueueWalkToZone(eSpotFirePit, kWalk, false);
    q.QueueCaptionId(eSayMakingCuttingTool);
    // Asks the fire puzzle before the bone is laid in. If the fire is out, its check clears the
    // queue, and no tools come from this trip.
    q.QueuePuzzleCheck(ePuzzleFireStarted, 0);
    q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
    q.QueueBend(3);
    q.QueueStopSounds();
    q.QueuePutItemBack();
    q.QueueBend(3);
    q.QueueTakeItem(eItemHeatedFishBone);
    q.QueueCaptionId(eSaySharpenTool);
    q.QueueTakeItem(eItemCuttingTool);
    q.QueueWalkToZone(eSpotCuttingTools, kWalk, false);
    q.QueueBend(1);
    q.QueuePutItemBack();
    // Must stay last: the stock grows only when the villager has walked back and put the tool
    // down.
    q.QueuePuzzleAction(ePuzzleCuttingTools, -1);
    v.BeginActions();
}

bool FishSkeletonHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        QueueTip(eTTipStandAloneCuttingToolWait, eSceneIsland, false);
        v->StartBehavior(eBehaviorMakingTools, nullptr);
        return true;
    }
    if (mode == eHotspotHover) {
        hotspot::HoverName(*v, eSaySeesFishbone);
        return true;
    }
    return false;
}

} // namespace

CPuzzleCuttingTools::CPuzzleCuttingTools() {
    RegisterPuzzle(this, ePuzzleCuttingTools, 1);
    GetBehaviorTable().RegisterBehavior(eBehaviorMakingTools, MakingTools);
    GetHotspotTable().RegisterHotspot(eHotspotFishSkeleton, FishSkeletonHotspot, -1,
                                      eHotspotAdultsOnly);
    Reset();
}

int32_t CPuzzleCuttingTools::Load(const uint8_t* data) {
    return LoadByLayout(PuzzleObjectLayouts::kCuttingTools, *this, data);
}

int32_t CPuzzleCuttingTools::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kCuttingTools, *this, out, room);
}

int32_t CPuzzleCuttingTools::UseTools(int32_t n) {
    // The clamp works both ways: 2 tools less 3 leaves 0, and a negative n adds tools up to the
    // maximum.
    tools_ = std::clamp(tools_ - n, 0, kToolsMax);
    return tools_;
}

void CPuzzleCuttingTools::VillagerAction(CVillager&, int32_t) {
    AdvancePuzzle(ePuzzleCuttingTools);
    // Both achievements count all three tools made, even those the limit then discards. With 5 in
    // stock the sum is 8 and is cut to 6, but progress still rises by 3.
    tools_ += kToolsMade;
    AddAchievementProgress(eAchievementJournemanBlacksmith, kToolsMade);
    AddAchievementProgress(eAchievementApprenticeBlacksmith, kToolsMade);
    tools_ = std::min(tools_, kToolsMax);
    QueueTip(eTTipInfo34, eSceneIsland, false);
}

void CPuzzleCuttingTools::VillagerCheck(CVillager& v, int32_t value) {
    // Values other than 0 are ignored and cost no tool.
    if (value != 0) return;
    if (tools_ <= 0) {
        // The queue is cleared before the villager shows confusion, so the remaining cutting steps
        // do not run without a tool.
        v.ClearActions();
        hotspot::Confuse(v, eSayNeedCuttingTool);
        return;
    }
    UseTools(1);
}

void CPuzzleCuttingTools::QueueDraws() {
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleCuttingTools + 65536, kDrawLayer, kDrawY);
}

void CPuzzleCuttingTools::DrawEntry(int32_t) {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    mwkImage* tool = bank->GetImage(eImage_CuttingTool);
    // Clamped again because the count indexes kToolPoints, which has exactly kToolsMax entries.
    const int32_t shown = std::clamp(tools_, 0, kToolsMax);
    for (int32_t i = 0; i < shown; ++i)
        DrawAtWorldPosition(tool, kToolPoints[i].x, kToolPoints[i].y, 1.0f);
}

void CPuzzleCuttingTools::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateTools);
    QueueTip(eTipPuzzleCuttingToolsComplete, eSceneIsland, true);
}

CPuzzleCuttingTools& GetPuzzleCuttingTools() {
    return g_tools;
}

std::string CPuzzleCuttingTools::Dump() const {
    return mwkDump().Field("tools", tools_).Text();
}
