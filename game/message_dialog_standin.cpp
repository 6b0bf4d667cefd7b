/*
 * Answers a dialog without showing it: RunModal counts the call, notes the text id and returns the
 * preset answer.
 */
#include "game/message_dialog_standin.h"

int32_t CMessageDialog::standInAnswer = 0;
int CMessageDialog::standInShown = 0;
int CMessageDialog::standInLastText = 0;

CMessageDialog::CMessageDialog(int textId, int, int) : textId_(textId) {}

int32_t CMessageDialog::RunModal(mwkScene*, bool) {
    ++standInShown;
    standInLastText = textId_;
    return standInAnswer;
}
