// Stand-in until the tips are built: the saved block is kept as raw bytes, so a load then a save
// gives the same bytes; queued tips are never shown, and a tip counts as shown only when marked.
#include "progression/tips.h"

#include <cstring>

#include "engine/mwk_saved_file.h"
#include "ids/tip_ids.h"

namespace {
constexpr int kRecordCount = eTipCount;
constexpr int kRecordSize = 32;
constexpr int kShown = 0;
constexpr int kArrowInWorld = 20;
constexpr int kCurrentInstruction = kRecordCount * kRecordSize;
constexpr int kBlockSize = kCurrentInstruction + 4;
uint8_t gBlock[kBlockSize];

bool IsFlag(uint8_t byte) {
    return byte == 0 || byte == 1;
}
} // namespace

void ResetTips() {
    std::memset(gBlock, 0, sizeof(gBlock));
    mwkPutI32(gBlock + kCurrentInstruction, -1);
}
bool LoadTips(const uint8_t* block) {
    if (!CheckTips(block)) return false;
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SaveTips(uint8_t* block) {
    std::memcpy(block, gBlock, kBlockSize);
    return true;
}
bool CheckTips(const uint8_t* block) {
    for (int i = 0; i < kRecordCount; ++i) {
        const uint8_t* record = block + i * kRecordSize;
        if (!IsFlag(record[kShown]) || !IsFlag(record[kArrowInWorld])) return false;
    }
    const int32_t current = mwkGetI32(block + kCurrentInstruction);
    return current == -1 || (current >= eFirstTip && current <= eLastTip);
}
int QueueTip(int, int, bool) {
    return 0;
}
bool IsTipShown(int tipId) {
    return tipId >= eFirstTip && tipId <= eLastTip &&
           gBlock[(tipId - eFirstTip) * kRecordSize + kShown] != 0;
}
void MarkTipShown(int tipId) {
    if (tipId >= eFirstTip && tipId <= eLastTip)
        gBlock[(tipId - eFirstTip) * kRecordSize + kShown] = 1;
}
void SkipTutorialTips(bool) {}
bool IsTipShowing() {
    return false;
}
int ShowQueuedTips(int, mwkScene*) {
    return -1;
}
int GetCurrentInstructionTip() {
    return -1;
}
void ReplayTutorialInstruction() {}
