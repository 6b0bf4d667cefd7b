// Saved games from outside: the container check, the payload decode and every block check of the
// program's table, then the scratch loads of the counters and the clock, and every checked
// block's own load. Inputs are whole files, or patches laid over a
// valid game (4 bytes of offset, then the bytes to write there) so the field checks get reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/game_wiring.h"
#include "engine/mwk_saved_file.h"
#include "game/game_clock.h"
#include "game/save_payload.h"
#include "game/saved_game_table.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"

namespace {

GameSavePayload ValidTemplate() {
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

void Examine(const uint8_t* bytes) {
    GameSavePayload p;
    DecodePayload(bytes, p);
    if (!CheckSavedGame(p)) return;
    if (!CheckPayloadFields(p)) std::abort();
    std::vector<uint8_t> again(kGameSavePayloadSize);
    EncodePayload(p, again.data());
    if (std::memcmp(again.data(), bytes, kGameSavePayloadSize) != 0) std::abort();

    CFood food;
    CTechPoints points;
    CTechLevels levels;
    CGameClock clock;
    CStatistics statistics;
    if (!food.Load(p.food) || !points.Load(p.techPoints) || !levels.Load(p.techLevels) ||
        !clock.Load(p.gameClock) || !statistics.Load(p.statistics))
        std::abort(); // accepted by the check, so every load must take it
    if (food.food < 0 || points.points < 0) std::abort();
    for (int b = 0; b < kTechBranchCount; ++b)
        if (levels.GetLevel(b) < 1 || levels.GetLevel(b) > 3) std::abort();
    (void)clock.GetGameTime();
    (void)clock.GetStoppedSeconds();

    // Every block a check accepted must be taken by its own load.
    for (const SavedGamePart& part : GetSavedGameTable().GetParts())
        if (part.check && part.load &&
            !part.load(reinterpret_cast<const uint8_t*>(&p) + part.offset))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WireGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mwkSaveHeader header;
    if (ParseSavedFile(data, size, kGameSavePayloadSize, &header)) Examine(data + kSaveHeaderSize);

    if (size >= 4) {
        static const GameSavePayload kTemplate = ValidTemplate();
        std::vector<uint8_t> bytes(kGameSavePayloadSize);
        EncodePayload(kTemplate, bytes.data());
        size_t offset = mwkGetU32(data) % kGameSavePayloadSize;
        size_t n = size - 4;
        if (n > kGameSavePayloadSize - offset) n = kGameSavePayloadSize - offset;
        std::memcpy(bytes.data() + offset, data + 4, n);
        Examine(bytes.data());
    }
    return 0;
}
