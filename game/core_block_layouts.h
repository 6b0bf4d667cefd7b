// The game core's saved blocks, each described once: food and tech points (4 bytes each), the
// statistics (152), the game clock (16) and the technology levels (24).
#pragma once

#include <cstdint>

#include "engine/mwk_record_layout.h"
#include "game/game_clock.h"
#include "game/save_payload.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"

namespace core_block_rules {

// A clock's speed: stopped (0), a speed or a paused speed.
struct ClockScale {
    static bool HoldsOne(int32_t scale) { return scale == 0 || IsValidTimeScale(scale); }
    static void BringOne(int32_t&) {}
};

} // namespace core_block_rules

// The rules are those the loads refuse on.
inline constexpr auto kFoodLayout = [] {
    return mwk_record::MakeLayout<CFood, payload::kFoodSize>(
        MWK_FIELD(CFood, 0, food, mwk_record::AtLeast(0)));
}();
MWK_CHECK_LAYOUT(kFoodLayout);

inline constexpr auto kTechPointsLayout = [] {
    return mwk_record::MakeLayout<CTechPoints, payload::kTechPointsSize>(
        MWK_FIELD(CTechPoints, 0, points, mwk_record::AtLeast(0)));
}();
MWK_CHECK_LAYOUT(kTechPointsLayout);

// A load takes whatever the record holds; the upload area is not saved.
inline constexpr auto kStatisticsLayout = [] {
    using S = CStatistics;
    return mwk_record::MakeLayout<S, kStatisticsSize>(
        MWK_FIELD(S, 0, game_starttime), MWK_FIELD(S, 4, techpoints_earned),
        MWK_FIELD(S, 8, babies_made), MWK_FIELD(S, 12, food_gathered),
        MWK_FIELD(S, 16, people_cured), MWK_FIELD(S, 20, crabs_found),
        MWK_FIELD(S, 24, peak_population), MWK_FIELD(S, 28, deaths),
        MWK_FIELD(S, 32, oldest_villager), MWK_FIELD(S, 36, number_events),
        MWK_FIELD(S, 40, twins_birthed), MWK_FIELD(S, 44, triplets_birthed),
        MWK_FIELD(S, 48, unused));
}();
MWK_CHECK_LAYOUT(kStatisticsLayout);
static_assert(kStatisticsSize == payload::kStatisticsSize);

// The change times may be anything.
inline constexpr auto kGameClockLayout = [] {
    using C = CGameClock;
    return mwk_record::MakeLayout<C, kGameClockBlockSize>(
        MWK_FIELD(C, 0, scale, core_block_rules::ClockScale{}),
        MWK_FIELD(C, 4, previousScale, core_block_rules::ClockScale{}),
        MWK_FIELD(C, 8, changeRealTime), MWK_FIELD(C, 12, changeGameTime));
}();
MWK_CHECK_LAYOUT(kGameClockLayout);
static_assert(kGameClockBlockSize == payload::kGameClockSize);

// The levels in branch order.
inline constexpr auto kTechLevelsLayout = [] {
    return mwk_record::MakeLayout<CTechLevels, kTechLevelsBlockSize>(
        MWK_FIELD(CTechLevels, 0, levels, mwk_record::Range<int32_t>{1, 3}));
}();
MWK_CHECK_LAYOUT(kTechLevelsLayout);
static_assert(kTechLevelsBlockSize == payload::kTechLevelsSize);
