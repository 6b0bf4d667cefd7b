/*
 * Builds each row by value from a block's name, its payload constants and the functions that
 * check, load, save and reset it. The rows hold no game data: their functions work on the live
 * objects.
 */
#include "game/core_parts.h"

#include "game/game_clock.h"
#include "game/save_payload.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"

// The lambdas capture nothing and call GetFood() each time they run, so building a row does not
// touch the food object.
SavedGamePart FoodPart() {
    return {"food",
            payload::kFood,
            payload::kFoodSize,
            CFood::Check,
            [](const uint8_t* b) { return GetFood().Load(b); },
            [](uint8_t* b) { return GetFood().Save(b); },
            [] { GetFood().Reset(); }};
}

// The null is in the place of the check: the statistics layout sets no rule on its fields that a
// record could break.
SavedGamePart StatisticsPart() {
    return {"statistics",   payload::kStatistics, payload::kStatisticsSize, nullptr,
            LoadStatistics, SaveStatistics,       ClearStatistics};
}

SavedGamePart GameClockPart() {
    return {"game clock",  payload::kGameClock, payload::kGameClockSize, CGameClock::Check,
            LoadGameClock, SaveGameClock,       ResetGameClock};
}

SavedGamePart TechLevelsPart() {
    return {"technology levels", payload::kTechLevels, payload::kTechLevelsSize, CTechLevels::Check,
            LoadTechLevels,      SaveTechLevels,       ResetTechLevels};
}

SavedGamePart TechPointsPart() {
    return {"tech points",
            payload::kTechPoints,
            payload::kTechPointsSize,
            CTechPoints::Check,
            [](const uint8_t* b) { return GetTechPoints().Load(b); },
            [](uint8_t* b) { return GetTechPoints().Save(b); },
            [] { GetTechPoints().Reset(); }};
}
