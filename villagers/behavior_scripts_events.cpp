// The celebrations, the island's festivals, the stew's effects, cleaning up the mould, a sick
// villager's rest and the burial of the dead.
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "villagers/behavior_script_steps.h"
#include "villagers/behavior_scripts.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"

namespace {

using namespace scriptsteps;

// The pot's checks after a taste of the stew.
constexpr int32_t kPotTasted = 2;
// Queued by TastingStew between its drinking sound and its work.
constexpr int32_t kPotSoapy = 1;
// Queued as the last step of the feast, after the dancing or cheering.
constexpr int32_t kPotFeasted = 3;
// Queued only when the taster does get the hiccups, which is half the time.
constexpr int32_t kPotHiccups = 4;
// The item the stew's feasters carry.
constexpr int32_t kItemFeastBowl = 20;

// --- Celebrations ---

Box CelebrationSite(int32_t site) {
    // The site number comes from the behavior's argument. Several numbers share one place, for
    // example 6 to 9 all give the box at x 980 and y 1019. A number without a case, such as 0 or
    // 5, falls to the default place, so there is always somewhere to walk to.
    switch (site) {
    case 1:
        return {953, 281, 1019, 85};
    case 2:
        return {977, 422, 1916, 80};
    case 3:
        return {844, 118, 736, 240};
    case 4:
        return {838, 220, 720, 270};
    case 6:
    case 7:
    case 8:
    case 9:
        return {980, 274, 1019, 92};
    case 39:
        return {529, 78, 1201, 19};
    case 40:
        return {90, 128, 1788, 19};
    case 41:
        return {938, 158, 550, 19};
    case 42:
        return {230, 128, 920, 19};
    case 43:
    case 49:
    case 59:
    case 60:
    case 61:
        return {951, 108, 548, 19};
    case 44:
        return {1316, 128, 1316, 19};
    case 45:
        return {1524, 158, 1370, 80};
    case 46:
    case 47:
    case 48:
        return {381, 108, 971, 19};
    case 50:
        return {917, 100, 964, 100};
    default:
        return {1260, 200, 777, 200};
    }
}

// Four jumps of its own height and, half the time, two more.
void OwnJumps(CActionQueue& q) {
    for (int32_t i = 0; i < 4; ++i)
        q.QueueJump(-1);
    if (Chance(50)) {
        q.QueueJump(-1);
        q.QueueJump(-1);
    }
}

// A villager who dislikes dancing still gets the caption, the hurried walk and perhaps the crowd
// sound, but none of the dancing that follows.
void Celebrating(CVillager& v, const BehaviorArgument* argument) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayCelebrating);
    WalkNear(v, CelebrationSite(Arg(argument)), kHurry);
    if (Chance(20)) Sound(v, eSound_Crowds);
    if (!v.Dislikes(kTopicDancing)) {
        // This dance has its own roll, 65 in 100, and does not replace what comes next: a villager
        // may dance for 10 to 25 and then go on to the disco.
        if (Random(100) <= 64) q.QueueDance(10 + Random(16));
        // Each test in this chain rolls again. Disco takes 70 in 100, the second roll gives 85 in
        // 100 of the remaining 30, about 25, to the monkey, and some 4 or 5 are left for the
        // jumps. Someone who dislikes jumping gets nothing more in that last case.
        if (Random(100) < 70)
            q.QueueDisco(3 + Random(6));
        else if (Random(100) < 85)
            q.QueueDoTheMonkey(3 + Random(6));
        else if (!v.Dislikes(kTopicJumping))
            OwnJumps(q);
    }
    v.BeginActions();
}

// --- Festivals ---

const Box kFestivalA{1125, 178, 1014, 108};
// The second festival ground. Blessings Day may use either one, while Ondessa Day ties each ground
// to its own dance.
const Box kFestivalB{903, 144, 1089, 130};

void Twirl(CVillager& v) {
    RandomTwirl(v, 1, 2);
}

void Cheer(CActionQueue& q) {
    q.QueueCheer(5 + Random(2));
}

