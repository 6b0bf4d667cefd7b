// The villagers' block of the saved game: 150 records of 260 bytes, little-endian. Only the
// person is stored (identity, physiology, skills, likes, dislikes); where a villager stands
// and what it does is settled anew after a load. The records come from a file, so every field
// that picks a sheet cell, indexes a table or divides is brought into its range on reading.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "villagers/villager_manager.h"

namespace {

// Offsets in the record.
namespace rec {
constexpr int kUsed = 0;
constexpr int kAge = 4;
constexpr int kGender = 8;
constexpr int kFirstNameIndex = 12;
constexpr int kFamilyIndex = 16;
constexpr int kFirstName = 20;
constexpr int kHeadLook = 48;
constexpr int kOutfit = 52;
constexpr int kFatherName = 56;
constexpr int kMotherName = 81;
constexpr int kParentsPadding = 106;
constexpr int kFatherHeadLook = 108;
constexpr int kFatherOutfit = 112;
constexpr int kMotherHeadLook = 116;
constexpr int kMotherOutfit = 120;
constexpr int kBabySkillIndex = 124;
constexpr int kBabySkillValue = 128;
constexpr int kBabyFatherFamily = 132;
constexpr int kBabyFatherName = 136;
constexpr int kBabyPadding = 161;
constexpr int kBabyFatherOutfit = 164;
constexpr int kBabyFatherHeadLook = 168;
constexpr int kPendingSeconds = 172;
constexpr int kAgeingStamp = 176;
constexpr int kProcessedMinutes = 180;
constexpr int kHealth = 184;
constexpr int kCauseOfDeath = 188;
constexpr int kSick = 192;
constexpr int kPhysiologyPadding = 193;
constexpr int kPregnancyStart = 196;
constexpr int kBabyCount = 200;
constexpr int kAssignedJob = 204;
constexpr int kJumpHeight = 208;
constexpr int kSkills = 212;
constexpr int kPreferredSkill = 232;
constexpr int kLikes = 236;
constexpr int kDislikes = 248;
static_assert(kDislikes + 12 == kVillagerSaveRecordSize);
} // namespace rec

void PutBytes(uint8_t* record, int at, const void* from, size_t n) {
    std::memcpy(record + at, from, n);
}
void GetBytes(const uint8_t* record, int at, void* to, size_t n) {
    std::memcpy(to, record + at, n);
}

// A name without a terminator in its field loses its last character.
template <size_t N> void Terminate(char (&name)[N]) {
    if (!std::memchr(name, 0, N)) name[N - 1] = 0;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return std::clamp(value, low, high);
}

float ClampSkill(float value) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, 0.0f, 100.0f);
}

void ClampLoaded(VillagerIdentity& id, VillagerPhysiology& body, VillagerSkills& skills,
                 VillagerTopics& likes, VillagerTopics& dislikes) {
    const int32_t lastLook = kLookCount - 1;
    id.age = std::max(id.age, 0);
    id.gender = Clamp(id.gender, 0, 1);
    id.firstNameIndex = Clamp(id.firstNameIndex, 1, 183);
    id.familyIndex = Clamp(id.familyIndex, 1, 50);
    Terminate(id.firstName);
    id.headLook = Clamp(id.headLook, 0, lastLook);
    id.outfit = Clamp(id.outfit, 0, lastLook);
    Terminate(id.fatherName);
    Terminate(id.motherName);
    id.fatherHeadLook = Clamp(id.fatherHeadLook, 0, lastLook);
    id.fatherOutfit = Clamp(id.fatherOutfit, 0, lastLook);
    id.motherHeadLook = Clamp(id.motherHeadLook, 0, lastLook);
    id.motherOutfit = Clamp(id.motherOutfit, 0, lastLook);
    id.babySkillIndex = Clamp(id.babySkillIndex, eSkillNone, kSkillCount - 1);
    Terminate(id.babyFatherName);
    id.babyFatherOutfit = Clamp(id.babyFatherOutfit, 0, lastLook);
    id.babyFatherHeadLook = Clamp(id.babyFatherHeadLook, 0, lastLook);

    body.health = Clamp(body.health, 0, 100);
    body.causeOfDeath = Clamp(body.causeOfDeath, eAlive, eDeathWorkAccident);
    body.babyCount = Clamp(body.babyCount, 0, 3);

    for (float& s : skills.skill)
        s = ClampSkill(s);
    skills.preferred = Clamp(skills.preferred, eSkillNone, kSkillCount - 1);
    for (int32_t& t : likes.topic)
        t = Clamp(t, -1, kTopicCount - 1);
    for (int32_t& t : dislikes.topic)
        t = Clamp(t, -1, kTopicCount - 1);
}

} // namespace

