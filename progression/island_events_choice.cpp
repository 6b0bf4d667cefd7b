// The choice island events: a villager, two choices and the result of the chosen one, applied
// at OK.
#include "engine/mwk_random.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/island_events.h"
#include "progression/trophies.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"

namespace {

constexpr int32_t kChildAge = 280;
constexpr int32_t kFoodMastery = 4;
constexpr int32_t kEventCause = -1; // health lost to an event

CVillagerManager& Villagers() {
    return GetVillagerManager();
}

// Texts at title, title + 1 (description), + 2 and + 3 (the captions of A and B).
class CCatalogueChoiceEvent : public CChoiceEvent {
public:
    explicit CCatalogueChoiceEvent(TextId title) : title_(title) {}
    int32_t TitleTextId() override { return title_; }
    int32_t DescriptionTextId() override { return title_ + 1; }
    int32_t ChoiceATextId() override { return title_ + 2; }
    int32_t ChoiceBTextId() override { return title_ + 3; }
    // The event's villager becomes the selected one before any effect.
    void ApplyChoice(int32_t choice) override {
        Villagers().SelectVillager(villager_);
        if (villager_) ApplyTo(*villager_, choice);
    }

protected:
    virtual void ApplyTo(CVillager& villager, int32_t choice) = 0;

private:
    int32_t title_;
};

class CEventRobberCrab : public CCatalogueChoiceEvent {
public:
    CEventRobberCrab() : CCatalogueChoiceEvent(eEventRobberCrabTitle) {}
    bool CanHappen() override {
        villager_ =
            Villagers().PickRandomVillager(-1, -1, -1, true, true, -1, -1, false, false, nullptr);
        return villager_ != nullptr;
    }
    int32_t ResultTextId(int32_t choice) override {
        return choice == 0 ? eEventRobberCrabResultA : eEventRobberCrabResultB;
    }

protected:
    void ApplyTo(CVillager&, int32_t choice) override {
        if (choice == 0) {
            Villagers().RandomlyAddSkill(80, eSkillHealing, 5, 5, false);
            return;
        }
        if (GetTechLevel(kFoodMastery) < 3) RaiseTechLevel(kFoodMastery);
        AddAchievementProgress(eAchievementFullResearchFood, 1);
        AddAchievementProgress(eAchievementFullResearchAllTech, 1);
    }
};

class CEventPhosphorescentFungi : public CCatalogueChoiceEvent {
public:
    CEventPhosphorescentFungi() : CCatalogueChoiceEvent(eEventPhosphorescentFungiTitle) {}
    bool CanHappen() override {
        villager_ = Villagers().PickRandomVillager(-1, kChildAge, -1, true, true, -1, -1, false,
                                                   false, nullptr);
        return villager_ != nullptr;
    }
    int32_t ResultTextId(int32_t choice) override {
        return eEventPhosphorescentFungiResultA + choice;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            const int32_t research = 40 + Random(10);
            v.skills.AddSkillInt(eSkillResearch, research);
            v.physiology.SetSick(1);
            const int32_t loss = 15 + Random(5);
            v.physiology.AddHealth(-loss, kEventCause);
            // The child survives the fungus.
            if (v.physiology.health <= 0) v.physiology.SetHealth(3, kEventCause);
            return;
        }
        Villagers().RandomlySicken(30, false, 0);
        Villagers().MatchingStartBehavior(eBehaviorDancing, -1, -1, -1, nullptr);
        v.skills.AddSkillInt(eSkillBuilding, 20);
    }
};

} // namespace

CIslandEvent* MakeChoiceIslandEvent(int32_t index) {
    switch (index) {
    case 14:
        return new CEventRobberCrab();
    case 15:
        return new CEventPhosphorescentFungi();
    default:
        return nullptr;
    }
}
