// The island's decorations from the game's state, the breaking waves' cycle and their drawing,
// and the tutorial's world arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../engine/display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/effect_type_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/timed_state_ids.h"
#include "island_fakes.h"
#include "platform/paths.h"
#include "support/bank_pictures.h"
#include "world/camera.h"
#include "world/decorations.h"
#include "world/island_world.h"
#include "world/items.h"
#include "world/weather.h"

namespace {

// Tests what the island adds to its map by setting shared game state, rebuilding or updating the
// decorations, and reading back either their slots or the pixels drawn. DecorationsTest resets the
// state around each test, since tide, weather, food, pieces and timed states are shared through
// global accessors. Placed is the comparable form of a list entry, filled by List. Wave tests must
// call InitDecorations before UpdateWaves, and drawing tests must call Screen before they touch
// BackBuffer.
struct Placed {
    int32_t image;
    int32_t x, y, frame;
    bool operator==(const Placed&) const = default;
};

// Lets a failed list comparison print its entries as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "{" << p.image << " at " << p.x << "," << p.y << " frame " << p.frame << "}";
}

// Each test starts from a fixed state: no timed states, pieces or technology, dry weather, 60
// food, no berries, high tide and the camera at the origin. User files go to a temporary folder
// that lasts as long as the test.
class DecorationsTest : public IslandTest {
protected:
    void SetUp() override {
        IslandTest::SetUp();
        // The array must be writable, because mkdtemp replaces the six X's in place.
        char pattern[] = "/tmp/quillory-decor-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        plat::SetUserDirOverride(dir_ + "/");
        // The generated pictures, found beside the "executable".
        plat::SetExecutableDirOverride(QUILLORY_DATA_DIR);
        ClearTimedStates();
        ResetCollectibles();
        ResetTechLevels();
        GetWeather().SetWetness(0);
        // Below the first bin threshold of 150, so the bin shows frame 0 unless a test changes the
        // food.
        GetFood().food = 60;
        GetGameState()->payload.berries = 0;
        SetLowTide(false);
        SetCameraPosition(0, 0);
    }
    // The resets are repeated here so that nothing set by a test reaches the next one. The screen
    // goes before the image bank, and the base class is torn down last because SetUp started it
    // first.
    void TearDown() override {
        GetIslandDecorations().ClearDecorations();
        GetIslandDecorations().ClearWorldArrow();
        ClearTimedStates();
        ResetCollectibles();
        ResetTechLevels();
        GetWeather().SetWetness(0);
        DestroyScreen();
        FreeImageBank();
        plat::SetExecutableDirOverride("");
        plat::SetUserDirOverride("");
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        IslandTest::TearDown();
    }

    // Low tide is every other real hour.
    void SetLowTide(bool low) {
        // Moves the clock rather than setting a flag: one step of 3600 seconds turns the tide, and
        // nothing moves when it already is as asked.
        if (GetGameState()->IsLowTide() != low) AdvanceReal(3600);
    }

    // The list as image ids, positions and frames.
    static std::vector<Placed> List() {
        std::vector<Placed> out;
        for (int32_t i = 0; i < kDecorationCount; ++i) {
            const Decoration* d = GetIslandDecorations().GetDecoration(i);
            // The list is packed from slot 0, so the first inactive slot ends it; an entry after a
            // gap would not be seen.
            if (!d->active) break;
            out.push_back({d->image.GetId(), d->x, d->y, d->frame});
        }
        return out;
    }

    mwkScreen* Screen() {
        mwkScreen* screen = CreateScreen(800, 600, "decorations", true, 16);
        // Starts from zero, so a pixel that differs from zero afterwards has been drawn.
        testpix::Fill(screen->GetDisplay()->GetBackBuffer(), 0);
        return screen;
    }
    static mwkKitSurface& BackBuffer() { return GetScreen()->GetDisplay()->GetBackBuffer(); }

    testpix::NoWindowSystem noWindow_;
    // Kept from SetUp so that TearDown can remove the folder.
    std::string dir_;
};

// The bin as the starting state shows it. It is in the list even when nothing else is, so most
// cases below expect it.
constexpr Placed kBinAt0{eImage_MapFoodbin, 1084, 1137, 0};

