// The reactions (embracing, waiting, healing, sitting, shaking the head, confusion, refusing,
// running away, going indoors, the sneezing fit) and the scripts nothing in the game starts.
// Every plan is drawn and queued in full before anything moves.
#include <cstdio>
#include <cstring>

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "villagers/animations.h"
#include "villagers/behavior_registry.h"
#include "villagers/behavior_script_steps.h"
#include "villagers/behavior_scripts.h"
#include "villagers/villager.h"
#include "world/collision_map.h"

namespace {

using scriptsteps::kHurry;
using scriptsteps::kRun;
using scriptsteps::kSoundOnce;
using scriptsteps::kStroll;
using scriptsteps::kWalk;

// The topic number handed to Dislikes. It decides two things below: GoingIndoors merely leaves out
// its dance, while DancingAlone does not start at all.
constexpr int32_t kTopicDancing = 40;
constexpr int32_t kSpotIndoors = 31; // the huts' doorways
// Distance in pixels from the feet to the spots QueueStepAside tries. Each try moves along one
// axis only, so the diagonals are not looked at.
constexpr int32_t kStepAside = 20;

// Effects the sick scripts raise.

int32_t Arg(const BehaviorArgument* argument, int32_t i) {
    // A script started without an argument reads 0 from whichever slot it asks for. The index
    // itself is not checked, so callers must stay within the slots of value.
    return argument ? argument->value[i] : 0;
}

// Only adds a step to the plan, so the sound waits its turn behind what was queued before it. That
// is why its place among the walks and postures matters.
void QueueSound(CVillager& v, int32_t sound) {
    v.actions.QueuePlaySound(sound, 1.0f, kSoundOnce);
}

// text with its first "%d" replaced by n; the text is never used as a format.
void FormatWithNumber(const char* text, int32_t n, char* out, size_t size) {
    // A null text counts as one without a mark and comes out as an empty string.
    const char* mark = text ? std::strstr(text, "%d") : nullptr;
    if (!mark) {
        std::snprintf(out, size, "%s", text ? text : "");
        return;
    }
    // The precision prints just the part before the mark, and mark + 2 skips the two characters of
    // "%d". With "Need %d more" and 5, mark - text is 5, so the pieces are "Need ", 5 and " more".
    // A later "%d" would stay as plain text, and a result too long for size is cut but still
    // terminated.
    std::snprintf(out, size, "%.*s%d%s", static_cast<int>(mark - text), text, n, mark + 2);
}

// --- Reactions ---

void Embracing(CVillager& v, const BehaviorArgument*) {
    // The caption is set straight away, whereas the steps only collect in v.actions until
    // BeginActions. Many scripts below share this shape, with BeginActions last so that it finds
    // the plan complete.
    v.SetCaptionById(eSayEmbracing);
    v.actions.QueueMate();
    v.actions.QueuePosture(1, 0);
    v.BeginActions();
}

void WaitingForSomeone(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayWaitingSomeone);
    v.actions.QueuePosture(60, 0);
    v.BeginActions();
}

void HealingSomeone(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayHealing);
    v.actions.QueueHeal(false);
    QueueSound(v, eSound_FemaleSneeze);
    v.actions.QueueWork(3);
    v.actions.QueuePosture(1, 1);
    v.actions.QueueWork(3);
    v.actions.QueuePosture(1, 1);
    // Queued rather than called directly, so it takes effect after both rounds of work and not
    // while the plan is still being drawn up.
    v.actions.QueueStopSounds();
    v.BeginActions();
}

void Sitting(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSitting);
    // The length is read from the behavior table each time the script runs, so a changed
    // sitDuration applies from the next sitting on.
    v.actions.QueuePosture(GetBehaviorTable().sitDuration, 2);
    v.BeginActions();
}

void ShakingHead(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayShakingHead);
    // Must come first: the spot is worked out from where the feet are now, and a walk queued
    // earlier would make that position stale. If no side is free nothing is added, and the
    // villager shakes the head on the spot.
    QueueStepAside(v);
    QueueVoice(v);
    v.actions.QueueShakeHead(3, 0);
    v.actions.QueueStopSounds();
    v.BeginActions();
}

