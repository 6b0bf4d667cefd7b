/*
 * Takes the fishing spot from wrecked piers to a working fishery. Dropping an adult there makes
 * FishingSpotHotspot read the stored stage and start one of three plans: the piers, the nets or
 * fishing. A plan only queues walks, work and results, which the villager carries out afterwards.
 * Work moves debris_, repairs_ and state_ forward, QueueDraws chooses its pictures from the same
 * three fields, and the last repair advances the puzzle's single step. The one global object
 * registers itself, its behaviors and its hotspot as it is constructed, during static
 * initialisation.
 */
#include "progression/fishing.h"

#include <algorithm>
#include <initializer_list>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/work_result_ids.h"
#include "progression/cooking_pot.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/tips.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_traits.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"
#include "world/island_world.h"
#include "world/items.h"

namespace {

constexpr int32_t kWalk = 100;
constexpr int32_t kHotspotParam = 6;
constexpr int32_t kCelebrateFishing = 45;

CPuzzleFishing g_fishing;

// A random point of a pier's walk: a corner and the size of its box.
struct PierBox {
    int32_t x, y, width, height;
};
constexpr PierBox kSouthPier[3] = {
    {1618, 1527, 30, 18}, {1694, 1503, 32, 14}, {1799, 1486, 49, 16}};
constexpr PierBox kNorthPier[2] = {{1638, 1259, 28, 24}, {1771, 1221, 30, 22}};

// Random(n) gives 0 to n - 1, so the far edge is left out: the first south box, 30 wide from 1618,
// yields x from 1618 to 1647. Every call draws a new point, so repeated trips do not follow one
// line.
void WalkIntoPierBox(CActionQueue& q, const PierBox& box) {
    const int32_t x = box.x + Random(box.width);
    const int32_t y = box.y + Random(box.height);
    q.QueueWalkTo(x, y, kWalk, false);
}

// Two pieces of firewood are taken and two put back, one on each side of the second stretch of
// work at the piers; keep the two counts equal when changing the plan. The debris result is queued
// once, so a full run reports it once.
void FixingPiers(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTryFixPiers);
    q.QueueWalkToZone(eSpotRuinedPiers, kWalk, false);
    q.QueueWork(3);
    q.QueueWalkToZone(eSpotDryWood, kWalk, false);
    q.QueueWork(3);
    q.QueueTakeItem(eItemFirewood);
    q.QueueTakeItem(eItemFirewood);
    q.QueueWalkToZone(eSpotRuinedPiers, kWalk, false);
    q.QueueWork(3);
    q.QueueSkillTraining(eSkillBuilding);
    q.QueuePutItemBack();
    q.QueueWorkResult(eWorkPierDebris);
    q.QueueWalkToZone(eSpotRuinedPiers, kWalk, false);
    q.QueueWork(3);
    q.QueuePutItemBack();
    q.QueueWork(3);
    v.BeginActions();
}

void FixingNets(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTryFixNets);
    q.QueueWalkToZone(eSpotRuinedPiers, kWalk, false);
    q.QueueWork(3);
    q.QueueWalkToZone(eSpotClothingHutWork, kWalk, false);
    // The cloth is reported as used at the hut, before the bolt is picked up; the net repair is
    // reported only once the villager is back at the piers.
    q.QueueWorkResult(eWorkUseCloth);
    q.QueueSkillTraining(eSkillBuilding);
    q.QueueWork(3);
    q.QueueTakeItem(eItemClothBolt);
    q.QueueWalkToZone(eSpotRuinedPiers, kWalk, false);
    q.QueueWork(3);
    q.QueueWorkResult(eWorkNetRepair);
    q.QueuePutItemBack();
    v.BeginActions();
}

