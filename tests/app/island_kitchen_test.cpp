// The kitchen on the island screen over the generated data: villagers carried by the hand to the
// herb beds, the cooking table, the pot, the food bin and the blackberries, one seeded play for
// each kind of pot (a stew that wants food, soap, cloth pulp, the grand feast, a pot without a
// recipe), with the refusals met on the way. The boiling water is set as the world's timed
// states. Frames of the kitchen are written to tests/app/shots/ in the build tree.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "island_fixture.h"
#include "platform/headless/png_writer.h"
#include "progression/cooking_pot.h"
#include "progression/ingredient_table.h"
#include "progression/making_cloth.h"
#include "progression/puzzles.h"
#include "progression/stew_effects.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/behavior_registry.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

using islandtest::IslandFixture;

constexpr int32_t S = eItemSpicyHerb, W = eItemSweetHerb, P = eItemSoapyHerb, V = eItemPulpyVines;
constexpr int32_t kFresh = eTimedStatePotFreshWater, kSalt = eTimedStatePotSaltWater;
constexpr int32_t kFoodBin = 13, kBlackberries = 24;
constexpr int32_t kMinute = 30 * 60;
constexpr mwkPoint kKitchen(470, 1010);

// Tips answered at once; the ones shown are kept.
class CTipsSeen final : public CTipPopupRunner {
public:
    int32_t RunTipPopup(int32_t tipId, const TipArrow&, mwkScene*) override {
        shown.push_back(tipId);
        return 0;
    }
    std::vector<int32_t> shown;
};

class IslandKitchen : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        ResetAllPuzzles();
        // The table's herbs from this test's image bank, let go of before the bank is freed.
        table().LoadGraphics();
        SetTipPopupRunner(&tips_);
        GetFood().food = 5000;
    }
    void TearDown() override {
        ResetAllPuzzles();
        table().ReleaseGraphics();
        SetTipPopupRunner(nullptr);
        IslandFixture::TearDown();
    }

    static CCookingPot& pot() { return GetCookingPot(); }
    static CPuzzleAlchemyTable& table() { return GetIngredientTable(); }

    // The first free cell of hotspot k's ground.
    static mwkPoint HotspotCell(int32_t k) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneB == k && !c.blocked; }, &p))
            << "hotspot " << k;
        return p;
    }
    // A grown villager on its own free spot, one that minds no work.
    CVillager& Villager() {
        const int32_t slot = next_++;
        CVillager& v = Put(slot, FreeLand(1000 + 24 * slot));
        v.dislikes.Clear();
        return v;
    }
    // Dropped by the hand on a hotspot; what it starts is checked by the caller.
    CVillager& DropOn(int32_t hotspot) {
        CVillager& v = Villager();
        GetCamera().SetPosition(islandtest::kCamera.x, islandtest::kCamera.y, false);
        GetCamera().StopCamera();
        DropAt(v, HotspotCell(hotspot));
        return v;
    }
    bool RunUntil(const std::function<bool()>& done, int32_t limit = 3 * kMinute) {
        for (int32_t i = 0; i < limit && !done(); ++i) {
            clock_.AdvanceMillis(33);
            scene_->Tick();
        }
        return done();
    }
    // One gatherer for each herb: the table holds them once they are all laid down.
    void Gather(std::initializer_list<int32_t> herbs) {
        const int32_t before = table().GetItemCount();
        for (int32_t herb : herbs) {
            CVillager& g = DropOn(eHotspotSpicyHerb + herb - S);
            EXPECT_EQ(g.behaviorId, eBehaviorGatheringHerbs);
        }
        const int32_t wanted = before + static_cast<int32_t>(herbs.size());
        ASSERT_TRUE(RunUntil([&] { return table().GetItemCount() == wanted; }));
    }
    static void Boil(int32_t water) {
        StartTimedState(water);
        StartTimedState(eTimedStateWaterBoiling);
    }
    // A cook dropped on the cooking table carries the three herbs into the pot.
    CVillager& CookAtTheTable() {
        CVillager& cook = DropOn(eHotspotCookingTable);
        EXPECT_EQ(cook.behaviorId, eBehaviorCooking);
        EXPECT_TRUE(RunUntil([] { return pot().GetResult() != kPotNoResult; }));
        return cook;
    }
    // Food brought from the food bin until the stew is ready.
    void BringFood(int32_t portions) {
        for (int32_t i = 0; i < portions; ++i) {
            const int32_t before = pot().GetNourishment();
            CVillager& v = DropOn(kFoodBin);
            EXPECT_EQ(v.behaviorId, eBehaviorAddingToStew);
            ASSERT_TRUE(RunUntil([&] { return pot().GetNourishment() > before; }));
        }
    }
    // A villager dropped on the ready stew eats it and carries its outcome.
    void EatAndCarry(int32_t result) {
        CVillager& eater = DropOn(eHotspotCookingPot);
        EXPECT_EQ(eater.behaviorId, eBehaviorEatingStew);
        EXPECT_TRUE(RunUntil([&] { return eater.IsAnchored(&GetStewEffects(), result); }))
            << result;
    }
    // The refusal the selected, dropped villager shows.
    void ExpectRefusal(CVillager& v, const char* text) {
        EXPECT_EQ(v.behaviorId, eBehaviorRefusing) << text;
        EXPECT_STREQ(Status(), text);
    }
    // The kitchen seen from above, nobody in front of it and no trophy banner over it.
    void Shot(const char* name) {
        for (int32_t slot = 0; slot < next_; ++slot) {
            CVillager& v = *GetVillagerManager().GetVillager(slot);
            v.ClearActions();
            const mwkPoint away = FreeLand(1000 + 24 * slot);
            v.SetFeetPos(away.x, away.y);
        }
        ResetAchievements();
        GetCamera().SetPosition(kKitchen.x - 400, kKitchen.y - 300, false);
        GetCamera().StopCamera();
        Frame();
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        const mwkKitSurface& s = screen_->GetDisplay()->GetBackBuffer();
        plat::WritePng(dir + "/" + name,
                       plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    }

    CTipsSeen tips_;
    int32_t next_ = 0;
};