// One look about: a 1-second posture 0 facing a fresh random way, head the same way.
void LookAbout(CVillager& v) {
    // One draw serves both arguments. Two separate draws from 0 to 3 would agree only one time in
    // four, and head and body would mostly part ways.
    const int32_t a = Random(4);
    v.actions.QueuePostureEx(1, 0, a, a);
}

void Confused(CVillager& v, const BehaviorArgument* argument) {
    GetProgressionServices().QueueTip(eTTipStandAloneConfused, eSceneIsland, false);
    v.SetCaptionById(eConfused);
    // Slot 0 of the argument holds the text id to show. The status line is written only for the
    // selected villager, while the tip above is queued whoever is confused.
    if (v.IsSelected()) GetStatusLine().SetStatusText(Arg(argument, 0), -1);
    LookAbout(v);
    LookAbout(v);
    QueueVoice(v);
    LookAbout(v);
    // Draws of 0 to 50 pass, which is 51 in 100. The extra pair of postures lengthens the plan but
    // changes nothing else.
    if (Random(100) <= 50) {
        v.actions.QueuePosture(1, 1);
        v.actions.QueuePosture(1, 0);
    }
    v.actions.QueueStopSounds();
    v.BeginActions();
}

// Slot 0 is the text id and slot 1 a number to put into that text, where -1 means there is none.
// The status line is touched only when this villager is selected, but the head shake is queued
// either way.
void Refusing(CVillager& v, const BehaviorArgument* argument) {
    v.SetCaptionById(eSayRefusing);
    if (v.IsSelected()) {
        const int32_t text = Arg(argument, 0);
        const int32_t number = Arg(argument, 1);
        if (number == -1) {
            GetStatusLine().SetStatusText(text, -1);
        } else {
            char line[CStatusLine::kTextSize];
            // The buffer has the status line's own size, so a longer text is cut here. Passing
            // sizeof(line) works because line is a true array and not a pointer.
            FormatWithNumber(GetText(text), number, line, sizeof(line));
            GetStatusLine().SetStatusTextRaw(line);
        }
    }
    // A child refuses without a voice; the head shake and the sound stop are queued for children
    // too.
    if (v.IsNotChild()) QueueVoice(v);
    v.actions.QueueShakeHead(3, 0);
    v.actions.QueueStopSounds();
    v.BeginActions();
}

void RunningAway(CVillager& v, const BehaviorArgument* argument) {
    // Slot 0 carries the caption's text id, so whoever starts this behavior chooses the words. The
    // place to run to is drawn in RunAwayWithCaption.
    RunAwayWithCaption(v, Arg(argument, 0));
}

void RunningFromWasps(CVillager& v, const BehaviorArgument*) {
    RunAwayWithCaption(v, eSayRunFromWasps);
}

void GoingIndoors(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayGoingIndoors);
    // Disliking the topic drops only this step; the walk to the doorway and the stay still follow.
    if (!v.Dislikes(kTopicDancing)) v.actions.QueueDance(2);
    v.actions.QueueWalkToZone(kSpotIndoors, kWalk, false);
    v.actions.QueueBend(1);
    // The remainder is 0, 1 or 2, so the stay is 5, 6 or 7. Of the hundred draws 34 give 5 and 33
    // give each of the others. It has to follow the walk, which brings the villager to the
    // doorway.
    v.actions.QueueStayIndoors(5 + Random(100) % 3);
    v.BeginActions();
}

// Three sneezes, each with a jump and a pause; no caption.
void JumpingWithYell(CVillager& v, const BehaviorArgument*) {
    // Each pair is the spread and then the base of a pause. {3, 5} gives 5 + 0..2, so 5 to 7
    // seconds; {3, 2} gives 2 to 4; {5, 2} gives 2 to 6.
    static const int32_t kTurns[3][2] = {{3, 5}, {3, 2}, {5, 2}};
    for (const auto& turn : kTurns) {
        QueueSound(v, eSound_FemaleSneeze);
        v.actions.QueueJump(20);
        v.actions.QueuePosture(turn[1] + Random(turn[0]), 0);
        // Each turn ends its own sound after the pause, before the next turn queues another.
        v.actions.QueueStopSounds();
    }
    v.BeginActions();
}

// --- Scripts nothing starts: a caption and a plan of the kind their names tell ---

