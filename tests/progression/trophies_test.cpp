// The trophies' counting: progress and reaching, the three counters of trophies and the
// collections' trophy, progress set to a count, the notice queue, and the saved block.
#include "progression/trophies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "game/game_clock.h"

namespace {

// The two ends of the progress range, where adding has to stop instead of wrapping round.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// A fresh tracker with the game clock stopped at a known game time.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game clock is global, so its two changed fields are kept here and put back in
        // TearDown.
        saved_ = GetGameClock().scale;
        savedTime_ = GetGameClock().changeGameTime;
        StopClockAt(5000);
    }
    void TearDown() override {
        GetGameClock().scale = saved_;
        GetGameClock().changeGameTime = savedTime_;
    }
    // At scale 0 the game time stands still at changeGameTime, so a stamp can be compared with an
    // exact number.
    static void StopClockAt(int32_t gameSeconds) {
        GetGameClock().scale = 0;
        GetGameClock().changeGameTime = gameSeconds;
    }
    // Adds the whole goal in one call, which is enough from any progress of zero or more.
    void Reach(int32_t id) { t->AddAchievementProgress(id, GetAchievementDef(id).goal); }
    // Reads the queue without taking anything out. It stops at the first -1, which relies on the
    // entries being packed from the front.
    std::vector<int32_t> Notices() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < eAchievementCount && t->GetNotice(i) != -1; ++i)
            out.push_back(t->GetNotice(i));
        return out;
    }
    // The trophies that count towards no other than the three counters.
    static std::vector<int32_t> Plain() {
        std::vector<int32_t> ids;
        // Drops ids 14 to 18, the four collections and the trophy they feed. Of ids 0 to 75 this
        // leaves 71.
        for (int32_t id = 0; id < eAchievementOverAchiever; ++id)
            if (id < eAchievementFishScales || id > eAchievementMasterCollector) ids.push_back(id);
        return ids;
    }

    // Held by pointer so that a test can swap in a fresh tracker halfway through.
    std::unique_ptr<CAchievementTracker> t = std::make_unique<CAchievementTracker>();
    int32_t saved_ = 6, savedTime_ = 0;
};

TEST_F(TrackerTest, ProgressAndReachingByCases) {
    // The amounts are added in order, and the last three fields are what must hold afterwards. An
    // empty list checks the untouched state.
    struct Case {
        const char* what;
        int32_t id;
        std::vector<int32_t> amounts;
        int32_t progress;
        bool reached;
        int32_t percent;
    } cases[] = {
        {"below the goal", eAchievementLiteSnack, {400, 599}, 999, false, 99},
        {"at the goal", eAchievementLiteSnack, {1000}, 1000, true, 100},
        {"past the goal keeps the larger number",
         eAchievementLiteSnack,
         {999, 5000},
         5999,
         true,
         100},
        {"a reached one takes nothing more", eAchievementTinyBlessing, {1, 7}, 1, true, 100},
        {"a one-off before it happens", eAchievementTinyBlessing, {}, 0, false, 0},
        {"below zero shows 0 percent", eAchievementTriage, {3, -5}, -2, false, 0},
        {"the percent is truncated", eAchievementRoomGrow, {1}, 1, false, 33},
        {"one of all twelve technology levels", eAchievementFullResearchAllTech, {2}, 2, false, 16},
        {"three per soap making", eAchievementKeepClean, {3, 3, 3}, 9, false, 90},
        {"the fourth soap making", eAchievementKeepClean, {3, 3, 3, 3}, 12, true, 100},
    };
    for (const Case& c : cases) {
        // Each case needs its own tracker, since a reached trophy takes no more progress and the
        // counters would add up across cases.
        t = std::make_unique<CAchievementTracker>();
        for (int32_t amount : c.amounts)
            t->AddAchievementProgress(c.id, amount);
        EXPECT_EQ(t->GetRecord(c.id).progress, c.progress) << c.what;
        EXPECT_EQ(t->IsAchievementReached(c.id), c.reached) << c.what;
        // The percent is progress * 100 / goal without its fraction: 1 of 3 gives 33 and 2 of 12
        // gives 16. A reached trophy shows 100, even at 12 of 10.
        EXPECT_EQ(t->GetAchievementPercent(c.id), c.percent) << c.what;
        EXPECT_EQ(t->CountReachedAchievements(), c.reached ? 1 : 0) << c.what;
        EXPECT_EQ(t->GetRecord(eAchievementOverAchiever).progress, c.reached ? 1 : 0) << c.what;
        EXPECT_EQ(Notices(), c.reached ? std::vector<int32_t>{c.id} : std::vector<int32_t>{})
            << c.what;
    }
}

