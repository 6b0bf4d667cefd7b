// The puzzles and milestones (scene 18): the sixteen main puzzles in a 4 x 4 grid, those not
// done yet under their covers; hovering describes one, a click opens its box with the hour of
// its completion.
#pragma once

#include <cstdint>

#include "engine/mwk_scene_instance.h"
#include "engine/mwk_types.h"

class mwkTextField;

class CPuzzlesScene : public mwkSingleScene<CPuzzlesScene> {
public:
    static constexpr int32_t kCells = 16;
    static constexpr int32_t kDoneId = 1;

    CPuzzlesScene();
    ~CPuzzlesScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;

    // The first cell holding the point, or -1.
    static int32_t CellAt(int32_t x, int32_t y);
    static mwkRect CellRect(int32_t cell);
    // The text of the box a click on the puzzle opens.
    static void BoxText(int32_t puzzle, char* out, int32_t size);
    bool IsCursorShown() const { return cursor_; }

private:
    mwkTextField* description_ = nullptr;
    bool cursor_ = false;
};

CPuzzlesScene* GetPuzzlesScene();
