// Stand-in island screen until the island issue builds it.
#include "engine/mwk_screen.h"
#include "game/island_scene.h"
#include "game/standin_trace.h"

namespace {
CIslandScene* gIsland = nullptr;
}

CIslandScene* CIslandScene::GetInstance() {
    if (!gIsland) gIsland = new CIslandScene();
    return gIsland;
}

void CIslandScene::ReleaseInstance() {
    StandInTrace("CIslandScene::ReleaseInstance");
    // Deleting null does nothing, so this may run before the first GetInstance; clearing the
    // pointer lets the next GetInstance build a new scene.
    delete gIsland;
    gIsland = nullptr;
}

void CIslandScene::Draw() {
    mwkRect all(0, 0, 800, 600);
    GetScreen()->FillRect(&all, mwkColor(30, 110, 170, 255));
}
