// The memorial list: its record's bytes in the saved game, the load's refusals, the eulogies
// and their draws, a full list, and the burial notes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"
#include "game/text_manager.h"
#include "ids/text_ids.h"
#include "villagers/memorials.h"
#include "villagers_test_support.h"

namespace {

using Block = std::vector<uint8_t>;

// Fills in an ordinary burial that AddMemorial accepts as long as the age and skill given are in
// range. A best skill of -1 means none and goes with a value of 0, and an age below 280 sets the
// child flag.
MemorialInput Villager(const char* name, int32_t age, int32_t bestSkill) {
    MemorialInput v;
    v.firstName = name;
    v.age = age;
    v.headLook = 7;
    v.outfit = 12;
    v.bestSkill = bestSkill;
    v.bestSkillValue = bestSkill < 0 ? 0 : 64;
    v.isChild = age < 280;
    v.isMale = true;
    v.causeOfDeath = 2;
    return v;
}

// A used record that passes the load's check.
void PutRecord(Block& b, int32_t i, const char* name, int32_t age) {
    // The block is an array of fixed-size records, so record i starts at i times the record size.
    // The name is copied without a length check and must leave room for its end within the first
    // 25 bytes.
    uint8_t* r = b.data() + i * kMemorialRecordSize;
    std::memset(r, 0, kMemorialRecordSize);
    std::strcpy(reinterpret_cast<char*>(r), name);
    // The age at offset 28 also marks a record as used: 0 there means free. Offset 40 is the best
    // skill, where -1 is written because 0 would name a real skill, and offset 52 is the cause of
    // death.
    mwkPutI32(r + 28, age);
    mwkPutI32(r + 40, -1);
    mwkPutI32(r + 52, 0);
}

// Each test starts with an empty list, no burial notes and a fixed seed, so that the eulogies
// drawn are the same on each run.
class MemorialTest : public villagerstest::VillagersTest {
protected:
    void SetUp() override {
        VillagersTest::SetUp();
        SeedRandom(21);
        list().ClearMemorials();
        // The check has to be removed before the update, since without one no burier counts as
        // carrying and the notes are dropped.
        list().SetBurierCheck(nullptr);
        list().UpdateBurials(); // forgets any burial an earlier test noted
    }
    void TearDown() override {
        list().ClearMemorials();
        FreeTextManager();
        VillagersTest::TearDown();
    }
    static CMemorialList& list() { return GetMemorialList(); }
};

TEST_F(MemorialTest, ARecordsBytesInTheSavedGameAndBack) {
    // The list was loaded before: record 0's chief byte and padding stay as they were, since a
    // burial writes neither.
    Block before(kMemorialsBlockSize, 0);
    PutRecord(before, 0, "Old", 900);
    // Marker bytes go into places that no field of a burial covers: 26 and 27 lie between the name
    // and the age, and 89 follows the 33 bytes of eulogy that start at 56.
    before[26] = 0xA1;
    before[27] = 0xA2;
    before[48] = 1; // chief
    before[89] = 0xB1;
    ASSERT_TRUE(list().LoadMemorials(before.data()));
    // Clearing frees the records but leaves these marker bytes in place, which the expected bytes
    // below depend on.
    list().ClearMemorials();

    MemorialInput v = Villager("Kalani", 1250, 3);
    v.bestSkillValue = 91;
    v.allMastered = true; // "Scholar", no draw
    v.isMale = false;
    v.causeOfDeath = 4;
    ASSERT_TRUE(list().AddMemorial(v, 17));

    GameSavePayload payload;
    ASSERT_TRUE(list().SaveMemorials(payload.memorials));
    std::vector<uint8_t> saved(kGameSavePayloadSize);
    EncodePayload(payload, saved.data());
    // The record is compared byte by byte, because the layout must stay the same for saved games
    // to load. Numbers are stored low byte first: 1250 is 0x04E2 and appears as E2 04 00 00.
    const uint8_t golden[kMemorialRecordSize] =
        {
            'K',  'a',  'l', 'a',  'n',  'i', 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0,    0,    0,   0,    0,    0, // name
            0,    0,    0,   0xA1, 0xA2,    // pad
            0xE2, 0x04, 0,   0,             // age at death 1250
            7,    0,    0,   0,             // head look
            12,   0,    0,   0,             // outfit
            3,    0,    0,   0,             // best skill: research
            91,   0,    0,   0,             // its value
            1,    1,    0,   0,             // chief (kept), all mastered, was a child, male
            4,    0,    0,   0,             // cause of death
            'S',  'c',  'h', 'o',  'l',  'a', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0,    0,    0,   0,    0,    0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, // eulogy, 33 bytes
            0xB1, 0,    0};                                                   // padding
    EXPECT_EQ(std::vector<uint8_t>(saved.begin() + payload::kMemorials,
                                   saved.begin() + payload::kMemorials + kMemorialRecordSize),
              std::vector<uint8_t>(golden, golden + kMemorialRecordSize));
    // Offset 28 is the low byte of the next record's age, and 0 there ends the list.
    EXPECT_EQ(saved[payload::kMemorials + kMemorialRecordSize + 28], 0); // record 1 is free

    GameSavePayload again;
    DecodePayload(saved.data(), again);
    list().ClearMemorials();
    // The check is a static call on the raw block, so a saved game can be judged without touching
    // the list.
    ASSERT_TRUE(CMemorialList::CheckMemorials(again.memorials));
    ASSERT_TRUE(list().LoadMemorials(again.memorials));
    ASSERT_EQ(list().CountMemorials(), 1);
    const MemorialRecord* m = list().GetMemorial(0);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->name, "Kalani");
    EXPECT_STREQ(m->eulogy, "Scholar");
    EXPECT_EQ(m->ageAtDeath, 1250);
    // A free record within range gives null just as an index outside the range does.
    EXPECT_EQ(list().GetMemorial(1), nullptr);
    EXPECT_EQ(list().GetMemorial(-1), nullptr);
    EXPECT_EQ(list().GetMemorial(kMemorialCount), nullptr);
    GameSavePayload third;
    list().SaveMemorials(third.memorials);
    // Saving what was just loaded gives the same block again, padding included, so repeated saves
    // do not change it.
    EXPECT_EQ(std::memcmp(third.memorials, payload.memorials, kMemorialsBlockSize), 0);
}

