/*
 * Cooks a stew from three ingredients over boiling water. PutDownItem takes the items and passes
 * them to AddIngredient or AddFood; CookStew looks the mixture up with ComputeResult and either
 * finishes the stew or leaves it waiting for more food, and AddFood calls CookStew again once the
 * missing food is in. Timed states keep which water is in the pot and whether it boils, the pot
 * object keeps the rest. Empty must run before a new stew, since the ingredient count and the
 * result stay until then.
 */
#include "progression/cooking_pot.h"

#include <algorithm>

#include "engine/mwk_dump.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "progression/ingredient_table.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/stew_effects.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

// IsStewReady compares with 9 and 19, so one portion is enough for a plain stew and a feast needs
// two. A change here has to be matched there.
constexpr int32_t kFoodNourishment = 10;
enum { kExtraCrab, kExtraBerries, kExtraFish, kExtraFruit };

constexpr int32_t kSmokeRate = 20;
constexpr int32_t kEffectLayer = 5;
constexpr int32_t kCheerSeconds = 3;
constexpr int32_t kFeastCrowd = 50; // the population that makes the feast grandiose
constexpr int32_t kCheckHealth = 2;

bool InPotZone(const CVillager& villager) {
    const mwkPoint feet = villager.GetFeetPos();
    return GetCollisionMap().GetZoneAAt(feet.x, feet.y) == eSpotCookingPot;
}

void Refuse(CVillager& villager, int32_t text) {
    villager.ClearActions();
    hotspot::Refuse(villager, text);
}

} // namespace

int32_t RecipeKey(int32_t a, int32_t b, int32_t c) {
    int32_t key = 0;
    // Seven consecutive items get two bits each, room for a count up to 3. Two of eItemSpicyHerb
    // and one of the next item give 2 + (1 << 2) = 6 in whatever order they come. An item outside
    // the seven adds nothing, so three such items give key 0.
    for (int32_t k = 0; k < 7; ++k) {
        const int32_t item = eItemSpicyHerb + k;
        const int32_t count = (a == item) + (b == item) + (c == item);
        key += count << (2 * k);
    }
    return key;
}

// Built during static initialisation: the recipe table only, without emptying the pot, which
// touches the world's timed states.
CCookingPot::CCookingPot() {
    RegisterPuzzle(this, ePuzzleCookingPot, 3);
    AddTimedStateListener(eTimedStateWaterBoiling, this);
    RegisterCookingPotScripts();
    FillRecipes();
}

void CCookingPot::AddRecipe(int32_t a, int32_t b, int32_t c, int32_t water, int32_t result) {
    if (recipeCount_ >= kPotRecipeCapacity) return;
    PotRecipe& r = recipes_[recipeCount_++];
    r.key = RecipeKey(a, b, c);
    r.result = result;
    r.waterState = water;
    r.items[0] = a;
    r.items[1] = b;
    r.items[2] = c;
    r.discovered = 0;
}

void CCookingPot::Reset() {
    // Empty resets the puzzle with resetting_ set, so a call coming back from ResetPuzzle ends
    // here instead of emptying the pot again.
    if (resetting_) return;
    Empty(); // the water ended, the smoke and the result's effect gone
    RenewTribeState<PotTribeState>(*this);
    FillRecipes();
}

void CCookingPot::FillRecipes() {
    // Ten mixtures of three herbs in fresh water, then two for salt water. Three soapy herbs
    // appear twice with the same key and are told apart by the water alone. Keep the order: Load
    // matches the saved discovered flags to recipes by position.
    recipeCount_ = 0;
    constexpr int32_t S = eItemSpicyHerb, W = eItemSweetHerb, P = eItemSoapyHerb;
    constexpr int32_t fresh = eTimedStatePotFreshWater, salt = eTimedStatePotSaltWater;
    AddRecipe(S, S, S, fresh, 0);
    AddRecipe(S, S, W, fresh, 1);
    AddRecipe(S, S, P, fresh, 2);
    AddRecipe(S, W, W, fresh, 3);
    AddRecipe(S, W, P, fresh, 4);
    AddRecipe(S, P, P, fresh, 5);
    AddRecipe(W, W, W, fresh, 6);
    AddRecipe(W, W, P, fresh, 7);
    AddRecipe(W, P, P, fresh, 8);
    AddRecipe(P, P, P, fresh, 9);
    AddRecipe(P, P, P, salt, kPotResultSoap);
    AddRecipe(eItemPulpyVines, eItemPulpyVines, eItemPulpyVines, salt, kPotResultClothPulp);
}

