// Walk triggers: the lookup by zone C, the ledge trigger's four walks ahead of what was queued,
// and on the generated island the walker who would set the ledge off again on every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "villager_fixture.h"
#include "villagers/walk_triggers.h"
#include "villagers_test_support.h"
#include "world/collision_map.h"

namespace {

using villagertest::VillagerTest;

constexpr int32_t kWalk = 3;
constexpr int32_t kLedge[4][2] = {{1510, 354}, {1384, 323}, {1190, 466}, {1157, 647}};

class WalkTriggersTest : public VillagerTest {
protected:
    void TearDown() override {
        static const CCollisionMap blank;
        GetCollisionMap() = blank;
        VillagerTest::TearDown();
    }
    static void SetZoneC(int32_t row, int32_t column, int32_t zoneC) {
        MapCell cell = GetCollisionMap().GetCell(row, column);
        cell.zoneC = zoneC;
        GetCollisionMap().SetCell(row, column, cell);
    }
    // A villager walking somewhere else, as a walk that was queued by a script.
    static CVillager& Walker(int32_t fx, int32_t fy) {
        CVillager& v = Member(0);
        v.SetFeetPos(fx, fy);
        v.actions.QueueWalkTo(100, 100, 100, false);
        return v;
    }
    static void ExpectLedgeWalksThenTheOldWalk(const CVillager& v) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const VillagerAction& e = v.actions.entries[i];
            EXPECT_EQ(e.type, kWalk);
            EXPECT_EQ(e.argument[0], 100);
            EXPECT_EQ(e.argument[1], kLedge[i][0]);
            EXPECT_EQ(e.argument[2], kLedge[i][1]);
            EXPECT_TRUE(IsTriggerWalk(e));
        }
        EXPECT_EQ(v.actions.entries[4].argument[1], 100);
        EXPECT_FALSE(IsTriggerWalk(v.actions.entries[4]));
        EXPECT_EQ(v.actions.entries[5].type, 0);
    }
};

TEST_F(WalkTriggersTest, TheLookupRunsTheTriggerOfTheCellsZoneC) {
    struct Case {
        int32_t zoneC;
        bool runs;
    } cases[] = {{0, false}, {1, true}, {2, false}, {127, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneC);
        SetZoneC(40, 50, c.zoneC);
        CVillager& v = Walker(395, 325);
        EXPECT_EQ(GetWalkTriggers().RunWalkTriggerAt(v, 50 * 8 + 3, 40 * 8 + 7), c.runs);
        if (c.runs)
            ExpectLedgeWalksThenTheOldWalk(v);
        else
            EXPECT_EQ(v.actions.entries[1].type, 0);
    }
}

TEST_F(WalkTriggersTest, TriggerIndexesOutsideTheTableDoNothing) {
    for (int32_t index : {-1, 0, 2, 127, 1000}) {
        CVillager& v = Walker(395, 325);
        EXPECT_FALSE(GetWalkTriggers().RunWalkTrigger(v, index)) << index;
        EXPECT_EQ(v.actions.entries[1].type, 0);
    }
}

// On the generated island the ledge's first walk, seen from a walker that came from the east or
// the south, heads straight back over the ledge's own cells: without the rule the trigger ran
// again in the next frame, and in every frame after (the walker is stepped back each time).
TEST_F(WalkTriggersTest, OnTheGeneratedIslandTheLedgeWalksDoNotSetTheLedgeOffAgain) {
    const std::vector<uint8_t> bytes =
        villagerstest::ReadBytes(villagerstest::DataRoot() + "/data-small/assets/cmap.dat");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kMapFileBytes));
    int32_t top = kMapCellsAcross, bottom = -1, left = kMapCellsAcross, right = -1;
    for (int32_t i = 0; i < kMapCellCount; ++i) {
        const uint32_t word = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                              static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
        const MapCell cell = MapCell::Unpack(word);
        const int32_t row = i / kMapCellsAcross, column = i % kMapCellsAcross;
        GetCollisionMap().SetCell(row, column, cell);
        if (cell.zoneC == 0) continue;
        top = std::min(top, row), bottom = std::max(bottom, row);
        left = std::min(left, column), right = std::max(right, column);
    }
    ASSERT_GE(bottom, 0) << "the generated island has no walk trigger";

    // A walker stopped on the free pixel just outside the ledge, and the pixel its next step
    // towards the first ledge walk's target enters.
    struct Side {
        const char* name;
        mwkPoint feet, next;
    } sides[] = {
        {"east",
         {(right + 1) * 8, (top + bottom + 1) * 4},
         {(right + 1) * 8 - 1, (top + bottom + 1) * 4}},
        {"south",
         {(left + right + 1) * 4, (bottom + 1) * 8},
         {(left + right + 1) * 4 - 1, (bottom + 1) * 8 - 1}},
    };
    const CCollisionMap& map = GetCollisionMap();
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(map.IsCellBlockedAt(s.feet.x, s.feet.y));
        ASSERT_EQ(map.GetZoneCAt(s.feet.x, s.feet.y), 0);
        ASSERT_NE(map.GetZoneCAt(s.next.x, s.next.y), 0);
        // The step goes the target's way: west, and north no less than the target lies.
        ASSERT_LT(kLedge[0][0], s.feet.x);
        ASSERT_LT(kLedge[0][1], s.feet.y);

        CVillager& v = Walker(s.feet.x, s.feet.y);
        ASSERT_TRUE(GetWalkTriggers().RunWalkTriggerAt(v, s.next.x, s.next.y));
        ExpectLedgeWalksThenTheOldWalk(v);
        // The next frames: the ledge walk is current and steps onto the ledge again.
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_FALSE(GetWalkTriggers().RunWalkTriggerAt(v, s.next.x, s.next.y));
        ExpectLedgeWalksThenTheOldWalk(v);

        // Once the ledge walks are done, the villager's own walk sets it off as before.
        for (int i = 0; i < 4; ++i)
            v.actions.entries[i] = v.actions.entries[i + 4];
        EXPECT_TRUE(GetWalkTriggers().RunWalkTriggerAt(v, s.next.x, s.next.y));
    }
}

} // namespace
