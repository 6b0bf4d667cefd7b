/*
 * Keeps the seven buildings: where each stands, how far it is built, what it blocks on the
 * collision map and how it is drawn. Update gives a locked building a random site once its
 * technology allows; until work begins it can be lifted, dragged and dropped, and then villagers'
 * visits advance its puzzle to completion. The steps left live with the puzzle system, while
 * stage_ remembers the stage the work started from. Map stamps follow position_, so they are
 * cleared before it changes and laid again after.
 */
#include "progression/buildings.h"

#include <cmath>

#include "engine/mwk_dump.h"
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "ids/effect_type_ids.h"
#include "ids/image_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/tips.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"
#include "world/emitters.h"

namespace {

constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kNone = -1;
constexpr int32_t kNurseryHut = 5;
constexpr int32_t kHospital = 6;
constexpr int32_t kLoveShack = 4;
constexpr int32_t kClothingHut = 3;
constexpr int32_t kWardZone = eSpotHospitalWard1;
constexpr int32_t kWardFloorZone = eSpotHospitalWard2;
constexpr int32_t kSpiralCells = 65536;
constexpr int32_t kMaxCandidates = 1000;

// place is a world position in pixels; chimney and door are offsets from wherever the building
// stands. The technology must be above levelAbove, so hut 3 with its 2 needs construction level 3.
struct BuildingInfo {
    int32_t image;
    int32_t ownZone;
    int32_t workZone;
    int32_t doorZone;
    int32_t hotspot;
    int32_t workPerVisit;
    mwkPoint place;
    mwkPoint chimney; // x -1: none
    mwkPoint door;
    int32_t outline;
    int32_t outline2; // -1: the first serves for both
    int32_t branch;   // the technology that unlocks it, -1 at once
    int32_t levelAbove;
};

// The row number is the building's index: it fixes the puzzle id and must match constants such as
// kHospital.
constexpr BuildingInfo kInfo[kBuildingCount] = {
    {eImage_HutStates,
     eSpotHut1,
     eSpotHut1Work,
     27,
     eHotspotHut1,
     12,
     {650, 1500},
     {67, 40},
     {138, 157},
     3,
     kNone,
     kNone,
     0},
    {eImage_HutStates,
     eSpotHut2,
     eSpotHut2Work,
     28,
     eHotspotHut2,
     4,
     {925, 1550},
     {67, 40},
     {138, 157},
     3,
     kNone,
     eTechConstruction,
     1},
    {eImage_HutStates,
     eSpotHut3,
     eSpotHut3Work,
     29,
     eHotspotHut3,
     1,
     {930, 1730},
     {67, 40},
     {138, 157},
     3,
     kNone,
     eTechConstruction,
     2},
    {eImage_ClothinghutStates,
     22,
     eSpotClothingHutWork,
     30,
     eHotspotClothingHut,
     12,
     {400, 1600},
     {98, 38},
     {125, 100},
     4,
     kNone,
     eTechScience,
     1},
    {eImage_LoveshackStates,
     23,
     eSpotLoveShackWork,
     31,
     eHotspotLoveShack,
     200,
     {300, 1800},
     {67, 20},
     {119, 107},
     4,
     kNone,
     kNone,
     0},
    {eImage_NurseryhutStates,
     45,
     eSpotNurseryHutWork,
     eSpotNursery,
     eHotspotNursery,
     50,
     {600, 1300},
     {-1, 0},
     {169, 89},
     5,
     4,
     eTechLearning,
     2},
    {eImage_HospitalStates,
     42,
     eSpotHospitalWork,
     eSpotHospitalFootprint,
     eHotspotHospital,
     50,
     {700, 1200},
     {-1, 0},
     {138, 127},
     5,
     4,
     eTechMedicine,
     2},
};

// Where the second outline goes, twice, beside the first.
constexpr mwkPoint kSecondShifts[2] = {{0, 24}, {-16, 16}};

CHut g_buildings[kBuildingCount] = {CHut(0), CHut(1), CHut(2), CHut(3), CHut(4), CHut(5), CHut(6)};

MapCell Pattern(bool blocked, int32_t zoneA, int32_t zoneB) {
    MapCell cell;
    cell.blocked = blocked ? 1 : 0;
    cell.zoneA = zoneA;
    cell.zoneB = zoneB;
    return cell;
}

// The 250 and 1600 are the limits GetHutStage compares with, so the two must change together. A
// stage outside the table counts as all the work left.
int32_t StepsLeftOfStage(int32_t stage) {
    static constexpr int32_t kLeft[] = {0, 250, 1600, kBuildingSteps, kBuildingSteps};
    return stage >= 0 && stage <= eStageLocked ? kLeft[stage] : kBuildingSteps;
}

} // namespace