int32_t CCookingPot::Load(const uint8_t* data) {
    // The ingredients are not saved: the loaded steps follow what lies in the pot, so the third
    // step is always the third ingredient.
    SetPuzzleStepsLeft(ePuzzleCookingPot, 3 - ingredientCount_);
    PotSavedBlock block;
    PuzzleObjectLayouts::kCookingPot.Decode(data, block);
    // A count below 0 or from kPotRecipeCapacity up leaves the flags as they are; the full size is
    // returned all the same.
    if (block.recipeCount < 0 || block.recipeCount > kPotRecipeCapacity - 1) return kPotSaveSize;
    // The game's own twelve recipes are kept; only their discovered flags come from the block.
    const int32_t n = std::min(block.recipeCount, recipeCount_);
    for (int32_t i = 0; i < n; ++i)
        recipes_[i].discovered = block.discovered[i] ? 1 : 0;
    return kPotSaveSize;
}

int32_t CCookingPot::Save(uint8_t* out, int32_t room) {
    PotSavedBlock block;
    for (int32_t i = 0; i < recipeCount_; ++i)
        block.discovered[i] = recipes_[i].discovered;
    block.recipeCount = recipeCount_;
    return SaveByLayout(PuzzleObjectLayouts::kCookingPot, block, out, room);
}

void CCookingPot::EndWater() {
    EndTimedState(eTimedStateWaterBoiling);
    EndTimedState(eTimedStatePotFreshWater);
    EndTimedState(eTimedStatePotSaltWater);
}

void CCookingPot::Empty() {
    GetIngredientTable().ClearStewTimer();
    EndWater();
    ingredientCount_ = 0;
    result_ = kPotNoResult;
    nourishment_ = 0;
    std::fill(std::begin(extras_), std::end(extras_), uint8_t{0});
    if (smokeEmitter_ >= 0) RemoveEmitter(smokeEmitter_);
    smokeEmitter_ = -1;
    if (resultEffect_ >= 0) RemoveEffect(resultEffect_);
    resultEffect_ = -1;
    resetting_ = 1;
    ResetPuzzle(ePuzzleCookingPot);
    resetting_ = 0;
}

int32_t CCookingPot::ComputeResult() {
    // Both the mixture and the water have to match, so EndWater must not run before this. The
    // recipe is marked as discovered even if the stew then proves to lack food.
    const int32_t key = RecipeKey(ingredients_[0], ingredients_[1], ingredients_[2]);
    for (int32_t i = 0; i < recipeCount_; ++i) {
        PotRecipe& r = recipes_[i];
        if (r.key == key && IsTimedStateActive(r.waterState)) {
            r.discovered = 1;
            return r.result;
        }
    }
    return IsTimedStateActive(eTimedStatePotSaltWater) ? kPotResultTooSalty : kPotResultNoRecipe;
}

bool CCookingPot::IsStewReady() const {
    // Soap and cloth pulp need no food. Another result needs nourishment above 9, one portion of
    // 10, and the feast needs it above 19 plus all four extras.
    if (result_ == kPotNoResult) return false;
    if (result_ == kPotResultSoap || result_ == kPotResultClothPulp) return true;
    if (nourishment_ <= 9) return false;
    if (result_ != kPotResultGrandFeast) return true;
    return nourishment_ > 19 && extras_[kExtraCrab] && extras_[kExtraBerries] &&
           extras_[kExtraFish] && extras_[kExtraFruit];
}

