// Stand-in singletons of the menus and information screens until the menus issue builds them.
#include "engine/mwk_screen.h"
#include "screens/info_scenes_standin.h"

#include "game/core_services.h"
#include "game/game_state.h"
#include "ids/scene_ids.h"
#include "villagers/villager_manager.h"
#include "world/camera.h"

void CStandInPage::Draw() {
    mwkRect all(0, 0, 800, 600);
    GetScreen()->FillRect(&all, mwkColor(r_, g_, b_, 255));
    mwkRect frame(40, 40, 759, 559);
    GetScreen()->DrawRect(&frame, kColorWhite);
}

void CStoryScene::Update() {
    SetSceneActive(this, false);
    SetScene(eSceneSelect);
}

void CSelectScene::Update() {
    // Two men, two women and a girl: skill, value, gender, age in minutes.
    static constexpr int kFive[5][4] = {
        {0, 25, 0, 420}, {3, 30, 1, 400}, {4, 22, 0, 520}, {2, 28, 1, 460}, {1, 5, 1, 180},
    };
    CTutorialCrew& crew = GetVillagerServices().GetTutorialCrew();
    for (const auto& v : kFive)
        crew.Spawn(v[0], v[1], v[2], v[3]);
    GetGameState()->StartNewTribe(this, true);
    CentreCameraOn(1300, 1200);
    SetScene(eSceneIsland);
    SetSceneActive(this, false);
}

namespace {

template <typename T> T*& Instance() {
    static T* instance = nullptr;
    return instance;
}

template <typename T> T* Get() {
    T*& p = Instance<T>();
    if (!p) p = new T();
    return p;
}

template <typename T> void Release() {
    T*& p = Instance<T>();
    delete p;
    p = nullptr;
}

} // namespace

CSelectScene* CSelectScene::GetInstance() {
    return Get<CSelectScene>();
}
void CSelectScene::ReleaseInstance() {
    Release<CSelectScene>();
}
CTechScene* CTechScene::GetInstance() {
    return Get<CTechScene>();
}
void CTechScene::ReleaseInstance() {
    Release<CTechScene>();
}
void CStoryScene::ReleaseInstance() {
    Release<CStoryScene>();
}
void CCollectionsScene::ReleaseInstance() {
    Release<CCollectionsScene>();
}

CSelectScene* GetSelectScene() {
    return Get<CSelectScene>();
}
CTechScene* GetTechScene() {
    return Get<CTechScene>();
}
CStoryScene* GetStoryScene() {
    return Get<CStoryScene>();
}
CCollectionsScene* GetCollectionsScene() {
    return Get<CCollectionsScene>();
}
CPuzzlesScene* GetPuzzlesScene() {
    return Get<CPuzzlesScene>();
}
CTrophiesScene* GetTrophiesScene() {
    return Get<CTrophiesScene>();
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
