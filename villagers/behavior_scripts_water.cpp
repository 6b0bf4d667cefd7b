// The water and weather scripts: diving and swimming in the pond, the creek and the stream,
// bathing, and the rain: drinking it, dancing for it, sheltering and cleaning up after it.
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/work_result_ids.h"
#include "villagers/animations.h"
#include "villagers/behavior_script_steps.h"
#include "villagers/behavior_scripts.h"

namespace {

using namespace scriptsteps;

// Work result counted for the swimmers' trophy.
// Items the rain's cleaners carry off.
constexpr int32_t kItemRainDebris = 43;
// Buildings by index, as the hut stages know them.
constexpr int32_t kBuildingHut1 = 0;
// Index handed to GetHutStage; it has to agree with the building numbering used elsewhere, such as
// the 4 that the hotspots pass when a villager starts work on this hut.
constexpr int32_t kBuildingLoveShack = 4;
constexpr int32_t kBuildingNursery = 5;

// Only appends steps, so the caller must call BeginActions afterwards, as Dive and GoingSwimming
// do. The swim result is queued ahead of the swim, so it is reached as soon as the walk is done,
// before the 15 to 24 seconds in the water.
void Swim(CVillager& v) {
    CActionQueue& q = v.actions;
    q.QueueWalkTo(615, 804, kWalk, false);
    q.QueueWorkResult(eWorkSwim);
    // Length and stroke are drawn in separate statements because C++ leaves the evaluation order
    // of call arguments open; this keeps the order of the draws fixed.
    const int32_t seconds = 15 + Random(10);
    const bool onBack = Chance(10);
    q.QueueSwim(seconds, onBack);
}

// The jump needs the villager at the zone, so the walk is queued first; Swim then adds its own
// walk and the swim. dropBase is the smallest drop and up to 19 is added: 170 gives 170 to 189, 40
// gives 40 to 59.
void Dive(CVillager& v, int32_t zone, int32_t facing, int32_t dropBase) {
    v.SetCaptionById(eEnjoyingBath);
    WalkToZone(v, zone);
    static const int32_t kDives[3] = {eAnimDive, eAnimRevel, eAnimShakeHead};
    const int32_t animation = kDives[Random(3)];
    const int32_t drop = dropBase + Random(20);
    v.actions.QueueJumpArc(animation, 30, facing, drop);
    Swim(v);
    v.BeginActions();
}

void DivingIntoPond(CVillager& v, const BehaviorArgument*) {
    Dive(v, eSpotPondDive1, 2, 170);
}

void DivingIntoPond2(CVillager& v, const BehaviorArgument*) {
    Dive(v, eSpotPondDive2, 1, 40);
}

// The same swim as after a dive, without the zone walk and the jump.
void GoingSwimming(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSaySwimming);
    Swim(v);
    v.BeginActions();
}

void CoolingFeet(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayCoolFeet);
    // Visited in this order, not picked at random; the third stop after the loop has no splashes
    // and ends in a posture of 2 to 8.
    static const Box kSpots[2] = {{742, 24, 1243, 14}, {724, 38, 1245, 26}};
    for (const Box& spot : kSpots) {
        WalkNear(v, spot);
        Sound(v, eSound_Splash1);
        q.QueueStopSounds();
        q.QueuePosture(1, 0);
        Sound(v, eSound_Splash1);
        q.QueueBend(3);
        q.QueueStopSounds();
        Sound(v, eSound_Splash1);
        q.QueuePosture(1, 0);
        q.QueueStopSounds();
    }
    WalkNear(v, 843, 38, 1234, 26);
    q.QueueBend(1);
    q.QueuePosture(2 + Random(7), 2);
    v.BeginActions();
}

void GettingDrink(CVillager& v, const BehaviorArgument*) {
    // Checked before the caption is set or a step queued, so without enough water the call changes
    // nothing. Water class 1 is too low here, though DrinkingFromStream accepts it.
    if (!Complete(ePuzzleStreamRestored) || Services().GetPondWaterClass() <= 1) return;
    CActionQueue& q = v.actions;
    v.SetCaptionById(eGettingDrink);
    if (Random(100) >= 50)
        WalkNear(v, 931, 22, 1043, 18);
    else
        WalkNear(v, 778, 24, 1271, 14);
    q.QueueBend(2);
    // The sound is started before the posture and stopped after it, so that it covers the
    // drinking.
    Sound(v, eSound_Drinking, 0.5f);
    q.QueuePosture(1 + Random(2), 1);
    q.QueuePutItemBack();
    q.QueueStopSounds();
    v.BeginActions();
}

void DrinkingFromStream(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_DrinkingFromStream);
    // There is a plan either way: a restored stream with water class 1 or more leads to the first
    // point, anything else to the second.
    if (Complete(ePuzzleStreamRestored) && Services().GetPondWaterClass() > 0)
        q.QueueWalkIntoRectAt(491, 1386, 16, 16, kRun, false);
    else
        q.QueueWalkIntoRectAt(1630, 424, 16, 16, kRun, false);
    q.QueueBend(2);
    Sound(v, eSound_Drinking);
    q.QueueBend(6);
    q.QueueStopSounds();
    v.BeginActions();
}

void EnjoyingPond(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eEnjoyingBath);
    struct Spot {
        Box box;
        bool bend;
        int32_t kind;
    };
    // Each row ties a place to whether the villager bends first and to the posture held there, so
    // the three are drawn together with one Random(6).
    static const Spot kSpots[6] = {
        {{394, 18, 764, 22}, false, 9}, {{410, 16, 769, 16}, true, 9},
        {{425, 16, 778, 16}, false, 2}, {{437, 16, 786, 16}, false, 2},
        {{412, 16, 793, 16}, false, 2}, {{400, 12, 782, 12}, true, 9},
    };
    const Spot& spot = kSpots[Random(6)];
    WalkNear(v, spot.box);
    if (spot.bend) q.QueueBend(1);
    q.QueuePosture(10 + Random(30), spot.kind);
    v.BeginActions();
}

