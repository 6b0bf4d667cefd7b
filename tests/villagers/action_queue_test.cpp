// The action queue: pushing and inserting, end times, captions, timed postures and the types
// that finish at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/mwk_saved_file.h"
#include "game/text_manager.h"
#include "ids/text_ids.h"
#include "villager_fixture.h"
#include "villagers/action_queue.h"
#include "villagers/memorials.h"

namespace villagertest {
namespace {

// Tests the action queue through the villagers that own it. A test empties a villager's queue and
// fills it, then either reads the entries as they lie or starts them with BeginActions and runs
// frames with BrainStep. Times are seconds after an origin set at kCalendar, and the clock stands
// at second 100 when a test begins, so a started action of 5 seconds has end time 105. The clock
// only moves forward, so the steps of a test must come in order of time.
constexpr int64_t kCalendar = 1800000000;

class ActionQueueTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        SetClockOrigin(static_cast<uint32_t>(kCalendar));
        AtSecond(100);
    }
    // The manual clock moves on to that many seconds after the origin.
    void AtSecond(int32_t second) {
        const int64_t now = kCalendar + second;
        const int64_t current = clock_.CalendarSeconds();
        // A second that is already reached leaves the clock alone. The check also keeps the
        // difference positive before it is cast to unsigned, where a negative one would become a
        // huge advance.
        if (now > current) clock_.AdvanceMillis(static_cast<uint64_t>(now - current) * 1000);
    }
    // Clears the queue and both tastes, since a taste can change what happens to an action: a
    // dislike can make a jump be skipped. A test that needs a like or dislike must therefore add
    // it after this call.
    static CVillager& Plain(int32_t i) {
        CVillager& v = Member(i);
        v.ClearActions();
        v.likes = VillagerLikes();
        v.dislikes = VillagerDislikes();
        return v;
    }
    // Makes entries that differ only in argument 5, so a test can follow each one as the queue
    // shifts.
    static VillagerAction Tagged(int32_t tag) {
        VillagerAction a;
        a.type = eActionWork;
        a.argument[5] = tag;
        return a;
    }
};

TEST_F(ActionQueueTest, AFullQueueDropsAtTheBackAndInsertFirstLosesTheLastEntry) {
    CActionQueue& q = Plain(0).actions;
    for (int32_t i = 0; i < kActionQueueLength; ++i)
        q.PushAction(Tagged(i), false);
    // One more than fits. The tags still run from 0 to the last index afterwards, so this entry
    // was dropped and pushed nothing out.
    q.PushAction(Tagged(999), false);
    for (int32_t i = 0; i < kActionQueueLength; ++i)
        ASSERT_EQ(q.entries[i].argument[5], i);

    // Inserting at the front of a full queue moves each entry back by one: tag 0 goes to entry 1,
    // and the last tag falls off the end.
    q.PushAction(Tagged(-7), true);
    EXPECT_EQ(q.entries[0].argument[5], -7);
    for (int32_t i = 1; i < kActionQueueLength; ++i)
        EXPECT_EQ(q.entries[i].argument[5], i - 1);
    // The old entry 79 is gone, nothing was started.
    EXPECT_EQ(q.entries[kActionQueueLength - 1].argument[5], kActionQueueLength - 2);
    EXPECT_EQ(q.entries[0].endTime, 0u);
}

TEST_F(ActionQueueTest, EndTimes) {
    struct Case {
        uint32_t endTime;
        int32_t now;
        bool expired;
    };
    // An action has expired when its end time is not 0 and is less than the current second. Read
    // as signed, 0xFFFFFFFF would be -1 and count as long past.
    const Case cases[] = {
        {0, 100, false},           // untimed never expires
        {1, 100, true},            // finished
        {100, 100, false},         // runs through its whole second
        {99, 100, true},           // over in the first frame of the next
        {0xFFFFFFFFu, 100, false}, // compared unsigned
    };
    CActionQueue& q = Plain(0).actions;
    for (const Case& c : cases) {
        AtSecond(c.now);
        q.ClearEntries();
        VillagerAction a = Tagged(0);
        a.endTime = c.endTime;
        q.PushAction(a, false);
        EXPECT_EQ(q.IsActionExpired(), c.expired) << c.endTime;
    }
}

