// Whole plays on the island screen: a villager carried by the hand to a place of the island, or
// onto another villager, and what follows over the next game minutes.
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "island_fixture.h"
#include "progression/fire.h"
#include "villagers/hotspots.h"

namespace {

using islandtest::IslandFixture;

class IslandPlay : public IslandFixture {
protected:
    // The first free cell of hotspot k's ground.
    static mwkPoint HotspotCell(int32_t k) {
        mwkPoint p;
        EXPECT_TRUE(
            FindCell([&](const MapCell& c, mwkPoint) { return c.zoneB == k && !c.blocked; }, &p))
            << "hotspot " << k;
        return p;
    }
    // Runs the screen for this many frames of 1/30 s.
    void Run(int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) {
            clock_.AdvanceMillis(33);
            scene_->Tick();
        }
    }
};

constexpr int32_t kResearchTable = 14;
constexpr int32_t kBlackberries = 24;
constexpr int32_t kMinute = 30 * 60;

TEST_F(IslandPlay, ADropOnTheResearchTableStartsResearchAndEarnsTechPoints) {
    CVillager& v = Put(0, FreeLand());
    // A scientist, who goes back to the table rather than wander off unsure what to do.
    v.skills.AddSkillInt(eSkillResearch, 60);
    const mwkPoint table = HotspotCell(kResearchTable);
    DropAt(v, table);
    EXPECT_EQ(v.physiology.assignedJob, eJobResearch);
    EXPECT_EQ(v.behaviorId, eBehaviorResearching);

    const int32_t before = GetTechPoints().points;
    Run(3 * kMinute);
    EXPECT_GT(GetTechPoints().points, before);
    EXPECT_EQ(v.physiology.assignedJob, eJobResearch) << "still at the table";
    EXPECT_FALSE(GetCollisionMap().IsCellBlockedAt(v.GetFeetPos().x, v.GetFeetPos().y));
}

TEST_F(IslandPlay, ADropOnTheBlackberriesFillsTheFoodStore) {
    GetGameState()->payload.berries = 1000;
    CVillager& v = Put(0, FreeLand());
    v.skills.AddSkillInt(eSkillFarming, 60); // a farmer, who seldom fails at the bushes
    DropAt(v, HotspotCell(kBlackberries));
    EXPECT_EQ(v.behaviorId, eBehaviorHarvestingBlackberries);

    const int32_t before = GetFood().food;
    Run(3 * kMinute);
    EXPECT_GT(GetFood().food, before);
    EXPECT_LT(GetGameState()->payload.berries, 1000);
}

TEST_F(IslandPlay, AVillagerDroppedOnASickOneHealsIt) {
    const mwkPoint at = FreeLand();
    CVillager& sick = Put(1, at, 400, 1, "Ama");
    sick.physiology.SetSick(1);
    sick.physiology.health = 40;
    CVillager& healer = Put(0, FreeLand(at.y + 200));
    healer.skills.AddSkillInt(eSkillHealing, 100); // a master healer, who never fails
    healer.dislikes.Clear();                       // nor refuses for disliking medicine
    DropAt(healer, at);
    EXPECT_EQ(healer.behaviorId, eBehaviorHealingSomeone);
    EXPECT_NE(sick.behaviorId, eBehaviorHealingSomeone);

    Run(kMinute);
    EXPECT_FALSE(sick.physiology.IsSick());
}

// Firewood let go in the fire pit's zone is the pit's first step; anywhere else it is not.
TEST_F(IslandPlay, FirewoodLetGoInThePitIsLaidIntoIt) {
    GetPuzzleFire().Reset();
    mwkPoint pit;
    ASSERT_TRUE(
        FindCell([](const MapCell& c, mwkPoint) { return c.zoneA == 1 && !c.blocked; }, &pit));
    CVillager& away = Put(1, FreeLand());
    away.SetHeldItem(eItemFirewood);
    away.SetHeldItem(-1);
    EXPECT_FALSE(GetPuzzleFire().HasFirewood());

    CVillager& v = Put(0, pit);
    v.SetHeldItem(eItemFirewood);
    v.SetHeldItem(-1);
    EXPECT_TRUE(GetPuzzleFire().HasFirewood());
    GetPuzzleFire().Reset();
}

} // namespace
