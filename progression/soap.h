// Soap (puzzle 3): the pot's soap batches are stacked on the soap supply, three bars a batch.
// Villagers take bars to wash in the pond; the branch puzzle and an island event use them too.
#pragma once

#include <cstdint>

#include "progression/puzzles.h"
#include "world/items.h"

constexpr int32_t kSoapSaveSize = 4;

// What a tribe's game changes of the soap.
struct SoapTribeState {
    int32_t bars_ = 0;
};

// Also the owner of the bar of soap a villager carries.
class CPuzzleSoap : public CPuzzle, public CDropActionHandler, private SoapTribeState {
public:
    CPuzzleSoap();

    void Reset() override { RenewTribeState<SoapTribeState>(*this); }
    // A negative count is taken as none.
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kSoapSaveSize; }
    std::string Dump() const override;
    void DrawEntry(int32_t word) override;
    void QueueDraws() override;
    // The end of the pot's soap stacking: a batch of three bars.
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    // On the way to wash in the pond: without enough water the villager gives up.
    void VillagerCheck(CVillager& villager, int32_t argument) override;

    // Taking a bar uses one, unless it is the pot's own batch being stacked.
    bool TakeItem(CVillager* villager, int32_t item) override;

    // Bars - n, never below 0; answers the bars left.
    int32_t UseSoap(int32_t n);
    int32_t GetBars() const { return bars_; }

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
};

CPuzzleSoap& GetPuzzleSoap();
