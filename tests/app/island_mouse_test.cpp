// The island screen's hand: picking up, carrying, dropping and what the carried villager sees.
#include <string>

#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "island_fixture.h"
#include "villagers/hotspots.h"

namespace {

using islandtest::IslandFixture;

// A hotspot handler that records the drops it was offered.
struct DropLog {
    // Goes up only for a drop that brings a villager, so a count of 1 means the hotspot was
    // offered exactly one drop.
    int32_t calls = 0;
    int32_t slot = -1;
    mwkPoint feet;
};
// Kept global because the hotspot table is given a plain function, which has no test object to
// write to. SetUp clears it, so counts do not run over from one test to the next.
DropLog gDrops;

bool RecordingHandler(int32_t mode, CVillager* v) {
    // The table may ask in other modes or without a villager; those calls are declined and leave
    // the log untouched.
    if (mode != eHotspotDrop || !v) return false;
    ++gDrops.calls;
    gDrops.slot = v->GetIndex();
    // Read before the behavior starts, so the log holds the point where the hotspot was asked, not
    // the cell where the villager is finally put.
    gDrops.feet = v->GetFeetPos();
    v->physiology.SetAssignedJob(eJobResearch);
    // An id shifted by 100 lets a test recognise that this handler chose the behavior and that the
    // rest of the drop left it in place.
    v->StartBehavior(eBehaviorWaitingForSomeone + 100, nullptr);
    return true;
}

class IslandMouse : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        gDrops = DropLog{};
    }
    void TearDown() override {
        // The table outlives the test, so the real handlers go back in before the fixture is taken
        // down.
        for (auto [index, kept] : saved_)
            GetHotspotTable().RegisterHotspot(index, kept.handler, kept.param, kept.whoMay);
        IslandFixture::TearDown();
    }
    // The recording handler on a hotspot, put back as it was afterwards.
    void Record(int32_t index, int32_t whoMay) {
        // The old slot must be copied before the new handler is registered, or the recorder itself
        // would be saved. Record an index once per test: the slots are put back oldest first, so
        // the last copy of an index wins.
        saved_.push_back({index, GetHotspotTable().Slot(index)});
        GetHotspotTable().RegisterHotspot(index, RecordingHandler, 0, whoMay);
    }
    std::vector<std::pair<int32_t, HotspotSlot>> saved_;
};

TEST_F(IslandMouse, APickUpNeedsFivePixelsOnOneAxis) {
    struct Case {
        int32_t dx, dy;
        bool carried;
    };
    // The axes are measured apart and five is enough. A move of (4, 4) covers about 5.7 pixels in
    // a straight line and still does not lift the villager, while (4, 5) does because of its y
    // alone.
    const Case cases[] = {{4, 4, false}, {-4, -4, false}, {5, 0, true},
                          {0, -5, true}, {4, 5, true},    {0, 0, false}};
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    for (const Case& c : cases) {
        const mwkPoint p = OnScreen(v);
        scene_->OnMouse(eMouseDown, p.x, p.y);
        EXPECT_EQ(GetGameState()->selectedVillager, 0);
        // The press selects at once but only prepares the pick-up; the following move decides
        // whether it happens.
        EXPECT_TRUE(scene_->IsPickUpPending());
        scene_->OnMouse(eMouseMove, p.x + c.dx, p.y + c.dy);
        EXPECT_EQ(scene_->GetCarriedSlot(), c.carried ? 0 : -1) << c.dx << "," << c.dy;
        EXPECT_EQ(v.IsCarried(), c.carried);
        scene_->OnMouse(eMouseUp, p.x + c.dx, p.y + c.dy);
        EXPECT_FALSE(v.IsCarried());
        EXPECT_EQ(GetGameState()->selectedVillager, 0) << "a click only selects";
        // A carried case ends in a real drop that can shift the villager, so each case starts
        // again from the same place.
        v.SetFeetPos(1300, 1200);
    }
}