TEST_F(ActionQueueTest, AFiveSecondPostureStartedAtSecond100EndsInTheFirstFrameOfSecond106) {
    CVillager& v = Plain(0);
    v.actions.QueuePosture(5, 1);
    v.actions.QueueBend(3);
    v.BeginActions();
    // Starting adds the length to the clock, 100 + 5. As 105 is not less than 105, the posture
    // also keeps the whole of second 105 and gives way only at 106.
    EXPECT_EQ(v.actions.entries[0].endTime, 105u);
    EXPECT_EQ(v.postureKind, 1);
    for (int32_t second = 100; second <= 105; ++second) {
        AtSecond(second);
        v.BrainStep();
        ASSERT_EQ(v.actions.GetCurrentType(), eActionPosture) << second;
    }
    AtSecond(106);
    v.BrainStep();
    EXPECT_EQ(v.actions.GetCurrentType(), eActionBend);
    EXPECT_EQ(v.actions.entries[0].endTime, 109u); // started in the same frame
}

TEST_F(ActionQueueTest, CaptionsAreCutToTheirFieldAndAppliedOnePerFrame) {
    const std::string fifty(50, 'x');
    // Lengths 39 and 50 lie on both sides of the limit: the first is kept whole, the second is cut
    // to the same 39 characters.
    const struct {
        std::string text;
        size_t shown;
    } cases[] = {{"", 0}, {"Dancing", 7}, {std::string(39, 'y'), 39}, {fifty, 39}};
    CVillager& v = Plain(0);
    for (const auto& c : cases)
        v.actions.QueueCaption(c.text.c_str());
    // Starts the first caption at once, which is why the loop below checks before it steps. A
    // caption is finished as soon as it starts, and the next frame replaces it.
    v.BeginActions();
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(v.caption), c.text.substr(0, c.shown));
        EXPECT_EQ(v.actions.entries[0].endTime, kActionFinished);
        v.BrainStep(); // one frame: the next caption starts
    }
    EXPECT_TRUE(v.actions.IsEmpty());
    EXPECT_STREQ(v.caption, GetText(eSayNothing));
}

TEST_F(ActionQueueTest, ArgumentsSitWhereTheirTypesReadThem) {
    CActionQueue& q = Plain(0).actions;
    // All bytes differ, so a block copied to the wrong place or in the wrong order cannot compare
    // equal.
    const uint8_t block[kActionBlockBytes] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                              12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                              23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    q.QueueStartBehaviorWithArg(42, block);
    q.QueuePlaySound(88, 0.5f, 2);
    q.QueueStartWorldState(24);
    q.QueueAnimation(3, 12, true, 0.25f);
    EXPECT_EQ(q.entries[0].argument[0], 42);
    EXPECT_EQ(std::memcmp(&q.entries[0].argument[kActionBlockFirst], block, sizeof(block)), 0);
    // Arguments are integers, so a float travels as its bit pattern and has to be read back with
    // BitsFloat; a plain conversion would give another number.
    EXPECT_EQ(BitsFloat(q.entries[1].argument[1]), 0.5f);
    EXPECT_EQ(q.entries[2].argument[kActionStateArgument], 24);
    EXPECT_EQ(q.entries[2].argument[0], 0);
    EXPECT_EQ(q.entries[3].argument[1], 1);
    EXPECT_EQ(BitsFloat(q.entries[3].argument[2]), 0.25f);
    // Nothing has been started, so the entry holds the 3 that was passed in, not yet added to the
    // clock.
    EXPECT_EQ(q.entries[3].endTime, 3u);
}

