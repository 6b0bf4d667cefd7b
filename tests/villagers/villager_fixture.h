// A villager test's world: a scratch user and program folder, a manual clock, a fresh game
// state record, recorded trophies and puzzles, technology levels at 1, every slot reset and the
// random stream seeded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/core_fakes.h"
#include "game/game_state.h"
#include "game/tech_levels.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/effects.h"

namespace villagertest {

class VillagerTest : public ::testing::Test {
protected:
    // The program's folder, where the data folders are looked for.
    virtual std::string ProgramDir() const { return dir_.path(); }

    void SetUp() override {
        plat::SetUserDirOverride(dir_.path());
        plat::SetExecutableDirOverride(ProgramDir());
        clock_.SetCalendarBase(1800000000);
        plat::SetClock(&clock_);
        SetProgressionServices(&progression_);
        DestroyGameState();
        GetGameState();
        GetTechLevels().Reset();
        Manager().Init();
        SeedRandom(1);
    }
    void TearDown() override {
        Manager().Init();
        DestroyGameState();
        SetProgressionServices(nullptr);
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
    }

    static CVillagerManager& Manager() { return GetVillagerManager(); }
    static CVillager& Slot(int32_t i) { return *Manager().GetVillager(i); }

    // A grown member in slot i with plain values: alive, male, at the top-left point.
    static CVillager& Member(int32_t i, int32_t x = 1000, int32_t y = 1000, int32_t age = 400) {
        CVillager& v = Slot(i);
        v.ResetVillager();
        v.SetActive(true);
        v.identity.age = age;
        v.identity.gender = 0;
        v.physiology.health = 90;
        v.x = x;
        v.y = y;
        return v;
    }

    // The next n raw values of the stream from a seed; Random(k) below 32768 is raw % k.
    static std::vector<int> RawDraws(uint32_t seed, int n) {
        SeedRandom(seed);
        std::vector<int> raw;
        for (int i = 0; i < n; ++i)
            raw.push_back(RandomDraw());
        SeedRandom(seed);
        return raw;
    }

    TempDir dir_;
    plat::ManualClock clock_;
    FakeProgression progression_;
};

// Villagers on the generated island: its map and animations, the clock a while after its
// origin (end times 0 and 1 mean untimed and finished), and afterwards no villager's sounds or
// effects left behind.
class IslandMapTest : public VillagerTest {
protected:
    static constexpr int64_t kCalendar = 1800000000;

    std::string ProgramDir() const override { return QUILLORY_DATA_DIR; }

    void SetUp() override {
        VillagerTest::SetUp();
        SetClockOrigin(static_cast<uint32_t>(kCalendar) - 100);
        ASSERT_TRUE(GetCollisionMap().Load());
        LoadAnimations();
    }
    void TearDown() override {
        ClearIslandSets();
        VillagerTest::TearDown();
    }

    // The villagers' own sounds (grouped by slot), the island's one-shots and the effects.
    static void ClearIslandSets() {
        for (int32_t i = 0; i < kVillagerSlots; ++i)
            RemoveAmbientSoundsOfGroup(i);
        RemoveAmbientSoundsOfGroup(-1);
        ClearEffects();
    }
};

} // namespace villagertest
