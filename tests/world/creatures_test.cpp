// The island's creatures: ground birds hopping, scared off and back as a flock; the
// hummingbird's visit to a flower spot; the butterflies following, gathering and moving off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/timed_state_ids.h"
#include "island_fakes.h"
#include "map_test_util.h"
#include "support/bank_pictures.h"
#include "world/camera.h"
#include "world/creatures.h"
#include "world/draw_queue.h"
#include "world/island_world.h"
#include "world/weather.h"

namespace {

class CreaturesTest : public IslandTest {
protected:
    void SetUp() override {
        IslandTest::SetUp();
        maptest::ResetGlobalMap();
        ClearTimedStates();
        GetCamera().ResetCamera();
        NoBirds();
    }
    void TearDown() override {
        NoBirds();
        FreeHummingbirds();
        FreeButterflies();
        ClearTimedStates();
        GetWeather().SetWeather(0);
        GetCamera().ResetCamera();
        maptest::ResetGlobalMap();
        IslandTest::TearDown();
    }

    static void NoBirds() {
        for (int32_t i = 0; i < kGroundBirdCount; ++i)
            GetGroundBirds().GetBird(i) = GroundBird();
    }
    // A lone bird on the ground at (x, y), doing the action, facing right.
    static GroundBird& Bird(int32_t x, int32_t y, int32_t action = eBirdIdle) {
        EXPECT_TRUE(AddGroundBird(x, y, false));
        GroundBird* last = nullptr;
        for (int32_t i = 0; i < kGroundBirdCount; ++i)
            if (GetGroundBirds().GetBird(i).active) last = &GetGroundBirds().GetBird(i);
        last->action = action;
        last->facing = eBirdFacingRight;
        return *last;
    }
    static void Block(int32_t x, int32_t y, const MapCell& cell) {
        GetCollisionMap().SetCell(y / kMapCellPixels, x / kMapCellPixels, cell);
    }
    // A seed whose first draw of Random(100) is below the limit, or not.
    static uint32_t SeedWithFirstDraw(bool below15) {
        for (uint32_t seed = 1;; ++seed)
            if ((maptest::DrawsAfterSeed(seed, {100})[0] < 15) == below15) return seed;
    }
    void CompleteStreamPuzzle() { progression_.complete.insert(ePuzzleStreamRestored); }
};

// --- Ground birds ---

TEST_F(CreaturesTest, AHopFollowsItsCurveOverFourUpdates) {
    GroundBird& bird = Bird(400, 400, eBirdHopping);
    const struct { int32_t counter, height; } kCurve[] = {{1, 3}, {2, 4}, {3, 1}, {4, -4}};
    for (const auto& step : kCurve) {
        bird.action = eBirdHopping; // the action may be redrawn after each step
        bird.facing = eBirdFacingRight;
        UpdateGroundBirds();
        EXPECT_EQ(bird.hopHeight, step.height) << "counter " << step.counter;
        EXPECT_EQ(bird.position.x, 400 + step.counter);
    }
    // The hop is over; its last height stays until the next one.
    EXPECT_EQ(bird.counter, 0);
    EXPECT_EQ(bird.hopHeight, -4);
}

TEST_F(CreaturesTest, AHopOntoGroundItMayNotTreadTurnsTheBirdBack) {
    const struct {
        const char* what;
        MapCell cell;
    } kCases[] = {
        {"blocked", maptest::Cell(1, 0)},
        {"a zone", maptest::Cell(0, 0, eSpotFirstFlower)},
        {"deep water", maptest::Cell(0, eGroundDeepWater)},
    };
    for (const auto& c : kCases) {
        NoBirds();
        maptest::ResetGlobalMap();
        Block(88, 100, c.cell); // the pixel just right of the bird's cell
        GroundBird& bird = Bird(87, 100, eBirdHopping);
        UpdateGroundBirds();
        EXPECT_EQ(bird.position.x, 87) << c.what;
        EXPECT_EQ(bird.facing, eBirdFacingLeft) << c.what;
    }
}

TEST_F(CreaturesTest, ScaringAlarmsTheNearBirdsAndAGroupedOneTakesTheRestOfItsFlock) {
    GroundBird* b[6];
    for (int32_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(AddGroundBird(1000, 1000, i >= 1));
        b[i] = &GetGroundBirds().GetBird(i);
    }
    b[0]->position = {1000, 1100}; // alone, 100 away: alarmed
    b[1]->position = {1090, 1120}; // grouped, exactly 150 away: not near
    b[2]->position = {990, 990};   // grouped and near: the flock from here on goes
    b[3]->grouped = 0;             // not of the flock, far away
    b[3]->position = {1600, 1600};
    b[4]->state = eBirdFlying;     // of the flock, already up: alarmed again
    b[5]->position = {1900, 1900}; // of the flock, far away: goes all the same
    EXPECT_EQ(ScareGroundBirds(1000, 1000, 150), 4);
    const int32_t expected[6] = {eBirdAlarmed,  eBirdOnGround, eBirdAlarmed,
                                 eBirdOnGround, eBirdAlarmed,  eBirdAlarmed};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(b[i]->state, expected[i]) << "bird " << i;
    // Alarmed birds are not alarmed twice; the one left on the ground still can be.
    EXPECT_EQ(ScareGroundBirds(1000, 1000, 150), 0);
    // The flock's member left behind goes up with every later member, alarmed already or not.
    EXPECT_EQ(ScareGroundBirds(1090, 1120, 1), 4);
}

TEST_F(CreaturesTest, AnAlarmedBirdFliesNorthOnAStraightLineAndIsGoneAboveTheIsland) {
    GroundBird& bird = Bird(1000, 700);
    bird.state = eBirdAlarmed;
    for (int32_t i = 0; i < 1000 && bird.state == eBirdAlarmed; ++i)
        UpdateGroundBirds();
    ASSERT_EQ(bird.state, eBirdFlying);
    EXPECT_EQ(bird.target.y, -300);
    EXPECT_GE(bird.target.x, 300);
    EXPECT_LT(bird.target.x, 1300);
    EXPECT_EQ(bird.velocity, mwkPoint((bird.target.x - 1000) / 100, -10));
    EXPECT_EQ(bird.facing, bird.velocity.x > 0 ? eBirdFacingRight : eBirdFacingLeft);

    // Drawn above everything while flying, among the villagers on the ground.
    BeginDrawQueue(mwkPoint(0, 0), 1.0f);
    QueueGroundBirdDraws();
    ASSERT_EQ(GetDrawQueue().GetCount(), 1);
    EXPECT_EQ(GetDrawQueue().GetEntry(0).kind, eDrawGroundBird);
    EXPECT_EQ(GetDrawQueue().GetEntry(0).key, DrawQueueKey(8, 0));

    int32_t updates = 0;
    int32_t frames = 0;
    int32_t lastFrame = bird.frame;
    while (bird.active && updates < 200) {
        const mwkPoint before = bird.position;
        UpdateGroundBirds();
        ++updates;
        EXPECT_EQ(bird.position, before + bird.velocity);
        if (bird.frame != lastFrame) ++frames;
        lastFrame = bird.frame;
        EXPECT_EQ(bird.active != 0, bird.position.y >= -20);
    }
    // 700 + 72 × (−10) = −20 is still there; one more update and it is gone.
    EXPECT_EQ(updates, 73);
    EXPECT_EQ(frames, 24); // one wing frame every three updates
}

TEST_F(CreaturesTest, AFlockComesBackAtResetOnlyOnceTheIslandHasProgressed) {
    // Without progress no flock, whatever the draw.
    SeedRandom(SeedWithFirstDraw(true));
    ResetGroundBirds();
    for (int32_t i = 0; i < kGroundBirdCount; ++i)
        EXPECT_FALSE(GetGroundBirds().GetBird(i).active);

    CompleteStreamPuzzle();
    SeedRandom(SeedWithFirstDraw(false));
    ResetGroundBirds();
    EXPECT_FALSE(GetGroundBirds().GetBird(0).active);

    Bird(50, 50).state = eBirdFlying; // a bird left from before is gone after a reset
    SeedRandom(SeedWithFirstDraw(true));
    ResetGroundBirds();
    ASSERT_EQ(GetGroundBirds().GetSpawnRectCount(), 1);
    const mwkRect& rect = GetGroundBirds().GetSpawnRect(0);
    EXPECT_EQ(rect, mwkRect(1450, 1000, 1800, 1400));
    int32_t flock = 0;
    for (int32_t i = 0; i < kGroundBirdCount; ++i) {
        const GroundBird& bird = GetGroundBirds().GetBird(i);
        if (!bird.active) continue;
        ++flock;
        EXPECT_TRUE(bird.grouped);
        EXPECT_EQ(bird.state, eBirdOnGround);
        EXPECT_GE(bird.position.x, rect.left);
        EXPECT_LT(bird.position.x, rect.right);
        EXPECT_GE(bird.position.y, rect.top);
        EXPECT_LT(bird.position.y, rect.bottom);
        EXPECT_GE(bird.shade, 80);
        EXPECT_LT(bird.shade, 120);
    }
    EXPECT_GE(flock, 5);
    EXPECT_LE(flock, 8);
}

TEST_F(CreaturesTest, AFlockOverGroundWithNowhereToStandGivesUpInsteadOfDrawingForEver) {
    CompleteStreamPuzzle();
    maptest::FillBlocked(GetCollisionMap());
    SeedRandom(SeedWithFirstDraw(true));
    ResetGroundBirds();
    for (int32_t i = 0; i < kGroundBirdCount; ++i)
        EXPECT_FALSE(GetGroundBirds().GetBird(i).active);
}

TEST_F(CreaturesTest, ANinthBirdIsTheLast) {
    for (int32_t i = 0; i < kGroundBirdCount; ++i)
        EXPECT_TRUE(AddGroundBird(100 + i, 100, false));
    EXPECT_FALSE(AddGroundBird(200, 200, false));
}

// --- The hummingbird ---

class HummingbirdTest : public CreaturesTest {
protected:
    // Flower spot j is one cell of zone 83 + j, cells apart.
    static mwkPoint FlowerCell(int32_t j) { return {800 + 16 * j, 600}; }
    void SetUp() override {
        CreaturesTest::SetUp();
        for (int32_t j = 0; j < kFlowerSpots; ++j)
            Block(FlowerCell(j).x, FlowerCell(j).y, maptest::Cell(0, 0, eSpotFirstFlower + j));
        GetCamera().SetPosition(300, 200, false);
    }
    // The island screen's frame: update, then draw.
    static void Frame() {
        UpdateHummingbirds(0, 0);
        DrawHummingbirds();
    }
};

TEST_F(HummingbirdTest, AVisitGoesToTheOneIdleFlowerSpotAndEndsByStartingItsState) {
    for (int32_t j = 0; j < kFlowerSpots; ++j)
        if (j != 6) StartTimedState(eTimedStateFirstFlowerVisited + j);
    CHummingbirds& h = GetHummingbirds();
    h.StartHummingbirdVisit();
    const Hummingbird& b = h.GetBird();
    ASSERT_TRUE(b.present);
    EXPECT_EQ(h.GetFlower(), 6);
    EXPECT_EQ(b.state, eHummingbirdArriving);
    EXPECT_TRUE(b.position.x == 900 || b.position.x == -100);
    EXPECT_EQ(b.facing, b.position.x == 900 ? 1 : 0);
    for (int32_t i = 0; i < 3; ++i) {
        const FlowerPerch& perch = h.GetFlowerPerch(i);
        EXPECT_EQ(GetCollisionMap().GetZoneAAt(perch.x, perch.y), eSpotFirstFlower + 6) << i;
        EXPECT_FALSE(GetCollisionMap().IsCellBlockedAt(perch.x, perch.y)) << i;
    }

    int32_t frame = 0;
    for (; frame < 5000 && b.state == eHummingbirdArriving; ++frame)
        Frame();
    ASSERT_EQ(b.state, eHummingbirdVisiting);
    // Landed: in island pixels now, over the first perch (facing right, at 60 %).
    const FlowerPerch& first = h.GetFlowerPerch(0);
    EXPECT_EQ(b.perch, mwkPoint(first.x - 27, first.y - 14));
    EXPECT_EQ(b.targetSize, 60);
    int32_t shrinking = 0;
    for (; b.size > 60 && shrinking < 100; ++shrinking)
        Frame();
    EXPECT_EQ(shrinking, 27);

    bool perched = false;
    for (; frame < 20000 && b.state == eHummingbirdVisiting; ++frame) {
        EXPECT_FALSE(IsTimedStateActive(eTimedStateFirstFlowerVisited + 6));
        Frame();
        perched = perched || b.position == b.perch;
    }
    EXPECT_TRUE(perched);
    ASSERT_EQ(b.state, eHummingbirdLeaving);
    EXPECT_TRUE(IsTimedStateActive(eTimedStateFirstFlowerVisited + 6));
    EXPECT_EQ(b.target.x, 2500);
    EXPECT_TRUE(b.present); // it stays where it flew to
}

TEST_F(HummingbirdTest, WithEveryFlowerSpotResting_NoVisitAndNoDraw) {
    for (int32_t j = 0; j < kFlowerSpots; ++j)
        StartTimedState(eTimedStateFirstFlowerVisited + j);
    const int next = maptest::DrawsAfterSeed(5, {32768})[0];
    GetHummingbirds().StartHummingbirdVisit();
    EXPECT_FALSE(GetHummingbirds().GetBird().present);
    DrawHummingbirds();
    EXPECT_EQ(RandomDraw(), next);
}

// --- Butterflies ---

class ButterfliesTest : public CreaturesTest {
protected:
    CButterflies& Flock() { return GetButterflies(); }
    Butterfly& B(int32_t i) { return GetButterflies().GetButterfly(i); }
    void Run(int32_t updates) {
        for (int32_t i = 0; i < updates; ++i)
            UpdateButterflies();
    }
};

TEST_F(ButterfliesTest, ReleaseDrawsColourSizeAndPlaceInTurn) {
    const std::vector<int> d = maptest::DrawsAfterSeed(21, {5, 40, 137, 109, 5, 40, 137, 109});
    ReleaseButterflies(2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(B(i).active);
        EXPECT_EQ(B(i).colour, d[4 * i]);
        EXPECT_EQ(B(i).size, 30 + d[4 * i + 1]);
        EXPECT_EQ(B(i).x, d[4 * i + 2]);
        EXPECT_EQ(B(i).y, d[4 * i + 3]);
        EXPECT_EQ(B(i).targetX, B(i).x);
        EXPECT_EQ(B(i).state, eButterflyTravelling);
    }
    EXPECT_FALSE(B(2).active);
    EXPECT_EQ(Flock().GetGroupPoint(), mwkPoint(d[6], d[7]));
    EXPECT_EQ(Flock().GetSecondPoint(), mwkPoint(93, 1449));
    ReleaseButterflies(20); // nine at most
    EXPECT_TRUE(B(8).active);
}

TEST_F(ButterfliesTest, TargetsOutsideTheSquareAreMovedIn) {
    const struct {
        mwkPoint given, kept;
    } kCases[] = {{{10, 3000}, {75, 1975}},
                  {{49, 2001}, {75, 1975}},
                  {{50, 2000}, {50, 2000}},
                  {{-5, 700}, {75, 700}}};
    ReleaseButterflies(9);
    for (const auto& c : kCases) {
        SetButterflyTarget(c.given.x, c.given.y);
        EXPECT_EQ(Flock().GetGroupPoint(), c.kept);
        SetButterflySecondTarget(c.given.x, c.given.y);
        EXPECT_EQ(Flock().GetSecondPoint(), c.kept);
    }
}

TEST_F(ButterfliesTest, TheFlockFollowsItsTargetAndStaysInsideTheSquare) {
    ReleaseButterflies(9);
    const mwkPoint targets[] = {{1000, 900}, {1900, 150}};
    for (const mwkPoint& t : targets) {
        SetButterflyTarget(t.x, t.y);
        for (int32_t i = 0; i < 390; ++i) { // short of the random change
            UpdateButterflies();
            for (int32_t k = 0; k < kButterflyCount; ++k) {
                ASSERT_GE(B(k).x, 50);
                ASSERT_LE(B(k).x, 2000);
                ASSERT_GE(B(k).y, 50);
                ASSERT_LE(B(k).y, 2000);
            }
        }
        for (int32_t k = 0; k < kButterflyCount; ++k) {
            EXPECT_LT(std::abs(B(k).x - t.x), 350) << k;
            EXPECT_LT(std::abs(B(k).y - t.y), 350) << k;
            EXPECT_EQ(B(k).state, eButterflyTravelling);
        }
    }
}

TEST_F(ButterfliesTest, GatheredButterfliesComeToRestAndStayUntilMovedOn) {
    ReleaseButterflies(9);
    SetButterflyTarget(600, 600);
    Run(300);
    SetButterflyState(eButterflyGathering);
    for (int32_t k = 0; k < kButterflyCount; ++k) {
        EXPECT_LE(std::abs(B(k).targetX - 600), 25);
        EXPECT_LE(std::abs(B(k).targetY - 600), 25);
    }
    // Each comes to rest when a steer finds it near its own target; wait for the lead and most.
    int32_t resting = 0;
    for (int32_t i = 0; i < 20000 && (resting < 6 || B(0).state != eButterflyResting); ++i) {
        UpdateButterflies();
        resting = 0;
        for (int32_t k = 0; k < kButterflyCount; ++k)
            resting += B(k).state == eButterflyResting;
    }
    ASSERT_EQ(B(0).state, eButterflyResting);
    ASSERT_GE(resting, 6);
    for (int32_t k = 0; k < kButterflyCount; ++k) {
        if (B(k).state != eButterflyResting) continue;
        EXPECT_LE(std::abs(B(k).x - B(k).targetX), 5);
        EXPECT_LE(std::abs(B(k).y - B(k).targetY), 5);
        EXPECT_EQ(B(k).vx, 0);
        EXPECT_EQ(B(k).vy, 0);
    }
    // At rest the random change stays away, however long.
    const Butterfly before = B(0);
    Run(1000);
    EXPECT_EQ(B(0).x, before.x);
    EXPECT_EQ(B(0).y, before.y);
    EXPECT_EQ(B(0).state, eButterflyResting);
    EXPECT_EQ(Flock().GetGroupPoint(), mwkPoint(600, 600));

    // What the mouse does when it comes near: the flock travels on.
    ASSERT_TRUE(AnyButterflyNear(B(0).x, B(0).y));
    SetButterflyState(eButterflyTravelling);
    Run(60);
    EXPECT_TRUE(B(0).x != before.x || B(0).y != before.y);
}

TEST_F(ButterfliesTest, NearMeansInsideASquareOf150AroundAnActiveButterfly) {
    ReleaseButterflies(1);
    SetButterflyTarget(1000, 1000);
    B(0).x = 1000;
    B(0).y = 1000;
    const struct {
        int32_t dx, dy;
        bool near;
    } kCases[] = {{0, 0, true},    {149, 149, true}, {-149, 149, true},
                  {150, 0, false}, {0, -150, false}, {140, -151, false}};
    for (const auto& c : kCases)
        EXPECT_EQ(AnyButterflyNear(1000 + c.dx, 1000 + c.dy), c.near) << c.dx << ", " << c.dy;
    B(0).active = 0;
    EXPECT_FALSE(AnyButterflyNear(1000, 1000));
}

TEST_F(ButterfliesTest, RainSendsTheFlockUnderTheTreesElseToNearTheSecondPoint) {
    const struct {
        int weather;
        mwkRect area; // where the new group point falls, edges included
    } kCases[] = {
        {2, {336, 732, 395, 791}},
        {0, {1100 - 50, 300 - 50, 1100 + 49, 300 + 49}},
        {1, {1100 - 50, 300 - 50, 1100 + 49, 300 + 49}},
        {3, {1100 - 50, 300 - 50, 1100 + 49, 300 + 49}}, // a storm is not rain
    };
    for (const auto& c : kCases) {
        GetWeather().SetWeather(c.weather);
        ResetButterflies();
        ReleaseButterflies(9);
        SetButterflySecondTarget(1100, 300);
        SetButterflyTarget(700, 700);
        mwkPoint group = Flock().GetGroupPoint();
        for (int32_t i = 0; i < 5000 && group == mwkPoint(700, 700); ++i) {
            UpdateButterflies();
            // A gathering draw came up instead: travel again and wait for the next change.
            if (B(0).state != eButterflyTravelling) SetButterflyTarget(700, 700);
            group = Flock().GetGroupPoint();
        }
        EXPECT_TRUE(c.area.Contains(group.x, group.y))
            << c.weather << ": " << group.x << ", " << group.y;
        EXPECT_GE(Flock().GetNextChange(), 100);
        EXPECT_LT(Flock().GetNextChange(), 200);
    }
}

TEST_F(ButterfliesTest, NothingMovesBeforeARelease) {
    ResetButterflies();
    const int next = maptest::DrawsAfterSeed(9, {32768})[0];
    Run(500);
    EXPECT_EQ(Flock().GetTickCounter(), 0);
    EXPECT_EQ(RandomDraw(), next);
}

TEST_F(ButterfliesTest, ALeadButterflyReleasedAtTheCornerStillLeadsTheFlock) {
    ReleaseButterflies(2);
    SetButterflyTarget(1000, 1000);
    B(0).x = 0;
    B(0).y = 0;
    UpdateButterflies();
    EXPECT_EQ(Flock().GetTickCounter(), 1);
    EXPECT_EQ(B(0).x, 75); // bounced into the square
    EXPECT_EQ(B(0).y, 75);
    Run(30);
    EXPECT_GT(B(0).x, 200);
    EXPECT_GT(B(0).y, 200);
}

} // namespace

