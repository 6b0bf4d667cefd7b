// The cooking pot's places and villager scripts: the pot itself (cook, eat, take the soap or the
// pulp), the low well beside it (empty the pot), and the trips that bring food and the feast's
// extras, and what a stew does to the villagers who ate it.
#include <cstdio>

#include "engine/mwk_random.h"
#include "game/game_clock.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/effect_type_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/cooking_pot.h"
#include "progression/ingredient_table.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"

namespace {

using hotspot::HoverName;
using hotspot::Refuse;
using hotspot::ShowStatus;

constexpr int32_t kWalk = 100;
constexpr int32_t kSoundOnce = 2;
constexpr int32_t kTopicCooking = 62;
constexpr int32_t kHotspotParam = -1;
constexpr int32_t kSoapPuzzleAction = -1;

// Where a villager who ate a bad stew wanders while it takes effect.
constexpr mwkPoint kQueasyCorner(436, 1073);

// The pot's checks (action 32).
enum PotCheck : int32_t {
    // The values are the argument numbers that CCookingPot::VillagerCheck takes, so they must
    // change together with it. The header also lists 1 and 3, which no script here queues.
    eCheckEmpty = 0,
    eCheckStewGone = 2,
    eCheckHiccups = 4,
};

CCookingPot& Pot() {
    return GetCookingPot();
}

void Sound(CVillager& v, int32_t sound, float volume = 1.0f) {
    v.actions.QueuePlaySound(sound, volume, kSoundOnce);
}

// Passes two values to a behavior. The argument is a local of this function, so its address is
// only good until StartWith returns.
void StartWith(CVillager& v, int32_t behavior, int32_t value, int32_t second) {
    BehaviorArgument argument;
    argument.value[0] = value;
    argument.value[1] = second;
    v.StartBehavior(behavior, &argument);
}

// The text with its first "%d" given the minutes and the "%02d" after it the seconds: the text
// may come from the player's files, so it is never used as a format.
void SetStatusMinutesSeconds(int32_t text, int32_t minutes, int32_t seconds) {
    // A missing text becomes an empty string, so the status line is cleared instead of a null
    // pointer being read.
    const char* s = GetText(static_cast<TextId>(text));
    if (!s) s = "";
    char line[CStatusLine::kTextSize];
    size_t n = 0;
    const int32_t values[2] = {minutes, seconds};
    int32_t used = 0;
    // Copies the text by hand and fills placeholders as they come. With minutes 2 and seconds 5,
    // "%d:%02d" becomes "2:05": the first number is printed with width 0, the colon is copied, and
    // the second is padded to two digits. The n + 1 test keeps one byte free for the terminator,
    // so a long text is cut off, not written past the buffer.
    while (*s && n + 1 < sizeof(line)) {
        int32_t width = 0;
        const char* after = nullptr;
        if (s[0] == '%' && s[1] == 'd') {
            after = s + 2;
        } else if (s[0] == '%' && s[1] == '0' && s[2] == '2' && s[3] == 'd') {
            width = 2;
            after = s + 4;
        }
        // Values are used up in order of appearance, whichever form the placeholder has. After the
        // second one, further placeholders are copied as plain characters, which keeps the index
        // inside values.
        if (after && used < 2) {
            char number[16];
            // Sixteen bytes hold any 32-bit number with its sign and terminator.
            std::snprintf(number, sizeof(number), "%0*d", width, values[used++]);
            for (const char* c = number; *c && n + 1 < sizeof(line); ++c)
                line[n++] = *c;
            s = after;
        } else {
            line[n++] = *s++;
        }
    }
    line[n] = '\0';
    GetStatusLine().SetStatusTextRaw(line);
}

bool ChildOrPregnant(const CVillager& v) {
    return !v.IsNotChild() || v.physiology.IsPregnant();
}

// --- Scripts ---

// The last leg of a trip that takes something from the pot: set down at the zone.
void SetDownAt(CVillager& v, int32_t zone) {
    CActionQueue& q = v.actions;
    q.QueueWalkToZone(zone, kWalk, false);
    Sound(v, eSound_DirtCrunch2);
    q.QueueBend(3);
    q.QueueStopSounds();
    q.QueuePutItemBack();
}

// The soap is in hand before the pot is emptied, and the pot is emptied before the walk, so it
// does not stay occupied while the soap is carried. The soap puzzle is told only after the soap
// lies at the supply.
void StackingSoap(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayStackingSoap);
    Sound(v, eSound_DirtCrunch2);
    v.actions.QueueWork(4);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemSoap);
    q.QueuePuzzleCheck(ePuzzleCookingPot, eCheckEmpty);
    SetDownAt(v, eSpotSoapSupply);
    q.QueuePuzzleAction(ePuzzleSoapInvented, kSoapPuzzleAction);
    v.BeginActions();
}

