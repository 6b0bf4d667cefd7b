// A trophy's saved record (12 bytes; the trophies' block holds the 79 in id order), described
// once.
#pragma once

#include "engine/mwk_record_layout.h"
#include "progression/trophies.h"

// A load takes whatever the record holds.
inline constexpr auto kAchievementRecordLayout = [] {
    using A = AchievementRecord;
    return mwk_record::MakeLayout<A, kAchievementRecordSize>(
        MWK_FIELD(A, 0, reached), mwk_record::Mark<A, 3>{"padding", 1, 0},
        MWK_FIELD(A, 4, progress), MWK_FIELD(A, 8, timeReached));
}();
MWK_CHECK_LAYOUT(kAchievementRecordLayout);
static_assert(eAchievementCount * kAchievementRecordLayout.kSize == kAchievementBlockSize);
