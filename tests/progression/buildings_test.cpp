/*
 * Raises buildings by repeated villager visits and checks how the steps left decide the stage, the
 * tips and the saved block. A building is locked until it is placed, by a direct call or by an
 * update once technology allows it; after that each visit inside its work zone takes steps off
 * until none are left. The fixture resets the global puzzles around each test and paints the
 * needed work zone into the shared collision map, which it must wipe again afterwards.
 */
#include "progression/buildings.h"

#include <cstring>

#include "game/tech_levels.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "world/collision_map.h"

namespace {

// Indexes for GetBuilding. The saved block keeps the buildings in this order too, 28 bytes apart.
constexpr int32_t kHut1 = 0, kHut3 = 2, kLoveShack = 4, kHospital = 6;

class BuildingsTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
        worker_ = &Member(0);
    }
    void TearDown() override {
        // The collision map is global, so a painted zone would stay for later tests. A negative x
        // means that StandAt was never called and there is nothing to wipe.
        if (workCell_.x >= 0) GetCollisionMap().SetCellZoneAAt(workCell_.x, workCell_.y, 0, false);
        ResetAllPuzzles();
        TribeTest::TearDown();
    }
    // The worker stands in the building's work zone.
    void StandAt(const CHut& hut) {
        // The zone is brought to the villager: wherever the building was placed, this one spot
        // gets its zone, replacing that of a building stood at earlier.
        workCell_ = mwkPoint(40, 40);
        GetCollisionMap().SetCellZoneAAt(workCell_.x, workCell_.y, hut.GetWorkZone(), false);
        worker_->SetFeetPos(workCell_.x, workCell_.y);
    }
    // Counts the visits until the building is finished. The cap of 5000, well above the 2000
    // expected at most, turns a building that never finishes into a failed comparison instead of
    // an endless loop.
    int32_t VisitsToBuild(CHut& hut) {
        StandAt(hut);
        int32_t visits = 0;
        while (!hut.IsBuilt() && visits < 5000) {
            PuzzleVillagerAction(hut.GetPuzzleId(), *worker_, -1);
            ++visits;
        }
        return visits;
    }
    CVillager* worker_ = nullptr;
    mwkPoint workCell_{-1, -1};
};

TEST_F(BuildingsTest, TheStageFollowsTheStepsLeft) {
    CHut& hut = GetBuilding(kHut1);
    EXPECT_EQ(hut.GetHutStage(), eStageLocked);
    // Steps are set before the building is placed to show that a locked one stays locked whatever
    // its count.
    SetPuzzleStepsLeft(hut.GetPuzzleId(), 1601);
    EXPECT_EQ(hut.GetHutStage(), eStageLocked) << "still locked";
    hut.PlaceAtRandomSite();
    struct Case {
        int32_t left, stage;
    };
    // The values sit on both sides of each limit: above 1600 gives stage 3, 1600 down to 251 stage
    // 2, 250 down to 1 stage 1, and 0 the finished stage 0.
    for (const Case c : {Case{2000, 3}, Case{1601, 3}, Case{1600, 2}, Case{251, 2}, Case{250, 1},
                         Case{1, 1}, Case{0, 0}}) {
        SetPuzzleStepsLeft(hut.GetPuzzleId(), c.left);
        EXPECT_EQ(hut.GetHutStage(), c.stage) << c.left;
    }
}

// The same update is run twice for two of the buildings, before and after the levels are raised to
// 3, so the change can only come from the technology.
TEST_F(BuildingsTest, TechnologyUnlocksEachBuildingAtItsLevel) {
    GetBuilding(kHut1).Update();
    GetBuilding(kLoveShack).Update();
    GetBuilding(kHut3).Update();
    GetBuilding(kHospital).Update();
    EXPECT_EQ(GetBuilding(kHut1).GetHutStage(), eStageBroken) << "placed at once";
    EXPECT_EQ(GetBuilding(kLoveShack).GetHutStage(), eStageBroken);
    EXPECT_EQ(GetBuilding(kHut3).GetHutStage(), eStageLocked);
    EXPECT_EQ(GetBuilding(kHospital).GetHutStage(), eStageLocked);
    GetTechLevels().levels[eTechConstruction] = 3;
    GetTechLevels().levels[eTechMedicine] = 3;
    GetBuilding(kHut3).Update();
    GetBuilding(kHospital).Update();
    EXPECT_EQ(GetBuilding(kHut3).GetHutStage(), eStageBroken);
    EXPECT_EQ(GetBuilding(kHospital).GetHutStage(), eStageBroken);
}

TEST_F(BuildingsTest, EachBuildingTakesItsOwnNumberOfVisits) {
    for (int32_t i : {kHut3, kLoveShack})
        GetBuilding(i).PlaceAtRandomSite();
    EXPECT_EQ(VisitsToBuild(GetBuilding(kHut3)), 2000);
    EXPECT_EQ(VisitsToBuild(GetBuilding(kLoveShack)), 10);
}