// --- The pictures' frames ---

// Sheets of 4 x 4 or 8 x 8 frames whose pixels name their place, on a small screen.
class CreatureFramesTest : public CreaturesTest {
protected:
    void SetUp() override {
        CreaturesTest::SetUp();
        DestroyScreen();
        screen_ = CreateScreen(160, 120, "creatures", true, 16);
        ASSERT_NE(screen_, nullptr);
        BeginDrawQueue(mwkPoint(0, 0), 1.0f);
    }
    void TearDown() override {
        DestroyScreen();
        CreaturesTest::TearDown();
    }
    // A coded sheet in the bank's record of the picture, which the creatures ask for by id.
    static void Sheet(ImageId id, int columns, int rows, int size) {
        testsupport::PutBankFrames(
            id, std::make_unique<mwkFrameStrip>(
                    testpix::CodedSurface(columns * size, rows * size, false), columns, rows));
    }
    // The frame whose top-left pixel lies at the screen point.
    int32_t FrameAt(int32_t x, int32_t y, int32_t columns, int32_t size) {
        const int32_t v = testpix::Get(screen_->GetDisplay()->GetBackBuffer(), x, y) - 0x1000;
        return (v / 64 / size) * columns + (v % 64) / size;
    }
    int32_t CodeAt(int32_t x, int32_t y) {
        return testpix::Get(screen_->GetDisplay()->GetBackBuffer(), x, y);
    }

    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
};

