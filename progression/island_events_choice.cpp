// The choice island events: a villager, two choices and the result of the chosen one, applied
// at OK.
#include <cstdio>

#include "engine/mwk_random.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/soap.h"
#include "progression/stream.h"
#include "progression/trophies.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/weather.h"

namespace {

// Each event here starts in CanHappen, which picks the villager and, for some events, rolls the
// outcome into the object's fields. The text methods then derive ids from a title id, and
// ApplyChoice selects that villager and hands it to the event's own ApplyTo. Picks and rolls stay
// in villager_, secondVillager_ and outcome_ between those calls, so the result text and the
// effect describe the same draw. Two events roll in ResultTextId instead and one fills amount_ in
// OnChoose, so those calls must come before ApplyChoice. Choice 0 is A and choice 1 is B. The
// factory at the end maps event indexes to these classes.
constexpr int32_t kChildAge = 280;
// Branch indexes handed to GetTechLevel and RaiseTechLevel; they must match the numbering that
// those functions use, since nothing here checks them.
constexpr int32_t kFoodMastery = 4;
constexpr int32_t kDendrology = 5;
constexpr int32_t kMedicine = 1;
constexpr int32_t kCloudy = 1;
constexpr int32_t kEventCause = -1; // health lost to an event

CVillagerManager& Villagers() {
    return GetVillagerManager();
}

// Texts at title, title + 1 (description), + 2 and + 3 (the captions of A and B).
class CCatalogueChoiceEvent : public CChoiceEvent {
public:
    // The description and both captions are found by offset, so the four text ids must stay
    // consecutive. Inserting an id between them would shift the captions of every event built on
    // this class.
    explicit CCatalogueChoiceEvent(TextId title) : title_(title) {}
    int32_t TitleTextId() override { return title_; }
    int32_t DescriptionTextId() override { return title_ + 1; }
    int32_t ChoiceATextId() override { return title_ + 2; }
    int32_t ChoiceBTextId() override { return title_ + 3; }
    // The event's villager becomes the selected one before any effect.
    void ApplyChoice(int32_t choice) override {
        Villagers().SelectVillager(villager_);
        // villager_ is whatever the last CanHappen stored. With no villager picked the choice has
        // no villager effect, and ApplyTo can rely on a valid reference.
        if (villager_) ApplyTo(*villager_, choice);
    }

protected:
    // The effect of one event. It runs after the selection, and overrides treat 0 as A and
    // anything else as B.
    virtual void ApplyTo(CVillager& villager, int32_t choice) = 0;

private:
    int32_t title_;
};

// A gives healing practice through the villager manager, B raises the food branch. The picked
// villager serves the story and the selection only, which is why ApplyTo leaves its reference
// unnamed.
class CEventRobberCrab : public CCatalogueChoiceEvent {
public:
    CEventRobberCrab() : CCatalogueChoiceEvent(eEventRobberCrabTitle) {}
    bool CanHappen() override {
        villager_ =
            Villagers().PickRandomVillager(-1, -1, -1, true, true, -1, -1, false, false, nullptr);
        return villager_ != nullptr;
    }
    int32_t ResultTextId(int32_t choice) override {
        // Both result ids are named outright, so they need not be neighbours, unlike events that
        // add the choice to a first id.
        return choice == 0 ? eEventRobberCrabResultA : eEventRobberCrabResultB;
    }

protected:
    void ApplyTo(CVillager&, int32_t choice) override {
        if (choice == 0) {
            Villagers().RandomlyAddSkill(80, eSkillHealing, 5, 5, false);
            return;
        }
        // Level 3 is the ceiling for this event: a tribe at 2 is raised, a tribe at 3 keeps its
        // level. The two achievement calls stand outside the check and run in both cases.
        if (GetTechLevel(kFoodMastery) < 3) RaiseTechLevel(kFoodMastery);
        AddAchievementProgress(eAchievementFullResearchFood, 1);
        AddAchievementProgress(eAchievementFullResearchAllTech, 1);
    }
};

// The pick is limited to children by passing kChildAge as the upper age. A trades the child's
// health for research, B affects the whole village and teaches the child building.
class CEventPhosphorescentFungi : public CCatalogueChoiceEvent {
public:
    CEventPhosphorescentFungi() : CCatalogueChoiceEvent(eEventPhosphorescentFungiTitle) {}
    bool CanHappen() override {
        villager_ = Villagers().PickRandomVillager(-1, kChildAge, -1, true, true, -1, -1, false,
                                                   false, nullptr);
        return villager_ != nullptr;
    }
    int32_t ResultTextId(int32_t choice) override {
        // Relies on choice being 0 or 1 and on the B text directly following the A text.
        return eEventPhosphorescentFungiResultA + choice;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            // Random(n) yields 0 to n - 1, so the gain is 40 to 49 and the loss below is 15 to 19.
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

// Result texts at first + choice.
class CPairedResultEvent : public CCatalogueChoiceEvent {
public:
    // An age limit of -1 leaves that side open: (-1, kChildAge) asks for a child, (kChildAge, -1)
    // for an adult and (-1, -1) for either. The limits matter only to the CanHappen below; a
    // subclass that replaces it makes its own pick.
    CPairedResultEvent(TextId title, TextId firstResult, int32_t minAge, int32_t maxAge)
        : CCatalogueChoiceEvent(title), firstResult_(firstResult), minAge_(minAge),
          maxAge_(maxAge) {}
    bool CanHappen() override {
        villager_ = Villagers().PickRandomVillager(minAge_, maxAge_, -1, true, true, -1, -1, false,
                                                   false, nullptr);
        return villager_ != nullptr;
    }
    // The B text must be the id right after firstResult_. Many subclasses pass title + 4, the
    // first id after the two captions.
    int32_t ResultTextId(int32_t choice) override { return firstResult_ + choice; }

private:
    int32_t firstResult_;
    int32_t minAge_;
    int32_t maxAge_;
};

// A costs 5 to 10 health and adds a dislike, B only adds a like.
class CEventPinkShell : public CPairedResultEvent {
public:
    CEventPinkShell()
        : CPairedResultEvent(eEventThePinkShellTitle, eEventThePinkShellTitle + 4, -1, -1) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            const int32_t loss = 5 + Random(6);
            v.physiology.AddHealth(-loss, kEventCause);
            v.AddDislike(31);
        } else {
            v.AddLike(39);
        }
    }
};

class CEventCalabashInstrument : public CPairedResultEvent {
public:
    CEventCalabashInstrument()
        : CPairedResultEvent(eEventTheCalabashInstrumentTitle, eEventTheCalabashInstrumentTitle + 4,
                             -1, -1) {}

protected:
    void ApplyTo(CVillager&, int32_t choice) override {
        // The whole effect is on the tribe's tech points: A adds 3000, B takes 2000.
        AdjustTechPoints(choice == 0 ? 3000 : -2000);
    }
};

// A is a gamble on the child's health with a tech level as the prize; B costs the tribe 500 points
// and scatters villagers.
class CEventClimber : public CPairedResultEvent {
public:
    CEventClimber()
        : CPairedResultEvent(eEventTheClimberTitle, eEventTheClimberTitle + 4, -1, kChildAge) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            v.physiology.AddHealth(-50, kEventCause);
            // A fall that kills ends the event here, without the tech level or the achievement
            // progress. A child with 50 health or less gets nothing for the tribe, one with 51
            // survives and earns it.
            if (v.physiology.health <= 0) return;
            if (GetTechLevel(kDendrology) < 3) RaiseTechLevel(kDendrology);
            AddAchievementProgress(eAchievementFullResearchDendrology, 1);
            AddAchievementProgress(eAchievementFullResearchAllTech, 1);
            return;
        }
        AdjustTechPoints(-500);
        Villagers().ScatterMatching(861, 561, 220, 32, -1, -1, -1, nullptr);
    }
};

