// The splash screen (scene 2). Stand-in: shows the first still page for a second, then leaves for
// the loading screen. The menus issue replaces it.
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
