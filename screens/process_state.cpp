/*
 * Resets the screens layer in one pass: the single-instance screens are released first, then the
 * logos, story player, story pages, menu beam and villager list are dealt with.
 */
#include "screens/process_state.h"

#include "engine/mwk_remake.h"
#include "progression/process_state.h"
#include "screens/collections_scene.h"
#include "screens/logos.h"
#include "screens/main_menu_scene.h"
#include "screens/mausoleum_scene.h"
#include "screens/puzzles_scene.h"
#include "screens/story_pages.h"
#include "screens/story_player.h"
#include "screens/story_scene.h"
#include "screens/tech_scene.h"
#include "screens/trophies_scene.h"
#include "screens/villager_detail_scene.h"
#include "screens/villager_select_scene.h"

void ResetScreensProcessState() {
    CCollectionsScene::ReleaseInstance();
    CStoryScene::ReleaseInstance();
    CTechScene::ReleaseInstance();
    CSelectScene::ReleaseInstance();
    CTrophiesScene::ReleaseInstance();
    CPuzzlesScene::ReleaseInstance();
    CMausoleumScene::ReleaseInstance();
    FreeLogos();
    mwkRemake(GetStoryPlayer());
    ResetStoryPages();
    ResetMenuBeam();
    ResetVillagerList();
    // Progression's reset is chained on at the end, so whoever calls this function gets both
    // layers reset with one call.
    ResetProgressionProcessState();
}
