// The island's links and the game core's services as the world tests set them: villagers are
// plain records behind opaque handles, the pond and the wetness are numbers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "../game/core_fakes.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "platform/clock.h"
#include "world/effects.h"
#include "world/island_links.h"

struct FakeVillager {
    mwkPoint feet;
    bool visitor = false;
    int32_t slot = 0;
    int32_t held = -1;
};

class FakeIsland final : public CIslandLinks {
public:
    int32_t GetPondWaterClass() override { return pond; }
    int32_t GetWetness() override { return wetness; }
    int32_t CountInBehavior(int32_t) override { return 0; }
    bool AnyHoldsItem(int32_t item) override {
        for (auto& [handle, v] : villagers)
            if (v.held == item) return true;
        return false;
    }
    bool IsSlotActive(int32_t slot) override { return BySlot(slot) != nullptr; }
    // A result of -1 means either that no villager has the slot or that its villager holds
    // nothing; IsSlotActive tells the two apart.
    int32_t GetHeldItemOfSlot(int32_t slot) override {
        const FakeVillager* v = BySlot(slot);
        return v ? v->held : -1;
    }
    int32_t CountMemorials() override { return memorials; }
    // Only logs the request. No villager is added, so IsSlotActive and the other queries do not
    // see the visitor.
    void SpawnVisitor(int32_t record, int32_t x, int32_t y, int32_t item) override {
        visitors.push_back({record, x, y, item});
    }
    mwkPoint GetFeet(const CVillager& v) override { return Of(v).feet; }
    bool IsVisitor(const CVillager& v) override { return Of(v).visitor; }
    int32_t GetIndex(const CVillager& v) override { return Of(v).slot; }
    void TakeFoundItem(CVillager&, int32_t item) override { taken.push_back(item); }
    void StartFindBehavior(CVillager&, int32_t behavior, int32_t item) override {
        started.push_back({behavior, item});
    }

    // A handle the world code passes around and never looks into.
    CVillager* Add(int32_t slot, mwkPoint feet, bool visitor = false) {
        // The address is computed from the slot, 16 apart: slot 2 gives 0x1020. No object lives
        // there, so it can serve only as a map key, and adding a slot again replaces its record
        // under the same handle.
        auto* handle = reinterpret_cast<CVillager*>(static_cast<uintptr_t>(0x1000 + slot * 16));
        villagers[handle] = {feet, visitor, slot, -1};
        return handle;
    }
    // `at` throws for a handle that did not come from Add, where operator[] would quietly create a
    // villager.
    FakeVillager& Of(const CVillager& v) { return villagers.at(&v); }

    int32_t pond = 0;
    int32_t wetness = 0;
    int32_t memorials = 0;
    std::map<const CVillager*, FakeVillager> villagers;
    std::vector<std::array<int32_t, 4>> visitors;
    std::vector<std::pair<int32_t, int32_t>> started;
    std::vector<int32_t> taken;

private:
    const FakeVillager* BySlot(int32_t slot) const {
        for (auto& [handle, v] : villagers)
            if (v.slot == slot) return &v;
        return nullptr;
    }
};

// A manual clock at a late real time, a game state at normal speed and the fakes installed.
class IslandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in first because SetGameTime below reads the elapsed real seconds.
        plat::SetClock(&clock_);
        clock_.AdvanceMillis(5000000ull * 1000);
        DestroyGameState();
        GetGameState()->payload.timeScale = 6;
        SetGameTime(0);
        SetIslandLinks(&island_);
        SetProgressionServices(&progression_);
        ClearEffects();
        SeedRandom(11);
    }
    void TearDown() override {
        // The installed pointers lead to members of this fixture, so they must be withdrawn before
        // it is destroyed.
        SetIslandLinks(nullptr);
        SetProgressionServices(nullptr);
        ClearEffects();
        DestroyGameState();
        plat::SetClock(nullptr);
    }
    // Rebases the game clock so that the current real second counts as game time t. The manual
    // clock does not move, so a test can jump either way.
    static void SetGameTime(int32_t t) {
        CGameClock& c = GetGameClock();
        c.scale = 6;
        c.changeRealTime = GetElapsedRealSeconds();
        c.changeGameTime = t;
    }
    // Widened before the multiplication: from 4,294,968 seconds on, the milliseconds no longer fit
    // in 32 bits.
    void AdvanceReal(uint32_t seconds) { clock_.AdvanceMillis(uint64_t{seconds} * 1000); }

    plat::ManualClock clock_;
    FakeIsland island_;
    FakeProgression progression_;
};
