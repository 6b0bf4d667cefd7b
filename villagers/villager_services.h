// What the villagers' actions ask of the layers above them: the puzzles' steps (actions 29-32
// and the fruit wells' idle work states), whether a tutorial tip has been shown, and the walk
// triggers of the map's zone C. The default does nothing and answers no; the program installs
// the real one at start-up.
#pragma once

#include <cstdint>

class CVillager;

class CVillagerActionServices {
public:
    virtual ~CVillagerActionServices() = default;
    virtual void PuzzleVillagerAction(int32_t /*puzzle*/, CVillager& /*villager*/,
                                      int32_t /*argument*/) {}
    virtual void ResetPuzzle(int32_t /*puzzle*/) {}
    virtual void EmptyCookingPot() {}
    virtual void RefreshPuzzle(int32_t /*puzzle*/) {}
    virtual void PuzzleVillagerCheck(int32_t /*puzzle*/, CVillager& /*villager*/,
                                     int32_t /*argument*/) {}
    // The fruit wells end the busy states nobody works on any more.
    virtual void EndIdleWorkStates() {}
    virtual bool IsTipShown(int32_t /*tip*/) { return false; }

    // What the idle decisions and the work results read of the puzzles and the island.
    virtual int32_t GetPuzzlePercent(int32_t /*puzzle*/) { return 0; }
    virtual bool IsFireBurning() { return false; }
    virtual bool FireHasKindling() { return false; }
    virtual bool FireHasFirewood() { return false; }
    virtual int32_t GetPondWaterClass() { return 0; } // 0 none, 1 little, 2 enough
    virtual int32_t GetWetness() { return 0; }        // 0..100
    virtual int32_t GetStreamBlockage() { return 0; } // percent
    virtual void StreamWork(int32_t /*kind*/) {}
    // The fruit wells: state 0 rubble, 1 rocks heating, 2 covered; debris percent left.
    virtual int32_t GetPitState() { return 0; }
    virtual int32_t GetPitDebrisPercent() { return 100; }
    virtual void PitDropFruit(int32_t /*x*/, int32_t /*y*/, int32_t /*slot*/) {}
    virtual void PitClearFruitsOf(int32_t /*slot*/) {}
    virtual void PitDoStep(int32_t /*step*/) {}
    // The fishing piers: state and debris percent; work kind 0 piers, 2 nets.
    virtual int32_t GetFishingState() { return 0; }
    virtual int32_t GetFishingDebris() { return 100; }
    virtual void FishingWork(int32_t /*kind*/) {}
    virtual int32_t GetClothLeft() { return 0; }
    virtual void UseCloth(int32_t /*n*/) {}
    virtual int32_t GetToolsLeft() { return 0; }
    virtual void UseTools(int32_t /*n*/) {}
    virtual void BranchStageStep(int32_t /*step*/) {}
    // Owned pieces of the lab-equipment collection, any rarity.
    virtual int32_t CountLabEquipmentPieces() { return 0; }
    virtual void MarkTipShown(int32_t /*tip*/) {}

    // Hotspots.
    virtual int32_t GetFireTimeLeft() { return 0; } // game seconds on the burn timer
    virtual void PuffFireSmoke() {}
    virtual bool IsPotWaterBoiling() { return false; }
    virtual bool PotNeedsFeastBerries() { return false; }
    virtual bool IsStewReady() { return false; }
    // The ingredient table: whether its three herbs are there, how many are missing, and
    // whether someone is cooking at it.
    virtual bool HasAllIngredients() { return false; }
    virtual int32_t GetMissingIngredients() { return 3; }
    virtual bool HasActiveCook() { return false; }
    // Building 0..6: 0 built, 1..3 under way, 4 still locked.
    virtual int32_t GetHutStage(int32_t /*building*/) { return 4; }
    virtual int32_t GetBranchStage() { return 0; }
    // Leaves the island screen for the screen of that id.
    virtual void LeaveIslandFor(int32_t /*sceneId*/) {}
    // Leaves the island for the story screen playing that story.
    virtual void PlayStory(int32_t /*story*/) {}

    // Work scripts.
    // Building index 0..6: the map spot where villagers work on it, and its puzzle id. The
    // default answers from the island's fixed layout.
    virtual int32_t GetBuildingWorkZone(int32_t building);
    virtual int32_t GetBuildingPuzzleId(int32_t building);
    // The item lying in slot 0..2 of the ingredient table; -1 for an empty slot.
    virtual int32_t GetIngredient(int32_t /*slot*/) { return -1; }

    // Births.
    // A collection asked by the item id of its first piece (70, 82, 94, 106).
    virtual bool IsCollectionComplete(int32_t /*firstPiece*/) { return false; }
};

// The installed services; null puts the default back.
CVillagerActionServices& GetVillagerActionServices();
void SetVillagerActionServices(CVillagerActionServices* services);
