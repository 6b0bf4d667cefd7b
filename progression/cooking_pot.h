// The cooking pot (puzzle 16): three ingredients and the water select a recipe.
#pragma once

#include <array>
#include <cstdint>

#include "engine/mwk_types.h"
#include "ids/item_ids.h"
#include "progression/puzzles.h"
#include "world/island_world.h"
#include "world/items.h"

class CVillager;

struct PotRecipe {
    int32_t key = 0;
    int32_t result = 0;
    int32_t waterState = 0; // the timed state that must be active
    int32_t items[3] = {};
    uint8_t discovered = 0;
};

constexpr int32_t kPotRecipeCapacity = 100;
constexpr int32_t kPotSaveSize = 104;

// The pot's saved bytes: a discovered flag for each recipe, then how many recipes there are.
struct PotSavedBlock {
    uint8_t discovered[kPotRecipeCapacity] = {};
    int32_t recipeCount = 0;
};
constexpr int32_t kPotNoResult = -1;
constexpr int32_t kPotResultGrandFeast = 4;
constexpr int32_t kPotResultSoap = 10;
constexpr int32_t kPotResultClothPulp = 11;
constexpr int32_t kPotResultTooSalty = 12;
constexpr int32_t kPotResultNoRecipe = 13;

// The ready stew's smoke rises here; some results show an effect at the anchor.
constexpr mwkPoint kPotSmokePoint(560, 1027);
constexpr mwkPoint kPotEffectAnchor(532, 966);

// Seven 2-bit counts of the items 31..37 among the three; the order does not matter.
int32_t RecipeKey(int32_t a, int32_t b, int32_t c);

// What a tribe's game changes of the cooking pot: what lies in it, what it cooked and the
// recipes found.
struct PotTribeState {
    int32_t ingredients_[3] = {};
    int32_t ingredientCount_ = 0;
    std::array<PotRecipe, kPotRecipeCapacity> recipes_{};
    int32_t recipeCount_ = 0;
    int32_t result_ = kPotNoResult;
    int32_t smokeEmitter_ = -1;
    int32_t resultEffect_ = -1;
    int32_t nourishment_ = 0;
    // Crab, blackberries, fish, cooked fruit.
    uint8_t extras_[4] = {};
};

// Also an owner of the items laid into the pot (herbs, vines, food and the feast's extras), and
// a listener of the boiling water (which it ignores).
class CCookingPot : public CPuzzle,
                    public CDropActionHandler,
                    public CTimedStateListener,
                    private PotTribeState {
public:
    CCookingPot();

    void Reset() override;
    // Always the whole block: bad bytes keep the recipes as they are, so the blocks after this
    // one are read from their own offsets.
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kPotSaveSize; }
    std::string Dump() const override;
    void Refresh() override;
    // Action 29: the villager eats the ready stew.
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override { CookStew(); }
    // Action 32: 0 empty the pot, 1 two health, 2 off the trip when the stew is gone, 3 the
    // feast goes on, 4 the hiccups trophy.
    void VillagerCheck(CVillager& villager, int32_t argument) override;

    // As an item owner: anything but a crab may be taken, and what is let go at the pot is laid
    // into it.
    bool TakeItem(CVillager* /*villager*/, int32_t item) override { return item < eItemSmallCrab; }
    void ItemReleased(CVillager* villager, int32_t item) override {
        if (villager) PutDownItem(*villager, item);
    }
    void StateEnded(int32_t /*id*/) override {}
    // An item let go in the pot's zone: refused without boiling water, else food, a feast extra
    // or the cook's next ingredient.
    void PutDownItem(CVillager& villager, int32_t item);

    // Throws away what is in the pot (the villagers' reset action on the pot).
    void Empty();
    int32_t ComputeResult();
    void CookStew();
    // The cook lays an ingredient in (a fourth is not taken).
    bool AddIngredient(int32_t item);
    // Food or a feast extra laid into boiling water; false when the water does not boil.
    bool AddFood(int32_t item);
    // The stew's outcome rides on the eater; false when it already carries that outcome.
    bool FeedStewToVillager(CVillager& villager, int32_t result);

    bool IsStewReady() const;
    bool IsStewCooking() const;
    bool IsWaterBoiling() const;
    bool HasColdStew() const;
    bool IsPotEmpty() const;
    int32_t GetResult() const { return result_; }
    int32_t GetNourishment() const { return nourishment_; }
    int32_t GetIngredientCount() const { return ingredientCount_; }
    int32_t GetRecipeCount() const { return recipeCount_; }
    const PotRecipe& GetRecipe(int32_t i) const; // i clamped to the table
    // The grand feast's recipe is in the pot and still lacks that extra.
    bool NeedsFeastCrab() const;
    bool NeedsFeastBerries() const;
    bool NeedsFeastFish() const;
    // The cooked fruit is missing and no one picked among those bringing extras carries one.
    bool NeedsFeastFruit() const;
    int32_t GetSmokeEmitter() const { return smokeEmitter_; }
    int32_t GetResultEffect() const { return resultEffect_; }

private:
    void FillRecipes();
    void AddRecipe(int32_t a, int32_t b, int32_t c, int32_t water, int32_t result);
    void EndWater();
    void ShowResultEffect();

    uint8_t resetting_ = 0;
};

// The pot's own villager scripts and its two places (the pot and the low well).
void RegisterCookingPotScripts();

CCookingPot& GetCookingPot();
// A stew is ready to eat.
bool IsStewReady();
