// The main menu's dialogs for tribes and options: the tribe chooser, the first tribe's name and
// the options panel. Each is built by the command that opens it, run with RunModal over the
// menu, read through its result (0 accepted, anything else not) and destroyed.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"

class CTribeChooserDialog : public mwkFadePanelDialog {
public:
    // frameStyle 2 is the orange panel, any other the green one.
    explicit CTribeChooserDialog(int32_t frameStyle);
    ~CTribeChooserDialog() override;
    int32_t Result() override { return result_; }
    void DrawContents() override;
    // The statistics' start time differs from its value when the chooser opened.
    bool HasGameChanged() const;

private:
    int32_t result_;
    int32_t startTimeAtOpening_;
};

class CTribeNameDialog : public mwkFadePanelDialog {
public:
    explicit CTribeNameDialog(int32_t frameStyle);
    ~CTribeNameDialog() override;
    // 0 when a tribe was created.
    int32_t Result() override { return result_; }
    void DrawContents() override {}

private:
    int32_t result_;
};

class COptionsDialog : public mwkFadePanelDialog {
public:
    // The Done button's caption text.
    COptionsDialog(int32_t captionTextId, int32_t frameStyle);
    ~COptionsDialog() override;
    int32_t Result() override { return 0; }
    void DrawContents() override;
};
