// The leisure and social scripts: what an idle villager does with its time, from watching others
// work and chatting to dancing, relaxing and honouring the dead.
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
#include "villagers/villager_manager.h"

namespace {

using namespace scriptsteps;

// Work result paid for a change of clothes.
// The flower laid on the graves.
constexpr int32_t kItemGraveFlower = 7;

// True if at least one villager is in this behavior. The count is needed for the call but not used
// here.
bool Busy(int32_t behavior) {
    int32_t count = 0;
    return GetVillagerManager().PickRandomInBehavior(behavior, &count) != nullptr;
}

// Queues a pause of 2 to 4 and a jump of 5 to 9, both rolled again on each call, so two hops in a
// row seldom match.
void Hop(CActionQueue& q) {
    q.QueuePosture(2 + Random(3), 0);
    q.QueueJump(5 + Random(5));
}

// Collects the places where work is going on, picks one and queues one of four ways of watching
// there. Candidates are stored as indexes into kZones, so the two tables of work and the zones
// must be kept in step.
void WatchingPeopleWork(CVillager& v, const BehaviorArgument*) {
    // Room for twelve is enough: at most 3 buildings and 7 other kinds of work can be added.
    int32_t candidates[12];
    int32_t count = 0;
    // The behavior says that someone is building, but not on what. Each unfinished building above
    // 1 percent therefore becomes a candidate, even if nobody is at that one just now.
    if (Busy(eBehaviorBuildingHut)) {
        static const int32_t kBuildings[3] = {ePuzzleHut1, ePuzzleHut2, ePuzzleLoveShack};
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t puzzle = kBuildings[i];
            if (!Complete(puzzle) && Services().GetPuzzlePercent(puzzle) > 1)
                candidates[count++] = i;
        }
    }
    // Each pair is a behavior and its index in kZones. A new pair needs a new zone at that index
    // and space in candidates.
    static const int32_t kWork[7][2] = {{eBehaviorShakingHardFruit, 3},
                                        {eBehaviorClearingDebris, 4},
                                        {eBehaviorCuttingPulpyVines, 5},
                                        {eBehaviorCooking, 6},
                                        {eBehaviorHarvestingBlackberries, 7},
                                        {eBehaviorResearching, 8},
                                        {eBehaviorMakingCloth, 9}};
    for (const auto& w : kWork)
        if (Busy(w[0])) candidates[count++] = w[1];
    // Must come before Random(count), which would otherwise be asked to choose from nothing. The
    // villager's caption and queue are still unchanged here.
    if (count == 0) return;
    // Indexes 0 to 2 follow the order of kBuildings and 3 to 9 the second column of kWork. If
    // cooking is the only work, candidates holds just 6, the pick is 6 and the villager goes to
    // the cooking pot.
    static const int32_t kZones[10] = {
        eSpotLaundry,    kSpotHut2Site,   kSpotDoorways,     eSpotFruitTree,     eSpotDebris,
        kSpotPulpyVines, eSpotCookingPot, eSpotBlackberries, eSpotResearchTable, eSpotFlatRock};
    const int32_t pick = candidates[Random(count)];
    WalkToZone(v, kZones[pick], kHurry);
    v.SetCaptionById(eSayWatchPeopleWork);
    CActionQueue& q = v.actions;
    switch (Random(4)) {
    case 0:
        Hop(q);
        q.QueuePosture(4 + Random(7), 0);
        q.QueueTwirlCW(1);
        q.QueuePosture(4 + Random(7), 0);
        break;
    case 1:
        q.QueuePosture(1 + Random(3), 10);
        q.QueuePosture(1 + Random(3), 13);
        for (int32_t i = 0; i < 3; ++i)
            q.QueueJump(5 + Random(5));
        q.QueuePosture(1 + Random(3), 13);
        break;
    case 2:
        Hop(q);
        Hop(q);
        q.QueuePosture(2 + Random(3), 0);
        break;
    default:
        q.QueuePosture(12 + Random(13), 0);
        q.QueuePosture(12 + Random(13), 1);
        break;
    }
    v.BeginActions();
}

