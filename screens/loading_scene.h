// The loading screen (scene 24): a picture under a white veil, the logos, a progress meter,
// "Loading..." and one random tip, while the application runs one load step a frame and sets
// the progress. Its own update adds one a frame; at 99 it opens the island for a tribe whose
// game has started, else the main menu.
#pragma once

#include <cstdint>

#include "engine/mwk_scene.h"

class mwkTextField;

class CLoadingScene : public mwkScene {
public:
    static constexpr int32_t kLeaveAt = 99;

    CLoadingScene();
    ~CLoadingScene() override;
    void Update() override;
    void Draw() override;
    void SetProgress(int32_t value) { progress_ = value; }
    int32_t GetProgress() const { return progress_; }
    // The tip's text id, one of the first thirty tips.
    int32_t GetTipTextId() const { return tipTextId_; }

private:
    int32_t progress_ = 0;
    int32_t tipTextId_ = 0;
};
