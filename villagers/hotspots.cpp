/*
 * Decides what happens when a villager is dropped on or held over a marked place on the island, or
 * when the place itself is clicked. The collision map turns a position into a zone number, the
 * table turns that number into a handler and a rule on who may use it, and the handler starts a
 * behaviour or writes to the status line. Drops are screened for children and pregnant villagers
 * before the handler runs, and clicks reach it with a null villager. A handler's return value is
 * passed straight back to the caller as whether the place took the event.
 */
#include "villagers/hotspots.h"
#include "ids/job_ids.h"

#include <cstdio>
#include <cstring>

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "villagers/behavior_registry.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/collision_map.h"
#include "world/island_world.h"
#include "world/weather.h"

namespace {

// Jobs the hotspots assign.

// Like topics the hotspots ask about.
constexpr int32_t kTopicWood = 30;
// Asked about at the fire pit: such a villager always runs from a burning fire and usually from
// lighting one.
constexpr int32_t kTopicFire = 50;
constexpr int32_t kTopicCooking = 62;

// Building indexes.
constexpr int32_t kBuildingClothingHut = 3;
// Passed both as the index for GetHutStage and as the argument of the building script, so the two
// must share one numbering.
constexpr int32_t kBuildingLoveShack = 4;
constexpr int32_t kBuildingHospital = 6;
// The stage at which the clothing hut and the love shack turn builders away.
constexpr int32_t kHutLocked = 4;

// Only compared with the points here; nothing is deducted at the drop.
constexpr int32_t kClothesCost = 5000;
constexpr int32_t kNoNumber = -1;

CVillagerActionServices& Island() {
    return GetVillagerActionServices();
}

bool Complete(int32_t puzzle) {
    return GetProgressionServices().IsPuzzleComplete(puzzle);
}

// Needed even though DropOnHotspot screens villagers, because the clothing hut is open to anyone
// and has to turn these away from building by itself.
bool ChildOrPregnant(const CVillager& v) {
    return !v.IsNotChild() || v.physiology.IsPregnant();
}

void Start(CVillager& v, int32_t behavior) {
    v.StartBehavior(behavior, nullptr);
}

// The argument lives on this stack frame, so the pointer is good only until StartBehavior returns.
void StartWith(CVillager& v, int32_t behavior, int32_t value, int32_t second = 0) {
    BehaviorArgument argument;
    argument.value[0] = value;
    argument.value[1] = second;
    v.StartBehavior(behavior, &argument);
}

using hotspot::Confuse;
using hotspot::HoverName;
using hotspot::Refuse;
using hotspot::ShowStatus;

// The text's first "%d" replaced by n: a text may come from the player's files and is never
// used as a format.
void SetStatusWithNumber(int32_t text, int32_t n) {
    const char* s = GetText(static_cast<TextId>(text));
    // A missing text becomes an empty line, so strstr and snprintf always get a valid string.
    if (!s) s = "";
    char line[CStatusLine::kTextSize];
    // The part before the mark is printed by length and the rest from two characters on, past the
    // "%d". With n 2, "Need %d more" prints 5 characters, then 2, then " more". A text without the
    // mark is shown as it is, and snprintf cuts either form to the buffer.
    const char* mark = std::strstr(s, "%d");
    if (mark)
        std::snprintf(line, sizeof(line), "%.*s%d%s", static_cast<int>(mark - s), s, n, mark + 2);
    else
        std::snprintf(line, sizeof(line), "%s", s);
    GetStatusLine().SetStatusTextRaw(line);
}

// A building's site clicked: its percent while under way.
void ShowConstruction(int32_t puzzle) {
    const int32_t p = Island().GetPuzzlePercent(puzzle);
    // Shows nothing at 0 percent or once the building is complete.
    if (p >= 1 && !Complete(puzzle)) ShowStatus(eSayConstructionProgress, p);
}

// On a drop the checks run in order: firewood, kindling, then whether the fire burns. Only the
// drop and hover branches touch v, which is null for a click.
bool FirePit(int32_t mode, CVillager* v) {
    CVillagerActionServices& island = Island();
    if (mode == eHotspotDrop) {
        if (!island.FireHasFirewood()) {
            Confuse(*v, eSayNeedFirewood);
        } else if (!island.FireHasKindling()) {
            Confuse(*v, eSayNeedKindling);
        } else if (island.IsFireBurning()) {
            if (v->Dislikes(kTopicFire)) {
                StartWith(*v, eBehaviorRunningAway, eSayRunningAway);
            } else if (IsTimedStateActive(eTimedStateRockInFire)) {
                // The pot is waiting when it holds fresh or salt water that isn't boiling yet and
                // no stew is ready. The rock then goes to the pot whatever the pit state is; only
                // with no pot waiting and pit state 1 does the villager choose a well.
                const bool potWaiting = !IsTimedStateActive(eTimedStateWaterBoiling) &&
                                        !island.IsStewReady() &&
                                        (IsTimedStateActive(eTimedStatePotFreshWater) ||
                                         IsTimedStateActive(eTimedStatePotSaltWater));
                if (!potWaiting && island.GetPitState() == 1)
                    Start(*v, eBehaviorChoosingWellForHotRock);
                else
                    Start(*v, eBehaviorTakingHotRockToPot);
            }
        } else {
            const int32_t weather = GetWeather().GetType();
            // Types 2 and 3 are treated as rain: the attempt ends in a puff of smoke and a
            // refusal, before the villager's own dislikes are considered.
            if (weather == 2 || weather == 3) {
                island.PuffFireSmoke();
                Refuse(*v, eSayItsRaining);
            } else if (v->Dislikes(kTopicFire) && Random(100) < 80) {
                StartWith(*v, eBehaviorRunningAway, eSayRunningAway);
            } else {
                Start(*v, eBehaviorStartingFire);
            }
        }
    } else if (mode == eHotspotHover) {
        if (island.IsFireBurning())
            HoverName(*v, eSaySeesTheFire);
        else
            ShowStatus(eSaySeesTheFirePit);
    } else if (mode == eHotspotClick && island.IsFireBurning()) {
        // A long burn at the slow speed passes the int range: the product is held in 64 bits.
        const int64_t s =
            static_cast<int64_t>(static_cast<float>(island.GetFireTimeLeft()) * GetTimeFactor());
        // Whole hours first, then the minutes left over, with the seconds dropped: 7384 gives 2
        // hours and 123 - 120 = 3 minutes, shown as "2h 03m".
        const int32_t h = static_cast<int32_t>(s / 60 / 60);
        const int32_t m = static_cast<int32_t>(s / 60 - 60 * int64_t{h});
        char left[32];
        std::snprintf(left, sizeof(left), "%dh %02dm", h, m);
        GetStatusLine().SetStatusTextWithString(eSayFireProgress, left);
    }
    return true;
}

bool Firewood(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // Half of the drops of a villager who dislikes wood end in running away; the draw is made
        // only for such a villager.
        if (v->Dislikes(kTopicWood) && Random(100) < 50)
            StartWith(*v, eBehaviorRunningAway, eSayRunningAway);
        else
            Start(*v, eBehaviorGatheringFirewood);
    } else if (mode == eHotspotHover) {
        HoverName(*v, eSaySeesFirewood);
    }
    return true;
}