bool CVillager::WriteSaveRecord(uint8_t* r) const {
    using namespace rec;
    const VillagerIdentity& id = identity;
    const VillagerPhysiology& body = physiology;
    r[kUsed] = 1;
    mwkPutI32(r + kAge, id.age);
    mwkPutI32(r + kGender, id.gender);
    mwkPutI32(r + kFirstNameIndex, id.firstNameIndex);
    mwkPutI32(r + kFamilyIndex, id.familyIndex);
    PutBytes(r, kFirstName, id.firstName, sizeof(id.firstName));
    mwkPutI32(r + kHeadLook, id.headLook);
    mwkPutI32(r + kOutfit, id.outfit);
    PutBytes(r, kFatherName, id.fatherName, sizeof(id.fatherName));
    PutBytes(r, kMotherName, id.motherName, sizeof(id.motherName));
    PutBytes(r, kParentsPadding, id.parentsPadding, sizeof(id.parentsPadding));
    mwkPutI32(r + kFatherHeadLook, id.fatherHeadLook);
    mwkPutI32(r + kFatherOutfit, id.fatherOutfit);
    mwkPutI32(r + kMotherHeadLook, id.motherHeadLook);
    mwkPutI32(r + kMotherOutfit, id.motherOutfit);
    mwkPutI32(r + kBabySkillIndex, id.babySkillIndex);
    mwkPutI32(r + kBabySkillValue, id.babySkillValue);
    mwkPutI32(r + kBabyFatherFamily, id.babyFatherFamilyIndex);
    PutBytes(r, kBabyFatherName, id.babyFatherName, sizeof(id.babyFatherName));
    PutBytes(r, kBabyPadding, id.babyPadding, sizeof(id.babyPadding));
    mwkPutI32(r + kBabyFatherOutfit, id.babyFatherOutfit);
    mwkPutI32(r + kBabyFatherHeadLook, id.babyFatherHeadLook);

    mwkPutU32(r + kPendingSeconds, body.pendingSeconds);
    mwkPutU32(r + kAgeingStamp, body.ageingStamp);
    mwkPutI32(r + kProcessedMinutes, body.processedMinutes);
    mwkPutI32(r + kHealth, body.health);
    mwkPutI32(r + kCauseOfDeath, body.causeOfDeath);
    r[kSick] = body.sick;
    PutBytes(r, kPhysiologyPadding, body.padding, sizeof(body.padding));
    mwkPutI32(r + kPregnancyStart, body.pregnancyStart);
    mwkPutI32(r + kBabyCount, body.babyCount);
    mwkPutI32(r + kAssignedJob, body.assignedJob);
    mwkPutI32(r + kJumpHeight, body.defaultJumpHeight);

    for (int32_t i = 0; i < kSkillCount; ++i)
        mwkPutF32(r + kSkills + 4 * i, skills.skill[i]);
    mwkPutI32(r + kPreferredSkill, skills.preferred);
    for (int32_t i = 0; i < kTopicSlots; ++i) {
        mwkPutI32(r + kLikes + 4 * i, likes.topic[i]);
        mwkPutI32(r + kDislikes + 4 * i, dislikes.topic[i]);
    }
    return true;
}

