/*
 * Pins down the camera's arithmetic frame by frame: gliding, scrolling, dragging and staying on
 * the island, on separate CCamera objects and through the free functions that share one camera.
 * Commands such as a glide or a cursor scroll set the motion, and UpdateCamera then applies one
 * frame of it. The motion pair has two readings: a velocity in pixels per frame normally, the
 * target position during a glide. The bounds -8 to 1258 and -37 to 1586 keep the view rectangle
 * (8, 37)-(790, 462) inside the 2048 x 2048 island.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/mwk_random.h"
#include "world/camera.h"

namespace {

// Passing false takes (x, y) unclamped, so a test starts exactly where it says.
CCamera At(int32_t x, int32_t y) {
    CCamera camera;
    camera.SetPosition(x, y, false);
    return camera;
}

// Each step is the remaining distance divided by 10 in whole pixels: 10 (90 left), 9 (81 left), 8
// (73 left). With 9 left the step would be 0, so the glide ends at 91, not 100.
TEST(CameraGlide, TenthOfTheDistanceEachFrameEndingNineShort) {
    CCamera camera = At(0, 500);
    camera.GlideCameraTo(100, 500);
    const std::vector<int32_t> expected = {10, 9, 8, 7, 6, 6, 5, 4, 4, 4, 3, 3, 3, 2,
                                           2,  2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<int32_t> steps;
    // The cap turns a glide that never ends into a failed comparison instead of a hang. The
    // expected list has no trailing 0, so the update that makes the last 1 px step must also end
    // the glide.
    while (camera.IsGliding() && steps.size() < 100) {
        const int32_t before = camera.GetPosition().x;
        camera.UpdateCamera();
        steps.push_back(camera.GetPosition().x - before);
    }
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(camera.GetPosition(), mwkPoint(91, 500));
    EXPECT_EQ(camera.GetMotion(), mwkPoint(0, 0)) << "a finished glide stops the camera";
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetPosition(), mwkPoint(91, 500));
}

TEST(CameraGlide, TargetIsClampedAndNegativeStepsTruncateTowardZero) {
    CCamera camera = At(1000, 500);
    camera.GlideCameraTo(5000, -100);
    EXPECT_TRUE(camera.IsGliding());
    // During a glide the motion holds the target, already clamped from (5000, -100).
    EXPECT_EQ(camera.GetMotion(), mwkPoint(1258, -37));
    // Rounding down instead of truncating would make the y step -54 and land on 446.
    camera.UpdateCamera();
    // (258 / 10, -537 / 10) = (25, -53).
    EXPECT_EQ(camera.GetPosition(), mwkPoint(1025, 447));
    for (int i = 0; i < 200 && camera.IsGliding(); ++i)
        camera.UpdateCamera();
    EXPECT_FALSE(camera.IsGliding());
    // Either axis may stop up to 9 px short, so only that range is checked.
    EXPECT_GT(camera.GetPosition().x, 1258 - 10);
    EXPECT_LT(camera.GetPosition().y, -37 + 10);
}

TEST(CameraGlide, VelocityOrStopEndsAGlide) {
    CCamera camera = At(0, 0);
    camera.GlideCameraTo(500, 500);
    // The new velocity has to replace the glide target in the motion, or (500, 500) would be taken
    // for a speed.
    camera.SetCameraVelocity(3, -2);
    EXPECT_FALSE(camera.IsGliding());
    EXPECT_EQ(camera.GetMotion(), mwkPoint(3, -2));
    camera.GlideCameraTo(500, 500);
    camera.StopCamera();
    EXPECT_FALSE(camera.IsGliding());
    EXPECT_EQ(camera.GetMotion(), mwkPoint(0, 0));
}

// The view's centre lies (399, 249) from the camera position, 249.5 being cut to 249, so centring
// on 1024 gives 1024 - 399 = 625 and 1024 - 249 = 775. Centring on (0, 0) asks for (-399, -249)
// and is held at (-8, -37).
TEST(CameraPosition, CentringAndSettingClampAndStop) {
    struct Case {
        mwkPoint centre;
        mwkPoint position;
    } cases[] = {
        {{1024, 1024}, {625, 775}},
        {{0, 0}, {-8, -37}},
        {{5000, 5000}, {1258, 1586}},
        {{399, 249}, {0, 0}},
    };
    for (const Case& c : cases) {
        CCamera camera;
        camera.SetCameraVelocity(4, 4);
        camera.CentreCameraOn(c.centre.x, c.centre.y);
        EXPECT_EQ(camera.GetPosition(), c.position) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(camera.GetMotion(), mwkPoint(0, 0));
    }
    CCamera camera;
    camera.CentreCameraOn(1024, 1024);
    EXPECT_EQ(camera.GetViewCentre(), mwkPoint(1024, 1024));

    camera.GlideCameraTo(0, 0);
    camera.SetCameraPosition(-100, 2000);
    EXPECT_EQ(camera.GetPosition(), mwkPoint(-8, 1586));
    EXPECT_FALSE(camera.IsGliding());

    // Without the flag the position is taken as it is and the motion goes on.
    camera.SetCameraVelocity(2, 0);
    camera.SetPosition(-100, 2000, false);
    EXPECT_EQ(camera.GetPosition(), mwkPoint(-100, 2000));
    EXPECT_EQ(camera.GetMotion(), mwkPoint(2, 0));

    camera.ResetCamera();
    EXPECT_EQ(camera.GetPosition(), mwkPoint(0, 0));
    EXPECT_EQ(camera.GetMotion(), mwkPoint(0, 0));
}

TEST(CameraScroll, EdgeBandGrowsTheVelocityAndTheMiddleStopsIt) {
    CCamera camera = At(500, 500);
    std::vector<int32_t> steps;
    for (int frame = 0; frame < 5; ++frame) {
        const mwkPoint p = camera.GetPosition();
        // ScrollByCursor takes an island point, so it is rebuilt from the camera position every
        // frame; a fixed one would slide across the screen as the camera moves. Each call inside
        // the band adds 1 to the speed.
        camera.ScrollByCursor(p.x + 20, p.y + 200); // held at screen (20, 200)
        camera.UpdateCamera();
        steps.push_back(p.x - camera.GetPosition().x);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    const mwkPoint p = camera.GetPosition();
    camera.ScrollByCursor(p.x + 400, p.y + 200);
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetPosition(), p) << "back in the middle, scrolling stops at once";
}

// Scrolling starts at screen x 47 and below or 731 and above, and at y 76 and below or 363 and
// above. A cursor left of the screen, at -50, still counts as in the band.
TEST(CameraScroll, BandEdges) {
    struct Case {
        int32_t sx, sy;
        mwkPoint velocity;
    } cases[] = {
        {48, 77, {0, 0}},   {47, 76, {-1, -1}}, {730, 362, {0, 0}},
        {731, 363, {1, 1}}, {400, 363, {0, 1}}, {-50, 250, {-1, 0}},
    };
    for (const Case& c : cases) {
        CCamera camera = At(500, 500);
        camera.ScrollByCursor(500 + c.sx, 500 + c.sy);
        EXPECT_EQ(camera.GetMotion(), c.velocity) << c.sx << "," << c.sy;
    }
    CCamera gliding = At(500, 500);
    gliding.GlideCameraTo(900, 900);
    // This is screen (0, 0), inside both bands, so only the running glide keeps the motion from
    // changing.
    gliding.ScrollByCursor(500, 500);
    EXPECT_EQ(gliding.GetMotion(), mwkPoint(900, 900)) << "a glide is left alone";
}

// -6 - 5 = -11 is pulled back to -8 and the x speed drops to 0, while y moves on to 503 and keeps
// its 3.
TEST(CameraClamp, OnlyTheClampedAxisLosesItsVelocity) {
    CCamera camera = At(-6, 500);
    camera.SetCameraVelocity(-5, 3);
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetPosition(), mwkPoint(-8, 503));
    EXPECT_EQ(camera.GetMotion(), mwkPoint(0, 3));

    camera = At(1250, 1580);
    camera.SetCameraVelocity(20, 20);
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetPosition(), mwkPoint(1258, 1586));
    EXPECT_EQ(camera.GetMotion(), mwkPoint(0, 0));
}

// A drag stops the motion and may leave the camera out of bounds until the next update, which
// clamps even when nothing is moving.
TEST(CameraClamp, DraggingIsClampedByTheNextUpdate) {
    CCamera camera = At(10, 10);
    camera.SetCameraVelocity(1, 1);
    camera.MoveCameraBy(-50, 3000);
    EXPECT_EQ(camera.GetPosition(), mwkPoint(-40, 3010));
    EXPECT_EQ(camera.GetMotion(), mwkPoint(0, 0));
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetPosition(), mwkPoint(-8, 1586));
}

// The view rectangle is shifted by the camera, giving x 108 to 890 and y 237 to 662, with the
// right and bottom edges counted as inside.
TEST(CameraView, PointInViewIncludesEveryEdge) {
    const CCamera camera = At(100, 200);
    struct Case {
        int32_t x, y;
        bool in;
    } cases[] = {
        {108, 237, true},  {890, 662, true},  {500, 400, true},  {107, 237, false},
        {108, 236, false}, {891, 662, false}, {890, 663, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera.IsPointInView(c.x, c.y), c.in) << c.x << "," << c.y;
}

// Both functions draw y before x from the one seeded sequence, so swapping them would change the
// points a seed gives. The expected draws are separate statements because C++ leaves the order of
// argument evaluation open. 782 and 425 are the view's width and height.
TEST(CameraView, RandomPointsDrawYFirst) {
    SeedRandom(77);
    const int32_t y = Random(425);
    const int32_t x = Random(782);
    const int32_t wy = Random(2048);
    const int32_t wx = Random(2048);
    SeedRandom(77);
    EXPECT_EQ(RandomViewPoint(), mwkPoint(8 + x, 37 + y));
    EXPECT_EQ(RandomWorldPoint(), mwkPoint(wx, wy));
}

TEST(CameraView, InsideWorld) {
    EXPECT_TRUE(IsInsideWorld(0, 0));
    EXPECT_TRUE(IsInsideWorld(2047, 2047));
    EXPECT_FALSE(IsInsideWorld(2048, 0));
    EXPECT_FALSE(IsInsideWorld(0, -1));
}

// The shared camera outlives the test, so it is reset at both ends to keep state from passing
// between tests.
TEST(CameraGlobal, FreeOperationsDriveTheOneCamera) {
    ResetCamera();
    SetCameraPosition(500, 500);
    EXPECT_EQ(GetCamera().GetPosition(), mwkPoint(500, 500));
    GlideCameraTo(600, 500);
    UpdateCamera();
    EXPECT_EQ(GetCamera().GetPosition(), mwkPoint(510, 500));
    CentreCameraOn(1024, 1024);
    EXPECT_EQ(GetViewCentre(), mwkPoint(1024, 1024));
    ResetCamera();
}

} // namespace