TEST_F(TrackerTest, ReachingStampsTheGameTimeOnce) {
    StopClockAt(777);
    Reach(eAchievementWise);
    StopClockAt(900);
    // The clock has moved from 777 to 900, so a second stamping would show. The notice and the
    // counter must not repeat either.
    t->ReachAchievement(eAchievementWise); // already reached: nothing
    EXPECT_EQ(t->GetAchievementTime(eAchievementWise), 777);
    EXPECT_EQ(Notices(), std::vector<int32_t>{eAchievementWise});
    EXPECT_EQ(t->GetRecord(eAchievementOverAchiever).progress, 1);
}

TEST_F(TrackerTest, TheTwentyFifthReaches76AndThe50thCounting76Reaches77) {
    const std::vector<int32_t> plain = Plain();
    for (int i = 0; i < 24; ++i)
        Reach(plain[i]);
    EXPECT_FALSE(t->IsAchievementReached(eAchievementOverAchiever));
    EXPECT_EQ(t->GetRecord(eAchievementOverAchiever).progress, 24);

    // Earlier trophies were stamped at 5000. The new time shows that 76 was reached in this very
    // call.
    StopClockAt(6000);
    Reach(plain[24]); // the 25th, and 76 in the same call
    EXPECT_TRUE(t->IsAchievementReached(eAchievementOverAchiever));
    EXPECT_EQ(t->GetAchievementTime(eAchievementOverAchiever), 6000);
    // The trophy's own notice goes in before that of the counter it completes: 24 earlier notices
    // fill entries 0 to 23, then come 24 and 25.
    EXPECT_EQ(t->GetNotice(24), plain[24]);
    EXPECT_EQ(t->GetNotice(25), eAchievementOverAchiever);
    EXPECT_EQ(t->GetNotice(26), -1);
    EXPECT_EQ(t->GetRecord(eAchievementOverAchiever).progress, 25) << "76 adds nothing to itself";
    EXPECT_EQ(t->GetRecord(eAchievementUnachievable).progress, 26) << "76 counts towards 77";
    EXPECT_EQ(t->GetRecord(eAchievementImpossibleDream).progress, 26);

    // Brings the plain ones to 48. Trophy 76 counts as one more, which leaves 77 one short of its
    // goal of 50.
    for (int i = 25; i < 48; ++i)
        Reach(plain[i]);
    EXPECT_FALSE(t->IsAchievementReached(eAchievementUnachievable)) << "48 and 76 make 49";
    Reach(plain[48]);
    EXPECT_TRUE(t->IsAchievementReached(eAchievementUnachievable));
    EXPECT_EQ(t->CountReachedAchievements(), 51) << "49 plain ones, 76 and 77";
    // 49 plain ones, 76 and 77 itself all count towards 78, which makes 51.
    EXPECT_EQ(t->GetRecord(eAchievementImpossibleDream).progress, 51);
    EXPECT_EQ(Notices().back(), eAchievementUnachievable);

    // Adds the last 22 plain ones. 71 with 76 and 77 make 73, two short of the 75 that 78 needs.
    for (size_t i = 49; i < plain.size(); ++i)
        Reach(plain[i]);
    EXPECT_FALSE(t->IsAchievementReached(eAchievementImpossibleDream)) << "only 71 plain ones";
    // Two collections fill the gap. With only two of four complete, trophy 18 stays unreached and
    // does not disturb the count.
    Reach(eAchievementFishScales);
    Reach(eAchievementMausoleumDoor);
    EXPECT_TRUE(t->IsAchievementReached(eAchievementImpossibleDream)) << "73 others, 76 and 77";
    EXPECT_EQ(t->CountReachedAchievements(), 76);
    // One notice for each reached trophy, 78 included.
    EXPECT_EQ(Notices().size(), 76u);
}

