#include "game/statistics.h"

#include <cstring>

#include "game/core_block_layouts.h"

namespace {
CStatistics gStatistics;
} // namespace

void CStatistics::Clear() {
    game_starttime = techpoints_earned = babies_made = food_gathered = people_cured = 0;
    crabs_found = peak_population = deaths = oldest_villager = number_events = 0;
    twins_birthed = triplets_birthed = 0;
    std::memset(unused, 0, sizeof(unused));
    std::memset(uploadArea, 0, sizeof(uploadArea));
    techpoints_earned = 99;
}

bool CStatistics::Load(const uint8_t* block) {
    kStatisticsLayout.Decode(block, *this);
    return true;
}

bool CStatistics::Save(uint8_t* block) const {
    kStatisticsLayout.Encode(*this, block);
    return true;
}

CStatistics& GetStatistics() {
    return gStatistics;
}
void ClearStatistics() {
    gStatistics.Clear();
}
bool LoadStatistics(const uint8_t* block) {
    return gStatistics.Load(block);
}
bool SaveStatistics(uint8_t* block) {
    return gStatistics.Save(block);
}
void AddTechPointsEarned(int32_t n) {
    gStatistics.AddTechPointsEarned(n);
}
void SetPeakPopulation(int32_t n) {
    gStatistics.SetPeakPopulation(n);
}
