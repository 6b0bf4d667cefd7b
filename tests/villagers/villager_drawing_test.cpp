// Drawing villagers through the draw queue: the layers and depths they are queued at, and one
// island frame of twenty villagers of all ages, looks and states on the generated pictures,
// pinned by the hash of its pixels. The frame is also written as villager_drawing.png in the
// build tree for people to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "platform/headless/png_writer.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "world/background_tiles.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"

namespace {

using villagertest::VillagerTest;

constexpr mwkPoint kCamera(1100, 800);

class VillagerDrawing : public VillagerTest {
protected:
    std::string ProgramDir() const override { return QUILLORY_DATA_DIR; }

    void SetUp() override {
        VillagerTest::SetUp();
        DestroyScreen();
        screen_ = CreateScreen(800, 600, "villagers", true, 16);
        ASSERT_NE(screen_, nullptr);
        ASSERT_TRUE(GetCollisionMap().Load());
        LoadAnimations();
        Manager().LoadImages();
        GetDrawQueue().SetDrawer(
            eDrawVillager, [](int32_t slot) { GetVillagerManager().DrawVillager(slot, 1.0f); });
    }
    void TearDown() override {
        GetDrawQueue().SetDrawer(eDrawVillager, nullptr);
        FreeBackgroundTiles();
        FreeImageBank();
        // The shared pictures went with the bank.
        CVillagerManager& m = Manager();
        m.shadow = m.focusCircle = nullptr;
        m.femaleBodies = m.maleBodies = m.femaleActions = m.maleActions = nullptr;
        m.femaleHeads = m.maleHeads = m.carriedItems = m.smallCollectables = nullptr;
        m.skeleton = m.ripple = nullptr;
        DestroyScreen();
        VillagerTest::TearDown();
    }

    // A member standing with its feet at an island point.
    CVillager& Put(int32_t slot, int32_t fx, int32_t fy, int32_t age, int32_t gender,
                   int32_t outfit, int32_t head, int32_t body, int32_t facing, int32_t headCell) {
        CVillager& v = Member(slot, 0, 0, age);
        v.identity.gender = gender;
        v.identity.outfit = outfit;
        v.identity.headLook = head;
        v.identity.firstNameIndex = 20 + slot;
        v.bodyCell = body;
        v.facing = facing;
        v.headCell = headCell;
        v.SetFeetPos(fx, fy);
        return v;
    }

    void DrawFrame() {
        testpix::Fill(BackBuffer(), 0);
        DrawBackgroundTiles(kCamera.x, kCamera.y, 0, 0, 800, 600);
        BeginDrawQueue(mwkPoint(-kCamera.x, -kCamera.y), 1.0f);
        Manager().QueueDraws();
        FlushDrawQueue();
    }

    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }

    uint64_t FrameHash() {
        const mwkKitSurface& s = BackBuffer();
        uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const uint16_t p = testpix::Get(s, x, y);
                h = (h ^ (p & 0xFF)) * 1099511628211ull;
                h = (h ^ (p >> 8)) * 1099511628211ull;
            }
        return h;
    }

    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
};

TEST_F(VillagerDrawing, QueuedByStateAtTheirLayerAndDepth) {
    const mwkPoint water(1760, 1050);
    ASSERT_EQ(GetCollisionMap().GetGroundTypeAt(water.x, water.y), eGroundDeepWater);
    Put(0, 1200, 1000, 400, 0, 1, 1, 0, 1, 1).drawLayer = 6;
    Put(1, 1200, 1000, 400, 0, 1, 1, 0, 1, 1).carried = 1;
    Put(2, 1200, 1000, 400, 0, 1, 1, 0, 1, 1).physiology.SetHealth(0, eDeathDisease);
    Put(3, water.x, water.y, 400, 0, 1, 1, 0, 1, 1);
    Put(4, 1200, 1000, 400, 0, 1, 1, 0, 1, 1).postureKind = kPostureIndoors;
    Put(5, 1300, 1111, 100, 0, 1, 1, 0, 1, 1).drawLayer = 3;
    Put(6, 1200, 1000, 400, 0, 1, 1, 0, 1, 1).MakeVisitor(90);
    Put(7, water.x, water.y, 400, 0, 1, 1, 0, 1, 1).physiology.SetHealth(0, eDeathDisease);

    BeginDrawQueue(mwkPoint(0, 0), 1.0f);
    Manager().QueueDraws();
    struct Expected {
        int32_t slot, layer, depth;
    };
    const Expected expected[] = {
        {0, 6, 1000}, {1, 9, 0},    {2, 4, 0}, {3, 2, Slot(3).GetY() + 18},
        {5, 3, 1111}, {6, 6, 1000}, {7, 4, 0}, // dead in the water: with the dead
    };
    ASSERT_EQ(GetDrawQueue().GetCount(), 7) << "the one indoors is left out";
    for (int i = 0; i < 7; ++i) {
        const DrawQueueEntry& e = GetDrawQueue().GetEntry(i);
        EXPECT_EQ(e.kind, eDrawVillager);
        EXPECT_EQ(e.object, expected[i].slot);
        EXPECT_EQ(e.key, DrawQueueKey(expected[i].layer, expected[i].depth)) << expected[i].slot;
    }
}

