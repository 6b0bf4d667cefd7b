/*
 * Runs the island screen: its head-up display, the frame, the drawing, the buttons and the keys.
 * OnActiveChanged clears the passing state on entry; after that Update moves the world and Draw
 * shows it, with frozen_ telling Draw whether a whole Update came before. Slower work such as
 * upkeep, events, tips and visits hangs on RunTwoSecondTick, which Update calls when the wall
 * clock passes nextTickTime_. Clicks and letter keys meet in OnSystem. The selection lives in the
 * shared game state, while the villager in the hand is kept here as a slot number.
 */
#include "app/island_scene.h"

#include <algorithm>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "engine/mwk_time.h"
#include "game/game_clock.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/fire.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/tips.h"
#include "progression/tribe_upkeep.h"
#include "progression/trophies.h"
#include "screens/clothes_chooser_dialog.h"
#include "screens/message_dialog.h"
#include "screens/villager_detail_scene.h"
#include "villagers/memorials.h"
#include "villagers/villager_manager.h"
#include "world/ambient_sounds.h"
#include "world/background_tiles.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/decorations.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_world.h"
#include "world/items.h"
#include "world/weather.h"

namespace {

// Keeps the villager's feet 36 pixels above the lens's lower edge and centred across it; see
// DrawLens.
constexpr mwkPoint kLensFeetOffset(0, 36);
constexpr mwkPoint kLensFramePos(672, 411);

constexpr mwkColor kCaptionInk(0, 0, 0, 255);
constexpr mwkColor kCaptionHover(85, 85, 85, 255);
constexpr mwkColor kReplayInk(255, 255, 255, 255);
constexpr mwkColor kReplayHover(51, 51, 0, 255);
constexpr mwkColor kLabelCaptionInk(69, 34, 0, 255);
constexpr mwkColor kLabelValueInk(255, 255, 255, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);

constexpr int32_t kGreenFrame = 0;
// In percent. The very first event also comes without the chime, whatever the roll.
constexpr int32_t kEventChanceWithoutChime = 20;
// Delays in seconds. The first event is followed by another after half an hour, later ones after 8
// hours or more.
constexpr int32_t kFirstEventDelay = 1800;
constexpr int32_t kRareVisitDelay = 3000;
constexpr int32_t kRareVisitLate = 3600;

// One row of the button table. dx and dy are used when offset is true; otherwise the caption stays
// where the button puts it.
struct HudButton {
    int32_t id;
    ImageId image;
    int32_t x, y;
    bool pixelAccurate;
    TextId caption; // 0 none
    int32_t dx, dy;
    bool offset;
};

// In the order they are made; the replay button is the only one not added at once.
constexpr HudButton kHudButtons[] = {
    {CIslandScene::eButtonCollections, eImage_BtnCollections, 5, 481, true, eSayCollections, 0, 2,
     true},
    {CIslandScene::eButtonTrophies, eImage_BtnTrophies, 1, 523, true, eSayTrophies, 2, -1, true},
    {CIslandScene::eButtonPuzzles, eImage_BtnPuzzle, 102, 522, true, eSayPuzzles, 0, 2, true},
    {CIslandScene::eButtonMap, eImage_BtnMap, 4, 442, true, eSayMap, 0, -1, true},
    {CIslandScene::eButtonTech, eImage_BtnTech, 129, 481, true, eSayTech, 2, 1, true},
    {CIslandScene::eButtonMenu, eImage_BtnMenu, 44, 559, true, eSayMenu, 3, 0, true},
    {CIslandScene::eButtonReplay, eImage_Empty1, 340, 42, false, eReplayTutorialInstruction, 0, 0,
     false},
    {CIslandScene::eButtonDetail, eImage_BtnDetail, 687, 519, false, eSayDetail, 2, -2, true},
    {CIslandScene::eButtonPrevVillager, eImage_BtnArrowl, 637, 512, false, 0, 0, 0, false},
    {CIslandScene::eButtonNextVillager, eImage_BtnArrowr, 753, 508, false, 0, 0, 0, false},
};

// One row of the label table: either caption is set and placeholder is null, or caption is 0 and
// placeholder gives the value label its first text.
struct HudLabel {
    int32_t x, y;
    int32_t alignment;
    TextId caption; // a caption label's text; 0 for a value label
    const char* placeholder;
};

// The row number is the label's index in labels_, so the rows must stay in the order of the eLabel
// ids. DrawHudTexts overwrites the placeholders.
constexpr HudLabel kHudLabels[CIslandScene::eLabelCount] = {
    {162, 5, eAlignLeft, eSayPopulation, nullptr},
    {308, 9, eAlignRight, 0, "899"},
    {331, 5, eAlignLeft, eSayFood, nullptr},
    {442, 8, eAlignRight, 0, "24"},
    {467, 5, eAlignLeft, eSayTechPoints, nullptr},
    {655, 8, eAlignRight, 0, "3333"},
    {283, 468, eAlignRight, eSayName, nullptr},
    {302, 472, eAlignLeft, 0, "Pemmo Pemberly"},
    {283, 498, eAlignRight, eSaySkill, nullptr},
    {302, 501, eAlignLeft, 0, "Master Farmer"},
    {283, 527, eAlignRight, eSayAction, nullptr},
    {302, 530, eAlignLeft, 0, "Fishing"},
    {457, 570, eAlignCentre, 0, "WWWWWWWWWWWWWWWWWWWWWWWWWW"},
};

// The number keys' views.
constexpr mwkPoint kGlideTargets[9] = {
    {-70, 1570}, {520, 1570}, {1250, 1510}, {-100, 827}, {420, 720},
    {1250, 710}, {-205, 200}, {340, 130},   {1140, 130},
};

// Timed states of the boiling pot.
constexpr int32_t kStateFreshWater = 9;
constexpr int32_t kStateSaltWater = 10;
constexpr int32_t kStateBoiling = 24;

// A pause is stored as kTimeScalePause added to the speed, so a value at or above it counts as
// paused; see the space key in OnCharacter.
bool IsPaused() {
    return GetGameState()->payload.timeScale >= kTimeScalePause;
}

int32_t Now() {
    return GetElapsedRealSeconds();
}

CVillager* AnyLivingVillager() {
    return GetVillagerManager().PickRandomVillager(-1, -1, -1, true, true, -1, 0, false, false,
                                                   nullptr);
}

// True when the points are more than by apart on at least one axis. With by 50, a step from x 100
// to 150 is not enough but one to 151 is.
bool Differs(mwkPoint a, mwkPoint b, int32_t by) {
    return a.x - b.x > by || b.x - a.x > by || a.y - b.y > by || b.y - a.y > by;
}

} // namespace

