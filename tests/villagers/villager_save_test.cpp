// The villagers' block of the saved game: the record's bytes, the list and its end marker, and
// records from a damaged file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "ids/job_ids.h"
#include "villager_fixture.h"
#include "world/anchored_slots.h"

namespace {

using villagertest::VillagerTest;

// One villager's record, written out by hand from the file layout.
const char* const kGoldenRecord[] = {
    "0100000090010000010000000c00000007000000", "48696e6100000000000000000000000000000000",
    "00000000000000000400000010000000416b7500", "0000000000000000000000000000000000000000",
    "004d616d61000000000000000000000000000000", "0000000000000000030000000500000008000000",
    "0a0000000200000006000000090000004d6f7475", "0000000000000000000000000000000000000000",
    "000000000b0000000d0000001100000004030201", "860100004d000000ffffffff0100000081010000",
    "02000000040000001e0000000000c03f00000000", "0000b0420000c842000044410300000002000000",
    "ffffffff2800000007000000ffffffffffffffff",
};

// Joins the thirteen lines and turns each pair of hex digits into a byte: 13 times 20 bytes make
// the 260 of one record.
std::vector<uint8_t> Golden() {
    std::string hex;
    for (const char* line : kGoldenRecord)
        hex += line;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The villager of the golden record.
void BuildGoldenVillager(CVillager& v) {
    // The values are chosen to be told apart in the bytes: the four parental looks 3, 5, 8 and 10
    // all differ, so swapping two of them in the layout would show.
    VillagerIdentity& id = v.identity;
    id.age = 400;
    id.gender = 1;
    id.firstNameIndex = 12;
    id.familyIndex = 7;
    std::strcpy(id.firstName, "Hina");
    id.headLook = 4;
    id.outfit = 16;
    // Each parent's name has 25 bytes in the record, so the mother's begins at the odd offset 81,
    // directly after the father's.
    id.SetParentNames("Aku", "Mama");
    id.fatherHeadLook = 3;
    id.fatherOutfit = 5;
    id.motherHeadLook = 8;
    id.motherOutfit = 10;
    id.babySkillIndex = 2;
    id.babySkillValue = 6;
    id.babyFatherFamilyIndex = 9;
    std::strcpy(id.babyFatherName, "Motu");
    id.babyFatherOutfit = 11;
    id.babyFatherHeadLook = 13;
    VillagerPhysiology& body = v.physiology;
    body.pendingSeconds = 17;
    // Four different bytes make the byte order visible: the record holds 04 03 02 01, lowest byte
    // first.
    body.ageingStamp = 0x01020304;
    body.processedMinutes = 390;
    body.health = 77;
    body.causeOfDeath = -1;
    body.sick = 1;
    body.pregnancyStart = 385;
    body.babyCount = 2;
    body.assignedJob = eJobResearch;
    body.defaultJumpHeight = 30;
    const float skills[5] = {1.5f, 0.0f, 88.0f, 100.0f, 12.25f};
    std::memcpy(v.skills.skill, skills, sizeof(skills));
    v.skills.preferred = 3;
    v.likes.Clear();
    // Entry 1 stays empty between two topics, and the record keeps the gap: 2, -1, 40. Closing it
    // up on saving would change the bytes.
    v.likes.topic[0] = 2;
    v.likes.topic[2] = 40;
    v.dislikes.Clear();
    v.dislikes.topic[0] = 7;
}

class SavedVillagers : public VillagerTest {
protected:
    static uint8_t* Block() { return GetGameState()->payload.villagers; }
    // Records lie back to back, and the first byte of each tells whether a villager follows.
    static uint8_t* Record(int k) { return Block() + k * kVillagerSaveRecordSize; }
};

TEST_F(SavedVillagers, OneRecordAtItsPayloadOffsetAndBack) {
    CVillager& v = Member(6, 1234, 999);
    BuildGoldenVillager(v);
    // The filler separates bytes the save writes from bytes it leaves alone; with zeros the end
    // marker could not be told from untouched space.
    std::memset(Block(), 0xEE, kVillagerBlockSize); // what an earlier save left
    ASSERT_TRUE(SaveAllVillagers());

    std::vector<uint8_t> file(kGameSavePayloadSize);
    EncodePayload(GetGameState()->payload, file.data());
    std::vector<uint8_t> golden = Golden();
    ASSERT_EQ(golden.size(), 260u);
    // The flag is a single byte, and the three after it, up to the age at offset 4, keep whatever
    // the block held.
    golden[1] = golden[2] = golden[3] = 0xEE; // not written
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 51296, file.begin() + 51296 + 260), golden);
    EXPECT_EQ(file[51296 + 260], 0) << "the end marker";
    EXPECT_EQ(file[51296 + 261], 0xEE) << "the rest stays";

