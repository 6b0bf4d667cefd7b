// The villager record: the order of the random draws of a newcomer and of a twin, geometry,
// conception, the sickness roll and what a freed or retaken slot must not keep.
#include <gtest/gtest.h>

#include <cstring>

#include "game/game_state.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "ids/job_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "villager_fixture.h"
#include "world/anchored_slots.h"

namespace {

using villagertest::VillagerTest;

// A seed from which the first four draws are all 25 or more modulo 100: no likes, no dislikes.
uint32_t SeedWithoutTopics(uint32_t from) {
    // Tries seeds upward with no upper limit. After a miss the && stops further draws, which does
    // no harm because each candidate reseeds. On a hit exactly four draws have been used up, so
    // the sequence must be started anew before the seed is put to use.
    for (uint32_t seed = from;; ++seed) {
        SeedRandom(seed);
        bool none = true;
        for (int i = 0; i < 4; ++i)
            none = none && RandomDraw() % 100 >= 25;
        if (none) return seed;
    }
}

// Each field is compared with the raw draw that should have produced it, so an added, dropped or
// moved draw shifts the later indexes and fails here. Draws 0 to 3 go to the topics and, with this
// seed, choose none.
TEST_F(VillagerTest, NewcomerDrawsInTheRecordsOrder) {
    const uint32_t seed = SeedWithoutTopics(10);
    // The eighteenth value only checks where the generator stands afterwards. InitNewVillager
    // follows without a reseed, so RawDraws has to leave the generator at the start of the same
    // sequence.
    const std::vector<int> r = RawDraws(seed, 18);
    CVillager& v = Slot(4);
    // The two -1 arguments leave gender and age to the draws, and feet at (0, 0) ask for a drawn
    // place.
    v.InitNewVillager(7, eSkillHealing, 40, -1, -1, "Aku", "Hina", 3, 10, 4, 20, 0, 0, false);

    EXPECT_EQ(v.likes.topic[0], -1);
    EXPECT_EQ(v.dislikes.topic[0], -1);
    // Draws 4..8: the identity (gender, two name indexes, outfit, head look).
    EXPECT_EQ(v.identity.gender, r[4] % 100 >= 50 ? 1 : 0);
    // Draw 9 decides between the parents' looks (draw 10 over 3) and a random one (over 30).
    const int32_t head = r[9] % 100 >= 5 ? (10 + 20) / 2 + r[10] % 3 - 1 : r[10] % 30;
    // The mean of 10 and 20 is 15, and draw 10 moves it by -1, 0 or 1, giving 14 to 16. In the
    // other case the same draw picks 0 to 29, so both cases use equally many draws and the later
    // indexes hold.
    EXPECT_EQ(v.identity.headLook, head);
    // Draws 5 to 8 leave no trace in the checked fields: outfit and first name come from draws 11
    // and 12.
    EXPECT_EQ(v.identity.outfit, r[11] % 29);
    EXPECT_EQ(v.identity.firstNameIndex, r[12] % 183 + 1);
    EXPECT_EQ(v.identity.familyIndex, 7) << "given, not drawn";
    char name[kFirstNameSize];
    EXPECT_STREQ(v.identity.firstName, GetListName(v.identity.gender, r[12] % 183 + 1, name, 28));
    EXPECT_EQ(v.actions.entries[0].type, eActionPosture);
    // Strictly above 50: 49 of the 100 remainders give 2, the other 51 give 0.
    EXPECT_EQ(v.actions.entries[0].argument[0], r[13] % 100 > 50 ? 2 : 0);
    EXPECT_EQ(v.actions.entries[0].endTime, 2u);
    EXPECT_EQ(v.identity.age, r[14] % 30);
    // The drawn place lies within x 1200 to 1277 and y 1100 to 1165.
    EXPECT_EQ(v.x, 1200 + r[15] % 78);
    EXPECT_EQ(v.y, 1100 + r[16] % 66);
    EXPECT_EQ(RandomDraw(), r[17]) << "seventeen draws";

    EXPECT_EQ(v.skills.GetSkill(eSkillHealing), 40);
    EXPECT_STREQ(v.identity.fatherName, "Aku");
    EXPECT_EQ(v.identity.motherHeadLook, 20);
    EXPECT_EQ(v.physiology.health, 90);
    EXPECT_EQ(v.physiology.assignedJob, eJobNeverAssigned);
    EXPECT_EQ(v.actions.entries[1].type, eActionNone) << "no feet given, no further postures";
    EXPECT_TRUE(v.IsActive());
}

// Gender, age and feet are given here, while the starting looks take two draws and the family
// index one. That moves the first name from draw 12 in the test above to 14, and the posture from
// 13 to 16.
TEST_F(VillagerTest, NewcomerWithStartingLooksAndAPlace) {
    const uint32_t seed = SeedWithoutTopics(200);
    const std::vector<int> r = RawDraws(seed, 17);
    CVillager& v = Slot(0);
    v.InitNewVillager(-1, -1, 0, 1, 100, nullptr, nullptr, 0, 0, 0, 0, 600, 700, true);

    // No parents' looks: draw 9 is taken and draw 10 is the random head look, then replaced.
    constexpr int32_t kOutfits[] = {10, 12, 15, 16, 18, 19, 22, 23, 29};
    constexpr int32_t kHeads[] = {1, 4, 8, 17, 18, 19, 26, 27, 28, 29};
    EXPECT_EQ(v.identity.gender, 1);
    // The moduli 9 and 10 are the lengths of the two tables, so a change to either table needs its
    // modulus changed too.
    EXPECT_EQ(v.identity.outfit, kOutfits[r[12] % 9]) << "outfit first";
    EXPECT_EQ(v.identity.headLook, kHeads[r[13] % 10]);
    EXPECT_EQ(v.identity.firstNameIndex, r[14] % 183 + 1);
    EXPECT_EQ(v.identity.familyIndex, r[15] % 50 + 1);
    EXPECT_EQ(v.actions.entries[0].argument[0], r[16] % 100 > 50 ? 2 : 0);
    EXPECT_EQ(v.identity.age, 100);
    // Feet given: no position draw, two pairs of postures of kind 0, caption "Nothing".
    const float s = 100.0f / 700.0f + 0.5f;
    // At age 100 the scale is about 0.643, so the offsets 12.86 and 35.36 are cut to 12 and 35 and
    // the corner lands on (588, 665). GetFeetPos must add the same cut offsets, or the feet would
    // not come back as (600, 700).
    EXPECT_EQ(v.x, 600 - static_cast<int32_t>(20.0f * s));
    EXPECT_EQ(v.y, 700 - static_cast<int32_t>(55.0f * s));
    EXPECT_EQ(v.GetFeetPos(), mwkPoint(600, 700));
    // The drawn posture lasts 2, then come the two pairs of 1 and 4.
    const uint32_t seconds[] = {2, 1, 4, 1, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v.actions.entries[i].type, eActionPosture) << i;
        EXPECT_EQ(v.actions.entries[i].endTime, seconds[i]) << i;
    }
    EXPECT_STREQ(v.caption, GetText(eSayNothing));
    // Null parent names end up as empty strings.
    EXPECT_STREQ(v.identity.fatherName, "");
}

