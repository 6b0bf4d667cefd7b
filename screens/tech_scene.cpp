/*
 * Builds the technology screen from one table of six branches and carries out its purchases. The
 * table index ties the parts together: it is the branch number given to the tech-level calls, the
 * offset within the Buy and "?" button ids, and the row of the cost labels and fades. Update fills
 * the status line and the cost labels from the mouse position, Draw paints the carving and the
 * pictures and then copies the status text to its label, and clicks reach OnSystem. Prices and
 * levels are asked for anew instead of being kept here, so a purchase shows on the next pass.
 */
#include "screens/tech_scene.h"

#include <algorithm>
#include <cstdio>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "screens/message_dialog.h"
#include "screens/scene_label.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

struct Branch {
    TextId name;
    TextId info;
    ImageId picture;
    // Top left corner of the branch's first picture; the buttons, title and cost label are placed
    // by offsets from it.
    int32_t x, y;
    AchievementId trophy;
};

// The order must match the branch numbers that GetTechLevel and GetTechLevelCost take. A row left
// out would be zero-filled without a compile error, because the array size is fixed.
constexpr Branch kBranchTable[CTechScene::kBranches] = {
    {eTechScienceLabel, eTechScienceInfo, eImage_TechScience, 3, 73,
     eAchievementFullResearchScience},
    {eTechMedicineLabel, eTechMedicineInfo, eImage_TechMedicine, 3, 179,
     eAchievementFullResearchMedicine},
    {eTechLearningLabel, eTechLearningInfo, eImage_TechLearning, 3, 281,
     eAchievementFullResearchLearning},
    {eTechRestorationLabel, eTechRestorationInfo, eImage_TechRestoration, 3, 386,
     eAchievementFullResearchConstruction},
    {eTechFoodMasteryLabel, eTechFoodMasteryInfo, eImage_TechFoodmastery, 3, 489,
     eAchievementFullResearchFood},
    {eTechDendrologyLabel, eTechDendrologyInfo, eImage_TechDendrology, 398, 74,
     eAchievementFullResearchDendrology},
};

constexpr mwkColor kTitleColour(69, 34, 0, 255);
constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr mwkRect kCarving(415, 156, 775, 531);
constexpr int32_t kCarvingX = 395;
// Tops of the slices from the lowest to the highest, so the carving grows upwards.
constexpr int32_t kCarvingY[6] = {474, 408, 340, 271, 201, 135};
// Added on each Draw, so a picture takes about 50 draws to appear in full.
constexpr float kFadeStep = 0.02f;
// A label is placed by its first text; an empty one would sit at the corner.
constexpr const char* kBlank = "                              ";

// A damaged level must not reach past the three pictures.
int32_t LevelOf(int32_t branch) {
    return std::clamp(GetTechLevel(branch), 1, CTechScene::kLevels);
}

mwkButton* MakeButton(mwkScene* parent, int32_t id, ImageId picture, int32_t x, int32_t y,
                      const char* caption, int32_t dx, int32_t dy) {
    auto* b = new mwkButton(id, HeldButtonFrames(picture), x, y, parent, false);
    b->SetCaption(caption, kColorCaption, kColorCaptionHover, kColorCaptionPressed, nullptr);
    b->SetCaptionOffset(dx, dy);
    parent->AddChild(b);
    return b;
}

} // namespace