mwkRect GetIslandViewRect() {
    return kIslandViewRect;
}

CIslandScene* GetIslandScene() {
    return CIslandScene::GetInstance();
}

CIslandScene::CIslandScene() {
    state_ = GetGameState();
    viewRect_ = GetIslandViewRect();
    screenRect_ = mwkRect(0, 0, state_->GetScreenWidth(), state_->GetScreenHeight());

    hud_.Take(eImage_MainUIBG);
    closedHand_.Take(eImage_Hand);
    openHand_.Take(eImage_HandOpen);
    // Holds the picture of the selected villager's surroundings, copied from the screen anew for
    // each drawing with a selection.
    lens_ = std::make_unique<mwkImage>(kLensRect.Width(), kLensRect.Height(), true);
    lensMask_.Take(eImage_FocusWindowMask);

    state_->selectedVillager = -1;
    state_->previousSelectedVillager = -1;
    if (mwkScreen* screen = GetScreen())
        screen->SetMouseCursorImage(HeldImage(openHand_.GetId()), kCursorHotspot.x,
                                    kCursorHotspot.y);

    // The buttons are stored by id, not by row, so the table's order can change without breaking
    // buttons_.
    for (const HudButton& b : kHudButtons) {
        auto* button =
            new mwkButton(b.id, HeldButtonFrames(b.image), b.x, b.y, this, b.pixelAccurate);
        if (b.id == eButtonReplay)
            button->SetCaption(GetText(b.caption), kReplayInk, kReplayHover, kReplayHover, nullptr);
        else if (b.caption)
            button->SetCaption(GetText(b.caption), kCaptionInk, kCaptionHover, kCaptionHover,
                               nullptr);
        if (b.offset) button->SetCaptionOffset(b.dx, b.dy);
        buttons_[b.id] = button;
        // The replay button is made here but stays out of the children until ShowReplayButton adds
        // it.
        if (b.id != eButtonReplay) AddChild(button);
    }
    mwkFont* valueFont = GetTextManager()->GetFont(eFontFirst);
    for (int32_t i = 0; i < eLabelCount; ++i) {
        const HudLabel& l = kHudLabels[i];
        const bool caption = l.caption != 0;
        // Caption labels get no font of their own; value labels use the first font of the text
        // manager.
        auto* label = new mwkTextField(this, l.x, l.y, caption ? GetText(l.caption) : l.placeholder,
                                       l.alignment, caption ? nullptr : valueFont);
        label->SetColors(caption ? kLabelCaptionInk : kLabelValueInk, kNoBackground);
        labels_[i] = label;
        AddChild(label);
    }
    replayShown_ = 0;
}

