// The saved game and profile layouts, pinned byte by byte, and the checks of read values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core_fakes.h"
#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"
#include "saved_game_builder.h"

namespace {

// Every block filled with its own byte, every field with its own value.
GameSavePayload DistinctPayload() {
    GameSavePayload p;
    // Different fills make a block written in another's place show up at once, which equal or zero
    // blocks would hide.
    std::memset(p.reserved, 0x01, sizeof(p.reserved));
    std::memset(p.achievements, 0x02, sizeof(p.achievements));
    std::memset(p.collectibles, 0x03, sizeof(p.collectibles));
    std::memset(p.food, 0x04, sizeof(p.food));
    std::memset(p.statistics, 0x05, sizeof(p.statistics));
    std::memset(p.gameClock, 0x06, sizeof(p.gameClock));
    std::memset(p.memorials, 0x07, sizeof(p.memorials));
    std::memset(p.techLevels, 0x08, sizeof(p.techLevels));
    std::memset(p.techPoints, 0x09, sizeof(p.techPoints));
    std::memset(p.tips, 0x0A, sizeof(p.tips));
    std::memset(p.villagers, 0x0B, sizeof(p.villagers));
    std::memset(p.puzzles, 0x0C, sizeof(p.puzzles));
    // 14 bytes are the 13 characters and their terminator. The rest of the 24-byte field keeps
    // what the constructor gave it, and the layout test expects zeros there.
    std::memcpy(p.tribeName, "Ylvarin Tribe", 14);
    // Four different bytes, so a wrong byte order is seen; the repeated digits of the times below
    // only show which field landed where.
    p.scoreId = 0xA1B2C3D4u;
    p.version = 1001;
    p.nextEventTime = 0x11111111;
    p.upkeepMinuteStamp = 0x22222222;
    p.rarePieceVisitTime = 0x33333333;
    p.hummingbirdVisitTime = 0x44444444;
    p.lastUpkeepTime = 0x55555555;
    p.difficulty = 2;
    p.berries = 777;
    const uint8_t tracks[5] = {1, 0, 1, 1, 0};
    std::memcpy(p.musicTracks, tracks, 5);
    p.soundVolume = 0.25f;
    p.musicVolume = 0.75f;
    p.voiceVolume = 1.0f;
    p.timeScale = 1005;
    return p;
}

struct Region {
    int offset, size;
    uint8_t fill;
};

TEST(SavePayloadTest, GoldenLayoutOfTheSavedGame) {
    static_assert(sizeof(GameSavePayload) >= kGameSavePayloadSize);
    // Filled with 0xEE so that a byte the encoder skips does not pass for a written zero.
    std::vector<uint8_t> bytes(kGameSavePayloadSize, 0xEE);
    EncodePayload(DistinctPayload(), bytes.data());

    // The blocks lie without gaps, each starting where the one before ends: 800 + 948 = 1748, 1748
    // + 368 = 2116, and so on to 90296 + 4096 = 94392, where the tribe name begins. Resizing one
    // block moves everything after it and breaks existing saves.
    const Region blocks[] = {{0, 800, 0x01},      {800, 948, 0x02},     {1748, 368, 0x03},
                             {2116, 4, 0x04},     {2120, 152, 0x05},    {2272, 16, 0x06},
                             {2288, 46000, 0x07}, {48288, 24, 0x08},    {48312, 4, 0x09},
                             {48316, 2980, 0x0A}, {51296, 39000, 0x0B}, {90296, 4096, 0x0C}};
    for (const Region& r : blocks)
        for (int i = r.offset; i < r.offset + r.size; ++i)
            ASSERT_EQ(bytes[i], r.fill) << "offset " << i;

    EXPECT_EQ(std::memcmp(bytes.data() + 94392, "Ylvarin Tribe\0\0\0\0\0\0\0\0\0\0\0", 24), 0);
    EXPECT_EQ(mwkGetU32(bytes.data() + 94416), 0xA1B2C3D4u);
    EXPECT_EQ(bytes[94416], 0xD4); // little-endian
    EXPECT_EQ(mwkGetI32(bytes.data() + 94420), 1001);
    EXPECT_EQ(mwkGetI32(bytes.data() + 94424), 0x11111111);
    EXPECT_EQ(mwkGetI32(bytes.data() + 94428), 0x22222222);
    EXPECT_EQ(mwkGetI32(bytes.data() + 94432), 0x33333333);
    EXPECT_EQ(mwkGetI32(bytes.data() + 94436), 0x44444444);
    EXPECT_EQ(mwkGetI32(bytes.data() + 94440), 0x55555555);
    EXPECT_EQ(mwkGetI32(bytes.data() + 94444), 2);
    EXPECT_EQ(mwkGetI32(bytes.data() + 94448), 777);
    // Five track flags and three padding bytes, which bring the volumes to an offset divisible by
    // 4 (94460). The padding has to be written as zeros here.
    const uint8_t tracksAndPadding[8] = {1, 0, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + 94452, tracksAndPadding, 8), 0);
    // Volumes are stored as the raw bits of a 32-bit IEEE float, not as scaled integers.
    EXPECT_EQ(mwkGetU32(bytes.data() + 94460), 0x3E800000u); // 0.25f
    EXPECT_EQ(mwkGetU32(bytes.data() + 94464), 0x3F400000u); // 0.75f
    EXPECT_EQ(mwkGetU32(bytes.data() + 94468), 0x3F800000u); // 1.0f
    EXPECT_EQ(mwkGetI32(bytes.data() + 94472), 1005);
}