// Draws the direction first, then a length of 1 or 2. It queues a single step and leaves
// BeginActions to DrinkingRain.
void RainTwirl(CVillager& v) {
    CActionQueue& q = v.actions;
    if (Random(100) < 50)
        q.QueueTwirlCCW(1 + Random(2));
    else
        q.QueueTwirlCW(1 + Random(2));
}

void DrinkingRain(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayDrinkingRain);
    const int32_t n = Random(2);
    if (Random(100) < 50)
        WalkNear(v, 1158, 118, 1047, 78);
    else
        WalkNear(v, 932, 64, 1131, 50);
    WalkNear(v, 1118, 274, 1024, 90);
    // The bound is inclusive: n is 0 or 1, so there are one or two rounds and never none.
    for (int32_t i = 0; i <= n; ++i) {
        RainTwirl(v);
        q.QueueRevel(1 + Random(4));
        q.QueuePostureHead(1 + Random(2), 14, 7);
        if (Chance(50)) {
            q.QueueCheer(1 + Random(4));
            q.QueuePostureHead(1 + Random(5), 0, 7);
            RainTwirl(v);
            q.QueueRevel(1 + Random(4));
        }
    }
    q.QueueCheer(4 + Random(2));
    v.BeginActions();
}

void RainDancing(CVillager& v, const BehaviorArgument*) {
    // A villager who dislikes dancing gets its queue cleared and no new plan; the caption is set
    // only past this point.
    if (v.Dislikes(kTopicDancing)) {
        v.ClearActions();
        return;
    }
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayRainDancing);
    WalkNear(v, 1576, 58, 516, 30);
    q.QueueCheer(2);
    q.QueueAnimation(6, eAnimDisco, false, 0.0f);
    q.QueueDoTheMonkey(4);
    q.QueueDance(10);
    q.QueueCheer(2);
    v.BeginActions();
}

void GettingOutOfRain(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayGetOutOfRain);
    for (int32_t i = 0; i < 2; ++i) {
        q.QueueWalkIntoRectAt(983, 534, 200, 80, kHurry, false);
        q.QueuePostureHead(10 + Random(10), 16, 7);
    }
    v.BeginActions();
}

// The comparison is strict: stages 0 and 1 give the second choice, stage 2 and up the first.
int32_t StageAbove1(int32_t building, int32_t built, int32_t otherwise) {
    return Services().GetHutStage(building) > 1 ? built : otherwise;
}

void CleaningUpAfterRain(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayCleaningUpMud);
    // The three places are drawn independently, so one plan may clean the same place twice.
    for (int32_t i = 0; i < 3; ++i) {
        int32_t zone = eSpotIngredientTable;
        switch (Random(6)) {
        case 0:
            zone = eSpotIngredientTable;
            break;
        case 1:
            zone = eSpotFoodBin;
            break;
        case 2:
            zone = eSpotResearchTable;
            break;
        case 3:
            zone = StageAbove1(kBuildingHut1, kSpotHut1Yard, eSpotLaundry);
            break;
        case 4:
            zone = StageAbove1(kBuildingNursery, eSpotSoapSupply, eSpotNursery);
            break;
        default:
            zone = StageAbove1(kBuildingLoveShack, eSpotResearchEquipment, kSpotDoorways);
            break;
        }
        WalkToZone(v, zone);
        q.QueueBend(1);
        Sound(v, eSound_Sweeping);
        q.QueueAnimation(5 + Random(4), eAnimScrub, false, 0.0f);
        q.QueueStopSounds();
        q.QueueBend(1);
        // Every round ends with something picked up, debris or water at even odds. The only
        // put-back comes after the last walk, at the fire pit or the refuse heap.
        q.QueueTakeItem(Random(100) >= 50 ? kItemRainDebris : eItemWater);
    }
    // The fire is looked at while planning, not on arrival, so a fire that dies in the meantime
    // doesn't change the destination.
    WalkToZone(v, Services().IsFireBurning() ? eSpotFirePit : eSpotRefuseHeap);
    Sound(v, eSound_TearingBranches);
    q.QueueBend(1);
    q.QueueStopSounds();
    q.QueuePutItemBack();
    v.BeginActions();
}

} // namespace

// The handlers are local to this file, so a new script is reachable only once it has a row here.
// All of them ignore their argument, which is why there is a single plain list.
void RegisterWaterScripts(CBehaviorTable& table) {
    static const BehaviorRow kPlain[] = {
        {eBehaviorDivingIntoPond, DivingIntoPond},
        {eBehaviorDivingIntoPond2, DivingIntoPond2},
        {eBehaviorGoingSwimming, GoingSwimming},
        {eBehaviorCoolingFeet, CoolingFeet},
        {eBehaviorGettingDrink, GettingDrink},
        {eBehaviorDrinkingFromStream, DrinkingFromStream},
        {eBehaviorEnjoyingPond, EnjoyingPond},
        {eBehaviorDrinkingRain, DrinkingRain},
        {eBehaviorRainDancing, RainDancing},
        {eBehaviorGettingOutOfRain, GettingOutOfRain},
        {eBehaviorCleaningUpAfterRain, CleaningUpAfterRain},
    };
    table.RegisterBehaviors(kPlain);
}
