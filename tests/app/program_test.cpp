// The program's spine on the headless backend: the scene flow of a start, the load steps, the
// autosave hook, the pause on deactivation, shut-down, the single instance and a display that
// cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/app_steps.h"
#include "app/game_app.h"
#include "app/game_wiring.h"
#include "app/program_entry.h"
#include "engine/mwk_music.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_sound.h"
#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "screens/loading_scene.h"

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/quillory-program-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        userDir_ = tmpl;
        plat::SetUserDirOverride(userDir_);
        // The program ends without its two font pictures: give it blank ones.
        const std::string images = userDir_ + "/data/images";
        ASSERT_TRUE(plat::MakeDirs(images));
        std::vector<uint16_t> blank(512 * 64, 0);
        const plat::FrameView picture{blank.data(), 512, 64, 512 * 2};
        ASSERT_TRUE(plat::WritePng(images + "/mwkarialbold.png", picture));
        ASSERT_TRUE(plat::WritePng(images + "/mwkZuzazad27.png", picture));
        plat::SetExecutableDirOverride(userDir_ + "/data");
        clock_.SetCalendarBase(1800000000);
        plat::SetClock(&clock_);
        plat::SetWindowSystem(&windows_);
        WireGame();
        steps_.clear();
        SetAppStepLog(&steps_);
    }
    void TearDown() override {
        SetAppStepLog(nullptr);
        plat::SetWindowSystem(nullptr);
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
        std::system(("rm -rf '" + userDir_ + "'").c_str());
    }

    bool FileExists(const std::string& name) const {
        return access((userDir_ + "/" + name).c_str(), F_OK) == 0;
    }

    // One frame of the engine's main loop.
    static void Frame(CGameApp& app) {
        app.Update();
        app.Draw();
        GetScreen()->PresentFrame();
    }

    std::string userDir_;
    std::vector<std::string> steps_; // the application's steps as they run
    plat::ManualClock clock_;
    plat::HeadlessWindowSystem windows_;
};

struct FrameRecord {
    int32_t scene;
    int32_t loadStep;
    int32_t progress; // -1 once the loading screen is gone
    int32_t nextAutosave;
};

TEST_F(ProgramTest, StartGoesSplashLoadingMainMenuAndShutsDownInOrder) {
    CGameState* state = CreateGameState();
    auto* app = new CGameApp();
    ASSERT_TRUE(app->Init());
    EXPECT_EQ(state->GetSceneId(), eSceneSplash);

    const int32_t autosaveAtStart = state->nextAutosaveTime;
    std::vector<FrameRecord> frames;
    for (int i = 0; i < 80; ++i) {
        Frame(*app);
        CLoadingScene* loading = app->GetLoadingScene();
        frames.push_back({state->GetSceneId(), app->GetLoadStep(),
                          loading ? loading->GetProgress() : -1, state->nextAutosaveTime});
        // Make the autosave due at once, so the first frame that checks it also saves.
        if (i == 0) clock_.SleepMicros(700ull * 1000000);
    }

    // The splash runs first; the frame it leaves in already shows the loading screen, whose
    // first own frame runs load step 0.
    size_t firstLoading = 0;
    while (firstLoading < frames.size() && frames[firstLoading].scene == eSceneSplash)
        ++firstLoading;
    ASSERT_GT(firstLoading, 0u);
    ASSERT_LT(firstLoading + 8, frames.size());
    EXPECT_EQ(frames[firstLoading].scene, eSceneLoading);
    EXPECT_EQ(frames[firstLoading].loadStep, 0);
    EXPECT_EQ(app->GetSplashScene(), nullptr);
    ++firstLoading;
    for (int n = 0; n < 7; ++n) {
        const FrameRecord& f = frames[firstLoading + n];
        EXPECT_EQ(f.loadStep, n + 1) << "frame of step " << n;
        // The step's progress (20, 30, ... 80) plus the loading screen's own one a frame.
        EXPECT_EQ(f.progress, 10 * (n + 1) + 10 + 1) << "frame of step " << n;
    }
    // The autosave check runs from the frame of step 6 on, never before.
    for (size_t i = 0; i < firstLoading + 6; ++i)
        EXPECT_EQ(frames[i].nextAutosave, autosaveAtStart) << "frame " << i;
    EXPECT_NE(frames[firstLoading + 6].nextAutosave, autosaveAtStart);

    // Eighteen frames after step 6 the loading screen leaves for the main menu (no tribe yet).
    const size_t leave = firstLoading + 6 + 18;
    EXPECT_EQ(frames[leave - 1].scene, eSceneLoading);
    EXPECT_EQ(frames[leave].scene, eSceneMainMenu);
    EXPECT_EQ(frames[leave].progress, -1) << "the main menu's first activation deletes loading";
    EXPECT_EQ(frames.back().scene, eSceneMainMenu);

    const std::vector<std::string> loading = {"LoadGroundBirdImages",
                                              "LoadCollectibleImages",
                                              "CCollisionMap::Load",
                                              "ResolveEffectImages",
                                              "CFogEffect::LoadImage",
                                              "LoadPuzzleGraphics",
                                              "CSunbeamEffect::LoadImage",
                                              "CVillagerManager::LoadImages",
                                              "LoadWaypoints",
                                              "LoadBackgroundTiles",
                                              "LoadAnimations",
                                              "CIslandScene::GetInstance",
                                              "RefreshPlayerList",
                                              "CMainMenuScene",
                                              "RebuildDecorations"};
    EXPECT_EQ(steps_, loading);

    steps_.clear();
    const int slot = state->profiles.currentSlot;
    app->Shutdown();
    EXPECT_EQ(GetGameStateIfCreated(), nullptr);
    const std::vector<std::string> expected = {"SaveSlot current",
                                               "SaveSlot 0",
                                               "~CMainMenuScene",
                                               "~CVillagerDetailScene",
                                               "~COverviewScene",
                                               "~CHelpScene",
                                               "CCollectionsScene::ReleaseInstance",
                                               "CStoryScene::ReleaseInstance",
                                               "CTechScene::ReleaseInstance",
                                               "CIslandScene::ReleaseInstance",
                                               "CSelectScene::ReleaseInstance",
                                               "FreeHummingbirds",
                                               "FreeButterflies",
                                               "FreeLogos",
                                               "ReleasePuzzleGraphics",
                                               "UnloadAllSounds",
                                               "FreeMusicTracks",
                                               "FreeBackgroundTiles",
                                               "FreeIslandEventManager",
                                               "FreeTribeUpkeep",
                                               "FreeMeterDrawer",
                                               "FreeProgressBarDrawer",
                                               "FreeTextManager",
                                               "DestroyGameState",
                                               "FreeTextFormatter",
                                               "FreeImageBank"};
    EXPECT_EQ(steps_, expected);
    // Shut-down saved the current slot and the profiles.
    EXPECT_TRUE(FileExists("Quillory - The Ylvarin0.mwk"));
    if (slot > 0) {
        EXPECT_TRUE(FileExists("Quillory - The Ylvarin" + std::to_string(slot) + ".mwk"));
    }
    delete app;
    DestroyGameState();
}

