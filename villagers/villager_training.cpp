/*
 * Decides whether a villager's practice of a skill succeeds and what it gains, and replays work as
 * instant steps for the time the program was closed. TrySkillTraining rolls against skill plus
 * learning bonus, then either raises the skill or sends the villager off shaking its head,
 * queueing tutorial tips on the way. DoOfflineWork picks a job, lets the job code fill the
 * villager's action queue and hands it to ExecuteQueueOffline, which applies the lasting effects
 * and skips the rest. Mating and healing have their own offline versions here.
 */
#include "villagers/villager_training.h"

#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"

namespace {

constexpr int32_t kTopicLearning = 39;
constexpr int32_t kLowFood = 250;

struct TrainingRow {
    int32_t divisor;
    TextId success;
    TextId failure;
};

// Indexed by skill number, so the rows must stay in the order of the skill constants. A larger
// divisor means slower learning.
constexpr TrainingRow kTraining[kSkillCount] = {
    {18, eSayBetterFarming, eSayFailedSkill},      {10, eSayBetterBreeding, eSayFailedSkill},
    {12, eSayBetterHealing, eSayFailedSkill},      {18, eSayBetterResearch, eSayFailedResearch},
    {18, eSayBetterConstruction, eSayFailedSkill},
};

bool TipShown(int32_t tip) {
    return GetVillagerActionServices().IsTipShown(tip);
}

void QueueIslandTip(int32_t tip) {
    GetProgressionServices().QueueTip(tip, eSceneIsland, false);
}

void Say(const CVillager& v, TextId text) {
    if (v.IsSelected()) GetStatusLine().SetStatusText(text, -1);
}

// The tutorial lets the roll after its failure tip succeed until the success tip has shown.
bool TutorialForcesSuccess(const CVillager& v, int32_t skill) {
    switch (skill) {
    case eSkillFarming:
        return TipShown(eTTipStandAloneBlackberryFail) && !TipShown(eTTipInfo8);
    case eSkillParenting:
        // A sparkle strip forces success whatever the tips say.
        return (TipShown(eTTipStandAloneBreedFail) && !TipShown(eTTipInfo38)) ||
               v.HasSparkleStrip();
    case eSkillResearch:
        return TipShown(eTTipStandAloneResearchFail) && !TipShown(eTTipInfo18);
    default:
        return false;
    }
}

// The result is added to the skill to give the highest roll that succeeds. Liking to learn at tech
// level 2 gives 66 + 15 = 81, so a skill of 20 cannot fail.
int32_t LearningBonus(const CVillager& v) {
    int32_t bonus = 33;
    if (v.Likes(kTopicLearning))
        bonus = 66;
    else if (v.Dislikes(kTopicLearning))
        bonus = 16;
    const int32_t level = GetTechLevel(eTechLearning);
    if (level == 2) bonus += 15;
    if (level >= 3) bonus += 30;
    return bonus;
}

void ShowTipAndSelect(CVillager& v, int32_t tip) {
    QueueIslandTip(tip);
    GetVillagerManager().SelectVillager(&v);
}

void FailTraining(CVillager& v, int32_t skill, int32_t value) {
    Say(v, kTraining[skill].failure);
    if (skill == eSkillResearch && !TipShown(eTTipStandAloneResearchFail))
        ShowTipAndSelect(v, eTTipStandAloneResearchFail);
    else if (skill == eSkillFarming && !TipShown(eTTipStandAloneBlackberryFail))
        ShowTipAndSelect(v, eTTipStandAloneBlackberryFail);
    // A complete beginner learns 4 points even from failing, so the next roll starts from a better
    // chance.
    if (value == 0) v.skills.AddSkillInt(skill, 4);
    // The queue is emptied before the headshake starts, so steps that were waiting behind the
    // training do not run after a failure.
    v.ClearActions();
    const int32_t zero = 0;
    v.StartBehavior(eBehaviorShakingHead, &zero);
}

// The gain for a skill below 100, before the small chance that rescues a gain of 0 or less.
int32_t TrainingGain(const CVillager& v, int32_t skill, int32_t value) {
    // The gain shrinks as the skill grows and passes zero around 70. With divisor 18, a skill of
    // 34 gives 36 / 18 = 2, or 4 for a villager who likes learning; a beginner's 70 / 18 = 3 is
    // raised to 7.
    int32_t gain = (70 - value) / kTraining[skill].divisor;
    if (value == 0 && gain < 7) gain = 7;
    if (v.Dislikes(kTopicLearning))
        gain /= 2;
    else if (v.Likes(kTopicLearning))
        gain *= 2;
    return gain;
}

void MateOffline(CVillager& v) {
    CVillagerManager& manager = GetVillagerManager();
    CVillager* partner = manager.GetVillager(manager.FindMate(v));
    if (!partner) return;
    // Each medicine level above the first lowers the bar by 50. At level 1 a parenting skill of 40
    // passes when the roll out of 300 is 40 or less; at level 3 a roll of 140 still passes.
    const int32_t needed = Random(300) - 50 * (GetTechLevel(eTechMedicine) - 1);
    if (v.skills.GetSkill(eSkillParenting) < needed) return;
    int32_t amount = 0;
    int32_t inherited = partner->skills.GetBestSkill(&amount);
    if (Random(50) == 0) inherited = v.skills.GetBestSkill(&amount);
    // Only the index of the best skill is inherited; the amount from the lookups is replaced by 5
    // to 7.
    amount = 5 + Random(3);
    // Either partner may have started this, so the roles are sorted out first: the pregnancy
    // belongs to the woman and the recorded father is the man.
    CVillager& man = v.identity.IsMale() ? v : *partner;
    CVillager& woman = v.identity.IsMale() ? *partner : v;
    woman.StartPregnancy(man.identity.familyIndex, inherited, amount, man.identity.firstName,
                         man.identity.headLook, man.identity.outfit, false);
}

void HealOffline(CVillager& v) {
    CVillagerManager& manager = GetVillagerManager();
    CVillager* patient = manager.GetVillager(manager.FindSickVillager(v));
    if (!patient) {
        LogMessage(GetLog(), "%.*s could not find someone to heal.", kFirstNameSize - 1,
                   v.identity.firstName);
        return;
    }
    // The patient is looked for before the roll, so healing skill is not gained without one, and a
    // failed roll leaves the patient sick.
    if (!TrySkillTraining(v, eSkillHealing, false)) return;
    patient->physiology.SetSick(0);
    GetStatistics().AddPeopleCured(1);
}

} // namespace

