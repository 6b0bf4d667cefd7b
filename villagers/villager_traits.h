// What a villager is, as opposed to what it is doing: identity (age, gender, names, looks,
// parents, the expected baby's father), physiology (ageing bookkeeping, health, sickness,
// pregnancy, job) and skills, the three plain records copied into the saved game, and the
// likes and dislikes. Ages are in age-minutes, 20 to a year.
#pragma once

#include <cstdint>

#include "ids/job_ids.h"

constexpr int32_t kSkillCount = 5;
constexpr int32_t kLookCount = 30; // head looks and outfits, the rows of the sheets
constexpr int32_t kFirstNameSize = 28;
constexpr int32_t kParentNameSize = 25;
constexpr int32_t kParentNameLength = 24; // characters copied into a parent's name
constexpr int32_t kNameListLength = 185;  // names in each first-name list
constexpr int32_t kTopicCount = 81;       // like topics that can be drawn, 0..80
constexpr int32_t kTopicSlots = 3;

enum SkillIndex : int32_t {
    eSkillNone = -1,
    eSkillFarming = 0,
    eSkillParenting = 1,
    eSkillHealing = 2,
    eSkillResearch = 3,
    eSkillBuilding = 4,
};

enum CauseOfDeath : int32_t {
    eAlive = -1,
    eDeathDisease = 0,
    eDeathStarvation = 1,
    eDeathOldAge = 2,
    eDeathWorkAccident = 3,
};

// Age thresholds, in age-minutes.
constexpr int32_t kChildAge = 280; // below: a child
constexpr int32_t kAdultAge = 360; // below: too young to mate
constexpr int32_t kPartnerAgeLimit = 1000;
constexpr int32_t kOldLookAge = 1100; // from here the old faces
constexpr float kMasteredSkill = 88.0f;

struct VillagerIdentity {
    int32_t age = 0;
    int32_t gender = 0; // 0 male, 1 female
    int32_t firstNameIndex = 0;
    int32_t familyIndex = 0;
    char firstName[kFirstNameSize] = {};
    int32_t headLook = 0;
    int32_t outfit = 0;
    char fatherName[kParentNameSize] = {};
    char motherName[kParentNameSize] = {};
    uint8_t parentsPadding[2] = {};
    int32_t fatherHeadLook = 0;
    int32_t fatherOutfit = 0;
    int32_t motherHeadLook = 0;
    int32_t motherOutfit = 0;
    int32_t babySkillIndex = eSkillNone;
    int32_t babySkillValue = 0;
    int32_t babyFatherFamilyIndex = 0;
    char babyFatherName[kParentNameSize] = {};
    uint8_t babyPadding[3] = {};
    int32_t babyFatherOutfit = 0;
    int32_t babyFatherHeadLook = 0;

    bool IsChild() const { return age < kChildAge; }
    bool IsNotChild() const { return age >= kChildAge; }
    bool IsAdult() const { return age >= kAdultAge; }
    bool IsTooYoung() const { return age < kAdultAge; }
    bool IsYoungEnoughForPartner() const { return age < kPartnerAgeLimit; }
    bool IsFiftyOrOlder() const { return age >= kPartnerAgeLimit; }
    // 1000, 1160 or 1320 at Medicine levels 1, 2 and 3.
    bool IsElderly() const;
    bool IsOldLooking() const { return age >= kOldLookAge; }
    bool IsFemale() const { return gender == 1; }
    bool IsMale() const { return gender == 0; }
    const char* GetFirstName() const { return firstName; }
    // Keeps at most 23 characters and always ends the name; null empties it.
    void SetFirstName(const char* name);
    int32_t GetHeadLook() const { return headLook; }
    int32_t GetOutfit() const { return outfit; }

    void SetHeadLook(int32_t look); // clamped to 0..29
    void SetOutfit(int32_t look) { outfit = look; }
    // Each cut to 24 characters.
    void SetParentNames(const char* father, const char* mother);
    void AddAge(int32_t minutes) { age += minutes; }

