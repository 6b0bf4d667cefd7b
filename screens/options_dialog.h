// The options panel of the main menu: full screen or window, the three volumes, the songs that
// may play and the game speed. Every change takes effect at once and goes into the game state
// record, which saves it with the next save.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"
#include "game/image_bank.h"

class mwkButton;
class mwkCheckBox;

class COptionsDialog : public mwkFadePanelDialog {
public:
    // captionTextId: the Done button's text; frameStyle 2 the orange panel, else the green one.
    COptionsDialog(int32_t captionTextId, int32_t frameStyle);
    ~COptionsDialog() override;

    using mwkDialog::RunModal;
    int32_t RunModal(mwkScene* parent) { return mwkDialog::RunModal(parent, false); }

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    int32_t Result() override { return 0; }
    void DrawContents() override;

    // 999 pauses (on top of the current speed); 3, 6 or 10 set the speed. The tribe upkeep
    // runs before and after, so elapsed minutes are settled at the speed they passed at.
    static void ChooseGameSpeed(int32_t speed);

    static constexpr int32_t kSliders = 3; // sounds, music, voice-overs
    static constexpr int32_t kSongs = 4;

private:
    void MoveSlider(int32_t slider, int32_t mouseX);

    uint8_t fullScreenShown_ = 0;
    uint8_t dragging_[kSliders] = {};
    int32_t positions_[kSliders] = {};
    float volumes_[kSliders] = {};
    uint8_t fullScreen_ = 0;
    int32_t ox_ = 0;
    int32_t oy_ = 0;
    int32_t centreX_ = 0;
    CHeldImage radioBlank_;
    CHeldImage radioSelected_;
    CHeldImage sliderTrack_;
    CHeldImage sliderHandle_;
    mwkButton* doneButton_ = nullptr;
    mwkCheckBox* songBoxes_[kSongs] = {};
};
