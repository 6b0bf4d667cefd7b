/*
 * Runs the village while showing it at about a fifth of its size. Update keeps upkeep, villagers,
 * figures and clouds going, and Draw queues the same world objects the island has, scaled into the
 * map rectangle. A click on the map starts a zoom: the widgets are taken out, the camera is moved
 * at once, and Update counts the timer up until it switches to the island scene. Done and Escape
 * leave without the zoom, and OnActiveChanged puts zoom state and widgets back in order for the
 * next visit.
 */
#include "screens/overview_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "engine/mwk_time.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/save_payload.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "progression/puzzles.h"
#include "progression/tips.h"
#include "progression/tribe_upkeep.h"
#include "villagers/memorials.h"
#include "villagers/villager_manager.h"
#include "world/camera.h"
#include "world/creatures.h"
#include "world/decorations.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/items.h"

namespace {

// These three must agree with mapRect_ in the header: 188 + 424 is its right edge 612, and 61 +
// 424 its bottom 485.
constexpr int32_t kMapLeft = 188;
constexpr int32_t kMapTop = 61;
constexpr int32_t kMapSize = 424;
constexpr int32_t kIslandSize = 2048;
const float kMapScale = static_cast<float>(kMapSize) / static_cast<float>(kIslandSize);
constexpr int32_t kZoomEnd = 200;

constexpr mwkColor kTitleColour(69, 34, 0, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr mwkColor kWhite(255, 255, 255, 255);

mwkTextField* MakeLabel(mwkScene* parent, int32_t x, int32_t y, const char* text, mwkFont* font,
                        mwkColor colour) {
    auto* label = new mwkTextField(parent, x, y, text, eAlignCentre, font);
    label->SetColors(colour, kNoBackground);
    return label;
}

uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

} // namespace

COverviewScene::COverviewScene() {
    zooming_ = false;
    fadeAlpha_ = 0.0f;
    zoomTimer_ = kZoomRest;
    // Random(n) gives 0 to n - 1, so the first wind is set at most 9 seconds ahead.
    nextWind_ = Now() + static_cast<uint32_t>(Random(10));

    mwkFont* arial = GetTextManager()->GetFont(eFontFirst);
    caption_ = MakeLabel(this, 400, 5, GetText(eOverviewSceneLabel), nullptr, kTitleColour);
    done_ = new mwkButton(kDoneId, HeldButtonFrames(eImage_BtnDone), 43, 552, this, false);
    done_->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                      nullptr);
    done_->SetCaptionOffset(0, 3);
    populationLabel_ = MakeLabel(this, 201, 520, GetText(eSayPopulation), nullptr, kTitleColour);
    // Update replaces these three figures with the tribe's own.
    populationValue_ = MakeLabel(this, 282, 524, "2899", arial, kWhite);
    foodLabel_ = MakeLabel(this, 343, 520, GetText(eSayFood), nullptr, kTitleColour);
    foodValue_ = MakeLabel(this, 423, 523, "222222", arial, kWhite);
    techLabel_ = MakeLabel(this, 532, 520, GetText(eSayTechPoints), nullptr, kTitleColour);
    techValue_ = MakeLabel(this, 654, 524, "9999999", arial, kWhite);
    for (mwkControl* w :
         {static_cast<mwkControl*>(caption_), static_cast<mwkControl*>(done_),
          static_cast<mwkControl*>(populationLabel_), static_cast<mwkControl*>(populationValue_),
          static_cast<mwkControl*>(foodLabel_), static_cast<mwkControl*>(foodValue_),
          static_cast<mwkControl*>(techLabel_), static_cast<mwkControl*>(techValue_)})
        AddChild(w);

    // Only place and speed are drawn here; the pictures are picked by ScatterClouds, which runs
    // from OnActiveChanged. A cloud starts with x from -200 to 799 and y from 61 to 384.
    for (OverviewCloud& c : clouds_) {
        c.x = Random(1000) - 200;
        c.y = Random(324) + 61;
        c.speed = Random(2) + 1;
        c.pushX = c.pushY = 0;
        c.alpha = 1.0f;
    }
}

COverviewScene::~COverviewScene() {
    // Widgets taken out for the zoom are not in the list DeleteChildren walks.
    AttachWidgets();
    DeleteChildren();
}

