// The tutorial tips.
#pragma once

#include <cstdint>

void ResetTips();
bool LoadTips(const uint8_t* block); // 2980 bytes
bool SaveTips(uint8_t* block);
// The load's test without taking anything: every record's shown and arrow-in-world bytes are 0
// or 1, and the current instruction is -1 or a tip of 682..774.
bool CheckTips(const uint8_t* block);
int QueueTip(int tipId, int ownerSceneId, bool force);
// A tip's shown flag (ids 682..774; any other answers no and marks nothing).
bool IsTipShown(int tipId);
void MarkTipShown(int tipId);
void SkipTutorialTips(bool all);