bool DryGrass(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop)
        Start(*v, eBehaviorGatheringDryGrass);
    else if (mode == eHotspotHover)
        HoverName(*v, eSaySeesKindling);
    return true;
}

// Herb plants 0..3 (hotspots 4..7).
template <int32_t kHerb> bool HerbPlant(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // With every ingredient in place no more herbs are gathered, whichever plant it is.
        if (Island().HasAllIngredients())
            Refuse(*v, eSayEnoughHerbs);
        else
            StartWith(*v, eBehaviorGatheringHerbs, eItemSpicyHerb + kHerb);
    } else if (mode == eHotspotHover) {
        // The plant's number is added to the first herb text and, on a drop, to the first herb
        // item, so both sets of ids must stay consecutive and in the same order. Plant 2 is
        // hotspot 6 and uses each first id plus 2.
        HoverName(*v, eSaySeesHerb1 + kHerb);
    }
    return true;
}

bool CookingTable(int32_t mode, CVillager* v) {
    CVillagerActionServices& island = Island();
    if (mode == eHotspotDrop) {
        // Comes before the state of the pot, so three in four drops of a villager who dislikes
        // cooking end in running away even when the cooking couldn't start.
        if (v->Dislikes(kTopicCooking) && Random(100) < 75) {
            v->ClearActions();
            StartWith(*v, eBehaviorRunningAway, eSayRunningAway);
        } else if (!IsTimedStateActive(eTimedStateWaterBoiling)) {
            Refuse(*v, eSayWaterIsNotBoiling);
        } else if (island.HasActiveCook()) {
            Refuse(*v, eSayAlchemistPresent);
        } else if (island.HasAllIngredients()) {
            Start(*v, eBehaviorCooking);
        } else {
            // The count travels as the argument's second value, next to the text.
            Refuse(*v, eSayNeedMoreHerbs, island.GetMissingIngredients());
        }
    } else if (mode == eHotspotHover) {
        HoverName(*v, eSaySeesAlchemyTable);
    } else if (mode == eHotspotClick) {
        const int32_t missing = island.GetMissingIngredients();
        if (missing >= 1)
            SetStatusWithNumber(eSayNeedMoreHerbs, missing);
        else
            ShowStatus(eSayHerbsReady);
    }
    return true;
}

