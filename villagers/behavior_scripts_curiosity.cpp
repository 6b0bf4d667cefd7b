// The curiosity scripts, a villager looking over one place of the island, and the parents
// showing their baby a place; each walks there and runs a few turns of looks.
#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "villagers/behavior_script_steps.h"
#include "villagers/behavior_scripts.h"
#include "villagers/villager_traits.h"

namespace {

using namespace scriptsteps;

// Which looks a member uses.
enum Looks : int32_t {
    kLooksA,      // the short table
    kLooksPuddle, // table A with a twirl after look 2 and a bend after look 3
    kLooksB,      // the common table
    kLooksHole,   // table B with two jumps after look 4
    kLooksC13,    // table C, look 2 in posture 13
    kLooksC10,    // table C, look 2 in posture 10
    kLooksPiers,  // the ruined piers' own
};

// Queues one look, picked by a roll of 0 to 5. Rolls 0 and 1 share a result, and so do 2 and 3
// away from the puddle, so those two looks come up twice as often as posture 16 on a 4 or posture
// 1 on a 5. The steps are only queued; the calling script starts them with BeginActions.
void LookA(CActionQueue& q, bool puddle) {
    // The roll is kept because 2 and 3 share a case and the puddle's extras must still tell them
    // apart: a 2 then adds a twirl and a 3 adds a bend.
    const int32_t look = Random(6);
    switch (look) {
    case 0:
    case 1:
        q.QueuePostureEx(3, 5, 3, 3);
        q.QueuePostureEx(3, 5, 3, 3);
        break;
    case 2:
    case 3:
        q.QueuePosture(5, 13);
        if (puddle && look == 2) q.QueueTwirlCCW(2);
        if (puddle && look == 3) q.QueueBend(2);
        break;
    case 4:
        q.QueuePosture(5, 16);
        break;
    default:
        q.QueuePosture(5, 1);
        break;
    }
}

// The banyan script and the baby scripts also draw from this table, with hole false, so a change
// to a look here shows in those scripts as well as at the curiosity places.
void LookB(CActionQueue& q, bool hole) {
    switch (Random(6)) {
    case 0:
        q.QueuePostureEx(3, 5, 3, 3);
        q.QueueTwirlCCW(2);
        q.QueuePostureEx(3, 5, 3, 0);
        break;
    case 1:
        q.QueuePostureEx(3, 5, 3, 3);
        q.QueuePostureEx(3, 5, 3, 0);
        break;
    case 2:
        q.QueuePosture(5, 13);
        q.QueuePosture(5, 10);
        break;
    case 3:
        q.QueueBend(3);
        q.QueuePosture(5, 13);
        break;
    case 4:
        q.QueuePosture(5, 16);
        // The jumps follow posture 16 within the same roll, so even at the hole they turn up in
        // just one look of six.
        if (hole) {
            q.QueueJump(10);
            q.QueueJump(5);
        }
        break;
    default:
        q.QueuePosture(5, 1);
        break;
    }
}

// lookTwoKind is the posture queued on a roll of 2. Roll 3 is fixed at posture 13, so passing 13
// makes that posture come up on two rolls of six, while passing 10 gives six different looks.
void LookC(CActionQueue& q, int32_t lookTwoKind) {
    switch (Random(6)) {
    case 0:
        q.QueuePostureEx(3, 5, 3, 3);
        q.QueuePostureEx(3, 5, 3, 3);
        break;
    case 1:
        q.QueueJump(7);
        q.QueueJump(7);
        break;
    case 2:
        q.QueuePosture(5, lookTwoKind);
        break;
    case 3:
        q.QueuePosture(5, 13);
        break;
    case 4:
        q.QueuePosture(5, 16);
        break;
    default:
        q.QueuePosture(5, 1);
        break;
    }
}

// Unlike the other tables, this one has no repeated look and no variant flag. Its longest look, on
// a 4, ends with three jumps of rising height, 10, 15 and 20, before the closing posture.
void LookPiers(CActionQueue& q) {
    switch (Random(6)) {
    case 0:
        q.QueuePostureEx(3, 5, 3, 3);
        q.QueuePostureEx(3, 5, 0, 3);
        break;
    case 1:
        q.QueuePostureEx(3, 5, 0, 3);
        q.QueueTwirlCW(1);
        q.QueuePostureEx(3, 5, 3, 3);
        break;
    case 2:
        q.QueueBend(1);
        q.QueuePosture(5, 13);
        break;
    case 3:
        q.QueuePosture(5, 10);
        break;
    case 4:
        q.QueuePosture(5, 16);
        q.QueueJump(10);
        q.QueueJump(15);
        q.QueueJump(20);
        q.QueuePostureEx(3, 5, 3, 3);
        break;
    default:
        q.QueuePosture(5, 1);
        break;
    }
}

// Turns a table row's Looks value into one call that queues one look. Two pairs of values share a
// function and differ by a flag, and the two C values differ by the posture they pass. There is no
// default, so a new value queues nothing until it gets a case.
void Look(CActionQueue& q, Looks looks) {
    switch (looks) {
    case kLooksA:
    case kLooksPuddle:
        LookA(q, looks == kLooksPuddle);
        break;
    case kLooksB:
    case kLooksHole:
        LookB(q, looks == kLooksHole);
        break;
    case kLooksC13:
        LookC(q, 13);
        break;
    case kLooksC10:
        LookC(q, 10);
        break;
    case kLooksPiers:
        LookPiers(q);
        break;
    }
}

// One row of data for RunCuriosity. A new place that needs no special step or condition takes a
// row here and a line in the registration table, with no new function.
struct Curiosity {
    int32_t behavior;
    int32_t caption;
    int32_t zone;
    Looks looks;
    // When set, the villager walks to the zone again before each look; when clear, all looks are
    // done from where the first walk ended.
    bool walkEachTurn;
};

const Curiosity kCuriosities[] = {
    {eBehaviorCuriousAboutStalks, eString_CuriousAboutStalks, eSpotStalks, kLooksA, true},
    {eBehaviorCuriousAboutPit, eString_CuriousAboutPit, eSpotFruitWell2, kLooksA, true},
    {eBehaviorCuriousAboutSickBranch, eString_CuriousAboutSickBranch, eSpotSickBranch, kLooksA,
     true},
    {eBehaviorCuriousAboutPuddle, eString_CuriousAboutPuddle, eSpotRainPuddle, kLooksPuddle, true},
    {eBehaviorCuriousAboutRuinedPiers, eString_CuriousAboutPierRuins, eSpotRuinedPiers, kLooksPiers,
     true},
    {eBehaviorCuriousAboutMossyRocks, eString_CuriousAboutMossyRocks, eSpotMossyRocks, kLooksB,
     true},
    {eBehaviorCuriousAboutHoleInGround, eString_CuriousAboutHoleInGround, eSpotHoleInGround,
     kLooksHole, true},
    {eBehaviorCuriousAboutDriedGrass, eString_CuriousAboutDriedGrass, eSpotDriedGrass, kLooksB,
     true},
    {eBehaviorCuriousAboutDryWood, eString_CuriousAboutDryWood, eSpotDryWood, kLooksB, true},
    {eBehaviorCuriousAboutHerbs1, eString_CuriousAboutHerbs, eSpotHerbs1, kLooksB, true},
    {eBehaviorCuriousAboutHerbs2, eString_CuriousAboutHerbs, eSpotHerbs2, kLooksB, true},
    {eBehaviorCuriousAboutHerbs3, eString_CuriousAboutHerbs, eSpotHerbs3, kLooksB, true},
    {eBehaviorWatchingDebris, eString_WatchingDebrisBuildUp, eSpotDebris, kLooksB, true},
    {eBehaviorCuriousAboutHoleInTree, eString_CuriousAboutHoleInTree, eSpotHoleInTree, kLooksC13,
     false},
    {eBehaviorCuriousAboutCarvings, eString_CuriousAboutCarvings, eSpotCarvings, kLooksC13, false},
    {eBehaviorCuriousAboutPipes, eString_CuriousAboutPipes, eSpotWindFlutes, kLooksC10, false},
    {eBehaviorCuriousAboutFishStatue, eString_CuriousAboutFishStatue, eSpotFishStatue, kLooksC10,
     false},
};

// Linear search that returns the first row with this behavior, or null if there is none. The
// pointer goes into the constant table, so it stays valid for the whole run and nobody frees it.
const Curiosity* FindCuriosity(int32_t behavior) {
    for (const Curiosity& c : kCuriosities)
        if (c.behavior == behavior) return &c;
    return nullptr;
}

// Builds the whole visit in one go: caption, first walk, any opening step, the turns, then the
// start. The random choices are made now, while the queue is filled, and not as the villager acts.
void RunCuriosity(CVillager& v, const Curiosity& c) {
    const int32_t n = Random(4);
    // The conditions are tested before the caption or the queue is touched, so a visit that no
    // longer makes sense leaves the villager as it was. The piers drop out once they are repaired.
    if (c.behavior == eBehaviorCuriousAboutRuinedPiers && Complete(ePuzzleFishingRepaired)) return;
    // The hole needs both an unfinished stream puzzle and a pond water class above 0; a class of 0
    // is enough to call the visit off.
    if (c.behavior == eBehaviorCuriousAboutHoleInGround &&
        (Complete(ePuzzleStreamRestored) || Services().GetPondWaterClass() <= 0))
        return;
    CActionQueue& q = v.actions;
    v.SetCaptionById(c.caption);
    WalkToZone(v, c.zone);
    // The hole and the dried grass get one opening step, queued after the first walk so that it is
    // done at the place itself and once per visit.
    if (c.behavior == eBehaviorCuriousAboutHoleInGround) q.QueuePosture(5, 1);
    if (c.behavior == eBehaviorCuriousAboutDriedGrass) q.QueueBend(1);
    // The test is <=, so n from 0 to 3 gives 1 to 4 looks and a visit is never without one. With n
    // at 2 and walkEachTurn set, the villager makes 1 + 3 walks and 3 looks.
    for (int32_t turn = 0; turn <= n; ++turn) {
        if (c.walkEachTurn) WalkToZone(v, c.zone);
        Look(q, c.looks);
    }
    v.BeginActions();
}

// The behavior id is a template argument because a handler receives just the villager and an
// argument, not the id it was called for. Each instance is thus a plain function that the
// registration table can point to. An id without a row does nothing.
template <int32_t Id> void Curious(CVillager& v, const BehaviorArgument*) {
    const Curiosity* c = FindCuriosity(Id);
    if (c) RunCuriosity(v, *c);
}

// Goes first to the banyan and then to the sick branch, so both are visited whatever the later
// rolls give.
void PlayingByBanyan(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    const int32_t n = Random(5);
    // The age changes the caption alone; children and adults follow the same steps.
    v.SetCaptionById(v.identity.age <= kChildAge ? eString_PlayingByBanyon
                                                 : eString_AdmiringBanyan);
    WalkToZone(v, eSpotBanyanTree);
    q.QueuePosture(5, 13);
    WalkToZone(v, eSpotSickBranch);
    // n is 0 to 4, so there are 2 to 6 turns after the opening visits.
    for (int32_t turn = 0; turn < n + 2; ++turn) {
        // The place is rolled afresh each turn, so the villager may be sent to the same one
        // several times running.
        WalkToZone(v, Random(100) >= 50 ? eSpotBanyanTree : eSpotSickBranch);
        LookB(q, false);
    }
    v.BeginActions();
}

// --- Showing the baby ---

struct ShowBaby {
    int32_t behavior;
    int32_t caption;
    int32_t zone;
};

// Captions and zones for ShowingBaby. The cooking area is not listed because its route depends on
// where the parent stands, and it has its own function.
const ShowBaby kShowings[] = {
    {eBehaviorShowingBabyTree, eString_ShowingBabyTheTree, eSpotBanyanTree},
    {eBehaviorShowingBabyFishStatue, eString_ShowingBabyFishStatue, eSpotFishStatue},
    {eBehaviorShowingBabyTidePool, eString_ShowingBabyTidePool, eSpotTidePool},
    {eBehaviorShowingBabyBlackberries, eString_ShowingBabyBlackberries, eSpotBlackberries},
    {eBehaviorShowingBabyBeach, eString_ShowingBabyBeach, eSpotBeach},
    {eBehaviorShowingBabyWindFlutes, eString_ShowingBabyWindFlutes, eSpotWindFlutes},
};

// Works like the curiosity scripts, with the id fixed at compile time, but always walks before
// each look and uses the common table without the hole's jumps. An id without a row leaves the
// villager untouched.
template <int32_t Id> void ShowingBaby(CVillager& v, const BehaviorArgument*) {
    const ShowBaby* show = nullptr;
    for (const ShowBaby& s : kShowings)
        if (s.behavior == Id) show = &s;
    if (!show) return;
    CActionQueue& q = v.actions;
    const int32_t n = Random(4);
    v.SetCaptionById(show->caption);
    // The fish statue is approached by way of an extra point, which must be queued ahead of the
    // walk to the zone to have any effect on the route.
    if (show->behavior == eBehaviorShowingBabyFishStatue) WalkNear(v, 1179, 76, 1965, 40, kStroll);
    WalkToZone(v, show->zone);
    for (int32_t turn = 0; turn <= n; ++turn) {
        WalkToZone(v, show->zone, kStroll);
        LookB(q, false);
    }
    v.BeginActions();
}

// Picks an approach by the parent's position at the time of the call, then does 1 to 4 turns of a
// stroll and a look inside one yard.
void ShowingBabyCookingArea(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    const int32_t n = Random(4);
    v.SetCaptionById(eString_ShowingBabyCookingArea);
    // The one-stop route needs x below 220 and y above 1810 together. A parent at (100, 1900)
    // takes it; one at (300, 1900) or (100, 1800) makes the two stops here.
    if (v.GetX() >= 220 || v.GetY() <= 1810) {
        WalkNear(v, 481, 78, 1733, 68);
        q.QueuePostureEx(2 + Random(4), 5, 2, 2);
        WalkNear(v, 516, 20, 1866, 20);
    } else {
        WalkNear(v, 217, 44, 1931, 34);
        q.QueuePostureEx(2 + Random(4), 5, 0, 0);
    }
    // A Box lists x, width, y, height, in the same order as the loose numbers given to WalkNear,
    // so the yard is at x 397 and y 1909.
    const Box yard{397, 36, 1909, 26};
    WalkNear(v, yard);
    for (int32_t turn = 0; turn <= n; ++turn) {
        WalkNear(v, yard, kStroll);
        LookB(q, false);
    }
    v.BeginActions();
}

} // namespace

