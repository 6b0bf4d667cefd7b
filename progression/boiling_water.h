// Boiling water (puzzle 2): villagers fill the cooking pot with fresh or salt water, heat a rock
// in the fire and carry it into the pot. Every hot rock boils the water for 600 game seconds; the
// first one completes the puzzle. The object owns the filling and heating scripts, their three
// hotspots and the steam over the boiling pot.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"
#include "progression/puzzles.h"

constexpr int32_t kBoilingWaterSaveSize = 1;
// Where the steam rises over the pot.
constexpr mwkPoint kPotSteamPoint(560, 1027);

// What a tribe's game changes of the boiling water: the steam it keeps over the pot.
struct BoilingTribeState {
    int32_t steam_ = -1;
};

class CPuzzleBoilingWater : public CPuzzle, private BoilingTribeState {
public:
    CPuzzleBoilingWater();

    void Reset() override;
    // The block is one byte that is neither read nor written.
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kBoilingWaterSaveSize; }
    std::string Dump() const override;
    // The steam follows the boiling.
    void Update() override;
    // A hot rock laid into the pot: one step, and the water boils anew.
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    // 0 the pot must be empty to be filled, 1 the rock must be hot, 2 the pot must hold water.
    void VillagerCheck(CVillager& villager, int32_t argument) override;

    // The steam emitter's slot, -1 none.
    int32_t GetSteamEmitter() const { return steam_; }

private:
    // The emitter slot still holds our steam (a load or a new game clears every emitter).
    bool HasSteam() const;
    void RemoveSteam();
};

CPuzzleBoilingWater& GetPuzzleBoilingWater();
