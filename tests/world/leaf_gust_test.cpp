// The main menu's leaves: a gust's sweep across the pulse columns, leaves flipped under it, a
// leaf blown away by the mouse, and where the leaves are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../engine/display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "platform/paths.h"
#include "world/leaf_gust.h"

namespace {

class LeafGustTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quillory-leaves-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        plat::SetUserDirOverride(dir_ + "/");
        plat::SetExecutableDirOverride(QUILLORY_DATA_DIR);
        DestroyGameState();
        GetGameState();
        ResetLeafGust();
    }
    void TearDown() override {
        ResetLeafGust();
        DestroyScreen();
        FreeImageBank();
        DestroyGameState();
        plat::SetExecutableDirOverride("");
        plat::SetUserDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Seeds the stream so that the next update starts a gust (or, with `gust` false, does not
    // for n updates).
    static void SeedFor(bool gust, int n = 1) {
        for (uint32_t s = 1;; ++s) {
            SeedRandom(s);
            bool ok = true;
            for (int i = 0; i < n && ok; ++i)
                ok = (Random(1000) < 5) == gust;
            if (ok) {
                SeedRandom(s);
                return;
            }
        }
    }

    static Leaf& LeafAt(int i) { return GetLeaves()[i]; }

    testpix::NoWindowSystem noWindow_;
    std::string dir_;
};

TEST_F(LeafGustTest, AGustRisesAndFallsAcrossTheColumnsAndFlipsTheLeavesUnderIt) {
    CLeafGust& gust = GetLeafGust();
    SeedFor(true);
    gust.UpdateLeafGust();
    ASSERT_TRUE(gust.IsActive());
    const int32_t speed = gust.GetSpeed(), peak = gust.GetPeak();
    ASSERT_GE(speed, 3);
    ASSERT_LE(speed, 12);
    ASSERT_GE(peak, 50);
    ASSERT_LE(peak, 149);

    int32_t maxStrength = 0, updates = 1, firstPulse = -1, fadedAt = -1;
    bool leafZeroFlipsWithCertainty = true;
    int32_t certainChecks = 0;
    while (gust.IsActive() && updates < 1000) {
        const int32_t before = LeafAt(0).side;
        const int32_t edge = gust.GetColumn(0);
        gust.UpdateLeafGust();
        ++updates;
        maxStrength = std::max(maxStrength, gust.GetStrength());
        if (firstPulse < 0 && gust.GetColumn(0) > 0) {
            firstPulse = updates;
            // The front is `speed` columns deep after its first update.
            for (int32_t k = 0; k < kGustColumns; ++k)
                EXPECT_EQ(gust.GetColumn(k) > 0, k < speed) << k;
        }
        if (fadedAt < 0 && gust.IsFading()) fadedAt = updates;
        for (int32_t k = 0; k < kGustColumns; ++k)
            ASSERT_LE(gust.GetColumn(k), 10);
        // Leaf 0 rests on column 0: under a full pulse it flips on every odd update only.
        if (edge == 10 && gust.GetColumn(0) == 10 && !gust.IsFading()) {
            ++certainChecks;
            const bool odd = gust.GetUpdateCounter() % 2 != 0;
            leafZeroFlipsWithCertainty &= LeafAt(0).side == (odd ? 1 - before : before);
        }
    }
    EXPECT_FALSE(gust.IsActive());
    EXPECT_TRUE(leafZeroFlipsWithCertainty);
    EXPECT_GT(certainChecks, 100);
    // Strength 0 until the angle is well past 270 degrees, the peak near 450, back to 0 short
    // of 630 (245 updates from 262.5).
    EXPECT_GE(firstPulse, 10) << peak;
    EXPECT_LE(firstPulse, 20) << peak;
    EXPECT_GE(maxStrength, peak - 1);
    EXPECT_LE(maxStrength, peak);
    EXPECT_GE(fadedAt, 230) << peak;
    EXPECT_LE(fadedAt, 246) << peak;
    // Then the columns drain at `speed` a step.
    EXPECT_GE(updates - fadedAt, (kGustColumns - 10) / speed);
    EXPECT_LE(updates - fadedAt, kGustColumns / speed + 2);
    for (int32_t k = 0; k < kGustColumns; ++k)
        EXPECT_EQ(gust.GetColumn(k), 0);
}

TEST_F(LeafGustTest, ATouchedLeafDriftsRightAndDownUntilItLeavesThePicture) {
    ASSERT_NE(CreateScreen(800, 600, "leaves", true, 16), nullptr);
    // Leaf 0 rests at (460, 288); the square of 20 round the touch holds its edge.
    SeedFor(false, 400);
    GetLeafGust().BlowLeafAt(480, 308);
    const Leaf& leaf = LeafAt(0);
    ASSERT_TRUE(leaf.blowing);
    EXPECT_GE(leaf.velocityY, 1.0f);
    EXPECT_LE(leaf.velocityY, 1.8f);
    EXPECT_FLOAT_EQ(leaf.velocityX, 0.2f);
    EXPECT_FALSE(LeafAt(1).blowing) << "one leaf a touch";

    float lastY = leaf.offsetY;
    int32_t updates = 0;
    while (!leaf.gone && updates < 400) {
        GetLeafGust().UpdateLeafGust();
        ++updates;
        ASSERT_FALSE(GetLeafGust().IsActive());
        EXPECT_FLOAT_EQ(leaf.offsetX, 0.5f * static_cast<float>(updates)) << "no wind";
        const float fell = leaf.offsetY - lastY;
        EXPECT_GE(fell, leaf.velocityY - 2.0f - 1e-3f);
        EXPECT_LE(fell, leaf.velocityY + 1e-3f);
        lastY = leaf.offsetY;
        GetLeafGust().DrawLeaves();
    }
    // It fell past y 490 (about 200 pixels at 1 to 1.8 a step, less the lifts).
    EXPECT_TRUE(leaf.gone);
    EXPECT_GT(288 - 3 + static_cast<int32_t>(leaf.offsetY), 490);
    EXPECT_GE(updates, 110);
    EXPECT_FALSE(LeafAt(1).gone);

    // A gone leaf is not drawn again until the reset.
    ResetLeafGust();
    EXPECT_FALSE(LeafAt(0).gone);
    EXPECT_FALSE(LeafAt(0).blowing);
}

TEST_F(LeafGustTest, TouchesBlowTheNextLeafInTableOrderAndThenNothing) {
    // (460, 288), (470, 286), (466, 317), (470, 309), (480, 297) all lie within 20 of (470, 300);
    // (499, 286) and (488, 276) do not.
    for (int i = 0; i < 5; ++i) {
        GetLeafGust().BlowLeafAt(470, 300);
        for (int k = 0; k < kLeafCount; ++k)
            ASSERT_EQ(LeafAt(k).blowing != 0, k <= i) << "touch " << i << " leaf " << k;
    }
    SeedRandom(77);
    const int next = RandomDraw();
    SeedRandom(77);
    GetLeafGust().BlowLeafAt(470, 300);
    EXPECT_EQ(RandomDraw(), next) << "nothing left to blow: no draw";
    for (int k = 5; k < kLeafCount; ++k)
        EXPECT_FALSE(LeafAt(k).blowing);
}

TEST_F(LeafGustTest, LeavesAreDrawnAboveAndLeftOfTheirRestPointsShowingTheirSide) {
    ASSERT_NE(CreateScreen(800, 600, "leaves", true, 16), nullptr);
    mwkKitSurface& bb = GetScreen()->GetDisplay()->GetBackBuffer();
    mwkFrameStrip* sheet = GetImageBank()->GetImageSheet(eImage_LeafGrid);
    // Leaf 0's picture at (459, 285); its columns left of 469 show no other leaf.
    const mwkRect own(459, 285, 468, 285 + sheet->GetFrameHeight());
    auto region = [&] {
        std::vector<uint16_t> px;
        for (int y = own.top; y < own.bottom; ++y)
            for (int x = own.left; x < own.right; ++x)
                px.push_back(testpix::Get(bb, x, y));
        return px;
    };
    std::vector<uint16_t> expected[2];
    for (int frame = 0; frame < 2; ++frame) {
        testpix::Fill(bb, 0);
        GetScreen()->DrawFrame(sheet, 459, 285, frame);
        expected[frame] = region();
    }
    ASSERT_NE(expected[0], expected[1]);

    testpix::Fill(bb, 0);
    GetLeafGust().DrawLeaves();
    EXPECT_EQ(region(), expected[1]) << "side 0 shows frame 1";
    LeafAt(0).side = 1;
    testpix::Fill(bb, 0);
    GetLeafGust().DrawLeaves();
    EXPECT_EQ(region(), expected[0]);
}

} // namespace
