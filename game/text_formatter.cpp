/*
 * Makes one holder of three borrowed service pointers on first use; they are fetched once, so the
 * services must outlive its use.
 */
#include "game/text_formatter.h"

#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/text_manager.h"

namespace {
CTextFormatter* gTextFormatter = nullptr;
}

CTextFormatter* GetTextFormatter() {
    if (!gTextFormatter)
        gTextFormatter = new CTextFormatter(GetScreen(), GetGameState(), GetTextManager());
    return gTextFormatter;
}

void FreeTextFormatter() {
    delete gTextFormatter;
    gTextFormatter = nullptr;
}