// Adults only. A pays the tribe 1000 tech points, B leaves the villager with two new dislikes.
class CEventFacesInTheNight : public CPairedResultEvent {
public:
    CEventFacesInTheNight()
        : CPairedResultEvent(eEventTheFacesInTheNightTitle, eEventTheFacesInTheNightTitle + 4,
                             kChildAge, -1) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            AdjustTechPoints(1000);
        } else {
            v.AddDislike(43);
            v.AddDislike(9);
        }
    }
};

class CEventMosquitoLarvae : public CPairedResultEvent {
public:
    CEventMosquitoLarvae()
        : CPairedResultEvent(eEventTheMosquitoLarvaeTitle, eEventTheMosquitoLarvaeResultA,
                             kChildAge, -1) {}
    bool CanHappen() override {
        // The base call comes first because it stores the villager; the puzzle and pond conditions
        // are then tested in turn. The soap puzzle has to be complete because choice A uses soap
        // up.
        return CPairedResultEvent::CanHappen() && IsPuzzleComplete(ePuzzleSoapInvented) &&
               IsPuzzleComplete(ePuzzleStreamRestored) && GetPondWaterClass() >= 1;
    }

protected:
    void ApplyTo(CVillager&, int32_t choice) override {
        if (choice == 0) {
            GetPuzzleSoap().UseSoap(1);
            Villagers().RandomlySicken(25, false, 0);
        } else {
            AdjustTechPoints(500);
        }
    }
};

