// The saved records' layouts: every field where the file format puts it, and every record's
// bytes read and written back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mwk_save_header_layout.h"
#include "game/core_block_layouts.h"
#include "game/save_payload.h"
#include "game/save_payload_layout.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/puzzles_layout.h"
#include "progression/tips_layout.h"
#include "progression/trophies_layout.h"
#include "villagers/memorial_layout.h"
#include "villagers/villager_save_layout.h"
#include "world/collectibles_layout.h"

namespace {

// Checks the layouts of the saved records against fixed tables of names, offsets and sizes, and
// checks that records survive being read and written back. FieldsOf turns a layout into a list of
// these entries, which the tests compare with a list written out by hand. Pattern and RoundTrip
// serve the other half: made-up bytes are decoded into a record, encoded again and compared with
// what went in. The last test covers the rules on values, where Check refuses a record and
// BringInRange repairs one in place.
struct FieldAt {
    std::string name;
    int offset;
    int size;
    bool operator==(const FieldAt&) const = default;
};

// The list keeps the order in which ForEachField visits the fields, and comparing two vectors also
// compares their lengths. A field that is missing, added, renamed, moved, resized or visited out
// of turn therefore makes the comparison fail.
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
    // The mask keeps each byte at 0x3F or below, so a four-byte float never has the all-ones
    // exponent of a NaN or infinity, and a four-byte integer is never negative. The bytes run 1,
    // 14, 27, 40, 53, 2 and so on. As 13 is odd, the sequence repeats only after 64 bytes, so
    // neighbouring fields that were swapped or shifted would show up.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 13 + 1) & 0x3F);
    return bytes;
}

// Record has to be named by the caller because no argument mentions it, while Layout is deduced.
template <class Record, class Layout>
std::vector<uint8_t> RoundTrip(const Layout& layout, const std::vector<uint8_t>& in) {
    Record record{};
    layout.Decode(in.data(), record);
    // The output starts as zeros, so a byte that Encode skips comes back as 0 whatever the input
    // held. The expected bytes for padding and for unused regions below depend on this.
    std::vector<uint8_t> out(in.size(), 0);
    layout.Encode(record, out.data());
    return out;
}

// The blocks follow one another without a gap: 800 + 948 gives 1748, where the collectibles start,
// and the last field ends at 94476. A change in the size of one block thus moves all the fields
// after it. The three padding bytes after the five music tracks bring soundVolume to 94460, a
// multiple of four.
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

// The names start at 10, straight after two single bytes, since text needs no alignment. Their 105
// bytes and the five used bytes end at 120, which is a multiple of four, so version needs no
// padding before it.
TEST(SavedRecords, ProfileFieldsSitWhereTheFileHasThem) {
    const std::vector<FieldAt> expected = {
        {"currentSlot", 0, 4},    {"previousSlot", 4, 4},    {"reservedByte", 8, 1},
        {"fullScreen", 9, 1},     {"names", 10, 105},        {"used", 115, 5},
        {"version", 120, 4},      {"needsNewTribe", 124, 1}, {"padding", 125, 3},
        {"creationTime", 128, 4}, {"firstPlayTime", 132, 4},
    };
    EXPECT_EQ(FieldsOf(kProfilesLayout), expected);
}

// The names with a dot are members of the villager's parts, with offsets counted from the start of
// the whole record. The record ends at 248 + 12 = 260 bytes, so the payload's 39000 bytes for
// villagers hold 150 of them.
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

// A memorial ends at 89 + 3 = 92 bytes, so the payload's 46000 bytes hold 500. A tip ends at 32
// bytes, so the 2976 bytes of tip records hold 93.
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

