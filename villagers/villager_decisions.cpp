// What a villager left alone decides: the idle choice with its sub-decisions, the skill to work
// at, the job the player assigned, and what finished work yields. Every r below is a fresh
// Random(100), drawn in the order the rules read; a test mixed with a draw stops as soon as its
// answer is known, so a draw after a failed test is never taken.
#include "villagers/villager_decisions.h"

#include <algorithm>

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "ids/work_result_ids.h"
#include "villagers/behavior_registry.h"
#include "villagers/memorials.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/effects.h"
#include "world/island_world.h"
#include "world/weather.h"

namespace {

// The like topics the decisions look at.
constexpr int32_t kTopicResting = 2;
constexpr int32_t kTopicLaundry = 3;
constexpr int32_t kTopicMedicine = 4;
constexpr int32_t kTopicFlowers = 7;
constexpr int32_t kTopicHerbs = 11;
constexpr int32_t kTopicBerries = 12;
constexpr int32_t kTopicRocks = 15;
constexpr int32_t kTopicOcean = 17;
constexpr int32_t kTopicPlaying = 18;
constexpr int32_t kTopicSand = 28;
constexpr int32_t kTopicWood = 30;
constexpr int32_t kTopicFish = 33;
constexpr int32_t kTopicFruit = 34;
constexpr int32_t kTopicSwimming = 37;
constexpr int32_t kTopicDancing = 40;
constexpr int32_t kTopicWork = 43;
constexpr int32_t kTopicLifting = 44;
constexpr int32_t kTopicTalking = 56;
constexpr int32_t kTopicPlants = 65;
constexpr int32_t kTopicRain = 66;

constexpr int32_t kFoodLow = 250;
constexpr int32_t kFoodPlentiful = 7999;

// The buildings of the building behaviour.
constexpr int32_t kBuildingHut1 = 0;
// These indices travel as the building behaviour's argument. Huts 1 to 3 must keep 0 to 2, because
// DoBuilding picks one of them to examine with Random(3).
constexpr int32_t kBuildingHut2 = 1;
constexpr int32_t kBuildingHut3 = 2;
constexpr int32_t kBuildingClothingHut = 3;
constexpr int32_t kBuildingLoveShack = 4;
constexpr int32_t kBuildingNurseryHut = 5;
constexpr int32_t kBuildingHospital = 6;

// Draws run from 0 to 99, so "R() < 20" passes 20 times in 100, while "R() <= 15" passes 16 times
// and "R() > 15" passes 84 times.
int R() {
    return Random(100);
}

CVillagerActionServices& Services() {
    return GetVillagerActionServices();
}

bool Complete(int32_t puzzle) {
    return GetProgressionServices().IsPuzzleComplete(puzzle);
}

bool Raining() {
    const int type = GetWeather().GetType();
    return type == 2 || type == 3;
}

// The constant true lets a caller write "return Start(...)" or "test && Start(...)". In the
// sub-decisions true means the matter is settled, false that the next rule may try.
bool Start(CVillager& v, int32_t behavior) {
    v.StartBehavior(behavior, nullptr);
    return true;
}

// The argument is a local of this call, so the pointer handed over is valid only until
// StartBehavior returns. Only value[0] is filled in here.
bool StartWith(CVillager& v, int32_t behavior, int32_t value) {
    BehaviorArgument argument;
    argument.value[0] = value;
    v.StartBehavior(behavior, &argument);
    return true;
}

bool RunAway(CVillager& v) {
    return StartWith(v, eBehaviorRunningAway, eSayRunningAway);
}

// Work the villager would rather not do: it runs off and gives up the job.
bool RunFromWork(CVillager& v) {
    // The job goes first. If it stayed assigned, a later idle choice would send the villager
    // straight back through DoAssignedJob to the work it just ran from.
    v.physiology.SetAssignedJob(eJobNone);
    return RunAway(v);
}

bool Offline() {
    return GetGameState()->replayingOfflineWork != 0;
}

// A reference into the saved game state, so HarvestBerries can write the new count through it as
// well as read it.
int32_t& Berries() {
    return GetGameState()->payload.berries;
}

bool AnyIn(int32_t behavior) {
    return GetVillagerManager().AnyInBehavior(behavior);
}

int32_t BestSkillValue(const CVillager& v) {
    int32_t best = 0;
    for (int32_t s = 0; s < kSkillCount; ++s)
        best = std::max(best, v.skills.GetSkill(s));
    return best;
}

int32_t SkillSum(const CVillager& v) {
    int32_t sum = 0;
    for (int32_t s = 0; s < kSkillCount; ++s)
        sum += v.skills.GetSkill(s);
    return sum;
}

// --- The sub-decisions ---

bool ChooseSickActivity(CVillager& v) {
    // Two times in three the villager just feels unwell. The remaining third goes to eating, but
    // only while the tribe has food, so an empty store makes every sick choice the same.
    if (Random(3) < 2) return Start(v, eBehaviorNotFeelingWell);
    return Start(v, GetFood().food > 0 ? eBehaviorEating : eBehaviorNotFeelingWell);
}

// Rain overrides everything else and is certain to start one of two behaviours. In dry weather a
// fifth of the calls do nothing. A pick whose condition fails also ends the decision without a
// second pick.
bool ChooseMotherActivity(CVillager& v) {
    if (Raining()) {
        if (v.Likes(kTopicRain)) return Start(v, eBehaviorDrinkingRain);
        return Start(v, eBehaviorGettingOutOfRain);
    }
    if (R() >= 80) return true;
    switch (Random(9)) {
    case 0:
        return Start(v, eBehaviorChangingBaby);
    case 1:
        // Washing the baby asks for a higher water class than PondUsable does: class 1 is enough
        // to cool feet or drink, but not for this.
        if (Services().GetPondWaterClass() > 1 && Complete(ePuzzleStreamRestored))
            Start(v, eBehaviorWashingBaby);
        return true;
    case 2:
        if (Complete(ePuzzleFruitwellsRestored)) Start(v, eBehaviorShowingBabyCookingArea);
        return true;
    case 3:
        if (Berries() > 15) Start(v, eBehaviorShowingBabyBlackberries);
        return true;
    case 4:
        return Start(v, eBehaviorShowingBabyTree);
    case 5:
        return Start(v, eBehaviorShowingBabyFishStatue);
    case 6:
        if (GetGameState()->IsLowTide()) Start(v, eBehaviorShowingBabyTidePool);
        return true;
    case 7:
        return Start(v, eBehaviorShowingBabyBeach);
    default:
        return Start(v, eBehaviorShowingBabyWindFlutes);
    }
}

// Answers true even when nothing was started. In the idle choice, taking this path therefore ends
// the decision, even if the picked sight is no longer of interest.
bool ChooseCuriosity(CVillager& v) {
    if (R() < 75 && AnyIn(eBehaviorMeditating)) return Start(v, eBehaviorCuriousAboutPipes);
    CVillagerActionServices& s = Services();
    int32_t behavior = -1;
    // Seventeen picks: 10 and 11 both lead to the carvings, giving them two chances, and 14 to 16
    // are the three kinds of herbs in the default branch. Most other sights drop out once their
    // puzzle is complete.
    const int pick = Random(17);
    switch (pick) {
    case 0:
        if (Complete(ePuzzleStreamRestored) && !Complete(ePuzzleButterfliesRestored))
            behavior = eBehaviorCuriousAboutStalks;
        break;
    case 1:
        if (!Complete(ePuzzleFruitwellsRestored)) behavior = eBehaviorCuriousAboutPit;
        break;
    case 2:
        if (!Complete(ePuzzleBranchPruned)) behavior = eBehaviorCuriousAboutSickBranch;
        break;
    case 3:
        if (!Complete(ePuzzleFrogRescue) && s.GetWetness() > 50)
            behavior = eBehaviorCuriousAboutPuddle;
        break;
    case 4:
        if (!Complete(ePuzzleFishingRepaired)) behavior = eBehaviorCuriousAboutRuinedPiers;
        break;
    case 5:
        if (Complete(ePuzzleStreamRestored) && !Complete(ePuzzleMossyRocks))
            behavior = eBehaviorCuriousAboutMossyRocks;
        break;
    case 6:
        if (!Complete(ePuzzlePurifyTree)) behavior = eBehaviorCuriousAboutHoleInTree;
        break;
    case 7:
        if (!Complete(ePuzzleStreamRestored)) behavior = eBehaviorCuriousAboutHoleInGround;
        break;
    case 8:
        // The fire sights need the fire to be out and the material in question to be still
        // lacking, so a laid or burning fire draws no curiosity about grass or wood.
        if (!s.IsFireBurning() && !s.FireHasKindling()) behavior = eBehaviorCuriousAboutDriedGrass;
        break;
    case 9:
        if (!s.IsFireBurning() && !s.FireHasFirewood()) behavior = eBehaviorCuriousAboutDryWood;
        break;
    case 10:
    case 11:
        behavior = eBehaviorCuriousAboutCarvings;
        break;
    case 12:
        behavior = eBehaviorCuriousAboutPipes;
        break;
    case 13:
        behavior = eBehaviorCuriousAboutFishStatue;
        break;
    default:
        if (!v.Dislikes(kTopicHerbs) && !v.Dislikes(kTopicFlowers))
            behavior = eBehaviorCuriousAboutHerbs1 + (pick - 14);
        break;
    }
    // The value -1 stands for a sight whose condition failed; behaviour ids used here must
    // therefore not be negative.
    if (behavior >= 0) Start(v, behavior);
    return true;
}

// Tests run from the most pressing to the general: someone meditating, a class at the nursery,
// rain, a love of playing, and last the table of fifteen. The idle choice ignores the answer, so
// false simply leaves the child as it is.
bool ChooseChildPlay(CVillager& v) {
    if (R() <= 15) return false;
    if (R() < 75 && AnyIn(eBehaviorMeditating)) return Start(v, eBehaviorCuriousAboutPipes);
    if (AnyIn(eBehaviorTeachingAtNursery) && R() <= 70) return Start(v, eBehaviorGoingToNursery);
    if (Raining() && v.Likes(kTopicRain)) return Start(v, eBehaviorDrinkingRain);
    if (Raining() && v.Dislikes(kTopicRain)) return Start(v, eBehaviorGettingOutOfRain);
    // Children who like or dislike rain were already sent elsewhere while it rains, so puddles are
    // left to those with no feeling about it. The draw comes before the second rain test and is
    // used up even in dry weather if the ground is wet.
    if (Services().GetWetness() >= 50 && R() < 75 && Raining())
        return Start(v, eBehaviorPlayingInPuddles);
    // A child who likes playing uses this table alone and does not reach the larger one below.
    // Each of its branches returns, including the joke that cannot be played before the love shack
    // is complete.
    if (v.Likes(kTopicPlaying)) {
        switch (Random(6)) {
        case 0:
            return Start(v, eBehaviorDancing);
        case 1:
            return Start(v, eBehaviorPlayingInDirt);
        case 2:
            return RunAway(v);
        case 3:
            return Start(v, eBehaviorJumpy);
        case 4:
            return Start(v, eBehaviorMakingSandcastles);
        default:
            if (Complete(ePuzzleLoveShack)) Start(v, eBehaviorPlayingJoke);
            return true;
        }
    }
    switch (Random(15)) {
    case 0:
        return Start(v, eBehaviorLookingForMushrooms);
    case 1: {
        // The length, 5 to 19, is drawn in its own statement. C++ leaves the order in which
        // arguments are evaluated open, so two draws inside one call could come out swapped and
        // change the result for the same random sequence.
        const int32_t seconds = 5 + Random(15);
        v.actions.QueuePosture(seconds, Random(3));
        // No behaviour is started on this path, so the posture queued by hand has to be set going
        // here.
        v.BeginActions();
        return true;
    }
    case 2:
    case 5:
        return ChooseCuriosity(v);
    case 3:
        return Start(v, eBehaviorNatureCalling);
    case 4:
        return Start(v, eBehaviorDancing);
    case 6:
        return Start(v, eBehaviorPlayingByBanyan);
    case 7:
        return true;
    case 8:
        return R() < 20 && Start(v, eBehaviorLonely);
    case 9:
        return !v.Dislikes(kTopicWork) && Start(v, eBehaviorWatchingPeopleWork);
    case 10:
        return !v.Dislikes(kTopicPlaying) && Start(v, eBehaviorPlayingInDirt);
    case 11:
        return !v.Dislikes(kTopicPlaying) && Start(v, eBehaviorMakingSandcastles);
    case 12:
        return Start(v, eBehaviorRunningAround);
    case 13:
        return !v.Dislikes(kTopicWork) && Start(v, eBehaviorWatchingDebris);
    default:
        return Start(v, eBehaviorLookingForParent);
    }
}

// A villager with a clear feeling about rain always reacts. Others react 20 times in 100, split
// evenly between drinking and shelter; the false answer otherwise lets the idle choice go on to
// work.
bool ChooseRainReaction(CVillager& v) {
    if (v.Likes(kTopicRain)) return Start(v, eBehaviorDrinkingRain);
    if (v.Dislikes(kTopicRain)) return Start(v, eBehaviorGettingOutOfRain);
    if (R() >= 20) return false;
    return Start(v, Random(2) == 0 ? eBehaviorDrinkingRain : eBehaviorGettingOutOfRain);
}

bool ChooseUnsure(CVillager& v) {
    return Start(v, eBehaviorUnsureWhatToDo);
}

// The pond can be used: the stream runs and some water reached it.
bool PondUsable() {
    return Complete(ePuzzleStreamRestored) && Services().GetPondWaterClass() > 0;
}

bool AfterRain() {
    return Services().GetWetness() > 5 && !Raining();
}

// False, 36 times in 100, lets the idle choice try curiosity and leisure. Once the table is
// reached the answer is true, even for a chore that is not possible now, so the villager then
// stays idle instead of trying something else.
bool ChooseChore(CVillager& v) {
    if (R() <= 35) return false;
    // The draw is taken only by villagers who like laundry, and the hut test only after a draw
    // below 50.
    if (v.Likes(kTopicLaundry) && R() < 50 && Complete(ePuzzleHut1))
        return Start(v, eBehaviorWashingLaundry);
    switch (Random(6)) {
    case 0:
        if (PondUsable()) Start(v, eBehaviorCoolingFeet);
        return true;
    case 1:
        if (AfterRain())
            Start(v, eBehaviorCleaningUpAfterRain);
        else if (!v.Dislikes(kTopicLaundry))
            Start(v, eBehaviorWashingLaundry);
        return true;
    case 2:
        if (PondUsable()) Start(v, eBehaviorGettingDrink);
        return true;
    case 3:
        if (AfterRain()) Start(v, eBehaviorCleaningUpAfterRain);
        return true;
    case 4:
        return true;
    default:
        return Start(v, eBehaviorEating);
    }
}

// Most picks that the villager dislikes still answer true and end the decision. Only the first
// swim answers false, which hands over to ChooseRemembrance.
bool ChooseLeisure(CVillager& v) {
    if (R() <= 30) return false;
    const int pick = Random(12);
    switch (pick) {
    case 0:
        if (v.Dislikes(kTopicSwimming) || v.Dislikes(kTopicOcean)) return false;
        return Start(v, eBehaviorGoingSwimming);
    case 1:
        if (!v.Dislikes(kTopicDancing)) Start(v, eBehaviorDancing);
        return true;
    case 2:
        if (!v.Dislikes(kTopicTalking)) Start(v, eBehaviorSocializing);
        return true;
    case 3:
        if (!v.Dislikes(kTopicSand)) Start(v, eBehaviorRelaxingAtBeach);
        return true;
    case 4:
        if (!v.Dislikes(kTopicResting)) Start(v, eBehaviorRelaxing);
        return true;
    case 5:
        return Start(v, eBehaviorDoingExercise);
    case 6:
    case 7:
    case 8:
        // The three pond picks share one test: the villager must not dislike swimming, the stream
        // must run and the pond must hold water. The pick then decides between swimming, enjoying
        // the pond and one of two dives.
        if (v.Dislikes(kTopicSwimming) || !Complete(ePuzzleStreamRestored) ||
            Services().GetPondWaterClass() < 1)
            return true;
        if (pick == 6) return Start(v, eBehaviorGoingSwimming);
        if (pick == 7) return Start(v, eBehaviorEnjoyingPond);
        return Start(v, R() < 50 ? eBehaviorDivingIntoPond2 : eBehaviorDivingIntoPond);
    case 9:
        if (!v.Dislikes(kTopicSand)) Start(v, eBehaviorRelaxingAtBeach2);
        return true;
    case 10:
        if (!v.Dislikes(kTopicOcean)) Start(v, eBehaviorSwimmingInOcean);
        return true;
    default:
        return Start(v, eBehaviorChildWatchingClouds);
    }
}

// Goes ahead 29 times in 100. After that the answer is true whatever happens, so the closing
// choice between a chore and fun is reached only when this draw fails.
bool ChooseRemembrance(CVillager& v) {
    if (R() <= 70) return false;
    switch (Random(3)) {
    case 0:
        if (GetMemorialList().CountMemorials() > 0 && R() < 50) Start(v, eBehaviorHonoringTheDead);
        return true;
    case 1:
        return true;
    default:
        if (!v.Dislikes(kTopicDancing) && GetWeather().GetType() == 1)
            Start(v, eBehaviorWatchingClouds);
        return true;
    }
}

bool ChooseFun(CVillager& v) {
    if (R() <= 50) return false;
    switch (Random(3)) {
    case 0:
        if (!v.Dislikes(kTopicDancing)) Start(v, eBehaviorDancing);
        return true;
    case 1:
        return Start(v, eBehaviorLonely);
    default:
        return Start(v, eBehaviorRainDancing);
    }
}

// --- Work ---

// The skill an assigned job needs, or -1 for none.
int32_t JobSkill(int32_t job) {
    // Huts, stream debris, pit rubble and piers all come out of the default as building. An
    // unknown job would too, so DoAssignedJob checks IsKnownJob before calling this. Teaching has
    // no skill and therefore no minimum.
    switch (job) {
    case eJobFruitWells:
    case eJobBerries:
    case eJobFishing:
        return eSkillFarming;
    case eJobResearch:
        return eSkillResearch;
    case eJobHealing:
        return eSkillHealing;
    case eJobTeaching:
        return eSkillNone;
    default:
        return eSkillBuilding;
    }
}

// A hut job: done when its puzzle is complete, else the building behaviour with its index.
bool BuildJob(CVillager& v, int32_t puzzle, int32_t building) {
    // The finished job is taken away and false returned, so the idle choice carries on in the same
    // call and the villager can find work of its own.
    if (Complete(puzzle)) {
        v.physiology.SetAssignedJob(eJobNone);
        return false;
    }
    return StartWith(v, eBehaviorBuildingHut, building);
}

// Guards the default branches of JobSkill and DoAssignedJob, which would treat an unlisted id as
// building work and as the piers. A new job has to be listed here as well, or it is ignored.
bool IsKnownJob(int32_t job) {
    switch (job) {
    case eJobFruitWells:
    case eJobBerries:
    case eJobResearch:
    case eJobStreamDebris:
    case eJobPitRubble:
    case eJobTeaching:
    case eJobHealing:
    case eJobHut1:
    case eJobHut2:
    case eJobHut3:
    case eJobHospital:
    case eJobClothingHut:
    case eJobNurseryHut:
    case eJobLoveShack:
    case eJobFishing:
    case eJobFishingPiers:
        return true;
    default:
        return false;
    }
}

// Gathers the kinds of farming open now and picks one with equal chances. With 4 berries and
// repaired fishing but no fruit wells, n is 2 and each gets half; with 3 berries, fishing is the
// only option.
bool DoFarming(CVillager& v) {
    enum { kBerries, kFruit, kFish };
    int options[3];
    int n = 0;
    if (Berries() > 3) options[n++] = kBerries;
    // Fruit is left out while offline work is replayed, so farmers then have only berries and fish
    // to choose from.
    if (Complete(ePuzzleFruitwellsRestored) && !Offline()) options[n++] = kFruit;
    if (Complete(ePuzzleFishingRepaired)) options[n++] = kFish;
    if (n == 0) return false;
    const int option = options[Random(n)];
    bool disliked = false;
    if (option == kBerries) disliked = v.Dislikes(kTopicBerries);
    if (option == kFruit) disliked = v.Dislikes(kTopicFruit);
    if (option == kFish)
        disliked = v.Dislikes(kTopicFish) || v.Dislikes(kTopicOcean) || v.Dislikes(kTopicSwimming);
    // Disliked work is refused 60 times in 100 and done anyway otherwise. Running off still
    // returns true, since the villager now has something to do.
    if (disliked && R() < 60) return RunFromWork(v);
    if (option == kBerries) return Start(v, eBehaviorHarvestingBlackberries);
    if (option == kFruit) return Start(v, eBehaviorChoosingWellForFruit);
    return Start(v, eBehaviorFishing);
}

// The worker walks to the other one's feet, who waits there.
bool GoTo(CVillager& v, CVillager& other, int32_t speed, int32_t behavior) {
    // The other villager is stopped before its position is read; if it kept walking, the worker
    // would head for a place it had already left.
    other.ClearActions();
    Start(other, eBehaviorWaitingForSomeone);
    v.ClearActions();
    const mwkPoint feet = other.GetFeetPos();
    // The walk goes into the queue after the worker's old actions are cleared and before the
    // behaviour starts, so old steps cannot come ahead of it. The target is 10 units off the feet
    // in y, not the same spot.
    v.actions.QueueWalkTo(feet.x, feet.y + 10, speed, false);
    return Start(v, behavior);
}

// Gathers the building work open now, then picks one entry with equal chances. False means there
// is none. The order of the tests matters, since for a villager who dislikes wood several of them
// take a draw.
bool DoBuilding(CVillager& v) {
    enum {
        kHut1,
        kHut2,
        kHut3,
        kLoveShack,
        kStream,
        kPiers,
        kRubble,
        kClothingHut,
        kExamine,
        kHospital,
        kNurseryHut
    };
    CVillagerActionServices& s = Services();
    // Someone who dislikes wood passes 16 times in 100, with a new draw for each site tested. Two
    // open huts thus give two separate chances, and one may be listed without the other.
    const auto wood = [&] { return !v.Dislikes(kTopicWood) || R() <= 15; };
    const auto building = [&](int32_t puzzle) {
        // At least 1 percent must be done already, so a villager left alone joins a building under
        // way but does not begin one. The wood test comes last so that no draw is spent on closed
        // sites.
        return s.GetPuzzlePercent(puzzle) >= 1 && !Complete(puzzle) && wood();
    };
    // One place for each enumerator above, since all of them could be added. A new kind of work
    // needs a larger array.
    int options[11];
    int n = 0;
    if (building(ePuzzleHut1)) options[n++] = kHut1;
    if (building(ePuzzleHut2)) options[n++] = kHut2;
    if (building(ePuzzleHut3)) options[n++] = kHut3;
    if (building(ePuzzleLoveShack)) options[n++] = kLoveShack;
    const int32_t blockage = s.GetStreamBlockage();
    // Blockage from 1 to 97 offers work; 98 and above is left out here, as is a clear stream at 0.
    if (blockage >= 1 && blockage <= 97) options[n++] = kStream;
    if (s.GetFishingState() < 2 && s.GetFishingDebris() < 100 && wood()) options[n++] = kPiers;
    if (s.GetPitState() == 0 && s.GetPitDebrisPercent() < 100) options[n++] = kRubble;
    if (building(ePuzzleClothingHut)) options[n++] = kClothingHut;
    // Once all three huts and the clothing hut stand there is always something to do here, so a
    // builder no longer gets false.
    if (Complete(ePuzzleHut1) && Complete(ePuzzleHut2) && Complete(ePuzzleHut3) &&
        Complete(ePuzzleClothingHut))
        options[n++] = kExamine;
    if (building(ePuzzleHospital)) options[n++] = kHospital;
    if (building(ePuzzleNurseryHut)) options[n++] = kNurseryHut;
    if (n == 0) return false;
    switch (options[Random(n)]) {
    case kHut1:
        return StartWith(v, eBehaviorBuildingHut, kBuildingHut1);
    case kHut2:
        return StartWith(v, eBehaviorBuildingHut, kBuildingHut2);
    case kHut3:
        return StartWith(v, eBehaviorBuildingHut, kBuildingHut3);
    case kLoveShack:
        return StartWith(v, eBehaviorBuildingHut, kBuildingLoveShack);
    case kClothingHut:
        return StartWith(v, eBehaviorBuildingHut, kBuildingClothingHut);
    case kHospital:
        return StartWith(v, eBehaviorBuildingHut, kBuildingHospital);
    case kNurseryHut:
        return StartWith(v, eBehaviorBuildingHut, kBuildingNurseryHut);
    case kStream:
        // Stream and rubble work is listed whatever the villager likes; the dislike counts only
        // now, after the pick, and costs it the assigned job 60 times in 100. Wood was already
        // weighed while listing.
        if ((v.Dislikes(kTopicPlants) || v.Dislikes(kTopicLifting)) && R() < 60)
            return RunFromWork(v);
        return Start(v, eBehaviorClearingDebris);
    case kPiers:
        return Start(v, eBehaviorFixingPiers);
    case kRubble:
        if ((v.Dislikes(kTopicRocks) || v.Dislikes(kTopicLifting)) && R() < 60)
            return RunFromWork(v);
        return Start(v, eBehaviorClearingRubble);
    default:
        return StartWith(v, eBehaviorExaminingHut, Random(3));
    }
}

void GainFood(int32_t n) {
    AdjustFood(n);
    // Tested after the food is added, on every gain that ends above 2000 and not just the one that
    // crosses it.
    if (GetFood().food > 2000) GetProgressionServices().QueueTip(eTipFoodOk, eSceneIsland, false);
}

void HarvestBerries(CVillager& v, int32_t n) {
    GainFood(n);
    // The count stops at 0 when n is larger than what is left: 1 berry less 2 leaves 0, not -1.
    Berries() = std::max(0, Berries() - n);
    if (Berries() < 3) v.physiology.SetAssignedJob(eJobNone);
}

void Confused(CVillager& v, int32_t text) {
    // The remaining steps are dropped first, so the villager does not carry on with work it lacks
    // the supplies for.
    v.ClearActions();
    StartWith(v, eBehaviorConfused, text);
}

bool AllWellsWorking() {
    // Walks the ids from the first well to the fourth, which must therefore be consecutive and in
    // order. All four have to be active at the same moment.
    for (int32_t id = eTimedStateWorkingWell1; id <= eTimedStateWorkingWell4; ++id)
        if (!IsTimedStateActive(id)) return false;
    return true;
}

void SpawnWorkEffect(int32_t type, int32_t x, int32_t y, int32_t motion) {
    GetEffectManager().SpawnEffect(type, x, y, 1, false, motion, 7, false);
}

// Shows an effect, risks an accident, then turns the research skill into tech points. Order of the
// sums: divide by level, adjust for game speed, triple for the sparkle, then add the small bonuses
// for lab pieces and fire, which are neither scaled nor tripled.
void Research(CVillager& v) {
    constexpr int32_t kThrown = eEffectMotionGravity;
    constexpr int32_t kRising = eEffectMotionRise;
    const bool offline = Offline();
    const bool sparkle = v.HasYellowSparkle();
    const int32_t x = v.GetX();
    const int32_t y = v.GetY();
    if (sparkle) {
        for (int i = 0; i < 3; ++i) {
            // The offsets are drawn one at a time into variables because the order of evaluation
            // of call arguments is not fixed; this keeps x before y.
            const int32_t dx = Random(10);
            const int32_t dy = Random(10);
            SpawnWorkEffect(eEffectSparkleStrip2, x + dx, y + dy, kThrown);
        }
    } else if (!offline && R() < 10) {
        switch (Random(3)) {
        case 0:
            SpawnWorkEffect(eEffectSparkleStrip2, x, y, kThrown);
            break;
        case 1:
            SpawnWorkEffect(eEffectSmokeLight, x - 40, y - 40, kRising);
            break;
        default: {
            const int32_t dx = Random(10);
            const int32_t dy = Random(10);
            SpawnWorkEffect(eEffectBubble, x + dx, y + dy, kRising);
        }
        }
    }
    // Two times in 100 the work costs health, from 0 to 9 points, with the accident given as the
    // cause should it prove fatal.
    if (R() < 2) v.physiology.AddHealth(-Random(10), eDeathWorkAccident);

    const int32_t skill = v.skills.GetSkill(eSkillResearch);
    // The clamp keeps level - 1 within the three entries of the divisor tables, whatever level is
    // reported.
    const int level = std::clamp(GetTechLevel(0), 1, 3);
    static constexpr int32_t kDivisor[3] = {11, 9, 7};
    static constexpr int32_t kOfflineDivisor[3] = {7, 7, 5};
    // Whole-number division drops the rest. A skill of 50 at level 1 gives 50 / 11 = 4 points, or
    // 50 / 7 = 7 offline; at level 3 it gives 7, or 10 offline.
    int32_t points = skill / (offline ? kOfflineDivisor : kDivisor)[level - 1];
    if (!offline) {
        // p / (scale / 6) in whole numbers; a stopped clock leaves the points as they are.
        const int32_t scale = GetGameClock().scale;
        // Multiplying first keeps the fraction from being lost early, and the test avoids dividing
        // by zero. Four points become 8 at scale 3, stay 4 at scale 6 and become 24 / 10 = 2 at
        // scale 10.
        if (scale > 0) points = points * 6 / scale;
    }
    if (sparkle) points *= 3;
    AdjustTechPoints(points);
    const int32_t pieces = Services().CountLabEquipmentPieces();
    // The bonus runs from 0 to one less than the number of pieces, so 3 pieces add 0, 1 or 2
    // points.
    if (pieces > 0) AdjustTechPoints(Random(pieces));
    if (Services().IsFireBurning() && R() < 10) AdjustTechPoints(1);
}

// Food for the tribe.
bool ApplyFoodResult(CVillager& v, int32_t workId) {
    switch (workId) {
    case eWorkFoodByGameSpeed: {
        // The yield falls as the clock scale rises: 11 at scale 3, 5 at scale 10 and 8 at any
        // other scale. The offline replay uses 8 whatever the scale.
        int32_t n = 8;
        if (!Offline()) {
            const int32_t scale = GetGameClock().scale;
            if (scale == 3) n = 11;
            if (scale == 10) n = 5;
        }
        GainFood(n);
        return true;
    }
    case eWorkBerries:
        // Takes a hundredth of the stock, at least 2: from 150 berries 2 are picked, from 1000
        // berries 10.
        HarvestBerries(v, std::max(2, Berries() / 100));
        return true;
    case eWorkBerriesWithTool:
        // With the tool a harvest brings up to 30, but no more than are left.
        HarvestBerries(v, std::min(30, Berries()));
        return true;
    case eWorkCookedFruit:
        GainFood(3);
        return true;
    case eWorkFish:
        GainFood(4);
        return true;
    case eWorkGoldenFish:
        GetProgressionServices().AddAchievementProgress(eAchievementMasterAngler, 1);
        GainFood(8);
        return true;
    case eWorkCrab:
        GainFood(55);
        if (v.IsSelected()) GetStatusLine().SetStatusText(eSayFoundCrab, -1);
        return true;
    default:
        return false;
    }
}

// The cooking pit's fruit and its four wells.
bool ApplyCookingPitResult(CVillager& v, int32_t workId) {
    CVillagerActionServices& s = Services();
    switch (workId) {
    case eWorkPitDropFruit:
        // The villager's index goes along with the fruit, and clearing below uses the same index
        // to remove just that villager's fruit.
        s.PitDropFruit(v.GetX(), v.GetY(), v.GetIndex());
        return true;
    case eWorkPitClearFruits:
        s.PitClearFruitsOf(v.GetIndex());
        return true;
    case eWorkPitStep0:
        // Each step runs only from the state it belongs to. Several villagers can finish the same
        // work, and the later ones then change nothing.
        if (s.GetPitState() == 0) s.PitDoStep(0);
        return true;
    case eWorkPitStep1:
        if (s.GetPitState() == 1 && AllWellsWorking()) s.PitDoStep(1);
        return true;
    case eWorkWell1:
    // The four well ids must be consecutive. Their distance from the first one selects the
    // matching timed state, so the third well's work starts the third working state.
    case eWorkWell1 + 1:
    case eWorkWell1 + 2:
    case eWorkWell4:
        StartTimedState(eTimedStateWorkingWell1 + (workId - eWorkWell1));
        // Checked after this well is started, so whichever villager gets the last of the four
        // going also moves the pit on.
        if (AllWellsWorking()) s.PitDoStep(1);
        return true;
    case eWorkPitStep2:
        if (s.GetPitState() == 2) s.PitDoStep(2);
        return true;
    default:
        return false;
    }
}

// A step of the stream's, the fishing grounds' or the branch's puzzle.
bool ApplyPuzzleWork(int32_t workId) {
    CVillagerActionServices& s = Services();
    switch (workId) {
    case eWorkStreamKeystone:
        s.StreamWork(0);
        return true;
    case eWorkStreamDebris:
        s.StreamWork(1);
        return true;
    case eWorkPierDebris:
        s.FishingWork(0);
        return true;
    case eWorkNetRepair:
        s.FishingWork(2);
        return true;
    case eWorkBranchBound:
        s.BranchStageStep(0);
        return true;
    case eWorkBranchCut:
        s.BranchStageStep(1);
        return true;
    case eWorkBranchCleaned:
        s.BranchStageStep(2);
        return true;
    default:
        return false;
    }
}

// Work that uses up a supply; without it the villager stops, confused.
bool ApplySuppliedWork(CVillager& v, int32_t workId) {
    CVillagerActionServices& s = Services();
    switch (workId) {
    case eWorkUseCloth:
        if (s.GetClothLeft() > 0)
            s.UseCloth(1);
        else
            Confused(v, eSayNeedCloth);
        return true;
    case eWorkUseCuttingTool:
        if (s.GetToolsLeft() > 0)
            s.UseTools(1);
        else
            Confused(v, eSayNeedCuttingTool);
        return true;
    case eWorkFireMustBurn:
        // The fire is only checked here, not used up.
        if (!s.IsFireBurning()) Confused(v, eSayNoFire);
        return true;
    case eWorkNewClothes:
        // Exactly 5000 points are enough. The points are taken only on this success path, together
        // with noting which villager is waiting for clothes.
        if (GetTechPoints().points < 5000) {
            Confused(v, eSayCannotBuyClothes);
        } else {
            AdjustTechPoints(-5000);
            GetGameState()->pendingClothesVillager = v.GetIndex();
        }
        return true;
    default:
        return false;
    }
}

// Counts the two pond dives and going swimming. Swimming in the ocean and enjoying the pond are
// not included. Slots without a villager come back null and are skipped.
int32_t CountSwimmers() {
    int32_t swimmers = 0;
    CVillagerManager& manager = GetVillagerManager();
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        const CVillager* other = manager.GetVillager(i);
        if (!other) continue;
        const int32_t b = other->behaviorId;
        if (b == eBehaviorDivingIntoPond2 || b == eBehaviorDivingIntoPond ||
            b == eBehaviorGoingSwimming)
            ++swimmers;
    }
    return swimmers;
}

