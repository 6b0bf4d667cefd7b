// What eating a stew does: the outcome's behaviour on the eater or its group, the healing's
// dependence on the tribe's food, the attachment's seconds and the selected eater's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/trophy_ids.h"
#include "progression/stew_effects.h"
#include "upkeep_fixture.h"

namespace {

constexpr int32_t kEater = 0;
constexpr int32_t kOtherAdult = 1;
constexpr int32_t kChild = 2;
constexpr int32_t kNone = 0;

// Feeds outcomes to villagers as anchored attachments of the shared stew-effects set, then reads
// back behaviours, expiry times, health and status text. Two adults of the same age and gender and
// one child are enough to tell effects on the eater from effects on a group.
class StewEffectsTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        for (int32_t slot : {kEater, kOtherAdult}) {
            CVillager& v = Member(slot, 400);
            // The gender decides the pronoun in the status texts, which is why the table below
            // expects "She".
            v.identity.gender = 1;
            v.identity.SetFirstName(slot == kEater ? "Amaru" : "Tesh");
            v.behaviorId = kNone;
        }
        Member(kChild, 100).behaviorId = kNone;
        GetStatusLine().ClearStatusText();
    }
    static CVillager& Slot(int32_t slot) { return *GetVillagerManager().GetVillager(slot); }
    // The outcome number is also the attachment's id within the set. False means the attachment
    // was refused, as happens while the same outcome is still attached.
    static bool Eat(int32_t slot, int32_t outcome) {
        return Slot(slot).AttachAnchored(&GetStewEffects(), outcome, 0, 0, 0);
    }
    // Returns the expiry of the first stew attachment found, or -1 if there is none, so it gives a
    // clear answer only when the villager carries a single outcome.
    static int32_t Expiry(int32_t slot) {
        const CVillager& v = Slot(slot);
        for (int32_t i = 0; i < v.attachmentCount; ++i)
            if (v.attachments[i].set == &GetStewEffects()) return v.attachments[i].expiry;
        return -1;
    }
};

TEST_F(StewEffectsTest, EachOutcomeStartsItsBehavioursAndSaysItsText) {
    struct Case {
        int32_t outcome;
        int32_t eater, otherAdult, child; // behaviour ids afterwards
        int32_t seconds;
        const char* text;
    };
    const int32_t spicy = eBehaviorDrinkingFromStream;
    // The three behaviour columns show who is affected: outcome 1 reaches both adults but not the
    // child, 3 and 4 reach everyone, and 7 gives hiccups to the child alone. Outcomes 8 and 9 stay
    // attached for 600 seconds, the others for 1.
    const Case cases[] = {
        {0, spicy, kNone, kNone, 1, "This stew is really spicy!"},
        {1, eBehaviorTastingStewHiccups, eBehaviorTastingStewHiccups, kNone, 1, "Yummy!"},
        {2, eBehaviorNatureCalling, kNone, kNone, 1, "She has got to go!"},
        {3, eBehaviorTastingStew, eBehaviorTastingStew, eBehaviorTastingStew, 1, "Yummy!"},
        {4, eBehaviorFeastingOnStew, eBehaviorFeastingOnStew, eBehaviorFeastingOnStew, 1,
         "It's a grand feast!"},
        {5, eBehaviorBurpingSoapBubbles, kNone, kNone, 1, ""},
        {6, eBehaviorHonoringTree, kNone, kNone, 1, "This smells like flowers!"},
        {7, kNone, kNone, eBehaviorHiccups, 1, "Oh no, hiccups!"},
        {8, kNone, kNone, kNone, 600, "She feels much healthier!"},
        {9, eBehaviorThrowingUpStew, kNone, kNone, 600, "I feel sick!"},
        {10, kNone, kNone, kNone, 1, ""},
        {11, kNone, kNone, kNone, 1, ""},
        {12, kNone, kNone, kNone, 1, "Too salty! It's disgusting."},
        {13, kNone, kNone, kNone, 1, "Nasty! It's bitter."},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the tribe so that behaviours, attachments and text from the previous
        // outcome cannot leak in. The framework also calls SetUp and TearDown around the whole
        // test, so both have to cope with being run repeatedly.
        SetUp();
        Slot(kEater).SetSelected(true);
        // Progress is read before eating and compared as a difference, so the check does not
        // depend on what earlier cases counted. Outcome 5 alone adds one.
        const int32_t soapy = GetAchievementTracker().GetRecord(eAchievementSoapyStew).progress;
        ASSERT_TRUE(Eat(kEater, c.outcome)) << c.outcome;
        EXPECT_EQ(Slot(kEater).behaviorId, c.eater) << c.outcome;
        EXPECT_EQ(Slot(kOtherAdult).behaviorId, c.otherAdult) << c.outcome;
        EXPECT_EQ(Slot(kChild).behaviorId, c.child) << c.outcome;
        EXPECT_EQ(Expiry(kEater), static_cast<int32_t>(Now()) + c.seconds) << c.outcome;
        EXPECT_EQ(std::string(GetStatusLine().GetStatusText()), c.text) << c.outcome;
        EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementSoapyStew).progress - soapy,
                  c.outcome == 5 ? 1 : 0);
        TearDown();
    }
}

