// Stand-in until items and collectibles are built: the collectibles' block is kept as raw
// bytes, so a load then a save gives the same bytes.
#include "world/items.h"

#include <cstring>

#include "engine/mwk_saved_file.h"
#include "ids/item_ids.h"

namespace {
constexpr int kCounterCount = eItemCount - eItemFirstPiece; // ids 70..120
constexpr int kRegionCapacity = 8;
// The byte offset of the region count, not a number of regions: 51 counters of 4 bytes and 8
// regions of 20 give 204 + 160 = 364, and the block ends at 368.
constexpr int kRegionCount = kCounterCount * 4 + kRegionCapacity * 20;
constexpr int kBlockSize = kRegionCount + 4;
uint8_t gBlock[kBlockSize];
} // namespace

void LoadCollectibleImages() {}
int32_t CollectibleAt(const CVillager*, int32_t, int32_t) {
    return -1;
}
void PlaceRareCollectible(bool) {}
void PlaceFirstCollectible() {}
void DrawCollectible(int) {}

// Zeros pass CheckCollectibles too, so a block saved after a reset loads again.
void ResetCollectibles() {
    std::memset(gBlock, 0, sizeof(gBlock));
}
// The check comes before the copy, so a refused block leaves the kept one as it was.
bool LoadCollectibles(const uint8_t* block) {
    if (!CheckCollectibles(block)) return false;
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SaveCollectibles(uint8_t* block) {
    std::memcpy(block, gBlock, kBlockSize);
    return true;
}
bool CheckCollectibles(const uint8_t* block) {
    for (int i = 0; i < kCounterCount; ++i)
        if (mwkGetI32(block + 4 * i) < 0) return false;
    const int32_t regions = mwkGetI32(block + kRegionCount);
    return regions >= 0 && regions <= kRegionCapacity;
}
bool PickUpItemAt(CVillager&) {
    return false;
}
void QueueCollectibleDraws() {}
void UpdateCollectibles() {}
bool IsCollectionComplete(int32_t) {
    return false;
}
int32_t CountOwnedPieces(int32_t) {
    return 0;
}
int32_t GetOwnedCount(int32_t itemId) {
    // An id without a counter reads as 0, which also keeps the read inside gBlock.
    if (itemId < eItemFirstPiece || itemId >= eItemCount) return 0;
    return mwkGetI32(gBlock + 4 * (itemId - eItemFirstPiece));
}
int32_t CountOwnedPieces(int32_t itemId, bool common, bool uncommon, bool rare) {
    // Four collections of twelve ids; 118..120 have counters but belong to none of them.
    if (itemId < eItemFirstPiece || itemId >= eItemFirstPiece + 48) return 0;
    // Rounds down to the collection's first id: for item 85, 15 / 12 * 12 = 12, so first is 82 and
    // the loop looks at 82..93.
    const int32_t first = eItemFirstPiece + (itemId - eItemFirstPiece) / 12 * 12;
    int32_t n = 0;
    for (int32_t k = 0; k < 12; ++k) {
        const bool chosen = k < 4 ? common : (k < 8 ? uncommon : rare);
        if (chosen && GetOwnedCount(first + k) > 0) ++n;
    }
    return n;
}
bool IsUncommonPiece(int32_t) {
    return false;
}
bool IsRarePiece(int32_t) {
    return false;
}
