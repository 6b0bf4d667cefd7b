// Twenty villagers of all ages, looks and states standing on the generated island around
// (1180..1800, 900..1210): the pinned island frames draw them.
#pragma once

#include <cstdint>

#include "engine/display_test_support.h"
#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "ids/item_ids.h"
#include "villagers/villager_manager.h"

namespace villagertest {

// The camera the frames are drawn from: the twenty fill an 800 x 600 screen.
constexpr mwkPoint kTwentyCamera(1100, 800);

// A grown, living member standing with its feet at an island point.
inline CVillager& PutVillager(int32_t slot, int32_t fx, int32_t fy, int32_t age, int32_t gender,
                              int32_t outfit, int32_t head, int32_t body, int32_t facing,
                              int32_t headCell) {
    CVillager& v = *GetVillagerManager().GetVillager(slot);
    v.ResetVillager();
    v.SetActive(true);
    v.identity.age = age;
    v.identity.gender = gender;
    v.identity.outfit = outfit;
    v.identity.headLook = head;
    v.identity.firstNameIndex = 20 + slot;
    v.physiology.health = 90;
    v.bodyCell = body;
    v.facing = facing;
    v.headCell = headCell;
    v.SetFeetPos(fx, fy);
    return v;
}

// Slots 0..19 drawn, slot 20 indoors; slot 17 selected. Slots 10..12 stand in deep water.
inline void PutTwentyVillagers() {
    SeedRandom(1);
    const int32_t kMan = 0, kWoman = 1;
    CVillagerManager& m = GetVillagerManager();
    // Grown villagers walking, working and carrying things; facings 0, 3 and 4 hold behind.
    PutVillager(0, 1180, 900, 400, kMan, 3, 5, 2, 1, 1).heldItem = eItemBlackberries; // in front
    PutVillager(1, 1260, 910, 600, kWoman, 16, 19, 5, 0, 0).heldItem = eItemRock;     // behind
    PutVillager(15, 1340, 905, 500, kMan, 9, 2, 1, 2, 2).heldItem = 75; // a collectible piece
    PutVillager(18, 1420, 915, 700, kMan, 13, 10, 42, 0, 0).heldItem = eItemFirewood;
    m.GetVillager(18)->postureKind = kPostureNoShadow;
    // Children from a newborn to almost grown, their heads larger than their bodies.
    PutVillager(2, 1200, 1020, 0, kWoman, 22, 8, 0, 2, 2);
    PutVillager(3, 1260, 1030, 150, kMan, 7, 12, 3, 3, 3);
    PutVillager(4, 1320, 1025, 279, kWoman, 10, 4, 46, 6, 5);
    PutVillager(19, 1380, 1035, 220, kMan, 2, 17, 44, 2, 6);
    // The old with their old faces.
    PutVillager(5, 1450, 1020, 1150, kMan, 12, 20, 1, 1, 4);
    PutVillager(6, 1520, 1030, 1300, kWoman, 29, 27, 32, 3, 3);
    // The dead lie as skeletons, a child's smaller.
    PutVillager(7, 1230, 1160, 900, kMan, 5, 6, 0, 1, 1).physiology.SetHealth(0, eDeathOldAge);
    PutVillager(8, 1290, 1165, 200, kWoman, 5, 6, 0, 1, 1).physiology.SetHealth(0, eDeathDisease);
    // Carried by the hand: drawn over everything with a small shadow below.
    PutVillager(9, 1300, 1080, 500, kWoman, 18, 26, 24, 3, 0).carried = 1;
    // In the sea: heads and ripples, or whole when floating on the back.
    PutVillager(10, 1730, 1040, 450, kMan, 6, 9, 2, 1, 1).heldItem = eItemBlackberries;
    PutVillager(11, 1800, 1060, 500, kWoman, 19, 1, 41, 1, 1);
    PutVillager(12, 1770, 1100, 220, kMan, 8, 3, 0, 2, 2);
    // Mothers carrying twins and triplets.
    CVillager& twins = PutVillager(13, 1400, 1200, 520, kWoman, 15, 18, 16, 2, 2);
    twins.physiology.pregnancyStart = 500;
    twins.physiology.babyCount = 2;
    twins.heldItem = kHeldBaby;
    CVillager& triplets = PutVillager(14, 1480, 1210, 640, kWoman, 23, 29, 8, 1, 4);
    triplets.physiology.pregnancyStart = 600;
    triplets.physiology.babyCount = 3;
    triplets.heldItem = kHeldBaby;
    // A visitor at 0.6, and the selected villager in mid-jump with its focus circle.
    PutVillager(16, 1560, 1200, 800, kWoman, 11, 4, 48, 6, 5).MakeVisitor(95);
    PutVillager(17, 1640, 1190, 380, kMan, 25, 28, 43, 1, 1).height = 12;
    GetGameState()->selectedVillager = 17;
    // Indoors: not drawn.
    PutVillager(20, 1500, 1300, 400, kMan, 1, 1, 0, 1, 1).postureKind = kPostureIndoors;
}

// FNV-1a over every pixel of the surface, low byte first: the pinned frames are compared by it.
inline uint64_t FrameHash(const mwkKitSurface& s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const uint16_t p = testpix::Get(s, x, y);
            h = (h ^ (p & 0xFF)) * 1099511628211ull;
            h = (h ^ (p >> 8)) * 1099511628211ull;
        }
    return h;
}

} // namespace villagertest
