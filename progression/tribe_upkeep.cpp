/*
 * Moves the saved tribe forward by comparing time stamps in the game state payload with the real
 * clock. Steps that are due feed the berries, the stream and the children's skills. Then the
 * villager manager does its own upkeep, and only after that is the population counted for the
 * trophies, the peak and the tips. The single upkeep object is made on first use and given the
 * current game state at each access, so it holds no progress of its own.
 */
#include "progression/tribe_upkeep.h"

#include <algorithm>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "ids/job_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/stream.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/villager_manager.h"

namespace {

constexpr int32_t kPaused = 999;
constexpr int32_t kMaxBerries = 1000;
constexpr int32_t kTeachableBelow = 50;
constexpr int32_t kCrowdedTribe = 90;

CTribeUpkeep* gUpkeep = nullptr;

uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

// A trophy whose progress is a current value, not a sum.
void SetCurrentValue(int32_t trophy, int32_t value) {
    if (IsAchievementReached(trophy)) return;
    // Clearing first makes the added amount the whole progress. Without it each run would add the
    // population again, so 4 villagers would count as 8 after two runs.
    ClearAchievementProgress(trophy);
    AddAchievementProgress(trophy, value);
}

} // namespace

CTribeUpkeep& GetTribeUpkeep() {
    if (!gUpkeep) gUpkeep = new CTribeUpkeep(GetGameState());
    gUpkeep->SetState(GetGameState());
    return *gUpkeep;
}

void FreeTribeUpkeep() {
    delete gUpkeep;
    gUpkeep = nullptr;
}

void RunTribeUpkeep() {
    GetTribeUpkeep().RunTribeUpkeep();
}

int32_t CTribeUpkeep::RandomSkillIndex() {
    return Random(kSkillCount);
}

void CTribeUpkeep::RunTribeUpkeep() {
    GameSavePayload& p = state_->payload;
    const int32_t s = p.timeScale;
    if (s >= kPaused) {
        // The paused time is not played later: the deadlines move with it.
        // A last run "after" now (the clock was set back) counts as now.
        const uint32_t now = Now(), last = static_cast<uint32_t>(p.lastUpkeepTime);
        const uint32_t paused = last > now ? 0 : now - last;
        p.nextEventTime = static_cast<int32_t>(static_cast<uint32_t>(p.nextEventTime) + paused);
        p.upkeepMinuteStamp =
            static_cast<int32_t>(static_cast<uint32_t>(p.upkeepMinuteStamp) + paused);
    } else if (s > 0) {
        // Each step moves the stamp s minutes on, until its minute lies past the current one. With
        // s = 3, stamp 600 and a clock at 1000 it goes to 780, 960 and 1140: three steps, as
        // minute 19 is past minute 16. A scale of 0 must not get here, for the stamp would never
        // move.
        while (static_cast<uint32_t>(p.upkeepMinuteStamp) / 60 <= Now() / 60) {
            const uint32_t stamp = static_cast<uint32_t>(p.upkeepMinuteStamp);
            const uint32_t next = stamp + static_cast<uint32_t>(s) * 60u;
            if (next < stamp) break; // the clock's end: no step can be later
            p.upkeepMinuteStamp = static_cast<int32_t>(next);
            MinuteStep(s);
        }
    }

    CVillagerManager& villagers = GetVillagerManager();
    villagers.AllVillagersRealtimeAgeUpkeep();
    villagers.AllVillagersRealtimePhysiologyAndProductivityUpkeep();

    const int32_t population = villagers.CountPopulation();
    SetCurrentValue(eAchievementGoodStart, population);
    SetCurrentValue(eAchievementCrowdControl, population);
    SetCurrentValue(eAchievementProlificProcreation, villagers.CountPregnantAdults());

    CStatistics& stats = GetStatistics();
    if (population > stats.peak_population) stats.SetPeakPopulation(villagers.CountPopulation());

    if (population == 0 && stats.GetStartTime() != 0) {
        QueueTip(eTipYouLose, eSceneIsland, false);
        SkipTutorialTips(true);
        return;
    }
    if (population >= kCrowdedTribe && !villagers.CanGrowPopulation())
        QueueTip(eTipAbsPopCap, eSceneIsland, false);
    p.lastUpkeepTime = static_cast<int32_t>(Now());
}

void CTribeUpkeep::MinuteStep(int32_t s) {
    GameSavePayload& p = state_->payload;
    p.berries = std::min(p.berries + 2, kMaxBerries);
    GetPuzzleStream().ChangeBlockage(2);

    CVillagerManager& villagers = GetVillagerManager();
    CVillager* teacher = villagers.PickRandomWithJob(eJobTeaching, nullptr);
    if (!teacher) return;
    // A larger scale gives fewer steps but a larger lesson, so teaching over real time stays about
    // level. With s = 3 and a skill sum of 240 the lesson is 240 / 4800 = 0.05, or 0.01 for each
    // skill when unfocused. The scale must lie in 1 to 1440 to keep both divisors above 0.
    float lesson =
        static_cast<float>(teacher->skills.SkillSum()) / static_cast<float>((1440 / s) * 10);
    const bool focused = Random(100) < 50;
    if (!focused) lesson /= 5.0f;
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        CVillager& child = *villagers.GetVillager(i);
        if (!child.IsActive() || !child.IsChild()) continue;
        if (focused) {
            int32_t best = child.skills.GetBestSkill(nullptr);
            if (best < 0) best = RandomSkillIndex();
            if (child.skills.GetSkill(best) < kTeachableBelow) child.skills.AddSkill(best, lesson);
        } else {
            for (int32_t k = 0; k < kSkillCount; ++k)
                if (child.skills.GetSkill(k) < kTeachableBelow) child.skills.AddSkill(k, lesson);
        }
    }
}
