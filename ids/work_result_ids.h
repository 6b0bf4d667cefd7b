// The work results a behaviour script queues for a villager (action 19): what a piece of work
// adds to the tribe or the island when it is done. Other numbers do nothing.
#pragma once

#include <cstdint>

enum WorkResultId : int32_t {
    eWorkFoodByGameSpeed = 12,
    eWorkBerries = 13,
    eWorkBerriesWithTool = 14,
    eWorkCookedFruit = 15,
    eWorkFish = 16,
    eWorkGoldenFish = 17, // counts towards the angler's trophy
    eWorkCrab = 18,
    eWorkResearch = 19,
    eWorkSwim = 21,
    eWorkPitDropFruit = 28,
    eWorkPitClearFruits = 29,
    eWorkPitStep0 = 30,
    eWorkPitStep1 = 31,
    eWorkWell1 = 32, // wells 1..4: 32..35
    eWorkWell4 = 35,
    eWorkPitStep2 = 36,
    eWorkStreamKeystone = 37,
    eWorkStreamDebris = 38,
    eWorkPierDebris = 51,
    eWorkNetRepair = 52,
    eWorkUseCloth = 53,
    eWorkUseCuttingTool = 54,
    eWorkFireMustBurn = 55,
    eWorkBranchBound = 56,
    eWorkBranchCut = 57,
    eWorkBranchCleaned = 58,
    eWorkListening = 62,
    eWorkEating = 68,
    eWorkNewClothes = 71,
    eWorkSkillBoost = 72,
    eWorkDetachAll = 74,
};