TEST_F(DecorationsTest, TheListFollowsTheStateInItsOrder) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<Placed> expected;
    };
    // The four places in list order. The berry cases test the two ends: 3 berries show none of
    // them, 400 show all.
    const Placed berry[] = {{eImage_Blackberry, 113, 1341, 0},
                            {eImage_Blackberry, 97, 1321, 0},
                            {eImage_Blackberry, 143, 1311, 0},
                            {eImage_Blackberry, 113, 1375, 0}};
    // Limits are pinned from both sides, 149 and 150 or 3999 and 4000 for food, 50 and 51 for
    // wetness. Each expected list is compared in order, so a change in drawing order fails as well
    // as a wrong picture.
    const Case cases[] = {
        {"a fresh tribe: the bin only", [] {}, {kBinAt0}},
        {"berries 3 show none", [] { GetGameState()->payload.berries = 3; }, {kBinAt0}},
        {"berries 400 show four",
         [] { GetGameState()->payload.berries = 400; },
         {berry[0], berry[1], berry[2], berry[3], kBinAt0}},
        {"food 149", [] { GetFood().food = 149; }, {kBinAt0}},
        {"food 150", [] { GetFood().food = 150; }, {{eImage_MapFoodbin, 1084, 1137, 1}}},
        {"food 3999", [] { GetFood().food = 3999; }, {{eImage_MapFoodbin, 1084, 1137, 3}}},
        {"food 4000", [] { GetFood().food = 4000; }, {{eImage_MapFoodbin, 1084, 1137, 4}}},
        {"low tide comes first, the puddle after more than 50 wetness",
         [this] {
             SetLowTide(true);
             GetWeather().SetWetness(51);
         },
         {{eImage_Lowtide, 1180, 1538, 0}, {eImage_Amppuddle, 1341, 788, -1}, kBinAt0}},
        {"wetness 50: no puddle", [] { GetWeather().SetWetness(50); }, {kBinAt0}},
        {"science level 2",
         [] { GetTechLevels().levels[0] = 2; },
         {{eImage_Sciencelab, 47, 864, 0}, kBinAt0}},
        {"science level 3",
         [] { GetTechLevels().levels[0] = 3; },
         {{eImage_Sciencelab, 47, 864, 1}, kBinAt0}},
        {"pieces go index by index, mural, flute, scale, lab",
         [] {
             // Collected out of order on purpose. The list goes by index first: flute 0, then lab
             // 3, then at index 5 the mural before the scale. Scale and lab pieces share one
             // picture, where scale 5 is frame 5 and lab 3 is frame 15.
             for (int32_t item : {eItemFirstFishScale + 5, eItemFirstLabPiece + 3,
                                  eItemFirstMuralPiece + 5, eItemFirstWindFlute + 0})
                 CollectReward(nullptr, item);
         },
         {{eImage_CollectingFlutetopsIngame, 1973, 116, 0},
          {eImage_CollectablesSmallDecal, 56, 840, 15},
          {eImage_CollectingMausoleumIngame, 55, 244, 5},
          {eImage_CollectablesSmallDecal, 1863, 1861, 5},
          kBinAt0}},
        {"timed states in id order; the rock glows while it heats",
         [] {
             // Also started out of order. Six states give five pictures: the rock in the fire and
             // its heating share one entry, with frame 1 here against frame 52 in the cold case
             // below. The two pot states put the same picture at the same place twice.
             for (int32_t id : std::vector<int32_t>{eTimedStateWorkingWell3, eTimedStateRockInFire,
                                                    eTimedStateRockHeating, eTimedStatePotSaltWater,
                                                    eTimedStatePotFreshWater, 14})
                 StartTimedState(id);
         },
         {kBinAt0,
          {eImage_AlchemyPotWater, 539, 1027, 0},
          {eImage_AlchemyPotWater, 539, 1027, 0},
          {eImage_Carrying, 1041, 1058, 1},
          {eImage_Rosterbush, 1460, 530, 4},
          {eImage_Carrying, 305, 1864, 52}}},
        {"a cold rock",
         [] { StartTimedState(eTimedStateRockInFire); },
         {kBinAt0, {eImage_Carrying, 1041, 1058, 52}}},
    };
    for (const Case& c : cases) {
        // Each case gets its own setup and teardown, otherwise the pieces or states of one would
        // show up in the next.
        SetUp();
        c.set();
        GetIslandDecorations().RebuildDecorations();
        EXPECT_EQ(List(), c.expected) << c.what;
        TearDown();
    }
    // The last case has torn the fixture down, so it is set up again for the teardown that the
    // framework runs after the test.
    SetUp();
}

