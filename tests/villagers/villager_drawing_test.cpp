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
#include "twenty_villagers.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "world/background_tiles.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"

namespace {

using villagertest::VillagerTest;

// Checks villagers on two levels: which entries they put in the draw queue, and which pixels reach
// the back buffer. The fixture loads the map, animations and pictures and registers a drawer that
// turns a queued slot into a DrawVillager call. Tests place villagers in slots, begin the queue
// with an origin, let the manager queue them, and then read the entries or flush them to the
// screen. The camera is shared with the twenty villagers' layout, so moving it changes the pinned
// frame.
constexpr mwkPoint kCamera = villagertest::kTwentyCamera;

class VillagerDrawing : public VillagerTest {
protected:
    // The base SetUp already calls this to set the executable folder, so the map, animations and
    // pictures loaded after it are looked for in the generated data.
    std::string ProgramDir() const override { return QUILLORY_DATA_DIR; }

    void SetUp() override {
        VillagerTest::SetUp();
        DestroyScreen();
        screen_ = CreateScreen(800, 600, "villagers", true, 16);
        ASSERT_NE(screen_, nullptr);
        ASSERT_TRUE(GetCollisionMap().Load());
        LoadAnimations();
        Manager().LoadImages();
        // The queue outlives the test, so TearDown takes this drawer out again.
        GetDrawQueue().SetDrawer(
            eDrawVillager, [](int32_t slot) { GetVillagerManager().DrawVillager(slot, 1.0f); });
    }
    // Pictures and tiles are freed while the screen still exists, and the base fixture goes last
    // because it resets the manager and the folders.
    void TearDown() override {
        GetDrawQueue().SetDrawer(eDrawVillager, nullptr);
        FreeBackgroundTiles();
        FreeImageBank();
        DestroyScreen();
        VillagerTest::TearDown();
    }

    // A member standing with its feet at an island point.
    CVillager& Put(int32_t slot, int32_t fx, int32_t fy, int32_t age, int32_t gender,
                   int32_t outfit, int32_t head, int32_t body, int32_t facing, int32_t headCell) {
        // Member resets the slot and makes it active with health 90; its 0, 0 position is replaced
        // by SetFeetPos below. The returned reference lets a caller add one special state in the
        // same statement.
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

    // The background is drawn before the queue is flushed, so villagers land on top of it. The
    // origin is the negated camera: island point (1180, 900) appears at (80, 100) on the screen.
    void DrawFrame() {
        testpix::Fill(BackBuffer(), 0);
        DrawBackgroundTiles(kCamera.x, kCamera.y, 0, 0, 800, 600);
        BeginDrawQueue(mwkPoint(-kCamera.x, -kCamera.y), 1.0f);
        Manager().QueueDraws();
        FlushDrawQueue();
    }

    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }

    uint64_t FrameHash() { return villagertest::FrameHash(BackBuffer()); }

    // As a member it is built before SetUp and destroyed after TearDown, so it spans the screen's
    // whole life.
    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
};

TEST_F(VillagerDrawing, QueuedByStateAtTheirLayerAndDepth) {
    // Slots 3 and 7 depend on this point being deep water, so the map is checked first.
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
    // Standing villagers use their own layer with the feet's y as depth; the carried and the dead
    // use depth 0, and a swimmer uses its top y plus 18. Entries are read before any flush, in
    // slot order, so index 4 holds slot 5.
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
    // A held item and the selection are set so that drawing either beyond the skeleton's frame
    // breaks the bounds below.
    v.heldItem = eItemRock;
    GetGameState()->selectedVillager = 0;
    testpix::Fill(BackBuffer(), 0);
    BeginDrawQueue(mwkPoint(-kCamera.x, -kCamera.y), 1.0f);
    // Called directly rather than through a flush; the queue is still begun first, for its origin.
    Manager().DrawVillager(0, 1.0f);
    const mwkRect drawn = testpix::Drawn(BackBuffer());
    const mwkFrameStrip* bones = Manager().skeleton;
    ASSERT_NE(bones, nullptr);
    const mwkPoint at(v.GetX() - kCamera.x, v.GetY() - kCamera.y);
    EXPECT_GE(drawn.left, at.x);
    EXPECT_GE(drawn.top, at.y);
    EXPECT_LE(drawn.right, at.x + bones->GetFrameWidth());
    EXPECT_LE(drawn.bottom, at.y + bones->GetFrameHeight());
    // The bounds alone could also hold for an empty picture, so at least one pixel must differ.
    EXPECT_GT(testpix::CountDiffering(BackBuffer()), 0);

    // Indoors: nothing at all.
    CVillager& inside = Put(1, 1300, 1000, 400, 0, 4, 4, 0, 1, 1);
    inside.postureKind = kPostureIndoors;
    testpix::Fill(BackBuffer(), 0);
    BeginDrawQueue(mwkPoint(-kCamera.x, -kCamera.y), 1.0f);
    Manager().QueueDraws();
    // The one entry is the dead villager still in slot 0.
    EXPECT_EQ(GetDrawQueue().GetCount(), 1);
}

TEST_F(VillagerDrawing, AnIslandFrameOfTwentyVillagers) {
    LoadBackgroundTiles();
    villagertest::PutTwentyVillagers();
    for (int32_t s : {10, 11, 12}) {
        const mwkPoint feet = Slot(s).GetFeetPos();
        ASSERT_EQ(GetCollisionMap().GetGroundTypeAt(feet.x, feet.y), eGroundDeepWater) << s;
    }

    // Seeded again after the villagers are placed, so random draws made while drawing do not
    // depend on how many the setup used.
    SeedRandom(5);
    DrawFrame();
    const std::string png = std::string(QUILLORY_DATA_DIR) + "/villager_drawing.png";
    const mwkKitSurface& s = BackBuffer();
    // Written before the comparison, so a mismatch still leaves a picture to look at.
    plat::WritePng(png, plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    // The hash covers all 800 x 600 pixels, background included, so changed tiles or villager
    // pictures alter it too.
    EXPECT_EQ(FrameHash(), 0x997bf307414f5e92ull) << std::hex << FrameHash();
}

} // namespace
