// The island screen's mouse: selecting, carrying and dropping villagers, dragging the view and
// the movable buildings, the focus lens and the drum of hints.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/island_scene.h"
#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/game_clock.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "progression/buildings.h"
#include "progression/tips.h"
#include "villagers/hotspots.h"
#include "villagers/villager_manager.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/effects.h"
#include "world/items.h"
#include "world/weather.h"

namespace {

// The hand stays inside the view, shrunk by 20 at the left, right and top and 60 at the bottom.
constexpr int32_t kHandMinX = 28, kHandMaxX = 770, kHandMinY = 57, kHandMaxY = 402;
constexpr int32_t kChildAgeMinutes = 280;
// World y below which an adult dropped in deep water has their actions cleared; the test in
// DropVillager is strict, so y 499 counts and y 500 does not.
constexpr int32_t kDeepWaterNorthOf = 500;
constexpr int32_t kTopicStories = 71;
constexpr int32_t kYoungerThan = 360;
constexpr int32_t kButterfliesTravelOn = 3;
constexpr int32_t kHeadTurned = 7;
constexpr int32_t kRandomHintCount = 50;

// Effects of the hand.
constexpr int32_t kRainy = 2, kStormy = 3;

// Wading depth counts as water too, so a villager standing there raises no dust when lifted and
// gets the ripple and splash when dropped. DropVillager compares with eGroundDeepWater directly
// where only the deep part matters.
bool IsWater(int32_t ground) {
    return ground == eGroundWading || ground == eGroundDeepWater;
}

void SetCursor(ImageId image) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    GetImageBank()->GetImage(image); // one use, as every change of hand takes
    screen->SetMouseCursorImage(HeldImage(image), kCursorHotspot.x, kCursorHotspot.y);
}

// Clearing comes first: done the other way round, it could wipe out the behaviour that was just
// started.
void StartFresh(CVillager& v, int32_t behavior) {
    v.ClearActionsWrap();
    v.StartBehavior(behavior, nullptr);
}

bool IsYoungChild(const CVillager& v) {
    return v.identity.age < kChildAgeMinutes;
}

// The collection spots' counts: zone, first item id, text.
struct CollectionSpot {
    int32_t zone;
    int32_t firstItem;
    TextId text;
};
// OnGroundClick looks for the clicked zone here and stops at the first match, so a zone should
// appear in one row only.
constexpr CollectionSpot kCollectionSpots[] = {
    {eSpotMuralCollection, eItemFirstMuralPiece, eString_MuralPieces},
    {eSpotFishScaleCollection, eItemFirstFishScale, eString_FishScales},
    {eSpotWindFluteCollection, eItemFirstWindFlute, eString_Flutes},
    {eSpotLabCollection, eItemFirstLabPiece, eString_LabEquipment},
};

} // namespace

// Capture keeps the moves and the release coming here during a drag. OnMousePress returns true
// only for a press in the lens, so other presses take the capture. OnMouseRelease returns false on
// all paths, so the capture is given back even after a lens press that never took it.
bool CIslandScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    switch (kind) {
    case eMouseMove:
        OnMouseMove(x, y);
        break;
    case eMouseDown:
        if (!OnMousePress(x, y)) SetMouseCapture(this);
        break;
    case eMouseUp:
        if (!OnMouseRelease(x, y)) ReleaseMouseCapture();
        break;
    default:
        break;
    }
    return true;
}