    ASSERT_TRUE(LoadAllVillagers());
    EXPECT_FALSE(Slot(6).IsActive()) << "renumbered from 0";
    CVillager& back = Slot(0);
    EXPECT_TRUE(back.IsActive());
    // The same filler is used here, so the three unwritten bytes match the golden record again.
    std::vector<uint8_t> again(260, 0xEE);
    back.WriteSaveRecord(again.data());
    EXPECT_EQ(again, golden);
    // The villager stood at x 1234 when saved; loading puts it somewhere else.
    EXPECT_EQ(back.GetX(), 1047) << "the position is not saved";
}

TEST_F(SavedVillagers, MembersInSlotOrderWithoutGapsAndVisitorsLeftOut) {
    // Slots 2, 5 and 9 become records 0, 1 and 2. The visitor in slot 3 lies between them and must
    // not take a record or leave a gap.
    for (int32_t i : {2, 5, 9}) {
        Member(i).identity.age = 300 + i;
        std::snprintf(Slot(i).identity.firstName, kFirstNameSize, "V%d", i);
    }
    Member(3).MakeVisitor(90);
    SaveAllVillagers();
    EXPECT_EQ(Record(0)[0], 1);
    EXPECT_EQ(Record(2)[0], 1);
    // With three members saved, the flag of record 3 is the end marker.
    EXPECT_EQ(Record(3)[0], 0);
    LoadAllVillagers();
    const char* names[] = {"V2", "V5", "V9"};
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(Manager().IsSlotActive(k));
        EXPECT_STREQ(Slot(k).identity.firstName, names[k]);
    }
    // Loading must also empty the slots it doesn't fill, or the old slots 5 and 9 would hold V5
    // and V9 a second time.
    for (int32_t k = 3; k < kVillagerSlots; ++k)
        ASSERT_FALSE(Slot(k).IsActive(true)) << k;

    // Nobody: record 0 marks the end at once.
    Manager().Init();
    SaveAllVillagers();
    EXPECT_EQ(Record(0)[0], 0);
    LoadAllVillagers();
    // Slot 0 being free shows that nothing was loaded from the records of the earlier save.
    EXPECT_EQ(Manager().FindFreeSlot(), 0);
}

TEST_F(SavedVillagers, AFullRosterHasNoEndMarker) {
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        Member(i).identity.age = 280 + i;
    // The block is zeroed first, so each flag of 1 below was written by this save.
    std::memset(Block(), 0, kVillagerBlockSize);
    SaveAllVillagers();
    for (int32_t k = 0; k < kVillagerSlots; ++k)
        ASSERT_EQ(Record(k)[0], 1) << k;
    Manager().Init();
    // With each record in use there is no marker to stop at, so loading has to end at the slot
    // count. The ages, 280 plus the slot, show that order and number survive.
    LoadAllVillagers();
    for (int32_t k = 0; k < kVillagerSlots; ++k)
        ASSERT_EQ(Slot(k).identity.age, 280 + k);
    EXPECT_EQ(Manager().FindFreeSlot(), -1);
}

TEST_F(SavedVillagers, TheDeadComeBackOnTheGraveGrid) {
    struct Case {
        int32_t firstNameIndex, familyIndex, x, y;
    };
    // The indexes of first name and family decide the place; the position at death, (1500, 1500),
    // plays no part.
    const Case cases[] = {{1, 1, 279, 943}, {5, 10, 259, 923}, {183, 49, 319, 1103}};
    for (const Case& c : cases) {
        // Emptying the roster for each case keeps the villager loaded by the previous one out of
        // the next save.
        Manager().Init();
        CVillager& v = Member(4, 1500, 1500);
        v.identity.firstNameIndex = c.firstNameIndex;
        v.identity.familyIndex = c.familyIndex;
        v.physiology.SetHealth(0, eDeathOldAge);
        SaveAllVillagers();
        LoadAllVillagers();
        EXPECT_EQ(Slot(0).GetX(), c.x) << c.firstNameIndex;
        EXPECT_EQ(Slot(0).GetY(), c.y) << c.familyIndex;
    }
}

// Counts the calls that a villager makes to let go of a slot.
class CountingSlots : public CAnchoredSlots {
public:
    void Remove(int32_t) override { ++removed; }
    int removed = 0;
};

