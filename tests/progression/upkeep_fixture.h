// A tribe on a manual clock: scratch folders, a fresh game state at normal speed, technology
// levels at 1, empty villager slots, fresh trophies and tips, and a seeded random stream.
#pragma once

#include <gtest/gtest.h>

#include "../platform/temp_dir.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/job_ids.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/villager_manager.h"

class TribeTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetUserDirOverride(dir_.path());
        plat::SetExecutableDirOverride(dir_.path());
        plat::SetClock(&clock_);
        DestroyGameState();
        GetGameState()->payload.timeScale = 6;
        GetGameState()->payload.difficulty = 1;
        GetTechLevels().Reset();
        GetStatistics().Clear();
        GetFood().food = 5000;
        ResetAchievements();
        ResetTips();
        GetVillagerManager().Init();
        SeedRandom(7);
        Advance(1000000); // a stamp of 0 means "never"
    }
    void TearDown() override {
        GetVillagerManager().Init();
        ResetTips();
        DestroyGameState();
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
    }
    static uint32_t Now() { return static_cast<uint32_t>(GetElapsedRealSeconds()); }
    void Advance(uint32_t seconds) { clock_.AdvanceMillis(uint64_t{seconds} * 1000); }
    // A living member with its minutes processed, stamped now.
    static CVillager& Member(int32_t slot, int32_t age = 400) {
        CVillager& v = *GetVillagerManager().GetVillager(slot);
        v.ResetVillager();
        v.SetActive(true);
        v.identity.age = age;
        v.physiology.health = 90;
        v.physiology.processedMinutes = age;
        v.physiology.ageingStamp = Now();
        v.physiology.pendingSeconds = 0;
        v.physiology.assignedJob = eJobNone;
        v.skills.Reset();
        return v;
    }

    TempDir dir_;
    plat::ManualClock clock_;
};
