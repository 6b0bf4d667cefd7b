// The island event manager's pick (eligibility, the forced barrel and the order of draws), the
// plain events' effects, and the dialog's OK flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/mwk_events.h"
#include "game/core_services.h"
#include "game/tech_levels.h"
#include "ids/behavior_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/soap.h"
#include "progression/stream.h"
#include "upkeep_fixture.h"
#include "world/island_world.h"
#include "world/weather.h"

namespace {

// Gives each test its own event manager. It is freed before the base teardown, so no event keeps a
// villager it picked from a tribe that is gone.
class IslandEventsTest : public TribeTest {
protected:
    void TearDown() override {
        FreeIslandEventManager();
        TribeTest::TearDown();
    }
    // Returns the eligible event indexes in the manager's own order. The buffer has room for every
    // event, and only the n entries that were filled are copied out.
    static std::vector<int32_t> Candidates() {
        int32_t out[kIslandEventCount] = {};
        const int32_t n = GetIslandEventManager().CollectCandidates(out);
        return std::vector<int32_t>(out, out + n);
    }
    // Fills slots from 0 upward, men (gender 0) first and then women (gender 1). It only adds
    // villagers, so a test that calls it again must call Init first to clear the previous tribe.
    static void Tribe(int32_t men, int32_t women, int32_t age = 400) {
        int32_t slot = 0;
        for (int32_t i = 0; i < men; ++i)
            Member(slot++, age).identity.gender = 0;
        for (int32_t i = 0; i < women; ++i)
            Member(slot++, age).identity.gender = 1;
    }
};

// The whole list is compared, order included, so a change to any event's eligibility without
// villagers shows up here.
TEST_F(IslandEventsTest, AnEmptyTribeGetsOnlyTheEventsThatNameNobody) {
    // Stage 0, no fire, no memorials, no stream: the always-eligible ones and the malaise.
    EXPECT_EQ(Candidates(), (std::vector<int32_t>{2, 3, 4, 7, 8, 9, 10, 11, 17, 20, 21, 23, 26}));
}

TEST_F(IslandEventsTest, TheAbandonedInfantsNeedSixWomen) {
    // Three men and five women take slots 0 to 7; the villager put in slot 8 below is the sixth
    // woman and brings in event 28.
    Tribe(3, 5);
    std::vector<int32_t> c = Candidates();
    EXPECT_NE(std::find(c.begin(), c.end(), 12), c.end()); // anyone can take a closer look
    EXPECT_EQ(std::find(c.begin(), c.end(), 28), c.end());
    Member(8).identity.gender = 1;
    c = Candidates();
    EXPECT_NE(std::find(c.begin(), c.end(), 28), c.end());
    // These stay out of the draw for this tribe, though an event can still be fetched and applied
    // by its index, as the weather test does with event 1.
    for (int32_t never : {0, 1, 6, 16, 19, 24, 25})
        EXPECT_EQ(std::find(c.begin(), c.end(), never), c.end());
}

TEST_F(IslandEventsTest, ATribeInDangerGetsTheBarrelAboutSixPercentOfTheTime) {
    struct Case {
        int32_t men, women;
        bool inDanger;
    };
    // Size alone does not decide: twelve villagers with two women are in danger, while six with
    // three women are not.
    for (const Case& c : {Case{1, 1, true}, Case{10, 2, true}, Case{3, 3, false}}) {
        GetVillagerManager().Init();
        Tribe(c.men, c.women);
        constexpr int32_t kTriggers = 20000;
        int32_t barrels = 0;
        for (int32_t i = 0; i < kTriggers; ++i)
            if (GetIslandEventManager().PickEvent() == kBarrelEventIndex) ++barrels;
        // At 6 percent about 1200 of the 20000 draws are barrels. The tolerance of 0.01 allows 200
        // either way, roughly six standard deviations, so a random failure is very unlikely.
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
    // Columns are the event, then food, tech points and villagers before it, then the reported
    // amount and what is left. Events 4 and 11 report 0 although they take ten food a head: 12
    // villagers eat 120 of 500 and leave 380, and with only 50 in store the food stops at 0.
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
        // Prepare fixes the amount from the current stores so the text can name it; Apply takes it
        // afterwards. Event 8 with 1000 food settles on 300 and leaves 700.
        event->Prepare();
        EXPECT_EQ(event->Amount(), c.amount) << c.index;
        event->Apply();
        EXPECT_EQ(GetFood().food, c.foodAfter) << c.index;
        EXPECT_EQ(GetTechPoints().points, c.techAfter) << c.index;
    }
}

TEST_F(IslandEventsTest, TheBarrelSpawnsIntoTheLastSlotAndScattersEveryone) {
    // Fills slots 0 to 148, so that the newcomer can only go into slot 149.
    for (int32_t slot = 0; slot < 149; ++slot)
        Member(slot);
    GetIslandEventManager().GetEvent(kBarrelEventIndex)->Apply();
    EXPECT_EQ(GetVillagerManager().CountPopulation(), 150);
    // The newcomer is scattered along with the others: everyone ends between x 274 and 387 and
    // between y 764 and 791.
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
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*holds)(const CVillager&);
    };
    // Every case starts with a sick villager at health 40. Event 23 cures without healing, event
    // 27 cures and restores health to 100, and event 12 moves the villager and brings 350 berries.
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
        // The berries belong to the game state, not to the villagers, so they are zeroed
        // separately for each case.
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
    // The text already carries the prepared loss: the event could take 300, but only 40 are in
    // store.
    EXPECT_NE(std::string(dialog.GetParagraph()).find("lost 40 food"), std::string::npos)
        << dialog.GetParagraph();
    EXPECT_EQ(GetFood().food, 40); // nothing happens before OK
    // Control 1 is OK. The click returns true and takes the food in the same call.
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
    // The choice returns false and leaves both the tech level and the selection as they were; only
    // the OK that follows returns true and applies the result.
    EXPECT_FALSE(dialog.OnSystem(eControlClicked, 3)); // B: the result is shown, nothing done
    EXPECT_EQ(GetTechLevel(4), before);
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    EXPECT_TRUE(dialog.OnSystem(eControlClicked, 1));
    EXPECT_EQ(GetTechLevel(4), before + 1);
    // Applying the result also selects the villager it happened to, here slot 0, where -1 stood
    // for no selection before.
    EXPECT_EQ(GetGameState()->selectedVillager, 0);
}

