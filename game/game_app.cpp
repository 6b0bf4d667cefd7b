/*
 * Runs the game's screens: each update and draw looks up the current scene by the game state's id
 * and activates it if needed. While the loading scene is current, each update also runs one load
 * step, which creates more scenes and resources. AppInit must come first because it sets
 * gameState_, which the other calls use without a test. AppShutdown saves before it frees
 * anything, and no update or draw may follow it.
 */
#include "game/game_app.h"

#include "engine/mwk_music.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_sound.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/island_scene.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "game/upkeep.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "screens/info_scenes.h"
#include "screens/loading_scene.h"
#include "screens/main_menu_scene.h"
#include "screens/splash_scene.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/background_tiles.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/decorations.h"
#include "world/effects.h"
#include "world/items.h"
#include "world/weather.h"

CGameApp::CGameApp() = default;
CGameApp::~CGameApp() = default;

mwkScene* GetMausoleumSceneWrap() {
    return GetMausoleumScene();
}

bool CGameApp::AppInit() {
    gameState_ = GetGameState();
    screen_ = GetScreen();
    GetTextManager()->CreateFonts();
    ResetGameClock();
    const bool wantFullScreen = gameState_->profiles.fullScreen != 0;
    // Switches only when the window differs from the profile's setting.
    if (screen_) {
        if (wantFullScreen && screen_->IsWindowed())
            screen_->SetFullScreen();
        else if (!wantFullScreen && !screen_->IsWindowed())
            screen_->SetWindowed();
    }
    // These two scenes must exist before loading starts; RunLoadStep creates the other four that
    // this class deletes.
    splash_ = new CSplashScene();
    loading_ = new CLoadingScene();
    RegisterListener(this, eListenSystem, false);
    return true;
}

// Gives null for an unknown id and for an owned scene that is not yet created or already deleted,
// so callers must test the result.
mwkScene* CGameApp::SceneFor(int32_t id) {
    switch (id) {
    case eSceneIsland:
        return CIslandScene::GetInstance();
    case eSceneMainMenu:
        return mainMenu_;
    case eSceneSplash:
        return splash_;
    case eSceneSelect:
        return GetSelectScene();
    case eSceneOverview:
        return overview_;
    case eSceneTech:
        return GetTechScene();
    case eSceneVillagerDetail:
        return villagerDetail_;
    case eSceneStory:
        return GetStoryScene();
    case eSceneCollections:
        return GetCollectionsScene();
    case eScenePuzzles:
        return GetPuzzlesScene();
    case eSceneTrophies:
        return GetTrophiesScene();
    case eSceneMausoleum:
        return GetMausoleumSceneWrap();
    case eSceneLoading:
        return loading_;
    case eSceneHelp:
        return help_;
    default:
        return nullptr;
    }
}

// AppUpdate passes true for preloadSounds and AppDraw passes false, so drawing does not start the
// sound preload.
void CGameApp::Activate(mwkScene* scene, int32_t id, bool preloadSounds) {
    if (id == eSceneSplash && preloadSounds) gSoundBank.PreloadSounds();
    SetSceneActive(scene, true);
    // The old scene is deleted only after its successor is active. Clearing the pointer makes
    // SceneFor return null for that id from then on.
    if ((id == eSceneIsland || id == eSceneMainMenu) && loading_) {
        delete loading_;
        loading_ = nullptr;
    }
    if (id == eSceneLoading && splash_) {
        delete splash_;
        splash_ = nullptr;
    }
}

void CGameApp::AppUpdate() {
    // The id is read once, so if Tick changes the scene, this update still finishes with the old
    // one.
    const int32_t id = gameState_->GetSceneId();
    // A screen that has not been created yet (the main menu before load step 2) runs nothing.
    if (mwkScene* scene = SceneFor(id)) {
        if (!scene->IsActive()) Activate(scene, id, true);
        if (id == eSceneLoading) RunLoadStep();
        scene->Tick();
    }
    // Step 7 means that loading has finished; autosaving before then would run on a game that is
    // only partly set up.
    if (loadStep_ == 7) gameState_->AutosaveTick();
}

