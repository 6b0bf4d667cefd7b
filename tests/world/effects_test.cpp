/*
 * Checks effects from spawn to removal: the slot they get, the random draws they make, how their
 * frames and offsets advance, and what is drawn or queued for them. The index a spawn returns
 * names the slot in later calls, until the effect runs out or is removed. The tests of slots and
 * animation use a manager of their own and no screen. The drawing tests take their pictures from
 * the global image bank and their origin from the global draw queue, so both have to be set before
 * an effect is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "draw_queue_screen_fixture.h"
#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "engine/mwk_surface.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "support/bank_pictures.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

using worldtest::ScreenTest;

std::unique_ptr<CEffectManager> Fresh() {
    return std::make_unique<CEffectManager>();
}

// Runs n animation steps (four calls each).
void Steps(CEffectManager& fx, int n) {
    // AnimateEffects advances the effects only on every fourth call and counts the calls in the
    // manager, so whole steps leave that counter where it was.
    for (int i = 0; i < 4 * n; ++i)
        fx.AnimateEffects();
}

// Gives the live slot and not a copy, so a kept reference shows later changes. An index such as
// 512 makes GetEffectSlot return null, so pass only an index from a spawn that succeeded.
const EffectSlot& SlotOf(const CEffectManager& fx, int32_t slot) {
    return *fx.GetEffectSlot(slot);
}

TEST(EffectSpawn, FirstFreeSlotAndTheSmallTypesStayBelow101) {
    auto fx = Fresh();
    // Fills slots 0 to 100, the range that types 2, 19 and 20 are held to, with a type that may go
    // beyond it.
    for (int32_t i = 0; i <= kEffectSmallTypeLastSlot; ++i)
        ASSERT_EQ(fx->SpawnEffectSimple(eEffectSmokeLight, 0, 0), i);
    for (int32_t type : {2, 19, 20})
        EXPECT_EQ(fx->SpawnEffectSimple(type, 0, 0), -1) << type << " with slot 101 free";
    EXPECT_EQ(fx->SpawnEffectSimple(eEffectSmokeLight, 0, 0), 101);
    fx->RemoveEffect(40);
    // The hole at 40 is filled before slot 102, as each spawn takes the lowest free slot it may
    // use.
    EXPECT_EQ(fx->SpawnEffectSimple(eEffectRaindrops, 0, 0), 40);
    for (int32_t i = 102; i < kEffectSlotCount; ++i)
        ASSERT_EQ(fx->SpawnEffectSimple(eEffectSparkleStrip, 0, 0), i);
    EXPECT_EQ(fx->SpawnEffectSimple(eEffectSparkleStrip, 0, 0), -1) << "all 512 in use";
    EXPECT_EQ(fx->SpawnEffectSimple(-1, 0, 0), -1);
    EXPECT_EQ(fx->SpawnEffectSimple(kEffectTypeCount, 0, 0), -1);
}

TEST(EffectSpawn, FieldsAndRandomDrawsInOrder) {
    auto fx = Fresh();
    SeedRandom(31);
    // The expected values are drawn first, then the seed is set again so the spawn repeats them.
    // The order is part of what is checked, since swapped draws would give other values from the
    // same seed.
    const int vx = Random(20), vy = Random(20), start = Random(10);
    SeedRandom(31);
    // Type 1 starts at a random frame; motion 2 draws the velocity before it.
    const int32_t s =
        fx->SpawnEffect(eEffectYellowSparkle, 100, 200, 3, true, eEffectMotionGravity, 8, true);
    const EffectSlot& e = SlotOf(*fx, s);
    EXPECT_EQ(e.type, 1);
    // Taking 10 off the draw lets the velocity point either way on each axis.
    EXPECT_EQ(e.velocityX, vx - 10);
    EXPECT_EQ(e.velocityY, vy - 10);
    EXPECT_EQ(e.frame, start);
    EXPECT_EQ(e.frameCount, 10);
    EXPECT_EQ(e.frameDelay, 3);
    EXPECT_EQ(e.loop, 1);
    EXPECT_EQ(e.layer, 8);
    EXPECT_EQ(e.centred, 1);
    EXPECT_EQ(e.fixedFrame, -1);
    // The next raw draw marks the place reached in the random stream. Replaying three draws from
    // the same seed must lead to the same place; an extra draw in the spawn would shift the
    // results of whatever draws after it.
    const int next = RandomDraw();
    SeedRandom(31);
    Random(20), Random(20), Random(10);
    EXPECT_EQ(next, RandomDraw()) << "three draws and no more";

    // The item effects keep the motion argument as the frame they show; a motion argument of 2
    // still draws a velocity.
    SeedRandom(8);
    const int wx = Random(20), wy = Random(20);
    SeedRandom(8);
    const EffectSlot& item =
        SlotOf(*fx, fx->SpawnEffect(eEffectCarrying, 0, 0, 1, false, 2, 7, false));
    // The argument 2 is also the value of the gravity motion, which is why the velocity is drawn
    // even though the stored motion is none.
    EXPECT_EQ(item.fixedFrame, 2);
    EXPECT_EQ(item.motion, eEffectMotionNone);
    EXPECT_EQ(item.velocityX, wx - 10);
    EXPECT_EQ(item.velocityY, wy - 10);
    EXPECT_EQ(item.frame, 0);

    // This short form takes only a type, a place and the centring flag; the layer, motion, delay
    // and loop checked below are its defaults.
    const EffectSlot& simple = SlotOf(*fx, fx->SpawnEffectCentred(eEffectFrog1, 5, 6, true));
    EXPECT_EQ(simple.frameCount, 9) << "the frogs play 9 of their 13 frames";
    EXPECT_EQ(simple.layer, 7);
    EXPECT_EQ(simple.motion, eEffectMotionNone);
    EXPECT_EQ(simple.frameDelay, 1);
    EXPECT_EQ(simple.loop, 0);
}

TEST(EffectAnimate, OneStepEveryFourthCallAndFrameDelays) {
    auto fx = Fresh();
    const int32_t every = fx->SpawnEffectSimple(eEffectSparkleStrip, 0, 0);
    const int32_t third =
        fx->SpawnEffect(eEffectSparkleStrip, 0, 0, 3, false, eEffectMotionNone, 7, false);
    std::vector<int32_t> everyFrames, thirdFrames;
    for (int call = 1; call <= 24; ++call) {
        fx->AnimateEffects();
        everyFrames.push_back(SlotOf(*fx, every).frame);
        thirdFrames.push_back(SlotOf(*fx, third).frame);
    }
    // Calls 1 to 3 only count and call 4 makes the first step, so the first 1 is the fourth entry.
    // The 24 calls make six steps.
    const std::vector<int32_t> expectEvery = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3,
                                              3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6};
    const std::vector<int32_t> expectThird = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                              1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    EXPECT_EQ(everyFrames, expectEvery);
    EXPECT_EQ(thirdFrames, expectThird) << "delay 3: a frame every twelfth call";

    fx->AnimateEffects();
    fx->AnimateEffects();
    // These were calls 25 and 26, and 26 mod 4 is 2. Clearing must reset this as well, or the
    // first step after it would come early.
    EXPECT_EQ(fx->GetStepCounter(), 2);
    fx->ClearEffects();
    EXPECT_EQ(fx->GetStepCounter(), 0);
    EXPECT_EQ(fx->GetEffectType(every), -1);
}

TEST(EffectAnimate, MotionsMoveOncePerFrameChange) {
    auto fx = Fresh();
    const int32_t smoke =
        fx->SpawnEffect(eEffectSmokeLight, 0, 0, 1, false, eEffectMotionRise, 7, false);
    const int32_t sink =
        fx->SpawnEffect(eEffectSparkleStrip, 0, 0, 2, false, eEffectMotionSink, 7, false);
    const int32_t fast =
        fx->SpawnEffect(eEffectSparkleStrip, 0, 0, 1, false, eEffectMotionRiseFast, 7, false);
    const int32_t still =
        fx->SpawnEffect(eEffectSparkleStrip, 0, 0, 1, false, eEffectMotionFade, 7, false);
    // Ends at 11 because the twelfth step takes the smoke past its last frame and frees the slot,
    // whose offset then means nothing.
    for (int step = 1; step <= 11; ++step) {
        Steps(*fx, 1);
        EXPECT_EQ(SlotOf(*fx, smoke).offsetY, -2 * step) << step;
    }
    EXPECT_EQ(SlotOf(*fx, smoke).type, 21);
    Steps(*fx, 1);
    EXPECT_EQ(fx->GetEffectType(smoke), -1) << "smoke ends at the twelfth step";
    // Freed at step 10 (ten frames); these were looked at before.
    EXPECT_EQ(fx->GetEffectType(sink), eEffectSparkleStrip)
        << "delay 2: frame 6 after twelve steps";
    // Delay 2 gives six frame changes in twelve steps, each 2 px down. Moving on every step would
    // give 24.
    EXPECT_EQ(SlotOf(*fx, sink).offsetY, 12);
    EXPECT_EQ(fx->GetEffectType(fast), -1);
    EXPECT_EQ(fx->GetEffectType(still), -1);

    auto g = Fresh();
    SeedRandom(3);
    const int32_t vx = Random(20) - 10, vy = Random(20) - 10;
    SeedRandom(3);
    const int32_t fall =
        g->SpawnEffect(eEffectRipple, 0, 0, 1, false, eEffectMotionGravity, 7, false);
    Steps(*g, 3);
    EXPECT_EQ(SlotOf(*g, fall).offsetX, 3 * vx);
    // The velocity is added to the offset first and gravity raises it by 1 afterwards. With vy =
    // -4 the moves are -4, -3 and -2, so the offset is -9 and the velocity ends at -1.
    EXPECT_EQ(SlotOf(*g, fall).offsetY, vy + (vy + 1) + (vy + 2));
    EXPECT_EQ(SlotOf(*g, fall).velocityY, vy + 3);
}

TEST(EffectAnimate, ALoopingMoverJumpsBackToItsAnchorAtEachRestart) {
    auto fx = Fresh();
    // Raindrops have three frames, and this motion rises 10 px per frame change. The change from
    // frame 2 back to 0 sets the offset to 0 in place of moving it, so a looping effect does not
    // drift further away with each round.
    const int32_t s =
        fx->SpawnEffect(eEffectRaindrops, 10, 10, 1, true, eEffectMotionRiseFast, 7, false);
    std::vector<int32_t> offsets, frames;
    for (int step = 0; step < 7; ++step) {
        Steps(*fx, 1);
        offsets.push_back(SlotOf(*fx, s).offsetY);
        frames.push_back(SlotOf(*fx, s).frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(offsets, (std::vector<int32_t>{-10, -20, 0, -10, -20, 0, -10}));
}

TEST(EffectAnimate, AFrameThatJumpsPastTheEndEndsTheRun) {
    // Negative delays advance by 1 - delay and can step over the last frame.
    auto fx = Fresh();
    // Delay -3 advances 1 + 3 = 4 frames a step: 0, 4, 8, 12. The end test must be "at or past"
    // the frame count, since the frame never equals 10.
    const int32_t once =
        fx->SpawnEffect(eEffectSparkleStrip, 0, 0, -3, false, eEffectMotionNone, 7, false);
    const int32_t looped =
        fx->SpawnEffect(eEffectSparkleStrip, 0, 0, -3, true, eEffectMotionRise, 7, false);
    Steps(*fx, 2);
    EXPECT_EQ(SlotOf(*fx, once).frame, 8);
    // Two moves of 2 px: there is one move per frame change, however many frames the change skips.
    EXPECT_EQ(SlotOf(*fx, looped).offsetY, -4);
    Steps(*fx, 1); // 8 + 4 = 12, past the ten frames
    EXPECT_EQ(fx->GetEffectType(once), -1);
    // The restart goes to frame 0 and does not carry over the 2 frames by which 12 passed the end.
    EXPECT_EQ(SlotOf(*fx, looped).frame, 0);
    EXPECT_EQ(SlotOf(*fx, looped).offsetY, 0);
    Steps(*fx, 1);
    EXPECT_EQ(SlotOf(*fx, looped).frame, 4);

    const int32_t zero =
        fx->SpawnEffect(eEffectSparkleStrip, 0, 0, 0, false, eEffectMotionNone, 7, false);
    Steps(*fx, 9);
    EXPECT_EQ(SlotOf(*fx, zero).frame, 9) << "delay 0: one frame every step";
    Steps(*fx, 1);
    EXPECT_EQ(fx->GetEffectType(zero), -1);
}

TEST(EffectSlots, RemoveCountMoveAndTheirRanges) {
    auto fx = Fresh();
    const int32_t a = fx->SpawnEffectSimple(eEffectAlgae, 0, 0);
    const int32_t b = fx->SpawnEffectSimple(eEffectAlgae, 0, 0);
    const int32_t c = fx->SpawnEffectSimple(eEffectRainbow, 0, 0);
    EXPECT_EQ(fx->CountEffectsOfType(eEffectAlgae), 2);
    EXPECT_EQ(fx->CountEffectsOfType(-1), 0) << "free slots are not a type";
    fx->RemoveEffectsOfType(eEffectAlgae);
    EXPECT_EQ(fx->GetEffectType(a), -1);
    EXPECT_EQ(fx->GetEffectType(b), -1);
    EXPECT_EQ(fx->GetEffectType(c), eEffectRainbow);
    // An index outside the slots reads as a free slot, so the result of a failed spawn can be
    // passed here.
    EXPECT_EQ(fx->GetEffectType(-1), -1);
    EXPECT_EQ(fx->GetEffectType(512), -1);

    CAnchoredSlots& set = *fx;
    set.Move(c, 70, 80);
    EXPECT_EQ(SlotOf(*fx, c).x, 70);
    EXPECT_EQ(SlotOf(*fx, c).y, 80);
    // Moves and removals outside the slots must change nothing; 512 is one past the last slot.
    set.Move(512, 1, 1);
    set.Remove(-1);
    set.Remove(512);
    EXPECT_EQ(fx->GetEffectType(c), eEffectRainbow);
    set.Remove(c);
    EXPECT_EQ(fx->GetEffectType(c), -1);
    EXPECT_EQ(fx->GetEffectSlot(512), nullptr);
}

TEST(EffectReefFish, ASplashSendsTheFishInTheBoxDarting) {
    auto fx = Fresh();
    // The box reaches 100 px from the splash on both axes, edges included. The first two fish sit
    // on opposite corners of it, the third is 1 px outside, and the last effect is inside but is
    // no reef fish.
    const int32_t inside =
        fx->SpawnEffect(eEffectReefFish1, 900, 1100, 1, true, eEffectMotionNone, 1, false);
    const int32_t edge =
        fx->SpawnEffect(eEffectReefFish2, 1100, 900, 1, true, eEffectMotionNone, 1, false);
    const int32_t far =
        fx->SpawnEffect(eEffectReefFish3, 1101, 1000, 1, true, eEffectMotionNone, 1, false);
    const int32_t other =
        fx->SpawnEffect(eEffectSparkleStrip, 1000, 1000, 1, true, eEffectMotionNone, 1, false);
    Steps(*fx, 2);
    fx->ScatterReefFish(1000, 1000);
    EXPECT_EQ(SlotOf(*fx, inside).frame, 19) << "max(2, 15) + 4";
    // The new delay is the speed of the dart: -3 gives 1 + 3 = 4 frames a step, and the -4 of the
    // second fish gives 5, which takes it from 24 to 29 below.
    EXPECT_EQ(SlotOf(*fx, inside).frameDelay, -3);
    EXPECT_EQ(SlotOf(*fx, edge).frame, 24) << "max(2, 20) + 4";
    EXPECT_EQ(SlotOf(*fx, edge).frameDelay, -4);
    EXPECT_EQ(SlotOf(*fx, far).frame, 2);
    EXPECT_EQ(SlotOf(*fx, far).frameDelay, 1);
    EXPECT_EQ(SlotOf(*fx, other).frameDelay, 1);
    Steps(*fx, 1);
    EXPECT_EQ(SlotOf(*fx, inside).frame, 23) << "four frames a step";
    EXPECT_EQ(SlotOf(*fx, edge).frame, 29);
    Steps(*fx, 2); // 23 -> 27 -> 31: restarts, looping
    EXPECT_EQ(SlotOf(*fx, inside).frame, 0);
}

// Gives each test a new screen and a manager of its own. The draw queue is the global one, as
// DrawEffect takes its origin from there, so it is set back to 0, 0 before and after each test to
// keep one test's origin out of the next.
class EffectDraw : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fx_ = Fresh();
        BeginDrawQueue({0, 0}, 1.0f);
    }
    void TearDown() override {
        BeginDrawQueue({0, 0}, 1.0f);
        ScreenTest::TearDown();
    }
    // The frames as the bank's picture of the type, which the manager asks for when it draws.
    void Sheet(int32_t type, std::unique_ptr<mwkFrameStrip> frames) {
        // The bank goes by the image number in the type's row, not by the type. A second call for
        // the same type replaces the sheet, which some tests use to change pictures halfway.
        testsupport::PutBankFrames(GetEffectTypeRow(type).image, std::move(frames));
        fx_->ResolveEffectImages();
    }
    static std::unique_ptr<mwkFrameStrip> White(int columns, int rows, int w, int h) {
        auto white = std::make_unique<mwkFrameStrip>(
            std::make_unique<mwkSurface>(columns * w, rows * h, false), columns, rows);
        // With every pixel alike, what reaches the screen depends on the alpha and not on which
        // frame was drawn.
        testpix::Fill(*white->GetSurface()->GetPlainSurface(), 0xFFFF);
        return white;
    }
    // The pixel of a white picture drawn over black at that alpha.
    static uint16_t WhiteAt(float alpha) {
        // Rounds to the nearest whole opacity: an alpha of 0.6 gives 153.5 before the cast, so
        // 153. The blend then uses the kit's own functions, which lets the tests compare 16-bit
        // pixels exactly.
        const int32_t opacity = static_cast<int32_t>(255.0f * alpha + 0.5f);
        return mwkKitBlend(0, 0xFFFF, mwkKitWeight(255, static_cast<uint32_t>(opacity)));
    }
    std::unique_ptr<CEffectManager> fx_;
};

TEST_F(EffectDraw, AnchorOffsetCentringAndTheQueueOrigin) {
    Sheet(eEffectSparkleStrip, Strip(10, 1, 6, 4)); // frames of 6 x 4
    const int32_t hanging =
        fx_->SpawnEffect(eEffectSparkleStrip, 30, 40, 1, false, eEffectMotionRise, 7, false);
    const int32_t centred =
        fx_->SpawnEffect(eEffectSparkleStrip, 80, 40, 1, false, eEffectMotionNone, 7, true);
    Steps(*fx_, 2); // frame 2; the riser is 4 px up
    BeginDrawQueue({-10, -20}, 1.0f);
    fx_->DrawEffect(hanging);
    // Across it is 30 - 10 = 20, and down 40 - 20 - 4 = 16. An effect that is not centred has its
    // top left corner at the anchor.
    EXPECT_EQ(Drawn(), mwkRect(20, 16, 26, 20));
    EXPECT_EQ(Pixel(20, 16), testpix::Code(12, 0)) << "frame 2";
    Clear();
    fx_->DrawEffect(centred);
    // Centring takes off half of the 6 x 4 frame: 80 - 10 - 3 = 67 and 40 - 20 - 2 = 18.
    EXPECT_EQ(Drawn(), mwkRect(67, 18, 73, 22));

    // The overlay layer draws in screen coordinates, whatever the queue's origin.
    Clear();
    const int32_t overlay = fx_->SpawnEffect(eEffectSparkleStrip, 5, 6, 1, false, eEffectMotionNone,
                                             kEffectOverlayLayer, false);
    // The two effects on layer 7 are still live, so a rectangle of just this one frame shows that
    // other layers are left out.
    fx_->DrawOverlayEffects();
    EXPECT_EQ(Drawn(), mwkRect(5, 6, 11, 10));
    // Indexes outside the slots have to be passed over without a crash.
    fx_->DrawEffect(-1);
    fx_->DrawEffect(512);
    fx_->RemoveEffect(overlay);
    Clear();
    fx_->DrawOverlayEffects();
    EXPECT_EQ(Drawn(), mwkRect());
}

TEST_F(EffectDraw, QueuedDepthsAndLayers) {
    Sheet(eEffectSparkleStrip, Strip(10, 1, 6, 4));
    Sheet(eEffectFlames, Strip(4, 2, 8, 8));
    fx_->SpawnEffect(eEffectSparkleStrip, 0, 100, 1, false, eEffectMotionNone, 5,
                     false); // depth 100 + 4
    fx_->SpawnEffect(eEffectSparkleStrip, 0, 100, 1, false, eEffectMotionNone, 5,
                     true); // 100 + 4 / 2
    fx_->SpawnEffect(eEffectFlames, 0, 100, 1, false, eEffectMotionNone, 6,
                     false); // sort offset 105
    fx_->SpawnEffect(eEffectSparkleStrip, 0, 100, 1, false, eEffectMotionNone, kEffectOverlayLayer,
                     false);
    fx_->SpawnEffect(eEffectSparkleStrip, 0, 100, 1, false, eEffectMotionNone, 2, false);
    // No picture in the bank's folder: height 0.
    const int32_t last =
        fx_->SpawnEffect(eEffectBubble, 0, 100, 1, false, eEffectMotionNone, 2, false);
    BeginDrawQueue({0, 0}, 1.0f);
    fx_->QueueEffectDraws();
    // Six effects were spawned, but the one on the overlay layer, in slot 3, is not queued;
    // DrawOverlayEffects draws that layer. Hence the jump from 2 to 4 in the objects below.
    ASSERT_EQ(GetDrawQueue().GetCount(), 5);
    // No flush has run, so the entries are still in slot order and not sorted. The flames use
    // their sort offset in place of the frame height: 100 + 105 = 205, not 108.
    const int32_t keys[] = {DrawQueueKey(5, 104), DrawQueueKey(5, 102), DrawQueueKey(6, 205),
                            DrawQueueKey(2, 104), DrawQueueKey(2, 100)};
    const int32_t objects[] = {0, 1, 2, 4, last};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(GetDrawQueue().GetEntry(i).kind, eDrawEffect);
        EXPECT_EQ(GetDrawQueue().GetEntry(i).object, objects[i]);
        EXPECT_EQ(GetDrawQueue().GetEntry(i).key, keys[i]) << i;
    }
}

TEST_F(EffectDraw, AnItemShownFadesOverTenStepsAndKeepsItsSlotFor39) {
    Sheet(eEffectCarrying, Strip(13, 6, 4, 4)); // "carrying.png": 78 frames, 39 played
    // The motion argument 7 is the item's frame here. In a row of 13 cells, each 4 px wide, it
    // starts at x = 28.
    const int32_t s = fx_->SpawnEffect(eEffectCarrying, 0, 0, 1, false, 7, 7, false);
    fx_->DrawEffect(s);
    EXPECT_EQ(Pixel(0, 0), testpix::Code(28, 0)) << "always frame 7";
    for (int step = 1; step <= 10; ++step) {
        Steps(*fx_, 1);
        Clear();
        fx_->DrawEffect(s);
        // At step 9 the alpha is still 0.1 and the frame covers its 4 px. At step 10 it reaches 0
        // and nothing is drawn, though the effect lives on.
        EXPECT_EQ(Drawn().right - Drawn().left, step < 10 ? 4 : 0) << step;
    }
    // That makes 38 steps, which is the last of the 39 played frames; one more frees the slot.
    Steps(*fx_, 28);
    EXPECT_EQ(fx_->GetEffectType(s), eEffectCarrying) << "busy through step 38";
    Steps(*fx_, 1);
    EXPECT_EQ(fx_->GetEffectType(s), -1);

    // The alpha itself: 1 - frame / 10, on a white picture.
    Sheet(eEffectCarrying, White(13, 6, 4, 4));
    const int32_t w = fx_->SpawnEffect(eEffectCarrying, 0, 0, 1, false, 3, 7, false);
    Steps(*fx_, 3);
    Clear();
    fx_->DrawEffect(w);
    // Three steps at delay 1 reach frame 3, so the alpha is 1 - 3 / 10 = 0.7. The fade follows the
    // running frame, not the fixed frame that is shown.
    EXPECT_EQ(Pixel(0, 0), WhiteAt(0.7f));
}

TEST_F(EffectDraw, TheFadingMotionLosesAlphaOverTheSecondHalf) {
    Sheet(eEffectRipple, White(10, 1, 4, 4));
    const int32_t s = fx_->SpawnEffect(eEffectRipple, 0, 0, 1, false, eEffectMotionFade, 7, false);
    // Ten frames, h = 5: opaque through frame 5, then 1 - (frame - 5) / 5.
    const float expected[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    // Each round draws before it steps, so frame 0 is seen too. The step after frame 9 ends the
    // effect, when nothing is left to check.
    for (int frame = 0; frame < 10; ++frame) {
        // Without this a translucent frame would blend over the one before it, and WhiteAt expects
        // black underneath.
        Clear();
        fx_->DrawEffect(s);
        EXPECT_EQ(Pixel(1, 1), WhiteAt(expected[frame])) << frame;
        EXPECT_EQ(SlotOf(*fx_, s).offsetY, 0) << "it does not move";
        Steps(*fx_, 1);
    }
}

TEST_F(EffectDraw, AFrameBeyondTheStripDrawsTheLastFrame) {
    Sheet(eEffectReefFish1, Strip(5, 6, 4, 4)); // 30 frames
    const int32_t s =
        fx_->SpawnEffect(eEffectReefFish1, 0, 0, 1, false, eEffectMotionNone, 7, false);
    Steps(*fx_, 28);
    // The splash sets the frame to max(28, 15) + 4 without a look at the end; that waits for the
    // next animation step. Until then the slot holds a frame the strip does not have, and drawing
    // has to limit it.
    fx_->ScatterReefFish(0, 0); // frame 28 + 4 = 32, past the 30 frames
    ASSERT_EQ(SlotOf(*fx_, s).frame, 32);
    fx_->DrawEffect(s);
    EXPECT_EQ(Drawn(), mwkRect(0, 0, 4, 4));
    // Frame 29 in five columns is column 4, row 5, so it starts at x = 16 and y = 20.
    EXPECT_EQ(Pixel(0, 0), testpix::Code(16, 20)) << "frame 29, the last";
    Steps(*fx_, 1);
    EXPECT_EQ(fx_->GetEffectType(s), -1);

    // A shown item past the sheet's frames shows the sheet's last frame.
    Sheet(eEffectCollectableSmall, Strip(2, 1, 4, 4));
    const int32_t item = fx_->SpawnEffect(eEffectCollectableSmall, 20, 0, 1, false, 40, 7, false);
    Clear();
    fx_->DrawEffect(item);
    // The item asks for frame 40 of a sheet of two, so frame 1 is shown, which starts at x = 4.
    EXPECT_EQ(Pixel(20, 0), testpix::Code(4, 0));
}

TEST_F(EffectDraw, ASlotDrawsThePictureTheBankHoldsWhenItDraws) {
    Sheet(eEffectSparkleStrip, Strip(10, 1, 6, 4));
    const int32_t s =
        fx_->SpawnEffect(eEffectSparkleStrip, 10, 10, 1, true, eEffectMotionNone, 7, false);
    fx_->DrawEffect(s);
    EXPECT_EQ(Drawn(), mwkRect(10, 10, 16, 14));
    // The bank lets go of every picture; the next one put there is what the slot draws.
    ResetImageRecords();
    testsupport::PutBankFrames(eImage_Sparklestrip, Strip(10, 1, 3, 5));
    Clear();
    fx_->DrawEffect(s);
    EXPECT_EQ(Drawn(), mwkRect(10, 10, 13, 15));
    BeginDrawQueue({0, 0}, 1.0f);
    fx_->QueueEffectDraws();
    // The depth is 10 + 5 = 15; the height of the old strip would have given 14.
    EXPECT_EQ(GetDrawQueue().GetEntry(0).key, DrawQueueKey(7, 15)) << "the new frame height";
}

// The rows are named by number and spread over the table, so a row put in, dropped or swapped
// moves one of these values out of place.
TEST(EffectTable, TelltaleRows) {
    EXPECT_EQ(GetEffectTypeRow(9).sortOffset, 105);
    EXPECT_EQ(GetEffectTypeRow(9).image, 251);
    EXPECT_EQ(GetEffectTypeRow(14).frameCount, 39);
    EXPECT_EQ(GetEffectTypeRow(30).image, 74);
    EXPECT_EQ(GetEffectTypeRow(41).frameCount, 30);
    EXPECT_EQ(GetEffectTypeRow(43).image, 14);
    EXPECT_EQ(GetEffectTypeRow(45).randomStart, 1);
    int randomStarts = 0;
    for (int32_t t = 0; t < kEffectTypeCount; ++t)
        randomStarts += GetEffectTypeRow(t).randomStart;
    // A sum over the whole table, so a changed flag also shows in rows that are not checked one by
    // one above.
    EXPECT_EQ(randomStarts, 20);
}

} // namespace

namespace {

TEST(EffectImages, EachTypeTakesItsSheetFromTheImageBank) {
    // Begins with a new log and points its file at the temporary folder before the sheets are
    // resolved, as that is when missing pictures are written to it.
    DestroyLog();
    GetLog()->fileName = ::testing::TempDir() + "effects_images_log.txt"; // missing pictures
    auto fx = std::make_unique<CEffectManager>();
    fx->ResolveEffectImages();
    CImageBank* bank = GetImageBank();
    struct Case {
        int32_t type, image, columns, rows;
    } cases[] = {{0, 240, 10, 1},  {9, 251, 4, 2},  {27, 249, 13, 1}, {30, 74, 9, 1},
                 {39, 100, 3, 10}, {43, 14, 14, 1}, {45, 270, 15, 1}};
    for (const Case& c : cases) {
        mwkFrameStrip* sheet = fx->GetEffectSheet(c.type);
        ASSERT_NE(sheet, nullptr) << c.type;
        // The same pointer as the bank's is expected: the manager shares the sheet and does not
        // make its own copy.
        EXPECT_EQ(sheet, bank->GetImageSheet(c.image)) << c.type;
        EXPECT_EQ(sheet->GetColumns(), c.columns) << c.type;
        EXPECT_EQ(sheet->GetRows(), c.rows) << c.type;
    }
    const int32_t s = fx->SpawnEffectSimple(eEffectFlames, 0, 0);
    EXPECT_EQ(fx->GetEffectSlot(s)->image.Get(), fx->GetEffectSheet(9))
        << "a slot takes its type's sheet";
    // The manager goes before the bank, because its slot still refers to a sheet that the bank
    // holds.
    fx.reset();
    FreeImageBank();
    DestroyLog();
}

} // namespace
