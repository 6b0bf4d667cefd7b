// Stand-in until they are built: the saved block is kept as raw bytes, so a load then a save
// gives the same bytes.
#include "progression/tips.h"

#include <cstring>
#include <map>

namespace {
constexpr int kBlockSize = 2980;
uint8_t gBlock[kBlockSize];
std::map<int, int> gQueued;
int gSkipped = -1;
} // namespace

void ResetTips() {
    std::memset(gBlock, 0, sizeof(gBlock));
    gQueued.clear();
    gSkipped = -1;
}
bool LoadTips(const uint8_t* block) {
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SaveTips(uint8_t* block) {
    std::memcpy(block, gBlock, kBlockSize);
    return true;
}
int QueueTip(int tipId, int, bool) {
    ++gQueued[tipId];
    return 0;
}
void SkipTutorialTips(bool all) {
    gSkipped = all ? 1 : 0;
}
int StandInQueuedTipCount(int tipId) {
    auto it = gQueued.find(tipId);
    return it == gQueued.end() ? 0 : it->second;
}
int StandInSkippedTips() {
    return gSkipped;
}
