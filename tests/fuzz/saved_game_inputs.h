// The saved-game fuzz targets' inputs: a whole file (header and payload), or a patch laid over a
// valid game (4 bytes of offset, then the bytes to write there), so that the field checks get
// reached. A patched game keeps the clock origin of kPatchedOrigin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"
#include "progression/puzzles_layout.h"
#include "progression/tips_layout.h"
#include "tests/game/saved_game_builder.h"

// A fresh tribe's core blocks, the puzzles' head with its size word and no current instruction.
inline GameSavePayload ValidGameTemplate() {
    GameSavePayload p = savetest::AcceptedFields();
    savetest::PutCoreBlocks(p, {});
    PuzzleBlockHead puzzles;
    puzzles.size = kPuzzleObjectsOffset - 4 + kPuzzleObjectsSize;
    savetest::PutRecord(kPuzzleBlockHeadLayout, puzzles, p.puzzles);
    savetest::PutRecord(kTipsLayout, TipsRecord{}, p.tips);
    return p;
}

constexpr uint32_t kPatchedOrigin = 1700000000;

// Calls examine (payload of kGameSavePayloadSize bytes, clock origin) with each saved game the
// input stands for.
template <typename Examine>
void ForEachSavedGame(const uint8_t* data, size_t size, Examine examine) {
    mwkSaveHeader header;
    if (ParseSavedFile(data, size, kGameSavePayloadSize, &header))
        examine(data + kSaveHeaderSize, header.origin);
    if (size < 4) return;
    static const GameSavePayload kTemplate = ValidGameTemplate();
    std::vector<uint8_t> bytes(kGameSavePayloadSize);
    EncodePayload(kTemplate, bytes.data());
    size_t offset = mwkGetU32(data) % kGameSavePayloadSize;
    size_t n = size - 4;
    if (n > kGameSavePayloadSize - offset) n = kGameSavePayloadSize - offset;
    std::memcpy(bytes.data() + offset, data + 4, n);
    examine(bytes.data(), kPatchedOrigin);
}
