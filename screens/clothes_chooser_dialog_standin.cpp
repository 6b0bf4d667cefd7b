// Stand-in clothes chooser until the wardrobe screens are built: it closes at once.
#include "screens/clothes_chooser_dialog.h"

CClothesChooserDialog::CClothesChooserDialog(int32_t slot)
    : mwkFadePanelDialog(false), slot_(slot) {
    CloseDialog();
}

CClothesChooserDialog::~CClothesChooserDialog() = default;

void CClothesChooserDialog::DrawContents() {}
