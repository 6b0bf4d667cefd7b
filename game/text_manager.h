// The text manager: the built-in texts, the sm.xml overrides and the game's four fonts.
#pragma once

class CTextManager {
public:
    void CreateFonts();
};

CTextManager* GetTextManager();
void FreeTextManager();
void FreeTextFormatter();
