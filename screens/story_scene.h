// The story screen (scene 15): hosts the story player, gives it the mouse, carries Skip All, the
// Yes and No answer and the "Click anywhere..." prompt, and decides where the game goes after a
// story: the villager selection after the introduction, the island after the others.
#pragma once

#include <cstdint>

#include "engine/mwk_scene_instance.h"

class mwkButton;
class mwkTextField;

class CStoryScene : public mwkSingleScene<CStoryScene> {
public:
    enum ButtonId : int32_t { eSkipAll = 0, eYes = 1, eNo = 2 };

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    // The player's hooks.
    void ShowYesNo();
    void HideSkipAll();
    void ShowSkipAll();
    void ShowClickPrompt();
    void HideClickPrompt();

    mwkButton* GetButton(int32_t id) const;
    mwkTextField* GetPrompt() const { return prompt_; }
    bool IsChild(const mwkControl* widget) const;

private:
    friend class mwkSceneInstance<CStoryScene>;
    CStoryScene();
    ~CStoryScene() override;

    mwkButton* skipAll_ = nullptr;
    mwkButton* yes_ = nullptr;
    mwkButton* no_ = nullptr;
    mwkTextField* prompt_ = nullptr;
    bool yesNoShown_ = false;
};

CStoryScene* GetStoryScene();
