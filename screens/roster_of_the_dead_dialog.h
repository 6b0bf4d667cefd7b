// The roster of the dead: the buried villagers ten rows at a time (number, name, age, job and
// cause of death) with a scroll bar past ten. It only reads the memorial list.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"
#include "game/image_bank.h"

class mwkButton;
class mwkTextField;

class CRosterOfTheDeadDialog : public mwkFadePanelDialog {
public:
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kDoneId = 1;
    static constexpr int32_t kUpId = 2;
    static constexpr int32_t kDownId = 3;
    enum Column : int32_t { eNumber, eName, eAge, eJob, eCause, kColumns };

    CRosterOfTheDeadDialog();
    ~CRosterOfTheDeadDialog() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    int32_t Result() override { return 0; }
    void DrawContents() override;

    int32_t GetFirst() const { return first_; }
    int32_t GetLargestFirst() const { return largestFirst_; }
    bool IsScrollable() const { return scrollable_; }
    bool IsDragging() const { return dragging_; }
    int32_t GetKnobLength() const { return knobLength_; }
    int32_t GetKnobOffset() const { return knobOffset_; }
    int32_t GetTrackHeight() const { return trackHeight_; }
    // The knob on the screen.
    mwkRect GetKnobRect() const;
    mwkButton* GetUpArrow() const { return up_; }
    mwkButton* GetDownArrow() const { return down_; }
    mwkTextField* GetCell(int32_t row, int32_t column) const { return cells_[column][row]; }

private:
    void FillRows();
    // The knob's room to move, at least 1 so a short track never divides by 0.
    int32_t Travel() const;
    void ScrollTo(int32_t first);

    int32_t first_ = 0;
    int32_t count_ = 0;
    int32_t knobLength_ = 1;
    int32_t knobOffset_ = 0;
    int32_t trackHeight_ = 1;
    int32_t largestFirst_ = 0;
    bool scrollable_ = false;
    mwkButton* up_ = nullptr;
    mwkButton* down_ = nullptr;
    mwkTextField* cells_[kColumns][kRows] = {};
    CHeldImage track_;
    CHeldImage knob_;
    int32_t trackX_ = 0;
    int32_t trackY_ = 0;
    int32_t knobX_ = 0;
    bool dragging_ = false;
    int32_t dragStartY_ = 0;
    int32_t dragStartOffset_ = 0;
};
