#include "villagers/memorials.h"

#include <algorithm>
#include <cstring>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"
#include "game/text_manager.h"
#include "ids/item_ids.h"
#include "ids/text_ids.h"
#include "villagers/villager_manager.h"

namespace {

// Offsets within a record of the saved block.
constexpr int32_t kName = 0, kPadding1 = 26, kAge = 28, kHeadLook = 32, kOutfit = 36,
                  kBestSkill = 40, kBestSkillValue = 44, kChief = 48, kAllMastered = 49,
                  kWasChild = 50, kMale = 51, kCause = 52, kEulogy = 56, kPadding2 = 89;
static_assert(kPadding2 + 3 == kMemorialRecordSize);
static_assert(kEulogy + kMemorialEulogySize == kPadding2);
static_assert(kMemorialsBlockSize == payload::kMemorialsSize);

constexpr int32_t kLooks = 30;
// Names are at most 24 characters, so a stored one ends within the bytes a load checks.
constexpr int32_t kNameCharacters = kMemorialNameChecked - 1;
constexpr int32_t kEulogyCharacters = kMemorialEulogySize - 1;

bool InRange(int32_t v, int32_t low, int32_t high) {
    return v >= low && v <= high;
}

// The load's test of one used record.
bool RecordPasses(const uint8_t* r) {
    return CMemorialList::IsValidMemorialName(r + kName, kMemorialNameChecked) &&
           mwkGetI32(r + kAge) >= 0 && InRange(mwkGetI32(r + kBestSkill), -1, 4) &&
           InRange(mwkGetI32(r + kCause), -1, 4);
}

void EncodeRecord(const MemorialRecord& m, uint8_t* r) {
    std::memcpy(r + kName, m.name, kMemorialNameSize);
    std::memcpy(r + kPadding1, m.padding1, sizeof(m.padding1));
    mwkPutI32(r + kAge, m.ageAtDeath);
    mwkPutI32(r + kHeadLook, m.headLook);
    mwkPutI32(r + kOutfit, m.outfit);
    mwkPutI32(r + kBestSkill, m.bestSkill);
    mwkPutI32(r + kBestSkillValue, m.bestSkillValue);
    r[kChief] = m.chief;
    r[kAllMastered] = m.allMastered;
    r[kWasChild] = m.wasChild;
    r[kMale] = m.male;
    mwkPutI32(r + kCause, m.causeOfDeath);
    std::memcpy(r + kEulogy, m.eulogy, kMemorialEulogySize);
    std::memcpy(r + kPadding2, m.padding2, sizeof(m.padding2));
}

void DecodeRecord(const uint8_t* r, MemorialRecord& m) {
    std::memcpy(m.name, r + kName, kMemorialNameSize);
    std::memcpy(m.padding1, r + kPadding1, sizeof(m.padding1));
    m.ageAtDeath = mwkGetI32(r + kAge);
    m.headLook = mwkGetI32(r + kHeadLook);
    m.outfit = mwkGetI32(r + kOutfit);
    m.bestSkill = mwkGetI32(r + kBestSkill);
    m.bestSkillValue = mwkGetI32(r + kBestSkillValue);
    m.chief = r[kChief];
    m.allMastered = r[kAllMastered];
    m.wasChild = r[kWasChild];
    m.male = r[kMale];
    m.causeOfDeath = mwkGetI32(r + kCause);
    std::memcpy(m.eulogy, r + kEulogy, kMemorialEulogySize);
    std::memcpy(m.padding2, r + kPadding2, sizeof(m.padding2));
}

} // namespace

MemorialInput MemorialInputOf(const CVillager& dead) {
    MemorialInput m;
    m.firstName = dead.identity.GetFirstName();
    m.age = dead.identity.age;
    m.headLook = dead.identity.GetHeadLook();
    m.outfit = dead.identity.GetOutfit();
    m.bestSkill = dead.skills.GetBestSkill(&m.bestSkillValue);
    m.allMastered = dead.skills.AllMastered();
    m.isChild = dead.IsChild();
    m.isMale = dead.identity.IsMale();
    m.causeOfDeath = dead.physiology.causeOfDeath;
    return m;
}

bool CarriesBodyToGrave(int32_t slot) {
    const CVillager* v = GetVillagerManager().GetVillager(slot);
    return v && v->IsLiving() && v->GetHeldItem() == eItemBody;
}

CMemorialList& GetMemorialList() {
    static CMemorialList list;
    return list;
}

CMemorialList::CMemorialList() {
    ClearMemorials();
}

void CMemorialList::ClearMemorials() {
    for (MemorialRecord& r : records_)
        r.ageAtDeath = 0;
}