// Uses its own pick, with a different filter from the base class, so the open age limits given to
// the constructor play no part in choosing the villager.
class CEventScreamingBaby : public CPairedResultEvent {
public:
    CEventScreamingBaby()
        : CPairedResultEvent(eEventTheScreamingBabyTitle, eEventTheScreamingBabyTitle + 4, -1, -1) {
    }
    bool CanHappen() override {
        villager_ = Villagers().PickRandomVillager(kChildAge, -1, 1, true, false, -1, -1, true,
                                                   false, nullptr);
        return villager_ != nullptr;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            v.AddDislike(43);
            v.AddLike(47);
        } else {
            v.AddLike(40);
            v.physiology.AddHealth(10, kEventCause);
        }
    }
};

// The box's content is decided in CanHappen, before the player sees the dialog. Opening it gives
// either 5000 tech points or the loss of the villager; leaving it closed changes nothing.
class CEventSealedBox : public CCatalogueChoiceEvent {
public:
    CEventSealedBox() : CCatalogueChoiceEvent(eEventTheSealedBoxTitle) {}
    bool CanHappen() override {
        const int32_t roll = Random(100);
        // Rolls 0 to 49 give outcome 0, the good one, and 50 to 99 give outcome 1. Every call
        // rolls and picks again, so asking CanHappen while this event is on show would change its
        // ending.
        outcome_ = roll >= 50 ? 1 : 0;
        villager_ = Villagers().PickRandomVillager(kChildAge, -1, -1, false, true, -1, -1, false,
                                                   false, nullptr);
        return villager_ != nullptr;
    }
    int32_t ResultTextId(int32_t choice) override {
        // For A the outcome is added to the first result id, so the bad text must directly follow
        // the good one. B has a single text at title + 6, after captions at + 2 and + 3 and
        // results at + 4 and + 5.
        return choice == 0 ? eEventTheSealedBoxResultA1 + outcome_ : eEventTheSealedBoxTitle + 6;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice != 0) return;
        if (outcome_ == 0) {
            AdjustTechPoints(5000);
            return;
        }
        // Lost at sea: no body; the freed slot lets go of the selection, requests and
        // attachments naming it.
        v.physiology.SetHealth(0, kEventCause);
        v.StopOwnSounds();
        v.ClearActions();
        // Comes last, since the steps above still work on the villager in its slot: health goes to
        // zero, then its sounds and queued actions are stopped, and only then is the slot given
        // up.
        v.SetActive(false);
    }
};

class CEventWetBook : public CPairedResultEvent {
public:
    CEventWetBook()
        : CPairedResultEvent(eEventTheWetBookTitle, eEventTheWetBookTitle + 4, -1, -1) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            for (int32_t skill :
                 {eSkillFarming, eSkillResearch, eSkillHealing, eSkillParenting, eSkillBuilding})
                if (v.skills.GetSkill(skill) < 50.0f) v.skills.SetSkill(skill, 50);
            return;
        }
        // Drawn once and shared, so all matching villagers gain the same 5 to 10 points.
        const int32_t amount = 5 + Random(6);
        Villagers().MatchingAddSkill(eSkillParenting, amount, -1, -1, -1, nullptr);
    }
};

