/*
 * Carries one villager record through its time in a slot: filling it, posing it, clearing its
 * actions and freeing it. UpdateVillager is the frame's entry: it deals with fading visitors,
 * bodies and carried villagers itself, leaves the others to BrainStep, then moves, ticks and
 * expires the attachments. BrainStep works through the action queue and has a new behaviour chosen
 * once the queue has stayed empty. The methods that refill a slot detach its riders and clear its
 * actions before overwriting the record, which afterwards no longer knows them.
 */
#include "villagers/villager.h"

#include <algorithm>
#include <cstring>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_time.h"
#include "game/core_services.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "ids/job_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "villagers/behavior_registry.h"
#include "villagers/villager_decisions.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/anchored_slots.h"
#include "world/effects.h"
#include "world/items.h"

namespace {

// Looks of the first villagers by gender, each entry equally likely.
constexpr int32_t kMenOutfits[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};
constexpr int32_t kMenHeads[] = {0, 1, 2, 3, 6, 7, 9, 10, 11, 12, 16, 17, 18, 20, 21, 28, 29};
constexpr int32_t kWomenOutfits[] = {10, 12, 15, 16, 18, 19, 22, 23, 29};
constexpr int32_t kWomenHeads[] = {1, 4, 8, 17, 18, 19, 26, 27, 28, 29};

template <size_t N> int32_t DrawFrom(const int32_t (&table)[N]) {
    return table[Random(static_cast<int>(N))];
}

// Non-negative remainder, whatever the sign of value.
int32_t Mod(int32_t value, int32_t n) {
    // Division truncates toward zero, so -7 % 5 is -2, and adding n gives 3. The divisor must be
    // positive.
    const int32_t m = value % n;
    return m < 0 ? m + n : m;
}

} // namespace

// --- Slot life ---

void CVillager::ClearSelectionOfSlot() {
    CGameState* state = GetGameStateIfCreated();
    if (!state) return;
    if (state->selectedVillager == slot) state->selectedVillager = -1;
    if (state->pendingClothesVillager == slot) state->pendingClothesVillager = -1;
}

void CVillager::ClearSlotLeftovers() {
    visitor = 0;
    visitorItem = 0;
    visitorAlpha = 0.0f;
    DetachAllAnchored();
    for (VillagerAttachment& a : attachments)
        a = VillagerAttachment();
    attachmentCount = 0;
}

void CVillager::SetActive(bool on) {
    if (on) {
        active = 1;
        return;
    }
    active = 0;
    ClearSlotLeftovers();
    ClearSelectionOfSlot();
}

// Assigns a default-built villager over this one, so the fields return to their declared defaults,
// drawLayer 6 and the ownSounds of -1 included. Attachments and the held item must be let go
// first, or their owners never hear of it.
void CVillager::TakeFreshRecord() {
    const int32_t keptSlot = slot;
    *this = CVillager();
    slot = keptSlot;
}

void CVillager::ResetVillager() {
    // What others know of the slot is undone at the reset place first; then nothing of the
    // former villager survives but the slot's number.
    active = 0;
    carried = 0;
    ClearSlotLeftovers();
    ClearSelectionOfSlot();
    x = 1047;
    y = 1129;
    velocityX = Random(75);
    velocityY = Random(75);
    ClearActions();
    TakeFreshRecord();
    x = 1047;
    y = 1129;
    identity.RandomIdentity();
    physiology.Init(identity.age);
}

