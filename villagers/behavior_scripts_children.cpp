// The children's scripts: the nursery's lessons, the finds a child carries home, races, jumping
// contests, jokes, the search for a parent and the games in dirt, sand and puddles; and two
// pastimes adults share, the ocean and the clouds.
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "villagers/animations.h"
#include "villagers/behavior_script_steps.h"
#include "villagers/behavior_scripts.h"
#include "world/items.h"

namespace {

using namespace scriptsteps;

// Effects of the games: thrown-up dirt and the fisher's splashes.

// --- Nursery ---

void ThreeJumps(CActionQueue& q) {
    for (int32_t i = 0; i < 3; ++i)
        q.QueueJump(10);
}

// The draws are made while the plan is built, so the queue receives fixed values: 1..2, then 2..4,
// then 2..3.
void Clap(CActionQueue& q) {
    q.QueuePosture(1 + Random(2), 2);
    q.QueuePosture(2 + Random(3), 10);
    q.QueueDoTheMonkey(2 + Random(2));
}

// Builds the whole visit in one go: arrival, warm-up, then one of five lessons. The first caption
// is set at once for the walk; the later ones are queued, so they change when the plan reaches
// them.
void GoingToNursery(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    // 2, 3 or 4. It sets the number of warm-up rounds and, by being odd or even, which group of
    // lessons is open, so changing its range also changes how often each lesson comes up.
    const int32_t n = 2 + Random(3);
    v.SetCaptionById(eString_GoingToPlayInNursery);
    WalkToZone(v, eSpotNursery);
    q.QueueCaptionId(eString_TryingToDecideOnActivity);
    ThreeJumps(q);
    q.QueueTwirlCW(3);
    const int32_t dx = Random(16) - 8;
    q.QueueWalkRelative(dx, 30, kRun);
    q.QueueTwirlCCW(1);
    ThreeJumps(q);
    for (int32_t i = 0; i < n; ++i) {
        if (Chance(23)) q.QueueTwirlCCW(1);
        q.QueuePosture(1, 10);
        q.QueuePosture(1, 13);
        // Even counts get a third posture per round: n = 2 gives 6 postures, n = 3 also 6, n = 4
        // gives 12.
        if (n % 2 == 0) q.QueuePosture(1, 13);
    }
    ThreeJumps(q);
    const int32_t b = Random(100);
    // Only n = 3 is odd. Then b picks nature for 0..32, reading for 33..65 and music for 66..99.
    // For n = 2 or 4 the choice is magic for 0..32 and writing for 33..99.
    if (n % 2 == 1) {
        if (b <= 32) {
            q.QueueWalkRelative(0, -35, kRun);
            q.QueueCaptionId(eString_LearningAboutNature);
            q.QueuePosture(3 + Random(4), 2);
            q.QueuePosture(3 + Random(4), 10);
            q.QueueDoTheMonkey(3 + Random(3));
            q.QueuePosture(2 + Random(3), 10);
            q.QueuePosture(2 + Random(3), 13);
            q.QueueTwirlCCW(1);
            q.QueuePosture(2 + Random(3), 13);
            q.QueuePosture(2 + Random(3), 10);
        } else if (b > 65) {
            q.QueueWalkRelative(34, -5, kRun);
            q.QueueCaptionId(eString_LearningAboutMusic);
            Clap(q);
            q.QueuePosture(2 + Random(3), 13);
            q.QueuePosture(2 + Random(3), 2);
            ThreeJumps(q);
            q.QueueAnimation(3 + Random(3), eAnimDisco, false, 0.0f);
            q.QueueTwirlCCW(2 + Random(2));
            q.QueuePosture(2 + Random(3), 10);
            q.QueueRevel(3 + Random(3));
        } else {
            q.QueueWalkRelative(29, -32, kRun);
            q.QueueCaptionId(eString_LearningAboutReading);
            Clap(q);
            q.QueuePosture(2 + Random(3), 10);
            q.QueuePosture(5 + Random(5), 2);
            q.QueuePosture(3 + Random(3), 10);
            q.QueuePostureHead(3 + Random(5), 0, 0);
            q.QueueCheer(2);
        }
    } else if (b > 32) {
        q.QueueWalkRelative(-39, -17, kRun);
        q.QueueCaptionId(eString_LearningAboutWriting);
        q.QueuePosture(2 + Random(3), 2);
        q.QueuePosture(3 + Random(4), 13);
        q.QueuePosture(2 + Random(3), 2);
        q.QueueJump(10);
        q.QueueTwirlCW(1);
        q.QueuePosture(2 + Random(3), 13);
        q.QueueAnimation(3 + Random(4), eAnimDisco, false, 0.0f);
        q.QueuePosture(2 + Random(3), 13);
        q.QueuePosture(2 + Random(3), 2);
        q.QueueCheer(1);
    } else {
        q.QueueWalkRelative(-19, -25, kRun);
        q.QueueCaptionId(eString_LearningAboutMagic);
        q.QueuePosture(1 + Random(2), 10);
        q.QueueCheer(2 + Random(2));
        q.QueuePosture(2 + Random(3), 13);
        q.QueueAnimation(3 + Random(3), eAnimDisco, false, 0.0f);
        q.QueueWork(4 + Random(4));
        q.QueueDoTheMonkey(3 + Random(4));
        q.QueuePosture(2 + Random(2), 10);
        q.QueueCheer(2 + Random(2));
        q.QueueWork(3 + Random(2));
    }
    v.BeginActions();
}

// --- Finds ---

void CelebrateFind(CVillager& v) {
    CActionQueue& q = v.actions;
    // The coin is tossed before the taste is asked, so the draw is used up either way. A villager
    // who dislikes jumping goes on to the dance test, as does one who lost the toss; one who
    // dislikes both adds nothing to the plan.
    if (Chance(50) && !v.Dislikes(kTopicJumping)) {
        q.QueueJump(-1);
        // Two independent tosses: one jump in all a quarter of the time, two half of the time,
        // three a quarter of the time.
        if (Chance(50)) q.QueueJump(-1);
        if (Chance(50)) q.QueueJump(-1);
    } else if (!v.Dislikes(kTopicDancing)) {
        q.QueueDance(4);
    }
}

// Only queues the steps, between the caller's caption and its walk; the caller clears the queue
// before and begins the plan after. The item id is passed on as it comes.
void PickUp(CVillager& v, int32_t item) {
    CActionQueue& q = v.actions;
    q.QueueTakeItem(-1);
    q.QueueBend(1);
    Sound(v, eSound_DirtCrunch2);
    q.QueueTakeItem(item);
    q.QueueStopSounds();
}

void PickingMushroom(CVillager& v, const BehaviorArgument* argument) {
    // Tested before ClearActions, so an adult keeps the plan already queued. RunBehavior still
    // returns true in that case, since it reports only that a script exists.
    if (!v.IsChild()) return;
    v.ClearActions();
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayPickingMushroom);
    PickUp(v, Arg(argument));
    WalkToZone(v, eSpotFoodBin);
    Sound(v, eSound_Bush3);
    q.QueueBend(2);
    q.QueueStopSounds();
    q.QueuePutItemBack();
    CelebrateFind(v);
    v.BeginActions();
}