TEST_F(ActionQueueTest, InstantTypesFinishInTheirFirstFrame) {
    CVillager& v = Plain(0);
    // A roll that cannot fail: a failure would clear the queue.
    v.AddLike(39);
    v.skills.skill[2] = 10.0f;
    GetTechLevels().levels[eTechLearning] = 3;
    v.actions.QueueTakeItem(eItemRock);
    v.actions.QueueSkillTraining(2);
    v.actions.QueuePutItemBack();
    v.BeginActions();
    for (int32_t expectHeld :
         {static_cast<int32_t>(eItemRock), static_cast<int32_t>(eItemRock), kHeldNothing}) {
        // Unlike a caption, these types act in their first frame and not when they start, so each
        // needs one step to act and another to be popped. The rock is held after the taking, still
        // held after the training, and gone once put back.
        v.BrainStep();
        EXPECT_EQ(v.actions.entries[0].endTime, kActionFinished);
        EXPECT_EQ(v.GetHeldItem(), expectHeld);
        v.BrainStep(); // popped, the next started
    }
    EXPECT_TRUE(v.actions.IsEmpty());
}

TEST_F(ActionQueueTest, AnInactiveRequiredStateLeavesOnlyAHeadShake) {
    CVillager& v = Plain(0);
    v.actions.QueueRequireWorldState(2);
    v.actions.QueueWork(10);
    v.actions.QueueDance(10);
    v.BeginActions();
    // The failed requirement throws away the work and the dance queued behind it and puts a head
    // shake in their place, which runs to 100 + 2.
    v.BrainStep();
    EXPECT_EQ(v.actions.GetCurrentType(), eActionShakeHead);
    EXPECT_EQ(v.actions.GetNextType(), eActionNone);
    EXPECT_EQ(v.actions.entries[0].endTime, 102u);
}

TEST_F(ActionQueueTest, AJumpByAVillagerWhoDislikesJumpingIsSkippedAsItStarts) {
    CVillager& v = Plain(0);
    v.AddDislike(48);
    v.actions.QueueJump(-1);
    v.actions.QueueBend(2);
    // No frame is run here: the jump is dropped while the queue starts, and the bend begins in the
    // same call, to end at 100 + 2.
    v.BeginActions();
    EXPECT_EQ(v.actions.GetCurrentType(), eActionBend);
    EXPECT_EQ(v.actions.entries[0].endTime, 102u);
}

TEST_F(ActionQueueTest, ABurialTakesTheBodyOrEndsTheBuriersWork) {
    const struct {
        bool bodyThere;
        bool freed;
        int32_t memorials;
        int32_t queuedAfter;
    } cases[] = {{true, true, 1, eActionBend}, {false, false, 0, eActionNone}};
    for (const auto& c : cases) {
        // The memorial list is global, so it is emptied before each case to make the count exact,
        // and again after the loop so that no later test finds this grave.
        GetMemorialList() = CMemorialList();
        CVillager& burier = Plain(0);
        CVillager& body = Plain(1);
        // Health 0 makes the second villager a body to bury. With 50 there is none, so the burial
        // fails and takes the bend queued behind it along.
        body.physiology.health = c.bodyThere ? 0 : 50;
        burier.actions.QueueBury(1);
        burier.actions.QueueBend(2);
        burier.BeginActions();
        burier.BrainStep();
        burier.BrainStep();
        EXPECT_EQ(!body.IsActive(true), c.freed);
        EXPECT_EQ(GetMemorialList().CountMemorials(), c.memorials);
        EXPECT_EQ(burier.actions.GetCurrentType(), c.queuedAfter);
    }
    GetMemorialList() = CMemorialList();
}

TEST_F(ActionQueueTest, SkippingAWalkPutsTheFeetOnItsTarget) {
    CVillager& v = Plain(0);
    v.actions.QueueWalkTo(1234, 987, 100, false);
    // The walk is skipped without having been started, yet its effect must still happen: the
    // villager ends up where the walk would have led.
    v.actions.SkipAction();
    EXPECT_EQ(v.GetFeetPos(), mwkPoint(1234, 987));
}

} // namespace
} // namespace villagertest
