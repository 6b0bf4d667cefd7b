/*
 * Takes the puzzle from dead stalks to the flock gathered at the tree. The state moves in Update:
 * to 1 once the stream is restored, to 2 when the delay has passed, and to 4 after completion, so
 * the tests change a condition and then update. Villagers take part through the hotspot handlers
 * and the puzzle's check and action calls. The flock is a global apart from the puzzles, reset
 * along with them, and its number of active butterflies shows what has been released.
 */
#include "progression/butterflies_puzzle.h"

#include <cstring>

#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/text_ids.h"
#include "progression/puzzles.h"
#include "progression/stream.h"
#include "upkeep_fixture.h"
#include "villagers/hotspots.h"
#include "world/creatures.h"

namespace {

class ButterfliesTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
        GetButterflies().ResetButterflies();
    }
    void TearDown() override {
        ResetAllPuzzles();
        GetButterflies().ResetButterflies();
        TribeTest::TearDown();
    }
    static CPuzzleButterflies& puzzle() { return GetPuzzleButterflies(); }
    // Calls the hotspot's handler directly and answers whether it accepted the villager. The slot
    // must have a handler, as the pointer is not checked.
    static bool Hotspot(int32_t hotspot, int32_t mode, CVillager& v) {
        return GetHotspotTable().Slot(hotspot).handler(mode, &v);
    }
    // Advances step by step until the puzzle reports complete, so it does not depend on the number
    // of steps; on a restored stream it does nothing.
    static void RestoreStream() {
        while (!IsPuzzleComplete(ePuzzleStreamRestored))
            AdvancePuzzle(ePuzzleStreamRestored);
    }
    static int32_t ActiveButterflies() {
        int32_t n = 0;
        for (int32_t i = 0; i < kButterflyCount; ++i)
            if (GetButterflies().GetButterfly(i).active) ++n;
        return n;
    }
    static std::string StatusText() { return GetStatusLine().GetStatusText(); }
    // Green stalks and two butterflies out: the stream restored four real hours ago.
    void ReleaseNow() {
        RestoreStream();
        // This update stamps the present time and so starts the wait. If the clock were advanced
        // first, the delay would be counted from the later moment and the second update would
        // release nothing.
        puzzle().Update();
        Advance(kButterfliesDelay + 1);
        puzzle().Update();
    }
};

TEST_F(ButterfliesTest, TheStalksTurnGreenFourRealHoursAfterTheStream) {
    CVillager& v = Member(0);
    Hotspot(eHotspotStalks, eHotspotClick, v);
    EXPECT_EQ(StatusText(), "The stalks are dead and dry.");
    puzzle().Update();
    EXPECT_EQ(puzzle().GetState(), 0) << "the clock waits for the stream";

    RestoreStream();
    puzzle().Update();
    EXPECT_EQ(puzzle().GetState(), 1);
    // The stamp is the real time of the update that saw the restored stream, and the delay is
    // measured from it.
    EXPECT_EQ(puzzle().GetStamp(), static_cast<int32_t>(Now()));
    Hotspot(eHotspotStalks, eHotspotClick, v);
    EXPECT_EQ(StatusText(), "The stalks are still recovering.");

    Advance(kButterfliesDelay);
    puzzle().Update();
    EXPECT_EQ(puzzle().GetState(), 1) << "exactly four hours is not yet more than four hours";
    EXPECT_EQ(ActiveButterflies(), 0);
    Advance(1);
    puzzle().Update();
    EXPECT_EQ(puzzle().GetState(), 2);
    EXPECT_TRUE(puzzle().IsReleased());
    EXPECT_EQ(ActiveButterflies(), 2);
    Hotspot(eHotspotStalks, eHotspotClick, v);
    EXPECT_EQ(StatusText(), "The stalks are healthy.");
}

