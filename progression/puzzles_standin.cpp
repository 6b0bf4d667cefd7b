// Stand-in until the puzzles are built: the block is kept as raw bytes, so a load then a save
// gives the same bytes, and no puzzle is ever complete.
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "progression/puzzles.h"

namespace {
constexpr int kBlockSize = 4096;
// The size word the puzzles write: their progress entries and every puzzle's own bytes.
constexpr int32_t kPuzzleSaveSize = 592;
uint8_t gBlock[kBlockSize];
} // namespace

void LoadPuzzleGraphics() {}
void ReleasePuzzleGraphics() {}
void DrawPuzzle(int) {}

void ResetAllPuzzles() {
    std::memset(gBlock, 0, sizeof(gBlock));
    mwkPutI32(gBlock, kPuzzleSaveSize);
}
bool LoadPuzzles(const uint8_t* block) {
    if (!CheckPuzzles(block)) return false;
    std::memcpy(gBlock, block, kBlockSize);
    return true;
}
bool SavePuzzles(uint8_t* block, int size) {
    if (size < 0) return false;
    std::memcpy(block, gBlock, size < kBlockSize ? static_cast<size_t>(size) : kBlockSize);
    return true;
}
bool CheckPuzzles(const uint8_t* block) {
    return mwkGetI32(block) == kPuzzleSaveSize;
}
bool IsPuzzleComplete(int) {
    return false;
}