// Decides what the coming drag will be and leaves it in flags that OnMouseMove and OnMouseRelease
// read. The lens is tested before the view because the two overlap: kLensRect starts at y 408,
// while the view reaches down to 402 + 60 = 462.
bool CIslandScene::OnMousePress(int32_t x, int32_t y) {
    SetCursor(eImage_Hand);
    lensPress_ = 0;
    if (IsInFocusLens(x, y)) {
        lensPress_ = 1;
        return true;
    }
    CStatusLine& status = GetStatusLine();
    if (viewRect_.Contains(x, y)) {
        // Both points start equal but serve different ends: pressPoint_ stays put to measure the
        // pick-up distance, while dragAnchor_ follows the pointer during a drag.
        dragAnchor_ = pressPoint_ = mwkPoint(x, y);
        const int32_t before = state_->selectedVillager;
        const int32_t s = GetVillagerManager().SelectVillagerAt(x, y);
        const mwkPoint camera = GetCamera().GetPosition();
        if (s != -1) {
            // A press that follows an empty selection leaves previousSelectedVillager alone, so it
            // keeps the last real slot instead of becoming -1.
            if (before != -1) state_->previousSelectedVillager = before;
            state_->selectedVillager = s;
            // The press only arms the pick-up. OnMouseMove carries it out once the pointer has
            // travelled far enough, and a release before that cancels it, so a plain click just
            // selects.
            pendingPickUp_ = 1;
            handPoint_ = mwkPoint(x, y);
            if (!IsTipShown(eTTipInfo4)) QueueTip(eTTipInfo4, eSceneIsland, false);
            if (!IsTipShown(eTTipInfo6)) {
                cameraMark_ = camera;
                markArmed_ = 1;
            }
        } else {
            state_->selectedVillager = -1;
            carriedSlot_ = -1;
            viewDrag_ = 1;
            // Pointer positions are screen pixels; adding the camera position turns them into
            // world pixels, which the collision map, buildings and effects use.
            const mwkPoint w(camera.x + x, camera.y + y);
            const int32_t z = GetCollisionMap().GetZoneAAt(w.x, w.y);
            if (IsBuildingMovableAt(z)) {
                viewDrag_ = 0;
                buildingDrag_ = 1;
                // For a building the anchor is kept in world pixels, unlike the screen pixels of a
                // view drag, because the view can scroll while the building is held.
                dragAnchor_ = w;
                PickUpBuildingAt(z);
            }
            OnGroundClick(w.x, w.y);
            // viewDrag_ was cleared above if a building was grabbed, so the mark is set only when
            // the view itself is being dragged.
            if (viewDrag_ && IsTipShown(eTTipInstruct1) && !IsTipShown(eTTipInfo2)) {
                cameraMark_ = camera;
                markArmed_ = 1;
            }
        }
    } else if (kBongoRect.Contains(x, y)) {
        GetSoundBank().PlaySound(eSound_Bongo4);
        // The hint is picked by offset, so the kRandomHintCount text ids from eRandomTip1 onwards
        // must stay consecutive.
        status.SetStatusText(eRandomTip1 + Random(kRandomHintCount), -1);
    }
    return false;
}

// Spawns up to four puffs scattered over a spread of 35 by 15 pixels, which dxBase and dyBase
// shift relative to the given point. The random numbers are drawn before the weather check, so
// rain and storm suppress the puffs without changing how many numbers are used.
void CIslandScene::Dust(int32_t x, int32_t y, int32_t dxBase, int32_t dyBase) {
    const int32_t weather = GetWeather().GetType();
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t dx = Random(35) + dxBase;
        const int32_t dy = Random(15) + dyBase;
        if (weather == kRainy || weather == kStormy) continue;
        SpawnEffect(eEffectDust, x + dx, y + dy, 1, false, eEffectMotionRise, 6, false);
    }
}

// Puts the villager in the hand. Clearing pendingPickUp_ stops later moves of the same drag from
// lifting them again. A held item is shown falling, except a baby, and it is read before
// OnPickedUpByHand runs.
void CIslandScene::PickUp(CVillager& v) {
    pendingPickUp_ = 0;
    carriedSlot_ = v.GetIndex();
    const int32_t item = v.GetHeldItem();
    if (item != kHeldNothing && item != kHeldBaby) {
        const int32_t px = v.GetX() + Random(35) - 10;
        const int32_t py = v.GetY() + 40 + Random(15);
        // The falling item's frame travels in the motion argument.
        if (item >= eItemFirstPiece)
            SpawnEffect(eEffectCollectableSmall, px, py, 1, false, item - eItemFirstPiece, 6,
                        false);
        else
            SpawnEffect(eEffectCarrying, px, py, 1, false, item, 6, false);
    }
    v.OnPickedUpByHand();
    CSoundBank& sounds = GetSoundBank();
    const bool sick = v.physiology.IsSick();
    if (v.IsChild()) {
        if (sick)
            sounds.PlaySound(eSound_FemaleSneeze);
        else
            v.PlayVoice();
    } else if (sick) {
        // The sounds are chosen by offset from the first id, so the four coughs and the two female
        // sneezes must have consecutive ids.
        if (v.identity.IsMale())
            sounds.PlaySound(eSound_Cough1 + Random(4));
        else
            sounds.PlaySound(eSound_FemaleSneeze + Random(2));
    } else {
        v.PlayVoice();
    }
    const mwkPoint feet = v.GetFeetPos();
    if (!IsWater(GetCollisionMap().GetGroundTypeAt(feet.x, feet.y)))
        Dust(v.GetX(), v.GetY() + 40, -10, 0);
}

