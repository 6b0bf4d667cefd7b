/*
 * Takes progression's process-wide state down one holder at a time, freeing some and resetting
 * others, detaches the tip popup runner before the tips are reset, and resets the villagers' layer
 * last.
 */
#include "progression/process_state.h"

#include "engine/mwk_remake.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/stew_effects.h"
#include "progression/tips.h"
#include "progression/tribe_upkeep.h"
#include "progression/trophies.h"
#include "villagers/process_state.h"

void ResetProgressionProcessState() {
    SetTipPopupRunner(nullptr);
    ResetTipsForFreshProcess();
    FreeIslandEventManager();
    FreeTribeUpkeep();
    mwkRemake(GetStewEffects());
    mwkRemake(GetAchievementTracker());
    GetPuzzleManager().ResetForFreshProcess();
    ResetVillagersProcessState();
}
