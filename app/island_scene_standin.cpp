// Stand-in island screen until the island issue builds it.
#include "app/island_scene.h"
#include "engine/mwk_screen.h"

namespace {
CIslandScene* gIsland = nullptr;
}

CIslandScene* CIslandScene::GetInstance() {
    if (!gIsland) gIsland = new CIslandScene();
    return gIsland;
}

void CIslandScene::ReleaseInstance() {
    delete gIsland;
    gIsland = nullptr;
}

void CIslandScene::Draw() {
    mwkRect all(0, 0, 800, 600);
    GetScreen()->FillRect(&all, mwkColor(30, 110, 170, 255));
}