TEST_F(VillagerTest, TwinTakesItsOwnNameAndDrawsAgainOnAClash) {
    CVillager& first = Member(0, 500, 500, 40);
    first.identity.gender = 1;
    first.identity.familyIndex = 12;
    first.skills.SetSkill(eSkillResearch, 33);
    first.skills.preferred = eSkillResearch;
    first.likes.Add(9);
    first.dislikes.Add(4);
    first.visitor = 0;

    for (bool clash : {false, true}) {
        // Both rounds use one seed, so the only difference between them is the repeated name draw.
        const uint32_t seed = 77;
        const std::vector<int> r = RawDraws(seed, 8);
        char drawn[kFirstNameSize];
        GetListName(1, r[2] % 183 + 1, drawn, sizeof(drawn));
        // The clash is staged by giving the sibling the very name that draw 2 is about to pick for
        // gender 1.
        std::strcpy(first.identity.firstName, clash ? drawn : "Nobody");
        SeedRandom(seed);

        CVillager& twin = Slot(1);
        twin.visitor = 1; // a faded visitor's slot
        twin.InitNewbornVillager(first);
        // A twin's place is drawn before its name, the reverse of a newcomer's order.
        EXPECT_EQ(twin.x, 1200 + r[0] % 78);
        EXPECT_EQ(twin.y, 1100 + r[1] % 66);
        const int n = clash ? 4 : 2; // the name's two draws, taken twice on a clash
        EXPECT_EQ(twin.identity.firstNameIndex, r[n] % 183 + 1) << clash;
        EXPECT_EQ(twin.identity.familyIndex, r[n + 1] % 50 + 1) << clash;
        EXPECT_EQ(twin.actions.entries[0].argument[0], r[n + 2] % 100 > 50 ? 2 : 0);
        // Five draws are used without a clash and seven with one, so the next value is r[5] or
        // r[7], the last of the eight.
        EXPECT_EQ(RandomDraw(), r[n + 3]) << clash;

        EXPECT_EQ(twin.identity.age, 40);
        EXPECT_EQ(twin.identity.gender, 1);
        EXPECT_EQ(twin.skills.GetSkill(eSkillResearch), 33);
        // Skill values, topics, age and gender are taken from the sibling, but the preferred skill
        // starts unset.
        EXPECT_EQ(twin.skills.preferred, -1);
        EXPECT_TRUE(twin.Likes(9));
        EXPECT_TRUE(twin.Dislikes(4));
        EXPECT_FALSE(twin.IsVisitor()) << "a twin in a visitor's old slot is a member";
        EXPECT_TRUE(twin.IsActive());
    }
}