// What the work does for the villager itself and those around it.
void ApplyVillagerResult(CVillager& v, int32_t workId) {
    switch (workId) {
    case eWorkResearch:
        Research(v);
        break;
    case eWorkSwim:
        if (CountSwimmers() >= 25)
            GetProgressionServices().AddAchievementProgress(eAchievementPoolParty, 1);
        break;
    case eWorkListening:
        // A listener stops once nobody is telling a story any more.
        if (!AnyIn(eBehaviorTellingStory)) v.ClearActions();
        break;
    case eWorkEating:
        // Nothing is eaten at full health or with an empty store. Otherwise each bite costs 1
        // food, but heals 1 point only half the time, so a point of health takes about 2 food.
        if (v.GetHealth() < 100 && GetFood().food > 0) {
            if (R() < 50) {
                v.physiology.AddHealth(1, eAlive);
                if (v.IsSelected()) GetStatusLine().SetStatusText(eSayEatingHealed, -1);
            }
            AdjustFood(-1);
        }
        break;
    case eWorkSkillBoost: {
        static constexpr int32_t kSkills[5] = {eSkillFarming, eSkillResearch, eSkillBuilding,
                                               eSkillParenting, eSkillHealing};
        // One of five skills at random grows by 7 to 9. The skill is drawn in a statement of its
        // own, so it comes before the amount.
        const int32_t skill = kSkills[Random(5)];
        v.skills.AddSkillInt(skill, 7 + Random(3));
        break;
    }
    case eWorkDetachAll:
        v.DetachAllAnchored();
        break;
    default:
        break;
    }
}

} // namespace

