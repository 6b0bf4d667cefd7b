/*
 * Plays the fire puzzle through its shared singleton, the puzzle calls and the game clock. The
 * fixture paints one map cell as the pit and stands a villager on it, because an item counts only
 * when it is let go inside that zone. Wood and grass are the first two steps and the villager
 * action is the third, which lights the fire and sets its deadline. The tests then move time with
 * Advance and call Update before they look at what has burnt.
 */
#include "progression/fire.h"

#include <cstring>

#include "game/game_clock.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "world/collision_map.h"

namespace {

constexpr mwkPoint kPit(1000, 1100);

class FireTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetGameClock();
        ResetAllPuzzles();
        // The collision map is shared, so TearDown has to set this cell back to 0 or later tests
        // would find a pit here.
        GetCollisionMap().SetCellZoneAAt(kPit.x, kPit.y, eSpotFirePit, false);
        worker_ = &Member(0);
        worker_->SetFeetPos(kPit.x, kPit.y);
    }
    void TearDown() override {
        GetCollisionMap().SetCellZoneAAt(kPit.x, kPit.y, 0, false);
        ResetAllPuzzles();
        TribeTest::TearDown();
    }
    // Firewood and dry grass laid in the pit, then the lighting.
    void Light() {
        fire().PutDownItem(*worker_, eItemFirewood);
        fire().PutDownItem(*worker_, eItemDryGrass);
        PuzzleVillagerAction(ePuzzleFireStarted, *worker_, -1);
    }
    static CPuzzleFire& fire() { return GetPuzzleFire(); }
    CVillager* worker_ = nullptr;
};

TEST_F(FireTest, ThreeStepsLightAFireThatBurnsOutAndComesBackAsAnEmptyPit) {
    EXPECT_FALSE(IsFireBurning()) << "a timer never started counts as burnt out";
    fire().PutDownItem(*worker_, eItemFirewood);
    fire().PutDownItem(*worker_, eItemFirewood); // counted once
    // Three steps in all: the two firewood drops together take off one, which leaves the grass and
    // the lighting.
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleFireStarted), 2);
    fire().PutDownItem(*worker_, eItemDryGrass);
    EXPECT_TRUE(fire().HasFirewood() && fire().HasKindling());
    PuzzleVillagerAction(ePuzzleFireStarted, *worker_, -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleFireStarted));
    EXPECT_TRUE(IsFireBurning());
    EXPECT_EQ(fire().GetTimeLeft(), kFireBurnSeconds);

    // One second short of the deadline the fire still burns; the Advance of 2 below puts the clock
    // one second past it.
    Advance(kFireBurnSeconds - 1);
    fire().Update();
    EXPECT_TRUE(IsFireBurning());
    Advance(2);
    fire().Update();
    EXPECT_FALSE(IsFireBurning());
    EXPECT_FALSE(fire().HasFirewood()) << "the woodpile is gone";
    EXPECT_FALSE(fire().HasKindling());
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleFireStarted));

    // A second lighting needs no steps: the action lights it at once.
    PuzzleVillagerAction(ePuzzleFireStarted, *worker_, -1);
    EXPECT_TRUE(IsFireBurning());
}

TEST_F(FireTest, FirewoodOnABurningFireStartsTheBurnAgainAndQueuesItsTip) {
    Light();
    Advance(kFireBurnSeconds - 10);
    EXPECT_EQ(fire().GetTimeLeft(), 10);
    // Clears tips left over from the lighting, so the one found at the end comes from the
    // refuelling.
    ResetTips();
    fire().PutDownItem(*worker_, eItemFirewood);
    // Refuelling sets the full time again and does not add to it: the 10 seconds that were left
    // are lost.
    EXPECT_EQ(fire().GetTimeLeft(), kFireBurnSeconds);
    EXPECT_TRUE(HasQueuedInfoTip(eSceneIsland));
}

TEST_F(FireTest, ItemsOutsideThePitAndOtherItemsCountForNothing) {
    worker_->SetFeetPos(kPit.x + 80, kPit.y);
    fire().PutDownItem(*worker_, eItemFirewood);
    worker_->SetFeetPos(kPit.x, kPit.y);
    fire().PutDownItem(*worker_, eItemWater);
    EXPECT_EQ(GetPuzzleStepsLeft(ePuzzleFireStarted), 3);
    EXPECT_FALSE(fire().HasFirewood());
}

TEST_F(FireTest, TheBurnHoursFollowTheTotalAndTheClockSpeed) {
    Light();
    fire().Update();
    // Five burns of 72000: 100 hours.
    for (int i = 0; i < 5; ++i) {
        // Each pass burns two halves of 36000 and refuels after each, so the fire never reaches
        // its deadline and the ten halves add up to 360000 seconds.
        Advance(kFireBurnSeconds / 2);
        fire().Update();
        fire().PutDownItem(*worker_, eItemFirewood);
        fire().Update();
        Advance(kFireBurnSeconds / 2);
        fire().Update();
        fire().PutDownItem(*worker_, eItemFirewood);
        fire().Update();
    }
    EXPECT_EQ(fire().GetTotalBurnTime(), 5 * kFireBurnSeconds);
    EXPECT_EQ(GetAchievementPercent(eAchievementVigilentCamper), 100);

    // At fast speed (3) a game second takes half a real second.
    SetGameSpeed(3);
    fire().PutDownItem(*worker_, eItemFirewood);
    Advance(kFireBurnSeconds / 2 + 1);
    fire().Update();
    EXPECT_FALSE(IsFireBurning());
}

TEST_F(FireTest, TheBlockKeepsTheRawDeadlineAndRefusesBadBytes) {
    Light();
    Advance(100);
    fire().Update();
    uint8_t block[kFireSaveSize];
    // The filler makes bytes that Save leaves alone recognizable.
    std::memset(block, 0xAB, sizeof(block));
    EXPECT_EQ(fire().Save(block, kFireSaveSize - 1), 0);
    ASSERT_EQ(fire().Save(block, kFireSaveSize), kFireSaveSize);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 1);
    EXPECT_EQ(block[2], 0xAB) << "padding is not written";
    // The block holds the moment of burning out, not the time left: lit 100 seconds ago, the fire
    // ends at Now plus the full burn less 100.
    EXPECT_EQ(mwkGetI32(block + 4), static_cast<int32_t>(Now() + kFireBurnSeconds - 100));
    EXPECT_EQ(mwkGetI32(block + 12), 100);

    fire().Reset();
    ASSERT_EQ(fire().Load(block), kFireSaveSize);
    uint8_t again[kFireSaveSize];
    // Copied first so that the padding matches too; Save skips those bytes, and memcmp would
    // otherwise compare uninitialized ones.
    std::memcpy(again, block, sizeof(again));
    fire().Save(again, kFireSaveSize);
    EXPECT_EQ(std::memcmp(again, block, sizeof(block)), 0);
    EXPECT_TRUE(IsFireBurning());

    // The first two bytes are flags: 1 was saved in both, and a 2 in either one makes Check and
    // Load refuse the whole block.
    for (int at : {0, 1}) {
        uint8_t bad[kFireSaveSize];
        std::memcpy(bad, block, sizeof(bad));
        bad[at] = 2;
        EXPECT_FALSE(fire().Check(bad));
        EXPECT_EQ(fire().Load(bad), -1);
    }
}

} // namespace
