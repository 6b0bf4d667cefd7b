// The four puzzles that heal the great tree: the branch pruned (12), the honour paid (13), the
// tree purified (14) and the tree decorated (15). Whichever completes last plays the ending.
#pragma once

#include <cstdint>

#include "game/image_bank.h"
#include "progression/puzzles.h"

class CVillager;
class mwkFrameStrip;

constexpr int32_t kBranchSaveSize = 4;
// Villagers honouring the tree at once that complete the honour.
constexpr int32_t kHonorersNeeded = 20;
constexpr int32_t kLeiFlowers = 6;

// The tree puzzle just completed: when the other three are done too, the ending story plays.
void PlayEndingIfTreeHealed(int32_t completed);

// What a tribe's game changes of the pruned branch.
struct BranchTribeState {
    int32_t stage_ = 0;
};

class CPuzzleBranchPruned : public CPuzzle, private BranchTribeState {
public:
    CPuzzleBranchPruned();

    void Reset() override { RenewTribeState<BranchTribeState>(*this); }
    void LoadGraphics() override;
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kBranchSaveSize; }
    std::string Dump() const override;
    void QueueDraws() override;
    void DrawEntry(int32_t word) override;
    void OnComplete() override;

    // Kind 0 binds, 1 cuts, 2 cleans the stump; each only from the stage before it or earlier.
    void AdvanceStage(int32_t kind);
    // 0 sick branch, 1 bound, 2 cut, 3 cleaned.
    int32_t GetStage() const { return stage_; }

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
    CHeldSheet sickBranch_;
    CHeldSheet wrap_;
    CHeldSheet sap_;
};

class CPuzzlePurifyTree : public CPuzzle {
public:
    CPuzzlePurifyTree();

    void Reset() override {}
    int32_t Load(const uint8_t*) override { return 1; }
    int32_t Save(uint8_t*, int32_t room) override { return room > 0 ? 1 : 0; }
    int32_t GetSaveSize() const override { return 1; }
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    // 0 a mind made pure (yellow sparkles), 1 a body made pure (sparkle strips).
    void VillagerCheck(CVillager& villager, int32_t status) override;
};

class CPuzzleHonorTree : public CPuzzle {
public:
    CPuzzleHonorTree();

    void Reset() override {}
    int32_t Load(const uint8_t*) override { return 1; }
    int32_t Save(uint8_t*, int32_t room) override { return room > 0 ? 1 : 0; }
    int32_t GetSaveSize() const override { return 1; }
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
};

// What a tribe's game changes of the decorated tree: the lei in the making.
struct DecorateTribeState {
    uint8_t leiStarted_ = 0;
    uint8_t braidRepaired_ = 0;
    int32_t flowers_ = 0;
};

class CPuzzleDecorateTree : public CPuzzle, private DecorateTribeState {
public:
    CPuzzleDecorateTree();

    void Reset() override;
    // A lei in the making is not kept: loading starts afresh.
    int32_t Load(const uint8_t*) override {
        Reset();
        return 1;
    }
    int32_t Save(uint8_t*, int32_t room) override { return room > 0 ? 1 : 0; }
    int32_t GetSaveSize() const override { return 1; }
    void LoadGraphics() override;
    void QueueDraws() override;
    void DrawEntry(int32_t word) override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    std::string Dump() const override;
    // The lei's steps 0..5, queued by its scripts.
    void VillagerCheck(CVillager& villager, int32_t step) override;

    bool IsLeiStarted() const { return leiStarted_ != 0; }
    bool NeedsBraidRepair() const { return leiStarted_ && !braidRepaired_; }
    bool NeedsFlowers() const { return leiStarted_ && braidRepaired_; }
    int32_t GetFlowers() const { return flowers_; }

private:
    CHeldSheet carried_;
};

CPuzzleBranchPruned& GetPuzzleBranchPruned();
CPuzzlePurifyTree& GetPuzzlePurifyTree();
CPuzzleHonorTree& GetPuzzleHonorTree();
CPuzzleDecorateTree& GetPuzzleDecorateTree();
