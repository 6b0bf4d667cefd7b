// The hotspot table: who may use a hotspot, the built-in handlers in their three modes with the
// behaviours, jobs and texts they give, their random branches, and zone B values that name no
// hotspot.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "villager_fixture.h"
#include "villagers/action_queue.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager_services.h"
#include "world/collision_map.h"

namespace {

using villagertest::VillagerTest;

// Stands for "nothing" wherever the tests need it: no behaviour started, no tip queued, no puzzle
// with a percentage, no building unlocked, no scene entered.
constexpr int32_t kNone = -1;
constexpr int32_t kRow = 20; // every hotspot of a test sits in this row of cells, column = index
// These topics go to AddDislike and must equal the ones the handlers look up; with another number
// the villager would take the ordinary branch and not run away.
constexpr int32_t kTopicWood = 30;
constexpr int32_t kTopicFire = 50;
constexpr int32_t kTopicCooking = 62;

// The island as the handlers see it. A test sets the fields to choose a branch, and the calls that
// change something (UseTools, PuffFireSmoke, LeaveIslandFor) leave their trace in the same fields
// to be checked afterwards.
class FakeIsland final : public CVillagerActionServices {
public:
    // Only one puzzle at a time can have a percentage; any other reads 0.
    int32_t GetPuzzlePercent(int32_t puzzle) override { return puzzle == percentOf ? percent : 0; }
    bool IsFireBurning() override { return burning; }
    bool FireHasKindling() override { return kindling; }
    bool FireHasFirewood() override { return firewood; }
    int32_t GetPondWaterClass() override { return pondClass; }
    int32_t GetWetness() override { return wetness; }
    int32_t GetClothLeft() override { return cloth; }
    int32_t GetToolsLeft() override { return tools; }
    void UseTools(int32_t n) override { tools -= n; }
    int32_t GetFireTimeLeft() override { return fireLeft; }
    void PuffFireSmoke() override { ++puffs; }
    bool IsPotWaterBoiling() override { return boiling; }
    bool PotNeedsFeastBerries() override { return feastBerries; }
    bool HasAllIngredients() override { return allHerbs; }
    int32_t GetMissingIngredients() override { return missingHerbs; }
    // One building at a time is open to builders. The special huts accept a builder at stage 1 and
    // answer false at 4, so with unlocked at 3 only the clothing hut can be worked on.
    int32_t GetHutStage(int32_t building) override { return building == unlocked ? 1 : 4; }
    int32_t GetBranchStage() override { return branchStage; }
    void LeaveIslandFor(int32_t scene) override { leftFor = scene; }

    int32_t percentOf = kNone, percent = 0;
    bool burning = false, kindling = false, firewood = false;
    int32_t pondClass = 0, wetness = 0, cloth = 0, tools = 0, fireLeft = 0, puffs = 0;
    bool boiling = false, feastBerries = false, allHerbs = false;
    int32_t missingHerbs = 3, unlocked = kNone, branchStage = 0, leftFor = kNone;
};

// What a started behaviour was given.
struct Started {
    int32_t id = kNone;
    int32_t value0 = 0;
    int32_t value1 = 0;
};
// Global because Record is a free function and has no fixture to write to. Fresh empties it, so
// after one drop it holds just what that drop started.
std::vector<Started> gStarted;

// Takes the place of every behaviour script. It queues no actions and changes nothing on the
// villager, so what a test finds there was left by the handler. The id is read from the villager,
// which means it must already be set when the script runs.
void Record(CVillager& v, const BehaviorArgument* argument) {
    gStarted.push_back({v.behaviorId, argument->value[0], argument->value[1]});
}

class HotspotsTest : public VillagerTest {
protected:
    // The island has to be registered before any handler runs. The scripts are replaced once for
    // the whole test, since Fresh does not touch the behaviour table.
    void SetUp() override {
        VillagerTest::SetUp();
        SetVillagerActionServices(&island_);
        // Covers every id, so a handler that picks a wrong behaviour is recorded as well instead
        // of running its real script.
        for (int32_t id = 0; id < eBehaviorCount; ++id)
            GetBehaviorTable().RegisterBehaviorWithArgument(id, Record);
        Fresh();
    }
    // Every case of a table starts on the same island.
    void Fresh() {
        // Assigned in place: the services pointer set in SetUp goes on pointing at this same
        // object.
        island_ = FakeIsland();
        progression_ = FakeProgression();
        // A pointer taken from GetGameState before this is stale afterwards, so tests fetch theirs
        // once Fresh has run.
        DestroyGameState();
        GetGameState();
        GetTechLevels().Reset();
        Manager().Init();
        // A middling stock: enough for the stew, and between the amounts that give the "very
        // little" and "packed" texts. Cases that need another amount set it themselves.
        GetFood().food = 1000;
        GetTechPoints().points = 0;
        // The speed at which the fire's time is shown unscaled: 3900 reads as 1h 05m.
        GetGameClock().scale = 6;
        GetStatusLine().ClearStatusText();
        gStarted.clear();
    }
    void TearDown() override {
        // The one table back to its built-in scripts.
        CBehaviorTable& table = GetBehaviorTable();
        // Destroyed and built again at the same address, so references to the table stay good.
        // Without this, tests that run later in the same program would still reach Record.
        table.~CBehaviorTable();
        new (&table) CBehaviorTable();
        static const CCollisionMap blank;
        // The map outlives the test and keeps the zone B values written by SetZoneB. Fresh does
        // not clear them, so they pile up within a test, but each hotspot has its own column and
        // they do not meet.
        GetCollisionMap() = blank;
        // island_ is a member of the fixture and goes with it, so the global pointer must not
        // outlast it.
        SetVillagerActionServices(nullptr);
        GetStatusLine().ClearStatusText();
        VillagerTest::TearDown();
    }

