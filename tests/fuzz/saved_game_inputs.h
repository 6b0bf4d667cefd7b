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

inline GameSavePayload ValidGameTemplate() {
    GameSavePayload p;
    mwkPutI32(p.food, 60);
    mwkPutI32(p.techPoints, 99);
    for (int b = 0; b < 6; ++b)
        mwkPutI32(p.techLevels + 4 * b, 1);
    mwkPutI32(p.gameClock, 6);
    mwkPutI32(p.gameClock + 4, 6);
    mwkPutI32(p.puzzles, 592);       // the puzzles' size word
    mwkPutI32(p.tips + 93 * 32, -1); // no current instruction
    p.version = 1001;
    p.difficulty = 1;
    p.berries = 1000;
    p.soundVolume = p.musicVolume = 0.5f;
    p.voiceVolume = 1.0f;
    p.timeScale = 6;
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
