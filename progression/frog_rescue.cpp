/*
 * Guards the progress of the frog rescue: a villager's action advances the puzzle one step, and
 * Refresh resets the unfinished puzzle whenever wetness is 50 or less. A completed puzzle is left
 * alone.
 */
#include "progression/frog_rescue.h"

#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "progression/tips.h"
#include "villagers/villager_manager.h"
#include "world/effects.h"
#include "world/weather.h"

namespace {

constexpr int32_t kDryWetness = 50;
constexpr int32_t kCelebrateFrogs = 43;

CPuzzleFrogRescue g_frogs;

} // namespace

CPuzzleFrogRescue::CPuzzleFrogRescue() {
    RegisterPuzzle(this, ePuzzleFrogRescue, 5);
}

void CPuzzleFrogRescue::Refresh() {
    if (IsPuzzleComplete(ePuzzleFrogRescue)) return;
    if (GetWetness() <= kDryWetness) ResetPuzzle(ePuzzleFrogRescue);
}

void CPuzzleFrogRescue::Update() {
    if (IsPuzzleComplete(ePuzzleFrogRescue)) return;
    const int32_t frogs = CountEffectsOfType(eEffectFrog1);
    const bool dry = GetWetness() <= kDryWetness;
    if ((dry && frogs > 0) || (!dry && frogs == 0)) Refresh();
}

void CPuzzleFrogRescue::VillagerAction(CVillager&, int32_t) {
    // The step is counted before the dryness check, so one gained on dry ground is lost at once,
    // unless it completes the puzzle, which Refresh no longer touches.
    AdvancePuzzle(ePuzzleFrogRescue);
    Refresh();
}

void CPuzzleFrogRescue::OnComplete() {
    GetVillagerManager().AllCelebrate(kCelebrateFrogs);
    QueueTip(eTipPuzzleFrogRescueComplete, eSceneIsland, true);
}

CPuzzleFrogRescue& GetPuzzleFrogRescue() {
    return g_frogs;
}
