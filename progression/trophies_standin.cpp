// Stand-in until they are built: the saved block is kept as raw bytes, so a load then a save
// gives the same bytes.
#include "progression/trophies.h"

#include <cstring>

namespace {
constexpr int kBlockSize = 948;
constexpr int kTrophyCount = 79;
uint8_t gBlock[kBlockSize];
long long gProgress[kTrophyCount];
} // namespace

void ResetAchievements() {
    std::memset(gBlock, 0, sizeof(gBlock));
    std::memset(gProgress, 0, sizeof(gProgress));
}
bool LoadAchievements(const uint8_t* block) {
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SaveAchievements(uint8_t* block) {
    std::memcpy(block, gBlock, kBlockSize);
    return true;
}
void AddAchievementProgress(int achievementId, int amount) {
    if (achievementId >= 0 && achievementId < kTrophyCount) gProgress[achievementId] += amount;
}
long long StandInAchievementProgress(int achievementId) {
    return achievementId >= 0 && achievementId < kTrophyCount ? gProgress[achievementId] : 0;
}
