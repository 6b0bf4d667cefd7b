#include "game/statistics.h"

#include <cstring>

#include "engine/mwk_dump.h"
#include "engine/mwk_saved_file.h"

namespace {
CStatistics gStatistics;
constexpr int kFieldCount = 12;
} // namespace

bool CStatistics::Load(const uint8_t* block) {
    int32_t* fields[kFieldCount] = {
        &game_starttime,  &techpoints_earned, &babies_made,     &food_gathered,
        &people_cured,    &crabs_found,       &peak_population, &deaths,
        &oldest_villager, &number_events,     &twins_birthed,   &triplets_birthed};
    for (int i = 0; i < kFieldCount; ++i)
        *fields[i] = mwkGetI32(block + 4 * i);
    std::memcpy(unused, block + 4 * kFieldCount, sizeof(unused));
    return true;
}

bool CStatistics::Save(uint8_t* block) const {
    const int32_t fields[kFieldCount] = {
        game_starttime,  techpoints_earned, babies_made,     food_gathered,
        people_cured,    crabs_found,       peak_population, deaths,
        oldest_villager, number_events,     twins_birthed,   triplets_birthed};
    for (int i = 0; i < kFieldCount; ++i)
        mwkPutI32(block + 4 * i, fields[i]);
    std::memcpy(block + 4 * kFieldCount, unused, sizeof(unused));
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

static_assert(4 * kFieldCount + sizeof(CStatistics::unused) == kStatisticsSize);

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
