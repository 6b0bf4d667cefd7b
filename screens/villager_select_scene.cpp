/*
 * Deals out random candidates one at a time until kPicks of them have been chosen as the founding
 * villagers. Candidates are real villagers in the manager's slots: the chosen ones fill the slots
 * from 0 up, and the current candidate stands in slot chosenCount_. Rejecting leaves the count
 * alone, so the same slot is cleared and filled again, while selecting raises the count and moves
 * on to the next slot. After the last pick the Select button turns into Done and leads to the
 * story, unless the intro is skipped and the tribe starts at once.
 */
#include "screens/villager_select_scene.h"

#include <cstdio>
#include <string>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_state.h"
#include "game/hud_drawers.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/story_player.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"

namespace {

constexpr mwkColor kBrown(69, 34, 0, 255);
constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr mwkColor kBlack(0, 0, 0, 255);
constexpr mwkColor kGrey(85, 85, 85, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr int32_t kSlotCount = 150;
constexpr int32_t kArrival = 1;
constexpr int32_t kNameX = 483, kNameY = 131;
constexpr int32_t kAgeX = 192, kAgeY = 531;
constexpr int32_t kGenderX = 192, kGenderY = 569;
constexpr int32_t kLikesX = 577, kLikesY = 438;
constexpr int32_t kDislikesX = 577, kDislikesY = 481;
constexpr int32_t kChosenX[CSelectScene::kPicks] = {97, 245, 398, 546, 698};

// The meter row of each skill, by skill index (farming, parenting, healing, research, building).
constexpr int32_t kMeterOfSkill[5] = {3, 7, 6, 5, 4};

mwkFont* ValueFont() {
    return GetTextManager()->GetFont(eFontFirst);
}

CVillager* Slot(int32_t slot) {
    return GetVillagerManager().GetVillager(slot);
}

mwkButton* WideButton(int32_t id, int32_t x, int32_t caption, mwkScene* parent) {
    auto* b = new mwkButton(id, HeldButtonFrames(eImage_MainWideButton2), x, 534, parent, true);
    b->SetCaption(GetText(caption), kBlack, kBlack, kBlack, nullptr);
    return b;
}

} // namespace

CSelectScene* GetSelectScene() {
    return CSelectScene::GetInstance();
}

mwkTextField* CSelectScene::Caption(int32_t x, int32_t y, int32_t text) {
    auto* f = new mwkTextField(this, x, y, GetText(text), eAlignCentre, nullptr);
    f->SetColors(kBrown, kNoBackground);
    AddChild(f);
    return f;
}

mwkTextField* CSelectScene::Value(int32_t x, int32_t y) {
    auto* f = new mwkTextField(this, x, y, "", eAlignCentre, ValueFont());
    f->SetColors(kWhite, kNoBackground);
    AddChild(f);
    return f;
}

// Texts differ in length, so the field is fitted anew around its fixed point after each change.
void CSelectScene::SetValue(mwkTextField* field, int32_t x, int32_t y, const char* text) {
    field->SetText(text);
    field->FitToText(x, y);
}

CSelectScene::CSelectScene() {
    Caption(400, 6, eString_SelectSceneTitle);
    Caption(542, 180, eSaySkills)->SetColors(mwkColor(210, 204, 196, 255), kNoBackground);
    Caption(336, 221, eSayFarming);
    Caption(336, 259, eSayBuilding);
    Caption(336, 306, eSayResearch);
    Caption(336, 347, eSayHealingDetail);
    Caption(337, 386, eSayBreeding);
    Caption(70, 525, eSayAge);
    age_ = Value(kAgeX, kAgeY);
    Caption(70, 563, eSayGender);
    gender_ = Value(kGenderX, kGenderY);
    Caption(336, 433, eSayLikes);
    likes_ = Value(kLikesX, kLikesY);
    Caption(336, 477, eSayDislikes);
    dislikes_ = Value(kDislikesX, kDislikesY);

    name_ =
        new mwkTextField(this, kNameFieldId, kNameX, kNameY, "", ValueFont(), eAlignCentre, true);
    name_->SetColors(kWhite, kNoBackground);
    // Wide enough for the longest name: an editable field drops what does not fit.
    name_->SetText(std::string(kNameLength, 'W').c_str());
    name_->FitToText(kNameX, kNameY);
    name_->SetText("");
    name_->SetEditable(true, kNameLength);
    AddChild(name_);
    name_->BeginEdit();

    select_ = WideButton(eSelect, 383, eString_Select, this);
    AddChild(select_);
    // Kept in a member because the button is taken out of the scene after the last pick and put
    // back at the next opening.
    reject_ = WideButton(eReject, 552, eString_Reject, this);
    AddChild(reject_);
}

CSelectScene::~CSelectScene() {
    // DeleteChildren reaches the button only while it is a child. Once removed it belongs to this
    // class alone and is deleted here; deleting it while it is shown would free it twice. The test
    // must come before the children are gone.
    if (!IsRejectShown()) delete reject_;
    DeleteChildren();
}

// The child list itself is the record of whether the button is shown, so there is no flag to keep
// in step.
bool CSelectScene::IsRejectShown() const {
    for (ChildNode* n = children_; n; n = n->next)
        if (n->widget == reject_) return true;
    return false;
}

void CSelectScene::SetSelectCaption(int32_t text, bool greyWhenHovered) {
    const mwkColor other = greyWhenHovered ? kGrey : kBlack;
    select_->SetCaption(GetText(text), kBlack, other, other, nullptr);
}

// Opening the scene starts the choice over: villagers in slots 0 to 149 are made inactive, whoever
// they were. The count must be 0 before the first candidate is made, since it names the slot to
// use.
void CSelectScene::OnActiveChanged(bool active) {
    if (!active) return;
    GetSoundBank().PlaySound(eSound_Narrator_Intro_3);
    candidate_ = -1;
    chosenCount_ = 0;
    for (int32_t k = 0; k < kSlotCount; ++k)
        if (CVillager* v = Slot(k)) v->SetActive(false);
    ShowNextCandidate();
    // The button is still a child if the last visit ended before the final pick, and adding it
    // again would list it twice.
    if (!IsRejectShown()) AddChild(reject_);
    SetSelectCaption(eString_Select, false);
}

// Clears the slot of the previous candidate, rolls a new villager and returns chosenCount_, not
// the spawned slot. This relies on the spawn taking the lowest free slot, with the chosen
// villagers filling those below.
int32_t CSelectScene::MakeCandidateVillager() {
    if (CVillager* previous = Slot(chosenCount_)) previous->SetActive(false);
    const int32_t gender = Random(2);
    // With Random(n) running from 0 to n - 1, this gives 6 to 43 years, or ages 120 to 860 at 20
    // to the year.
    const int32_t years = 6 + Random(38);
    // The last roll is made only for women of 18 or more, so the number of random draws differs
    // between candidates.
    const bool pregnant = gender == 1 && years >= 18 && Random(100) < 30;
    int32_t skill = eSkillNone, value = 0;
    // Half of the pregnant get parenting from 10 to 29. The rest fall through to the next test:
    // from 24 years they may get one of the five skills, below that none.
    if (pregnant && Random(100) < 50) {
        skill = eSkillParenting;
        value = 10 + Random(20);
    } else if (years >= 24) {
        skill = Random(5);
        // The value stays below the years: at 30 it is 0 to 29.
        value = Random(years);
    }
    const int32_t age = years * 20;
    const mwkPoint feet =
        GetCollisionMap().RandomFreePointInRect(1200, 1100, 200, 200, age >= kChildAge, true);
    CVillagerManager& manager = GetVillagerManager();
    const int32_t slot = manager.SpawnPeepAt(-1, skill, value, gender, age, nullptr, nullptr, 0, 0,
                                             0, 0, feet.x, feet.y, false);
    CVillager* candidate = Slot(slot);
    if (pregnant && candidate) {
        const int32_t building = 20 + Random(10);
        // 380 to 579, that is 19 to 28 years.
        const int32_t fatherAge = 380 + Random(200);
        if (CVillager* father =
                Slot(manager.SpawnPeep(-1, eSkillBuilding, building, 0, fatherAge))) {
            // The father exists just for this call. He is made inactive afterwards so that he does
            // not hold a slot the next candidate needs.
            candidate->ConceiveWith(*father, true);
            // Checked again, since the baby is to be held only if the conception took effect.
            if (candidate->physiology.IsPregnant()) candidate->SetHeldItem(kHeldBaby);
            father->SetActive(false);
        }
    }
    return chosenCount_;
}

void CSelectScene::ShowNextCandidate() {
    candidate_ = MakeCandidateVillager();
    const CVillager* v = Slot(candidate_);
    // Without a villager the labels keep the previous candidate's texts.
    if (!v) return;
    name_->SetText(v->identity.GetFirstName());
    char age[16];
    std::snprintf(age, sizeof(age), "%i", v->identity.age / 20);
    SetValue(age_, kAgeX, kAgeY, age);
    SetValue(gender_, kGenderX, kGenderY, GetText(v->identity.IsMale() ? eSayMale : eSayFemale));
    SetValue(likes_, kLikesX, kLikesY, LikesText(v->likes));
    SetValue(dislikes_, kDislikesX, kDislikesY, DislikesText(v->dislikes));
}

bool CSelectScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown || code != eKey_Escape) return false;
    // Escape acts as Select: it accepts the current candidate, or leaves the scene once the picks
    // are complete.
    OnSystem(eControlClicked, eSelect);
    return true;
}

