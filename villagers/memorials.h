// The memorial list of buried villagers: 500 records kept in the saved game, read by the
// mausoleum, the island events and the visitors, and the notes of burials in progress.
#pragma once

#include <cstdint>
#include <string>

#include "game/text_table.h"

class CVillager;

constexpr int32_t kMemorialCount = 500;
constexpr int32_t kMemorialRecordSize = 92;
constexpr int32_t kMemorialNameSize = 26;    // 25 characters, byte 25 always 0
constexpr int32_t kMemorialNameChecked = 25; // the bytes a load checks for the terminator
constexpr int32_t kMemorialEulogySize = 33;  // 32 characters, byte 32 always 0
constexpr int32_t kMemorialsBlockSize = kMemorialCount * kMemorialRecordSize;

// One record; also the record of the saved block (little-endian, padding kept as it was).
struct MemorialRecord {
    char name[kMemorialNameSize] = {};
    uint8_t padding1[2] = {};
    int32_t ageAtDeath = 0; // age-minutes; 0 marks a free record
    int32_t headLook = 0;   // 0..29
    int32_t outfit = 0;     // 0..29
    int32_t bestSkill = 0;  // -1 none, 0 farming .. 4 building
    int32_t bestSkillValue = 0;
    uint8_t chief = 0; // never written by AddMemorial
    uint8_t allMastered = 0;
    uint8_t wasChild = 0;
    uint8_t male = 0;
    int32_t causeOfDeath = 0; // -1..4
    char eulogy[kMemorialEulogySize] = {};
    uint8_t padding2[3] = {};
};

// What a burial records of the dead villager.
struct MemorialInput {
    const char* firstName = "";
    int32_t age = 0; // age-minutes
    int32_t headLook = 0;
    int32_t outfit = 0;
    int32_t bestSkill = -1; // VillagerSkills::GetBestSkill
    int32_t bestSkillValue = 0;
    bool allMastered = false; // VillagerSkills::AllMastered
    bool isChild = false;     // IsChild: age below 280
    bool isMale = false;
    int32_t causeOfDeath = -1;
};

// The burial's values read from the villager; the name points into the villager.
MemorialInput MemorialInputOf(const CVillager& dead);

// Whether the villager in a slot still carries a body to its grave: in use (not a visitor),
// alive, and holding the body (item 11).
using BurierCheck = bool (*)(int32_t slot);
// The game's check on the villager manager's slots.
bool CarriesBodyToGrave(int32_t slot);

class CMemorialList {
public:
    CMemorialList(); // cleared

    // Every record's age at death := 0; nothing else is touched.
    void ClearMemorials();
    // Appends a record for a villager being buried and notes the burier; false when all 500
    // records are used, or when the villager's skill, cause of death or age would make a record
    // that the next load refuses.
    bool AddMemorial(const MemorialInput& dead, int32_t burierSlot);
    bool AddMemorial(const CVillager& dead, int32_t burierSlot) {
        return AddMemorial(MemorialInputOf(dead), burierSlot);
    }
    bool SaveMemorials(uint8_t* block) const; // the 500 records, 46000 bytes
    // Replaces the list from a saved block, record by record until the first free one; false at
    // the first record that fails the check, with the records before it taken.
    bool LoadMemorials(const uint8_t* block);
    // The load's test without taking anything.
    static bool CheckMemorials(const uint8_t* block);
    // Each record as it is saved, one line each, and the burials' notes.
    std::string Dump() const;

    // The used records from the first up to the first free one.
    int32_t CountMemorials() const;
    // Null outside 0..499 or for a free record.
    MemorialRecord* GetMemorial(int32_t index);
    bool HasMemorials() const { return records_[0].ageAtDeath != 0; }

    // Forgets the notes whose burier no longer carries a body; every 2 seconds.
    void UpdateBurials();
    // Null (the start): no villager counts as carrying a body.
    void SetBurierCheck(BurierCheck check) { burierCheck_ = check; }
    int32_t GetBurialsInProgress() const { return burials_; }

    // The draw-queue hook among the fillers: the list draws nothing.
    void QueueMemorialDraws() {}

    // Scanning at most length bytes, the first byte below 32 must be the terminating 0.
    static bool IsValidMemorialName(const uint8_t* bytes, int32_t length);
    // The eulogy's text for what the villager was good at; draws Random(100) where two texts
    // share a case.
    static TextId ChooseEulogy(int32_t age, bool allMastered, int32_t bestSkill);

private:
    MemorialRecord records_[kMemorialCount];
    struct BurialNote {
        bool noted = false;
        int32_t burier = -1;
    };
    BurialNote notes_[kMemorialCount];
    int32_t burials_ = 0;
    BurierCheck burierCheck_ = nullptr;
};

CMemorialList& GetMemorialList();
