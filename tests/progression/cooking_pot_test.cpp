/*
 * Cooks in the shared pot and checks recipes, readiness, saving, and what villagers and the player
 * are told. Water and boiling are global timed states; with both present, three ingredients fix
 * the result, and most stews then wait for food before they are ready. Readiness starts smoke, an
 * effect, a countdown and achievement progress, and emptying the pot takes the visible part back.
 * Tests either call the pot directly or let fixture villagers lay items down at it, and since pot,
 * table, timed states and status line are shared, a test that cooks several times empties or
 * resets between rounds.
 */
#include "progression/cooking_pot.h"

#include <cstring>
#include <string>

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

// Short names keep the recipe tables below readable, one herb per column.
constexpr int32_t S = eItemSpicyHerb, W = eItemSweetHerb, P = eItemSoapyHerb, V = eItemPulpyVines;
constexpr int32_t kFresh = eTimedStatePotFreshWater, kSalt = eTimedStatePotSaltWater;

using CookingPotTest = KitchenTest;

// Each item from 31 to 37 owns two bits at twice its distance from 31, and the key is the sum of
// the counts. Addition makes the order irrelevant.
TEST(RecipeKeyTest, CountsEachHerbInItsOwnTwoBitsWhateverTheOrder) {
    // Three is the most a pot holds and also the most two bits can hold, so a count cannot spill
    // into the next herb's field.
    EXPECT_EQ(RecipeKey(S, S, S), 3);
    EXPECT_EQ(RecipeKey(S, W, P), 1 + (1 << 2) + (1 << 4));
    EXPECT_EQ(RecipeKey(P, W, S), RecipeKey(S, W, P));
    EXPECT_EQ(RecipeKey(V, V, V), 3 << 6);
    // The highest item sits at bit 12, so the key is 1 + 4096 = 4097; the food portion adds
    // nothing.
    EXPECT_EQ(RecipeKey(S + 6, S, eItemFoodPortion), 1 + (1 << 12))
        << "items outside 31..37 count for nothing";
}

// The water is part of the match: three P give 9 in fresh water but 10 in salt, and three V give
// 11 in salt but 13 in fresh. Several rows mix the order of the herbs, which must not matter.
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
        // A pot with three ingredients takes no more, so without emptying it every later case
        // would still show the first result.
        pot().Empty();
        Cook(c.water, c.a, c.b, c.c);
        EXPECT_EQ(pot().GetResult(), c.result) << c.a << " " << c.b << " " << c.c;
    }
}

TEST_F(CookingPotTest, SoapIsReadyAtOnceAndAStewWaitsForFood) {
    // Three P in salt water make soap, which needs no food, so the third ingredient finishes it.
    // The same herbs in fresh water make a stew that does wait.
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
    // A portion is worth 10 and the extras add no nourishment, so one portion with all four extras
    // still stops at 10. The second portion is what finishes the feast, although it comes after
    // the last extra.
    pot().AddFood(eItemFoodPortion);
    for (int32_t item : {eItemBigCrab, eItemBlackberries, eItemFish})
        pot().AddFood(item);
    EXPECT_FALSE(pot().IsStewReady()) << "one portion and no cooked fruit";
    pot().AddFood(eItemCookedFruit);
    EXPECT_FALSE(pot().IsStewReady()) << "nourishment 10 is not enough";
    pot().AddFood(eItemFoodPortion);
    EXPECT_TRUE(pot().IsStewReady());
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleGrandFeast), 0);
    // The boiling stops when the feast is ready, not when its recipe is settled by the third herb.
    EXPECT_FALSE(pot().IsWaterBoiling());
}

TEST_F(CookingPotTest, FoodIntoColdWaterIsRefused) {
    // Only the water state is started, not the boiling one. The refusal must also leave the
    // nourishment at 0.
    StartTimedState(kFresh);
    EXPECT_FALSE(pot().AddFood(eItemFoodPortion));
    EXPECT_EQ(pot().GetNourishment(), 0);
}

