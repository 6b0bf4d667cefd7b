// Game time under speed changes and pauses, and timers that survive them.
#include <gtest/gtest.h>

#include "engine/mwk_saved_file.h"
#include "game/game_clock.h"
#include "platform/clock.h"

namespace {

// Each test starts at game time 0 with scale 6, where one game second lasts one real second. Game
// seconds are real seconds times 6 / scale, so 3 runs twice as fast and 10 runs slower; 999 stops
// time. The game clock is shared between tests, hence the Reset, which must follow the clock and
// origin it reads the current time from.
class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.SetCalendarBase(1700000000);
        plat::SetClock(&clock_);
        SetClockOrigin(1700000000 - 1000); // elapsed seconds start at 1000
        GetGameClock().Reset(6);
    }
    // The manual clock dies with the fixture, so the platform must not keep a pointer to it.
    void TearDown() override { plat::SetClock(nullptr); }
    void Wait(int seconds) { clock_.AdvanceMillis(static_cast<uint64_t>(seconds) * 1000); }
    int Now() { return GetElapsedRealSeconds(); }

    plat::ManualClock clock_;
};

TEST_F(GameClockTest, GameTimeFollowsTheSpeed) {
    Wait(100);
    EXPECT_EQ(GetGameTime(), 100);
    SetGameSpeed(3);
    Wait(100);
    // The 100 game seconds already passed stay, and the new speed adds 100 * 6 / 3 = 200.
    EXPECT_EQ(GetGameTime(), 300);
    SetGameSpeed(10);
    Wait(100);
    EXPECT_EQ(GetGameTime(), 360); // 0.6 times as fast
    // The factor is real seconds per game second, the inverse of the speed.
    EXPECT_FLOAT_EQ(GetTimeFactor(), 10 / 6.0f);
}

TEST_F(GameClockTest, APauseHoldsGameTime) {
    Wait(500);
    SetGameSpeed(999);
    EXPECT_TRUE(IsClockStopped());
    Wait(10000);
    EXPECT_EQ(GetGameTime(), 500);
    // Stopped time is counted in real seconds and falls back to 0 once the clock runs again.
    EXPECT_EQ(GetStoppedSeconds(), 10000);
    SetGameSpeed(6);
    EXPECT_EQ(GetStoppedSeconds(), 0);
    Wait(20);
    EXPECT_EQ(GetGameTime(), 520);
}

TEST_F(GameClockTest, TheSameSpeedChangesNothing) {
    Wait(40);
    // The wait matters: a change recorded now would move changeRealTime from 1000 to 1040 and
    // changeGameTime from 0 to 40.
    CGameClock before = GetGameClock();
    SetGameSpeed(6);
    EXPECT_EQ(GetGameClock().changeRealTime, before.changeRealTime);
    EXPECT_EQ(GetGameClock().changeGameTime, before.changeGameTime);
    EXPECT_EQ(GetGameClock().previousScale, before.previousScale);
}

TEST_F(GameClockTest, ATimerKeepsItsGameSecondsAcrossASpeedChange) {
    CGameTimer timer;
    timer.Start(60);
    Wait(20);
    SetGameSpeed(3); // 40 game seconds left, at twice the speed
    // The 40 game seconds now take 20 real ones, which brings the timer exactly to its deadline. A
    // timer expires only once the deadline has passed, so it needs one second more.
    Wait(20);
    EXPECT_FALSE(timer.IsExpired());
    Wait(1);
    EXPECT_TRUE(timer.IsExpired());
}

TEST_F(GameClockTest, ATimerIsPushedBackByAPause) {
    CGameTimer timer;
    timer.Start(60);
    Wait(10);
    SetGameSpeed(999);
    Wait(300);
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_EQ(timer.GetRemaining(), 50); // as it was when time stopped
    // The deadline moves by the length of the pause: from 1060 to 1360, with the clock now at
    // 1310, which leaves the same 50 seconds.
    SetGameSpeed(6);
    EXPECT_EQ(timer.GetRemaining(), 50);
    Wait(50);
    EXPECT_FALSE(timer.IsExpired());
    Wait(1);
    EXPECT_TRUE(timer.IsExpired());
}

TEST_F(GameClockTest, ATimerDueWhenPausedStaysExpired) {
    CGameTimer timer;
    timer.Start(5);
    Wait(10);
    SetGameSpeed(999);
    // The timer was due at 1005 and the pause comes at 1010. It gets this marker in place of a
    // later deadline, so that resuming does not bring it back to life.
    EXPECT_EQ(timer.GetDeadline(), 0xFFFFFFFFu);
    EXPECT_EQ(timer.GetRemaining(), 0);
    Wait(100);
    SetGameSpeed(6);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_EQ(timer.GetRemaining(), 0);
}