TEST_F(SavedVillagers, SavingDetachesWhatRidesOnTheMembers) {
    CountingSlots set;
    CVillager& v = Member(0);
    EXPECT_TRUE(v.AttachAnchored(&set, 3, 1, 2, 0));
    // The same slot of the same set can ride only once, so two attachments exist in the end and
    // two removals are expected.
    EXPECT_FALSE(v.AttachAnchored(&set, 3, 1, 2, 0)) << "twice";
    EXPECT_TRUE(v.AttachAnchored(&set, 4, 1, 2, 0));
    SaveAllVillagers();
    // Saving changes the living villagers too, not just the block: whoever rides on them is gone
    // afterwards.
    EXPECT_EQ(v.attachmentCount, 0);
    EXPECT_EQ(set.removed, 2);
}

TEST_F(SavedVillagers, ADamagedRecordLoadsClamped) {
    uint8_t* r = Record(0);
    // The order matters: zeroing the block makes record 1 the end marker, then record 0 is filled
    // with damage and flagged as in use.
    std::memset(Block(), 0, kVillagerBlockSize);
    std::memset(r, 0xFF, kVillagerSaveRecordSize); // every field -1, every name unterminated
    r[0] = 1;
    // All 28 bytes of the name are letters, so reading it as a C string would run on into the next
    // field.
    std::memset(r + 20, 'A', 28);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The five skills are floats from offset 212 on. The fifth, at 228, keeps its FF bytes, which
    // also read as a NaN.
    mwkPutF32(r + 212, nan);
    mwkPutF32(r + 216, 1e30f);
    mwkPutF32(r + 220, -std::numeric_limits<float>::infinity());
    mwkPutF32(r + 224, 42.5f);
    mwkPutI32(r + 48, 30);        // head look past the sheet
    mwkPutI32(r + 52, INT32_MIN); // outfit
    mwkPutI32(r + 12, 5000);      // first-name index
    mwkPutI32(r + 184, 250);      // health
    mwkPutI32(r + 200, 9);        // baby count
    mwkPutI32(r + 232, 5);        // preferred skill
    mwkPutI32(r + 236, 81);       // a like past the topics
    mwkPutI32(r + 180, 12345);    // processed minutes: not an index, kept
    mwkPutI32(r + 204, 77);       // assigned job: kept
    LoadAllVillagers();

    const CVillager& v = Slot(0);
    ASSERT_TRUE(v.IsActive());
    EXPECT_EQ(v.identity.age, 0);
    EXPECT_EQ(v.identity.gender, 0);
    // Out-of-range values go to the nearer end: 5000 becomes 183, while the family index of -1
    // becomes 1, as these indexes start at 1.
    EXPECT_EQ(v.identity.firstNameIndex, 183);
    EXPECT_EQ(v.identity.familyIndex, 1);
    // The last of the 28 bytes is given up for the terminator, leaving 27 letters; the 25-byte
    // names below keep 24.
    EXPECT_EQ(std::string(v.identity.firstName), std::string(27, 'A'));
    EXPECT_EQ(v.identity.headLook, 29);
    EXPECT_EQ(v.identity.outfit, 0);
    EXPECT_EQ(std::strlen(v.identity.fatherName), 24u);
    EXPECT_EQ(std::strlen(v.identity.babyFatherName), 24u);
    EXPECT_EQ(v.identity.fatherOutfit, 0);
    // Here -1 is a legal value meaning no skill, so it's kept rather than raised to 0.
    EXPECT_EQ(v.identity.babySkillIndex, -1);
    EXPECT_EQ(v.physiology.health, 100);
    EXPECT_EQ(v.physiology.causeOfDeath, -1);
    EXPECT_EQ(v.physiology.babyCount, 3);
    EXPECT_EQ(v.physiology.processedMinutes, 12345);
    EXPECT_EQ(v.physiology.assignedJob, 77);
    // Both NaNs become 0, 1e30 becomes 100, minus infinity becomes 0, and 42.5 is in range and
    // stays.
    const float expected[5] = {0.0f, 100.0f, 0.0f, 42.5f, 0.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(v.skills.skill[i], expected[i]) << i;
    EXPECT_EQ(v.skills.preferred, 4);
    // Topic 81 is lowered to 80, whereas the -1 in the dislikes remains an empty entry.
    EXPECT_EQ(v.likes.topic[0], 80);
    EXPECT_EQ(v.dislikes.topic[0], -1);
    EXPECT_EQ(Manager().CountPopulation(), 1 + 3) << "a start of -1 is pregnant, with three";
}

} // namespace