bool FoodBin(int32_t mode, CVillager* v) {
    const int32_t food = GetFood().food;
    if (mode == eHotspotDrop) {
        // An empty bin still counts as handled; the villager simply starts nothing.
        if (food == 0) return true;
        // With boiling water in the pot the food goes into the stew, and the 10 are taken at the
        // drop, not when the villager gets there. With 9 left the villager eats instead.
        if (food >= 10 && Island().IsPotWaterBoiling()) {
            AdjustFood(-10);
            Start(*v, eBehaviorAddingToStew);
        } else {
            Start(*v, eBehaviorEating);
        }
    } else if (mode == eHotspotHover) {
        // The order matters: 0 has to be caught before the low range, which would include it. That
        // leaves 1 to 250 as low, 251 to 7999 as normal and 8000 up as abundant.
        if (food == 0)
            HoverName(*v, eSaySeesEmptyFoodbin);
        else if (food > 7999)
            HoverName(*v, eSaySeesAbundantFoodbin);
        else if (food <= 250)
            HoverName(*v, eSaySeesLowFoodbin);
        else
            HoverName(*v, eSaySeesFoodbin);
    } else if (mode == eHotspotClick) {
        ShowStatus(eSayFoodLevel, food);
    }
    return true;
}

bool ResearchTable(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // The job is what keeps the villager at it, since the script plans just one stretch of
        // research.
        v->physiology.SetAssignedJob(eJobResearch);
        Start(*v, eBehaviorResearching);
    } else if (mode == eHotspotClick) {
        ShowStatus(eSayTechPointsAvail, GetTechPoints().points);
    }
    return true;
}

void BuildOrExamine(CVillager& v, int32_t building, int32_t job) {
    // Relies on the huts' puzzle ids following one another from the first hut. A finished hut is
    // only examined and leaves the villager's job alone; an unfinished one makes building it the
    // job.
    if (Complete(ePuzzleHut1 + building)) {
        StartWith(v, eBehaviorExaminingHut, building);
    } else {
        v.physiology.SetAssignedJob(job);
        StartWith(v, eBehaviorBuildingHut, building);
    }
}

bool Hut1(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        if (ChildOrPregnant(*v)) return false;
        BuildOrExamine(*v, 0, eJobHut1);
    } else if (mode == eHotspotClick) {
        ShowConstruction(ePuzzleHut1);
    }
    return true;
}

bool Hut2(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        if (ChildOrPregnant(*v)) return false;
        // The second hut takes construction level 2 and the third level 3; below that the villager
        // is confused and its job stays as it was.
        if (GetTechLevel(eTechConstruction) < 2)
            Confuse(*v, eSayConfusedTech);
        else
            BuildOrExamine(*v, 1, eJobHut2);
    } else if (mode == eHotspotClick) {
        ShowConstruction(ePuzzleHut2);
    }
    return true;
}

bool Hut3(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        if (GetTechLevel(eTechConstruction) < 3) {
            Confuse(*v, eSayConfusedTech);
        } else if (Complete(ePuzzleHut3)) {
            StartWith(*v, eBehaviorExaminingHut, 2);
        } else {
            if (ChildOrPregnant(*v)) return false;
            v->physiology.SetAssignedJob(eJobHut3);
            StartWith(*v, eBehaviorBuildingHut, 2);
        }
    } else if (mode == eHotspotClick) {
        ShowConstruction(ePuzzleHut3);
    }
    return true;
}

