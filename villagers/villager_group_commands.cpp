// What island events, stories, the weather and puzzles do to the whole tribe at once. Each
// command walks the slots once, in order, over the living members that pass its filters.
#include <cstdint>

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "villagers/behavior_registry.h"
#include "villagers/villager_manager.h"

namespace {

// The test is strictly greater: 24 sent earn nothing, 25 do.
constexpr int32_t kNurseryCrowd = 24; // more than this many counts for the trophy

// The age range includes the minimum and leaves out the maximum: with 100 and 200, age 100 matches
// and age 200 does not. The dead fail before any filter is looked at, so -1 for everything still
// means the living only.
bool Matches(const CVillager& v, int32_t minAge, int32_t maxAge, int32_t gender) {
    if (!v.IsLiving()) return false;
    const int32_t age = v.identity.age;
    if (minAge != -1 && age < minAge) return false;
    if (maxAge != -1 && age >= maxAge) return false;
    return gender == -1 || v.identity.gender == gender;
}

// The number matched is written before anyone changes, so a change cannot alter the count.
template <typename Test> void CountMatching(const CVillager* slots, int32_t* count, Test test) {
    // Without an out count the extra walk is skipped altogether.
    if (!count) return;
    int32_t n = 0;
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        if (test(slots[i])) ++n;
    *count = n;
}

// The old actions are cleared before the new behaviour starts, and BeginActions comes last so that
// it acts on what the new behaviour set up.
void StartAndBegin(CVillager& v, int32_t behavior) {
    v.ClearActions();
    v.StartBehavior(behavior, nullptr);
    v.BeginActions();
}

} // namespace

void CVillagerManager::RandomlySicken(int32_t chance, bool damage, int32_t amount) {
    for (CVillager& v : villagers_) {
        // Random(100) gives 0..99, so a chance of 100 hits every living member and 0 hits none.
        // The dead and empty slots are passed over before the draw and use up no random number.
        if (!v.IsLiving() || Random(100) >= chance) continue;
        v.physiology.SetSick(1);
        if (damage) v.physiology.AddHealth(-amount, eDeathDisease);
    }
}

void CVillagerManager::CureAll() {
    for (CVillager& v : villagers_)
        if (v.IsLiving()) v.physiology.SetSick(0);
}

void CVillagerManager::HealAll() {
    // Only members below 100 are written to; the rest are left untouched.
    for (CVillager& v : villagers_)
        if (v.IsLiving() && v.physiology.health < 100) v.physiology.SetHealth(100, eAlive);
}

void CVillagerManager::RandomlyInjure(int32_t chance, int32_t base, int32_t spread) {
    for (CVillager& v : villagers_) {
        if (!v.IsLiving() || Random(100) >= chance) continue;
        // The loss runs from base to base + spread - 1: a base of 10 and a spread of 5 take
        // 10..14. The cause handed over is the same as for sickness.
        v.physiology.AddHealth(-(base + Random(spread)), eDeathDisease);
    }
}

void CVillagerManager::RandomlyVanish(int32_t chance, int32_t gender) {
    for (CVillager& v : villagers_) {
        if (!Matches(v, -1, -1, gender) || Random(100) >= chance) continue;
        // Sounds and actions are ended while the slot is still in use, because after
        // SetActive(false) FindFreeSlot may give it to someone else.
        v.StopOwnSounds();
        v.ClearActions();
        v.SetActive(false); // detaches and drops a selection or clothes choice naming it
    }
}

void CVillagerManager::ClearAllJobs(bool clearActions) {
    for (CVillager& v : villagers_) {
        if (!v.IsLiving()) continue;
        // A villager who was never given a job keeps that mark, so it stays distinct from one
        // whose job was taken away.
        if (v.physiology.assignedJob != eJobNeverAssigned) v.physiology.assignedJob = eJobNone;
        if (clearActions) v.ClearActions();
    }
}

void CVillagerManager::RandomlyAddSkill(int32_t chance, int32_t skill, int32_t base, int32_t spread,
                                        bool childrenOnly) {
    for (CVillager& v : villagers_) {
        if (!v.IsLiving() || (childrenOnly && !v.IsChild())) continue;
        if (Random(100) >= chance) continue;
        // The gain is drawn anew for each villager and lies between base and base + spread - 1.
        v.skills.AddSkillInt(skill, base + Random(spread));
    }
}

void CVillagerManager::MatchingAddSkill(int32_t skill, int32_t amount, int32_t minAge,
                                        int32_t maxAge, int32_t gender, int32_t* count) {
    // One test serves both the count and the change, so the two walks cannot drift apart in their
    // filters.
    auto test = [&](const CVillager& c) { return Matches(c, minAge, maxAge, gender); };
    CountMatching(villagers_, count, test);
    for (CVillager& v : villagers_)
        if (test(v)) v.skills.AddSkillInt(skill, amount);
}