TEST_F(CookingPotTest, EmptyingResetsTheProgressButNotTheRecipes) {
    Cook(kFresh, S, S, S);
    EXPECT_TRUE(pot().GetRecipe(0).discovered);
    // Empty puts the puzzle back to its three steps but keeps the discoveries, so a player does
    // not lose known recipes with each new pot.
    pot().Empty();
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleCookingPot), 3);
    EXPECT_TRUE(pot().GetRecipe(0).discovered);
    EXPECT_EQ(pot().GetRecipeCount(), 12);
    EXPECT_TRUE(pot().IsPotEmpty());
}

// The pot's block follows the blocks of ids 0..15; the ingredient table's byte lies between it
// and the fire's.
constexpr int32_t kPotAt = kPuzzleObjectsOffset + 63;
// The extra 1 is the ingredient table's byte. If the size of any block before the fire changes,
// these offsets must follow.
constexpr int32_t kFireAt = kPotAt + kPotSaveSize + 1;

TEST_F(CookingPotTest, ABadRecipeCountKeepsTheRecipesAndTheBlocksAfterIt) {
    // Two S and one W give result 1, so the discovered flag to look for is that of recipe 1.
    Cook(kFresh, S, S, W);
    uint8_t block[kPuzzleBlockSize] = {};
    ASSERT_TRUE(SavePuzzles(block, kPuzzleBlockSize));
    EXPECT_EQ(block[kPotAt + 1], 1) << "the discovered byte of recipe 1";
    EXPECT_EQ(mwkGetI32(block + kPotAt + 100), 12);

    struct Case {
        int32_t count;
        // The count is judged by range and not by equality: 5 is taken although the game has 12
        // recipes, and the count in memory stays 12 either way.
        bool taken;
    } const cases[] = {{12, true}, {5, true}, {-1, false}, {100, false}, {1 << 30, false}};
    for (const Case& c : cases) {
        // Clears the discovery made by cooking, so a flag found after loading can only come from
        // the block.
        ResetAllPuzzles();
        uint8_t copy[kPuzzleBlockSize];
        std::memcpy(copy, block, sizeof copy);
        copy[kPotAt + 0] = 7; // a byte the fire would refuse were it read from here
        copy[kPotAt + 1] = 1;
        mwkPutI32(copy + kPotAt + 100, c.count);
        copy[kFireAt + 1] = 1; // firewood lies in the pit
        // A bad count does not fail the load. The pot merely skips its recipes, yet still has to
        // use up its full size.
        ASSERT_TRUE(LoadPuzzles(copy)) << c.count;
        // The firewood byte is found only if reading went on at the right offset, so this shows
        // that a bad count does not shift the blocks behind the pot.
        EXPECT_TRUE(GetPuzzleFire().HasFirewood()) << c.count;
        EXPECT_FALSE(GetPuzzleFire().HasKindling()) << c.count;
        EXPECT_EQ(pot().GetRecipeCount(), 12) << c.count;
        EXPECT_EQ(pot().GetRecipe(1).discovered, c.taken ? 1 : 0) << c.count;
    }
}

const char* Status() {
    return GetStatusLine().GetStatusText();
}

// Goes straight to the handler, so this helper applies no age rule from the slot's whoMay field.
bool Hotspot(int32_t index, int32_t mode, CVillager* v) {
    return GetHotspotTable().Slot(index).handler(mode, v);
}

TEST_F(CookingPotTest, ItemsLetGoAtThePotAreRefusedWithoutBoilingWater) {
    CVillager& away = At(0, kAway, eBehaviorAddingToStew);
    Lay(away, eItemFoodPortion);
    EXPECT_EQ(away.behaviorId, eBehaviorAddingToStew) << "away from the pot nothing happens";

    StartTimedState(kFresh); // water, but cold
    // A second villager is used, as the first still holds its place away from the pot. Behavior
    // and item are the same in both halves; the place and the cold water make the difference.
    CVillager& v = At(1, kAtPot, eBehaviorAddingToStew);
    v.SetSelected(true);
    Lay(v, eItemFoodPortion);
    EXPECT_EQ(v.behaviorId, eBehaviorRefusing);
    EXPECT_STREQ(Status(), "The pot needs boiling water.");
    EXPECT_EQ(pot().GetNourishment(), 0);
}