// Before completion this is a building site with a lock, afterwards a shop for clothes. The table
// lets anyone in, because a finished hut serves children and pregnant villagers too.
bool ClothingHut(int32_t mode, CVillager* v) {
    CVillagerActionServices& island = Island();
    const bool complete = Complete(ePuzzleClothingHut);
    const bool locked = island.GetHutStage(kBuildingClothingHut) == kHutLocked;
    if (mode == eHotspotDrop) {
        if (!complete) {
            if (ChildOrPregnant(*v) || locked) return false;
            v->physiology.SetAssignedJob(eJobClothingHut);
            StartWith(*v, eBehaviorBuildingHut, kBuildingClothingHut);
        } else if (GetTechPoints().points >= kClothesCost) {
            // The island screen asks to confirm, and the tech points are spent only then.
            CGameState* state = GetGameState();
            // -1 means no villager is waiting for clothes; otherwise the drop is accepted but
            // makes no new request.
            if (state->pendingClothesVillager == -1)
                state->pendingClothesConfirmation = v->GetIndex();
        } else {
            Confuse(*v, eSayCannotBuyClothes);
        }
    } else if (mode == eHotspotHover) {
        if (complete)
            HoverName(*v, eSaySeesClothingHut);
        else if (!locked)
            HoverName(*v, eSaySeesClothingHutSite);
    } else if (mode == eHotspotClick) {
        if (complete)
            ShowStatus(eString_ClothAvailable, island.GetClothLeft());
        else
            ShowConstruction(ePuzzleClothingHut);
    }
    return true;
}

bool LoveShack(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // A finished shack takes no drops: false tells the caller that nothing happened.
        if (Complete(ePuzzleLoveShack) || ChildOrPregnant(*v) ||
            Island().GetHutStage(kBuildingLoveShack) == kHutLocked)
            return false;
        GetProgressionServices().QueueTip(eTTipInfo16, eSceneIsland, false);
        v->physiology.SetAssignedJob(eJobLoveShack);
        StartWith(*v, eBehaviorBuildingHut, kBuildingLoveShack);
        return true;
    }
    // Hover and click write to the status line but still return false, unlike the other handlers,
    // so the caller sees them as not taken.
    if (mode == eHotspotHover) {
        HoverName(*v, eSaySeesLoveShack);
        return false;
    }
    if (mode == eHotspotClick) {
        ShowConstruction(ePuzzleLoveShack);
        return false;
    }
    return true;
}

bool Mausoleum(int32_t mode, CVillager*) {
    // Drops and hovers are accepted without any effect; only a click leaves the island.
    if (mode == eHotspotClick) Island().LeaveIslandFor(eSceneMausoleum);
    return true;
}

bool Blackberries(int32_t mode, CVillager* v) {
    const int32_t berries = GetGameState()->payload.berries;
    if (mode == eHotspotDrop) {
        if (berries < 3) {
            Refuse(*v, eSayNotEnoughToHarvest);
        } else if (Island().PotNeedsFeastBerries()) {
            StartWith(*v, eBehaviorBringingFeastExtra, eItemBlackberries);
        } else {
            v->physiology.SetAssignedJob(eJobBerries);
            Start(*v, eBehaviorHarvestingBlackberries);
        }
    } else if (mode == eHotspotHover) {
        HoverName(*v, eSaySeesBlackberries);
    } else if (mode == eHotspotClick) {
        ShowStatus(eSayBerriesLeft, berries);
    }
    return true;
}

bool Frogs(int32_t mode, CVillager* v) {
    if (mode != eHotspotDrop) return true;
    CVillagerActionServices& island = Island();
    // Wetness 50 is enough and 49 is not. Returning false makes the place act as if it weren't
    // there once the frogs are rescued or the ground is too dry.
    if (Complete(ePuzzleFrogRescue) || island.GetWetness() < 50) return false;
    // Water class 1 will do for the frogs, while PondHasWater asks for 2 before anyone dives.
    if (Complete(ePuzzleStreamRestored) && island.GetPondWaterClass() > 0)
        Start(*v, eBehaviorRescuingFrogs);
    else
        Confuse(*v, eSayUnhappyFrogs);
    return true;
}

bool Hospital(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        if (!Complete(ePuzzleHospital)) {
            v->physiology.SetAssignedJob(eJobHospital);
            StartWith(*v, eBehaviorBuildingHut, kBuildingHospital);
        } else if (GetTechLevel(eTechMedicine) >= 2) {
            Start(*v, eBehaviorStudyingMedicine);
            v->physiology.SetAssignedJob(eJobHealing);
        } else {
            Confuse(*v, eSayConfusedTech);
        }
    } else if (mode == eHotspotClick) {
        ShowConstruction(ePuzzleHospital);
    }
    return true;
}

