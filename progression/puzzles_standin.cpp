// Stand-in until the puzzles are built.
#include "progression/puzzles.h"

#include "game/standin_trace.h"

void LoadPuzzleGraphics() {
    StandInTrace("LoadPuzzleGraphics");
}
void ReleasePuzzleGraphics() {
    StandInTrace("ReleasePuzzleGraphics");
}
void DrawPuzzle(int) {}

// The puzzles' block is kept as raw bytes, so a load then a save gives the same bytes.
#include <cstring>

namespace {
constexpr int kBlockSize = 4096;
constexpr int kPuzzleCount = 26;
uint8_t gBlock[kBlockSize];
bool gComplete[kPuzzleCount];
} // namespace

void ResetAllPuzzles() {
    std::memset(gBlock, 0, sizeof(gBlock));
    std::memset(gComplete, 0, sizeof(gComplete));
}
bool LoadPuzzles(const uint8_t* block) {
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SavePuzzles(uint8_t* block, int size) {
    if (size < 0) return false;
    std::memcpy(block, gBlock, size < kBlockSize ? static_cast<size_t>(size) : kBlockSize);
    return true;
}
bool IsPuzzleComplete(int puzzleId) {
    return puzzleId >= 0 && puzzleId < kPuzzleCount && gComplete[puzzleId];
}
void StandInSetPuzzleComplete(int puzzleId, bool complete) {
    if (puzzleId >= 0 && puzzleId < kPuzzleCount) gComplete[puzzleId] = complete;
}
