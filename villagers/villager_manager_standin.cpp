// Stand-in until the villager manager is built: the villager records are kept as raw bytes, so
// a load then a save gives the same bytes; the tutorial's crew has nobody in it.
#include "villagers/villager_manager.h"

#include <cstring>

#include "game/game_state.h"

namespace {

constexpr int kBlockSize = 150 * 260;
uint8_t gBlock[kBlockSize];

class CEmptyCrew final : public CTutorialCrew {
public:
    bool IsActive(int) override { return false; }
    bool IsChild(int) override { return false; }
    bool IsPregnant(int) override { return false; }
    bool IsMale(int) override { return false; }
    void Leave(int) override {}
    void Spawn(int, int, int, int) override {}
};

} // namespace

CVillagerManager& GetVillagerManager() {
    static CVillagerManager manager;
    return manager;
}

void CVillagerManager::LoadImages() {}
void CVillagerManager::Release() {}
void CVillagerManager::DrawVillager(int, float) {}
void CVillagerManager::Init() {
    std::memset(gBlock, 0, sizeof(gBlock));
}
void CVillagerManager::ResetAll() {}
void CVillagerManager::SettleAll() {}

bool SaveAllVillagers() {
    std::memcpy(GetGameState()->payload.villagers, gBlock, kBlockSize);
    return true;
}
bool LoadAllVillagers() {
    std::memcpy(gBlock, GetGameState()->payload.villagers, kBlockSize);
    return true;
}

CTutorialCrew& GetTutorialCrew() {
    static CEmptyCrew crew;
    return crew;
}
