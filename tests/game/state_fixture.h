// A game state test's world: a scratch XDG_DATA_HOME and executable folder, a manual calendar
// clock, and helpers that write saved files the way the game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core_fakes.h"
#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "saved_game_builder.h"

using savetest::FileBytes;

// Much of what a test touches here belongs to the process: the environment, the folder overrides,
// the clock, the services and the saved game table. SetUp replaces it and TearDown resets it, so a
// derived fixture that overrides either has to call the base version. SetUp leaves no game state
// behind; a test creates its own, after writing the files it wants loaded.
class StateTest : public ::testing::Test {
protected:
    static constexpr long long kStart = 1700000000;

    void SetUp() override {
        // mkdtemp writes the folder's name over the X's, so the pattern must be a writable array.
        char pattern[] = "/tmp/quillory-state-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // Copied before setenv, which may invalidate the pointer. The flag tells a variable that
        // was unset from one that was empty.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        hadXdg_ = xdg != nullptr;
        savedXdg_ = xdg ? xdg : "";
        setenv("XDG_DATA_HOME", (dir_ + "/xdg").c_str(), 1);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride(dir_ + "/bin");
        std::filesystem::create_directories(dir_ + "/bin");
        clock_.SetCalendarBase(kStart);
        plat::SetClock(&clock_);
        plat::SetWriteFaultHook(nullptr);
        SetProgressionServices(&progression_);
        SetDialogServices(&dialogs_);
        AssembleTestSavedGame();
        DestroyGameState();
    }
    void TearDown() override {
        // The game state goes first, while the clock and the services are still in place.
        DestroyGameState();
        GetSavedGameTable().Assemble({});
        SetProgressionServices(nullptr);
        SetDialogServices(nullptr);
        plat::SetWriteFaultHook(nullptr);
        plat::SetClock(nullptr);
        plat::SetExecutableDirOverride("");
        if (hadXdg_)
            setenv("XDG_DATA_HOME", savedXdg_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string UserFolder() const { return dir_ + "/xdg/MWK/" + plat::ExecutableStem() + "/"; }
    // Slot 0 holds the player profiles and the games count from 1: slot 2 ends in Ylvarin2.mwk.
    std::string SlotPath(int slot) const {
        return UserFolder() + "Quillory - The Ylvarin" + std::to_string(slot) + ".mwk";
    }
    bool SlotExists(int slot) const { return std::filesystem::exists(SlotPath(slot)); }
    // A missing file also reads as an empty string; SlotExists tells the two apart.
    std::string ReadSlot(int slot) const {
        std::ifstream in(SlotPath(slot), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteSlotBytes(int slot, const std::string& bytes) const {
        // SetUp does not make the user folder, so it is made on demand here.
        std::filesystem::create_directories(UserFolder());
        std::ofstream(SlotPath(slot), std::ios::binary) << bytes;
    }
    // The core blocks of ValidGame.
    static savetest::CoreRecords ValidCore() {
        savetest::CoreRecords core;
        core.food.food = 500;
        core.statistics.game_starttime = 17;
        core.statistics.techpoints_earned = 99;
        core.clock.changeRealTime = 5;
        core.clock.changeGameTime = 40;
        // Gives 1, 2, 3, 1 and so on, so neighbouring branches never hold the same level.
        for (int b = 0; b < kTechBranchCount; ++b)
            core.levels.levels[b] = 1 + b % 3;
        core.techPoints.points = 1234;
        return core;
    }
    // A game that loads unless its core blocks are changed: valid fields and blocks, the rest
    // patterned.
    static GameSavePayload ValidGame(const char* tribeName,
                                     const savetest::CoreRecords& core = ValidCore()) {
        GameSavePayload p;
        // The cast wraps at 256. The memorials below step by 3 instead of 1, so the two blocks do
        // not look alike.
        for (size_t i = 0; i < sizeof(p.villagers); ++i)
            p.villagers[i] = static_cast<uint8_t>(i);
        for (size_t i = 0; i < sizeof(p.memorials); ++i)
            p.memorials[i] = static_cast<uint8_t>(i * 3);
        std::memset(p.achievements, 0x21, sizeof(p.achievements));
        std::memset(p.collectibles, 0x22, sizeof(p.collectibles));
        std::memset(p.tips, 0x23, sizeof(p.tips));
        std::memset(p.puzzles, 0x24, sizeof(p.puzzles));
        std::memset(p.reserved, 0x25, sizeof(p.reserved));
        savetest::PutCoreBlocks(p, core);
        std::strncpy(p.tribeName, tribeName, sizeof(p.tribeName) - 1);
        p.scoreId = 42;
        p.version = 1001;
        p.nextEventTime = 900;
        p.difficulty = 1;
        p.berries = 640;
        std::memset(p.musicTracks, 1, sizeof(p.musicTracks));
        p.soundVolume = 0.5f;
        p.musicVolume = 0.25f;
        p.voiceVolume = 1.0f;
        p.timeScale = 6;
        return p;
    }
    void WriteGame(int slot, const GameSavePayload& p, uint32_t origin = kStart - 100) const {
        std::vector<uint8_t> bytes(kGameSavePayloadSize);
        EncodePayload(p, bytes.data());
        WriteSlotBytes(slot, FileBytes(bytes.data(), kGameSavePayloadSize, origin));
    }
    void WriteProfiles(const PlayerProfiles& p, uint32_t origin = kStart - 100) const {
        uint8_t bytes[kPlayerProfilesSize];
        EncodeProfiles(p, bytes);
        WriteSlotBytes(0, FileBytes(bytes, kPlayerProfilesSize, origin));
    }
    static PlayerProfiles ProfilesWith(int current, std::vector<int> used) {
        PlayerProfiles p;
        p.currentSlot = current;
        p.reservedByte = 1;
        p.version = 1001;
        // Slot numbers count from 1 and the arrays from 0: a 2 sets used[1] and makes names[1]
        // "Tribe 2". The list must not contain 0.
        for (int k : used) {
            p.used[k - 1] = 1;
            std::snprintf(p.names[k - 1], sizeof(p.names[0]), "Tribe %d", k);
        }
        return p;
    }
    void WriteIni(const std::string& text) const {
        std::ofstream(dir_ + "/bin/mwk.ini", std::ios::binary) << text;
    }
    // No real time passes. The cast comes before the multiplication so that long waits do not
    // overflow an int. The value must not be negative, as it would turn into a huge step forward.
    void Wait(int seconds) { clock_.AdvanceMillis(static_cast<uint64_t>(seconds) * 1000); }

    std::string dir_;
    plat::ManualClock clock_;
    FakeProgression progression_;
    FakeDialogs dialogs_;
    bool hadXdg_ = false;
    std::string savedXdg_;
};
