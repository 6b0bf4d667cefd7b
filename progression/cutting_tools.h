// Cutting tools (puzzle 0): a fish bone heat-treated at the fire and sharpened gives three tools,
// at most six in stock; cutting stalks, vines and the tree's branch each use one.
#pragma once

#include <cstdint>

#include "progression/puzzles.h"

constexpr int32_t kToolsSaveSize = 4;
constexpr int32_t kToolsMax = 6;

// What a tribe's game changes of the cutting tools.
struct ToolsTribeState {
    int32_t tools_ = 0;
};

class CPuzzleCuttingTools : public CPuzzle, private ToolsTribeState {
public:
    CPuzzleCuttingTools();

    void Reset() override { RenewTribeState<ToolsTribeState>(*this); }
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kToolsSaveSize; }
    std::string Dump() const override;
    void QueueDraws() override;
    void DrawEntry(int32_t word) override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    // The tool test other scripts queue: with no tool the villager gives up, else one is used.
    void VillagerCheck(CVillager& villager, int32_t value) override;

    // Tools - n held in 0..6; the new count.
    int32_t UseTools(int32_t n);
    int32_t GetTools() const { return tools_; }

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
};

CPuzzleCuttingTools& GetPuzzleCuttingTools();
