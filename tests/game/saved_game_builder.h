// Saved games for the tests, written through the layouts that save them: the file's header, the
// record's own fields, and the game core's blocks from their records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/mwk_save_header_layout.h"
#include "engine/mwk_saved_file.h"
#include "game/core_block_layouts.h"
#include "game/game_clock.h"
#include "game/save_payload.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"

namespace savetest {

// Writes r through its layout at the start of a block: the whole block, or the head of it.
template <class Layout, class R, size_t N>
void PutRecord(const Layout& layout, const R& r, uint8_t (&block)[N]) {
    static_assert(Layout::kSize <= static_cast<int>(N));
    layout.Encode(r, block);
}

// The header, then size bytes of payload.
inline std::string FileBytes(const uint8_t* payload, int32_t size, uint32_t origin,
                             const char* tag = "mwkg") {
    mwkSaveHeader header;
    for (int i = 0; i < 4; ++i)
        header.tag[i] = tag[i];
    header.origin = origin;
    header.size = size;
    std::string out(kSaveHeaderSize, '\0');
    kSaveHeaderLayout.Encode(header, reinterpret_cast<uint8_t*>(out.data()));
    out.append(reinterpret_cast<const char*>(payload), static_cast<size_t>(size));
    return out;
}

// The record's own fields as a load takes them; the blocks left empty.
inline GameSavePayload AcceptedFields() {
    GameSavePayload p;
    p.version = 1001;
    p.difficulty = 1;
    p.berries = 1000;
    p.soundVolume = p.musicVolume = 0.5f;
    p.voiceVolume = 1.0f;
    p.timeScale = 6;
    return p;
}

// The game core's blocks as their records, a fresh tribe's unless changed.
struct CoreRecords {
    CFood food;
    CTechPoints techPoints;
    CStatistics statistics;
    CGameClock clock;
    CTechLevels levels;
};

inline void PutCoreBlocks(GameSavePayload& p, const CoreRecords& core) {
    PutRecord(kFoodLayout, core.food, p.food);
    PutRecord(kTechPointsLayout, core.techPoints, p.techPoints);
    PutRecord(kStatisticsLayout, core.statistics, p.statistics);
    PutRecord(kGameClockLayout, core.clock, p.gameClock);
    PutRecord(kTechLevelsLayout, core.levels, p.techLevels);
}

} // namespace savetest