TEST_F(IslandKitchen, ASpicyStewIsGatheredCookedFedAndEaten) {
    CVillager& early = DropOn(eHotspotCookingPot);
    ExpectRefusal(early, "The pot needs boiling water.");

    Gather({S, S, S});
    ExpectRefusal(DropOn(eHotspotSpicyHerb), "This stew already has plenty of herbs.");
    CVillager& cold = DropOn(eHotspotCookingTable);
    ExpectRefusal(cold, "The pot needs boiling water.");

    Boil(kFresh);
    CVillager& cook = DropOn(eHotspotCookingPot);
    EXPECT_EQ(cook.behaviorId, eBehaviorCooking);
    // A cook counts once it has taken the first herb.
    ASSERT_TRUE(RunUntil([] { return table().HasActiveCook(); }));
    EXPECT_EQ(table().GetItemCount(), 2);
    ExpectRefusal(DropOn(eHotspotCookingPot), "Too many cooks spoil the broth!");
    ASSERT_TRUE(RunUntil([] { return pot().GetResult() != kPotNoResult; }));
    EXPECT_STREQ(Status(), "This stew needs something nutritious!");
    EXPECT_EQ(pot().GetResult(), 0);
    EXPECT_EQ(table().GetItemCount(), 0) << "all three went into the pot";
    ExpectRefusal(DropOn(eHotspotCookingPot), "An unfinished stew is cooking.");

    BringFood(1);
    ASSERT_TRUE(pot().IsStewReady());
    EXPECT_GE(pot().GetSmokeEmitter(), 0);
    EXPECT_FALSE(pot().IsWaterBoiling()) << "the water went into the stew";
    Gather({W, P, V}); // the next pot's herbs
    Shot("kitchen_stew.png");
    EatAndCarry(0);

    // Five minutes later the stew is gone.
    ASSERT_TRUE(RunUntil([] { return !pot().IsStewReady(); }, 6 * kMinute));
    EXPECT_TRUE(pot().IsPotEmpty());
    EXPECT_EQ(pot().GetSmokeEmitter(), -1);
}

