// The clothes chooser: a modal panel that steps one villager through the outfits, putting each
// on at once, with the villager's portrait in the middle and OK.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"

class mwkButton;

class CClothesChooserDialog : public mwkFadePanelDialog {
public:
    static constexpr int32_t kForwardId = 2;
    static constexpr int32_t kBackId = 3;
    static constexpr int32_t kOkId = 4;
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kOutfits = 29; // 0..28

    // The villager's slot index (0..149). Run it with RunModal over the opening scene.
    explicit CClothesChooserDialog(int32_t slot);
    ~CClothesChooserDialog() override;

    bool OnSystem(int32_t kind, int32_t value) override;
    int32_t Result() override { return 0; }
    void DrawContents() override;

    // Above 0 the next outfit, below 0 the one before (both wrapping), 0 the villager's own;
    // then the villager wears the one shown.
    void ChangeOutfit(int32_t step);
    // -1 until known, then 0..28.
    int32_t GetOutfit() const { return outfit_; }

    // Copies source into destination (size bytes, always terminated when size > 0), replacing
    // ^ & + = by he, He, him, his (or the female words) and * by the villager's first name, for
    // the villager of this dialog (male, and no name, without one).
    void ExpandPronouns(char* destination, int32_t size, const char* source) const;

private:
    int32_t titleY_ = 0;
    int32_t portraitY_ = 0;
    int32_t slot_ = 0;
    int32_t outfit_ = -1;
    mwkButton* forward_ = nullptr;
    mwkButton* back_ = nullptr;
    mwkButton* ok_ = nullptr;
};