TEST_F(IslandMouse, APressRemembersTheVillagerSelectedBefore) {
    CVillager& a = Put(0, mwkPoint(1300, 1200));
    CVillager& b = Put(1, mwkPoint(1450, 1200));
    const mwkPoint pa = OnScreen(a), pb = OnScreen(b);
    scene_->OnMouse(eMouseDown, pa.x, pa.y);
    scene_->OnMouse(eMouseUp, pa.x, pa.y);
    scene_->OnMouse(eMouseDown, pb.x, pb.y);
    scene_->OnMouse(eMouseUp, pb.x, pb.y);
    EXPECT_EQ(GetGameState()->selectedVillager, 1);
    // The second press moves the old selection, slot 0, into the previous one before it stores
    // slot 1.
    EXPECT_EQ(GetGameState()->previousSelectedVillager, 0);
    // The ground clears the selection and starts a view drag.
    scene_->OnMouse(eMouseDown, 600, 420);
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    EXPECT_TRUE(scene_->IsViewDragging());
}

TEST_F(IslandMouse, TheDeadAreSelectedButNeverCarried) {
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    v.physiology.health = 0;
    const mwkPoint p = OnScreen(v);
    scene_->OnMouse(eMouseDown, p.x, p.y);
    // Thirty pixels is far beyond the five that lift a living villager, so only the zero health
    // can hold this one back.
    scene_->OnMouse(eMouseMove, p.x + 30, p.y);
    EXPECT_EQ(GetGameState()->selectedVillager, 0);
    EXPECT_EQ(scene_->GetCarriedSlot(), -1);
}

TEST_F(IslandMouse, TheHotspotIsAskedAtTheHandThenTheVillagerStandsOnAFreeCell) {
    // The research table's own cells are blocked: the hotspot under them still gets the drop.
    mwkPoint table;
    ASSERT_TRUE(
        FindCell([](const MapCell& c, mwkPoint) { return c.blocked && c.zoneB > 0; }, &table));
    // The hotspot number is taken from the map at the blocked cell, so the recorder sits on the
    // very hotspot that the drop will hit.
    const int32_t index = GetCollisionMap().GetZoneBAt(table.x, table.y);
    Record(index, eHotspotAnyone);
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    // The drop asks 20 below the feet it is given, so taking 20 off y makes the asked point the
    // table cell itself.
    DropAt(v, mwkPoint(table.x, table.y - 20));
    EXPECT_EQ(gDrops.calls, 1);
    EXPECT_EQ(gDrops.feet, table) << "asked at the feet + (0, 20)";
    EXPECT_EQ(v.physiology.assignedJob, eJobResearch);
    EXPECT_EQ(v.behaviorId, eBehaviorWaitingForSomeone + 100);
    // The handler saw the villager on a blocked cell; by now the drop must have moved it to one
    // where it can stand.
    const mwkPoint f = v.GetFeetPos();
    EXPECT_FALSE(GetCollisionMap().IsCellBlockedAt(f.x, f.y));
    EXPECT_FALSE(v.IsCarried());
}

TEST_F(IslandMouse, DropsAtTheIslandsEdgesStayOnTheIsland) {
    // With the 20 added by the drop, (-1, 2027) is asked at y 2047 and (2100, 2040) at y 2060. The
    // last case is far outside on both axes.
    const mwkPoint cases[] = {{-40, -60}, {2100, 2040}, {-1, 2027}, {2047, 5}, {5000, -5000}};
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    for (const mwkPoint& feet : cases) {
        DropAt(v, feet);
        const mwkPoint f = v.GetFeetPos();
        EXPECT_TRUE(IsInsideWorld(f.x, f.y)) << feet.x << "," << feet.y;
        EXPECT_FALSE(v.IsCarried());
        v.SetFeetPos(1300, 1200);
    }
}

TEST_F(IslandMouse, APregnantVillagerMeetsNobodyButIsOfferedToTheHotspot) {
    const mwkPoint land = FreeLand();
    CVillager& t = Put(1, land, 400, 1, "Tam");
    t.behaviorId = 0;
    CVillager& v = Put(0, mwkPoint(1300, 1200), 400, 1);
    // Without this the drop would start an embrace, as it does for two grown villagers of the same
    // gender in DroppedOnAnotherVillager.
    v.physiology.pregnancyStart = 5;
    DropAt(v, mwkPoint(land.x, land.y - 20));
    EXPECT_NE(t.behaviorId, eBehaviorWaitingForSomeone);
    EXPECT_NE(v.behaviorId, eBehaviorEmbracing);

    v.SetFeetPos(1300, 1200);
    mwkPoint spot;
    ASSERT_TRUE(
        FindCell([](const MapCell& c, mwkPoint) { return c.zoneB > 0 && !c.blocked; }, &spot));
    // Registered only after the first drop, so the single call counted below belongs to the
    // second.
    Record(GetCollisionMap().GetZoneBAt(spot.x, spot.y), eHotspotAnyone);
    DropAt(v, mwkPoint(spot.x, spot.y - 20));
    EXPECT_EQ(gDrops.calls, 1);
}