// A punishes the child with a loss of 25 to 50 health and a dislike. B teaches parenting to the
// matching villagers, gives the child 10 to 19 or 20 points of farming, and sends it to harvest.
class CEventLie : public CPairedResultEvent {
public:
    CEventLie() : CPairedResultEvent(eEventTheLieTitle, eEventTheLieTitle + 4, -1, kChildAge) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            const int32_t loss = 25 + Random(26);
            v.physiology.AddHealth(-loss, kEventCause);
            v.AddDislike(79); // a topic the likes list never names
            return;
        }
        const int32_t parenting = 5 + Random(6);
        Villagers().MatchingAddSkill(eSkillParenting, parenting, -1, -1, -1, nullptr);
        const int32_t farming = 10 + Random(11);
        v.skills.AddSkillInt(eSkillFarming, farming);
        v.StartBehavior(eBehaviorHarvestingBlackberries, nullptr);
    }
};

// One remedy of the aspiring doctor: sickness after it (1 sick, 0 cured), a health change of
// sign * (base + Random(spread)) and the healing practice gained.
struct Remedy {
    // Written to the villager in every case, so 0 cures an existing sickness and does not mean
    // unchanged.
    int32_t sick;
    // A base of 0 switches the health change off whatever the spread is; a spread of 0 makes the
    // change exactly base, with no random draw.
    int32_t sign, base, spread;
    int32_t healing;
};

// For {0, -1, 15, 20, 25} the villager is cured, loses 15 + (0 to 19), so 15 to 34 health, and
// gains 25 healing. For {0, 1, 25, 0, 25} it is cured and regains exactly 25.
void ApplyRemedy(CVillager& v, const Remedy& r) {
    v.physiology.SetSick(r.sick);
    if (r.base != 0) {
        const int32_t change = r.base + (r.spread > 0 ? Random(r.spread) : 0);
        v.physiology.AddHealth(r.sign * change, kEventCause);
    }
    if (r.healing != 0) v.skills.AddSkillInt(eSkillHealing, r.healing);
}

// One class serves several stories, which differ only in their title id and in the two remedies
// given to the constructor. The remedies are held by value, so the factory can pass temporaries.
class CEventAspiringDoctor : public CPairedResultEvent {
public:
    CEventAspiringDoctor(TextId title, Remedy a, Remedy b)
        : CPairedResultEvent(title, static_cast<TextId>(title + 4), -1, -1), a_(a), b_(b) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override { ApplyRemedy(v, choice == 0 ? a_ : b_); }

private:
    Remedy a_, b_;
};

// The base of 0 leaves health alone and the healing of 0 skips the skill gain, so only the
// sickness remains.
constexpr Remedy kFallsSick{1, 0, 0, 0, 0};

// B costs 1000 tech points. A costs the villager 35 to 75 health in return for 20 research and
// 2000 points for the tribe.
class CEventAspiringScientist : public CPairedResultEvent {
public:
    CEventAspiringScientist()
        : CPairedResultEvent(eEventAspiringScientistV1Title, eEventAspiringScientistV1ResultA, -1,
                             -1) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice != 0) {
            AdjustTechPoints(-1000);
            return;
        }
        const int32_t loss = 35 + Random(41);
        v.physiology.AddHealth(-loss, kEventCause);
        v.skills.AddSkillInt(eSkillResearch, 20);
        AdjustTechPoints(2000);
    }
};

// A risky new technique: outcome 1 (40 %) is the fall.
class CEventInnovation : public CCatalogueChoiceEvent {
public:
    CEventInnovation(TextId title, int32_t skill, int32_t puzzle)
        : CCatalogueChoiceEvent(title), title_(title), skill_(skill), puzzle_(puzzle) {}
    bool CanHappen() override {
        const int32_t roll = Random(100);
        // Rolls 0 to 59 succeed and 60 to 99 fail. The result stays in outcome_ for both the text
        // and the effect.
        outcome_ = roll >= 60 ? 1 : 0;
        villager_ = Villagers().PickRandomVillager(kChildAge, -1, -1, false, false, -1, -1, false,
                                                   false, nullptr);
        // A negative puzzle_ means no prerequisite. Otherwise that puzzle must be complete, even
        // though a villager has already been picked and stored by then.
        return villager_ != nullptr && (puzzle_ < 0 || IsPuzzleComplete(puzzle_));
    }
    int32_t ResultTextId(int32_t choice) override {
        // Text ids run on from the captions: + 4 for success, + 5 for the fall and + 6 for
        // declining.
        return choice == 0 ? title_ + 4 + outcome_ : title_ + 6;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice != 0) return;
        if (outcome_ == 0) {
            v.skills.AddSkillInt(skill_, 65);
            return;
        }
        // The loss is 75 to 149, so the upper part of the range exceeds 100 points.
        const int32_t loss = 75 + Random(75);
        v.physiology.AddHealth(-loss, kEventCause);
    }

