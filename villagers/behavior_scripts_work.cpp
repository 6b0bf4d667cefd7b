// The job scripts: research, medicine, berries, eating, huts, grass, firewood and the fire,
// cooking, herbs, laundry, frogs, stories and exercise. Each plans one stretch of work and ends;
// the decisions start it again while the villager keeps its job. Random draws are taken in the
// order the plan reads, so a point's x is drawn before its y.
#include <initializer_list>

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/game_state.h"
#include "game/tech_levels.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/work_result_ids.h"
#include "villagers/behavior_registry.h"
#include "villagers/behavior_script_steps.h"
#include "villagers/behavior_scripts.h"
#include "villagers/villager.h"
#include "villagers/villager_services.h"
#include "villagers/villager_traits.h"

namespace {

using scriptsteps::kHurry;
using scriptsteps::kRun;
using scriptsteps::kSoundOnce;
using scriptsteps::kStroll;
using scriptsteps::kWalk;

// Shared by value with the hotspots, which ask about the same topic before sending a villager for
// firewood; change both together.
constexpr int32_t kTopicWood = 30;
constexpr int32_t kTopicChildren = 55;
// Valid building indexes run from 0 to 6; IsBuilding checks against this before an index reaches
// the services.
constexpr int32_t kBuildingCount = 7;
// Cooking makes one trip from table to pot for each slot.
constexpr int32_t kIngredientSlots = 3;

// Work results paid out by the queue.

// Items of the plans the item table leaves unnamed.
constexpr int32_t kItemBlackberriesWithTool = 62;
constexpr int32_t kItemFrog = 68;
// Researching picks an entry with Random(7), so the array's length and that bound must change
// together.
constexpr int32_t kExperimentItems[7] = {0, 2, 17, 15, 24, 25, 7};

int R() {
    return Random(100);
}

// R gives 0 to 99 and the comparison is strict, so Chance(25) holds for 0 to 24, Chance(0) never
// and Chance(100) always.
bool Chance(int32_t percent) {
    return R() < percent;
}

bool Offline() {
    return GetGameState()->replayingOfflineWork != 0;
}

bool Complete(int32_t puzzle) {
    return GetProgressionServices().IsPuzzleComplete(puzzle);
}

CVillagerActionServices& Services() {
    return GetVillagerActionServices();
}

// A missing argument reads as 0, which is also a valid building index: callers can't tell "none
// given" from building 0.
int32_t Arg(const BehaviorArgument* argument) {
    return argument ? argument->value[0] : 0;
}

CActionQueue& Q(CVillager& v) {
    return v.actions;
}

// Queues the sound as a step, so it starts when the plan gets there and not while the plan is
// being built.
void Sound(CVillager& v, int32_t sound, float volume = 1.0f) {
    v.actions.QueuePlaySound(sound, volume, kSoundOnce);
}

// (x + rnd(w), y + rnd(h)), x drawn first.
void WalkNear(CVillager& v, int32_t x, int32_t w, int32_t y, int32_t h, int32_t speed) {
    // Two statements, since the order of draws inside one call's arguments would be up to the
    // compiler. With x 434 and w 46 the point falls between 434 and 479.
    const int32_t px = x + Random(w);
    const int32_t py = y + Random(h);
    v.actions.QueueWalkTo(px, py, speed, false);
}

void WalkToZone(CVillager& v, int32_t zone, int32_t speed = kWalk) {
    v.actions.QueueWalkToZone(zone, speed, false);
}

// --- Research ---

// The table's bubbling beaker, or the test tube at half volume.
void ResearchSound(CVillager& v) {
    if (Chance(50))
        Sound(v, eSound_Beaker);
    else
        Sound(v, eSound_Testtube, 0.5f);
}

// Plans either thinking at the table or an experiment with a fetched item, then a common tail that
// trains, pays out and works on. When offline work is replayed the walks guarded by the flag are
// left out, while the work, the training and the result are queued as usual.
void Researching(CVillager& v, const BehaviorArgument*) {
    const bool offline = Offline();
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayResearching);
    q.QueueMessage(eSayTryingToResearch);
    const int32_t science = GetTechLevel(eTechScience);
    // Higher science means more experiments: level 1 compares with 85, so 15 in 100 plans are
    // experiments; level 3 compares with 55, which makes it 45 in 100.
    if (R() < 100 - 15 * science) {
        // Thinking at the table.
        if (!offline) WalkToZone(v, Chance(66) ? eSpotResearchTable : eSpotResearchEquipment);
        // Called before and after the work, with a fresh draw each time, so one stretch may use
        // both sounds.
        ResearchSound(v);
        q.QueueWork(7 + Random(5));
        ResearchSound(v);
    } else {
        // An experiment with something fetched from the equipment.
        if (!offline) WalkToZone(v, eSpotResearchEquipment);
        q.QueueTakeItem(kExperimentItems[Random(7)]);
        if (!offline) WalkToZone(v, eSpotResearchTable);
        // The item is laid down before the work starts, so nothing is carried into the common tail
        // below.
        q.QueuePutItemBack();
        q.QueueWork(10 + Random(10));
    }
    // Training and result sit between the two work stretches, so both are reached before the
    // second one of 10 to 19 begins.
    q.QueueSkillTraining(eSkillResearch);
    q.QueueWorkResult(eWorkResearch);
    if (Chance(10)) q.QueuePosture(1 + Random(3), 15);
    q.QueueWork(10 + Random(10));
    q.QueueStopSounds();
    if (Chance(15)) {
        WalkToZone(v, eSpotResearchTable);
        static const int32_t kPondering[3] = {16, 11, 13};
        // The posture is drawn in its own statement ahead of the length, which keeps the order of
        // the draws fixed.
        const int32_t posture = kPondering[Random(3)];
        q.QueuePosture(2 + Random(3), posture);
    }
    if (!offline) WalkToZone(v, eSpotResearchTable);
    v.BeginActions();
}