// The branches below are exclusive and ordered: a carried villager first, then a view drag, a
// building drag, and plain hovering last. Hover texts are reset with zone 0 at the start, so only
// plain hovering gives them a zone again.
bool CIslandScene::OnMouseMove(int32_t x, int32_t y) {
    UpdateBuildingHoverTexts(0);
    const mwkPoint camera = GetCamera().GetPosition();
    if (AnyButterflyNear(x + camera.x, y + camera.y)) SetButterflyState(kButterfliesTravelOn);

    CVillager* selected = GetVillagerManager().GetActiveVillager(state_->selectedVillager);
    // Five pixels along either axis are enough. After a press at (300, 200), a move to (304, 204)
    // does nothing, but (305, 200) lifts the villager. A dead villager can be selected but not
    // lifted.
    if (selected && pendingPickUp_ && selected->GetHealth() > 0 &&
        (std::abs(x - pressPoint_.x) >= kPickUpDistance ||
         std::abs(y - pressPoint_.y) >= kPickUpDistance))
        PickUp(*selected);

    // Looked up after the pick-up above, so the move that lifts a villager also begins carrying
    // them.
    if (CVillager* carried = CarriedVillager()) {
        const mwkPoint c(std::clamp(x, kHandMinX, kHandMaxX), std::clamp(y, kHandMinY, kHandMaxY));
        const mwkPoint feet = carried->GetFeetPos();
        if (!GetHotspotTable().HoverHotspot(*carried) && IsInsideWorld(feet.x, feet.y))
            ShowHoverInfo(feet.x, feet.y);
        // Scroll speed grows with the hand's distance from the view centre: 100 pixels to the
        // right gives 5, and less than 20 gives 0 through integer division. A running glide is
        // left undisturbed.
        if (!GetCamera().IsGliding())
            SetCameraVelocity((c.x - kViewCentreX) / 20, (c.y - kViewCentreY) / 20);
        handPoint_ = c;
    } else if (viewDrag_) {
        // The camera moves against the pointer, so the ground stays under it: dragging 10 pixels
        // right moves the camera 10 left.
        MoveCameraBy(dragAnchor_.x - x, dragAnchor_.y - y);
        dragAnchor_ = mwkPoint(x, y);
    } else if (buildingDrag_) {
        const mwkPoint c(std::clamp(x, kHandMinX, kHandMaxX), std::clamp(y, kHandMinY, kHandMaxY));
        if (!GetCamera().IsGliding())
            SetCameraVelocity((c.x - kViewCentreX) / 20, (c.y - kViewCentreY) / 20);
        const mwkPoint now = GetCamera().GetPosition();
        // Uses the unclamped pointer; the clamped point only sets the scroll speed. Since the
        // anchor is in world pixels, scrolling counts as movement too: a view that scrolled 5 and
        // a pointer that moved 3 the same way shift the building by 8.
        const mwkPoint w(now.x + x, now.y + y);
        DragBuildings(w.x - dragAnchor_.x, w.y - dragAnchor_.y);
        dragAnchor_ = w;
    } else if (viewRect_.Contains(x, y) && !IsInFocusLens(x, y)) {
        UpdateBuildingHoverTexts(GetCollisionMap().GetZoneAAt(camera.x + x, camera.y + y));
    }
    return false;
}

bool CIslandScene::OnMouseRelease(int32_t x, int32_t y) {
    pendingPickUp_ = 0;
    StopCamera();
    SetCursor(eImage_HandOpen);
    // The slot is reset after the drop because DropVillager finds its villager through the carried
    // slot.
    if (carriedSlot_ != -1) {
        DropVillager();
        carriedSlot_ = -1;
    }
    viewDrag_ = 0;
    if (buildingDrag_) {
        buildingDrag_ = 0;
        DropBuildings();
    }
    // Both press and release must fall in the lens, so ending a drag there does not move the view.
    if (IsInFocusLens(x, y) && lensPress_) {
        if (CVillager* v = GetVillagerManager().GetActiveVillager(state_->selectedVillager)) {
            const mwkPoint feet = v->GetFeetPos();
            // The camera position belongs to screen point (0, 0), so the view's centre on the
            // screen is subtracted. With feet at world x 1000 and the centre at screen x 400, the
            // camera glides to 600.
            GlideCameraTo(feet.x - (viewRect_.left + viewRect_.Width() / 2),
                          feet.y - (viewRect_.top + viewRect_.Height() / 2));
        }
    }
    lensPress_ = 0;
    return false;
}