// Damages record 3 of five good ones, one field at a time. The check and the load must agree on
// the result, and a refused load still leaves records 0 to 2 in the list.
TEST_F(MemorialTest, TheLoadRefusesARecordOutOfRangeAndKeepsTheOnesBefore) {
    Block good(kMemorialsBlockSize, 0);
    for (int32_t i = 0; i < 5; ++i)
        PutRecord(good, i, "Ana", 400 + i);
    // Three whole records come before this offset, which is why a refusal leaves a count of 3.
    const int32_t r3 = 3 * kMemorialRecordSize;
    struct Case {
        const char* what;
        int32_t at; // within the block
        int32_t value;
        bool byte, loads;
    } cases[] = {
        {"a name without its end in 25 bytes", r3 + 3, 'x', true, false}, // 'Ana' + 21 more
        {"a name with a control character", r3 + 1, 9, true, false},
        {"a negative age", r3 + 28, -1, false, false},
        {"a best skill of 5", r3 + 40, 5, false, false},
        {"a best skill of -2", r3 + 40, -2, false, false},
        {"a cause of death of -2", r3 + 52, -2, false, false},
        {"a cause of death of 5", r3 + 52, 5, false, false},
        {"a name of bytes 128 and up", r3 + 1, 0xE9, true, true},
        {"a best skill of 4", r3 + 40, 4, false, true},
        {"a cause of death of 4", r3 + 52, 4, false, true},
        {"a cause of death of -1", r3 + 52, -1, false, true},
        {"record 3 free: the list ends there", r3 + 28, 0, false, true},
    };
    for (const Case& c : cases) {
        Block b = good;
        // The first case is recognised by its offset: one changed byte could not remove the end of
        // the name, so all 25 bytes are overwritten. The other cases write either one byte or a
        // 32-bit number.
        if (c.at == r3 + 3)
            std::memset(b.data() + r3, 'x', 25);
        else if (c.byte)
            b[static_cast<size_t>(c.at)] = static_cast<uint8_t>(c.value);
        else
            mwkPutI32(b.data() + c.at, c.value);
        EXPECT_EQ(CMemorialList::CheckMemorials(b.data()), c.loads) << c.what;
        EXPECT_EQ(list().LoadMemorials(b.data()), c.loads) << c.what;
        // All five count after a good load, with one exception: the case with value 0 frees record
        // 3, so the load succeeds but stops at 3, and record 4 is not reached although it is
        // filled in.
        EXPECT_EQ(list().CountMemorials(), c.loads && c.value != 0 ? 5 : 3) << c.what;
    }
    // A free first record is an empty list.
    Block empty = good;
    mwkPutI32(empty.data() + 28, 0);
    EXPECT_TRUE(list().LoadMemorials(empty.data()));
    EXPECT_EQ(list().CountMemorials(), 0);
    EXPECT_FALSE(list().HasMemorials());

    // A name of 24 characters fits; the readers get an ended eulogy and looks that pick rows.
    Block edge = good;
    // The 25th byte keeps the zero that PutRecord wrote, so the name still has its end.
    std::memset(edge.data(), 'n', 24);
    // All 33 bytes are filled, which leaves the eulogy without an end. The load accepts this and
    // uses the last byte for the end, so readers get 32 characters.
    std::memset(edge.data() + 56, 'e', 33);
    // Looks out of range are not refused either but brought to the nearest valid row: 45 becomes
    // 29 and -3 becomes 0.
    mwkPutI32(edge.data() + 32, 45);
    mwkPutI32(edge.data() + 36, -3);
    ASSERT_TRUE(list().LoadMemorials(edge.data()));
    const MemorialRecord* m = list().GetMemorial(0);
    EXPECT_EQ(std::string(m->name), std::string(24, 'n'));
    EXPECT_EQ(std::string(m->eulogy), std::string(32, 'e'));
    EXPECT_EQ(m->headLook, 29);
    EXPECT_EQ(m->outfit, 0);
}

