/*
 * Runs a saved game's check, load, save and reset through callbacks, without knowing any manager.
 * Each walk goes over parts_ in table order, and BlockOf turns a row's file offset into a pointer
 * into the payload. CheckAll hands out read-only blocks, so running it before LoadAll can refuse a
 * game while no part has taken its block. The shared table starts empty: until Assemble has run, a
 * check or load succeeds without doing anything.
 */
#include "game/saved_game_table.h"

#include <cassert>
#include <cstddef>
#include <utility>

#include "game/save_payload.h"

namespace {

// The payload's byte blocks lie in memory where they lie in the file, so a block is found by
// its file offset.
static_assert(offsetof(GameSavePayload, achievements) == payload::kAchievements);
static_assert(offsetof(GameSavePayload, collectibles) == payload::kCollectibles);
static_assert(offsetof(GameSavePayload, food) == payload::kFood);
static_assert(offsetof(GameSavePayload, statistics) == payload::kStatistics);
static_assert(offsetof(GameSavePayload, gameClock) == payload::kGameClock);
static_assert(offsetof(GameSavePayload, memorials) == payload::kMemorials);
static_assert(offsetof(GameSavePayload, techLevels) == payload::kTechLevels);
static_assert(offsetof(GameSavePayload, techPoints) == payload::kTechPoints);
static_assert(offsetof(GameSavePayload, tips) == payload::kTips);
static_assert(offsetof(GameSavePayload, villagers) == payload::kVillagers);
static_assert(offsetof(GameSavePayload, puzzles) == payload::kPuzzles);
static_assert(offsetof(GameSavePayload, tribeName) == payload::kTribeName);

// The offset counts bytes, hence the cast before adding; null stands for a row without a block.
const uint8_t* BlockOf(const GameSavePayload& p, const SavedGamePart& part) {
    return part.offset == kNoBlock ? nullptr : reinterpret_cast<const uint8_t*>(&p) + part.offset;
}
uint8_t* BlockOf(GameSavePayload& p, const SavedGamePart& part) {
    return part.offset == kNoBlock ? nullptr : reinterpret_cast<uint8_t*>(&p) + part.offset;
}

// The result is false in each case, so a walk can name the part and stop in one statement.
bool Refused(const SavedGamePart& part, const char** refusedBy) {
    if (refusedBy) *refusedBy = part.name;
    return false;
}

} // namespace

void CSavedGameTable::Assemble(std::vector<SavedGamePart> parts) {
    // With NDEBUG the assert vanishes and part goes unused. A block may end exactly at kTribeName,
    // where the record's own fields begin.
    for ([[maybe_unused]] const SavedGamePart& part : parts)
        assert(part.offset == kNoBlock || (part.offset >= payload::kAchievements && part.size > 0 &&
                                           part.offset + part.size <= payload::kTribeName));
    parts_ = std::move(parts);
}

bool CSavedGameTable::CheckAll(const GameSavePayload& payload, const char** refusedBy) const {
    for (const SavedGamePart& part : parts_)
        if (part.check && part.offset != kNoBlock && !part.check(BlockOf(payload, part)))
            return Refused(part, refusedBy);
    return true;
}

bool CSavedGameTable::LoadAll(const GameSavePayload& payload, const char** refusedBy) const {
    // A row without a block still runs here, unlike in CheckAll and SaveAll, which skip it.
    for (const SavedGamePart& part : parts_)
        if (part.load && !part.load(BlockOf(payload, part))) return Refused(part, refusedBy);
    return true;
}

void CSavedGameTable::SaveAll(GameSavePayload& payload) const {
    for (const SavedGamePart& part : parts_)
        if (part.save && part.offset != kNoBlock) part.save(BlockOf(payload, part));
}

void CSavedGameTable::ResetAll() const {
    for (const SavedGamePart& part : parts_)
        if (part.reset) part.reset();
}

CSavedGameTable& GetSavedGameTable() {
    static CSavedGameTable table;
    return table;
}
