// Stand-in drawing and flow of the splash, loading and main-menu screens until the menus issue
// builds the real ones.
#include <cmath>

#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "ids/scene_ids.h"
#include "screens/info_scenes_standin.h"
#include "screens/loading_scene.h"
#include "screens/main_menu_scene.h"
#include "screens/splash_scene.h"

namespace {

void FillScreen(const mwkColor& colour) {
    mwkRect all(0, 0, 800, 600);
    GetScreen()->FillRect(&all, colour);
}

} // namespace

void CStandInPage::Draw() {
    FillScreen(mwkColor(r_, g_, b_, 255));
    mwkRect frame(40, 40, 759, 559);
    GetScreen()->DrawRect(&frame, kColorWhite);
}

CSplashScene::CSplashScene() : page_(std::make_unique<mwkImage>("SPLASH_BG.JPG")) {}
CSplashScene::~CSplashScene() {}

// One second of a still page, then on to the loading screen.
void CSplashScene::Update() {
    // The count goes up before the test, so the thirtieth update is the one that leaves.
    if (++frames_ < 30) return;
    SetSceneActive(this, false);
    SetScene(eSceneLoading);
}

void CSplashScene::Draw() {
    // A width of 0 is taken to mean there is no usable picture, and the drawing below takes over.
    if (page_->GetWidth() > 0) {
        GetScreen()->DrawImage(page_.get(), 0, 0);
        return;
    }
    // Without the page: a sun over a sea, enough to tell the screen from the others.
    FillScreen(mwkColor(250, 240, 200, 255));
    const int radius = 60;
    // The disc is made of rows one pixel high, each half as wide as Pythagoras gives: dy = 36
    // leads to sqrt(3600 - 1296) = 48, a row from 352 to 448.
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half =
            static_cast<int>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
        mwkRect row(400 - half, 200 + dy, 400 + half, 201 + dy);
        GetScreen()->FillRect(&row, mwkColor(250, 180, 40, 255));
    }
    mwkRect sea(0, 380, 800, 600);
    GetScreen()->FillRect(&sea, mwkColor(30, 110, 170, 255));
}

CLoadingScene::CLoadingScene() {}
CLoadingScene::~CLoadingScene() {}

void CLoadingScene::Update() {
    // Progress rises by one per update, whatever else goes on, and the screen is left once it
    // reaches 99.
    ++progress_;
    if (progress_ <= 98) return;
    SetSceneActive(this, false);
    // A start time of 0 counts as no game begun and leads to the menu.
    SetScene(GetStatistics().game_starttime != 0 ? eSceneIsland : eSceneMainMenu);
}

void CLoadingScene::Draw() {
    FillScreen(mwkColor(20, 60, 40, 255));
    mwkRect outline(150, 480, 650, 510);
    GetScreen()->DrawRect(&outline, kColorWhite);
    // The clamp keeps the bar inside its outline: progress 50 gives a width of 248, and 100 ends
    // at 648, two short of the outline's edge.
    const int width = progress_ < 0 ? 0 : (progress_ > 100 ? 100 : progress_);
    mwkRect bar(152, 482, 152 + width * 496 / 100, 509);
    GetScreen()->FillRect(&bar, mwkColor(240, 200, 60, 255));
}

CMainMenuScene::CMainMenuScene() : logo_(std::make_unique<mwkImage>("menu_logo.png")) {}
CMainMenuScene::~CMainMenuScene() {}

void CMainMenuScene::Draw() {
    FillScreen(mwkColor(40, 120, 70, 255));
    mwkRect panel(250, 190, 550, 540);
    GetScreen()->FillRect(&panel, mwkColor(230, 210, 160, 255));
    GetScreen()->DrawRect(&panel, kColorLabelBrown);
    // Half the logo's width is taken off 400, the middle of the screen, to centre it.
    if (logo_->GetWidth() > 0) GetScreen()->DrawImage(logo_.get(), 400 - logo_->GetWidth() / 2, 20);
}
