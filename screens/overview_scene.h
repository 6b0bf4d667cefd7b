// The overview map (scene 4): the live island drawn small under drifting clouds the mouse
// pushes away, with the tribe's population, food and tech points; a click on the map centres
// the island view there and fades to white on the way back to the island.
#pragma once

#include <cstdint>

#include "engine/mwk_scene.h"
#include "engine/mwk_types.h"

class mwkButton;
class mwkTextField;

struct OverviewCloud {
    int32_t x = 0, y = 0;
    int32_t speed = 0;
    int32_t pushY = 0;
    int32_t pushX = 0;
    float alpha = 0.0f;
};

class COverviewScene : public mwkScene {
public:
    static constexpr int32_t kClouds = 5;
    static constexpr int32_t kDoneId = 2;
    static constexpr int32_t kZoomRest = 100;

    COverviewScene();
    ~COverviewScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    // The mouse at (x, y) pushes the cloud away: its pushes and alpha.
    static void PushCloud(OverviewCloud& cloud, int32_t x, int32_t y);
    // The island point under a map point.
    static mwkPoint IslandPointOf(int32_t x, int32_t y);

    OverviewCloud& Cloud(int32_t i) { return clouds_[i]; }
    int32_t CloudPicture(int32_t i) const { return cloudPictures_[i]; }
    bool IsZooming() const { return zooming_; }
    int32_t GetZoomTimer() const { return zoomTimer_; }
    float GetFadeAlpha() const { return fadeAlpha_; }
    uint32_t GetNextUpkeepTime() const { return nextUpkeep_; }
    mwkTextField* GetPopulationValue() const { return populationValue_; }
    mwkTextField* GetFoodValue() const { return foodValue_; }
    mwkTextField* GetTechValue() const { return techValue_; }
    // Whether the labels and Done are children now (not while the zoom runs).
    bool AreWidgetsAttached() const { return attached_; }

private:
    void ScatterClouds();
    void DetachWidgets();
    void AttachWidgets();

    OverviewCloud clouds_[kClouds];
    uint32_t nextUpkeep_ = 0;
    uint32_t nextWind_ = 0;
    bool zooming_ = false;
    float fadeAlpha_ = 0.0f;
    int32_t zoomTimer_ = kZoomRest;
    int32_t cloudPictures_[kClouds] = {};
    mwkRect screenRect_{0, 0, 800, 600};
    mwkRect mapRect_{188, 61, 612, 485};
    mwkButton* done_ = nullptr;
    mwkTextField* caption_ = nullptr;
    mwkTextField* techLabel_ = nullptr;
    mwkTextField* techValue_ = nullptr;
    mwkTextField* populationLabel_ = nullptr;
    mwkTextField* populationValue_ = nullptr;
    mwkTextField* foodLabel_ = nullptr;
    mwkTextField* foodValue_ = nullptr;
    bool attached_ = true;
};
