// The game's application: the scene switch, the load steps of the loading screen, the autosave
// check, the pause on deactivation and the shut-down order.
#pragma once

#include <cstdint>

#include "engine/mwk_app.h"
#include "ids/scene_ids.h"

class CGameState;
class CMainMenuScene;
class CVillagerDetailScene;
class COverviewScene;
class CSplashScene;
class CHelpScene;
class CLoadingScene;
class mwkScene;
class mwkScreen;

// Owns the six screens it creates with new. They are freed in Activate and AppShutdown, not in the
// destructor, so Shutdown must run before the object goes.
class CGameApp : public mwkApp {
public:
    CGameApp();
    ~CGameApp() override;

    bool Init() override { return AppInit(); }
    void Shutdown() override { AppShutdown(); }
    void Update() override { AppUpdate(); }
    void Draw() override { AppDraw(); }
    bool OnSystem(int32_t kind, int32_t value) override { return AppOnSystemEvent(kind, value); }

    bool AppInit();
    void AppUpdate();
    void AppDraw();
    void AppShutdown();
    bool AppOnSystemEvent(int32_t kind, int32_t value);

    int32_t GetLoadStep() const { return loadStep_; }
    // Null before AppInit and again once the island or main menu has been activated.
    CLoadingScene* GetLoadingScene() const { return loading_; }
    CSplashScene* GetSplashScene() const { return splash_; }

private:
    mwkScene* SceneFor(int32_t id);
    void Activate(mwkScene* scene, int32_t id, bool preloadSounds);
    void RunLoadStep();

    // Borrowed from GetGameState, not owned; cleared just before the shut-down steps that destroy
    // the state.
    CGameState* gameState_ = nullptr;
    CMainMenuScene* mainMenu_ = nullptr;
    CVillagerDetailScene* villagerDetail_ = nullptr;
    COverviewScene* overview_ = nullptr;
    CSplashScene* splash_ = nullptr;
    CHelpScene* help_ = nullptr;
    CLoadingScene* loading_ = nullptr;
    mwkScreen* screen_ = nullptr;
    // The load step to run next, from 0 to 7; 7 means that loading is done.
    int32_t loadStep_ = 0;
};

mwkScene* GetMausoleumSceneWrap();
