/*
 * Gives the villagers' actions one replaceable set of services: the installed object, or the
 * built-in default while none is installed. The installed object is not owned here and must
 * outlive its use.
 */
#include "villagers/villager_services.h"

#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"

namespace {
constexpr int32_t kBuildings = 7;
constexpr int32_t kWorkZones[kBuildings] = {
    eSpotHut1Work,      eSpotHut2Work,       eSpotHut3Work,     eSpotClothingHutWork,
    eSpotLoveShackWork, eSpotNurseryHutWork, eSpotHospitalWork,
};

CVillagerActionServices gDefault;
CVillagerActionServices* gInstalled = nullptr;
} // namespace

CVillagerActionServices& GetVillagerActionServices() {
    return gInstalled ? *gInstalled : gDefault;
}

void SetVillagerActionServices(CVillagerActionServices* services) {
    gInstalled = services;
}

int32_t CVillagerActionServices::GetBuildingWorkZone(int32_t building) {
    // An index outside 0..6 answers 0 instead of reading beyond the table.
    return building >= 0 && building < kBuildings ? kWorkZones[building] : 0;
}

int32_t CVillagerActionServices::GetBuildingPuzzleId(int32_t building) {
    return ePuzzleHut1 + building;
}
