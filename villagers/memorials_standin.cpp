// Stand-in until the memorial list is built: the block is kept as raw bytes, so a load then a
// save gives the same bytes.
#include "villagers/memorials.h"

#include <cstring>

namespace {
constexpr int kRecordSize = 92;
constexpr int kRecordCount = 500;
constexpr int kAgeAtDeath = 28;
uint8_t gBlock[kRecordSize * kRecordCount];
} // namespace

void ClearMemorials() {
    for (int i = 0; i < kRecordCount; ++i)
        std::memset(gBlock + i * kRecordSize + kAgeAtDeath, 0, 4);
}
bool LoadMemorials(const uint8_t* block) {
    std::memcpy(gBlock, block, sizeof(gBlock));
    return true;
}
bool SaveMemorials(uint8_t* block) {
    std::memcpy(block, gBlock, sizeof(gBlock));
    return true;
}