// These sizes have to agree with the payload's table: 204 + 160 + 4 makes the 368 bytes of
// collectibles, and 2976 + 4 the 2980 of tips. Smaller records also have to fit their arrays:
// eight spawn regions of 20 bytes fill 160, and 26 progress entries of 8 bytes fill 208.
TEST(SavedRecords, ManagersBlockFieldsSitWhereTheFileHasThem) {
    struct Case {
        const char* record;
        std::vector<FieldAt> fields;
        std::vector<FieldAt> expected;
    };
    const Case cases[] = {
        {"trophy",
         FieldsOf(kAchievementRecordLayout),
         {{"reached", 0, 1}, {"padding", 1, 3}, {"progress", 4, 4}, {"timeReached", 8, 4}}},
        {"collectibles",
         FieldsOf(kCollectiblesLayout),
         {{"owned", 0, 204}, {"regions", 204, 160}, {"regionCount", 364, 4}}},
        {"spawn region",
         FieldsOf(kSpawnRegionLayout),
         {{"rect.left", 0, 4},
          {"rect.top", 4, 4},
          {"rect.right", 8, 4},
          {"rect.bottom", 12, 4},
          {"firstPiece", 16, 4}}},
        {"food", FieldsOf(kFoodLayout), {{"food", 0, 4}}},
        {"statistics",
         FieldsOf(kStatisticsLayout),
         {{"game_starttime", 0, 4},
          {"techpoints_earned", 4, 4},
          {"babies_made", 8, 4},
          {"food_gathered", 12, 4},
          {"people_cured", 16, 4},
          {"crabs_found", 20, 4},
          {"peak_population", 24, 4},
          {"deaths", 28, 4},
          {"oldest_villager", 32, 4},
          {"number_events", 36, 4},
          {"twins_birthed", 40, 4},
          {"triplets_birthed", 44, 4},
          {"unused", 48, 104}}},
        {"game clock",
         FieldsOf(kGameClockLayout),
         {{"scale", 0, 4},
          {"previousScale", 4, 4},
          {"changeRealTime", 8, 4},
          {"changeGameTime", 12, 4}}},
        {"technology levels", FieldsOf(kTechLevelsLayout), {{"levels", 0, 24}}},
        {"tech points", FieldsOf(kTechPointsLayout), {{"points", 0, 4}}},
        {"tips", FieldsOf(kTipsLayout), {{"records", 0, 2976}, {"currentInstruction", 2976, 4}}},
        {"puzzles' head", FieldsOf(kPuzzleBlockHeadLayout), {{"size", 0, 4}, {"progress", 4, 208}}},
        {"saved file header",
         FieldsOf(kSaveHeaderLayout),
         {{"tag", 0, 4}, {"origin", 4, 4}, {"size", 8, 4}}},
        {"puzzle progress",
         FieldsOf(kPuzzleProgressLayout),
         {{"progress", 0, 4}, {"completionTime", 4, 4}}},
    };
    // The record's name is printed on a failure, since the comparison itself does not tell which
    // case it came from.
    for (const Case& c : cases)
        EXPECT_EQ(c.fields, c.expected) << c.record;
    // Ties the number of trophies to the file: at 12 bytes a record, 948 bytes are 79 trophies.
    // Another trophy in the enum would make the block longer and push the later payload fields out
    // of place.
    EXPECT_EQ(eAchievementCount * kAchievementRecordLayout.kSize, 948);
}