// The argument's first value is the item id. A first find goes to its collection's own place with
// a caption for its rarity and is celebrated; a piece already owned goes to the research table
// with the plain old-piece caption.
void CollectingPiece(CVillager& v, const BehaviorArgument* argument) {
    if (!v.IsChild()) return;
    v.ClearActions();
    const int32_t item = Arg(argument);
    // Read once while the plan is built, so the zone, the caption and the celebration agree with
    // each other even if the count changes while the child walks.
    const bool first = GetOwnedCount(item) == 0;
    // Per collection: the zone it is taken to on a first find, and its three captions.
    struct Collection {
        int32_t firstItem, zone, common, uncommon, rare;
    };
    static const Collection kCollections[4] = {
        {70, eSpotFishStatue, eSayCollectingFishScale, eSayCollectingUncommonFishScale,
         eSayCollectingRareFishScale},
        {82, eSpotResearchTable, eSayCollectingLabEquipment, eSayCollectingUncommonLabEquipment,
         eSayCollectingRareLabEquipment},
        {94, eSpotCarvings, eSayCollectingMausoleumMural, eSayCollectingUncommonMausoleumMural,
         eSayCollectingRareMausoleumMural},
        {106, eSpotWindFlutes, eSayCollectingWindflute, eSayCollectingUncommonWindflute,
         eSayCollectingRareWindflute},
    };
    // The fallback for an item in none of the four ranges, such as the 0 of an all-zero argument
    // block.
    Collection c{0, eSpotResearchTable, eSayPickingCollectable, eSayPickingUncommonCollectable,
                 eSayPickingRareCollectable};
    // Each collection spans 12 consecutive ids, so the ranges 70..81, 82..93, 94..105 and 106..117
    // do not overlap and at most one row matches. Item 85 fails 70 + 12 = 82 but lies below 94, so
    // it takes the second row.
    for (const Collection& k : kCollections)
        if (item >= k.firstItem && item < k.firstItem + 12) c = k;
    int32_t zone = eSpotResearchTable;
    int32_t caption = eSayPickingOldCollectable;
    if (first) {
        zone = c.zone;
        caption = IsUncommonPiece(item) ? c.uncommon : IsRarePiece(item) ? c.rare : c.common;
    }
    v.SetCaptionById(caption);
    PickUp(v, item);
    WalkToZone(v, zone);
    v.actions.QueuePutItemBack();
    if (first) CelebrateFind(v);
    v.BeginActions();
}

