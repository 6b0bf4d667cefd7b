// The technologies (scene 5): six branches of three levels bought with tech points, each with
// a "?" box, and the great tree's carving that grows with the island's progress.
#pragma once

#include <cstdint>

#include "engine/mwk_scene_instance.h"
#include "engine/mwk_types.h"

class mwkTextField;

class CTechScene : public mwkSingleScene<CTechScene> {
public:
    static constexpr int32_t kBranches = 6;
    static constexpr int32_t kLevels = 3;
    static constexpr int32_t kDoneId = 0;
    static constexpr int32_t kFirstBuyId = 1;
    static constexpr int32_t kFirstInfoId = 7;

    CTechScene();
    ~CTechScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    // The branch's description in a message box over the scene.
    void ShowBranchInfo(int32_t branch);
    // The box's text for the branch at its current level.
    static void BranchInfoText(int32_t branch, char* out, int32_t size);
    // The corner of a branch's panel.
    static mwkPoint PanelOf(int32_t branch);

    float GetFade(int32_t branch, int32_t level) const { return fade_[branch][level]; }
    mwkTextField* GetCostLabel(int32_t branch) const { return costLabels_[branch]; }
    mwkTextField* GetStatusLabel() const { return statusLabel_; }

private:
    void Buy(int32_t branch);

    mwkTextField* statusLabel_ = nullptr;
    mwkTextField* costLabels_[kBranches] = {};
    float fade_[kBranches][kLevels] = {};
};

CTechScene* GetTechScene();