void Fishing(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTryGetFish);
    const bool south = Random(100) >= 50;
    const PierBox* pier = south ? kSouthPier : kNorthPier;
    const int32_t points = south ? 3 : 2;
    // The boxes are queued in array order, so the villager walks the pier from box 0 to the last
    // one, where the fishing is done.
    for (int32_t i = 0; i < points; ++i)
        WalkIntoPierBox(q, pier[i]);
    q.QueueWork(3);
    q.QueueSkillTraining(eSkillFarming);
    // Read while the plan is being made, before the queued walks are carried out: it tells where
    // the villager stands now, for instance just after a drop, and not where the pier walk will
    // end.
    const mwkPoint feet = v.GetFeetPos();
    if (GetCollisionMap().GetZoneBAt(feet.x, feet.y) == eHotspotFishingSpot &&
        GetCookingPot().NeedsFeastFish()) {
        BehaviorArgument fish;
        fish.value[0] = eItemFish;
        q.QueueStartBehaviorWithArg(eBehaviorBringingFeastExtra, &fish);
    }
    const int32_t pieces = CountOwnedPieces(eItemFirstFishScale);
    const int32_t roll = Random(100);
    int32_t result = eWorkFish;
    // Each fish scale piece owned adds two percent to a base of one: with 3 pieces, rolls 0 to 6
    // of 100 win, which is 7 percent. Without the check on pieces, roll 0 would win a golden fish
    // with no scale at all.
    if (roll < 2 * pieces + 1 && pieces > 0) {
        q.QueueTakeItem(eItemGoldenFish);
        result = eWorkGoldenFish;
    } else {
        q.QueueTakeItem(eItemFish);
        // An ordinary catch is carried back by way of the first box of the same pier; a golden one
        // goes straight to the food bin.
        WalkIntoPierBox(q, pier[0]);
    }
    q.QueueWalkToZone(eSpotFoodBin, kWalk, false);
    q.QueueWork(3);
    q.QueueWorkResult(result);
    q.QueuePutItemBack();
    v.BeginActions();
}

// A drop is always handled, even if the villager only ends up confused. Hovering is handled only
// while the puzzle is open, and any other case returns false. The villager is used without a null
// check in both handled modes.
bool FishingSpotHotspot(int32_t mode, CVillager* v) {
    const bool complete = IsPuzzleComplete(ePuzzleFishingRepaired);
    const int32_t state = g_fishing.GetState();
    if (mode == eHotspotDrop) {
        if (complete) {
            v->physiology.SetAssignedJob(eJobFishing);
            v->StartBehavior(eBehaviorFishing, nullptr);
        } else if (state <= 1) {
            v->physiology.SetAssignedJob(eJobFishingPiers);
            v->StartBehavior(eBehaviorFixingPiers, nullptr);
        } else if (IsPuzzleComplete(ePuzzleClothingHut)) {
            v->StartBehavior(eBehaviorFixingNets, nullptr);
        } else {
            hotspot::Confuse(*v, eSayNeedCloth);
        }
        return true;
    }
    if (mode == eHotspotHover && !complete) {
        hotspot::HoverName(*v, state <= 1 ? eSayItLooksUnsafe : eSayNumCuttingTool);
        return true;
    }
    return false;
}

struct Placed {
    int32_t x, y;
};

// The pieces' pictures are asked of the bank when drawn, so a bank freed since is no matter.
constexpr ImageId kFishingPictures[] = {eImage_Scaffolding,
                                        eImage_UpperNetInProgress,
                                        ImageId(eImage_UpperNetInProgress + 1),
                                        ImageId(eImage_UpperNetInProgress + 2),
                                        ImageId(eImage_UpperNetInProgress + 3),
                                        eImage_Fishpile1,
                                        eImage_GoldFishPile};

mwkFrameStrip* Sheet(ImageId id) {
    CImageBank* bank = GetImageBank();
    return bank ? bank->FindImageSheet(id) : nullptr;
}

mwkFrameStrip* Net(int32_t i) {
    return Sheet(static_cast<ImageId>(eImage_UpperNetInProgress + i));
}

mwkFrameStrip* HoleSheet(int32_t i) {
    return Sheet(static_cast<ImageId>(eImage_NorthPierHoleEast + i));
}

void DrawAt(mwkFrameStrip* picture, std::initializer_list<Placed> points) {
    for (const Placed& p : points)
        DrawFrameAtWorldPosition(picture, p.x, p.y, 0, 1.0f);
}

} // namespace

// The puzzle is registered with one step, so the single AdvancePuzzle call in Work completes it;
// the six repairs are counted in repairs_ and not as puzzle steps.
CPuzzleFishing::CPuzzleFishing() {
    RegisterPuzzle(this, ePuzzleFishingRepaired, 1);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorFixingPiers, FixingPiers);
    behaviors.RegisterBehavior(eBehaviorFixingNets, FixingNets);
    behaviors.RegisterBehavior(eBehaviorFishing, Fishing);
    GetHotspotTable().RegisterHotspot(eHotspotFishingSpot, FishingSpotHotspot, kHotspotParam,
                                      eHotspotAdultsOnly);
    Reset();
}

void CPuzzleFishing::Reset() {
    RenewTribeState<FishingTribeState>(*this);
}

