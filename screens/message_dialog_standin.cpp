// Stand-in until the menus issue builds the message box: it shows nothing and answers a fixed
// choice.
#include "screens/message_dialog.h"

int32_t CMessageDialog::standInAnswer = 0;
int CMessageDialog::standInShown = 0;
int CMessageDialog::standInLastText = 0;

CMessageDialog::CMessageDialog(int textId, int, int) : textId_(textId) {}

int32_t CMessageDialog::RunModal(mwkScene*, bool) {
    ++standInShown;
    standInLastText = textId_;
    return standInAnswer;
}
