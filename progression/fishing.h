// Fishing (puzzle 11): the wrecked piers are cleared, then the nets mended with cloth; the sixth
// repair opens the fishing spot, where fish go to the food bin or to a feast in the cooking pot.
#pragma once

#include <cstdint>

#include "progression/puzzles.h"

class mwkFrameStrip;

constexpr int32_t kFishingSaveSize = 12;
constexpr int32_t kFishingRepairs = 6;

// What a tribe's game changes of the fishing spot.
struct FishingTribeState {
    int32_t state_ = 0;
    int32_t debris_ = 100;
    int32_t repairs_ = 0;
};

class CPuzzleFishing : public CPuzzle, private FishingTribeState {
public:
    CPuzzleFishing();

    void Reset() override;
    void LoadGraphics() override;
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kFishingSaveSize; }
    std::string Dump() const override;
    // Draws at once; nothing goes into the draw queue.
    void QueueDraws() override;
    void OnComplete() override;

    // Kind 0 or 1 clears pier debris, 2 or more mends a net.
    void Work(int32_t kind);
    // 0 wrecked, 1 debris half cleared, 2 cleared, 3 repairs under way, 4 repaired.
    int32_t GetState() const { return state_; }
    int32_t GetDebris() const { return debris_; } // percent
    int32_t GetRepairs() const { return repairs_; }

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
};

CPuzzleFishing& GetPuzzleFishing();
