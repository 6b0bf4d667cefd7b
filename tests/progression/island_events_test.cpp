// The island event manager's pick (eligibility, the forced barrel and the order of draws), the
// plain events' effects, and the dialog's OK flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/mwk_events.h"
#include "game/tech_levels.h"
#include "ids/text_ids.h"
#include "progression/island_events.h"
#include "upkeep_fixture.h"

namespace {

class IslandEventsTest : public TribeTest {
protected:
    void TearDown() override {
        FreeIslandEventManager();
        TribeTest::TearDown();
    }
    static std::vector<int32_t> Candidates() {
        int32_t out[kIslandEventCount] = {};
        const int32_t n = GetIslandEventManager().CollectCandidates(out);
        return std::vector<int32_t>(out, out + n);
    }
    static void Tribe(int32_t men, int32_t women, int32_t age = 400) {
        int32_t slot = 0;
        for (int32_t i = 0; i < men; ++i)
            Member(slot++, age).identity.gender = 0;
        for (int32_t i = 0; i < women; ++i)
            Member(slot++, age).identity.gender = 1;
    }
};

TEST_F(IslandEventsTest, AnEmptyTribeGetsOnlyTheEventsThatNameNobody) {
    // Stage 0, no fire, no memorials, no stream: the always-eligible ones and the malaise.
    EXPECT_EQ(Candidates(), (std::vector<int32_t>{2, 3, 4, 7, 8, 9, 10, 11, 17, 20, 21, 23, 26}));
}

TEST_F(IslandEventsTest, TheAbandonedInfantsNeedSixWomen) {
    Tribe(3, 5);
    std::vector<int32_t> c = Candidates();
    EXPECT_NE(std::find(c.begin(), c.end(), 12), c.end()); // anyone can take a closer look
    EXPECT_EQ(std::find(c.begin(), c.end(), 28), c.end());
    Member(8).identity.gender = 1;
    c = Candidates();
    EXPECT_NE(std::find(c.begin(), c.end(), 28), c.end());
    for (int32_t never : {0, 1, 6, 16, 19, 24, 25})
        EXPECT_EQ(std::find(c.begin(), c.end(), never), c.end());
}

TEST_F(IslandEventsTest, ATribeInDangerGetsTheBarrelAboutSixPercentOfTheTime) {
    struct Case {
        int32_t men, women;
        bool inDanger;
    };
    for (const Case& c : {Case{1, 1, true}, Case{10, 2, true}, Case{3, 3, false}}) {
        GetVillagerManager().Init();
        Tribe(c.men, c.women);
        constexpr int32_t kTriggers = 20000;
        int32_t barrels = 0;
        for (int32_t i = 0; i < kTriggers; ++i)
            if (GetIslandEventManager().PickEvent() == kBarrelEventIndex) ++barrels;
        const double share = static_cast<double>(barrels) / kTriggers;
        if (c.inDanger) {
            EXPECT_NEAR(share, 0.06, 0.01) << c.men << " men, " << c.women << " women";
        } else {
            EXPECT_EQ(barrels, 0);
        }
    }
}

TEST_F(IslandEventsTest, CounterEventsTakeWhatTheirTextSays) {
    struct Case {
        int32_t index;
        int32_t food, tech, villagers;
        int32_t amount, foodAfter, techAfter;
    };
    const Case cases[] = {
        {2, 40, 99, 0, 40, 0, 99},      // the mold takes what there is
        {2, 500, 99, 0, 100, 400, 99},  //
        {8, 40, 99, 0, 40, 0, 99},      // footprints take at most 300
        {8, 1000, 99, 0, 300, 700, 99}, //
        {10, 60, 0, 0, 0, 60, 0},       // no points to lose
        {10, 60, 5000, 0, 2000, 60, 3000},
        {4, 500, 99, 12, 0, 380, 99}, // a feast of ten food a head
        {4, 50, 99, 12, 0, 0, 99},    //
        {11, 500, 99, 3, 0, 470, 99},
    };
    for (const Case& c : cases) {
        GetVillagerManager().Init();
        Tribe(c.villagers, 0);
        GetFood().food = c.food;
        GetTechPoints().points = c.tech;
        CIslandEvent* event = GetIslandEventManager().GetEvent(c.index);
        ASSERT_NE(event, nullptr);
        event->Prepare();
        EXPECT_EQ(event->Amount(), c.amount) << c.index;
        event->Apply();
        EXPECT_EQ(GetFood().food, c.foodAfter) << c.index;
        EXPECT_EQ(GetTechPoints().points, c.techAfter) << c.index;
    }
}

TEST_F(IslandEventsTest, TheBarrelSpawnsIntoTheLastSlotAndScattersEveryone) {
    for (int32_t slot = 0; slot < 149; ++slot)
        Member(slot);
    GetIslandEventManager().GetEvent(kBarrelEventIndex)->Apply();
    EXPECT_EQ(GetVillagerManager().CountPopulation(), 150);
    for (int32_t slot = 0; slot < 150; ++slot) {
        const CVillager& v = *GetVillagerManager().GetVillager(slot);
        EXPECT_GE(v.GetX(), 331 - 57) << slot;
        EXPECT_LT(v.GetX(), 331 + 57) << slot;
        EXPECT_GE(v.GetY(), 778 - 14) << slot;
        EXPECT_LT(v.GetY(), 778 + 14) << slot;
    }
    EXPECT_EQ(GetVillagerManager().GetVillager(149)->identity.age, 200);
}

TEST_F(IslandEventsTest, VillagerEventsChangeTheirVillagers) {
    struct Case {
        int32_t index;
        bool (*holds)(const CVillager&);
    };
    const Case cases[] = {
        {23,
         [](const CVillager& v) { return !v.physiology.IsSick() && v.physiology.health == 40; }},
        {27,
         [](const CVillager& v) { return !v.physiology.IsSick() && v.physiology.health == 100; }},
        {12,
         [](const CVillager& v) {
             return v.GetX() == 115 && v.GetY() == 1379 && GetGameState()->payload.berries == 350;
         }},
    };
    for (const Case& c : cases) {
        GetVillagerManager().Init();
        GetGameState()->payload.berries = 0;
        CVillager& v = Member(0);
        v.physiology.sick = 1;
        v.physiology.health = 40;
        CIslandEvent* event = GetIslandEventManager().GetEvent(c.index);
        event->CanHappen(); // picks the villager where the event names one
        event->Apply();
        EXPECT_TRUE(c.holds(v)) << c.index;
    }
}

TEST_F(IslandEventsTest, TheDialogAppliesAPlainEventOnceAtOk) {
    GetFood().food = 40;
    CIslandEvent* event = GetIslandEventManager().GetEvent(8);
    CIslandEventDialog dialog(event);
    ASSERT_TRUE(dialog.IsReady());
    EXPECT_NE(std::string(dialog.GetParagraph()).find("lost 40 food"), std::string::npos)
        << dialog.GetParagraph();
    EXPECT_EQ(GetFood().food, 40); // nothing happens before OK
    EXPECT_TRUE(dialog.OnSystem(eControlClicked, 1));
    EXPECT_EQ(GetFood().food, 0);
}

} // namespace