TEST_F(TrackerTest, ACollectionAsThe25thCountsTowards76BeforeThe18) {
    const std::vector<int32_t> plain = Plain();
    // 21 plain ones and the three collections below make 24, so the fourth collection will be the
    // 25th.
    for (int i = 0; i < 21; ++i)
        Reach(plain[i]);
    for (int32_t id : {eAchievementFishScales, eAchievementMausoleumDoor, eAchievementWindFlutes})
        for (int piece = 0; piece < 12; ++piece)
            t->AddAchievementProgress(id, 1);
    EXPECT_EQ(t->GetRecord(eAchievementMasterCollector).progress, 3);
    EXPECT_EQ(t->GetRecord(eAchievementOverAchiever).progress, 24);

    // One call sets off three trophies. The collection itself brings 76 to 25, and only afterwards
    // is its share added to 18, so the notices must come in that order.
    Reach(eAchievementAlchemyLab);
    const std::vector<int32_t> n = Notices();
    ASSERT_EQ(n.size(), 27u);
    EXPECT_EQ(std::vector<int32_t>(n.end() - 3, n.end()),
              (std::vector<int32_t>{eAchievementAlchemyLab, eAchievementOverAchiever,
                                    eAchievementMasterCollector}));
    EXPECT_TRUE(t->IsAchievementReached(eAchievementMasterCollector));
    EXPECT_EQ(t->GetRecord(eAchievementMasterCollector).progress, 4);
    // Trophy 18 also counts towards the counters once it is reached.
    EXPECT_EQ(t->GetRecord(eAchievementUnachievable).progress, 27) << "25, 76 and 18";
}

TEST_F(TrackerTest, ProgressSetToACountFollowsItUntilReached) {
    // The counts rise and fall below the goal of 10. After 10 is met, neither clearing nor adding
    // changes the record, so 4 and 0 still show 10.
    struct Step {
        int32_t count;
        int32_t progress;
        bool reached;
    } steps[] = {{5, 5, false},  {3, 3, false}, {0, 0, false}, {9, 9, false},
                 {10, 10, true}, {4, 10, true}, {0, 10, true}};
    for (const Step& s : steps) {
        // Clearing first turns the add into a set: a count of 5 followed by 3 gives 3, not 8.
        t->ClearAchievementProgress(eAchievementGoodStart);
        t->AddAchievementProgress(eAchievementGoodStart, s.count);
        EXPECT_EQ(t->GetRecord(eAchievementGoodStart).progress, s.progress) << s.count;
        EXPECT_EQ(t->IsAchievementReached(eAchievementGoodStart), s.reached) << s.count;
    }
}

TEST_F(TrackerTest, ResetClearsFlagsProgressAndNoticesButKeepsTheTimes) {
    StopClockAt(4242);
    Reach(eAchievementHelp);
    // Leaves one trophy part of the way, so the reset is tested on an unreached record as well as
    // a reached one.
    t->AddAchievementProgress(eAchievementShrooms, 7);
    t->ResetAchievements();
    EXPECT_EQ(t->CountReachedAchievements(), 0);
    for (int32_t id : {eAchievementHelp, eAchievementShrooms, eAchievementOverAchiever})
        EXPECT_EQ(t->GetRecord(id).progress, 0) << id;
    // The old time outlives the reset, so a time on its own does not prove that a trophy is
    // reached.
    EXPECT_EQ(t->GetAchievementTime(eAchievementHelp), 4242);
    EXPECT_TRUE(Notices().empty());
    Reach(eAchievementHelp); // reachable again
    EXPECT_EQ(Notices(), std::vector<int32_t>{eAchievementHelp});
}

