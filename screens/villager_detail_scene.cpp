/*
 * Shows and edits one villager, found afresh through the game state's selected slot whenever it is
 * needed, so no pointer to a villager is kept between calls. A sorted list of living slots, held
 * at file scope together with its sort key, outlives the scene and decides where the arrows lead.
 * The typed name lives in the text field until StoreName copies it to the villager, which has to
 * happen before the selection moves or the scene closes. Update refreshes the text labels, and
 * Draw paints portraits, meters, check mark and sort buttons from the current data.
 */
#include "screens/villager_detail_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/hud_drawers.h"
#include "game/image_bank.h"
#include "game/save_payload.h"
#include "game/sound_bank.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "progression/tips.h"
#include "screens/scene_label.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_traits.h"

namespace {

constexpr mwkColor kHeading(69, 34, 0, 255);
constexpr mwkColor kValue(255, 255, 255, 255);
constexpr mwkColor kSortHeading(240, 240, 240, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);

// Ages count 20 to the year, so this is 18 years. Draw and OnMouse share the limit, so the name
// hints appear only where parents are drawn.
constexpr int32_t kYoung = 360; // below: the parents are shown
constexpr mwkRect kMotherRect(162, 162, 207, 234);
constexpr mwkRect kFatherRect(80, 162, 119, 234);

// Ties a skill to its click area, the height of its check mark and the number of its meter, so
// that drawing and clicking work from one table.
struct SkillRow {
    int32_t skill;
    mwkRect rect;
    int32_t checkY;
    int32_t meter;
};
constexpr SkillRow kSkillRows[5] = {
    {eSkillFarming, {747, 215, 788, 243}, 223, 3},   {eSkillBuilding, {747, 257, 788, 287}, 265, 4},
    {eSkillResearch, {747, 301, 788, 327}, 307, 5},  {eSkillHealing, {747, 343, 788, 371}, 349, 6},
    {eSkillParenting, {747, 384, 788, 415}, 391, 7},
};

struct SortOption {
    int32_t key;
    mwkRect rect;
};
constexpr SortOption kSortOptions[3] = {
    {eSortByAge, {328, 505, 360, 537}},
    {eSortBySkill, {530, 506, 562, 538}},
    {eSortByHealth, {732, 507, 764, 539}},
};

// The sort key can be newer than the order in gList, since changing it does not sort the list
// again.
int32_t gSortKey = eSortByAge;
// Holds slot numbers, not villagers; entries from gListCount on are left over from earlier builds
// and must not be read.
int32_t gList[kVillagerSlots];
int32_t gListCount = 0;

// The key is read from the villager at each comparison, so nothing has to be kept in step with
// gList. An unknown key sorts by age.
int32_t SortValue(const CVillager& v) {
    switch (gSortKey) {
    case eSortByHealth:
        return v.GetHealth();
    case eSortBySkill: {
        int32_t best = 0;
        v.skills.GetBestSkill(&best);
        return best;
    }
    default:
        return v.identity.age;
    }
}

// Finds the selected slot in the list and moves one place from it. A selected member who has died
// is not listed, so stepping then starts from an end of the list. With one living villager
// selected, the answer is that same villager.
int StepListed(int step, int rebuild) {
    if (rebuild) BuildVillagerList();
    if (gListCount == 0) return -1;
    const int32_t selected = GetGameState()->selectedVillager;
    int32_t place = -1;
    for (int32_t i = 0; i < gListCount; ++i)
        if (gList[i] == selected) place = i;
    if (place < 0) return step > 0 ? gList[0] : gList[gListCount - 1];
    // Adding the count keeps the left operand from going negative, as C++ would give a negative
    // remainder: from place 0 of 5, a step back is (0 - 1 + 5) % 5 = 4.
    return gList[(place + step + gListCount) % gListCount];
}

} // namespace

int32_t GetVillagerSortKey() {
    return gSortKey;
}

// Out-of-range keys go to the nearest end: -1 becomes 0 (age) and 7 becomes 2 (skill).
void SetVillagerSortKey(int32_t key) {
    gSortKey = std::clamp(key, 0, 2);
}