TEST_F(VillagerDrawing, TheDeadShowOnlyTheirSkeleton) {
    CVillager& v = Put(0, 1300, 1000, 900, 0, 4, 4, 0, 1, 1);
    v.physiology.SetHealth(0, eDeathOldAge);
    v.heldItem = eItemRock;
    GetGameState()->selectedVillager = 0;
    testpix::Fill(BackBuffer(), 0);
    BeginDrawQueue(mwkPoint(-kCamera.x, -kCamera.y), 1.0f);
    Manager().DrawVillager(0, 1.0f);
    const mwkRect drawn = testpix::Drawn(BackBuffer());
    const mwkFrameStrip* bones = Manager().skeleton;
    ASSERT_NE(bones, nullptr);
    const mwkPoint at(v.GetX() - kCamera.x, v.GetY() - kCamera.y);
    EXPECT_GE(drawn.left, at.x);
    EXPECT_GE(drawn.top, at.y);
    EXPECT_LE(drawn.right, at.x + bones->GetFrameWidth());
    EXPECT_LE(drawn.bottom, at.y + bones->GetFrameHeight());
    EXPECT_GT(testpix::CountDiffering(BackBuffer()), 0);

    // Indoors: nothing at all.
    CVillager& inside = Put(1, 1300, 1000, 400, 0, 4, 4, 0, 1, 1);
    inside.postureKind = kPostureIndoors;
    testpix::Fill(BackBuffer(), 0);
    BeginDrawQueue(mwkPoint(-kCamera.x, -kCamera.y), 1.0f);
    Manager().QueueDraws();
    EXPECT_EQ(GetDrawQueue().GetCount(), 1);
}

TEST_F(VillagerDrawing, AnIslandFrameOfTwentyVillagers) {
    LoadBackgroundTiles();
    const int32_t kMan = 0, kWoman = 1;
    // Grown villagers walking, working and carrying things; facings 0, 3 and 4 hold behind.
    Put(0, 1180, 900, 400, kMan, 3, 5, 2, 1, 1).heldItem = eItemBlackberries; // in front
    Put(1, 1260, 910, 600, kWoman, 16, 19, 5, 0, 0).heldItem = eItemRock;     // behind
    Put(15, 1340, 905, 500, kMan, 9, 2, 1, 2, 2).heldItem = 75;               // a collectible piece
    Put(18, 1420, 915, 700, kMan, 13, 10, 42, 0, 0).heldItem = eItemFirewood;
    Slot(18).postureKind = kPostureNoShadow;
    // Children from a newborn to almost grown, their heads larger than their bodies.
    Put(2, 1200, 1020, 0, kWoman, 22, 8, 0, 2, 2);
    Put(3, 1260, 1030, 150, kMan, 7, 12, 3, 3, 3);
    Put(4, 1320, 1025, 279, kWoman, 10, 4, 46, 6, 5);
    Put(19, 1380, 1035, 220, kMan, 2, 17, 44, 2, 6);
    // The old with their old faces.
    Put(5, 1450, 1020, 1150, kMan, 12, 20, 1, 1, 4);
    Put(6, 1520, 1030, 1300, kWoman, 29, 27, 32, 3, 3);
    // The dead lie as skeletons, a child's smaller.
    Put(7, 1230, 1160, 900, kMan, 5, 6, 0, 1, 1).physiology.SetHealth(0, eDeathOldAge);
    Put(8, 1290, 1165, 200, kWoman, 5, 6, 0, 1, 1).physiology.SetHealth(0, eDeathDisease);
    // Carried by the hand: drawn over everything with a small shadow below.
    Put(9, 1300, 1080, 500, kWoman, 18, 26, 24, 3, 0).carried = 1;
    // In the sea: heads and ripples, or whole when floating on the back.
    Put(10, 1730, 1040, 450, kMan, 6, 9, 2, 1, 1).heldItem = eItemBlackberries;
    Put(11, 1800, 1060, 500, kWoman, 19, 1, 41, 1, 1);
    Put(12, 1770, 1100, 220, kMan, 8, 3, 0, 2, 2);
    // Mothers carrying twins and triplets.
    CVillager& twins = Put(13, 1400, 1200, 520, kWoman, 15, 18, 16, 2, 2);
    twins.physiology.pregnancyStart = 500;
    twins.physiology.babyCount = 2;
    twins.heldItem = kHeldBaby;
    CVillager& triplets = Put(14, 1480, 1210, 640, kWoman, 23, 29, 8, 1, 4);
    triplets.physiology.pregnancyStart = 600;
    triplets.physiology.babyCount = 3;
    triplets.heldItem = kHeldBaby;
    // A visitor at 0.6, and the selected villager in mid-jump with its focus circle.
    Put(16, 1560, 1200, 800, kWoman, 11, 4, 48, 6, 5).MakeVisitor(95);
    Put(17, 1640, 1190, 380, kMan, 25, 28, 43, 1, 1).height = 12;
    GetGameState()->selectedVillager = 17;
    // Indoors: not drawn.
    Put(20, 1500, 1300, 400, kMan, 1, 1, 0, 1, 1).postureKind = kPostureIndoors;
    for (int32_t s : {10, 11, 12}) {
        const mwkPoint feet = Slot(s).GetFeetPos();
        ASSERT_EQ(GetCollisionMap().GetGroundTypeAt(feet.x, feet.y), eGroundDeepWater) << s;
    }

    SeedRandom(5);
    DrawFrame();
    const std::string png = std::string(QUILLORY_DATA_DIR) + "/villager_drawing.png";
    const mwkKitSurface& s = BackBuffer();
    plat::WritePng(png, plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    EXPECT_EQ(FrameHash(), 0x4cf5636c7e411949ull) << std::hex << FrameHash();
}

} // namespace
