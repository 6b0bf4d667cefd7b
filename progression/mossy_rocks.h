// The mossy rocks (puzzle 9, five steps): crabs set on the five rocks by the shore clear their
// moss one by one, showing a carved story that a villager dropped on the rocks opens.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"
#include "progression/puzzles.h"

class CVillager;

constexpr int32_t kMossyRockCount = 5;
// The rocks in table order; the first crab clears the last of them.
constexpr mwkPoint kMossyRocks[kMossyRockCount] = {
    {813, 984}, {870, 982}, {838, 1012}, {792, 1047}, {853, 1048}};

class CPuzzleMossyRocks : public CPuzzle {
public:
    CPuzzleMossyRocks();

    void Reset() override {}
    // The one byte is neither read nor written.
    int32_t Load(const uint8_t*) override { return 1; }
    int32_t Save(uint8_t*, int32_t room) override { return room > 0 ? 1 : 0; }
    int32_t GetSaveSize() const override { return 1; }
    void QueueDraws() override;
    void DrawEntry(int32_t word) override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    // 0 the slowed crabs are gone, 1 a later catch feeds the tribe.
    void VillagerCheck(CVillager& villager, int32_t argument) override;
};

CPuzzleMossyRocks& GetPuzzleMossyRocks();
// The rock the next crab is set on: the one of the last mossy place, 0..4 whatever the steps
// left read.
int32_t NextMossyRock();