CIslandScene::~CIslandScene() {
    // DeleteChildren would delete the replay button too if it were still a child, and the line
    // below would then delete it a second time. Taken out first, it is deleted once whether it was
    // showing or not.
    if (replayShown_) RemoveChild(buttons_[eButtonReplay]);
    DeleteChildren();
    delete buttons_[eButtonReplay];
}

mwkButton* CIslandScene::GetButton(int32_t id) const {
    // Ten is the number of rows in kHudButtons; another id gives null.
    return id >= 0 && id < 10 ? buttons_[id] : nullptr;
}

void CIslandScene::ShowReplayButton(bool show) {
    // Nothing is done when the state already fits, so the button is not added twice or removed
    // when absent. Callers need not check first.
    if (show == (replayShown_ != 0)) return;
    if (show)
        AddChild(buttons_[eButtonReplay]);
    else
        RemoveChild(buttons_[eButtonReplay]);
    replayShown_ = show ? 1 : 0;
}

bool CIslandScene::IsInFocusLens(int32_t x, int32_t y) const {
    // The rectangle is tested first, so the mask is read inside its own area. Without a mask no
    // point counts as in the lens.
    const mwkFrameStrip* mask = lensMask_;
    return kLensRect.Contains(x, y) && mask &&
           mask->IsOpaqueAt(x - kLensRect.left, y - kLensRect.top);
}

// --- Entering and leaving ---

void CIslandScene::OnActiveChanged(bool active) {
    if (!active) {
        // A villager still in the hand would keep its carried flag and never think again.
        ReleaseCarried();
        ResetHummingbirds();
        SilenceAmbientSounds(-1);
        GetSoundBank().SilenceAllButBongos();
        return;
    }
    // A stamp of 0 lies in the past, so the first Update after entering runs the tick at once.
    nextTickTime_ = 0;
    // Clothes requests left from an earlier visit are dropped, so no dialog opens on return.
    state_->pendingClothesVillager = -1;
    state_->pendingClothesConfirmation = -1;
    lensPress_ = 0;
    ResetGroundBirds();
    pendingPickUp_ = 0;
    cameraMark_ = mwkPoint(0, 0);
    markArmed_ = 0;
    CStatusLine& status = GetStatusLine();
    status.ClearStatusText();
    if (!IsTipShown(eTTipStandAloneWelcome))
        status.SetStatusText(eSayWelcome, -1);
    else
        labels_[eLabelStatus]->SetText("");
    // Gives the settling a full gap from now, so time spent on another screen does not trigger it
    // in the first frame.
    state_->nextSettleTime = TimePlus(Now(), kSettleGapSeconds);
    viewDrag_ = 0;
    buildingDrag_ = 0;
    carriedSlot_ = -1;
    // Wipes the villagers' attached effects as well, which is why they are spawned again below.
    // The respawn must stay after this line.
    ClearEffects();
    RebuildIslandAmbience(false);
    GetVillagerManager().RespawnAttachedEffects();
    RefreshAllPuzzles();
    UpdateAllPuzzles();
    GetSoundBank().RestoreSoundVolumes();
    ResetHummingbirds();
    // Hidden on entry; a later tick brings it back if an instruction is still current.
    ShowReplayButton(false);
}

// The slot number can outlast what it names, so the villager must still be active and still
// flagged as carried. Use this rather than carriedSlot_ to reach the villager.
CVillager* CIslandScene::CarriedVillager() const {
    CVillager* v = GetVillagerManager().GetActiveVillager(carriedSlot_);
    return v && v->IsCarried() ? v : nullptr;
}

// Puts the carried villager down on the nearest free ground. Does nothing but clear the hand when
// nobody is carried, so it may be called at any time.
void CIslandScene::ReleaseCarried() {
    pendingPickUp_ = 0;
    CVillager* v = CarriedVillager();
    carriedSlot_ = -1;
    if (!v) return;
    const mwkPoint feet = v->GetFeetPos();
    // The search for free ground starts inside the island, 20 pixels below the feet. With the feet
    // at y -50 the sum is -30 and the clamp makes it 0.
    const int32_t dx = std::clamp(feet.x, 0, kIslandPixels - 1);
    const int32_t dy = std::clamp(feet.y + 20, 0, kIslandPixels - 1);
    v->OnReleasedByHand();
    const mwkPoint f = GetCollisionMap().NearestFreePoint(dx, dy, !v->IsChild(), true);
    v->SetFeetPos(f.x, f.y);
}

// --- The frame ---

