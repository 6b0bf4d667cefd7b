// The things villagers carry or find, by number. Ids below 70 are drawn from the carried-item
// sheet, the collection pieces and crabs from the small collectables sheet.
#pragma once

#include <cstdint>

enum ItemId : int32_t {
    eItemBlackberries = 0,
    eItemRock = 1,
    eItemBaby = 3, // what a nursing mother carries
    eItemFirewood = 4,
    eItemLaundry = 5,
    eItemFoodPortion = 6, // from the food bin
    eItemCaughtCrab = 9,
    eItemWater = 10,
    eItemBody = 11, // carried to the grave
    eItemDryGrass = 15,
    eItemWaterVessel = 17,
    eItemCuttingTool = 18,
    eItemLargeLeaves = 21,
    eItemCutBranch = 22,
    eItemSpicyHerb = 31, // 31..37 go to the ingredient table
    eItemSweetHerb = 32,
    eItemSoapyHerb = 33,
    eItemPulpyVines = 34,
    eItemClothPulp = 41,
    eItemKeystone = 44,
    eItemHotRock = 52,
    eItemClothBolt = 53,
    eItemHardFruit = 54,
    eItemCookedFruit = 55,
    eItemFish = 56,
    eItemGoldenFish = 57,
    eItemSoap = 58,
    eItemFishBone = 59,
    eItemHeatedFishBone = 60, // a bone from the fire, to be sharpened
    eItemCorruption = 61,     // carried out of the tree's hole to the fire
    eItemBraid = 63,
    eItemLei = 64,
    eItemFirstLeiFlower = 65, // three kinds of flower, 65..67
    eItemFirstPiece = 70,     // four collections of twelve: 4 common, 4 uncommon, 4 rare
    eItemFirstFishScale = 70,
    eItemFirstLabPiece = 82,
    eItemFirstMuralPiece = 94,
    eItemFirstWindFlute = 106,
    eItemSmallCrab = 118,
    eItemBigCrab = 119,
    eItemSpareCrab = 120, // handled like the big crab, never placed on the ground
    eItemCount = 121,
};
