// The trophies (scene 19): all the achievements in a list of 66-pixel rows, scrolled by the
// arrows, the knob or by dragging the list; the place is kept between visits.
#pragma once

#include <cstdint>

#include "engine/mwk_scene_instance.h"
#include "engine/mwk_types.h"

class CTrophiesScene : public mwkSingleScene<CTrophiesScene> {
public:
    static constexpr int32_t kRowHeight = 66;
    static constexpr int32_t kContentHeight = 5306;
    static constexpr int32_t kDoneId = 1;
    static constexpr int32_t kUpId = 2;
    static constexpr int32_t kDownId = 3;

    CTrophiesScene();
    ~CTrophiesScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;

    int32_t GetScroll() const { return scroll_; }
    int32_t GetMaxScroll() const { return maxScroll_; }
    const mwkRect& GetKnobRect() const { return knobRect_; }
    const mwkRect& GetTrackRect() const { return trackRect_; }
    int32_t GetLowestKnobTop() const { return lowestKnobTop_; }
    // The first row drawn and its top.
    static void FirstRow(int32_t scroll, int32_t* row, int32_t* y);

private:
    void PlaceKnob();

    mwkRect listRect_{46, 56, 705, 600};
    mwkRect trackRect_{753, 108, 773, 526};
    mwkRect knobRect_;
    bool knobDrag_ = false;
    int32_t knobLastY_ = 0;
    int32_t lowestKnobTop_ = 0;
    bool listDrag_ = false;
    int32_t listLastY_ = 0;
    int32_t scroll_ = 0;
    int32_t maxScroll_ = 0;
};

CTrophiesScene* GetTrophiesScene();
