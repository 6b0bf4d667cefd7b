// Thirty simulated minutes of a tribe of forty on the generated island, children, sick and a
// body to bury among them: every family of pastimes is chosen, no action hangs, the effects and
// the ambient sounds give their slots back, and the same seed replays the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/tribe_counters.h"
#include "ids/behavior_ids.h"
#include "ids/job_ids.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "villagers/behavior_registry.h"
#include "villagers/memorials.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/effects.h"

namespace villagertest {
namespace {

// 1000 ms does not divide evenly by 30, so Live works out the length of each frame instead of
// using a constant step.
constexpr int32_t kFramesPerSecond = 30;
constexpr int32_t kTribe = 40;
constexpr int32_t kChildren = 10;
constexpr int32_t kSick = 3;
constexpr int32_t kPlentyOfFood = 9000;
constexpr int32_t kFullBushes = 1000;
constexpr int32_t kCauseIllness = 1;
// The longest any one action may stay at the head: the slowest stroll across the island.
constexpr int32_t kLongestActionSeconds = 400;

// kFamilyCount sizes the table of reached families and ends the loop over it, so a new family goes
// before it. It also needs a branch in FamilyOf, or its entry stays false and the test fails.
enum Family { kLeisure, kChildrenFamily, kCuriosity, kEvents, kWater, kFamilyCount };

// The sets and the two ranges share no id, so the order of the checks does not matter. An id found
// in none of them gives -1: 170 is curiosity, but 176 is cut out of its range and falls through.
// The result must be tested for -1 before it is used as an index.
int32_t FamilyOf(int32_t behavior) {
    static const std::set<int32_t> kLeisureIds = {7,  9,  11, 19, 22, 25, 35, 50, 51,
                                                  55, 58, 59, 60, 61, 65, 66, 69, 70};
    static const std::set<int32_t> kChildrenIds = {30,  31,  67,  88,  95,  97,
                                                   187, 191, 194, 195, 196, 197};
    static const std::set<int32_t> kEventIds = {27, 38, 40, 41, 42, 135, 136, 147, 192, 193};
    static const std::set<int32_t> kWaterIds = {1, 10, 20, 21, 24, 28, 29, 36, 68, 98, 134};
    if (kLeisureIds.count(behavior)) return kLeisure;
    if (kChildrenIds.count(behavior)) return kChildrenFamily;
    if ((behavior >= 163 && behavior <= 184 && behavior != 176) ||
        (behavior >= 199 && behavior <= 202))
        return kCuriosity;
    if (kEventIds.count(behavior)) return kEvents;
    if (kWaterIds.count(behavior)) return kWater;
    return -1;
}

// FNV-1a step over raw bytes: xor, then multiply, wrapping modulo 2^64. Passing the last result
// back in as hash chains the blocks, so their order counts as well as their content. Padding bytes
// would be hashed too, so pass only data without any.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Live fills this in while it runs. The ids, the digest and the head times are sampled once a
// second, so a behaviour that starts and ends between two samples leaves no trace here.
struct LifeResult {
    uint64_t digest = 1469598103934665603ull;
    std::set<int32_t> chosen; // behaviour ids seen on a living member
    int32_t longestHeadSeconds = 0;
    int32_t peakAmbientSlots = 0;
    int32_t peakEffectSlots = 0;
    int32_t buried = 0;
};

int32_t AmbientSlotsInUse() {
    int32_t n = 0;
    for (int32_t i = 0; i < kAmbientSlotCount; ++i) {
        const AmbientSoundSlot* slot = GetAmbientSounds().GetAmbientSlot(i);
        if (slot && slot->active) ++n;
    }
    return n;
}

// A negative type marks a free slot, and a null slot counts as free too.
int32_t EffectSlotsInUse() {
    int32_t n = 0;
    for (int32_t i = 0; i < kEffectSlotCount; ++i) {
        const EffectSlot* slot = GetEffectManager().GetEffectSlot(i);
        if (slot && slot->type >= 0) ++n;
    }
    return n;
}

class IslandLife : public IslandMapTest {
protected:
    static mwkPoint FreePoint() {
        return GetCollisionMap().RandomFreePointInRect(1200, 1100, 1000, 800, false, true);
    }

