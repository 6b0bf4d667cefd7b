/*
 * Keeps the tribe's two counters as single shared objects and moves them to and from their saved
 * blocks. One layout per counter serves checking, loading and saving, so all three agree on the
 * format. Adjustments clamp the stored value and pass gains on to the progression services, tech
 * points also to the statistics.
 */
#include "game/tribe_counters.h"

#include <limits>

#include "game/core_block_layouts.h"
#include "game/core_services.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "ids/scene_ids.h"
#include "ids/tip_ids.h"
#include "ids/trophy_ids.h"

namespace {

CFood gFood;
CTechPoints gTechPoints;

// Counters saturate rather than wrap.
int32_t AddClamped(int32_t a, int64_t b) {
    // Summing in 64 bits keeps an overflow visible: 2147483647 + 1 is cut back to 2147483647, and
    // 5 - 8 gives 0.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < 0) return 0;
    return static_cast<int32_t>(sum);
}

} // namespace

bool CFood::Check(const uint8_t* block) {
    return kFoodLayout.CheckBytes(block);
}
bool CFood::Load(const uint8_t* block) {
    return kFoodLayout.DecodeChecked(block, *this);
}
bool CFood::Save(uint8_t* block) const {
    kFoodLayout.Encode(*this, block);
    return true;
}

bool CTechPoints::Check(const uint8_t* block) {
    return kTechPointsLayout.CheckBytes(block);
}
bool CTechPoints::Load(const uint8_t* block) {
    return kTechPointsLayout.DecodeChecked(block, *this);
}
bool CTechPoints::Save(uint8_t* block) const {
    kTechPointsLayout.Encode(*this, block);
    return true;
}

CFood& GetFood() {
    return gFood;
}
CTechPoints& GetTechPoints() {
    return gTechPoints;
}

void AdjustFood(int n) {
    int64_t gain = n;
    if (n > 0) {
        // With n = 7, level 2 gives 7 + 3 = 10 and level 3 gives 14; other levels leave 7.
        int level = GetTechLevel(eTechFoodMastery);
        if (level == 2)
            gain = static_cast<int64_t>(n) + n / 2;
        else if (level == 3)
            gain = 2 * static_cast<int64_t>(n);
        // Trophies take the boosted gain as an int, so a doubled value beyond that range is cut
        // first.
        int progress = gain > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                              : static_cast<int>(gain);
        for (int trophy = eAchievementLiteSnack; trophy <= eAchievementAllYouCanEat; ++trophy)
            GetProgressionServices().AddAchievementProgress(trophy, progress);
    }
    gFood.food = AddClamped(gFood.food, gain);
    // The test is on the store, not the change, so a loss that leaves 2001 queues the tip too.
    if (gFood.food > 2000) GetProgressionServices().QueueTip(eTipFoodOk, eSceneIsland, false);
}

void AdjustTechPoints(int n) {
    gTechPoints.points = AddClamped(gTechPoints.points, n);
    if (n <= 0) return;
    GetStatistics().AddTechPointsEarned(n);
    for (int trophy = eAchievementProgress; trophy <= eAchievementResearchDev; ++trophy)
        GetProgressionServices().AddAchievementProgress(trophy, n);
}