TEST_F(TrackerTest, TheNoticeQueueStaysPackedAndDropsWhenFull) {
    EXPECT_EQ(t->PopAchievementNotice(), -1);
    // 79 ids fill all 79 entries, with id n at entry n.
    for (int32_t id = 0; id < eAchievementCount; ++id)
        t->PushAchievementNotice(id);
    t->PushAchievementNotice(5); // no free entry
    // The extra notice was dropped and did not overwrite the last entry.
    EXPECT_EQ(t->GetNotice(78), 78);
    EXPECT_EQ(t->PopAchievementNotice(), 0);
    EXPECT_EQ(t->PopAchievementNotice(), 1);
    // Taking from the front moves the rest up. After two pops entry n holds n + 2, so 78 sits at
    // 76 and entry 77 is free.
    EXPECT_EQ(t->GetNotice(0), 2);
    EXPECT_EQ(t->GetNotice(76), 78);
    EXPECT_EQ(t->GetNotice(77), -1);
    t->PushAchievementNotice(40); // into the first free entry
    EXPECT_EQ(t->GetNotice(77), 40);
    EXPECT_EQ(t->GetNotice(78), -1);
    // Takes out 2 to 78, which leaves the 40 that was pushed behind them.
    for (int i = 0; i < 77; ++i)
        t->PopAchievementNotice();
    EXPECT_EQ(t->PopAchievementNotice(), 40);
    EXPECT_EQ(t->PopAchievementNotice(), -1);
    EXPECT_TRUE(Notices().empty());
}

// Record r of the block: reached byte, three padding bytes, progress, time.
void PutRecord(std::vector<uint8_t>& block, int r, uint8_t reached, std::vector<uint8_t> progress,
               std::vector<uint8_t> time) {
    // A record takes 12 bytes: the flag at 0, progress at 4 and time at 8, both low byte first.
    // The padding at 1 to 3 is left as the caller filled it.
    uint8_t* p = block.data() + 12 * r;
    p[0] = reached;
    for (int i = 0; i < 4; ++i) {
        p[4 + i] = progress[i];
        p[8 + i] = time[i];
    }
}

TEST_F(TrackerTest, TheSavedBlockByteForByte) {
    // Four different bytes, so a wrong byte order in the stored time cannot go unnoticed.
    StopClockAt(0x01020304);
    t->AddAchievementProgress(eAchievementLiteSnack, 999);
    Reach(eAchievementTinyBlessing);
    t->AddAchievementProgress(eAchievementTriage, -2);
    // Filled with a value other than zero, so any byte that the save leaves unwritten, padding
    // included, differs from the expected block.
    std::vector<uint8_t> block(kAchievementBlockSize, 0xAA);
    EXPECT_TRUE(t->SaveAchievements(block.data()));

    // 79 records of 12 bytes make 948.
    std::vector<uint8_t> golden(948, 0);
    // 999 is 0x03E7, stored as E7 03. The -2 further down is stored in two's complement as FE FF
    // FF FF.
    PutRecord(golden, 0, 0, {0xE7, 0x03, 0, 0}, {0, 0, 0, 0});
    PutRecord(golden, 20, 1, {1, 0, 0, 0}, {0x04, 0x03, 0x02, 0x01}); // at 240
    PutRecord(golden, 49, 0, {0xFE, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}); // at 588
    // The one reached trophy gave each of the three counters a progress of 1.
    for (int r : {76, 77, 78})                                        // at 912, 924, 936
        PutRecord(golden, r, 0, {1, 0, 0, 0}, {0, 0, 0, 0});
    EXPECT_EQ(block, golden);
}

