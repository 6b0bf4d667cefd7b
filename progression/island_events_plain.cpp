// The plain island events: a story and an effect, applied at OK.
#include <algorithm>

#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "progression/fire.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/stream.h"
#include "villagers/memorials.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "world/island_world.h"
#include "world/weather.h"

namespace {

constexpr int32_t kRaining = 2;
constexpr int32_t kFoggy = 4;
constexpr int32_t kSoaked = 100; // wetness
constexpr int32_t kAdultAge = 280;
// With twelve villagers joining, a feast costs 120 food.
constexpr int32_t kFeastCostPerVillager = 10;

CVillagerManager& Villagers() {
    return GetVillagerManager();
}

// The count pointer is optional: callers that need to know how many villagers took part pass one,
// and the others leave it null.
void StartForAll(int32_t behavior, int32_t* count = nullptr) {
    Villagers().MatchingStartBehavior(behavior, -1, -1, -1, count);
}

// A plain event with a title id; the description is the next id.
class CPlainEvent : public CIslandEvent {
public:
    // Only the title id is stored, so each title in the text table must be followed directly by
    // its own description. Inserting a text between the two would make the event show the wrong
    // story.
    explicit CPlainEvent(TextId title) : title_(title) {}
    int32_t TitleTextId() override { return title_; }
    int32_t DescriptionTextId() override { return title_ + 1; }

private:
    int32_t title_;
};

// Base for events without a condition of their own. An event that depends on the state of the game
// derives from CPlainEvent instead and writes its own CanHappen.
class CAlwaysEvent : public CPlainEvent {
public:
    using CPlainEvent::CPlainEvent;
    bool CanHappen() override { return true; }
};

class CEventTsunami : public CPlainEvent {
public:
    CEventTsunami() : CPlainEvent(eEventTsunamiTitle) {}
    bool CanHappen() override { return false; }
    void Apply() override {
        Villagers().RandomlyVanish(15, -1);
        GetWeather().SetWetness(kSoaked);
    }
};

// The loss is worked out in Prepare and taken in Apply, so Prepare has to run first.
class CEventCreepingMold : public CAlwaysEvent {
public:
    CEventCreepingMold() : CAlwaysEvent(eEventTheCreepingMoldTitle) {}
    // The loss is capped at the food in stock: with 60 food the amount is 60 and the stock ends at
    // zero, while with 250 it is the full 100.
    void Prepare() override { amount_ = std::min(100, GetFood().food); }
    void Apply() override {
        Villagers().SomeMatchingStartBehavior(eBehaviorCleaningMold, 70, -1, -1, -1, nullptr);
        AdjustFood(-amount_);
    }
};

class CEventAllergySeason : public CAlwaysEvent {
public:
    CEventAllergySeason() : CAlwaysEvent(eEventAllergySeasonTitle) {}
    void Apply() override { StartForAll(eBehaviorJumpingWithYell); }
};

// A feast costs food for everyone who joins it.
class CFeastEvent : public CAlwaysEvent {
public:
    // The behaviour is a parameter, so one class serves every feast that differs only in its text
    // and in what the villagers do.
    CFeastEvent(TextId title, int32_t behavior) : CAlwaysEvent(title), behavior_(behavior) {}
    void Apply() override {
        // The behaviour must start before the food is charged, because that call fills in the
        // count. If nobody joins, the count stays zero and the feast is free.
        int32_t count = 0;
        StartForAll(behavior_, &count);
        AdjustFood(-kFeastCostPerVillager * count);
    }

private:
    int32_t behavior_;
};

class CEventDayOfHonor : public CPlainEvent {
public:
    CEventDayOfHonor() : CPlainEvent(eEventDayOfHonorTitle) {}
    // One memorial is not enough; the day needs at least two.
    bool CanHappen() override { return GetMemorialList().CountMemorials() >= 2; }
    void Apply() override { StartForAll(eBehaviorHonoringTheDead); }
};

class CEventCanoeFromOtherSide : public CPlainEvent {
public:
    CEventCanoeFromOtherSide() : CPlainEvent(eEventCanoeFromOtherSideTitle) {}
    bool CanHappen() override { return false; }
    void Apply() override {
        const int32_t skill = 40 + Random(30);
        const int32_t slot = Villagers().SpawnPeep(1, 4, skill, 0, 600);
        // The slot is tested before it is looked up, so a spawn that leaves no active villager
        // there selects nobody.
        if (Villagers().IsSlotActive(slot))
            Villagers().SelectVillager(Villagers().GetVillager(slot));
    }
};

class CEventFoodBonus : public CAlwaysEvent {
public:
    CEventFoodBonus() : CAlwaysEvent(eEventMysteriousFogFoodBonusTitle) {}
    // A gift needs no cap, so the amount is fixed. It still goes through amount_, the same member
    // the penalties use.
    void Prepare() override { amount_ = 300; }
    void Apply() override {
        AdjustFood(amount_);
        GetWeather().SetWeather(kFoggy, 0);
    }
};

class CEventFoodPenalty : public CAlwaysEvent {
public:
    CEventFoodPenalty() : CAlwaysEvent(eEventMysteriousFogFoodPenaltyTitle) {}
    // Capped like the mold's loss: with 120 food the fog takes 120, and from 300 upwards it takes
    // 300.
    void Prepare() override { amount_ = std::min(300, GetFood().food); }
    void Apply() override {
        GetWeather().SetWeather(kFoggy, 0);
        AdjustFood(-amount_);
    }
};

class CEventTechBonus : public CAlwaysEvent {
public:
    CEventTechBonus() : CAlwaysEvent(eEventMysteriousFogTechBonusTitle) {}
    void Prepare() override { amount_ = 2000; }
    void Apply() override {
        // Both tech fogs go through ForceNext, whereas the food fogs call SetWeather directly.
        GetWeather().ForceNext(kFoggy);
        AdjustTechPoints(amount_);
    }
};

class CEventTechPenalty : public CAlwaysEvent {
public:
    CEventTechPenalty() : CAlwaysEvent(eEventMysteriousFogTechPenaltyTitle) {}
    // A tribe with 750 points loses 750, so the deduction is never larger than the points held
    // when Prepare ran.
    void Prepare() override { amount_ = std::min(2000, GetTechPoints().points); }
    void Apply() override {
        GetWeather().ForceNext(kFoggy);
        AdjustTechPoints(-amount_);
    }
};

class CEventACloserLook : public CPlainEvent {
public:
    CEventACloserLook() : CPlainEvent(eEventACloserLookTitle) {}
    // This test has a side effect: it picks the villager that Apply later moves. Apply must
    // therefore follow a CanHappen call on the same object, and calling CanHappen again may change
    // the choice.
    bool CanHappen() override {
        villager_ =
            Villagers().PickRandomVillager(-1, -1, -1, true, true, -1, -1, false, false, nullptr);
        return villager_ != nullptr;
    }
    void Apply() override {
        // The berries do not depend on the villager; they are granted even when the pointer is
        // null.
        GetGameState()->payload.berries += 350;
        if (villager_) {
            // The position is written directly, so the villager appears at the spot without
            // walking there.
            villager_->x = 115;
            villager_->y = 1379;
        }
    }
};

// The weather code comes from the factory, so another event that only changes the weather needs a
// new case there and no new class.
class CWeatherEvent : public CAlwaysEvent {
public:
    CWeatherEvent(TextId title, int32_t weather) : CAlwaysEvent(title), weather_(weather) {}
    void Apply() override { GetWeather().SetWeather(weather_, 0); }

private:
    int32_t weather_;
};

class CEventColdSnap : public CPlainEvent {
public:
    CEventColdSnap() : CPlainEvent(eEventTheColdSnapTitle) {}
    // Without a burning fire there would be nothing for Apply to put out.
    bool CanHappen() override { return IsFireBurning(); }
    void Apply() override {
        GetWeather().SetWeather(kFoggy, 0);
        GetPuzzleFire().PutOut();
    }
};

class CEventMonsoon : public CAlwaysEvent {
public:
    CEventMonsoon() : CAlwaysEvent(eEventTheMonsoonTitle) {}
    void Apply() override {
        GetWeather().SetWeather(kRaining, 0);
        Villagers().ClearAllJobs(true);
    }
};

class CEventStingingWasps : public CAlwaysEvent {
public:
    CEventStingingWasps() : CAlwaysEvent(eEventTheStingingWaspsTitle) {}
    void Apply() override {
        Villagers().SomeMatchingStartBehavior(eBehaviorRunningFromWasps, 80, -1, -1, -1, nullptr);
        // This call chooses its victims separately from the one above, so a villager who runs is
        // not necessarily one who is hurt.
        Villagers().RandomlyInjure(50, 10, 10);
        StartTimedState(eTimedStateBees);
    }
};

class CEventBanyanFestival : public CPlainEvent {
public:
    CEventBanyanFestival() : CPlainEvent(eEventTheTheBanyanFestivalTitle) {}
    // Both conditions must hold: 499 crabs at stage 3 is too few, and so is any number of crabs at
    // stage 2.
    bool CanHappen() override {
        return GetStatistics().crabs_found >= 500 && GetGameState()->GetProgressStage() >= 3;
    }
    void Apply() override { StartForAll(eBehaviorCelebratingBanyanFestival); }
};

class CEventPureSeaAir : public CAlwaysEvent {
public:
    CEventPureSeaAir() : CAlwaysEvent(eEventThePureSeaAirTitle) {}
    void Apply() override { Villagers().CureAll(); }
};

class CEventDaredevilBarrel : public CPlainEvent {
public:
    CEventDaredevilBarrel() : CPlainEvent(eEventDaredevilBarrelEventTitle) {}
    // Room for one more villager is enough here; Apply checks again before each further child.
    bool CanHappen() override {
        return Villagers().CanGrowPopulation() && IsPuzzleComplete(ePuzzleStreamRestored) &&
               GetPondWaterClass() >= 1;
    }
    void Apply() override {
        SpawnChild();
        // Each spawn can use up the last free place, so room is tested again before the second and
        // third child. The event brings one to three children in this way.
        if (Villagers().CanGrowPopulation()) SpawnChild();
        if (Villagers().CanGrowPopulation()) SpawnChild();
        Villagers().ScatterMatching(331, 778, 114, 28, -1, -1, -1, nullptr);
    }

private:
    static void SpawnChild() {
        // The random values are drawn in separate statements because C++ does not fix the order in
        // which call arguments are evaluated. This keeps the draws in the order skill, value,
        // gender.
        const int32_t skill = Random(5);
        const int32_t value = 5 + Random(5);
        const int32_t gender = Random(2);
        Villagers().SpawnPeep(1, skill, value, gender, 200);
    }
};

class CEventTreeMalaise : public CPlainEvent {
public:
    CEventTreeMalaise() : CPlainEvent(eEventTheVillageAndTheTree_MallaiseTitle) {}
    // This is the exact complement of the euphoria's condition, so at any stage just one of the
    // two tree events can happen. Change the threshold in both places together.
    bool CanHappen() override { return GetGameState()->GetProgressStage() < 3; }
    void Apply() override {
        Villagers().RandomlyInjure(10, 5, 10);
        Villagers().RandomlySicken(20, false, 0);
    }
};

class CEventTreeEuphoria : public CPlainEvent {
public:
    CEventTreeEuphoria() : CPlainEvent(eTheEventVillageAndTheTree_EuphoriaTitle) {}
    bool CanHappen() override { return GetGameState()->GetProgressStage() >= 3; }
    void Apply() override {
        Villagers().CureAll();
        Villagers().HealAll();
    }
};

class CEventAbandonedInfants : public CPlainEvent {
public:
    CEventAbandonedInfants() : CPlainEvent(eEventAbandonedInfantsTitle) {}
    // The pick also fills in the number of matching villagers, so it has to come before the test.
    // Five matches are too few even when there is room to grow.
    bool CanHappen() override {
        int32_t count = 0;
        villager_ = Villagers().PickRandomVillager(kAdultAge, -1, 1, false, false, -1, -1, false,
                                                   false, &count);
        return villager_ && Villagers().CanGrowPopulation() && count >= 6;
    }
    // The call selects by its own arguments and does not use the villager picked in CanHappen.
    void Apply() override { Villagers().MakePregnant(-1, 6, true, -1, -1, nullptr); }
};

} // namespace

