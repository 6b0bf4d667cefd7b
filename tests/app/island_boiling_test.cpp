// Boiling water on the island screen over the generated data, one seeded scenario of real drops:
// a villager heats a rock in the burning fire, is turned away while the rock is still heating and
// while the pot is dry, fills the pot, is turned away from filling it twice, and boils the water.
// The boiling pot is written to tests/app/shots/ in the build tree for people to look at.
#include <filesystem>
#include <functional>
#include <string>

#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/timed_state_ids.h"
#include "island_fixture.h"
#include "platform/headless/png_writer.h"
#include "progression/boiling_water.h"
#include "progression/cooking_pot.h"
#include "progression/fire.h"
#include "progression/puzzles.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

using islandtest::IslandFixture;

class IslandBoiling : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        ClearTimedStates();
        ResetAllPuzzles();
        // No puzzle pictures: they would outlive the image bank freed by the fixture.
        SkipTutorialTips(true);
    }
    void TearDown() override {
        ResetAllPuzzles();
        ClearTimedStates();
        ClearEmitters();
        IslandFixture::TearDown();
    }
    static mwkPoint HotspotCell(int32_t k) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneB == k && !c.blocked; }, &p))
            << "hotspot " << k;
        return p;
    }
    // Frames of 1/30 s until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int32_t seconds) {
        for (int32_t n = 0; n < seconds * 30 && !done(); ++n) {
            clock_.AdvanceMillis(33);
            scene_->Tick();
        }
        return done();
    }
    void RunFor(int32_t seconds) {
        RunUntil([] { return false; }, seconds);
    }
    void Shot(const char* name) {
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        const mwkKitSurface& s = screen_->GetDisplay()->GetBackBuffer();
        plat::WritePng(dir + "/" + name,
                       plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    }
    // Let go so that the hotspot's cell lies under the hand, 20 pixels below the feet.
    void DropOn(CVillager& v, int32_t hotspot) {
        const mwkPoint cell = HotspotCell(hotspot);
        DropAt(v, mwkPoint(cell.x, cell.y - 20));
        RunFor(1); // the plan's first steps
    }
    static bool Active(int32_t state) { return IsTimedStateActive(state); }
};

TEST_F(IslandBoiling, AHotRockFromTheFireBoilsThePotsWater) {
    CVillager& v = Put(0, FreeLand());
    v.dislikes.Clear(); // nobody here runs from the fire
    CPuzzleFire& fire = GetPuzzleFire();
    v.SetFeetPos(HotspotCell(eHotspotFirePit).x, HotspotCell(eHotspotFirePit).y);
    fire.PutDownItem(v, eItemFirewood);
    fire.PutDownItem(v, eItemDryGrass);
    PuzzleVillagerAction(ePuzzleFireStarted, v, -1);
    ASSERT_TRUE(IsFireBurning());
    v.SetFeetPos(FreeLand().x, FreeLand().y);

    // A rock laid into the fire heats for 60 seconds.
    DropOn(v, eHotspotBlackenedRocks);
    ASSERT_EQ(v.behaviorId, eBehaviorHeatingRock);
    ASSERT_TRUE(RunUntil([] { return Active(eTimedStateRockInFire); }, 60));
    EXPECT_TRUE(Active(eTimedStateRockHeating));
    const int32_t heated = GetGameTime();
    EXPECT_EQ(GetCollisionMap().GetZoneAAt(v.GetFeetPos().x, v.GetFeetPos().y), eSpotFirePit);

    // Taken out too soon, then carried to a dry pot.
    DropOn(v, eHotspotFirePit);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);
    EXPECT_STREQ(Status(), "The rock is not hot enough.");
    EXPECT_TRUE(Active(eTimedStateRockInFire)) << "the rock stays in the fire";
    ASSERT_TRUE(RunUntil([] { return !Active(eTimedStateRockHeating); }, 70));
    EXPECT_GE(GetGameTime() - heated, 60);
    DropOn(v, eHotspotFirePit);
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);
    EXPECT_STREQ(Status(), "There is no water in the pot.");
    EXPECT_TRUE(Active(eTimedStateRockInFire));

    // Fresh water, fetched from the spring while the stream is blocked.
    DropOn(v, eHotspotFreshWaterPots);
    ASSERT_EQ(v.behaviorId, eBehaviorFetchingFreshWater);
    ASSERT_TRUE(RunUntil([] { return Active(eTimedStatePotFreshWater); }, 240));
    EXPECT_EQ(GetCollisionMap().GetZoneAAt(v.GetFeetPos().x, v.GetFeetPos().y), eSpotCookingPot);
    EXPECT_FALSE(Active(eTimedStatePotSaltWater));
    for (int32_t pots : {eHotspotFreshWaterPots, eHotspotSaltWaterPots}) {
        DropOn(v, pots);
        EXPECT_EQ(v.behaviorId, eBehaviorRefusing) << pots;
        EXPECT_STREQ(Status(), "The cooking pot is not empty!") << pots;
    }
    EXPECT_TRUE(Active(eTimedStatePotFreshWater));
    EXPECT_FALSE(Active(eTimedStatePotSaltWater));

    // The hot rock into the water: the puzzle is done and the pot boils.
    DropOn(v, eHotspotFirePit);
    ASSERT_EQ(v.behaviorId, eBehaviorTakingHotRockToPot);
    ASSERT_TRUE(RunUntil([] { return IsPuzzleComplete(ePuzzleBoilingWater); }, 120));
    EXPECT_FALSE(Active(eTimedStateRockInFire)) << "taken out of the fire";
    EXPECT_TRUE(Active(eTimedStateWaterBoiling));
    const uint32_t boiledUntil = GetTimedStateEnd(eTimedStateWaterBoiling);
    EXPECT_EQ(boiledUntil, static_cast<uint32_t>(GetGameTime()) + 600);
    RunFor(6); // the steam rises
    const EmitterSlot* steam =
        GetEffectEmitters().GetEmitter(GetPuzzleBoilingWater().GetSteamEmitter());
    ASSERT_NE(steam, nullptr);
    EXPECT_EQ(steam->effectType, eEffectSmokeLight);
    GetCamera().SetPosition(kPotSteamPoint.x - 400, kPotSteamPoint.y - 300, false);
    GetCamera().StopCamera();
    Frame();
    Shot("pot_boiling.png");

    // 600 game seconds later the water is still there, cold again.
    ASSERT_TRUE(RunUntil([] { return !Active(eTimedStateWaterBoiling); }, 620));
    const uint32_t endedAt = static_cast<uint32_t>(GetGameTime());
    EXPECT_GE(endedAt, boiledUntil);
    EXPECT_LE(endedAt, boiledUntil + 2) << "ended by the two-second tick";
    RunFor(1);
    EXPECT_EQ(GetPuzzleBoilingWater().GetSteamEmitter(), -1);
    EXPECT_TRUE(Active(eTimedStatePotFreshWater));
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleBoilingWater));

    // Once the pot is emptied, salt water from the sea.
    GetCookingPot().Empty();
    DropOn(v, eHotspotSaltWaterPots);
    ASSERT_EQ(v.behaviorId, eBehaviorFetchingSaltWater);
    ASSERT_TRUE(RunUntil([] { return Active(eTimedStatePotSaltWater); }, 240));
    EXPECT_EQ(GetCollisionMap().GetZoneAAt(v.GetFeetPos().x, v.GetFeetPos().y), eSpotCookingPot);
    EXPECT_FALSE(Active(eTimedStatePotFreshWater));
    EXPECT_FALSE(Active(eTimedStateWaterBoiling));
}

} // namespace