// Later steps lean on earlier ones: the gender must be settled before the look tables are used,
// the age before the physiology and the age scale, and the scale before a feet position can be
// turned into a top-left corner.
void CVillager::InitNewVillager(int32_t familyIndex, int32_t skillIndex, int32_t skillValue,
                                int32_t gender, int32_t age, const char* fatherName,
                                const char* motherName, int32_t fatherOutfit,
                                int32_t fatherHeadLook, int32_t motherOutfit,
                                int32_t motherHeadLook, int32_t feetX, int32_t feetY,
                                bool lookTables) {
    ClearSlotLeftovers();
    ClearActions();
    TakeFreshRecord();
    active = 1;
    velocityX = velocityY = 125;
    remainderX = remainderY = 0;

    DrawLikes(likes);
    DrawDislikes(dislikes, likes);
    skills.Reset();
    skills.SetSkill(skillIndex, skillValue);

    identity.RandomIdentity();
    if (gender != -1) identity.gender = gender;
    // The draw comes first: it is taken whether or not the parents have looks.
    const bool anyParentLook =
        fatherHeadLook != 0 || motherHeadLook != 0 || fatherOutfit != 0 || motherOutfit != 0;
    // With a parent look known, 95 draws in 100 blend the heads: looks 10 and 15 give 25 / 2 = 12,
    // shifted by -1 to 1, so 11 to 13. Otherwise the whole range of kLookCount is open. The tables
    // below, when asked for, override either result.
    if (Random(100) >= 5 && anyParentLook)
        identity.SetHeadLook((fatherHeadLook + motherHeadLook) / 2 + Random(3) - 1);
    else
        identity.SetHeadLook(Random(kLookCount));
    identity.outfit = Random(29);
    if (lookTables) {
        if (identity.IsMale()) {
            identity.outfit = DrawFrom(kMenOutfits);
            identity.headLook = DrawFrom(kMenHeads);
        } else {
            identity.outfit = DrawFrom(kWomenOutfits);
            identity.headLook = DrawFrom(kWomenHeads);
        }
    }
    PickRandomName(identity, familyIndex);

    bodyCell = 0;
    animation.StopAnimation();
    actions.QueuePosture(2, Random(100) > 50 ? 2 : 0);
    heldItem = kHeldNothing;

    identity.age = age == -1 ? Random(30) : age;
    physiology.Init(identity.age);

    if (!fatherName || !fatherName[0] || !motherName || !motherName[0]) {
        identity.SetParentNames("", "");
        identity.fatherHeadLook = identity.fatherOutfit = 0;
        identity.motherHeadLook = identity.motherOutfit = 0;
    } else {
        identity.SetParentNames(fatherName, motherName);
        identity.fatherHeadLook = fatherHeadLook;
        identity.fatherOutfit = fatherOutfit;
        identity.motherHeadLook = motherHeadLook;
        identity.motherOutfit = motherOutfit;
    }

    const float s = GetAgeScale();
    // Placed at a given point: a moment standing still, saying nothing.
    auto standStill = [this] {
        actions.QueuePosture(1, 0);
        actions.QueuePosture(4, 0);
        SetCaptionById(eSayNothing);
    };
    // Each axis is settled alone, so one may be given and the other drawn. At age scale 0.5, feetX
    // 500 gives x = 500 - 10 = 490. The 20 and 55 must agree with GetFeetPos, or the feet miss the
    // point.
    if (feetX == 0) {
        x = 1200 + Random(78);
    } else {
        x = feetX - static_cast<int32_t>(20.0f * s);
        standStill();
    }
    if (feetY == 0) {
        y = 1100 + Random(66);
    } else {
        y = feetY - static_cast<int32_t>(55.0f * s);
        standStill();
    }
    physiology.assignedJob = eJobNeverAssigned;
    portraitHeadVariant = 2;
}

// The sibling must be a different record, since this one is overwritten before the sibling is
// read. Its age comes with the copied identity.
void CVillager::InitNewbornVillager(const CVillager& sibling) {
    ClearSlotLeftovers();
    ClearActions();
    TakeFreshRecord();
    active = 1;
    x = 1200 + Random(78);
    y = 1100 + Random(66);
    velocityX = velocityY = 125;
    remainderX = remainderY = 0;

    skills = sibling.skills;
    skills.preferred = eSkillNone;
    likes = sibling.likes;
    dislikes = sibling.dislikes;
    identity = sibling.identity;
    physiology.Init(identity.age);

    PickRandomName(identity, -1);
    if (std::strcmp(identity.firstName, sibling.identity.firstName) == 0)
        PickRandomName(identity, -1);

    bodyCell = 0;
    animation.StopAnimation();
    actions.QueuePosture(2, Random(100) > 50 ? 2 : 0);
    heldItem = kHeldNothing;
}