    // What the island's own events, the weather and the player would start; none of them
    // runs in this test.
    static void StartEvents(int32_t second) {
        CVillagerManager& m = Manager();
        // Takes a manager slot, not the spawn index that hands out the roles in Live. An empty or
        // dead slot is passed over silently. The queue is cleared first so that nothing left from
        // the old plan runs ahead of the new behaviour.
        auto start = [&](int32_t slot, int32_t behavior) {
            CVillager* v = m.GetVillager(slot);
            if (!v || !v->IsLiving()) return;
            v->ClearActions();
            v->StartBehavior(behavior, nullptr);
        };
        // Live calls this once for each second before that second's frames, so each case fires
        // once in a run. Seconds count from 0, so a run of 600 would stop at 599 and miss the last
        // case.
        switch (second) {
        case 120:
            m.AllCelebrate(4);
            break;
        case 300:
            start(1, eBehaviorRacing);
            start(2, eBehaviorJumpingContest);
            break;
        case 420: // rain, which the sunny weather never brings
            start(12, eBehaviorGettingOutOfRain);
            start(13, eBehaviorDrinkingRain);
            start(14, eBehaviorCleaningUpAfterRain);
            break;
        case 600:
            start(15, eBehaviorHonoringGuidingHand);
            start(16, eBehaviorCelebratingOndessaDay);
            start(17, eBehaviorTastingStewHiccups);
            start(18, eBehaviorFeastingOnStew);
            start(19, eBehaviorCleaningMold);
            break;
        default:
            break;
        }
    }

