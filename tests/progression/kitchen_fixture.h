// The cooking pot and the ingredient table as the game wires them: both own their items, the pot's
// spot (zone 5) and the table's spot (zone 6) lie under two fixed points, the puzzles, the
// effects and the game clock are fresh.
#pragma once

#include "game/game_clock.h"
#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/cooking_pot.h"
#include "progression/ingredient_table.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "villagers/behavior_registry.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_world.h"
#include "world/items.h"

constexpr mwkPoint kAtPot(560, 1080);
constexpr mwkPoint kAtTable(420, 1016);
constexpr mwkPoint kAway(900, 1300);

class KitchenTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetGameClock();
        ClearEffects();
        ClearEmitters();
        GetCollisionMap().SetCellZoneAAt(kAtPot.x, kAtPot.y, eSpotCookingPot, false);
        GetCollisionMap().SetCellZoneAAt(kAtTable.x, kAtTable.y, eSpotIngredientTable, false);
        SetDropActionHandler(eDropOwnerIngredientTable, &table());
        SetDropActionHandler(eDropOwnerCookingPot, &pot());
        ResetAllPuzzles();
    }
    void TearDown() override {
        ResetAllPuzzles();
        SetDropActionHandler(eDropOwnerIngredientTable, nullptr);
        SetDropActionHandler(eDropOwnerCookingPot, nullptr);
        GetCollisionMap().SetCellZoneAAt(kAtPot.x, kAtPot.y, 0, false);
        GetCollisionMap().SetCellZoneAAt(kAtTable.x, kAtTable.y, 0, false);
        TribeTest::TearDown();
    }
    static CCookingPot& pot() { return GetCookingPot(); }
    static CPuzzleAlchemyTable& table() { return GetIngredientTable(); }

    static void Boil(int32_t water) {
        StartTimedState(water);
        StartTimedState(eTimedStateWaterBoiling);
    }
    // A member in a behaviour (its script not run) standing at a point.
    static CVillager& At(int32_t slot, mwkPoint feet, int32_t behavior = 0, int32_t age = 400) {
        CVillager& v = Member(slot, age);
        v.SetFeetPos(feet.x, feet.y);
        v.behaviorId = behavior;
        return v;
    }
    // The villager takes the item through its owners and lets go of it where it stands.
    static void Lay(CVillager& v, int32_t item) {
        v.SetHeldItem(item);
        v.SetHeldItem(-1);
    }
    // Three herbs laid on the table by a gatherer.
    static void FillTable(int32_t a, int32_t b, int32_t c) {
        CVillager& g = At(40, kAtTable, eBehaviorGatheringHerbs);
        for (int32_t item : {a, b, c})
            Lay(g, item);
        g.ClearActions();
    }
    // The cook carries the table's three items into the boiling pot.
    static CVillager& CookTable() {
        CVillager& cook = At(41, kAtTable, eBehaviorCooking);
        for (int32_t place = 0; place < kTablePlaces; ++place) {
            const int32_t item = table().GetIngredient(place);
            cook.SetFeetPos(kAtTable.x, kAtTable.y);
            cook.SetHeldItem(item);
            cook.SetFeetPos(kAtPot.x, kAtPot.y);
            cook.SetHeldItem(-1);
        }
        return cook;
    }
    static void Cook(int32_t water, int32_t a, int32_t b, int32_t c) {
        Boil(water);
        FillTable(a, b, c);
        CookTable();
    }
};