TEST(SavePayloadTest, GoldenLayoutOfTheProfiles) {
    PlayerProfiles p;
    p.currentSlot = 3;
    p.previousSlot = 2;
    p.reservedByte = 1;
    p.fullScreen = 1;
    for (int k = 0; k < 5; ++k) {
        // Each slot gets its own letter and a full 20 characters, so a wrong stride shows. Slot 2,
        // all 'c', starts at 10 + 21 * 2 = 52; the five names end at 115, where the used flags
        // begin.
        std::memset(p.names[k], 'a' + k, 20);
        p.names[k][20] = '\0';
        p.used[k] = static_cast<uint8_t>(k % 2);
    }
    p.version = 1001;
    p.needsNewTribe = 1;
    p.creationTime = 0x01020304;
    p.firstPlayTime = 0x05060708;
    uint8_t bytes[kPlayerProfilesSize];
    std::memset(bytes, 0xEE, sizeof(bytes));
    EncodeProfiles(p, bytes);

    const uint8_t expectedHead[10] = {3, 0, 0, 0, 2, 0, 0, 0, 1, 1};
    EXPECT_EQ(std::memcmp(bytes, expectedHead, 10), 0);
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(bytes[10 + 21 * k + i], 'a' + k);
        EXPECT_EQ(bytes[10 + 21 * k + 20], 0);
        EXPECT_EQ(bytes[115 + k], k % 2);
    }
    EXPECT_EQ(mwkGetI32(bytes + 120), 1001);
    EXPECT_EQ(bytes[124], 1);
    // Three padding bytes follow the flag at 124, so that the creation time starts at 128.
    EXPECT_EQ(bytes[125], 0);
    EXPECT_EQ(bytes[126], 0);
    EXPECT_EQ(bytes[127], 0);
    const uint8_t expectedTimes[8] = {4, 3, 2, 1, 8, 7, 6, 5};
    EXPECT_EQ(std::memcmp(bytes + 128, expectedTimes, 8), 0);
}

TEST(SavePayloadTest, DecodeThenEncodeGivesTheSameBytes) {
    std::vector<uint8_t> in(kGameSavePayloadSize);
    // i * 131 alone repeats every 256 bytes; mixing in i >> 7 changes the pattern every 128, so
    // data shifted by a whole period is noticed.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<uint8_t>((i * 131) ^ (i >> 7));
    GameSavePayload p;
    // Decoding must take any bytes and keep them, the padding after the track flags included.
    // Judging the values is left to CheckPayloadFields, so a decoded payload has to be checked
    // before it is used.
    DecodePayload(in.data(), p);
    std::vector<uint8_t> out(kGameSavePayloadSize);
    EncodePayload(p, out.data());
    EXPECT_EQ(in, out);

    uint8_t profilesIn[kPlayerProfilesSize], profilesOut[kPlayerProfilesSize];
    for (int i = 0; i < kPlayerProfilesSize; ++i)
        profilesIn[i] = static_cast<uint8_t>(i * 37 + 5);
    PlayerProfiles q;
    DecodeProfiles(profilesIn, q);
    EncodeProfiles(q, profilesOut);
    EXPECT_EQ(std::memcmp(profilesIn, profilesOut, kPlayerProfilesSize), 0);
}