TEST_F(BuildingsTest, WorkOutsideTheWorkZoneAndOnAFinishedBuildingDoesNothing) {
    CHut& hut = GetBuilding(kHut1);
    hut.PlaceAtRandomSite();
    // No work zone is painted here, so the visit takes no steps and the building can still be
    // moved.
    worker_->SetFeetPos(8, 8);
    PuzzleVillagerAction(hut.GetPuzzleId(), *worker_, -1);
    EXPECT_EQ(GetPuzzleStepsLeft(hut.GetPuzzleId()), 2000);
    EXPECT_TRUE(hut.IsMovable());
    StandAt(hut);
    PuzzleVillagerAction(hut.GetPuzzleId(), *worker_, -1);
    // One visit took 12 of the 2000 steps, and that first bit of work also fixes the building in
    // its place.
    EXPECT_EQ(GetPuzzleStepsLeft(hut.GetPuzzleId()), 1988);
    EXPECT_FALSE(hut.IsMovable()) << "work has started";
}

TEST_F(BuildingsTest, TheShownStageAndScaffoldingFollowTheWorkSinceTheFirstVisit) {
    CHut& hut = GetBuilding(kLoveShack);
    hut.PlaceAtRandomSite();
    hut.Update();
    EXPECT_EQ(hut.GetShownStage(), 0);
    SetPuzzleStepsLeft(hut.GetPuzzleId(), 1000); // half built before the first visit
    StandAt(hut);
    PuzzleVillagerAction(hut.GetPuzzleId(), *worker_, -1);
    // The first visit records the steps left as the base for the percentage. It takes 200 of the
    // 1000, which is 20 percent; measured against the full 2000 it would have been 60.
    EXPECT_EQ(hut.GetStepsAtStart(), 1000);
    EXPECT_EQ(GetPuzzlePercent(hut.GetPuzzleId()), 20) << "of the work since the first visit";
    // The shown stage is brought up to date by Update, so each reading follows one. Two more
    // visits bring the work to 600 of 1000, 60 percent, and the stage from 1 to 2.
    hut.Update();
    EXPECT_EQ(hut.GetShownStage(), 1);
    for (int i = 0; i < 2; ++i)
        PuzzleVillagerAction(hut.GetPuzzleId(), *worker_, -1);
    hut.Update();
    EXPECT_EQ(hut.GetShownStage(), 2);
}

TEST_F(BuildingsTest, TheLoveShacksTipDependsOnTheTutorialTip) {
    for (bool shown : {false, true}) {
        ResetAllPuzzles();
        // Must come before the mark below, since clearing the tips afterwards would make the
        // tutorial tip count as not shown.
        ResetTips();
        if (shown) MarkTipShown(eTTipInfo38);
        GetBuilding(kLoveShack).PlaceAtRandomSite();
        VisitsToBuild(GetBuilding(kLoveShack));
        EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr),
                  shown ? eTipPuzzleLoveShackBuilt : eTTipInfo38);
    }
}

TEST_F(BuildingsTest, TheBlockRoundTripsAndABadStageFailsTheWholeLoad) {
    CHut& hut = GetBuilding(kHut1);
    hut.PlaceAtRandomSite();
    StandAt(hut);
    PuzzleVillagerAction(hut.GetPuzzleId(), *worker_, -1);
    hut.Update();
    uint8_t block[kPuzzleBlockSize] = {};
    ASSERT_TRUE(SavePuzzles(block, kPuzzleBlockSize));
    // Start of the first building's record: x at byte 0, a flag at 8, the stage at 12 and the
    // steps at the first visit at 16. The last is why 2000 is expected although the visit has
    // already taken some off.
    constexpr int32_t kHut1At = 400;
    EXPECT_EQ(mwkGetI32(block + kHut1At), hut.GetPosition().x);
    EXPECT_EQ(block[kHut1At + 8], 1);
    EXPECT_EQ(mwkGetI32(block + kHut1At + 12), eStageBroken);
    EXPECT_EQ(mwkGetI32(block + kHut1At + 16), 2000);

    // Emptied first, so that the second save can only match through what the load brought back.
    ResetAllPuzzles();
    ASSERT_TRUE(LoadPuzzles(block));
    uint8_t again[kPuzzleBlockSize] = {};
    ASSERT_TRUE(SavePuzzles(again, kPuzzleBlockSize));
    EXPECT_EQ(std::memcmp(block, again, 596), 0) << "byte for byte";

    // Tries the first building and the one at index 6, whose stage lies at 400 + 168 + 12 = 580: a
    // bad value late in the block must fail the load just as an early one does.
    for (const int32_t at : {kHut1At + 12, kHut1At + 28 * 6 + 12}) {
        uint8_t bad[kPuzzleBlockSize];
        std::memcpy(bad, block, sizeof(bad));
        mwkPutI32(bad + at, 5);
        EXPECT_FALSE(CheckPuzzles(bad));
        EXPECT_FALSE(LoadPuzzles(bad));
    }
    uint8_t bad[kPuzzleBlockSize];
    std::memcpy(bad, block, sizeof(bad));
    // The flag byte is checked as well: the saved 1 passes, a 2 does not.
    bad[kHut1At + 8] = 2;
    EXPECT_FALSE(CheckPuzzles(bad));
}

} // namespace
