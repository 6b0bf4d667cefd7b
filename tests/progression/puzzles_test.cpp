// The puzzle manager: steps to completion with the buildings' trophies, the percent shown,
// resets, the villagers' puzzle actions and the saved block's layout and refusals.
#include "progression/puzzles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "game/game_clock.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "progression/trophies.h"
#include "villagers/villager.h"

namespace {

// A puzzle object that records what the manager asks of it and keeps its bytes.
class CRecordingPuzzle final : public CPuzzle {
public:
    explicit CRecordingPuzzle(int32_t saveSize = 4) : bytes(saveSize, 0) {}
    void Reset() override { ++resets; }
    int32_t Load(const uint8_t* data) override {
        bytes.assign(data, data + bytes.size());
        return loadAnswer;
    }
    int32_t Save(uint8_t* out, int32_t room) override {
        if (room < GetSaveSize()) return 0;
        std::memcpy(out, bytes.data(), bytes.size());
        return GetSaveSize();
    }
    int32_t GetSaveSize() const override { return static_cast<int32_t>(bytes.size()); }
    void DrawEntry(int32_t word) override { words.push_back(word); }
    void VillagerAction(CVillager&, int32_t argument) override { actions.push_back(argument); }
    void OnComplete() override { ++completions; }
    void VillagerCheck(CVillager&, int32_t argument) override { checks.push_back(argument); }
    int32_t GetStepsAtStart() const override { return stepsAtStart; }

    std::vector<uint8_t> bytes;
    int32_t loadAnswer = 0; // set to the size by Keep
    int32_t stepsAtStart = 0;
    int32_t resets = 0, completions = 0;
    std::vector<int32_t> words, actions, checks;
};

// Every object's place in the block as the game's set of objects lays it out.
struct Place {
    int32_t id, offset, size;
};
constexpr Place kPlaces[] = {
    {0, 212, 4},    {1, 216, 8},   {2, 224, 1},   {3, 225, 4},   {4, 229, 12},
    {5, 241, 1},    {6, 242, 8},   {7, 250, 4},   {8, 254, 1},   {9, 255, 1},
    {11, 256, 12},  {12, 268, 4},  {13, 272, 1},  {14, 273, 1},  {15, 274, 1},
    {16, 275, 104}, {17, 379, 1},  {18, 380, 20}, {19, 400, 28}, {20, 428, 28},
    {21, 456, 28},  {22, 484, 28}, {23, 512, 28}, {24, 540, 28}, {25, 568, 28},
};
constexpr int32_t kUsedBytes = 596;

class PuzzlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetGameClock().scale;
        savedTime_ = GetGameClock().changeGameTime;
        StopClockAt(5000);
        ResetAchievements();
    }
    void TearDown() override {
        GetGameClock().scale = saved_;
        GetGameClock().changeGameTime = savedTime_;
        ResetAchievements();
    }
    static void StopClockAt(int32_t gameSeconds) {
        GetGameClock().scale = 0;
        GetGameClock().changeGameTime = gameSeconds;
    }
    CRecordingPuzzle& Register(int32_t id, int32_t steps, int32_t saveSize = 4,
                               CPuzzleManager* into = nullptr) {
        objects_.push_back(std::make_unique<CRecordingPuzzle>(saveSize));
        CRecordingPuzzle& p = *objects_.back();
        p.loadAnswer = saveSize;
        (into ? *into : *m).RegisterPuzzle(&p, id, steps);
        return p;
    }
    // A block of the game's layout: every object's bytes hold its id + 1, the progress
    // entries a count of their own.
    static std::vector<uint8_t> PatternBlock() {
        std::vector<uint8_t> block(kPuzzleBlockSize, 0xEE);
        mwkPutI32(block.data(), 592);
        for (int32_t i = 4; i < kPuzzleObjectsOffset; ++i)
            block[i] = static_cast<uint8_t>(i * 7);
        for (const Place& p : kPlaces)
            std::memset(block.data() + p.offset, p.id + 1, p.size);
        return block;
    }

    std::unique_ptr<CPuzzleManager> m = std::make_unique<CPuzzleManager>();
    std::vector<std::unique_ptr<CRecordingPuzzle>> objects_;
    std::unique_ptr<CVillager> villager_ = std::make_unique<CVillager>();
    int32_t saved_ = 6, savedTime_ = 0;
};

