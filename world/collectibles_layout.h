// The collectibles' saved block (368 bytes), described once: the owned counters of items
// 70..120, the spawn regions and their count.
#pragma once

#include <cstdint>

#include "engine/mwk_record_layout.h"
#include "engine/mwk_types.h"
#include "ids/item_ids.h"
#include "world/collision_map.h"

constexpr int32_t kCollectiblesBlockSize = 368;
constexpr int32_t kOwnedCounterCount = eItemCount - eItemFirstPiece;
constexpr int32_t kSpawnRegionCapacity = 8;
constexpr int32_t kSpawnRegionSize = 20;
// The first piece of each collection, in collection order.
constexpr int32_t kCollectionFirstPieces[] = {eItemFirstFishScale, eItemFirstLabPiece,
                                              eItemFirstMuralPiece, eItemFirstWindFlute};

// Where finds of one collection may be placed.
struct SpawnRegion {
    mwkRect rect;
    int32_t firstPiece = 0;
};

// The collectibles as saved; only the first regionCount regions are in use.
struct CollectiblesRecord {
    int32_t owned[kOwnedCounterCount] = {};
    SpawnRegion regions[kSpawnRegionCapacity];
    int32_t regionCount = 0;
};

namespace collectibles_rules {

// A region that names no collection would place ids past the tables.
struct CollectionStart {
    static constexpr bool HoldsOne(int32_t item) {
        for (int32_t first : kCollectionFirstPieces)
            if (item == first) return true;
        return false;
    }
    static constexpr void BringOne(int32_t&) {}
};

} // namespace collectibles_rules

// Every region lies on the island; others come only from a damaged file.
inline constexpr auto kSpawnRegionLayout = [] {
    using S = SpawnRegion;
    constexpr mwk_record::Range<int32_t> edge{0, kIslandPixels - 1};
    return mwk_record::MakeLayout<S, kSpawnRegionSize>(
        MWK_FIELD(S, 0, rect.left, edge), MWK_FIELD(S, 4, rect.top, edge),
        MWK_FIELD(S, 8, rect.right, edge), MWK_FIELD(S, 12, rect.bottom, edge),
        MWK_FIELD(S, 16, firstPiece, collectibles_rules::CollectionStart{}));
}();
MWK_CHECK_LAYOUT(kSpawnRegionLayout);

// The rules are those the load refuses on; the regions past the count are neither written nor
// checked.
inline constexpr auto kCollectiblesLayout = [] {
    using C = CollectiblesRecord;
    return mwk_record::MakeLayout<C, kCollectiblesBlockSize>(
        MWK_FIELD(C, 0, owned, mwk_record::AtLeast(0)),
        MWK_ROWS(C, 204, regions, kSpawnRegionLayout, regionCount),
        MWK_FIELD(C, 364, regionCount, mwk_record::Range<int32_t>{0, kSpawnRegionCapacity}));
}();
MWK_CHECK_LAYOUT(kCollectiblesLayout);