TEST_F(IslandMouse, DeepWater) {
    mwkPoint sea;
    ASSERT_TRUE(FindCell(
        [](const MapCell& c, mwkPoint p) {
            // Staying below 480 keeps the cell north of the line at 500 that matters for the grown
            // villager, with 20 to spare.
            return c.groundType == eGroundDeepWater && !c.blocked && p.y < 480 && p.x > 600;
        },
        &sea));
    CCollisionMap& map = GetCollisionMap();
    // A child is put on the nearest dry cell; the text is only for when there is none.
    CVillager& child = Put(0, mwkPoint(1300, 1200), 150);
    DropAt(child, mwkPoint(sea.x, sea.y - 20));
    const mwkPoint f = child.GetFeetPos();
    EXPECT_NE(map.GetGroundTypeAt(f.x, f.y), eGroundDeepWater);
    EXPECT_STRNE(Status(), "Children can't swim!");

    // With no dry cell anywhere the child stays in the water and the player is told.
    for (int32_t r = 0; r < kMapCellsAcross; ++r)
        for (int32_t c = 0; c < kMapCellsAcross; ++c) {
            // Every cell of the map is overwritten, so the search for dry ground cannot succeed.
            MapCell cell;
            cell.groundType = eGroundDeepWater;
            map.SetCell(r, c, cell);
        }
    child.SetFeetPos(1300, 1200);
    DropAt(child, mwkPoint(sea.x, sea.y - 20));
    EXPECT_STREQ(Status(), "Children can't swim!");
    // The map is shared, so the real one has to be back before the adult is dropped; if it cannot
    // be loaded the test stops here.
    ASSERT_TRUE(map.Load());

    // A grown one stays in the sea north of 500 and stops what it does.
    CVillager& adult = Put(1, mwkPoint(1300, 1200));
    DropAt(adult, mwkPoint(sea.x, sea.y - 20));
    EXPECT_EQ(map.GetGroundTypeAt(adult.GetFeetPos().x, adult.GetFeetPos().y), eGroundDeepWater);
    EXPECT_TRUE(adult.actions.IsEmpty());
    EXPECT_GT(CountEffectsOfType(eEffectRipple), 0) << "a ripple";
}

TEST_F(IslandMouse, DroppedOnAnotherVillager) {
    const mwkPoint land = FreeLand();
    struct Case {
        const char* what;
        int32_t age, gender, targetAge, targetGender;
        bool targetSick;
        int32_t crowd; // extra living villagers, for the housing cap
        // -1 means that the drop starts nothing, since both villagers are set to -1 before it.
        int32_t behavior;
        bool targetStarted; // its own script may move it on to another at once
        const char* status; // null: whatever the scripts say
    };
    // The crowd of 12 appears with two embraces: it does not stop the pair of the same gender, but
    // it does stop the couple, who could add to the population.
    const Case cases[] = {
        {"heals the sick", 150, 0, 500, 1, true, 0, eBehaviorHealingSomeone, true, nullptr},
        {"same gender embrace", 400, 1, 450, 1, false, 12, eBehaviorEmbracing, true, nullptr},
        {"a couple with room", 400, 0, 450, 1, false, 0, eBehaviorEmbracing, true, nullptr},
        {"a couple without housing", 400, 0, 450, 1, false, 12, -1, false,
         "There isn't enough housing to support more population!"},
        {"a story for a child", 400, 0, 200, 1, false, 0, eBehaviorTellingStory, true, nullptr},
        {"a youth on an adult does nothing", 300, 0, 400, 1, false, 0, -1, false, ""},
    };
    for (const Case& c : cases) {
        // The extras of one case must not count against the housing of the next: the couple with
        // room comes straight after a case with a crowd of 12.
        GetVillagerManager().Init();
        // The last case expects an empty line, so the housing message from two cases earlier must
        // not linger.
        GetStatusLine().ClearStatusText();
        for (int32_t i = 0; i < c.crowd; ++i)
            Put(10 + i, mwkPoint(200 + 10 * i, 1900), 500);
        CVillager& t = Put(1, land, c.targetAge, c.targetGender, "Tam");
        t.physiology.SetSick(c.targetSick ? 1 : 0);
        t.behaviorId = -1;
        CVillager& v = Put(0, mwkPoint(1300, 1200), c.age, c.gender);
        v.skills.AddSkillInt(eSkillHealing, 60); // a healer who seldom fails
        v.dislikes.Clear();                      // nor refuses for disliking medicine
        v.behaviorId = -1;
        if (c.targetSick) v.skills.AddSkillInt(eSkillHealing, 100); // a master never fails
        DropAt(v, mwkPoint(land.x, land.y - 20));
        EXPECT_EQ(v.behaviorId, c.behavior) << c.what;
        EXPECT_EQ(t.behaviorId != -1, c.targetStarted) << c.what;
        if (c.status) {
            EXPECT_STREQ(Status(), c.status) << c.what;
        }
        if (c.targetSick) {
            EXPECT_EQ(v.physiology.assignedJob, eJobHealing) << c.what;
        }
    }
}

