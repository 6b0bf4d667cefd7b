/*
 * Follows the stream from blocked to cleared to restored, and the pond water that results.
 * Blockage runs from 0 to 100, while a separate state remembers that the stream has been cleared
 * once; the water class needs both. Work(0) clears debris and Work(1) sets the keystone, which
 * takes effect only after clearing. The stream is a global object, so the fixture resets the
 * puzzles before and after each test.
 */
#include "progression/stream.h"

#include <cstring>

#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/trophy_ids.h"
#include "progression/puzzles.h"
#include "upkeep_fixture.h"
#include "villagers/hotspots.h"

namespace {

class StreamTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        ResetAllPuzzles();
    }
    void TearDown() override {
        ResetAllPuzzles();
        TribeTest::TearDown();
    }
    static CPuzzleStream& stream() { return GetPuzzleStream(); }
    // Each call removes one unit, so a fresh stream takes 100. Working down to zero, rather than
    // setting the blockage, is what also moves the state to 1.
    static void ClearAll() {
        while (stream().GetBlockage() > 0)
            stream().Work(0);
    }
    static bool Drop(int32_t hotspot, CVillager& v) {
        return GetHotspotTable().Slot(hotspot).handler(eHotspotDrop, &v);
    }
};

TEST_F(StreamTest, ThePondClassFollowsTheBlockageOnceCleared) {
    EXPECT_EQ(stream().GetBlockage(), 100);
    // This leaves 40, a blockage that would give class 2 had the stream been cleared before.
    stream().ChangeBlockage(-60);
    EXPECT_EQ(GetPondWaterClass(), 0) << "a stream never cleared gives no water";
    ClearAll();
    struct Case {
        int32_t blockage, waterClass;
    };
    // The pairs 75 and 76, then 95 and 96, pin the last value of each class and the first of the
    // next.
    for (const Case c :
         {Case{0, 2}, Case{75, 2}, Case{76, 1}, Case{95, 1}, Case{96, 0}, Case{100, 0}}) {
        // Changes are relative, so the blockage is first pushed down to 0, where it is clamped;
        // adding the case's value then gives exactly that value.
        stream().ChangeBlockage(-100);
        stream().ChangeBlockage(c.blockage);
        EXPECT_EQ(GetPondWaterClass(), c.waterClass) << c.blockage;
    }
    stream().ChangeBlockage(500);
    EXPECT_EQ(stream().GetBlockage(), 100);
    stream().ChangeBlockage(-500);
    EXPECT_EQ(stream().GetBlockage(), 0);
}

TEST_F(StreamTest, ClearingCountsEveryUnitAndEachTimeTheStreamRunsClear) {
    ClearAll();
    EXPECT_EQ(stream().GetState(), 1);
    const int32_t once = GetAchievementPercent(eAchievementPlumber);
    EXPECT_GT(once, 0);
    // Two units take exactly two calls to clear, which makes the stream run clear a second time.
    stream().ChangeBlockage(2);
    stream().Work(0);
    stream().Work(0);
    EXPECT_EQ(stream().GetBlockage(), 0);
    EXPECT_GE(GetAchievementPercent(eAchievementPlumber), once);
    stream().Work(0); // nothing left: still counted, stays at 0
    EXPECT_EQ(stream().GetBlockage(), 0);
}

TEST_F(StreamTest, TheKeystoneCompletesOnlyAClearedStream) {
    // Tried too early, the keystone work is ignored and leaves no trace that would complete the
    // puzzle later.
    stream().Work(1);
    EXPECT_FALSE(stream().IsRestored());
    ClearAll();
    stream().Work(1);
    EXPECT_TRUE(stream().IsRestored());
    stream().ChangeBlockage(100);
    EXPECT_EQ(GetPondWaterClass(), 0) << "even a restored stream runs dry at 96 %";
}

TEST_F(StreamTest, TheKeystoneTakesOneAdeptBuilderAndThinkerAtATime) {
    CVillager& v = Member(0);
    v.behaviorId = 0;
    Drop(eHotspotKeystone, v);
    EXPECT_EQ(v.behaviorId, 0) << "refused while the pond is dry";
    ClearAll();
    struct Case {
        int32_t building, research, behavior;
    };
    // Both skills must reach 50. The first two cases miss by one point in a single skill, the
    // other being high enough, so neither can make up for the other.
    for (const Case c : {Case{49, 90, eBehaviorConfused}, Case{50, 49, eBehaviorConfused},
                         Case{50, 50, eBehaviorInstallingKeystone}}) {
        // Skill points add up, so without the reset the second case would start from the first
        // one's 49 and 90.
        v.skills.Reset();
        v.skills.AddSkillInt(eSkillBuilding, c.building);
        v.skills.AddSkillInt(eSkillResearch, c.research);
        v.behaviorId = 0;
        Drop(eHotspotKeystone, v);
        EXPECT_EQ(v.behaviorId, c.behavior) << c.building << " " << c.research;
    }
    CVillager& second = Member(1);
    second.skills.AddSkillInt(eSkillBuilding, 60);
    second.skills.AddSkillInt(eSkillResearch, 60);
    second.behaviorId = 0;
    // The first villager is still installing the keystone from the last case, so this
    // well-qualified one is turned away with no behaviour at all, unlike the confusion shown for
    // lacking skill.
    Drop(eHotspotKeystone, second);
    EXPECT_EQ(second.behaviorId, 0) << "one villager at a time";
}

TEST_F(StreamTest, TheBlockRoundTripsAndRefusesValuesOutOfRange) {
    ClearAll();
    stream().ChangeBlockage(37);
    uint8_t block[kStreamSaveSize];
    EXPECT_EQ(stream().Save(block, kStreamSaveSize - 1), 0);
    ASSERT_EQ(stream().Save(block, kStreamSaveSize), kStreamSaveSize);
    // The state is stored first and the blockage four bytes later.
    EXPECT_EQ(mwkGetI32(block), 1);
    EXPECT_EQ(mwkGetI32(block + 4), 37);
    stream().Reset();
    ASSERT_EQ(stream().Load(block), kStreamSaveSize);
    EXPECT_EQ(stream().GetBlockage(), 37);
    EXPECT_EQ(stream().GetState(), 1);
    struct Case {
        int32_t state, blockage;
    };
    // Each case breaks one field while the other is valid: the state may be 0 or 1, the blockage 0
    // to 100. Loading then returns -1 instead of a size.
    for (const Case c : {Case{2, 0}, Case{-1, 0}, Case{0, 101}, Case{1, -1}}) {
        mwkPutI32(block, c.state);
        mwkPutI32(block + 4, c.blockage);
        EXPECT_EQ(stream().Load(block), -1) << c.state << " " << c.blockage;
    }
}

} // namespace
