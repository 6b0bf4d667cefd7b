// The stream (puzzle 1) and the pond it feeds: what the villagers and the island ask of them.
#pragma once

#include <cstdint>

class CPuzzleStream {
public:
    // Blockage += n, held in 0..100; the island's ambience follows a change of the pond's
    // water class. The tribe upkeep adds 2 for every game minute.
    void ChangeBlockage(int32_t n);
    int32_t GetBlockage() const; // percent
    bool IsRestored() const;     // the stream runs again
    // A villager's work on the stream: 0 clearing debris, 1 setting the keystone.
    void Work(int32_t kind);
};

CPuzzleStream& GetPuzzleStream();
// 0 no water (stream inactive or 96 % or more blocked), 1 little (76..95 %), 2 enough.
int32_t GetPondWaterClass();
