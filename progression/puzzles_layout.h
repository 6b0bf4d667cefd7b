// The head of the puzzles' saved block, described once: the size word and the 26 progress
// entries (212 bytes). The objects' own bytes follow it, each object's as its class describes.
#pragma once

#include <cstdint>

#include "engine/mwk_record_layout.h"
#include "progression/puzzles.h"

constexpr int32_t kPuzzleProgressRecordSize = 8;

struct PuzzleBlockHead {
    int32_t size = 0; // the bytes after the size word
    PuzzleProgress progress[ePuzzleCount];
};

inline constexpr auto kPuzzleProgressLayout = [] {
    using P = PuzzleProgress;
    return mwk_record::MakeLayout<P, kPuzzleProgressRecordSize>(MWK_FIELD(P, 0, progress),
                                                                MWK_FIELD(P, 4, completionTime));
}();
MWK_CHECK_LAYOUT(kPuzzleProgressLayout);

inline constexpr auto kPuzzleBlockHeadLayout = [] {
    using H = PuzzleBlockHead;
    return mwk_record::MakeLayout<H, kPuzzleObjectsOffset>(
        MWK_FIELD(H, 0, size), MWK_ROWS(H, 4, progress, kPuzzleProgressLayout));
}();
MWK_CHECK_LAYOUT(kPuzzleBlockHeadLayout);
static_assert(kPuzzleObjectsOffset - 4 + kPuzzleObjectsSize == 592);