void CaringForBaby(CVillager& v, const BehaviorArgument*) {
    // Only the caption depends on the pregnancy; the walk and the rest are drawn the same way for
    // everyone.
    v.SetCaptionById(v.physiology.IsPregnant() ? eSayCaringForBaby : eSayUnsure);
    // x is drawn in a statement of its own because C++ does not fix the order in which arguments
    // are evaluated. Two draws inside one call could swap x and y between compilers for the same
    // random sequence. The scripts below keep to the same habit.
    const int32_t x = 1180 + Random(40);
    v.actions.QueueWalkTo(x, 1287 + Random(40), kStroll, false);
    v.actions.QueuePosture(5 + Random(5), 2);
    if (Random(100) < 50) v.actions.QueueShakeHead(2, 0);
    v.BeginActions();
}

void Reflecting(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eReflecting);
    for (int32_t i = 0; i < 3; ++i) {
        // Each of the three rounds draws a new point, with x from 1530 to 1803 and y from 1606 to
        // 1805, so the villager strolls about within one area.
        const int32_t x = 1530 + Random(274);
        v.actions.QueueWalkTo(x, 1606 + Random(200), kStroll, false);
        v.actions.QueuePosture(3 + Random(3), 5);
        v.actions.QueuePosture(2, 1);
    }
    v.BeginActions();
}

void HonoringTheDead(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayHonoring);
    const int32_t x = 1454 + Random(386);
    v.actions.QueueWalkTo(x, 1705 + Random(38), kRun, false);
    v.actions.QueueRevel(3);
    v.actions.QueueJoyTwirl(2);
    v.actions.QueueCheer(2);
    v.BeginActions();
}

// Leaves the caption and the plan as they were. It gives rows 43 and 56 of the table a function
// that can be called.
void DoNothing(CVillager&, const BehaviorArgument*) {}

void DancingAlone(CVillager& v, const BehaviorArgument*) {
    // Leaves before the caption is set, so for a villager who dislikes dancing nothing is changed,
    // queued or begun.
    if (v.Dislikes(kTopicDancing)) return;
    v.SetCaptionById(eDancing);
    v.actions.QueuePosture(5, 5);
    // Multiplying by 3 spreads the points on a grid of 3 pixels: x runs from 786 to 786 + 3 * 83 =
    // 1035, and y from 621 to 831.
    const int32_t x = 786 + 3 * Random(84);
    v.actions.QueueWalkTo(x, 621 + 3 * Random(71), kHurry, false);
    v.actions.QueueDance(20 + Random(16));
    v.BeginActions();
}

// To one of four open places, then strolls of up to 40 pixels with rests; begins nothing.
void QueueWanderingAround(CVillager& v) {
    static const int32_t kAreas[4][2] = {{1000, 1100}, {620, 960}, {1000, 520}, {1600, 1150}};
    const auto& area = kAreas[Random(4)];
    v.actions.QueueWalkTo(area[0], area[1], kWalk, false);
    // Gives 5 to 8 strolls. With the opening walk and a rest after each stroll, that is 11 to 17
    // steps asked for in one call.
    const int32_t strolls = 5 + Random(4);
    for (int32_t i = 0; i < strolls; ++i) {
        // The range is -40 to 40 on each axis. Each offset counts from where the previous stroll
        // ended, so the villager can drift well over 40 pixels from the area's point.
        const int32_t dx = Random(81) - 40;
        v.actions.QueueWalkRelative(dx, Random(81) - 40, kStroll);
        v.actions.QueuePosture(2 + Random(3), 5);
    }
}

void WanderingAround(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayWanderAround);
    QueueWanderingAround(v);
}

void TryingToGetWarmAtFire(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayTryGetWarm);
    v.actions.QueueWalkToZone(eSpotFirePit, kWalk, false);
    v.actions.QueueWork(3);
    v.actions.QueuePosture(10, 2);
    v.BeginActions();
}

// Plans two rounds, each with an even chance of a wander or a rest near the hospital. The
// wandering helper leaves the beginning to its caller, so both rounds form a single plan, started
// once at the end. Two wanders make it longest, at 2 * 17 = 34 steps.
void RecoveringAtHospital(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayRestHospital);
    for (int32_t i = 0; i < 2; ++i) {
        if (Random(2) == 0) {
            QueueWanderingAround(v);
        } else {
            const int32_t x = 643 + Random(300);
            v.actions.QueueWalkTo(x, 1400 + Random(62), kStroll, false);
            v.actions.QueuePosture(8 + Random(5), 2);
        }
    }
    v.BeginActions();
}