TEST_F(CookingPotTest, BoilingWaterTakesFoodFromAnyoneAndIngredientsOnlyFromTheCook) {
    Boil(kFresh);
    struct Case {
        // The pot is not emptied between rows, so the expected numbers are running totals. The
        // fish counts as the second ingredient because the cook lays it in, and it adds no
        // nourishment. The herb in row 2 and the berries in row 5 change nothing, since neither
        // comes from the cook and no feast is cooking.
        int32_t behavior, item, nourishment, ingredients;
    } const cases[] = {
        {eBehaviorAddingToStew, eItemFoodPortion, 10, 0},
        {eBehaviorGatheringHerbs, S, 10, 0},
        {eBehaviorCooking, S, 10, 1},
        {eBehaviorCooking, eItemFish, 10, 2}, // whatever the cook lays in
        {eBehaviorAddingToStew, eItemBlackberries, 10, 2},
    };
    for (const Case& c : cases) {
        Lay(At(0, kAtPot, c.behavior), c.item);
        EXPECT_EQ(pot().GetNourishment(), c.nourishment) << c.item;
        EXPECT_EQ(pot().GetIngredientCount(), c.ingredients) << c.item;
    }
}

TEST_F(CookingPotTest, AReadyStewSmokesStartsTheTimerAndTheCookCheers) {
    Boil(kSalt);
    // Three P in salt water make soap, which is ready without food, so the cook's work at the
    // table leads straight to smoke, timer and cheering.
    FillTable(P, P, P);
    CVillager& cook = CookTable();
    EXPECT_TRUE(pot().IsStewReady());
    EXPECT_EQ(cook.actions.GetCurrentType(), eActionCheer);
    const EmitterSlot* smoke = GetEffectEmitters().GetEmitter(pot().GetSmokeEmitter());
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->active);
    EXPECT_EQ(smoke->effectType, eEffectSmokeDark);
    EXPECT_EQ(smoke->x, 560);
    EXPECT_EQ(smoke->y, 1027);
    EXPECT_EQ(table().GetStewSecondsLeft(), kStewSeconds);
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementApprenticePharmacist).progress, 1);
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementDrugstore).progress, 1);
    // Found by the number the pot remembers for its result effect. The same number lets Empty
    // remove the effect again.
    const EffectSlot* bubbles = GetEffectManager().GetEffectSlot(pot().GetResultEffect());
    ASSERT_NE(bubbles, nullptr) << "soap shows its effect";
    EXPECT_EQ(bubbles->type, 26);
    EXPECT_EQ(bubbles->x, 522);
    EXPECT_EQ(bubbles->y, 956);

    pot().Empty();
    // The slot pointers stay readable after Empty, because the slots are kept and only marked
    // free: the emitter by its active flag, the effect by type -1.
    EXPECT_FALSE(smoke->active);
    // Subtracting the address of slot 0 turns the pointer back into a slot number, which works
    // because the slots lie in one array.
    EXPECT_EQ(GetEffectManager().GetEffectType(bubbles - GetEffectManager().GetEffectSlot(0)), -1);
    EXPECT_EQ(table().GetStewSecondsLeft(), 0);

    // Without food the cook stops and the player is told.
    GetStatusLine().ClearStatusText();
    // Two S and one P make stew 2, which waits for food. So there is no smoke yet, and the cook's
    // plan is ended instead of turning into a cheer.
    Cook(kFresh, S, S, P);
    EXPECT_EQ(pot().GetResult(), 2);
    EXPECT_TRUE(GetVillagerManager().GetVillager(41)->actions.IsEmpty());
    EXPECT_STREQ(Status(), "This stew needs something nutritious!");
    EXPECT_EQ(pot().GetSmokeEmitter(), -1);
    EXPECT_EQ(CountEffectsOfType(eEffectAlgae), 0);
    // The first Refresh puts up the missing effect and the second must find it there; otherwise
    // returning to the island would pile up copies.
    pot().Refresh(); // the island shows a cooking stew's effect anew, once
    pot().Refresh();
    EXPECT_EQ(CountEffectsOfType(eEffectAlgae), 1);
    Lay(At(0, kAtPot, eBehaviorAddingToStew), eItemFoodPortion);
    ASSERT_TRUE(pot().IsStewReady());
    const EffectSlot* effect = GetEffectManager().GetEffectSlot(pot().GetResultEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->type, 5);
    EXPECT_EQ(effect->x, 502);
    EXPECT_EQ(effect->y, 896);
}

