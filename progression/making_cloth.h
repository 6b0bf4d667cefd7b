// Making cloth (puzzle 7): pulp from the cooking pot is spread on the flat rock and pounded ten
// times; the tenth pounder stores three bolts, at most six in stock. Mending nets, binding the
// branch and braiding leis each use one.
#pragma once

#include <cstdint>

#include "progression/puzzles.h"

constexpr int32_t kClothSaveSize = 4;
constexpr int32_t kClothMax = 6;
constexpr int32_t kPoundingsNeeded = 10;

// What a tribe's game changes of the making of cloth.
struct ClothTribeState {
    int32_t cloth_ = 0;
    uint8_t pounding_ = 0;  // pulp lies on the flat rock; not saved
    int32_t poundings_ = 0; // of the current pulp; not saved
};

class CPuzzleMakingCloth : public CPuzzle, private ClothTribeState {
public:
    CPuzzleMakingCloth();

    void Reset() override;
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kClothSaveSize; }
    std::string Dump() const override;
    void QueueDraws() override;
    void DrawEntry(int32_t word) override;
    // Decided by the villager's behaviour: spreading, storing or pounding.
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    // The storer at the rock: the other pounders stop and the pulp is gone.
    void VillagerCheck(CVillager& villager, int32_t flag) override;

    // Cloth - n held in 0..6; the new count.
    int32_t UseCloth(int32_t n);
    int32_t GetCloth() const { return cloth_; }
    bool IsPounding() const { return pounding_ != 0; }
    int32_t GetPoundings() const { return poundings_; }
    int32_t GetPoundingPercent() const;

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
};

CPuzzleMakingCloth& GetPuzzleMakingCloth();
