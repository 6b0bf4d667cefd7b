// The main menu (scene 1).
#pragma once

#include <memory>

#include "engine/mwk_scene.h"

class mwkImage;

class CMainMenuScene : public mwkScene {
public:
    CMainMenuScene();
    ~CMainMenuScene() override;
    void Draw() override;

private:
    std::unique_ptr<mwkImage> logo_;
};
