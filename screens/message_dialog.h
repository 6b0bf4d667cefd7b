// The game's message box.
#pragma once

#include <cstdint>
class mwkScene;

class CMessageDialog {
public:
    // buttons: 0 OK, 1 OK and Cancel, 2 Yes and No.
    CMessageDialog(int textId, int frameStyle, int buttons);
    // 0 for the first button (OK, Yes), -1 for the second.
    int32_t RunModal(mwkScene* parent, bool live);

private:
    int textId_;
};
