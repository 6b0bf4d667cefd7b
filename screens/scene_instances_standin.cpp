// Stand-in singletons of the menus and information screens until the menus issue builds them.
#include "game/standin_trace.h"
#include "screens/info_scenes.h"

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

template <typename T> void Release(const char* name) {
    StandInTrace(name);
    T*& p = Instance<T>();
    delete p;
    p = nullptr;
}

} // namespace

CSelectScene* CSelectScene::GetInstance() {
    return Get<CSelectScene>();
}
void CSelectScene::ReleaseInstance() {
    Release<CSelectScene>("CSelectScene::ReleaseInstance");
}
CTechScene* CTechScene::GetInstance() {
    return Get<CTechScene>();
}
void CTechScene::ReleaseInstance() {
    Release<CTechScene>("CTechScene::ReleaseInstance");
}
void CStoryScene::ReleaseInstance() {
    Release<CStoryScene>("CStoryScene::ReleaseInstance");
}
void CCollectionsScene::ReleaseInstance() {
    Release<CCollectionsScene>("CCollectionsScene::ReleaseInstance");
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
CMausoleumScene* GetMausoleumScene() {
    return Get<CMausoleumScene>();
}

void FreeLogos() {
    StandInTrace("FreeLogos");
}
