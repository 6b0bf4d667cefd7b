// A new player's first run through the real program on the headless backend, driven by the
// mouse and keys alone: the splash, the loading screen, the main menu, a tribe named in its
// dialog, the introduction, five villagers picked and named, the arrival with its question, and
// the island; then a second start that goes straight back to the same tribe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_app.h"
#include "app/game_wiring.h"
#include "engine/mwk_button.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "ids/scene_ids.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/window_system.h"
#include "screens/main_menu_scene.h"
#include "screens/story_player.h"
#include "screens/story_scene.h"
#include "screens/villager_select_scene.h"
#include "villagers/villager_manager.h"

namespace {

constexpr int kPanelOpen = 14; // frames until a dialog has faded in
const mwkPoint kStoryScreen(400, 300);
const char* const kNames[CSelectScene::kPicks] = {"Arlo", "Bexa", "Cato", "Dru", "Enna"};

mwkPoint CentreOf(mwkControl* control) {
    mwkRect r;
    control->GetRect(&r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class NewTribeTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/quillory-new-tribe-XXXXXX";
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
        std::system(("rm -rf '" + userDir_ + "'").c_str());
    }

    bool FileExists(const std::string& name) const {
        return access((userDir_ + "/" + name).c_str(), F_OK) == 0;
    }
    int At(int frames) const { return windows_.FrameNumber() + frames; }
    void Click(int frame, mwkPoint p) {
        windows_.MouseMove(frame, p.x, p.y);
        windows_.MouseDown(frame, p.x, p.y);
        windows_.MouseUp(frame, p.x, p.y);
    }
    void Key(int frame, int vk) {
        windows_.KeyDown(frame, vk);
        windows_.KeyUp(frame, vk);
    }
    // The island greets a new tribe with a tip; its OK answered while the pop-up runs its loop.
    void AnswerTheWelcomeTip() {
        for (int k : {10, 40, 80, 160})
            Click(At(k), mwkPoint(398, 99));
    }
    void Frame() {
        app_->Update();
        app_->Draw();
        GetScreen()->PresentFrame();
        clock_.AdvanceMillis(33);
    }
    int Scene() const { return GetGameState()->GetSceneId(); }
    // Frames until the condition holds; false when it never did.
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
    // Every splash page skipped with a click, then the loading screen runs.
    void ThroughTheFrontDoor(int expectedScene) {
        for (int n = 0; n < 50 && Scene() == eSceneSplash; ++n) {
            Click(At(0), kStoryScreen);
            Frame();
        }
        ASSERT_TRUE(RunUntil([&] { return Scene() == expectedScene; }, 200));
        Frame(); // its first frame
    }
    // Three clicks a page: through the intro, out of the wait, and hurrying the outro; on the
    // question page, Yes.
    void ThroughTheStory(int story) {
        CStoryPlayer& player = GetStoryPlayer();
        ASSERT_EQ(player.GetStory(), story);
        Frame(); // the screen comes up and the player enters the story
        int page = -1, frames = 1;
        bool hurried = false;
        for (int n = 0; n < 2000 && Scene() == eSceneStory; ++n) {
            if (player.GetPageIndex() != page) {
                page = player.GetPageIndex();
                frames = 0;
                hurried = false;
                ++pages_;
            }
            CStoryScene* scene = CStoryScene::GetInstance();
            if (skipAll_ && frames == 5) {
                Click(At(0), CentreOf(scene->GetButton(CStoryScene::eSkipAll)));
            } else if (scene->IsChild(scene->GetButton(CStoryScene::eYes))) {
                Click(At(0), CentreOf(scene->GetButton(answer_)));
            } else if (frames == 10 || (frames > 10 && player.GetPhase() == eStoryWaitForClick)) {
                Click(At(0), kStoryScreen);
                ++clicks_;
            } else if (player.GetPhase() == eStoryOutro && !hurried) {
                Click(At(0), kStoryScreen);
                hurried = true;
                ++clicks_;
            }
            ++frames;
            Frame();
        }
    }
    // Picks a man, a woman and a child first (the tutorial wants all three), then any two;
    // each named by typing over the name it came with.
    void PickFive() {
        Frame(); // the screen comes up with its first candidate
        CSelectScene* select = CSelectScene::GetInstance();
        auto fits = [&](int pick) {
            const CVillager* v = GetVillagerManager().GetVillager(select->GetCandidate());
            if (!v) return false;
            switch (pick) {
            case 0:
                return v->IsAdult() && v->identity.IsMale();
            case 1:
                return v->IsAdult() && v->identity.IsFemale();
            case 2:
                return v->IsChild();
            default:
                return true;
            }
        };
        for (int pick = 0; pick < CSelectScene::kPicks; ++pick) {
            for (int tries = 0; tries < 100 && !fits(pick); ++tries) {
                Click(At(0), CentreOf(select->GetRejectButton()));
                Frame();
                Frame();
            }
            ASSERT_TRUE(fits(pick)) << "pick " << pick;
            for (int k = select->GetNameField()->GetLength(); k > 0; --k)
                windows_.Char(At(0), 8);
            Frame();
            windows_.Text(At(0), kNames[pick]);
            Frame();
            Click(At(0), CentreOf(select->GetSelectButton()));
            if (skipAll_ && pick == CSelectScene::kPicks - 1) {
                // The tribe starts at once and asks whether help is wanted: Yes.
                Key(At(0) + 1 + kPanelOpen, plat::kVkReturn);
                AnswerTheWelcomeTip();
            }
            for (int n = 0; n < 4; ++n)
                Frame();
            ASSERT_EQ(select->GetChosenCount(), pick + 1);
        }
        if (skipAll_) return;                              // the fifth pick started the tribe
        Click(At(0), CentreOf(select->GetSelectButton())); // Done
        Frame();
        Frame();
    }

    std::string userDir_;
    plat::ManualClock clock_;
    plat::HeadlessWindowSystem windows_;
    CGameApp* app_ = nullptr;
    int pages_ = 0, clicks_ = 0;
    bool skipAll_ = false;           // Skip All on the introduction's first page
    int answer_ = CStoryScene::eYes; // the answer to the arrival's question
};

TEST_F(NewTribeTest, FromTheFirstClickToTheIslandAndBackAgain) {
    SeedRandom(2026);
    Start();
    ThroughTheFrontDoor(eSceneMainMenu);

    auto* menu = dynamic_cast<CMainMenuScene*>(GetCurrentScene());
    ASSERT_NE(menu, nullptr);
    const int opened = At(0) + 1;
    Click(At(0), CentreOf(menu->GetButton(CMainMenuScene::ePlay)));
    windows_.Text(opened + kPanelOpen, "Ylvarin");
    Key(opened + kPanelOpen + 1, plat::kVkReturn); // ends the edit
    Key(opened + kPanelOpen + 2, plat::kVkReturn); // OK
    ASSERT_TRUE(RunUntil([&] { return Scene() == eSceneStory; }, 100));
    EXPECT_STREQ(GetGameState()->payload.tribeName, "Ylvarin");
    EXPECT_EQ(GetStatistics().GetStartTime(), 0);

    ThroughTheStory(0);
    ASSERT_EQ(Scene(), eSceneSelect);
    EXPECT_EQ(pages_, 2);
    EXPECT_EQ(clicks_, 6);
    EXPECT_EQ(GetGameState()->skipIntroFlag, 0);
    PickFive();
    ASSERT_EQ(Scene(), eSceneStory);
    ThroughTheStory(1);
    ASSERT_TRUE(RunUntil([&] { return Scene() == eSceneIsland; }, 10));
    AnswerTheWelcomeTip();
    for (int n = 0; n < 30; ++n)
        Frame();

    CVillagerManager& villagers = GetVillagerManager();
    std::vector<std::string> names;
    for (int slot = 0; slot < 150; ++slot)
        if (villagers.IsSlotActive(slot))
            names.push_back(villagers.GetVillager(slot)->identity.GetFirstName());
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kNames), std::end(kNames)));
    const int32_t started = GetStatistics().GetStartTime();
    EXPECT_NE(started, 0);
    const int slot = GetGameState()->profiles.currentSlot;
    EXPECT_EQ(slot, 1);
    Stop();
    EXPECT_TRUE(FileExists("Quillory - The Ylvarin0.mwk"));
    EXPECT_TRUE(FileExists("Quillory - The Ylvarin1.mwk"));

    // The second start goes straight to the island with the same tribe.
    Start();
    ThroughTheFrontDoor(eSceneIsland);
    EXPECT_STREQ(GetGameState()->payload.tribeName, "Ylvarin");
    EXPECT_EQ(GetStatistics().GetStartTime(), started);
    std::vector<std::string> again;
    for (int s = 0; s < 150; ++s)
        if (villagers.IsSlotActive(s))
            again.push_back(villagers.GetVillager(s)->identity.GetFirstName());
    EXPECT_EQ(again, names);
    Stop();
}