// Works down a fixed order: sickness, pregnancy, childhood, the dead, heavy rain, the assigned
// job, work by skill, then chores and leisure. The first rule that settles the matter returns.
// Ending without starting anything is a normal result, and leaves the villager idle until it is
// asked again.
void ChooseIdleBehavior(CVillager& v) {
    v.SetCaptionById(eSayNothing);
    // About two calls in three (66 in 100) end here, with only the caption cleared.
    if (R() <= 65) return;
    if (v.physiology.IsSick()) {
        ChooseSickActivity(v);
        return;
    }
    if (v.physiology.IsPregnant()) {
        v.SetHeldItem(kHeldBaby);
        ChooseMotherActivity(v);
        return;
    }
    if (v.IsChild()) {
        ChooseChildPlay(v);
        return;
    }
    const int32_t body = GetVillagerManager().FindFirstBody();
    // Anyone buries the dead 25 times in 100. A healer with skill 50 or more gets a second draw
    // when the first fails, for about 25 + 75 x 0.7 = 77 in 100 altogether.
    if (body >= 0 && (R() < 25 || (v.skills.GetSkill(eSkillHealing) >= 50 && R() < 70))) {
        v.ClearActions();
        // The burial finds its body through this shared entry and not through an argument, so it
        // must be set before the behaviour starts.
        GetBehaviorTable().villagerToBury = body;
        Start(v, eBehaviorBuryingTheDead);
        return;
    }
    if (Raining() && Services().GetWetness() >= 50 && ChooseRainReaction(v)) return;
    const int32_t job = v.physiology.assignedJob;
    if (job != eJobNone && job != eJobNeverAssigned && DoAssignedJob(v)) return;
    if (GetFood().food <= kFoodLow) {
        // Drawn before the farming attempt, although it may go unused: moving it would shift all
        // later draws. With food low, farmers of skill 20 or more try farming whatever was chosen;
        // others follow their choice or worry.
        const int32_t chosen = ChooseJob(v);
        if (v.skills.GetSkill(eSkillFarming) >= 20 && DoJob(v, eSkillFarming)) return;
        if (R() < 50 || chosen == eSkillFarming || chosen == eSkillHealing) {
            DoJob(v, chosen);
            return;
        }
        Start(v, eBehaviorWorriedAboutFood);
        return;
    }
    // False covers both no skill chosen and no work open for it, and only then does the rest of
    // the list get its turn.
    if (DoJob(v, ChooseJob(v))) return;
    const int32_t best = BestSkillValue(v);
    if (best < 20) {
        ChooseUnsure(v);
        return;
    }
    // Villagers of modest skill mostly stay idle. Skills of 40 and 25 add up to 65, so 95 times in
    // 100 nothing happens; 40 and 35 add up to 75 and go on to the chores.
    if (best < 50 && SkillSum(v) < 70 && R() < 95) return;
    if (ChooseChore(v)) return;
    if (R() < 30 && ChooseCuriosity(v)) return;
    // Leisure waits until food passes 7999; below that the villager has only had the offer of a
    // chore or a curiosity.
    if (GetFood().food <= kFoodPlentiful) return;
    if (ChooseLeisure(v) || ChooseRemembrance(v)) return;
    if (Random(2) == 0)
        ChooseChore(v);
    else
        ChooseFun(v);
}