void JumpFigure(CActionQueue& q) {
    q.QueueJump(10);
    q.QueueJump(5);
    q.QueueTwirlCW(1);
    q.QueueJump(10);
}

// A run to the festival ground, six walks about it with a twirl after each, and the cheers;
// area() picks the place of each walk.
template <typename Area> void TwirlingRound(CVillager& v, Area area) {
    // area is called seven times, once for the opening run and once for each walk, so a callable
    // that rolls can send each walk elsewhere. The steps are only queued; the caller may add more
    // and must then call BeginActions.
    CActionQueue& q = v.actions;
    WalkNear(v, area(), kRun);
    for (int32_t i = 0; i < 6; ++i) {
        WalkNear(v, area());
        Twirl(v);
    }
    Cheer(q);
    Twirl(v);
    Cheer(q);
}

void HonoringGuidingHand(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayBlessingsDay);
    // The ground is chosen once, outside the callable, so the whole round stays on it. The
    // reference captured below is used only while TwirlingRound runs, before this function
    // returns.
    const Box& area = Chance(50) ? kFestivalA : kFestivalB;
    TwirlingRound(v, [&area] { return area; });
    v.BeginActions();
}

// The jumping dance round one area, as on Ondessa Day's first ground.
void JumpingDance(CVillager& v, const Box& area) {
    // Like TwirlingRound it leaves the start to its caller, but it has one fixed area, jumps
    // inside the loop and a single cheer between two jump figures.
    CActionQueue& q = v.actions;
    WalkNear(v, area, kRun);
    for (int32_t i = 0; i < 6; ++i) {
        WalkNear(v, area);
        Twirl(v);
        // The dislike removes the three jumps of each walk; the twirls and the two closing figures
        // are queued either way.
        if (!v.Dislikes(kTopicJumping)) {
            q.QueueJump(10);
            q.QueueJump(5);
            q.QueueJump(10);
        }
    }
    JumpFigure(q);
    Twirl(v);
    Cheer(q);
    JumpFigure(q);
}

void CelebratingOndessaDay(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayOndessaDay);
    // One roll decides both the ground and the dance. The twirling version gets one jump figure
    // added behind its cheers, so both versions finish with the same figure.
    if (Chance(50)) {
        JumpingDance(v, kFestivalA);
    } else {
        TwirlingRound(v, [] { return kFestivalB; });
        JumpFigure(v.actions);
    }
    v.BeginActions();
}

void CelebratingBanyanFestival(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayBanyanFestival);
    if (Chance(50)) {
        JumpingDance(v, Box{921, 176, 561, 28});
    } else {
        const Box west{747, 82, 506, 60};
        const Box east{1085, 132, 516, 54};
        // Here the roll sits inside the callable, so west or east is picked anew for each of the
        // seven calls and the villager may cross between the two during one round.
        TwirlingRound(v, [&west, &east] { return Random(100) < 50 ? west : east; });
        JumpFigure(v.actions);
    }
    v.BeginActions();
}

// --- Stew ---

void TasteStew(CVillager& v) {
    // The opening shared by the three stew scripts. The check is queued behind the walk, so it
    // takes its turn after the villager has gone to the pot, not when the script is built.
    v.SetCaptionById(eSayGoingToSweetPotion);
    WalkToZone(v, eSpotCookingPot);
    v.actions.QueuePuzzleCheck(ePuzzleCookingPot, kPotTasted);
}

void TastingStewHiccups(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    TasteStew(v);
    Sound(v, eSound_Drinking, 0.5f);
    q.QueueWork(2 + Random(2));
    // The stop waits in the queue behind the work, so the sounds are not cut before the work step
    // has had its time.
    q.QueueStopSounds();
    q.QueuePosture(1, 0);
    if (Chance(50)) {
        q.QueuePuzzleCheck(ePuzzleCookingPot, kPotHiccups);
        for (int32_t i = 0; i < 8; ++i) {
            // This call takes x, y, width, height, whereas WalkNear takes x, width, y, height. The
            // numbers can't be moved from one to the other without reordering. Each of the eight
            // rounds is one such walk, a hiccup, a jump and a short posture.
            q.QueueWalkIntoRectAt(436, 1073, 300, 300, kWalk, false);
            Sound(v, eSound_Hicup);
            q.QueueJump(10);
            q.QueuePosture(1, 5);
        }
    }
    v.BeginActions();
}

