// Stand-in until the villager manager is built: the villager records are kept as raw bytes, so
// a load then a save gives the same bytes.
#include "villagers/villager_manager.h"

#include <cstring>

#include "game/game_state.h"

namespace {

constexpr int kBlockSize = 150 * 260;
uint8_t gBlock[kBlockSize];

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