// Returns whether the work succeeded, which is also true when nothing is gained. A forced or
// tutorial success only overrides a failed roll; the gain is worked out the same way.
bool TrySkillTraining(CVillager& v, int32_t skill, bool force) {
    if (skill < 0 || skill >= kSkillCount) return false;
    const int32_t value = v.skills.GetSkill(skill);
    const int32_t bonus = LearningBonus(v);
    const bool rolled = Random(100) <= value + bonus;
    if (!rolled && !force && !TutorialForcesSuccess(v, skill)) {
        FailTraining(v, skill, value);
        return false;
    }
    CVillagerActionServices& tips = GetVillagerActionServices();
    if (skill == eSkillFarming && !TipShown(eTTipInfo8)) {
        // Marking the failure tip as shown keeps it from appearing once the player has already
        // seen a success.
        tips.MarkTipShown(eTTipStandAloneBlackberryFail);
        ShowTipAndSelect(v, eTTipInfo8);
    }
    // A master still succeeds, so the work goes on, but the skill is left alone.
    if (value >= 100) {
        if (v.IsSelected() && GetGameState()->sceneId == eSceneIsland)
            GetStatusLine().SetStatusText(eSayAlreadyMaster, -1);
        return true;
    }
    if (skill == eSkillResearch && !TipShown(eTTipInfo18)) {
        QueueIslandTip(eTTipInfo18);
        tips.MarkTipShown(eTTipStandAloneResearchFail);
    }
    int32_t gain = TrainingGain(v, skill, value);
    // Above about 70 progress becomes luck: at skill 80 roughly half of the first rolls and a
    // fifth of the second pass, so about one success in ten adds a point.
    if (gain <= 0) gain = (Random(100) <= 50 && Random(100) >= value) ? 1 : 0;
    v.skills.AddSkillInt(skill, gain);
    Say(v, kTraining[skill].success);
    return true;
}

void DoOfflineWork(CVillager& v) {
    v.ClearActions();
    if (v.physiology.IsSick() || v.IsChild() || v.GetHealth() < 20 || v.physiology.IsPregnant())
        return;
    const int32_t job = ChooseJob(v);
    if (job == eSkillParenting) {
        // Parenting is only queued in about 6 of 100 steps; otherwise the queue stays empty and
        // the step does nothing.
        if (Random(100) <= 5) v.actions.QueueMate();
    } else {
        const int32_t assigned = v.physiology.assignedJob;
        // The assigned job comes first, and the chosen one is used only when the assigned one
        // could not be started.
        const bool started =
            assigned != eJobNone && assigned != eJobNeverAssigned && DoAssignedJob(v);
        if (!started) {
            // With food at 250 or less, a villager with a farming skill of at least 20 farms
            // instead of doing the chosen job.
            if (GetFood().food <= kLowFood && v.skills.GetSkill(eSkillFarming) >= 20)
                DoJob(v, eSkillFarming);
            else
                DoJob(v, job);
        }
    }
    ExecuteQueueOffline(v);
}

void ExecuteQueueOffline(CVillager& v) {
    CActionQueue& queue = v.actions;
    for (int32_t n = 0; n < kOfflineActionLimit && !queue.IsEmpty(); ++n) {
        VillagerAction& head = queue.Current();
        switch (head.type) {
        case eActionWalkTo:
            // The walk becomes a jump to its target, so later steps find the villager where the
            // walk would have ended.
            v.SetFeetPos(head.argument[1], head.argument[2]);
            break;
        case eActionSkillTraining:
        case eActionTakeItem:
        case eActionPutItemBack:
        case eActionWorkResult:
        case eActionPuzzleAction:
        case eActionResetPuzzle:
        case eActionRefreshPuzzle:
        case eActionPuzzleCheck:
            // These actions do their lasting work in their normal handler, so they are run through
            // it. Types that fall to the default are dropped without effect.
            queue.ContinueCurrentAction();
            break;
        case eActionMate:
            MateOffline(v);
            break;
        case eActionHeal:
            HealOffline(v);
            break;
        default:
            break;
        }
        queue.PopAction(true);
    }
    // Actions can be left over when the limit stopped the loop; they must not carry on in the
    // running game.
    v.ClearActions();
}
