// A burial takes its record from the villager itself (name, age, looks, best skill, the flags,
// the cause of death), after the bury action has freed its slot; and the game's burier check
// on the manager's slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/mwk_random.h"
#include "game/text_manager.h"
#include "ids/item_ids.h"
#include "villager_fixture.h"
#include "villagers/memorials.h"

namespace {

using villagertest::VillagerTest;

// The memorial list is one shared object that outlives a test, so it is emptied both before and
// after, burial notes included.
class MemorialAdapterTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        list().ClearMemorials();
        // The order matters: with no check set nobody counts as carrying a body, so the update
        // that follows drops whatever burial notes are left. Clearing the records does not stand
        // in for this.
        list().SetBurierCheck(nullptr);
        list().UpdateBurials();
    }
    void TearDown() override {
        list().ClearMemorials();
        list().SetBurierCheck(nullptr);
        list().UpdateBurials();
        // Texts loaded for the eulogies are released, so that a later test reads its own and not
        // these.
        FreeTextManager();
        VillagerTest::TearDown();
    }
    static CMemorialList& list() { return GetMemorialList(); }
};

// Builds each villager in its own slot, kills it, frees the slot and buries it, then compares the
// stored record with values worked out by hand.
TEST_F(MemorialAdapterTest, TheRecordIsReadFromTheVillager) {
    // What is put on the villager. Age, looks and cause must reach the record unchanged, so they
    // are compared with these values directly.
    struct Dead {
        const char* name;
        int32_t age, gender, headLook, outfit, cause;
        float skills[kSkillCount];
    };
    // What the record has to work out for itself: the shortened name, the best skill and the three
    // flags.
    struct Stored {
        const char* name;
        int32_t bestSkill, bestValue;
        uint8_t allMastered, wasChild, male;
    };
    // The best value is kept as a whole number while the skills are scanned in order. With 5.5
    // then 5.2, the 5.5 is kept as 5, and 5.2 beats it, so parenting wins with 5. With 88 four
    // times over, a later equal value does not beat the first, so farming stays, and 87.9 is short
    // of the 88 needed for mastery.
    struct Case {
        const char* what;
        Dead v;
        Stored r;
    } cases[] = {
        {"a grown man, parenting best",
         {"Keoni", 700, 0, 5, 12, eDeathOldAge, {10.7f, 40.9f, 3, 0, 0}},
         {"Keoni", eSkillParenting, 40, 0, 0, 1}},
        {"a girl of 279, no skill",
         {"Lani", 279, 1, 29, 0, eDeathDisease, {0, 0, 0, 0, 0}},
         {"Lani", eSkillNone, 0, 0, 1, 0}},
        {"a woman of 280 is no child",
         {"Mele", 280, 1, 0, 29, eDeathStarvation, {0, 0, 0, 0, 1.0f}},
         {"Mele", eSkillBuilding, 1, 0, 0, 0}},
        {"all five mastered",
         {"Kalani", 1400, 0, 17, 3, eDeathWorkAccident, {88, 90, 95.5f, 100, 88.5f}},
         {"Kalani", eSkillResearch, 100, 1, 0, 1}},
        {"a truncated running best: 5.2 after 5.5",
         {"Pua", 500, 1, 8, 8, eDeathDisease, {5.5f, 5.2f, 0, 0, 0}},
         {"Pua", eSkillParenting, 5, 0, 0, 0}},
        {"four mastered are not all",
         {"Noe", 900, 0, 1, 2, eDeathOldAge, {88, 88, 88, 88, 87.9f}},
         {"Noe", eSkillFarming, 88, 0, 0, 1}},
        {"a 27-character name keeps 24",
         {"Abcdefghijklmnopqrstuvwxyz0", 600, 0, 4, 4, eDeathDisease, {0, 0, 50, 0, 0}},
         {"Abcdefghijklmnopqrstuvwx", eSkillHealing, 50, 0, 0, 1}},
    };
    // No member has to stand in this slot, since adding a memorial only notes the burier and no
    // update asks about it during this test.
    constexpr int32_t kBurier = 9;
    int32_t index = 0;
    for (const Case& c : cases) {
        CVillager& v = Member(40 + index, 1000, 1000, c.v.age);
        std::strcpy(v.identity.firstName, c.v.name);
        v.identity.gender = c.v.gender;
        v.identity.headLook = c.v.headLook;
        v.identity.outfit = c.v.outfit;
        for (int32_t s = 0; s < kSkillCount; ++s)
            v.skills.skill[s] = c.v.skills[s];
        v.physiology.SetHealth(0, c.v.cause);
        v.SetActive(false); // the bury action frees the slot first

        // The eulogy follows the same draw the list makes.
        SeedRandom(30 + index);
        const char* text =
            GetText(CMemorialList::ChooseEulogy(c.v.age, c.r.allMastered != 0, c.r.bestSkill));
        // A record keeps 32 characters of the eulogy, so the prediction is cut to the same length.
        // A missing text counts as an empty one.
        const std::string eulogy = std::string(text ? text : "").substr(0, 32);
        SeedRandom(30 + index);
        // The slot is already free here, so the record depends on the villager's fields surviving
        // SetActive(false) until this call.
        ASSERT_TRUE(list().AddMemorial(v, kBurier)) << c.what;
        const MemorialRecord* m = list().GetMemorial(index);
        ASSERT_NE(m, nullptr) << c.what;
        EXPECT_STREQ(m->name, c.r.name) << c.what;
        EXPECT_EQ(m->ageAtDeath, c.v.age) << c.what;
        EXPECT_EQ(m->headLook, c.v.headLook) << c.what;
        EXPECT_EQ(m->outfit, c.v.outfit) << c.what;
        EXPECT_EQ(m->bestSkill, c.r.bestSkill) << c.what;
        EXPECT_EQ(m->bestSkillValue, c.r.bestValue) << c.what;
        EXPECT_EQ(m->allMastered, c.r.allMastered) << c.what;
        EXPECT_EQ(m->wasChild, c.r.wasChild) << c.what;
        EXPECT_EQ(m->male, c.r.male) << c.what;
        EXPECT_EQ(m->causeOfDeath, c.v.cause) << c.what;
        EXPECT_EQ(m->eulogy, eulogy) << c.what;
        ++index;
    }
    EXPECT_EQ(list().CountMemorials(), index);
    // One note is held for each burial, all for the same burier, because UpdateBurials() has not
    // run since they were added.
    EXPECT_EQ(list().GetBurialsInProgress(), index);
}

