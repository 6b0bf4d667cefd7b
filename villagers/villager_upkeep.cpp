// The villagers in real time: ageing from the shared clock, the minute-by-minute replay of what
// happened meanwhile, and births.
#include <algorithm>
#include <cstdint>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/core_services.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "villagers/villager_decisions.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "villagers/villager_training.h"

namespace {

constexpr uint32_t kBodyMinutes = 240;
constexpr uint32_t kAbsenceCap = 86400;
constexpr int32_t kPaused = 999;
constexpr int32_t kPregnancyMinutes = 40;
constexpr int32_t kNewbornAge = 40;
constexpr int32_t kSmallTribe = 6;
constexpr int32_t kOfflineSteps = 4;
constexpr int32_t kMaxReplayLag = 1440;

uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

int32_t Scale() {
    return GetGameState()->payload.timeScale;
}

// S at or above the pause counts as itself; anything not positive as normal speed, so that no
// division by it can fail.
uint32_t Divisor(int32_t s) {
    return s > 0 ? static_cast<uint32_t>(s) : 6u;
}

uint32_t SpeedCap(int32_t s) {
    if (s == 3) return 38200;
    if (s == 10) return 23800;
    return 31000;
}

void QueueIslandTip(int32_t tip) {
    GetProgressionServices().QueueTip(tip, eSceneIsland, false);
}

// A newborn's stamp set back by the mother's unprocessed minutes: never after now and never 0
// (a zero stamp is never aged).
uint32_t SetBackStamp(const CVillager& mother) {
    const int64_t lag =
        static_cast<int64_t>(mother.identity.age) - mother.physiology.processedMinutes;
    const int64_t stamp = static_cast<int64_t>(Now()) - lag * Divisor(Scale()) * 60;
    return static_cast<uint32_t>(std::clamp<int64_t>(stamp, 1, Now()));
}

void CountBirth(const CVillager& baby) {
    GetProgressionServices().AddAchievementProgress(
        baby.identity.IsMale() ? eAchievementSnipsSnails : eAchievementSugarSpice, 1);
}

} // namespace

void CVillagerManager::AllVillagersRealtimeAgeUpkeep() {
    CGameState& state = *GetGameState();
    const int32_t s = Scale();
    for (CVillager& v : villagers_) {
        if (!v.IsActive()) continue;
        VillagerPhysiology& body = v.physiology;
        if (body.IsDead()) {
            // A clock set back puts the stamp after now: the body has lain no time at all.
            const uint32_t now = Now();
            const uint32_t lain = body.ageingStamp > now ? 0 : now - body.ageingStamp;
            if (lain / 60 / Divisor(s) >= kBodyMinutes) {
                if (state.selectedVillager == v.GetIndex()) state.selectedVillager = -1;
                v.SetActive(false);
                continue;
            }
            if (body.ageingStamp != 0) QueueIslandTip(eTTipStandAloneFirstDeath);
            continue;
        }
        if (body.ageingStamp == 0) continue;
        const uint32_t now = Now();
        if (body.ageingStamp > now) body.ageingStamp = now;
        const uint64_t pending = uint64_t{body.pendingSeconds} + (now - body.ageingStamp);
        if (pending > kAbsenceCap)
            body.pendingSeconds = kAbsenceCap;
        else
            body.pendingSeconds = std::min(static_cast<uint32_t>(pending), SpeedCap(s));
        if (s >= kPaused) body.pendingSeconds = 0;
        body.ageingStamp = now;
        const uint32_t minutes = body.pendingSeconds / 60 / Divisor(s);
        v.identity.age =
            static_cast<int32_t>(std::min<int64_t>(int64_t{v.identity.age} + minutes, INT32_MAX));
        CStatistics& stats = GetStatistics();
        if (v.identity.age > 20 * static_cast<int64_t>(stats.oldest_villager))
            stats.oldest_villager = v.identity.age / 20;
        body.pendingSeconds -= std::min(body.pendingSeconds, minutes * 60 * Divisor(s));
    }
}

void CVillagerManager::AllVillagersRealtimePhysiologyAndProductivityUpkeep() {
    // One ageing gives at most 1440 minutes (86,400 s at the fastest speed), and the replay
    // always follows it; a longer lag comes only from a damaged file, and would hold the
    // frame for hours.
    for (CVillager& v : villagers_) {
        VillagerPhysiology& body = v.physiology;
        if (v.IsActive() && int64_t{v.identity.age} - body.processedMinutes > kMaxReplayLag)
            body.processedMinutes = v.identity.age - kMaxReplayLag;
    }
    bool any = true;
    while (any) {
        any = false;
        for (CVillager& v : villagers_) {
            if (!v.IsActive() || v.physiology.processedMinutes >= v.identity.age ||
                !v.physiology.IsAlive())
                continue;
            any = true;
            ReplayMinute(v);
        }
    }
}

