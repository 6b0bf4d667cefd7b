// The saved records' layouts: every field where the file format puts it, and every record's
// bytes read and written back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/save_payload_layout.h"
#include "progression/tips_layout.h"
#include "villagers/memorial_layout.h"
#include "villagers/villager_save_layout.h"

namespace {

struct FieldAt {
    std::string name;
    int offset;
    int size;
    bool operator==(const FieldAt&) const = default;
};

template <class Layout> std::vector<FieldAt> FieldsOf(const Layout& layout) {
    std::vector<FieldAt> fields;
    layout.ForEachField([&](const char* name, int offset, int size) {
        fields.push_back({name, offset, size});
    });
    return fields;
}

// A byte pattern that gives every field a value of its own and no float a NaN.
std::vector<uint8_t> Pattern(int size) {
    std::vector<uint8_t> bytes(size);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 13 + 1) & 0x3F);
    return bytes;
}

template <class Record, class Layout>
std::vector<uint8_t> RoundTrip(const Layout& layout, const std::vector<uint8_t>& in) {
    Record record{};
    layout.Decode(in.data(), record);
    std::vector<uint8_t> out(in.size(), 0);
    layout.Encode(record, out.data());
    return out;
}

TEST(SavedRecords, PayloadFieldsSitWhereTheFileHasThem) {
    const std::vector<FieldAt> expected = {
        {"reserved", 0, 800},
        {"achievements", 800, 948},
        {"collectibles", 1748, 368},
        {"food", 2116, 4},
        {"statistics", 2120, 152},
        {"gameClock", 2272, 16},
        {"memorials", 2288, 46000},
        {"techLevels", 48288, 24},
        {"techPoints", 48312, 4},
        {"tips", 48316, 2980},
        {"villagers", 51296, 39000},
        {"puzzles", 90296, 4096},
        {"tribeName", 94392, 24},
        {"scoreId", 94416, 4},
        {"version", 94420, 4},
        {"nextEventTime", 94424, 4},
        {"upkeepMinuteStamp", 94428, 4},
        {"rarePieceVisitTime", 94432, 4},
        {"hummingbirdVisitTime", 94436, 4},
        {"lastUpkeepTime", 94440, 4},
        {"difficulty", 94444, 4},
        {"berries", 94448, 4},
        {"musicTracks", 94452, 5},
        {"musicPadding", 94457, 3},
        {"soundVolume", 94460, 4},
        {"musicVolume", 94464, 4},
        {"voiceVolume", 94468, 4},
        {"timeScale", 94472, 4},
    };
    EXPECT_EQ(FieldsOf(kPayloadLayout), expected);
}

TEST(SavedRecords, ProfileFieldsSitWhereTheFileHasThem) {
    const std::vector<FieldAt> expected = {
        {"currentSlot", 0, 4},    {"previousSlot", 4, 4},    {"reservedByte", 8, 1},
        {"fullScreen", 9, 1},     {"names", 10, 105},        {"used", 115, 5},
        {"version", 120, 4},      {"needsNewTribe", 124, 1}, {"padding", 125, 3},
        {"creationTime", 128, 4}, {"firstPlayTime", 132, 4},
    };
    EXPECT_EQ(FieldsOf(kProfilesLayout), expected);
}

TEST(SavedRecords, VillagerFieldsSitWhereTheFileHasThem) {
    const std::vector<FieldAt> expected = {
        {"used", 0, 1},
        {"usedPadding", 1, 3},
        {"identity.age", 4, 4},
        {"identity.gender", 8, 4},
        {"identity.firstNameIndex", 12, 4},
        {"identity.familyIndex", 16, 4},
        {"identity.firstName", 20, 28},
        {"identity.headLook", 48, 4},
        {"identity.outfit", 52, 4},
        {"identity.fatherName", 56, 25},
        {"identity.motherName", 81, 25},
        {"identity.parentsPadding", 106, 2},
        {"identity.fatherHeadLook", 108, 4},
        {"identity.fatherOutfit", 112, 4},
        {"identity.motherHeadLook", 116, 4},
        {"identity.motherOutfit", 120, 4},
        {"identity.babySkillIndex", 124, 4},
        {"identity.babySkillValue", 128, 4},
        {"identity.babyFatherFamilyIndex", 132, 4},
        {"identity.babyFatherName", 136, 25},
        {"identity.babyPadding", 161, 3},
        {"identity.babyFatherOutfit", 164, 4},
        {"identity.babyFatherHeadLook", 168, 4},
        {"physiology.pendingSeconds", 172, 4},
        {"physiology.ageingStamp", 176, 4},
        {"physiology.processedMinutes", 180, 4},
        {"physiology.health", 184, 4},
        {"physiology.causeOfDeath", 188, 4},
        {"physiology.sick", 192, 1},
        {"physiology.padding", 193, 3},
        {"physiology.pregnancyStart", 196, 4},
        {"physiology.babyCount", 200, 4},
        {"physiology.assignedJob", 204, 4},
        {"physiology.defaultJumpHeight", 208, 4},
        {"skills.skill", 212, 20},
        {"skills.preferred", 232, 4},
        {"likes.topic", 236, 12},
        {"dislikes.topic", 248, 12},
    };
    EXPECT_EQ(FieldsOf(kVillagerRecordLayout), expected);
}