TEST_F(IslandEventsTest, AChoiceEventWithoutItsVillagerShowsNothing) {
    Member(0, 400); // the fungi need a child
    CIslandEventDialog dialog(GetIslandEventManager().GetEvent(15));
    // Without a fitting villager the dialog is still constructed but is not ready, so its user has
    // to ask IsReady before showing it.
    EXPECT_FALSE(dialog.IsReady());
}

TEST_F(IslandEventsTest, TheFungiNeverKillTheChild) {
    CVillager& child = Member(0, 100);
    child.physiology.health = 10;
    CIslandEvent* event = GetIslandEventManager().GetEvent(15);
    ASSERT_TRUE(event->CanHappen());
    event->ApplyChoice(0);
    // From health 10 the child must come out at exactly 3: weak and sick, but alive.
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
    // Each case starts from health 90, healing skill 80 and 99 tech points, so a 99 in the third
    // column means the points are untouched. Event 30 shows both directions: choice 0 adds 3000
    // and gives 3099, choice 1 leaves nothing.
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
             // Health falls by 15, from 90 to 75, and the villager is moved into a box with x from
             // 1624 to 1659 and y from 1365 to 1466.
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
             // The exact loss is random, so only its minimum of 10 is tested; the healing skill
             // must rise by exactly 10, from 80 to 90.
             return v.physiology.IsSick() && v.physiology.health <= 80 &&
                    v.skills.GetSkill(eSkillHealing) == 90;
         }},
        {44, 1, 0, [](const CVillager& v) { return v.physiology.health == 90; }},
        {49, 0, 99, [](const CVillager& v) { return v.GetX() == 972 && GetTechLevel(1) == 2; }},
        {47, 1, 99, [](const CVillager& v) { return v.skills.GetSkill(eSkillParenting) == 0; }},
        {48, 1, 99,
         [](const CVillager& v) {
             // Healing goes up by 15 from the 80 set below.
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
        // Slot 1 gets the same skill as slot 0, since either adult may be picked for event 48.
        // Slots can be written to even when nobody lives in them.
        GetVillagerManager().GetVillager(1)->skills.SetSkill(eSkillHealing, 80);
        CIslandEvent* event = GetIslandEventManager().GetEvent(c.index);
        ASSERT_NE(event, nullptr) << c.index;
        // Has to run before ApplyChoice, because this is where the event picks its villager.
        ASSERT_TRUE(event->CanHappen()) << c.index;
        event->ApplyChoice(c.choice);
        EXPECT_EQ(GetTechPoints().points, c.techAfter) << c.index;
        // Asks the event whom it picked; with two villagers present this need not be slot 0.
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
    // The result's text id shows which outcome was rolled. The limit on tries turns an outcome
    // that never comes up into a failure rather than an endless loop.
    while (event->CanHappen() && event->ResultTextId(0) != eEventTheSealedBoxResultA1 + 1)
        ASSERT_LT(++tries, 100);
    // No CanHappen may come between the loop and this call, or a new roll would replace the one
    // just found.
    event->ApplyChoice(0);
    EXPECT_FALSE(GetVillagerManager().IsSlotActive(0));
    // The selection is dropped together with the villager, so it does not point at a free slot.
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    EXPECT_EQ(GetVillagerManager().FindFirstBody(), -1); // no body is left
}

} // namespace

