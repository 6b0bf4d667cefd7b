// The villager manager: the 150 villager slots and the pictures every villager is drawn from.
// A slot is in use while its active flag is set; a member of the tribe is a villager in use
// that is not a visitor, alive while its health is above 0. A new villager takes the lowest
// slot not in use (a visitor's slot counts as used). The selection is the game state's
// selected index. Every operation is a scan over the slots in slot order unless it says
// otherwise; random picks collect their candidates in slot order and then draw once.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"
#include "game/image_bank.h"
#include "villagers/villager.h"

class mwkImage;
class mwkFrameStrip;

constexpr int32_t kVillagerSlots = 150;
constexpr int32_t kVillagerBlockSize = kVillagerSlots * kVillagerSaveRecordSize;

// The argument of the celebration behaviour.
struct CelebrationArgument {
    int32_t value = 0;
    uint8_t flag = 0;
};

class CVillagerManager {
public:
    CVillagerManager();
    CVillagerManager(const CVillagerManager&) = delete;
    CVillagerManager& operator=(const CVillagerManager&) = delete;

    // --- Set-up and access ---
    // Numbers the slots 0..149 and resets them (a new game).
    void Init();
    // Resets every slot, keeping the numbers.
    void ResetAll();
    // The twelve shared pictures from the image bank.
    void LoadImages();
    void Release() {}
    // Null outside 0..149; the record whether in use or not.
    CVillager* GetVillager(int32_t slot);
    // Every slot's dump and the manager's own fields.
    std::string Dump() const;
    // The slot holds a member.
    bool IsSlotActive(int32_t slot) const;
    // The member in the slot; null for an empty slot or one out of range.
    CVillager* GetActiveVillager(int32_t slot);
    // The record at the selected index, in use or not; null for none.
    CVillager* GetSelectedVillager();
    void SelectVillager(const CVillager* villager); // null changes nothing
    void SelectIndex(int32_t index);                // -1 or 0..149; anything else is ignored
    void ClearSelection();

    // --- Spawning: the slot, or -1 when all 150 are in use ---
    int32_t SpawnPeepAt(int32_t familyIndex, int32_t skillIndex, int32_t skillValue, int32_t gender,
                        int32_t age, const char* fatherName, const char* motherName,
                        int32_t fatherOutfit, int32_t fatherHeadLook, int32_t motherOutfit,
                        int32_t motherHeadLook, int32_t feetX, int32_t feetY, bool lookTables);
    int32_t SpawnPeep(int32_t familyIndex, int32_t skillIndex, int32_t skillValue, int32_t gender,
                      int32_t age);
    int32_t SpawnSpecificPeep(int32_t familyIndex, int32_t skillIndex, int32_t skillValue,
                              int32_t gender, int32_t age, const char* fatherName,
                              const char* motherName, int32_t fatherOutfit, int32_t fatherHeadLook,
                              int32_t motherOutfit, int32_t motherHeadLook);
    int32_t SpawnSibling(const CVillager& sibling);
    int32_t SpawnVisitor(int32_t gender, int32_t age, int32_t outfit, int32_t headLook,
                         int32_t feetX, int32_t feetY, int32_t collectibleId);
    // The lowest slot not in use, or -1.
    int32_t FindFreeSlot() const;

    // --- Per frame and per tick ---
    // Every slot in use, visitors included, takes its frame step.
    void AllVillagersUpdate();
    // Every member settles where it is after a load or a long gap.
    void SettleAll();
    void SettleVillager(CVillager& villager);
    void RespawnAttachedEffects();
    // One draw-queue entry per villager in use that is not indoors.
    void QueueDraws();
    // The draw queue's entry of kind 7.
    void DrawVillager(int32_t slot, float alpha);
    // The held-item icons (two or three babies for twins and triplets) at an island point.
    void DrawHeldItems(const CVillager& villager, int32_t x, int32_t y);

    // --- Queries by point ---
    // The member under a screen point whose feet are lowest (ties to the higher slot) becomes
    // the selected one; -1 and the selection unchanged when none.
    int32_t SelectVillagerAt(int32_t screenX, int32_t screenY);
    // The first member (slots upwards) other than the skipped slot, living unless the dead are
    // included, whose sprite box grown by 10 contains the island point.
    CVillager* FindVillagerAt(int32_t x, int32_t y, int32_t skipSlot, bool includeDead);
    // From slot 149 down: a member in a posture whose grown box contains the point.
    CVillager* FindPosingVillagerAt(int32_t x, int32_t y, const CVillager* skip);
    // From slot 149 down: a living member in a posture whose feet box (-50..+40) contains it.
    CVillager* FindPosingVillagerNear(const CVillager* skip, int32_t x, int32_t y);

