/*
 * Holds up to three ingredients between the herb gatherers and the cook, and watches over the
 * stew. PutDownItem fills places and advances the puzzle, TakeItem empties them again for a cook
 * and records who that is, and Update empties the pot when the stew timer is due or the recorded
 * cook stops early. Both cases, and loading a game, go through ClearPotKeepingIngredients, which
 * keeps the items and brings the puzzle's steps back in line with them.
 */
#include "progression/ingredient_table.h"

#include <algorithm>

#include "engine/mwk_dump.h"
#include "engine/mwk_image.h"
#include "engine/mwk_saved_file.h"
#include "game/image_bank.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "progression/cooking_pot.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"

namespace {

constexpr int32_t kDrawLayer = 4;
constexpr int32_t kWalk = 100;

CPuzzleAlchemyTable g_table;

uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

bool InTableZone(const CVillager& villager) {
    const mwkPoint feet = villager.GetFeetPos();
    return GetCollisionMap().GetZoneAAt(feet.x, feet.y) == eSpotIngredientTable;
}

} // namespace

// Built during static initialisation: the fields start as a reset leaves them.
CPuzzleAlchemyTable::CPuzzleAlchemyTable() {
    RegisterPuzzle(this, ePuzzleAlchemyTable, kTablePlaces);
}

void CPuzzleAlchemyTable::Reset() {
    RenewTribeState<TableTribeState>(*this);
}

void CPuzzleAlchemyTable::LoadGraphics() {
    sheet_.Take(eImage_Carrying);
}

int32_t CPuzzleAlchemyTable::Load(const uint8_t*) {
    ClearPotKeepingIngredients();
    return kTableSaveSize;
}

// The table's byte is kept as the buffer holds it.
int32_t CPuzzleAlchemyTable::Save(uint8_t*, int32_t room) {
    return room > 0 ? kTableSaveSize : 0;
}

void CPuzzleAlchemyTable::QueueDraws() {
    // The word carries the puzzle's number in its low 16 bits and 1 above them. DrawEntry ignores
    // it, as the table has only one entry to draw.
    AddToDrawQueue(eDrawPuzzle, ePuzzleAlchemyTable + 1 * 65536, kDrawLayer, 0);
}

void CPuzzleAlchemyTable::DrawEntry(int32_t) {
    if (!sheet_) return;
    // An item's number is also its frame in the sheet, so empty places (-1) and numbers beyond the
    // last frame are skipped.
    const int32_t frames = sheet_->GetColumns() * sheet_->GetRows();
    for (int32_t i = 0; i < kTablePlaces; ++i) {
        const int32_t item = items_[i];
        if (item < 0 || item >= frames) continue;
        DrawFrameAtWorldPosition(sheet_, kTablePlacePoints[i].x, kTablePlacePoints[i].y, item,
                                 1.0f);
    }
}

void CPuzzleAlchemyTable::Update() {
    if (stewTimer_ != 0 && Now() >= stewTimer_) ClearPotKeepingIngredients();
    CVillagerManager& manager = GetVillagerManager();
    // The cook recorded by TakeItem is left alone while still cooking. Once the behavior changes,
    // a completed pot means the work is done and the cook is just forgotten.
    if (!manager.IsSlotActive(cook_)) return;
    if (manager.GetVillager(cook_)->behaviorId == eBehaviorCooking) return;
    if (IsPuzzleComplete(ePuzzleCookingPot))
        cook_ = -1;
    else
        ClearPotKeepingIngredients(); // the cook gave up half-way
}

bool CPuzzleAlchemyTable::TakeItem(CVillager* villager, int32_t item) {
    if (!villager) return false;
    if (villager->behaviorId == eBehaviorCooking) {
        // Only the first match is taken: from 31, 31, 33 a cook asking for 31 leaves -1, 31, 33.
        // The puzzle's steps are not taken back here.
        for (int32_t& place : items_) {
            if (place != item) continue;
            place = -1;
            count_ = std::max(0, count_ - 1);
            cook_ = villager->GetIndex();
            return true;
        }
        return false;
    }
    if (villager->behaviorId == eBehaviorGatheringHerbs) {
        // The herb is not on the table yet. It is put down at the end of the queued walk, and
        // PutDownItem then finds it a place.
        villager->actions.QueueWalkToZone(eSpotIngredientTable, kWalk, false);
        villager->actions.QueuePutItemBack();
        return true;
    }
    return false;
}

void CPuzzleAlchemyTable::PutDownItem(CVillager& villager, int32_t item) {
    if (villager.behaviorId == eBehaviorCooking || count_ >= kTablePlaces || !InTableZone(villager))
        return;
    if (villager.behaviorId == eBehaviorCuttingPulpyVines) {
        // Vines fill the whole table, whatever lay on it.
        Reset();
        std::fill(std::begin(items_), std::end(items_), item);
        count_ = kTablePlaces;
        // Asks the puzzle instead of counting to three, because herbs laid earlier may already
        // have taken some of its steps.
        while (!IsPuzzleComplete(ePuzzleAlchemyTable))
            AdvancePuzzle(ePuzzleAlchemyTable);
        return;
    }
    for (int32_t& place : items_) {
        if (place != -1) continue;
        place = item;
        ++count_;
        AdvancePuzzle(ePuzzleAlchemyTable);
        return;
    }
}

int32_t CPuzzleAlchemyTable::GetIngredient(int32_t place) const {
    return place >= 0 && place < kTablePlaces ? items_[place] : -1;
}

bool CPuzzleAlchemyTable::HasActiveCook() const {
    return GetVillagerManager().IsSlotActive(cook_);
}

CVillager* CPuzzleAlchemyTable::GetCook() const {
    return cook_ >= 0 && cook_ < kVillagerSlots ? GetVillagerManager().GetVillager(cook_) : nullptr;
}

void CPuzzleAlchemyTable::StartStewTimer() {
    stewTimer_ = Now() + kStewSeconds;
}

int32_t CPuzzleAlchemyTable::GetStewSecondsLeft() const {
    // Subtracting in 64 bits keeps an overdue timer negative: due at 1000 and read at 1010 gives
    // -10 and so 0, where unsigned 32-bit arithmetic would wrap to over four billion.
    const int64_t left = int64_t{stewTimer_} - Now();
    return left < 1 || stewTimer_ == 0 ? 0
                                       : static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
}

void CPuzzleAlchemyTable::AdvanceForItems(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        AdvancePuzzle(ePuzzleAlchemyTable);
}

// Items and count are set aside before the reset and put back after the pot is emptied; copying
// them later would risk keeping cleared places. The puzzle then advances once per item, so two
// herbs give two steps. The cook and the stew timer are not carried over.
void CPuzzleAlchemyTable::ClearPotKeepingIngredients() {
    int32_t kept[kTablePlaces];
    std::copy(std::begin(items_), std::end(items_), kept);
    const int32_t count = std::clamp(count_, 0, kTablePlaces);
    ResetPuzzle(ePuzzleAlchemyTable);
    GetCookingPot().Empty();
    std::copy(std::begin(kept), std::end(kept), items_);
    count_ = count;
    AdvanceForItems(count);
}

CPuzzleAlchemyTable& GetIngredientTable() {
    return g_table;
}

std::string CPuzzleAlchemyTable::Dump() const {
    mwkDump d;
    d.Field("stewTimer", stewTimer_).Field("items", items_).Field("count", count_);
    d.Field("cook", cook_).Field("sheet", sheet_.GetId());
    return d.Text();
}
