// The butterflies (puzzle 4). Four real hours after the stream runs again the dry stalks turn
// green and two butterflies come out. A villager who cuts the stalks comes back sticky with a
// butterfly riding on the juice; wiping it off on the tree trunk with butterflies near brings
// the whole flock back to the tree.
#pragma once

#include <cstdint>

#include "progression/puzzles.h"

class CVillager;

constexpr int32_t kButterfliesSaveSize = 12;
// Real seconds from the stream's restoring to the stalks turning green.
constexpr int32_t kButterfliesDelay = 14400;

// What a tribe's game changes of the butterflies.
struct ButterfliesTribeState {
    int32_t state_ = 0;
    int32_t stamp_ = 0;
    uint8_t released_ = 0;
    int32_t chosen_ = -1; // not saved
};

class CPuzzleButterflies : public CPuzzle, private ButterfliesTribeState {
public:
    CPuzzleButterflies();

    void Reset() override;
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kButterfliesSaveSize; }
    std::string Dump() const override;
    void Refresh() override;
    void QueueDraws() override;
    void Update() override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    void VillagerCheck(CVillager& villager, int32_t status) override;

    // 0 waiting for the stream, 1 clock running, 2 stalks green, 3 juice wiped, 4 complete.
    int32_t GetState() const { return state_; }
    int32_t GetStamp() const { return stamp_; }
    bool IsReleased() const { return released_ != 0; }
    int32_t GetChosenVillager() const { return chosen_; }
    void SetChosenVillager(int32_t slot) { chosen_ = slot; }

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
};

CPuzzleButterflies& GetPuzzleButterflies();
// One of the villager's attachments is a butterfly effect.
bool CarriesButterflyEffect(const CVillager& villager);
// A villager with a rider, dropped by the tree while the butterflies are still to come back,
// wipes the juice off there; false (nothing started) for anyone else.
bool WipeRiderOnTree(CVillager& villager);