TEST_F(VillagerTest, GeometryByAge) {
    CVillager& v = Member(0, 100, 200, 0);
    EXPECT_EQ(v.GetAgeScale(), 0.5f);
    EXPECT_EQ(v.GetSize(), mwkPoint(20, 32));
    // Half scale puts the feet at +10 and +27, the 27.5 being cut; full scale gives +20 and +55.
    EXPECT_EQ(v.GetFeetPos(), mwkPoint(110, 227));
    v.identity.age = 280;
    // The step matters: age / 700 + 0.5 would give only 0.9 at 280, yet the scale here is already
    // 1.0.
    EXPECT_EQ(v.GetAgeScale(), 1.0f);
    EXPECT_EQ(v.GetFeetPos(), mwkPoint(120, 255));
    // Setting the feet subtracts the same offsets: 50 - 20 = 30 and 60 - 55 = 5.
    v.SetFeetPos(50, 60);
    EXPECT_EQ(v.GetX(), 30);
    EXPECT_EQ(v.GetY(), 5);
}

// The call is made on the man, but everything about the pregnancy must be stored on the woman,
// including a copy of the father's name and looks.
TEST_F(VillagerTest, ConceptionStartsThePregnancyOfTheWoman) {
    CVillager& man = Member(0);
    CVillager& woman = Member(1);
    woman.identity.gender = 1;
    woman.physiology.processedMinutes = 555;
    man.identity.familyIndex = 9;
    std::strcpy(man.identity.firstName, "Motu");
    man.identity.headLook = 6;
    man.identity.outfit = 8;
    woman.skills.SetSkill(eSkillParenting, 60); // her best: parenting, which turns into farming
    man.skills.SetSkill(eSkillBuilding, 20);

    const std::vector<int> r = RawDraws(5, 2);
    man.ConceiveWith(woman, false);
    // One remainder in fifty takes the father's best skill. The seed is fixed, so a run sees one
    // of the two cases; the expectations below are written for both.
    const bool fathers = r[0] % 50 == 0;
    EXPECT_TRUE(woman.physiology.IsPregnant());
    EXPECT_EQ(woman.physiology.pregnancyStart, 555);
    EXPECT_EQ(woman.physiology.babyCount, 1) << "twins only at Medicine 3";
    EXPECT_EQ(woman.identity.babySkillIndex, fathers ? eSkillBuilding : eSkillFarming);
    // Only the father's case uses the second draw, for a value of 5 to 7.
    EXPECT_EQ(woman.identity.babySkillValue, fathers ? 5 + r[1] % 3 : 0);
    EXPECT_EQ(woman.skills.GetSkill(eSkillParenting), 65) << "at least 5 more";
    EXPECT_EQ(woman.identity.babyFatherFamilyIndex, 9);
    EXPECT_STREQ(woman.identity.babyFatherName, "Motu");
    EXPECT_EQ(woman.identity.babyFatherHeadLook, 6);
    EXPECT_EQ(woman.identity.babyFatherOutfit, 8);
    EXPECT_FALSE(man.physiology.IsPregnant());
    EXPECT_EQ(progression_.progress[eAchievementTinyBlessing], 1);
    EXPECT_EQ(GetStatistics().babies_made, 1);
}

TEST_F(VillagerTest, ConceptionWaitsForRoomAndHutsUnlessForced) {
    for (int i = 0; i < 10; ++i)
        Member(i);
    CVillager& woman = Slot(3);
    woman.identity.gender = 1;
    woman.physiology.processedMinutes = 400;
    // The refused call leaves no pregnancy behind, so the identical call can be repeated once the
    // hut is complete.
    woman.StartPregnancy(1, -1, 0, "Ago", 0, 0, false);
    EXPECT_FALSE(woman.physiology.IsPregnant()) << "ten villagers need a hut";
    progression_.complete.insert(ePuzzleHut1);
    woman.StartPregnancy(1, -1, 0, "Ago", 0, 0, false);
    EXPECT_TRUE(woman.physiology.IsPregnant());
    // The unborn child counts: ten villagers and one baby.
    EXPECT_EQ(Manager().CountPopulation(), 11);
}