// Three turns between two hospital spots, each with a one in four chance of fetching a plant. The
// plan trains healing once at the end and queues no work result.
void StudyingMedicine(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eStudyingMedicine);
    for (int32_t turn = 0; turn < 3; ++turn) {
        WalkToZone(v, Chance(50) ? eSpotHospitalFootprint : eSpotHospitalWard1);
        if (Chance(25)) {
            // A queued caption changes when the plan reaches this step; SetCaptionById above takes
            // effect while planning.
            q.QueueCaptionId(eGetMedicalPlant);
            q.QueueBend(1);
            // Counts on five consecutive item ids starting at the spicy herb; reordering the item
            // ids would change what is picked up.
            q.QueueTakeItem(eItemSpicyHerb + Random(5));
            WalkToZone(v, Chance(50) ? eSpotHospitalWard1 : eSpotHospitalWard2);
            q.QueueCaptionId(eStudyingMedicalPlant);
        }
        q.QueueWork(3 + Random(8));
        // Restores the general caption after a turn with a plant; in a turn without one it sets
        // the same text again.
        q.QueueCaptionId(eStudyingMedicine);
        if (Chance(25)) q.QueuePosture(2 + Random(4), 16);
        if (Chance(15)) q.QueueBend(2);
        // Queued in every turn, whether or not a plant was taken in it.
        q.QueuePutItemBack();
    }
    q.QueueSkillTraining(eSkillHealing);
    v.BeginActions();
}

// --- Food ---

void HarvestingBlackberries(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayHarvestingBlackberries);
    WalkToZone(v, eSpotBlackberries);
    q.QueuePosture(1, 15);
    q.QueueWork(3);
    q.QueuePosture(1, 15);
    q.QueueSkillTraining(eSkillFarming);
    q.QueueTakeItem(eItemBlackberries);
    q.QueueWork(3);
    WalkToZone(v, eSpotFoodBin);
    q.QueueBend(3);
    q.QueueWork(3);
    // Queued only after the walk to the bin, so a plan cleared on the way pays out no berries,
    // though the training at the bushes has already been reached.
    q.QueueWorkResult(eWorkBerries);
    q.QueuePutItemBack();
    v.BeginActions();
}

// Differs from the plain harvest in its three carving rounds, the item carried and the work
// result. The tool itself is deducted by the cutting tool hotspot before this script starts, so
// nothing is used up here.
void HarvestingBlackberriesWithTool(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayHarvestingBlackberries);
    for (int32_t turn = 0; turn < 3; ++turn) {
        WalkToZone(v, eSpotBlackberries);
        q.QueuePosture(1, 15);
        Sound(v, eSound_Carving1);
        q.QueueWork(1);
    }
    q.QueuePosture(1, 15);
    q.QueueSkillTraining(eSkillFarming);
    q.QueueTakeItem(kItemBlackberriesWithTool);
    q.QueueWork(3);
    WalkToZone(v, eSpotFoodBin);
    q.QueueBend(3);
    q.QueueWork(3);
    q.QueueWorkResult(eWorkBerriesWithTool);
    q.QueuePutItemBack();
    v.BeginActions();
}

