// The overview map: the clouds the mouse pushes, map clicks turned into island points, the
// zoom's 21 frames back to the island, Escape during it, and the upkeep's rhythm.
#include <gtest/gtest.h>

#include <memory>

#include "engine/mwk_events.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_text_field.h"
#include "game/tribe_counters.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "progression/tips.h"
#include "screens/overview_scene.h"
#include "screens_fixture.h"
#include "world/camera.h"

namespace {

using screenstest::ScreensTest;

// Drives the scene by hand instead of through a modal loop: tests call its mouse and key handlers
// directly and advance it one Frame at a time, while the fixture's clock moves only the upkeep's
// seconds.
class OverviewTest : public ScreensTest {
public:
    void SetUp() override {
        ScreensTest::SetUp();
        // Marked before any test enters the map, so the tip counts as already seen.
        MarkTipShown(eTTipStandAloneMiniMap);
        scene_ = std::make_unique<COverviewScene>();
    }
    void TearDown() override {
        // Some tests end with the scene already inactive. An active one is taken off first, then
        // destroyed while the base's screen and state still exist.
        if (scene_->IsActive()) SetSceneActive(scene_.get(), false);
        scene_.reset();
        ScreensTest::TearDown();
    }
    void Enter() {
        // The state's scene id is set along with activation, so a later change to eSceneIsland
        // shows that the scene really left.
        state_->SetScene(eSceneOverview);
        SetSceneActive(scene_.get(), true);
    }
    void Frame() {
        // A tick can end the scene, so later calls skip it, but rendering and presenting still go
        // on.
        if (scene_->IsActive()) scene_->Tick();
        scene_->Render();
        GetScreen()->PresentFrame();
    }
    std::unique_ptr<COverviewScene> scene_;
};

TEST_F(OverviewTest, TheMousePushesCloudsAwayByDistanceBands) {
    struct Case {
        const char* name;
        // The cloud is placed by its corner at (100, 100), so the centre lies 90 right and 50
        // down. pushX is positive only with the cursor right of the centre, and pushY negative
        // only with it below. A distance of 80 still pushes; 81 doesn't.
        int mouseX, mouseY; // the cloud's centre is (190, 150)
        int pushX, pushY;
        float alpha;
    };
    const Case cases[] = {
        {"right under the cursor", 190, 150, -5, 5, 0.99f},
        {"20 to the left of it", 170, 150, -4, 4, 0.99f},
        {"21 below it", 190, 171, -3, -3, 0.99f},
        {"60 to its right", 250, 150, 4, 2, 0.99f},
        {"80 to the right and up", 270, 150, 2, 1, 0.99f},
        {"81 away", 271, 150, 0, 0, 1.0f},
        {"99 away", 190, 51, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverviewCloud cloud;
        cloud.x = 100;
        cloud.y = 100;
        cloud.speed = 1;
        // A nonzero start proves that a cursor out of range clears the push instead of leaving the
        // old one.
        cloud.pushX = cloud.pushY = 7;
        cloud.alpha = 1.0f;
        COverviewScene::PushCloud(cloud, c.mouseX, c.mouseY);
        EXPECT_EQ(cloud.pushX, c.pushX);
        EXPECT_EQ(cloud.pushY, c.pushY);
        EXPECT_FLOAT_EQ(cloud.alpha, c.alpha);
    }
    // Held under the cursor it fades out and stays at 0.
    OverviewCloud cloud;
    cloud.x = 100;
    cloud.y = 100;
    // Each push takes 0.01, so the alpha goes from 0.015 to 0.005 and would then turn negative; it
    // must stop at 0 and stay there on the third call.
    cloud.alpha = 0.015f;
    for (int i = 0; i < 3; ++i)
        COverviewScene::PushCloud(cloud, 190, 150);
    EXPECT_EQ(cloud.alpha, 0.0f);
}

TEST_F(OverviewTest, AMapPointBecomesAnIslandPointWithTruncation) {
    struct Case {
        int x, y, islandX, islandY;
    };
    // The map is 424 pixels square with its corner at (188, 61), and the island is 2048 square.
    // For y 300, 239 * 2048 / 424 is 1154.4, which becomes 1154.
    const Case cases[] = {{188, 61, 0, 0}, {612, 485, 2048, 2048}, {400, 300, 1024, 1154}};
    for (const Case& c : cases) {
        const mwkPoint p = COverviewScene::IslandPointOf(c.x, c.y);
        EXPECT_EQ(p.x, c.islandX) << c.x;
        EXPECT_EQ(p.y, c.islandY) << c.y;
    }
}

TEST_F(OverviewTest, AClickCentresTheCameraAndFadesToTheIslandOnThe21stFrame) {
    Enter();
    Frame();
    ShootAt(At(0), "overview");
    Frame();
    scene_->OnMouse(eMouseDown, 100, 300); // off the map
    EXPECT_FALSE(scene_->IsZooming());
    scene_->OnMouse(eMouseDown, 400, 300);
    EXPECT_TRUE(scene_->IsZooming());
    EXPECT_FALSE(scene_->AreWidgetsAttached());
    EXPECT_EQ(scene_->FindChild(COverviewScene::kDoneId), nullptr);
    // The click maps to island point (1024, 1154), and the camera's corner is set back from it by
    // 399 and 249, giving (625, 905). The camera moves at the click, before the fade begins.
    EXPECT_EQ(GetCamera().GetPosition(), mwkPoint(1024 - 399, 1154 - 249));
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        ASSERT_TRUE(scene_->IsActive()) << frame;
    }
    // The fade is still incomplete after twenty frames; the next one leaves for the island and
    // resets the zoom, so the scene can be entered again.
    EXPECT_NEAR(scene_->GetFadeAlpha(), 0.8f, 1e-4);
    Frame();
    EXPECT_FALSE(scene_->IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    EXPECT_FALSE(scene_->IsZooming());
    EXPECT_EQ(scene_->GetZoomTimer(), COverviewScene::kZoomRest);
    EXPECT_NE(scene_->FindChild(COverviewScene::kDoneId), nullptr);
}

TEST_F(OverviewTest, EscapeDuringTheZoomLeavesAtRestWithTheWidgetsBack) {
    Enter();
    Frame();
    scene_->OnMouse(eMouseDown, 300, 200);
    Frame();
    // Escape leaves at once, without playing the remaining zoom frames, and must undo what the
    // zoom did to the fade and the widgets. A key the scene doesn't use returns false.
    EXPECT_TRUE(scene_->OnKey(eKeyDown, eKey_Escape, 0));
    EXPECT_FALSE(scene_->IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    EXPECT_FALSE(scene_->IsZooming());
    EXPECT_EQ(scene_->GetFadeAlpha(), 0.0f);
    EXPECT_TRUE(scene_->AreWidgetsAttached());
    EXPECT_NE(scene_->FindChild(COverviewScene::kDoneId), nullptr);
    EXPECT_FALSE(scene_->OnKey(eKeyDown, eKey_F1, 0));
}

TEST_F(OverviewTest, TheValuesShowAndTheUpkeepRunsEveryThirdSecond) {
    GetFood().food = 1234;
    GetTechPoints().points = 567;
    Wait(5); // the strict comparison would keep the upkeep off at second 0
    Enter();
    // Entering alone doesn't run the upkeep; the first frame does.
    EXPECT_EQ(scene_->GetNextUpkeepTime(), 0u);
    Frame();
    const uint32_t start = static_cast<uint32_t>(GetElapsedRealSeconds());
    EXPECT_EQ(scene_->GetNextUpkeepTime(), start + 2);
    char text[32];
    scene_->GetFoodValue()->GetText(text, sizeof text);
    EXPECT_STREQ(text, "1234");
    scene_->GetTechValue()->GetText(text, sizeof text);
    EXPECT_STREQ(text, "567");
    // The upkeep runs only when the time is past the stored one. With a start of 5 the next time
    // is 7, so second 7 does nothing; second 8 runs it and stores 10, with the settle time at 48.
    Wait(2);
    Frame();
    EXPECT_EQ(scene_->GetNextUpkeepTime(), start + 2);
    Wait(1);
    Frame();
    EXPECT_EQ(scene_->GetNextUpkeepTime(), start + 3 + 2);
    EXPECT_EQ(state_->nextSettleTime, static_cast<int32_t>(start + 3 + 40));
}

TEST_F(OverviewTest, CloudsDriftLeftAndComeBackAtTheRightWithTheirAlpha) {
    Enter();
    OverviewCloud& c = scene_->Cloud(0);
    // One step of 2 with no push takes the cloud to -201, past the left end, so a single frame is
    // enough to wrap it.
    c.x = -199;
    c.speed = 2;
    c.pushX = 0;
    c.pushY = 0;
    c.alpha = 0.5f;
    Frame();
    EXPECT_EQ(c.x, 800);
    // Height and speed are checked as ranges because a returning cloud gets new ones; only the
    // alpha must carry over.
    EXPECT_GE(c.y, 61);
    EXPECT_LT(c.y, 385);
    EXPECT_TRUE(c.speed == 1 || c.speed == 2);
    EXPECT_EQ(c.alpha, 0.5f);
}

} // namespace