bool CVillager::ReadSaveRecord(const uint8_t* r) {
    using namespace rec;
    VillagerIdentity& id = identity;
    VillagerPhysiology& body = physiology;
    id.age = mwkGetI32(r + kAge);
    id.gender = mwkGetI32(r + kGender);
    id.firstNameIndex = mwkGetI32(r + kFirstNameIndex);
    id.familyIndex = mwkGetI32(r + kFamilyIndex);
    GetBytes(r, kFirstName, id.firstName, sizeof(id.firstName));
    id.headLook = mwkGetI32(r + kHeadLook);
    id.outfit = mwkGetI32(r + kOutfit);
    GetBytes(r, kFatherName, id.fatherName, sizeof(id.fatherName));
    GetBytes(r, kMotherName, id.motherName, sizeof(id.motherName));
    GetBytes(r, kParentsPadding, id.parentsPadding, sizeof(id.parentsPadding));
    id.fatherHeadLook = mwkGetI32(r + kFatherHeadLook);
    id.fatherOutfit = mwkGetI32(r + kFatherOutfit);
    id.motherHeadLook = mwkGetI32(r + kMotherHeadLook);
    id.motherOutfit = mwkGetI32(r + kMotherOutfit);
    id.babySkillIndex = mwkGetI32(r + kBabySkillIndex);
    id.babySkillValue = mwkGetI32(r + kBabySkillValue);
    id.babyFatherFamilyIndex = mwkGetI32(r + kBabyFatherFamily);
    GetBytes(r, kBabyFatherName, id.babyFatherName, sizeof(id.babyFatherName));
    GetBytes(r, kBabyPadding, id.babyPadding, sizeof(id.babyPadding));
    id.babyFatherOutfit = mwkGetI32(r + kBabyFatherOutfit);
    id.babyFatherHeadLook = mwkGetI32(r + kBabyFatherHeadLook);

    body.pendingSeconds = mwkGetU32(r + kPendingSeconds);
    body.ageingStamp = mwkGetU32(r + kAgeingStamp);
    body.processedMinutes = mwkGetI32(r + kProcessedMinutes);
    body.health = mwkGetI32(r + kHealth);
    body.causeOfDeath = mwkGetI32(r + kCauseOfDeath);
    body.sick = r[kSick];
    GetBytes(r, kPhysiologyPadding, body.padding, sizeof(body.padding));
    body.pregnancyStart = mwkGetI32(r + kPregnancyStart);
    body.babyCount = mwkGetI32(r + kBabyCount);
    body.assignedJob = mwkGetI32(r + kAssignedJob);
    body.defaultJumpHeight = mwkGetI32(r + kJumpHeight);

    for (int32_t i = 0; i < kSkillCount; ++i)
        skills.skill[i] = mwkGetF32(r + kSkills + 4 * i);
    skills.preferred = mwkGetI32(r + kPreferredSkill);
    for (int32_t i = 0; i < kTopicSlots; ++i) {
        likes.topic[i] = mwkGetI32(r + kLikes + 4 * i);
        dislikes.topic[i] = mwkGetI32(r + kDislikes + 4 * i);
    }
    ClampLoaded(id, body, skills, likes, dislikes);

    SetActive(true);
    if (body.IsDead()) {
        x = (id.firstNameIndex % 5) * 20 + 259;
        y = (id.familyIndex % 10) * 20 + 923;
    }
    return true;
}

bool CVillagerManager::SaveBlock(uint8_t* block) {
    int32_t k = 0;
    for (CVillager& v : villagers_) {
        if (!v.IsActive(false)) continue;
        v.DetachAllAnchored(); // attachments are not saved, so they end here
        v.WriteSaveRecord(block + k * kVillagerSaveRecordSize);
        ++k;
    }
    if (k < kVillagerSlots) block[k * kVillagerSaveRecordSize] = 0;
    return true;
}

bool CVillagerManager::LoadBlock(const uint8_t* block) {
    for (CVillager& v : villagers_)
        v.ResetVillager();
    for (int32_t j = 0; j < kVillagerSlots && block[j * kVillagerSaveRecordSize] != 0; ++j)
        villagers_[j].ReadSaveRecord(block + j * kVillagerSaveRecordSize);
    return true;
}

bool SaveVillagerBlock(uint8_t* block) {
    return GetVillagerManager().SaveBlock(block);
}

bool LoadVillagerBlock(const uint8_t* block) {
    return GetVillagerManager().LoadBlock(block);
}

bool SaveAllVillagers() {
    return SaveVillagerBlock(GetGameState()->payload.villagers);
}

bool LoadAllVillagers() {
    return LoadVillagerBlock(GetGameState()->payload.villagers);
}