void FeelingFaint(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayFaint);
    v.actions.QueueWalkTo(1100, 1150, kStroll, false);
    v.actions.QueueTwirlCW(2);
    v.actions.QueuePosture(4, 2);
    v.actions.QueueWalkTo(1040, 1210, kStroll, false);
    v.actions.QueueLieDown(4);
    v.BeginActions();
}

void TryingToGetWarm(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayTryGetWarm);
    v.actions.QueueWalkTo(1020, 1100, kRun, false);
    v.actions.QueueJump(10);
    v.actions.QueueTwirlCCW(2);
    v.actions.QueueWalkTo(1080, 1130, kRun, false);
    v.actions.QueuePosture(3, 5);
    v.BeginActions();
}

void TryingToCoolOff(CVillager& v, const BehaviorArgument*) {
    v.SetCaption("Trying to cool off");
    v.actions.QueueWalkTo(1600, 1150, kRun, false);
    v.actions.QueuePosture(3, 1);
    v.actions.QueueWalkTo(1560, 1200, kStroll, false);
    v.actions.QueueShakeHead(2, 0);
    v.BeginActions();
}

void Itchy(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayItchy);
    v.actions.QueueWalkTo(900, 1000, kWalk, false);
    v.actions.QueueJump(-1);
    v.actions.QueueTwirlCW(2);
    v.actions.QueueWalkTo(960, 1060, kRun, false);
    v.actions.QueueJump(-1);
    v.actions.QueueShakeHead(2, 0);
    v.BeginActions();
}

void Paralyzed(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayParalyzed);
    v.actions.QueueWalkTo(1000, 1100, kStroll, false);
    v.actions.QueuePosture(10, 0);
    v.actions.QueueShakeHead(2, 0);
    v.BeginActions();
}

// Runs to two spots by the western rocks and does the same at each.
void TwoSpots(CVillager& v, void (*act)(CVillager&)) {
    // The first spot has x from 276 to 307 and the second from 444 to 475, so the two never
    // overlap and there is a real run between them.
    const int32_t x1 = 276 + Random(32);
    v.actions.QueueWalkTo(x1, 1378 + Random(32), kRun, false);
    act(v);
    const int32_t x2 = 444 + Random(32);
    v.actions.QueueWalkTo(x2, 1380 + Random(32), kRun, false);
    act(v);
    v.BeginActions();
}

void NeedsToLieDown(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayNeedLieDown);
    TwoSpots(v, [](CVillager& w) { w.actions.QueueLieDown(5); });
}

void NeedsToSitDown(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayNeedSitDown);
    TwoSpots(v, [](CVillager& w) { w.actions.QueuePosture(5, 2); });
}

void HavingEpiphany(CVillager& v, const BehaviorArgument*) {
    v.SetCaption("Having an epiphany");
    TwoSpots(v, [](CVillager& w) { w.actions.QueueCheer(3); });
}

void InATrance(CVillager& v, const BehaviorArgument*) {
    static const int32_t kPoints[4][2] = {{260, 1330}, {430, 1395}, {600, 1327}, {430, 1360}};
    v.SetCaptionById(eSayTrance);
    for (const auto& p : kPoints) {
        v.actions.QueueWalkTo(p[0], p[1], kStroll, false);
        // Tossed anew at each point, so a trance has anything from no rest to four. The points are
        // visited in the order listed.
        if (Random(100) < 50) v.actions.QueuePosture(3, 5);
    }
    v.BeginActions();
}

void LookingForParent(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(Random(2) == 0 ? eSayLookForGrownup : eSayLookForGrownup2);
    v.actions.QueueWalkTo(1000, 1100, kHurry, false);
    v.actions.QueuePostureEx(2, 0, -2, -1);
    v.actions.QueueWalkTo(620, 960, kHurry, false);
    v.actions.QueuePostureEx(2, 0, -2, -1);
    v.BeginActions();
}

// Unlike the other two scripts with this caption, it queues no walk: the villager bends and rests
// for 8 to 12 seconds wherever it stands.
void TryingToGetWarmSitting(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayTryGetWarm);
    v.actions.QueueBend(1);
    v.actions.QueuePosture(8 + Random(5), 2);
    v.BeginActions();
}