    // A fresh random identity: age 0, gender, name indexes, no names, outfit then head look,
    // no parents, no expected baby.
    void RandomIdentity();
};

// First-name index 1..183 and the family index (the given one, or 1..50 for -1), and the
// first name at that place of the gender's list.
void PickRandomName(VillagerIdentity& identity, int32_t familyIndex);
// Entry i (0..184) of the female (gender 1) or male list; empty for any other i.
const char* GetListName(int32_t gender, int32_t index, char* out, int32_t size);

struct VillagerPhysiology {
    uint32_t pendingSeconds = 0;
    uint32_t ageingStamp = 0; // elapsed real seconds of the last ageing step
    int32_t processedMinutes = 0;
    int32_t health = 0; // 0..100, alive above 0
    int32_t causeOfDeath = eAlive;
    uint8_t sick = 0;
    uint8_t padding[3] = {};
    int32_t pregnancyStart = 0; // processed minutes at conception, 0 not pregnant
    int32_t babyCount = 0;
    int32_t assignedJob = eJobNone; // a JobId
    int32_t defaultJumpHeight = 30;

    // For a villager of this age: health 90, nothing pending, stamped now.
    void Init(int32_t age);
    // Above 0: clamped to 100 and alive; otherwise 0 with the cause.
    void SetHealth(int32_t value, int32_t cause);
    void AddHealth(int32_t amount, int32_t cause);
    int32_t GetHealth() const { return health; }
    bool IsAlive() const { return health > 0; }
    bool IsDead() const { return health < 1; }
    bool IsSick() const { return sick != 0; }
    void SetSick(int32_t flag) { sick = flag != 0 ? 1 : 0; }
    bool IsPregnant() const { return pregnancyStart != 0; }
    int32_t GetBabyCount() const { return babyCount; }
    void SetBabyCount(int32_t n) { babyCount = n; }
    void SetAssignedJob(int32_t job) { assignedJob = job; }
    void AddPendingSeconds(uint32_t seconds) { pendingSeconds += seconds; }
    void AddProcessedMinutes(int32_t minutes) { processedMinutes += minutes; }
};

struct VillagerSkills {
    float skill[kSkillCount] = {};
    int32_t preferred = eSkillNone;

    void Reset();
    void SetSkill(int32_t index, int32_t value); // clamped to 0..100; -1 sets nothing
    int32_t GetSkill(int32_t index) const;       // truncated
    float GetSkillValue(int32_t index) const;
    // Clamped to 0..100; crossing 88 upwards counts the skill's mastery trophy, and the
    // all-skills trophies when it was the last of the five.
    void AddSkill(int32_t index, float amount);
    void AddSkillInt(int32_t index, int32_t amount) { AddSkill(index, static_cast<float>(amount)); }
    // The best skill by a running truncated best; -1 when all are 0.
    int32_t GetBestSkill(int32_t* value) const;
    bool IsMastered(int32_t index) const;
    bool AllMastered() const;
    bool AnyMastered() const;
    int32_t CountMastered() const;
    int32_t SkillSum() const;
    void SetPreferredSkill(int32_t index) { preferred = index; }
    static bool IsAdept(int32_t value) { return value >= 50; }
};

// Three topic ids, -1 for an empty place.
struct VillagerTopics {
    int32_t topic[kTopicSlots] = {-1, -1, -1};

    void Clear();
    bool Contains(int32_t id) const;
    bool Add(int32_t id); // false when present or full
    bool Remove(int32_t id);
};
struct VillagerLikes : VillagerTopics {};
struct VillagerDislikes : VillagerTopics {};

// Likes first, then dislikes that avoid them: each set gets 0..2 topics.
void DrawLikes(VillagerLikes& likes);
void DrawDislikes(VillagerDislikes& dislikes, const VillagerLikes& likes);
// The topics' names from the game text (" crowds, resting"); empty for none.
const char* LikesText(const VillagerLikes& likes);
const char* DislikesText(const VillagerDislikes& dislikes);