void CIslandScene::Update() {
    // Stays 1 until the end of Update, so a Draw that happens while a dialog runs from inside it
    // keeps the achievement banner still.
    frozen_ = 1;
    const bool paused = IsPaused();
    const int32_t now = Now();
    CVillagerManager& villagers = GetVillagerManager();

    UpdateButterflies();
    const mwkPoint mouse = GetMousePosition();
    UpdateHummingbirds(mouse.x, mouse.y);
    UpdateWaves();

    // While paused the settling time is pushed ahead each frame, so it does not come due during a
    // pause or right after one.
    if (paused) state_->nextSettleTime = TimePlus(now, kSettleGapSeconds);
    // RunTwoSecondTick also pushes this time ahead, so the settling here is for when no tick has
    // renewed it for longer than the gap, as after a long stop.
    if (state_->nextSettleTime < now) {
        state_->nextSettleTime = TimePlus(now, kSettleGapSeconds);
        villagers.SettleAll();
    }

    if (!paused) {
        const int32_t confirm = state_->pendingClothesConfirmation;
        // The question waits while some villager is already changing clothes; the request stays
        // pending and is tried again next frame.
        if (confirm != -1 && villagers.IsSlotActive(confirm) &&
            !villagers.PickRandomInBehavior(eBehaviorGettingNewClothes, nullptr)) {
            CMessageDialog box(static_cast<int32_t>(eChangeClothesConfirm), kGreenFrame,
                               static_cast<int32_t>(CMessageDialog::eButtonsOKCancel));
            const int32_t answer = box.RunModal(this, false);
            // Cancel, Escape and a box closed unanswered all keep the old clothes.
            if (answer == 0) {
                CVillager* v = villagers.GetVillager(confirm);
                v->ClearActions();
                v->StartBehavior(eBehaviorGettingNewClothes, nullptr);
            }
            // Cleared after the answer, whichever it was, so the question is asked once for a
            // request.
            state_->pendingClothesConfirmation = -1;
        }
        const int32_t chooser = state_->pendingClothesVillager;
        if (chooser != -1) {
            // Cleared before the dialog opens, so the request is used up even if its villager is
            // gone.
            state_->pendingClothesVillager = -1;
            // The slot may have been freed since the request: nobody to dress.
            if (villagers.IsSlotActive(chooser)) {
                CClothesChooserDialog dialog(chooser);
                dialog.RunModal(this, false);
                AddAchievementProgress(eAchievementFashionista, 1);
            }
        }
        UpdateAllPuzzles();
    }

    // A calendar clock set back would leave the stamp far ahead and stop the tick.
    const int32_t wall = GetTimeSeconds();
    if (static_cast<int32_t>(nextTickTime_ - static_cast<uint32_t>(wall)) > kTickSeconds + 1)
        nextTickTime_ = 0;
    // The stamp is in wall-clock seconds, unlike nextSettleTime, which is compared with Now(). The
    // tick runs during a pause too; what must not is guarded inside it.
    if (nextTickTime_ < static_cast<uint32_t>(wall)) RunTwoSecondTick();

    CStatusLine& status = GetStatusLine();
    if (IsPaused())
        status.SetStatusText(eSayGamePaused, -1);
    else
        status.ExpireStatusText();

    if (CVillager* carried = CarriedVillager()) {
        const float scale = carried->GetAgeScale();
        const mwkPoint camera = GetCamera().GetPosition();
        // The hand is in screen coordinates, so the camera is added to get a place on the island.
        // The grip shrinks with age: at scale 0.5 the offset is -12 across and -9 down, as the
        // casts cut off the fraction.
        carried->SetX(camera.x + handPoint_.x + static_cast<int32_t>(-25.0f * scale));
        carried->SetY(camera.y + handPoint_.y + static_cast<int32_t>(-19.0f * scale));
    }

    // Asked again instead of reusing paused, which was read before the dialogs and the tick ran.
    const bool stillPaused = IsPaused();
    if (!stillPaused) {
        villagers.AllVillagersUpdate();
        CVillager* selected = villagers.GetActiveVillager(state_->selectedVillager);
        // The view does not scroll for the selected villager while a villager is in the hand.
        if (selected && carriedSlot_ == -1) ScrollByCursor(selected->GetX(), selected->GetY());
        UpdateGroundBirds();
        UpdateCollectibles();
        AnimateEffects();
        UpdateEmitters();
        UpdateIslandWorld();
    }
    // Outside the pause check, so the camera can still move while the game is paused.
    UpdateCamera();
    if (!stillPaused) GetWeather().Update();
    frozen_ = 0;
}

