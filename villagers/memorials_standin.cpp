// Stand-in until the memorial list is built: the block is kept as raw bytes, so a load then a
// save gives the same bytes.
#include "villagers/memorials.h"

#include <cstring>

#include "engine/mwk_saved_file.h"

namespace {
constexpr int kRecordSize = 92;
constexpr int kRecordCount = 500;
constexpr int kNameSize = 25;
constexpr int kAgeAtDeath = 28;
constexpr int kBestSkill = 40;
constexpr int kCauseOfDeath = 52;
uint8_t gBlock[kRecordSize * kRecordCount];

// The first byte below 32 must be the terminator, within the name's bytes.
bool IsValidName(const uint8_t* name) {
    for (int i = 0; i < kNameSize; ++i)
        if (name[i] < 32) return name[i] == 0;
    return false;
}
} // namespace

void ClearMemorials() {
    for (int i = 0; i < kRecordCount; ++i)
        std::memset(gBlock + i * kRecordSize + kAgeAtDeath, 0, 4);
}
bool LoadMemorials(const uint8_t* block) {
    std::memcpy(gBlock, block, sizeof(gBlock));
    return true;
}
bool SaveMemorials(uint8_t* block) {
    std::memcpy(block, gBlock, sizeof(gBlock));
    return true;
}
bool CheckMemorials(const uint8_t* block) {
    for (int i = 0; i < kRecordCount; ++i) {
        const uint8_t* record = block + i * kRecordSize;
        const int32_t age = mwkGetI32(record + kAgeAtDeath);
        if (age == 0) return true;
        const int32_t skill = mwkGetI32(record + kBestSkill);
        const int32_t cause = mwkGetI32(record + kCauseOfDeath);
        if (!IsValidName(record) || age < 0 || skill < -1 || skill > 4 || cause < -1 || cause > 4)
            return false;
    }
    return true;
}
