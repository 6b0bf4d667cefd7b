// The splash screen (scene 2): the still pages, then the loading screen.
#pragma once

#include <memory>

#include "engine/mwk_scene.h"

class mwkImage;

class CSplashScene : public mwkScene {
public:
    CSplashScene();
    ~CSplashScene() override;
    void Update() override;
    void Draw() override;

private:
    int frames_ = 0;
    std::unique_ptr<mwkImage> page_;
};
