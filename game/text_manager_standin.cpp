// Stand-in until the text system is built.
#include "game/text_manager.h"

#include "game/standin_trace.h"

namespace {
CTextManager* gTextManager = nullptr;
}

// Makes no fonts; the call is just recorded.
void CTextManager::CreateFonts() { StandInTrace("CTextManager::CreateFonts"); }

CTextManager* GetTextManager() {
    if (!gTextManager) gTextManager = new CTextManager();
    return gTextManager;
}

void FreeTextManager() {
    // Recorded even when no manager exists. Clearing the pointer lets a later GetTextManager make
    // a new one.
    StandInTrace("FreeTextManager");
    delete gTextManager;
    gTextManager = nullptr;
}

void FreeTextFormatter() { StandInTrace("FreeTextFormatter"); }