bool CuttingToolPlace(int32_t mode, CVillager* v) {
    CVillagerActionServices& island = Island();
    if (mode == eHotspotDrop) {
        if (island.GetToolsLeft() <= 0) {
            Confuse(*v, eSayNeedCuttingTool);
            return true;
        }
        // Spent at the drop, before it is known whether the branch or the berries will be cut, so
        // both uses cost one tool and a script cut short gives none back.
        island.UseTools(1);
        if (island.GetBranchStage() == 1) {
            Start(*v, eBehaviorCuttingBranch);
        } else {
            v->actions.QueueTakeItem(eItemCuttingTool);
            Start(*v, eBehaviorHarvestingBlackberriesWithTool);
        }
    } else if (mode == eHotspotClick) {
        ShowStatus(eSayNumCuttingTool_Second, island.GetToolsLeft());
    }
    return true;
}

bool PondHasWater() {
    // The same condition under which the laundry can be washed: class 2 or more and the stream
    // restored.
    return Complete(ePuzzleStreamRestored) && Island().GetPondWaterClass() >= 2;
}

bool Pond(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop && PondHasWater()) Start(*v, eBehaviorDivingIntoPond2);
    return true;
}

// The numbering crosses over: this place starts the first diving script and Pond the second. Both
// accept the drop without starting anything when the water is too low.
bool PondSecondSpot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop && PondHasWater()) Start(*v, eBehaviorDivingIntoPond);
    return true;
}

bool Sea(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) Start(*v, eBehaviorSwimmingInOcean);
    return true;
}

bool StoryPlace(int32_t mode, CVillager* v) {
    // Only children listen; an adult dropped here is accepted but starts nothing.
    if (mode == eHotspotDrop && !v->IsNotChild()) {
        int32_t tellers = 0;
        // Called for the count it writes to tellers; the villager it picks is not used.
        GetVillagerManager().PickRandomInBehavior(eBehaviorTellingStory, &tellers);
        if (tellers > 0) Start(*v, eBehaviorListeningToStory);
    }
    return true;
}

} // namespace

CHotspotTable::CHotspotTable() {
    struct Row {
        int32_t index;
        HotspotHandler handler;
        int32_t param;
        int32_t whoMay;
    };
    // Each row gives the zone number, the handler, a parameter that GetHotspotParam hands out and
    // who may be dropped there. The handlers themselves never see the last two.
    static const Row kBuiltIn[] = {
        {1, FirePit, -1, eHotspotAdultsOnly},
        {2, Firewood, -1, eHotspotAdultsOnly},
        {3, DryGrass, -1, eHotspotAdultsOnly},
        {4, HerbPlant<0>, 6, eHotspotAdultsAndChildren},
        {5, HerbPlant<1>, 6, eHotspotAdultsAndChildren},
        {6, HerbPlant<2>, 6, eHotspotAdultsAndChildren},
        {7, HerbPlant<3>, 6, eHotspotAdultsAndChildren},
        {12, CookingTable, -1, eHotspotAdultsOnly},
        {13, FoodBin, -1, eHotspotAnyone},
        {14, ResearchTable, -1, eHotspotAdultsOnly},
        {15, Hut1, 6, eHotspotAdultsOnly},
        {16, Hut2, 6, eHotspotAdultsOnly},
        {17, Hut3, 6, eHotspotAdultsOnly},
        {18, ClothingHut, 5, eHotspotAnyone},
        {19, LoveShack, -1, eHotspotAdultsOnly},
        {22, Mausoleum, 6, eHotspotAdultsOnly},
        {24, Blackberries, -1, eHotspotAdultsOnly},
        {30, Frogs, 6, eHotspotAdultsOnly},
        {33, Hospital, 6, eHotspotAdultsOnly},
        {49, CuttingToolPlace, 6, eHotspotAdultsOnly},
        {54, Pond, 6, eHotspotAdultsOnly},
        {55, PondSecondSpot, 4, eHotspotAdultsOnly},
        {71, Sea, 5, eHotspotAdultsOnly},
        {72, StoryPlace, 6, eHotspotAnyone},
    };
    for (const Row& row : kBuiltIn)
        RegisterHotspot(row.index, row.handler, row.param, row.whoMay);
}

