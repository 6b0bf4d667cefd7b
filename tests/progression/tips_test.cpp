// The tutorial tips: the queue's rules, the instruction chain, skipping, the special actions
// and the saved block's bytes and refusals.
#include "progression/tips.h"

#include <cstring>
#include <vector>

#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/tip_ids.h"
#include "upkeep_fixture.h"

namespace {

// The size fits 93 tip records of 32 bytes, 2976 in all, followed by a 4-byte number for the
// current instruction.
constexpr int kBlock = 2980;

class TipsTest : public TribeTest {};

// A pop-up runner that records what it is asked to show and answers as told.
class RecordingRunner final : public CTipPopupRunner {
public:
    // The showing flag is sampled here because it is true only while the pop-up runs; after
    // ShowTip returns it is too late to see it.
    int32_t RunTipPopup(int32_t tip, const TipArrow& a, mwkScene*) override {
        shown.push_back(tip);
        arrow = a;
        busyInside = IsTipShowing();
        return answer;
    }
    std::vector<int32_t> shown;
    TipArrow arrow;
    bool busyInside = false;
    // With 0 the queue stops after one pop-up; 1 reports that the pop-up closed by itself, which
    // lets a following tip appear in the same call.
    int32_t answer = 0;
};

TEST_F(TipsTest, TheQueueKeepsOneSlotPerOwnerAndTipAndDropsTheEleventh) {
    QueueTip(eTipFoodOk, eSceneIsland, false);
    QueueTip(eTipFoodOk, eSceneIsland, false);
    // The same tip for another scene is a separate entry, so it survives after the island's queue
    // has been emptied.
    QueueTip(eTipFoodOk, eSceneOverview, false);
    EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), eTipFoodOk);
    EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), -1); // the second was the same slot
    EXPECT_EQ(ShowQueuedTips(eSceneOverview, nullptr), eTipFoodOk);

    ResetTips();
    // Eleven different tips are queued for ten slots. The newest is the one lost, so the last tip
    // shown is the first id plus 9.
    for (int tip = eFirstCompletionTip; tip < eFirstCompletionTip + 11; ++tip)
        QueueTip(tip, eSceneIsland, true);
    std::vector<int> shown;
    // ShowQueuedTips returns the tip it showed, or -1 once nothing is left for the scene.
    for (int tip; (tip = ShowQueuedTips(eSceneIsland, nullptr)) != -1;)
        shown.push_back(tip);
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.back(), eFirstCompletionTip + 9);
}

TEST_F(TipsTest, AShownTipIsQueuedAgainOnlyWhenForced) {
    // The shown mark alone blocks the ordinary request; the third argument overrides it.
    MarkTipShown(eTipFoodOk);
    QueueTip(eTipFoodOk, eSceneIsland, false);
    EXPECT_FALSE(HasQueuedInfoTip(eSceneIsland));
    QueueTip(eTipFoodOk, eSceneIsland, true);
    EXPECT_TRUE(HasQueuedInfoTip(eSceneIsland));
}

TEST_F(TipsTest, TheInstructionChainAndItsReplay) {
    RecordingRunner runner;
    // The runner is a local object, so it has to be unregistered before the test ends.
    SetTipPopupRunner(&runner);
    ShowTip(eTTipStandAloneWelcome, nullptr);
    EXPECT_TRUE(runner.busyInside);
    ShowTip(eTTipInstruct1, nullptr);
    EXPECT_EQ(GetCurrentInstructionTip(), eTTipInstruct1);
    EXPECT_FALSE(IsTipShowing());
    // The replay button shows the current instruction again.
    ReplayTutorialInstruction();
    EXPECT_FALSE(IsTipShown(eTTipInstruct1));
    EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), eTTipInstruct1);
    // The follow-up ends the instruction and queues the next one.
    ShowTip(eTTipInfo2, nullptr);
    EXPECT_EQ(GetCurrentInstructionTip(), -1);
    // Nothing in the test queues this instruction, so finding it proves that the follow-up tip
    // did. It has no arrow, which gives the later check of kind 1 a different value to change
    // from.
    EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), eTTipInstruct3);
    EXPECT_EQ(runner.arrow.kind, 0);
    ShowTip(eTTipInstruct7, nullptr);
    EXPECT_EQ(runner.arrow.kind, 1);
    EXPECT_EQ(runner.arrow.x, 150);
    EXPECT_EQ(runner.arrow.y, 1420);
    EXPECT_TRUE(runner.arrow.inWorld);
    SetTipPopupRunner(nullptr);
}

TEST_F(TipsTest, AnInstructionThatClosedByItselfLetsTheCurrentScreensTipFollow) {
    RecordingRunner runner;
    runner.answer = 1;
    SetTipPopupRunner(&runner);
    // The follow-on tip is taken for the current screen, so the game state has to name the scene
    // the tip was queued for.
    GetGameState()->sceneId = eSceneIsland;
    QueueTip(eTTipInstruct1, eSceneIsland, true);
    QueueTip(eTipFoodOk, eSceneIsland, false);
    // Two pop-ups run inside this one call, and the value returned is the last tip shown, not the
    // first.
    EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), eTipFoodOk);
    EXPECT_EQ(runner.shown, (std::vector<int32_t>{eTTipInstruct1, eTipFoodOk}));
    SetTipPopupRunner(nullptr);
}

