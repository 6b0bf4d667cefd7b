// A headless run of the whole tribe on the generated island: 150 villagers, seeded, updated
// frame by frame on a manual clock for ten simulated minutes and left to their own decisions.
// They must decide (start behaviours), nobody may end a walk on a blocked cell, and a digest of
// every villager's position, action, behaviour and caption each second must repeat for the same
// seed (also after an earlier run in the same slots) and differ for another.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/tribe_counters.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "world/collision_map.h"

namespace villagertest {
namespace {

constexpr int64_t kCalendar = 1800000000;
constexpr int32_t kFramesPerSecond = 30;
// Past the point where the worry about food stops the leisure, the chores and the fun.
constexpr int32_t kPlentyOfFood = 9000;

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
    int walksEnded = 0;
    int endedOnBlocked = 0;
    int behaviorsStarted = 0;
};

class IslandSimulation : public VillagerTest {
protected:
    std::string ProgramDir() const override { return QUILLORY_DATA_DIR; }

    void SetUp() override {
        VillagerTest::SetUp();
        SetClockOrigin(static_cast<uint32_t>(kCalendar));
        ASSERT_TRUE(GetCollisionMap().Load());
        LoadAnimations();
    }

    static mwkPoint FreePoint() {
        return GetCollisionMap().RandomFreePointInRect(1200, 1100, 1000, 800, false, true);
    }

    RunResult Simulate(uint32_t seed, int32_t seconds) {
        CVillagerManager& manager = Manager();
        const CCollisionMap& map = GetCollisionMap();
        manager.Init();
        GetFood().food = kPlentyOfFood;
        SeedRandom(seed);
        // Each with one skill of at least 20, so the decisions go past being unsure.
        for (int32_t i = 0; i < kVillagerSlots; ++i) {
            CVillager* v = manager.GetVillager(manager.SpawnPeep(
                -1, Random(kSkillCount), 20 + Random(60), -1, 200 + Random(1000)));
            if (!v) continue;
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
                int32_t behavior[kVillagerSlots];
                for (int32_t i = 0; i < kVillagerSlots; ++i) {
                    const CVillager& v = *manager.GetVillager(i);
                    walking[i] = IsWalking(v.actions.GetCurrentType());
                    behavior[i] = v.behaviorId;
                }
                manager.AllVillagersUpdate();
                for (int32_t i = 0; i < kVillagerSlots; ++i) {
                    const CVillager& v = *manager.GetVillager(i);
                    if (v.behaviorId != behavior[i]) ++result.behaviorsStarted;
                    if (!walking[i] || IsWalking(v.actions.GetCurrentType())) continue;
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
    EXPECT_GT(first.behaviorsStarted, 10 * kVillagerSlots);
    EXPECT_EQ(first.endedOnBlocked, 0);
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
