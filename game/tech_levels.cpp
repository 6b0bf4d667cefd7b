/*
 * Keeps one level per branch and tells listeners about each step up. Raise is the one path that
 * notifies, and Load goes through it, so listeners catch up with a loaded game step by step; Reset
 * is silent. Listeners are borrowed pointers and must be removed before they are destroyed.
 */
#include "game/tech_levels.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_saved_file.h"
#include "game/core_block_layouts.h"

namespace {

CTechLevels gTechLevels;

// The row is the branch, the column its current level minus 1: branch 0 costs 8000 at level 1 and
// 70000 at level 2.
constexpr int kCost[kTechBranchCount][2] = {
    {8000, 70000}, {5000, 50000}, {4000, 35000}, {5000, 65000}, {3000, 40000}, {3000, 60000},
};

bool IsBranch(int branch) {
    return branch >= 0 && branch < kTechBranchCount;
}

} // namespace

int CTechLevels::GetLevel(int branch) const {
    return IsBranch(branch) ? levels[branch] : 1;
}

void CTechLevels::Raise(int branch) {
    if (!IsBranch(branch) || levels[branch] >= 3) return;
    // Stored before the calls, so a listener that asks GetLevel sees the new level.
    ++levels[branch];
    for (int i = 0; i < listenerCount_; ++i)
        listeners_[i]->OnTechLevelRaised(branch, levels[branch]);
}

int CTechLevels::GetCost(int branch) const {
    if (!IsBranch(branch)) return 0;
    int level = levels[branch];
    return level >= 1 && level <= 2 ? kCost[branch][level - 1] : 0;
}

void CTechLevels::AddListener(CTechLevelListener* listener) {
    if (listener && listenerCount_ < kMaxListeners) listeners_[listenerCount_++] = listener;
}

void CTechLevels::RemoveListener(CTechLevelListener* listener) {
    for (int i = 0; i < listenerCount_; ++i) {
        if (listeners_[i] != listener) continue;
        // The later listeners move down, which keeps the call order.
        for (int j = i + 1; j < listenerCount_; ++j)
            listeners_[j - 1] = listeners_[j];
        listeners_[--listenerCount_] = nullptr;
        return;
    }
}

void CTechLevels::Reset() {
    for (int32_t& level : levels)
        level = 1;
}

bool CTechLevels::Check(const uint8_t* block) {
    return kTechLevelsLayout.CheckBytes(block);
}

bool CTechLevels::Load(const uint8_t* block) {
    // Decoded into a scratch object, so a block that fails the check leaves the levels as they
    // were.
    CTechLevels saved;
    if (!kTechLevelsLayout.DecodeChecked(block, saved)) return false;
    for (int b = 0; b < kTechBranchCount; ++b) {
        // A level left over from another tribe never survives the load.
        if (levels[b] > saved.levels[b]) levels[b] = 1;
        // From 3 to a saved 2, the level drops to 1 and one Raise reports 2; equal levels report
        // nothing. The loop needs saved levels of at most 3, where Raise stops.
        while (levels[b] < saved.levels[b])
            Raise(b);
    }
    return true;
}

bool CTechLevels::Save(uint8_t* block) const {
    kTechLevelsLayout.Encode(*this, block);
    return true;
}

CTechLevels& GetTechLevels() {
    return gTechLevels;
}
int GetTechLevel(int branch) {
    return gTechLevels.GetLevel(branch);
}
void RaiseTechLevel(int branch) {
    gTechLevels.Raise(branch);
}
int GetTechLevelCost(int branch) {
    return gTechLevels.GetCost(branch);
}
void AddTechLevelListener(CTechLevelListener* listener) {
    gTechLevels.AddListener(listener);
}
void ResetTechLevels() {
    gTechLevels.Reset();
}
bool LoadTechLevels(const uint8_t* block) {
    return gTechLevels.Load(block);
}
bool SaveTechLevels(uint8_t* block) {
    return gTechLevels.Save(block);
}

std::string CTechLevels::Dump() const {
    return mwkDump().Field("levels", levels).Text();
}
