// The screens of the dead and the wardrobe on the front door's world: the memorial list in the
// saved game, the animation tables and the villagers' pictures, and a way to bury villagers.
#pragma once

#include <cstdio>
#include <string>

#include "front_door_fixture.h"
#include "villagers/animations.h"
#include "villagers/memorials.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"

namespace deadtest {

class DeadTest : public frontdoor::FrontDoorTest {
protected:
    void SetUp() override {
        FrontDoorTest::SetUp();
        GetSavedGameTable().Assemble({FoodPart(), StatisticsPart(), GameClockPart(),
                                      TechLevelsPart(), TechPointsPart(), MemorialsPart()});
        GetMemorialList().ClearMemorials();
        LoadAnimations();
        GetVillagerManager().Init();
        GetVillagerManager().LoadImages();
    }
    void TearDown() override {
        // A record keeps its chief flag across a clear; the next test starts without any.
        CMemorialList& list = GetMemorialList();
        for (int32_t i = 0; i < list.CountMemorials(); ++i)
            list.GetMemorial(i)->chief = 0;
        list.ClearMemorials();
        GetVillagerManager().Init();
        FrontDoorTest::TearDown();
    }

    static SavedGamePart MemorialsPart() {
        return {"memorials",
                payload::kMemorials,
                payload::kMemorialsSize,
                CMemorialList::CheckMemorials,
                [](const uint8_t* b) { return GetMemorialList().LoadMemorials(b); },
                [](uint8_t* b) { return GetMemorialList().SaveMemorials(b); },
                [] { GetMemorialList().ClearMemorials(); }};
    }

    // One buried villager; the looks, sex and age vary with the index.
    static MemorialRecord* Bury(int i, const char* name = nullptr, int32_t age = 0,
                                int32_t bestSkill = 0, int32_t value = 60, int32_t cause = 2) {
        static const char* kNames[] = {"Amaru", "Bela", "Coro", "Dina", "Esko", "Fara",
                                       "Gilo",  "Hana", "Ivo",  "Jora", "Kemi", "Lio"};
        std::string own = kNames[i % 12] + std::to_string(i / 12 + 1);
        MemorialInput in;
        in.firstName = name ? name : own.c_str();
        in.age = age > 0 ? age : 100 + (i * 137) % 1500;
        in.headLook = (i * 7) % kVillagerLooks;
        in.outfit = (i * 11) % kVillagerLooks;
        in.bestSkill = bestSkill;
        in.bestSkillValue = value;
        in.isChild = in.age < 280;
        in.isMale = i % 2 == 0;
        in.causeOfDeath = cause;
        CMemorialList& list = GetMemorialList();
        const int32_t index = list.CountMemorials();
        EXPECT_TRUE(list.AddMemorial(in, -1)) << i;
        return list.GetMemorial(index);
    }
    static void BuryMany(int n) {
        for (int i = GetMemorialList().CountMemorials(); i < n; ++i)
            Bury(i);
    }

    // Types characters into whatever field edits at that frame.
    void Type(int frame, const std::string& characters) {
        for (unsigned char c : characters)
            windows_.Char(frame, c);
    }
    void Backspaces(int frame, int n) {
        for (int k = 0; k < n; ++k)
            Key(frame, 8);
    }
    static mwkPoint Centre(const mwkRect& r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

} // namespace deadtest
