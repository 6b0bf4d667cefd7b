/*
 * Holds one static buffer, all zero until a load and again after a reset; a caller's block must
 * have the full 368 bytes.
 */
#include "game/collectibles_standin.h"

#include <cstring>

namespace {
constexpr int kBlockSize = 368;
uint8_t gBlock[kBlockSize];
} // namespace

void ResetCollectibles() {
    std::memset(gBlock, 0, sizeof(gBlock));
}
bool LoadCollectibles(const uint8_t* block) {
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SaveCollectibles(uint8_t* block) {
    std::memcpy(block, gBlock, kBlockSize);
    return true;
}
