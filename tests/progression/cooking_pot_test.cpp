#include "progression/cooking_pot.h"

#include <cstring>

#include "engine/mwk_saved_file.h"
#include "game/status_line.h"
#include "ids/item_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "kitchen_fixture.h"
#include "progression/fire.h"
#include "progression/puzzles.h"
#include "progression/stew_effects.h"
#include "villagers/hotspots.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

constexpr int32_t S = eItemSpicyHerb, W = eItemSweetHerb, P = eItemSoapyHerb, V = eItemPulpyVines;
constexpr int32_t kFresh = eTimedStatePotFreshWater, kSalt = eTimedStatePotSaltWater;

using CookingPotTest = KitchenTest;

TEST(RecipeKeyTest, CountsEachHerbInItsOwnTwoBitsWhateverTheOrder) {
    EXPECT_EQ(RecipeKey(S, S, S), 3);
    EXPECT_EQ(RecipeKey(S, W, P), 1 + (1 << 2) + (1 << 4));
    EXPECT_EQ(RecipeKey(P, W, S), RecipeKey(S, W, P));
    EXPECT_EQ(RecipeKey(V, V, V), 3 << 6);
    EXPECT_EQ(RecipeKey(S + 6, S, eItemFoodPortion), 1 + (1 << 12))
        << "items outside 31..37 count for nothing";
}

TEST_F(CookingPotTest, RecipesGiveTheirResults) {
    struct Case {
        int32_t water, a, b, c, result;
    } const cases[] = {
        {kFresh, S, S, S, 0}, {kFresh, W, S, S, 1},  {kFresh, S, P, S, 2},  {kFresh, W, S, W, 3},
        {kFresh, P, W, S, 4}, {kFresh, S, P, P, 5},  {kFresh, W, W, W, 6},  {kFresh, W, P, W, 7},
        {kFresh, P, W, P, 8}, {kFresh, P, P, P, 9},  {kSalt, P, P, P, 10},  {kSalt, V, V, V, 11},
        {kSalt, S, S, S, 12}, {kFresh, S, W, V, 13}, {kFresh, V, V, V, 13},
    };
    for (const Case& c : cases) {
        pot().Empty();
        Cook(c.water, c.a, c.b, c.c);
        EXPECT_EQ(pot().GetResult(), c.result) << c.a << " " << c.b << " " << c.c;
    }
}

TEST_F(CookingPotTest, SoapIsReadyAtOnceAndAStewWaitsForFood) {
    Cook(kSalt, P, P, P);
    EXPECT_TRUE(pot().IsStewReady());
    EXPECT_FALSE(IsTimedStateActive(kSalt)) << "a finished pot's water is used up";

    pot().Empty();
    Cook(kFresh, P, P, P);
    EXPECT_FALSE(pot().IsStewReady());
    EXPECT_FALSE(pot().AddIngredient(P)) << "a fourth ingredient is not taken";
    EXPECT_EQ(pot().GetIngredientCount(), 3);
}

TEST_F(CookingPotTest, TheGrandFeastNeedsTwoPortionsAndAllFourExtras) {
    Cook(kFresh, S, W, P);
    ASSERT_EQ(pot().GetResult(), kPotResultGrandFeast);
    EXPECT_TRUE(pot().IsWaterBoiling()) << "the water keeps boiling while the extras come";
    EXPECT_TRUE(pot().NeedsFeastCrab());
    pot().AddFood(eItemFoodPortion);
    for (int32_t item : {eItemBigCrab, eItemBlackberries, eItemFish})
        pot().AddFood(item);
    EXPECT_FALSE(pot().IsStewReady()) << "one portion and no cooked fruit";
    pot().AddFood(eItemCookedFruit);
    EXPECT_FALSE(pot().IsStewReady()) << "nourishment 10 is not enough";
    pot().AddFood(eItemFoodPortion);
    EXPECT_TRUE(pot().IsStewReady());
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleGrandFeast), 0);
    EXPECT_FALSE(pot().IsWaterBoiling());
}

TEST_F(CookingPotTest, FoodIntoColdWaterIsRefused) {
    StartTimedState(kFresh);
    EXPECT_FALSE(pot().AddFood(eItemFoodPortion));
    EXPECT_EQ(pot().GetNourishment(), 0);
}

TEST_F(CookingPotTest, EmptyingResetsTheProgressButNotTheRecipes) {
    Cook(kFresh, S, S, S);
    EXPECT_TRUE(pot().GetRecipe(0).discovered);
    pot().Empty();
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleCookingPot), 3);
    EXPECT_TRUE(pot().GetRecipe(0).discovered);
    EXPECT_EQ(pot().GetRecipeCount(), 12);
    EXPECT_TRUE(pot().IsPotEmpty());
}

// The pot's block follows the blocks of ids 0..15; the ingredient table's byte lies between it
// and the fire's.
constexpr int32_t kPotAt = kPuzzleObjectsOffset + 63;
constexpr int32_t kFireAt = kPotAt + kPotSaveSize + 1;

TEST_F(CookingPotTest, ABadRecipeCountKeepsTheRecipesAndTheBlocksAfterIt) {
    Cook(kFresh, S, S, W);
    uint8_t block[kPuzzleBlockSize] = {};
    ASSERT_TRUE(SavePuzzles(block, kPuzzleBlockSize));
    EXPECT_EQ(block[kPotAt + 1], 1) << "the discovered byte of recipe 1";
    EXPECT_EQ(mwkGetI32(block + kPotAt + 100), 12);

    struct Case {
        int32_t count;
        bool taken;
    } const cases[] = {{12, true}, {5, true}, {-1, false}, {100, false}, {1 << 30, false}};
    for (const Case& c : cases) {
        ResetAllPuzzles();
        uint8_t copy[kPuzzleBlockSize];
        std::memcpy(copy, block, sizeof copy);
        copy[kPotAt + 0] = 7; // a byte the fire would refuse were it read from here
        copy[kPotAt + 1] = 1;
        mwkPutI32(copy + kPotAt + 100, c.count);
        copy[kFireAt + 1] = 1; // firewood lies in the pit
        ASSERT_TRUE(LoadPuzzles(copy)) << c.count;
        EXPECT_TRUE(GetPuzzleFire().HasFirewood()) << c.count;
        EXPECT_FALSE(GetPuzzleFire().HasKindling()) << c.count;
        EXPECT_EQ(pot().GetRecipeCount(), 12) << c.count;
        EXPECT_EQ(pot().GetRecipe(1).discovered, c.taken ? 1 : 0) << c.count;
    }
}

} // namespace