CHut::CHut(int32_t index) : index_(index) {
    // Registered before Reset, because Reset sets the steps left of this very puzzle.
    RegisterPuzzle(this, GetPuzzleId(), kBuildingSteps);
    Reset();
}

int32_t CHut::GetPuzzleId() const {
    return ePuzzleHut1 + index_;
}
int32_t CHut::GetWorkZone() const {
    return kInfo[index_].workZone;
}
int32_t CHut::GetOwnZone() const {
    return kInfo[index_].ownZone;
}
bool CHut::IsBuilt() const {
    return IsPuzzleComplete(GetPuzzleId());
}
int32_t CHut::GetPercent() const {
    return GetPuzzlePercent(GetPuzzleId());
}

void CHut::Reset() {
    // The renewal comes first so that it cannot overwrite the position and stage set after it.
    RenewTribeState<HutTribeState>(*this);
    position_ = kInfo[index_].place;
    SetHutStage(eStageLocked);
}

void CHut::LoadGraphics() {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    // The bank may have been made anew since the last load: take the pictures and masks again.
    ReleaseGraphics();
    scaffolding_.Take(eImage_Scaffolding);
    sheet_.Take(static_cast<ImageId>(kInfo[index_].image));
    MakeMasks();
}

void CHut::ReleaseGraphics() {
    scaffolding_.LetGo();
    sheet_.LetGo();
    mask_.clear();
    mask2_.clear();
    maskWidth_ = maskHeight_ = 0;
}

void CHut::MakeMasks() {
    // Does nothing when the mask exists or the sheet is missing, so it can be called freely;
    // ReleaseGraphics empties the mask to have it rebuilt.
    if (!mask_.empty() || !sheet_) return;
    maskWidth_ = sheet_->GetFrameWidth() / kMapCellPixels;
    maskHeight_ = sheet_->GetFrameHeight() / kMapCellPixels;
    if (maskWidth_ <= 0 || maskHeight_ <= 0 || maskWidth_ > kMapCellsAcross ||
        maskHeight_ > kMapCellsAcross) {
        maskWidth_ = maskHeight_ = 0;
        return;
    }
    const size_t size = static_cast<size_t>(maskWidth_) * static_cast<size_t>(maskHeight_);
    mask_.assign(size, 0);
    CCollisionMap::BuildFootprint(kInfo[index_].image, kInfo[index_].outline, maskWidth_,
                                  maskHeight_, mask_.data());
    if (kInfo[index_].outline2 >= 0) {
        mask2_.assign(size, 0);
        CCollisionMap::BuildFootprint(kInfo[index_].image, kInfo[index_].outline2, maskWidth_,
                                      maskHeight_, mask2_.data());
    }
}

const uint8_t* CHut::SecondMask() const {
    if (!mask2_.empty()) return mask2_.data();
    return mask_.empty() ? nullptr : mask_.data();
}

bool CHut::Check(const uint8_t* data) const {
    return PuzzleObjectLayouts::kHut.CheckBytes(data);
}

int32_t CHut::Load(const uint8_t* data) {
    if (LoadByLayout(PuzzleObjectLayouts::kHut, *this, data) < 0) return -1;
    // A slot number from before the load no longer counts; at -1 Update adds the smoke again for a
    // finished building.
    smokeEmitter_ = -1;
    StampOnMap();
    return kBuildingSaveSize;
}

int32_t CHut::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kHut, *this, out, room);
}

int32_t CHut::GetStepsAtStart() const {
    return stepsLeftAtStart_ == 0 ? 0 : kBuildingSteps - stepsLeftAtStart_;
}

// The steps left decide; stage_ only tells a locked building from a broken one when more than 1600
// remain. So 250 left is almost done, 251 half built, 1601 broken or locked.
int32_t CHut::GetHutStage() const {
    const int32_t left = GetPuzzleStepsLeft(GetPuzzleId());
    if (left <= 0) return eStageBuilt;
    if (left <= 250) return eStageAlmostDone;
    if (left <= 1600) return eStageHalfBuilt;
    return stage_ == eStageLocked ? eStageLocked : eStageBroken;
}

