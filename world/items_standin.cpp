// Stand-in until items and collectibles are built.
#include "world/items.h"

#include "game/standin_trace.h"

void LoadCollectibleImages() {
    StandInTrace("LoadCollectibleImages");
}
void DrawCollectible(int) {}

// The collectibles' block is kept as raw bytes, so a load then a save gives the same bytes.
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