void CVillager::MakeVisitor(int32_t collectibleId) {
    visitor = 1;
    visitorAlpha = 0.6f;
    visitorItem = collectibleId;
}

// --- State ---

void CVillager::SetHeldItem(int32_t item) {
    if (item == -1) {
        const int32_t released = heldItem;
        if (released == -1) return;
        // Emptied before the call, so code reached through ReleaseItem no longer finds the item in
        // hand.
        heldItem = -1;
        ReleaseItem(this, released);
        return;
    }
    if (AcquireItem(this, item)) heldItem = item;
}

bool CVillager::IsSelected() const {
    CGameState* state = GetGameStateIfCreated();
    return state && state->selectedVillager == slot;
}

void CVillager::SetSelected(bool selected) {
    CGameState* state = GetGameState();
    if (selected)
        state->selectedVillager = slot;
    else if (state->selectedVillager == slot)
        state->selectedVillager = -1;
}

void CVillager::AddLike(int32_t topic) {
    likes.Add(topic);
    dislikes.Remove(topic);
}

void CVillager::AddDislike(int32_t topic) {
    dislikes.Add(topic);
    likes.Remove(topic);
}

// --- Geometry ---

float CVillager::GetAgeScale() const {
    if (!identity.IsChild()) return 1.0f;
    return static_cast<float>(identity.age) / 700.0f + 0.5f;
}

mwkPoint CVillager::GetSize() const {
    const float s = GetAgeScale();
    return {static_cast<int32_t>(40.0f * s), static_cast<int32_t>(65.0f * s)};
}

// Only the offset is truncated: at scale 0.5 it is 10 across and 27 down, from 27.5. SetFeetPos
// subtracts the same truncated values, so a point reads back unchanged at the same age.
mwkPoint CVillager::GetFeetPos() const {
    const float s = GetAgeScale();
    return {x + static_cast<int32_t>(20.0f * s), y + static_cast<int32_t>(55.0f * s)};
}

void CVillager::SetFeetPos(int32_t fx, int32_t fy) {
    const float s = GetAgeScale();
    x = fx - static_cast<int32_t>(20.0f * s);
    y = fy - static_cast<int32_t>(55.0f * s);
}

mwkRect CVillager::GetSpriteBox() const {
    const mwkPoint size = GetSize();
    return {x, y, x + size.x, y + size.y};
}

// --- Actions ---

void CVillager::SetCaption(const char* text) {
    // At most 39 bytes are copied and the rest is zeroed, so a 50-byte text still ends at byte 39.
    // Null or empty text clears the whole buffer.
    const size_t n = text ? strnlen(text, kCaptionSize - 1) : 0;
    if (n) std::memcpy(caption, text, n);
    std::memset(caption + n, 0, kCaptionSize - n);
}

void CVillager::SetCaptionById(int32_t textId) {
    SetCaption(GetText(textId));
}

void CVillager::ClearActions() {
    actions.ClearEntries();
    std::memset(caption, 0, sizeof(caption));
    idleHold = 0;
    postureKind = 0;
    StopMotion();
    // Going through SetHeldItem reports a dropped item to ReleaseItem; with nothing in hand, the
    // request to let go returns at once.
    SetHeldItem(physiology.IsPregnant() ? kHeldBaby : kHeldNothing);
    GetVillagerActionServices().EndIdleWorkStates();
}

bool CVillager::StartBehavior(int32_t id, const void* argument) {
    behaviorId = id; // recorded even when the id has no script
    return GetBehaviorTable().RunBehavior(*this, id,
                                          static_cast<const BehaviorArgument*>(argument));
}

void CVillager::StopMotion() {
    velocityX = velocityY = 0;
    remainderX = remainderY = 0;
    animation.StopAnimation();
}

// --- Family and health ---

