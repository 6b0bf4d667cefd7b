#include "game/statistics.h"

#include <cstring>

#include "engine/mwk_dump.h"
#include "engine/mwk_saved_file.h"
#include "game/core_block_layouts.h"

namespace {
CStatistics gStatistics;
} // namespace

bool CStatistics::Load(const uint8_t* block) {
    kStatisticsLayout.Decode(block, *this);
    return true;
}

bool CStatistics::Save(uint8_t* block) const {
    kStatisticsLayout.Encode(*this, block);
    return true;
}

std::string CStatistics::Dump() const {
    mwkDump d;
    d.Field("game_starttime", game_starttime).Field("techpoints_earned", techpoints_earned);
    d.Field("babies_made", babies_made).Field("food_gathered", food_gathered);
    d.Field("people_cured", people_cured).Field("crabs_found", crabs_found);
    d.Field("peak_population", peak_population).Field("deaths", deaths);
    d.Field("oldest_villager", oldest_villager).Field("number_events", number_events);
    d.Field("twins_birthed", twins_birthed).Field("triplets_birthed", triplets_birthed);
    d.Field("unused", unused).Field("uploadArea", uploadArea);
    return d.Text();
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