void Socializing(CVillager& v, const BehaviorArgument*) {
    static const int32_t kCaptions[7] = {eSayChatting,    eSayTellingJoke, eSayArguing,
                                         eSayComplaining, eSayPraising,    eSayTeaching,
                                         eSayTellStory};
    // The caption is rolled on its own and has no bearing on the steps, which are the same for a
    // joke and an argument.
    v.SetCaptionById(kCaptions[Random(7)]);
    int32_t count = 0;
    CVillager* partner = GetVillagerManager().PickRandomVillager(-1, -1, -1, true, true, -1, 0,
                                                                 false, false, &count);
    // The villager's own position stands in when no partner is found, so the script still has a
    // place to go and plays out alone.
    int32_t tx = v.GetX();
    int32_t ty = v.GetY();
    if (partner) {
        // The partner's current actions are dropped and replaced by a wait of 30 in posture 16. As
        // the pick can be this same villager, the clearing must come before the steps queued
        // below, or it would wipe them.
        partner->ClearActions();
        partner->actions.QueuePosture(30, 16);
        partner->BeginActions();
        tx = partner->GetX();
        ty = partner->GetY();
    }
    CActionQueue& q = v.actions;
    // The target is fixed from the partner's position at this moment, offset to stand beside it: a
    // partner at (500, 600) gives (520, 675).
    q.QueueWalkTo(tx + 20, ty + 75, kHurry, false);
    q.QueueWork(4 + Random(5));
    if (Chance(20))
        q.QueuePosture(4, 15);
    else
        q.QueuePostureEx(4, 0, 3, 0);
    q.QueueWork(4 + Random(5));
    q.QueueWork(4 + Random(5));
    // A villager who picked herself already stands in the partner's posture: starting the
    // queue again would add the clock's whole count to that posture's end a second time.
    if (partner != &v) v.BeginActions();
}

void WorriedAboutFood(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eWorriedFood);
    WalkToZone(v, eSpotFoodBin);
    static const int32_t kKinds[3] = {13, 10, 16};
    // Rolls 0 to 2 index kKinds, so a 1 gives posture 10. A 3 has no entry there and goes to the
    // longer call instead.
    const int32_t look = Random(4);
    if (look < 3)
        q.QueuePosture(3 + Random(5), kKinds[look]);
    else
        q.QueuePostureEx(3 + Random(5), 0, 0, 0);
    // Paces three times between two spots at nearly the same height, about 120 apart in x.
    for (int32_t i = 0; i < 3; ++i) {
        WalkNear(v, 1180, 42, 1287, 32, kStroll);
        WalkNear(v, 1060, 42, 1290, 32, kStroll);
    }
    if (Chance(50)) q.QueuePosture(2 + Random(8), 2);
    v.BeginActions();
}

void UnsureWhatToDo(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayUnsure);
    // One to three turns. Each starts with a stroll in the same area and then rolls its own pause,
    // so one visit can mix several kinds.
    const int32_t turns = 1 + Random(3);
    for (int32_t t = 0; t < turns; ++t) {
        WalkNear(v, 842, 130, 738, 260, kStroll);
        switch (Random(4)) {
        case 0:
            q.QueueBend(1);
            q.QueuePostureHead(5 + Random(10), 9, 7);
            // The third argument plays the bend backwards, undoing the bend made before the
            // posture. A case that bends down needs this step after it, or the villager would go
            // on without rising.
            q.QueueAnimation(1, eAnimBend, true, 0.0f);
            break;
        case 1:
            q.QueueBend(1);
            q.QueuePosture(5 + Random(10), 2);
            q.QueueAnimation(1, eAnimBend, true, 0.0f);
            break;
        case 2:
            q.QueuePosture(5 + Random(10), 0);
            break;
        // The last kind first moves to another spot, and its posture 16 comes before the bend
        // because it is not part of the lowered pose.
        default:
            WalkNear(v, 963, 100, 1074, 62);
            q.QueuePosture(5 + Random(10), 16);
            q.QueueBend(1);
            q.QueuePosture(5 + Random(10), 2);
            q.QueueAnimation(1, eAnimBend, true, 0.0f);
            break;
        }
    }
    v.BeginActions();
}

