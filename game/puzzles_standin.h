// Stand-in for the puzzles' saved block and completion until the progression issue builds them
// (progression/puzzles.h takes these names then): keeps the block as raw bytes so a load then a
// save gives the same bytes. Delete this file then.
#pragma once

#include <cstdint>

void ResetAllPuzzles();
bool LoadPuzzles(const uint8_t* block); // 4096 bytes
bool SavePuzzles(uint8_t* block, int size);
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckPuzzles(const uint8_t* /*block*/) {
    return true;
}
bool IsPuzzleComplete(int puzzleId);
// Stand-in only: marks a puzzle complete until the next reset.
void StandInSetPuzzleComplete(int puzzleId, bool complete);
