// Walking, jumping and the per-frame update: the speed rules, the signed fractions, re-aiming,
// walks along found paths on the generated island, jump heights, bodies, visitors and what
// rides on a villager.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/text_ids.h"
#include "villager_fixture.h"
#include "villagers/behavior_registry.h"
#include "villagers_test_support.h"
#include "world/anchored_slots.h"
#include "world/collision_map.h"
#include "world/path_finder.h"

namespace villagertest {
namespace {

// Drives one villager at a time through queued actions and checks the result frame by frame. A
// test takes a slot through Plain, queues its actions, calls BeginActions to start the first and
// then steps with the action's own continue call, BrainStep or the whole UpdateVillager. The
// collision map is global, so the fixture wipes it around every test, and the path test fills it
// from a file. Timed tests move the fixture's clock by hand before they step again.
constexpr int64_t kCalendar = 1800000000;

// Writes a default cell over the whole map. SetCell takes the row first, so the flat index splits
// into quotient and remainder: index kMapCellsAcross + 1 is row 1, column 1.
void ClearMap() {
    CCollisionMap& map = GetCollisionMap();
    for (int32_t i = 0; i < kMapCellCount; ++i)
        map.SetCell(i / kMapCellsAcross, i % kMapCellsAcross, MapCell());
}

class MovementTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        // The origin is set before the clock moves on, so those 100 seconds count as elapsed time
        // when a test begins.
        SetClockOrigin(static_cast<uint32_t>(kCalendar));
        clock_.AdvanceMillis(100 * 1000);
        ClearMap();
    }
    void TearDown() override {
        // The map outlives the fixture: without this the island's blocked cells would stay in
        // place for whatever runs next.
        ClearMap();
        VillagerTest::TearDown();
    }
    // Likes and dislikes are emptied because liking or disliking running changes the walking
    // speed, and the actions are cleared so that the first one a test queues becomes entry 0. The
    // reference is to the slot itself, so a loop that calls Plain(0) again works on the same
    // villager.
    static CVillager& Plain(int32_t i, int32_t age = 400) {
        CVillager& v = Member(i, 1000, 1000, age);
        v.ClearActions();
        v.likes = VillagerLikes();
        v.dislikes = VillagerDislikes();
        return v;
    }
    // The generated island's map.
    static bool LoadGeneratedMap() {
        std::ifstream in(villagerstest::DataRoot() + "/data-small/assets/cmap.dat",
                         std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as no bytes and fails here too, so the caller's
        // ASSERT ends the test before it walks on an empty map.
        if (bytes.size() != static_cast<size_t>(kMapFileBytes)) return false;
        CCollisionMap& map = GetCollisionMap();
        for (int32_t i = 0; i < kMapCellCount; ++i) {
            const uint8_t* b = &bytes[static_cast<size_t>(i) * 4];
            // The words are stored low byte first: bytes 01 02 03 04 give 0x04030201. The top byte
            // is widened to unsigned before its shift, since as an int a value of 128 or more
            // would be shifted into the sign bit.
            const uint32_t word = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
            map.SetCell(i / kMapCellsAcross, i % kMapCellsAcross, MapCell::Unpack(word));
        }
        return true;
    }
};

// |vx| + |vy| is scaled to the speed, and each part is truncated towards zero. For 300 and 400 the
// parts become 42 and 57, which add up to 99 and not 100; a negative part mirrors the positive
// one, -42 and not -43. With both parts 0 there is no length to divide by, so the villager must
// stay still.
TEST_F(MovementTest, SpeedIsAManhattanLength) {
    const struct {
        int32_t vx, vy;
        float speed;
        int32_t ex, ey;
    } cases[] = {
        {300, 400, 100.0f, 42, 57}, // 300 * 100 / 700 truncated
        {-300, 400, 100.0f, -42, 57}, {0, -5, 100.0f, 0, -100},
        {0, 0, 100.0f, 0, 0}, // no direction stays still
        {7, 0, 300.0f, 300, 0},
    };
    CVillager& v = Plain(0);
    for (const auto& c : cases) {
        v.velocityX = c.vx;
        v.velocityY = c.vy;
        v.NormaliseSpeed(c.speed);
        EXPECT_EQ(v.velocityX, c.ex) << c.vx << "," << c.vy;
        EXPECT_EQ(v.velocityY, c.ey) << c.vx << "," << c.vy;
    }
}

// Velocity is in hundredths of a pixel a frame, and what does not fill a pixel is carried over
// with its sign. At -150 the first frame moves -1 and keeps -50; the second has -200 to spend,
// moves -2 and keeps 0. At 75 the first frame moves nothing, and without the carry y would never
// move at all.
TEST_F(MovementTest, StepsKeepTheirSignedFractions) {
    CVillager& v = Plain(0);
    v.x = 500;
    v.y = 500;
    v.velocityX = -150;
    v.velocityY = 75;
    const struct {
        int32_t x, rx, y, ry;
    } frames[] = {{499, -50, 500, 75}, {497, 0, 501, 50}, {496, -50, 502, 25}};
    for (const auto& f : frames) {
        v.ApplyVelocity();
        EXPECT_EQ(v.x, f.x);
        EXPECT_EQ(v.remainderX, f.rx);
        EXPECT_EQ(v.y, f.y);
        EXPECT_EQ(v.remainderY, f.ry);
    }
}

// The walk is queued at speed 100, and starting it replaces that by what the villager's age,
// health and tastes allow, both in the velocity and in the queued action's own argument. Sickness
// takes a child from 300 down to 100, and old age outweighs a liking for running: 40, not 300.
TEST_F(MovementTest, WhoRunsAndWhoDawdles) {
    const struct {
        const char* who;
        int32_t age;
        bool likesRunning, dislikesRunning, sick;
        int32_t speed;
    } cases[] = {
        {"adult", 400, false, false, false, 100},
        {"child", 100, false, false, false, 300},
        {"sick child", 100, false, false, true, 100},
        {"child who dislikes running", 100, false, true, false, 40},
        {"runner", 400, true, false, false, 300},
        {"elder who likes running", 1100, true, false, false, 40},
    };
    for (const auto& c : cases) {
        CVillager& v = Plain(0, c.age);
        if (c.likesRunning) v.AddLike(38);
        if (c.dislikesRunning) v.AddDislike(38);
        v.physiology.SetSick(c.sick ? 1 : 0);
        const mwkPoint feet = v.GetFeetPos();
        // The target lies straight to the right, so the whole Manhattan speed goes into velocityX
        // and can be compared with the table directly.
        v.actions.QueueWalkTo(feet.x + 500, feet.y, 100, false);
        v.BeginActions();
        EXPECT_EQ(v.velocityX, c.speed) << c.who;
        EXPECT_EQ(v.actions.entries[0].argument[0], c.speed) << c.who;
    }
}

// The first continue call re-aims, then every eleventh one after it: 1, 12, 23, 34. BeginActions
// has already set a velocity, but it is zeroed before frame 1, so the first entry comes from the
// continue call itself.
TEST_F(MovementTest, AWalkReaimsEveryElevenFrames) {
    CVillager& v = Plain(0);
    v.SetFeetPos(1016, 1020); // the first pixel of its cell: four steps stay inside
    const mwkPoint feet = v.GetFeetPos();
    v.actions.QueueWalkTo(feet.x + 300, feet.y, 100, false);
    v.BeginActions();
    std::vector<int32_t> reaims;
    for (int32_t frame = 1; frame <= 40; ++frame) {
        // Knocked still after every frame: only a re-aim sets it going again.
        v.velocityX = v.velocityY = 0;
        // The remainders go too, so that no carried fraction adds to the one pixel that a re-aimed
        // frame moves at speed 100.
        v.remainderX = v.remainderY = 0;
        v.ContinueWalkToPoint(v.actions.Current());
        if (v.velocityX != 0) reaims.push_back(frame);
    }
    EXPECT_EQ(reaims, (std::vector<int32_t>{1, 12, 23, 34}));
}

// Two pixels off on both axes still counts as arrived: the feet are put exactly on the target, and
// the same BrainStep goes on to the next action. The bend is queued behind the walk to make that
// visible.
TEST_F(MovementTest, AWalkWithinTwoPixelsEndsOnItsTarget) {
    CVillager& v = Plain(0);
    const mwkPoint feet = v.GetFeetPos();
    v.actions.QueueWalkTo(feet.x + 2, feet.y - 2, 100, false);
    v.actions.QueueBend(5);
    v.BeginActions();
    v.BrainStep();
    EXPECT_EQ(v.GetFeetPos(), mwkPoint(feet.x + 2, feet.y - 2));
    EXPECT_EQ(v.actions.GetCurrentType(), eActionBend);
}

TEST_F(MovementTest, WalksFollowFoundPathsOnTheGeneratedIsland) {
    ASSERT_TRUE(LoadGeneratedMap());
    const CCollisionMap& map = GetCollisionMap();
    const struct {
        mwkPoint from, to;
        bool startBlocked; // left on a blocked cell, as a scatter or a load may
    } cases[] = {
        {{1230, 1150}, {1500, 700}, false},
        {{1230, 1150}, {700, 1400}, false},
        {{900, 900}, {1300, 1300}, false},
        {{1230, 1150}, {1400, 900}, true},
    };
    for (const auto& c : cases) {
        // The table's points are rough and may be blocked. Both ends are moved to free points
        // first, so that the end position can be compared with the target exactly.
        mwkPoint from = map.NearestFreePoint(c.from.x, c.from.y, true, true);
        const mwkPoint to = map.NearestFreePoint(c.to.x, c.to.y, true, true);
        if (c.startBlocked) {
            // The nearest blocked cell whose free neighbour can reach the target.
            bool found = false;
            // Larger than any distance on the map, so the first usable cell is taken whatever its
            // distance.
            int32_t best = 1 << 30;
            CWalkPath probe;
            const mwkPoint origin = from;
            for (int32_t row = 1; row < kMapCellsAcross - 1; ++row)
                for (int32_t column = 1; column < kMapCellsAcross - 2; ++column) {
                    // The middle of an 8-pixel cell. Adding 8 to x below therefore lands in the
                    // middle of the next column, which is why the column loop stops one short.
                    const mwkPoint p = CCollisionMap::CellToPixel(row, column) + mwkPoint(4, 4);
                    const int32_t d = std::abs(p.x - origin.x) + std::abs(p.y - origin.y);
                    // The cheap tests come first, so a path is searched just for cells nearer than
                    // the best so far. The search starts from the free neighbour because the
                    // candidate itself is blocked.
                    if (d >= best || !map.GetCell(row, column).blocked ||
                        map.GetCell(row, column + 1).blocked)
                        continue;
                    if (!probe.FindPath(p.x + 8, p.y, to.x, to.y, true)) continue;
                    best = d;
                    from = p;
                    found = true;
                }
            ASSERT_TRUE(found);
        }
        CVillager& v = Plain(0);
        v.SetFeetPos(from.x, from.y);
        v.actions.QueueWalkTo(to.x, to.y, 100, false);
        v.BeginActions();
        // Starting the walk must already have moved a villager off a blocked cell, before the
        // first update.
        EXPECT_FALSE(map.IsCellBlockedAt(v.GetFeetPos().x, v.GetFeetPos().y));
        bool followedPath = false;
        int32_t frames = 0;
        // The bound turns a walk that never arrives into a failure instead of a hang.
        for (; frames < 20000 && !v.actions.IsEmpty(); ++frames) {
            v.UpdateVillager();
            // Shows that the plain walk gave way to a path walk; reaching the target in a straight
            // line would not test the path finder.
            if (v.actions.GetCurrentType() == eActionPathWalk) followedPath = true;
            const mwkPoint f = v.GetFeetPos();
            ASSERT_FALSE(map.IsCellBlockedAt(f.x, f.y)) << "frame " << frames;
        }
        EXPECT_TRUE(followedPath);
        EXPECT_TRUE(v.actions.IsEmpty());
        EXPECT_EQ(v.GetFeetPos(), to) << "from " << from.x << "," << from.y;
    }
}

// Frames are counted in continue calls up to the one that ends the jump. Height 0 lands on the
// first, and -1 takes the same 10 frames as 30. The height may not dip below the ground on the
// way, and the direction must be back at 1 for the next jump.
TEST_F(MovementTest, JumpHeights) {
    const struct {
        int32_t height;
        int32_t landsOnFrame;
    } cases[] = {{30, 10}, {-1, 10}, {0, 1}, {2, 3}, {6, 5}};
    for (const auto& c : cases) {
        CVillager& v = Plain(0);
        v.actions.QueueJump(c.height);
        v.BeginActions();
        int32_t frame = 0;
        while (v.actions.GetCurrentType() == eActionJump && frame < 100) {
            ++frame;
            v.actions.ContinueCurrentAction();
            EXPECT_GE(v.height, 0);
        }
        EXPECT_EQ(frame, c.landsOnFrame) << c.height;
        EXPECT_EQ(v.verticalDirection, 1);
    }
}

// The rows fit a speed of 1 over a third of the height, with a third below 1 taken as 1: 9 gives
// 1/3, 3 gives 1, and 0 does not end in a division by zero. The loop then checks that the arc also
// ends.
TEST_F(MovementTest, LowArcsPlayAtAFiniteSpeed) {
    const struct {
        int32_t height;
        float speed;
    } cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {9, 1.0f / 3.0f}, {-4, 1.0f}};
    for (const auto& c : cases) {
        CVillager& v = Plain(0);
        v.actions.QueueJumpArc(eAnimDive, c.height, 1, 0);
        v.BeginActions();
        EXPECT_FLOAT_EQ(v.animation.GetSpeed(), c.speed) << c.height;
        int32_t frame = 0;
        while (v.actions.GetCurrentType() == eActionJumpArc && frame < 100) {
            ++frame;
            v.actions.ContinueCurrentAction();
        }
        EXPECT_LT(frame, 100) << c.height;
    }
}