TEST_F(IslandKitchen, SoapIsStackedAtTheSoapSupplyAndTheKitchenIsPhotographed) {
    Gather({P, P, P});
    Boil(kSalt);
    CookAtTheTable();
    ASSERT_EQ(pot().GetResult(), kPotResultSoap);
    ASSERT_TRUE(pot().IsStewReady()) << "soap needs no food";
    Gather({S, W});                     // the next stew's herbs wait on the table
    RunUntil([] { return false; }, 60); // smoke rises
    Shot("kitchen_soap.png");
    EXPECT_GE(pot().GetResultEffect(), 0);

    CVillager& v = DropOn(eHotspotCookingPot);
    EXPECT_EQ(v.behaviorId, eBehaviorStackingSoap);
    ASSERT_TRUE(RunUntil([] { return IsPuzzleComplete(ePuzzleSoapInvented); }));
    EXPECT_TRUE(pot().IsPotEmpty()) << "the soap was taken out";
    EXPECT_EQ(table().GetItemCount(), 2);
}

TEST_F(IslandKitchen, VinesInSaltWaterMakePulpSpreadForCloth) {
    Gather({V, V, V});
    Boil(kSalt);
    CookAtTheTable();
    ASSERT_EQ(pot().GetResult(), kPotResultClothPulp);
    CVillager& v = DropOn(eHotspotCookingPot);
    EXPECT_EQ(v.behaviorId, eBehaviorSpreadingClothPulp);
    ASSERT_TRUE(RunUntil([] { return GetPuzzleMakingCloth().IsPounding(); }))
        << "the pulp lies on the flat rock, waiting to be pounded";
    EXPECT_TRUE(pot().IsPotEmpty());
}

TEST_F(IslandKitchen, TheGrandFeastWaitsForFoodAndFourExtrasThenCompletesItsPuzzle) {
    Gather({S, W, P});
    Boil(kFresh);
    CookAtTheTable();
    ASSERT_EQ(pot().GetResult(), kPotResultGrandFeast);
    EXPECT_TRUE(pot().IsWaterBoiling()) << "kept boiling for the extras";
    BringFood(2);
    EXPECT_FALSE(pot().IsStewReady());

    // The blackberry bush sends its picker to the pot; the catch and the cooked fruit are
    // brought by their finders, and a crab a child found is let go at the pot.
    GetGameState()->payload.berries = 1000;
    CVillager& picker = DropOn(kBlackberries);
    EXPECT_EQ(picker.behaviorId, eBehaviorBringingFeastExtra);
    for (int32_t item : {eItemFish, eItemCookedFruit}) {
        BehaviorArgument extra;
        extra.value[0] = item;
        Villager().StartBehavior(eBehaviorBringingFeastExtra, &extra);
    }
    mwkPoint atPot;
    ASSERT_TRUE(FindCell(
        [](const MapCell& c, mwkPoint) { return c.zoneA == eSpotCookingPot && !c.blocked; },
        &atPot));
    CVillager& child = Put(next_++, atPot, 200);
    child.heldItem = eItemSmallCrab;
    child.SetHeldItem(-1);
    EXPECT_FALSE(pot().NeedsFeastCrab());
    ASSERT_TRUE(RunUntil([] { return pot().IsStewReady(); }));
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleGrandFeast));
    ASSERT_TRUE(RunUntil([&] {
        for (int32_t tip : tips_.shown)
            if (tip == eTipPuzzleGrandFeast) return true;
        return false;
    }));
    EatAndCarry(kPotResultGrandFeast);
}

TEST_F(IslandKitchen, HerbsWithoutARecipeMakeABitterStewThatIsStillEaten) {
    Gather({S, W, V});
    Boil(kFresh);
    CookAtTheTable();
    ASSERT_EQ(pot().GetResult(), kPotResultNoRecipe);
    BringFood(1);
    ASSERT_TRUE(pot().IsStewReady());
    EatAndCarry(kPotResultNoRecipe);
    // Emptied at the low well: the next cook starts from an empty pot.
    CVillager& v = DropOn(eHotspotLowWell);
    EXPECT_EQ(v.behaviorId, eBehaviorEmptyingPot);
    ASSERT_TRUE(RunUntil([] { return pot().IsPotEmpty(); }));
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleCookingPot), 3);
}

} // namespace
