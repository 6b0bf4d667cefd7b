// The tip pop-up: the wide layout of the tutorial on the island, the arrow's place and bob, an
// instruction closing itself, and one frame of the pop-up with its arrow over the island,
// written as tip_popup_over_island.png in the build tree for people to look at.
#include "screens/tip_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "app/game_wiring.h"
#include "engine/display_test_support.h"
#include "engine/mwk_button.h"
#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "platform/clock.h"
#include "platform/headless/png_writer.h"
#include "platform/paths.h"
#include "progression/tips.h"
#include "world/background_tiles.h"
#include "world/decorations.h"

namespace {

constexpr mwkPoint kCamera(600, 700);

class TipPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetUserDirOverride(dir_.path());
        plat::SetExecutableDirOverride(QUILLORY_DATA_DIR);
        clock_.SetCalendarBase(1800000000);
        plat::SetClock(&clock_);
        WireGame();
        DestroyGameState();
        GetGameState()->sceneId = eSceneIsland;
        ResetTips();
        DestroyScreen();
        screen_ = CreateScreen(800, 600, "island", true, 16);
        ASSERT_NE(screen_, nullptr);
        LoadBackgroundTiles();
        GetTextManager()->CreateFonts();
    }
    void TearDown() override {
        ResetTips();
        FreeBackgroundTiles();
        FreeTextManager();
        FreeImageBank();
        DestroyScreen();
        DestroyGameState();
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
    }
    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }
    static mwkFont* Font() { return GetTextManager()->GetFont(eFontFirst); }
    // Runs the fade-in to its end.
    static void Open(CTutorialTipPopup& popup) {
        for (int i = 0; i < 200 && popup.IsFadingIn(); ++i)
            popup.Update();
        popup.Update(); // opaque: the button takes input and shows
    }

    TempDir dir_;
    plat::ManualClock clock_;
    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
};

TEST_F(TipPopupTest, TheTutorialIsWideOnlyOnTheIsland) {
    {
        CTutorialTipPopup popup(eTTipInfo8, 0, 0, 0, false);
        EXPECT_TRUE(popup.IsWide());
        EXPECT_EQ(popup.GetTextWidth(), 762);
        // 802 wide in whole tiles, centred on x 399 at the top.
        EXPECT_GE(popup.GetPanelRect().Width(), 802);
        EXPECT_EQ(popup.GetPanelRect().left, 399 - popup.GetPanelRect().Width() / 2);
        EXPECT_EQ(popup.GetPanelRect().top, 0);
    }
    GetGameState()->sceneId = eSceneOverview;
    {
        CTutorialTipPopup popup(eTTipInfo8, 0, 0, 0, false);
        EXPECT_FALSE(popup.IsWide());
        EXPECT_EQ(popup.GetTextWidth(), Font()->GetTextWidth(GetText(eTTipInfo8)));
        EXPECT_EQ(popup.GetPanelRect().top, 0); // a tutorial tip goes to the top
    }
    {
        CTutorialTipPopup popup(eTipFoodOk, 0, 0, 0, false);
        EXPECT_FALSE(popup.IsWide());
        EXPECT_GT(popup.GetPanelRect().top, 0); // centred like any panel
    }
}

TEST_F(TipPopupTest, AShortTextInTheWideLayoutIsTwoLinesHigh) {
    const int32_t line = Font()->GetLineHeight();
    int tested = 0;
    for (int tip = eTTipInstruct1; tip <= eTTipStandAloneCuttingToolWait; ++tip) {
        const int32_t h = Font()->GetWrappedTextHeight(GetText(tip), 762);
        CTutorialTipPopup popup(tip, 0, 0, 0, false);
        SCOPED_TRACE(tip);
        if (h / line <= 3) {
            EXPECT_EQ(popup.GetTextHeight(), 2 * line);
            ++tested;
        } else {
            EXPECT_EQ(popup.GetTextHeight(), h - line);
        }
    }
    EXPECT_GT(tested, 0);
}

TEST_F(TipPopupTest, TheArrowSitsBesideItsPointAndBobsAlongItsAxis) {
    mwkImage* picture = GetImageBank()->GetImage(eImage_Arrowleftglow);
    ASSERT_NE(picture, nullptr);
    const int32_t pw = picture->GetWidth(), ph = picture->GetHeight();
    ASSERT_GT(pw, 0);
    CTutorialTipPopup popup(eTipFoodOk, 3, 100, 200, false);
    EXPECT_EQ(popup.GetArrowPoint(), mwkPoint(100, 200 - ph / 2));
    EXPECT_EQ(popup.GetArrowAmplitude(), pw / 4);
    // cos(sin(x)) lies in cos(1)..1: the arrow stays between about half and all the amplitude
    // to the right of its place.
    for (double phase = -360; phase < 360; phase += 5) {
        const int32_t offset =
            static_cast<int32_t>((pw / 4) * std::cos(std::sin(phase * 3.14159 / 180)));
        EXPECT_GE(offset, static_cast<int32_t>((pw / 4) * 0.54));
        EXPECT_LE(offset, pw / 4);
    }
    CTutorialTipPopup none(eTipFoodOk, 0, 100, 200, false);
    EXPECT_EQ(none.GetArrowAmplitude(), 0);
}

