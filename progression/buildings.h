// The seven buildings (puzzles 19..25): placed on the island when the tribe's technology allows,
// movable while broken and untouched, built up by the villagers' visits.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/mwk_types.h"
#include "game/image_bank.h"
#include "progression/puzzles.h"

class mwkFrameStrip;

// Building indexes: 0..2 the housing huts, 3 the clothing hut, 4 the love shack, 5 the nursery,
// 6 the hospital.
constexpr int32_t kBuildingCount = 7;
constexpr int32_t kBuildingSteps = 2000;
constexpr int32_t kBuildingSaveSize = 28;

enum BuildingStage : int32_t {
    eStageBuilt = 0,
    eStageAlmostDone = 1, // 250 steps left or fewer
    eStageHalfBuilt = 2,  // 1600 or fewer
    eStageBroken = 3,
    eStageLocked = 4, // not on the island yet
};

// What a tribe's game changes of a building. Its place starts as the building's own, which a
// reset sets.
struct HutTribeState {
    int32_t depthOffset_ = 75;
    mwkPoint position_;
    uint8_t workStarted_ = 0;
    int32_t stage_ = eStageLocked;
    int32_t stepsLeftAtStart_ = 0;
    int32_t smokeEmitter_ = -1;
    int32_t shownStage_ = 0;
    uint8_t lifted_ = 0;
    uint8_t hovered_ = 0;
    mwkPoint oldPosition_;
    uint8_t siteFree_ = 0;
    uint8_t needsStamping_ = 1;
    float hoverPhase_ = 0.0f;
};

class CHut : public CPuzzle, private HutTribeState {
public:
    explicit CHut(int32_t index);

    void Reset() override;
    void LoadGraphics() override;
    void ReleaseGraphics() override;
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kBuildingSaveSize; }
    std::string Dump() const override;
    bool Check(const uint8_t* data) const override;
    void DrawEntry(int32_t word) override;
    void QueueDraws() override;
    void Update() override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    int32_t GetStepsAtStart() const override;

    int32_t GetPuzzleId() const;
    // 0 built, 1 (250 steps left or fewer), 2 (1600 or fewer), 3, or 4 while still locked.
    int32_t GetHutStage() const;
    void SetHutStage(int32_t stage);
    bool IsMovable() const;
    void PickUp();
    void Drag(int32_t dx, int32_t dy);
    void Drop();
    mwkPoint GetPosition() const { return position_; }
    void UpdateHoverText(int32_t zone);
    // The map spot where villagers work on it.
    int32_t GetWorkZone() const;
    int32_t GetOwnZone() const;
    bool CanUnlock() const;
    void PlaceAtRandomSite();
    bool IsSiteFree(int32_t x, int32_t y) const;
    void StampOnMap();
    bool IsBuilt() const;
    int32_t GetPercent() const;
    bool IsLifted() const { return lifted_ != 0; }
    bool IsSiteFreeNow() const { return siteFree_ != 0; }
    int32_t GetShownStage() const { return shownStage_; }
    bool HasStarted() const { return workStarted_ != 0; }

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
    void MakeMasks();
    const uint8_t* SecondMask() const;
    void MarkWardZones(bool mark);

    int32_t index_;
    CHeldSheet scaffolding_;
    CHeldSheet sheet_;
    // The footprint, made from the picture.
    std::vector<uint8_t> mask_;
    std::vector<uint8_t> mask2_;
    int32_t maskWidth_ = 0; // cells
    int32_t maskHeight_ = 0;
};

// Index 0..6.
CHut& GetBuilding(int32_t index);
// Index 0..6: its puzzle id 19..25.
int32_t GetBuildingPuzzleId(int32_t index);
// Moving a broken building before work on it starts; zone is a zone A of the map.
bool IsBuildingMovableAt(int32_t zone);
void PickUpBuildingAt(int32_t zone);
void DragBuildings(int32_t dx, int32_t dy);
void DropBuildings();
// The drag hint of the building whose own zone this is; 0 clears a hint that shows.
void UpdateBuildingHoverTexts(int32_t zone);
