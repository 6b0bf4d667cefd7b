// The tutorial and game tips: a tip is the text of the same id, so the tips are named by the
// text enumerators (eTTipInstruct1, eTipFoodOk, ...); here only their ranges.
#pragma once

#include <cstdint>

#include "ids/text_ids.h"

using TipId = int32_t;

enum TipRange : int32_t {
    eFirstTip = 682, // the first record has no text
    eLastTip = 774,
    eTipCount = eLastTip - eFirstTip + 1,
    eFirstInstructionTip = eTTipInstruct1, // odd ids up to eTTipInstruct39, each answered by id + 1
    eLastInstructionTip = eTTipInstruct39,
    eFirstStandAloneTip = eTTipStandAloneWelcome,
    eLastStandAloneTip = eTTipStandAloneCuttingToolWait,
    eFirstGeneralTip = eTipFirstTrainee,
    eLastGeneralTip = eTipYouLose,
    eFirstCompletionTip = eTipPuzzlePotionsMade,
    eLastCompletionTip = eTipPuzzleAllCollectionsComplete,
};

static_assert(eLastCompletionTip == eLastTip && eFirstInstructionTip == eFirstTip + 1);