void CHut::SetHutStage(int32_t stage) {
    stage_ = stage;
    stepsLeftAtStart_ = StepsLeftOfStage(stage);
    SetPuzzleStepsLeft(GetPuzzleId(), stepsLeftAtStart_);
}

bool CHut::IsMovable() const {
    return GetHutStage() == eStageBroken && !workStarted_;
}

bool CHut::CanUnlock() const {
    if (stage_ != eStageLocked) return false;
    const BuildingInfo& info = kInfo[index_];
    return info.branch < 0 || GetTechLevel(info.branch) > info.levelAbove;
}

// The body and both shifted copies of the second outline must fit, so a site also has room for the
// work zone beside it. PickUp has cleared the building's own cells before Drag and Drop ask.
bool CHut::IsSiteFree(int32_t x, int32_t y) const {
    const CCollisionMap& map = GetCollisionMap();
    const uint8_t* first = mask_.empty() ? nullptr : mask_.data();
    if (!map.FootprintFits(x, y, maskWidth_, maskHeight_, first)) return false;
    for (const mwkPoint& s : kSecondShifts)
        if (!map.FootprintFits(x + s.x, y + s.y, maskWidth_, maskHeight_, SecondMask()))
            return false;
    return true;
}

void CHut::StampOnMap() {
    // A locked building has no place on the map. needsStamping_ is not cleared on this path, so a
    // pending request survives until the building is unlocked.
    if (stage_ == eStageLocked) return;
    MakeMasks();
    needsStamping_ = 0;
    CCollisionMap& map = GetCollisionMap();
    const BuildingInfo& info = kInfo[index_];
    // The order matters: the open work zone goes down first, the blocked body over it where they
    // overlap, and then the door cell is opened. The ward comes last because it reads the blocked
    // flags.
    if (SecondMask())
        for (const mwkPoint& s : kSecondShifts)
            map.StampFootprint(position_.x + s.x, position_.y + s.y, maskWidth_, maskHeight_,
                               SecondMask(), Pattern(false, info.workZone, info.hotspot));
    if (!mask_.empty())
        map.StampFootprint(position_.x, position_.y, maskWidth_, maskHeight_, mask_.data(),
                           Pattern(true, info.ownZone, 0));
    if (info.door.x != -1)
        map.SetCellZoneAAt(position_.x + info.door.x, position_.y + info.door.y, info.doorZone,
                           false);
    if (index_ == kHospital) MarkWardZones(true);
}

void CHut::MarkWardZones(bool mark) {
    static constexpr mwkPoint kBeds[] = {{61, 74},  {88, 67},  {116, 59},
                                         {153, 57}, {168, 72}, {183, 90}};
    CCollisionMap& map = GetCollisionMap();
    for (const mwkPoint& p : kBeds) {
        const int32_t x = position_.x + p.x;
        const int32_t y = position_.y + p.y;
        map.SetCellZoneAAt(x, y, mark ? kWardZone : 0, map.IsCellBlockedAt(x, y));
    }
    int32_t row = 0;
    // A slanted grid of 4 rows and 10 columns: each row shifts 4 to the right, each column 2 up.
    // Row 3, column 9 gives x 142 + 12 = 154 and y 106 - 18 = 88.
    for (int32_t y = 82; y < 113; y += 8, ++row) {
        int32_t column = 0;
        for (int32_t x = 70; x < 149; x += 8, ++column) {
            const int32_t cx = position_.x + x + 4 * row;
            const int32_t cy = position_.y + y - 2 * column;
            if (!map.IsCellBlockedAt(cx, cy))
                map.SetCellZoneAAt(cx, cy, mark ? kWardFloorZone : 0, false);
        }
    }
}

// Takes off what StampOnMap laid, at the old position, so it must run before the position changes.
// It does not ask IsMovable itself; callers need to ask IsBuildingMovableAt first.
void CHut::PickUp() {
    lifted_ = 1;
    oldPosition_ = position_;
    // The present site counts as free, so a drop without a drag keeps it and skips the search.
    siteFree_ = 1;
    CCollisionMap& map = GetCollisionMap();
    const BuildingInfo& info = kInfo[index_];
    if (!mask_.empty())
        map.ClearFootprint(position_.x, position_.y, maskWidth_, maskHeight_, mask_.data(),
                           Pattern(true, info.ownZone, 0));
    if (info.door.x != -1)
        map.SetCellZoneAAt(
            position_.x + info.door.x, position_.y + info.door.y, 0,
            map.IsCellBlockedAt(position_.x + info.door.x, position_.y + info.door.y));
    if (SecondMask())
        for (const mwkPoint& s : kSecondShifts)
            map.ClearFootprint(position_.x + s.x, position_.y + s.y, maskWidth_, maskHeight_,
                               SecondMask(), Pattern(false, info.workZone, info.hotspot));
    if (index_ == kHospital) MarkWardZones(false);
}

