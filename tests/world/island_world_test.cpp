/*
 * Drives the timed states, the ambience rebuild, the progress-dependent map cells and the frame
 * update against the fake island, then reads the results back from the global managers. A typical
 * state test sets the game time, starts or ends a state, calls ExpireTimedStates and checks the
 * flags and what the listeners heard. States, effects, sounds and the collision map are shared by
 * the whole process, so the fixtures stack: each SetUp runs its base first, and each TearDown
 * undoes its own part before the base does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ids/effect_type_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "island_fakes.h"
#include "map_test_util.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/island_world.h"

namespace {

// Keeps repeats as well as order, so a test can tell a second notification from a single one.
struct Recorder final : CTimedStateListener {
    void StateEnded(int32_t id) override { ended.push_back(id); }
    std::vector<int32_t> ended;
};

class TimedStateTest : public IslandTest {
protected:
    void SetUp() override {
        IslandTest::SetUp();
        ClearTimedStates();
    }
    void TearDown() override {
        // Listeners are locals of the test bodies and are already gone by now; clearing drops the
        // pointers still registered to them.
        ClearTimedStates();
        IslandTest::TearDown();
    }
};

TEST_F(TimedStateTest, DurationsSetTheEndTime) {
    struct Case {
        int32_t id;
        // An end is 1000 plus the duration, so 1045 for state 5 means 45 game seconds. An end of 0
        // marks a state without a time limit, which is nevertheless active once started.
        uint32_t end; // started at game time 1000
    } cases[] = {{0, 0},     {1, 1180},  {5, 1045},  {9, 0},     {11, 1060}, {12, 0},
                 {13, 1160}, {16, 1120}, {20, 1500}, {24, 1600}, {25, 1020}, {26, 1060},
                 {27, 1180}, {36, 1180}, {37, 1060}, {38, 1030}};
    SetGameTime(1000);
    for (const Case& c : cases) {
        StartTimedState(c.id);
        EXPECT_TRUE(IsTimedStateActive(c.id)) << c.id;
        EXPECT_EQ(GetTimedStateEnd(c.id), c.end) << c.id;
    }
    EXPECT_FALSE(IsTimedStateActive(39));
    EXPECT_FALSE(IsTimedStateActive(-1));
    StartTimedState(39); // ignored
}

TEST_F(TimedStateTest, ExpiresAtItsEndAndTellsTheListener) {
    Recorder pot;
    AddTimedStateListener(eTimedStateWaterBoiling, &pot);
    SetGameTime(1000);
    StartTimedState(eTimedStateWaterBoiling);
    StartTimedState(eTimedStatePotFreshWater);
    // The end itself is already too late: the state runs at 1599 and is over at 1600.
    SetGameTime(1599);
    ExpireTimedStates();
    EXPECT_TRUE(IsTimedStateActive(eTimedStateWaterBoiling));
    EXPECT_TRUE(pot.ended.empty());
    SetGameTime(1600);
    ExpireTimedStates();
    EXPECT_FALSE(IsTimedStateActive(eTimedStateWaterBoiling));
    EXPECT_EQ(pot.ended, std::vector<int32_t>{eTimedStateWaterBoiling});
    // No end time: only an explicit end stops it.
    SetGameTime(1000000);
    ExpireTimedStates();
    EXPECT_TRUE(IsTimedStateActive(eTimedStatePotFreshWater));
    EndTimedState(eTimedStatePotFreshWater);
    EXPECT_FALSE(IsTimedStateActive(eTimedStatePotFreshWater));
}

// Ended early, a state still runs out at its old end: the listener hears twice, and the hot
// rock counts its trophy all the same.
TEST_F(TimedStateTest, EarlyEndNotifiesAgainAtTheOldEnd) {
    Recorder pot, rock;
    AddTimedStateListener(eTimedStateWaterBoiling, &pot);
    AddTimedStateListener(eTimedStateRockHeating, &rock);
    SetGameTime(1000);
    StartTimedState(eTimedStateWaterBoiling);
    StartTimedState(eTimedStateRockHeating);
    // An explicit end switches the state off and notifies at once, but leaves the stored end time
    // in place. That leftover is what the expiry pass at 1600 finds.
    EndTimedState(eTimedStateWaterBoiling);
    EndTimedState(eTimedStateRockHeating);
    EndTimedState(eTimedStateRockHeating); // already off: nothing
    EXPECT_EQ(pot.ended.size(), 1u);
    EXPECT_EQ(rock.ended.size(), 1u);
    // The trophy belongs to reaching the end time, so the early end has not counted it.
    EXPECT_EQ(progression_.progress[eAchievementPopRocks], 0);
    SetGameTime(1600);
    ExpireTimedStates();
    EXPECT_EQ(pot.ended.size(), 2u);
    EXPECT_EQ(rock.ended.size(), 2u);
    EXPECT_EQ(progression_.progress[eAchievementPopRocks], 1);
    ExpireTimedStates(); // the end is cleared: once only
    EXPECT_EQ(pot.ended.size(), 2u);
}

TEST_F(TimedStateTest, ListenersInOrderAndAtMostTwo) {
    std::vector<int32_t> order;
    struct Tagged final : CTimedStateListener {
        Tagged(std::vector<int32_t>& o, int32_t t) : out(o), tag(t) {}
        // Packs listener and state into one number: 425 is listener 4 hearing state 25.
        void StateEnded(int32_t id) override { out.push_back(tag * 100 + id); }
        std::vector<int32_t>& out;
        int32_t tag;
    } a(order, 1), b(order, 2), c(order, 3), d(order, 4);
    AddTimedStateListener(eTimedStateBees, &a);
    AddTimedStateListener(eTimedStateBees, &b);
    AddTimedStateListener(eTimedStateBees, &c); // a third is ignored
    AddTimedStateListener(eTimedStateCatchingCrab, &d);
    SetGameTime(0);
    StartTimedState(eTimedStateBees);         // ends at 60
    StartTimedState(eTimedStateCatchingCrab); // ends at 20
    // Both ends have passed, so a single pass handles both states. Listener 4 is heard first
    // although it was registered and its state started last; 337 is absent because the third bee
    // listener was refused.
    SetGameTime(100);
    ExpireTimedStates();
    // One pass in id order: state 25 before state 37.
    EXPECT_EQ(order, (std::vector<int32_t>{425, 137, 237}));
    // Drops the listeners along with the states. Were a and b still registered, the early end
    // below would bring `order` to five entries.
    ClearTimedStates();
    StartTimedState(eTimedStateBees);
    EndTimedState(eTimedStateBees);
    EXPECT_EQ(order.size(), 3u); // cleared listeners are gone
}

TEST_F(TimedStateTest, RestartingRenewsTheDuration) {
    SetGameTime(0);
    StartTimedState(eTimedStateFrogJoke);
    // The restart at 20 is over by 50, so the duration is at most 30 and the first start alone
    // would have run out by 30. Being active then proves that the end moved.
    SetGameTime(20);
    StartTimedState(eTimedStateFrogJoke);
    SetGameTime(30);
    ExpireTimedStates();
    EXPECT_TRUE(IsTimedStateActive(eTimedStateFrogJoke));
    SetGameTime(50);
    ExpireTimedStates();
    EXPECT_FALSE(IsTimedStateActive(eTimedStateFrogJoke));
}

// The index is the effect type, so two results can be compared whole or read for one type.
std::vector<int32_t> EffectCounts() {
    std::vector<int32_t> counts;
    for (int32_t type = 0; type < kEffectTypeCount; ++type)
        counts.push_back(CountEffectsOfType(type));
    return counts;
}

// Lists the active sounds in slot order and skips idle slots, so the size is the number of sounds
// playing.
std::vector<int32_t> AmbientSounds() {
    std::vector<int32_t> sounds;
    for (int32_t i = 0; i < kAmbientSlotCount; ++i) {
        const AmbientSoundSlot* s = GetAmbientSounds().GetAmbientSlot(i);
        if (s && s->active) sounds.push_back(s->sound);
    }
    return sounds;
}

TEST_F(TimedStateTest, RebuildingTheAmbienceTwiceGivesTheSameIsland) {
    struct Case {
        bool stream;
        int32_t pond;
        std::vector<int32_t> scenery; // types 35..44 present
        size_t sounds;
    } cases[] = {
        {false, 0, {40, 41, 42}, 10}, {false, 1, {40, 41, 42}, 10},
        {false, 2, {39, 40}, 11},     {true, 2, {35, 36, 37, 38, 39, 40}, 11},
        {true, 1, {40, 44}, 10},      {true, 0, {40, 41, 42}, 10},
    };
    // Effects are not cleared between cases, so each rebuild must also take away the scenery of
    // the case before: going from pond 1 to pond 2, types 41 and 42 have to vanish.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stream " << c.stream << " pond " << c.pond);
        progression_.complete.clear();
        if (c.stream) progression_.complete.insert(1);
        island_.pond = c.pond;
        for (int32_t i = 0; i < kAmbientSlotCount; ++i)
            GetAmbientSounds().Remove(i);
        RebuildIslandAmbience(false);
        const std::vector<int32_t> once = EffectCounts();
        const std::vector<int32_t> sounds = AmbientSounds();
        // Nothing changed since the first rebuild, so a second one that merely added would show up
        // as doubled counts or extra sounds.
        RebuildIslandAmbience(false);
        EXPECT_EQ(EffectCounts(), once);
        EXPECT_EQ(AmbientSounds(), sounds);
        EXPECT_EQ(sounds.size(), c.sounds);
        std::vector<int32_t> present;
        for (int32_t type = 35; type <= 44; ++type) {
            EXPECT_LE(once[type], 1) << type;
            if (once[type]) present.push_back(type);
        }
        EXPECT_EQ(present, c.scenery);
        EXPECT_EQ(once[8], 2); // the candles
    }
}

TEST_F(TimedStateTest, RebuildWithClearEndsEveryStateSilently) {
    Recorder r;
    AddTimedStateListener(eTimedStateWaterBoiling, &r);
    StartTimedState(eTimedStateWaterBoiling);
    // Unlike EndTimedState, this path also zeroes the end time and calls no listener.
    RebuildIslandAmbience(true);
    EXPECT_FALSE(IsTimedStateActive(eTimedStateWaterBoiling));
    EXPECT_EQ(GetTimedStateEnd(eTimedStateWaterBoiling), 0u);
    EXPECT_TRUE(r.ended.empty());
}

class IslandMapTest : public TimedStateTest {
protected:
    void SetUp() override {
        TimedStateTest::SetUp();
        maptest::ResetGlobalMap();
        // A small puddle (zone 39) and the two fishing spots under their probe points, on
        // plain ground.
        CCollisionMap& map = GetCollisionMap();
        // Takes pixel x, y, while the map is addressed by row and column; the conversion keeps the
        // two orders apart.
        auto put = [&](int32_t x, int32_t y, int32_t zone) {
            const MapCellPos p = CCollisionMap::PixelToCell(x, y);
            map.SetCell(p.row, p.column, maptest::Cell(0, 0, zone));
        };
        for (int32_t x = 400; x < 440; x += 8)
            put(x, 400, 39);
        put(1772, 1230, 96);
        put(1800, 1491, 97);
    }
    void TearDown() override {
        maptest::ResetGlobalMap();
        TimedStateTest::TearDown();
    }
};

TEST_F(IslandMapTest, ThePuddleFollowsTheWetness) {
    progression_.complete.insert(5); // the frogs are rescued: no puddle frogs
    // The puddle is wet only above 50, hence the pair 51 and 50. The map is not reset between
    // rounds, so the ground must switch both ways.
    for (auto [wetness, ground] : {std::pair{51, 4}, {50, 6}, {100, 4}, {0, 6}}) {
        island_.wetness = wetness;
        ApplyProgressToMap();
        EXPECT_EQ(GetCollisionMap().GetGroundTypeAt(400, 400), ground) << wetness;
    }
}

TEST_F(IslandMapTest, TheFishingSpotsOpenWithTheNets) {
    CCollisionMap& map = GetCollisionMap();
    ApplyProgressToMap();
    EXPECT_EQ(map.GetGroundTypeAt(1772, 1230), 5);
    EXPECT_TRUE(map.IsCellBlockedAt(1800, 1491));
    // The same map is updated again, so the second pass has to lift the block the first one left
    // at (1800, 1491).
    progression_.complete.insert(11);
    ApplyProgressToMap();
    EXPECT_EQ(map.GetGroundTypeAt(1772, 1230), 6);
    EXPECT_EQ(map.GetGroundTypeAt(1800, 1491), 6);
    EXPECT_FALSE(map.IsCellBlockedAt(1800, 1491));
}

TEST_F(IslandMapTest, WetPuddleShowsFrogsOnlyWhileTheyNeedRescue) {
    island_.wetness = 80;
    ApplyProgressToMap();
    EXPECT_GE(CountEffectsOfType(eEffectFrog1) + CountEffectsOfType(eEffectFrog2), 1);
    // Frogs from the first half would otherwise still be counted below.
    ClearEffects();
    progression_.complete.insert(5);
    ApplyProgressToMap(); // pond class 0: the rescued frogs stay away too
    EXPECT_EQ(CountEffectsOfType(eEffectFrog1) + CountEffectsOfType(eEffectFrog2), 0);
}

TEST_F(TimedStateTest, BeesSwarmWhileTheirStateRuns) {
    UpdateIslandWorld();
    EXPECT_EQ(CountEffectsOfType(eEffectBees), 0);
    StartTimedState(eTimedStateBees);
    // The clock stands still, so the state cannot run out during these frames.
    for (int i = 0; i < 20; ++i)
        UpdateIslandWorld();
    EXPECT_GE(CountEffectsOfType(eEffectBees), 1);
    EXPECT_LE(CountEffectsOfType(eEffectBees), 9 + 2); // three tries a frame, each below nine
}

} // namespace

namespace {

// The frame update draws a point's y offset before its x offset.
TEST_F(TimedStateTest, FishingNetSparklesDrawYBeforeX) {
    progression_.complete.insert(11);
    uint32_t seed = 1;
    std::vector<int> d;
    for (;; ++seed) {
        // The first two draws decide whether a sparkle appears; the last two are its y and x
        // offsets. The offsets must differ, or swapping them would go unnoticed: with 10 and 4 the
        // point is (1777, 1205), swapped it would be (1783, 1199). About one seed in ten
        // qualifies.
        d = maptest::DrawsAfterSeed(seed, {1000, 1000, 25, 35});
        if (d[0] >= 5 && d[1] < 100 && d[2] != d[3]) break;
    }
    UpdateIslandWorld();
    bool found = false;
    // The slot a new effect lands in is not assumed, so the whole table is searched for a match in
    // type, layer and position.
    for (int32_t i = 0; i < kEffectSlotCount; ++i) {
        const EffectSlot* e = GetEffectManager().GetEffectSlot(i);
        if (e->type == eEffectSparkleStrip2 && e->layer == 6)
            found = found || (e->x == 1773 + d[3] && e->y == 1195 + d[2]);
    }
    EXPECT_TRUE(found) << "seed " << seed;
}

} // namespace