// loadStep_ is the step to run next. A value without a case does no work but still counts up,
// until 7 ends the sequence.
void CGameApp::RunLoadStep() {
    const int32_t n = loadStep_;
    switch (n) {
    case 1:
        LoadGroundBirdImages();
        LoadCollectibleImages();
        GetCollisionMap().Load();
        ResolveEffectImages();
        CFogEffect::LoadImage();
        LoadPuzzleGraphics();
        CSunbeamEffect::LoadImage();
        CVillagerManager::LoadImages();
        LoadWaypoints();
        LoadBackgroundTiles();
        LoadAnimations();
        CIslandScene::GetInstance();
        break;
    case 2:
        gameState_->RefreshPlayerList();
        gSoundBank.SetSoundMasterVolume(gameState_->payload.soundVolume);
        mainMenu_ = new CMainMenuScene();
        break;
    case 3:
        villagerDetail_ = new CVillagerDetailScene();
        break;
    case 4:
        help_ = new CHelpScene();
        break;
    case 5:
        overview_ = new COverviewScene();
        break;
    case 6:
        CTechScene::GetInstance();
        CSelectScene::GetInstance();
        RebuildDecorations();
        break;
    default:
        break;
    }
    if (n < 7) {
        loadStep_ = n + 1;
        // The bar shows 10 * 2 + 10 = 30 after step 1 and 10 * 7 + 10 = 80 after step 6. The test
        // is needed because the loading scene is deleted once the island or main menu is active.
        if (loading_) loading_->SetProgress(10 * (n + 1) + 10);
    }
}

void CGameApp::AppDraw() {
    const int32_t id = gameState_->GetSceneId();
    mwkScene* scene = SceneFor(id);
    if (!scene) return;
    // The scene can be inactive here when its id was set after the last update looked it up.
    if (!scene->IsActive()) Activate(scene, id, false);
    scene->Render();
}

bool CGameApp::AppOnSystemEvent(int32_t kind, int32_t value) {
    if (kind == eAppActivate) {
        // The window posts 0 when it loses activation and 1 when it regains it, so 0 pauses both
        // effects and music.
        PauseSoundFx(value == 0);
        PauseMusic(value == 0);
    }
    return false;
}

void CGameApp::AppShutdown() {
    // Comes first so that no system event reaches this object during the teardown.
    UnregisterListener(this);
    // Both saves need the game state, so they must stay ahead of DestroyGameState.
    gameState_->SaveSlot(gameState_->profiles.currentSlot);
    gameState_->SaveSlot(0);
    // Some of these may be null, for example the splash scene after loading began; deleting null
    // does nothing.
    delete mainMenu_;
    mainMenu_ = nullptr;
    delete villagerDetail_;
    villagerDetail_ = nullptr;
    delete overview_;
    overview_ = nullptr;
    delete splash_;
    splash_ = nullptr;
    delete help_;
    help_ = nullptr;
    delete loading_;
    loading_ = nullptr;

    CCollectionsScene::ReleaseInstance();
    CStoryScene::ReleaseInstance();
    CTechScene::ReleaseInstance();
    CIslandScene::ReleaseInstance();
    CSelectScene::ReleaseInstance();
    FreeHummingbirds();
    FreeButterflies();
    FreeLogos();
    ReleasePuzzleGraphics();
    gSoundBank.UnloadAllSounds();
    gMusicPlayer.FreeMusicTracks();
    FreeBackgroundTiles();
    FreeIslandEventManager();
    FreeTribeUpkeep();
    FreeMeterDrawer();
    FreeProgressBarDrawer();
    FreeTextManager();
    DestroyGameState();
    // The pointer came from GetGameState and is of no use once the state is destroyed.
    gameState_ = nullptr;
    FreeTextFormatter();
    FreeImageBank();
}
