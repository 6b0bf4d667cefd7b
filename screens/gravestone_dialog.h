// The gravestone: who lies in one grave, the job and rank, the age and cause of death, and the
// epitaph, which the player may rewrite; Done writes it back into the memorial record.
#pragma once

#include <cstdint>

#include "engine/mwk_fade_panel_dialog.h"

struct MemorialRecord;
class mwkButton;
class mwkTextField;

class CGravestoneDialog : public mwkFadePanelDialog {
public:
    static constexpr int32_t kDoneId = 2;
    static constexpr int32_t kEpitaphLength = 31;

    // The record stays the memorial list's. frameStyle 2 the orange panel, else the green one.
    // Without a record the dialog closes at once.
    CGravestoneDialog(MemorialRecord* record, int32_t frameStyle);
    ~CGravestoneDialog() override;

    bool OnSystem(int32_t kind, int32_t value) override;
    int32_t Result() override { return 0; }
    void DrawContents() override {}

    mwkTextField* GetEpitaphBox() const { return epitaph_; }
    mwkButton* GetDoneButton() const { return done_; }
    // The rank and job line, e.g. "Adept Farmer" or "Untrained".
    const char* GetJobLine() const { return jobLine_; }

    // The rank and job as the gravestone words them, into out (size bytes).
    static void FormatJob(const MemorialRecord& record, char* out, int32_t size);

private:
    MemorialRecord* record_ = nullptr;
    mwkTextField* epitaph_ = nullptr;
    mwkButton* done_ = nullptr;
    char jobLine_[96] = {};
};

// "Unknown causes" for -1 .. "Act of Nature" for 4; a cause outside reads as unknown.
const char* CauseOfDeathText(int32_t cause);