void ShowingBabyHerbs(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayShowHerbs);
    v.actions.QueueWalkToZone(eSpotHerbs1, kWalk, false);
    v.actions.QueueBend(2);
    v.actions.QueuePosture(3, 0);
    v.actions.QueueWalkToZone(eSpotHerbs2, kWalk, false);
    v.actions.QueuePosture(3, 1);
    v.BeginActions();
}

void HidingSomething(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayHidingSomething);
    // The rock is taken before the walk and given up after the bend, so it is carried on the first
    // walk only and the way back is empty-handed.
    v.actions.QueueTakeItem(eItemRock);
    v.actions.QueueWalkTo(1500, 1700, kWalk, false);
    v.actions.QueueBend(2);
    v.actions.QueuePutItemBack();
    v.actions.QueueWalkTo(1200, 1200, kWalk, false);
    v.BeginActions();
}

void SpringCleaning(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSaySpringCleaning);
    v.actions.QueueWalkTo(1000, 1100, kWalk, false);
    v.actions.QueueAnimation(4, eAnimScrub, false, 0.0f);
    v.actions.QueueWalkTo(1060, 1140, kWalk, false);
    v.actions.QueueBend(2);
    v.actions.QueueAnimation(4, eAnimScrub, true, 0.0f);
    v.BeginActions();
}

void DepositingFood(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayDepositFood);
    v.actions.QueueWalkToZone(eSpotFoodBin, kWalk, false);
    v.actions.QueuePutItemBack();
    v.BeginActions();
}

// Nine boxes in a row westwards of the hospital, a sound, an effect and a jump at each.
void NineBoxes(CVillager& v, int32_t sound, int32_t effect) {
    for (int32_t k = 0; k < 9; ++k) {
        // Each box is 30 pixels wide and the next starts 40 further on, which leaves a gap of 10.
        // Box 0 covers 296 to 325, box 1 336 to 365 and box 8 616 to 645, so x grows at each stop
        // and the walk never turns back.
        const int32_t x = 296 + 40 * k + Random(30);
        v.actions.QueueWalkTo(x, 1378 + Random(28), kWalk, false);
        QueueSound(v, sound);
        v.actions.QueueEffectNearMe(effect, 10, -10);
        v.actions.QueueJump(8);
    }
    v.BeginActions();
}

void TastedSoapyWalk(CVillager& v, const BehaviorArgument*) {
    v.SetCaption("That tasted soapy!");
    NineBoxes(v, eSound_Belch, eEffectBubble);
}

void HicWalk(CVillager& v, const BehaviorArgument*) {
    v.SetCaption("Hic!");
    NineBoxes(v, eSound_Hicup, eEffectBubble);
}

// A walk into the clearing, then one sound with a small jump (and an effect when given).
void OneHic(CVillager& v, const char* caption, int32_t sound, int32_t effect) {
    v.SetCaption(caption);
    const int32_t x = 1019 + Random(206);
    v.actions.QueueWalkTo(x, 1046 + Random(72), kWalk, false);
    QueueSound(v, sound);
    // A negative effect means none, as Hic passes with -1. The check has to admit 0, since any id
    // from 0 up counts as an effect.
    if (effect >= 0) v.actions.QueueEffectNearMe(effect, 10, -10);
    v.actions.QueueJump(6);
    v.BeginActions();
}

void Hic(CVillager& v, const BehaviorArgument*) {
    OneHic(v, "Hic!", eSound_Hicup, -1);
}

void ThrowingUp(CVillager& v, const BehaviorArgument*) {
    OneHic(v, "Throwing up!", eSound_Belch, eEffectAlgae);
}

void TastedSoapy(CVillager& v, const BehaviorArgument*) {
    OneHic(v, "That tasted soapy!", eSound_Belch, eEffectBubble);
}

void TeachingBabyWords(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayTeachingBabyToTalk);
    const int32_t x = 136 + Random(56);
    v.actions.QueueWalkTo(x, 836 + Random(58), kWalk, false);
    v.actions.QueuePosture(2, 0);
    QueueSound(v, eSound_Babygurgle2);
    v.actions.QueuePosture(2, 1);
    QueueSound(v, eSound_Babygurgle2);
    v.actions.QueuePosture(2, 0);
    v.BeginActions();
}

