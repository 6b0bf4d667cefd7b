// The information screens in the running program: a started tribe saved and loaded again,
// then each screen opened by its scene id over the island, pictured, and left by its key; and on
// every screen a press on the middle of each button reaches that button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_app.h"
#include "app/game_wiring.h"
#include "app/island_scene.h"
#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_screen.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/scene_ids.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/window_system.h"
#include "progression/tips.h"
#include "villagers/villager_manager.h"
#include "world/weather.h"

namespace {

class InfoScreensAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/quillory-info-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        userDir_ = tmpl;
        plat::SetUserDirOverride(userDir_);
        plat::SetExecutableDirOverride(QUILLORY_DATA_DIR);
        clock_.SetCalendarBase(1800000000);
        plat::SetClock(&clock_);
        plat::SetWindowSystem(&windows_);
        WireGame();
    }
    void TearDown() override {
        plat::SetWindowSystem(nullptr);
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
        std::filesystem::remove_all(userDir_);
    }
    int At(int frames) const { return windows_.FrameNumber() + frames; }
    void Frame() {
        app_->Update();
        app_->Draw();
        GetScreen()->PresentFrame();
        clock_.AdvanceMillis(33);
    }
    int Scene() const { return GetGameState()->GetSceneId(); }
    void Press(int key) {
        windows_.KeyDown(At(0), key);
        windows_.KeyUp(At(0), key);
        Frame();
    }
    // The island left for another screen as its buttons and keys leave it.
    void Open(int scene) {
        SetSceneActive(CIslandScene::GetInstance(), false);
        SetScene(scene);
        for (int n = 0; n < 10; ++n)
            Frame();
        ASSERT_EQ(Scene(), scene);
    }
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int n = 0; n < limit && !done(); ++n)
            Frame();
        return done();
    }
    void Start() {
        CreateGameState();
        app_ = new CGameApp();
        ASSERT_TRUE(app_->Init());
    }
    void Stop() {
        app_->Shutdown();
        delete app_;
        app_ = nullptr;
        DestroyGameState();
    }
    void ThroughTheFrontDoor(int expectedScene) {
        for (int n = 0; n < 50 && Scene() == eSceneSplash; ++n) {
            windows_.MouseDown(At(0), 400, 300);
            windows_.MouseUp(At(0), 400, 300);
            Frame();
        }
        ASSERT_TRUE(RunUntil([&] { return Scene() == expectedScene; }, 200));
        Frame();
    }
    // The fixture save: a tribe of five started without the tutorial or its tips, with points to
    // spend.
    void SaveAStartedTribe() {
        Start();
        ThroughTheFrontDoor(eSceneMainMenu);
        CGameState* state = GetGameState();
        state->ResetGame();
        std::snprintf(state->payload.tribeName, sizeof state->payload.tribeName, "%s", "Ylvarin");
        std::snprintf(state->profiles.names[0], sizeof state->profiles.names[0], "%s", "Ylvarin");
        state->profiles.used[0] = 1;
        state->profiles.currentSlot = 1;
        CVillagerManager& villagers = GetVillagerManager();
        for (int k = 0; k < 5; ++k)
            ASSERT_GE(villagers.SpawnPeep(-1, k, 30 + 10 * k, k % 2, k == 4 ? 200 : 500), 0);
        state->StartNewTribe(nullptr, true);
        SkipTutorialTips(true); // no pop-up stops the screens' frames
        GetTechPoints().points = 9000;
        ASSERT_TRUE(state->SaveGame());
        Stop();
    }
    void Shoot(int frame, const std::string& name) {
        windows_.SetFrameObserver([frame, name](int number, const plat::FrameView& view) {
            if (number != frame) return;
            std::filesystem::create_directories(QUILLORY_SHOT_DIR);
            plat::WritePng(std::string(QUILLORY_SHOT_DIR) + "/" + name + ".png", view);
        });
    }

    std::string userDir_;
    plat::ManualClock clock_;
    plat::HeadlessWindowSystem windows_;
    CGameApp* app_ = nullptr;
};

