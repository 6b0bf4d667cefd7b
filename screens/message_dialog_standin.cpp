// Stand-in until the message box is built: it shows nothing and answers the first button.
#include "screens/message_dialog.h"

CMessageDialog::CMessageDialog(int textId, int, int) : textId_(textId) {}

int32_t CMessageDialog::RunModal(mwkScene*, bool) {
    return 0;
}