TEST_F(CookingPotTest, AGrandFeastForFiftyQueuesItsTipAndItsTrophy) {
    // Called only for its side effect: it fills the tribe, as the trophy depends on how many
    // villagers there are at the feast.
    for (int32_t slot = 0; slot < 50; ++slot)
        Member(slot);
    Cook(kFresh, S, W, P);
    CVillager& v = At(0, kAtPot, eBehaviorAddingToStew);
    // Two portions give the nourishment needed and the rest are the four extras. The small crab
    // fills the same place as the big one used elsewhere.
    for (int32_t item : {eItemFoodPortion, eItemFoodPortion, eItemSmallCrab, eItemBlackberries,
                         eItemFish, eItemCookedFruit})
        pot().PutDownItem(v, item);
    ASSERT_TRUE(pot().IsStewReady());
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleGrandFeast));
    EXPECT_TRUE(HasQueuedInfoTip(eSceneIsland));
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementGreaterFeast).progress, 1);
}

TEST_F(CookingPotTest, EatingTheSameStewAgainSoSoonIsRefused) {
    // One W and two P give result 8, the number under which the stew's effect is attached to an
    // eater below.
    Cook(kFresh, W, P, P);
    CVillager& eater = At(0, kAtPot);
    GetStatusLine().ClearStatusText();
    PuzzleVillagerAction(ePuzzleCookingPot, eater, -1);
    EXPECT_STREQ(Status(), "This stew needs something nutritious!") << "not ready";
    EXPECT_FALSE(eater.IsAnchored(&GetStewEffects(), 8));

    Lay(At(1, kAtPot, eBehaviorAddingToStew), eItemFoodPortion);
    ASSERT_TRUE(pot().IsStewReady());
    GetStatusLine().ClearStatusText();
    PuzzleVillagerAction(ePuzzleCookingPot, eater, -1);
    EXPECT_TRUE(eater.IsAnchored(&GetStewEffects(), 8));
    EXPECT_STREQ(Status(), "");
    // The first meal left its effect attached, and that is what refuses the second. The attachment
    // count stays at 1, so the effect is not added twice.
    PuzzleVillagerAction(ePuzzleCookingPot, eater, -1);
    EXPECT_STREQ(Status(), "That villager can't eat more stew so soon.");
    EXPECT_EQ(eater.attachmentCount, 1);

    // The wait belongs to the villager and not to the pot: someone else may eat from the same stew
    // right away.
    CVillager& other = At(2, kAtPot);
    GetStatusLine().ClearStatusText();
    PuzzleVillagerAction(ePuzzleCookingPot, other, -1);
    EXPECT_TRUE(other.IsAnchored(&GetStewEffects(), 8));
    EXPECT_STREQ(Status(), "");

    // Soap is taken away, not eaten.
    pot().Empty();
    Cook(kSalt, P, P, P);
    // This villager still carries the effect of stew 8 from before, so the check asks for the
    // soap's number in particular.
    PuzzleVillagerAction(ePuzzleCookingPot, other, -1);
    EXPECT_FALSE(other.IsAnchored(&GetStewEffects(), kPotResultSoap));
}

