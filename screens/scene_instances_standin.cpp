// Stand-in singletons of the menus and information screens until the menus issue builds them.
#include "engine/mwk_screen.h"
#include "screens/info_scenes_standin.h"

#include "game/game_state.h"
#include "villagers/villager_manager.h"

void CStandInPage::Draw() {
    mwkRect all(0, 0, 800, 600);
    GetScreen()->FillRect(&all, mwkColor(r_, g_, b_, 255));
    mwkRect frame(40, 40, 759, 559);
    GetScreen()->DrawRect(&frame, kColorWhite);
}

namespace {
// The members in slot order stand in for the sorted list.
int StepListed(int step) {
    CVillagerManager& m = GetVillagerManager();
    const int from = GetGameState()->selectedVillager;
    for (int k = 1; k <= kVillagerSlots; ++k) {
        const int slot = ((from < 0 ? (step > 0 ? -1 : 0) : from) + step * k + 2 * kVillagerSlots) %
                         kVillagerSlots;
        if (m.GetVillager(slot)->IsActive()) return slot;
    }
    return -1;
}
} // namespace

int NextListedVillager(int, int) {
    return StepListed(1);
}
int PrevListedVillager(int, int) {
    return StepListed(-1);
}