// Renews its stamp before doing the work, so the work is timed from the tick's start. The order
// below matters for the tips: they are queued first and shown by RunTipPopup in the same tick.
void CIslandScene::RunTwoSecondTick() {
    const int32_t now = Now();
    nextTickTime_ = static_cast<uint32_t>(GetTimeSecondsPlus(kTickSeconds));
    state_->nextSettleTime = TimePlus(now, kSettleGapSeconds);

    GetMusicPlayer().PlayNextTrack(false);
    RunTribeUpkeep();
    ApplyProgressToMap();
    ExpireTimedStates();
    GetMemorialList().UpdateBurials();

    CVillagerManager& villagers = GetVillagerManager();
    if (villagers.ScareBirds()) GetSoundBank().PlaySoundAtVolume(eSound_Parrots, 0.3f);
    if (villagers.CountPopulation() <= 0) GetStatusLine().SetStatusText(eSayGameOver, -1);
    // The closing tip waits for three others to have been shown and is itself queued just until it
    // has been shown.
    if (!IsTipShown(eTTipStandAloneFinal) && IsTipShown(eTTipInfo40) && IsTipShown(eTTipInfo38) &&
        IsTipShown(eTTipInfo36))
        QueueTip(eTTipStandAloneFinal, eSceneIsland, false);

    RunIslandEventTimer(now);
    RunTutorialTips();
    RunTipPopup();
    if (!IsClockStopped()) RunVisitTimers(now);
}

// Sets the time of the next event before triggering this one. If the villager drawn is not ready,
// the time is left as it is, so the event is tried again at the next tick.
void CIslandScene::RunIslandEventTimer(int32_t now) {
    GameSavePayload& p = state_->payload;
    CVillagerManager& villagers = GetVillagerManager();
    if (now >= p.nextEventTime && villagers.CountPopulation() != 0) {
        CVillager* v = AnyLivingVillager();
        // Only once its replay of the time away is done.
        if (!v || v->physiology.processedMinutes != v->identity.age) return;
        CStatistics& stats = GetStatistics();
        // The count is read here before it is raised below, so 0 marks the first event: it takes
        // the 1800 second delay. Otherwise both branches wait 8 + Random(8) hours and differ in
        // the chime alone.
        if (Random(100) < kEventChanceWithoutChime || stats.GetEventCount() == 0) {
            p.nextEventTime = TimePlus(now, stats.GetEventCount() == 0 ? kFirstEventDelay
                                                                       : (8 + Random(8)) * 3600);
        } else {
            p.nextEventTime = TimePlus(now, (8 + Random(8)) * 3600);
            GetSoundBank().PlaySound(eSound_ChimesLow2);
        }
        stats.AddEventCount(1);
        GetIslandEventManager().TriggerRandomEvent(this);
    } else if (nextTickTime_ - static_cast<uint32_t>(GetTimeSeconds()) > 3) {
        LogMessage(GetLog(), "Seconds Timer out of bounds!");
    }
}

// Walks the first tips in order, at most one a call, since a branch is reached when those before
// it have been shown. The movement tips also need an armed mark to measure the camera's way from,
// and using the mark disarms it.
void CIslandScene::RunTutorialTips() {
    const mwkPoint camera = GetCamera().GetPosition();
    const bool carrying = carriedSlot_ != -1;
    if (!IsTipShown(eTTipStandAloneWelcome)) {
        QueueTip(eTTipStandAloneWelcome, eSceneIsland, false);
    } else if (!IsTipShown(eTTipInstruct1)) {
        QueueTip(eTTipInstruct1, eSceneIsland, false);
    } else if (!carrying && !IsTipShown(eTTipInfo2)) {
        if (markArmed_ && Differs(camera, cameraMark_, 50)) {
            QueueTip(eTTipInfo2, eSceneIsland, false);
            markArmed_ = 0;
        }
    } else if (carrying && !IsTipShown(eTTipInfo6) && IsTipShown(eTTipInfo4) && markArmed_) {
        // Moving the view with a villager in hand proves that the player can scroll, so the plain
        // scrolling tip is marked as shown without appearing.
        if (Differs(camera, cameraMark_, 30)) {
            QueueTip(eTTipInfo6, eSceneIsland, false);
            MarkTipShown(eTTipInfo2);
            markArmed_ = 0;
        }
    }
}

void CIslandScene::RunTipPopup() {
    if (!IsTipShowing()) {
        // A result of -1 means that no queued tip was shown. The replay button then appears if
        // there is an instruction to repeat; after a shown tip it is hidden.
        const int r = ShowQueuedTips(eSceneIsland, this);
        if (r != -1) ShowReplayButton(false);
        if (!replayShown_ && r == -1 && GetCurrentInstructionTip() != -1) ShowReplayButton(true);
    } else if (replayShown_) {
        ShowReplayButton(false);
    }
}