namespace {

TEST_F(IslandEventsTest, TheDialogAppliesTheChosenResultOnceAtOk) {
    Member(0);
    GetTechLevels().Reset();
    const int32_t before = GetTechLevel(4);
    CIslandEvent* event = GetIslandEventManager().GetEvent(14);
    CIslandEventDialog dialog(event);
    ASSERT_TRUE(dialog.IsReady());
    ASSERT_NE(dialog.GetButtonA(), nullptr);
    EXPECT_FALSE(dialog.OnSystem(eControlClicked, 3)); // B: the result is shown, nothing done
    EXPECT_EQ(GetTechLevel(4), before);
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    EXPECT_TRUE(dialog.OnSystem(eControlClicked, 1));
    EXPECT_EQ(GetTechLevel(4), before + 1);
    EXPECT_EQ(GetGameState()->selectedVillager, 0);
}

TEST_F(IslandEventsTest, AChoiceEventWithoutItsVillagerShowsNothing) {
    Member(0, 400); // the fungi need a child
    CIslandEventDialog dialog(GetIslandEventManager().GetEvent(15));
    EXPECT_FALSE(dialog.IsReady());
}

TEST_F(IslandEventsTest, TheFungiNeverKillTheChild) {
    CVillager& child = Member(0, 100);
    child.physiology.health = 10;
    CIslandEvent* event = GetIslandEventManager().GetEvent(15);
    ASSERT_TRUE(event->CanHappen());
    event->ApplyChoice(0);
    EXPECT_EQ(child.physiology.health, 3);
    EXPECT_TRUE(child.physiology.IsSick());
    EXPECT_GE(child.skills.GetSkill(eSkillResearch), 40.0f);
}

} // namespace

