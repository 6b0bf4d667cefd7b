// The tutorial's crew check: at least one man, one woman and one child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mwk_random.h"
#include "game/game_state.h"

namespace {

// A crew written as letters: m man, w woman, p pregnant woman, c child.
class FakeCrew : public CTutorialCrew {
public:
    explicit FakeCrew(const std::string& members) : slots_(kSlotCount, '.') {
        for (size_t i = 0; i < members.size(); ++i)
            slots_[i] = members[i];
    }
    bool IsActive(int slot) override { return slots_[slot] != '.'; }
    bool IsChild(int slot) override { return slots_[slot] == 'c'; }
    bool IsPregnant(int slot) override { return slots_[slot] == 'p'; }
    bool IsMale(int slot) override { return slots_[slot] == 'm'; }
    void Leave(int slot) override { slots_[slot] = '.'; }
    void Spawn(int skillIndex, int skillValue, int gender, int age) override {
        // Into the first free slot, as the villager manager spawns.
        size_t slot = slots_.find('.');
        slots_[slot] = age < 280 ? 'c' : gender == 0 ? 'm' : 'w';
        spawns.push_back({skillIndex, skillValue, gender, age});
    }
    std::string Members() const { return slots_.substr(0, slots_.find_last_not_of('.') + 1); }

    struct Spawned {
        int skillIndex, skillValue, gender, age;
    };
    std::vector<Spawned> spawns;

private:
    std::string slots_;
};

std::string Fixed(const std::string& crew) {
    FakeCrew fake(crew);
    if (TutorialCrewNeedsChange(fake)) ChangeTutorialCrew(fake);
    return fake.Members();
}

TEST(TutorialCrewTest, CrewsAreCompletedAsTheWalkReachesThem) {
    SeedRandom(3);
    struct Case {
        const char* crew;
        const char* after;
    } cases[] = {
        {"mmmmm", "cwmmm"}, // a man becomes a child, the next man a woman
        {"cwmmm", "cwmmm"}, // already complete: nobody changes
        {"wwwww", "cmwww"}, // a woman becomes a child, the next a man
        {"ccccc", "wmccc"}, // children leave for a woman, then a man
        {"ppmmm", "cpmmm"}, // a pregnant woman makes way for a child; the last one stays
        {"pmmmm", "pcmmm"}, // the only pregnant woman stays; a man becomes a child
        {"cm", "cm"},       // nobody can leave without emptying a group
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fixed(c.crew), c.after) << c.crew;
}

TEST(TutorialCrewTest, ReplacementsDrawAgeThenSkillThenGender) {
    FakeCrew crew("mmmmm");
    SeedRandom(99);
    ChangeTutorialCrew(crew);
    ASSERT_EQ(crew.spawns.size(), 2u);
    const int nextDraw = RandomDraw();

    SeedRandom(99);
    int childAge = 120 + Random(140);
    int childGender = Random(2); // a child never has a skill (younger than 460 minutes)
    int womanAge = 280 + Random(280);
    int skillIndex = -1, skillValue = 0;
    if (womanAge > 460) {
        skillIndex = Random(5);
        skillValue = Random(womanAge / 20);
    }
    EXPECT_EQ(crew.spawns[0].age, childAge);
    EXPECT_EQ(crew.spawns[0].gender, childGender);
    EXPECT_EQ(crew.spawns[0].skillIndex, -1);
    EXPECT_EQ(crew.spawns[1].age, womanAge);
    EXPECT_EQ(crew.spawns[1].gender, 1);
    EXPECT_EQ(crew.spawns[1].skillIndex, skillIndex);
    EXPECT_EQ(crew.spawns[1].skillValue, skillValue);
    EXPECT_EQ(RandomDraw(), nextDraw); // and no other draw
}

TEST(TutorialCrewTest, OldReplacementsGetASkill) {
    // Find a seed whose adult replacement is older than 460 minutes.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        FakeCrew crew("ccccc");
        SeedRandom(seed);
        ChangeTutorialCrew(crew);
        for (const auto& s : crew.spawns) {
            if (s.age > 460) {
                EXPECT_GE(s.skillIndex, 0);
                EXPECT_LT(s.skillIndex, 5);
                EXPECT_LT(s.skillValue, s.age / 20);
                return;
            }
            EXPECT_EQ(s.skillIndex, -1);
            EXPECT_EQ(s.skillValue, 0);
        }
    }
    FAIL() << "no replacement older than 460 minutes";
}

} // namespace
