// The frog rescue (puzzle 5, five steps). The rescue itself is the island's; this object only
// keeps the steps honest: whenever the island dries out the progress is lost.
#pragma once

#include <cstdint>

#include "progression/puzzles.h"

class CPuzzleFrogRescue : public CPuzzle {
public:
    CPuzzleFrogRescue();

    void Reset() override {}
    // The one byte is neither read nor written.
    int32_t Load(const uint8_t*) override { return 1; }
    int32_t Save(uint8_t*, int32_t room) override { return room > 0 ? 1 : 0; }
    int32_t GetSaveSize() const override { return 1; }
    void Refresh() override;
    void Update() override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
};

CPuzzleFrogRescue& GetPuzzleFrogRescue();
