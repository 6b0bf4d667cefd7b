// The cooking pit (puzzle 6): four earthen holes beside a tree of hard fruit. Villagers clear
// the rubble, carry four rocks heated in the fire into the holes and cover them with leaves;
// from then on fruit shaken from the tree is cooked there. It also keeps the fruit falling from
// the tree while it is shaken.
#pragma once

#include <cstdint>

#include "game/image_bank.h"
#include "progression/puzzles.h"

class mwkFrameStrip;
class mwkImage;

constexpr int32_t kPitSaveSize = 8;
constexpr int32_t kPitFruitSlots = 30;
constexpr int32_t kPitHoles = 4;

enum PitState : int32_t {
    ePitRubble = 0,
    ePitCleared = 1,  // a cold rock in every hole
    ePitHotRocks = 2, // hot rocks in all four holes
    ePitRestored = 3,
};

struct FallingFruit {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t active = 0;
    uint8_t bounced = 0;
    int32_t fallen = 0; // pixels since the last bounce
    int32_t life = 0;   // frames
    int32_t owner = -1; // villager slot
    int32_t speed = 0;
};

// What a tribe's game changes of the cooking pit and the fruit falling from its tree.
struct PitTribeState {
    int32_t state_ = ePitRubble;
    FallingFruit fruit_[kPitFruitSlots];
    int32_t smoke_[kPitHoles] = {-1, -1, -1, -1};
    int32_t debris_ = 100;
};

class CPuzzleFruitwells : public CPuzzle, private PitTribeState {
public:
    CPuzzleFruitwells();

    void Reset() override;
    void LoadGraphics() override;
    // The bank owns the pictures: the pit only lets go of them, so it never draws with
    // pictures of a bank that is gone.
    void ReleaseGraphics() override;
    // Out-of-range values are brought into range: the state and the debris pick pictures and
    // steps from fixed tables.
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kPitSaveSize; }
    std::string Dump() const override;
    void Refresh() override;
    void QueueDraws() override;
    void Update() override;
    void OnComplete() override;

    int32_t GetState() const { return state_; }
    int32_t GetDebrisPercent() const { return debris_; }
    // A villager's work: 0 a visit clearing rubble, 1 all four hot rocks laid, 2 the leaves
    // laid over them. False when the step does not fit the state.
    bool DoStep(int32_t kind);
    // Into the first free slot, 100 pixels above the point; dropped when all 30 are falling.
    void DropFruit(int32_t x, int32_t y, int32_t owner);
    void ClearFruitsOf(int32_t owner);
    // The holes' shaking states whose villager no longer works on them are ended.
    void EndIdleWorkStates();
    void SetState(int32_t state);
    bool IsComplete() const;

    const FallingFruit& GetFruit(int32_t slot) const; // slot clamped to 0..29
    int32_t GetSmokeEmitter(int32_t corner) const;    // corner clamped to 0..3

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
    CHeldSheet rubble_;
    CHeldSheet carried_;
    CHeldImage leafCover_;
    CHeldImage rockBed_;
};

CPuzzleFruitwells& GetPuzzleFruitwells();