TEST_F(PuzzlesTest, StepsCompleteAPuzzleOnceAtTheGameTime) {
    CRecordingPuzzle& soap = Register(ePuzzleSoapInvented, 2);
    m->AdvancePuzzle(ePuzzleSoapInvented);
    EXPECT_FALSE(m->IsPuzzleComplete(ePuzzleSoapInvented));
    EXPECT_EQ(m->GetPuzzleCompletionTime(ePuzzleSoapInvented), 0);
    EXPECT_EQ(soap.completions, 0);

    m->AdvancePuzzle(ePuzzleSoapInvented);
    EXPECT_TRUE(m->IsPuzzleComplete(ePuzzleSoapInvented));
    EXPECT_EQ(m->GetPuzzleCompletionTime(ePuzzleSoapInvented), 5000);
    EXPECT_EQ(soap.completions, 1);

    // A complete puzzle takes no further step.
    StopClockAt(6000);
    m->AdvancePuzzle(ePuzzleSoapInvented);
    EXPECT_EQ(m->GetProgress(ePuzzleSoapInvented).progress, 2);
    EXPECT_EQ(m->GetPuzzleCompletionTime(ePuzzleSoapInvented), 5000);
    EXPECT_EQ(soap.completions, 1);

    // Without objects every puzzle starts open with the steps the game gives it.
    CPuzzleManager fresh;
    for (int32_t id = 0; id < ePuzzleCount; ++id)
        EXPECT_FALSE(fresh.IsPuzzleComplete(id)) << id;
    EXPECT_EQ(fresh.GetPuzzleStepsLeft(ePuzzleHospital), 2000);
    EXPECT_EQ(fresh.GetPuzzleStepsLeft(ePuzzleFrogRescue), 5);
    EXPECT_EQ(fresh.CountCompleteMainPuzzles(), 0);
}

TEST_F(PuzzlesTest, CompletedBuildingsCountForTheirTrophies) {
    struct Case {
        int32_t id;
        int32_t roomToGrow, lookNotFeel, medicine; // progress after completing it twice over
    } cases[] = {
        {ePuzzleHut1, 1, 0, 0},        {ePuzzleHut2, 2, 0, 0},      {ePuzzleHut3, 3, 0, 0},
        {ePuzzleClothingHut, 3, 1, 0}, {ePuzzleLoveShack, 3, 1, 0}, {ePuzzleNurseryHut, 3, 1, 0},
        {ePuzzleHospital, 3, 1, 1},
    };
    for (const Case& c : cases) {
        m->SetPuzzleStepsLeft(c.id, 1);
        m->AdvancePuzzle(c.id);
        m->AdvancePuzzle(c.id);
        EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementRoomGrow).progress, c.roomToGrow)
            << c.id;
        EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementNotFeelHowLook).progress,
                  c.lookNotFeel)
            << c.id;
        EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementSwineFlu).progress, c.medicine)
            << c.id;
    }
    EXPECT_TRUE(IsAchievementReached(eAchievementRoomGrow));
    EXPECT_EQ(m->CountCompletePuzzles(), 7);
    EXPECT_EQ(m->CountCompleteMainPuzzles(), 0);
}

TEST_F(PuzzlesTest, ThePercentReachesAHundredOnlyWhenComplete) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        int32_t stepsAtStart, stepsLeft, percent;
    } cases[] = {
        {"no step yet", 0, 2000, 0},
        {"a single step of 2000", 0, 1999, 1},
        {"one step left", 0, 1, 99},
        {"complete", 0, 0, 100},
        {"no step yet with steps at start", 1500, 2000, 0},
        {"halfway from the steps at start", 1500, 250, 50},
        {"steps at start equal to those needed", 2000, 1, 99},
        {"more done than needed", 0, -5000, 100},
        {"far behind the start", 0, kMax, 0},
    };
    CRecordingPuzzle& hut = Register(ePuzzleHut1, 2000);
    for (const Case& c : cases) {
        hut.stepsAtStart = c.stepsAtStart;
        m->SetPuzzleStepsLeft(ePuzzleHut1, c.stepsLeft);
        EXPECT_EQ(m->GetPuzzlePercent(ePuzzleHut1), c.percent) << c.what;
    }
}

