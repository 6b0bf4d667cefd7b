// A small holder of the services that text formatting callers (the villagers, the clothes
// chooser) fetch once and keep.
#pragma once

class mwkScreen;
class CGameState;
class CTextManager;

class CTextFormatter {
public:
    CTextFormatter(mwkScreen* screen, CGameState* gameState, CTextManager* textManager)
        : screen_(screen), gameState_(gameState), textManager_(textManager) {}

    mwkScreen* GetScreen() const { return screen_; }
    CGameState* GetGameState() const { return gameState_; }
    CTextManager* GetTextManager() const { return textManager_; }

private:
    mwkScreen* screen_;
    CGameState* gameState_;
    CTextManager* textManager_;
};

// Created on first use; FreeTextFormatter deletes it at shut-down.
CTextFormatter* GetTextFormatter();
void FreeTextFormatter();