bool CMemorialList::AddMemorial(const MemorialInput& dead, int32_t burierSlot) {
    int32_t i = 0;
    while (i < kMemorialCount && records_[i].ageAtDeath != 0)
        ++i;
    if (i == kMemorialCount) return false;
    if (dead.age < 0 || !InRange(dead.bestSkill, -1, 4) || !InRange(dead.causeOfDeath, -1, 4))
        return false;
    MemorialRecord& r = records_[i];
    std::memset(r.name, 0, sizeof(r.name));
    if (dead.firstName) std::strncpy(r.name, dead.firstName, kNameCharacters);
    r.ageAtDeath = dead.age;
    r.headLook = dead.headLook;
    r.outfit = dead.outfit;
    r.bestSkill = dead.bestSkill;
    r.bestSkillValue = dead.bestSkillValue;
    r.allMastered = dead.allMastered ? 1 : 0;
    r.wasChild = dead.isChild ? 1 : 0;
    r.male = dead.isMale ? 1 : 0;
    r.causeOfDeath = dead.causeOfDeath;
    const char* text = GetText(ChooseEulogy(dead.age, dead.allMastered, dead.bestSkill));
    std::memset(r.eulogy, 0, sizeof(r.eulogy));
    if (text) std::strncpy(r.eulogy, text, kEulogyCharacters);
    // A record reused after a new game may still carry a note: it is replaced, not counted twice.
    if (!notes_[i].noted) ++burials_;
    notes_[i] = {true, burierSlot};
    return true;
}

bool CMemorialList::SaveMemorials(uint8_t* block) const {
    if (!block) return false;
    for (int32_t i = 0; i < kMemorialCount; ++i)
        EncodeRecord(records_[i], block + i * kMemorialRecordSize);
    return true;
}

bool CMemorialList::LoadMemorials(const uint8_t* block) {
    ClearMemorials();
    if (!block) return false;
    for (int32_t i = 0; i < kMemorialCount; ++i) {
        const uint8_t* r = block + i * kMemorialRecordSize;
        if (mwkGetI32(r + kAge) == 0) return true;
        if (!RecordPasses(r)) return false;
        MemorialRecord& m = records_[i];
        DecodeRecord(r, m);
        // The readers take the eulogy as a string and the looks as sheet rows.
        m.eulogy[kEulogyCharacters] = '\0';
        m.headLook = std::clamp(m.headLook, 0, kLooks - 1);
        m.outfit = std::clamp(m.outfit, 0, kLooks - 1);
    }
    return true;
}

bool CMemorialList::CheckMemorials(const uint8_t* block) {
    if (!block) return false;
    for (int32_t i = 0; i < kMemorialCount; ++i) {
        const uint8_t* r = block + i * kMemorialRecordSize;
        if (mwkGetI32(r + kAge) == 0) return true;
        if (!RecordPasses(r)) return false;
    }
    return true;
}

int32_t CMemorialList::CountMemorials() const {
    int32_t n = 0;
    while (n < kMemorialCount && records_[n].ageAtDeath != 0)
        ++n;
    return n;
}

MemorialRecord* CMemorialList::GetMemorial(int32_t index) {
    if (index < 0 || index >= kMemorialCount || records_[index].ageAtDeath == 0) return nullptr;
    return &records_[index];
}

void CMemorialList::UpdateBurials() {
    if (burials_ == 0) return;
    for (BurialNote& note : notes_) {
        if (!note.noted || (burierCheck_ && burierCheck_(note.burier))) continue;
        note = BurialNote();
        --burials_;
    }
}

bool CMemorialList::IsValidMemorialName(const uint8_t* bytes, int32_t length) {
    if (!bytes) return false;
    for (int32_t i = 0; i < length; ++i)
        if (bytes[i] < 32) return bytes[i] == 0;
    return false;
}

TextId CMemorialList::ChooseEulogy(int32_t age, bool allMastered, int32_t bestSkill) {
    auto either = [](TextId first, TextId second) { return Random(100) < 50 ? first : second; };
    if (age < kAdultAge) return either(eEulogyTextChild1, eEulogyTextChild2);
    if (allMastered) return eEulogyTextElder1;
    switch (bestSkill) {
    case 0:
        return either(eEulogyTextFarmer1, eEulogyTextFarmer2);
    case 1:
        return either(eEulogyTextBreeder1, eEulogyTextBreeder2);
    case 2:
        return either(eEulogyTextDoctor1, eEulogyTextDoctor2);
    case 3:
        return either(eEulogyTextResearcher1, eEulogyTextResearcher2);
    case 4:
        return either(eEulogyTextBuilder1, eEulogyTextBuilder2);
    default:
        return eEulogyDefault;
    }
}
