// What the game core asks of the layers above it, recorded: the trophies' progress, the queued
// tips, the puzzles' completion and the message boxes; and the saved game's table with the
// game core's own parts and plain byte keepers for the blocks of the managers above it.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "game/core_parts.h"
#include "game/core_services.h"
#include "game/save_payload.h"

class FakeProgression final : public CProgressionServices {
public:
    void AddAchievementProgress(int32_t id, int32_t amount) override { progress[id] += amount; }
    int32_t QueueTip(int32_t tipId, int32_t, bool) override {
        ++queuedTips[tipId];
        return 0;
    }
    void SkipTutorialTips(bool all) override { skippedTips = all ? 1 : 0; }
    bool IsPuzzleComplete(int32_t id) override { return complete.count(id) != 0; }

    std::map<int32_t, long long> progress;
    std::map<int32_t, int> queuedTips;
    int skippedTips = -1; // -1 never, 0 the tutorial's tips, 1 all
    std::set<int32_t> complete;
};

class FakeDialogs final : public CDialogServices {
public:
    int32_t RunMessageBox(int32_t textId, int32_t, int32_t, mwkScene*, bool) override {
        ++shown;
        lastText = textId;
        return answer;
    }
    int32_t answer = 0;
    int shown = 0;
    int32_t lastText = 0;
};

// A manager's block kept as plain bytes, so a load then a save gives the same bytes.
template <int32_t Offset, int32_t Size> struct RawBlock {
    static inline uint8_t bytes[Size];
    static bool Load(const uint8_t* block) {
        std::memcpy(bytes, block, Size);
        return true;
    }
    static bool Save(uint8_t* block) {
        std::memcpy(block, bytes, Size);
        return true;
    }
    static void Reset() { std::memset(bytes, 0, Size); }
    static SavedGamePart Part(const char* name) {
        return {name, Offset, Size, nullptr, Load, Save, Reset};
    }
};

// The game core's parts as the program has them, the others as byte keepers.
inline void AssembleTestSavedGame() {
    using namespace payload;
    GetSavedGameTable().Assemble({
        RawBlock<kAchievements, kAchievementsSize>::Part("trophies"),
        RawBlock<kCollectibles, kCollectiblesSize>::Part("collectibles"),
        FoodPart(),
        StatisticsPart(),
        GameClockPart(),
        RawBlock<kPuzzles, kPuzzlesSize>::Part("puzzles"),
        TechLevelsPart(),
        TechPointsPart(),
        RawBlock<kTips, kTipsSize>::Part("tips"),
        RawBlock<kVillagers, kVillagersSize>::Part("villagers"),
        RawBlock<kMemorials, kMemorialsSize>::Part("memorials"),
    });
}