TEST_F(InfoScreensAppTest, EachScreenOpensFromTheIslandAndItsKeyLeadsBack) {
    SeedRandom(2026);
    SaveAStartedTribe();
    Start();
    ThroughTheFrontDoor(eSceneIsland);
    ASSERT_EQ(GetVillagerManager().CountPopulation(), 5);
    GetGameState()->selectedVillager = 0;
    struct Case {
        int scene;
        const char* shot;
        int key;
    };
    const Case cases[] = {
        {eSceneOverview, "app_overview", plat::kVkEscape},
        {eSceneTech, "app_tech", plat::kVkF1},
        {eSceneVillagerDetail, "app_villager_detail", plat::kVkEscape},
        {eSceneCollections, "app_collections", plat::kVkF1},
        {eScenePuzzles, "app_puzzles", plat::kVkEscape},
        {eSceneTrophies, "app_trophies", plat::kVkEscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        SetSceneActive(CIslandScene::GetInstance(), false);
        SetScene(c.scene);
        for (int n = 0; n < 30; ++n)
            Frame();
        ASSERT_EQ(Scene(), c.scene);
        ASSERT_NE(GetCurrentScene(), CIslandScene::GetInstance());
        Shoot(At(0), c.shot);
        Frame();
        windows_.KeyDown(At(0), c.key);
        windows_.KeyUp(At(0), c.key);
        ASSERT_TRUE(RunUntil([&] { return Scene() == eSceneIsland; }, 5));
        Frame();
        EXPECT_TRUE(CIslandScene::GetInstance()->IsActive());
    }
    Stop();
}

// Tribes 1, 5, 10 and 30 years old (the last near the most the game clock can count at
// speed), each with a damaged rare-piece visit time, load and play: the island, the map, a
// level bought on the technologies screen, and the weather turning to rain, which wets the
// island as it does a new tribe's.
TEST_F(InfoScreensAppTest, OldTribesPlayTheIslandTheMapTheTechnologiesAndARainShower) {
    constexpr int64_t kYear = 365LL * 24 * 3600;
    constexpr int64_t kMade = 1000000000;
    for (const int years : {1, 5, 10, 30}) {
        SCOPED_TRACE(std::to_string(years) + " years");
        std::filesystem::remove_all(userDir_);
        std::filesystem::create_directories(userDir_);
        clock_ = plat::ManualClock();
        clock_.SetCalendarBase(kMade);
        SeedRandom(2026);
        SaveAStartedTribe();
        {
            std::fstream file(userDir_ + "/Quillory - The Ylvarin1.mwk",
                              std::ios::in | std::ios::out | std::ios::binary);
            ASSERT_TRUE(file.good());
            // The lowest visit time there is, and no island event for as long as the clock
            // counts (its dialog would wait for a player).
            const char lowest[4] = {0, 0, 0, static_cast<char>(0x80)};
            const char highest[4] = {-1, -1, -1, 0x7f};
            file.seekp(kSaveHeaderSize + payload::kRarePieceVisitTime);
            file.write(lowest, 4);
            file.seekp(kSaveHeaderSize + payload::kNextEventTime);
            file.write(highest, 4);
        }
        clock_.SetCalendarBase(kMade + years * kYear);
        Start();
        ThroughTheFrontDoor(eSceneIsland);
        const int64_t age = GetElapsedRealSeconds();
        ASSERT_GE(age, years * kYear);
        ASSERT_GE(GetGameTime(), years * kYear);
        const int32_t visit = GetGameState()->payload.rarePieceVisitTime;
        EXPECT_GE(visit, age) << "a visit that long overdue is dropped and planned afresh";
        EXPECT_LT(visit, age + 480);

        Open(eSceneOverview);
        Press(plat::kVkEscape);
        ASSERT_EQ(Scene(), eSceneIsland);

        Open(eSceneTech);
        windows_.MouseMove(At(0), 365, 58); // the middle of Science's Buy button
        Frame();
        windows_.MouseDown(At(0), 365, 58);
        windows_.MouseUp(At(1), 365, 58);
        Frame();
        Frame();
        EXPECT_EQ(GetTechLevel(0), 2);
        Press(plat::kVkF1);
        ASSERT_TRUE(RunUntil([&] { return Scene() == eSceneIsland; }, 5));

        CWeather& weather = GetWeather();
        weather.ForceNext(2);
        int rained = -1;
        int wetAtStart = 0;
        for (int second = 0; second < 100 && rained < 60; ++second) {
            clock_.AdvanceMillis(967); // a second a frame, with the frame's own 33 ms
            Frame();
            ASSERT_GE(weather.GetWetness(), 0);
            ASSERT_LE(weather.GetWetness(), 100);
            if (rained < 0 && weather.GetType() == 2) {
                rained = 0;
                wetAtStart = weather.GetWetness();
            }
            if (rained >= 0) ++rained;
        }
        ASSERT_EQ(weather.GetType(), 2);
        EXPECT_NEAR(weather.GetWetness(), std::min(100, wetAtStart + 60 * 100 / 120), 1);
        Stop();
    }
}

// Buttons that are not pixel-accurate are hit by their rectangle, and the pixel-accurate ones by
// their opaque pixels: either way no neighbour may cover a button's middle.
TEST_F(InfoScreensAppTest, APressOnTheMiddleOfEveryButtonReachesIt) {
    SeedRandom(2026);
    SaveAStartedTribe();
    Start();
    ThroughTheFrontDoor(eSceneIsland);
    GetGameState()->selectedVillager = 0;
    struct Case {
        int scene;
        std::vector<int32_t> buttons; // by id, as each screen numbers them
        int32_t turn = -1;            // a button clicked first, so that all of them show
    };
    const Case cases[] = {
        {eSceneIsland,
         {CIslandScene::eButtonMenu, CIslandScene::eButtonDetail, CIslandScene::eButtonPrevVillager,
          CIslandScene::eButtonNextVillager, CIslandScene::eButtonTech, CIslandScene::eButtonMap,
          CIslandScene::eButtonCollections, CIslandScene::eButtonPuzzles,
          CIslandScene::eButtonTrophies}},
        {eSceneOverview, {2}},
        {eSceneTech, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {eSceneVillagerDetail, {1, 3, 4}},
        {eSceneCollections, {0}},
        {eScenePuzzles, {1}},
        {eSceneTrophies, {1, 2, 3}},
        {eSceneMausoleum, {0}},
        {eSceneHelp, {1, 2, 4, 5}, 5}, // the left arrow shows from the second page on
        {eSceneMainMenu, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (mwkScene* current = GetCurrentScene()) SetSceneActive(current, false);
        SetScene(c.scene);
        for (int n = 0; n < 30; ++n)
            Frame();
        mwkScene* scene = GetCurrentScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(Scene(), c.scene);
        if (c.turn >= 0) {
            mwkControl* turn = scene->FindChild(c.turn);
            ASSERT_NE(turn, nullptr);
            mwkRect r;
            turn->GetRect(&r);
            PostMouseEvent(eMouseDown, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            PostMouseEvent(eMouseUp, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            for (int n = 0; n < 3; ++n)
                Frame();
        }
        std::vector<mwkButton*> buttons;
        for (int32_t id : c.buttons) {
            auto* button = dynamic_cast<mwkButton*>(scene->FindChild(id));
            ASSERT_NE(button, nullptr) << "button " << id;
            buttons.push_back(button);
        }
        for (mwkButton* target : buttons) {
            mwkRect r;
            target->GetRect(&r);
            const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            PostMouseEvent(eMouseDown, x, y);
            for (mwkButton* b : buttons)
                EXPECT_EQ(b->GetElement()->IsPressed(), b == target)
                    << "pressed at (" << x << ", " << y << ") for button " << target->GetId()
                    << ", seen by " << b->GetId();
            // Let go far from every button, so nothing is clicked.
            PostMouseEvent(eMouseUp, 400, -50);
        }
    }
    Stop();
}

} // namespace