void CHut::Drag(int32_t dx, int32_t dy) {
    if (!lifted_) return;
    position_.x += dx;
    position_.y += dy;
    siteFree_ = IsSiteFree(position_.x, position_.y) ? 1 : 0;
}

void CHut::Drop() {
    if (!lifted_) return;
    // A free site keeps its exact pixel position; the search below works in whole cells, so a
    // building it moves lands on a cell corner.
    if (!siteFree_) {
        // A square spiral of cells from the building's own: right 1, down 1, left 2, up 2, ...
        int32_t column = position_.x / kMapCellPixels;
        int32_t row = position_.y / kMapCellPixels;
        static constexpr int32_t kDx[4] = {1, 0, -1, 0};
        static constexpr int32_t kDy[4] = {0, 1, 0, -1};
        bool found = false;
        int32_t tried = 0;
        auto tryCell = [&]() {
            if (column < 0 || row < 0 || column >= kMapCellsAcross || row >= kMapCellsAcross)
                return false;
            ++tried;
            return IsSiteFree(column * kMapCellPixels, row * kMapCellPixels);
        };
        found = tryCell();
        // Once the spiral's arms pass the grid on every side no cell inside is left.
        for (int32_t leg = 0; !found && tried < kSpiralCells && leg < 4 * kMapCellsAcross + 8;
             ++leg) {
            // Legs 0 to 5 have the lengths 1, 1, 2, 2, 3, 3, while leg % 4 picks right, down,
            // left, up in turn.
            const int32_t length = leg / 2 + 1;
            for (int32_t i = 0; i < length && !found && tried < kSpiralCells; ++i) {
                column += kDx[leg % 4];
                row += kDy[leg % 4];
                found = tryCell();
            }
        }
        if (found)
            position_ = mwkPoint(column * kMapCellPixels, row * kMapCellPixels);
        else
            position_ = oldPosition_;
        const int32_t cx = position_.x + maskWidth_ / 2;
        const int32_t cy = position_.y + maskHeight_ / 2;
        if (!GetCamera().IsPointInView(cx, cy)) {
            CentreCameraOn(cx, cy);
            GlideCameraTo(cx, cy);
        }
    }
    lifted_ = 0;
    hovered_ = 0;
    // Needed on each path, even back at oldPosition_: PickUp took the stamps off the map.
    StampOnMap();
}

void CHut::UpdateHoverText(int32_t zone) {
    if (zone == GetOwnZone() && IsMovable()) {
        if (!hovered_) hoverPhase_ = 0.0f;
        hovered_ = 1;
        GetStatusLine().SetStatusText(eSayCanMoveHut, -1);
    } else if (hovered_) {
        // Only a building that set the text clears it; the others leave the status line alone.
        GetStatusLine().ClearStatusText();
        hovered_ = 0;
    }
}

void CHut::PlaceAtRandomSite() {
    MakeMasks();
    const int32_t firstRow = 987 / 8;
    const int32_t lastRow = 1988 / 8 - (maskHeight_ + 16) / 8;
    const int32_t firstColumn = 60 / 8;
    const int32_t lastColumn = 1605 / 8 - maskWidth_ / 8;
    // One offset of 0 to 7 pixels each way shifts the whole scan, so the sites vary although only
    // every fourth row and column is tested.
    const int32_t offsetX = Random(8);
    const int32_t offsetY = Random(8);
    std::vector<mwkPoint> candidates;
    for (int32_t row = firstRow; row <= lastRow; row += 4) {
        for (int32_t column = firstColumn; column <= lastColumn; column += 4) {
            // This leaves only the inner loop; later rows stop at their first column as well, so
            // the list never passes 1000.
            if (static_cast<int32_t>(candidates.size()) >= kMaxCandidates) break;
            const int32_t x = column * kMapCellPixels + offsetX;
            const int32_t y = row * kMapCellPixels + offsetY;
            if (IsSiteFree(x, y)) candidates.emplace_back(x, y);
        }
    }
    if (candidates.empty())
        position_ = kInfo[index_].place;
    else
        position_ = candidates[Random(static_cast<int32_t>(candidates.size()))];
    // The stage must leave eStageLocked before the stamping, which returns at once for a locked
    // building. It also makes CanUnlock false, so the next Update does not choose a site again.
    SetHutStage(eStageBroken);
    StampOnMap();
}