void CVillagerManager::MatchingStartBehavior(int32_t behavior, int32_t minAge, int32_t maxAge,
                                             int32_t gender, int32_t* count) {
    auto test = [&](const CVillager& c) { return Matches(c, minAge, maxAge, gender); };
    CountMatching(villagers_, count, test);
    for (CVillager& v : villagers_)
        if (test(v)) StartAndBegin(v, behavior);
}

void CVillagerManager::SomeMatchingStartBehavior(int32_t behavior, int32_t chance, int32_t minAge,
                                                 int32_t maxAge, int32_t gender, int32_t* count) {
    auto test = [&](const CVillager& c) { return Matches(c, minAge, maxAge, gender); };
    // The count is of those that match, not of those that start: with 40 matching and a chance of
    // 25 it reads 40, though about 10 start.
    CountMatching(villagers_, count, test);
    for (CVillager& v : villagers_)
        if (test(v) && Random(100) < chance) StartAndBegin(v, behavior);
}

void CVillagerManager::ScatterMatching(int32_t x, int32_t y, int32_t width, int32_t height,
                                       int32_t minAge, int32_t maxAge, int32_t gender,
                                       int32_t* count) {
    auto test = [&](const CVillager& c) { return Matches(c, minAge, maxAge, gender); };
    CountMatching(villagers_, count, test);
    for (CVillager& v : villagers_) {
        if (!test(v)) continue;
        v.ClearActions();
        // The offset is centred on the given point: a width of 100 gives x - 50 to x + 49. Each
        // villager gets its own draw, x before y.
        const int32_t nx = x + Random(width) - width / 2;
        v.x = nx;
        v.y = y + Random(height) - height / 2;
    }
}

void CVillagerManager::SwitchBehavior(int32_t from, int32_t to) {
    for (CVillager& v : villagers_) {
        // Each slot is visited once and compared as it is reached, so a villager that has been
        // switched is not switched again in the same call.
        if (!v.IsLiving() || v.behaviorId != from) continue;
        v.ClearActions();
        // Running away is started with a caption, the text id in the first argument value. Other
        // behaviours start without an argument, and a target of 0 only clears the actions.
        if (to == eBehaviorRunningAway) {
            BehaviorArgument caption;
            caption.value[0] = eSayRunningAway;
            v.StartBehavior(to, &caption);
        } else if (to != 0) {
            v.StartBehavior(to, nullptr);
        }
    }
}

void CVillagerManager::SendChildrenToNursery() {
    int32_t sent = 0;
    for (CVillager& v : villagers_) {
        // The sick stay where they are. Of the grown villagers only those holding a baby go, and
        // they count towards the crowd like the children.
        if (!v.IsLiving() || v.physiology.IsSick()) continue;
        if (!v.IsChild() && v.GetHeldItem() != kHeldBaby) continue;
        v.ClearActions();
        v.StartBehavior(eBehaviorGoingToNursery, nullptr);
        ++sent;
    }
    // Progress goes up by one per call however large the crowd is, so 25 and 60 sent earn the
    // same.
    if (sent > kNurseryCrowd)
        GetProgressionServices().AddAchievementProgress(eAchievementRomperRoom, 1);
}

// Looks for grown members of gender 1 below the maximum age who are not pregnant yet; a skill
// index of -1 turns off the skill test.
CVillager* CVillagerManager::MakePregnant(int32_t maxAge, int32_t number, bool sickAllowed,
                                          int32_t skillIndex, int32_t minSkill, int32_t* count) {
    auto test = [&](const CVillager& c) {
        if (!Matches(c, kAdultAge, maxAge, 1) || c.physiology.IsPregnant()) return false;
        if (c.physiology.IsSick() && !sickAllowed) return false;
        return skillIndex == -1 || c.skills.GetSkill(skillIndex) >= minSkill;
    };
    // The candidates are listed before any pregnancy starts, since starting one would make that
    // villager fail the test.
    int32_t candidates[kVillagerSlots];
    int32_t n = 0;
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        if (test(villagers_[i])) candidates[n++] = i;
    if (count) *count = n;
    // The pregnancies go to the first candidates in slot order, not to random ones: with five
    // candidates and a number of 2, the two lowest slots are taken.
    for (int32_t i = 0; i < n && i < number; ++i) {
        CVillager& v = villagers_[candidates[i]];
        v.StartPregnancy(1, 0, 0, "Pemmo", 2, 2, false);
        v.ClearActions();
    }
    if (n == 0) return nullptr;
    return &villagers_[candidates[Random(n)]];
}
