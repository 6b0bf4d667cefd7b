/*
 * Holds the one statistics object and converts it to and from its saved bytes through
 * kStatisticsLayout. The free functions forward to that object, so their callers need no reference
 * to it.
 */
#include "game/statistics.h"

#include <cstring>

#include "engine/mwk_dump.h"
#include "engine/mwk_saved_file.h"
#include "game/core_block_layouts.h"

namespace {
CStatistics gStatistics;
} // namespace

// No size is passed and the result is true whatever the values, so the block must hold the whole
// record.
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
    d.Saved("saved", kStatisticsLayout, *this).Field("uploadArea", uploadArea);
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