void CHut::Update() {
    if (CanUnlock()) PlaceAtRandomSite();
    if (needsStamping_) StampOnMap();
    const BuildingInfo& info = kInfo[index_];
    const bool built = IsBuilt();
    // No second emitter is added while smokeEmitter_ holds a slot; if AddEmitter answers a
    // negative number, the next update tries again.
    if (built && info.chimney.x != -1 && smokeEmitter_ < 0)
        smokeEmitter_ = AddEmitter(position_.x + info.chimney.x, position_.y + info.chimney.y, 20,
                                   eEffectSmokeLight, 0);
    if (!built && smokeEmitter_ >= 0) {
        RemoveEmitter(smokeEmitter_);
        smokeEmitter_ = -1;
    }
    int32_t shown;
    const int32_t p = GetPercent();
    // The picture depends on the stage the work started from. From stage 3, 32 percent shows 0, 33
    // shows 1 and 66 shows 2; from stage 2 it starts at 1 and turns to 2 at 50.
    if (built)
        shown = 3;
    else if (stage_ == 1 || (stage_ == 2 && p >= 50) || (stage_ == 3 && p >= 66))
        shown = 2;
    else if (stage_ == 2 || (stage_ == 3 && p >= 33))
        shown = 1;
    else if (stage_ == 3)
        shown = 0;
    else if (stage_ == eStageLocked)
        shown = -1;
    else
        shown = 3; // stage 0 while the steps say otherwise: the finished picture
    shownStage_ = shown;
}

void CHut::VillagerAction(CVillager& villager, int32_t) {
    const mwkPoint feet = villager.GetFeetPos();
    if (GetCollisionMap().GetZoneAAt(feet.x, feet.y) != GetWorkZone()) return;
    if (IsBuilt()) {
        villager.physiology.SetAssignedJob(eJobNone);
        return;
    }
    // The first visit fixes the stage and the steps left that the work starts from; from here on
    // IsMovable is false.
    if (!workStarted_) {
        stage_ = GetHutStage();
        stepsLeftAtStart_ = GetPuzzleStepsLeft(GetPuzzleId());
        workStarted_ = 1;
    }
    // That is 12 calls a visit for hut 1 and 200 for the love shack. The loop does not stop at
    // completion; IsBuilt is asked once after it, so the celebration follows one time.
    for (int32_t i = 0; i < kInfo[index_].workPerVisit; ++i)
        AdvancePuzzle(GetPuzzleId());
    if (!IsBuilt()) return;
    CVillagerManager& manager = GetVillagerManager();
    switch (index_) {
    case 0:
    case 1:
    case 2:
        manager.AllCelebrate(6 + index_);
        QueueTip(eTipPuzzleHut1Built, eSceneIsland, true);
        break;
    case kClothingHut:
        manager.AllCelebrate(4);
        QueueTip(eTipPuzzleClothingHutBuilt, eSceneIsland, true);
        break;
    case kLoveShack:
        manager.AllCelebrate(9);
        if (!IsTipShown(eTTipInfo38))
            QueueTip(eTTipInfo38, eSceneIsland, false);
        else
            QueueTip(eTipPuzzleLoveShackBuilt, eSceneIsland, true);
        break;
    default:
        break;
    }
    workStarted_ = 0;
    villager.physiology.SetAssignedJob(eJobNone);
}

void CHut::QueueDraws() {
    if (shownStage_ == -1) return;
    const int32_t id = GetPuzzleId();
    const bool built = IsBuilt();
    if (!built && workStarted_) {
        const int32_t p = GetPercent();
        // The word's top byte tells DrawEntry what to draw: adding 65536 leaves it 0, adding
        // 16777216 makes it 1, the two scaffolding pieces. The second piece joins at 50 percent.
        if (p >= 1) AddToDrawQueue(kDrawKindPuzzle, id + 65536, 6, position_.y + 110 + 45);
        if (p >= 50) AddToDrawQueue(kDrawKindPuzzle, id + 16777216, 6, position_.y + 75 + 45);
    }
    const bool low = index_ == kNurseryHut || index_ == kHospital || (!built && shownStage_ < 1);
    // Here the top byte is the picture plus 2: shownStage_ 3 gives 5, and DrawEntry takes the 2
    // off again. That is why -1 returns early: it would give 1 and be drawn as scaffolding.
    AddToDrawQueue(kDrawKindPuzzle, id + (shownStage_ + 2) * 16777216, low ? 3 : 6,
                   position_.y + depthOffset_);
}

