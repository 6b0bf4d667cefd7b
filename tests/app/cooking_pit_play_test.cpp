// The cooking pit on the island screen over the generated data, one seeded scenario of real drops:
// the rubble cleared, four hot rocks carried from the fire, the leaves laid over them, and fruit
// shaken from the tree and cooked. Frames are written to tests/app/shots/ in the build tree.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/save_payload.h"
#include "game/saved_game_table.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/timed_state_ids.h"
#include "island_fixture.h"
#include "platform/headless/png_writer.h"
#include "progression/cooking_pit.h"
#include "progression/fire.h"
#include "progression/puzzles.h"
#include "villagers/hotspots.h"
#include "world/emitters.h"
#include "world/island_world.h"

namespace {

using islandtest::IslandFixture;

constexpr int32_t kFramesPerSecond = 30;

class CookingPitPlay : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        ResetAllPuzzles();
        GetPuzzleFruitwells().LoadGraphics(); // the pit's pictures only, let go of at the end
        SkipTutorialTips(true);
        SetTipPopupRunner(nullptr); // the completion tip is answered at once
    }
    void TearDown() override {
        ResetAllPuzzles();
        GetPuzzleFruitwells().ReleaseGraphics();
        IslandFixture::TearDown();
    }
    void Tick() {
        clock_.AdvanceMillis(33);
        scene_->Tick();
    }
    // Frames of 1/30 s until the condition holds; false when it did not within the seconds.
    bool RunUntil(const std::function<bool()>& done, int32_t seconds) {
        for (int32_t n = 0; n < seconds * kFramesPerSecond && !done(); ++n)
            Tick();
        return done();
    }
    static mwkPoint HotspotCell(int32_t k) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneB == k && !c.blocked; }, &p))
            << "hotspot " << k;
        return p;
    }
    static mwkPoint ZoneCell(int32_t zone) {
        mwkPoint p;
        EXPECT_TRUE(FindCell([&](const MapCell& c, mwkPoint) { return c.zoneA == zone; }, &p));
        return p;
    }
    void Shot(const char* name) {
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        const mwkKitSurface& s = screen_->GetDisplay()->GetBackBuffer();
        plat::WritePng(dir + "/" + name,
                       plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    }
    void Look(mwkPoint at) {
        GetCamera().SetPosition(at.x - 400, at.y - 300, false);
        GetCamera().StopCamera();
        scene_->Render();
    }
    // Picked up by the hand where she stands (the camera looking at her) and let go there.
    void Drop(CVillager& v, mwkPoint feet) {
        Face(v);
        DropAt(v, feet);
    }
    void Face(const CVillager& v) {
        GetCamera().SetPosition(v.GetX() - 400, v.GetY() - 300, false);
        GetCamera().StopCamera();
    }
    static int32_t HotRocksLaid() {
        int32_t n = 0;
        for (int32_t id = eTimedStateWorkingWell1; id <= eTimedStateWorkingWell4; ++id)
            n += IsTimedStateActive(id) ? 1 : 0;
        return n;
    }
    static int32_t ShakingHole() { // 1..4, 0 none
        for (int32_t k = 1; k <= 4; ++k)
            if (IsTimedStateActive(eTimedStateShakingWell1 + k - 1)) return k;
        return 0;
    }
    static bool FruitOf(int32_t owner) {
        for (int32_t i = 0; i < kPitFruitSlots; ++i) {
            const FallingFruit& f = GetPuzzleFruitwells().GetFruit(i);
            if (f.active && f.owner == owner) return true;
        }
        return false;
    }
};