// The draws below are taken only when the test reaches them, left to right: the order of the
// conditions is the order of the random stream.
void CVillagerManager::ReplayMinute(CVillager& v) {
    CGameState& state = *GetGameState();
    const int32_t d = state.payload.difficulty;
    const int32_t m = GetTechLevel(eTechMedicine);
    VillagerPhysiology& body = v.physiology;
    const int32_t nameIndex = v.identity.firstNameIndex;
    auto food = [] { return GetFood().food; };

    // Eating.
    if (food() > 500 || Random(100) < 50)
        AdjustFood(-2);
    else if (Random(100) < 30)
        body.AddHealth(-1, eDeathStarvation);
    // Extra eating.
    if ((food() >= 8000 || d == 2) && d != 0 && Random(100) <= 75) AdjustFood(-2);
    // Starvation: a first-name index divisible by 6 marks a frail villager, an odd one a
    // robust one.
    if (food() <= 0) {
        if (Random(100) <= 75 || d == 2 || nameIndex % 6 == 0) {
            body.AddHealth(-1, eDeathStarvation);
            if (body.health <= 20 && nameIndex % 2 != 0 && Random(100) <= 30)
                body.AddHealth(1, eDeathStarvation);
        }
    }
    // Disease.
    if (body.IsSick()) {
        QueueIslandTip(eTTipInstruct29);
        if (Random(100) <= 60 && (body.health > 20 || Random(100) <= 30))
            body.AddHealth(-1, eDeathDisease);
    }
    // Healing; a villager who died earlier in this minute is not brought back.
    if (food() > 0 && !body.IsSick() &&
        (Random(100) < 50 || d == 0 ||
         (Random(100) < 50 && GetVillagerActionServices().IsFireBurning()) || m >= 3)) {
        const bool heal = !v.identity.IsElderly() || Random(100) < 20;
        if (heal && body.IsAlive()) body.AddHealth(1, eDeathDisease);
    }
    // Sickness roll.
    if (d != 0 || Random(100) >= 50) {
        body.SetSick(v.RollSickness() ? 1 : 0);
        if (body.IsSick()) {
            v.ClearActions();
            v.StartBehavior(eBehaviorNotFeelingWell, nullptr);
        }
    }
    // Old age, rolled once a year past the limit.
    const int32_t limit = 1100 + 160 * (m - 1);
    const int32_t processed = body.processedMinutes;
    if (processed % 20 == 0 && processed > limit &&
        Random(100) < 10 * (processed / 20 - limit / 20))
        body.SetHealth(0, eDeathOldAge);
    // Age trophies.
    if (v.identity.age / 20 >= 60 && body.health != 0)
        GetProgressionServices().AddAchievementProgress(eAchievementWise, 1);
    if (v.identity.age / 20 >= 70 && body.health != 0)
        GetProgressionServices().AddAchievementProgress(eAchievementElder, 1);
    // Birth.
    if (body.IsPregnant() &&
        int64_t{body.pregnancyStart} + kPregnancyMinutes < body.processedMinutes)
        GiveBirth(v);
    // The work done while away.
    if (v.identity.age - body.processedMinutes > 2 && !body.IsSick() && !body.IsPregnant() &&
        v.IsNotChild()) {
        state.replayingOfflineWork = 1;
        for (int32_t i = 0; i < kOfflineSteps; ++i)
            DoOfflineWork(v);
        offlineWorkSteps_ += kOfflineSteps;
        if (GetProgressionServices().IsPuzzleComplete(ePuzzleFruitwellsRestored) &&
            (body.assignedJob == eJobFruitWells ||
             v.skills.GetSkill(eSkillFarming) - 25 > Random(100))) {
            AdjustFood(5);
            TrySkillTraining(v, eSkillFarming, false);
        }
        state.replayingOfflineWork = 0;
    }
    if (v.skills.AnyMastered()) QueueIslandTip(eTipFirstMaster);
    body.processedMinutes += 1;
}

void CVillagerManager::GiveBirth(CVillager& mother) {
    int32_t gender = -1;
    if (CountPopulation() <= kSmallTribe) gender = ChooseNewbornGender();
    const VillagerIdentity& id = mother.identity;
    const int32_t first =
        SpawnSpecificPeep(id.familyIndex, id.babySkillIndex, id.babySkillValue, gender, kNewbornAge,
                          id.babyFatherName, id.firstName, id.babyFatherOutfit,
                          id.babyFatherHeadLook, id.outfit, id.headLook);
    const int32_t babies = std::clamp(mother.physiology.babyCount, 1, 3);
    int32_t previous = first;
    for (int32_t n = 1; n <= babies && previous >= 0; ++n) {
        const int32_t slot = n == 1 ? first : SpawnSibling(villagers_[previous]);
        if (slot < 0) break;
        villagers_[slot].physiology.ageingStamp = SetBackStamp(mother);
        CountBirth(villagers_[slot]);
        previous = slot;
    }
    mother.physiology.pregnancyStart = 0;
    mother.SetHeldItem(kHeldNothing);
    mother.physiology.babyCount = 0;
}

int32_t CVillagerManager::CountByGender(int32_t* males, int32_t* females) const {
    int32_t m = 0;
    int32_t f = 0;
    for (const CVillager& v : villagers_) {
        if (!v.IsLiving()) continue;
        if (v.identity.IsFemale())
            ++f;
        else
            ++m;
    }
    if (males) *males = m;
    if (females) *females = f;
    return m + f;
}

// A tribe short of one gender gets that gender; on a tie, a girl.
int32_t CVillagerManager::ChooseNewbornGender() const {
    int32_t males = 0;
    int32_t females = 0;
    CountByGender(&males, &females);
    if (std::min(males, females) > 2) return -1;
    return males < females ? 0 : 1;
}
