/*
 * Runs the game one screen at a time. Each frame the state's scene id is turned into a screen by
 * SceneFor, and Activate switches that screen on if needed before it is ticked or drawn. While the
 * loading screen shows, AppUpdate also moves loadStep_ from 0 up to 7, one step a frame, building
 * the island's data and the owned screens in a fixed order. AppInit must come first, as the frame
 * and shut-down methods use the state pointer it fetches. AppShutdown saves, then deletes the
 * owned screens, then frees the shared objects.
 */
#include "app/game_app.h"

#include "app/app_steps.h"

#include "app/island_scene.h"
#include "engine/mwk_music.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_sound.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/hud_drawers.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/text_formatter.h"
#include "game/text_manager.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/tribe_upkeep.h"
#include "screens/collections_scene.h"
#include "screens/help_scene.h"
#include "screens/loading_scene.h"
#include "screens/logos.h"
#include "screens/main_menu_scene.h"
#include "screens/mausoleum_scene.h"
#include "screens/overview_scene.h"
#include "screens/puzzles_scene.h"
#include "screens/splash_scene.h"
#include "screens/story_scene.h"
#include "screens/tech_scene.h"
#include "screens/trophies_scene.h"
#include "screens/villager_detail_scene.h"
#include "screens/villager_select_scene.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/background_tiles.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/decorations.h"
#include "world/effects.h"
#include "world/items.h"
#include "world/weather.h"

namespace {

// Load step 1: the island world's data.
const AppStep kIslandDataSteps[] = {
    {"LoadGroundBirdImages", LoadGroundBirdImages},
    {"LoadCollectibleImages", LoadCollectibleImages},
    {"CCollisionMap::Load", [] { GetCollisionMap().Load(); }},
    {"ResolveEffectImages", ResolveEffectImages},
    {"CFogEffect::LoadImage", CFogEffect::LoadImage},
    {"LoadPuzzleGraphics", LoadPuzzleGraphics},
    {"CSunbeamEffect::LoadImage", CSunbeamEffect::LoadImage},
    {"CVillagerManager::LoadImages", [] { GetVillagerManager().LoadImages(); }},
    {"LoadWaypoints", [] { LoadWaypoints(); }},
    {"LoadBackgroundTiles", [] { LoadBackgroundTiles(); }},
    {"LoadAnimations", [] { LoadAnimations(); }},
    {"CIslandScene::GetInstance", [] { CIslandScene::GetInstance(); }},
};

// The game's singletons and resources, freed after the owned screens at shut-down.
const AppStep kFreeSingletonSteps[] = {
    {"CCollectionsScene::ReleaseInstance", CCollectionsScene::ReleaseInstance},
    {"CStoryScene::ReleaseInstance", CStoryScene::ReleaseInstance},
    {"CTechScene::ReleaseInstance", CTechScene::ReleaseInstance},
    {"CIslandScene::ReleaseInstance", CIslandScene::ReleaseInstance},
    {"CSelectScene::ReleaseInstance", CSelectScene::ReleaseInstance},
    {"FreeHummingbirds", FreeHummingbirds},
    {"FreeButterflies", FreeButterflies},
    {"FreeLogos", FreeLogos},
    {"ReleasePuzzleGraphics", ReleasePuzzleGraphics},
    {"UnloadAllSounds", [] { GetSoundBank().UnloadAllSounds(); }},
    {"FreeMusicTracks", [] { GetMusicPlayer().FreeMusicTracks(); }},
    {"FreeBackgroundTiles", FreeBackgroundTiles},
    {"FreeIslandEventManager", FreeIslandEventManager},
    {"FreeTribeUpkeep", FreeTribeUpkeep},
    {"FreeMeterDrawer", FreeMeterDrawer},
    {"FreeProgressBarDrawer", FreeProgressBarDrawer},
    {"FreeTextManager", FreeTextManager},
    {"DestroyGameState", DestroyGameState},
    {"FreeTextFormatter", FreeTextFormatter},
    {"FreeImageBank", FreeImageBank},
};

// Deletes an owned screen, once, under its step's name.
template <typename T> void DeleteScene(const char* name, T*& scene) {
    // The check comes first so that the log names just the screens deleted here; Activate may
    // already have deleted the splash or loading screen. The pointer is taken by reference, so
    // clearing it reaches the member and a second call does nothing.
    if (!scene) return;
    RecordAppStep(name);
    delete scene;
    scene = nullptr;
}

} // namespace

CGameApp::CGameApp() = default;
CGameApp::~CGameApp() = default;

mwkScene* GetMausoleumSceneWrap() {
    return GetMausoleumScene();
}

