// The tree's last puzzle finished by real drops and work: with the others done, the branch is
// bound, cut and cleaned by three villagers, and the ending story plays.
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "island_fixture.h"
#include "progression/buildings.h"
#include "progression/cutting_tools.h"
#include "progression/fire.h"
#include "progression/making_cloth.h"
#include "progression/puzzles.h"
#include "progression/soap.h"
#include "progression/tips.h"
#include "progression/tree_puzzles.h"
#include "screens/story_player.h"

namespace {

using islandtest::IslandFixture;

class EndingStory : public IslandFixture {
protected:
    static mwkPoint HotspotCell(int32_t k) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneB == k && !c.blocked; }, &p))
            << "hotspot " << k;
        return p;
    }
    static mwkPoint ZoneCell(int32_t zone) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneA == zone && !c.blocked; }, &p))
            << "zone " << zone;
        return p;
    }
    static void Complete(int32_t puzzle) {
        while (!IsPuzzleComplete(puzzle))
            AdvancePuzzle(puzzle);
    }
    static void Stock(CPuzzle& puzzle, int32_t count) {
        uint8_t block[4];
        mwkPutI32(block, count);
        puzzle.Load(block);
    }
    // Picked up where it stands, the camera looking at it, and let go on the hotspot.
    void DropOn(CVillager& v, int32_t hotspot) {
        LookAt(v.GetFeetPos());
        DropAt(v, HotspotCell(hotspot));
    }
    // Frames of 1/30 s until the test holds or the seconds run out.
    template <class Test> bool RunUntil(Test done, int32_t seconds) {
        for (int32_t i = 0; i < seconds * 30; ++i) {
            if (done()) return true;
            clock_.AdvanceMillis(33);
            scene_->Tick();
        }
        return done();
    }
};

TEST_F(EndingStory, TheBranchCleanedLastPlaysTheEnding) {
    ResetAllPuzzles();
    SkipTutorialTips(true);
    SetTipPopupRunner(nullptr); // the completion tip is answered at once
    for (const int32_t id : {ePuzzleStreamRestored, ePuzzleHonorTree, ePuzzlePurifyTree,
                             ePuzzleDecorateTree, ePuzzleFireStarted})
        Complete(id);
    // The clothing hut stands, where the cloth is kept.
    CHut& clothingHut = GetBuilding(ePuzzleClothingHut - ePuzzleHut1);
    clothingHut.LoadGraphics(); // its footprint comes from its pictures
    clothingHut.PlaceAtRandomSite();
    Complete(ePuzzleClothingHut);
    clothingHut.SetHutStage(eStageBuilt);
    clothingHut.StampOnMap();
    GetTechLevels().levels[eTechDendrology] = 2;
    GetFood().food = 5000; // a fed tribe keeps to its work
    Stock(GetPuzzleMakingCloth(), 2);
    Stock(GetPuzzleCuttingTools(), 2);
    Stock(GetPuzzleSoap(), 2);
    CVillager& binder = Put(0, FreeLand());
    CVillager& cutter = Put(1, FreeLand(1200));
    CVillager& cleaner = Put(2, FreeLand(1400));
    // The cut branch burns in the fire.
    const mwkPoint firePit = ZoneCell(eSpotFirePit);
    cutter.SetFeetPos(firePit.x, firePit.y);
    GetPuzzleFire().PutDownItem(cutter, eItemFirewood);
    GetPuzzleFire().PutDownItem(cutter, eItemDryGrass);
    PuzzleVillagerAction(ePuzzleFireStarted, cutter, -1);
    ASSERT_TRUE(IsFireBurning());
    CPuzzleBranchPruned& branch = GetPuzzleBranchPruned();

    DropOn(binder, eHotspotBranch);
    ASSERT_EQ(binder.behaviorId, eBehaviorBindingBranch) << "bound first, with cloth";
    ASSERT_TRUE(RunUntil([&] { return branch.GetStage() == 1; }, 600))
        << binder.behaviorId << " " << binder.caption << " " << binder.actions.GetCurrentType()
        << " " << GetGameTime();
    EXPECT_EQ(GetPuzzleMakingCloth().GetCloth(), 1);

    DropOn(cleaner, eHotspotBranch);
    EXPECT_EQ(cleaner.behaviorId, eBehaviorConfused) << "the cut starts at the tools";
    DropOn(cutter, eHotspotCuttingTools);
    ASSERT_EQ(cutter.behaviorId, eBehaviorCuttingBranch);
    ASSERT_TRUE(RunUntil([&] { return branch.GetStage() == 2; }, 600));

    DropOn(cleaner, eHotspotSoapSupply);
    ASSERT_EQ(cleaner.behaviorId, eBehaviorCleaningStump);
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneIsland);
    ASSERT_TRUE(RunUntil([&] { return IsPuzzleComplete(ePuzzleBranchPruned); }, 600));
    EXPECT_EQ(GetPuzzleSoap().GetBars(), 1);
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneStory);
    EXPECT_EQ(GetStoryPlayer().GetStory(), 3) << "the ending";
    clothingHut.ReleaseGraphics();
}

} // namespace