TEST_F(CreatureFramesTest, BirdsPickTheirFrameByFacingAndFlightAndRideTheirHop) {
    Sheet(eImage_Bird, 12, 1, 4);
    Sheet(eImage_BirdShadow, 1, 1, 4);
    GetGroundBirds().LoadGroundBirdImages();
    const struct {
        int32_t state, facing, frame, hop, expected;
    } kCases[] = {
        {eBirdOnGround, eBirdFacingRight, 1, 0, 1}, {eBirdOnGround, eBirdFacingLeft, 1, 3, 3},
        {eBirdAlarmed, eBirdFacingLeft, 0, -4, 2},  {eBirdFlying, eBirdFacingRight, 3, 0, 7},
        {eBirdFlying, eBirdFacingLeft, 2, 0, 10},
    };
    for (const auto& c : kCases) {
        NoBirds();
        testpix::Fill(screen_->GetDisplay()->GetBackBuffer(), 0);
        GroundBird& bird = Bird(40, 40);
        bird.state = c.state;
        bird.facing = c.facing;
        bird.frame = c.frame;
        bird.hopHeight = c.hop;
        bird.shade = 100;
        DrawGroundBird(0);
        const bool flying = c.state == eBirdFlying;
        const int32_t top = flying ? 40 : 40 - c.hop;
        EXPECT_EQ(FrameAt(40, top, 12, 4), c.expected) << c.state << "/" << c.facing;
        // The shadow's second row shows below the bird: 3 lower on the ground, 37 in flight.
        const int32_t shadowTop = flying ? 40 + 37 : top + 3;
        EXPECT_EQ(CodeAt(40, shadowTop + 1), testpix::Code(0, 1)) << c.state << "/" << c.facing;
    }
}

