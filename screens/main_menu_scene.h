// The main menu (scene 1) over the box-shot picture: Play, Start Over, Options, Help and Quit,
// and, while a tribe is current, Change Tribe and the tribe's name. Each button has a hover
// rectangle of its own that plays its sound when the mouse enters it.
#pragma once

#include <cstdint>

#include "engine/mwk_scene.h"

class mwkButton;
class mwkTextField;

// The beam's phase goes on from one menu to the next; a fresh process starts it at 0.
void ResetMenuBeam();

class CMainMenuScene : public mwkScene {
public:
    enum Command : int32_t {
        ePlay = 1,
        eChangeTribe = 2,
        eOptions = 3,
        eHelp = 4,
        eQuit = 5,
        eStartOver = 6,
    };
    // Hover states: 0 none, then in the order the rectangles are tried.
    enum Hover : int32_t {
        eHoverNone = 0,
        eHoverPlay = 1,
        eHoverStartOver = 2,
        eHoverOptions = 3,
        eHoverHelp = 4,
        eHoverQuit = 5,
        eHoverChangeTribe = 6,
    };
    static constexpr int32_t kTribeNameFieldId = 7;

    CMainMenuScene();
    ~CMainMenuScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t, int32_t, int32_t) override { return false; }
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void DrawOverlay() override;
    void Update() override;
    void OnActiveChanged(bool active) override;
    // The tribe name field and the Change Tribe button, by the current profile.
    void Refresh();

    int32_t GetHover() const { return hover_; }
    mwkButton* GetButton(int32_t command) const;
    mwkTextField* GetTribeNameField() const { return tribeName_; }
    mwkTextField* GetVersionLabel() const { return version_; }
    bool IsTribeShown() const { return tribeShown_ != 0; }

private:
    static constexpr int32_t kButtonCount = 6;

    bool StartSequence();
    bool Play();

    mwkButton* buttons_[kButtonCount] = {}; // by command id - 1
    mwkTextField* version_ = nullptr;
    mwkTextField* notice_ = nullptr;
    mwkTextField* tribeName_ = nullptr;
    int32_t hover_ = eHoverNone;
    uint8_t tribeShown_ = 0;
};