void SpreadingClothPulp(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSaySpreadingPulp);
    Sound(v, eSound_DirtCrunch2);
    q.QueueBend(4);
    q.QueueStopSounds();
    q.QueueTakeItem(eItemClothPulp);
    q.QueuePuzzleCheck(ePuzzleCookingPot, eCheckEmpty);
    SetDownAt(v, eSpotFlatRock);
    q.QueuePuzzleAction(ePuzzleMakingCloth, -1);
    v.BeginActions();
}

// The last leg of a trip that brings something wet: tipped in at the zone.
void TipInAt(CVillager& v, int32_t zone) {
    CActionQueue& q = v.actions;
    q.QueueWalkToZone(zone, kWalk, false);
    Sound(v, eSound_Splash1);
    q.QueuePutItemBack();
    v.actions.QueueWork(3);
    q.QueueStopSounds();
}

// Nothing here tests the water. The portion is let go in the pot's zone, and
// CCookingPot::PutDownItem decides there whether it is accepted.
void AddingToStew(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayAddingToStew);
    q.QueueWalkToZone(eSpotFoodBin, kWalk, false);
    q.QueueBend(3);
    q.QueueTakeItem(eItemFoodPortion);
    TipInAt(v, eSpotCookingPot);
    v.BeginActions();
}

// Relies on the crab ids being consecutive, from the small crab to the spare one. A crab added
// outside that range would be treated as an ordinary extra.
bool IsCrab(int32_t item) {
    return item >= eItemSmallCrab && item <= eItemSpareCrab;
}

// The argument's first value is the item to bring; without an argument it is item 0. How the item
// is picked up depends on its kind: berries are picked standing, fish makes a splash, cooked fruit
// is taken silently, and the rest need a bend.
void BringingFeastExtra(CVillager& v, const BehaviorArgument* argument) {
    const int32_t item = argument ? argument->value[0] : 0;
    // Only a villager who is not an adult brings crabs. For an adult the function leaves before
    // anything is queued, so the trip never begins.
    if (v.IsAdult() && IsCrab(item)) return;
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayAddingToStew);
    if (item == eItemBlackberries) {
        q.QueuePosture(1, 15);
        v.actions.QueueWork(3);
        q.QueuePosture(1, 15);
    }
    if (item != eItemBlackberries && item != eItemCookedFruit && item != eItemFish) q.QueueBend(1);
    if (item != eItemCookedFruit) Sound(v, item == eItemFish ? eSound_Splash1 : eSound_DirtCrunch2);
    // An id outside the item table is turned into an empty hand, so a bad argument cannot reach
    // the item code. The walk to the pot still takes place.
    q.QueueTakeItem(item >= 0 && item < eItemCount ? item : kHeldNothing);
    q.QueueStopSounds();
    TipInAt(v, eSpotCookingPot);
    v.BeginActions();
}

// The reset is queued at the pot, after the water is in hand, and the well is only where that
// water is tipped out. A trip broken off before the reset step leaves the pot as it was.
void EmptyingPot(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayEmptyPot);
    q.QueueWalkToZone(eSpotCookingPot, kWalk, false);
    q.QueueBend(3);
    q.QueueTakeItem(eItemWater);
    q.QueueResetPuzzle(ePuzzleCookingPot);
    TipInAt(v, eSpotLowWell);
    q.QueueBend(3);
    v.BeginActions();
}

// A spoonful: 2 or 3 seconds with the drinking sound, then a still second.
void Taste(CVillager& v) {
    CActionQueue& q = v.actions;
    Sound(v, eSound_Drinking, 0.5f);
    // The length is drawn while the script is being queued, not when the villager gets to the pot.
    const int32_t seconds = 2 + Random(2);
    v.actions.QueueWork(seconds);
    q.QueueStopSounds();
    q.QueuePosture(1, 0);
}

