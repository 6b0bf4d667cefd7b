// The tutorial tips.
#pragma once

#include <cstdint>

void ResetTips();
bool LoadTips(const uint8_t* block); // 2980 bytes
bool SaveTips(uint8_t* block);
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckTips(const uint8_t* /*block*/) {
    return true;
}
int QueueTip(int tipId, int ownerSceneId, bool force);
void SkipTutorialTips(bool all);
// Stand-in only: how often a tip was queued, and the last SkipTutorialTips call (-1 none,
// 0 the tutorial's tips, 1 all), since the last reset.
int StandInQueuedTipCount(int tipId);
int StandInSkippedTips();