namespace {

TEST_F(IslandEventsTest, ChoiceEventsChangeWhatTheirResultSays) {
    struct Case {
        int32_t index, choice;
        int32_t techAfter;
        bool (*holds)(const CVillager&);
    };
    const Case cases[] = {
        {29, 1, 99, [](const CVillager& v) { return v.Likes(39) && v.physiology.health == 90; }},
        {29, 0, 99, [](const CVillager& v) { return v.Dislikes(31) && v.physiology.health < 86; }},
        {30, 0, 3099, [](const CVillager&) { return true; }},
        {30, 1, 0, [](const CVillager&) { return true; }},
        {33, 1, 99, [](const CVillager& v) { return v.Dislikes(43) && v.Dislikes(9); }},
        {13, 0, 99, [](const CVillager& v) { return v.GetX() >= 1493 && v.GetX() < 1585; }},
        {38, 1, 99,
         [](const CVillager& v) { return v.physiology.IsSick() && v.physiology.health == 90; }},
        {39, 0, 99,
         [](const CVillager& v) {
             return v.physiology.IsSick() && v.physiology.health == 75 && v.GetX() >= 1624 &&
                    v.GetX() < 1660 && v.GetY() >= 1365 && v.GetY() < 1467;
         }},
        {41, 0, 99,
         [](const CVillager& v) {
             return !v.physiology.IsSick() && v.physiology.health == 100 &&
                    v.skills.GetSkill(eSkillHealing) == 100;
         }},
        {43, 1, 99,
         [](const CVillager& v) {
             return v.physiology.IsSick() && v.physiology.health <= 80 &&
                    v.skills.GetSkill(eSkillHealing) == 90;
         }},
        {44, 1, 0, [](const CVillager& v) { return v.physiology.health == 90; }},
        {49, 0, 99, [](const CVillager& v) { return v.GetX() == 972 && GetTechLevel(1) == 2; }},
        {47, 1, 99, [](const CVillager& v) { return v.skills.GetSkill(eSkillParenting) == 0; }},
        {48, 1, 99,
         [](const CVillager& v) {
             return v.skills.GetSkill(eSkillFarming) == 15 &&
                    v.skills.GetSkill(eSkillHealing) == 95;
         }},
        {37, 0, 99, [](const CVillager& v) { return v.physiology.health <= 65; }},
        {36, 0, 99,
         [](const CVillager& v) {
             return v.skills.GetSkill(eSkillFarming) == 50 &&
                    v.skills.GetSkill(eSkillHealing) == 80;
         }},
    };
    for (const Case& c : cases) {
        GetVillagerManager().Init();
        GetTechPoints().points = 99;
        GetTechLevels().Reset();
        CVillager& v = Member(0, c.index == 37 ? 100 : 400); // the lie is a child's
        v.skills.SetSkill(eSkillHealing, 80);
        // A child for the tree, a second adult for the shell.
        if (c.index == 47 || c.index == 48) Member(1, c.index == 47 ? 100 : 400);
        GetVillagerManager().GetVillager(1)->skills.SetSkill(eSkillHealing, 80);
        CIslandEvent* event = GetIslandEventManager().GetEvent(c.index);
        ASSERT_NE(event, nullptr) << c.index;
        ASSERT_TRUE(event->CanHappen()) << c.index;
        event->ApplyChoice(c.choice);
        EXPECT_EQ(GetTechPoints().points, c.techAfter) << c.index;
        const CVillager& picked = *event->Villager();
        EXPECT_TRUE(c.holds(picked)) << c.index << " choice " << c.choice;
        EXPECT_EQ(GetGameState()->selectedVillager, picked.GetIndex()) << c.index;
    }
}

TEST_F(IslandEventsTest, TheBoxLostAtSeaFreesTheSlotAndItsSelection) {
    Member(0);
    CIslandEvent* event = GetIslandEventManager().GetEvent(35);
    // Roll until the box is lost; the roll is taken at every CanHappen.
    int32_t tries = 0;
    while (event->CanHappen() && event->ResultTextId(0) != eEventTheSealedBoxResultA1 + 1)
        ASSERT_LT(++tries, 100);
    event->ApplyChoice(0);
    EXPECT_FALSE(GetVillagerManager().IsSlotActive(0));
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    EXPECT_EQ(GetVillagerManager().FindFirstBody(), -1); // no body is left
}

} // namespace