TEST_F(MemorialAdapterTest, TheBurierCarriesTheBodyWhileALivingMemberHoldsIt) {
    // The states of slot 3 to try. All but eOtherItem have the body in hand, so in those it is the
    // villager's state alone that decides.
    enum Shape { eCarrying, eOtherItem, eDead, eVisitor, eFree };
    struct Case {
        const char* what;
        Shape shape;
        bool carries;
    } cases[] = {
        {"a living member holding the body", eCarrying, true},
        {"holding a rock", eOtherItem, false},
        {"dead with the body in hand", eDead, false},
        {"a visitor holding a body", eVisitor, false},
        {"a freed slot", eFree, false},
    };
    for (const Case& c : cases) {
        // The same slot is used for each case, so this call has to give a living member again
        // after the one before was killed, turned into a visitor or freed.
        CVillager& v = Member(3);
        v.heldItem = c.shape == eOtherItem ? eItemRock : eItemBody;
        if (c.shape == eDead) v.physiology.SetHealth(0, eDeathDisease);
        if (c.shape == eVisitor) v.MakeVisitor(90);
        if (c.shape == eFree) v.SetActive(false);
        EXPECT_EQ(CarriesBodyToGrave(3), c.carries) << c.what;
    }
    // Slot numbers just outside the range at either end are answered with false and not used as an
    // index.
    EXPECT_FALSE(CarriesBodyToGrave(-1));
    EXPECT_FALSE(CarriesBodyToGrave(kVillagerSlots));

    // The burial note lives while the burier carries the body, and goes when it is put down.
    list().SetBurierCheck(CarriesBodyToGrave);
    CVillager& burier = Member(3);
    burier.heldItem = eItemBody;
    CVillager& dead = Member(8);
    dead.physiology.SetHealth(0, eDeathOldAge);
    dead.SetActive(false);
    ASSERT_TRUE(list().AddMemorial(dead, 3));
    list().UpdateBurials();
    EXPECT_EQ(list().GetBurialsInProgress(), 1);
    // The burier stays alive and in its slot. Putting the body down is enough for the next update
    // to drop the note.
    burier.heldItem = kHeldNothing;
    list().UpdateBurials();
    EXPECT_EQ(list().GetBurialsInProgress(), 0);
}

} // namespace
