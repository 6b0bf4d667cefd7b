// Stand-in until the trophies are built: the saved block is kept as raw bytes, so a load then a
// save gives the same bytes; progress is not counted.
#include "progression/trophies.h"

#include <cstring>

namespace {
constexpr int kBlockSize = 948;
uint8_t gBlock[kBlockSize];
} // namespace

void ResetAchievements() {
    std::memset(gBlock, 0, sizeof(gBlock));
}
bool LoadAchievements(const uint8_t* block) {
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SaveAchievements(uint8_t* block) {
    std::memcpy(block, gBlock, kBlockSize);
    return true;
}
void AddAchievementProgress(int, int) {}