// The choice goes by age first, then mastery, then best skill. Twenty units of age make a year, so
// 359 is 17 and still gets a child's text even with everything mastered, while 360 is 18 and gets
// the elder's.
TEST_F(MemorialTest, TheEulogyFollowsWhatTheVillagerWasGoodAt) {
    struct Case {
        int32_t age;
        bool allMastered;
        int32_t bestSkill;
        TextId first, second; // second 0: one text, no draw
    } cases[] = {
        {0, false, 2, eEulogyTextChild1, eEulogyTextChild2},
        {280, false, 0, eEulogyTextChild1, eEulogyTextChild2}, // 14 years old
        {359, true, 4, eEulogyTextChild1, eEulogyTextChild2},  // 17 years old
        {360, true, -1, eEulogyTextElder1, 0},
        {2000, true, 1, eEulogyTextElder1, 0},
        {360, false, 0, eEulogyTextFarmer1, eEulogyTextFarmer2},
        {500, false, 1, eEulogyTextBreeder1, eEulogyTextBreeder2},
        {500, false, 2, eEulogyTextDoctor1, eEulogyTextDoctor2},
        {500, false, 3, eEulogyTextResearcher1, eEulogyTextResearcher2},
        {500, false, 4, eEulogyTextBuilder1, eEulogyTextBuilder2},
        {500, false, -1, eEulogyDefault, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SeedRandom(seed);
            // Reads the number this seed gives first, then seeds again so that ChooseEulogy meets
            // the same one. Below 50 means the first text, otherwise the second.
            const int32_t draw = Random(100);
            SeedRandom(seed);
            const TextId got = CMemorialList::ChooseEulogy(c.age, c.allMastered, c.bestSkill);
            if (c.second == 0) {
                EXPECT_EQ(got, c.first) << c.age << " " << c.bestSkill;
                // If ChooseEulogy used no random number, the next one is still the first of the
                // seed.
                EXPECT_EQ(Random(100), draw) << "no draw for one text";
            } else {
                EXPECT_EQ(got, draw < 50 ? c.first : c.second) << c.age << " " << c.bestSkill;
            }
        }
    }

    // A 17-year-old gets a child's eulogy while its was-a-child flag stays 0.
    SeedRandom(4);
    // Here the prediction comes from the first draw as well, so AddMemorial must make no other
    // draw before it picks the text.
    const TextId expected = Random(100) < 50 ? eEulogyTextChild1 : eEulogyTextChild2;
    SeedRandom(4);
    // 345 lies between the two limits: it is not below 280, so the child flag is off, but it is
    // below 360, so the text is a child's.
    MemorialInput teen = Villager("Moana", 345, 2);
    ASSERT_TRUE(list().AddMemorial(teen, 3));
    const MemorialRecord* m = list().GetMemorial(0);
    EXPECT_EQ(m->wasChild, 0);
    EXPECT_STREQ(m->eulogy, GetText(expected));
    EXPECT_TRUE(list().HasMemorials());
}

TEST_F(MemorialTest, ALongEulogyKeeps32CharactersAndItsEnd) {
    const std::string text32 = "Forever remembered by the island";
    ASSERT_EQ(text32.size(), 32u);
    // One text fits exactly and one is 14 characters too long. Both must end up as the same 32
    // characters.
    for (const std::string& text : {text32, text32 + " of the island"}) {
        // The unnamed stream is destroyed at the end of this statement, so the text is written out
        // and the file closed before anything reads it.
        std::ofstream(dir_ / "assets/sm.xml", std::ios::binary)
            << "<Text id=\"eEulogyDefault\">" << text << "</Text>\n";
        // Without this the second pass would still get the first text, because loaded texts are
        // kept until they are freed.
        FreeTextManager();
        list().ClearMemorials();
        // At 700 with no best skill and not everything mastered, the choice falls on
        // eEulogyDefault without a draw, which is the one text written above.
        ASSERT_TRUE(list().AddMemorial(Villager("Keoni", 700, -1), 1));
        Block b(kMemorialsBlockSize);
        list().SaveMemorials(b.data());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 56), 32), text32);
        // The eulogy starts at 56, so 88 is its 33rd byte, the one kept for the end.
        EXPECT_EQ(b[88], 0);
        ASSERT_TRUE(list().LoadMemorials(b.data()));
        EXPECT_EQ(std::string(list().GetMemorial(0)->eulogy), text32);
    }
}