TEST_F(VillagerTest, SicknessRoll) {
    CVillager& v = Member(0);
    GetGameState()->payload.difficulty = 1;
    v.physiology.SetSick(1);
    EXPECT_TRUE(v.RollSickness()) << "a sick villager stays sick";
    v.physiology.SetSick(0);

    // Medicine 1: a draw over 1440 at most 3.
    const uint32_t seed = 41;
    const std::vector<int> r = RawDraws(seed, 1);
    // Remainders 0 to 3 mean sick, 4 chances in 1440. At this difficulty the roll itself is the
    // first draw.
    EXPECT_EQ(v.RollSickness(), r[0] % 1440 <= 3);

    // Easy: half the rolls answer no before anything else, even for the sick.
    GetGameState()->payload.difficulty = 0;
    // A sick villager would otherwise answer yes each time, so every no counted below comes from
    // the halving. About 500 are expected, and the limits leave wide room.
    v.physiology.SetSick(1);
    int no = 0;
    for (int i = 0; i < 1000; ++i)
        if (!v.RollSickness()) ++no;
    EXPECT_GT(no, 400);
    EXPECT_LT(no, 600);
}

TEST_F(VillagerTest, FreeingASlotClearsWhatNamesIt) {
    CVillager& v = Member(7);
    v.MakeVisitor(99);
    GetGameState()->selectedVillager = 7;
    GetGameState()->pendingClothesVillager = 7;
    // Other state refers to villagers by slot number, so a reference left behind would point at
    // whoever takes slot 7 next.
    v.SetActive(false);
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
    EXPECT_EQ(GetGameState()->pendingClothesVillager, -1);
    EXPECT_FALSE(v.IsVisitor());
    EXPECT_EQ(v.visitorItem, 0);

    // Another slot's selection stays.
    Member(8);
    GetGameState()->selectedVillager = 8;
    // Slot 7 is already free. Freeing or resetting it again must clear only references to 7, not
    // the selection of 8.
    v.SetActive(false);
    Slot(7).ResetVillager();
    EXPECT_EQ(GetGameState()->selectedVillager, 8);
    Slot(8).ResetVillager();
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
}

// Stands in for a real set and counts the removals it is asked for, whatever the index.
class CountingSlots : public CAnchoredSlots {
public:
    void Remove(int32_t) override { ++removed; }
    int removed = 0;
};

TEST_F(VillagerTest, EveryWayOfFreeingOrTakingASlotDropsItsLeftovers) {
    // A visitor's slot with two effects riding on it, then freed or taken anew.
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers; only the twin's
        // case uses the sibling.
        void (*change)(CVillager& v, const CVillager& sibling);
        bool activeAfter;
    } cases[] = {
        {"freed", [](CVillager& v, const CVillager&) { v.SetActive(false); }, false},
        {"reset", [](CVillager& v, const CVillager&) { v.ResetVillager(); }, false},
        {"a newcomer",
         [](CVillager& v, const CVillager&) {
             v.InitNewVillager(-1, -1, 0, -1, -1, "", "", 0, 0, 0, 0, 1200, 1100, false);
         },
         true},
        {"a twin", [](CVillager& v, const CVillager& sibling) { v.InitNewbornVillager(sibling); },
         true},
    };
    for (const Case& c : cases) {
        const CVillager& sibling = Member(0, 500, 500, 10);
        CVillager& v = Member(5);
        v.MakeVisitor(96);
        // The set lives for one round, so its count starts at 0. The villager must drop its
        // pointers to it, since slot 5 is used again after the set is gone.
        CountingSlots set;
        ASSERT_TRUE(v.AttachAnchored(&set, 3, 1, 2, 0));
        ASSERT_TRUE(v.AttachAnchored(&set, 8, 4, 5, 10));
        c.change(v, sibling);
        EXPECT_EQ(v.IsActive(), c.activeAfter) << c.what;
        EXPECT_FALSE(v.IsVisitor()) << c.what;
        EXPECT_EQ(v.visitorItem, 0) << c.what;
        EXPECT_EQ(v.visitorAlpha, 0.0f) << c.what;
        EXPECT_EQ(v.attachmentCount, 0) << c.what;
        EXPECT_EQ(set.removed, 2) << c.what << ": each entry let go of";
        // The set is asked about as well as the count, because a stale entry could survive behind
        // a count of 0.
        EXPECT_FALSE(v.IsAnchored(&set, 3)) << c.what;
        for (const VillagerAttachment& a : v.attachments)
            EXPECT_EQ(a.set, nullptr) << c.what;
    }
}

} // namespace