// The argument selects the check: 0 empties the pot, 1 adds 2 health, 2 ends the trip unless the
// stew is ready, 3 starts the feasting if it is ready, and 4 advances the hiccup achievement.
TEST_F(CookingPotTest, TheVillagersChecksByTheirArgument) {
    Cook(kFresh, S, W, P);
    CVillager& v = At(0, kAtPot);
    // Gives the plan something to lose; with an empty queue the next expectation would hold even
    // if the check did nothing.
    v.actions.QueueWork(5);
    PuzzleVillagerCheck(ePuzzleCookingPot, v, 2);
    EXPECT_TRUE(v.actions.IsEmpty()) << "the stew is not ready: the trip ends";

    PuzzleVillagerCheck(ePuzzleCookingPot, v, 3);
    EXPECT_NE(v.behaviorId, eBehaviorFeastingOnStew) << "no feast before it is ready";
    for (int32_t item : {eItemFoodPortion, eItemFoodPortion, eItemBigCrab, eItemBlackberries,
                         eItemFish, eItemCookedFruit})
        pot().PutDownItem(v, item);
    ASSERT_TRUE(pot().IsStewReady());
    // Queued anew, because the first check emptied the plan and the second has to show that it
    // leaves one alone.
    v.actions.QueueWork(5);
    PuzzleVillagerCheck(ePuzzleCookingPot, v, 2);
    EXPECT_FALSE(v.actions.IsEmpty()) << "a ready stew keeps the trip going";
    PuzzleVillagerCheck(ePuzzleCookingPot, v, 3);
    EXPECT_EQ(v.behaviorId, eBehaviorFeastingOnStew);

    v.physiology.health = 90;
    PuzzleVillagerCheck(ePuzzleCookingPot, v, 1);
    EXPECT_EQ(v.physiology.health, 92);
    PuzzleVillagerCheck(ePuzzleCookingPot, v, 4);
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementPickupHicups).progress, 1);
    // Comes last, since the checks above need the finished feast still in the pot.
    PuzzleVillagerCheck(ePuzzleCookingPot, v, 0);
    EXPECT_TRUE(pot().IsPotEmpty());
}

TEST_F(CookingPotTest, DroppedOnThePotAVillagerCooksOrIsToldWhy) {
    struct Case {
        const char* name;
        bool boil, fill, cooking, cook, dislikes;
        int32_t age;
        int32_t behavior;
        // Each row breaks one condition and leaves the others met where it can. A child gets no
        // behavior and no text even at a cold pot, so age is judged before the water. Age 400
        // stands for an adult and 100 for a child.
        const char* status;
    } const cases[] = {
        {"cold", false, true, false, false, false, 400, eBehaviorRefusing,
         "The pot needs boiling water."},
        {"child", false, true, false, false, false, 100, 0, ""},
        {"unfinished", true, true, true, false, false, 400, eBehaviorRefusing,
         "An unfinished stew is cooking."},
        {"two cooks", true, true, false, true, false, 400, eBehaviorRefusing,
         "Too many cooks spoil the broth!"},
        {"no herbs", true, false, false, false, false, 400, eBehaviorRefusing,
         "Still need 2 additional herbs!"},
        {"dislikes", true, true, false, false, true, 400, eBehaviorRunningAway, ""},
        {"cooks", true, true, false, false, false, 400, eBehaviorCooking, ""},
    };
    for (const Case& c : cases) {
        ResetAllPuzzles();
        if (c.boil) Boil(kFresh);
        if (c.cooking) Cook(kFresh, S, S, S);
        if (c.fill)
            FillTable(S, W, P);
        else
            Lay(At(40, kAtTable, eBehaviorGatheringHerbs), S);
        // The second cook takes one of the three herbs, so only two are left on the table. The
        // message still has to be the one about too many cooks, which therefore comes before the
        // count of herbs.
        if (c.cook) table().TakeItem(&At(41, kAtTable, eBehaviorCooking), S);
        CVillager& v = At(0, kAway, 0, c.age);
        // Wipes any dislikes the villager already has, so that only the row decides whether it
        // runs away.
        v.dislikes.Clear();
        if (c.dislikes) v.AddDislike(62);
        v.SetSelected(true);
        GetStatusLine().ClearStatusText();
        // The drop counts as handled in every row, also when the villager refuses, runs away or,
        // as a child, does nothing.
        EXPECT_TRUE(Hotspot(eHotspotCookingPot, eHotspotDrop, &v)) << c.name;
        EXPECT_EQ(v.behaviorId, c.behavior) << c.name;
        EXPECT_STREQ(Status(), c.status) << c.name;
    }
}