    // Cells are 8 wide and 8 high, and the 4 picks the middle of one. Hotspot 13 gives x = 13 * 8
    // + 4 = 108 and y = 20 * 8 + 4 = 164.
    static mwkPoint PointOf(int32_t zoneB) { return mwkPoint(zoneB * 8 + 4, kRow * 8 + 4); }
    static void SetZoneB(int32_t zoneB) {
        // The cell is read first so that only its zone B changes. GetCell and SetCell take the row
        // before the column, the other way round from a point's x and y.
        MapCell cell = GetCollisionMap().GetCell(kRow, zoneB);
        cell.zoneB = zoneB;
        GetCollisionMap().SetCell(kRow, zoneB, cell);
    }
    // Ama, a grown woman with her feet on the hotspot.
    static CVillager& On(int32_t hotspot, int32_t age = 400) {
        SetZoneB(hotspot);
        CVillager& v = Member(0);
        // Set before SetFeetPos, because where the feet sit in the sprite box depends on age. A
        // test that changes the age later has to place the feet again.
        v.identity.age = age;
        v.identity.gender = 1;
        std::snprintf(v.identity.firstName, sizeof(v.identity.firstName), "Ama");
        // Starting without a job means that a job found afterwards was given by the handler.
        v.physiology.SetAssignedJob(eJobNone);
        // Likes and dislikes are emptied because a dislike can turn a chore into running away and
        // use up a random draw. Cases that want one add it after this call.
        v.likes.Clear();
        v.dislikes.Clear();
        const mwkPoint p = PointOf(hotspot);
        v.SetFeetPos(p.x, p.y);
        return v;
    }
    static std::string Status() { return GetStatusLine().GetStatusText(); }

