// Stand-in until the buildings are built: every building is still locked.
#include "progression/buildings.h"

#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"

namespace {
constexpr int32_t kStageLocked = 4;
// Indexed by building number, so the order of the spots must match the building indexes.
constexpr int32_t kWorkZones[kBuildingCount] = {
    eSpotHut1Work,      eSpotHut2Work,       eSpotHut3Work,     eSpotClothingHutWork,
    eSpotLoveShackWork, eSpotNurseryHutWork, eSpotHospitalWork,
};
} // namespace

int32_t CHut::GetHutStage() const {
    return kStageLocked;
}
int32_t CHut::GetWorkZone() const {
    return kWorkZones[index_];
}

mwkPoint CHut::GetPosition() const {
    return mwkPoint(0, 0);
}

CHut& GetBuilding(int32_t index) {
    // Built on the first call and returned by reference, so callers share the same seven objects.
    // The index is not checked and must be 0 to 6.
    static CHut buildings[kBuildingCount] = {CHut(0), CHut(1), CHut(2), CHut(3),
                                             CHut(4), CHut(5), CHut(6)};
    return buildings[index];
}
int32_t GetBuildingPuzzleId(int32_t index) {
    // Needs the puzzle ids to be consecutive in building order: index 6 gives ePuzzleHut1 + 6.
    return ePuzzleHut1 + index;
}
bool IsBuildingMovableAt(int32_t) {
    return false;
}
void PickUpBuildingAt(int32_t) {}
void DragBuildings(int32_t, int32_t) {}
void DropBuildings() {}
void UpdateBuildingHoverTexts(int32_t) {}