// A cure seats the patient for 15 s whatever the sitting time was before, then she jumps up.
TEST_F(MovementTest, ACuredVillagerSitsFifteenSecondsThenJumps) {
    GetBehaviorTable().sitDuration = 0;
    CVillager& patient = Plain(1);
    patient.physiology.SetSick(1);
    patient.actions.QueuePosture(60, 2);
    patient.BeginActions();
    CVillager& healer = Plain(0);
    // Full skill, so that the cure does not hang on a lucky draw.
    healer.skills.SetSkill(eSkillHealing, 100);
    healer.actions.QueueHeal(false);
    healer.BeginActions();

    ASSERT_FALSE(patient.physiology.IsSick());
    EXPECT_EQ(patient.behaviorId, eBehaviorSitting);
    const uint32_t start = static_cast<uint32_t>(GetElapsedRealSeconds());
    EXPECT_EQ(patient.actions.entries[0].endTime, start + 15);
    // The end time is inclusive: at start + 15 she still sits, and the step at second 16 brings
    // the jump.
    for (int32_t second = 1; second <= 15; ++second) {
        clock_.AdvanceMillis(1000);
        patient.BrainStep();
        ASSERT_TRUE(patient.actions.IsCurrentPosture()) << "stood up after " << second << " s";
    }
    clock_.AdvanceMillis(1000);
    patient.BrainStep();
    EXPECT_EQ(patient.actions.GetCurrentType(), eActionJump);
}