void COverviewScene::DetachWidgets() {
    // The flag makes a second call harmless, as when the map is clicked again while the zoom runs.
    if (!attached_) return;
    for (mwkControl* w :
         {static_cast<mwkControl*>(populationValue_), static_cast<mwkControl*>(populationLabel_),
          static_cast<mwkControl*>(techValue_), static_cast<mwkControl*>(techLabel_),
          static_cast<mwkControl*>(foodValue_), static_cast<mwkControl*>(foodLabel_),
          static_cast<mwkControl*>(done_), static_cast<mwkControl*>(caption_)})
        RemoveChild(w);
    attached_ = false;
}

void COverviewScene::AttachWidgets() {
    if (attached_) return;
    for (mwkControl* w :
         {static_cast<mwkControl*>(populationValue_), static_cast<mwkControl*>(populationLabel_),
          static_cast<mwkControl*>(techValue_), static_cast<mwkControl*>(techLabel_),
          static_cast<mwkControl*>(foodValue_), static_cast<mwkControl*>(foodLabel_),
          static_cast<mwkControl*>(done_), static_cast<mwkControl*>(caption_)})
        AddChild(w);
    attached_ = true;
}

// Besides new pictures and places this gives back full alpha, which is what brings faded clouds
// into view again. Speeds and pushes stay as they were.
void COverviewScene::ScatterClouds() {
    static constexpr int32_t kPictures[4] = {eImage_MapCloud01, eImage_CloudVariations1,
                                             eImage_CloudVariations2, eImage_CloudVariations3};
    for (int32_t& picture : cloudPictures_)
        picture = kPictures[Random(4)];
    for (OverviewCloud& c : clouds_) {
        c.alpha = 1.0f;
        c.x = Random(1000) - 200;
        c.y = Random(324) + 61;
    }
}

void COverviewScene::OnActiveChanged(bool active) {
    ScatterClouds();
    if (active) {
        // A due time of 0 makes the first Update of the visit run the upkeep.
        nextUpkeep_ = 0;
    } else if (zooming_) {
        // Left during the zoom (Escape): the next visit starts at rest, with its widgets.
        zooming_ = false;
        zoomTimer_ = kZoomRest;
        fadeAlpha_ = 0.0f;
    }
    if (!active) AttachWidgets();
}

void COverviewScene::Update() {
    CGameState* state = GetGameState();
    const uint32_t now = Now();
    state->nextSettleTime = TimePlus(now, 40);
    // The comparison is strict, so an upkeep at second 100 sets 102 and the next one runs at 103.
    if (nextUpkeep_ < now) {
        RunTribeUpkeep();
        nextUpkeep_ = now + 2;
    }
    QueueTip(eTTipStandAloneMiniMap, eSceneOverview, false);
    if (zooming_) {
        // The timer goes from 100 in steps of 5 and must pass 200, so the zoom ends on the 21st
        // update. The white drawn before that reaches an alpha of about 0.8.
        zoomTimer_ += 5;
        fadeAlpha_ = std::min(1.0f, fadeAlpha_ + 0.04f);
        if (zoomTimer_ > kZoomEnd) {
            // The zoom state is reset before the scene is left, so the next visit starts at rest.
            // The return skips the rest of the update, as the island scene has been chosen by
            // then.
            zooming_ = false;
            zoomTimer_ = kZoomRest;
            fadeAlpha_ = 0.0f;
            SetSceneActive(this, false);
            SetScene(eSceneIsland);
            AttachWidgets();
            return;
        }
    }
    if (nextWind_ < now) {
        // Adds 10 to 19 seconds, and the strict comparison makes the gap at least 11.
        nextWind_ = now + 10 + static_cast<uint32_t>(Random(10));
        GetSoundBank().PlaySoundEx(eSound_Wind, false, 0.1f);
    }
    char text[16];
    // The longest int takes 11 characters and the ending zero, which fits the 16.
    std::snprintf(text, sizeof text, "%i", GetVillagerManager().CountPopulation());
    populationValue_->SetText(text);
    std::snprintf(text, sizeof text, "%i", GetFood().food);
    foodValue_->SetText(text);
    std::snprintf(text, sizeof text, "%i", GetTechPoints().points);
    techValue_->SetText(text);
    // A pause stops the villagers only; birds, effects, emitters and clouds go on moving.
    if (state->payload.timeScale < kTimeScalePause) GetVillagerManager().AllVillagersUpdate();
    UpdateGroundBirds();
    GetEffectManager().AnimateEffects();
    UpdateEmitters();
    ShowQueuedTips(eSceneOverview, this);
    for (OverviewCloud& c : clouds_) {
        // Clouds drift left, so a positive pushX speeds them up and a negative one slows or
        // reverses them.
        c.x -= c.speed + c.pushX;
        c.y += c.pushY;
        // A cloud that has left on the left comes back at the right edge with a new height and
        // speed, but keeps its alpha.
        if (c.x < -200) {
            c.x = 800;
            c.y = Random(324) + 61;
            c.speed = Random(2) + 1;
        }
    }
}