void Relaxing(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eRelaxing);
    // One box serves for the whole rest, and the second posture, queued half the time, follows on
    // the same spot without a walk.
    static const Box kSpots[4] = {
        {224, 34, 1407, 24}, {756, 48, 520, 26}, {1797, 46, 776, 24}, {1479, 50, 561, 36}};
    WalkNear(v, kSpots[Random(4)]);
    q.QueuePosture(20 + Random(20), 2);
    if (Chance(50)) q.QueuePosture(20 + Random(20), 9);
    v.BeginActions();
}

void WatchingClouds(CVillager& v, const BehaviorArgument*) {
    WalkNear(v, 1256, 212, 679, 182);
    v.SetCaptionById(eWatchingClouds);
    // A second walk within the same box, so the villager moves about once more before settling for
    // 20 to 44.
    WalkNear(v, 1256, 212, 679, 182);
    v.actions.QueuePostureEx(20 + Random(25), 9, 1, 7);
    v.BeginActions();
}

// Queues a short posture on 33 rolls in 100 (0 to 32) and nothing otherwise. Each call along the
// beach rolls for itself.
void BeachRest(CActionQueue& q) {
    if (Random(100) <= 32) q.QueuePosture(2 + Random(10), 10);
}

// The bend leads into lying down, so both sit under one roll and neither is queued without the
// other.
void BeachNap(CActionQueue& q) {
    if (Chance(23)) {
        q.QueueBend(1);
        q.QueueLieDown(5 + Random(5));
    }
}

// The stops are in a fixed order along the shore, from y 883 to y 1616, and just the pauses vary.
// There are four chances of a rest and three of a nap, so one walk may have all of them and
// another none.
void RelaxingAtBeach(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eRelaxingBeach);
    WalkNear(v, 1623, 24, 883, 20);
    BeachRest(q);
    BeachNap(q);
    WalkNear(v, 1566, 20, 978, 22, kStroll);
    WalkNear(v, 1544, 38, 1131, 38, kStroll);
    WalkNear(v, 1603, 34, 1333, 34, kStroll);
    BeachRest(q);
    BeachNap(q);
    WalkNear(v, 1634, 26, 1419, 32, kStroll);
    if (Random(100) <= 32) q.QueueDoTheMonkey(2 + Random(6));
    WalkNear(v, 1593, 12, 1525, 12, kStroll);
    BeachRest(q);
    WalkNear(v, 1657, 12, 1586, 12, kStroll);
    WalkNear(v, 1486, 12, 1565, 12, kStroll);
    BeachRest(q);
    BeachNap(q);
    WalkNear(v, 1334, 12, 1616, 12, kStroll);
    v.BeginActions();
}

void RelaxingAtBeach2(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eRelaxingBeach);
    WalkNear(v, 1668, 12, 1457, 12, kStroll);
    // One roll in three gives posture 9, the other two posture 2.
    const int32_t firstKind = Random(3) == 0 ? 9 : 2;
    q.QueuePosture(10 + Random(20), firstKind);
    WalkNear(v, 1646, 12, 1339, 42);
    // The posture that closes the script is settled by the switch. Its first two cases change it
    // to 9, and the others leave it at 2.
    int32_t kind = 2;
    switch (Random(4)) {
    case 0:
        q.QueueBend(1);
        kind = 9;
        break;
    case 1:
        q.QueuePosture(10 + Random(20), 2);
        q.QueueAnimation(2 + Random(3), eAnimPushups, false, 0.0f);
        kind = 9;
        break;
    case 2:
        q.QueuePosture(2 + Random(2), 10);
        break;
    default:
        q.QueueCheer(2);
        break;
    }
    q.QueuePosture(10 + Random(20), kind);
    v.BeginActions();
}

// The age is tested first, so an adult never giggles and no chance is rolled for one.
void ChildGiggle(CVillager& v) {
    if (v.IsChild() && Chance(20)) Sound(v, eSound_Giggles);
}