// Picks the strongest skill, but passes over each one 16 times in 100 so that the choice varies. A
// skill must beat the value so far, not just equal it, so ties go to the one tested earlier.
int32_t ChooseJob(CVillager& v) {
    if (R() < 15 && !v.Likes(kTopicWork)) return eSkillNone;
    if (v.Dislikes(kTopicWork) && R() < 70) return eSkillNone;
    const VillagerSkills& s = v.skills;
    int32_t best = eSkillNone;
    int32_t value = 0;
    if (R() > 15) {
        best = eSkillFarming;
        value = s.GetSkill(eSkillFarming);
    }
    // Parenting counts only as the preferred skill, and 15 is taken off the value the later ones
    // must beat. Parenting 50 leaves 35, so building 40 still takes over.
    if (R() > 15 && s.GetSkill(eSkillParenting) > value && s.preferred == eSkillParenting) {
        best = eSkillParenting;
        value = s.GetSkill(eSkillParenting) - 15;
    }
    if (R() > 15 && s.GetSkill(eSkillBuilding) > value) {
        best = eSkillBuilding;
        value = s.GetSkill(eSkillBuilding);
    }
    if (R() > 15 && s.GetSkill(eSkillHealing) > value &&
        !(v.Dislikes(kTopicMedicine) && R() < 50)) {
        best = eSkillHealing;
        value = s.GetSkill(eSkillHealing);
    }
    if (R() > 15 && s.GetSkill(eSkillResearch) > value) {
        best = eSkillResearch;
        value = s.GetSkill(eSkillResearch);
    }
    // The preferred skill replaces the strongest 86 times in 100, even if it is lower. The value
    // is read again in full, because the limits below apply to the skill finally chosen.
    if (s.preferred >= 0 && s.preferred < kSkillCount && s.preferred != best && R() <= 85) {
        best = s.preferred;
        value = s.GetSkill(best);
    }
    if (value <= 5) return eSkillNone;
    // Higher skill makes work more likely: a value of 30 passes 70 times in 100, and from 60
    // upwards it passes every time.
    return R() < value + 40 ? best : eSkillNone;
}