void Eating(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eEating);
    // Sickness is read while planning; a villager who recovers on the way still strolls.
    WalkToZone(v, eSpotFoodBin, v.physiology.IsSick() ? kStroll : kWalk);
    Sound(v, eSound_Eating);
    q.QueueWork(2 + Random(2));
    q.QueueStopSounds();
    q.QueuePosture(1, 5);
    Sound(v, eSound_Eating);
    // One result for the whole meal, placed at the second helping, so a villager stopped during
    // the first has not been credited.
    q.QueueWorkResult(eWorkEating);
    q.QueueWork(2 + Random(2));
    q.QueueStopSounds();
    q.QueuePosture(1, 5);
    v.BeginActions();
}

// --- The fire ---

void GatheringDryGrass(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayGatheringKindling);
    // No walk comes first: the grass is gathered where the villager stands, which is where it was
    // dropped on the hotspot.
    Sound(v, eSound_TearingBranches);
    q.QueueBend(3);
    q.QueueStopSounds();
    q.QueueWork(2);
    Sound(v, eSound_TearingBranches);
    q.QueueBend(3);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemDryGrass);
    WalkToZone(v, eSpotFirePit);
    Sound(v, eSound_DirtCrunch2);
    q.QueueBend(3);
    q.QueuePutItemBack();
    q.QueueStopSounds();
    v.BeginActions();
}

void GatheringFirewood(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayGatheringFirewood);
    // Two visits to the wood, bending for 2 and then for 4; the firewood is picked up once, after
    // both.
    for (int32_t seconds : {2, 4}) {
        WalkToZone(v, eSpotDryWood);
        Sound(v, eSound_DirtCrunch2);
        q.QueueBend(seconds);
        q.QueueStopSounds();
    }
    q.QueueTakeItem(eItemFirewood);
    WalkToZone(v, eSpotFirePit);
    Sound(v, eSound_DirtCrunch2);
    q.QueueBend(3);
    q.QueueStopSounds();
    q.QueuePutItemBack();
    v.BeginActions();
}

// Wood, kindling and weather are not looked at here; the fire pit hotspot does that before it
// starts this script. The puzzle action comes last, so a plan cut short lights nothing.
void StartingFire(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayStartingFire);
    WalkToZone(v, eSpotFirePit);
    q.QueueBend(3);
    q.QueueWork(1);
    q.QueueBend(6);
    q.QueuePuzzleAction(ePuzzleFireStarted, -1);
    v.BeginActions();
}

// --- Cooking and herbs ---

void Cooking(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayDoAlchemy);
    for (int32_t slot = 0; slot < kIngredientSlots; ++slot) {
        WalkToZone(v, eSpotIngredientTable, kHurry);
        // All three ingredients are read while planning, so a slot that changes during the cooking
        // doesn't alter what is carried. The cooking table hotspot starts this only when every
        // ingredient is there.
        q.QueueTakeItem(Services().GetIngredient(slot));
        WalkToZone(v, eSpotCookingPot, kHurry);
        Sound(v, eSound_Cooking);
        q.QueueWork(2);
        q.QueuePutItemBack();
        Sound(v, eSound_Cooking);
        q.QueueWork(2);
        q.QueueStopSounds();
        q.QueueWork(2);
    }
    q.QueueWork(3);
    v.BeginActions();
}

void GatheringHerbs(CVillager& v, const BehaviorArgument* argument) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayGatherHerbs);
    Sound(v, eSound_TearingBranches);
    q.QueueWork(3 + Random(2));
    q.QueueStopSounds();
    const int32_t herb = Arg(argument);
    // Anything outside the item range becomes empty hands instead of an invalid item id. A missing
    // argument arrives as 0 and passes this check as item 0.
    q.QueueTakeItem(herb >= 0 && herb < eItemCount ? herb : kHeldNothing);
    v.BeginActions();
}

// --- Huts ---

void HammerSound(CVillager& v) {
    Sound(v, Chance(50) ? eSound_Hammerwoodloop : eSound_Masonry);
}

bool IsBuilding(int32_t index) {
    return index >= 0 && index < kBuildingCount;
}