bool CSelectScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    if (value == eSelect) {
        GetSoundBank().PlaySound(eSound_ButtonSwitch);
        // Tested before anything is stored, because with the picks complete this same button means
        // Done, and a further pick would run past the end of chosen_.
        if (chosenCount_ >= kPicks) {
            GetStoryPlayer().SetStory(kArrival);
            SetScene(eSceneStory);
            SetSceneActive(this, false);
            return true;
        }
        char name[kNameLength + 1] = {};
        // The name may have been edited, so it is read from the field before ShowNextCandidate
        // overwrites it.
        name_->GetText(name, sizeof(name));
        if (CVillager* v = Slot(candidate_)) v->identity.SetFirstName(name);
        chosen_[chosenCount_++] = candidate_;
        if (chosenCount_ == kPicks) {
            if (GetGameState()->skipIntroFlag) {
                GetGameState()->StartNewTribe(this, false);
                SetScene(eSceneIsland);
                SetSceneActive(this, false);
            } else {
                SetSelectCaption(eSayDone, true);
                // Removed, not deleted, so it can be added again; from here the destructor has to
                // free it if the scene is not reopened.
                RemoveChild(reject_);
            }
        }
    } else if (value != eReject) {
        return true;
    }
    // After the last pick no candidate is made, so candidate_ still names the last one chosen and
    // Draw goes on showing that villager.
    if (chosenCount_ < kPicks) ShowNextCandidate();
    return true;
}