// Collects living slots in ascending order, then sorts them in place. Slots 3, 7 and 9 with ages
// 400, 400 and 300 come out as 9, 3, 7. Selection is not touched, so a rebuild does not change who
// is shown.
int32_t BuildVillagerList() {
    CVillagerManager& m = GetVillagerManager();
    gListCount = 0;
    for (int32_t slot = 0; slot < kVillagerSlots; ++slot)
        if (m.GetVillager(slot)->IsLiving()) gList[gListCount++] = slot;
    // Insertion sort: equal keys keep slot order.
    for (int32_t i = 1; i < gListCount; ++i) {
        const int32_t slot = gList[i];
        const int32_t key = SortValue(*m.GetVillager(slot));
        int32_t j = i;
        // The strict comparison is what keeps equal villagers in slot order; with >= they would
        // swap places.
        while (j > 0 && SortValue(*m.GetVillager(gList[j - 1])) > key) {
            gList[j] = gList[j - 1];
            --j;
        }
        gList[j] = slot;
    }
    return gListCount;
}

// Checks against the count and not the array size, since the places past the count hold old slots.
int32_t ListedVillager(int32_t place) {
    return place >= 0 && place < gListCount ? gList[place] : -1;
}

void ResetVillagerList() {
    gSortKey = eSortByAge;
    gListCount = 0;
    std::fill(std::begin(gList), std::end(gList), 0);
}

int NextListedVillager(int, int rebuild) {
    return StepListed(1, rebuild);
}

int PrevListedVillager(int, int rebuild) {
    return StepListed(-1, rebuild);
}

// Labels whose text changes later are kept in members and start with placeholder text, which
// Update, Draw or ShowName replaces. Fixed captions are not kept.
CVillagerDetailScene::CVillagerDetailScene() {
    mwkFont* arial = GetTextManager()->GetFont(eFontFirst);
    MakeLabel(this, 400, 6, GetText(eSayVillagerDetail), eAlignCentre, nullptr, kHeading);
    MakeLabel(this, 530, 181, GetText(eSaySkills), eAlignCentre, nullptr, kValue);
    auto* done = new mwkButton(kDoneId, HeldButtonFrames(eImage_BtnDone), 41, 553, this, false);
    done->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                     nullptr);
    AddChild(done);
    AddChild(new mwkButton(kRightId, HeldButtonFrames(eImage_BtnArrowRt), 222, 382, this, false));
    AddChild(new mwkButton(kLeftId, HeldButtonFrames(eImage_BtnArrowLt), 15, 382, this, false));
    MakeLabel(this, 120, 523, GetText(eSortBy), eAlignCentre, nullptr, kSortHeading);
    MakeLabel(this, 232, 519, GetText(eSayAge), eAlignLeft, nullptr, kHeading);
    MakeLabel(this, 437, 520, GetText(eSaySkill), eAlignLeft, nullptr, kHeading);
    MakeLabel(this, 626, 519, GetText(eSayHealth), eAlignLeft, nullptr, kHeading);
    statusLine_ = MakeLabel(this, 457, 570, "   ", eAlignCentre, arial, kValue);
    MakeLabel(this, 336, 220, GetText(eSayFarming), eAlignCentre, nullptr, kHeading);
    MakeLabel(this, 336, 261, GetText(eSayBuilding), eAlignCentre, nullptr, kHeading);
    MakeLabel(this, 336, 307, GetText(eSayResearch), eAlignCentre, nullptr, kHeading);
    MakeLabel(this, 336, 348, GetText(eSayHealingDetail), eAlignCentre, nullptr, kHeading);
    MakeLabel(this, 337, 389, GetText(eSayBreeding), eAlignCentre, nullptr, kHeading);

    // The run of w's stands in the field until ShowName puts in the selected villager's name on
    // opening.
    name_ = new mwkTextField(this, -1, 128, 390, "wwwwwwwwwwwwwww", arial, eAlignCentre, true);
    name_->SetColors(kValue, kNoBackground);
    name_->SetEditable(true, kNameLength);
    AddChild(name_);
    name_->BeginEdit();

    MakeLabel(this, 78, 434, GetText(eSayAge), eAlignCentre, nullptr, kHeading);
    ageValue_ = MakeLabel(this, 192, 439, ".", eAlignCentre, arial, kValue);
    MakeLabel(this, 76, 473, GetText(eSayGender), eAlignCentre, nullptr, kHeading);
    genderValue_ = MakeLabel(this, 192, 478, ".", eAlignCentre, arial, kValue);
    MakeLabel(this, 533, 53, GetText(eSayStatus), eAlignCentre, nullptr, kValue);
    statusValue_ = MakeLabel(this, 338, 97, ".", eAlignCentre, arial, kValue);
    MakeLabel(this, 336, 433, GetText(eSayLikes), eAlignCentre, nullptr, kHeading);
    likesValue_ = MakeLabel(this, 577, 439, ".", eAlignCentre, arial, kValue);
    MakeLabel(this, 336, 478, GetText(eSayDislikes), eAlignCentre, nullptr, kHeading);
    dislikesValue_ = MakeLabel(this, 577, 484, ".", eAlignCentre, arial, kValue);
    nursingHeading_ =
        MakeLabel(this, 358, 136, GetText(eSayWeaningIn), eAlignCentre, arial, kValue);
    nursingValue_ = MakeLabel(this, 539, 136, ".", eAlignCentre, arial, kValue);
}