TEST_F(DecorationsTest, A257thPictureIsDropped) {
    CIslandDecorations& d = GetIslandDecorations();
    // Each picture's x is its own index, so the last slot shows which picture it holds: 255 if the
    // extra one, with x 256, was dropped and not written over it.
    for (int32_t i = 0; i < kDecorationCount + 1; ++i)
        d.AddDecorationById(eImage_Blackberry, i, 0, 0);
    EXPECT_EQ(d.GetDecoration(kDecorationCount - 1)->x, kDecorationCount - 1);
    d.RebuildDecorations();
    EXPECT_EQ(List(), std::vector<Placed>{kBinAt0}) << "a rebuild starts from empty";
}

// One wave's (current, alpha) after each update.
struct WaveStep {
    int32_t current;
    float alpha;
};

TEST_F(DecorationsTest, WavesRunA240FrameCycleWithFoamWhereTheyBreak) {
    GetIslandDecorations().InitDecorations();
    std::vector<WaveStep> steps;
    // Runs three cycles, which gives the comparison below two repeats of the first.
    for (int32_t t = 1; t <= 3 * kWaveCycleFrames; ++t) {
        GetIslandDecorations().UpdateWaves();
        const Wave* w = GetIslandDecorations().GetWave(0);
        steps.push_back({w->current, w->alpha});
        // At frame 120 both waves reach current 0, and each has started one foam.
        if (t == 120) {
            EXPECT_EQ(CountEffectsOfType(eEffectUndertoe), 2) << "both broke at once";
        }
    }
    // Exact equality, even for the floats: a later cycle must repeat the one before without drift.
    for (size_t t = kWaveCycleFrames; t < steps.size(); ++t) {
        ASSERT_EQ(steps[t].current, steps[t - kWaveCycleFrames].current) << t;
        ASSERT_EQ(steps[t].alpha, steps[t - kWaveCycleFrames].alpha) << t;
    }
    // Two waves over three cycles make 6. The loop updates the waves alone, so earlier foams are
    // still there to be counted.
    EXPECT_EQ(CountEffectsOfType(eEffectUndertoe), 6) << "one foam a wave a cycle";

    // Frame t is steps[t - 1]: in over 120 frames, back over 120.
    struct Point {
        int32_t frame, current;
        float alpha;
    };
    // Current is 120 - t on the way in and t - 120 on the way back. Alpha climbs by 1/30 a frame
    // to full at 30, holds until 120, then falls by 1/40: frame 150 has 1 - 30/40 = 0.25, and 160
    // reaches zero. Frame 241 equals frame 1.
    const Point points[] = {
        {1, 119, 1.0f / 30.0f}, {20, 100, 20.0f / 30.0f}, {30, 90, 1.0f},
        {31, 89, 1.0f},         {120, 0, 1.0f},           {121, 1, 1.0f - 1.0f / 40.0f},
        {150, 30, 0.25f},       {160, 40, 0.0f},          {180, 60, 0.0f},
        {240, 120, 0.0f},       {241, 119, 1.0f / 30.0f},
    };
    for (const Point& p : points) {
        EXPECT_EQ(steps[p.frame - 1].current, p.current) << p.frame;
        EXPECT_NEAR(steps[p.frame - 1].alpha, p.alpha, 1e-6f) << p.frame;
    }

    // The foam lies at the base + (2, 51), fading, on layer 0.
    ClearEffects();
    // Starts the cycle again with no effects left, so the first foam lands in slot 0 after 120
    // updates.
    GetIslandDecorations().InitDecorations();
    for (int32_t t = 0; t < 120; ++t)
        GetIslandDecorations().UpdateWaves();
    const EffectSlot* foam = GetEffectManager().GetEffectSlot(0);
    ASSERT_EQ(foam->type, 43);
    // With the offset taken off, the wave's base is (1602, 1019).
    EXPECT_EQ(foam->x, 1604);
    EXPECT_EQ(foam->y, 1070);
    EXPECT_EQ(foam->motion, eEffectMotionFade);
    EXPECT_EQ(foam->layer, 0);
    EXPECT_EQ(foam->loop, 0);
    EXPECT_EQ(foam->centred, 0);
}