// A curiosity or a showing needs an entry in two places: its data row above and its handler here.
// With the handler alone the lookup finds nothing and the behavior does nothing; with the row
// alone no handler is registered for it here.
void RegisterCuriosityScripts(CBehaviorTable& table) {
    static const BehaviorRow kPlain[] = {
        {eBehaviorCuriousAboutStalks, Curious<eBehaviorCuriousAboutStalks>},
        {eBehaviorCuriousAboutPit, Curious<eBehaviorCuriousAboutPit>},
        {eBehaviorCuriousAboutSickBranch, Curious<eBehaviorCuriousAboutSickBranch>},
        {eBehaviorCuriousAboutPuddle, Curious<eBehaviorCuriousAboutPuddle>},
        {eBehaviorCuriousAboutRuinedPiers, Curious<eBehaviorCuriousAboutRuinedPiers>},
        {eBehaviorCuriousAboutMossyRocks, Curious<eBehaviorCuriousAboutMossyRocks>},
        {eBehaviorCuriousAboutHoleInGround, Curious<eBehaviorCuriousAboutHoleInGround>},
        {eBehaviorCuriousAboutDriedGrass, Curious<eBehaviorCuriousAboutDriedGrass>},
        {eBehaviorCuriousAboutDryWood, Curious<eBehaviorCuriousAboutDryWood>},
        {eBehaviorCuriousAboutHerbs1, Curious<eBehaviorCuriousAboutHerbs1>},
        {eBehaviorCuriousAboutHerbs2, Curious<eBehaviorCuriousAboutHerbs2>},
        {eBehaviorCuriousAboutHerbs3, Curious<eBehaviorCuriousAboutHerbs3>},
        {eBehaviorWatchingDebris, Curious<eBehaviorWatchingDebris>},
        {eBehaviorCuriousAboutHoleInTree, Curious<eBehaviorCuriousAboutHoleInTree>},
        {eBehaviorCuriousAboutCarvings, Curious<eBehaviorCuriousAboutCarvings>},
        {eBehaviorCuriousAboutPipes, Curious<eBehaviorCuriousAboutPipes>},
        {eBehaviorCuriousAboutFishStatue, Curious<eBehaviorCuriousAboutFishStatue>},
        {eBehaviorPlayingByBanyan, PlayingByBanyan},
        {eBehaviorShowingBabyTree, ShowingBaby<eBehaviorShowingBabyTree>},
        {eBehaviorShowingBabyFishStatue, ShowingBaby<eBehaviorShowingBabyFishStatue>},
        {eBehaviorShowingBabyTidePool, ShowingBaby<eBehaviorShowingBabyTidePool>},
        {eBehaviorShowingBabyBlackberries, ShowingBaby<eBehaviorShowingBabyBlackberries>},
        {eBehaviorShowingBabyBeach, ShowingBaby<eBehaviorShowingBabyBeach>},
        {eBehaviorShowingBabyWindFlutes, ShowingBaby<eBehaviorShowingBabyWindFlutes>},
        {eBehaviorShowingBabyCookingArea, ShowingBabyCookingArea},
    };
    table.RegisterBehaviors(kPlain);
}