void Dancing(CVillager& v, const BehaviorArgument*) {
    // Any steps already queued are cleared and nothing new is started, so a villager who dislikes
    // dancing ends up with an empty queue.
    if (v.Dislikes(kTopicDancing)) {
        v.ClearActions();
        return;
    }
    CActionQueue& q = v.actions;
    v.SetCaptionById(eDancing);
    // Liking to jump replaces the dance altogether: thirty jumps of 10 to 24 and an early return,
    // so none of the dances below are reached.
    if (v.Likes(kTopicJumping)) {
        WalkNear(v, 917, 102, 1068, 122, kHurry);
        for (int32_t i = 0; i < 30; ++i)
            q.QueueJump(10 + Random(15));
        v.BeginActions();
        return;
    }
    // The second test rolls again, so the shares are 6 in 100 here, 86 in 100 of the other 94,
    // about 81, for the middle branch, and about 13 for the last.
    if (Random(100) <= 5) {
        WalkNear(v, 1009, 74, 963, 46, kHurry);
        ChildGiggle(v);
        q.QueueDance(8 + Random(10));
    } else if (Random(100) <= 85) {
        WalkNear(v, 917, 102, 1068, 122, kHurry);
        ChildGiggle(v);
        switch (Random(5)) {
        // Two rolls share this case, so a plain dance comes up twice as often as any of the other
        // figures.
        case 0:
        case 4:
            q.QueueDance(5 + Random(10));
            break;
        case 1:
            q.QueueJump(20);
            q.QueueJump(20);
            q.QueuePosture(2, 0);
            q.QueueJump(20);
            q.QueueJump(20);
            q.QueueDance(5 + Random(7));
            break;
        case 2:
            q.QueueCheer(5 + Random(10));
            break;
        default:
            q.QueueTwirlCW(5 + Random(10));
            break;
        }
    } else {
        WalkNear(v, 1120, 46, 996, 116, kHurry);
        q.QueueDance(2 + Random(5));
        q.QueueWork(2 + Random(2));
        q.QueueDance(2 + Random(10));
        q.QueueWork(2 + Random(2));
        q.QueueDance(3 + Random(5));
    }
    // Queued last for all three branches, so a giggle begun earlier does not outlast the dance.
    q.QueueStopSounds();
    v.BeginActions();
}

void RunningAround(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayStumbling);
    // A zero width marks the backwards bends between the legs.
    static const Box kCourse[] = {{948, 32, 952, 32},   {757, 30, 965, 32},   {715, 30, 1064, 32},
                                  {932, 34, 1197, 36},  {1052, 36, 1064, 36}, {986, 36, 1003, 38},
                                  {0, 0, 0, 0},         {1168, 36, 1074, 36}, {1273, 38, 985, 40},
                                  {1315, 32, 1075, 34}, {1257, 12, 1063, 12}, {0, 0, 0, 0},
                                  {1268, 12, 1241, 12}, {1118, 12, 1348, 12}, {1019, 12, 1205, 12},
                                  {1369, 26, 925, 28},  {1321, 12, 887, 12},  {0, 0, 0, 0}};
    // Runs the 18 entries in order, which makes 15 legs and 3 backwards bends. A real leg must
    // never be given a width of 0, or it would be taken for a bend and its place skipped.
    for (const Box& b : kCourse) {
        if (b.w == 0)
            q.QueueAnimation(1, eAnimBend, true, 0.0f);
        else
            WalkNear(v, b, kRun);
    }
    q.QueuePosture(3 + Random(7), 2);
    v.BeginActions();
}

void Jumpy(CVillager& v, const BehaviorArgument*) {
    const int32_t r = Random(100);
    // Gives 0 to 6 rounds. All of them use the one box chosen below, while each round rolls its
    // own dance.
    const int32_t k = Random(7);
    v.ClearActions();
    v.SetCaptionById(eSayAgitated);
    Box box{281, 76, 1690, 114};
    // The roll is split into four bands of 25: 0 to 24, 25 to 49 and 50 to 74 replace the box, and
    // 75 and up keep the one it was created with.
    if (r <= 24)
        box = {1210, 94, 1060, 68};
    else if (r < 50)
        box = {837, 90, 1015, 54};
    else if (r <= 74)
        box = {287, 54, 992, 130};
    CActionQueue& q = v.actions;
    for (int32_t i = 0; i < k; ++i) {
        WalkNear(v, box);
        if (Random(100) >= 50)
            q.QueueAnimation(2 + Random(4), eAnimDisco, false, 0.0f);
        else
            q.QueueDoTheMonkey(2 + Random(4));
    }
    v.BeginActions();
}

