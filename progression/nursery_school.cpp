/*
 * Runs teaching at the nursery, and the building of its hut until that is complete. A villager
 * dropped on the hotspot either joins the construction or is offered to TryStartTeaching, which
 * checks the skills and then replaces the present teacher. The first accepted teacher also
 * advances the school puzzle. Who teaches is not stored: it is read from the villagers' current
 * behaviours, so the order of steps when one teacher replaces another matters.
 */
#include "progression/nursery_school.h"

#include "engine/mwk_random.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/buildings.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/draw_queue.h"

namespace {

constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kDrawLayer = 3;
constexpr int32_t kDrawY = 918;
constexpr int32_t kWalk = 100;
constexpr int32_t kRun = 300;
constexpr int32_t kNurseryBuilding = 5;
// Number of skills in which a villager must be adept before it may teach.
constexpr int32_t kSkillsToTeach = 3;
constexpr int32_t kCelebrateSchool = 48;

CPuzzleNurserySchool g_school;

void GettingSchooling(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayNurserySchool);
    for (int32_t i = 0; i < 2; ++i) {
        q.QueueWalkToZone(eSpotNurseryHutWork, kRun, false);
        // Drawn anew in each round, so the two sittings can differ in length.
        const int32_t seconds = 5 + Random(5);
        q.QueuePosture(seconds, 2);
    }
    v.BeginActions();
}

// The lengths are drawn while the queue is being filled, so the whole lesson is fixed before the
// teacher sets off. It has three stretches of work with poses between them.
void Teaching(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayTeachingAtNursery);
    q.QueueWalkToZone(eSpotNurseryHutWork, kWalk, false);
    q.QueuePostureEx(3, 0, 0, 0);
    const int32_t work1 = 3 + Random(8);
    q.QueueWork(work1);
    const int32_t pose = 3 + Random(3);
    q.QueuePostureEx(pose, 0, 0, 0);
    q.QueueWalkToZone(eSpotNurseryHutWork, kRun, false);
    const int32_t work2 = 3 + Random(8);
    q.QueueWork(work2);
    q.QueuePostureEx(3, 0, 0, 0);
    const int32_t work3 = 3 + Random(8);
    q.QueueWork(work3);
    v.BeginActions();
}

bool NurseryHotspot(int32_t mode, CVillager* v) {
    const bool built = IsPuzzleComplete(ePuzzleNurseryHut);
    if (mode == eHotspotDrop) {
        if (!built) {
            v->physiology.SetAssignedJob(eJobNurseryHut);
            BehaviorArgument building;
            // The building behaviour is shared, so the argument tells it which hut to work on.
            building.value[0] = kNurseryBuilding;
            v->StartBehavior(eBehaviorBuildingHut, &building);
        } else if (!g_school.TryStartTeaching(*v)) {
            hotspot::Refuse(*v, eSayNotEnoughSkills);
        }
        return true;
    }
    if (mode == eHotspotHover) {
        hotspot::HoverName(*v, built ? eSaySeesNurserySchool : eSaySeesNurserySchoolConstruction);
        return true;
    }
    const int32_t percent = GetPuzzlePercent(ePuzzleNurseryHut);
    // Progress is shown only during construction: 40 percent gives a status text, while an
    // untouched or finished hut is reported as not handled.
    if (built || percent <= 0) return false;
    GetStatusLine().SetStatusText(eSayConstructionProgress, percent);
    return true;
}

} // namespace

CPuzzleNurserySchool::CPuzzleNurserySchool() {
    RegisterPuzzle(this, ePuzzleNurserySchool, 1);
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorGettingSchooling, GettingSchooling);
    behaviors.RegisterBehavior(eBehaviorTeachingAtNursery, Teaching);
    GetHotspotTable().RegisterHotspot(eHotspotNursery, NurseryHotspot, -1, eHotspotAdultsOnly);
}

void CPuzzleNurserySchool::QueueDraws() {
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleNurserySchool + 65536, kDrawLayer, kDrawY);
}

void CPuzzleNurserySchool::VillagerAction(CVillager&, int32_t) {
    AdvancePuzzle(ePuzzleNurserySchool);
}

// Nothing changes unless the villager is accepted: the skill test comes before every other step,
// and a false result leaves both the villager and the present teacher as they were.
bool CPuzzleNurserySchool::TryStartTeaching(CVillager& v) {
    int32_t adept = 0;
    for (int32_t skill = 0; skill < kSkillCount; ++skill)
        if (VillagerSkills::IsAdept(static_cast<int32_t>(v.skills.skill[skill]))) ++adept;
    if (adept < kSkillsToTeach) return false;
    // Only the first accepted teacher advances the puzzle; once it is complete this is skipped.
    if (!IsPuzzleComplete(ePuzzleNurserySchool)) VillagerAction(v, 0);
    // This has to come before the new behaviour starts. Afterwards GetTeacher could pick the
    // newcomer and clear the lesson just begun.
    if (CVillager* teacher = GetTeacher()) teacher->ClearActions();
    // Being adept is enough to teach, but this achievement needs every skill mastered.
    if (v.skills.CountMastered() == kSkillCount)
        AddAchievementProgress(eAchievementBankingFuture, 1);
    v.physiology.SetAssignedJob(eJobTeaching);
    v.StartBehavior(eBehaviorTeachingAtNursery, nullptr);
    GetVillagerManager().SendChildrenToNursery();
    return true;
}

bool CPuzzleNurserySchool::IsTeacherPresent() const {
    return GetVillagerManager().AnyInBehavior(eBehaviorTeachingAtNursery);
}

// The random pick stands for the one teacher, because a new teacher replaces the old one. The
// result is null when nobody is teaching, so callers must test it.
CVillager* CPuzzleNurserySchool::GetTeacher() const {
    return GetVillagerManager().PickRandomInBehavior(eBehaviorTeachingAtNursery, nullptr);
}

void CPuzzleNurserySchool::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateSchool);
    QueueTip(eTipPuzzleNurserySchoolComplete, eSceneIsland, true);
    AddAchievementProgress(eAchievementPlacePlayLearn, 1);
}

CPuzzleNurserySchool& GetPuzzleNurserySchool() {
    return g_school;
}
