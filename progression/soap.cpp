/*
 * Counts the tribe's soap bars and ties that count to the villagers who stack, take and use them.
 * Constructing the global object registers the puzzle, the pond behaviour and the supply hotspot.
 * From then on a dropped villager reaches the hotspot, which starts a behaviour, whose queued
 * steps take a bar and test the pond water. Every change to the count goes through UseSoap,
 * VillagerAction, Load or Reset, and drawing and the status line only read it.
 */
#include "progression/soap.h"

#include <algorithm>
#include <cstdint>

#include "engine/mwk_dump.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/stream.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/draw_queue.h"

namespace {

constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kDrawLayer = 3;
constexpr int32_t kDrawY = 918;
constexpr int32_t kWalk = 100;
constexpr int32_t kHotspotParam = 6;
constexpr int32_t kBarsPerBatch = 3;
constexpr int32_t kBarsShown = 3;
constexpr int32_t kCelebrateSoap = 46;
constexpr int32_t kBranchReadyToWash = 2;
// Compared for equality with GetPondWaterClass, so it must stay that function's highest class.
constexpr int32_t kEnoughWater = 2;
constexpr mwkPoint kFirstBar(389, 888);
// An offset from one bar to the next, not a position.
constexpr mwkPoint kNextBar(10, 5);
constexpr mwkPoint kPondEdge(502, 813);

CPuzzleSoap g_soap;

// The water check is queued after the walk and before the bend. A refusal there clears the steps
// still waiting, so there is no splash and the soap-in-pond state never starts.
void AddingSoapToPond(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayAddingSoapToPond);
    q.QueueWalkToZone(eSpotSoapSupply, kWalk, false);
    q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
    q.QueueBend(4);
    q.QueueTakeItem(eItemSoap);
    q.QueueWalkToXY(kPondEdge.x, kPondEdge.y, kWalk, false);
    q.QueuePuzzleCheck(ePuzzleSoapInvented, 0);
    q.QueueBend(4);
    q.QueuePlaySound(eSound_Splash1, 1.0f, 2);
    q.QueuePutItemBack();
    q.QueueStartWorldState(eTimedStateSoapInPond);
    v.BeginActions();
}

// The villager is used only for a drop or a hover; other modes just show the number of bars. A
// drop with no bars left still answers true, so it counts as handled although nothing starts.
bool SoapSupplyHotspot(int32_t mode, CVillager* v) {
    const bool haveSoap = g_soap.GetBars() >= 1;
    if (mode == eHotspotDrop) {
        if (!haveSoap) return true;
        // While the branch puzzle is at stage 2, the same drop sends the villager to the stump
        // instead of the pond.
        const bool washBranch = GetVillagerActionServices().GetBranchStage() == kBranchReadyToWash;
        v->StartBehavior(washBranch ? eBehaviorCleaningStump : eBehaviorAddingSoapToPond, nullptr);
        return true;
    }
    if (mode == eHotspotHover) {
        if (!haveSoap) return false;
        hotspot::HoverName(*v, eSaySeesSoapSupply);
        return true;
    }
    GetStatusLine().SetStatusText(eSayNumSoaps, g_soap.GetBars());
    return true;
}

} // namespace

CPuzzleSoap::CPuzzleSoap() {
    RegisterPuzzle(this, ePuzzleSoapInvented, 1);
    GetBehaviorTable().RegisterBehavior(eBehaviorAddingSoapToPond, AddingSoapToPond);
    GetHotspotTable().RegisterHotspot(eHotspotSoapSupply, SoapSupplyHotspot, kHotspotParam,
                                      eHotspotAdultsOnly);
    Reset();
}

int32_t CPuzzleSoap::Load(const uint8_t* data) {
    return LoadByLayout(PuzzleObjectLayouts::kSoap, *this, data);
}

int32_t CPuzzleSoap::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kSoap, *this, out, room);
}

int32_t CPuzzleSoap::UseSoap(int32_t n) {
    // Worked out in 64 bits so that a large n cannot overflow before the floor is applied: 2 bars
    // less 3 gives -1, which becomes 0.
    bars_ = static_cast<int32_t>(std::max<int64_t>(0, int64_t{bars_} - n));
    return bars_;
}

bool CPuzzleSoap::TakeItem(CVillager* villager, int32_t item) {
    if (item != eItemSoap) return false;
    // A villager stacking the pot's batch carries soap that VillagerAction has yet to count, so
    // nothing is taken off. A null villager counts as an ordinary taker and uses one bar.
    if (!villager || villager->behaviorId != eBehaviorStackingSoap) UseSoap(1);
    return true;
}

void CPuzzleSoap::VillagerAction(CVillager&, int32_t) {
    AdvancePuzzle(ePuzzleSoapInvented);
    // The sum is held at INT32_MAX in 64 bits, because overflow of a signed 32-bit sum is
    // undefined.
    bars_ = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{bars_} + kBarsPerBatch));
    AddAchievementProgress(eAchievementKeepClean, 3);
    AddAchievementProgress(eAchievementMrClean, 3);
}

// Only argument 0 asks for the water test. It passes when the stream is restored and the water
// class is 2; little water (class 1) is refused like none.
void CPuzzleSoap::VillagerCheck(CVillager& villager, int32_t argument) {
    if (argument != 0) return;
    if (IsPuzzleComplete(ePuzzleStreamRestored) && GetPondWaterClass() == kEnoughWater) return;
    villager.ClearActions();
    hotspot::Refuse(villager, eString_NotEnoughWaterInPond);
}

void CPuzzleSoap::QueueDraws() {
    // The word carries the puzzle in its low 16 bits and the part number above them. Soap has a
    // single part, so DrawEntry ignores the word.
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleSoapInvented + (1 << 16), kDrawLayer, kDrawY);
}

void CPuzzleSoap::DrawEntry(int32_t) {
    CImageBank* bank = GetImageBank();
    mwkImage* image = bank ? bank->GetImage(eImage_Soap) : nullptr;
    if (!image) return;
    // At most three bars are drawn however many are in stock: 5 bars give pictures at (389, 888),
    // (399, 893) and (409, 898).
    const int32_t shown = std::min(bars_, kBarsShown);
    for (int32_t i = 0; i < shown; ++i)
        DrawAtWorldPosition(image, kFirstBar.x + i * kNextBar.x, kFirstBar.y + i * kNextBar.y,
                            1.0f);
}

void CPuzzleSoap::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateSoap);
    QueueTip(eTipPuzzleSoapInvented, eSceneIsland, true);
}

CPuzzleSoap& GetPuzzleSoap() {
    return g_soap;
}

std::string CPuzzleSoap::Dump() const {
    return mwkDump().Field("bars", bars_).Text();
}
