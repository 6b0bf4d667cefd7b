// The clothes chooser: a modal panel that steps one villager through the outfits.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"

class CClothesChooserDialog : public mwkFadePanelDialog {
public:
    // The villager's slot index (0..149). Run it with RunModal over the opening scene.
    explicit CClothesChooserDialog(int32_t slot);
    ~CClothesChooserDialog() override;

    int32_t Result() override { return 0; }
    void DrawContents() override;

private:
    int32_t slot_ = 0;
};
