// A tip's saved record (32 bytes) and the tips' block (2980: the 93 records and the current
// instruction), described once.
#pragma once

#include <cstdint>

#include "engine/mwk_record_layout.h"
#include "ids/tip_ids.h"

constexpr int32_t kTipRecordSize = 32;
constexpr int32_t kTipsBlockSize = 2980;

// One record as kept in the program.
struct TipRecord {
    uint8_t shown = 0;
    int32_t options = 0; // bit 0: clear the selection first
    int32_t arrowKind = 0;
    int32_t arrowX = 0;
    int32_t arrowY = 0;
    uint8_t arrowInWorld = 0;
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    // The padding bytes are kept so that a load then a save gives the same bytes.
    uint8_t padding1[3] = {};
    uint8_t padding2[3] = {};
};

// The shown and in-world bytes are flags: a load refuses any other value.
inline constexpr auto kTipRecordLayout = [] {
    using T = TipRecord;
    constexpr mwk_record::Range<uint8_t> flag{0, 1};
    return mwk_record::MakeLayout<T, kTipRecordSize>(
        MWK_FIELD(T, 0, shown, flag), MWK_FIELD(T, 1, padding1), MWK_FIELD(T, 4, options),
        MWK_FIELD(T, 8, arrowKind), MWK_FIELD(T, 12, arrowX), MWK_FIELD(T, 16, arrowY),
        MWK_FIELD(T, 20, arrowInWorld, flag), MWK_FIELD(T, 21, padding2), MWK_FIELD(T, 24, cameraX),
        MWK_FIELD(T, 28, cameraY));
}();
MWK_CHECK_LAYOUT(kTipRecordLayout);

// The tips as saved.
struct TipsRecord {
    TipRecord records[eTipCount];
    int32_t currentInstruction = -1; // a tip id, or -1 for none
};

namespace tips_rules {

struct TipOrNone {
    static constexpr bool HoldsOne(int32_t tip) {
        return tip == -1 || (tip >= eFirstTip && tip <= eLastTip);
    }
    static constexpr void BringOne(int32_t&) {}
};

} // namespace tips_rules

inline constexpr auto kTipsLayout = [] {
    using T = TipsRecord;
    return mwk_record::MakeLayout<T, kTipsBlockSize>(
        MWK_ROWS(T, 0, records, kTipRecordLayout),
        MWK_FIELD(T, eTipCount * kTipRecordSize, currentInstruction, tips_rules::TipOrNone{}));
}();
MWK_CHECK_LAYOUT(kTipsLayout);