    // --- Queries over the roster ---
    // Living members, a pregnant one with her expected babies.
    int32_t CountPopulation() const;
    int32_t CountPregnantAdults() const;
    // Whether a new pregnancy is allowed: below the limit (90, 5 more for each complete
    // collection, 115 for all four) and with enough huts for the tribe's size.
    bool CanGrowPopulation() const;
    int32_t FindFirstBody() const;
    // A random living sick member not at exactly the asker's point.
    int32_t FindSickVillager(const CVillager& asker);
    // A random partner for the villager (living grown members of the other gender, the partner
    // below 50 years, healthy, neither pregnant, not at exactly the same point), or -1.
    int32_t FindMate(const CVillager& villager);
    bool AnyInBehavior(int32_t behaviorId) const;
    int32_t CountInBehavior(int32_t behaviorId) const;
    bool AnyHoldsItem(int32_t item) const;
    CVillager* PickRandomInBehavior(int32_t behaviorId, int32_t* count);
    CVillager* PickRandomWithJob(int32_t job, int32_t* count);
    // -1 turns off the age, gender and skill filters.
    CVillager* PickRandomVillager(int32_t minAge, int32_t maxAge, int32_t gender,
                                  bool pregnantAllowed, bool sickAllowed, int32_t skillIndex,
                                  int32_t minSkill, bool mustBePregnant, bool mustBeSick,
                                  int32_t* count);

    // Every living member that is not sick, does not dislike crowds and is grown or holds
    // nothing starts celebrating; every fourth slot with the flag set.
    void AllCelebrate(int32_t value);
    // The ground birds flee from each member's top-left point; true at the first that scared one.
    bool ScareBirds();

    // --- Real time (villager_upkeep.cpp) ---
    // Turns the real seconds since each member's last stamp into age-minutes (within the
    // absence caps) and frees the bodies that have lain 240 age-minutes.
    void AllVillagersRealtimeAgeUpkeep();
    // Replays, one minute per member and pass, every age-minute not yet processed: eating,
    // health, sickness, old age, births and the work done while away.
    void AllVillagersRealtimePhysiologyAndProductivityUpkeep();
    // The mother's babies become villagers; those without a free slot are lost.
    void GiveBirth(CVillager& mother);
    // -1 random, else 0 male or 1 female for a tribe short of one gender.
    int32_t ChooseNewbornGender() const;
    int32_t CountByGender(int32_t* males, int32_t* females) const;
    // Offline work steps run by the replay since the last Init, for measurements.
    uint64_t GetOfflineWorkSteps() const { return offlineWorkSteps_; }

    // --- Group commands (villager_group_commands.cpp) ---
    // Ages in age-minutes: at least the minimum, below the maximum, -1 no bound; gender -1
    // any. An out count, when given, gets the number matched before anything is done.
    void RandomlySicken(int32_t chance, bool damage, int32_t amount);
    void CureAll();
    void HealAll();
    void RandomlyInjure(int32_t chance, int32_t base, int32_t spread);
    void RandomlyVanish(int32_t chance, int32_t gender);
    void ClearAllJobs(bool clearActions);
    void RandomlyAddSkill(int32_t chance, int32_t skill, int32_t base, int32_t spread,
                          bool childrenOnly);
    void MatchingAddSkill(int32_t skill, int32_t amount, int32_t minAge, int32_t maxAge,
                          int32_t gender, int32_t* count);
    void MatchingStartBehavior(int32_t behavior, int32_t minAge, int32_t maxAge, int32_t gender,
                               int32_t* count);
    void SomeMatchingStartBehavior(int32_t behavior, int32_t chance, int32_t minAge, int32_t maxAge,
                                   int32_t gender, int32_t* count);
    void ScatterMatching(int32_t x, int32_t y, int32_t width, int32_t height, int32_t minAge,
                         int32_t maxAge, int32_t gender, int32_t* count);
    void SwitchBehavior(int32_t from, int32_t to);
    void SendChildrenToNursery();
    CVillager* MakePregnant(int32_t maxAge, int32_t number, bool sickAllowed, int32_t skillIndex,
                            int32_t minSkill, int32_t* count);

    // --- The saved block: 150 records of 260 bytes ---
    // Members in slot order without gaps, their attachments detached first; a used byte of 0
    // after the last when there is room. Bytes after the marker stay as they were.
    bool SaveBlock(uint8_t* block);
    // Every slot reset, then records 0.. into slots 0.. up to the first unused one.
    bool LoadBlock(const uint8_t* block);

    // The shared pictures, held by id (none until LoadImages).
    CHeldImage shadow;
    CHeldSheet femaleBodies;
    CHeldSheet maleBodies;
    CHeldSheet femaleActions;
    CHeldSheet maleActions;
    CHeldSheet femaleHeads;
    CHeldSheet maleHeads;
    CHeldImage focusCircle;
    CHeldSheet carriedItems;
    CHeldSheet smallCollectables;
    CHeldSheet skeleton;
    CHeldSheet ripple;

private:
    // One of the shared body and head sheets by its picture id; null for any other.
    mwkFrameStrip* SheetOf(int32_t imageId) const;
    template <typename Test> CVillager* PickRandom(Test test, int32_t* count);
    // One replayed minute of a member.
    void ReplayMinute(CVillager& villager);

    CVillager villagers_[kVillagerSlots];
    uint64_t offlineWorkSteps_ = 0;
};

CVillagerManager& GetVillagerManager();

// The block in the game state's payload.
bool SaveAllVillagers();
bool LoadAllVillagers();
// The same on a given block, as the saved game's table hands it over.
bool SaveVillagerBlock(uint8_t* block);
bool LoadVillagerBlock(const uint8_t* block);