// Each call allocates a new event that the caller owns. The numbering has gaps, such as 13 to 16,
// 19 and 24, and these give null like any number out of range, so the result must be tested before
// use.
CIslandEvent* MakePlainIslandEvent(int32_t index) {
    switch (index) {
    case 1:
        return new CEventTsunami();
    case 2:
        return new CEventCreepingMold();
    case 3:
        return new CEventAllergySeason();
    case 4:
        return new CFeastEvent(eEventOndessaDayTitle, eBehaviorCelebratingOndessaDay);
    case 5:
        return new CEventDayOfHonor();
    case 6:
        return new CEventCanoeFromOtherSide();
    case 7:
        return new CEventFoodBonus();
    case 8:
        return new CEventFoodPenalty();
    case 9:
        return new CEventTechBonus();
    case 10:
        return new CEventTechPenalty();
    case 11:
        return new CFeastEvent(eEventBlessingsDayTitle, eBehaviorHonoringGuidingHand);
    case 12:
        return new CEventACloserLook();
    case 17:
        return new CWeatherEvent(eEventTheRainySeasonTitle, kRaining);
    case 18:
        return new CEventColdSnap();
    case 20:
        return new CEventMonsoon();
    case 21:
        return new CEventStingingWasps();
    case 22:
        return new CEventBanyanFestival();
    case 23:
        return new CEventPureSeaAir();
    case 25:
        return new CEventDaredevilBarrel();
    case 26:
        return new CEventTreeMalaise();
    case 27:
        return new CEventTreeEuphoria();
    case 28:
        return new CEventAbandonedInfants();
    default:
        return nullptr;
    }
}