// Creates just the two screens needed before loading is done; the other owned screens wait for
// RunLoadStep.
bool CGameApp::AppInit() {
    gameState_ = GetGameState();
    screen_ = GetScreen();
    GetTextManager()->CreateFonts();
    ResetGameClock();
    const bool wantFullScreen = gameState_->profiles.fullScreen != 0;
    // The mode is switched when the window differs from the saved choice. Without a screen object
    // this is skipped and start-up goes on.
    if (screen_) {
        if (wantFullScreen && screen_->IsWindowed())
            screen_->SetFullScreen();
        else if (!wantFullScreen && !screen_->IsWindowed())
            screen_->SetWindowed();
    }
    splash_ = new CSplashScene();
    loading_ = new CLoadingScene();
    // Paired with UnregisterListener at the start of AppShutdown.
    RegisterListener(this, eListenSystem, false);
    return true;
}

// Some ids give a member, which is null before its load step or after Activate has deleted it;
// others ask for a shared instance. Callers must take null as nothing to run, which is also the
// answer for an unknown id.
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

// Switches the screen on and deletes the one it follows: the loading screen when the island or
// main menu comes up, the splash screen when loading comes up. The deleted screen is a different
// one from scene, so the caller may go on using scene.
void CGameApp::Activate(mwkScene* scene, int32_t id, bool preloadSounds) {
    // AppDraw passes false, so the sounds are preloaded when it is an update that activates the
    // splash screen.
    if (id == eSceneSplash && preloadSounds) GetSoundBank().PreloadSounds();
    SetSceneActive(scene, true);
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
    const int32_t id = gameState_->GetSceneId();
    // A screen that has not been created yet (the main menu before load step 2) runs nothing.
    if (mwkScene* scene = SceneFor(id)) {
        if (!scene->IsActive()) Activate(scene, id, true);
        // Runs between activation and the tick, so the loading screen ticks with the new progress
        // already set.
        if (id == eSceneLoading) RunLoadStep();
        scene->Tick();
    }
    // The count reaches 7 when step 6 has finished, so a half-loaded game is not autosaved.
    if (loadStep_ == 7) gameState_->AutosaveTick();
}

// Does one step a call, so the loading screen can be drawn between steps. Step 0 builds nothing,
// which gives that screen a frame before step 1 loads the island's data.
void CGameApp::RunLoadStep() {
    const int32_t n = loadStep_;
    switch (n) {
    case 1:
        RunAppSteps(kIslandDataSteps);
        break;
    case 2:
        RecordAppStep("RefreshPlayerList");
        gameState_->RefreshPlayerList();
        GetSoundBank().SetSoundMasterVolume(gameState_->payload.soundVolume);
        RecordAppStep("CMainMenuScene");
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
        RecordAppStep("RebuildDecorations");
        RebuildDecorations();
        break;
    default:
        break;
    }
    // Finishing step 0 sets the count to 1 and the progress to 20; finishing step 6 gives 7 and
    // 80. At 7 further calls change nothing.
    if (n < 7) {
        loadStep_ = n + 1;
        if (loading_) loading_->SetProgress(10 * (n + 1) + 10);
    }
}

// A draw can meet a new scene id before the next update does, for instance after a button changed
// it, hence the activation here too.
void CGameApp::AppDraw() {
    const int32_t id = gameState_->GetSceneId();
    mwkScene* scene = SceneFor(id);
    if (!scene) return;
    if (!scene->IsActive()) Activate(scene, id, false);
    scene->Render();
}

bool CGameApp::AppOnSystemEvent(int32_t kind, int32_t value) {
    // A value of 0 pauses effects and music; another value resumes them.
    if (kind == eAppActivate) {
        PauseSoundFx(value == 0);
        PauseMusic(value == 0);
    }
    return false;
}

void CGameApp::AppShutdown() {
    UnregisterListener(this);
    RecordAppStep("SaveSlot current");
    // Both saves need the live game state and its parts, so they come before anything is deleted.
    gameState_->SaveSlot(gameState_->profiles.currentSlot);
    RecordAppStep("SaveSlot 0");
    gameState_->SaveSlot(0);
    DeleteScene("~CMainMenuScene", mainMenu_);
    DeleteScene("~CVillagerDetailScene", villagerDetail_);
    DeleteScene("~COverviewScene", overview_);
    DeleteScene("~CSplashScene", splash_);
    DeleteScene("~CHelpScene", help_);
    DeleteScene("~CLoadingScene", loading_);
    gameState_ = nullptr; // destroyed among the singletons
    RunAppSteps(kFreeSingletonSteps);
}