    // The resets and the seeding come before the first spawn, because ages, skills and values are
    // drawn from the seeded generator. Anything one run left behind could otherwise change the
    // next and break the comparison of digests.
    LifeResult Live(uint32_t seed, int32_t seconds) {
        CVillagerManager& manager = Manager();
        manager.Init();
        ClearIslandSets();
        GetMemorialList().ClearMemorials();
        GetFood().food = kPlentyOfFood;
        GetGameState()->payload.berries = kFullBushes;
        SeedRandom(seed);
        // The player looks at the south-east; the graves and the north-west are out of hearing.
        CentreCameraOn(2048 - kViewCentreX, 2048 - kViewCentreY);
        // The index decides the role: 0 to 9 are children, 10 to 12 are sick adults, and 39 is the
        // body to bury.
        for (int32_t i = 0; i < kTribe; ++i) {
            const int32_t age = i < kChildren ? 60 + Random(200) : 300 + Random(900);
            // Drawn in its own statement, like the age: C++ leaves the evaluation order of call
            // arguments open, so several draws inside the call could come out in a different order
            // with another compiler.
            const int32_t skill = Random(kSkillCount);
            CVillager* v =
                manager.GetVillager(manager.SpawnPeep(-1, skill, 20 + Random(60), -1, age));
            if (!v) continue;
            v->physiology.SetAssignedJob(eJobNone);
            const mwkPoint p = FreePoint();
            v->SetFeetPos(p.x, p.y);
            v->ClearActions();
            if (i >= kChildren && i < kChildren + kSick) v->physiology.SetSick(1);
            if (i == kTribe - 1) v->physiology.SetHealth(0, kCauseIllness);
        }
        LifeResult result;
        // Second at which the present head of each slot's queue was first seen.
        int32_t headSince[kVillagerSlots] = {};
        VillagerAction lastHead[kVillagerSlots];
        int64_t frame = 0;
        for (int32_t second = 0; second < seconds; ++second) {
            StartEvents(second);
            for (int32_t f = 0; f < kFramesPerSecond; ++f, ++frame) {
                // Differences of rounded-down totals give steps of 33, 33 and 34 ms, so 30 frames
                // add up to exactly 1000 ms with no drift. This needs frame to run on across
                // seconds.
                clock_.AdvanceMillis(static_cast<uint64_t>((frame + 1) * 1000 / kFramesPerSecond -
                                                           frame * 1000 / kFramesPerSecond));
                manager.AllVillagersUpdate();
                UpdateAmbientSounds();
                GetEffectManager().AnimateEffects();
                result.peakAmbientSlots = std::max(result.peakAmbientSlots, AmbientSlotsInUse());
            }
            for (int32_t i = 0; i < kVillagerSlots; ++i) {
                const CVillager& v = *manager.GetVillager(i);
                // The dead add nothing to the ids or the digest; the body shows up only in the
                // count of memorials.
                if (!v.IsLiving()) continue;
                result.chosen.insert(v.behaviorId);
                const VillagerAction& head = v.actions.entries[0];
                const VillagerAction& last = lastHead[i];
                // Type, end time and arguments together identify an action. A head first seen at
                // second 100 and still there at 130 counts as 30 seconds; a change in any of them
                // starts again from 0.
                if (head.type != last.type || head.endTime != last.endTime ||
                    !std::equal(head.argument, head.argument + 3, last.argument)) {
                    lastHead[i] = head;
                    headSince[i] = second;
                }
                // An empty queue is the decisions' choice to idle, not a hang.
                if (head.type != eActionNone)
                    result.longestHeadSeconds =
                        std::max(result.longestHeadSeconds, second - headSince[i]);
                // End times stay out of the digest: Live does not set the clock back, so a second
                // run starts at a later reading.
                const int32_t fields[4] = {v.x, v.y, v.actions.GetCurrentType(), v.behaviorId};
                result.digest = Mix(result.digest, fields, sizeof(fields));
                result.digest = Mix(result.digest, v.caption, sizeof(v.caption));
            }
            result.peakEffectSlots = std::max(result.peakEffectSlots, EffectSlotsInUse());
        }
        result.buried = GetMemorialList().CountMemorials();
        return result;
    }
};

TEST_F(IslandLife, ThirtyMinutesOfFortyVillagersReachEveryFamilyAndLeakNothing) {
    constexpr int32_t kSeconds = 30 * 60;
    const LifeResult first = Live(2027, kSeconds);

    bool reached[kFamilyCount] = {};
    for (int32_t id : first.chosen) {
        const int32_t family = FamilyOf(id);
        if (family >= 0) reached[family] = true;
    }
    for (int32_t family = 0; family < kFamilyCount; ++family)
        EXPECT_TRUE(reached[family]) << "family " << family;
    // The children race and play, the adults chat, rest, bathe, shelter and bury the dead.
    for (int32_t id : {eBehaviorRacing, eBehaviorSocializing, eBehaviorGettingOutOfRain,
                       eBehaviorBuryingTheDead, eBehaviorNotFeelingWell, eBehaviorCelebrating})
        EXPECT_EQ(first.chosen.count(id), 1u) << id;
    // Exactly one, so a second villager dying and being buried would fail this as well.
    EXPECT_EQ(first.buried, 1);
    EXPECT_LT(first.longestHeadSeconds, kLongestActionSeconds);
    // The far end of the island is out of hearing: its one-shots must not pile up.
    EXPECT_LT(first.peakAmbientSlots, kAmbientSlotCount / 2);
    // Strictly less, so at least one slot was free at every sample.
    EXPECT_LT(first.peakEffectSlots, kEffectSlotCount);

    // Runs in the same process after the first, so it also checks that Live's resets are enough.
    const LifeResult again = Live(2027, kSeconds);
    EXPECT_EQ(first.digest, again.digest);
}

} // namespace
} // namespace villagertest