void COverviewScene::Draw() {
    CImageBank* images = GetImageBank();
    mwkScreen* screen = GetScreen();
    images->DrawImage(eImage_OverviewBg, 0, 0, 1.0f, 100);
    screen->SetClipRect(mapRect_.left, mapRect_.top, mapRect_.right, mapRect_.bottom);
    DrawDecorationsScaled(kMapLeft, kMapTop, kMapScale);
    BeginDrawQueue(mwkPoint(kMapLeft, kMapTop), kMapScale);
    QueueGroundBirdDraws();
    QueueCollectibleDraws();
    QueueEffectDraws();
    QueueAllPuzzleDraws();
    GetVillagerManager().QueueDraws();
    GetMemorialList().QueueMemorialDraws();
    // The flush comes before the clip is lifted, so that the queued objects are cut off at the
    // map's edge. The clouds are drawn after it and may pass over the frame.
    FlushDrawQueue();
    screen->ResetClipRect();
    for (int32_t i = 0; i < kClouds; ++i) {
        const OverviewCloud& c = clouds_[i];
        images->DrawImage(static_cast<ImageId>(cloudPictures_[i]), c.x, c.y, c.alpha, 100);
    }
    if (zooming_) screen->FillRectFloat(&screenRect_, 1.0f, 1.0f, 1.0f, fadeAlpha_);
}

void COverviewScene::PushCloud(OverviewCloud& c, int32_t x, int32_t y) {
    // Distances are taken from a point 90 right and 50 down from the cloud's corner. A cloud at
    // (300, 200) with the mouse at (360, 210) gives dx 30, dy 40, distance 50 and strength 2. At
    // speed 1 it then moves 1 right and 2 down on each update.
    const int32_t dx = c.x + 90 - x;
    const int32_t dy = c.y + 50 - y;
    const float squared = static_cast<float>(dx) * static_cast<float>(dx) +
                          static_cast<float>(dy) * static_cast<float>(dy);
    const int32_t distance = static_cast<int32_t>(std::sqrt(squared));
    // Strength is 5 right under the mouse and 1 at a distance of 80; from 81 on the division gives
    // 0 or less and the cloud is let go.
    const int32_t strength = (100 - distance) / 20;
    if (strength >= 1) {
        // A cloud held under the cursor fades out and stays out.
        c.alpha = std::max(0.0f, c.alpha - 0.01f);
        c.pushY = dy >= 0 ? strength : -strength;
        // Going left the push is doubled. A push stays in force until the mouse moves again, since
        // only a move recomputes it.
        c.pushX = dx >= 0 ? -strength : 2 * strength;
    } else {
        c.pushX = c.pushY = 0;
    }
}

mwkPoint COverviewScene::IslandPointOf(int32_t x, int32_t y) {
    // Multiplying first keeps the precision; dividing first would give 0 across the whole map. The
    // map's middle, (400, 273), gives 212 * 2048 / 424 = 1024 both ways.
    return {((x - kMapLeft) * kIslandSize) / kMapSize, ((y - kMapTop) * kIslandSize) / kMapSize};
}

bool COverviewScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    if (kind == eMouseMove) {
        for (OverviewCloud& c : clouds_)
            PushCloud(c, x, y);
    } else if (kind == eMouseDown && mapRect_.Contains(x, y)) {
        // The timer is not restarted, so another click during the zoom moves the camera to the new
        // point but does not lengthen the fade.
        zooming_ = true;
        DetachWidgets();
        GetSoundBank().PlaySound(eSound_LowDrum);
        const mwkPoint p = IslandPointOf(x, y);
        CentreCameraOn(p.x, p.y);
    }
    return false;
}

bool COverviewScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown || code != eKey_Escape) return false;
    // Escape takes the same way out as the Done button, with its sound.
    OnSystem(eControlClicked, kDoneId);
    return true;
}

bool COverviewScene::OnSystem(int32_t kind, int32_t value) {
    if (kind == eControlClicked && value == kDoneId) {
        GetSoundBank().PlaySound(eSound_Bongo7);
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
    }
    return false;
}
