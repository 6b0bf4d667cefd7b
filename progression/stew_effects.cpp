/*
 * Turns the number of a stew's result into what happens to the eater or to villagers of an age
 * range. Each outcome starts a behaviour, changes health or only picks a line of text, and may
 * lengthen the attachment's time from the default. The time is written for every outcome, while
 * the text appears only when the eater is the selected villager.
 */
#include "progression/stew_effects.h"

#include "engine/mwk_random.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/trophies.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"

namespace {

constexpr int32_t kShortSeconds = 1;
constexpr int32_t kLongSeconds = 600; // a second healing (or sickening) stew waits this long
constexpr int32_t kWellFedFood = 100;
constexpr int32_t kNoText = -1;
constexpr int32_t kNoCause = -1;

// The eater's waiting actions are dropped first, so the stew's effect does not queue behind them.
void StartOnEater(CVillager& eater, int32_t behavior) {
    eater.ClearActions();
    eater.StartBehavior(behavior, nullptr);
    eater.BeginActions();
}

// An age of -1 leaves that end of the range open: outcome 1 has only a lower limit, outcome 7 only
// an upper one, and outcomes 3 and 4 have neither.
void StartForAges(int32_t behavior, int32_t minAge, int32_t maxAge) {
    GetVillagerManager().MatchingStartBehavior(behavior, minAge, maxAge, -1, nullptr);
}

} // namespace

void CStewEffects::ApplyOutcome(CVillager* villager, int32_t outcome, int32_t* seconds) {
    int32_t duration = kShortSeconds;
    int32_t text = kNoText;
    // Without an eater even the group outcomes are skipped, but the caller still gets a duration
    // of 1 second.
    if (!villager) {
        if (seconds) *seconds = duration;
        return;
    }
    CVillager& eater = *villager;
    switch (outcome) {
    case 0:
        StartOnEater(eater, eBehaviorDrinkingFromStream);
        text = eSayThisIsSpicy;
        break;
    case 1:
        StartForAges(eBehaviorTastingStewHiccups, kChildAge, -1);
        text = eSayYummy;
        break;
    case 2:
        StartOnEater(eater, eBehaviorNatureCalling);
        text = eSayGotToGo;
        break;
    case 3:
        StartForAges(eBehaviorTastingStew, -1, -1);
        text = eSayYummy;
        break;
    case 4:
        StartForAges(eBehaviorFeastingOnStew, -1, -1);
        text = eSayGrandFeast;
        break;
    case 5:
        StartOnEater(eater, eBehaviorBurpingSoapBubbles);
        AddAchievementProgress(eAchievementSoapyStew, 1);
        break;
    case 6:
        StartOnEater(eater, eBehaviorHonoringTree);
        text = eSaySmellsLikeFlowers;
        break;
    case 7:
        StartForAges(eBehaviorHiccups, -1, kChildAge);
        text = eSayHic;
        break;
    case 8: {
        // Food of exactly 100 counts as well fed. The eater then gains 25 plus Random(35) health,
        // otherwise 5 plus Random(10); both cases last 600 seconds.
        const bool wellFed = GetFood().food >= kWellFedFood;
        const int32_t extra = wellFed ? Random(35) : Random(10);
        eater.physiology.AddHealth((wellFed ? 25 : 5) + extra, kNoCause);
        duration = kLongSeconds;
        text = wellFed ? eSayFeelsLikeNew : eSayHealedButStarving;
        break;
    }
    case 9:
        StartOnEater(eater, eBehaviorThrowingUpStew);
        duration = kLongSeconds;
        text = eSayFeelSick;
        break;
    case 12:
        text = eSayTastesSaltyDisgusting;
        break;
    case 13:
        text = eSayTastesBitter;
        break;
    default: // soap, cloth pulp and anything else do nothing
        break;
    }
    if (seconds) *seconds = duration;
    // The effect has already been applied here; only the message depends on the selection. Outcome
    // 5 and the default case leave the text at -1 and so say nothing.
    if (text == kNoText || !eater.IsSelected()) return;
    char line[255];
    SubstituteText(line, sizeof line, static_cast<TextId>(text), eater.identity.GetFirstName(),
                   eater.identity.IsMale() ? 1 : 0, 0, nullptr, 1);
    GetStatusLine().SetStatusTextRaw(line);
}

CStewEffects& GetStewEffects() {
    static CStewEffects effects;
    return effects;
}
