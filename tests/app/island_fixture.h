// The island screen over the generated data: a headless screen, the map, the pictures and the
// fonts, a fixed clock, and the screen entered as the game enters it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "../platform/temp_dir.h"
#include "app/game_wiring.h"
#include "app/island_scene.h"
#include "engine/display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/statistics.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "ids/scene_ids.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "progression/tips.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/background_tiles.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/effects.h"

namespace islandtest {

// Where the tests look from: the island point (1000, 900) is the screen's (0, 0).
constexpr mwkPoint kCamera(1000, 900);

class IslandFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetUserDirOverride(dir_.path());
        plat::SetExecutableDirOverride(QUILLORY_DATA_DIR);
        clock_.SetCalendarBase(1800000000);
        clock_.AdvanceMillis(10000);
        plat::SetClock(&clock_);
        WireGame();
        DestroyGameState();
        GetGameState()->payload.timeScale = kTimeScaleNormal;
        SetGameSpeed(kTimeScaleNormal);
        GetTechLevels().Reset();
        GetStatistics().Clear();
        ResetTips();
        GetVillagerManager().Init();
        DestroyScreen();
        screen_ = CreateScreen(800, 600, "island", true, 16);
        ASSERT_NE(screen_, nullptr);
        ASSERT_TRUE(GetCollisionMap().Load());
        LoadAnimations();
        GetVillagerManager().LoadImages();
        LoadBackgroundTiles();
        GetTextManager()->CreateFonts();
        ClearEffects();
        ResolveEffectImages();
        LoadGroundBirdImages();
        SeedRandom(7);
        scene_ = CIslandScene::GetInstance();
        SetScene(eSceneIsland);
        SetSceneActive(scene_, true);
        GetCamera().SetPosition(kCamera.x, kCamera.y, false);
    }

    void TearDown() override {
        if (scene_->IsActive()) SetSceneActive(scene_, false);
        CIslandScene::ReleaseInstance();
        ClearEffects();
        GetVillagerManager().Init();
        GetCamera().ResetCamera();
        FreeHummingbirds();
        FreeButterflies();
        FreeBackgroundTiles();
        FreeTextManager();
        FreeImageBank();
        DestroyScreen();
        DestroyGameState();
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
    }

    // A grown, healthy member named as given with its feet at an island point.
    CVillager& Put(int32_t slot, mwkPoint feet, int32_t age = 400, int32_t gender = 0,
                   const char* name = "Pia") {
        CVillager& v = *GetVillagerManager().GetVillager(slot);
        v.ResetVillager();
        v.SetActive(true);
        v.identity.age = age;
        v.identity.gender = gender;
        std::snprintf(v.identity.firstName, sizeof(v.identity.firstName), "%s", name);
        v.physiology.health = 90;
        v.physiology.processedMinutes = age;
        v.SetFeetPos(feet.x, feet.y);
        return v;
    }

    // The screen point of the middle of a villager's picture.
    static mwkPoint OnScreen(const CVillager& v) {
        const mwkRect box = v.GetSpriteBox();
        const mwkPoint camera = GetCamera().GetPosition();
        return mwkPoint((box.left + box.right) / 2 - camera.x,
                        (box.top + box.bottom) / 2 - camera.y);
    }

    // Pressed on the villager and moved far enough to pick it up.
    void Carry(const CVillager& v) {
        const mwkPoint p = OnScreen(v);
        scene_->OnMouse(eMouseDown, p.x, p.y);
        scene_->OnMouse(eMouseMove, p.x + 10, p.y);
        ASSERT_EQ(scene_->GetCarriedSlot(), v.GetIndex());
    }

    // The camera still, looking at an island point.
    static void LookAt(mwkPoint at) {
        GetCamera().SetPosition(at.x - 400, at.y - 300, false);
        GetCamera().StopCamera();
    }

    // Carried, then let go with the feet at an island point.
    void DropAt(CVillager& v, mwkPoint feet) {
        Carry(v);
        GetStatusLine().ClearStatusText();
        v.SetFeetPos(feet.x, feet.y);
        scene_->OnMouse(eMouseUp, 400, 300);
    }

    // The middle of the first map cell (row-major) that passes the test.
    static bool FindCell(const std::function<bool(const MapCell&, mwkPoint)>& test, mwkPoint* out) {
        const CCollisionMap& map = GetCollisionMap();
        for (int32_t r = 0; r < kMapCellsAcross; ++r)
            for (int32_t c = 0; c < kMapCellsAcross; ++c) {
                const mwkPoint p(c * kMapCellPixels + 4, r * kMapCellPixels + 4);
                if (test(map.GetCell(r, c), p)) {
                    *out = p;
                    return true;
                }
            }
        return false;
    }

    // A free land cell away from every zone, below the point.
    static mwkPoint FreeLand(int32_t fromY = 1000) {
        mwkPoint p;
        FindCell(
            [&](const MapCell& c, mwkPoint at) {
                return at.y >= fromY && at.x > 1100 && !c.blocked && c.zoneA == 0 && c.zoneB == 0 &&
                       c.groundType != eGroundDeepWater && c.groundType != eGroundWading;
            },
            &p);
        return p;
    }

    void Frame() {
        scene_->Tick();
        scene_->Render();
    }

    const char* Status() { return GetStatusLine().GetStatusText(); }

    TempDir dir_;
    plat::ManualClock clock_;
    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
    CIslandScene* scene_ = nullptr;
};

} // namespace islandtest