TEST_F(PuzzlesTest, AResetKeepsTheCompletionTimeANewGameClearsIt) {
    CRecordingPuzzle& soap = Register(ePuzzleSoapInvented, 1);
    for (int32_t id : {ePuzzleSoapInvented, ePuzzleCuttingTools, ePuzzleCookingPot}) {
        m->SetPuzzleStepsLeft(id, 1);
        m->AdvancePuzzle(id);
    }

    m->ResetPuzzle(ePuzzleSoapInvented);
    EXPECT_FALSE(m->IsPuzzleComplete(ePuzzleSoapInvented));
    EXPECT_EQ(m->GetPuzzleCompletionTime(ePuzzleSoapInvented), 5000);
    EXPECT_EQ(soap.resets, 1);

    // The villagers' reset: the cooking pot empties itself, any other puzzle is reset.
    m->ResetPuzzleAction(ePuzzleCookingPot);
    EXPECT_TRUE(m->IsPuzzleComplete(ePuzzleCookingPot));
    m->ResetPuzzleAction(ePuzzleCuttingTools);
    EXPECT_FALSE(m->IsPuzzleComplete(ePuzzleCuttingTools));
    EXPECT_EQ(m->GetPuzzleCompletionTime(ePuzzleCuttingTools), 5000);

    m->ResetAllPuzzles();
    for (int32_t id = 0; id < ePuzzleCount; ++id) {
        EXPECT_EQ(m->GetProgress(id).progress, 0) << id;
        EXPECT_EQ(m->GetProgress(id).completionTime, 0) << id;
    }
    EXPECT_EQ(soap.resets, 2);
}

TEST_F(PuzzlesTest, VillagerActionsAndDrawsReachTheirObject) {
    CRecordingPuzzle& soap = Register(ePuzzleSoapInvented, 1);
    CVillager& v = *villager_;
    m->PuzzleVillagerAction(ePuzzleSoapInvented, v, 7);
    m->PuzzleVillagerCheck(ePuzzleSoapInvented, v, 9);
    EXPECT_EQ(soap.actions, std::vector<int32_t>{7});
    EXPECT_EQ(soap.checks, std::vector<int32_t>{9});
    EXPECT_FALSE(m->IsPuzzleComplete(ePuzzleSoapInvented)); // the object decides

    // The grand feast has no object: the action is its step, the check nothing.
    m->PuzzleVillagerCheck(ePuzzleGrandFeast, v, 1);
    EXPECT_FALSE(m->IsPuzzleComplete(ePuzzleGrandFeast));
    m->PuzzleVillagerAction(ePuzzleGrandFeast, v, -1);
    EXPECT_TRUE(m->IsPuzzleComplete(ePuzzleGrandFeast));

    // The word's low 16 bits choose the puzzle, which gets the whole word.
    const int32_t word = (3 << 24) | (2 << 16) | ePuzzleSoapInvented;
    m->DrawPuzzle(word);
    m->DrawPuzzle(ePuzzleGrandFeast);
    m->DrawPuzzle((1 << 16) | 0xFFFF);
    EXPECT_EQ(soap.words, std::vector<int32_t>{word});
}

// Holds a picture by id as the puzzles do and notes, at each draw, whether it is the bank's own.
class CPicturePuzzle final : public CPuzzle {
public:
    void Reset() override {}
    int32_t Load(const uint8_t*) override { return 0; }
    int32_t Save(uint8_t*, int32_t) override { return 0; }
    int32_t GetSaveSize() const override { return 0; }
    void LoadGraphics() override { picture.Take(eImage_Hand); }
    void ReleaseGraphics() override { picture.LetGo(); }
    void DrawEntry(int32_t) override {
        mwkImage* drawn = picture;
        live.push_back(drawn && drawn == FindImageRecord(eImage_Hand)->image);
    }
    CHeldImage picture;
    std::vector<bool> live;
};

TEST_F(PuzzlesTest, APictureHeldByIdIsTheBanksOwnAtEveryDrawEvenAfterTheBankFreedIt) {
    CPicturePuzzle p;
    m->RegisterPuzzle(&p, ePuzzleSoapInvented, 1);
    m->DrawPuzzle(ePuzzleSoapInvented); // never taken: nothing to draw
    m->LoadPuzzleGraphics();
    m->DrawPuzzle(ePuzzleSoapInvented);
    FreeImageBank();
    m->DrawPuzzle(ePuzzleSoapInvented);
    m->DrawPuzzle(ePuzzleSoapInvented);
    m->ReleasePuzzleGraphics();
    m->DrawPuzzle(ePuzzleSoapInvented);
    EXPECT_EQ(p.live, (std::vector<bool>{false, true, true, true, false}));
    FreeImageBank();
}