CVillagerDetailScene::~CVillagerDetailScene() {
    DeleteChildren();
}

// Checks the range before asking the manager, because the selected slot is -1 when nobody is
// selected. Callers must handle null.
CVillager* CVillagerDetailScene::Selected() {
    const int32_t slot = GetGameState()->selectedVillager;
    if (slot < 0 || slot >= kVillagerSlots) return nullptr;
    CVillager* v = GetVillagerManager().GetVillager(slot);
    return v && v->IsActive() ? v : nullptr;
}

// The order of the tests is the priority. Health 0 would also pass the test for 49 or less, so
// death comes first; a sick villager with health 30 reads as sick, and an elderly one is called
// elderly only from health 50 up.
int32_t CVillagerDetailScene::StatusTextOf(const CVillager& v) {
    if (v.GetHealth() == 0) return eSayDead;
    if (v.physiology.IsSick()) return eSaySick;
    if (v.GetHealth() <= 49) return eSayWeakened;
    if (v.identity.IsElderly()) return eSayElderly;
    return eSayHealthy;
}

int32_t CVillagerDetailScene::NursingMinutes(const CVillager& v, int32_t timeScale) {
    if (!v.physiology.IsPregnant()) return -1;
    // A paused game stores its speed with kTimeScalePause added, so taking that off shows the time
    // at the speed the game will resume with.
    const int32_t speed = timeScale >= kTimeScalePause ? timeScale - kTimeScalePause : timeScale;
    // Widened to 64 bits before the subtraction, so neither the difference nor the product
    // overflows 32 bits. With a start of 1000, 1011 minutes processed and speed 3, the result is
    // (1000 - 1011 + 41) * 3 = 90.
    const int64_t minutes =
        (static_cast<int64_t>(v.physiology.pregnancyStart) - v.physiology.processedMinutes + 41) *
        speed;
    // An overdue time becomes 0 and not a negative number, because Update takes a negative answer
    // to mean not pregnant.
    return static_cast<int32_t>(std::clamp<int64_t>(minutes, 0, INT32_MAX));
}

// Writes to whoever is selected at the moment of the call, so it must run before the selection
// changes. With nobody selected the typed text is dropped.
void CVillagerDetailScene::StoreName() {
    CVillager* v = Selected();
    if (!v) return;
    char name[kNameLength + 1] = "";
    name_->GetText(name, sizeof name);
    v->identity.SetFirstName(name);
}

void CVillagerDetailScene::ShowName() {
    CVillager* v = Selected();
    // The whole first name, which may be longer than a typed one.
    char name[kFirstNameSize + 1] = "";
    // The precision stops the read at kFirstNameSize characters, so a name that fills its array
    // without a terminator is still copied correctly. With nobody selected the field becomes
    // empty.
    if (v) std::snprintf(name, sizeof name, "%.*s", kFirstNameSize, v->identity.firstName);
    name_->SetText(name);
}

// Leaving needs no work here, since the Done path has already stored the name.
void CVillagerDetailScene::OnActiveChanged(bool active) {
    if (!active) return;
    BuildVillagerList();
    ShowName();
}

// The name field is deliberately left out: setting it here would overwrite what the player is
// typing. With nobody selected the labels keep their last texts.
void CVillagerDetailScene::Update() {
    CStatusLine& status = GetStatusLine();
    if (CVillager* v = Selected()) {
        char text[32];
        // Whole years, rounded down: age 365 shows as 18.
        std::snprintf(text, sizeof text, "%i", v->identity.age / 20);
        ageValue_->SetText(text);
        genderValue_->SetText(GetText(v->identity.gender == 0 ? eSayMale : eSayFemale));
        statusValue_->SetText(GetText(StatusTextOf(*v)));
        likesValue_->SetText(LikesText(v->likes));
        dislikesValue_->SetText(DislikesText(v->dislikes));
        const int32_t minutes = NursingMinutes(*v, GetGameState()->payload.timeScale);
        if (minutes >= 0) {
            nursingHeading_->SetText(GetText(eSayNursingFor));
            std::snprintf(text, sizeof text, "%i %s", minutes, GetText(eSayMin));
            nursingValue_->SetText(text);
        } else {
            // The labels stay in the scene and are emptied, so text from a pregnant villager does
            // not linger after a step to another.
            nursingHeading_->SetText("");
            nursingValue_->SetText("");
        }
    }
    status.ExpireStatusText();
    QueueTip(eTTipInfo32, eSceneVillagerDetail, false);
    ShowQueuedTips(eSceneVillagerDetail, this);
}