TEST_F(GameClockTest, TimersWhileStopped) {
    CGameTimer idle, running;
    running.Start(30);
    SetGameSpeed(999);
    EXPECT_TRUE(idle.IsExpired()); // only a timer that is not running
    EXPECT_FALSE(running.IsExpired());
    // The deadline is still ahead, so the timer must not get the expired marker.
    running.ExpireIfDue();
    EXPECT_NE(running.GetDeadline(), 0xFFFFFFFFu);
}

TEST_F(GameClockTest, RemainingTimeIsInGameSeconds) {
    SetGameSpeed(3);
    CGameTimer timer;
    timer.Start(60); // 30 real seconds
    // Deadlines are kept in real elapsed seconds: 60 game seconds at scale 3 are 60 * 3 / 6 = 30.
    EXPECT_EQ(timer.GetDeadline(), static_cast<uint32_t>(Now() + 30));
    Wait(10);
    EXPECT_EQ(timer.GetRemaining(), 40);
}

TEST_F(GameClockTest, ResetTakesTheRecordsScaleAndAPausedOneStops) {
    GetGameClock().Reset(10);
    EXPECT_EQ(GetGameClock().scale, 10);
    EXPECT_EQ(GetGameClock().previousScale, 6);
    EXPECT_EQ(GetGameClock().changeRealTime, Now());
    EXPECT_EQ(GetGameTime(), 0);
    // 999 is not the only stopped scale; 1005 holds game time at 0 as well.
    GetGameClock().Reset(1005);
    EXPECT_TRUE(IsClockStopped());
    Wait(30);
    EXPECT_EQ(GetGameTime(), 0);
}

TEST_F(GameClockTest, BlockRoundTripAndChecks) {
    SetGameSpeed(3);
    Wait(7);
    uint8_t block[kGameClockBlockSize];
    ASSERT_TRUE(SaveGameClock(block));
    EXPECT_EQ(mwkGetI32(block), 3);
    EXPECT_EQ(mwkGetI32(block + 4), 6);
    // The block holds the moment of the last speed change, seven seconds ago, and the game time at
    // that moment, not the current game time.
    EXPECT_EQ(mwkGetI32(block + 8), Now() - 7);
    EXPECT_EQ(mwkGetI32(block + 12), 0);
    // Wipes the live clock, so the 14 below (7 real seconds at double speed) can only come from
    // the block.
    GetGameClock().Reset(6);
    ASSERT_TRUE(LoadGameClock(block));
    EXPECT_EQ(GetGameTime(), 14);

    // Both scale fields are checked. Zero is accepted in either, and so is the stopped scale 1005,
    // while a negative value, 11, 998 and 1010 are refused.
    struct Case {
        int32_t scale, previous;
        bool ok;
    } cases[] = {{0, 6, true},   {6, 0, true},    {1005, 6, true}, {-6, 6, false},
                 {11, 6, false}, {6, 998, false}, {6, 1010, false}};
    for (const Case& c : cases) {
        mwkPutI32(block, c.scale);
        mwkPutI32(block + 4, c.previous);
        EXPECT_EQ(CGameClock::Check(block), c.ok) << c.scale << " " << c.previous;
    }
}

TEST_F(GameClockTest, TheRealPartIsTruncatedBeforeTheChangeTimeIsAdded) {
    struct Case {
        int32_t scale, realOffset, changeGame, gameTime;
    } cases[] = {
        {10, 1, -10, -10},  // 0.6 truncates to 0, then -10 (not -9)
        {10, -5, 100, 97},  // a clock set back: -3.0000001 truncates to -3, then +100
        {10, 100, 40, 100}, // 60 + 40
        {3, -3, 10, 4},     // -6 exact
    };
    uint8_t block[kGameClockBlockSize];
    for (const Case& c : cases) {
        mwkPutI32(block, c.scale);
        mwkPutI32(block + 4, 6);
        // A negative offset puts the speed change ahead of the current time. Truncation goes
        // toward zero; rounding down would turn -3.0000001 into -4 and give 96 in the second case.
        mwkPutI32(block + 8, Now() - c.realOffset);
        mwkPutI32(block + 12, c.changeGame);
        ASSERT_TRUE(LoadGameClock(block));
        EXPECT_EQ(GetGameTime(), c.gameTime) << c.scale << " " << c.realOffset;
    }
}

TEST_F(GameClockTest, ExtremeChangeTimesDoNotOverflow) {
    uint8_t block[kGameClockBlockSize];
    mwkPutI32(block, 3);
    mwkPutI32(block + 4, 6);
    // The real time since the change is 1000 + 2^31, already too large for 32 bits before it is
    // doubled and INT32_MAX is added. The result is held at INT32_MAX.
    mwkPutI32(block + 8, INT32_MIN);
    mwkPutI32(block + 12, INT32_MAX);
    ASSERT_TRUE(LoadGameClock(block));
    EXPECT_EQ(GetGameTime(), INT32_MAX);
}

} // namespace