TEST_F(IslandMouse, TwoChildrenPlayOneOfThreeGames) {
    const mwkPoint land = FreeLand();
    // Counts by outcome: 0 is a race between the two, 1 a jumping contest for the two alone, 2 a
    // jumping contest that draws in others.
    int seen[3] = {};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        GetVillagerManager().Init();
        CVillager& t = Put(1, land, 150, 1, "Tam");
        CVillager& v = Put(0, mwkPoint(1300, 1200), 100);
        // At 250 this one is under the limit of 360 and joins the large contest, while the
        // villager of 400 never does. Its behavior tells the two contests apart.
        CVillager& other = Put(2, mwkPoint(1250, 1250), 250); // not in the meeting
        CVillager& grown = Put(3, mwkPoint(1200, 1250), 400);
        t.behaviorId = v.behaviorId = other.behaviorId = grown.behaviorId = -1;
        Carry(v);
        v.SetFeetPos(land.x, land.y - 20);
        // Seeded right before the drop, so random numbers used while setting up cannot change
        // which game a seed gives.
        SeedRandom(seed);
        scene_->DropOnVillager(*GetVillagerManager().GetVillager(0));
        EXPECT_EQ(v.behaviorId, t.behaviorId);
        EXPECT_EQ(grown.behaviorId, -1);
        if (v.behaviorId == eBehaviorRacing) {
            ++seen[0];
            EXPECT_EQ(other.behaviorId, -1);
        } else if (other.behaviorId == eBehaviorJumpingContest) {
            ++seen[2]; // everybody younger than 360
        } else {
            EXPECT_EQ(v.behaviorId, eBehaviorJumpingContest);
            ++seen[1];
        }
        // DropOnVillager was called directly, without a mouse release, so the button is let go
        // here to end the carry before the next seed.
        scene_->OnMouse(eMouseUp, 400, 300);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(IslandMouse, HoverTexts) {
    auto zoneCell = [](int32_t zone) {
        mwkPoint p;
        // Blocked cells are accepted here, unlike in the drop tests, because hovering needs only a
        // point in the zone and nobody has to stand there.
        EXPECT_TRUE(FindCell([&](const MapCell& c, mwkPoint) { return c.zoneA == zone; }, &p))
            << zone;
        return p;
    };
    mwkPoint sea;
    ASSERT_TRUE(FindCell([](const MapCell& c, mwkPoint) { return c.groundType == 5; }, &sea));
    const mwkPoint land = FreeLand();
    CVillager& v = Put(0, mwkPoint(1300, 1200), 400, 1, "Ana");
    CVillager& seen = Put(1, land, 400, 0, "Bo");
    // Head cell 7 does not suit every facing, so the villager is turned, wrapping from 7 to 0,
    // until it does. Otherwise the check on the turned head could fail for the facing alone.
    while (!CAnimationTable::HeadSuitsFacing(7, seen.facing))
        seen.facing = (seen.facing + 1) % 8;
    Carry(v);
    struct Case {
        mwkPoint at;
        const char* text;
    };
    const Case cases[] = {
        {zoneCell(eSpotCookingPot), "Ana sees the cooking pot."},
        {zoneCell(eSpotResearchTable), "Ana sees the research table."},
        {zoneCell(eSpotResearchEquipment), "Ana sees debris."},
        {zoneCell(eSpotLooseStones), "Ana sees a pile of loose stones."},
        {land, "Ana sees Bo."},
        {sea, "Ana sees the ocean."},
    };
    for (const Case& c : cases) {
        GetStatusLine().ClearStatusText();
        scene_->ShowHoverInfo(c.at.x, c.at.y);
        EXPECT_STREQ(Status(), c.text);
    }
    EXPECT_EQ(seen.headCell, 7) << "the one seen turns its head";

    // The same spot read as debris above; raising this level is what changes its text.
    GetTechLevels().levels[0] = 3;
    scene_->ShowHoverInfo(zoneCell(eSpotResearchEquipment).x, zoneCell(eSpotResearchEquipment).y);
    EXPECT_STREQ(Status(), "Ana sees research equipment.");

    seen.physiology.pregnancyStart = 3;
    scene_->ShowHoverInfo(land.x, land.y);
    EXPECT_STREQ(Status(), "Ana sees Bo with her baby.");
    // The pregnancy is still set, so this also shows that being dead takes precedence over the
    // baby in the text.
    seen.physiology.health = 0;
    scene_->ShowHoverInfo(land.x, land.y);
    EXPECT_STREQ(Status(), "Ana sees the remains of Bo.");
}

TEST_F(IslandMouse, ANewcomerInTheCarriedSlotIsNotPulledIntoTheHand) {
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    Carry(v);
    v.SetActive(false); // gone while in the hand, and the slot taken by somebody new
    // The newcomer takes slot 0, the number the hand still holds, so the slot number alone cannot
    // tell it from the villager that was picked up.
    CVillager& newcomer = Put(0, mwkPoint(1500, 1300));
    scene_->Update();
    EXPECT_EQ(newcomer.GetFeetPos(), mwkPoint(1500, 1300));
    // Letting go must not drop the newcomer either: it stays where it was put, and the hand ends
    // up empty.
    scene_->OnMouse(eMouseUp, 400, 300);
    EXPECT_EQ(newcomer.GetFeetPos(), mwkPoint(1500, 1300));
    EXPECT_EQ(scene_->GetCarriedSlot(), -1);
}

TEST_F(IslandMouse, DraggingTheGroundMovesTheViewTheOtherWay) {
    const mwkPoint before = GetCamera().GetPosition();
    scene_->OnMouse(eMouseDown, 400, 250);
    EXPECT_TRUE(scene_->IsViewDragging());
    scene_->OnMouse(eMouseMove, 430, 240);
    // The hand moved by (30, -10), so the view moves by (-30, 10) and the ground stays under the
    // hand.
    EXPECT_EQ(GetCamera().GetPosition(), mwkPoint(before.x - 30, before.y + 10));
    scene_->OnMouse(eMouseUp, 430, 240);
    EXPECT_FALSE(scene_->IsViewDragging());
}

TEST_F(IslandMouse, TheCarriedVillagerHangsUnderTheHandAndScrollsAtTheEdges) {
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    Carry(v);
    scene_->OnMouse(eMouseMove, 799, 10); // clamped to the hand bounds
    EXPECT_EQ(scene_->GetHandPoint(), mwkPoint(770, 57));
    // Whole-number division drops the fraction: 371 / 20 gives 18 and -192 / 20 gives -9, so the
    // view scrolls right and up.
    EXPECT_EQ(GetCamera().GetMotion(), mwkPoint((770 - 399) / 20, (57 - 249) / 20));
    GetCamera().StopCamera();
    // Read before Update, because the villager's expected place is reckoned from the view as it
    // stood then.
    const mwkPoint camera = GetCamera().GetPosition();
    scene_->Update();
    const mwkPoint now = GetCamera().GetPosition();
    // The villager hangs 25 left of the hand and 19 above it, which puts it at the view's corner
    // plus (745, 38).
    EXPECT_EQ(v.GetX(), camera.x + 770 - 25);
    EXPECT_EQ(v.GetY(), camera.y + 57 - 19);
    (void)now;
}

} // namespace
