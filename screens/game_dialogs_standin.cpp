// Stand-ins until the tribe and options dialogs are built: each closes at once, without a panel
// and without an answer, so the menu goes on as after a cancel.
#include "game/core_services.h"
#include "game/statistics.h"
#include "screens/game_dialogs.h"

CTribeChooserDialog::CTribeChooserDialog(int32_t)
    : mwkFadePanelDialog(false), result_(kDialogNoAnswer),
      startTimeAtOpening_(GetStatistics().game_starttime) {
    CloseDialog();
}
CTribeChooserDialog::~CTribeChooserDialog() = default;
void CTribeChooserDialog::DrawContents() {}
bool CTribeChooserDialog::HasGameChanged() const {
    return GetStatistics().game_starttime != startTimeAtOpening_;
}

CTribeNameDialog::CTribeNameDialog(int32_t) : mwkFadePanelDialog(false), result_(kDialogNoAnswer) {
    CloseDialog();
}
CTribeNameDialog::~CTribeNameDialog() = default;

COptionsDialog::COptionsDialog(int32_t, int32_t) : mwkFadePanelDialog(false) {
    CloseDialog();
}
COptionsDialog::~COptionsDialog() = default;
void COptionsDialog::DrawContents() {}