private:
    // Repeats the base class's title because that one is private there and ResultTextId needs it
    // here.
    int32_t title_;
    int32_t skill_;
    int32_t puzzle_;
};

class CEventChildInTheTree : public CPairedResultEvent {
public:
    CEventChildInTheTree()
        : CPairedResultEvent(eEventChildInTheTreeTitle, eEventChildInTheTreeResultA1, -1, -1) {}
    bool CanHappen() override {
        // The child goes into secondVillager_, which the dialog can read through SecondVillager.
        // The adult picked next is the event's villager: it is the one selected and the one
        // ApplyTo changes, so swapping the two would injure and teach the child.
        secondVillager_ = Villagers().PickRandomVillager(-1, kChildAge, -1, true, true, -1, -1,
                                                         false, false, nullptr);
        villager_ = Villagers().PickRandomVillager(kChildAge, -1, -1, true, true, -1, -1, false,
                                                   false, nullptr);
        return villager_ != nullptr && secondVillager_ != nullptr;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            v.physiology.AddHealth(-75, kEventCause);
            v.skills.AddSkillInt(eSkillParenting, 60);
        } else {
            v.skills.AddSkillInt(eSkillParenting, -10);
        }
    }
};

class CEventPrettyShell : public CPairedResultEvent {
public:
    CEventPrettyShell()
        : CPairedResultEvent(eEventThePrettyShellTitle, eEventThePrettyShellResultA1, -1, -1) {}
    bool CanHappen() override {
        // Filled by the pick with the number of matching villagers. It starts at 0 so that the
        // test below has a defined value, and a lone adult gives a villager but a count of 1,
        // which is refused.
        int32_t adults = 0;
        villager_ = Villagers().PickRandomVillager(kChildAge, -1, -1, true, true, -1, -1, false,
                                                   false, &adults);
        return villager_ != nullptr && adults >= 2;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            v.skills.AddSkillInt(eSkillParenting, 30);
            return;
        }
        // Healing, farming, research and building each gain 15; parenting is left out because it
        // is what choice A rewards, with 30.
        for (int32_t skill : {eSkillFarming, eSkillResearch, eSkillBuilding, eSkillHealing})
            v.skills.AddSkillInt(skill, 15);
    }
};

class CEventMedicalEmergency : public CCatalogueChoiceEvent {
public:
    CEventMedicalEmergency() : CCatalogueChoiceEvent(eEventTheMedicalEmergencyTitle) {}
    // Keeps the event out of the candidates, and picks no villager.
    bool CanHappen() override { return false; }
    int32_t ResultTextId(int32_t choice) override {
        if (choice != 0) return eEventTheMedicalEmergencyResultB;
        const int32_t roll = Random(100);
        // The outcome is rolled while the text is being chosen, so ApplyTo must run after this
        // call. Each further call for A rolls again, and the effect follows the last one.
        outcome_ = roll >= 50 ? 1 : 0;
        return eEventTheMedicalEmergencyResultA1 + outcome_;
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice != 0) {
            v.AddDislike(38);
            v.AddDislike(43);
        } else if (outcome_ == 0) {
            v.AddLike(4);
            v.skills.AddSkillInt(eSkillHealing, 40);
        } else {
            v.physiology.SetHealth(0, kEventCause);
        }
    }
};

// Moves the villager to a fixed place, surrounds it with effects and raises one tech branch:
// medicine for A, dendrology for B.
class CEventLegendaryStranger : public CPairedResultEvent {
public:
    CEventLegendaryStranger()
        : CPairedResultEvent(eEventCorvanePaysAVisitTitle, eEventCorvanePaysAVisitResultA1, -1,
                             -1) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        v.x = 972;
        v.y = 527;
        struct Sparkle {
            int32_t type, x, y, delay;
        };
        // Effect type, position and delay of each sparkle, all close to the spot where the
        // villager has just been placed.
        static constexpr Sparkle kSparkles[] = {
            {2, 1088, 509, 6}, {2, 1095, 519, 5}, {2, 1102, 529, 6}, {1, 1080, 518, 5},
            {1, 1084, 534, 4}, {2, 1108, 522, 6}, {1, 1094, 533, 4}, {21, 1045, 485, 5},
        };
        for (const Sparkle& e : kSparkles)
            GetEffectManager().SpawnEffect(e.type, e.x, e.y, e.delay, false, 0, 6, false);
        const int32_t branch = choice == 0 ? kMedicine : kDendrology;
        if (GetTechLevel(branch) < 3) RaiseTechLevel(branch);
        AddAchievementProgress(
            choice == 0 ? eAchievementFullResearchMedicine : eAchievementFullResearchDendrology, 1);
        AddAchievementProgress(eAchievementFullResearchAllTech, 1);
    }
};