TEST_F(CookingPitPlay, TheTribeClearsAndRestoresThePitAndCooksFallingFruit) {
    CPuzzleFruitwells& pit = GetPuzzleFruitwells();
    CVillager& v = Put(0, FreeLand());
    v.dislikes.Clear(); // neither the fire nor the work puts her off
    // A fair farmer and builder in a tribe of the highest Learning level: her training never
    // fails and sends her off, and she masters nothing (no trophy banner over the frames).
    GetTechLevels().levels[eTechLearning] = 3;
    v.skills.AddSkillInt(eSkillFarming, 40);
    v.skills.AddSkillInt(eSkillBuilding, 40);
    Tick();
    Look(kPuzzlePoint);
    Shot("pit_rubble.png");

    // Construction level 1 cannot move the rocks; level 2 clears them visit by visit.
    Drop(v, HotspotCell(eHotspotRubble));
    EXPECT_EQ(v.behaviorId, eBehaviorConfused);
    EXPECT_EQ(pit.GetDebrisPercent(), 100);
    GetTechLevels().levels[eTechConstruction] = 2;
    Drop(v, HotspotCell(eHotspotRubble));
    ASSERT_EQ(v.behaviorId, eBehaviorClearingRubble);
    EXPECT_EQ(v.physiology.assignedJob, eJobPitRubble);
    ASSERT_TRUE(RunUntil([&] { return pit.GetDebrisPercent() == 99; }, 120));
    const mwkPoint rubble = HotspotCell(eHotspotRubble);
    ASSERT_TRUE(GetHotspotTable().HotspotStatus(rubble.x, rubble.y));
    EXPECT_NE(std::string(Status()).find(" 99"), std::string::npos) << Status();
    ASSERT_TRUE(RunUntil([&] { return pit.GetDebrisPercent() == 98; }, 300))
        << "the assigned job brings her back";
    while (pit.GetDebrisPercent() > 1) // the visits between
        pit.DoStep(0);
    ASSERT_TRUE(RunUntil([&] { return pit.GetState() == ePitCleared; }, 300));
    Look(kPuzzlePoint);
    Shot("pit_cleared.png");

    // Four rocks heated in a burning fire, each carried into a hole without one.
    const mwkPoint firePit = ZoneCell(eSpotFirePit);
    v.SetFeetPos(firePit.x, firePit.y);
    GetPuzzleFire().PutDownItem(v, eItemFirewood);
    GetPuzzleFire().PutDownItem(v, eItemDryGrass);
    PuzzleVillagerAction(ePuzzleFireStarted, v, -1);
    ASSERT_TRUE(IsFireBurning());
    for (int32_t rock = 1; rock <= 4; ++rock) {
        StartTimedState(eTimedStateRockInFire);
        Drop(v, HotspotCell(eHotspotFirePit));
        EXPECT_GE(v.behaviorId, eBehaviorCarryingHotRockToWell1) << rock;
        EXPECT_LE(v.behaviorId, eBehaviorCarryingHotRockToWell4) << rock;
        ASSERT_TRUE(
            RunUntil([&] { return HotRocksLaid() == rock || pit.GetState() == ePitHotRocks; }, 200))
            << rock;
        EXPECT_FALSE(IsTimedStateActive(eTimedStateRockInFire));
    }
    EXPECT_EQ(pit.GetState(), ePitHotRocks);
    EXPECT_EQ(HotRocksLaid(), 0) << "the four rocks now lie in the pit";
    Look(kPuzzlePoint);
    Shot("pit_hot_rocks.png");

    // The leaves over the hot rocks restore the pit, which smokes from its four corners.
    Drop(v, HotspotCell(eHotspotBananaLeaves));
    ASSERT_EQ(v.behaviorId, eBehaviorCoveringHotRocks);
    ASSERT_TRUE(RunUntil([&] { return pit.IsComplete(); }, 200));
    EXPECT_EQ(pit.GetState(), ePitRestored);
    for (int32_t corner = 0; corner < 4; ++corner)
        EXPECT_NE(GetEffectEmitters().GetEmitter(pit.GetSmokeEmitter(corner)), nullptr);

    // Fruit shaken down falls by the tree, is picked up, cooked in a hole and brought to the bin.
    Drop(v, HotspotCell(eHotspotFruitTree));
    const int32_t hole = v.behaviorId - eBehaviorCookingFruitInWell1 + 1;
    ASSERT_GE(hole, 1);
    ASSERT_LE(hole, 4);
    ASSERT_TRUE(RunUntil([&] { return FruitOf(0); }, 120));
    Tick(); // two frames in the air, above her head
    Tick();
    Look(mwkPoint(v.GetX(), v.GetY()));
    Shot("pit_falling_fruit.png");
    ASSERT_TRUE(RunUntil([&] { return !FruitOf(0); }, 60)) << "picked up";
    ASSERT_TRUE(RunUntil([&] { return v.GetHeldItem() == eItemHardFruit; }, 10));
    ASSERT_TRUE(RunUntil(
        [&] { return IsTimedStateActive(eTimedStateFruitCookingInWell1 + hole - 1); }, 120));
    Look(kPuzzlePoint);
    Shot("pit_cooking.png");
    bool foodRose = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const int32_t before = GetFood().food;
            Tick();
            foodRose = foodRose || GetFood().food > before;
            return foodRose;
        },
        300));
    EXPECT_FALSE(IsTimedStateActive(eTimedStateFruitCookingInWell1 + hole - 1));
    EXPECT_FALSE(IsTimedStateActive(eTimedStateShakingWell1 + hole - 1));

    // Picked up while shaking for a hole: the hole is free again at once.
    Drop(v, HotspotCell(eHotspotFruitTree));
    ASSERT_TRUE(RunUntil([&] { return ShakingHole() != 0; }, 10));
    Face(v);
    Carry(v);
    EXPECT_EQ(ShakingHole(), 0);
    scene_->OnMouse(eMouseUp, 400, 300);

    // The saved game keeps the restored pit.
    auto saved = std::make_unique<GameSavePayload>();
    GetSavedGameTable().SaveAll(*saved);
    ResetAllPuzzles();
    EXPECT_EQ(pit.GetState(), ePitRubble);
    ASSERT_TRUE(LoadPuzzles(saved->puzzles));
    EXPECT_EQ(pit.GetState(), ePitRestored);
    EXPECT_EQ(pit.GetDebrisPercent(), 0);
    EXPECT_LT(v.skills.GetSkill(eSkillFarming), 88);
    EXPECT_LT(v.skills.GetSkill(eSkillBuilding), 88);
}

} // namespace
