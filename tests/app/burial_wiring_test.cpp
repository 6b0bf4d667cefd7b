// The wired game keeps a burial noted while its burier, a living member, carries the body.
#include <gtest/gtest.h>

#include "../platform/temp_dir.h"
#include "app/game_wiring.h"
#include "game/game_state.h"
#include "ids/item_ids.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "villagers/memorials.h"
#include "villagers/villager_manager.h"

namespace {

// Drives the shared memorial list by hand through one burial: a note is added, then two update
// passes run, differing only in what the burier holds.
TEST(BurialWiring, ANoteLastsWhileTheBurierCarriesTheBody) {
    TempDir dir;
    plat::SetUserDirOverride(dir.path());
    plat::ManualClock clock;
    clock.SetCalendarBase(1800000000);
    plat::SetClock(&clock);
    WireGame();
    GetGameState();
    CVillagerManager& manager = GetVillagerManager();
    manager.Init();
    CMemorialList& list = GetMemorialList();
    list.ClearMemorials();
    list.UpdateBurials();
    CVillager& burier = *manager.GetVillager(4);
    burier.SetActive(true);
    burier.physiology.health = 80;
    burier.heldItem = eItemBody;
    CVillager& dead = *manager.GetVillager(5);
    dead.physiology.SetHealth(0, eDeathOldAge);

    // The 4 is the burier's slot, the same one fetched from the manager above, so the note points
    // at the villager holding the body.
    ASSERT_TRUE(list.AddMemorial(dead, 4));
    list.UpdateBurials();
    EXPECT_EQ(list.GetBurialsInProgress(), 1);
    burier.heldItem = kHeldNothing;
    list.UpdateBurials();
    EXPECT_EQ(list.GetBurialsInProgress(), 0);

    list.ClearMemorials();
    manager.Init();
    DestroyGameState();
    // The clock is a local whose address was handed over, so it is unset before the test returns
    // and the pointer would dangle.
    plat::SetClock(nullptr);
    plat::SetUserDirOverride("");
}

} // namespace