// Numbers outside 1 to kHotspotCount - 1 are ignored without notice, so the array is never written
// out of bounds. Registering a number again replaces its slot.
void CHotspotTable::RegisterHotspot(int32_t index, HotspotHandler handler, int32_t param,
                                    int32_t whoMay) {
    if (index <= 0 || index >= kHotspotCount) return;
    slots_[index] = HotspotSlot{handler, param, whoMay};
}

const HotspotSlot* CHotspotTable::SlotAt(int32_t x, int32_t y) const {
    const int32_t k = GetCollisionMap().GetZoneBAt(x, y);
    // Zone 0 and below stand for no hotspot. A number without a handler is treated the same, so
    // callers can call the handler without a check.
    if (k <= 0 || k >= kHotspotCount || !slots_[k].handler) return nullptr;
    return &slots_[k];
}

// Screens by audience, then lets the handler decide. Herb plants are open to adults and children:
// a child gets through and a pregnant villager is turned away with a tip. At the food bin, open to
// anyone, both get through. Pregnancy is tested for adults alone.
bool CHotspotTable::DropOnHotspot(CVillager& villager) {
    const mwkPoint feet = villager.GetFeetPos();
    const HotspotSlot* slot = SlotAt(feet.x, feet.y);
    if (!slot) return false;
    if (!villager.IsNotChild()) {
        if (slot->whoMay == eHotspotAdultsOnly) {
            GetProgressionServices().QueueTip(eTTipStandAloneChildrenNoWork, eSceneIsland, false);
            return false;
        }
    } else if (villager.physiology.IsPregnant() && slot->whoMay != eHotspotAnyone) {
        GetProgressionServices().QueueTip(eTTipStandAloneMommiesNoWork, eSceneIsland, false);
        return false;
    }
    return slot->handler(eHotspotDrop, &villager);
}

bool CHotspotTable::HoverHotspot(CVillager& villager) {
    const mwkPoint feet = villager.GetFeetPos();
    const HotspotSlot* slot = SlotAt(feet.x, feet.y);
    if (!slot) return false;
    // A child over an adults-only place gets one general line in place of the handler's text.
    // Pregnancy makes no difference while hovering.
    if (!villager.IsNotChild() && slot->whoMay == eHotspotAdultsOnly) {
        GetStatusLine().SetStatusTextWithNames(eSayLookingExcitedly,
                                               villager.identity.GetFirstName(),
                                               villager.identity.gender, nullptr);
        return true;
    }
    return slot->handler(eHotspotHover, &villager);
}

// No villager is involved, so handlers get null and must not touch it in click mode; who may use
// the place isn't checked either.
bool CHotspotTable::HotspotStatus(int32_t x, int32_t y) {
    const HotspotSlot* slot = SlotAt(x, y);
    return slot && slot->handler(eHotspotClick, nullptr);
}

int32_t CHotspotTable::GetHotspotParam(int32_t index) const {
    return Slot(index).param;
}

const HotspotSlot& CHotspotTable::Slot(int32_t index) const {
    // Returned for numbers out of range, so callers always get a valid reference; being static, it
    // outlives the call.
    static const HotspotSlot kNone;
    if (index <= 0 || index >= kHotspotCount) return kNone;
    return slots_[index];
}

namespace hotspot {

void HoverName(const CVillager& v, int32_t text) {
    GetStatusLine().SetStatusTextWithNames(static_cast<TextId>(text), v.identity.GetFirstName(),
                                           v.identity.gender, nullptr);
}

void ShowStatus(int32_t text, int32_t n) {
    GetStatusLine().SetStatusText(static_cast<TextId>(text), n);
}

// The text goes into the first value and the number into the second, the layout the refusing
// behaviour is started with; StartWith fills the same two.
void Refuse(CVillager& v, int32_t text, int32_t n) {
    BehaviorArgument argument;
    argument.value[0] = text;
    argument.value[1] = n;
    v.StartBehavior(eBehaviorRefusing, &argument);
}

void Confuse(CVillager& v, int32_t text) {
    BehaviorArgument argument;
    argument.value[0] = text;
    v.StartBehavior(eBehaviorConfused, &argument);
}

} // namespace hotspot

CHotspotTable& GetHotspotTable() {
    // Built on the first call, which also registers the built-in hotspots, so no caller can see
    // the table before they are in place.
    static CHotspotTable table;
    return table;
}