// The curiosity shape at the blackened rocks: a walk there, then n + 1 looks from a fresh
// point each.
void CuriousAboutBlackenedRocks(CVillager& v, const BehaviorArgument*) {
    // Drawn once before the loop, so the number of turns is settled in advance. With n = 2 the
    // turns are 0, 1 and 2: three looks and, with the opening one, four walks.
    const int32_t n = Random(4);
    v.SetCaptionById(eString_CuriousAboutBlackedRocks);
    v.actions.QueueWalkToZone(eSpotBlackenedRocks, kWalk, false);
    for (int32_t turn = 0; turn <= n; ++turn) {
        v.actions.QueueWalkToZone(eSpotBlackenedRocks, kWalk, false);
        // Six equally likely looks; default stands for the draw of 5 alone. A new case needs a
        // larger range here as well, or it is never drawn.
        switch (Random(6)) {
        case 0:
            v.actions.QueuePostureEx(3, 5, 3, 3);
            v.actions.QueueTwirlCCW(2);
            v.actions.QueuePostureEx(3, 5, 3, 0);
            break;
        case 1:
            v.actions.QueuePostureEx(3, 5, 3, 3);
            v.actions.QueuePostureEx(3, 5, 3, 0);
            break;
        case 2:
            v.actions.QueuePosture(5, 13);
            v.actions.QueuePosture(5, 10);
            break;
        case 3:
            v.actions.QueueBend(3);
            v.actions.QueuePosture(5, 13);
            break;
        case 4:
            v.actions.QueuePosture(5, 16);
            break;
        default:
            v.actions.QueuePosture(5, 1);
            break;
        }
    }
    v.BeginActions();
}

// At the creek: a walk there and splashes.
void AtTheCreek(CVillager& v, int32_t captionTextId) {
    v.SetCaptionById(captionTextId);
    const int32_t x = 792 + Random(26);
    v.actions.QueueWalkTo(x, 975 + Random(22), kWalk, false);
    v.actions.QueueBend(2);
    QueueSound(v, eSound_Splash1);
    v.actions.QueueWork(3);
    QueueSound(v, eSound_Splash1);
    v.actions.QueuePosture(3, 1);
    v.BeginActions();
}

void TakingShower(CVillager& v, const BehaviorArgument*) {
    AtTheCreek(v, eBehaviorLabelTakingAShower);
}

void WashingInCreek(CVillager& v, const BehaviorArgument*) {
    static const int32_t kCaptions[4] = {eCoolingFeet, eBehaviorLabelWashingFace,
                                         eBehaviorLabelWashingHands, eBehaviorLabelWashingFeet};
    // The draw picks the wording alone; the steps at the creek are the same for all four. The
    // range must match the length of kCaptions.
    AtTheCreek(v, kCaptions[Random(4)]);
}

} // namespace

// The voice follows from the name index and the sex, with no draw, so a villager keeps one voice
// as long as these stay the same. The sound ids must lie in unbroken runs, eleven from the female
// first and ten from the male first.
int32_t VoiceSound(const CVillager& v) {
    const int32_t n = v.identity.firstNameIndex;
    // Adding 11 and taking the remainder again keeps the offset within 0 to 10 even for a negative
    // index, as C++ gives a negative remainder there. For n = -3 it is -3, then 8, then 8; for n =
    // 25 it is 3.
    if (v.identity.IsFemale()) return eSound_Femaleno_First + (n % 11 + 11) % 11;
    return eSound_Maleno_First + (n % 10 + 10) % 10;
}

void QueueVoice(CVillager& v) {
    QueueSound(v, VoiceSound(v));
}

void QueueStepAside(CVillager& v) {
    // Tried in this order: greater y, greater x, smaller x, smaller y. The first free one wins, so
    // the choice is not random and a villager with open ground around always steps towards greater
    // y.
    static const int32_t kLooks[4][2] = {
        {0, kStepAside}, {kStepAside, 0}, {-kStepAside, 0}, {0, -kStepAside}};
    const mwkPoint feet = v.GetFeetPos();
    const CCollisionMap& map = GetCollisionMap();
    for (const auto& look : kLooks) {
        const int32_t x = feet.x + look[0];
        const int32_t y = feet.y + look[1];
        // Tests only the cell at the end of the step, not the ground between. When all four are
        // blocked the loop runs out and no walk is queued, so callers cannot count on the villager
        // moving.
        if (!map.IsCellBlockedAt(x, y)) {
            v.actions.QueueWalkTo(x, y, kWalk, false);
            return;
        }
    }
}

