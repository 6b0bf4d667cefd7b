// The puzzle framework.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

// Places the puzzles share: the fire pit and the fruit wells' holes.
constexpr mwkPoint kFirePuzzlePoint(1069, 1016);
constexpr mwkPoint kPuzzlePoint(350, 1853);

void LoadPuzzleGraphics();
void ReleasePuzzleGraphics();

// The draw queue's entry of kind 6: the low 16 bits of the word select the puzzle, which gets
// the whole word.
void DrawPuzzle(int word);

// The puzzles' saved block (4096 bytes) and completion.
void ResetAllPuzzles();
bool LoadPuzzles(const uint8_t* block); // 4096 bytes
bool SavePuzzles(uint8_t* block, int size);
// The load's test without taking anything: the block's size word must be the puzzles' save size.
bool CheckPuzzles(const uint8_t* block);
bool IsPuzzleComplete(int puzzleId);