TEST_F(CreatureFramesTest, ButterfliesFaceTheirFlightAndRestHalfEachWay) {
    Sheet(eImage_Butterflygreen, 4, 5, 8);
    GetButterflies().picture.Take(eImage_Butterflygreen);
    ReleaseButterflies(3);
    const struct {
        int32_t index, state, vx, colour, wing, expected;
    } kCases[] = {
        {0, eButterflyTravelling, -1, 2, 1, 9}, {0, eButterflyTravelling, 0, 2, 1, 11},
        {0, eButterflyGathering, 4, 4, 0, 18},  {1, eButterflyResting, 0, 3, 1, 13},
        {2, eButterflyResting, -2, 3, 0, 14},
    };
    for (const auto& c : kCases) {
        testpix::Fill(screen_->GetDisplay()->GetBackBuffer(), 0);
        for (int32_t i = 0; i < 3; ++i)
            GetButterflies().GetButterfly(i).active = i == c.index;
        Butterfly& b = GetButterflies().GetButterfly(c.index);
        b.x = 60;
        b.y = 50;
        b.state = c.state;
        b.vx = c.vx;
        b.colour = c.colour;
        b.wing = c.wing;
        b.size = 100;
        DrawButterflies();
        // Scaled about the unscaled frame's centre: at full size its top-left is the point.
        EXPECT_EQ(FrameAt(60, 50, 4, 8), c.expected) << c.index << "/" << c.state;
    }
}
