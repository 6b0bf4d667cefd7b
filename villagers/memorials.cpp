/*
 * Keeps the buried villagers in a fixed array filled from the front, where a zero age at death
 * ends the list. A burial flows from villager to MemorialInput to the first free record, and a
 * load or check decodes saved records one at a time through ReadRecord. Each record has a burial
 * note at the same index, which UpdateBurials drops once its burier stops carrying a body. The
 * notes are not part of the saved block, and neither clearing nor loading touches them.
 */
#include "villagers/memorials.h"

#include <algorithm>
#include <cstring>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"
#include "game/text_manager.h"
#include "ids/item_ids.h"
#include "ids/text_ids.h"
#include "villagers/memorial_layout.h"
#include "villagers/villager_manager.h"

namespace {

// Names are at most 24 characters, so a stored one ends within the bytes a load checks.
constexpr int32_t kNameCharacters = kMemorialNameChecked - 1;
constexpr int32_t kEulogyCharacters = kMemorialEulogySize - 1;

static_assert(kMemorialsBlockSize == payload::kMemorialsSize);

bool InRange(int32_t v, int32_t low, int32_t high) {
    return v >= low && v <= high;
}

// Record i of a block, decoded into m: the end of the list, refused, or taken.
enum class RecordRead { kEnd, kRefused, kTaken };
// The age is tested before the rules, so stale bytes in a free record end the list instead of
// failing it. Repairs come last and touch only records that are taken. Record 2, for example, is
// decoded from byte 184.
RecordRead ReadRecord(const uint8_t* block, int32_t i, MemorialRecord& m) {
    kMemorialRecordLayout.Decode(block + i * kMemorialRecordSize, m);
    if (m.ageAtDeath == 0) return RecordRead::kEnd;
    if (!kMemorialRecordLayout.Check(m)) return RecordRead::kRefused;
    kMemorialRecordLayout.BringInRange(m);
    return RecordRead::kTaken;
}

} // namespace

// The result must not outlive the villager, since it borrows the name. GetBestSkill returns the
// skill and fills in its value through the pointer.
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

// The other fields keep their old contents, which GetMemorial hides because the age is zero.
void CMemorialList::ClearMemorials() {
    for (MemorialRecord& r : records_)
        r.ageAtDeath = 0;
}

bool CMemorialList::AddMemorial(const MemorialInput& dead, int32_t burierSlot) {
    int32_t i = 0;
    while (i < kMemorialCount && records_[i].ageAtDeath != 0)
        ++i;
    if (i == kMemorialCount) return false;
    // Tested before anything is written, so a refused burial leaves the list unchanged. Looks are
    // not tested here because a load brings them into range.
    if (dead.age < 0 || !InRange(dead.bestSkill, -1, 4) || !InRange(dead.causeOfDeath, -1, 4))
        return false;
    MemorialRecord& r = records_[i];
    // strncpy adds no terminator when it reaches its limit, so the zero fill supplies it: a
    // 30-character name keeps 24 characters and byte 24 stays 0.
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
    kMemorialRecordLayout.EncodeRows(records_, block);
    return true;
}

// Free records are dumped too, with whatever stale fields they still hold.
std::string CMemorialList::Dump() const {
    mwkDump d;
    for (int32_t i = 0; i < kMemorialCount; ++i) {
        uint8_t bytes[kMemorialRecordSize] = {};
        kMemorialRecordLayout.Encode(records_[i], bytes);
        d.Bytes("memorial" + std::to_string(i), bytes, sizeof(bytes));
        d.Field("noted", notes_[i].noted).Field("burier", notes_[i].burier);
    }
    d.Field("burials", burials_);
    return d.Text();
}

bool CMemorialList::LoadMemorials(const uint8_t* block) {
    ClearMemorials();
    if (!block) return false;
    for (int32_t i = 0; i < kMemorialCount; ++i) {
        MemorialRecord m;
        const RecordRead read = ReadRecord(block, i, m);
        // If record 3 is refused, records 0 to 2 stay in the list and the result is false; a free
        // record 3 gives true.
        if (read != RecordRead::kTaken) return read == RecordRead::kEnd;
        records_[i] = m;
    }
    return true;
}

bool CMemorialList::CheckMemorials(const uint8_t* block) {
    if (!block) return false;
    for (int32_t i = 0; i < kMemorialCount; ++i) {
        MemorialRecord m;
        const RecordRead read = ReadRecord(block, i, m);
        if (read != RecordRead::kTaken) return read == RecordRead::kEnd;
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

// burials_ must equal the number of noted entries, so each note dropped lowers it by one. With no
// check set, every note is dropped.
void CMemorialList::UpdateBurials() {
    if (burials_ == 0) return;
    for (BurialNote& note : notes_) {
        if (!note.noted || (burierCheck_ && burierCheck_(note.burier))) continue;
        note = BurialNote();
        --burials_;
    }
}

// An empty name passes, as its first byte is 0. Bytes of 128 and above count as characters because
// they are compared unsigned.
bool CMemorialList::IsValidMemorialName(const uint8_t* bytes, int32_t length) {
    if (!bytes) return false;
    for (int32_t i = 0; i < length; ++i)
        if (bytes[i] < 32) return bytes[i] == 0;
    return false;
}

// Childhood outranks mastery, and mastery outranks the best skill. A grown villager with skill -1
// and no full mastery gets the default text.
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