void RunAwayWithCaption(CVillager& v, int32_t captionTextId) {
    static const int32_t kPlaces[5][2] = {
        {1353, 654}, {1365, 1056}, {1141, 1344}, {453, 949}, {927, 623}};
    v.SetCaptionById(captionTextId);
    const auto& place = kPlaces[Random(5)];
    // Adds 0 to 11 pixels on each axis, so villagers sent to the same place seldom end on the same
    // pixel. The first place yields x from 1353 to 1364 and y from 654 to 665.
    const int32_t x = place[0] + Random(12);
    const int32_t y = place[1] + Random(12);
    v.actions.QueueWalkTo(x, y, kRun, false);
    v.BeginActions();
}

void RegisterSharedScripts(CBehaviorTable& table) {
    // Rows for scripts that ignore their argument. RunningFromWasps belongs here because its
    // caption is fixed, although it shares its plan with RunningAway. The array is static, so the
    // rows outlive this call.
    static const BehaviorRow kPlain[] = {
        {eBehaviorCaringForBaby, CaringForBaby},
        {eBehaviorEmbracing, Embracing},
        {eBehaviorWaitingForSomeone, WaitingForSomeone},
        {eBehaviorGoingIndoors, GoingIndoors},
        {eBehaviorReflecting, Reflecting},
        {eBehaviorShakingHead, ShakingHead},
        {eBehaviorHealingSomeone, HealingSomeone},
        {eBehaviorSitting, Sitting},
        {eBehaviorHonoringTheDead2, HonoringTheDead},
        {43, DoNothing},
        {eBehaviorDancing2, DancingAlone},
        {eBehaviorWanderingAround, WanderingAround},
        {eBehaviorTryingToGetWarm, TryingToGetWarmAtFire},
        {eBehaviorRecoveringAtHospital, RecoveringAtHospital},
        {56, DoNothing},
        {eBehaviorJumpingWithYell, JumpingWithYell},
        {eBehaviorFeelingFaint, FeelingFaint},
        {eBehaviorTryingToGetWarm2, TryingToGetWarm},
        {eBehaviorTryingToCoolOff, TryingToCoolOff},
        {eBehaviorItchy, Itchy},
        {eBehaviorParalyzed, Paralyzed},
        {eBehaviorNeedsToLieDown, NeedsToLieDown},
        {eBehaviorNeedsToSitDown, NeedsToSitDown},
        {eBehaviorHavingEpiphany, HavingEpiphany},
        {eBehaviorInATrance, InATrance},
        {eBehaviorLookingForParent2, LookingForParent},
        {eBehaviorTryingToGetWarm3, TryingToGetWarmSitting},
        {eBehaviorShowingBabyHerbs, ShowingBabyHerbs},
        {eBehaviorHidingSomething, HidingSomething},
        {eBehaviorSpringCleaning, SpringCleaning},
        {eBehaviorDepositingFood, DepositingFood},
        {eBehaviorTastedSoapy, TastedSoapyWalk},
        {eBehaviorHic, HicWalk},
        {eBehaviorHic2, Hic},
        {eBehaviorThrowingUp, ThrowingUp},
        {eBehaviorTastedSoapy2, TastedSoapy},
        {eBehaviorTeachingBabyWords, TeachingBabyWords},
        {eBehaviorCuriousAboutBlackenedRocks, CuriousAboutBlackenedRocks},
        {eBehaviorTakingShower, TakingShower},
        {eBehaviorWashingInCreek, WashingInCreek},
        {eBehaviorRunningFromWasps, RunningFromWasps},
    };
    // Rows for the scripts that read slots through Arg. A script that starts to use its argument
    // has to move here from the plain rows.
    static const BehaviorRow kWithArgument[] = {
        {eBehaviorRunningAway, RunningAway},
        {eBehaviorConfused, Confused},
        {eBehaviorRefusing, Refusing},
    };
    table.RegisterBehaviors(kPlain);
    table.RegisterBehaviorsWithArgument(kWithArgument);
}
