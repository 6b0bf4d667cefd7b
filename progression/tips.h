// The tutorial tips: which have been shown, the queue of tips waiting for the screen that is to
// show them, the tutorial's chain of instructions and their follow-ups, and the saved block.
#pragma once

#include <cstdint>
#include <string>

class mwkScene;

void ResetTips();
// As the process starts: ResetTips with an empty queue (not even the game-over tip waits).
void ResetTipsForFreshProcess();
bool LoadTips(const uint8_t* block); // 2980 bytes
bool SaveTips(uint8_t* block);
// Every record, the queue and the current instruction.
std::string DumpTips();
// The load's test without taking anything: every record's shown and arrow-in-world bytes are 0
// or 1, and the current instruction is -1 or a tip of 682..774.
bool CheckTips(const uint8_t* block);
// Queues a tip for the screen of that scene id (not forced: only while it was never shown);
// a tip already queued for that screen, or a full queue of ten, changes nothing.
int QueueTip(int tipId, int ownerSceneId, bool force);
// A tip's shown flag (ids 682..774; any other answers no and marks nothing).
bool IsTipShown(int tipId);
void MarkTipShown(int tipId);
void SkipTutorialTips(bool all);

// Shows the first tip queued for the owner (or, failing that or when the pop-up closed by
// itself, for the current screen) over the parent; its id, or -1.
int ShowQueuedTips(int ownerSceneId, mwkScene* parent);
// 0 closed with OK or not shown, 1 closed by itself, -1 while another tip shows.
int ShowTip(int tipId, mwkScene* parent);
// Whether the pop-up shows; the tips with a special action do it here.
bool RunTipAction(int tipId);
void QueueNextInstructionTip();
void ReplayTutorialInstruction();
bool IsTipShowing();
bool IsInstructionTip(int tipId);
// Some tip queued for the owner that is not an instruction.
bool HasQueuedInfoTip(int ownerSceneId);
int GetCurrentInstructionTip(); // -1 none

// A tip's arrow as the pop-up needs it.
struct TipArrow {
    int32_t kind = 0; // 0 none, 1..4 the direction
    int32_t x = 0;
    int32_t y = 0;
    bool inWorld = false;
};
TipArrow GetTipArrow(int tipId);

// What runs the pop-up, installed by the program; by default no pop-up shows (answer 0).
class CTipPopupRunner {
public:
    virtual ~CTipPopupRunner() = default;
    virtual int32_t RunTipPopup(int32_t /*tipId*/, const TipArrow& /*arrow*/,
                                mwkScene* /*parent*/) {
        return 0;
    }
};
void SetTipPopupRunner(CTipPopupRunner* runner); // null puts the default back