// --- Races and games ---

void Racing(CVillager& v, const BehaviorArgument*) {
    // A fixed course of boxes with a random point in each. WalkNear takes x, width, y, height, so
    // the first leg ends at x 1225..1286 and y 1005..1016.
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_Racing);
    WalkNear(v, 1225, 62, 1005, 12, kRun);
    q.QueuePosture(1 + Random(2), 10);
    WalkNear(v, 1163, 80, 1066, 18, kRun);
    q.QueuePosture(1 + Random(2), 10);
    // True for 51..99, which is 49 draws in 100, whereas the tests with >= 50 split evenly.
    if (Random(100) > 50) q.QueueJump(-1);
    WalkNear(v, 1372, 26, 547, 28, kRun);
    WalkNear(v, 354, 56, 493, 56, kRun);
    if (Chance(50))
        WalkNear(v, 408, 12, 681, 12, kRun);
    else
        WalkNear(v, 285, 12, 697, 12, kRun);
    WalkNear(v, 315, 68, 806, 22, kRun);
    if (Random(100) >= 50)
        WalkNear(v, 509, 12, 1010, 12, kRun);
    else
        WalkNear(v, 304, 42, 1013, 42, kRun);
    {
        // Three separate locals fix the order of the draws as x, y, speed; C++ leaves the
        // evaluation order of call arguments open, so drawing inside the call could change the
        // plan a given random stream produces.
        const int32_t x = 566 + Random(36);
        const int32_t y = 1222 + Random(36);
        const int32_t speed = Chance(20) ? kHurry : kRun;
        q.QueueWalkTo(x, y, speed, false);
    }
    if (Random(100) >= 50)
        WalkNear(v, 742, 12, 1263, 12, kRun);
    else
        WalkNear(v, 705, 12, 1324, 12, kRun);
    // The finish returns to the first box of the course in 80 draws of 100, otherwise to the
    // second box at the slower speed. Two to four jumps follow.
    if (Random(100) >= 20)
        WalkNear(v, 1225, 62, 1005, 12, kRun);
    else
        WalkNear(v, 1163, 80, 1066, 18, kHurry);
    q.QueueJump(-1);
    q.QueueJump(-1);
    if (Random(100) > 50) q.QueueJump(-1);
    if (Random(100) > 50) q.QueueJump(-1);
    v.BeginActions();
}

// Closes each of the contest's two rounds. The stop is queued whether or not the giggle was, so a
// sound cannot run on into the next round.
void ContestRest(CVillager& v) {
    CActionQueue& q = v.actions;
    q.QueuePosture(1, 0);
    q.QueueJump(5 + Random(35));
    if (Chance(20)) Sound(v, eSound_Giggles);
    q.QueuePosture(1 + Random(3), 2);
    q.QueueStopSounds();
}

void JumpingContest(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_JumpingContest);
    // Both rounds use this box, x 1471..1586 and y 1311..1426, but each draws its own point in it.
    const Box box{1471, 116, 1311, 116};
    WalkNear(v, box, kRun);
    static const int32_t kKinds[3] = {16, 2, 5};
    // Drawn in its own statement so that it comes before the draw in the posture call. The index
    // must stay within the three entries above.
    const int32_t kind = kKinds[Random(3)];
    q.QueuePosture(1 + Random(2), kind);
    q.QueueJump(-1);
    q.QueuePosture(1, 0);
    q.QueueJump(5 + Random(10));
    if (Random(100) > 50) q.QueueJump(5 + Random(10));
    ContestRest(v);
    WalkNear(v, box, kRun);
    q.QueueJump(5 + Random(10));
    // Here the toss adds two jumps or none, while in the first round it adds one or none.
    if (Random(100) > 50) {
        q.QueueJump(5 + Random(10));
        q.QueueJump(5 + Random(10));
    }
    ContestRest(v);
    v.BeginActions();
}