// The other ways through: No to the question, and Skip All, which leaves the arrival out and
// lets the fifth pick start the tribe with the question asked in a message box.
TEST_F(NewTribeTest, NoAndSkipAllReachTheIslandToo) {
    struct Case {
        const char* name;
        bool skipAll;
        int answer;
    } cases[] = {{"No", false, CStoryScene::eNo}, {"Skip All", true, CStoryScene::eYes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skipAll_ = c.skipAll;
        answer_ = c.answer;
        pages_ = 0;
        SeedRandom(99);
        Start();
        ThroughTheFrontDoor(eSceneMainMenu);
        auto* menu = dynamic_cast<CMainMenuScene*>(GetCurrentScene());
        ASSERT_NE(menu, nullptr);
        const int opened = At(0) + 1;
        Click(At(0), CentreOf(menu->GetButton(CMainMenuScene::ePlay)));
        windows_.Text(opened + kPanelOpen, c.name);
        Key(opened + kPanelOpen + 1, plat::kVkReturn);
        Key(opened + kPanelOpen + 2, plat::kVkReturn);
        ASSERT_TRUE(RunUntil([&] { return Scene() == eSceneStory; }, 100));
        ThroughTheStory(0);
        ASSERT_EQ(Scene(), eSceneSelect);
        EXPECT_EQ(pages_, c.skipAll ? 1 : 2);
        EXPECT_EQ(GetGameState()->skipIntroFlag != 0, c.skipAll);
        PickFive();
        if (!c.skipAll) {
            ASSERT_EQ(Scene(), eSceneStory);
            ThroughTheStory(1);
        }
        ASSERT_TRUE(RunUntil([&] { return Scene() == eSceneIsland; }, 30));
        AnswerTheWelcomeTip();
        for (int n = 0; n < 10; ++n)
            Frame();
        int members = 0;
        for (int slot = 0; slot < 150; ++slot)
            if (GetVillagerManager().IsSlotActive(slot)) ++members;
        EXPECT_EQ(members, CSelectScene::kPicks);
        EXPECT_NE(GetStatistics().GetStartTime(), 0);
        Stop();
        std::system(("rm -rf '" + userDir_ + "'/*").c_str());
    }
}

} // namespace
