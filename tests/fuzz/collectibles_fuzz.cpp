// The collectibles' saved block from outside: the check, the load, then a save, a count of the
// collections and a few random finds over whatever was taken. A block the check refuses must
// fail the load as well; one it takes must save back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/mwk_random.h"
#include "ids/item_ids.h"
#include "world/collectibles_layout.h"
#include "world/items.h"

namespace {
constexpr size_t kBlockSize = kCollectiblesBlockSize;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t block[kBlockSize] = {};
    std::memcpy(block, data, size < kBlockSize ? size : kBlockSize);
    // The reset scans the whole island for its regions: once is enough, as the load below
    // replaces the counts and the regions.
    static const bool reset = (ResetCollectibles(), true);
    (void)reset;
    const bool checked = CheckCollectibles(block);
    const bool loaded = LoadCollectibles(block);
    if (checked != loaded) std::abort();
    if (!loaded) return 0;
    uint8_t saved[kBlockSize];
    std::memcpy(saved, block, kBlockSize);
    SaveCollectibles(saved);
    if (std::memcmp(saved, block, kBlockSize) != 0) std::abort();
    for (int32_t first : kCollectionFirstPieces)
        (void)IsCollectionComplete(first);
    SeedRandom(size);
    for (int i = 0; i < 20; ++i)
        SpawnCollectible();
    PlaceRareCollectible(false);
    for (int i = 0; i < kGroundItemCount; ++i)
        (void)GetOwnedCount(GetGroundItem(i)->item);
    QueueCollectibleDraws();
    return 0;
}