// One update moves the body from (1000, 1000) to (299, 983), sets the caption and drops the work
// that had just begun. Health is written directly, so this rests on the value 0 alone and not on a
// recorded cause of death.
TEST_F(MovementTest, ABodyLiesAtItsGraveShowingDecomposing) {
    CVillager& v = Plain(3);
    v.identity.firstNameIndex = 7;
    v.identity.familyIndex = 13;
    v.physiology.health = 0;
    v.actions.QueueWork(30);
    v.BeginActions();
    v.UpdateVillager();
    EXPECT_EQ(v.x, 2 * 20 + 259);
    EXPECT_EQ(v.y, 3 * 20 + 923);
    EXPECT_STREQ(v.caption, GetText(eSayDecomposing));
    EXPECT_TRUE(v.actions.IsEmpty());
}

// The count rises before each update, so 26 means the visitor was still active after 25 updates
// and went during the next.
TEST_F(MovementTest, AVisitorWithoutItsFindFadesAndLeavesOnThe26thFrame) {
    CVillager& v = Plain(4);
    v.MakeVisitor(75);
    int32_t frames = 0;
    while (v.IsActive(true) && frames < 100) {
        ++frames;
        v.UpdateVillager();
    }
    EXPECT_EQ(frames, 26);
}

// Records what a villager asks of an anchored set: how many entries were removed and the x of the
// latest move.
class CountingSlots : public CAnchoredSlots {
public:
    void Remove(int32_t) override { ++removed; }
    void Move(int32_t, int32_t x, int32_t) override { lastX = x; }
    int32_t removed = 0;
    int32_t lastX = 0;
};