// The villager's top-left point becomes a random point of the hospital, raised by lift pixels;
// false while there is no hospital.
bool MoveIntoHospital(CVillager& v, int32_t lift) {
    if (!IsPuzzleComplete(ePuzzleHospital)) return false;
    const mwkPoint p = GetCollisionMap().RandomPointInZone(eSpotHospitalFootprint, true);
    v.x = p.x;
    // y grows downwards, so subtracting lift places the villager's top-left corner above the
    // chosen point, which brings its lower part nearer to that point.
    v.y = p.y - lift;
    return true;
}

class CEventAspiringDoctorV1 : public CPairedResultEvent {
public:
    CEventAspiringDoctorV1()
        : CPairedResultEvent(eEventAspiringDoctorV1Title, eEventAspiringDoctorV1ResultA, -1, -1) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            v.AddLike(80); // a topic the likes list never names
            v.physiology.SetSick(0);
            v.skills.AddSkillInt(eSkillHealing, 20);
            return;
        }
        // The result is ignored on purpose of the flow here: without a hospital the villager falls
        // sick where it stands.
        MoveIntoHospital(v, 30);
        v.physiology.SetSick(1);
    }
};

class CEventAspiringDoctorV2 : public CPairedResultEvent {
public:
    CEventAspiringDoctorV2()
        : CPairedResultEvent(eEventAspiringDoctorV2Title, eEventAspiringDoctorV2ResultA, -1, -1) {}

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        if (choice == 0) {
            // Without a hospital the villager goes to a random point of a fixed area instead, x
            // 1624 to 1659 and y 1365 to 1466. Choice B has no such fallback and leaves the
            // position alone.
            if (!MoveIntoHospital(v, 40)) {
                const int32_t x = 1624 + Random(36);
                const int32_t y = 1365 + Random(102);
                v.x = x;
                v.y = y;
            }
            v.physiology.SetSick(1);
            v.physiology.AddHealth(-15, kEventCause);
            return;
        }
        v.physiology.SetSick(1);
        v.skills.AddSkillInt(eSkillHealing, 20);
        MoveIntoHospital(v, 40);
    }
};

class CEventArcOfColors : public CCatalogueChoiceEvent {
public:
    CEventArcOfColors() : CCatalogueChoiceEvent(eEventArcOfColorsTitle) {}
    bool CanHappen() override {
        villager_ =
            Villagers().PickRandomVillager(-1, -1, -1, false, true, -1, -1, false, false, nullptr);
        return villager_ != nullptr;
    }
    int32_t ResultTextId(int32_t choice) override {
        if (choice == 0) return eEventArcOfColorsResultA;
        // Only B has two endings, so only B rolls, and it does so here. ApplyTo reads outcome_
        // afterwards, so this must have been called for B first.
        outcome_ = Random(2);
        return eEventArcOfColorsResultB1 + outcome_;
    }
    // The weather changes before the villager is selected.
    void ApplyChoice(int32_t choice) override {
        // Lies outside the base class's null check, so the weather turns cloudy for either choice,
        // even with no villager stored.
        GetWeather().SetWeather(kCloudy, 0);
        GetWeather().ForceNext(kCloudy);
        CCatalogueChoiceEvent::ApplyChoice(choice);
    }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        // Old actions are dropped before the move, so that none of them carries on from the new
        // position.
        v.ClearActions();
        const int32_t x = 1493 + Random(92);
        const int32_t y = 331 + Random(114);
        v.x = x;
        v.y = y;
        if (choice == 0) {
            v.ClearActions();
            v.StartBehavior(eBehaviorHonoringTheDead, nullptr);
        } else if (outcome_ == 0) {
            v.AddDislike(16);
            // The bad ending of B costs 25 to 44 health; the good one below brings the tribe 300
            // food.
            const int32_t loss = 25 + Random(20);
            v.physiology.AddHealth(-loss, kEventCause);
        } else {
            v.AddLike(16);
            AdjustFood(300);
        }
    }
};

