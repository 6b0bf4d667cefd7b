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
class mwkScene;
// A tip pop-up is up.
bool IsTipShowing();
// Shows a tip queued for the owner (else for the current scene) modally over the parent; its
// id, or -1 when none was shown.
int ShowQueuedTips(int ownerSceneId, mwkScene* parent);
// The tutorial instruction now in force, or -1.
int GetCurrentInstructionTip();
// Queues the current instruction again for the island.
void ReplayTutorialInstruction();
