// The loading screen (scene 24). Its progress is set by the application's load steps; its own
// update adds one a frame and leaves once the progress passes 98.
#pragma once

#include "engine/mwk_scene.h"

class CLoadingScene : public mwkScene {
public:
    CLoadingScene();
    ~CLoadingScene() override;
    void Update() override;
    void Draw() override;
    void SetProgress(int value) { progress_ = value; }
    int GetProgress() const { return progress_; }

private:
    int progress_ = 0;
};