void NatureCalling(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayNatureCalling);
    if (Chance(50))
        WalkNear(v, 1518, 34, 855, 20);
    else
        WalkNear(v, 49, 18, 1388, 38);
    static const int32_t kKinds[3] = {2, 0, 1};
    // The posture depends on the name index and not on a roll, so a villager takes the same one
    // each time. Adding 3 before the second remainder keeps the index in range, since C++ gives a
    // negative remainder for a negative number: -1 becomes 2, and 7 becomes 1.
    const int32_t kind = kKinds[(v.identity.firstNameIndex % 3 + 3) % 3];
    v.actions.QueuePosture(15 + Random(10), kind);
    v.BeginActions();
}

// Whichever of the two places is chosen, the steps are the same, with a short posture 5 between
// two longer spells of posture 2.
void Lonely(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayLonely);
    if (Chance(50))
        WalkNear(v, 1827, 28, 446, 18, kStroll);
    else
        WalkNear(v, 1082, 46, 466, 28, kStroll);
    q.QueuePosture(15 + Random(5), 2);
    q.QueuePosture(3 + Random(3), 5);
    q.QueuePosture(15 + Random(25), 2);
    v.BeginActions();
}

void GettingNewClothes(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayGettingNewClothes);
    WalkToZone(v, kSpotClothingHut);
    Sound(v, eSound_Dirt);
    q.QueueStayIndoors(2);
    // The result is queued between two stays indoors, so the change takes its turn while the
    // villager is inside and the new clothes are there when the turning postures begin.
    q.QueueWorkResult(eWorkNewClothes);
    q.QueueStayIndoors(2);
    q.QueuePostureEx(2, 0, 2, 2);
    q.QueuePostureEx(2, 0, 1, 1);
    q.QueuePosture(2, 16);
    q.QueuePosture(2, 14);
    if (!v.Dislikes(kTopicJumping)) q.QueueJump(-1);
    v.BeginActions();
}

void LookingForMushrooms(CVillager& v, const BehaviorArgument*) {
    // The route is rolled apart from the caption, so a villager said to look for collectibles
    // follows the same four routes as one after mushrooms.
    const int32_t r = Random(100);
    v.SetCaptionById(Chance(85) ? eSayLookForMushrooms : eSayLookForCollectibles);
    CActionQueue& q = v.actions;
    // Both helpers roll a new length of 1 to 3 on each call. They capture the queue by reference
    // and are used only inside this function.
    auto bend = [&q] { q.QueueBend(1 + Random(3)); };
    auto work = [&q] { q.QueueWork(1 + Random(3)); };
    // Four bands of 25 rolls, each a fixed route that ends in work. The last is the longest in
    // steps, with work at its first stop as well as at the other two.
    if (r < 25) {
        WalkNear(v, 1077, 30, 930, 16);
        bend();
        WalkNear(v, 1433, 28, 967, 28);
        bend();
        WalkNear(v, 1566, 28, 873, 24);
        bend();
        work();
    } else if (r < 50) {
        WalkNear(v, 220, 28, 1415, 20);
        bend();
        WalkNear(v, 70, 32, 1415, 20);
        bend();
        work();
    } else if (r < 75) {
        WalkNear(v, 86, 30, 1649, 24);
        bend();
        WalkToZone(v, eSpotFruitTree);
        bend();
        work();
    } else {
        WalkNear(v, 284, 38, 1949, 26);
        work();
        bend();
        WalkNear(v, 471, 38, 1937, 30);
        bend();
        work();
        WalkNear(v, 672, 42, 1974, 22);
        bend();
        work();
    }
    v.BeginActions();
}

