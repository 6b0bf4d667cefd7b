// A headless run of the whole tribe on the generated island: 150 villagers, seeded, updated
// frame by frame on a manual clock for three simulated minutes. Whoever has nothing to do is
// sent to a random free point each second (the stand-in for the idle decisions). Nobody may end
// a walk on a blocked cell, and a digest of every villager's position, action and caption each
// second must repeat for the same seed and differ for another.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "world/collision_map.h"

namespace villagertest {
namespace {

constexpr int64_t kCalendar = 1800000000;
constexpr int32_t kFramesPerSecond = 30;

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
        SeedRandom(seed);
        for (int32_t i = 0; i < kVillagerSlots; ++i) {
            CVillager* v =
                manager.GetVillager(manager.SpawnPeep(-1, -1, 0, -1, 200 + Random(1000)));
            if (!v) continue;
            const mwkPoint p = FreePoint();
            v->SetFeetPos(p.x, p.y);
            v->ClearActions();
        }
        RunResult result;
        int64_t frame = 0;
        for (int32_t second = 0; second < seconds; ++second) {
            for (int32_t i = 0; i < kVillagerSlots; ++i) {
                CVillager& v = *manager.GetVillager(i);
                if (!v.IsLiving() || !v.actions.IsEmpty()) continue;
                const mwkPoint p = FreePoint();
                v.actions.QueueWalkTo(p.x, p.y, 100, false);
                v.BeginActions();
            }
            for (int32_t f = 0; f < kFramesPerSecond; ++f, ++frame) {
                clock_.AdvanceMillis(static_cast<uint64_t>((frame + 1) * 1000 / kFramesPerSecond -
                                                           frame * 1000 / kFramesPerSecond));
                bool walking[kVillagerSlots];
                for (int32_t i = 0; i < kVillagerSlots; ++i)
                    walking[i] = IsWalking(manager.GetVillager(i)->actions.GetCurrentType());
                manager.AllVillagersUpdate();
                for (int32_t i = 0; i < kVillagerSlots; ++i) {
                    const CVillager& v = *manager.GetVillager(i);
                    if (!walking[i] || IsWalking(v.actions.GetCurrentType())) continue;
                    ++result.walksEnded;
                    const mwkPoint feet = v.GetFeetPos();
                    if (map.IsCellBlockedAt(feet.x, feet.y)) ++result.endedOnBlocked;
                }
            }
            uint64_t hash = 1469598103934665603ull;
            for (int32_t i = 0; i < kVillagerSlots; ++i) {
                const CVillager& v = *manager.GetVillager(i);
                const int32_t fields[3] = {v.x, v.y, v.actions.GetCurrentType()};
                hash = Mix(hash, fields, sizeof(fields));
                hash = Mix(hash, v.caption, sizeof(v.caption));
            }
            result.digests.push_back(hash);
        }
        return result;
    }
};

TEST_F(IslandSimulation, ThreeMinutesRepeatForASeedAndNobodyStopsOnABlockedCell) {
    const RunResult first = Simulate(11, 180);
    const RunResult again = Simulate(11, 180);
    EXPECT_GT(first.walksEnded, 150);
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