TEST(SavePayloadTest, OwnFieldsAreCheckedBeforeUse) {
    // Each case changes one thing in a payload that is otherwise accepted, so a refusal can be put
    // down to that field. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    struct Case {
        const char* name;
        void (*change)(GameSavePayload&);
        bool ok;
    } cases[] = {
        {"valid", [](GameSavePayload&) {}, true},
        {"easy", [](GameSavePayload& p) { p.difficulty = 0; }, true},
        {"hard", [](GameSavePayload& p) { p.difficulty = 2; }, true},
        {"difficulty -1", [](GameSavePayload& p) { p.difficulty = -1; }, false},
        {"difficulty 3", [](GameSavePayload& p) { p.difficulty = 3; }, false},
        {"berries 0", [](GameSavePayload& p) { p.berries = 0; }, true},
        {"berries -1", [](GameSavePayload& p) { p.berries = -1; }, false},
        {"berries 1001", [](GameSavePayload& p) { p.berries = 1001; }, false},
        {"slider top", [](GameSavePayload& p) { p.musicVolume = 240 * 0.004237288f; }, true},
        {"volume 1.02", [](GameSavePayload& p) { p.soundVolume = 1.02f; }, false},
        {"volume -0.1", [](GameSavePayload& p) { p.voiceVolume = -0.1f; }, false},
        {"volume NaN",
         [](GameSavePayload& p) { p.soundVolume = std::numeric_limits<float>::quiet_NaN(); },
         false},
        {"volume inf",
         [](GameSavePayload& p) { p.musicVolume = std::numeric_limits<float>::infinity(); }, false},
        {"fast", [](GameSavePayload& p) { p.timeScale = 3; }, true},
        {"slow", [](GameSavePayload& p) { p.timeScale = 10; }, true},
        {"paused", [](GameSavePayload& p) { p.timeScale = 999; }, true},
        {"paused slow", [](GameSavePayload& p) { p.timeScale = 1009; }, true},
        {"scale 0", [](GameSavePayload& p) { p.timeScale = 0; }, false},
        {"scale -6", [](GameSavePayload& p) { p.timeScale = -6; }, false},
        {"scale 11", [](GameSavePayload& p) { p.timeScale = 11; }, false},
        {"scale 998", [](GameSavePayload& p) { p.timeScale = 998; }, false},
        {"scale 1010", [](GameSavePayload& p) { p.timeScale = 1010; }, false},
        {"version 1000", [](GameSavePayload& p) { p.version = 1000; }, true},
        {"name of 23", [](GameSavePayload& p) { std::memset(p.tribeName, 'x', 23); }, true},
        {"name unterminated", [](GameSavePayload& p) { std::memset(p.tribeName, 'x', 24); }, false},
    };
    // Edges worth keeping: the slider's top, 240 * 0.004237288 or about 1.017, passes while 1.02
    // does not. NaN compares false with everything, so a check that only looks for values below or
    // above the limits would let it in. Time scales pass in two bands: 10 and 11, 998 and 999, and
    // 1009 and 1010 lie on either side of their edges. A name of 23 leaves room for its
    // terminator, 24 does not.
    for (const Case& c : cases) {
        GameSavePayload p = savetest::AcceptedFields();
        c.change(p);
        EXPECT_EQ(CheckPayloadFields(p), c.ok) << c.name;
    }
}

TEST(SavePayloadTest, ProfileFieldsAreCheckedBeforeUse) {
    struct Case {
        const char* name;
        void (*change)(PlayerProfiles&);
        bool ok;
    } cases[] = {
        {"fresh", [](PlayerProfiles&) {}, true},
        {"current 5", [](PlayerProfiles& p) { p.currentSlot = 5; }, true},
        {"current 6", [](PlayerProfiles& p) { p.currentSlot = 6; }, false},
        {"current -1", [](PlayerProfiles& p) { p.currentSlot = -1; }, false},
        {"previous 6", [](PlayerProfiles& p) { p.previousSlot = 6; }, false},
        {"previous -1", [](PlayerProfiles& p) { p.previousSlot = -1; }, false},
        {"name unterminated", [](PlayerProfiles& p) { std::memset(p.names[4], 'y', 21); }, false},
        {"name of 20", [](PlayerProfiles& p) { std::memset(p.names[0], 'y', 20); }, true},
    };
    // A slot of 5 is accepted although the names are numbered 0 to 4, so an accepted slot must be
    // compared with 5 before it is used as an index. A freshly constructed PlayerProfiles has to
    // pass as it is.
    for (const Case& c : cases) {
        PlayerProfiles p;
        c.change(p);
        EXPECT_EQ(CheckProfiles(p), c.ok) << c.name;
    }
}

TEST(SavePayloadTest, RefusedBlocksFailTheWholeCheck) {
    // Sets up the saved game table that CheckSavedGame goes through; it has to come before the
    // blocks are put and checked.
    AssembleTestSavedGame();
    GameSavePayload p = savetest::AcceptedFields();
    savetest::PutCoreBlocks(p, {});
    // The unchanged payload must pass first, otherwise the refusals below would prove nothing
    // about the changed block.
    EXPECT_TRUE(CheckSavedGame(p));
    struct Case {
        const char* name;
        void (*change)(savetest::CoreRecords&);
    } cases[] = {
        {"food -1", [](savetest::CoreRecords& c) { c.food.food = -1; }},
        {"tech points -7", [](savetest::CoreRecords& c) { c.techPoints.points = -7; }},
        {"tech level 4", [](savetest::CoreRecords& c) { c.levels.levels[2] = 4; }},
        {"clock scale -6", [](savetest::CoreRecords& c) { c.clock.scale = -6; }},
    };
    for (const Case& c : cases) {
        savetest::CoreRecords core;
        c.change(core);
        // Works on a copy, so one case's bad block does not carry over into the next.
        GameSavePayload q = p;
        savetest::PutCoreBlocks(q, core);
        EXPECT_FALSE(CheckSavedGame(q)) << c.name;
    }
    GameSavePayload q = p;
    // The reverse case: the blocks are all good and one of the payload's own fields is out of
    // range, and that too refuses the whole save.
    q.berries = 5000;
    EXPECT_FALSE(CheckSavedGame(q));
    // The table is shared by the process, so it is emptied again for the tests that follow.
    GetSavedGameTable().Assemble({});
}

} // namespace
