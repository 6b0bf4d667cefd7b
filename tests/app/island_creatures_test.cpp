// The creatures on the island screen: birds among the villagers and butterflies over them, a
// villager walking up scaring the birds, the mouse sending the resting flock on. The frame is
// written to tests/app/shots/island_creatures.png in the build tree for people to look at.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "island_fixture.h"
#include "platform/headless/png_writer.h"
#include "world/creatures.h"

namespace {

using islandtest::IslandFixture;
using islandtest::kCamera;

// Places birds and butterflies straight into the game's shared creature slots, runs the island
// scene and checks either the drawn pixels or the creatures' states. The helpers set up slots,
// turn island points into screen points through the current camera and copy back-buffer pixels.
// The picture test compares two renders of the same spot, with and without the creatures, while
// the other two follow a state change caused by a tick or by a mouse move.
class IslandCreatures : public IslandFixture {
protected:
    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }

    void Shot(const char* name) {
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        const mwkKitSurface& s = BackBuffer();
        plat::WritePng(dir + "/" + name,
                       plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    }

    // Pixels of a screen rectangle, row by row.
    std::vector<uint16_t> Pixels(const mwkRect& r) {
        // The right and bottom edges are excluded, so a 24 by 20 box gives 480 values. The
        // rectangle has to lie on the screen.
        std::vector<uint16_t> out;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                out.push_back(testpix::Get(BackBuffer(), x, y));
        return out;
    }

    // Overwrites the whole slot, so nothing from an earlier bird remains. The reference returned
    // is the live slot, which lets a test read the state again after a frame.
    static GroundBird& BirdAt(int32_t i, mwkPoint at, int32_t state = eBirdOnGround) {
        GroundBird& bird = GetGroundBirds().GetBird(i);
        bird = GroundBird();
        bird.active = 1;
        bird.position = at;
        bird.state = state;
        bird.facing = i % 2 ? eBirdFacingLeft : eBirdFacingRight;
        bird.frame = i % 2;
        return bird;
    }

    // The butterflies around an island point, travelling.
    static void FlockAt(mwkPoint at) {
        // Released first, then spread over a grid three wide with steps of 40 and 30. Butterfly 4
        // gets offsets 40 * 1 - 40 and 30 * 1 - 30, so it sits exactly on the given point.
        ReleaseButterflies(kButterflyCount);
        SetButterflyTarget(at.x, at.y);
        for (int32_t i = 0; i < kButterflyCount; ++i) {
            Butterfly& b = GetButterflies().GetButterfly(i);
            b.x = at.x + 40 * (i % 3) - 40;
            b.y = at.y + 30 * (i / 3) - 30;
            b.colour = i % 5;
            b.size = 60;
        }
    }

    // Uses the camera as it stands at the call: with the camera at (1000, 900), island point
    // (1200, 1060) becomes (200, 160).
    static mwkPoint ToScreen(mwkPoint island) {
        const mwkPoint camera = GetCamera().GetPosition();
        return mwkPoint(island.x - camera.x, island.y - camera.y);
    }
};

TEST_F(IslandCreatures, BirdsAmongTheVillagersAndButterfliesOverThem) {
    Put(0, {1320, 1150}, 400, 0, "Oro");
    Put(1, {1450, 1180}, 380, 1, "Pia");
    const mwkPoint birds[4] = {{1200, 1060}, {1230, 1075}, {1520, 1090}, {1260, 1230}};
    for (int32_t i = 0; i < 4; ++i)
        BirdAt(i, birds[i]);
    BirdAt(4, {1380, 1000}, eBirdFlying).velocity = {2, -3};
    const mwkPoint flock(1600, 1000);
    FlockAt(flock);
    GetCamera().SetPosition(kCamera.x, kCamera.y, false);
    Frame();
    GetCamera().StopCamera();
    scene_->Render();
    Shot("island_creatures.png");

    // Each creature's own pixels: drawn again without it, its place looks different.
    const mwkPoint bird = ToScreen(GetGroundBirds().GetBird(0).position);
    const mwkRect birdBox(bird.x, bird.y, bird.x + 24, bird.y + 20);
    const Butterfly& b = GetButterflies().GetButterfly(4);
    const mwkPoint wing = ToScreen({b.x, b.y});
    const mwkRect wingBox(wing.x - 8, wing.y - 8, wing.x + 8, wing.y + 8);
    const std::vector<uint16_t> withBird = Pixels(birdBox);
    const std::vector<uint16_t> withButterfly = Pixels(wingBox);
    for (int32_t i = 0; i < kGroundBirdCount; ++i)
        GetGroundBirds().GetBird(i).active = 0;
    for (int32_t i = 0; i < kButterflyCount; ++i)
        GetButterflies().GetButterfly(i).active = 0;
    // Rendered without a tick, so the game does not step between the two pictures.
    scene_->Render();
    EXPECT_NE(Pixels(birdBox), withBird);
    EXPECT_NE(Pixels(wingBox), withButterfly);
}

TEST_F(IslandCreatures, AVillagerNearByScaresTheBirdsOnTheTwoSecondTick) {
    GroundBird& near = BirdAt(0, {1300, 1100});
    GroundBird& far = BirdAt(1, {1700, 1400});
    CVillager& v = Put(0, {1300, 1180});
    // Guards the setup: the test means nothing unless the villager stands close to the near bird.
    ASSERT_LT(std::abs(v.GetX() - near.position.x) + std::abs(v.GetY() - near.position.y), 150);
    Frame(); // the first frame runs the two-second tick
    EXPECT_NE(near.state, eBirdOnGround);
    EXPECT_EQ(far.state, eBirdOnGround);
}

TEST_F(IslandCreatures, TheMouseNearARestingFlockSendsItOn) {
    const mwkPoint flock(1400, 1100);
    FlockAt(flock);
    SetButterflyState(eButterflyResting);
    const mwkPoint away = ToScreen({flock.x - 300, flock.y - 170});
    scene_->OnMouse(eMouseMove, away.x, away.y);
    for (int32_t i = 0; i < kButterflyCount; ++i)
        EXPECT_EQ(GetButterflies().GetButterfly(i).state, eButterflyResting);
    // On screen the first move went to (100, 30) and this one goes to (540, 60). No tick runs in
    // between, so the mouse handler itself must change the state.
    const mwkPoint close = ToScreen({flock.x + 140, flock.y - 140});
    scene_->OnMouse(eMouseMove, close.x, close.y);
    for (int32_t i = 0; i < kButterflyCount; ++i)
        EXPECT_EQ(GetButterflies().GetButterfly(i).state, eButterflyTravelling);
}

} // namespace
