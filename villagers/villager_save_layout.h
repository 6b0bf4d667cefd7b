// The villager's saved record (260 bytes), described once: where each field sits and the range
// a loaded value is brought into. The records come from a file, so every field that picks a
// sheet cell, indexes a table or divides has a range.
#pragma once

#include "engine/mwk_record_layout.h"
#include "villagers/villager.h"

inline constexpr auto kVillagerRecordLayout = [] {
    using mwk_record::AtLeast;
    using mwk_record::Range;
    using mwk_record::Text;
    using V = CVillager;
    constexpr Range<int32_t> look{0, kLookCount - 1};
    constexpr Range<int32_t> skill{eSkillNone, kSkillCount - 1};
    constexpr Range<int32_t> topic{-1, kTopicCount - 1};
    return mwk_record::MakeLayout<V, kVillagerSaveRecordSize>(
        // A used record starts with 1; the manager ends the block with a record starting with 0.
        mwk_record::Mark<V, 1>{"used", 0, 1}, mwk_record::Skip<V, 3>{"usedPadding", 1},
        MWK_FIELD(V, 4, identity.age, AtLeast(0)),
        MWK_FIELD(V, 8, identity.gender, Range<int32_t>{0, 1}),
        MWK_FIELD(V, 12, identity.firstNameIndex, Range<int32_t>{1, 183}),
        MWK_FIELD(V, 16, identity.familyIndex, Range<int32_t>{1, 50}),
        MWK_FIELD(V, 20, identity.firstName, Text{}), MWK_FIELD(V, 48, identity.headLook, look),
        MWK_FIELD(V, 52, identity.outfit, look), MWK_FIELD(V, 56, identity.fatherName, Text{}),
        MWK_FIELD(V, 81, identity.motherName, Text{}), MWK_FIELD(V, 106, identity.parentsPadding),
        MWK_FIELD(V, 108, identity.fatherHeadLook, look),
        MWK_FIELD(V, 112, identity.fatherOutfit, look),
        MWK_FIELD(V, 116, identity.motherHeadLook, look),
        MWK_FIELD(V, 120, identity.motherOutfit, look),
        MWK_FIELD(V, 124, identity.babySkillIndex, skill),
        MWK_FIELD(V, 128, identity.babySkillValue),
        MWK_FIELD(V, 132, identity.babyFatherFamilyIndex),
        MWK_FIELD(V, 136, identity.babyFatherName, Text{}), MWK_FIELD(V, 161, identity.babyPadding),
        MWK_FIELD(V, 164, identity.babyFatherOutfit, look),
        MWK_FIELD(V, 168, identity.babyFatherHeadLook, look),
        MWK_FIELD(V, 172, physiology.pendingSeconds), MWK_FIELD(V, 176, physiology.ageingStamp),
        MWK_FIELD(V, 180, physiology.processedMinutes),
        MWK_FIELD(V, 184, physiology.health, Range<int32_t>{0, 100}),
        MWK_FIELD(V, 188, physiology.causeOfDeath, Range<int32_t>{eAlive, eDeathWorkAccident}),
        MWK_FIELD(V, 192, physiology.sick), MWK_FIELD(V, 193, physiology.padding),
        MWK_FIELD(V, 196, physiology.pregnancyStart),
        MWK_FIELD(V, 200, physiology.babyCount, Range<int32_t>{0, 3}),
        MWK_FIELD(V, 204, physiology.assignedJob), MWK_FIELD(V, 208, physiology.defaultJumpHeight),
        MWK_FIELD(V, 212, skills.skill, Range<float>{0.0f, 100.0f}),
        MWK_FIELD(V, 232, skills.preferred, skill), MWK_FIELD(V, 236, likes.topic, topic),
        MWK_FIELD(V, 248, dislikes.topic, topic));
}();
MWK_CHECK_LAYOUT(kVillagerRecordLayout);
