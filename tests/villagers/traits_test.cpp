// The traits: age thresholds, skills and their trophies, health, names and the random identity.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/text_manager.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "villager_fixture.h"
#include "villagers/villager_traits.h"

namespace {

using villagertest::VillagerTest;

// Pins the numeric rules of a villager's traits by setting fields directly, calling one operation
// and comparing the result with a table or with replayed random draws. VillagerTest supplies what
// the tests share: technology levels, which move the elderly age, the recorded trophy progress and
// the seeded random stream. The tests sit on boundaries, such as the last age before a change and
// the first one after it.
TEST_F(VillagerTest, AgeThresholds) {
    struct Case {
        int32_t age, medicine;
        bool child, tooYoung, partner, elderly, oldLook;
    };
    // Rows come in pairs around each change: 279/280, 359/360, 999/1000 and so on. The elderly age
    // moves with Medicine, from 1000 at level 1 to 1160 at level 2 and 1320 at level 3. Partner
    // age does not follow it: at 1099 with Medicine 2 a villager is not elderly, yet no longer
    // young enough.
    const Case cases[] = {
        {0, 1, true, true, true, false, false},      {279, 1, true, true, true, false, false},
        {280, 1, false, true, true, false, false},   {359, 1, false, true, true, false, false},
        {360, 1, false, false, true, false, false},  {999, 1, false, false, true, false, false},
        {1000, 1, false, false, false, true, false}, {1099, 2, false, false, false, false, false},
        {1100, 2, false, false, false, false, true}, {1159, 2, false, false, false, false, true},
        {1160, 2, false, false, false, true, true},  {1319, 3, false, false, false, false, true},
        {1320, 3, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        GetTechLevels().Reset();
        // Reset leaves the level at 1, so a row with Medicine 3 needs two raises.
        for (int i = 1; i < c.medicine; ++i)
            GetTechLevels().Raise(eTechMedicine);
        VillagerIdentity id;
        id.age = c.age;
        EXPECT_EQ(id.IsChild(), c.child) << c.age;
        EXPECT_EQ(id.IsTooYoung(), c.tooYoung) << c.age;
        EXPECT_EQ(id.IsAdult(), !c.tooYoung) << c.age;
        EXPECT_EQ(id.IsYoungEnoughForPartner(), c.partner) << c.age;
        EXPECT_EQ(id.IsElderly(), c.elderly) << c.age << " at Medicine " << c.medicine;
        EXPECT_EQ(id.IsOldLooking(), c.oldLook) << c.age;
    }
}

TEST_F(VillagerTest, MasteryTrophyCountsEachCrossingOf88) {
    VillagerSkills skills;
    // Written straight into the array, so the starting value counts no crossing; 87.5 and 0.5 are
    // exact in a float, and the sum lands on 88 itself.
    skills.skill[eSkillHealing] = 87.5f;
    skills.AddSkill(eSkillHealing, 0.5f); // 88.0: mastered
    skills.AddSkill(eSkillHealing, 5.0f); // already mastered: nothing
    EXPECT_EQ(progression_.progress[eAchievementMasterMedicine], 1);
    // The value goes 88, 93, 83, then 103 cut to 100, so the second upward crossing counts again.
    skills.AddSkillInt(eSkillHealing, -10); // below 88 again
    skills.AddSkillInt(eSkillHealing, 20);  // clamped to 100, a new crossing
    EXPECT_EQ(progression_.progress[eAchievementMasterMedicine], 2);
    EXPECT_EQ(skills.skill[eSkillHealing], 100.0f);
    // count() looks for an entry without creating one, as operator[] on a map would.
    EXPECT_EQ(progression_.progress.count(eAchievementJackTrades), 0u);

    // The fifth mastered skill counts its own trophy and the three all-skills trophies.
    for (int32_t i : {eSkillFarming, eSkillParenting, eSkillResearch})
        skills.SetSkill(i, 90);
    // Healing at 100 and three skills at 90 make four mastered; the step from 87 to 88 brings the
    // fifth.
    skills.SetSkill(eSkillBuilding, 87);
    skills.AddSkill(eSkillBuilding, 1.0f);
    EXPECT_EQ(progression_.progress[eAchievementMasterConstruction], 1);
    for (int32_t id :
         {eAchievementJackTrades, eAchievementSkilledWorkers, eAchievementTribeGeniuses})
        EXPECT_EQ(progression_.progress[id], 1) << id;
    EXPECT_EQ(progression_.progress.count(eAchievementMasterFarming), 0u) << "set, not added";

    skills.AddSkill(eSkillFarming, -500.0f);
    EXPECT_EQ(skills.skill[eSkillFarming], 0.0f);
}

TEST_F(VillagerTest, BestSkillKeepsATruncatedRunningBest) {
    struct Case {
        float skills[5];
        int32_t best, value;
    };
    // Each skill is compared with the whole part of the best so far: 50.3 is kept as 50, so 50.2
    // wins, while 49.9 does not. Below 1 the kept best stays 0, so each later non-zero skill takes
    // over.
    const Case cases[] = {
        {{5.5f, 5.2f, 0, 0, 0}, 1, 5},         // 5.2 beats the whole part of 5.5
        {{5.5f, 5.0f, 0, 0, 0}, 0, 5},         // 5.0 is not above 5
        {{0, 0, 0, 0, 0}, -1, 0},              // all zero
        {{0.3f, 0.9f, 0.2f, 0, 0}, 2, 0},      // below 1: the last non-zero
        {{50.3f, 10, 50.2f, 3, 49.9f}, 2, 50}, // a later 50.2 replaces 50.3
    };
    for (const Case& c : cases) {
        VillagerSkills skills;
        std::memcpy(skills.skill, c.skills, sizeof(c.skills));
        // No row expects -7, so a call that leaves the value unwritten fails, even in the all-zero
        // row.
        int32_t value = -7;
        EXPECT_EQ(skills.GetBestSkill(&value), c.best) << c.skills[0];
        EXPECT_EQ(value, c.value) << c.skills[0];
    }
}

TEST_F(VillagerTest, HealthStaysWithin0To100WithTheCause) {
    VillagerPhysiology body;
    body.Init(0);
    EXPECT_EQ(body.health, 90) << "a new villager starts at 90";
    // 3 - 5 would be -2; health stops at 0 and keeps the cause passed in.
    body.SetHealth(3, eAlive);
    body.AddHealth(-5, eDeathStarvation);
    EXPECT_EQ(body.health, 0);
    EXPECT_EQ(body.causeOfDeath, eDeathStarvation);
    EXPECT_TRUE(body.IsDead());
    // With health above 0 the stored cause is eAlive, whatever cause the caller passes.
    body.SetHealth(150, eDeathOldAge);
    EXPECT_EQ(body.health, 100);
    EXPECT_EQ(body.causeOfDeath, eAlive);
    // 100 + INT32_MAX does not fit in 32 bits, so the limit must hold without the sum wrapping
    // round to a negative value.
    body.AddHealth(INT32_MAX, eDeathOldAge);
    EXPECT_EQ(body.health, 100);
    body.AddHealth(INT32_MIN, eDeathDisease);
    EXPECT_EQ(body.health, 0);
}

TEST_F(VillagerTest, NameListsAndTheirEnds) {
    char name[kFirstNameSize];
    EXPECT_STREQ(GetListName(1, 0, name, sizeof(name)), "Aipi");
    EXPECT_STREQ(GetListName(1, 184, name, sizeof(name)), "Zucca");
    EXPECT_STREQ(GetListName(0, 0, name, sizeof(name)), "Ago");
    EXPECT_STREQ(GetListName(0, 184, name, sizeof(name)), "Yapili");
    EXPECT_STREQ(GetListName(0, 1, name, sizeof(name)), "Aito");
    // Each list has 185 names, 0 to 184; an index outside gives an empty string.
    for (int32_t bad : {-1, 185, INT32_MAX})
        EXPECT_STREQ(GetListName(1, bad, name, sizeof(name)), "") << bad;

    // Indexes 1..183 only: the lists' first and last names never come up.
    for (uint32_t seed = 0; seed < 4000; ++seed) {
        SeedRandom(seed);
        VillagerIdentity id;
        id.gender = static_cast<int32_t>(seed % 2);
        // With -1 the family is drawn, here from 1 to 50; a given family, such as 17 below, is
        // kept.
        PickRandomName(id, -1);
        ASSERT_GE(id.firstNameIndex, 1);
        ASSERT_LE(id.firstNameIndex, 183);
        ASSERT_GE(id.familyIndex, 1);
        ASSERT_LE(id.familyIndex, 50);
        const std::string n = id.firstName;
        ASSERT_TRUE(n != "Aipi" && n != "Zucca" && n != "Ago" && n != "Yapili") << n;
    }
    VillagerIdentity kept;
    PickRandomName(kept, 17);
    EXPECT_EQ(kept.familyIndex, 17);
}

TEST_F(VillagerTest, RandomIdentityDrawsGenderNamesOutfitThenHeadLook) {
    // A seed whose fourth and fifth draws differ modulo 30, so the order shows.
    uint32_t seed = 3;
    // RawDraws seeds the stream again after reading, so RandomIdentity meets these same values.
    std::vector<int> raw = RawDraws(seed, 6);
    while (raw[3] % 30 == raw[4] % 30)
        raw = RawDraws(++seed, 6);
    VillagerIdentity id;
    // Age, baby skill and father's name get non-default values first, so the checks below prove
    // that they are reset.
    id.age = 500;
    id.babySkillIndex = 3;
    std::strcpy(id.fatherName, "Ago");
    id.RandomIdentity();
    EXPECT_EQ(id.gender, raw[0] % 100 >= 50 ? 1 : 0);
    EXPECT_EQ(id.firstNameIndex, raw[1] % 99 + 1);
    EXPECT_EQ(id.familyIndex, raw[2] % 99 + 1);
    EXPECT_EQ(id.outfit, raw[3] % 30);
    EXPECT_EQ(id.headLook, raw[4] % 30);
    EXPECT_EQ(id.age, 0);
    EXPECT_EQ(id.babySkillIndex, -1);
    EXPECT_STREQ(id.fatherName, "");
    EXPECT_EQ(RandomDraw(), raw[5]) << "five draws, no more";
}

TEST_F(VillagerTest, LikesTextJoinsTheTopicNames) {
    VillagerLikes likes;
    EXPECT_STREQ(LikesText(likes), "");
    likes.Add(1);
    likes.Add(80); // drawable, but without a name
    likes.Add(2);
    const std::string list = GetText(eSayLikesList);
    // Item n is the text after the nth comma, counting from 0: in "a,b,c" item 1 is "b". The list
    // needs at least n commas.
    auto item = [&](int n) {
        size_t at = 0;
        for (int i = 0; i < n; ++i)
            at = list.find(',', at) + 1;
        return list.substr(at, list.find(',', at) - at);
    };
    EXPECT_EQ(std::string(LikesText(likes)), item(1) + "," + item(2));
    // Three likes fill the list, and topic 80 takes a place although the text leaves it out;
    // removing it makes room for 5.
    EXPECT_FALSE(likes.Add(5)) << "full";
    EXPECT_FALSE(likes.Add(1)) << "present";
    EXPECT_TRUE(likes.Remove(80));
    EXPECT_TRUE(likes.Add(5));
}

} // namespace
