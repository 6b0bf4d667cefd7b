// The main menu (scene 1). Stand-in: an empty menu page.
#pragma once

#include "engine/mwk_scene.h"

class CMainMenuScene : public mwkScene {
public:
    CMainMenuScene();
    ~CMainMenuScene() override;
    void Draw() override;
};
