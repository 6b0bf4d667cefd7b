// The villager selection (scene 3): a new tribe's first five members, picked one random
// candidate at a time. Candidates are real villagers: entering frees every slot, the chosen
// ones stay in slots 0..4 and the candidate shown always sits in the slot after them.
#pragma once

#include <cstdint>

#include "engine/mwk_scene_instance.h"

class mwkButton;
class mwkTextField;

class CSelectScene : public mwkSingleScene<CSelectScene> {
public:
    static constexpr int32_t kPicks = 5;
    static constexpr int32_t kNameLength = 18;
    enum ButtonId : int32_t { eSelect = 1, eReject = 2 };
    static constexpr int32_t kNameFieldId = 3;

    bool OnMouse(int32_t, int32_t, int32_t) override { return false; }
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    void ShowNextCandidate();
    // Spawns a candidate into the slot after the chosen ones and answers that slot.
    int32_t MakeCandidateVillager();

    int32_t GetCandidate() const { return candidate_; }
    int32_t GetChosenCount() const { return chosenCount_; }
    int32_t GetChosen(int32_t k) const { return k >= 0 && k < chosenCount_ ? chosen_[k] : -1; }
    mwkButton* GetSelectButton() const { return select_; }
    mwkButton* GetRejectButton() const { return reject_; }
    mwkTextField* GetNameField() const { return name_; }
    bool IsRejectShown() const;
    const char* GetAgeText() const;
    const char* GetGenderText() const;
    const char* GetLikesText() const;
    const char* GetDislikesText() const;

private:
    friend class mwkSceneInstance<CSelectScene>;
    CSelectScene();
    ~CSelectScene() override;

    mwkTextField* Caption(int32_t x, int32_t y, int32_t text);
    mwkTextField* Value(int32_t x, int32_t y);
    void SetValue(mwkTextField* field, int32_t x, int32_t y, const char* text);
    void SetSelectCaption(int32_t text, bool greyWhenHovered);

    int32_t candidate_ = -1;
    int32_t chosenCount_ = 0;
    int32_t chosen_[kPicks] = {};
    mwkButton* select_ = nullptr;
    mwkButton* reject_ = nullptr;
    mwkTextField* name_ = nullptr;
    mwkTextField* age_ = nullptr;
    mwkTextField* gender_ = nullptr;
    mwkTextField* likes_ = nullptr;
    mwkTextField* dislikes_ = nullptr;
};

CSelectScene* GetSelectScene();
