/*
 * Counts the progress up to kLeaveAt and then hands over to the next scene, while Draw shows the
 * same count in the meter. The constructor prepares the logos and picks the tip once, so the tip
 * stays put while the page is up.
 */
#include "screens/loading_scene.h"

#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_state.h"
#include "game/hud_drawers.h"
#include "game/image_bank.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "screens/logos.h"

namespace {

constexpr mwkColor kLabelColour(34, 34, 34, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr int32_t kTipCount = 30; // the later tips belong to the island's tutorial

} // namespace

CLoadingScene::CLoadingScene() {
    LoadLogos();
    auto* loading = new mwkTextField(this, 400, 550, GetText(eSayLoading), eAlignCentre, nullptr);
    loading->SetColors(kLabelColour, kNoBackground);
    tipTextId_ = eRandomTip1 + Random(kTipCount);
    auto* tip = new mwkTextField(this, 395, 368, GetText(tipTextId_), eAlignCentre,
                                 GetTextManager()->GetFont(eFontFirst));
    tip->SetColors(kLabelColour, kNoBackground);
    AddChild(loading);
    AddChild(tip);
}

CLoadingScene::~CLoadingScene() {
    DeleteChildren();
}

void CLoadingScene::Update() {
    ++progress_;
    // The count rises before the test, so a progress set to 98 leaves on the next update.
    if (progress_ < kLeaveAt) return;
    SetSceneActive(this, false);
    SetScene(GetStatistics().game_starttime != 0 ? eSceneIsland : eSceneMainMenu);
}

void CLoadingScene::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    CImageBank* bank = GetImageBank();
    bank->DrawImage(eImage_Loading, 0, 0, 1.0f, 100);
    const mwkRect all(0, 0, 800, 600);
    // The veil goes over the picture and before the meter and logos, so those keep their full
    // colours.
    screen->FillRectFloat(&all, 1.0f, 1.0f, 1.0f, 0.6f);
    CProgressBarDrawer::GetInstance()->Draw(3, 240, 500, progress_);
    bank->DrawImage(eImage_Logo1, 212, 10, 1.0f, 100);
    bank->DrawImage(eImage_MwkLogo, 47, 400, 1.0f, 100);
    DrawLoadingLogo();
}