void CCookingPot::CookStew() {
    result_ = ComputeResult();
    // A cook whose slot is no longer in use is only a number.
    CVillager* cook = GetIngredientTable().GetCook();
    if (cook && !cook->IsActive()) cook = nullptr;
    // A failed try keeps the ingredients and the result and does not end the water, so food added
    // while it still boils can finish the stew.
    if (!IsStewReady()) {
        // The water keeps boiling while the feast's extras are gathered.
        if (result_ == kPotResultGrandFeast) StartTimedState(eTimedStateWaterBoiling);
        if (cook) cook->ClearActions();
        GetStatusLine().SetStatusText(eSayFailedPotion, -1);
        return;
    }
    if (cook) {
        cook->ClearActions();
        cook->actions.QueueCheer(kCheerSeconds);
        cook->BeginActions();
    }
    // Done after ComputeResult has read the water. The pot no longer boils from here on, so
    // PutDownItem turns further items away.
    EndWater();
    if (smokeEmitter_ >= 0) RemoveEmitter(smokeEmitter_);
    smokeEmitter_ = AddEmitter(kPotSmokePoint.x, kPotSmokePoint.y, kSmokeRate, eEffectSmokeDark, 0);
    ShowResultEffect();
    GetIngredientTable().StartStewTimer();
    AddAchievementProgress(eAchievementApprenticePharmacist, 1);
    AddAchievementProgress(eAchievementDrugstore, 1);
    if (result_ == kPotResultGrandFeast) {
        AdvancePuzzle(ePuzzleGrandFeast);
        QueueTip(eTipPuzzleGrandFeast, eSceneIsland, true);
        if (GetVillagerManager().CountPopulation() >= kFeastCrowd)
            AddAchievementProgress(eAchievementGreaterFeast, 1);
    }
}

void CCookingPot::ShowResultEffect() {
    int32_t type = -1;
    mwkPoint at;
    if (result_ == 2) {
        type = 5;
        at = mwkPoint(kPotEffectAnchor.x - 30, kPotEffectAnchor.y - 70);
    } else if (result_ == kPotResultSoap) {
        type = 26;
        at = mwkPoint(kPotEffectAnchor.x - 10, kPotEffectAnchor.y - 10);
    }
    if (type < 0) return;
    // Shown again (on the island's start) it replaces its earlier self.
    if (resultEffect_ >= 0 && GetEffectType(resultEffect_) == type) RemoveEffect(resultEffect_);
    resultEffect_ = SpawnEffect(type, at.x, at.y, 1, true, eEffectMotionNone, kEffectLayer, false);
}

void CCookingPot::Refresh() {
    if (IsStewCooking()) ShowResultEffect();
}

void CCookingPot::PutDownItem(CVillager& villager, int32_t item) {
    if (!InPotZone(villager)) return;
    if (!IsWaterBoiling()) {
        Refuse(villager, eSayWaterIsNotBoiling);
        return;
    }
    // A food portion counts whoever brings it, and with the feast as the result, whatever is put
    // down goes to AddFood for the extras. Otherwise the villager has to be in the cooking
    // behaviour, or the item has no effect.
    if (item == eItemFoodPortion || result_ == kPotResultGrandFeast) {
        AddFood(item);
        return;
    }
    if (villager.behaviorId == eBehaviorCooking) AddIngredient(item);
}

bool CCookingPot::FeedStewToVillager(CVillager& villager, int32_t result) {
    return villager.AttachAnchored(&GetStewEffects(), result, 0, 0, 0);
}

void CCookingPot::VillagerAction(CVillager& villager, int32_t) {
    // Both pass IsStewReady, so they are stopped here before a villager drinks them.
    if (result_ == kPotResultSoap || result_ == kPotResultClothPulp) return;
    if (!IsStewReady()) {
        GetStatusLine().SetStatusText(eSayFailedPotion, -1);
        return;
    }
    if (!FeedStewToVillager(villager, result_))
        GetStatusLine().SetStatusText(eSayCantDrinkAgain, -1);
}

void CCookingPot::VillagerCheck(CVillager& villager, int32_t argument) {
    // 2 stops a villager when the stew is not ready; 3 sends one to the feast and does nothing for
    // other stews. Unlisted numbers are ignored.
    switch (argument) {
    case 0:
        Empty();
        break;
    case 1:
        villager.physiology.AddHealth(kCheckHealth, eAlive);
        break;
    case 2:
        if (!IsStewReady()) villager.ClearActions();
        break;
    case 3:
        if (result_ == kPotResultGrandFeast && IsStewReady())
            villager.StartBehavior(eBehaviorFeastingOnStew, nullptr);
        break;
    case 4:
        AddAchievementProgress(eAchievementPickupHicups, 1);
        break;
    default:
        break;
    }
}

bool CCookingPot::AddIngredient(int32_t item) {
    // Each ingredient is one of the puzzle's three steps, so count and steps stay in line; Load
    // restores the same relation.
    if (!IsWaterBoiling() || ingredientCount_ < 0 || ingredientCount_ >= 3) return false;
    ingredients_[ingredientCount_++] = item;
    AdvancePuzzle(ePuzzleCookingPot);
    return true;
}

