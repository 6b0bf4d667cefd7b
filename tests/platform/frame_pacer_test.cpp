#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using plat::FramePacer;

TEST(FramePacer, SteadyFramesLandOnExactThirtiethsOfASecond) {
    FramePacer pacer(30);
    uint64_t now = 5000000;
    FramePacer::Wait w = pacer.Begin(now);
    EXPECT_EQ(w.untilMicros, now + 33333);
    EXPECT_FALSE(w.late);
    for (int frame = 2; frame <= 30; ++frame) {
        const uint64_t previous = w.untilMicros;
        now = previous; // woke up right on time
        w = pacer.Begin(now);
        EXPECT_FALSE(w.late) << frame;
        const uint64_t step = w.untilMicros - previous;
        EXPECT_TRUE(step == 33333 || step == 33334) << frame;
    }
    EXPECT_EQ(w.untilMicros, 5000000u + 1000000u);
}

TEST(FramePacer, AnEarlyFrameWaitsForItsDeadline) {
    FramePacer pacer(30);
    pacer.Begin(0);
    const FramePacer::Wait w = pacer.Begin(33333 + 1000); // the frame took 1 ms
    EXPECT_EQ(w.untilMicros, 66666u);
    EXPECT_FALSE(w.late);
}

TEST(FramePacer, ASlightlyLateFrameIsFlaggedAndKeepsTheCadence) {
    FramePacer pacer(30);
    pacer.Begin(0);                                 // wait until 33333
    FramePacer::Wait w = pacer.Begin(66666 + 5000); // the second frame took 38 ms to make
    EXPECT_TRUE(w.late);
    EXPECT_LE(w.untilMicros, 66666u + 5000); // no wait
    w = pacer.Begin(66666 + 6000);
    EXPECT_FALSE(w.late);
    EXPECT_EQ(w.untilMicros, 100000u);
}

TEST(FramePacer, AStallRestartsFromNowWithoutABurst) {
    FramePacer pacer(30);
    pacer.Begin(0);
    pacer.Begin(33333);
    const uint64_t stalledUntil = 66666 + 500000; // half a second lost on the third frame
    FramePacer::Wait w = pacer.Begin(stalledUntil);
    EXPECT_TRUE(w.late);
    EXPECT_EQ(w.untilMicros, stalledUntil);
    // The frames after it are paced a period apart again; none is due at once.
    uint64_t now = stalledUntil;
    for (int i = 0; i < 5; ++i) {
        now += 1000; // each frame takes 1 ms to make
        w = pacer.Begin(now);
        EXPECT_FALSE(w.late) << i;
        EXPECT_GT(w.untilMicros, now + 30000) << i;
        now = w.untilMicros;
    }
}

TEST(FramePacer, RestartAndRateChangeBeginAFreshCadence) {
    FramePacer pacer(30);
    pacer.Begin(0);
    pacer.Restart();
    FramePacer::Wait w = pacer.Begin(10000000);
    EXPECT_FALSE(w.late);
    EXPECT_EQ(w.untilMicros, 10033333u);
    pacer.SetFramesPerSecond(0); // nonsense means the usual rate
    EXPECT_EQ(pacer.FramesPerSecond(), 30);
    pacer.SetFramesPerSecond(50);
    w = pacer.Begin(20000000);
    EXPECT_FALSE(w.late);
    EXPECT_EQ(w.untilMicros, 20020000u);
}

} // namespace