TEST_F(TipsTest, TheHealingLessonNeedsAPatient) {
    RecordingRunner runner;
    SetTipPopupRunner(&runner);
    ShowTip(eTTipInstruct29, nullptr);
    // With nobody to heal, no pop-up appears, but the lesson and its follow-up are both marked as
    // shown so that neither comes up later.
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_TRUE(IsTipShown(eTTipInstruct29));
    EXPECT_TRUE(IsTipShown(eTTipInfo30));

    ResetTips();
    Member(1);
    ShowTip(eTTipInstruct29, nullptr);
    // Showing the lesson prepares its own patient: the villager is made sick and moved to the spot
    // where the lesson takes place.
    CVillager& patient = *GetVillagerManager().GetVillager(1);
    EXPECT_EQ(runner.shown.size(), 1u);
    EXPECT_TRUE(patient.physiology.IsSick());
    EXPECT_EQ(patient.GetX(), 1200);
    EXPECT_EQ(patient.GetY(), 1534);
    SetTipPopupRunner(nullptr);
}

TEST_F(TipsTest, SkippingTheTutorial) {
    struct Case {
        bool all;
        bool welcome;
        // Both cases mark the instructions and the first-adult tip as shown. The welcome and the
        // first-master notice are marked only when everything is skipped.
        bool notice;
    } cases[] = {{false, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.all);
        ResetTips();
        QueueTip(eTipYouLose, eSceneIsland, false);
        QueueTip(eTipFoodOk, eSceneIsland, false);
        SkipTutorialTips(c.all);
        EXPECT_TRUE(IsTipShown(eTTipInstruct1));
        EXPECT_TRUE(IsTipShown(eTipFirstAdult));
        EXPECT_EQ(IsTipShown(eTTipStandAloneWelcome), c.welcome);
        EXPECT_EQ(IsTipShown(eTipFirstMaster), c.notice);
        // Only the game-over tip outlives the reset.
        EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), eTipYouLose);
        EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), -1);
    }
}

TEST_F(TipsTest, TheFreshProcessResetLetsNoTipWait) {
    // This is the tip that survives skipping the tutorial, so it is the strongest test of a reset
    // that must empty the queue completely.
    QueueTip(eTipYouLose, eSceneIsland, false);
    ResetTipsForFreshProcess();
    EXPECT_EQ(ShowQueuedTips(eSceneIsland, nullptr), -1) << "not even the game-over tip";
    EXPECT_FALSE(IsTipShown(eTTipInstruct1));
}

TEST_F(TipsTest, TheBlockRoundTripsByteForByte) {
    uint8_t block[kBlock];
    // Gives neighbouring bytes different values, for example 11, 48 and 85 for the first three, so
    // a shifted or swapped field would show up in the comparison.
    for (int i = 0; i < kBlock; ++i)
        block[i] = static_cast<uint8_t>(i * 37 + 11);
    // Bytes 0 and 20 of a record are flags, and a block with other values than 0 or 1 there is
    // refused, so the pattern is overwritten. Records 0 to 3 cover the four combinations of the
    // two flags.
    for (int r = 0; r < eTipCount; ++r) {
        block[r * 32] = r % 2;
        block[r * 32 + 20] = (r / 2) % 2;
    }
    mwkPutI32(block + eTipCount * 32, eTTipInstruct9);
    ASSERT_TRUE(CheckTips(block));
    ASSERT_TRUE(LoadTips(block));
    uint8_t out[kBlock];
    // The output starts with a different filler so that any byte SaveTips fails to write is
    // caught, including bytes in a record that have no visible meaning.
    std::memset(out, 0xEE, sizeof(out));
    ASSERT_TRUE(SaveTips(out));
    EXPECT_EQ(std::memcmp(block, out, kBlock), 0);
    EXPECT_EQ(GetCurrentInstructionTip(), eTTipInstruct9);
}

TEST_F(TipsTest, ANewGamesBlockHoldsTheTutorialsArrows) {
    uint8_t out[kBlock];
    SaveTips(out);
    // Records are ordered by tip id from eFirstTip, so the distance from it times 32 gives a
    // record's offset.
    const uint8_t* welcome = out + (int32_t{eTTipStandAloneWelcome} - eFirstTip) * 32;
    EXPECT_EQ(mwkGetI32(welcome + 8), 1);
    EXPECT_EQ(mwkGetI32(welcome + 12), 400);
    EXPECT_EQ(mwkGetI32(welcome + 16), 207);
    const uint8_t* pruning = out + (int32_t{eTTipInstruct33} - eFirstTip) * 32;
    EXPECT_EQ(mwkGetI32(pruning + 4), 1);
    EXPECT_EQ(pruning[20], 1);
    EXPECT_EQ(mwkGetI32(pruning + 24), 1059);
    EXPECT_EQ(mwkGetI32(pruning + 28), 1267);
    // A new game has no instruction running, which is stored as -1 after the last record.
    EXPECT_EQ(mwkGetI32(out + eTipCount * 32), -1);
}

TEST_F(TipsTest, ABadBlockIsRefused) {
    struct Case {
        const char* name;
        int offset;
        int32_t value;
        // Chooses how the bad value is written: four bytes for the instruction number, a single
        // byte for the flags.
        bool word;
    } cases[] = {
        {"shown byte 2", 50 * 32, 2, false},
        {"arrow-in-world byte 255", 7 * 32 + 20, 255, false},
        {"instruction 775", eTipCount * 32, 775, true},
        {"instruction 681", eTipCount * 32, 681, true},
        {"instruction -2", eTipCount * 32, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t block[kBlock] = {};
        // A zeroed block would hold instruction 0, which is no tip id, so -1 is stored first. That
        // leaves the case's own value as the reason for the refusal.
        mwkPutI32(block + eTipCount * 32, -1);
        if (c.word)
            mwkPutI32(block + c.offset, c.value);
        else
            block[c.offset] = static_cast<uint8_t>(c.value);
        EXPECT_FALSE(CheckTips(block));
        EXPECT_FALSE(LoadTips(block));
    }
}

} // namespace
