// A headless run of the whole tribe on the generated island: 150 villagers, seeded, updated
// frame by frame on a manual clock for ten simulated minutes and left to their own decisions.
// They must decide (start behaviours) and walk to their work, many of them round obstacles along
// found paths; nobody may end a walk on a blocked cell, a posture ends in the second after its
// end time unless its behaviour was replaced, and a digest of every villager's position,
// action, behaviour and caption each second must repeat for the same seed (also after an
// earlier run in the same slots) and differ for another.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/tribe_counters.h"
#include "ids/job_ids.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/effects.h"

namespace villagertest {
namespace {

constexpr int32_t kFramesPerSecond = 30;
// Past the point where the worry about food stops the leisure, the chores and the fun.
constexpr int32_t kPlentyOfFood = 9000;
constexpr int32_t kFullBushes = 1000;

bool IsWalking(int32_t type) {
    return type == eActionWalkTo || type == eActionWalkRelative || type == eActionPathWalk;
}

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

struct RunResult {
    std::vector<uint64_t> digests; // one per simulated second
    int walksStarted = 0;
    int walksEnded = 0;
    int pathWalksStarted = 0;
    int endedOnBlocked = 0;
    int behaviorsStarted = 0;
    int posturesEnded = 0;
    int posturesOffTime = 0; // ended before or after the second following their end time
};

class IslandSimulation : public IslandMapTest {
protected:
    static mwkPoint FreePoint() {
        return GetCollisionMap().RandomFreePointInRect(1200, 1100, 1000, 800, false, true);
    }

    RunResult Simulate(uint32_t seed, int32_t seconds) {
        CVillagerManager& manager = Manager();
        const CCollisionMap& map = GetCollisionMap();
        manager.Init();
        ClearIslandSets();
        GetFood().food = kPlentyOfFood;
        SeedRandom(seed);
        GetGameState()->payload.berries = kFullBushes;
        // Each with one skill of at least 20, so the decisions go past being unsure, and the
        // job the player would give for it; parents and builders (whose huts are not placed
        // yet) are released to choose their own work.
        static const int32_t kJobOfSkill[kSkillCount] = {eJobBerries, eJobNone, eJobHealing,
                                                         eJobResearch, eJobNone};
        for (int32_t i = 0; i < kVillagerSlots; ++i) {
            const int32_t skill = Random(kSkillCount);
            const int32_t value = 20 + Random(60);
            const int32_t age = 200 + Random(1000);
            CVillager* v = manager.GetVillager(manager.SpawnPeep(-1, skill, value, -1, age));
            if (!v) continue;
            v->physiology.SetAssignedJob(kJobOfSkill[skill]);
            const mwkPoint p = FreePoint();
            v->SetFeetPos(p.x, p.y);
            v->ClearActions();
        }
        RunResult result;
        int64_t frame = 0;
        for (int32_t second = 0; second < seconds; ++second) {
            for (int32_t f = 0; f < kFramesPerSecond; ++f, ++frame) {
                clock_.AdvanceMillis(static_cast<uint64_t>((frame + 1) * 1000 / kFramesPerSecond -
                                                           frame * 1000 / kFramesPerSecond));
                bool walking[kVillagerSlots];
                int32_t type[kVillagerSlots];
                uint32_t postureEnd[kVillagerSlots];
                int32_t behavior[kVillagerSlots];
                for (int32_t i = 0; i < kVillagerSlots; ++i) {
                    const CVillager& v = *manager.GetVillager(i);
                    const VillagerAction& head = v.actions.entries[0];
                    type[i] = head.type;
                    walking[i] = IsWalking(head.type);
                    postureEnd[i] = head.type == eActionPosture ? head.endTime : 0;
                    behavior[i] = v.behaviorId;
                }
                manager.AllVillagersUpdate();
                const uint32_t now = static_cast<uint32_t>(GetElapsedRealSeconds());
                for (int32_t i = 0; i < kVillagerSlots; ++i) {
                    const CVillager& v = *manager.GetVillager(i);
                    const VillagerAction& head = v.actions.entries[0];
                    // A chat partner stands still for 30 s in place of what it was doing,
                    // keeping its behaviour.
                    const bool chatted = head.type == eActionPosture && head.argument[0] == 16 &&
                                         head.endTime == now + 30 && postureEnd[i] != head.endTime;
                    const bool replaced = v.behaviorId != behavior[i] || chatted;
                    if (replaced) ++result.behaviorsStarted;
                    if (head.type == eActionPathWalk && type[i] != eActionPathWalk)
                        ++result.pathWalksStarted;
                    if (!walking[i] && IsWalking(head.type)) ++result.walksStarted;
                    if (postureEnd[i] > kActionFinished &&
                        (head.type != eActionPosture || head.endTime != postureEnd[i])) {
                        ++result.posturesEnded;
                        if (!replaced && now != postureEnd[i] + 1) ++result.posturesOffTime;
                    }
                    if (!walking[i] || IsWalking(head.type)) continue;
                    ++result.walksEnded;
                    const mwkPoint feet = v.GetFeetPos();
                    if (map.IsCellBlockedAt(feet.x, feet.y)) ++result.endedOnBlocked;
                }
            }
            uint64_t hash = 1469598103934665603ull;
            for (int32_t i = 0; i < kVillagerSlots; ++i) {
                const CVillager& v = *manager.GetVillager(i);
                const int32_t fields[4] = {v.x, v.y, v.actions.GetCurrentType(), v.behaviorId};
                hash = Mix(hash, fields, sizeof(fields));
                hash = Mix(hash, v.caption, sizeof(v.caption));
            }
            result.digests.push_back(hash);
        }
        return result;
    }
};

TEST_F(IslandSimulation, TenMinutesRepeatForASeedAndNobodyStopsOnABlockedCell) {
    constexpr int32_t kSeconds = 600;
    const RunResult first = Simulate(11, kSeconds);
    const RunResult again = Simulate(11, kSeconds);
    // The pastimes' plans run for minutes.
    EXPECT_GT(first.behaviorsStarted, 5 * kVillagerSlots);
    EXPECT_GT(first.walksStarted, 10 * kVillagerSlots);
    EXPECT_GT(first.walksEnded, 10 * kVillagerSlots);
    EXPECT_GT(first.pathWalksStarted, kVillagerSlots);
    EXPECT_EQ(first.endedOnBlocked, 0);
    EXPECT_GT(first.posturesEnded, 5 * kVillagerSlots);
    EXPECT_EQ(first.posturesOffTime, 0);
    EXPECT_EQ(first.digests, again.digests);

    const RunResult other = Simulate(12, 20);
    ASSERT_EQ(other.digests.size(), 20u);
    int differing = 0;
    for (size_t s = 0; s < other.digests.size(); ++s)
        if (other.digests[s] != first.digests[s]) ++differing;
    EXPECT_EQ(differing, 20);
}

} // namespace
} // namespace villagertest