class CEventStrangerReturns : public CPairedResultEvent {
public:
    CEventStrangerReturns()
        : CPairedResultEvent(eEventTheReturnOfCorvaneTitle, eEventTheReturnOfCorvaneTitle + 4, -1,
                             -1) {}
    bool CanHappen() override { return false; }
    // Sets the figure before it is needed: Amount() can report it to the dialog, and ApplyTo pays
    // the same amount_ for B. Without this call B would add the default of 0.
    void OnChoose(int32_t) override { amount_ = 1000; }

protected:
    void ApplyTo(CVillager& v, int32_t choice) override {
        v.x = 567;
        v.y = 1300;
        // The queue is emptied first, then the posture of 18 to 25 seconds is queued and started,
        // so it is the first thing the villager does at the new spot.
        v.ClearActions();
        const int32_t seconds = 18 + Random(8);
        v.actions.QueuePosture(seconds, 5);
        v.BeginActions();
        if (choice == 0) {
            const int32_t research = 20 + Random(25);
            v.skills.AddSkillInt(eSkillResearch, research);
            // Overwrites the first name in place. The sizeof bound is right only while firstName
            // is an array; with a pointer it would give the size of the pointer.
            std::snprintf(v.identity.firstName, sizeof v.identity.firstName, "?");
        } else {
            AdjustTechPoints(amount_);
        }
    }
};

} // namespace

// Returns a new object on each call, which the caller owns and can delete through the base class's
// virtual destructor. The indexes handled are 13 to 16, 24 and 29 to 49; others give null, so a
// caller must test the result.
CIslandEvent* MakeChoiceIslandEvent(int32_t index) {
    switch (index) {
    case 16:
        return new CEventMedicalEmergency();
    case 13:
        return new CEventArcOfColors();
    case 24:
        return new CEventStrangerReturns();
    case 14:
        return new CEventRobberCrab();
    case 15:
        return new CEventPhosphorescentFungi();
    case 29:
        return new CEventPinkShell();
    case 30:
        return new CEventCalabashInstrument();
    case 31:
        return new CEventClimber();
    case 32:
        return new CEventMosquitoLarvae();
    case 33:
        return new CEventFacesInTheNight();
    case 34:
        return new CEventScreamingBaby();
    case 35:
        return new CEventSealedBox();
    case 36:
        return new CEventWetBook();
    case 37:
        return new CEventLie();
    case 38:
        return new CEventAspiringDoctorV1();
    case 39:
        return new CEventAspiringDoctorV2();
    case 40:
        return new CEventAspiringDoctor(eEventAspiringDoctorV3Title, {0, -1, 15, 20, 25},
                                        kFallsSick);
    case 41:
        return new CEventAspiringDoctor(eEventAspiringDoctorV4Title, {0, 1, 25, 0, 25}, kFallsSick);
    case 42:
        // Here A does not cure: the villager stays sick and loses 20 to 30 health, yet gains 20
        // healing.
        return new CEventAspiringDoctor(eEventAspiringDoctorV5Title, {1, -1, 20, 11, 20},
                                        kFallsSick);
    case 43:
        // Both remedies cost 10 to 15 health; A cures and teaches 20 healing, B leaves the
        // villager sick and teaches 10.
        return new CEventAspiringDoctor(eEventAspiringDoctorV6Title, {0, -1, 10, 6, 20},
                                        {1, -1, 10, 6, 10});
    case 44:
        return new CEventAspiringScientist();
    case 45:
        // The -1 means that construction needs no puzzle, while the farming variant below waits
        // for puzzle 6.
        return new CEventInnovation(eEventInnovationInConstructionTitle, eSkillBuilding, -1);
    case 46:
        return new CEventInnovation(eEventInnovationInFarmingTitle, eSkillFarming, 6);
    case 47:
        return new CEventChildInTheTree();
    case 48:
        return new CEventPrettyShell();
    case 49:
        return new CEventLegendaryStranger();
    default:
        return nullptr;
    }
}