TEST_F(ButterfliesTest, TheBlockRoundTripsAndALoadedGameReleasesTheFlockAgain) {
    ReleaseNow();
    uint8_t block[kButterfliesSaveSize];
    // Filled with a value other than zero, so that the zeros expected at bytes 9 to 11 must have
    // been written by Save.
    std::memset(block, 0xAB, sizeof block);
    // One byte too little room is refused with 0 before the full save is tried.
    EXPECT_EQ(puzzle().Save(block, kButterfliesSaveSize - 1), 0);
    ASSERT_EQ(puzzle().Save(block, kButterfliesSaveSize), kButterfliesSaveSize);
    EXPECT_EQ(block[9] | block[10] | block[11], 0) << "the unused bytes are written as zeros";

    struct Case {
        int32_t state, butterflies;
    };
    for (const Case c : {Case{2, 2}, Case{3, 9}, Case{4, 9}}) {
        uint8_t copy[kButterfliesSaveSize];
        std::memcpy(copy, block, sizeof copy);
        // Only the state at byte 0 is replaced; the stamp at byte 4 stays as saved and must come
        // back unchanged in each case.
        mwkPutI32(copy, c.state);
        puzzle().Reset();
        EXPECT_EQ(puzzle().Load(copy), kButterfliesSaveSize);
        EXPECT_EQ(puzzle().GetState(), c.state);
        EXPECT_EQ(puzzle().GetStamp(), mwkGetI32(block + 4));
        // The count of butterflies follows from the loaded state: two while the stalks are merely
        // green, all nine from state 3 on.
        puzzle().Refresh();
        EXPECT_EQ(ActiveButterflies(), c.butterflies) << c.state;
    }
}

TEST_F(ButterfliesTest, CuttingTheStalksGivesARiderAndASecondDropDoesNothing) {
    ReleaseNow();
    CVillager& v = Member(3);
    ASSERT_TRUE(Hotspot(eHotspotStalks, eHotspotDrop, v));
    EXPECT_EQ(v.behaviorId, eBehaviorCuttingStalks);
    // The drop also records which villager was chosen, by index; completing the puzzle sets this
    // back to -1.
    EXPECT_EQ(puzzle().GetChosenVillager(), 3);

    puzzle().VillagerCheck(v, 1);
    EXPECT_FALSE(CarriesButterflyEffect(v)) << "a failed step gives no rider";
    puzzle().VillagerCheck(v, 0);
    EXPECT_TRUE(CarriesButterflyEffect(v));

    // A behavior unrelated to the puzzle serves as a marker. The handler still answers true for a
    // villager with a rider, so only the unchanged behavior shows that no new cutting began.
    v.behaviorId = eBehaviorResearching;
    EXPECT_TRUE(Hotspot(eHotspotStalks, eHotspotDrop, v));
    EXPECT_EQ(v.behaviorId, eBehaviorResearching) << "a villager with a rider is left alone";
}

TEST_F(ButterfliesTest, TheTrunkWipeCompletesOnlyWithButterfliesNear) {
    ReleaseNow();
    CVillager& v = Member(4);
    // A passed check gives the rider at once, which spares this test the walk to the stalks.
    puzzle().VillagerCheck(v, 0);
    ASSERT_TRUE(CarriesButterflyEffect(v));

    // The flock hovers far from the villager: no butterfly within 150 pixels.
    v.SetFeetPos(1500, 300);
    // Confirms the distance first, since the wipe without butterflies proves nothing if one
    // happens to be near.
    ASSERT_FALSE(GetButterflies().AnyButterflyNear(v.GetX(), v.GetY()));
    Hotspot(eHotspotTreeTrunk, eHotspotDrop, v);
    EXPECT_EQ(v.behaviorId, eBehaviorWipingGunk);

    // Standing among the butterflies.
    const Butterfly& b = GetButterflies().GetButterfly(0);
    // SetFeetPos places the feet while nearness is measured from GetX and GetY, so the assertion
    // below makes sure that 60 pixels under the butterfly is close enough.
    v.SetFeetPos(b.x, b.y + 60);
    ASSERT_TRUE(GetButterflies().AnyButterflyNear(v.GetX(), v.GetY()));
    Hotspot(eHotspotTreeTrunk, eHotspotDrop, v);
    EXPECT_EQ(v.behaviorId, eBehaviorWipingGunkWithButterflies);

    // The action completes the puzzle, frees the chosen villager and brings out all nine
    // butterflies without waiting for an update.
    puzzle().VillagerAction(v, -1);
    EXPECT_TRUE(IsPuzzleComplete(ePuzzleButterfliesRestored));
    EXPECT_EQ(puzzle().GetChosenVillager(), -1);
    EXPECT_EQ(ActiveButterflies(), 9) << "the whole flock comes to the tree";
    // After completion the handlers answer false, even for a drop on the stalks that was accepted
    // before.
    EXPECT_FALSE(Hotspot(eHotspotTreeTrunk, eHotspotHover, v)) << "a finished puzzle declines";
    EXPECT_FALSE(Hotspot(eHotspotStalks, eHotspotDrop, v));
    puzzle().Update();
    EXPECT_EQ(puzzle().GetState(), 4);
}

} // namespace