// Once the pot is ready its result picks the behavior, and the age that keeps a child from cooking
// no longer matters.
TEST_F(CookingPotTest, AReadyPotIsEatenOrCarriedAway) {
    struct Case {
        int32_t water, herb, behavior;
    } const cases[] = {
        {kSalt, P, eBehaviorStackingSoap},
        {kSalt, V, eBehaviorSpreadingClothPulp},
        {kFresh, W, eBehaviorEatingStew},
    };
    for (const Case& c : cases) {
        ResetAllPuzzles();
        Cook(c.water, c.herb, c.herb, c.herb);
        // Only the stew of three W needs this portion. Soap and cloth pulp are ready before it
        // arrives.
        Lay(At(1, kAtPot, eBehaviorAddingToStew), eItemFoodPortion);
        CVillager& v = At(0, kAway, 0, 100); // even a child
        Hotspot(eHotspotCookingPot, eHotspotDrop, &v);
        EXPECT_EQ(v.behaviorId, c.behavior) << c.herb;
    }
}

TEST_F(CookingPotTest, ThePotsStatusTellsWhatIsInIt) {
    const auto status = [] {
        // Clearing first means that an empty string shows the handler wrote nothing, rather than
        // leaving an older text to be read again.
        GetStatusLine().ClearStatusText();
        Hotspot(eHotspotCookingPot, eHotspotClick, nullptr);
        return std::string(Status());
    };
    EXPECT_EQ(status(), "The pot is empty.");
    StartTimedState(kSalt);
    EXPECT_EQ(status(), "The pot is full of salt water.");
    StartTimedState(eTimedStateWaterBoiling);
    EXPECT_EQ(status(), "The pot is full of boiling salt water.");
    pot().Empty();
    // The salt and boiling states are not ended here by hand; the texts that follow are right only
    // because Empty has ended them.
    StartTimedState(kFresh);
    EXPECT_EQ(status(), "The pot is full of fresh water.");
    StartTimedState(eTimedStateWaterBoiling);
    EXPECT_EQ(status(), "The pot is full of boiling fresh water.");
    Cook(kFresh, S, S, S);
    EXPECT_EQ(status(), "An unfinished stew is cooking.");
    EndTimedState(eTimedStateWaterBoiling);
    EXPECT_EQ(status(), "The pot contains a cold unfinished stew.");

    // The water must boil again first, as food laid into a cold pot is refused and the stew would
    // stay unfinished.
    StartTimedState(eTimedStateWaterBoiling);
    Lay(At(1, kAtPot, eBehaviorAddingToStew), eItemFoodPortion);
    ASSERT_TRUE(pot().IsStewReady());
    // The countdown starts at 300 seconds, so 55 later 245 are left, shown as 4m 05s. At double
    // speed 245 / 2 gives 122, shown as 2m 02s.
    Advance(55);
    EXPECT_EQ(status(), "This stew will evaporate in 4m 05s");
    SetGameSpeed(kTimeScaleFast); // the minutes the player sees are game minutes
    EXPECT_EQ(status(), "This stew will evaporate in 2m 02s");
    // Back to normal speed before the wait, so that 55 + 245 reaches the 300 seconds exactly.
    SetGameSpeed(kTimeScaleNormal);
    Advance(245);
    EXPECT_EQ(status(), "") << "nothing once the timer has run out";

    pot().Empty();
    Cook(kSalt, P, P, P);
    EXPECT_EQ(status(), "Soap is ready to stack.");
    pot().Empty();
    Cook(kSalt, V, V, V);
    EXPECT_EQ(status(), "Pulp for cloth is ready.");
}