TEST_F(DecorationsTest, PausedWavesFreeze) {
    GetIslandDecorations().InitDecorations();
    for (int32_t t = 0; t < 20; ++t)
        GetIslandDecorations().UpdateWaves();
    // The pause is added to a running speed of 6 instead of replacing it, so the waves must notice
    // it in the sum.
    GetGameState()->payload.timeScale = 6 + kTimeScalePause;
    for (int32_t t = 0; t < 50; ++t)
        GetIslandDecorations().UpdateWaves();
    // Still the values of frame 20: 120 - 20 = 100, and 20/30 for alpha. Had the 50 paused updates
    // counted, frame 70 would give 50 and 1. Reading one value from each wave covers both.
    EXPECT_EQ(GetIslandDecorations().GetWave(0)->current, 100);
    EXPECT_NEAR(GetIslandDecorations().GetWave(1)->alpha, 2.0f / 3.0f, 1e-6f);
}

// The wave's picture must not change when the view scrolls by one pixel: the frame drawn at an
// odd camera x is the one drawn at an even one, one pixel further left.
TEST_F(DecorationsTest, AWaveLooksTheSameWhicheverWayTheViewIsAligned) {
    Screen();
    GetIslandDecorations().InitDecorations();
    // Stops at frame 20, where alpha is 2/3, so the wave is drawn partly transparent.
    for (int32_t t = 0; t < 20; ++t)
        GetIslandDecorations().UpdateWaves();
    // At camera (1200, 800) this window shows the world from (1500, 920) to (1700, 1100), which
    // takes in the first wave's base.
    const mwkRect wave(300, 120, 500, 300);
    std::vector<uint16_t> at[2];
    for (int32_t k = 0; k < 2; ++k) {
        testpix::Fill(BackBuffer(), 0);
        // The camera's x is 1200 and then 1201, one even and one odd, while y stays the same.
        SetCameraPosition(1200 + k, 800);
        GetIslandDecorations().DrawWaves();
        for (int32_t y = wave.top; y < wave.bottom; ++y)
            for (int32_t x = wave.left; x < wave.right; ++x)
                at[k].push_back(testpix::Get(BackBuffer(), x, y));
    }
    // Camera one to the right: every pixel one to the left.
    int32_t lit = 0;
    // Starts one column in, because the pixel to its left must still lie in the captured window.
    // Screen x 350 at camera 1200 and 349 at camera 1201 are both world x 1550.
    for (int32_t y = wave.top; y < wave.bottom; ++y)
        for (int32_t x = wave.left + 1; x < wave.right; ++x) {
            // The captures are flat lists, row after row, so a row starts at its number times the
            // window's width.
            const size_t row = static_cast<size_t>(y - wave.top) * wave.Width();
            const uint16_t even = at[0][row + (x - wave.left)];
            const uint16_t odd = at[1][row + (x - 1 - wave.left)];
            ASSERT_EQ(even, odd) << x << "," << y;
            lit += even != 0;
        }
    // Without this, two empty captures would compare equal and the test would pass with nothing
    // drawn.
    EXPECT_GT(lit, 1000) << "the wave was drawn";
}

