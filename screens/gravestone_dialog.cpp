/*
 * Builds the panel for one memorial record and lets the player edit its epitaph. The constructor
 * turns the record into fixed lines of text and an edit box; the record itself is changed only
 * when Done is clicked, which copies the box back into it. The dialog keeps the caller's pointer,
 * so the record must outlive it.
 */
#include "screens/gravestone_dialog.h"

#include <cstdio>
#include <cstring>

#include "engine/mwk_button.h"
#include "engine/mwk_image.h"
#include "engine/mwk_string_utils.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "villagers/memorials.h"

namespace {

constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr int32_t kEpitaphBoxId = 3;
// Ages are divided by 20 for display, so 280 is a shown age of 14.
constexpr int32_t kTraineeAge = 280; // age-minutes
constexpr int32_t kTrainedValue = 20;

void Label(mwkScene* parent, int32_t x, int32_t y, const char* text) {
    parent->AddChild(new mwkTextField(parent, x, y, text, eAlignCentre, nullptr));
}

} // namespace

// Relies on consecutive text ids, with the text for -1 directly before eStringCauseOfDeathDisease.
// A cause of 7 is first turned into -1.
const char* CauseOfDeathText(int32_t cause) {
    if (cause < -1 || cause > 4) cause = -1;
    return GetText(eStringCauseOfDeathDisease + cause);
}

// A best skill outside 0 to 4 or a value below 20 gives the untrained text. Below age 280 the rank
// is apprentice whatever the value; from there 20 to 49 is trainee, 50 to 87 adept and 88 up
// master. Skill 0 with value 60 gives an adept farmer at age 300, but an apprentice farmer at 260.
void CGravestoneDialog::FormatJob(const MemorialRecord& m, char* out, int32_t size) {
    if (size <= 0) return;
    const int32_t skill = m.bestSkill;
    const int32_t value = m.bestSkillValue;
    if (skill < 0 || skill > 4 || value < kTrainedValue) {
        std::snprintf(out, size, "%s", GetText(eSayUntrained));
        return;
    }
    TextId rank = eSayApprentice;
    if (m.ageAtDeath >= kTraineeAge)
        rank = value < 50 ? eSayTrainee : value < 88 ? eSayAdept : eSayMaster;
    // Indexed by bestSkill, so the order must follow the skill numbers.
    static constexpr TextId kJobs[5] = {eSayFarmer, eSayParent, eSayDoctor, eSayScientist,
                                        eSayBuilder};
    std::snprintf(out, size, "%s%s", GetText(rank), GetText(kJobs[skill]));
}

CGravestoneDialog::CGravestoneDialog(MemorialRecord* record, int32_t frameStyle)
    : mwkFadePanelDialog(true), record_(record) {
    CreateDialogFrame(
        HeldSheetFrames(frameStyle == 2 ? eImage_OrangeDlgTileGrid : eImage_GreenDlgTileGrid), 480,
        320);
    // The controls are never made on this path, so done_ and epitaph_ stay null and OnSystem has
    // to test for that.
    if (!record_) {
        closed_ = 1;
        return;
    }
    const int32_t w = panelRect_.Width();
    const int32_t h = panelRect_.Height();

    done_ = new mwkButton(kDoneId, HeldButtonFrames(eImage_MainWideButton2), 0, 0, this, false);
    done_->MoveTo(w / 2 - done_->GetWidth() / 2, h - done_->GetHeight() - 20);
    done_->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                      nullptr);
    done_->SetSounds(GetSoundBank().GetSoundFx(eSound_Bongo5), nullptr);
    AddChild(done_);

    char line[128];
    std::snprintf(line, sizeof line, "%s%s", GetText(eSayHereLies), record_->name);
    Label(this, w / 2, 35, line);
    Label(this, w / 2, 110, GetText(eSayJob));
    FormatJob(*record_, jobLine_, sizeof jobLine_);
    Label(this, w / 2, 140, jobLine_);
    // Whole division drops the remainder: an age of 299 is shown as 14.
    std::snprintf(line, sizeof line, "%s %i", GetText(eSayAge), record_->ageAtDeath / 20);
    Label(this, w / 2, 180, line);
    Label(this, 28, 70, "\"");
    Label(this, w - 28, 70, "\"");
    Label(this, w / 2, 215, CauseOfDeathText(record_->causeOfDeath));

    char eulogy[kMemorialEulogySize];
    CopyStringN(eulogy, record_->eulogy, kEpitaphLength);
    epitaph_ =
        new mwkTextField(this, kEpitaphBoxId, w / 2, 70, eulogy, nullptr, eAlignCentre, true);
    // Keeps the box between the two quotation marks, which stand at 28 from either side.
    epitaph_->SetRect(mwkRect(32, 70, w - 32, 90));
    epitaph_->SetColors(kWhite, kNoBackground);
    epitaph_->SetEditable(true, kEpitaphLength);
    epitaph_->BeginEdit();
    AddChild(epitaph_);
}

CGravestoneDialog::~CGravestoneDialog() = default;

bool CGravestoneDialog::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked || value != kDoneId) return false;
    if (record_ && epitaph_) {
        // Room for the 31 characters the box accepts and a terminator.
        char text[kEpitaphLength + 1] = {};
        epitaph_->GetText(text, sizeof text);
        // Clears the whole field first, so a shorter epitaph leaves no tail of the old one behind
        // it.
        std::memset(record_->eulogy, 0, sizeof record_->eulogy);
        CopyStringN(record_->eulogy, text, kEpitaphLength);
    }
    CloseDialog();
    return true;
}