void CVillager::ConceiveWith(CVillager& partner, bool force) {
    CVillager& mother = identity.IsFemale() ? *this : partner;
    CVillager& father = identity.IsFemale() ? partner : *this;
    const int32_t motherBest = mother.skills.GetBestSkill(nullptr);
    const int32_t fatherBest = father.skills.GetBestSkill(nullptr);
    const int32_t inherited = Random(50) == 0 ? fatherBest : motherBest;
    // The value runs from 4 to 6 when both share a best skill, and from 5 to 7 otherwise, also
    // when neither has one.
    const int32_t base = motherBest == fatherBest && motherBest != eSkillNone ? 4 : 5;
    const int32_t value = base + Random(3);
    mother.StartPregnancy(father.identity.familyIndex, inherited, value, father.identity.firstName,
                          father.identity.headLook, father.identity.outfit, force);
}

void CVillager::StartPregnancy(int32_t fatherFamily, int32_t skillIndex, int32_t skillValue,
                               const char* fatherName, int32_t fatherHeadLook, int32_t fatherOutfit,
                               bool force) {
    if (!force && !GetVillagerManager().CanGrowPopulation()) return;
    // Practice shrinks as the skill grows, but not below 5: skill 0 gives 10, 20 gives 8, and at
    // 60 the 4 becomes 5.
    const int32_t practice = std::max(5, (100 - skills.GetSkill(eSkillParenting)) / 10);
    skills.AddSkillInt(eSkillParenting, practice);
    if (skillIndex == eSkillParenting) {
        skillIndex = eSkillFarming;
        skillValue = 0;
    }
    physiology.pregnancyStart = physiology.processedMinutes;
    identity.babyFatherFamilyIndex = fatherFamily;
    identity.babySkillIndex = skillIndex;
    identity.babySkillValue = skillValue;
    identity.babyFatherOutfit = fatherOutfit;
    identity.babyFatherHeadLook = fatherHeadLook;
    const size_t n = fatherName ? strnlen(fatherName, kParentNameLength) : 0;
    std::memset(identity.babyFatherName, 0, sizeof(identity.babyFatherName));
    if (n) std::memcpy(identity.babyFatherName, fatherName, n);

    physiology.babyCount = 1;
    // Only medicine level 3 brings multiple births: 7 in 100, a quarter of them triplets, so 1.75
    // in 100 are triplets and 5.25 twins.
    if (GetTechLevel(eTechMedicine) == 3 && Random(100) < 7) {
        if (Random(100) < 25 && GetTechLevel(eTechMedicine) == 3) {
            physiology.babyCount = 3;
            GetStatistics().AddTripletsBirthed(1);
        } else {
            physiology.babyCount = 2;
            GetStatistics().AddTwinsBirthed(1);
        }
    }
    // A forced pregnancy ends here, with no birth trophy and nothing added to the babies made.
    if (force) return;
    static constexpr AchievementId kBirthTrophy[3] = {
        eAchievementTinyBlessing, eAchievementTwoTinyBlessing, eAchievementHelp};
    GetProgressionServices().AddAchievementProgress(kBirthTrophy[physiology.babyCount - 1], 1);
    GetStatistics().AddBabiesMade(physiology.babyCount);
}

bool CVillager::RollSickness() {
    if (GetGameState()->payload.difficulty == 0 && Random(100) < 50) return false;
    if (physiology.IsSick()) return true;
    switch (GetTechLevel(eTechMedicine)) {
    case 1:
        // The bound is inclusive, so 4 values of 1440 hit, or 1 in 360. Level 2 has 4 in 2460, and
        // level 3 has 3 in 5400, or 1 in 1800.
        if (Random(1440) <= 3) return true;
        break;
    case 2:
        if (Random(2460) <= 3) return true;
        break;
    case 3:
        if (Random(5400) <= 2) return true;
        break;
    default:
        break;
    }
    return identity.IsElderly() && Random(1000) <= 14;
}