TEST_F(DecorationsTest, PicturesDrawUnderTheCameraAndScaledOnTheMap) {
    Screen();
    // Four frames of 10 x 10.
    testsupport::PutBankFrames(eImage_Blackberry, std::make_unique<mwkFrameStrip>(
                                                      testpix::CodedSurface(40, 10, false), 4, 1));
    CIslandDecorations& d = GetIslandDecorations();
    // Frame 2 lands on the screen at (300 - 250, 200 - 150) = (50, 50) and begins at column 20 of
    // the sheet.
    d.AddDecorationById(eImage_Blackberry, 300, 200, 2);
    // Frame -1 asks for the whole 40 x 10 sheet, which lands at (10, 150).
    d.AddDecorationById(eImage_Blackberry, 260, 300, -1);
    SetCameraPosition(250, 150);
    d.DrawDecorations();
    EXPECT_EQ(testpix::Get(BackBuffer(), 50, 50), testpix::Code(20, 0)) << "frame 2";
    EXPECT_EQ(testpix::Get(BackBuffer(), 59, 59), testpix::Code(29, 9));
    // One pixel past the right edge: the frame is 10 wide, so frame 3 must not show.
    EXPECT_EQ(testpix::Get(BackBuffer(), 60, 50), 0);
    EXPECT_EQ(testpix::Get(BackBuffer(), 10, 150), testpix::Code(0, 0)) << "the whole picture";
    EXPECT_EQ(testpix::Get(BackBuffer(), 49, 159), testpix::Code(39, 9));

    // Half size at the origin plus half the position; the whole picture shows frame 0 only.
    testpix::Fill(BackBuffer(), 0);
    d.DrawDecorationsScaled(10, 20, 0.5f);
    // The camera plays no part here. The first picture lies at (10 + 150, 20 + 100) = (160, 120),
    // the second at (10 + 130, 20 + 150) = (140, 170), both 5 x 5, which makes the drawn area end
    // at (165, 175).
    EXPECT_EQ(testpix::Drawn(BackBuffer()), mwkRect(140, 120, 165, 175));
    EXPECT_NE(testpix::Get(BackBuffer(), 160, 120), 0);
    EXPECT_EQ(testpix::Get(BackBuffer(), 165, 120), 0) << "five pixels wide";
    EXPECT_NE(testpix::Get(BackBuffer(), 144, 174), 0);
    EXPECT_EQ(testpix::Get(BackBuffer(), 145, 170), 0) << "frame 0 only";

    // The bank freed and given other frames: the slots draw what it holds now.
    FreeImageBank();
    testsupport::PutBankFrames(eImage_Blackberry, std::make_unique<mwkFrameStrip>(
                                                      testpix::CodedSurface(80, 20, false), 4, 1));
    testpix::Fill(BackBuffer(), 0);
    d.DrawDecorations();
    // From the whole sheet's left edge at 10 to 10 + 80, and from frame 2's top at 50 to the
    // sheet's bottom at 150 + 20.
    EXPECT_EQ(testpix::Drawn(BackBuffer()), mwkRect(10, 50, 90, 170));
    EXPECT_EQ(testpix::Get(BackBuffer(), 50, 50), testpix::Code(40, 0)) << "frame 2 of 20 x 20";
    d.ClearDecorations();
}

TEST_F(DecorationsTest, TheWorldArrowIsDrawnUnderTheCameraUntilCleared) {
    Screen();
    mwkImage* arrow = testsupport::PutBankImage(eImage_Arrowglow, testpix::CodedImage(8, 6, false));
    SetCameraPosition(1000, 900);
    SetWorldArrow(eImage_Arrowglow, 1100, 950);
    int x = 0, y = 0;
    // The arrow is the bank's own image, not a copy, and the position comes back in world
    // coordinates.
    EXPECT_EQ(GetWorldArrow(&x, &y), arrow);
    EXPECT_EQ(mwkPoint(x, y), mwkPoint(1100, 950));
    DrawWorldArrow();
    // The world position less the camera, (1100 - 1000, 950 - 900), with the picture's size of 8 x
    // 6.
    EXPECT_EQ(testpix::Drawn(BackBuffer()), mwkRect(100, 50, 108, 56));
    ClearWorldArrow();
    testpix::Fill(BackBuffer(), 0);
    DrawWorldArrow();
    EXPECT_EQ(testpix::CountDiffering(BackBuffer()), 0);
    // After clearing there is no image to return, and the call must accept null for a position the
    // caller doesn't want.
    EXPECT_EQ(GetWorldArrow(nullptr, nullptr), nullptr);
}

} // namespace
