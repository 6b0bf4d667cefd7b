// The seven buildings (puzzles 19..25): what the villagers and the island ask of them.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

// Building indexes: 0..2 the housing huts, 3 the clothing hut, 4 the love shack, 5 the nursery,
// 6 the hospital.
constexpr int32_t kBuildingCount = 7;

class CHut {
public:
    explicit CHut(int32_t index) : index_(index) {}
    // 0 built, 1 (250 steps left or fewer), 2 (1600 or fewer), 3, or 4 while still locked.
    int32_t GetHutStage() const;
    // The map spot where villagers work on it.
    int32_t GetWorkZone() const;
    // Where the building stands on the island.
    mwkPoint GetPosition() const;

private:
    int32_t index_;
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