// False sends the idle choice on to work of the villager's own choosing. A mere lack of will keeps
// the job for next time; a job that is finished or beyond the villager is taken away.
bool DoAssignedJob(CVillager& v) {
    if (!v.Likes(kTopicWork)) {
        if (R() < 20) return false;
        // The draw is taken first, whether or not the rest can hold. With plentiful food a
        // villager who does not like work skips its job 20 + 80 x 0.4 = 52 times in 100.
        if (R() < 40 && (GetFood().food > kFoodPlentiful || v.Dislikes(kTopicWork))) return false;
    }
    const int32_t job = v.physiology.assignedJob;
    if (!IsKnownJob(job)) return false;
    const int32_t skill = JobSkill(job);
    // A job needs at least 6 in its skill; teaching is exempt. Healing also needs the finished
    // hospital, and failing either test removes the job for good.
    if ((skill != eSkillNone && v.skills.GetSkill(skill) < 6) ||
        (job == eJobHealing && !Complete(ePuzzleHospital))) {
        v.physiology.SetAssignedJob(eJobNone);
        return false;
    }
    switch (job) {
    case eJobFruitWells:
        return Start(v, eBehaviorChoosingWellForFruit);
    case eJobBerries:
        if (Berries() > 3) return Start(v, eBehaviorHarvestingBlackberries);
        v.physiology.SetAssignedJob(eJobNone);
        // Unlike the other jobs that have run out, this one answers true, so the villager rests
        // for this call and looks for new work at a later one.
        return true;
    case eJobResearch:
        GetBehaviorTable().researchFlag = 0;
        return Start(v, eBehaviorResearching);
    case eJobStreamDebris:
        return Start(v, eBehaviorClearingDebris);
    case eJobPitRubble:
        if (Services().GetPitState() > 0) {
            v.physiology.SetAssignedJob(eJobNone);
            return false;
        }
        return Start(v, eBehaviorClearingRubble);
    case eJobTeaching:
        return Start(v, eBehaviorTeachingAtNursery);
    case eJobHealing:
        return Start(v, eBehaviorStudyingMedicine);
    case eJobHut1:
        return BuildJob(v, ePuzzleHut1, kBuildingHut1);
    case eJobHut2:
        return BuildJob(v, ePuzzleHut2, kBuildingHut2);
    case eJobHut3:
        return BuildJob(v, ePuzzleHut3, kBuildingHut3);
    case eJobHospital:
        return BuildJob(v, ePuzzleHospital, kBuildingHospital);
    case eJobClothingHut:
        return BuildJob(v, ePuzzleClothingHut, kBuildingClothingHut);
    case eJobNurseryHut:
        return BuildJob(v, ePuzzleNurseryHut, kBuildingNurseryHut);
    case eJobLoveShack:
        return BuildJob(v, ePuzzleLoveShack, kBuildingLoveShack);
    case eJobFishing:
        return Start(v, eBehaviorFishing);
    default: // eJobFishingPiers
        if (Complete(ePuzzleFishingRepaired) || Services().GetFishingState() >= 2) {
            v.physiology.SetAssignedJob(eJobNone);
            return false;
        }
        return Start(v, eBehaviorFixingPiers);
    }
}