namespace {

// Adds clean weather and puzzles around each test, as events both read and change them. Teardown
// runs in the opposite order, with the tribe last.
class IslandEventEffectsTest : public IslandEventsTest {
protected:
    void SetUp() override {
        IslandEventsTest::SetUp();
        GetWeather().Reset();
        ResetAllPuzzles();
    }
    void TearDown() override {
        ResetAllPuzzles();
        GetWeather().Reset();
        IslandEventsTest::TearDown();
    }
    static CIslandEvent& Event(int32_t index) { return *GetIslandEventManager().GetEvent(index); }
    static bool IsCandidate(int32_t index) {
        const std::vector<int32_t> c = Candidates();
        return std::find(c.begin(), c.end(), index) != c.end();
    }
    // Puts the stream in the state that the pond events ask for: the state and blockage are set
    // directly, then the puzzle is advanced.
    static void RestorePond() {
        GetPuzzleStream().SetState(1);
        GetPuzzleStream().SetBlockage(0);
        AdvancePuzzle(ePuzzleStreamRestored);
    }
};

TEST_F(IslandEventEffectsTest, WeatherEventsSetTheSkyTheirTextsTellOf) {
    constexpr int32_t kCloudy = 1, kFoggy = 4;
    struct Case {
        int32_t index;
        int32_t wetness, forcedNext, typeNow; // -1: unchanged
    };
    // A -1 is compared with the value read just before the event, so each case also proves that
    // the rest of the weather was left alone.
    const Case cases[] = {
        {1, 100, -1, -1},
        {9, -1, kFoggy, -1},
        {10, -1, kFoggy, -1},
        {13, -1, kCloudy, kCloudy},
    };
    for (const Case& c : cases) {
        GetWeather().Reset();
        GetVillagerManager().Init();
        Member(0);
        const int32_t typeBefore = GetWeather().GetType();
        const int32_t wetBefore = GetWeather().GetWetness();
        const int32_t forcedBefore = GetWeather().GetForcedNext();
        CIslandEvent& event = Event(c.index);
        // The two kinds of event are driven differently: one with a choice needs CanHappen to pick
        // its villager, a plain one needs Prepare before Apply.
        if (event.HasChoice()) {
            ASSERT_TRUE(event.CanHappen());
            event.ApplyChoice(0);
        } else {
            event.Prepare();
            event.Apply();
        }
        EXPECT_EQ(GetWeather().GetWetness(), c.wetness < 0 ? wetBefore : c.wetness) << c.index;
        EXPECT_EQ(GetWeather().GetForcedNext(), c.forcedNext < 0 ? forcedBefore : c.forcedNext)
            << c.index;
        EXPECT_EQ(GetWeather().GetType(), c.typeNow < 0 ? typeBefore : c.typeNow) << c.index;
    }
}

TEST_F(IslandEventEffectsTest, TheAbandonedInfantsMakeAtMostSixPregnancies) {
    // Three huts, so that the tribe may grow past ten.
    struct HutsBuilt : CProgressionServices {
        // Answers true for every puzzle, not only for the huts.
        bool IsPuzzleComplete(int32_t) override { return true; }
    } huts;
    SetProgressionServices(&huts);
    // Eight women of 360 minutes or more, two of them sick: six become pregnant, one baby each.
    for (int32_t slot = 0; slot < 8; ++slot) {
        CVillager& w = Member(slot, 400);
        w.identity.gender = 1;
        // Slots 6 and 7 are the sick ones; slots 0 to 5 can conceive.
        w.physiology.sick = slot >= 6 ? 1 : 0;
    }
    Member(8, 300).identity.gender = 1; // too young to conceive, old enough to be picked
    ASSERT_TRUE(IsCandidate(28));
    Event(28).Apply();
    int32_t pregnant = 0;
    for (int32_t slot = 0; slot < 9; ++slot) {
        const CVillager& w = *GetVillagerManager().GetVillager(slot);
        if (!w.physiology.IsPregnant()) continue;
        ++pregnant;
        EXPECT_EQ(w.physiology.GetBabyCount(), 1) << slot;
        EXPECT_NE(slot, 8);
    }
    // Nine women, less two who are sick and one who is too young, leave six.
    EXPECT_EQ(pregnant, 6);
    // The huts object lives on this function's stack, so the services must stop pointing at it
    // before the function returns.
    SetProgressionServices(nullptr);
}

TEST_F(IslandEventEffectsTest, WaspsStingHardEnoughToKillAndBringTheBees) {
    constexpr int32_t kTribe = 60;
    // Health 15 lies inside the range of a sting: a loss of 10 to 14 leaves 5 to 1, and a loss of
    // 15 to 19 kills. One tribe therefore shows both outcomes.
    for (int32_t slot = 0; slot < kTribe; ++slot)
        Member(slot).physiology.health = 15;
    Event(21).Apply();
    int32_t fled = 0, stung = 0, dead = 0;
    for (int32_t slot = 0; slot < kTribe; ++slot) {
        const CVillager& v = *GetVillagerManager().GetVillager(slot);
        if (v.behaviorId == eBehaviorRunningFromWasps) ++fled;
        // Unchanged health means the villager was not stung; whether they fled has been counted
        // already, as the two are separate.
        if (v.physiology.health == 15) continue;
        ++stung;
        if (v.physiology.IsDead()) {
            ++dead;
            EXPECT_EQ(v.physiology.causeOfDeath, 0) << slot;
        } else {
            EXPECT_LE(v.physiology.health, 15 - 10) << "a sting takes 10 to 19";
        }
    }
    // The event rolls for each villager, so the bounds are wide: more than half must run, but not
    // all sixty.
    EXPECT_GT(fled, kTribe / 2);
    EXPECT_LT(fled, kTribe);
    EXPECT_GT(stung, 0);
    EXPECT_LT(stung, kTribe);
    EXPECT_GT(dead, 0);
    EXPECT_TRUE(IsTimedStateActive(eTimedStateBees));
}

TEST_F(IslandEventEffectsTest, TheTreesMalaiseInjuresAFewAndSickensSome) {
    constexpr int32_t kTribe = 100;
    for (int32_t slot = 0; slot < kTribe; ++slot)
        Member(slot);
    Event(26).Apply();
    int32_t injured = 0, sick = 0;
    for (int32_t slot = 0; slot < kTribe; ++slot) {
        const CVillager& v = *GetVillagerManager().GetVillager(slot);
        // Counted before the health test below, since a villager can fall sick without being
        // injured.
        if (v.physiology.IsSick()) ++sick;
        if (v.physiology.health == 90) continue;
        ++injured;
        // An injury takes 5 to 14 from the starting 90, leaving 76 to 85.
        EXPECT_GE(v.physiology.health, 90 - 14) << slot;
        EXPECT_LE(v.physiology.health, 90 - 5) << slot;
    }
    EXPECT_GT(injured, 0);
    EXPECT_LT(injured, 30);
    EXPECT_GT(sick, 5);
    EXPECT_LT(sick, 40);
}

TEST_F(IslandEventEffectsTest, TheScreamingBabyNeedsAHealthyPregnantWoman) {
    struct Case {
        int32_t gender, age;
        bool pregnant, sick, eligible;
    };
    // Only the first case passes. The others each miss one condition: healthy, pregnant, female
    // or, with age 200 against 400, old enough.
    const Case cases[] = {
        {1, 400, true, false, true},   {1, 400, true, true, false},  {1, 400, false, false, false},
        {0, 400, false, false, false}, {1, 200, true, false, false},
    };
    for (const Case& c : cases) {
        GetVillagerManager().Init();
        CVillager& v = Member(0, c.age);
        v.identity.gender = c.gender;
        // A start time other than zero is what makes a villager pregnant.
        v.physiology.pregnancyStart = c.pregnant ? 1 : 0;
        v.physiology.sick = c.sick ? 1 : 0;
        EXPECT_EQ(IsCandidate(34), c.eligible) << c.gender << " " << c.age << " " << c.sick;
    }
    GetVillagerManager().Init();
    CVillager& mother = Member(0);
    mother.identity.gender = 1;
    mother.physiology.pregnancyStart = 1;
    ASSERT_TRUE(Event(34).CanHappen());
    Event(34).ApplyChoice(0);
    EXPECT_TRUE(mother.Dislikes(43) && mother.Likes(47));
    // Applied to the same woman without another CanHappen: the event keeps the villager it picked.
    Event(34).ApplyChoice(1);
    EXPECT_TRUE(mother.Likes(40));
    EXPECT_EQ(mother.physiology.health, 100);
}

TEST_F(IslandEventEffectsTest, TheLarvaeTakeABarOfSoapIfThereIsOne) {
    Member(0);
    EXPECT_FALSE(IsCandidate(32)) << "no soap, no stream";
    PuzzleVillagerAction(ePuzzleSoapInvented, Member(1), 0); // three bars
    EXPECT_FALSE(IsCandidate(32)) << "no stream";
    RestorePond();
    ASSERT_TRUE(IsCandidate(32));
    struct Case {
        int32_t bars, choice;
        int32_t barsAfter, techAfter;
    };
    // Choice 0 uses one bar, 3 to 2, and with none in store the count stays at 0. Choice 1 leaves
    // the soap alone and adds 500 points to the 99.
    for (const Case& c : {Case{3, 0, 2, 99}, Case{0, 0, 0, 99}, Case{3, 1, 3, 599}}) {
        // Using up the whole stock first gives every case a known start; a single action then
        // makes the three bars again.
        GetPuzzleSoap().UseSoap(GetPuzzleSoap().GetBars());
        if (c.bars) PuzzleVillagerAction(ePuzzleSoapInvented, Member(1), 0);
        // Forty villagers are made healthy again before each case, so any sickness counted below
        // comes from this choice.
        for (int32_t slot = 2; slot < 42; ++slot)
            Member(slot).physiology.sick = 0;
        GetTechPoints().points = 99;
        // Holds for the case without soap too: the restored stream is required, a bar is not.
        ASSERT_TRUE(Event(32).CanHappen());
        Event(32).ApplyChoice(c.choice);
        EXPECT_EQ(GetPuzzleSoap().GetBars(), c.barsAfter) << c.bars << " " << c.choice;
        EXPECT_EQ(GetTechPoints().points, c.techAfter);
        int32_t sick = 0;
        for (int32_t slot = 2; slot < 42; ++slot)
            sick += GetVillagerManager().GetVillager(slot)->physiology.IsSick() ? 1 : 0;
        // Choice 0 makes some of the forty sick with or without soap, choice 1 none. How many is
        // random, so only the presence of sickness is tested.
        if (c.choice == 0) {
            EXPECT_GT(sick, 0) << c.bars;
        } else {
            EXPECT_EQ(sick, 0);
        }
    }
}

} // namespace