// Offsets here count from the start of the object's own bytes, not from the start of the puzzle
// block. Padding and unused bytes are listed as fields too, so that the table accounts for them:
// the building's three bytes at 9 put stage_ at 12.
TEST(SavedRecords, PuzzleObjectFieldsSitWhereTheFileHasThem) {
    using L = PuzzleObjectLayouts;
    struct Case {
        const char* object;
        std::vector<FieldAt> fields;
        std::vector<FieldAt> expected;
    };
    const Case cases[] = {
        {"building",
         FieldsOf(L::kHut),
         {{"position_.x", 0, 4},
          {"position_.y", 4, 4},
          {"workStarted_", 8, 1},
          {"padding", 9, 3},
          {"stage_", 12, 4},
          {"stepsLeftAtStart_", 16, 4},
          {"smokeEmitter_", 20, 4},
          {"shownStage_", 24, 4}}},
        {"butterflies",
         FieldsOf(L::kButterflies),
         {{"state_", 0, 4}, {"stamp_", 4, 4}, {"released_", 8, 1}, {"padding", 9, 3}}},
        {"fruit wells", FieldsOf(L::kFruitwells), {{"state_", 0, 4}, {"debris_", 4, 4}}},
        {"cutting tools", FieldsOf(L::kCuttingTools), {{"tools_", 0, 4}}},
        {"fire",
         FieldsOf(L::kFire),
         {{"kindling_", 0, 1},
          {"firewood_", 1, 1},
          {"unused1", 2, 2},
          {"burnTimer_", 4, 4},
          {"unused2", 8, 4},
          {"totalBurnTime_", 12, 4},
          {"lastRemaining_", 16, 4}}},
        {"fishing",
         FieldsOf(L::kFishing),
         {{"state_", 0, 4}, {"debris_", 4, 4}, {"repairs_", 8, 4}}},
        {"making cloth", FieldsOf(L::kMakingCloth), {{"cloth_", 0, 4}}},
        {"soap", FieldsOf(L::kSoap), {{"bars_", 0, 4}}},
        {"stream", FieldsOf(L::kStream), {{"state_", 0, 4}, {"blockage_", 4, 4}}},
        {"branch pruned", FieldsOf(L::kBranchPruned), {{"stage_", 0, 4}}},
        {"cooking pot",
         FieldsOf(L::kCookingPot),
         {{"discovered", 0, 100}, {"recipeCount", 100, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fields, c.expected) << c.object;
}

TEST(SavedRecords, ManagersBlocksReadAndWriteBackTheSameBytes) {
    // The record argument only supplies its type through decltype; its value is not used, as
    // RoundTrip makes a record of its own.
    const auto same = [](auto layout, auto record) {
        const auto bytes = Pattern(layout.kSize);
        return RoundTrip<decltype(record)>(layout, bytes) == bytes;
    };
    // These layouts must give back all their bytes, including ones without a meaning, such as the
    // 104 unused bytes of the statistics.
    EXPECT_TRUE(same(kFoodLayout, CFood{}));
    EXPECT_TRUE(same(kTechPointsLayout, CTechPoints{}));
    EXPECT_TRUE(same(kStatisticsLayout, CStatistics{}));
    EXPECT_TRUE(same(kGameClockLayout, CGameClock{}));
    EXPECT_TRUE(same(kTechLevelsLayout, CTechLevels{}));
    EXPECT_TRUE(same(kTipsLayout, TipsRecord{}));
    EXPECT_TRUE(same(kPuzzleBlockHeadLayout, PuzzleBlockHead{}));
    EXPECT_TRUE(same(kSaveHeaderLayout, mwkSaveHeader{}));

    // A trophy's padding is written as zeros whatever it held.
    auto trophy = Pattern(kAchievementRecordSize);
    auto zeroPadded = trophy;
    // The pattern puts 14, 27 and 40 in these three bytes, so the input really has padding to
    // lose.
    zeroPadded[1] = zeroPadded[2] = zeroPadded[3] = 0;
    EXPECT_EQ(RoundTrip<AchievementRecord>(kAchievementRecordLayout, trophy), zeroPadded);

    // With all eight regions in use every byte comes back; with three, the other five regions'
    // bytes are not written.
    auto collectibles = Pattern(kCollectiblesBlockSize);
    // Offset 364 holds regionCount. The pattern's own bytes there would make a number far above
    // eight, so a count in range has to be put in first.
    mwkPutI32(collectibles.data() + 364, kSpawnRegionCapacity);
    EXPECT_EQ(RoundTrip<CollectiblesRecord>(kCollectiblesLayout, collectibles), collectibles);
    mwkPutI32(collectibles.data() + 364, 3);
    auto firstThree = collectibles;
    // The unused regions run from 204 + 3 * 20 = 264 up to 364, which is five regions of 20 bytes.
    // The count after them is still written.
    std::fill(firstThree.begin() + 204 + 3 * kSpawnRegionSize, firstThree.begin() + 364, 0);
    EXPECT_EQ(RoundTrip<CollectiblesRecord>(kCollectiblesLayout, collectibles), firstThree);
}

TEST(SavedRecords, EveryRecordReadsAndWritesBackTheSameBytes) {
    // The whole pattern is expected back, even the trophies' padding and a region count far out of
    // range. The payload's layout must therefore carry those blocks as plain bytes and not pass
    // them through the blocks' own layouts, which would change them.
    const auto payload = Pattern(kGameSavePayloadSize);
    EXPECT_EQ(RoundTrip<GameSavePayload>(kPayloadLayout, payload), payload);
    const auto profiles = Pattern(kPlayerProfilesSize);
    EXPECT_EQ(RoundTrip<PlayerProfiles>(kProfilesLayout, profiles), profiles);
    // Unlike a trophy's, the padding of memorials and tips has to come back as it was read.
    const auto memorial = Pattern(kMemorialRecordSize);
    EXPECT_EQ(RoundTrip<MemorialRecord>(kMemorialRecordLayout, memorial), memorial);
    const auto tip = Pattern(kTipRecordSize);
    EXPECT_EQ(RoundTrip<TipRecord>(kTipRecordLayout, tip), tip);

    // The villager's used byte is written as 1 and the three after it are left as they were.
    auto villager = Pattern(kVillagerSaveRecordSize);
    villager[0] = 1;
    villager[1] = villager[2] = villager[3] = 0;
    // The pattern's topics are far above the highest one, yet they are expected back unchanged.
    // Decode must not clamp values, then; that is left to BringInRange.
    EXPECT_EQ(RoundTrip<CVillager>(kVillagerRecordLayout, villager), villager);
}

TEST(SavedRecords, RulesRefuseOrRepairAsTheLoadsDo) {
    GameSavePayload payload;
    // With a valid time scale the first Check passes, which leaves the NaN volume as the one
    // change that can make the second fail.
    payload.timeScale = kTimeScaleNormal;
    EXPECT_TRUE(kPayloadLayout.Check(payload));
    payload.musicVolume = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(kPayloadLayout.Check(payload));

    PlayerProfiles profiles;
    // The 105 bytes of names are five names of 21, so index 20 is the last byte. The name still
    // ends at an earlier zero, and what lies behind that zero does not matter.
    profiles.names[4][20] = 'x';
    EXPECT_TRUE(kProfilesLayout.Check(profiles)) << "a name ending before its last byte";
    // Now no zero is left in the name, and reading it as a string would run past its array.
    for (char& c : profiles.names[4])
        c = 'x';
    EXPECT_FALSE(kProfilesLayout.Check(profiles));

    CVillager villager;
    // A NaN compares false with both limits, so a plain clamp could let it through; it has to
    // become 0 by a rule of its own. The other values go to the nearest limit: 250 to 100, topic
    // 500 to the last topic, age -5 to 0.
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
    // Check accepts the memorial while its look is still out of range, so a caller that needs a
    // usable look has to call BringInRange as well.
    EXPECT_TRUE(kMemorialRecordLayout.Check(memorial));
    kMemorialRecordLayout.BringInRange(memorial);
    EXPECT_EQ(memorial.headLook, kLookCount - 1);
    // The villager's 20 bytes of skills are five floats, with indexes 0 to 4, so 5 is the first
    // index past the end.
    memorial.bestSkill = 5;
    EXPECT_FALSE(kMemorialRecordLayout.Check(memorial));

    // Only the regions in use are checked, and the count itself is.
    CollectiblesRecord collectibles;
    collectibles.regionCount = 1;
    collectibles.regions[0] = {{0, 0, 2047, 2047}, eItemFirstWindFlute};
    // This region starts at a negative left edge. It is ignored while the count is 1 and makes the
    // record fail once the count is 2.
    collectibles.regions[1] = {{-5, 0, 0, 0}, 71};
    EXPECT_TRUE(kCollectiblesLayout.Check(collectibles));
    collectibles.regionCount = 2;
    EXPECT_FALSE(kCollectiblesLayout.Check(collectibles));
    // Nine regions would reach past the array of eight, so the count has to be tested before it is
    // used to walk the regions.
    collectibles.regionCount = kSpawnRegionCapacity + 1;
    EXPECT_FALSE(kCollectiblesLayout.Check(collectibles));
}

} // namespace