// Works with two points: d, slightly below the feet and kept inside the world, is where the player
// aimed; f is the nearest free ground to it. Ground type and item pick-up are judged at f,
// hotspots and other villagers at d, and the villager finally stands at f.
void CIslandScene::DropVillager() {
    CVillager* found = CarriedVillager();
    if (!found) return;
    CVillager& v = *found;
    const mwkPoint feet = v.GetFeetPos();
    const mwkPoint d(std::clamp(feet.x, 0, kIslandPixels - 1),
                     std::clamp(feet.y + 20, 0, kIslandPixels - 1));
    v.OnReleasedByHand();
    CCollisionMap& map = GetCollisionMap();
    const bool child = v.IsChild();
    const mwkPoint f = map.NearestFreePoint(d.x, d.y, !child, true);
    v.SetFeetPos(f.x, f.y);
    const int32_t ground = map.GetGroundTypeAt(f.x, f.y);
    const bool pregnant = v.physiology.IsPregnant();
    // A child here only triggers the message and carries on. An adult in the northern part loses
    // their actions, and a pregnant one stops there, already placed at f, with no hotspot, ripple
    // or splash.
    if (ground == eGroundDeepWater) {
        if (child) {
            GetStatusLine().SetStatusText(eSayKidsCantSwim, -1);
        } else if (f.y < kDeepWaterNorthOf) {
            v.ClearActionsWrap();
            if (pregnant) return;
        }
    }
    const bool picked = !pregnant && PickUpItemAt(v);
    // Moves back to the aimed point for the tests below, since f may lie off the hotspot or
    // villager the player meant.
    v.SetFeetPos(d.x, d.y);
    if (!picked) {
        // One drop has one result: a picked-up item rules out hotspots, and a hotspot that accepts
        // the villager rules out meeting another one. In deep water only the hotspot is tried.
        if (!GetHotspotTable().DropOnHotspot(v) && ground != eGroundDeepWater) DropOnVillager(v);
    }
    v.SetFeetPos(f.x, f.y);
    CSoundBank& sounds = GetSoundBank();
    if (IsWater(ground)) {
        SpawnEffect(eEffectRipple, f.x - 22, f.y - 22, 1, false, eEffectMotionNone, 1, false);
        sounds.PlaySoundAtVolume(eSound_Splash1, 0.2f);
    } else {
        Dust(f.x, f.y, -30, -20);
        sounds.PlaySoundAtVolume(eSound_Dirt, 0.2f);
    }
}

// Starts what two villagers do when one is dropped on the other. The cases run from most to least
// pressing and the first match returns, so their order decides: a sick target is healed even if
// both are children. A pregnant villager in the hand or a dead target starts nothing.
void CIslandScene::DropOnVillager(CVillager& v) {
    if (v.physiology.IsPregnant()) return;
    const mwkPoint feet = v.GetFeetPos();
    CVillagerManager& villagers = GetVillagerManager();
    CVillager* found = villagers.FindVillagerAt(feet.x, feet.y, v.GetIndex(), false);
    if (!found || found->GetHealth() <= 0) return;
    CVillager& t = *found;
    if (t.physiology.IsSick()) {
        StartFresh(t, eBehaviorWaitingForSomeone);
        StartFresh(v, eBehaviorHealingSomeone);
        // The healer's job changes along with the behaviour, whatever job they had before.
        v.physiology.SetAssignedJob(eJobHealing);
        return;
    }
    if (IsYoungChild(v) && IsYoungChild(t)) {
        switch (Random(3)) {
        case 0:
            StartFresh(v, eBehaviorRacing);
            StartFresh(t, eBehaviorRacing);
            break;
        case 1:
            StartFresh(v, eBehaviorJumpingContest);
            StartFresh(t, eBehaviorJumpingContest);
            break;
        default:
            // This outcome goes through the manager with an age limit and names neither of the
            // two, unlike the other two, which start exactly this pair.
            villagers.MatchingStartBehavior(eBehaviorJumpingContest, -1, kYoungerThan, -1, nullptr);
            break;
        }
        return;
    }
    if (t.identity.IsTooYoung() && v.IsAdult()) {
        // The adult's actions are cleared before the dislike check, so a refusal by either side
        // leaves both with their old actions cleared and no story begun.
        v.ClearActionsWrap();
        if (v.Dislikes(kTopicStories) || t.Dislikes(kTopicStories)) {
            t.ClearActionsWrap();
            return;
        }
        StartFresh(v, eBehaviorTellingStory);
        villagers.MatchingStartBehavior(eBehaviorListeningToStory, -1, kYoungerThan, -1, nullptr);
        return;
    }
    if (v.identity.IsTooYoung()) return;
    if (!villagers.CanGrowPopulation() && v.IsAdult() && t.IsAdult() &&
        v.identity.gender != t.identity.gender) {
        GetStatusLine().SetStatusText(eSayConcernedHousing, -1);
        return;
    }
    StartFresh(t, eBehaviorWaitingForSomeone);
    StartFresh(v, eBehaviorEmbracing);
}