TEST_F(ProgramTest, DeactivationPausesSoundAndMusicAndStillReachesOthers) {
    CreateGameState();
    auto* app = new CGameApp();
    ASSERT_TRUE(app->Init());
    struct Other : mwkEventListener {
        int seen = 0;
        bool OnSystem(int32_t kind, int32_t) override {
            seen += kind == eAppActivate;
            return false;
        }
    } other;
    RegisterListener(&other, eListenSystem, false);
    RegisterListener(app, eListenSystem, false); // the application first, as when it is newest

    PostSystemEvent(eAppActivate, 0);
    EXPECT_TRUE(IsSoundFxPaused());
    EXPECT_TRUE(IsMusicPaused());
    PostSystemEvent(eAppActivate, 1);
    EXPECT_FALSE(IsSoundFxPaused());
    EXPECT_FALSE(IsMusicPaused());
    EXPECT_EQ(other.seen, 2);

    UnregisterListener(&other);
    app->Shutdown();
    delete app;
    DestroyGameState();
}

TEST_F(ProgramTest, RunProgramRunsUntilTheWindowClosesAndSaves) {
    windows_.CloseRequest(120);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(windows_.PresentedFrames(), 121);
    EXPECT_TRUE(windows_.MessageBoxes().empty());
    EXPECT_TRUE(FileExists("Quillory - The Ylvarin0.mwk"));
    EXPECT_EQ(GetGameStateIfCreated(), nullptr);
    EXPECT_EQ(GetScreen(), nullptr);
}

// A tribe in slot 1, made as the program makes one: the profiles written by the first list of
// players, then a new game named and saved.
void MakeTribeInSlot1(const char* name) {
    CGameState* state = CreateGameState();
    state->RefreshPlayerList();
    state->ResetGame();
    std::snprintf(state->payload.tribeName, sizeof(state->payload.tribeName), "%s", name);
    std::snprintf(state->profiles.names[0], sizeof(state->profiles.names[0]), "%s", name);
    state->profiles.used[0] = 1;
    state->profiles.currentSlot = 1;
    ASSERT_TRUE(state->SaveGame());
    DestroyGameState();
}

// A close at any frame of the start, before the tribe was loaded or after, keeps the tribe.
TEST_F(ProgramTest, ACloseAtAnyFrameOfTheStartKeepsTheTribe) {
    MakeTribeInSlot1("Keepers");
    // Each close starts from the same files.
    const std::vector<std::string> files = {userDir_ + "/Quillory - The Ylvarin0.mwk",
                                            userDir_ + "/Quillory - The Ylvarin1.mwk"};
    for (const std::string& file : files)
        std::filesystem::copy_file(file, file + ".kept");
    for (int frame = 1; frame <= 40; ++frame) {
        SCOPED_TRACE("closed after frame " + std::to_string(frame));
        for (const std::string& file : files)
            std::filesystem::copy_file(file + ".kept", file,
                                       std::filesystem::copy_options::overwrite_existing);
        plat::HeadlessWindowSystem windows;
        plat::SetWindowSystem(&windows);
        windows.CloseRequest(frame);
        EXPECT_EQ(RunProgram(), 0);
        plat::SetWindowSystem(&windows_);

        CGameState* state = CreateGameState();
        EXPECT_EQ(state->profiles.currentSlot, 1);
        EXPECT_EQ(state->profiles.used[0], 1);
        ASSERT_TRUE(state->LoadSlot(1));
        EXPECT_STREQ(state->payload.tribeName, "Keepers");
        DestroyGameState();
    }
}