void CVillagerDetailScene::Draw() {
    CImageBank* images = GetImageBank();
    images->DrawImage(eImage_VDBG2, 0, 0, 1.0f, 100);
    if (CVillager* v = Selected()) {
        v->DrawDetailPortrait();
        if (v->identity.age < kYoung) v->DrawParentPortraits();
        CMeterDrawer* meters = CMeterDrawer::GetInstance();
        for (const SkillRow& row : kSkillRows)
            meters->DrawMeter(row.meter, v->skills.GetSkill(row.skill));
        meters->DrawMeter(8, v->GetHealth());
        // With eSkillNone preferred no row matches, and no check mark is drawn.
        for (const SkillRow& row : kSkillRows)
            if (v->skills.preferred == row.skill)
                images->DrawImage(eImage_Checkmark, 756, row.checkY, 1.0f, 100);
    }
    for (const SortOption& o : kSortOptions)
        images->DrawImage(o.key == gSortKey ? eImage_Radioselected : eImage_Radioblank, o.rect.left,
                          o.rect.top, 1.0f, 100);
    // Copied while drawing, so a hint set by the mouse since the last Update already shows.
    statusLine_->SetText(GetStatusLine().GetStatusText());
}

bool CVillagerDetailScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    CVillager* v = Selected();
    // Both names must be filled in; if either is empty, neither portrait gives a hint.
    if (kind == eMouseMove && v && v->identity.age < kYoung && v->identity.fatherName[0] &&
        v->identity.motherName[0]) {
        const int32_t text = v->identity.gender == 0 ? eSaySonOf : eSayDaughterOf;
        if (kMotherRect.Contains(x, y))
            GetStatusLine().SetStatusTextWithString(text, v->identity.motherName);
        else if (kFatherRect.Contains(x, y))
            GetStatusLine().SetStatusTextWithString(text, v->identity.fatherName);
    } else if (kind == eMouseDown) {
        if (v) {
            for (const SkillRow& row : kSkillRows) {
                if (!row.rect.Contains(x, y)) continue;
                // Clicking the skill that is already preferred clears the preference, so at most
                // one is set.
                v->skills.SetPreferredSkill(v->skills.preferred == row.skill ? eSkillNone
                                                                             : row.skill);
                GetSoundBank().PlaySound(eSound_BongoHollow);
                QueueTip(eTTipStandAloneSkillPref, eSceneVillagerDetail, false);
                break;
            }
        }
        for (const SortOption& o : kSortOptions) {
            if (!o.rect.Contains(x, y)) continue;
            // Only the key changes here. The radio button follows at the next Draw, while the list
            // is sorted anew at the next arrow click, because Step asks for a rebuild.
            gSortKey = o.key;
            GetSoundBank().PlaySound(eSound_BongoHollow);
        }
    }
    return false;
}

bool CVillagerDetailScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown || code != eKey_Escape) return false;
    // Going through Done makes Escape store the typed name as well.
    OnSystem(eControlClicked, kDoneId);
    return true;
}

// The name is stored while the old villager is still selected; after the move it would go to the
// new one. If nobody is living, the step ends there with the name stored and the selection
// unchanged.
void CVillagerDetailScene::Step(bool forward) {
    GetStatusLine().ClearStatusText();
    GetSoundBank().PlaySound(eSound_BongoFlick);
    StoreName();
    const int32_t from = GetGameState()->selectedVillager;
    const int32_t slot = forward ? NextListedVillager(from, 1) : PrevListedVillager(from, 1);
    if (slot < 0) return;
    // Must come before the slot is set to -1, since Selected would then find nobody to deselect.
    if (CVillager* old = Selected()) old->SetSelected(false);
    GetGameState()->selectedVillager = -1;
    GetVillagerManager().GetVillager(slot)->SetSelected(true);
    // Comes last because it looks up the selection again to fill the field.
    ShowName();
}

bool CVillagerDetailScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    switch (value) {
    case kDoneId:
        GetSoundBank().PlaySound(eSound_Bongo5);
        StoreName();
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
        break;
    case kRightId:
        Step(true);
        break;
    case kLeftId:
        Step(false);
        break;
    default:
        break;
    }
    return false;
}