// Takes world pixels and reports the first thing found there: a known zone, then a villager, then
// deep water. A known zone returns even when it has nothing to say, so a villager standing in a
// hut's zone is not mentioned.
void CIslandScene::ShowHoverInfo(int32_t x, int32_t y) {
    CVillager* carried = CarriedVillager();
    if (!carried) return;
    CVillager& v = *carried;
    CStatusLine& status = GetStatusLine();
    const char* name = v.identity.GetFirstName();
    const int32_t female = v.identity.gender;
    auto say = [&](TextId id, const char* name2) {
        status.SetStatusTextWithNames(id, name, female, name2);
    };
    CCollisionMap& map = GetCollisionMap();
    const int32_t zone = map.GetZoneAAt(x, y);
    switch (zone) {
    case eSpotCookingPot:
        say(eSaySeesAlchemyPot, nullptr);
        return;
    case eSpotHut1:
    case eSpotHut1 + 1:
    case eSpotHut1 + 2: {
        static constexpr TextId kStages[4] = {eSaySeesHouse, eSaySeesDamagedHouse,
                                              eSaySeesSignificantlyDamagedHouse,
                                              eSaySeesSeverelyDamagedHouse};
        // The hut zones must be consecutive and match buildings 0 to 2, so zone eSpotHut1 + 2
        // reads building 2. A stage outside 0 to 3 has no text and stays silent.
        const int32_t stage = GetBuilding(zone - eSpotHut1).GetHutStage();
        if (stage >= 0 && stage < 4) say(kStages[stage], nullptr);
        return;
    }
    case eSpotResearchTable:
        say(eSaySeesResearchTable, nullptr);
        return;
    case eSpotResearchEquipment:
        say(GetTechLevel(0) == 3 ? eSaySeesResearchEquipment : eSaySeesDebris, nullptr);
        return;
    case eSpotLooseStones:
        say(eSaySeesStonePile, nullptr);
        return;
    default:
        break;
    }
    CVillager* t = GetVillagerManager().FindVillagerAt(x, y, v.GetIndex(), true);
    if (t) {
        const char* name2 = t->identity.GetFirstName();
        if (t->GetHealth() <= 0) {
            say(eSaySeesCorpse, name2);
        } else {
            say(t->physiology.IsPregnant() ? eSaySeesVillagerWithBaby : eSaySeesVillager, name2);
            // Only a living villager reacts, by turning the head towards the hand's visit.
            t->TrySetHeadCell(kHeadTurned);
        }
    } else if (map.GetGroundTypeAt(x, y) == eGroundDeepWater) {
        say(eSaySeesOcean, nullptr);
    }
}

// Expects world pixels. The hotspot text is requested first for any ground click; water then
// answers with a splash and returns. With the clock stopped, water gives no splash and the click
// goes on to the collection spots.
void CIslandScene::OnGroundClick(int32_t x, int32_t y) {
    GetHotspotTable().HotspotStatus(x, y);
    CCollisionMap& map = GetCollisionMap();
    if (IsWater(map.GetGroundTypeAt(x, y)) && !IsClockStopped()) {
        GetSoundBank().PlaySoundAtVolume(eSound_Splash1, 0.7f);
        SpawnEffect(eEffectRipple, x - 1, y + 7, 1, false, eEffectMotionNone, 1, true);
        ScatterReefFish(x, y);
        return;
    }
    const int32_t zone = map.GetZoneAAt(x, y);
    for (const CollectionSpot& spot : kCollectionSpots) {
        if (spot.zone != zone) continue;
        char line[256];
        // The total of 12 is fixed in the format and shared by all rows of kCollectionSpots, so a
        // collection of another size would need its own total. An overlong line is cut to fit the
        // buffer.
        std::snprintf(line, sizeof(line), "%d%s12 %s", CountOwnedPieces(spot.firstItem),
                      GetText(eCollectionsOf), GetText(spot.text));
        GetStatusLine().SetStatusTextRaw(line);
        return;
    }
}