// Buy buttons get ids 1 to 6 and "?" buttons 7 to 12; with more branches kFirstInfoId has to move
// up, or the two ranges would overlap.
CTechScene::CTechScene() {
    mwkFont* arial = GetTextManager()->GetFont(eFontFirst);
    MakeButton(this, kDoneId, eImage_BtnDone, 43, 552, GetText(eSayDone), 0, 3);
    for (int32_t b = 0; b < kBranches; ++b) {
        const Branch& br = kBranchTable[b];
        MakeButton(this, kFirstBuyId + b, eImage_TechBuyBtn, br.x + 330, br.y - 30,
                   GetText(eSayBuy), 2, -1);
        MakeButton(this, kFirstInfoId + b, eImage_TechInfoBtn, br.x + 292, br.y - 33, "?", 3, 1);
        MakeLabel(this, br.x + 27, br.y - 24, GetText(br.name), eAlignLeft, nullptr, kTitleColour);
        costLabels_[b] = MakeLabel(this, br.x + 277, br.y - 21, kBlank, eAlignRight, arial, kWhite);
        costLabels_[b]->SetText("");
    }
    MakeLabel(this, 400, 4, GetText(eSayTechnologies), eAlignCentre, nullptr, kTitleColour);
    statusLabel_ = MakeLabel(this, 448, 572, kBlank, eAlignCentre, arial, kWhite);
    statusLabel_->SetText("");
}

CTechScene::~CTechScene() {
    DeleteChildren();
}

CTechScene* GetTechScene() {
    return CTechScene::GetInstance();
}

mwkPoint CTechScene::PanelOf(int32_t branch) {
    const Branch& br = kBranchTable[std::clamp(branch, 0, kBranches - 1)];
    return {br.x, br.y};
}

// Zeroing the fades makes the pictures fade in again at every opening. Effects are cleared on
// entering and on leaving, since the effect manager is not this scene's own.
void CTechScene::OnActiveChanged(bool active) {
    if (active) {
        for (auto& branch : fade_)
            std::fill(std::begin(branch), std::end(branch), 0.0f);
        GetStatusLine().ClearStatusText();
    }
    GetEffectManager().ClearEffects();
}

void CTechScene::Update() {
    CStatusLine& status = GetStatusLine();
    status.ExpireStatusText();
    QueueTip(eTTipInfo22, eSceneTech, false);
    ShowQueuedTips(eSceneTech, this);
    GetEffectManager().AnimateEffects();
    // Only an empty line gets the points total, so a message from Buy stays until it expires or is
    // cleared.
    if (status.GetStatusText()[0] == '\0')
        status.SetStatusText(eSayTechPointsAvail, GetTechPoints().points);

    mwkScreen* screen = GetScreen();
    if (!screen) return;
    mwkPoint mouse;
    screen->GetMousePos(&mouse);
    if (kCarving.Contains(mouse.x, mouse.y)) {
        // Keeps the text id within the six consecutive stage strings that start at
        // eString_YlvarinNearlyDead.
        const int32_t stage = std::clamp(GetGameState()->GetProgressStage(), 0, 5);
        status.SetStatusTextRaw(GetText(eString_YlvarinNearlyDead + stage));
    }
    for (int32_t b = 0; b < kBranches; ++b) {
        const Branch& br = kBranchTable[b];
        // The panel starts 30 above the picture to take in the title row: for the branch at (3,
        // 73) it spans x 3 to 399 and y 43 to 166.
        const mwkRect panel(br.x, br.y - 30, br.x + 396, br.y + 93);
        char text[64] = "";
        if (panel.Contains(mouse.x, mouse.y)) {
            const int32_t cost = GetTechLevelCost(b);
            // A cost of 0 means that no level is left to buy.
            if (cost == 0)
                std::snprintf(text, sizeof text, "%s", GetText(eTechResearchedNoPrice));
            else
                std::snprintf(text, sizeof text, "%i%s", cost, GetText(eTechPts));
        }
        // Also runs with empty text, which wipes the cost once the mouse has left the panel.
        costLabels_[b]->SetText(text);
    }
}