void PlayingJoke(CVillager& v, const BehaviorArgument*) {
    // Until the puzzle is complete the script returns before it touches the caption or the queue,
    // so the villager goes on as before.
    if (!Complete(ePuzzleLoveShack)) return;
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_PlayingJokeOnAdults);
    for (int32_t i = 0; i < 3; ++i) {
        WalkToZone(v, eSpotRainPuddle);
        q.QueueBend(2);
    }
    for (int32_t i = 0; i < 3; ++i) {
        // Drawn anew for each trip, so the same place may come up all three times.
        WalkToZone(v, Chance(50) ? kSpotDoorways : eSpotLoveShackWork, kRun);
        q.QueueBend(1 + Random(4));
        if (Chance(40)) q.QueueWork(2 + Random(2));
        if (Chance(40)) {
            q.QueueJump(8 + Random(8));
            q.QueueJump(8 + Random(8));
        }
    }
    // Queued behind the three puddle trips and the three visits, so the state starts when the plan
    // gets this far and not when the behaviour starts.
    q.QueueStartWorldState(eTimedStateFrogJoke);
    q.QueueTwirlCW(2);
    q.QueueJump(10);
    WalkToZone(v, eSpotFoodBin, kRun);
    v.BeginActions();
}

// The search is a plan of six stops drawn in advance; a parent's actual position plays no part in
// it.
void LookingForParent(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(Random(100) >= 50 ? eSayLookForGrownup2 : eSayLookForGrownup);
    static const int32_t kZones[10] = {
        eSpotWindFlutes,   eSpotHoleInTree, kSpotDoorways, eSpotResearchTable, eSpotFoodBin,
        eSpotBlackberries, eSpotFruitWell3, eSpotDebris,   kSpotMeadow,        eSpotFlatRock};
    for (int32_t i = 0; i < 6; ++i) {
        // Drawn with repetition, so a zone can come up twice, even in a row. The bound must match
        // the size of kZones.
        WalkToZone(v, kZones[Random(10)]);
        if (Chance(70)) q.QueueTwirlCCW(2 + Random(2));
        if (Chance(50)) q.QueuePosture(1 + Random(4), 13);
        if (Chance(50)) q.QueuePosture(1 + Random(4), 13);
        if (Chance(40)) q.QueueTwirlCW(2 + Random(2));
    }
    v.BeginActions();
}

// Queues one puff of dust dxBase..dxBase + 19 across and 10..29 down from the villager. The
// offsets are locals so that dx is drawn before dy.
void DigEffect(CActionQueue& q, int32_t dxBase) {
    const int32_t dx = dxBase + Random(20);
    const int32_t dy = 10 + Random(20);
    q.QueueEffectNearMe(eEffectDust, dx, dy);
}

// Six turns, each at a fresh spot: two puffs of dust, one of four activities, two more puffs.
// MakingSandcastles follows the same pattern with three turns.
void PlayingInDirt(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayPlayInDirt);
    for (int32_t turn = 0; turn < 6; ++turn) {
        WalkNear(v, 236, 218, 442, 34);
        // The second toss happens only if the first fails: giggles in 20 turns of 100, the tearing
        // sound in 20% of the other 80, that is 16, and silence in 64.
        if (Chance(20))
            Sound(v, eSound_Giggles);
        else if (Chance(20))
            Sound(v, eSound_TearingBranches);
        DigEffect(q, 5);
        DigEffect(q, 5);
        switch (Random(4)) {
        case 0:
            q.QueueBend(1);
            q.QueuePosture(3 + Random(3), 9);
            break;
        case 1:
            q.QueuePosture(2 + Random(2), 2);
            break;
        case 2:
            q.QueuePushups(3 + Random(4));
            break;
        default:
            for (int32_t i = 0; i < 3; ++i) {
                q.QueuePosture(1, 9);
                q.QueuePosture(1, 2);
            }
            break;
        }
        DigEffect(q, 5);
        DigEffect(q, 5);
        // Ends this turn's sound before the next walk; it is queued for a silent turn too.
        q.QueueStopSounds();
    }
    v.BeginActions();
}

void MakingSandcastles(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayPlayingInSand);
    for (int32_t turn = 0; turn < 3; ++turn) {
        WalkNear(v, 1785, 76, 740, 62);
        if (Chance(20)) Sound(v, eSound_Giggles);
        // Base 1 puts the dust 1..20 across, a little nearer than the 5..24 of the dirt game.
        DigEffect(q, 1);
        DigEffect(q, 1);
        switch (Random(4)) {
        case 0:
            q.QueueBend(1);
            q.QueuePosture(7 + Random(10), 1);
            break;
        case 1:
            q.QueuePosture(4 + Random(4), 2);
            break;
        case 2:
            q.QueuePushups(6 + Random(10));
            break;
        default:
            q.QueuePosture(2, 16);
            q.QueueBend(1);
            q.QueuePosture(3 + Random(3), 1);
            break;
        }
        DigEffect(q, 1);
        DigEffect(q, 1);
        q.QueueStopSounds();
    }
    v.BeginActions();
}