void CVillager::PlayVoice() const {
    // Taking the voice from the name index keeps it steady between calls: index 20 gives a man 20
    // mod 13 = 7. Mod keeps negative indexes in range.
    const int32_t n = identity.firstNameIndex;
    int32_t sound;
    if (identity.IsChild())
        sound = eSound_Ohkid_First + Mod(n, 13);
    else if (identity.IsMale())
        sound = eSound_Ohman_First + Mod(n, 13);
    else
        sound = eSound_Ohwoman_First + Mod(n, 9);
    GetSoundBank().PlaySound(sound);
}

// --- Attachments ---

bool CVillager::IsAnchored(const CAnchoredSlots* set, int32_t entry) const {
    for (int32_t i = 0; i < attachmentCount; ++i)
        if (attachments[i].set == set && attachments[i].entry == entry) return true;
    return false;
}

bool CVillager::AttachAnchored(CAnchoredSlots* set, int32_t entry, int32_t offsetX, int32_t offsetY,
                               int32_t seconds) {
    if (!set || IsAnchored(set, entry) || attachmentCount >= kMaxAttachments) return false;
    // The set is told first and gets the address of seconds, so it can change the lifetime before
    // the expiry is worked out.
    set->Attached(this, entry, &seconds);
    VillagerAttachment& a = attachments[attachmentCount];
    a.set = set;
    a.entry = entry;
    a.effectType = -1;
    a.offsetX = offsetX;
    a.offsetY = offsetY;
    a.start = GetGameTime();
    // The expiry is in real seconds while start is in game time, so the lifetime and the age
    // passed to Tick follow different clocks.
    a.expiry = seconds != 0 ? TimePlus(GetElapsedRealSeconds(), seconds) : 0;
    if (set == &GetEffectManager()) a.effectType = GetEffectType(entry);
    ++attachmentCount;
    return true;
}

// The entry leaves the list before its set is told, so Detached and Remove run with the list
// already packed. Shifting down keeps the order: taking index 1 out of four moves 2 and 3 to 1 and
// 2. A null set has nobody to tell.
void CVillager::DetachAnchored(CAnchoredSlots* set, int32_t* entry) {
    const int32_t wanted = entry ? *entry : -1;
    int32_t i = 0;
    while (i < attachmentCount &&
           !(attachments[i].set == set && (wanted < 0 || attachments[i].entry == wanted)))
        ++i;
    if (i >= attachmentCount) return;
    const int32_t found = attachments[i].entry;
    for (int32_t j = i; j + 1 < attachmentCount; ++j)
        attachments[j] = attachments[j + 1];
    --attachmentCount;
    attachments[attachmentCount] = VillagerAttachment();
    const int32_t id = wanted < 0 ? found : wanted;
    if (entry) *entry = id;
    if (!set) return;
    set->Detached(this, id);
    set->Remove(id);
}

void CVillager::DetachAllAnchored() {
    while (attachmentCount > 0) {
        // Copied out because the shift overwrites attachments[0] during the call. The head entry
        // matches its own values, so each pass takes it off.
        int32_t entry = attachments[0].entry;
        DetachAnchored(attachments[0].set, &entry);
    }
}

bool CVillager::HasYellowSparkle() const {
    for (int32_t i = 0; i < attachmentCount; ++i)
        if (attachments[i].set == &GetEffectManager() && attachments[i].effectType == 1)
            return true;
    return false;
}

bool CVillager::HasSparkleStrip() const {
    for (int32_t i = 0; i < attachmentCount; ++i)
        if (attachments[i].set == &GetEffectManager() && attachments[i].effectType == 2)
            return true;
    return false;
}

void CVillager::RespawnEffects() {
    for (int32_t i = 0; i < attachmentCount; ++i) {
        VillagerAttachment& a = attachments[i];
        if (a.effectType == -1) continue;
        // The new entry number replaces the old one, while type, offsets and expiry stay. The
        // offset is unscaled here; the Move in UpdateVillager applies the age scale.
        a.entry = SpawnEffect(a.effectType, x + a.offsetX, y + a.offsetY, 0, true,
                              eEffectMotionNone, 8, false);
    }
}

