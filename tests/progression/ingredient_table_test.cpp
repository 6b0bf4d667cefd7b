/*
 * Follows herbs from a villager's hand to the table, on to the cook and into the pot. Letting go
 * of an item at the table fills the next of three places, and the puzzle's steps follow that
 * count. A cook picks herbs up again through SetHeldItem, which also makes the table remember who
 * is cooking. Update then watches that cook and the stew timer, and either one can empty the pot.
 * Loading a game rebuilds the steps from what the pot and table really hold.
 */
#include "progression/ingredient_table.h"

#include "ids/item_ids.h"
#include "kitchen_fixture.h"

namespace {

constexpr int32_t S = eItemSpicyHerb, W = eItemSweetHerb, P = eItemSoapyHerb, V = eItemPulpyVines;

using IngredientTableTest = KitchenTest;

TEST_F(IngredientTableTest, HerbsFillThePlacesInOrderAndOnlyInTheTablesZone) {
    CVillager& away = At(0, kAway);
    Lay(away, S);
    EXPECT_EQ(table().GetItemCount(), 0) << "let go away from the table";

    CVillager& g = At(1, kAtTable);
    for (int32_t item : {W, P})
        Lay(g, item);
    // Places follow the order of laying, not the kind of herb: W came first and is in place 0.
    EXPECT_EQ(table().GetIngredient(0), W);
    EXPECT_EQ(table().GetIngredient(1), P);
    EXPECT_EQ(table().GetMissingIngredients(), 1);
    EXPECT_FALSE(table().HasAllIngredients());
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleAlchemyTable), 1) << "the table's steps follow its items";

    Lay(g, S);
    Lay(g, V); // a fourth is ignored
    EXPECT_TRUE(table().HasAllIngredients());
    EXPECT_EQ(table().GetMissingIngredients(), 0);
    EXPECT_EQ(table().GetIngredient(2), S);
    // An index out of range gives -1, the same value as an empty place.
    EXPECT_EQ(table().GetIngredient(3), -1) << "outside the table";
    EXPECT_EQ(table().GetIngredient(-1), -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleAlchemyTable));
}

TEST_F(IngredientTableTest, VinesCutForClothFillAllThreePlacesOverWhatLayThere) {
    CVillager& g = At(0, kAtTable);
    Lay(g, S);
    // The behavior makes the difference: one vine from a cutter takes all three places and
    // replaces the herb already in place 0, while an ordinary villager's vine takes one at most.
    CVillager& cutter = At(1, kAtTable, eBehaviorCuttingPulpyVines);
    Lay(cutter, V);
    for (int32_t place = 0; place < kTablePlaces; ++place)
        EXPECT_EQ(table().GetIngredient(place), V) << place;
    EXPECT_EQ(table().GetItemCount(), 3);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleAlchemyTable));
}

TEST_F(IngredientTableTest, AGathererIsSentToTheTableAndTheCookTakesWhatLiesThere) {
    CVillager& g = At(0, kAway, eBehaviorGatheringHerbs);
    g.SetHeldItem(P);
    EXPECT_EQ(g.GetHeldItem(), P);
    // For a gatherer, picking up the herb queues the trip: first the walk, then the putting down.
    EXPECT_EQ(g.actions.entries[0].type, eActionWalkTo);
    EXPECT_EQ(g.actions.entries[1].type, eActionPutItemBack);
    // The queue is not run here, so the villager is moved by hand. Letting go at the table then
    // lays P in place 0.
    g.SetFeetPos(kAtTable.x, kAtTable.y);
    g.SetHeldItem(-1);
    FillTable(S, P, W); // places 1 and 2 after the gatherer's

    CVillager& cook = At(1, kAtTable, eBehaviorCooking);
    // With the cooking behavior the same call takes the herb off the table and records this
    // villager, slot 1, as the cook.
    cook.SetHeldItem(S);
    EXPECT_EQ(cook.GetHeldItem(), S);
    EXPECT_EQ(table().GetIngredient(1), -1) << "the first place holding it";
    EXPECT_EQ(table().GetItemCount(), 2);
    EXPECT_EQ(table().GetCookSlot(), 1);
    EXPECT_TRUE(table().HasActiveCook());
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleAlchemyTable), 0) << "the steps stay until a reset";

    // An item the table does not hold: the pot lets the cook take it anyway.
    cook.SetHeldItem(-1);
    EXPECT_FALSE(table().TakeItem(&cook, V));
    cook.SetHeldItem(V);
    EXPECT_EQ(cook.GetHeldItem(), V);
    // P still lies on the table in places 0 and 2, so the refusal is due to the villager and not
    // to a missing herb.
    EXPECT_FALSE(table().TakeItem(GetVillagerManager().GetVillager(2), P)) << "anyone else";
}