// Handles two saved times, each with 0 meaning not yet set. A time first found at 0 is just set,
// without a visit.
void CIslandScene::RunVisitTimers(int32_t now) {
    GameSavePayload& p = state_->payload;
    int32_t& t = p.rarePieceVisitTime;
    if ((t != 0 ||
         (IsCollectionComplete(eItemFirstMuralPiece) && GetMemorialList().HasMemorials())) &&
        now > t) {
        // t holds a delay for a moment here and becomes a clock time again below. Set anew at
        // 10000, it lies 13000 plus a random part ahead. Found at 10000 when now is 20000, it is
        // over an hour late, so no piece is placed and a new time follows within Random(480)
        // seconds.
        if (t == 0) {
            t = kRareVisitDelay;
        } else if (int64_t{now} - t > kRareVisitLate) {
            t = 0; // the game was closed through the visit: it is dropped
        } else {
            PlaceRareCollectible(true);
            t = kRareVisitDelay;
        }
        t = TimePlus(now, Random(480) + t);
    }
    int32_t& h = p.hummingbirdVisitTime;
    if (state_->GetProgressStage() > 2 && now > h) {
        if (h != 0) StartHummingbirdVisit();
        // The next visit is 180 to 300 seconds away at most, and 1200 seconds later still once the
        // tree has been decorated.
        h = TimePlus(now, 180 + Random(120));
        if (IsPuzzleComplete(ePuzzleDecorateTree)) h = TimePlus(h, 1200);
    }
}

// --- Drawing ---

void CIslandScene::DrawWorld(const mwkRect& rect) {
    // Draws the island inside one rectangle with the camera as it stands, for the view and for the
    // lens alike. The clip is reset at the end, since the display drawn later must not be cut.
    mwkScreen* screen = GetScreen();
    screen->SetClipRect(rect.left, rect.top, rect.right, rect.bottom);
    const mwkPoint camera = GetCamera().GetPosition();
    DrawBackgroundTiles(camera.x, camera.y, rect.left, rect.top, rect.right, rect.bottom);
    DrawDecorations();
    DrawWaves();
    // Birds, finds, effects, puzzles and villagers share one queue and are drawn at the flush,
    // above the ground, decorations and waves and below the arrow and butterflies. The shift by
    // the minus camera turns island coordinates into screen ones.
    BeginDrawQueue(mwkPoint(-camera.x, -camera.y), 1.0f);
    QueueGroundBirdDraws();
    QueueCollectibleDraws();
    QueueEffectDraws();
    QueueAllPuzzleDraws();
    GetVillagerManager().QueueDraws();
    FlushDrawQueue();
    DrawWorldArrow();
    DrawButterflies();
    screen->ResetClipRect();
}

// Moves the camera so that the villager falls into the lens's rectangle, draws the island there,
// copies the pixels into lens_ and puts the camera back. Must run before the view is drawn with
// the true camera.
void CIslandScene::DrawLens() {
    CVillager* v = GetVillagerManager().GetActiveVillager(state_->selectedVillager);
    if (!v) return;
    mwkPoint f = v->GetFeetPos();
    // With the lens at left 600 and 100 wide, feet at x 1000 give 950 here and a camera at 350, so
    // the feet land at screen x 650, the middle.
    f.x -= kLensRect.Width() / 2 + kLensFeetOffset.x;
    f.y -= kLensRect.Height() - kLensFeetOffset.y;
    CCamera& camera = GetCamera();
    const mwkPoint kept = camera.GetPosition();
    camera.SetPosition(f.x - kLensRect.left, f.y - kLensRect.top, false);
    DrawWorld(kLensRect);
    camera.SetPosition(kept.x, kept.y, false);
    GetScreen()->CopyToImage(lens_.get(), &kLensRect, 0, 0);
    // The mask's alpha gives the square picture the lens's shape.
    if (mwkFrameStrip* mask = lensMask_) lens_->CopyAlphaFrom(mask, 0, 0, nullptr);
}