bool CCookingPot::AddFood(int32_t item) {
    if (!IsWaterBoiling()) return false;
    // Readiness is noted before and compared after, so CookStew runs for the portion or extra that
    // completes the stew and not for food added later. For a feast with its extras in and
    // nourishment at 10, the next portion makes 20 and starts it.
    const bool wasReady = IsStewReady();
    if (item == eItemFoodPortion) {
        nourishment_ += kFoodNourishment;
    } else if (result_ == kPotResultGrandFeast) {
        if (item == eItemBlackberries)
            extras_[kExtraBerries] = 1;
        else if (item == eItemCookedFruit)
            extras_[kExtraFruit] = 1;
        else if (item == eItemFish)
            extras_[kExtraFish] = 1;
        else if (item >= eItemSmallCrab && item <= eItemSpareCrab)
            extras_[kExtraCrab] = 1;
        else
            return true;
    } else {
        // An item of no use is still answered with true; false means that the water was not
        // boiling.
        return true;
    }
    if (!wasReady && result_ != kPotNoResult && IsStewReady()) CookStew();
    return true;
}

bool CCookingPot::IsStewCooking() const {
    return result_ != kPotNoResult && IsWaterBoiling();
}
bool CCookingPot::IsWaterBoiling() const {
    return IsTimedStateActive(eTimedStateWaterBoiling);
}
bool CCookingPot::HasColdStew() const {
    // Such a stew cannot be completed as it stands, since AddFood takes nothing without boiling
    // water.
    return !IsStewReady() && (result_ != kPotNoResult || nourishment_ > 0) && !IsWaterBoiling();
}
bool CCookingPot::IsPotEmpty() const {
    return result_ == kPotNoResult && !IsTimedStateActive(eTimedStatePotFreshWater) &&
           !IsTimedStateActive(eTimedStatePotSaltWater);
}
const PotRecipe& CCookingPot::GetRecipe(int32_t i) const {
    // Clamped to the table's capacity and not to recipeCount_, so an index past the last recipe
    // can give an entry that no recipe has filled.
    return recipes_[std::clamp(i, 0, kPotRecipeCapacity - 1)];
}
bool CCookingPot::NeedsFeastCrab() const {
    return result_ == kPotResultGrandFeast && !extras_[kExtraCrab];
}
bool CCookingPot::NeedsFeastBerries() const {
    return result_ == kPotResultGrandFeast && !extras_[kExtraBerries];
}
bool CCookingPot::NeedsFeastFish() const {
    return result_ == kPotResultGrandFeast && !extras_[kExtraFish];
}
bool CCookingPot::NeedsFeastFruit() const {
    if (result_ != kPotResultGrandFeast || extras_[kExtraFruit]) return false;
    // If the bringer picked already holds cooked fruit, the fruit counts as on its way, which
    // spares the next cook at the pit the walk to the pot.
    CVillager* bringer =
        GetVillagerManager().PickRandomInBehavior(eBehaviorBringingFeastExtra, nullptr);
    return !bringer || bringer->GetHeldItem() != eItemCookedFruit;
}

namespace {
CCookingPot g_pot;
} // namespace

CCookingPot& GetCookingPot() {
    return g_pot;
}
bool IsStewReady() {
    return GetCookingPot().IsStewReady();
}

std::string CCookingPot::Dump() const {
    mwkDump d;
    d.Field("ingredients", ingredients_).Field("ingredientCount", ingredientCount_);
    // Writes the whole table, with any slots past recipeCount_ included.
    for (size_t i = 0; i < recipes_.size(); ++i)
        d.Record("recipe" + std::to_string(i), recipes_[i], [](mwkDump& one, const PotRecipe& r) {
            one.Field("key", r.key).Field("result", r.result).Field("waterState", r.waterState);
            one.Field("items", r.items).Field("discovered", r.discovered);
        });
    d.Field("recipeCount", recipeCount_).Field("result", result_);
    d.Field("smokeEmitter", smokeEmitter_).Field("resultEffect", resultEffect_);
    d.Field("nourishment", nourishment_).Field("extras", extras_).Field("resetting", resetting_);
    return d.Text();
}
