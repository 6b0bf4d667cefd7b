// The timed world states by number: short-lived flags of the island, each with its own duration
// on the game clock. States 0 and 13 to 19 have no role.
#pragma once

#include <cstdint>

enum TimedStateId : int32_t {
    eTimedStateFruitCookingInWell1 = 1, // fruit cooking in well 1..4: states 1..4
    eTimedStateFruitCookingInWell2 = 2,
    eTimedStateFruitCookingInWell3 = 3,
    eTimedStateFruitCookingInWell4 = 4,
    eTimedStateShakingWell1 = 5, // well 1..4 being shaken: states 5..8
    eTimedStateShakingWell2 = 6,
    eTimedStateShakingWell3 = 7,
    eTimedStateShakingWell4 = 8,
    eTimedStatePotFreshWater = 9,
    eTimedStatePotSaltWater = 10,
    eTimedStateRockHeating = 11,
    eTimedStateRockInFire = 12,
    eTimedStateWorkingWell1 = 20, // well 1..4 being worked: states 20..23
    eTimedStateWorkingWell2 = 21,
    eTimedStateWorkingWell3 = 22,
    eTimedStateWorkingWell4 = 23,
    eTimedStateWaterBoiling = 24,
    eTimedStateCatchingCrab = 25,
    eTimedStateSoapInPond = 26,
    eTimedStateFirstFlowerVisited = 27, // the hummingbirds' flower spots 0..9: states 27..36
    eTimedStateLastFlowerVisited = 36,
    eTimedStateBees = 37,
    eTimedStateFrogJoke = 38,
    eTimedStateCount = 39,
};