TEST_F(TrackerTest, ALoadTakesEveryRecordAsItIsAndSavesItBack) {
    std::vector<uint8_t> block(kAchievementBlockSize);
    // Varied bytes in the progress, time and padding fields, so a field read from the wrong place
    // would not match.
    for (int i = 0; i < kAchievementBlockSize; ++i)
        block[i] = static_cast<uint8_t>(i * 7 + 3);
    for (int r = 0; r < eAchievementCount; ++r)
        block[12 * r] = static_cast<uint8_t>(r % 3); // 0, 1 and a byte that is neither
    // Unreached and far beyond any goal, or far below zero.
    PutRecord(block, 3, 0, {0xFF, 0xFF, 0xFF, 0x7F}, {1, 2, 3, 4});
    // The lowest possible number, 0x80000000. Records 3, 6 and 21 are written with flag 0, because
    // a reached record would show 100 percent and take no more progress.
    PutRecord(block, 6, 0, {0x00, 0x00, 0x00, 0x80}, {1, 2, 3, 4});
    PutRecord(block, 21, 0, {0xFF, 0xFF, 0xFF, 0x7F}, {1, 2, 3, 4});

    Reach(eAchievementWise); // a notice that the load drops
    EXPECT_TRUE(t->LoadAchievements(block.data()));
    EXPECT_TRUE(Notices().empty());
    // The load does not hold progress to the goal, and it does not mark the trophy as reached
    // either.
    EXPECT_EQ(t->GetRecord(3).progress, kMax);
    EXPECT_EQ(t->GetRecord(3).timeReached, 0x04030201);
    EXPECT_TRUE(t->IsAchievementReached(2)) << "any byte but 0 is reached";
    // An unreached record is not held to 100 percent. With a goal of one million the largest
    // progress gives 214748, and the multiplication by 100 must not overflow on the way.
    EXPECT_EQ(t->GetAchievementPercent(3), 214748);
    EXPECT_EQ(t->GetAchievementPercent(21), kMax) << "goal 1: saturated";
    EXPECT_EQ(t->GetAchievementPercent(6), 0);

    std::vector<uint8_t> again(kAchievementBlockSize, 0x55);
    EXPECT_TRUE(t->SaveAchievements(again.data()));
    // Only the padding is changed in the expected block. A flag of 2 therefore has to come back as
    // 2, not as 1.
    for (int r = 0; r < eAchievementCount; ++r)
        block[12 * r + 1] = block[12 * r + 2] = block[12 * r + 3] = 0; // padding is written as 0
    EXPECT_EQ(again, block);

    // Adding at either end stays there instead of wrapping. The add is also what marks record 3 as
    // reached, since the load left that open.
    t->AddAchievementProgress(3, 5);
    t->AddAchievementProgress(6, -5);
    EXPECT_EQ(t->GetRecord(3).progress, kMax) << "saturated, and reached";
    EXPECT_TRUE(t->IsAchievementReached(3));
    EXPECT_EQ(t->GetRecord(6).progress, kMin);
}

TEST_F(TrackerTest, IdsOutsideTheTableAreIgnored) {
    // The valid ids are 0 to 78, so -1 and 79 are the nearest ones outside on each side.
    for (int32_t id : {-1, 79, 1000}) {
        t->AddAchievementProgress(id, 5);
        t->ReachAchievement(id);
        t->ClearAchievementProgress(id);
        EXPECT_FALSE(t->IsAchievementReached(id));
        EXPECT_EQ(t->GetAchievementPercent(id), 0);
        EXPECT_EQ(t->GetAchievementTime(id), 0);
    }
    EXPECT_EQ(t->CountReachedAchievements(), 0);
    EXPECT_TRUE(Notices().empty());
}

TEST(TrophyTracker, TheGlobalOperationsReachTheOneTracker) {
    // The global tracker outlives a test, so it is reset before use and again at the end. The
    // trophy used has a goal of 1, so a single step reaches it.
    ResetAchievements();
    AddAchievementProgress(eAchievementElder, 1);
    EXPECT_TRUE(IsAchievementReached(eAchievementElder));
    // Asks the tracker object directly, which shows that the free functions work on the same one.
    EXPECT_TRUE(GetAchievementTracker().IsAchievementReached(eAchievementElder));
    EXPECT_EQ(PopAchievementNotice(), eAchievementElder);
    ResetAchievements();
    EXPECT_EQ(CountReachedAchievements(), 0);
}

} // namespace