TEST_F(IngredientTableTest, ACookWhoGivesUpHalfWayEmptiesThePotAndOneWhoFinishesIsForgotten) {
    Boil(eTimedStatePotFreshWater);
    FillTable(S, S, W);
    CVillager& cook = At(1, kAtTable, eBehaviorCooking);
    cook.SetHeldItem(S);
    // Moved before letting go, because the spot where the herb is released decides whether the pot
    // or the table receives it.
    cook.SetFeetPos(kAtPot.x, kAtPot.y);
    cook.SetHeldItem(-1);
    ASSERT_EQ(pot().GetIngredientCount(), 1);

    table().Update();
    EXPECT_TRUE(pot().IsWaterBoiling()) << "still cooking";
    // One of three ingredients is in the pot, so the next Update treats the change of behavior as
    // giving up: it empties the pot, ends the water's timed state and forgets the cook.
    cook.behaviorId = eBehaviorDancing; // made to do something else
    table().Update();
    EXPECT_FALSE(pot().IsWaterBoiling());
    EXPECT_FALSE(IsTimedStateActive(eTimedStatePotFreshWater));
    EXPECT_EQ(pot().GetIngredientCount(), 0);
    EXPECT_EQ(table().GetCookSlot(), -1);
    EXPECT_EQ(table().GetIngredient(0), -1) << "the taken herb stays taken";
    EXPECT_EQ(table().GetIngredient(1), S);
    EXPECT_EQ(table().GetItemCount(), 2);
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleAlchemyTable), 1);

    // The whole way: the stew waits for food and the cook is only forgotten.
    pot().Empty();
    table().Reset();
    Cook(eTimedStatePotFreshWater, S, S, W);
    ASSERT_EQ(pot().GetResult(), 1);
    CVillager& done = *GetVillagerManager().GetVillager(41);
    // The same change of behavior, but the pot now has a result, so Update clears the cook slot
    // and leaves the stew alone.
    done.behaviorId = eBehaviorDancing;
    table().Update();
    EXPECT_EQ(table().GetCookSlot(), -1);
    EXPECT_EQ(pot().GetResult(), 1);
    EXPECT_TRUE(pot().IsWaterBoiling());
}

TEST_F(IngredientTableTest, TheStewTimerRunsThreeHundredRealSecondsAtAnySpeed) {
    SetGameSpeed(kTimeScaleFast);
    FillTable(S, S, S);
    table().StartStewTimer();
    Boil(eTimedStatePotFreshWater); // something for the evaporation to take
    // Were the timer scaled by the fast speed, it would have run out well before 299 real seconds.
    Advance(299);
    EXPECT_EQ(table().GetStewSecondsLeft(), 1);
    table().Update();
    EXPECT_TRUE(pot().IsWaterBoiling());
    Advance(1);
    EXPECT_EQ(table().GetStewSecondsLeft(), 0);
    table().Update();
    EXPECT_FALSE(pot().IsWaterBoiling()) << "the stew evaporated";
    EXPECT_FALSE(table().IsStewTimerRunning());
    EXPECT_EQ(table().GetItemCount(), 3) << "what lies on the table stays";
    SetGameSpeed(kTimeScaleNormal);
}

TEST_F(IngredientTableTest, LoadingEmptiesThePotAndKeepsTheTableWhateverStepsWereSaved) {
    Cook(eTimedStatePotFreshWater, S, S, S);
    FillTable(W, P, V);
    uint8_t block[kPuzzleBlockSize] = {};
    ASSERT_TRUE(SavePuzzles(block, kPuzzleBlockSize));
    // Steps no pot or table could have: the loaded game must not trust them.
    mwkPutI32(block + 4 + ePuzzleCookingPot * 8, 1 << 30);
    mwkPutI32(block + 4 + ePuzzleAlchemyTable * 8, -7);
    // Makes memory and save differ: three items were saved, one lies there now, so the count after
    // loading shows which was kept.
    table().Reset(); // the table changes after the save
    Lay(At(3, kAtTable), S);

    ASSERT_TRUE(LoadPuzzles(block));
    EXPECT_EQ(pot().GetResult(), kPotNoResult);
    EXPECT_FALSE(pot().IsWaterBoiling());
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleCookingPot), 3) << "the pot's steps follow its contents";
    EXPECT_EQ(table().GetItemCount(), 1) << "as it was in memory, not as saved";
    EXPECT_EQ(table().GetIngredient(0), S);
    // One herb on the table leaves 3 - 1 = 2 steps, whatever the -7 in the block said.
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleAlchemyTable), 2);

    // The first ingredient after the load is the first of three, not the last.
    Boil(eTimedStatePotFreshWater);
    Lay(At(4, kAtPot, eBehaviorCooking), W);
    EXPECT_EQ(pot().GetResult(), kPotNoResult);
    EXPECT_EQ(pot().GetIngredientCount(), 1);
}

} // namespace