TEST_F(CookingPotTest, TheLowWellEmptiesAnyPotThatHoldsSomething) {
    CVillager& v = At(0, kAway);
    // With nothing in the pot the drop is still reported as handled, but the villager is given no
    // behavior.
    EXPECT_TRUE(Hotspot(eHotspotLowWell, eHotspotDrop, &v));
    EXPECT_EQ(v.behaviorId, 0) << "nothing to empty";
    EXPECT_FALSE(Hotspot(eHotspotLowWell, eHotspotClick, nullptr)) << "no status of its own";
    // Plain water, without boiling or any ingredient, is already enough to make the pot worth
    // emptying.
    StartTimedState(kSalt);
    Hotspot(eHotspotLowWell, eHotspotDrop, &v);
    EXPECT_EQ(v.behaviorId, eBehaviorEmptyingPot);
    // Calling the handler directly does not show who may be dropped, so the slot's own rule is
    // read here. The low well is for adults, while the pot admits children, who may eat from it.
    EXPECT_EQ(GetHotspotTable().Slot(eHotspotLowWell).whoMay, eHotspotAdultsOnly);
    EXPECT_EQ(GetHotspotTable().Slot(eHotspotCookingPot).whoMay, eHotspotAnyone);
}

TEST_F(CookingPotTest, TheFeastLacksItsFruitUntilABringerCarriesOne) {
    EXPECT_FALSE(pot().NeedsFeastFruit()) << "no feast in the pot";
    Cook(kFresh, S, W, P);
    EXPECT_TRUE(pot().NeedsFeastFruit());
    CVillager& bringer = At(0, kAway, eBehaviorBringingFeastExtra);
    bringer.SetHeldItem(eItemFish);
    EXPECT_TRUE(pot().NeedsFeastFruit());
    // Emptied away from the pot, so the fish is not added to the feast. The last expectation below
    // depends on this.
    bringer.SetHeldItem(-1);
    bringer.SetHeldItem(eItemCookedFruit);
    EXPECT_FALSE(pot().NeedsFeastFruit()) << "the only bringer carries one";
    // The move comes before the hand is emptied, because letting go of an item at the pot is what
    // puts it in. In the other order the fruit would be lost.
    bringer.SetFeetPos(kAtPot.x, kAtPot.y);
    bringer.SetHeldItem(-1);
    EXPECT_FALSE(pot().NeedsFeastFruit()) << "it is in the pot";
    EXPECT_TRUE(pot().NeedsFeastFish());
}

TEST_F(CookingPotTest, OnlyAChildBringsACrabToTheFeast) {
    Cook(kFresh, S, W, P);
    // The item to bring travels in the first value. Both villagers get the same argument, so only
    // their age can make the difference.
    BehaviorArgument crab;
    crab.value[0] = eItemSmallCrab;
    CVillager& adult = At(0, kAway);
    adult.StartBehavior(eBehaviorBringingFeastExtra, &crab);
    // An empty plan is how the refusal shows; the child below gets a plan for the same crab.
    EXPECT_TRUE(adult.actions.IsEmpty());
    CVillager& child = At(1, kAway, 0, 200);
    child.StartBehavior(eBehaviorBringingFeastExtra, &crab);
    EXPECT_FALSE(child.actions.IsEmpty());
}

} // namespace
