// The wired game: a click on the mausoleum's hotspot leaves the island for the mausoleum screen.
#include <gtest/gtest.h>

#include "../platform/temp_dir.h"
#include "app/game_wiring.h"
#include "app/island_scene.h"
#include "game/game_state.h"
#include "ids/scene_ids.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "villagers/hotspots.h"
#include "world/collision_map.h"

namespace {

// Plants one hotspot cell in the shared collision map, passes a click position to the hotspot
// table and checks the scene change that follows.
TEST(HotspotWiring, TheMausoleumClickLeavesTheIslandForItsScreen) {
    TempDir dir;
    plat::SetUserDirOverride(dir.path());
    plat::ManualClock clock;
    clock.SetCalendarBase(1800000000);
    plat::SetClock(&clock);
    WireGame();
    GetGameState()->SetScene(eSceneIsland);
    constexpr int32_t kMausoleum = 22;
    MapCell cell = GetCollisionMap().GetCell(30, 40);
    cell.zoneB = kMausoleum;
    GetCollisionMap().SetCell(30, 40, cell);

    // Cells are addressed row first but positions x first, at 8 pixels a cell: (320, 240) falls in
    // column 40, row 30, the cell set above.
    EXPECT_TRUE(GetHotspotTable().HotspotStatus(40 * 8, 30 * 8));
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneMausoleum);
    EXPECT_FALSE(CIslandScene::GetInstance()->IsActive());

    // The map outlives the test, so a blank one overwrites the planted cell.
    static const CCollisionMap blank;
    GetCollisionMap() = blank;
    CIslandScene::ReleaseInstance();
    DestroyGameState();
    plat::SetClock(nullptr);
    plat::SetUserDirOverride("");
}

} // namespace