// The view's tiles are drawn before anything reads the view's pixels, so where they copy over
// all of it the black goes only around it and in the lens, whose picture is taken before.
// Above and below the view nothing reads the pixels before the head-up display is drawn over
// them, at (0, 0), whole and unclipped: where it copies solid pixels no black is needed.
void CIslandScene::FillBlackWhereItShows() {
    mwkScreen* screen = GetScreen();
    const mwkPoint camera = GetCamera().GetPosition();
    const mwkRect& v = viewRect_;
    if (!GetIslandBackground().CoverView(camera.x, camera.y, v.left, v.top, v.right, v.bottom)) {
        screen->FillRectFloat(&screenRect_, 0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    const mwkRect& s = screenRect_;
    auto fill = [&](mwkRect part) {
        part.left = std::max(part.left, s.left); // within the screen rect, as the one fill was
        part.top = std::max(part.top, s.top);
        part.right = std::min(part.right, s.right);
        part.bottom = std::min(part.bottom, s.bottom);
        // Parts without any area are dropped, such as a side strip when the view spans the
        // screen's width.
        if (part.right > part.left && part.bottom > part.top)
            screen->FillRectFloat(&part, 0.0f, 0.0f, 0.0f, 1.0f);
    };
    const mwkImage* hud = hud_;
    for (const mwkRect band :
         {mwkRect(s.left, s.top, s.right, v.top), mwkRect(s.left, v.bottom, s.right, s.bottom)}) {
        if (!hud) {
            fill(band);
            continue;
        }
        // Row by row, only between the stretches the display copies solid.
        for (int32_t y = band.top; y < band.bottom; ++y)
            for (int32_t x = band.left, from = 0, to = 0; x < band.right; x = to) {
                // On a row from 0 to 800 with one solid stretch from 100 to 300, black goes to 0
                // to 100, x moves on to 300, no stretch is found there and 300 to 800 is filled.
                // The loop relies on to lying beyond x.
                if (!hud->NextSolidStretch(y, x, &from, &to) || from >= band.right) {
                    fill(mwkRect(x, y, band.right, y + 1));
                    break;
                }
                if (from > x) fill(mwkRect(x, y, from, y + 1));
            }
    }
    fill(mwkRect(s.left, v.top, v.left, v.bottom));
    fill(mwkRect(v.right, v.top, s.right, v.bottom));
    fill(kLensRect); // its picture is taken before the display is drawn
}

// The order is fixed by what is read and covered: black first, then the lens, whose pixels are
// taken from the screen, then the view, and the display over both.
void CIslandScene::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    FillBlackWhereItShows();
    DrawLens();
    DrawWorld(viewRect_);
    DrawHummingbirds();
    GetWeather().Draw();
    UpdateAchievementBanner(frozen_ != 0 || IsPaused());
    // Set again after use, so a second Draw without an Update in between does not move the banner
    // on.
    frozen_ = 1;
    DrawHudTexts();
    // The same test as in DrawLens: without a selection lens_ still holds an older picture. The
    // frame below is drawn in either case.
    if (GetVillagerManager().GetActiveVillager(state_->selectedVillager))
        screen->DrawImage(lens_.get(), kLensRect.left, kLensRect.top);
    GetImageBank()->DrawImage(eImage_FocusWindowLens, kLensFramePos.x, kLensFramePos.y, 1.0f, 100);
    DrawOverlayEffects();
}

// --- Buttons and keys ---

void CIslandScene::LeaveFor(int32_t sceneId) {
    // Switched off before the scene id changes. What the callers clear after this call, such as
    // carriedSlot_, is still needed for putting a carried villager down.
    SetSceneActive(this, false);
    SetScene(sceneId);
}

// OnKey and OnCharacter call this with a button id too, so a key does just what its button does.
bool CIslandScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    CVillagerManager& villagers = GetVillagerManager();
    CSoundBank& sounds = GetSoundBank();
    switch (value) {
    case eButtonMenu:
        sounds.PlaySound(eSound_Bongo4);
        LeaveFor(eSceneMainMenu);
        // The way to the main menu forgets the selection without storing it as the previous one,
        // unlike LeaveRemembering.
        villagers.ClearSelection();
        StopCamera();
        GetStatusLine().ClearStatusText();
        state_->selectedVillager = -1;
        break;
    case eButtonDetail:
        OpenVillagerDetail();
        break;
    case eButtonPrevVillager:
    case eButtonNextVillager: {
        const int32_t from = state_->selectedVillager;
        const int32_t slot = value == eButtonPrevVillager ? PrevListedVillager(from, 1)
                                                          : NextListedVillager(from, 1);
        const CVillager* v = villagers.GetVillager(slot);
        // The slot found is checked before it is selected; without an active villager nobody is.
        state_->selectedVillager = v && v->IsActive() ? slot : -1;
        break;
    }
    case eButtonTech:
        LeaveRemembering(eSound_Bongo6, eSceneTech);
        break;
    case eButtonMap:
        OpenOverviewMap();
        break;
    case eButtonCollections:
        LeaveRemembering(eSound_Bongo8, eSceneCollections);
        break;
    case eButtonPuzzles:
        LeaveRemembering(eSound_Bongo8, eScenePuzzles);
        break;
    case eButtonTrophies:
        LeaveRemembering(eSound_Bongo8, eSceneTrophies);
        break;
    case eButtonReplay:
        ReplayTutorialInstruction();
        // Puts the stamp a second into the past, so the next Update runs the tick and shows the
        // replayed tip without a wait.
        nextTickTime_ = static_cast<uint32_t>(GetTimeSecondsPlus(-1));
        ShowReplayButton(false);
        break;
    default:
        break;
    }
    return false;
}