TEST(SavedRecords, MemorialAndTipFieldsSitWhereTheFileHasThem) {
    const std::vector<FieldAt> memorial = {
        {"name", 0, 26},           {"padding1", 26, 2}, {"ageAtDeath", 28, 4},
        {"headLook", 32, 4},       {"outfit", 36, 4},   {"bestSkill", 40, 4},
        {"bestSkillValue", 44, 4}, {"chief", 48, 1},    {"allMastered", 49, 1},
        {"wasChild", 50, 1},       {"male", 51, 1},     {"causeOfDeath", 52, 4},
        {"eulogy", 56, 33},        {"padding2", 89, 3},
    };
    EXPECT_EQ(FieldsOf(kMemorialRecordLayout), memorial);
    const std::vector<FieldAt> tip = {
        {"shown", 0, 1},    {"padding1", 1, 3}, {"options", 4, 4},       {"arrowKind", 8, 4},
        {"arrowX", 12, 4},  {"arrowY", 16, 4},  {"arrowInWorld", 20, 1}, {"padding2", 21, 3},
        {"cameraX", 24, 4}, {"cameraY", 28, 4},
    };
    EXPECT_EQ(FieldsOf(kTipRecordLayout), tip);
}

TEST(SavedRecords, EveryRecordReadsAndWritesBackTheSameBytes) {
    const auto payload = Pattern(kGameSavePayloadSize);
    EXPECT_EQ(RoundTrip<GameSavePayload>(kPayloadLayout, payload), payload);
    const auto profiles = Pattern(kPlayerProfilesSize);
    EXPECT_EQ(RoundTrip<PlayerProfiles>(kProfilesLayout, profiles), profiles);
    const auto memorial = Pattern(kMemorialRecordSize);
    EXPECT_EQ(RoundTrip<MemorialRecord>(kMemorialRecordLayout, memorial), memorial);
    const auto tip = Pattern(kTipRecordSize);
    EXPECT_EQ(RoundTrip<TipRecord>(kTipRecordLayout, tip), tip);

    // The villager's used byte is written as 1 and the three after it are left as they were.
    auto villager = Pattern(kVillagerSaveRecordSize);
    villager[0] = 1;
    villager[1] = villager[2] = villager[3] = 0;
    EXPECT_EQ(RoundTrip<CVillager>(kVillagerRecordLayout, villager), villager);
}

TEST(SavedRecords, RulesRefuseOrRepairAsTheLoadsDo) {
    GameSavePayload payload;
    payload.timeScale = kTimeScaleNormal;
    EXPECT_TRUE(kPayloadLayout.Check(payload));
    payload.musicVolume = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(kPayloadLayout.Check(payload));

    PlayerProfiles profiles;
    profiles.names[4][20] = 'x';
    EXPECT_TRUE(kProfilesLayout.Check(profiles)) << "a name ending before its last byte";
    for (char& c : profiles.names[4])
        c = 'x';
    EXPECT_FALSE(kProfilesLayout.Check(profiles));

    CVillager villager;
    villager.skills.skill[2] = std::numeric_limits<float>::quiet_NaN();
    villager.skills.skill[3] = 250.0f;
    villager.likes.topic[1] = 500;
    villager.identity.age = -5;
    kVillagerRecordLayout.BringInRange(villager);
    EXPECT_EQ(villager.skills.skill[2], 0.0f);
    EXPECT_EQ(villager.skills.skill[3], 100.0f);
    EXPECT_EQ(villager.likes.topic[1], kTopicCount - 1);
    EXPECT_EQ(villager.identity.age, 0);

    // A memorial's looks are repaired, its best skill refused.
    MemorialRecord memorial;
    memorial.ageAtDeath = 400;
    memorial.headLook = 77;
    EXPECT_TRUE(kMemorialRecordLayout.Check(memorial));
    kMemorialRecordLayout.BringInRange(memorial);
    EXPECT_EQ(memorial.headLook, kLookCount - 1);
    memorial.bestSkill = 5;
    EXPECT_FALSE(kMemorialRecordLayout.Check(memorial));
}

} // namespace