// --- The frame step ---

void CVillager::BrainStep() {
    if (actions.IsActionExpired()) {
        idleHold = 0;
        actions.PopAction(true);
        if (actions.IsEmpty()) SetCaptionById(eSayNothing);
        return;
    }
    if (actions.IsEmpty()) {
        const uint32_t now = static_cast<uint32_t>(GetElapsedRealSeconds());
        // Zero means no wait is running. A queue found empty at second 100 sets the stamp to 101,
        // and calls before then return undecided.
        if (idleWaitStamp == 0) {
            idleWaitStamp = now + 1;
            return;
        }
        if (now < idleWaitStamp) return;
        idleWaitStamp = 0;
        postureKind = 16;
        bodyCell = 48;
        facing = 6;
        if (!IsVisitor()) ChooseIdleBehavior(*this);
        return;
    }
    actions.ContinueCurrentAction();
}

void CVillager::UpdateVillager() {
    // Once its collectible is no longer under its feet, a visitor loses 0.02 a call, going from
    // 0.6 to 0.1 in about 25 calls, and is then freed. The early return skips its actions and
    // attachments meanwhile.
    if (visitor) {
        const mwkPoint feet = GetFeetPos();
        if (CollectibleAt(this, feet.x, feet.y) != visitorItem) {
            visitorAlpha -= 0.02f;
            if (visitorAlpha <= 0.1f) SetActive(false);
            return;
        }
    }
    if (physiology.health < 1) {
        // Bodies lie on a grid of 5 by 10 spots, 20 pixels apart: name index 7 and family 23 give
        // x = 2 * 20 + 259 = 299 and y = 3 * 20 + 923 = 983. Each call finds the same spot, and
        // two bodies can share one.
        x = Mod(identity.firstNameIndex, 5) * 20 + 259;
        y = Mod(identity.familyIndex, 10) * 20 + 923;
        // Cleared first: clearing empties the caption.
        ClearActions();
        SetCaptionById(eSayDecomposing);
    } else if (carried == 1 && postureKind != 5 &&
               GetGameState()->payload.timeScale < kTimeScalePause) {
        // Two calls in 100 pass; of these, 30 in 100 turn the body, and 4 in 100 of the others
        // move the head alone. The head is picked after the facing it must suit.
        if (Random(1000) < 20) {
            if (Random(100) < 30) {
                facing = CAnimationTable::RandomFacing();
                headCell = CAnimationTable::PickHeadForFacing(facing, false);
            } else if (Random(100) < 4) {
                headCell = CAnimationTable::PickHeadForFacing(facing, false);
            }
        }
    } else {
        BrainStep();
        animation.AdvanceAnimation(bodyCell, headCell, facing);
    }

    // Whatever rides on the villager follows it; an expired one is removed and the list,
    // packed again, is read at the same index.
    const float s = GetAgeScale();
    const uint32_t now = static_cast<uint32_t>(GetElapsedRealSeconds());
    int32_t i = 0;
    while (i < attachmentCount) {
        VillagerAttachment& a = attachments[i];
        if (a.set) {
            a.set->Move(a.entry, x + static_cast<int32_t>(static_cast<float>(a.offsetX) * s),
                        y + static_cast<int32_t>(static_cast<float>(a.offsetY) * s));
            // The set receives the game time passed since attaching. Widening start to 64 bits
            // before negating it keeps the negation from overflowing.
            a.set->Tick(this, a.entry, TimePlus(GetGameTime(), -int64_t{a.start}));
        }
        // Tick may shorten the list, so the index is tested and the entry read afresh before its
        // expiry is looked at.
        if (i >= attachmentCount) break; // the tick took it away
        VillagerAttachment& b = attachments[i];
        if (b.expiry != 0 && now >= static_cast<uint32_t>(b.expiry)) {
            int32_t entry = b.entry;
            DetachAnchored(b.set, &entry);
            continue;
        }
        ++i;
    }
}