void CHut::DrawEntry(int32_t word) {
    const int32_t top = (word >> 24) & 0xFF;
    if (top == 0 || top == 1) {
        const mwkPoint at = top == 0 ? mwkPoint(0, 110) : mwkPoint(88, 75);
        DrawFrameAtWorldPosition(scaffolding_, position_.x + at.x, position_.y + at.y, top, 1.0f);
        return;
    }
    const int32_t frame = top - 2;
    if (lifted_) {
        // Tints are packed red in the low byte: green where it may land, red where not.
        const uint32_t tint = 0xFF000000u | (siteFree_ ? 0x00FF00u : 0x0000FFu);
        // The tinted picture stays at the true position to show the landing place; the full one is
        // drawn 20 pixels up and left of it.
        DrawTintedFrameAtWorldPosition(sheet_, position_.x, position_.y, frame, 0.6f, tint);
        DrawFrameAtWorldPosition(sheet_, position_.x - 20, position_.y - 20, frame, 1.0f);
    } else if (hovered_) {
        DrawFrameAtWorldPosition(sheet_, position_.x, position_.y, frame, 1.0f);
        constexpr float kRadians = 3.14159265f / 180.0f;
        // The sine stays within -1 to 1, so the cosine runs between 1 and about 0.54 and alpha
        // between 0.6 and about 0.32. At 5 degrees a draw the glow repeats every 36 draws.
        const float alpha = 0.6f * std::cos(std::sin(hoverPhase_ * kRadians));
        hoverPhase_ += 5.0f;
        DrawTintedFrameAtWorldPosition(sheet_, position_.x, position_.y, frame, alpha, 0xFFFFFFFFu);
    } else {
        DrawFrameAtWorldPosition(sheet_, position_.x, position_.y, frame, 1.0f);
    }
}

CHut& GetBuilding(int32_t index) {
    // An index out of range answers the first building, so there is a valid reference in every
    // case.
    return g_buildings[index < 0 || index >= kBuildingCount ? 0 : index];
}

int32_t GetBuildingPuzzleId(int32_t index) {
    return ePuzzleHut1 + index;
}

bool IsBuildingMovableAt(int32_t zone) {
    for (CHut& hut : g_buildings)
        if (hut.GetOwnZone() == zone) return hut.IsMovable();
    return false;
}

void PickUpBuildingAt(int32_t zone) {
    for (CHut& hut : g_buildings) {
        if (hut.GetOwnZone() == zone) {
            hut.PickUp();
            return;
        }
    }
}

void DragBuildings(int32_t dx, int32_t dy) {
    // Each building gets the call, and lifted_ lets only a picked-up one move; DropBuildings
    // relies on the same test.
    for (CHut& hut : g_buildings)
        hut.Drag(dx, dy);
}

void DropBuildings() {
    for (CHut& hut : g_buildings)
        hut.Drop();
}

void UpdateBuildingHoverTexts(int32_t zone) {
    for (CHut& hut : g_buildings)
        hut.UpdateHoverText(zone);
}

std::string CHut::Dump() const {
    mwkDump d;
    d.Field("index", index_).Field("depthOffset", depthOffset_).Field("position", position_);
    d.Field("workStarted", workStarted_).Field("stage", stage_);
    d.Field("stepsLeftAtStart", stepsLeftAtStart_).Field("smokeEmitter", smokeEmitter_);
    d.Field("shownStage", shownStage_).Field("lifted", lifted_).Field("hovered", hovered_);
    d.Field("oldPosition", oldPosition_).Field("siteFree", siteFree_);
    d.Field("needsStamping", needsStamping_).Field("scaffolding", scaffolding_.GetId());
    d.Field("sheet", sheet_.GetId()).Bytes("mask", mask_.data(), mask_.size());
    d.Bytes("mask2", mask2_.data(), mask2_.size());
    d.Field("maskWidth", maskWidth_).Field("maskHeight", maskHeight_);
    d.Field("hoverPhase", hoverPhase_);
    return d.Text();
}