void CSelectScene::Update() {
    GetStatusLine().ExpireStatusText();
    GetMusicPlayer().PlayNextTrack(false);
}

void CSelectScene::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    GetImageBank()->DrawImage(eImage_SelectvillagersUIBG, 0, 0, 1.0f, 100);
    if (CVillager* v = Slot(candidate_); v && candidate_ >= 0) {
        v->DrawPortrait(mwkPoint(145, 393));
        // The meters are not in skill order, hence the table: skill 1, parenting, goes to meter 7.
        for (int32_t skill = 0; skill < 5; ++skill)
            CMeterDrawer::GetInstance()->DrawMeter(kMeterOfSkill[skill], v->skills.GetSkill(skill));
    }
    for (int32_t k = 0; k < chosenCount_; ++k) {
        CVillager* v = Slot(chosen_[k]);
        if (!v) continue;
        v->DrawPortraitAt(kChosenX[k], 128, 1.0f, false);
        // Taken from the villager and not the field, so a chosen name stays as it was stored while
        // the next one is typed.
        screen->DrawTextCentered(v->identity.GetFirstName(), kChosenX[k], 145, kWhite, ValueFont());
    }
}

// Reads back what the label shows, which is the text of the last candidate displayed.
const char* CSelectScene::GetAgeText() const {
    return age_->GetElement()->Text();
}
const char* CSelectScene::GetGenderText() const {
    return gender_->GetElement()->Text();
}
const char* CSelectScene::GetLikesText() const {
    return likes_->GetElement()->Text();
}
const char* CSelectScene::GetDislikesText() const {
    return dislikes_->GetElement()->Text();
}
