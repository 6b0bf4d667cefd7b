// The help screen frame by frame: its pages and arrows, the credits, Menu and F1.
#include "game/statistics.h"
#include "ids/scene_ids.h"
#include "screens/help_scene.h"
#include "screens_fixture.h"

namespace {

using screenstest::ScreensTest;

constexpr int kMenu = 1, kCredits = 2, kLeft = 4, kRight = 5;

class HelpSceneTest : public ScreensTest {
public:
    void SetUp() override {
        ScreensTest::SetUp();
        help_ = std::make_unique<CHelpScene>();
        state_->SetScene(eSceneHelp);
        SetSceneActive(help_.get(), true);
    }
    void TearDown() override {
        SetSceneActive(help_.get(), false);
        help_.reset();
        ScreensTest::TearDown();
    }
    // One frame of the application: update, draw, present (the script's input comes last).
    void Frame() {
        if (help_->IsActive()) help_->Tick();
        help_->Render();
        GetScreen()->PresentFrame();
    }
    // Clicks the button now (delivered at the end of this frame), then runs the frame.
    void ClickNow(int id) {
        Click(At(0), CentreOf(*help_, id));
        Frame();
    }
    struct Look {
        int page;
        bool left, right, credits;
    };
    Look Now() const {
        return {help_->GetPage(), help_->IsLeftArrowShown(), help_->IsRightArrowShown(),
                help_->FindChild(kCredits) != nullptr};
    }

    std::unique_ptr<CHelpScene> help_;
};

bool Same(const HelpSceneTest::Look& a, const HelpSceneTest::Look& b) {
    return a.page == b.page && a.left == b.left && a.right == b.right && a.credits == b.credits;
}

TEST_F(HelpSceneTest, ArrowsPageOnceAFrameAndShowWhereThereIsAPageToGo) {
    Frame();
    EXPECT_TRUE(Same(Now(), {0, false, true, true}));
    ShootAt(At(0), "help_page1");
    Frame();
    // Right three times: page 1, 2, 3; the arrows follow one frame later.
    const Look afterRight[] = {
        {1, true, true, true}, {2, true, true, true}, {3, true, false, true}};
    for (int i = 0; i < 3; ++i) {
        ClickNow(kRight);
        ShootAt(At(0), "help_page" + std::to_string(i + 2));
        Frame();
        EXPECT_TRUE(Same(Now(), afterRight[i])) << i;
    }
    // Back to page 2, Credits, then the left arrow returns to page 2 with Credits back.
    ClickNow(kLeft);
    Frame();
    EXPECT_TRUE(Same(Now(), {2, true, true, true}));
    ClickNow(kCredits);
    ShootAt(At(0), "help_credits");
    Frame();
    Frame();
    EXPECT_TRUE(Same(Now(), {4, true, false, false}));
    ClickNow(kLeft);
    Frame();
    EXPECT_TRUE(Same(Now(), {2, true, true, true}));
    // Down to page 0: the left arrow goes.
    ClickNow(kLeft);
    ClickNow(kLeft);
    Frame();
    EXPECT_TRUE(Same(Now(), {0, false, true, true}));
}

TEST_F(HelpSceneTest, MenuLeavesForTheMainMenu) {
    Frame();
    ClickNow(kMenu);
    EXPECT_FALSE(help_->IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneMainMenu);
}

// F1 opens the island only for a tribe whose game has started.
TEST_F(HelpSceneTest, F1OpensTheIslandOnlyForAStartedTribe) {
    for (int start : {0, 1234}) {
        SCOPED_TRACE(start);
        GetStatistics().game_starttime = start; // 0: the tribe has not started
        state_->SetScene(eSceneHelp);
        SetSceneActive(help_.get(), true);
        Frame();
        Key(At(0), plat::kVkF1);
        Frame();
        EXPECT_EQ(help_->IsActive(), start == 0);
        EXPECT_EQ(state_->GetSceneId(), start == 0 ? eSceneHelp : eSceneIsland);
    }
}

} // namespace