// The puzzle action comes after the spoonful, so the stew takes effect only on a villager who
// finished tasting it.
void EatingStew(CVillager& v, const BehaviorArgument*) {
    v.SetCaptionById(eSayUsePotion);
    v.actions.QueueWalkToZone(eSpotCookingPot, kWalk, false);
    Taste(v);
    v.actions.QueuePuzzleAction(ePuzzleCookingPot, -1);
    v.BeginActions();
}

// Lured to the pot by the smell: the trip ends at once when the stew is gone.
void LuredToPot(CVillager& v) {
    v.SetCaptionById(eSayGoingToSweetPotion);
    v.actions.QueueWalkToZone(eSpotCookingPot, kWalk, false);
    // Queued behind the walk because the stew can disappear while the villager is on the way.
    // Callers must add their own steps after this one, or those would run without a stew, and must
    // call BeginActions themselves.
    v.actions.QueuePuzzleCheck(ePuzzleCookingPot, eCheckStewGone);
}

void ThrowingUpStew(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    LuredToPot(v);
    Taste(v);
    q.QueueCaptionId(eString_ThrowingUpStew);
    // Random(5) gives 0 to 4, so there are 3 to 7 rounds. All of them are queued now, each with
    // its own walk, belch and pause.
    const int32_t times = 3 + Random(5);
    for (int32_t i = 0; i < times; ++i) {
        // The rectangle is 300 by 300, wider than the 100 by 100 one used for hiccups and soap
        // bubbles, so this villager roams further.
        q.QueueWalkIntoRectAt(kQueasyCorner.x, kQueasyCorner.y, 300, 300, kWalk, false);
        q.QueueBend(1);
        Sound(v, eSound_Belch);
        q.QueueEffectNearMe(eEffectAlgae, -30, 0);
        q.QueueBend(1);
        q.QueuePosture(1, 5);
    }
    v.BeginActions();
}

void Hiccups(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    LuredToPot(v);
    // The trophy check sits behind the check for a vanished stew, so a villager who arrives too
    // late does not reach it.
    q.QueuePuzzleCheck(ePuzzleCookingPot, eCheckHiccups);
    Taste(v);
    const int32_t times = 3 + Random(6);
    for (int32_t i = 0; i < times; ++i) {
        q.QueueWalkIntoRectAt(kQueasyCorner.x, kQueasyCorner.y, 100, 100, kWalk, false);
        Sound(v, eSound_Hicup);
        q.QueueEffectNearMe(eEffectBubble, 0, 0);
        q.QueuePosture(1, 5);
    }
    v.BeginActions();
}

void BurpingSoapBubbles(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    LuredToPot(v);
    Taste(v);
    q.QueueCaptionId(eString_BurpingUpSoapBubbles);
    const int32_t times = 3 + Random(6);
    for (int32_t i = 0; i < times; ++i) {
        q.QueueWalkIntoRectAt(kQueasyCorner.x, kQueasyCorner.y, 100, 100, kWalk, false);
        Sound(v, eSound_Belch);
        q.QueueEffectNearMe(eEffectBubble, 0, 0);
        // Random(6) gives 0 to 5, so each offset is 4 to 9. The second bubble therefore never
        // appears exactly on the first.
        const int32_t dx = 4 + Random(6);
        const int32_t dy = 4 + Random(6);
        q.QueueEffectNearMe(eEffectBubble, dx, dy);
    }
    v.BeginActions();
}

// --- Places ---

void DropOnPot(CVillager& v) {
    CCookingPot& pot = Pot();
    CPuzzleAlchemyTable& table = GetIngredientTable();
    if (pot.IsStewReady()) {
        const int32_t result = pot.GetResult();
        if (result == kPotResultSoap)
            v.StartBehavior(eBehaviorStackingSoap, nullptr);
        else if (result == kPotResultClothPulp)
            v.StartBehavior(eBehaviorSpreadingClothPulp, nullptr);
        else
            v.StartBehavior(eBehaviorEatingStew, nullptr);
        return;
    }
    if (ChildOrPregnant(v)) return;
    // The ready case has already returned, so a result here belongs to a stew that is not ready.
    // The tests run from the pot to the table to the villager, and the first that fails gives the
    // only message. Dislike of cooking is asked last, so a villager runs away only when cooking
    // could really start.
    if (!pot.IsWaterBoiling())
        Refuse(v, eSayWaterIsNotBoiling);
    else if (pot.GetResult() != kPotNoResult)
        Refuse(v, eSayUnfinishedStewCooking);
    else if (table.HasActiveCook())
        Refuse(v, eSayAlchemistPresent);
    else if (!table.HasAllIngredients())
        Refuse(v, eSayNeedMoreHerbs, table.GetMissingIngredients());
    else if (v.Dislikes(kTopicCooking))
        StartWith(v, eBehaviorRunningAway, eSayRunningAway, 0);
    else
        v.StartBehavior(eBehaviorCooking, nullptr);
}

