// The saved game's parts in one ordered table. A row is a manager with its block of the payload
// (offset and size) and its check, load, save and reset; a row without a block is a manager
// that only a new game resets, or a step that only a load runs. The check of a saved game, its
// load, its save and a new game all walk the rows in table order, each taking the operations it
// needs; a missing operation is skipped (a missing check accepts every block).
//
// The program assembles the table once at start-up in the game's order. A manager whose reset
// comes at another point of a new game than its load does in a load has its reset in a row of
// its own at that point.
#pragma once

#include <cstdint>
#include <vector>

struct GameSavePayload;

constexpr int32_t kNoBlock = -1;

struct SavedGamePart {
    const char* name = "";
    int32_t offset = kNoBlock; // in the payload
    int32_t size = 0;
    bool (*check)(const uint8_t* block) = nullptr; // the load's test, taking nothing
    bool (*load)(const uint8_t* block) = nullptr;  // block is null for a row without one
    bool (*save)(uint8_t* block) = nullptr;
    void (*reset)() = nullptr;
};

class CSavedGameTable {
public:
    // Replaces the rows. Every block must lie within the managers' area of the payload
    // (after the reserved entries, before the record's own fields).
    void Assemble(std::vector<SavedGamePart> parts);
    const std::vector<SavedGamePart>& GetParts() const { return parts_; }

    // Every block's check, stopping at the first that refuses; refusedBy (when given) gets
    // that part's name.
    bool CheckAll(const GameSavePayload& payload, const char** refusedBy = nullptr) const;
    // Every load in order; false at the first that refuses (the earlier ones have taken
    // their blocks), naming it in refusedBy.
    bool LoadAll(const GameSavePayload& payload, const char** refusedBy = nullptr) const;
    void SaveAll(GameSavePayload& payload) const;
    void ResetAll() const;

private:
    std::vector<SavedGamePart> parts_;
};

CSavedGameTable& GetSavedGameTable();
