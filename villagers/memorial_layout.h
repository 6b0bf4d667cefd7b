// The memorial's saved record (92 bytes), described once: where each field sits, what a load
// refuses and what it repairs.
#pragma once

#include <cstddef>

#include "engine/mwk_record_layout.h"
#include "villagers/memorials.h"
#include "villagers/villager_traits.h"

namespace memorial_rules {

// A name ends within the bytes a load checks.
struct MemorialName {
    static bool HoldsOne(const char (&v)[kMemorialNameSize]) {
        return CMemorialList::IsValidMemorialName(reinterpret_cast<const uint8_t*>(v),
                                                  kMemorialNameChecked);
    }
    static void BringOne(char (&)[kMemorialNameSize]) {}
};

// The readers take the eulogy as a string, whatever the bytes before its last say.
struct EndsInZero {
    template <size_t N> static bool HoldsOne(const char (&)[N]) { return true; }
    template <size_t N> static void BringOne(char (&v)[N]) { v[N - 1] = 0; }
};

} // namespace memorial_rules

// The rules refuse a record, but its looks, which become sheet rows, are brought into range.
inline constexpr auto kMemorialRecordLayout = [] {
    using mwk_record::Range;
    using M = MemorialRecord;
    constexpr mwk_record::Repaired<Range<int32_t>> look{{0, kLookCount - 1}};
    return mwk_record::MakeLayout<M, kMemorialRecordSize>(
        MWK_FIELD(M, 0, name, memorial_rules::MemorialName{}), MWK_FIELD(M, 26, padding1),
        MWK_FIELD(M, 28, ageAtDeath, mwk_record::AtLeast(0)), MWK_FIELD(M, 32, headLook, look),
        MWK_FIELD(M, 36, outfit, look), MWK_FIELD(M, 40, bestSkill, Range<int32_t>{-1, 4}),
        MWK_FIELD(M, 44, bestSkillValue), MWK_FIELD(M, 48, chief), MWK_FIELD(M, 49, allMastered),
        MWK_FIELD(M, 50, wasChild), MWK_FIELD(M, 51, male),
        MWK_FIELD(M, 52, causeOfDeath, Range<int32_t>{-1, 4}),
        MWK_FIELD(M, 56, eulogy, mwk_record::Repaired<memorial_rules::EndsInZero>{}),
        MWK_FIELD(M, 89, padding2));
}();
MWK_CHECK_LAYOUT(kMemorialRecordLayout);
