// The front door's screens on the headless backend: a scratch user folder, a data folder made
// of links into the generated data set (so a test can leave pictures out), an mwk.ini, the
// clocks by hand, scripted input and the sounds written down.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_surface.h"
#include "game/core_parts.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/saved_game_table.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/recording_audio.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "screens/logos.h"

namespace frontdoor {

namespace fs = std::filesystem;

// Windows virtual keys as the scripts type them.
constexpr int kVkEnter = 13, kVkEscape = 27, kVkF1 = 112, kVkF5 = 116;

class FrontDoorTest : public ::testing::Test {
protected:
    // Pictures of the generated set a test leaves out, by file name.
    virtual std::set<std::string> LeftOut() const { return {}; }
    virtual std::string Ini() const { return "[mwk]\nForceStaticSplash=1\n"; }

    void SetUp() override {
        char tmpl[] = "/tmp/quillory-screens-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        userDir_ = root_ + "/user";
        ASSERT_TRUE(plat::MakeDirs(userDir_));
        ASSERT_TRUE(plat::MakeDirs(root_ + "/data/bin"));
        ASSERT_TRUE(plat::MakeDirs(root_ + "/data/images"));
        const fs::path source = QUILLORY_DATA_DIR;
        const std::set<std::string> leftOut = LeftOut();
        for (const auto& entry : fs::directory_iterator(source / "images")) {
            const std::string name = entry.path().filename().string();
            if (!leftOut.count(name))
                fs::create_symlink(entry.path(), root_ + "/data/images/" + name);
        }
        fs::create_directory_symlink(source / "sounds", root_ + "/data/sounds");
        fs::create_directory_symlink(source / "assets", root_ + "/data/assets");
        std::ofstream(root_ + "/data/bin/mwk.ini", std::ios::binary) << Ini();
        plat::SetUserDirOverride(userDir_ + "/");
        plat::SetExecutableDirOverride(root_ + "/data/bin");
        clock_.SetCalendarBase(1800000000);
        plat::SetClock(&clock_);
        plat::SetWindowSystem(&windows_);
        plat::SetAudioDevice(&audio_);
        // The game core's own blocks; the managers above it are not part of these tests.
        GetSavedGameTable().Assemble(
            {FoodPart(), StatisticsPart(), GameClockPart(), TechLevelsPart(), TechPointsPart()});
        CreateGameState()->ResetGame();
        ASSERT_NE(CreateScreen(800, 600, "front door", true, 16), nullptr);
        GetTextManager()->CreateFonts();
        GetSoundBank().PreloadSounds();
        audio_.ClearLog();
    }

    void TearDown() override {
        GetMusicPlayer().FreeMusicTracks();
        GetSoundBank().UnloadAllSounds();
        FreeLogos();
        FreeTextManager();
        FreeImageBank();
        DestroyGameState();
        GetSavedGameTable().Assemble({});
        DestroyScreen();
        DestroyEventRouter();
        plat::SetAudioDevice(nullptr);
        plat::SetWindowSystem(nullptr);
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
        std::system(("rm -rf '" + root_ + "'").c_str());
    }

    // One frame of the program's loop for one scene: update, draw, present (the input of the
    // frame arrives in the present).
    static void Frame(mwkScene* scene) {
        scene->Tick();
        scene->Render();
        GetScreen()->PresentFrame();
    }

    // The events are delivered at the present of frame `frame` (counted from the next one).
    int Next() const { return windows_.FrameNumber(); }
    void Click(int frame, int x, int y) {
        windows_.MouseMove(frame, x, y);
        windows_.MouseDown(frame, x, y);
        windows_.MouseUp(frame, x, y);
    }
    void Key(int frame, int vk) {
        windows_.KeyDown(frame, vk);
        windows_.KeyUp(frame, vk);
    }

    // The sounds played since the log was cleared, by file name.
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> played;
        for (const std::string& line : audio_.Log()) {
            if (line.rfind("play ", 0) != 0) continue;
            const int sample = std::atoi(line.c_str() + 5);
            played.push_back(fs::path(audio_.PathOf(sample)).filename().string());
        }
        return played;
    }

    // Takes a picture of the generated set out of this test's data folder.
    void RemovePicture(const std::string& name) const {
        fs::remove(root_ + "/data/images/" + name);
    }
    void WriteIni(const std::string& text) const {
        std::ofstream(root_ + "/data/bin/mwk.ini", std::ios::binary | std::ios::trunc) << text;
    }

    // A tribe in slot 1 as the program makes one, with the given song flags.
    void MakeTribeInSlot1(const char* name, std::vector<uint8_t> songs, int32_t startTime) {
        CGameState* state = GetGameState();
        state->RefreshPlayerList();
        state->ResetGame();
        std::snprintf(state->payload.tribeName, sizeof(state->payload.tribeName), "%s", name);
        std::snprintf(state->profiles.names[0], sizeof(state->profiles.names[0]), "%s", name);
        for (size_t n = 0; n < songs.size() && n < 5; ++n)
            state->payload.musicTracks[n] = songs[n];
        state->profiles.used[0] = 1;
        state->profiles.currentSlot = 1;
        GetStatistics().game_starttime = startTime;
        ASSERT_TRUE(state->SaveGame());
        state->profiles.currentSlot = 0; // as before any list of players was read
        state->ResetGame();
    }

    bool UserFileExists(const std::string& name) const {
        return access((userDir_ + "/" + name).c_str(), F_OK) == 0;
    }

    // The back buffer's pixels.
    static std::vector<uint16_t> Pixels() {
        const mwkKitSurface& bb = GetScreen()->GetDisplay()->GetBackBuffer();
        std::vector<uint16_t> out;
        const int pitch = bb.PitchBytes() / 2;
        for (int y = 0; y < bb.Height(); ++y)
            for (int x = 0; x < bb.Width(); ++x)
                out.push_back(bb.Pixels()[y * pitch + x]);
        return out;
    }

    // A screenshot for people to look at, kept under build/<preset>/tests/screens/shots.
    void Shot(const std::string& name) const {
        const std::string dir = std::string(QUILLORY_SHOT_DIR);
        plat::MakeDirs(dir);
        const mwkKitSurface& bb = GetScreen()->GetDisplay()->GetBackBuffer();
        const plat::FrameView view{bb.Pixels(), bb.Width(), bb.Height(), bb.PitchBytes()};
        EXPECT_TRUE(plat::WritePng(dir + "/" + name + ".png", view));
    }

    std::string root_;
    std::string userDir_;
    plat::ManualClock clock_;
    plat::HeadlessWindowSystem windows_;
    plat::RecordingAudioDevice audio_;
};

} // namespace frontdoor