// Hammers twice at the site, fetches firewood, then hammers again and advances the building's
// puzzle. An index outside 0 to 6 returns before anything is changed.
void BuildingHut(CVillager& v, const BehaviorArgument* argument) {
    const int32_t building = Arg(argument);
    if (!IsBuilding(building)) return;
    CActionQueue& q = Q(v);
    const int32_t zone = Services().GetBuildingWorkZone(building);
    v.SetCaptionById(eSayBuildingHut);
    // The first stretch lasts 2 to 4, the second 4 to 6.
    for (int32_t base : {2, 4}) {
        WalkToZone(v, zone);
        HammerSound(v);
        q.QueueWork(base + Random(3));
    }
    q.QueueStopSounds();
    // The draw happens only for a villager who dislikes wood, because && stops early; four in ten
    // of those give up.
    if (v.Dislikes(kTopicWood) && R() < 40) {
        // The job is dropped as well as the plan, since a villager who kept it would be sent back
        // to build. Clearing the queue removes the hammering planned above, so the running doesn't
        // wait behind it.
        v.physiology.SetAssignedJob(eJobNone);
        v.ClearActions();
        RunAwayWithCaption(v, eSayRunningAway);
        return;
    }
    WalkToZone(v, eSpotDryWood);
    Sound(v, eSound_DirtCrunch2);
    q.QueueBend(5);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemFirewood);
    WalkToZone(v, zone);
    Sound(v, eSound_DirtCrunch2);
    q.QueuePosture(1, 1);
    q.QueueStopSounds();
    q.QueuePutItemBack();
    q.QueueSkillTraining(eSkillBuilding);
    WalkToZone(v, zone);
    HammerSound(v);
    q.QueueWork(4 + Random(3));
    q.QueueStopSounds();
    // Comes after the wood has been delivered, so a villager who gave up above never gets to it.
    // The hammering that follows adds no further progress.
    q.QueuePuzzleAction(Services().GetBuildingPuzzleId(building), -1);
    Sound(v, eSound_Hammerwoodloop);
    q.QueueWork(5 + Random(3));
    q.QueueStopSounds();
    v.BeginActions();
}

// Behaviour 47's plan without its start.
void QueueFixingHut(CVillager& v, int32_t zone) {
    // Appends steps only; ExaminingHut and FixingHut call BeginActions themselves. Repairs train
    // building but queue no puzzle action, as the hut is already up.
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayFixingHut);
    WalkToZone(v, zone);
    q.QueueWork(2);
    q.QueuePosture(1, 1);
    q.QueueTakeItem(eItemFirewood);
    q.QueuePosture(1, 0);
    q.QueuePutItemBack();
    Sound(v, eSound_Hammerwoodloop);
    q.QueuePosture(2, 1);
    q.QueueWork(2);
    WalkToZone(v, zone);
    q.QueuePosture(2, 1);
    q.QueueTakeItem(eItemFirewood);
    q.QueuePosture(1, 0);
    q.QueueWork(2);
    q.QueuePutItemBack();
    q.QueuePosture(1, 1);
    Sound(v, eSound_Hammerwoodloop);
    q.QueueWork(3);
    q.QueueSkillTraining(eSkillBuilding);
}

void ExaminingHut(CVillager& v, const BehaviorArgument* argument) {
    const int32_t building = Arg(argument);
    if (!IsBuilding(building)) return;
    CActionQueue& q = Q(v);
    const int32_t zone = Services().GetBuildingWorkZone(building);
    v.SetCaptionById(eSayExaminingHut);
    for (int32_t turn = 0; turn < 2; ++turn) {
        WalkToZone(v, zone);
        // Two turns of four postures of 2 each, 16 in all, before the verdict.
        for (int32_t posture : {1, 0, 1, 0})
            q.QueuePosture(2, posture);
    }
    // R gives 0 to 99, so 70 to 99 means nothing needs repair: 30 in 100. Otherwise the repair
    // steps are appended to the same plan.
    if (R() > 69)
        q.QueueMessage(eSayNoRepairNeeded);
    else
        QueueFixingHut(v, zone);
    v.BeginActions();
}

void FixingHut(CVillager& v, const BehaviorArgument* argument) {
    const int32_t building = Arg(argument);
    if (!IsBuilding(building)) return;
    QueueFixingHut(v, Services().GetBuildingWorkZone(building));
    v.BeginActions();
}

// --- Laundry ---