void TastingStew(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    TasteStew(v);
    Sound(v, eSound_Drinking, 0.5f);
    q.QueuePuzzleCheck(ePuzzleCookingPot, kPotSoapy);
    q.QueueWork(2 + Random(2));
    q.QueueStopSounds();
    q.QueuePosture(1, 0);
    v.BeginActions();
}

void FeastingOnStew(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    TasteStew(v);
    Sound(v, eSound_Splash1, 0.5f);
    q.QueueWork(2 + Random(2));
    q.QueueStopSounds();
    // The bowl is taken before the walk and put back after the posture, so it is carried through
    // both and is gone before any cheering, dancing or jumping.
    q.QueueTakeItem(kItemFeastBowl);
    q.QueueWalkIntoRectAt(1114, 1059, 200, 200, kWalk, false);
    if (Chance(20)) Sound(v, eSound_Crowds);
    q.QueuePosture(8 + Random(20), 2);
    q.QueuePutItemBack();
    // Unlike a celebration, the feast ends in exactly one of these. Dislike of dancing gives a
    // cheer of 6 to 15; otherwise 65 rolls in 100 dance, and the rest jump, or take posture 2
    // again if they dislike jumping.
    if (v.Dislikes(kTopicDancing))
        q.QueueCheer(6 + Random(10));
    else if (Random(100) <= 64)
        q.QueueDance(10 + Random(16));
    else if (v.Dislikes(kTopicJumping))
        q.QueuePosture(8 + Random(20), 2);
    else
        OwnJumps(q);
    q.QueuePuzzleCheck(ePuzzleCookingPot, kPotFeasted);
    v.BeginActions();
}

// --- Mould ---

void ScrubAround(CVillager& v, const Box& box) {
    // Four bends of 2 to 4 with three walks between them. It begins with a bend on the spot, so
    // the caller must have queued the walk into the box already.
    CActionQueue& q = v.actions;
    q.QueueBend(2 + Random(3));
    for (int32_t i = 0; i < 3; ++i) {
        WalkNear(v, box);
        q.QueueBend(2 + Random(3));
    }
}

void CleaningMold(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaption("Cleaning up the nasty mold");
    WalkNear(v, 1643, 38, 1353, 86, kRun);
    q.QueueTakeItem(eItemWater);
    const Box first{1128, 60, 1261, 20};
    WalkNear(v, first, kRun);
    q.QueuePosture(3, 13);
    q.QueuePosture(3, 10);
    // The water is put back before the scrubbing, so the bends and walks of ScrubAround are done
    // without it. The second place follows the same order.
    q.QueuePutItemBack();
    ScrubAround(v, first);
    q.QueueTakeItem(eItemWater);
    const Box second{1188, 20, 1211, 76};
    WalkNear(v, second);
    q.QueuePosture(3, 10);
    q.QueuePosture(3, 13);
    q.QueuePutItemBack();
    ScrubAround(v, second);
    v.BeginActions();
}

// --- Sickness ---

// One of the three rests; walk() queues one walk of the place.
template <typename Walk> void SickRest(CActionQueue& q, Walk walk, bool inTheBox) {
    // How often a rest repeats its walk: twice when strolling in the box outdoors, once in the
    // ward.
    const int32_t twice = inTheBox ? 2 : 1;
    switch (Random(3)) {
    case 0:
        walk();
        q.QueueBend(1);
        // The remainder brings the roll down to 0 to 4, so the rest lasts 9 to 13; a roll of 47
        // gives 47 % 5 = 2 and thus 11. The next case uses % 15 for 9 to 23.
        q.QueuePosture(9 + Random(100) % 5, 2);
        break;
    case 1:
        for (int32_t i = 0; i < twice; ++i)
            walk();
        q.QueueBend(1);
        q.QueuePosture(9 + Random(100) % 15, 2);
        for (int32_t i = 0; i < twice; ++i)
            walk();
        break;
    default:
        for (int32_t i = 0; i < twice; ++i)
            walk();
        q.QueueBend(1);
        q.QueuePosture(15 + Random(40), 9);
        // This walk parts the two long rests of 15 to 54 and is made once, whatever the flag says.
        walk();
        q.QueuePosture(15 + Random(40), 9);
        break;
    }
}

