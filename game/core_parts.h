// The game core's own rows of the saved game's table: food, statistics, game clock, technology
// levels and tech points.
#pragma once

#include "game/saved_game_table.h"

SavedGamePart FoodPart();
SavedGamePart StatisticsPart();
SavedGamePart GameClockPart();
SavedGamePart TechLevelsPart();
SavedGamePart TechPointsPart();