// The detail screen shows the selected villager; without a living one the one selected before,
// else any living villager, and with nobody alive the island stays.
void CIslandScene::OpenVillagerDetail() {
    CVillagerManager& villagers = GetVillagerManager();
    GetSoundBank().PlaySound(eSound_Bongo5);
    GetStatusLine().ClearStatusText();
    CVillager* selected = villagers.GetActiveVillager(state_->selectedVillager);
    // A selected body counts as no selection here, as the detail screen is for the living.
    if (!selected || selected->GetHealth() < 1) {
        CVillager* previous = villagers.GetActiveVillager(state_->previousSelectedVillager);
        if (previous && previous->physiology.IsAlive()) {
            villagers.SelectIndex(previous->GetIndex());
        } else if (CVillager* any = AnyLivingVillager()) {
            state_->previousSelectedVillager = any->GetIndex();
            villagers.SelectIndex(any->GetIndex());
        } else {
            state_->selectedVillager = state_->previousSelectedVillager = -1;
            villagers.ClearSelection();
            return;
        }
    }
    LeaveFor(eSceneVillagerDetail);
}

// The overview map also drops what the hand was about to pick up.
void CIslandScene::OpenOverviewMap() {
    GetStatusLine().ClearStatusText();
    GetSoundBank().PlaySound(eSound_Bongo7);
    LeaveFor(eSceneOverview);
    // Remembered before the selection is cleared below, and left alone when nobody was selected,
    // so an older memory survives.
    if (state_->selectedVillager != -1) state_->previousSelectedVillager = state_->selectedVillager;
    carriedSlot_ = -1;
    GetVillagerManager().ClearSelection();
    pendingPickUp_ = 0;
    StopCamera();
    state_->selectedVillager = -1;
}

// The screens that remember the selection for the way back.
void CIslandScene::LeaveRemembering(int32_t sound, int32_t sceneId) {
    GetStatusLine().ClearStatusText();
    GetSoundBank().PlaySound(sound);
    LeaveFor(sceneId);
    // Must come before selectedVillager is set to -1; OpenVillagerDetail falls back on this value
    // later.
    if (state_->selectedVillager != -1) state_->previousSelectedVillager = state_->selectedVillager;
    GetVillagerManager().ClearSelection();
    StopCamera();
    state_->selectedVillager = -1;
}

bool CIslandScene::OnKey(int32_t kind, int32_t code, int32_t character) {
    if (kind == eKeyChar) return OnCharacter(character);
    if (kind == eKeyDown && code == eKey_Escape) {
        OnSystem(eControlClicked, eButtonMenu);
        return true;
    }
    return false;
}

// Returns true for the letters that press a button and for F and W, which do nothing else here;
// space, digits and B return false although they act.
bool CIslandScene::OnCharacter(int32_t c) {
    if (c == ' ') {
        int32_t& scale = state_->payload.timeScale;
        if (scale < kTimeScalePause) {
            SetGameSpeed(kTimeScalePause);
            scale += kTimeScalePause;
        } else {
            // Taking the pause value off gives the speed to resume with; a remainder of 0 becomes
            // normal speed, so the clock does not stay at a standstill.
            int32_t s = scale - kTimeScalePause;
            if (s == 0) s = kTimeScaleNormal;
            SetGameSpeed(s);
            scale = s;
            GetStatusLine().ClearStatusText();
        }
        return false;
    }
    if (c >= '1' && c <= '9') {
        // The key 5 gives index 4 and so the view at 420, 720.
        const mwkPoint t = kGlideTargets[c - '1'];
        GlideCameraTo(t.x, t.y);
        return false;
    }
    const bool pot = c == 'B' || c == 'b';
    if (pot) {
        if (IsFireBurning() && IsPuzzleComplete(ePuzzleBoilingWater)) {
            // Fresh and salt water exclude each other, so one is ended before the other starts:
            // capital B changes to salt, small b to fresh. It takes a burning fire and the boiling
            // water puzzle done.
            EndTimedState(c == 'B' ? kStateFreshWater : kStateSaltWater);
            StartTimedState(c == 'B' ? kStateSaltWater : kStateFreshWater);
            StartTimedState(kStateBoiling);
        }
        return false;
    }
    int32_t button = -1;
    switch (c) {
    case 'M':
    case 'm':
        button = eButtonMap;
        break;
    case 'P':
    case 'p':
        button = eButtonPuzzles;
        break;
    case 'T':
    case 't':
        button = eButtonTech;
        break;
    case 'D':
    case 'd':
        button = eButtonDetail;
        break;
    case 'C':
    case 'c':
        button = eButtonCollections;
        break;
    case 'F':
    case 'f':
    case 'W':
    case 'w':
        return true;
    default:
        return false;
    }
    // Reached with a button id set, as the other characters have returned by now.
    OnSystem(eControlClicked, button);
    return true;
}
