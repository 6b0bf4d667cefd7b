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
    virtual void MarkTipShown(int32_t /*tip*/) {}
};

// The installed services; null puts the default back.
CVillagerActionServices& GetVillagerActionServices();
void SetVillagerActionServices(CVillagerActionServices* services);
