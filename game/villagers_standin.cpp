/*
 * Villager records pass as one raw block of 39000 bytes between the game state's payload and a
 * private buffer, with no look at their contents.
 */
#include "game/villagers_standin.h"

#include <cstring>

#include "game/game_state.h"

namespace {

constexpr int kBlockSize = 150 * 260;
uint8_t gBlock[kBlockSize];

// Every query answers false, so callers get a real object that reports nobody present.
class CEmptyCrew final : public CTutorialCrew {
public:
    bool IsActive(int) override { return false; }
    bool IsChild(int) override { return false; }
    bool IsPregnant(int) override { return false; }
    bool IsMale(int) override { return false; }
    void Leave(int) override {}
    void Spawn(int, int, int, int) override {}
};
CEmptyCrew gCrew;

} // namespace

bool SaveAllVillagers() {
    std::memcpy(GetGameState()->payload.villagers, gBlock, kBlockSize);
    return true;
}
bool LoadAllVillagers() {
    std::memcpy(gBlock, GetGameState()->payload.villagers, kBlockSize);
    return true;
}

void StandInVillagerManagerInit() {
    // A save after this and before the next load writes zeros into the payload.
    std::memset(gBlock, 0, sizeof(gBlock));
}
void StandInVillagerManagerResetAll() {}
void StandInVillagerManagerSettleAll() {}

CTutorialCrew& GetTutorialCrew() {
    return gCrew;
}