// The washing itself: the laundry laid down, worked, scrubbed.
void QueueScrubbing(CVillager& v) {
    CActionQueue& q = Q(v);
    // Expects the laundry in hand and leaves it on the ground, so the caller has to take it again
    // before walking on.
    q.QueuePutItemBack();
    q.QueueWork(1);
    q.QueueBend(4 + Random(6));
    q.QueueScrub(4 + Random(6));
    q.QueueBend(4 + Random(6));
}

void WashingLaundry(CVillager& v, const BehaviorArgument*) {
    // Without the first hut there is no laundry: the call returns with caption and queue
    // untouched.
    if (!Complete(ePuzzleHut1)) return;
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayDoingLaundry);
    WalkToZone(v, eSpotLaundry);
    q.QueueBend(2);
    q.QueueTakeItem(eItemLaundry);
    // Decided once while planning, by the same test the hotspots use for diving: the stream
    // restored and water class 2 or more.
    const bool washable = Services().GetPondWaterClass() > 1 && Complete(ePuzzleStreamRestored);
    if (washable) {
        // Either washing place has two spots, and the laundry is scrubbed at both; the second
        // scrubbing is shared below.
        if (Chance(50)) {
            WalkNear(v, 434, 46, 1446, 18, kWalk);
            q.QueueBend(1);
            QueueScrubbing(v);
            q.QueueTakeItem(eItemLaundry);
            WalkNear(v, 404, 34, 1474, 22, kWalk);
            q.QueueBend(2);
        } else {
            WalkNear(v, 257, 34, 1563, 22, kWalk);
            q.QueueBend(1);
            QueueScrubbing(v);
            q.QueueTakeItem(eItemLaundry);
            WalkNear(v, 170, 46, 1586, 18, kWalk);
            q.QueueBend(1);
        }
        QueueScrubbing(v);
        q.QueueTakeItem(eItemLaundry);
        q.QueueCaptionId(eSayDryingLaundry);
        // A patch of only 3 by 3, x 1080 to 1082 and y 1001 to 1003, so the laundry ends up in
        // nearly the same place each time.
        WalkNear(v, 1080, 3, 1001, 3, kWalk);
        q.QueueBend(2);
    } else {
        // Without water the villager still walks to one of the two first washing spots, shakes its
        // head there and carries the laundry back.
        if (Chance(50))
            WalkNear(v, 434, 46, 1446, 18, kWalk);
        else
            WalkNear(v, 257, 34, 1563, 22, kWalk);
        q.QueueBend(3);
        q.QueueCaptionId(eString_CantWashLaundry);
        const int32_t seconds = 2 + Random(2);
        q.QueueShakeHead(seconds, Chance(50) ? 0 : 2);
        WalkToZone(v, eSpotLaundry);
    }
    // Serves both outcomes: washed laundry is laid down at the drying place, unwashed laundry
    // where it was picked up.
    q.QueuePutItemBack();
    v.BeginActions();
}

// --- Frogs ---

void RescuingFrogs(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayRescuingFrogs);
    WalkToZone(v, eSpotRainPuddle);
    q.QueueBend(5);
    q.QueueTakeItem(kItemFrog);
    q.QueueRefreshPuzzle(ePuzzleFrogRescue);
    WalkNear(v, 1029, 154, 605, 32, kWalk);
    q.QueueBend(6);
    q.QueuePutItemBack();
    // Comes after the frog has been put down, so a rescue broken off on the way doesn't count. The
    // hotspot has already checked the wetness and the pond.
    q.QueuePuzzleAction(ePuzzleFrogRescue, -1);
    v.BeginActions();
}

// --- Stories ---

void TellingStory(CVillager& v, const BehaviorArgument*) {
    // A villager who dislikes children goes on only when the draw is 0, one time in 70.
    if (v.Dislikes(kTopicChildren) && Random(70) != 0) {
        v.ClearActions(); // the caption goes with the queue
        return;
    }
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayTellStory);
    WalkToZone(v, eSpotStoryTeller, kHurry);
    q.QueuePosture(3, 2);
    q.QueuePosture(3, 14);
    // Queued three times across the story, so a teller interrupted halfway keeps the training
    // reached so far.
    q.QueueSkillTraining(eSkillParenting);
    q.QueueWork(3 + Random(8));
    for (int32_t posture : {12, 11, 14, 11})
        q.QueuePosture(1 + Random(3), posture);
    q.QueueSkillTraining(eSkillParenting);
    WalkToZone(v, eSpotStoryTeller);
    q.QueueWork(3 + Random(8));
    q.QueuePosture(3 + Random(5), 0);
    q.QueueSkillTraining(eSkillParenting);
    v.BeginActions();
}