void WashingBaby(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayWashBaby);
    if (Chance(50))
        WalkNear(v, 408, 28, 1457, 20, kStroll);
    else
        WalkNear(v, 435, 18, 785, 18, kStroll);
    if (Chance(20)) Sound(v, eSound_Splash1);
    if (Chance(20)) Sound(v, eSound_Babygurgle2);
    // The washing is posture 2, then a bend of 8, then posture 2 again. The sounds around them are
    // rolled one by one, so a wash may pass in silence.
    q.QueuePosture(10 + Random(15), 2);
    q.QueueStopSounds();
    if (Chance(20)) Sound(v, eSound_Splash1);
    q.QueueStopSounds();
    if (Chance(20)) Sound(v, eSound_Babygurgle2);
    if (Chance(40)) Sound(v, eSound_Splash1);
    q.QueueBend(8);
    q.QueueStopSounds();
    if (Chance(20)) Sound(v, eSound_Splash1);
    q.QueuePosture(10 + Random(15), 2);
    q.QueueStopSounds();
    v.BeginActions();
}

void ChangingBaby(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayChangeBaby);
    WalkNear(v, 1607, 30, 1999, 14, kStroll);
    if (Chance(30)) Sound(v, eSound_Babygurgle2);
    q.QueueBend(5);
    q.QueuePosture(5, 1);
    q.QueueBend(10 + Random(5));
    // Put at the end so that a gurgle, which 30 times in 100 starts the change, does not go on
    // after it.
    q.QueueStopSounds();
    v.BeginActions();
}

void HonoringTheDead(CVillager& v, const BehaviorArgument*) {
    v.ClearActions();
    CActionQueue& q = v.actions;
    v.SetCaptionById(eHonoringDead);
    // Read once and used twice, so that taking the flower and putting it back stay paired. A
    // pregnant villager skips the flower and its walk, and goes straight to the graves.
    const bool pregnant = v.physiology.IsPregnant();
    if (!pregnant) {
        // A flower from one of four places for the graves.
        static const Box kFlowers[4] = {
            {475, 30, 397, 28}, {332, 26, 325, 26}, {91, 26, 566, 38}, {481, 44, 514, 22}};
        WalkNear(v, kFlowers[Random(4)]);
        q.QueueBend(1);
        q.QueuePosture(1 + Random(3), 1);
        q.QueueTakeItem(kItemGraveFlower);
    }
    WalkNear(v, 123, 34, 286, 36);
    q.QueueBend(1);
    q.QueuePosture(2 + Random(3), 1);
    // The flower is put back after the bend at the first grave stop, so the two later stops are
    // made without it.
    if (!pregnant) q.QueuePutItemBack();
    WalkNear(v, 137, 52, 308, 38);
    q.QueueBend(1);
    q.QueuePosture(3 + Random(3), 1);
    q.QueuePosture(10 + Random(10), 5);
    q.QueueBend(2);
    WalkNear(v, 141, 100, 321, 50);
    q.QueuePosture(10 + Random(10), 5);
    q.QueueBend(2);
    v.BeginActions();
}

} // namespace

// All the leisure handlers share one signature and ignore their argument, so a single table
// registers them. A new script needs its row here to be known to the behavior table.
void RegisterLeisureScripts(CBehaviorTable& table) {
    static const BehaviorRow kPlain[] = {
        {eBehaviorWatchingPeopleWork, WatchingPeopleWork},
        {eBehaviorSocializing, Socializing},
        {eBehaviorWorriedAboutFood, WorriedAboutFood},
        {eBehaviorUnsureWhatToDo, UnsureWhatToDo},
        {eBehaviorRelaxing, Relaxing},
        {eBehaviorWatchingClouds, WatchingClouds},
        {eBehaviorRelaxingAtBeach, RelaxingAtBeach},
        {eBehaviorRelaxingAtBeach2, RelaxingAtBeach2},
        {eBehaviorDancing, Dancing},
        {eBehaviorRunningAround, RunningAround},
        {eBehaviorJumpy, Jumpy},
        {eBehaviorNatureCalling, NatureCalling},
        {eBehaviorLonely, Lonely},
        {eBehaviorGettingNewClothes, GettingNewClothes},
        {eBehaviorLookingForMushrooms, LookingForMushrooms},
        {eBehaviorWashingBaby, WashingBaby},
        {eBehaviorChangingBaby, ChangingBaby},
        {eBehaviorHonoringTheDead, HonoringTheDead},
    };
    table.RegisterBehaviors(kPlain);
}
