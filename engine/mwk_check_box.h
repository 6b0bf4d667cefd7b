// Check boxes: a box with an unchecked and a checked half of its picture and a label to its
// right. Boxes chained with SetNextInGroup form a radio ring in which exactly one is checked.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_pressable.h"
#include "engine/mwk_types.h"
#include "engine/mwk_widget.h"

class mwkFont;
class mwkScene;
class mwkSoundFx;
class mwkCheckBox;

class mwkCheckBoxElement : public mwkPressableElement {
public:
    int32_t GetStatesPerHalf() const { return statesPerHalf_; }

private:
    friend class mwkCheckBox;
    // A click also makes the hover sound when the pointer arrived with it.
    mwkCheckBoxElement() : mwkPressableElement(true) {}

    bool OnStrayRelease(int32_t oldState) override;
    void OnClicked() override;
    void Draw();

    mwkCheckBox* self_ = nullptr;
    mwkCheckBox* next_ = nullptr;
    uint8_t checked_ = 0;
    int32_t statesPerHalf_ = 1;
    std::unique_ptr<char[]> label_;
    mwkFont* font_ = nullptr;
    mwkColor labelColour_;
};

class mwkCheckBox : public mwkWidget {
public:
    // The picture (2 x n frames: unchecked looks, then checked looks) stays its owner's.
    mwkCheckBox(int32_t id, mwkHeldFrames image, int32_t x, int32_t y, mwkScene* parent,
                const char* label, mwkColor labelColour, mwkFont* font);
    ~mwkCheckBox() override;

    void MoveTo(int32_t x, int32_t y) override;
    void GetRect(mwkRect* out) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    void EnableInput(bool on) override;
    void Draw() override;

    // Sends nothing.
    void SetChecked(bool on) { element_->checked_ = on ? 1 : 0; }
    bool IsChecked() const { return element_->checked_ != 0; }
    // A ring is closed (the last box names the first) or ends with none.
    void SetNextInGroup(mwkCheckBox* box) { element_->next_ = box; }
    mwkCheckBox* GetNextInGroup() const { return element_->next_; }
    void SetSounds(mwkSoundFx* click, mwkSoundFx* hover);

    mwkCheckBoxElement* GetElement() const { return element_.get(); }

private:
    std::unique_ptr<mwkCheckBoxElement> element_;
};
