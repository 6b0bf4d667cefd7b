// The villager detail screen (scene 6): the selected villager's portrait, parents, name (to
// edit), age, gender, status, likes, skills, preferred skill and nursing time, with arrows
// through the living villagers in the order the player sorts them.
#pragma once

#include <cstdint>

#include "engine/mwk_scene.h"
#include "engine/mwk_types.h"

class CVillager;
class mwkTextField;

// What the list is sorted by; ascending.
enum VillagerSortKey : int32_t { eSortByAge = 0, eSortByHealth = 1, eSortBySkill = 2 };

class CVillagerDetailScene : public mwkScene {
public:
    static constexpr int32_t kDoneId = 1;
    static constexpr int32_t kLeftId = 3;
    static constexpr int32_t kRightId = 4;
    static constexpr int32_t kNameLength = 18;

    CVillagerDetailScene();
    ~CVillagerDetailScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    // The status word's text id for a villager.
    static int32_t StatusTextOf(const CVillager& v);
    // Real minutes until the baby is weaned at that game speed; -1 when not pregnant.
    static int32_t NursingMinutes(const CVillager& v, int32_t timeScale);

    mwkTextField* GetNameField() const { return name_; }
    mwkTextField* GetStatusValue() const { return statusValue_; }
    mwkTextField* GetAgeValue() const { return ageValue_; }
    mwkTextField* GetNursingHeading() const { return nursingHeading_; }
    mwkTextField* GetNursingValue() const { return nursingValue_; }

private:
    // The selected slot when it holds a member (the dead included), else null.
    static CVillager* Selected();
    void StoreName();
    void ShowName();
    void Step(bool forward);

    mwkTextField* name_ = nullptr;
    mwkTextField* statusLine_ = nullptr;
    mwkTextField* ageValue_ = nullptr;
    mwkTextField* genderValue_ = nullptr;
    mwkTextField* statusValue_ = nullptr;
    mwkTextField* likesValue_ = nullptr;
    mwkTextField* dislikesValue_ = nullptr;
    mwkTextField* nursingHeading_ = nullptr;
    mwkTextField* nursingValue_ = nullptr;
};

// The sort key of the villager list, kept between visits.
int32_t GetVillagerSortKey();
void SetVillagerSortKey(int32_t key);
// Every living member in slot order, stably sorted by the key; the count.
int32_t BuildVillagerList();
// The listed slot at a place of the last list built; -1 outside.
int32_t ListedVillager(int32_t place);
// Sorted by age and nothing listed, as at the process's start.
void ResetVillagerList();
// The villager after (or before) the selected one in the list, wrapping (the first, or the last,
// when the selected one is not listed); -1 when the list is empty. The first argument is not
// used; rebuild builds the list first.
int NextListedVillager(int ignored, int rebuild);
int PrevListedVillager(int ignored, int rebuild);