// Entries 1 and 2 last 2 seconds and sit side by side, so taking out the first while walking the
// list must not skip the second. Entry 3 has a lifetime of 0, which means no expiry, and ends up
// at index 0 once the others are gone.
TEST_F(MovementTest, AttachmentsFollowAndTwoExpiringTogetherBothGo) {
    CVillager& v = Plain(5);
    CountingSlots slots;
    ASSERT_TRUE(v.AttachAnchored(&slots, 1, 10, 0, 2));
    ASSERT_TRUE(v.AttachAnchored(&slots, 2, 10, 0, 2));
    ASSERT_TRUE(v.AttachAnchored(&slots, 3, 10, 0, 0));
    // The same entry of the same set is refused a second time, even with another offset.
    ASSERT_FALSE(v.AttachAnchored(&slots, 3, 0, 0, 0));
    v.UpdateVillager();
    EXPECT_EQ(v.attachmentCount, 3);
    EXPECT_EQ(slots.lastX, v.x + 10);
    clock_.AdvanceMillis(2000);
    v.UpdateVillager();
    EXPECT_EQ(v.attachmentCount, 1);
    EXPECT_EQ(slots.removed, 2);
    EXPECT_EQ(v.attachments[0].entry, 3);
    v.DetachAllAnchored(); // before the set goes
}

} // namespace
} // namespace villagertest