TEST_F(MemorialTest, FirstNamesAreCutToWhatTheLoadAccepts) {
    // A first name holds up to 27 characters; a memorial keeps 24, so the game still loads.
    ASSERT_TRUE(list().AddMemorial(Villager("Abcdefghijklmnopqrstuvwxyz0", 600, 0), 1));
    Block b(kMemorialsBlockSize);
    list().SaveMemorials(b.data());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Abcdefghijklmnopqrstuvwx");
    EXPECT_TRUE(CMemorialList::CheckMemorials(b.data()));
    // Nothing is written that the load would refuse.
    MemorialInput bad = Villager("Lono", 600, 5);
    EXPECT_FALSE(list().AddMemorial(bad, 1));
    bad = Villager("Lono", 600, 0);
    bad.causeOfDeath = 7;
    EXPECT_FALSE(list().AddMemorial(bad, 1));
    bad = Villager("Lono", -20, 0);
    EXPECT_FALSE(list().AddMemorial(bad, 1));
    EXPECT_EQ(list().CountMemorials(), 1);
    // The refused burials left neither a record nor a note for the burier, so only the first one
    // is counted.
    EXPECT_EQ(list().GetBurialsInProgress(), 1);
}

TEST_F(MemorialTest, TheFiveHundredAndFirstBurialFindsNoRecord) {
    // Each record gets its own age, so the check on the last one below would notice if the extra
    // burial had overwritten it.
    for (int32_t i = 0; i < kMemorialCount; ++i)
        ASSERT_TRUE(list().AddMemorial(Villager("Ika", 400 + i, -1), 2)) << i;
    EXPECT_EQ(list().CountMemorials(), kMemorialCount);
    // A full list refuses the burial and does not drop an old record to make room.
    EXPECT_FALSE(list().AddMemorial(Villager("Late", 999, -1), 2));
    EXPECT_EQ(list().GetMemorial(kMemorialCount - 1)->ageAtDeath, 400 + kMemorialCount - 1);
    Block b(kMemorialsBlockSize);
    list().SaveMemorials(b.data());
    // No free record ends this block, so the load has to stop at the record count by itself.
    EXPECT_TRUE(list().LoadMemorials(b.data()));
    EXPECT_EQ(list().CountMemorials(), kMemorialCount);
}

// Stands in for the manager's slots: true where the villager is carrying a body. It is global
// because the check below captures nothing, and since the fixture does not reset it, the test sets
// its entries back to false before it ends.
bool gCarrying[150];

TEST_F(MemorialTest, BurialNotesAreForgottenWhenTheBurierPutsTheBodyDown) {
    list().SetBurierCheck([](int32_t slot) { return slot >= 0 && slot < 150 && gCarrying[slot]; });
    gCarrying[4] = gCarrying[9] = true;
    ASSERT_TRUE(list().AddMemorial(Villager("Pua", 500, 1), 4));
    ASSERT_TRUE(list().AddMemorial(Villager("Kai", 600, 2), 9));
    list().UpdateBurials();
    EXPECT_EQ(list().GetBurialsInProgress(), 2);
    // Notes go by the burier's slot, so when slot 9 puts its body down only that note goes and
    // slot 4's stays.
    gCarrying[9] = false;
    list().UpdateBurials();
    EXPECT_EQ(list().GetBurialsInProgress(), 1);
    gCarrying[4] = false;
    list().UpdateBurials();
    EXPECT_EQ(list().GetBurialsInProgress(), 0);
    // Without a check nobody carries a body.
    list().SetBurierCheck(nullptr);
    ASSERT_TRUE(list().AddMemorial(Villager("Noe", 700, 3), 1));
    // Adding a memorial makes the note without asking the check. It is the next update that finds
    // nobody carrying and removes it.
    EXPECT_EQ(list().GetBurialsInProgress(), 1);
    list().UpdateBurials();
    EXPECT_EQ(list().GetBurialsInProgress(), 0);
    EXPECT_EQ(list().CountMemorials(), 3); // the records stay
}

} // namespace