TEST_F(PuzzlesTest, TheBlockKeepsTheGamesLayout) {
    // A new game: the size word, the first puzzle done at game time 5000, all else zero.
    m->AdvancePuzzle(ePuzzleCuttingTools);
    std::vector<uint8_t> out(kPuzzleBlockSize, 0xEE);
    ASSERT_TRUE(m->SavePuzzles(out.data(), kPuzzleBlockSize));
    std::vector<uint8_t> golden(kUsedBytes, 0);
    const uint8_t head[] = {0x50, 0x02, 0, 0, 1, 0, 0, 0, 0x88, 0x13, 0, 0};
    std::memcpy(golden.data(), head, sizeof(head));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + kUsedBytes), golden);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + kUsedBytes, out.end()),
              std::vector<uint8_t>(kPuzzleBlockSize - kUsedBytes, 0xEE));

    // Without objects the objects' bytes are kept as they are, byte for byte.
    const std::vector<uint8_t> block = PatternBlock();
    ASSERT_TRUE(m->LoadPuzzles(block.data()));
    std::fill(out.begin(), out.end(), 0xEE);
    ASSERT_TRUE(m->SavePuzzles(out.data(), kPuzzleBlockSize));
    EXPECT_EQ(out, block);

    // With every other object built, each reads and writes its own bytes at its place, and
    // the blocks kept between them hold theirs.
    CPuzzleManager mixed;
    std::vector<const Place*> built;
    for (size_t i = 1; i < std::size(kPlaces); i += 2) {
        Register(kPlaces[i].id, 1, kPlaces[i].size, &mixed);
        built.push_back(&kPlaces[i]);
    }
    EXPECT_EQ(mixed.GetPuzzleSaveSize(), 592);
    ASSERT_TRUE(mixed.LoadPuzzles(block.data()));
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(objects_[i]->bytes, std::vector<uint8_t>(built[i]->size, built[i]->id + 1))
            << "puzzle " << built[i]->id;
    std::fill(out.begin(), out.end(), 0xEE);
    ASSERT_TRUE(mixed.SavePuzzles(out.data(), kPuzzleBlockSize));
    EXPECT_EQ(out, block);

    // The game's own manager starts with the same size word.
    EXPECT_EQ(GetPuzzleSaveSize(), 592);
}

TEST_F(PuzzlesTest, ABadBlockIsRefusedWithoutChange) {
    m->AdvancePuzzle(ePuzzleCuttingTools);
    for (int32_t size : {591, 593, 0, -592}) {
        std::vector<uint8_t> block = PatternBlock();
        mwkPutI32(block.data(), size);
        EXPECT_FALSE(m->CheckPuzzles(block.data())) << size;
        EXPECT_FALSE(m->LoadPuzzles(block.data())) << size;
        EXPECT_EQ(m->GetProgress(ePuzzleCuttingTools).progress, 1) << size;
        EXPECT_EQ(m->GetProgress(ePuzzleStreamRestored).progress, 0) << size;
    }

    // An object that refuses its bytes, or claims more than its block, fails the load.
    CRecordingPuzzle& soap = Register(ePuzzleSoapInvented, 1);
    const std::vector<uint8_t> block = PatternBlock();
    for (int32_t answer : {-1, 5}) {
        soap.loadAnswer = answer;
        EXPECT_TRUE(m->CheckPuzzles(block.data()));
        EXPECT_FALSE(m->LoadPuzzles(block.data())) << answer;
    }

    // Objects whose bytes would not fit in the block are never loaded.
    Register(ePuzzleCookingPot, 3, kPuzzleBlockSize);
    std::vector<uint8_t> big(kPuzzleBlockSize, 0);
    mwkPutI32(big.data(), m->GetPuzzleSaveSize());
    EXPECT_FALSE(m->CheckPuzzles(big.data()));
}

TEST_F(PuzzlesTest, NothingPastTheUsedBytesIsReadOrWritten) {
    // The block at the very end of its buffer: the sanitizer catches any access past it.
    std::vector<uint8_t> full = PatternBlock();
    std::vector<uint8_t> block(full.begin(), full.begin() + kUsedBytes);
    ASSERT_TRUE(m->CheckPuzzles(block.data()));
    ASSERT_TRUE(m->LoadPuzzles(block.data()));
    std::vector<uint8_t> out(kUsedBytes, 0);
    ASSERT_TRUE(m->SavePuzzles(out.data(), kUsedBytes));
    EXPECT_EQ(out, block);

    // A room too small for the progress entries writes nothing.
    std::vector<uint8_t> tiny(kPuzzleObjectsOffset - 1, 0xEE);
    EXPECT_FALSE(m->SavePuzzles(tiny.data(), static_cast<int32_t>(tiny.size())));
    EXPECT_EQ(tiny, std::vector<uint8_t>(tiny.size(), 0xEE));
}

} // namespace
