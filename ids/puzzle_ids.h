// The puzzles by number: the sixteen main puzzles, then the cooking pot, the ingredient table and
// the fire, then the seven buildings.
#pragma once

#include <cstdint>

enum PuzzleId : int32_t {
    ePuzzleCuttingTools = 0,
    ePuzzleStreamRestored = 1,
    ePuzzleBoilingWater = 2,
    ePuzzleSoapInvented = 3,
    ePuzzleButterfliesRestored = 4,
    ePuzzleFrogRescue = 5,
    ePuzzleFruitwellsRestored = 6,
    ePuzzleMakingCloth = 7,
    ePuzzleNurserySchool = 8,
    ePuzzleMossyRocks = 9,
    ePuzzleGrandFeast = 10, // no object of its own: the cooking pot advances it
    ePuzzleFishingRepaired = 11,
    ePuzzleBranchPruned = 12,
    ePuzzleHonorTree = 13,
    ePuzzlePurifyTree = 14,
    ePuzzleDecorateTree = 15,
    ePuzzleCookingPot = 16,
    ePuzzleAlchemyTable = 17, // the ingredient table
    ePuzzleFireStarted = 18,
    ePuzzleHut1 = 19, // buildings 0..6 are puzzles 19..25
    ePuzzleHut2 = 20,
    ePuzzleHut3 = 21,
    ePuzzleClothingHut = 22,
    ePuzzleLoveShack = 23,
    ePuzzleNurseryHut = 24,
    ePuzzleHospital = 25,
    ePuzzleMainCount = 16, // ids below this are the main puzzles
    ePuzzleCount = 26,
};
