// The mausoleum (scene 20): a scrolling wall of graves, five to a row, one for every buried
// villager, each with its name and a small figure. Hovering shows the epitaph, a click opens
// the gravestone; Done, Escape or F1 go back to the island.
#pragma once

#include <cstdint>

#include "engine/mwk_scene_instance.h"
#include "engine/mwk_types.h"

class mwkTextField;

class CMausoleumScene : public mwkSingleScene<CMausoleumScene> {
public:
    static constexpr int32_t kColumns = 5;
    static constexpr int32_t kMinRows = 3;
    static constexpr int32_t kViewTop = 31;
    static constexpr int32_t kViewBottom = 600;
    static constexpr int32_t kTrackTop = 110;
    static constexpr int32_t kTrackBottom = 486;
    static constexpr int32_t kNoGrave = -1;   // on a grave's rectangle, not on the grave
    static constexpr int32_t kOffGraves = -2; // on no grave's rectangle

    CMausoleumScene();
    ~CMausoleumScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    // The grave's picture with its bottom point at (x, y); the name and figure when it holds a
    // record.
    void DrawGrave(int32_t index, mwkPoint at);
    // The grave index under a screen point, kNoGrave or kOffGraves.
    int32_t GraveAtPoint(int32_t x, int32_t y);
    // Moves the wall, held within its range, and the knob with it.
    void Scroll(int32_t pixels);

    int32_t GetDeadCount() const { return dead_; }
    int32_t GetRowHeight() const { return rowHeight_; }
    int32_t GetScrollOffset() const { return scrollOffset_; }
    int32_t GetScrollRange() const { return scrollRange_; }
    int32_t GetContentHeight() const { return contentHeight_; }
    const mwkRect& GetViewRect() const { return viewRect_; }
    const mwkRect& GetKnobRect() const { return knobRect_; }
    bool IsDraggingKnob() const { return knobDragging_; }
    bool IsDraggingWall() const { return gridDragging_; }
    int32_t GetGraveWidth() const { return graveWidth_; }
    // The screen x of a column's centre and the screen y of a row's top.
    int32_t ColumnCentre(int32_t column) const { return 85 + 144 * column; }
    int32_t RowTop(int32_t row) const { return 51 + row * rowHeight_ - scrollOffset_; }

private:
    mwkTextField* hoverLabel_ = nullptr;
    int32_t dead_ = 0;
    int32_t rowHeight_ = 1;
    int32_t minKnobLength_ = 1;
    mwkRect viewRect_;
    mwkRect trackRect_;
    mwkRect knobRect_;
    bool knobDragging_ = false;
    int32_t knobLastY_ = 0;
    int32_t knobTravelEnd_ = kTrackTop;
    bool gridDragging_ = false;
    int32_t gridLastY_ = 0;
    int32_t scrollOffset_ = 0;
    int32_t contentHeight_ = 0;
    int32_t scrollRange_ = 0;
    int32_t graveWidth_ = 0;
    int32_t graveHeight_ = 0;
};

CMausoleumScene* GetMausoleumScene();