void PotStatus() {
    CCookingPot& pot = Pot();
    const int32_t result = pot.GetResult();
    // Soap and pulp are tested before the ready branch, which would otherwise show them as a stew
    // with a countdown.
    if (result == kPotResultSoap) {
        ShowStatus(eSaySoapIsReady);
    } else if (result == kPotResultClothPulp) {
        ShowStatus(eSayClothPulpIsReady);
    } else if (pot.IsStewReady()) {
        // The seconds left are scaled by the time factor and the fraction is dropped before the
        // split. For example, 250 seconds at a factor of 0.5 give 125, shown as 2 minutes and 5
        // seconds.
        const int32_t left = static_cast<int32_t>(
            static_cast<float>(GetIngredientTable().GetStewSecondsLeft()) * GetTimeFactor());
        const int32_t m = left / 60;
        const int32_t s = left % 60;
        // With nothing left on the countdown the status line keeps its previous text.
        if (m != 0 || s != 0) SetStatusMinutesSeconds(eSayPotionReady, m, s);
    } else if (pot.IsStewCooking()) {
        ShowStatus(eSayUnfinishedStewCooking);
    } else if (pot.HasColdStew()) {
        ShowStatus(eSayUnfinishedStewIsCold);
    } else {
        // Reached only when no stew is reported, so the pot holds at most water. Fresh water is
        // asked about before salt, and each has a boiling and a plain text.
        const bool boiling = pot.IsWaterBoiling();
        if (IsTimedStateActive(eTimedStatePotFreshWater))
            ShowStatus(boiling ? eSayPotHasBoilingFreshWater : eSayPotHasFreshWater);
        else if (IsTimedStateActive(eTimedStatePotSaltWater))
            ShowStatus(boiling ? eSayPotHasBoilingSaltWater : eSayPotHasSaltWater);
        else
            ShowStatus(eSayPotIsEmpty);
    }
}

// Drop and hover need a villager, while every other mode shows the status and never touches the
// pointer.
bool PotHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop)
        DropOnPot(*v);
    else if (mode == eHotspotHover)
        HoverName(*v, eSaySeesAlchemyPot);
    else
        PotStatus();
    return true;
}

bool LowWellHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // Dropping someone here while the pot is empty starts nothing, but the drop still counts
        // as handled.
        if (!Pot().IsPotEmpty()) v->StartBehavior(eBehaviorEmptyingPot, nullptr);
        return true;
    }
    if (mode == eHotspotHover) {
        HoverName(*v, eSaySeesLowWell);
        return true;
    }
    return false;
}

} // namespace

// Must run before these behaviors or places are used. Feast extras need the registration that
// carries an argument. The pot is open to anyone because children may eat from it, so DropOnPot
// itself keeps them from cooking; the well is for adults only.
void RegisterCookingPotScripts() {
    CBehaviorTable& behaviors = GetBehaviorTable();
    behaviors.RegisterBehavior(eBehaviorStackingSoap, StackingSoap);
    behaviors.RegisterBehavior(eBehaviorSpreadingClothPulp, SpreadingClothPulp);
    behaviors.RegisterBehavior(eBehaviorAddingToStew, AddingToStew);
    behaviors.RegisterBehavior(eBehaviorEmptyingPot, EmptyingPot);
    behaviors.RegisterBehavior(eBehaviorEatingStew, EatingStew);
    behaviors.RegisterBehavior(eBehaviorThrowingUpStew, ThrowingUpStew);
    behaviors.RegisterBehavior(eBehaviorHiccups, Hiccups);
    behaviors.RegisterBehavior(eBehaviorBurpingSoapBubbles, BurpingSoapBubbles);
    behaviors.RegisterBehaviorWithArgument(eBehaviorBringingFeastExtra, BringingFeastExtra);
    CHotspotTable& hotspots = GetHotspotTable();
    hotspots.RegisterHotspot(eHotspotCookingPot, PotHotspot, kHotspotParam, eHotspotAnyone);
    hotspots.RegisterHotspot(eHotspotLowWell, LowWellHotspot, kHotspotParam, eHotspotAdultsOnly);
}
