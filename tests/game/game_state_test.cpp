// The game state record: profiles, slots, saving, loading all or nothing, and choosing a tribe.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/mwk_log.h"
#include "game/game_clock.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "state_fixture.h"

namespace {

// Everything a load may change: the record's payload, the managers and the clock origin.
std::string Snapshot() {
    // The managers hold their own state, which reaches a payload through SaveAll. It is called on
    // a copy so that taking a snapshot does not alter the record being watched. Encoding to bytes
    // then lets two snapshots be compared as strings, with the clock origin appended because a
    // load sets that too.
    CGameState* s = GetGameState();
    std::vector<uint8_t> bytes(kGameSavePayloadSize);
    GameSavePayload copy = s->payload;
    GetSavedGameTable().SaveAll(copy);
    EncodePayload(copy, bytes.data());
    return std::string(bytes.begin(), bytes.end()) + std::to_string(GetClockOrigin());
}

class GameStateTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The log is shared by the whole process, so the object and its mark of having been opened
        // are both cleared before each test. Tests that count log lines depend on starting from an
        // empty log.
        DestroyLog();
        ForgetLogOpenedThisRun();
    }
    void TearDown() override {
        // The log goes first, while the base fixture's surroundings are still in place.
        DestroyLog();
        StateTest::TearDown();
    }
    static std::string ReadFile(const std::string& path) {
        // A file that cannot be opened reads as an empty string, so a comparison with expected
        // contents fails instead of throwing.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // What the log holds so far.
    std::string LogText() {
        // Closing the log first puts its pending text on disk, where ReadFile can see it.
        CloseLog(GetLog());
        return ReadFile(UserFolder() + "mwkLog.txt");
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        // The search resumes one character after each hit, so overlapping matches count
        // separately: "aa" occurs twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

TEST_F(GameStateTest, AFreshStartHasTheDefaultProfiles) {
    CGameState* s = CreateGameState();
    EXPECT_EQ(GetGameState(), s);
    EXPECT_EQ(GetConfig(), s);
    EXPECT_STREQ(s->GetWindowTitle(), "Quillory - The Ylvarin");
    EXPECT_EQ(s->GetScreenWidth(), 800);
    EXPECT_EQ(s->GetScreenHeight(), 600);
    EXPECT_EQ(s->GetColorDepth(), 32);
    EXPECT_EQ(s->GetSceneId(), 2);
    EXPECT_TRUE(s->IsWindowed());
    EXPECT_EQ(s->selectedVillager, -1);
    EXPECT_EQ(s->nextAutosaveTime, kStart + 600);
    EXPECT_EQ(s->profiles.currentSlot, 0);
    EXPECT_EQ(s->profiles.reservedByte, 1);
    EXPECT_EQ(s->profiles.version, 1001);
    EXPECT_EQ(s->profiles.creationTime, kStart);
    EXPECT_EQ(s->profiles.firstPlayTime, kStart);
    EXPECT_EQ(s->payload.timeScale, 6);
    EXPECT_EQ(s->payload.difficulty, 1);
    EXPECT_FLOAT_EQ(s->payload.soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(s->payload.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(s->payload.voiceVolume, 1.0f);
    EXPECT_FALSE(SlotExists(0)); // nothing is written by the creation

    // A result of true means that no tribe could be loaded and the player must make one. This
    // call, not the creation, also writes the profiles file, as the next checks show.
    EXPECT_TRUE(s->RefreshPlayerList()); // no tribe: a new one is needed
    EXPECT_EQ(s->profiles.currentSlot, 0);
    EXPECT_EQ(s->profiles.needsNewTribe, 1);
    for (int k = 0; k < 5; ++k) {
        EXPECT_STREQ(s->profiles.names[k], "NEW PLAYER");
        EXPECT_EQ(s->profiles.used[k], 0);
    }
    ASSERT_TRUE(SlotExists(0)); // in $XDG_DATA_HOME/MWK/<executable>/
    // Slot 0 holds the profiles: a header of 12 bytes, which opens with the tag, and a payload of
    // 136.
    EXPECT_EQ(ReadSlot(0).size(), 12u + 136u);
    EXPECT_EQ(ReadSlot(0).substr(0, 4), "mwkg");

    SetScene(0);
    EXPECT_EQ(s->GetSceneId(), 0);
    DestroyGameState();
    EXPECT_EQ(GetGameStateIfCreated(), nullptr);
    DestroyGameState(); // a second call does nothing
}

TEST_F(GameStateTest, ScreenModeFromTheSettingsFile) {
    // The cases fix the precedence: ForceFullScreen beats ForceWindowed, either of them beats the
    // saved profile, and FullScreen counts just when there is no profiles file. With both Force
    // keys set and a saved value of 0 the game still starts in full screen.
    struct Case {
        const char* ini;
        int savedFullScreen; // -1: no profiles file
        bool windowed;
    } cases[] = {
        {"", -1, true},
        {"[mwk]\nFullScreen=1\n", -1, false},
        {"[mwk]\nForceFullScreen=1\n", -1, false},
        {"[mwk]\nForceWindowed=1\n", 1, true},
        {"[mwk]\nForceWindowed=1\nForceFullScreen=1\n", 0, false},
        {"[mwk]\nFullScreen=1\n", 0, true}, // only new profiles follow FullScreen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ini) + std::to_string(c.savedFullScreen));
        // The record is global and reads its settings when created, so it is destroyed before the
        // files change. The previous case's profiles are deleted as well, or a case with -1 would
        // find them.
        DestroyGameState();
        std::filesystem::remove(SlotPath(0));
        WriteIni(c.ini);
        if (c.savedFullScreen >= 0) {
            PlayerProfiles p = ProfilesWith(0, {});
            p.fullScreen = static_cast<uint8_t>(c.savedFullScreen);
            WriteProfiles(p);
        }
        EXPECT_EQ(CreateGameState()->IsWindowed(), c.windowed);
    }
}

TEST_F(GameStateTest, SaveGameWritesTheProfilesTheSlotAndItsBackup) {
    CGameState* s = CreateGameState();
    s->RefreshPlayerList(); // a fresh installation: the profiles are made, a new game begins
    // The current slot is still 0, meaning no tribe, so this save writes the profiles and no game
    // file.
    EXPECT_TRUE(s->SaveGame());
    EXPECT_TRUE(SlotExists(0));
    for (int slot : {1, 2, 3, 4, 5, 21, 23})
        EXPECT_FALSE(SlotExists(slot)) << slot;
    // With a tribe's slot current, the same call also writes the game and its backup. A backup
    // lies 20 slots above its game, here 23 for slot 3.
    s->profiles.currentSlot = 3;
    EXPECT_TRUE(s->SaveGame());
    EXPECT_TRUE(SlotExists(3));
    EXPECT_TRUE(SlotExists(23));
    EXPECT_EQ(ReadSlot(3), ReadSlot(23));
    EXPECT_EQ(ReadSlot(3).size(), 12u + 94476u);
    s->DeleteSlotFile(23);
    EXPECT_FALSE(SlotExists(23));
}

TEST_F(GameStateTest, AGameAndTheProfilesRoundTripByteForByte) {
    // The unusual origin makes it visible that the load takes the clock origin from the file and
    // that a later save puts the same one back.
    WriteGame(2, ValidGame("Round Trip"), 0x600DF00Du);
    PlayerProfiles profiles = ProfilesWith(2, {2, 4});
    // A non-zero padding byte shows that bytes without a meaning survive the round trip as well.
    profiles.padding[1] = 7;
    WriteProfiles(profiles, 0x600DF00Du);
    CGameState* s = CreateGameState();
    ASSERT_TRUE(s->LoadSlot(2));
    EXPECT_EQ(GetClockOrigin(), 0x600DF00Du);
    // These values are read from the managers, not from the payload, so they show that the load
    // handed each block on to its manager.
    EXPECT_EQ(GetFood().food, 500);
    EXPECT_EQ(GetTechPoints().points, 1234);
    EXPECT_EQ(GetTechLevel(eTechLearning), 3);
    EXPECT_EQ(GetStatistics().game_starttime, 17);
    EXPECT_EQ(GetGameClock().changeGameTime, 40);
    ASSERT_TRUE(s->SaveSlot(4));
    // Equal files mean that the managers gave back what they were loaded with, since a save
    // collects their state again. The header is compared too.
    EXPECT_EQ(ReadSlot(4), ReadSlot(2));
    ASSERT_TRUE(s->SaveSlot(0));
    // No payload is passed here, so the comparison stops after 8 of the 12 header bytes and leaves
    // out what depends on the payload's size.
    std::string expected = FileBytes(nullptr, 0, 0x600DF00Du).substr(0, 8);
    EXPECT_EQ(ReadSlot(0).substr(0, 8), expected);
    PlayerProfiles back;
    DecodeProfiles(reinterpret_cast<const uint8_t*>(ReadSlot(0).data()) + 12, back);
    EXPECT_EQ(std::memcmp(&back.names, &profiles.names, sizeof(back.names)), 0);
    EXPECT_EQ(back.padding[1], 7);
}

TEST_F(GameStateTest, RefusedGameFilesLeaveTheGameInMemoryAlone) {
    WriteGame(1, ValidGame("In Memory"));
    CGameState* s = CreateGameState();
    ASSERT_TRUE(s->LoadSlot(1));
    // Changing the food and a tech level makes the game in memory differ from slot 1's file. A
    // refused load that fell back to the saved state would then show up in the snapshot.
    AdjustFood(11);
    RaiseTechLevel(eTechScience);
    const std::string before = Snapshot();

    std::vector<uint8_t> good(kGameSavePayloadSize);
    EncodePayload(ValidGame("Other"), good.data());
    // Patches one 32-bit field of an otherwise valid payload, so that field alone can be the
    // reason for the refusal.
    auto withField = [&](int offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        mwkPutI32(bytes.data() + offset, value);
        return FileBytes(bytes.data(), kGameSavePayloadSize, 5);
    };
    std::vector<uint8_t> unterminated = good;
    // All 24 bytes of the name are filled, which leaves no room for the closing zero.
    std::memset(unterminated.data() + payload::kTribeName, 'x', 24);
    const std::string whole = FileBytes(good.data(), kGameSavePayloadSize, 5);
    // The first cases break the header or the length, the later ones a single value just outside
    // its range. Offset 20 in the tech levels is the sixth 32-bit value. As floats, 0x7FC00000 is
    // a NaN, which ordinary range comparisons can let through, and 0x40000000 is 2.0.
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"capital tag", FileBytes(good.data(), kGameSavePayloadSize, 5, "MWKG")},
        {"one byte short", FileBytes(good.data(), kGameSavePayloadSize - 1, 5)},
        {"profiles size", FileBytes(good.data(), kPlayerProfilesSize, 5)},
        {"empty", ""},
        {"header only", whole.substr(0, 12)},
        {"cut inside the header", whole.substr(0, 11)},
        {"last byte missing", whole.substr(0, whole.size() - 1)},
        {"negative food", withField(payload::kFood, -1)},
        {"negative tech points", withField(payload::kTechPoints, -1)},
        {"tech level 4", withField(payload::kTechLevels + 20, 4)},
        {"time scale 0", withField(payload::kTimeScale, 0)},
        {"time scale -6", withField(payload::kTimeScale, -6)},
        {"clock scale -1", withField(payload::kGameClock, -1)},
        {"difficulty 3", withField(payload::kDifficulty, 3)},
        {"berries 1001", withField(payload::kBerries, 1001)},
        {"volume NaN", withField(payload::kMusicVolume, 0x7FC00000)},
        {"volume 2", withField(payload::kVoiceVolume, 0x40000000)},
        {"tribe name unterminated", FileBytes(unterminated.data(), kGameSavePayloadSize, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSlotBytes(2, c.file);
        EXPECT_FALSE(s->LoadSlot(2));
        // Comparing after each case, not once at the end, names the case that changed something.
        EXPECT_EQ(Snapshot(), before);
    }
    // The unpatched file loads from the same slot, so the refusals came from the damage. Earlier
    // failures also do not stop a slot from being read again.
    WriteSlotBytes(2, whole);
    EXPECT_TRUE(s->LoadSlot(2));
    EXPECT_STREQ(s->payload.tribeName, "Other");
}

TEST_F(GameStateTest, AGameFileCutAtAnyLengthIsRefused) {
    std::vector<uint8_t> good(kGameSavePayloadSize);
    EncodePayload(ValidGame("Cut"), good.data());
    const std::string whole = FileBytes(good.data(), kGameSavePayloadSize, 5);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(whole.data());
    // The parser is called directly on memory, which makes it practical to try all 94488 shorter
    // lengths, from 0 to 94487. ASSERT stops at the first length accepted instead of reporting
    // thousands.
    for (size_t length = 0; length < whole.size(); ++length)
        ASSERT_FALSE(ParseSavedFile(bytes, length, kGameSavePayloadSize, nullptr)) << length;
    EXPECT_TRUE(ParseSavedFile(bytes, whole.size(), kGameSavePayloadSize, nullptr));
}

TEST_F(GameStateTest, TheVersionIsNotTested) {
    GameSavePayload old = ValidGame("Old");
    // A new record carries version 1001. An older number is accepted and stays in the payload as
    // read.
    old.version = 1000;
    WriteGame(5, old);
    CGameState* s = CreateGameState();
    EXPECT_TRUE(s->LoadSlot(5));
    EXPECT_EQ(s->payload.version, 1000);
}

TEST_F(GameStateTest, ProfilesTruncatedAtAnyLengthOrOutOfRangeAreRefused) {
    PlayerProfiles good = ProfilesWith(1, {1});
    uint8_t bytes[kPlayerProfilesSize];
    EncodeProfiles(good, bytes);
    const std::string whole = FileBytes(bytes, kPlayerProfilesSize, 9);
    CGameState* s = CreateGameState();
    // Taken before the first load, this copy is compared after all the refused files, so a change
    // made by one of them would be found.
    const PlayerProfiles fresh = s->profiles;
    for (size_t length = 0; length < whole.size(); ++length) {
        WriteSlotBytes(0, whole.substr(0, length));
        ASSERT_FALSE(s->LoadSlot(0)) << length;
    }
    // Valid current slots run from 0, no tribe, to 5; these are the nearest values on either side.
    for (int32_t slot : {-1, 6}) {
        PlayerProfiles bad = good;
        bad.currentSlot = slot;
        WriteProfiles(bad);
        EXPECT_FALSE(s->LoadSlot(0));
    }
    PlayerProfiles bad = good;
    // A profile name has room for 20 characters and a closing zero, so 21 letters leave it
    // unterminated.
    std::memset(bad.names[2], 'n', 21);
    WriteProfiles(bad);
    EXPECT_FALSE(s->LoadSlot(0));
    EXPECT_EQ(std::memcmp(&s->profiles, &fresh, sizeof(fresh)), 0);
    WriteSlotBytes(0, whole);
    EXPECT_TRUE(s->LoadSlot(0));
    EXPECT_EQ(s->profiles.currentSlot, 1);
}

TEST_F(GameStateTest, RefreshPlayerListReadsEveryTribeAndLoadsTheCurrentOne) {
    WriteProfiles(ProfilesWith(4, {1, 4}));
    WriteGame(1, ValidGame("Alpha"));
    WriteGame(4, ValidGame("A name of twenty-three"));
    // A file that cannot be read leaves its entry unused with the default name, and the slots
    // after it are still read. Entry k of names and used belongs to slot k + 1, so slot 3 appears
    // at index 2.
    WriteSlotBytes(3, "damaged");
    CGameState* s = CreateGameState();
    EXPECT_FALSE(s->RefreshPlayerList());
    EXPECT_STREQ(s->profiles.names[0], "Alpha");
    EXPECT_STREQ(s->profiles.names[3], "A name of twenty-thr"); // cut to the profile's 20
    EXPECT_STREQ(s->profiles.names[2], "NEW PLAYER");
    const uint8_t used[5] = {1, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(s->profiles.used, used, 5), 0);
    EXPECT_EQ(s->profiles.currentSlot, 4);
    // The payload's name field is longer than the profile's, so all 22 characters remain here
    // although the list shows 20.
    EXPECT_STREQ(s->payload.tribeName, "A name of twenty-three");
}

TEST_F(GameStateTest, AFailedCurrentSlotFallsBackToTheFirstUsedSlotThatLoads) {
    WriteProfiles(ProfilesWith(3, {1, 2, 3}));
    WriteSlotBytes(1, "damaged");
    WriteGame(2, ValidGame("Second"));
    // The refused block comes after one that is already acceptable. If blocks were applied as they
    // were read, science would be left at 3 although the tribe as a whole is refused.
    savetest::CoreRecords refused = ValidCore();
    refused.levels.levels[eTechScience] = 3; // loads before the tech points
    refused.techPoints.points = -5;          // refused
    WriteGame(3, ValidGame("Refused", refused));
    const std::string damaged1 = ReadSlot(1), damaged3 = ReadSlot(3);
    CGameState* s = CreateGameState();
    // Slot 3 fails and has no backup, slot 1 is damaged, and slot 2 loads. The result is false
    // because a tribe was found.
    EXPECT_FALSE(s->ChoosePlayer());
    EXPECT_EQ(s->profiles.currentSlot, 2);
    EXPECT_STREQ(s->payload.tribeName, "Second");
    EXPECT_EQ(GetTechLevel(eTechScience), 1); // nothing of the refused tribe leaks in
    EXPECT_TRUE(s->HasFailedLoad(3));

    // The failed slots and their backups are never written, whatever saves.
    EXPECT_FALSE(s->SaveSlot(3));
    EXPECT_FALSE(s->SaveSlot(23));
    EXPECT_FALSE(s->SaveSlot(1));
    // The save succeeds because it goes to slot 2, now the current one. Slots 1 and 3 must still
    // hold the bytes recorded before the state was created.
    EXPECT_TRUE(s->SaveGame());
    EXPECT_EQ(ReadSlot(3), damaged3);
    EXPECT_EQ(ReadSlot(1), damaged1);
    EXPECT_FALSE(SlotExists(23));

    // Until the player starts anew there; the refused file is kept aside first.
    s->ResetGame();
    s->profiles.currentSlot = 3;
    EXPECT_TRUE(s->SaveGame());
    EXPECT_NE(ReadSlot(3), damaged3);
    EXPECT_EQ(ReadFile(SlotPath(3) + ".refused"), damaged3);
    EXPECT_TRUE(s->LoadSlot(3));
}

// A refused tribe is named in the log and goes on from its backup; its file is kept.
TEST_F(GameStateTest, ARefusedTribeIsLoggedAndComesBackFromItsBackup) {
    // Each case damages slot 2 in a different way and gives the reason that the log must name,
    // from the header through the record's own fields to a manager's block.
    struct Case {
        const char* what;
        std::string bytes; // slot 2's file
        const char* logged;
    };
    // These two payloads are refused at different places: negative points by the block of the tech
    // points, too many berries by the check of the record's fields.
    savetest::CoreRecords negative = ValidCore();
    negative.techPoints.points = -5;
    const GameSavePayload badPoints = ValidGame("Refused", negative);
    GameSavePayload badFields = ValidGame("Refused");
    badFields.berries = 1001;
    std::vector<uint8_t> encoded(kGameSavePayloadSize);
    EncodePayload(ValidGame("Other tag"), encoded.data());
    auto encode = [](const GameSavePayload& p) {
        std::vector<uint8_t> bytes(kGameSavePayloadSize);
        EncodePayload(p, bytes.data());
        return FileBytes(bytes.data(), kGameSavePayloadSize, kStart - 100);
    };
    const Case cases[] = {
        {"a refused block", encode(badPoints), "refused by its block \"tech points\""},
        {"the record's fields", encode(badFields), "refused by its block \"tribe fields\""},
        {"a short file", "damaged", "refused by its header: the header, cut short"},
        {"another tag", FileBytes(encoded.data(), kGameSavePayloadSize, 1, "mwkx"),
         "refused by its header: the tag"},
        {"a cut payload", encode(badPoints).substr(0, 500),
         "refused by its header: the payload, cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DestroyGameState();
        DestroyLog();
        ForgetLogOpenedThisRun();
        // Removing the folder clears the slots, the kept .refused files and the log of the case
        // before. The log object is destroyed first, so it is not in use when its file goes.
        std::filesystem::remove_all(UserFolder());
        WriteProfiles(ProfilesWith(2, {2}));
        WriteSlotBytes(2, c.bytes);
        WriteGame(22, ValidGame("Backup"));
        CGameState* s = CreateGameState();
        EXPECT_FALSE(s->RefreshPlayerList()); // reads slot 2 twice: one report
        EXPECT_STREQ(s->profiles.names[1], "Backup");
        EXPECT_EQ(s->profiles.used[1], 1);
        EXPECT_EQ(s->profiles.currentSlot, 2);
        EXPECT_STREQ(s->payload.tribeName, "Backup");
        // 1234 is the value from the valid backup, so the -5 of the refused file was not taken
        // over.
        EXPECT_EQ(GetTechPoints().points, 1234);
        const std::string log = LogText();
        EXPECT_EQ(Count(log, std::string("Saved game slot 2 ") + c.logged), 1) << log;
        EXPECT_EQ(Count(log, "Saved game slot 2: its backup, slot 22, loaded instead"), 1) << log;

        // The first save keeps the refused file under its own name, once.
        EXPECT_TRUE(s->SaveGame());
        EXPECT_EQ(ReadFile(SlotPath(2) + ".refused"), c.bytes);
        EXPECT_TRUE(s->SaveGame());
        // By the second save slot 2 holds a good file, so there is nothing more to keep aside and
        // no numbered copy appears.
        EXPECT_FALSE(std::filesystem::exists(SlotPath(2) + ".refused-2"));
        EXPECT_TRUE(s->LoadSlot(2));
        EXPECT_STREQ(s->payload.tribeName, "Backup");
    }
}

// With its backup refused too the slot is free, and both files are kept before a new tribe
// takes it; files kept earlier are never replaced.
TEST_F(GameStateTest, ARefusedTribeAndBackupAreBothKeptBeforeTheSlotIsUsedAgain) {
    WriteProfiles(ProfilesWith(1, {1}));
    WriteSlotBytes(1, "damaged");
    WriteSlotBytes(21, "damaged backup");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game state looks at the folder.
    std::ofstream(SlotPath(1) + ".refused", std::ios::binary) << "kept before";
    CGameState* s = CreateGameState();
    // Neither the game nor its backup loads, so the result asks for a new tribe and slot 1 is
    // listed as free.
    EXPECT_TRUE(s->RefreshPlayerList());
    EXPECT_EQ(s->profiles.used[0], 0);
    EXPECT_NE(LogText().find("Saved game slot 1: its backup, slot 21, refused by its header"),
              std::string::npos);
    EXPECT_TRUE(s->SaveGame()); // no current tribe: only the profiles
    EXPECT_EQ(ReadSlot(1), "damaged");
    EXPECT_EQ(ReadSlot(21), "damaged backup");

    s->ResetGame(); // a new tribe in slot 1
    s->profiles.currentSlot = 1;
    EXPECT_TRUE(s->SaveGame());
    // The name .refused is taken for slot 1, so its file goes to .refused-2. Slot 21 has no
    // earlier copy and gets the plain name.
    EXPECT_EQ(ReadFile(SlotPath(1) + ".refused"), "kept before");
    EXPECT_EQ(ReadFile(SlotPath(1) + ".refused-2"), "damaged");
    EXPECT_EQ(ReadFile(SlotPath(21) + ".refused"), "damaged backup");
    EXPECT_TRUE(s->LoadSlot(1));
    EXPECT_TRUE(s->LoadSlot(21));
}

// Before the profiles are read or made and a game is loaded or started, the record holds
// stand-ins: nothing of them is written over the player's files.
TEST_F(GameStateTest, OnlyWhatThisRunReadOrMadeIsSaved) {
    WriteGame(1, ValidGame("Keepers"));
    const std::string game = ReadSlot(1);
    CGameState* s = CreateGameState(); // no profiles file: stand-in profiles
    // Creation found no profiles file and has read nothing, so each of these saves must return
    // false, even for slot 1, where a good game exists.
    EXPECT_FALSE(s->SaveSlot(0));
    EXPECT_FALSE(s->SaveSlot(1));
    EXPECT_FALSE(s->SaveSlot(21));
    EXPECT_FALSE(s->SaveGame());
    EXPECT_FALSE(SlotExists(0));
    EXPECT_FALSE(SlotExists(21));
    EXPECT_EQ(ReadSlot(1), game);
    DestroyGameState();

    WriteProfiles(ProfilesWith(1, {1}));
    s = CreateGameState(); // the profiles are read, the game is not
    // Permission is separate for the two kinds of file: reading the profiles allows slot 0 to be
    // written, while a game slot still needs a loaded or newly started game.
    EXPECT_TRUE(s->SaveSlot(0));
    EXPECT_FALSE(s->SaveSlot(1));
    EXPECT_EQ(ReadSlot(1), game);
    ASSERT_TRUE(s->LoadSlot(1));
    EXPECT_TRUE(s->SaveSlot(1));
    EXPECT_TRUE(s->LoadSlot(1));
    EXPECT_STREQ(s->payload.tribeName, "Keepers");
    DestroyGameState();

    // The profiles written above are still there, but no game is loaded. ResetGame alone is what
    // makes the save to slot 2 possible.
    s = CreateGameState();
    s->ResetGame(); // a new game may go anywhere
    EXPECT_TRUE(s->SaveSlot(2));
}

TEST_F(GameStateTest, NoLoadableTribeAsksForANewOne) {
    WriteProfiles(ProfilesWith(2, {1, 2}));
    WriteSlotBytes(1, "damaged");
    WriteSlotBytes(2, "damaged too");
    CGameState* s = CreateGameState();
    // A value other than the default of 6, so that the reset of the settings can be seen.
    // ResetGame by itself keeps the time scale.
    s->payload.timeScale = 3;
    EXPECT_TRUE(s->ChoosePlayer());
    EXPECT_EQ(s->profiles.currentSlot, 0);
    EXPECT_EQ(s->profiles.needsNewTribe, 1);
    EXPECT_EQ(s->payload.timeScale, 6); // settings reset too
    // The current slot is 0, so just the profiles are written and both damaged files stay as they
    // were.
    EXPECT_TRUE(s->SaveGame());
    EXPECT_EQ(ReadSlot(1), "damaged");
    EXPECT_EQ(ReadSlot(2), "damaged too");
}

TEST_F(GameStateTest, TechLevelsNeverCarryOverBetweenTribes) {
    savetest::CoreRecords science3 = ValidCore(), science1 = ValidCore();
    science3.levels.levels[eTechScience] = 3;
    science1.levels.levels[eTechScience] = 1;
    WriteGame(1, ValidGame("Scholars", science3));
    WriteGame(2, ValidGame("Farmers", science1));
    CGameState* s = CreateGameState();
    // The higher level is loaded first on purpose. A load that merely raised levels would pass in
    // the other order but would leave science at 3 here.
    ASSERT_TRUE(s->LoadSlot(1));
    EXPECT_EQ(GetTechLevel(eTechScience), 3);
    ASSERT_TRUE(s->LoadSlot(2));
    EXPECT_EQ(GetTechLevel(eTechScience), 1);
}

TEST_F(GameStateTest, TheAutosaveRunsOncePer600CalendarSeconds) {
    CGameState* s = CreateGameState();
    s->RefreshPlayerList();
    // RefreshPlayerList has just written this file. Once it is deleted, its return shows that the
    // autosave ran.
    std::filesystem::remove(SlotPath(0));
    s->AutosaveTick();
    // The first autosave is due at kStart + 600 and needs the time to be past that, so it runs at
    // 601. The next is then due at 1201: nothing happens at 901, and at 1202 it saves again.
    Wait(600);
    s->AutosaveTick(); // not yet passed
    EXPECT_FALSE(SlotExists(0));
    Wait(1);
    s->AutosaveTick();
    EXPECT_TRUE(SlotExists(0));
    EXPECT_EQ(s->nextAutosaveTime, kStart + 601 + 600);
    std::filesystem::remove(SlotPath(0));
    Wait(300);
    s->AutosaveTick();
    EXPECT_FALSE(SlotExists(0));
    Wait(301);
    s->AutosaveTick(); // also when nothing changed
    EXPECT_TRUE(SlotExists(0));
}

TEST_F(GameStateTest, ANewGameStartsFromTheDifficulty) {
    CGameState* s = CreateGameState();
    // With the origin 1000 seconds back the calendar clock reads 1000. That is the base for the
    // next event at 1900 and for the upkeep stamp of 1000 checked below.
    SetClockOrigin(static_cast<uint32_t>(kStart - 1000));
    struct Case {
        int difficulty, food;
    } cases[] = {{0, 360}, {1, 60}, {2, 0}};
    for (const Case& c : cases) {
        s->payload.difficulty = c.difficulty;
        s->payload.timeScale = 10;
        std::strcpy(s->payload.tribeName, "Old");
        s->payload.scoreId = 9;
        s->payload.berries = 3;
        s->payload.reserved[5] = 1;
        // Points left from before must be replaced and not added to: the result is 99, not a sum
        // with these 500.
        AdjustTechPoints(500);
        s->ResetGame();
        EXPECT_EQ(GetFood().food, c.food) << c.difficulty;
        EXPECT_STREQ(s->payload.tribeName, "");
        EXPECT_EQ(s->payload.scoreId, 0u);
        EXPECT_EQ(s->payload.version, 1001);
        EXPECT_EQ(s->payload.berries, 1000);
        EXPECT_EQ(s->payload.reserved[5], 0);
        EXPECT_EQ(s->payload.nextEventTime, 1000 + 900);
        EXPECT_EQ(s->payload.upkeepMinuteStamp, 1000);
        EXPECT_EQ(GetTechPoints().points, 99);
        EXPECT_EQ(GetStatistics().techpoints_earned, 99);
        EXPECT_EQ(GetGameClock().scale, 10); // the settings stay
        EXPECT_EQ(s->payload.timeScale, 10);
        // Game time starts again at 0 although the calendar clock reads 1000; the two are counted
        // separately.
        EXPECT_EQ(GetGameTime(), 0);
    }
}

// A new tribe's record holds nothing of the tribe before it, also where no manager writes
// (past the villagers' end marker); the settings and the last upkeep time stay.
TEST_F(GameStateTest, ANewTribeKeepsOnlyTheSettingsOfTheRecordBefore) {
    CGameState* s = CreateGameState();
    GameSavePayload before = ValidGame("Before");
    // The non-zero fill reaches the whole array, so a part that the reset leaves unwritten is
    // found by the search for zeros below.
    std::memset(before.villagers, 0x5A, sizeof(before.villagers));
    std::memset(before.puzzles, 0x5B, sizeof(before.puzzles));
    before.musicTracks[2] = 0;
    before.musicPadding[1] = 4;
    // The volumes differ from the defaults of 0.5, 0.5 and 1.0, so keeping them cannot be confused
    // with setting them anew. They are also exact in binary, which allows the plain equality
    // checks.
    before.soundVolume = 0.25f;
    before.musicVolume = 0.75f;
    before.voiceVolume = 0.125f;
    before.difficulty = 2;
    before.timeScale = 3;
    before.lastUpkeepTime = 4321;
    before.rarePieceVisitTime = 77;
    s->payload = before;
    s->ResetGame();
    const GameSavePayload& p = s->payload;
    EXPECT_TRUE(std::all_of(std::begin(p.villagers), std::end(p.villagers),
                            [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(
        std::all_of(std::begin(p.puzzles), std::end(p.puzzles), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(p.rarePieceVisitTime, 0);
    EXPECT_EQ(std::memcmp(p.musicTracks, before.musicTracks, sizeof(p.musicTracks)), 0);
    EXPECT_EQ(p.musicPadding[1], 4);
    EXPECT_EQ(p.soundVolume, 0.25f);
    EXPECT_EQ(p.musicVolume, 0.75f);
    EXPECT_EQ(p.voiceVolume, 0.125f);
    EXPECT_EQ(p.difficulty, 2);
    EXPECT_EQ(p.timeScale, 3);
    EXPECT_EQ(p.lastUpkeepTime, 4321);
}

TEST_F(GameStateTest, KillingASaveAtAnyStepLeavesTheSlotLoading) {
    CGameState* s = CreateGameState();
    s->RefreshPlayerList();
    s->profiles.currentSlot = 3;
    std::strcpy(s->payload.tribeName, "First");
    ASSERT_TRUE(s->SaveGame());
    const plat::WriteStep steps[] = {plat::WriteStep::Open,  plat::WriteStep::Write,
                                     plat::WriteStep::Flush, plat::WriteStep::Sync,
                                     plat::WriteStep::Close, plat::WriteStep::Rename};
    // Twelve rounds, two kinds of fault at six steps. The rename comes last, so a fault at any
    // step up to and including it must leave the earlier file of slot 3 in use.
    for (plat::WriteFault fault : {plat::WriteFault::Fail, plat::WriteFault::Abandon}) {
        for (plat::WriteStep step : steps) {
            std::strcpy(s->payload.tribeName, "Second");
            // The hook answers with the fault at the chosen step and lets the others pass. It
            // captures by value because the writer calls it later, from inside SaveGame.
            plat::SetWriteFaultHook([step, fault](plat::WriteStep at) {
                return at == step ? fault : plat::WriteFault::None;
            });
            EXPECT_FALSE(s->SaveGame());
            // The hook is set for the whole process and is removed before anything else is done
            // with the slots.
            plat::SetWriteFaultHook(nullptr);
            // Loading also puts "First" back into memory, so each round starts from the same state
            // before the name is changed to "Second".
            ASSERT_TRUE(s->LoadSlot(3));
            EXPECT_STREQ(s->payload.tribeName, "First");
            ASSERT_TRUE(s->LoadSlot(0));
        }
    }
}

TEST_F(GameStateTest, NewTribeSameNameKeepsTheNameAndSaves) {
    CGameState* s = CreateGameState();
    s->profiles.currentSlot = 2;
    std::strcpy(s->payload.tribeName, "Keepers");
    // The added food would show if the old tribe's stock were carried over. At the default
    // difficulty of 1 a new tribe has 60.
    AdjustFood(1000);
    s->NewTribeSameName();
    EXPECT_STREQ(s->payload.tribeName, "Keepers");
    EXPECT_EQ(GetFood().food, 60);
    ASSERT_TRUE(SlotExists(2));
    ASSERT_TRUE(SlotExists(22));
    EXPECT_TRUE(s->LoadSlot(2));
    EXPECT_STREQ(s->payload.tribeName, "Keepers");
}

TEST_F(GameStateTest, ProgressStageTideAndHours) {
    CGameState* s = CreateGameState();
    EXPECT_EQ(s->GetProgressStage(), 0);
    int stage = 0;
    // The stage is the number of completed entries among these five ids. Completing id 2, further
    // down, leaves it at 5.
    for (int id : {1, 12, 13, 14, 15}) {
        progression_.complete.insert(id);
        EXPECT_EQ(s->GetProgressStage(), ++stage);
    }
    progression_.complete.insert(2);
    EXPECT_EQ(s->GetProgressStage(), 5);

    SetClockOrigin(static_cast<uint32_t>(kStart));
    // The tide turns each hour counted from the origin: high from 0 to 3599 seconds, low from 3600
    // to 7199, and high again at 7200.
    EXPECT_FALSE(s->IsLowTide());
    Wait(3599);
    EXPECT_FALSE(s->IsLowTide());
    Wait(1);
    EXPECT_TRUE(s->IsLowTide());
    Wait(3600);
    EXPECT_FALSE(s->IsLowTide());

    GetStatistics().SetStartTime(100);
    // The clock stands at 7200 here, so 7100 seconds have been played, which is 1 whole hour.
    EXPECT_EQ(s->GetHoursPlayed(), (7200 - 100) / 3600);
    // 7200 - 7201 wraps to 0xFFFFFFFF as an unsigned number, and dividing by 3600 gives 1193046
    // hours instead of a negative count.
    GetStatistics().SetStartTime(7201); // ahead of the clock: unsigned, as the upload sends it
    EXPECT_EQ(s->GetHoursPlayed(), static_cast<int>(0xFFFFFFFFu / 3600u));
}

TEST_F(GameStateTest, StartingANewTribeWithOrWithoutTheTutorial) {
    CGameState* s = CreateGameState();
    // The clock then reads 50 seconds, which each new tribe must record as its start time.
    SetClockOrigin(static_cast<uint32_t>(kStart - 50));
    struct Case {
        bool skipTutorial, skipIntro;
        int32_t answer;
        // The number of boxes is one for the question, if it is asked, plus one if the tutorial
        // runs. Answering No gives 1 + 0, answering Yes 1 + 1, and the last case, which does not
        // ask, 0 + 1.
        int boxesShown, skipped;
    } cases[] = {
        {true, false, 0, 0, 0},  // help declined on the story screen
        {false, true, -1, 1, 0}, // asked, and the player says No
        {false, true, 0, 2, -1}, // asked, Yes: the tutorial runs and the crew is changed
        {false, false, 0, 1, -1},
    };
    for (const Case& c : cases) {
        // The test doubles keep their values between cases, so they are reset. A value still at -1
        // afterwards means that the tips were not skipped.
        progression_.skippedTips = -1;
        dialogs_.shown = 0;
        dialogs_.answer = c.answer;
        s->SetSkipIntroFlag(c.skipIntro);
        s->StartNewTribe(nullptr, c.skipTutorial);
        EXPECT_EQ(GetStatistics().game_starttime, 50);
        EXPECT_EQ(dialogs_.shown, c.boxesShown);
        EXPECT_EQ(progression_.skippedTips, c.skipped);
    }
    // This reads the text left by the last case, where the single box shown is the chief's.
    EXPECT_EQ(dialogs_.lastText, 7); // the chief changed the crew
}

} // namespace