void NotFeelingWell(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayNotFeelWell);
    // Disliking either resting or sitting is enough. It adds walking ahead of each rest and does
    // not take the rest away.
    const bool restless = v.Dislikes(kTopicResting) || v.Dislikes(kTopicSitting);
    if (Complete(ePuzzleHospital)) {
        auto ward = [&v] { WalkToZone(v, eSpotHospitalWard2, kStroll); };
        ward();
        for (int32_t turn = 0; turn < 2; ++turn) {
            if (restless) {
                // One point of the ward is drawn per turn and both short strolls are measured from
                // it. Each goes from 50 below to 24 above on both axes: with p.x at 500, x falls
                // between 450 and 524.
                const mwkPoint p = GetCollisionMap().RandomPointInZone(eSpotHospitalWard2, false);
                for (int32_t i = 0; i < 2; ++i) {
                    const int32_t x = p.x - 50 + Random(75);
                    const int32_t y = p.y - 50 + Random(75);
                    q.QueueWalkTo(x, y, kStroll, false);
                }
                ward();
                v.BeginActions();
            }
            SickRest(q, ward, false);
        }
    } else {
        // Before the hospital is finished there is no ward to go to, so the same two turns of rest
        // are taken around an open patch of ground.
        auto stroll = [&v] { WalkNear(v, 1160, 138, 1590, 94, kStroll); };
        for (int32_t turn = 0; turn < 2; ++turn) {
            if (restless) {
                for (int32_t i = 0; i < 4; ++i)
                    stroll();
                v.BeginActions();
            }
            SickRest(q, stroll, true);
        }
    }
    v.BeginActions();
}

// --- Burial ---

void BuryingTheDead(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayBuryDead);
    // The body is named by its slot in the behavior table, which has to be set before this
    // behavior is given to a villager.
    const int32_t slot = GetBehaviorTable().villagerToBury;
    CVillager* body = GetVillagerManager().GetVillager(slot);
    // The slot may be empty or its villager no longer active, and then no step is queued and
    // nothing is started.
    if (!body || !body->IsActive()) return;
    // The place is worked out from the body's position now: a body at (600, 900) gives a rectangle
    // of 20 by 32 at (640, 943).
    q.QueueWalkIntoRectAt(body->GetX() + 40, body->GetY() + 43, 20, 32, kWalk, true);
    q.QueueBend(1);
    q.QueueTakeItem(eItemBody);
    // The step gets the slot number, not the pointer. It comes after the bend and the taking of
    // the body and before the walk to the grave, where the body is put down.
    q.QueueBury(slot);
    WalkNear(v, 123, 12, 283, 12);
    q.QueuePutItemBack();
    q.QueueStayIndoors(10);
    WalkNear(v, 256, 64, 424, 32);
    v.BeginActions();
}

} // namespace

// The plain rows ignore their argument. Celebrating reads one to find its site, so it is
// registered by the separate call below the table.
void RegisterEventScripts(CBehaviorTable& table) {
    static const BehaviorRow kPlain[] = {
        {eBehaviorHonoringGuidingHand, HonoringGuidingHand},
        {eBehaviorCelebratingOndessaDay, CelebratingOndessaDay},
        {eBehaviorCelebratingBanyanFestival, CelebratingBanyanFestival},
        {eBehaviorTastingStewHiccups, TastingStewHiccups},
        {eBehaviorTastingStew, TastingStew},
        {eBehaviorFeastingOnStew, FeastingOnStew},
        {eBehaviorCleaningMold, CleaningMold},
        {eBehaviorNotFeelingWell, NotFeelingWell},
        {eBehaviorBuryingTheDead, BuryingTheDead},
    };
    table.RegisterBehaviors(kPlain);
    table.RegisterBehaviorWithArgument(eBehaviorCelebrating, Celebrating);
}