// A start with the generated data set finds every file it asks for; the headless backend has no
// audio device, which the log says once.
TEST_F(ProgramTest, AStartWithTheGeneratedDataLogsNoMissingFile) {
    plat::SetExecutableDirOverride(QUILLORY_DATA_DIR "/app");
    windows_.CloseRequest(60);
    EXPECT_EQ(RunProgram(), 0);
    std::ifstream in(userDir_ + "/mwkLog.txt", std::ios::binary);
    std::string log;
    int noDevice = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find("Missing File"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        noDevice += line.find("no audio device") != std::string::npos;
    }
    EXPECT_EQ(noDevice, 1);
}

TEST_F(ProgramTest, FocusLossKeepsFramesGoingButMinimisingStopsThem) {
    windows_.FocusLost(10);
    windows_.FocusGained(20);
    windows_.Minimise(30);
    windows_.Restore(60);
    windows_.CloseRequest(100);
    EXPECT_EQ(RunProgram(), 0);
    // Frames 31..60 were never drawn or shown; every other number was.
    EXPECT_EQ(windows_.PresentedFrames(), 101 - 30);
}

TEST_F(ProgramTest, SecondCopyEndsAtOnceWithoutAWindow) {
    plat::InstanceLock first;
    ASSERT_TRUE(plat::EnsureUserDir());
    ASSERT_EQ(first.Acquire(plat::UserDir() + kInstanceLockName + ".lock"),
              plat::LockResult::Acquired);
    windows_.CloseRequest(5);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(windows_.IsOpen());
    EXPECT_EQ(windows_.PresentedFrames(), 0);
    EXPECT_EQ(GetGameStateIfCreated(), nullptr);
    EXPECT_TRUE(first.IsHeld());
}

// A user folder that cannot hold the lock is said and ends the program with an error; only a
// lock that another copy holds ends it quietly.
TEST_F(ProgramTest, AnUnusableUserFolderIsReportedAndEndsWithAnError) {
    std::ofstream(userDir_ + "/a-file") << "x";
    ASSERT_TRUE(plat::MakeDirs(userDir_ + "/read-only"));
    ASSERT_EQ(chmod((userDir_ + "/read-only").c_str(), 0500), 0);
    struct Case {
        const char* name;
        std::string folder;
        std::string reason;
        bool logsBesideTheExecutable; // a folder that cannot be made sends the log there
    } cases[] = {
        {"parent is a regular file", userDir_ + "/a-file/user", "Not a directory", true},
        {"read-only folder", userDir_ + "/read-only", "Permission denied", false},
    };
    for (const Case& c : cases) {
        if (c.reason == "Permission denied" && geteuid() == 0) continue; // root writes anyway
        SCOPED_TRACE(c.name);
        std::remove((userDir_ + "/data/mwkLog.txt").c_str());
        plat::HeadlessWindowSystem windows;
        plat::SetWindowSystem(&windows);
        plat::SetUserDirOverride(c.folder);
        windows.CloseRequest(5);
        EXPECT_NE(RunProgram(), 0);
        plat::SetUserDirOverride(userDir_);
        plat::SetWindowSystem(&windows_);
        EXPECT_EQ(windows.PresentedFrames(), 0);
        EXPECT_FALSE(windows.IsOpen());
        EXPECT_EQ(GetGameStateIfCreated(), nullptr);
        ASSERT_EQ(windows.MessageBoxes().size(), 1u);
        const std::string& text = windows.MessageBoxes()[0].text;
        EXPECT_NE(text.find(c.folder), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        if (c.logsBesideTheExecutable) {
            std::ifstream log(userDir_ + "/data/mwkLog.txt");
            std::string all((std::istreambuf_iterator<char>(log)),
                            std::istreambuf_iterator<char>());
            EXPECT_NE(all.find(text), std::string::npos) << all;
        }
    }
}

TEST_F(ProgramTest, DisplayThatCannotOpenIsReportedAndEndsWithAnError) {
    windows_.FailOpen("no display here");
    EXPECT_NE(RunProgram(), 0);
    ASSERT_EQ(windows_.MessageBoxes().size(), 1u);
    EXPECT_NE(windows_.MessageBoxes()[0].text.find("no display here"), std::string::npos);
    EXPECT_EQ(windows_.PresentedFrames(), 0);
    std::ifstream log(userDir_ + "/mwkLog.txt");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("no display here"), std::string::npos);
}

} // namespace