void PlayingInPuddles(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayPlayPuddles);
    const int32_t r = Random(100);
    // The starting value serves draws 50..74, which none of the tests below catch. With 0..24,
    // 25..49 and 75..99 for the others, each box has an even chance.
    Box box{525, 80, 717, 40};
    if (r <= 24)
        box = {625, 52, 624, 56};
    else if (r < 50)
        box = {612, 80, 689, 36};
    else if (r > 74)
        box = {676, 74, 718, 52};
    for (int32_t i = 0; i < 5; ++i) {
        // The box is chosen once for the plan, so all five rounds stay in the same area and only
        // the point in it changes.
        WalkNear(v, box, kRun);
        for (int32_t j = 0; j < 3; ++j)
            q.QueueJump(10);
        if (Random(100) >= 50)
            q.QueueDoTheMonkey(2 + Random(4));
        else
            q.QueueJoyTwirl(2 + Random(4));
        if (Chance(50)) q.QueueTwirlCCW(2 + Random(3));
    }
    v.BeginActions();
}

void SwimmingInOcean(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eString_SwimmingInOcean);
    const int32_t r = Random(100);
    // 70 draws in 100. The flag is kept because the walking area, the fishing rectangle and the
    // splash effect must all belong to the same stretch of water.
    const bool south = r < 70;
    const Box area = south ? Box{1759, 138, 1288, 88} : Box{1761, 50, 1014, 150};
    WalkNear(v, area);
    // Asked once, while the plan is built: a puzzle completed during the swim changes the next
    // plan, not this one.
    if (Complete(ePuzzleFishingRepaired)) {
        q.QueueCaptionId(eString_RelaxingInTheOcean);
        for (int32_t i = 0; i < 10; ++i)
            WalkNear(v, area, kStroll);
    } else {
        q.QueueCaptionId(eString_TryingToCatchAFish);
        for (int32_t i = 0; i < 10; ++i) {
            if (south)
                q.QueueWalkIntoRectAt(1930, 1245, 100, 45, kWalk, false);
            else
                q.QueueWalkIntoRectAt(1843, 1043, 60, 60, kWalk, false);
            // About half of the ten rounds (49 draws in 100) add the stay and, after it, the
            // effect; the others only walk.
            if (Random(100) > 50) {
                q.QueueStayIndoors(1 + Random(2));
                if (south)
                    q.QueueEffectNearMe(eEffectFish2, 7, -40);
                else
                    q.QueueEffectNearMe(eEffectFish1, -170, -40);
            }
        }
    }
    v.BeginActions();
}

// There is no age test here, unlike in the two finds, so an adult given this behaviour runs it as
// well.
void ChildWatchingClouds(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eWatchingClouds);
    const int32_t a = Random(100);
    // The draws split 33, 34 and 33 between the three places, in the order written. The villager
    // then lies down with a value of 10..39.
    if (a <= 32)
        WalkNear(v, 1545, 74, 488, 46);
    else if (a > 65)
        WalkNear(v, 1203, 68, 1697, 70);
    else
        WalkNear(v, 1758, 92, 388, 48);
    v.actions.QueueLieDown(10 + Random(30));
    v.BeginActions();
}

} // namespace

// Called from the table's constructor, so it works only on the table it is given. Register copies
// each row's script into its slot.
void RegisterChildrenScripts(CBehaviorTable& table) {
    static const BehaviorRow kPlain[] = {
        {eBehaviorGoingToNursery, GoingToNursery},
        {eBehaviorRacing, Racing},
        {eBehaviorJumpingContest, JumpingContest},
        {eBehaviorPlayingJoke, PlayingJoke},
        {eBehaviorLookingForParent, LookingForParent},
        {eBehaviorPlayingInDirt, PlayingInDirt},
        {eBehaviorMakingSandcastles, MakingSandcastles},
        {eBehaviorPlayingInPuddles, PlayingInPuddles},
        {eBehaviorSwimmingInOcean, SwimmingInOcean},
        {eBehaviorChildWatchingClouds, ChildWatchingClouds},
    };
    table.RegisterBehaviors(kPlain);
    // These two read the item id from the argument. Listed among the plain rows they would be
    // handed null, and Arg would turn every item into 0.
    table.RegisterBehaviorWithArgument(eBehaviorPickingMushroom, PickingMushroom);
    table.RegisterBehaviorWithArgument(eBehaviorCollectingPiece, CollectingPiece);
}
