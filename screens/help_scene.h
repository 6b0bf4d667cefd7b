// The help screen (scene 25): four pages of help pictures paged with two arrows, the credits,
// and Menu back to the main menu.
#pragma once

#include <cstdint>

#include "engine/mwk_scene.h"

class mwkButton;
class mwkTextField;

class CHelpScene : public mwkScene {
public:
    static constexpr int32_t kHelpPages = 4;
    static constexpr int32_t kCreditsPage = 4;

    CHelpScene();
    ~CHelpScene() override;

    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;

    int32_t GetPage() const { return page_; }
    bool IsLeftArrowShown() const { return !leftHidden_; }
    bool IsRightArrowShown() const { return !rightHidden_; }

private:
    void SetTitle(const char* text);

    int32_t page_ = 0;
    int32_t pageBeforeCredits_ = 0;
    bool leftHidden_ = true;
    bool rightHidden_ = false;
    mwkTextField* title_ = nullptr;
    mwkButton* menuButton_ = nullptr;
    mwkButton* creditsButton_ = nullptr;
    mwkButton* leftArrow_ = nullptr;
    mwkButton* rightArrow_ = nullptr;
};