void CTechScene::Draw() {
    CImageBank* images = GetImageBank();
    images->DrawImage(eImage_TechBg, 0, 0, 1.0f, 100);
    const int32_t stage = GetGameState()->GetProgressStage();
    for (int32_t s = 0; s < 6; ++s)
        if (s == 0 || stage > s - 1)
            images->DrawImage(static_cast<ImageId>(eImage_TechColorcarvingSlice1 + s), kCarvingX,
                              kCarvingY[s], 1.0f, 100);
    for (int32_t b = 0; b < kBranches; ++b) {
        const Branch& br = kBranchTable[b];
        const int32_t level = LevelOf(b);
        for (int32_t j = 0; j < level; ++j) {
            float& fade = fade_[b][j];
            // A picture not yet unlocked is not drawn and keeps a fade of 0, so after a purchase
            // only the new one fades in.
            if (fade < 1.0f) fade = std::min(1.0f, fade + kFadeStep);
            images->DrawImageFrame(br.picture, j, br.x + 132 * j, br.y, fade, 100);
        }
    }
    BeginDrawQueue(mwkPoint(0, 0), 1.0f);
    GetEffectManager().DrawOverlayEffects();
    FlushDrawQueue();
    statusLabel_->SetText(GetStatusLine().GetStatusText());
}

bool CTechScene::OnMouse(int32_t, int32_t, int32_t) {
    return false;
}

// Escape and F1 take the same path as a click on Done. Every key is reported as handled, whether
// or not it did anything.
bool CTechScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind == eKeyDown && (code == eKey_Escape || code == eKey_F1))
        OnSystem(eControlClicked, kDoneId);
    return true;
}

bool CTechScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    if (value == kDoneId) {
        GetSoundBank().PlaySound(eSound_Bongo8);
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
    } else if (value >= kFirstInfoId && value < kFirstInfoId + kBranches) {
        ShowBranchInfo(value - kFirstInfoId);
    } else if (value >= kFirstBuyId && value < kFirstBuyId + kBranches) {
        Buy(value - kFirstBuyId);
    }
    return false;
}

void CTechScene::Buy(int32_t branch) {
    CStatusLine& status = GetStatusLine();
    GetSoundBank().PlaySound(eSound_Bongo5);
    const int32_t cost = GetTechLevelCost(branch);
    // This must come before the points test: a cost of 0 would pass it and raise a finished branch
    // for nothing.
    if (cost == 0) {
        status.SetStatusText(eSayFullyResearched, -1);
        return;
    }
    // Points equal to the cost are enough. Nothing has been changed up to here, so both refusals
    // leave the game as it was.
    if (GetTechPoints().points < cost) {
        status.SetStatusText(eSayInsufficientTechPts, -1);
        return;
    }
    // Both trophies count levels, one step per purchase: the branch's own and the one for all
    // technologies.
    AddAchievementProgress(kBranchTable[branch].trophy, 1);
    AddAchievementProgress(eAchievementFullResearchAllTech, 1);
    AdjustTechPoints(-cost);
    RaiseTechLevel(branch);
    // Emptying the line lets the next Update write the reduced points total.
    status.ClearStatusText();
    GetSoundBank().PlaySound(eSound_Gong);
}

// Below the top level the text is the description, the current level and the price of the next
// one. Text that does not fit in size is cut and still terminated.
void CTechScene::BranchInfoText(int32_t branch, char* out, int32_t size) {
    branch = std::clamp(branch, 0, kBranches - 1);
    const int32_t level = GetTechLevel(branch);
    const char* info = GetText(kBranchTable[branch].info);
    if (level >= kLevels)
        std::snprintf(out, size, "%s%s", info, GetText(eTechFullyResearched));
    else
        std::snprintf(out, size, "%s%s%i%s%i %s", info, GetText(eTechLevel), level,
                      GetText(eTechNextLevel), GetTechLevelCost(branch), GetText(ePoints));
}

void CTechScene::ShowBranchInfo(int32_t branch) {
    char text[1024];
    BranchInfoText(branch, text, sizeof text);
    GetSoundBank().PlaySound(eSound_Tap);
    CMessageDialog box(text, 0, false);
    box.RunModal(this, false);
}