TEST_F(TipPopupTest, AnIslandArrowIsHandedToTheIslandAndTakenBack) {
    {
        CTutorialTipPopup popup(eTTipInstruct9, 1, 1000, 950, true);
        Open(popup);
        popup.DrawContents();
        int x = 0, y = 0;
        EXPECT_NE(GetWorldArrow(&x, &y), nullptr);
        EXPECT_EQ(x, popup.GetArrowPoint().x);
        EXPECT_GT(y, popup.GetArrowPoint().y); // bobbed downwards, the way it points from
    }
    EXPECT_EQ(GetWorldArrow(nullptr, nullptr), nullptr);
}

TEST_F(TipPopupTest, AnInstructionClosesThreeSecondsAfterItsFollowUpIsQueued) {
    QueueTip(eTTipInfo18, eSceneIsland, false);
    CTutorialTipPopup popup(eTTipInstruct17, 0, 0, 0, false);
    Open(popup);
    int closedAt = -1;
    for (int second = 0; second < 10 && closedAt < 0; ++second) {
        popup.DrawContents();
        if (popup.IsFadingOut()) closedAt = second;
        clock_.AdvanceMillis(1000);
    }
    EXPECT_EQ(closedAt, 4); // checked once a second, closed once now passes creation + 3
    EXPECT_EQ(popup.Result(), 1);

    CTutorialTipPopup pressed(eTTipInstruct17, 0, 0, 0, false);
    Open(pressed);
    EXPECT_TRUE(pressed.OnSystem(eControlClicked, 2));
    EXPECT_EQ(pressed.Result(), 0);
}

TEST_F(TipPopupTest, ThePopUpWithItsArrowOverTheIsland) {
    // The instruction pointing at the Tech button, on the island.
    const TipArrow arrow = GetTipArrow(eTTipInstruct21);
    ASSERT_EQ(arrow.kind, 3);
    CTutorialTipPopup popup(eTTipInstruct21, arrow.kind, arrow.x, arrow.y, arrow.inWorld);
    SetSceneActive(&popup, true); // as the modal loop does, before the fade-in
    Open(popup);
    testpix::Fill(BackBuffer(), 0);
    DrawBackgroundTiles(kCamera.x, kCamera.y, 0, 0, 800, 600);
    std::vector<uint16_t> before(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            before[y * 800 + x] = testpix::Get(BackBuffer(), x, y);
    popup.mwkScene::Render(); // the panel and its button, without a parent behind
    SetSceneActive(&popup, false);
    auto changedIn = [&](const mwkRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += testpix::Get(BackBuffer(), x, y) != before[y * 800 + x];
        return n;
    };

    const mwkRect panel = popup.GetPanelRect();
    EXPECT_EQ(panel.top, 0);
    EXPECT_EQ(panel.left, 399 - panel.Width() / 2);
    EXPECT_GT(changedIn(mwkRect(20, panel.bottom / 2, 780, panel.bottom / 2 + 1)), 700)
        << "the panel spans the top";
    EXPECT_EQ(changedIn(mwkRect(0, panel.bottom + 1, 800, 450)), 0) << "the island stays as is";
    mwkImage* picture = GetImageBank()->GetImage(eImage_Arrowleftglow);
    ASSERT_NE(picture, nullptr);
    const int32_t pw = picture->GetWidth(), ph = picture->GetHeight();
    // Drawn from (x + bob, y - ph / 2), the bob being at least about half the amplitude.
    const int32_t bobMin = static_cast<int32_t>((pw / 4) * 0.54);
    EXPECT_GT(
        changedIn(mwkRect(arrow.x + pw / 4, arrow.y - ph / 2, arrow.x + pw, arrow.y + ph / 2)),
        pw * ph / 2);
    EXPECT_EQ(
        changedIn(mwkRect(arrow.x - 20, arrow.y - ph / 2, arrow.x + bobMin, arrow.y + ph / 2)), 0);

    const std::string png = std::string(QUILLORY_DATA_DIR) + "/tip_popup_over_island.png";
    const mwkKitSurface& s = BackBuffer();
    plat::WritePng(png, plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
}

} // namespace