    FakeIsland island_;
};

// --- Who may use a hotspot ---

TEST_F(HotspotsTest, ChildrenAndPregnantWomenAreTurnedAwayWhereTheyMayNotWork) {
    struct Case {
        const char* name;
        int32_t hotspot;
        bool child;
        bool pregnant;
        bool handled;
        int32_t tip; // queued, or -1
        int32_t behavior;
    };
    // Hotspot 13 takes everyone, even the pregnant child, so age and pregnancy do not add up to a
    // refusal there. Hotspot 5 takes the child but not the pregnant woman, and 14 takes neither.
    const Case cases[] = {
        {"child at the research table (adults only)", 14, true, false, false,
         eTTipStandAloneChildrenNoWork, kNone},
        {"child at the food bin (anyone)", 13, true, false, true, kNone, eBehaviorEating},
        {"child at the herbs (adults and children)", 5, true, false, true, kNone,
         eBehaviorGatheringHerbs},
        {"pregnant at the herbs (adults and children)", 5, false, true, false,
         eTTipStandAloneMommiesNoWork, kNone},
        {"pregnant at the research table", 14, false, true, false, eTTipStandAloneMommiesNoWork,
         kNone},
        {"pregnant at the food bin (anyone)", 13, false, true, true, kNone, eBehaviorEating},
        {"pregnant child at the food bin", 13, true, true, true, kNone, eBehaviorEating},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        CVillager& v = On(c.hotspot, c.child ? 100 : 400);
        // A start of 0 means not pregnant; any other minute, here 5, is enough to count as
        // pregnant.
        v.physiology.pregnancyStart = c.pregnant ? 5 : 0;
        EXPECT_EQ(GetHotspotTable().DropOnHotspot(v), c.handled);
        // The size is checked as well as the expected tip, so a second, unwanted tip would fail
        // the case.
        EXPECT_EQ(progression_.queuedTips.size(), c.tip == kNone ? 0u : 1u);
        if (c.tip != kNone) {
            EXPECT_EQ(progression_.queuedTips[c.tip], 1);
        }
        EXPECT_EQ(gStarted.size(), c.behavior == kNone ? 0u : 1u);
        // The list may be empty when the visitor is turned away, so it is tested before its first
        // entry is read.
        EXPECT_EQ(gStarted.empty() ? kNone : gStarted[0].id, c.behavior);
    }
}

TEST_F(HotspotsTest, AChildHoveringWhereOnlyAdultsWorkIsExcitedInsteadOfTheHotspotsText) {
    // The adult's text depends on the fire: unlit, the same hover speaks of a good spot for one.
    island_.burning = true;
    CVillager& child = On(1, 100);
    EXPECT_TRUE(GetHotspotTable().HoverHotspot(child));
    EXPECT_EQ(Status(), "Ama is looking excitedly at everything.");

    // The same slot 0 is used again with another age, so the child above must be finished with
    // before this call.
    CVillager& adult = On(1);
    EXPECT_TRUE(GetHotspotTable().HoverHotspot(adult));
    EXPECT_EQ(Status(), "Ama sees the warm fire.");

    CVillager& childAtTheBin = On(13, 100);
    EXPECT_TRUE(GetHotspotTable().HoverHotspot(childAtTheBin));
    EXPECT_EQ(Status(), "Ama sees the food bin.");
}

TEST_F(HotspotsTest, ZoneBValuesWithoutARegisteredHotspotAnswerFalseInEveryMode) {
    CHotspotTable& table = GetHotspotTable();
    // Values between, before and beyond the registered hotspots; 73 lies just past 72, the highest
    // one used in these tests.
    for (int32_t zoneB : {0, 8, 20, 73, 100, 127}) {
        SCOPED_TRACE(zoneB);
        CVillager& v = On(zoneB);
        const mwkPoint p = PointOf(zoneB);
        // Makes sure the value really is in the map; otherwise the false answers below could come
        // from a blank cell.
        EXPECT_EQ(GetCollisionMap().GetZoneBAt(p.x, p.y), zoneB);
        EXPECT_FALSE(table.DropOnHotspot(v));
        EXPECT_FALSE(table.HoverHotspot(v));
        EXPECT_FALSE(table.HotspotStatus(p.x, p.y));
        // A -1 does not by itself mark an unregistered hotspot, since registered ones such as 1
        // and 13 have that param too.
        EXPECT_EQ(table.GetHotspotParam(zoneB), -1);
    }
    EXPECT_TRUE(gStarted.empty());
    EXPECT_STREQ(GetStatusLine().GetStatusText(), "");
}

TEST_F(HotspotsTest, TheBuiltInHotspotsCarryTheirParamAndWhoMay) {
    struct Case {
        int32_t index;
        int32_t param;
        int32_t whoMay;
    };
    // Lists 21 of the 24 hotspots; 5, 6 and 16 are reached in the handler table instead. In
    // whoMay, 0 admits grown-ups who are not pregnant (14), 1 admits anyone (13) and 2 admits
    // children but no pregnant women (the herbs).
    const Case cases[] = {
        {1, -1, 0},  {2, -1, 0}, {3, -1, 0}, {4, 6, 2},  {7, 6, 2},   {12, -1, 0}, {13, -1, 1},
        {14, -1, 0}, {15, 6, 0}, {17, 6, 0}, {18, 5, 1}, {19, -1, 0}, {22, 6, 0},  {24, -1, 0},
        {30, 6, 0},  {33, 6, 0}, {49, 6, 0}, {54, 6, 0}, {55, 4, 0},  {71, 5, 0},  {72, 6, 1},
    };
    // A newly built table, not the shared one, so that only what the constructor registers is
    // counted.
    const CHotspotTable table;
    int32_t registered = 0;
    for (int32_t i = 0; i < kHotspotCount; ++i)
        registered += table.Slot(i).handler != nullptr;
    EXPECT_EQ(registered, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_NE(table.Slot(c.index).handler, nullptr);
        EXPECT_EQ(table.GetHotspotParam(c.index), c.param);
        EXPECT_EQ(table.Slot(c.index).whoMay, c.whoMay);
    }
}

// --- The handlers ---

struct HandlerCase {
    const char* name;
    int32_t hotspot;
    int32_t mode;
    // Runs after Fresh and On, so it can overrule their defaults: the island, the progress or the
    // villager, even her age.
    std::function<void(FakeIsland&, FakeProgression&, CVillager&)> setUp;
    bool answer;
    int32_t behavior; // started, or -1
    // For the building behaviours this is the number of the building, counted from 0: hut 1 gives
    // 0, hut 3 gives 2, the clothing hut 3, the love shack 4 and the hospital 6. It stays 0 when
    // nothing starts.
    int32_t value0;   // its argument
    int32_t value1;
    int32_t job;        // assigned afterwards
    const char* status; // the status line afterwards
};

// For cases that need no more than the state left by Fresh and On.
void Nothing(FakeIsland&, FakeProgression&, CVillager&) {}

// Each row is one visit on a new island. The rows for one hotspot together show the order of its
// checks: the fire pit asks for firewood before dry grass, and only with both does the state of
// the fire matter. Limits are shown by neighbouring values, as 7999 and 8000 food or 49 and 50
// wetness.
TEST_F(HotspotsTest, EachHandlerGivesItsBehaviourJobAndTextInEachMode) {
    using I = FakeIsland;
    using P = FakeProgression;
    using V = CVillager;
    constexpr int32_t kDrop = eHotspotDrop, kHover = eHotspotHover, kClick = eHotspotClick;
    const HandlerCase cases[] = {
        // The fire pit.
        {"fire pit without firewood", 1, kDrop, Nothing, true, eBehaviorConfused, eSayNeedFirewood,
         0, 0, ""},
        {"fire pit without dry grass", 1, kDrop, [](I& i, P&, V&) { i.firewood = true; }, true,
         eBehaviorConfused, eSayNeedKindling, 0, 0, ""},
        {"burning fire, disliked", 1, kDrop,
         [](I& i, P&, V& v) {
             // Firewood and dry grass are supplied too, so neither lack can be what answers here.
             i.firewood = i.kindling = i.burning = true;
             v.AddDislike(kTopicFire);
         },
         true, eBehaviorRunningAway, eSayRunningAway, 0, 0, ""},
        {"burning fire, no rock heating: nothing", 1, kDrop,
         [](I& i, P&, V&) { i.firewood = i.kindling = i.burning = true; }, true, kNone, 0, 0, 0,
         ""},
        {"fire out in fine weather", 1, kDrop,
         [](I& i, P&, V&) { i.firewood = i.kindling = true; }, true, eBehaviorStartingFire, 0, 0,
         0, ""},
        {"hover, burning", 1, kHover, [](I& i, P&, V&) { i.burning = true; }, true, kNone, 0, 0, 0,
         "Ama sees the warm fire."},
        {"hover, out", 1, kHover, Nothing, true, kNone, 0, 0, 0,
         "This might be a good spot for a fire."},
        {"click, burning: hours and zero-padded minutes", 1, kClick,
         [](I& i, P&, V&) {
             // 3900 seconds are 65 minutes, shown as 1h 05m; the 5 needs its zero in front.
             i.burning = true;
             i.fireLeft = 3900;
         },
         true, kNone, 0, 0, 0, "Time remaining for fire: 1h 05m"},
        {"click, burning at the slow speed", 1, kClick,
         [](I& i, P&, V&) {
             i.burning = true;
             i.fireLeft = 3900;
             // The time shown grows with the scale: 3900 * 10 / 6 = 6500 seconds, which is 1h 48m
             // with the remaining 20 seconds dropped.
             GetGameClock().scale = 10;
         },
         true, kNone, 0, 0, 0, "Time remaining for fire: 1h 48m"},
        {"click, out", 1, kClick, [](I& i, P&, V&) { i.fireLeft = 3900; }, true, kNone, 0, 0, 0,
         ""},
        // Firewood and dry grass.
        {"firewood", 2, kDrop, Nothing, true, eBehaviorGatheringFirewood, 0, 0, 0, ""},
        {"firewood hover", 2, kHover, Nothing, true, kNone, 0, 0, 0, "Ama sees dry wood."},
        {"firewood click", 2, kClick, Nothing, true, kNone, 0, 0, 0, ""},
        {"dry grass", 3, kDrop, Nothing, true, eBehaviorGatheringDryGrass, 0, 0, 0, ""},
        {"dry grass hover", 3, kHover, Nothing, true, kNone, 0, 0, 0, "Ama sees very dry grass."},
        // The herbs.
        {"first herb", 4, kDrop, Nothing, true, eBehaviorGatheringHerbs, 31, 0, 0, ""},
        {"last herb", 7, kDrop, Nothing, true, eBehaviorGatheringHerbs, 34, 0, 0, ""},
        {"herbs, the table full", 6, kDrop, [](I& i, P&, V&) { i.allHerbs = true; }, true,
         eBehaviorRefusing, eSayEnoughHerbs, -1, 0, ""},
        {"second herb hover", 5, kHover, Nothing, true, kNone, 0, 0, 0,
         "Ama sees a sweet-smelling plant."},
        {"last herb hover", 7, kHover, Nothing, true, kNone, 0, 0, 0, "Ama sees pulpy vines."},
        // The cooking table.
        {"cooking table, water not boiling", 12, kDrop, Nothing, true, eBehaviorRefusing,
         eSayWaterIsNotBoiling, -1, 0, ""},
        {"cooking table hover", 12, kHover, Nothing, true, kNone, 0, 0, 0,
         "Ama sees the cooking table."},
        {"cooking table click, two herbs missing", 12, kClick,
         [](I& i, P&, V&) { i.missingHerbs = 2; }, true, kNone, 0, 0, 0,
         "Still need 2 additional herbs!"},
        {"cooking table click, none missing", 12, kClick, [](I& i, P&, V&) { i.missingHerbs = 0; },
         true, kNone, 0, 0, 0, "The herbs are ready to make a stew."},
        // The food bin.
        {"food bin, empty: nothing", 13, kDrop, [](I&, P&, V&) { GetFood().food = 0; }, true,
         kNone, 0, 0, 0, ""},
        {"food bin, the pot boiling", 13, kDrop, [](I& i, P&, V&) { i.boiling = true; }, true,
         eBehaviorAddingToStew, 0, 0, 0, ""},
        {"food bin, the pot boiling but 9 food", 13, kDrop,
         [](I& i, P&, V&) {
             // The pot takes ten food at a time, so with 9 the villager eats although the water
             // boils.
             i.boiling = true;
             GetFood().food = 9;
         },
         true, eBehaviorEating, 0, 0, 0, ""},
        {"food bin", 13, kDrop, Nothing, true, eBehaviorEating, 0, 0, 0, ""},
        {"food bin hover, empty", 13, kHover, [](I&, P&, V&) { GetFood().food = 0; }, true, kNone,
         0, 0, 0, "Ama sees the food bin is empty!"},
        {"food bin hover, 8000", 13, kHover, [](I&, P&, V&) { GetFood().food = 8000; }, true,
         kNone, 0, 0, 0, "Ama sees the food bin is packed with delicious food."},
        {"food bin hover, 7999", 13, kHover, [](I&, P&, V&) { GetFood().food = 7999; }, true,
         kNone, 0, 0, 0, "Ama sees the food bin."},
        {"food bin hover, 250", 13, kHover, [](I&, P&, V&) { GetFood().food = 250; }, true, kNone,
         0, 0, 0, "Ama sees very little food in the food bin!"},
        {"food bin click", 13, kClick, Nothing, true, kNone, 0, 0, 0,
         "Food available to villagers: 1000"},
        // The research table.
        {"research table", 14, kDrop, Nothing, true, eBehaviorResearching, 0, 0, eJobResearch, ""},
        {"research table hover: no text", 14, kHover, Nothing, true, kNone, 0, 0, 0, ""},
        {"research table click", 14, kClick, [](I&, P&, V&) { GetTechPoints().points = 250; },
         true, kNone, 0, 0, 0, "Tech Points Available: 250"},
        // The huts.
        {"hut 1", 15, kDrop, Nothing, true, eBehaviorBuildingHut, 0, 0, eJobHut1, ""},
        {"hut 1 built", 15, kDrop, [](I&, P& p, V&) { p.complete.insert(ePuzzleHut1); }, true,
         eBehaviorExaminingHut, 0, 0, 0, ""},
        {"hut 1 click, under way", 15, kClick,
         [](I& i, P&, V&) {
             // Only a percentage above 0 gives a text; the next row leaves it at 0 and expects an
             // empty status line.
             i.percentOf = ePuzzleHut1;
             i.percent = 40;
         },
         true, kNone, 0, 0, 0, "Percentage construction completed: 40"},
        {"hut 1 click, not begun", 15, kClick, Nothing, true, kNone, 0, 0, 0, ""},
        {"hut 2, Construction 1", 16, kDrop, Nothing, true, eBehaviorConfused, eSayConfusedTech, 0,
         0, ""},
        {"hut 2, Construction 2", 16, kDrop,
         [](I&, P&, V&) { GetTechLevels().levels[eTechConstruction] = 2; }, true,
         eBehaviorBuildingHut, 1, 0, eJobHut2, ""},
        {"hut 3, Construction 2", 17, kDrop,
         [](I&, P&, V&) { GetTechLevels().levels[eTechConstruction] = 2; }, true,
         eBehaviorConfused, eSayConfusedTech, 0, 0, ""},
        {"hut 3, Construction 3", 17, kDrop,
         [](I&, P&, V&) { GetTechLevels().levels[eTechConstruction] = 3; }, true,
         eBehaviorBuildingHut, 2, 0, eJobHut3, ""},
        {"hut 3 built", 17, kDrop,
         [](I&, P& p, V&) {
             // The needed Construction level is given as well, so that it is the finished hut, not
             // a missing technology, that decides.
             GetTechLevels().levels[eTechConstruction] = 3;
             p.complete.insert(ePuzzleHut3);
         },
         true, eBehaviorExaminingHut, 2, 0, 0, ""},
        // The clothing hut.
        {"clothing hut, locked", 18, kDrop, Nothing, false, kNone, 0, 0, 0, ""},
        {"clothing hut, under way", 18, kDrop, [](I& i, P&, V&) { i.unlocked = 3; }, true,
         eBehaviorBuildingHut, 3, 0, eJobClothingHut, ""},
        {"clothing hut built, 4999 points", 18, kDrop,
         [](I&, P& p, V&) {
             // One point short. 5000 points are accepted in
             // NewClothesWaitForTheIslandScreensQuestion.
             p.complete.insert(ePuzzleClothingHut);
             GetTechPoints().points = 4999;
         },
         true, eBehaviorConfused, eSayCannotBuyClothes, 0, 0, ""},
        {"clothing hut hover, built", 18, kHover,
         [](I&, P& p, V&) { p.complete.insert(ePuzzleClothingHut); }, true, kNone, 0, 0, 0,
         "Ama sees the clothing hut."},
        {"clothing hut hover, under way", 18, kHover, [](I& i, P&, V&) { i.unlocked = 3; }, true,
         kNone, 0, 0, 0, "She sees where they are building the clothing hut."},
        {"clothing hut hover, locked", 18, kHover, Nothing, true, kNone, 0, 0, 0, ""},
        {"clothing hut click, built", 18, kClick,
         [](I& i, P& p, V&) {
             // Once the hut is built the click counts cloth; before that it shows the percentage,
             // as in the next row.
             p.complete.insert(ePuzzleClothingHut);
             i.cloth = 7;
         },
         true, kNone, 0, 0, 0, "Cloth bolts available: 7"},
        {"clothing hut click, under way", 18, kClick,
         [](I& i, P&, V&) {
             i.percentOf = ePuzzleClothingHut;
             i.percent = 12;
         },
         true, kNone, 0, 0, 0, "Percentage construction completed: 12"},
        // The love shack.
        {"love shack, locked", 19, kDrop, Nothing, false, kNone, 0, 0, 0, ""},
        {"love shack, built", 19, kDrop,
         [](I& i, P& p, V&) {
             // Unlocked as well as built, so the refusal comes from its being finished. Unlike the
             // built clothing hut, this one answers false.
             i.unlocked = 4;
             p.complete.insert(ePuzzleLoveShack);
         },
         false, kNone, 0, 0, 0, ""},
        {"love shack, under way", 19, kDrop, [](I& i, P&, V&) { i.unlocked = 4; }, true,
         eBehaviorBuildingHut, 4, 0, eJobLoveShack, ""},
        {"love shack hover answers false", 19, kHover, Nothing, false, kNone, 0, 0, 0,
         "Ama sees the love shack."},
        {"love shack click answers false", 19, kClick,
         [](I& i, P&, V&) {
             // The text is written although the answer is false, so for the love shack the answer
             // does not tell whether the status line changed.
             i.percentOf = ePuzzleLoveShack;
             i.percent = 30;
         },
         false, kNone, 0, 0, 0, "Percentage construction completed: 30"},
        // The mausoleum's drop does nothing.
        {"mausoleum", 22, kDrop, Nothing, true, kNone, 0, 0, 0, ""},
        // The blackberries.
        {"berries, 2 left", 24, kDrop, [](I&, P&, V&) { GetGameState()->payload.berries = 2; },
         true, eBehaviorRefusing, eSayNotEnoughToHarvest, -1, 0, ""},
        {"berries wanted for the feast", 24, kDrop,
         [](I& i, P&, V&) {
             // Three berries are the fewest that can be picked; two are refused above. The feast
             // comes before the ordinary harvest and assigns no job.
             GetGameState()->payload.berries = 3;
             i.feastBerries = true;
         },
         true, eBehaviorBringingFeastExtra, 0, 0, 0, ""},
        {"berries", 24, kDrop, [](I&, P&, V&) { GetGameState()->payload.berries = 3; }, true,
         eBehaviorHarvestingBlackberries, 0, 0, eJobBerries, ""},
        {"berries hover", 24, kHover, Nothing, true, kNone, 0, 0, 0, "Ama sees ripe blackberries."},
        {"berries click", 24, kClick, [](I&, P&, V&) { GetGameState()->payload.berries = 10; },
         true, kNone, 0, 0, 0, "Berries remaining:  10"},
        // The frogs.
        {"frogs, too dry", 30, kDrop, [](I& i, P&, V&) { i.wetness = 49; }, false, kNone, 0, 0, 0,
         ""},
        {"frogs rescued already", 30, kDrop,
         [](I& i, P& p, V&) {
             // Wet enough at 60, so only the finished rescue can be what refuses.
             i.wetness = 60;
             p.complete.insert(ePuzzleFrogRescue);
         },
         false, kNone, 0, 0, 0, ""},
        {"frogs, no pond", 30, kDrop, [](I& i, P&, V&) { i.wetness = 50; }, true,
         eBehaviorConfused, eSayUnhappyFrogs, 0, 0, ""},
        {"frogs, a little pond water", 30, kDrop,
         [](I& i, P& p, V&) {
             // 50 is the lowest wetness accepted. With the stream restored, pond class 1 is
             // already enough for the frogs, while diving needs class 2.
             i.wetness = 50;
             i.pondClass = 1;
             p.complete.insert(ePuzzleStreamRestored);
         },
         true, eBehaviorRescuingFrogs, 0, 0, 0, ""},
        // The hospital.
        {"hospital, not built", 33, kDrop, Nothing, true, eBehaviorBuildingHut, 6, 0, eJobHospital, ""},
        {"hospital built, Medicine 2", 33, kDrop,
         [](I&, P& p, V&) {
             // Both the building and Medicine 2 are needed; the next row has the hospital at level
             // 1 and ends in confusion.
             p.complete.insert(ePuzzleHospital);
             GetTechLevels().levels[eTechMedicine] = 2;
         },
         true, eBehaviorStudyingMedicine, 0, 0, eJobHealing, ""},
        {"hospital built, Medicine 1", 33, kDrop,
         [](I&, P& p, V&) { p.complete.insert(ePuzzleHospital); }, true, eBehaviorConfused,
         eSayConfusedTech, 0, 0, ""},
        // The cutting-tool place.
        {"no cutting tools", 49, kDrop, Nothing, true, eBehaviorConfused, eSayNeedCuttingTool, 0,
         0, ""},
        {"a tool, the branch ready to cut", 49, kDrop,
         [](I& i, P&, V&) {
             // With a tool in hand the branch stage decides: 1 leads to cutting, 0 in the next row
             // to the berries.
             i.tools = 2;
             i.branchStage = 1;
         },
         true, eBehaviorCuttingBranch, 0, 0, 0, ""},
        {"a tool, the branch not ready", 49, kDrop, [](I& i, P&, V&) { i.tools = 2; }, true,
         eBehaviorHarvestingBlackberriesWithTool, 0, 0, 0, ""},
        {"cutting tools click", 49, kClick, [](I& i, P&, V&) { i.tools = 3; }, true, kNone, 0, 0,
         0, "Cutting tools left:  3"},
        // The pond, the sea and the story place.
        {"pond, enough water", 54, kDrop,
         [](I& i, P& p, V&) {
             i.pondClass = 2;
             p.complete.insert(ePuzzleStreamRestored);
         },
         true, eBehaviorDivingIntoPond2, 0, 0, 0, ""},
        {"pond, little water: nothing", 54, kDrop,
         [](I& i, P& p, V&) {
             // Too little water to dive: the drop is still answered with true, but no behaviour
             // starts and no text appears.
             i.pondClass = 1;
             p.complete.insert(ePuzzleStreamRestored);
         },
         true, kNone, 0, 0, 0, ""},
        {"second pond spot", 55, kDrop,
         [](I& i, P& p, V&) {
             // The same water as at hotspot 54, yet this spot starts a different dive.
             i.pondClass = 2;
             p.complete.insert(ePuzzleStreamRestored);
         },
         true, eBehaviorDivingIntoPond, 0, 0, 0, ""},
        {"sea", 71, kDrop, Nothing, true, eBehaviorSwimmingInOcean, 0, 0, 0, ""},
        {"story place, a child, a story told", 72, kDrop,
         [](I&, P&, V& v) {
             // The listener needs both things, being a child and someone else telling a story; the
             // two rows below take away one each. The teller is put in slot 5, clear of the
             // visitor in slot 0.
             v.identity.age = 100;
             Member(5).behaviorId = eBehaviorTellingStory;
         },
         true, eBehaviorListeningToStory, 0, 0, 0, ""},
        {"story place, a child, no story", 72, kDrop, [](I&, P&, V& v) { v.identity.age = 100; },
         true, kNone, 0, 0, 0, ""},
        {"story place, an adult", 72, kDrop,
         [](I&, P&, V&) { Member(5).behaviorId = eBehaviorTellingStory; }, true, kNone, 0, 0, 0,
         ""},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        CVillager& v = On(c.hotspot);
        // Comes after Fresh, which would wipe the case's settings, and after On, which would put
        // back her age and dislikes.
        c.setUp(island_, progression_, v);
        const mwkPoint at = PointOf(c.hotspot);
        v.SetFeetPos(at.x, at.y); // a child's feet sit higher in its sprite box
        bool answer;
        // Drop and hover find the hotspot under the villager's feet. A click has no villager and
        // is given the point itself.
        if (c.mode == kDrop)
            answer = GetHotspotTable().DropOnHotspot(v);
        else if (c.mode == kHover)
            answer = GetHotspotTable().HoverHotspot(v);
        else
            answer = GetHotspotTable().HotspotStatus(at.x, at.y);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(gStarted.size(), c.behavior == kNone ? 0u : 1u);
        // When nothing started, a default Started supplies -1 and zeros, which is what such rows
        // expect.
        const Started got = gStarted.empty() ? Started() : gStarted[0];
        EXPECT_EQ(got.id, c.behavior);
        EXPECT_EQ(got.value0, c.value0);
        EXPECT_EQ(got.value1, c.value1);
        // The job is checked in rows without one too, where it must still be the 0 that On left.
        EXPECT_EQ(v.physiology.assignedJob, c.job);
        EXPECT_EQ(Status(), c.status);
    }
}

// There is no Fresh between these steps, so each works on the island the one before has left; the
// fixture's 1000 food becomes 990 in the first.
TEST_F(HotspotsTest, HandlersChangeTheIslandAsTheyStart) {
    // The food bin takes ten food into the boiling pot.
    island_.boiling = true;
    EXPECT_TRUE(GetHotspotTable().DropOnHotspot(On(13)));
    EXPECT_EQ(GetFood().food, 990);

    // The cutting tool is used, and fetched before the harvest.
    island_.tools = 2;
    CVillager& cutter = On(49);
    EXPECT_TRUE(GetHotspotTable().DropOnHotspot(cutter));
    EXPECT_EQ(island_.tools, 1);
    // Record queues nothing, so the first entry is the handler's own. It is in the queue ahead of
    // anything the harvest script would add.
    EXPECT_EQ(cutter.actions.entries[0].type, eActionTakeItem);
    EXPECT_EQ(cutter.actions.entries[0].argument[0], eItemCuttingTool);

    // The love shack's builder brings its tip along.
    island_.unlocked = 4;
    EXPECT_TRUE(GetHotspotTable().DropOnHotspot(On(19)));
    EXPECT_EQ(progression_.queuedTips[eTTipInfo16], 1);

    // A click on the mausoleum leaves the island for its screen.
    const mwkPoint m = PointOf(22);
    // Only the map cell is set up: a click needs nobody standing on the hotspot.
    SetZoneB(22);
    EXPECT_TRUE(GetHotspotTable().HotspotStatus(m.x, m.y));
    EXPECT_EQ(island_.leftFor, eSceneMausoleum);
}

TEST_F(HotspotsTest, NewClothesWaitForTheIslandScreensQuestion) {
    progression_.complete.insert(ePuzzleClothingHut);
    // Exactly enough: 4999 is turned down in the handler table.
    GetTechPoints().points = 5000;
    CGameState* state = GetGameState();

    CVillager& v = On(18);
    v.SetIndex(0);
    EXPECT_TRUE(GetHotspotTable().DropOnHotspot(v));
    // The drop only notes whom to ask about, here index 0. No points are spent, no behaviour
    // starts and the chooser is not yet open for anyone, since pendingClothesVillager stays -1.
    EXPECT_EQ(state->pendingClothesConfirmation, 0);
    EXPECT_EQ(state->pendingClothesVillager, -1);
    EXPECT_EQ(GetTechPoints().points, 5000);
    EXPECT_TRUE(gStarted.empty());

    // While the chooser is open for someone, nobody else is asked about.
    state->pendingClothesConfirmation = -1;
    state->pendingClothesVillager = 3;
    // The drop is still answered with true, so the answer alone does not show that a question was
    // noted.
    EXPECT_TRUE(GetHotspotTable().DropOnHotspot(v));
    EXPECT_EQ(state->pendingClothesConfirmation, -1);
}

// --- The random branches ---

TEST_F(HotspotsTest, ADislikedChoreIsRunFromOnlyBelowItsChance) {
    struct Case {
        const char* name;
        int32_t hotspot;
        int32_t topic;
        int32_t chance;
        int32_t otherwise; // the behaviour when the draw says no
    };
    const Case cases[] = {
        {"firewood", 2, kTopicWood, 50, eBehaviorGatheringFirewood},
        {"fire out", 1, kTopicFire, 80, eBehaviorStartingFire},
        {"cooking table", 12, kTopicCooking, 75, eBehaviorRefusing},
    };
    for (const Case& c : cases) {
        for (const int32_t draw : {c.chance - 1, c.chance}) {
            SCOPED_TRACE(std::string(c.name) + " draw " + std::to_string(draw));
            Fresh();
            // Set for all three chores, though only the fire pit needs them. The fire itself stays
            // out, so the disliked pit reaches its random branch and not the one for a burning
            // fire.
            island_.firewood = island_.kindling = true;
            CVillager& v = On(c.hotspot);
            v.AddDislike(c.topic);
            uint32_t seed = 1;
            // Tries seeds from 1 upwards until the first raw draw has the wanted remainder, so the
            // handler meets exactly that number.
            while (RawDraws(seed, 1)[0] % 100 != draw)
                ++seed;
            // Must be the last use of the generator before the drop: besides listing the two
            // draws, it leaves the generator at the start of this seed, ready for the handler to
            // take the first.
            const std::vector<int> raw = RawDraws(seed, 2);
            EXPECT_TRUE(GetHotspotTable().DropOnHotspot(v));
            ASSERT_EQ(gStarted.size(), 1u);
            EXPECT_EQ(gStarted[0].id, draw < c.chance ? eBehaviorRunningAway : c.otherwise);
            // If the handler had drawn nothing or twice, the next number would not be the second
            // of the seed.
            EXPECT_EQ(RandomDraw(), raw[1]) << "one draw taken";
        }
    }
    // Without the dislike nothing is drawn.
    CVillager& v = On(2);
    const std::vector<int> raw = RawDraws(9, 1);
    EXPECT_TRUE(GetHotspotTable().DropOnHotspot(v));
    // The first number of seed 9 is still to come, which shows that the drop did not draw. An
    // extra draw here would shift every later random result.
    EXPECT_EQ(RandomDraw(), raw[0]);
}

} // namespace