// Turns a skill into actual work, for the idle choice as well as for ChooseJob's answer of no
// skill, which falls outside the range and gives false. A villager whose job is marked as never
// assigned does no work of its own accord either.
bool DoJob(CVillager& v, int32_t skill) {
    if (skill < 0 || skill >= kSkillCount || v.physiology.assignedJob == eJobNeverAssigned)
        return false;
    CVillagerManager& manager = GetVillagerManager();
    switch (skill) {
    case eSkillFarming:
        return DoFarming(v);
    case eSkillParenting: {
        CVillager* partner = manager.GetVillager(manager.FindMate(v));
        if (!partner) return false;
        return GoTo(v, *partner, 300, eBehaviorEmbracing);
    }
    case eSkillHealing: {
        CVillager* patient = manager.GetVillager(manager.FindSickVillager(v));
        // With nobody sick a healer studies instead, but only once the hospital is complete;
        // before that the answer is false and other rules take over.
        if (!patient) return Complete(ePuzzleHospital) && Start(v, eBehaviorStudyingMedicine);
        return GoTo(v, *patient, 150, eBehaviorHealingSomeone);
    }
    case eSkillResearch:
        return Start(v, eBehaviorResearching);
    default:
        return DoBuilding(v);
    }
}

// The first group that knows the id ends the search, so an id listed in two groups would take
// effect only in the earlier one. A new id belongs in exactly one group.
void ApplyWorkResult(CVillager& v, int32_t workId) {
    // Each group answers whether the id is one of its own; other ids do nothing.
    if (ApplyFoodResult(v, workId)) return;
    if (ApplyCookingPitResult(v, workId)) return;
    if (ApplyPuzzleWork(workId)) return;
    if (ApplySuppliedWork(v, workId)) return;
    ApplyVillagerResult(v, workId);
}