TEST_F(StewEffectsTest, HealingDependsOnTheTribeHavingAHundredFood) {
    struct Case {
        int32_t food;
        int32_t low, high;
        const char* text;
    };
    // 100 and 99 sit on either side of the food threshold. The better-fed tribe heals 25 to 59
    // points, the other 5 to 14.
    const Case cases[] = {
        {100, 25, 59, "She feels much healthier!"},
        {99, 5, 14, "This stew works better when the tribe is eating well."},
    };
    for (const Case& c : cases) {
        // Both start values lie far outside any possible gain, so the first round replaces them.
        int32_t seen[2] = {1000, -1000};
        // The gain varies from round to round, and the exact minimum and maximum are expected
        // below, so many rounds are needed for both ends to turn up.
        for (int32_t round = 0; round < 400; ++round) {
            CVillager& v = Slot(kEater);
            // Outcome 8 stays attached for 600 seconds and the clock does not move here, so
            // without detaching it the second round would be refused.
            v.DetachAllAnchored();
            // Starting at 1 leaves room for the full gain, the largest giving 60, and makes the
            // subtraction below exact.
            v.physiology.health = 1;
            v.SetSelected(true);
            GetFood().food = c.food;
            ASSERT_TRUE(Eat(kEater, 8));
            const int32_t gain = v.GetHealth() - 1;
            seen[0] = std::min(seen[0], gain);
            seen[1] = std::max(seen[1], gain);
            EXPECT_EQ(GetFood().food, c.food); // the stew's food is not the tribe's
        }
        EXPECT_EQ(seen[0], c.low) << c.food;
        EXPECT_EQ(seen[1], c.high) << c.food;
        EXPECT_EQ(std::string(GetStatusLine().GetStatusText()), c.text);
    }
}

TEST_F(StewEffectsTest, AnUnselectedEaterShowsNothing) {
    // Another villager is selected on purpose: the text depends on the eater being selected, not
    // on there being a selection. The three outcomes used all have a text in the table above.
    Slot(kOtherAdult).SetSelected(true);
    for (int32_t outcome : {0, 8, 12})
        ASSERT_TRUE(Eat(kEater, outcome));
    EXPECT_STREQ(GetStatusLine().GetStatusText(), "");
}

TEST_F(StewEffectsTest, TheSameResultIsRefusedUntilItsAttachmentEnds) {
    ASSERT_TRUE(Eat(kEater, 8));
    EXPECT_FALSE(Eat(kEater, 8));
    EXPECT_TRUE(Eat(kEater, 12)); // another result is fine
    EXPECT_TRUE(Eat(kOtherAdult, 8));
    // The attachment lasts 600 seconds, so 599 is the last second at which it must still refuse.
    // The villager is updated after each clock step so that an expired attachment can be dropped
    // before the next try.
    Advance(599);
    Slot(kEater).UpdateVillager();
    EXPECT_FALSE(Eat(kEater, 8));
    Advance(1);
    Slot(kEater).UpdateVillager();
    EXPECT_TRUE(Eat(kEater, 8));
}

TEST_F(StewEffectsTest, AFreedSlotPassesNoRefusalToANewcomer) {
    ASSERT_TRUE(Eat(kEater, 8));
    // Attachments belong to the villager slot, which is reused by the next Member call. They have
    // to go when the slot is deactivated, or the newcomer would inherit a refusal for a stew it
    // never ate.
    Slot(kEater).SetActive(false);
    EXPECT_FALSE(Slot(kEater).IsAnchored(&GetStewEffects(), 8));
    Member(kEater);
    EXPECT_TRUE(Eat(kEater, 8));
}

} // namespace