void CPuzzleFishing::LoadGraphics() {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    for (ImageId id : kFishingPictures)
        bank->GetImageSheet(id);
    // The hole sheets have ten consecutive ids, and QueueDraws uses each offset from 0 to 9 once;
    // another hole picture needs this count raised too.
    for (int32_t i = 0; i < 10; ++i)
        bank->GetImageSheet(static_cast<ImageId>(eImage_NorthPierHoleEast + i));
}

int32_t CPuzzleFishing::Load(const uint8_t* data) {
    return LoadByLayout(PuzzleObjectLayouts::kFishing, *this, data);
}

int32_t CPuzzleFishing::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kFishing, *this, out, room);
}

// Debris goes from 100 in steps of 20: 80 and 60 leave the state at 0, 40 and 20 make it 1, and
// the fifth call reaches 0 and state 2. Mending then keeps state 2 for two repairs, sets 3 from
// the third and 4 at the sixth.
void CPuzzleFishing::Work(int32_t kind) {
    if (kind < 2) {
        debris_ -= 20;
        if (debris_ <= 0) {
            debris_ = 0;
            state_ = 2;
        } else if (debris_ <= 50) {
            state_ = 1;
        }
        return;
    }
    ++repairs_;
    // The count is held at kFishingRepairs, so further repairs cannot push the saved value past 6.
    if (repairs_ > kFishingRepairs - 1) {
        repairs_ = kFishingRepairs;
        state_ = 4;
        AdvancePuzzle(ePuzzleFishingRepaired);
    } else if (repairs_ >= 3) {
        state_ = 3;
    }
}

void CPuzzleFishing::QueueDraws() {
    if (state_ == 1) DrawAt(Sheet(eImage_Scaffolding), {{1577, 1183}, {1622, 1439}});
    // State 2 covers both cleared piers with no repair yet, which show no scaffolding, and the
    // first two repairs, which do.
    if (state_ == 2 && repairs_ > 0)
        DrawAt(Sheet(eImage_Scaffolding), {{1760, 1236}, {1798, 1517}});
    if (state_ == 3) {
        DrawAt(Sheet(eImage_Scaffolding), {{1760, 1236}, {1798, 1517}, {1760, 1206}, {1798, 1477}});
        DrawAt(Net(0), {{1695, 1097}});
        DrawAt(Net(1), {{1723, 1383}});
    }
    if (state_ == 4) {
        DrawAt(Net(2), {{1695, 1097}});
        DrawAt(Net(3), {{1723, 1383}});
        mwkFrameStrip* pile = Sheet(CountOwnedPieces(eItemFirstFishScale) >= 2 ? eImage_GoldFishPile
                                                                               : eImage_Fishpile1);
        for (const Placed p : {Placed{1771, 1202}, Placed{1809, 1472}})
            DrawSheetCellAtWorldPosition(pile, p.x, p.y, 1, 1, 0.7f, 1.0f);
    }
    // Everything below belongs to the wrecked piers. The scaffolding here appears with the first
    // debris cleared, and two of the holes stay for as long as any debris is left.
    if (state_ > 1) return;
    if (debris_ < 100) DrawAt(Sheet(eImage_Scaffolding), {{1607, 1293}, {1632, 1533}});
    if (debris_ <= 0) return;
    DrawAt(HoleSheet(0), {{1681, 1244}}); // north pier, east
    DrawAt(HoleSheet(2), {{1739, 1484}}); // south pier, east
    // Each further tenth of debris left opens another hole.
    struct Hole {
        int32_t above, picture, x, y;
    };
    constexpr Hole kHoles[] = {{10, 4, 1655, 1259}, {20, 1, 1665, 1488}, {30, 5, 1632, 1232},
                               {40, 3, 1656, 1511}, {50, 6, 1683, 1262}, {60, 8, 1703, 1503},
                               {70, 9, 1713, 1482}, {90, 7, 1625, 1260}};
    // The comparison is strict: at 60 percent the entries 10 to 50 are drawn and the one for 60 is
    // not, which makes seven holes with the two fixed ones. The entry for 90 shows only before any
    // work is done.
    for (const Hole& h : kHoles)
        if (debris_ > h.above) DrawAt(HoleSheet(h.picture), {{h.x, h.y}});
}

void CPuzzleFishing::OnComplete() {
    ApplyProgressToMap();
    GetVillagerManager().AllCelebrate(kCelebrateFishing);
    QueueTip(eTipPuzzleFishingComplete, eSceneIsland, true);
}

CPuzzleFishing& GetPuzzleFishing() {
    return g_fishing;
}

std::string CPuzzleFishing::Dump() const {
    mwkDump d;
    d.Field("state", state_).Field("debris", debris_).Field("repairs", repairs_);
    return d.Text();
}
