// The stream (puzzle 1) and the pond it feeds. Debris blocks it at the start; villagers clear
// it unit by unit, the tribe upkeep brings debris back, and once cleared a villager adept at
// building and research sets the keystone.
#pragma once

#include <cstdint>

#include "game/image_bank.h"
#include "progression/puzzles.h"

class mwkFrameStrip;
class mwkImage;

constexpr int32_t kStreamSaveSize = 8;

// What a tribe's game changes of the stream.
struct StreamTribeState {
    int32_t state_ = 0;
    int32_t blockage_ = 100;
    // What the ambience was last rebuilt from by the stream: -1 never.
    int32_t ambienceKey_ = -1;
};

class CPuzzleStream : public CPuzzle, private StreamTribeState {
public:
    CPuzzleStream();

    void Reset() override;
    void LoadGraphics() override;
    void ReleaseGraphics() override;
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kStreamSaveSize; }
    std::string Dump() const override;
    bool Check(const uint8_t* data) const override;
    void QueueDraws() override;
    void DrawEntry(int32_t word) override;
    void OnComplete() override;

    // Blockage += n, held in 0..100; the island's ambience follows a change of the pond's
    // water class. The tribe upkeep adds 2 for every game minute.
    void ChangeBlockage(int32_t n);
    int32_t GetBlockage() const { return blockage_; } // percent
    int32_t GetState() const { return state_; }       // 0 blocked, 1 cleared once
    bool IsRestored() const;                          // the stream runs again
    // A villager's work on the stream: 0 clearing debris, 1 setting the keystone.
    void Work(int32_t kind);
    void SetState(int32_t state) { state_ = state; }
    void SetBlockage(int32_t blockage) { blockage_ = blockage; }
    // 0 no water, 1 little, 2 enough.
    int32_t GetWaterClass() const;

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
    void RebuildAmbience();

    CHeldImage images_[8];
    CHeldSheet bush_;
    CHeldSheet tree_[6];
    CHeldSheet newBranch_;
    CHeldSheet holeClosed_;
    CHeldSheet suds_;
    CHeldImage sections_[12];
};

CPuzzleStream& GetPuzzleStream();
// 0 no water (stream inactive or 96 % or more blocked), 1 little (76..95 %), 2 enough.
int32_t GetPondWaterClass();
