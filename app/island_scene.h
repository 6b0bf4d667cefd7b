// The island screen (scene 0), where the game is played.
#pragma once

#include "engine/mwk_scene.h"

class CIslandScene : public mwkScene {
public:
    static CIslandScene* GetInstance();
    static void ReleaseInstance();
    void Draw() override;
};