void ListeningToStory(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayListenStory);
    WalkToZone(v, eSpotStoryListeners, kRun);
    // Ten turns with a listening result after each: a full plan pays ten, a shorter stay fewer.
    for (int32_t turn = 0; turn < 10; ++turn) {
        switch (Random(5)) {
        case 0:
            q.QueuePostureEx(8 + Random(10), 0, 0, -1);
            break;
        case 1:
            q.QueueJump(-1);
            q.QueueJump(-1);
            q.QueuePostureEx(5 + Random(5), 0, 0, -1);
            break;
        case 2:
            q.QueuePosture(5 + Random(5), 10);
            break;
        case 3:
            q.QueuePosture(2 + Random(3), 2);
            break;
        default:
            q.QueuePosture(5 + Random(5), 15);
            break;
        }
        q.QueueWorkResult(eWorkListening);
    }
    v.BeginActions();
}

// --- Exercise ---

void QueueFinish(CActionQueue& q) {
    q.QueueTwirlCW(1);
    q.QueueJump(15);
    q.QueueJump(15);
    q.QueueCheer(3);
}

void DoingExercise(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = Q(v);
    v.SetCaptionById(eSayDoingExercise);
    // Drawn before the choice of exercise although only the rock carrying uses it; moving it into
    // that branch would shift every later draw on the circuit.
    const int32_t extraLaps = Random(5);
    if (Chance(50)) {
        // The circuit round the island.
        static const int32_t kStations[7][4] = {
            {1530, 46, 1084, 34}, {1582, 44, 1391, 58}, {1593, 26, 1542, 24}, {1247, 54, 1586, 12},
            {1048, 54, 1813, 52}, {540, 78, 1777, 36},  {398, 60, 1476, 36},
        };
        for (const auto& s : kStations) {
            WalkNear(v, s[0], s[1], s[2], s[3], kRun);
            q.QueuePushups(3);
        }
        QueueFinish(q);
    } else {
        // Carrying a rock back and forth.
        WalkToZone(v, eSpotBlackenedRocks, kRun);
        q.QueueBend(1);
        q.QueueTakeItem(eItemRock);
        // Three to seven laps of two walks each. The walk after the loop returns to the first
        // place, so with extraLaps 2 there are eleven walks before the rock is put down.
        for (int32_t lap = 0; lap < extraLaps + 3; ++lap) {
            WalkNear(v, 1203, 82, 1009, 34, kWalk);
            WalkNear(v, 1355, 56, 563, 34, kWalk);
        }
        WalkNear(v, 1203, 82, 1009, 34, kWalk);
        q.QueueBend(1);
        q.QueuePutItemBack();
        WalkToZone(v, eSpotRuinedPiers, kRun);
        q.QueuePushups(3);
        QueueFinish(q);
    }
    q.QueueSkillTraining(eSkillBuilding);
    v.BeginActions();
}

} // namespace

void RegisterWorkScripts(CBehaviorTable& table) {
    static const BehaviorRow kPlain[] = {
        {eBehaviorResearching, Researching},
        {eBehaviorGatheringDryGrass, GatheringDryGrass},
        {eBehaviorGatheringFirewood, GatheringFirewood},
        {eBehaviorStartingFire, StartingFire},
        {eBehaviorWashingLaundry, WashingLaundry},
        {eBehaviorEating, Eating},
        {eBehaviorTellingStory, TellingStory},
        {eBehaviorListeningToStory, ListeningToStory},
        {eBehaviorCooking, Cooking},
        {eBehaviorDoingExercise, DoingExercise},
        {eBehaviorStudyingMedicine, StudyingMedicine},
        {eBehaviorHarvestingBlackberries, HarvestingBlackberries},
        {eBehaviorRescuingFrogs, RescuingFrogs},
        {eBehaviorHarvestingBlackberriesWithTool, HarvestingBlackberriesWithTool},
    };
    // These four read their argument through Arg and so go through the second registration call;
    // the handlers in the plain list ignore theirs.
    static const BehaviorRow kWithArgument[] = {
        {eBehaviorBuildingHut, BuildingHut},
        {eBehaviorExaminingHut, ExaminingHut},
        {eBehaviorFixingHut, FixingHut},
        {eBehaviorGatheringHerbs, GatheringHerbs},
    };
    table.RegisterBehaviors(kPlain);
    table.RegisterBehaviorsWithArgument(kWithArgument);
}
