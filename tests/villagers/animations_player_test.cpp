// The animation player and the frame rules: which frame each play mode shows, when the rules
// run, what the special body, head and facing values do, and the speeds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/mwk_random.h"
#include "villagers/animations.h"

namespace {

// A record whose frame i shows body cell 10 + i, head 0, facing 0.
AnimationRecord Numbered(int32_t mode, int32_t frames, float speed) {
    AnimationRecord r;
    r.BeginAnimation("numbered", mode, speed);
    for (int32_t i = 0; i < frames; ++i)
        r.AddAnimationFrame(10 + i, 0, 0);
    return r;
}

class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { SeedRandom(11); }
    // The player plays from the global table: record 0 becomes the test's, the rest stay.
    void TearDown() override { GetAnimationTable().InitBuiltinAnimations(); }
    static void Install(const AnimationRecord& r) { *GetAnimationTable().GetRecord(0) = r; }
};

TEST_F(AnimationPlayerTest, EachPlayModeShowsItsFrameSequence) {
    struct Case {
        const char* what;
        int32_t mode, frames;
        bool reverse;
        std::vector<int32_t> ks, shown; // frame numbers and the frame each shows
    } cases[] = {
        {"looped", eAnimLooped, 3, false, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 0, 1, 2, 0, 1}},
        {"looped counts |k|", eAnimLooped, 3, false, {-1, -2, -4}, {1, 2, 1}},
        {"looped reverse", eAnimLooped, 3, true, {0, 1, 2, 3}, {2, 1, 0, 2}},
        {"bounce shows the ends twice",
         eAnimBounce,
         4,
         false,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
        {"bounce reverse",
         eAnimBounce,
         4,
         true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {3, 2, 1, 0, 0, 1, 2, 3, 3}},
        {"bounce of one frame", eAnimBounce, 1, false, {0, 1, 2}, {0, 0, 0}},
        {"one shot holds its last frame",
         eAnimOneShot,
         3,
         false,
         {0, 1, 2, 3, 500},
         {0, 1, 2, 2, 2}},
        {"one shot reverse", eAnimOneShot, 3, true, {0, 1, 5}, {2, 1, 0}},
        {"an unknown mode shows frame 0", 7, 3, false, {0, 1, 2}, {0, 0, 0}},
    };
    auto table = std::make_unique<CAnimationTable>();
    for (const Case& c : cases) {
        *table->GetRecord(0) = Numbered(c.mode, c.frames, 1.0f);
        std::vector<int32_t> shown;
        for (int32_t k : c.ks) {
            int32_t body = -99, head = 0, facing = 0;
            table->EvaluateAnimationFrame(0, k, false, c.reverse, body, head, facing);
            shown.push_back(body - 10);
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST_F(AnimationPlayerTest, TheFrameNumberRoundsAndTheRulesRunOnlyWhenItChanges) {
    // At speed 0.25 frame 0 shows on the first update and frame 1 on the second (time 0.5
    // rounds up); from then on each frame lasts four updates. -99 marks an update that ran no
    // rule.
    Install(Numbered(eAnimLooped, 4, 0.25f));
    CAnimationPlayer player;
    player.PlayAnimation(0, false, 0.0f);
    std::vector<int32_t> shown;
    for (int32_t update = 0; update < 15; ++update) {
        int32_t body = -99, head = 0, facing = 0;
        player.AdvanceAnimation(body, head, facing);
        shown.push_back(body == -99 ? -99 : body - 10);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, -99, -99, -99, 2, -99, -99, -99, 3, -99, -99, -99,
                                           0, -99}));

    // At speed 1 the first update already shows frame 1; a negative speed runs backwards.
    player.PlayAnimation(0, false, 1.0f);
    int32_t body = 0, head = 0, facing = 0;
    player.AdvanceAnimation(body, head, facing);
    EXPECT_EQ(body, 11);
    player.PlayAnimation(0, false, -1.0f);
    player.AdvanceAnimation(body, head, facing); // time -1: k = trunc(-0.5) = 0
    EXPECT_EQ(body, 10);
    player.AdvanceAnimation(body, head, facing); // k = -1: frame |k| = 1
    EXPECT_EQ(body, 11);
}

TEST_F(AnimationPlayerTest, SpeedsAndAnimationsThatPlayNothing) {
    CAnimationPlayer player;
    EXPECT_EQ(player.GetAnimationIndex(), -1);
    player.PlayAnimation(eAnimBend, false, 0.0f); // speed 0 takes the record's 1/14
    EXPECT_EQ(player.GetAnimationIndex(), eAnimBend);
    EXPECT_EQ(player.GetSpeed(), 1.0f / 14.0f);
    player.PlayAnimation(eAnimBend, false, 0.5f);
    EXPECT_EQ(player.GetSpeed(), 0.5f);
    player.SetAnimationSpeed(-0.25f);
    EXPECT_EQ(player.GetSpeed(), 1.0f);
    player.PlayAnimationByName("Shake Head", true, 0.0f);
    EXPECT_EQ(player.GetAnimationIndex(), eAnimShakeHead);

    // No frames, outside the table or no such name: nothing plays and nothing changes.
    AnimationRecord empty;
    empty.BeginAnimation("empty", eAnimLooped, 1.0f);
    Install(empty);
    for (int32_t index : {0, -1, kBuiltinAnimationCount, kMaxAnimations}) {
        player.PlayAnimation(index, false, 1.0f);
        EXPECT_EQ(player.GetAnimationIndex(), -1) << index;
        int32_t body = 5, head = 6, facing = 7;
        player.AdvanceAnimation(body, head, facing);
        EXPECT_EQ((std::vector<int32_t>{body, head, facing}), (std::vector<int32_t>{5, 6, 7}));
    }
    player.PlayAnimationByName("No Such Dance", false, 1.0f);
    EXPECT_EQ(player.GetAnimationIndex(), -1);

    // Stopping keeps the last frame's cells.
    player.PlayAnimation(eAnimCheer, false, 1.0f);
    int32_t body = 0, head = 0, facing = 0;
    player.AdvanceAnimation(body, head, facing); // frame 1: (48, 5, 3)
    player.StopAnimation();
    player.AdvanceAnimation(body, head, facing);
    EXPECT_EQ((std::vector<int32_t>{body, head, facing}), (std::vector<int32_t>{48, 5, 3}));
}

TEST_F(AnimationPlayerTest, WalkingSpeedFollowsTheVelocityAndNeverDividesByZero) {
    struct Case {
        int32_t vx, vy;
        float speed;
    } cases[] = {
        {0, 0, 1.0f / 12},  {40, 0, 1.0f / 9},     {-30, 30, 1.0f / 8}, {61, 0, 1.0f / 7},
        {0, -89, 1.0f / 7}, {50, 50, 1.0f / 6},    {125, 0, 1.0f / 4},  {75, -75, 1.0f / 2},
        {165, 0, 1.0f},     {179, 0, 1.0f},        {180, 0, 1.0f},      {100, -94, 1.0f},
        {195, 0, -1.0f},    {150, 150, -1.0f / 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalkingAnimationSpeed(c.vx, c.vy), c.speed) << c.vx << ", " << c.vy;
    // The player turns the negative ones into a frame per update.
    CAnimationPlayer player;
    player.SetAnimationSpeed(WalkingAnimationSpeed(300, 0));
    EXPECT_EQ(player.GetSpeed(), 1.0f);
}

TEST_F(AnimationPlayerTest, FacingAndHeadRules) {
    auto table = std::make_unique<CAnimationTable>();
    auto one = [&](int32_t body, int32_t head, int32_t facing) {
        AnimationRecord r;
        r.BeginAnimation("one", eAnimLooped, 1.0f);
        r.AddAnimationFrame(body, head, facing);
        *table->GetRecord(0) = r;
    };
    struct Case {
        const char* what;
        AnimationFrame frame;
        int32_t body, head, facing;             // before
        int32_t wantBody, wantHead, wantFacing; // after; -9: any draw
    } cases[] = {
        {"fixed values are taken", {41, 7, 1}, 3, 2, 0, 41, 7, 1},
        {"-1 keeps body and facing", {-1, 4, -1}, 3, 2, 5, 3, 4, 5},
        {"a facing outside 0..7 becomes 2", {-1, 4, 9}, 3, 2, 5, 3, 4, 2},
        {"a kept facing outside 0..7 becomes 2", {-1, 4, -1}, 3, 2, -1, 3, 4, 2},
        // Head -1: the facing stays, so the head stays even though 4 does not suit facing 0.
        {"head -1 keeps an unsuited head while the facing stays", {-1, -1, 0}, 3, 4, 0, 3, 4, 0},
        {"head -1 keeps a head that suits the new facing", {-1, -1, 3}, 3, 0, 0, 3, 0, 3},
        {"head -1 picks anew when the head does not suit", {-1, -1, 3}, 3, 1, 0, 3, -9, 3},
        {"a head below -3 is taken as it is", {-1, -5, 0}, 3, 1, 0, 3, -5, 0},
    };
    for (const Case& c : cases) {
        one(c.frame.body, c.frame.head, c.frame.facing);
        int32_t body = c.body, head = c.head, facing = c.facing;
        table->EvaluateAnimationFrame(0, 0, false, false, body, head, facing);
        EXPECT_EQ(body, c.wantBody) << c.what;
        EXPECT_EQ(facing, c.wantFacing) << c.what;
        if (c.wantHead == -9)
            EXPECT_TRUE(CAnimationTable::HeadSuitsFacing(head, facing)) << c.what << head;
        else
            EXPECT_EQ(head, c.wantHead) << c.what;
    }
}

// The draws of one evaluation, counted by how far the stream moved.
int32_t DrawsTaken(uint32_t seed, const std::function<void()>& run) {
    SeedRandom(seed);
    run();
    const int32_t next = RandomDraw();
    SeedRandom(seed);
    for (int32_t n = 0; n < 64; ++n)
        if (RandomDraw() == next) return n;
    return -1;
}

TEST_F(AnimationPlayerTest, DanceDrawsOnlyAtItsStartAndAtFrameChanges) {
    // "Dance": one frame of (-2, -2, -2) at speed 0.125, a frame change every 8 updates. At
    // the start: a body, a facing (no 30 % roll) and a head for it (list, then entry).
    CAnimationPlayer player;
    int32_t body = 0, head = 0, facing = 0;
    EXPECT_EQ(DrawsTaken(5,
                         [&] {
                             player.PlayAnimation(eAnimDance, false, 0.0f);
                             player.AdvanceAnimation(body, head, facing);
                         }),
              4);
    EXPECT_GE(body, 0);
    EXPECT_LE(body, 7);
    EXPECT_GE(facing, 0);
    EXPECT_LE(facing, 3);
    // Updates 2 and 3 keep frame 0 and draw nothing.
    EXPECT_EQ(DrawsTaken(6,
                         [&] {
                             player.AdvanceAnimation(body, head, facing);
                             player.AdvanceAnimation(body, head, facing);
                         }),
              0);
    // Every 8 updates one frame change: a body and the 30 % roll; a new facing (1 draw) with its
    // head (2 draws), or the 5 % roll (1 draw) and, below 5, a head (2 draws).
    for (uint32_t seed = 1; seed < 40; ++seed) {
        const int32_t draws = DrawsTaken(seed, [&] {
            for (int32_t update = 0; update < 8; ++update)
                player.AdvanceAnimation(body, head, facing);
        });
        EXPECT_GE(draws, 3) << seed;
        EXPECT_LE(draws, 6) << seed;
    }
}

TEST_F(AnimationPlayerTest, PickHeadForFacingDrawsTheListThenTheEntry) {
    const std::vector<int32_t> a = {0, 3}, b = {0, 1}, c = {1, 2, 4, 5, 6}, d = {3, 2};
    struct Case {
        int32_t facing;
        std::vector<int32_t> first, second; // second empty: one list, no choice drawn
    } cases[] = {{0, a, b},  {1, c, b},  {2, c, d},  {3, a, d},  {4, a, {}},
                 {5, b, {}}, {6, c, {}}, {7, d, {}}, {-1, d, {}}};
    for (const Case& k : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SeedRandom(seed);
            const std::vector<int32_t>* list = &k.first;
            if (!k.second.empty() && Random(2) == 0) list = &k.second;
            const int32_t want =
                (*list)[static_cast<size_t>(Random(static_cast<int>(list->size())))];
            SeedRandom(seed);
            EXPECT_EQ(CAnimationTable::PickHeadForFacing(k.facing, false), want)
                << "facing " << k.facing << " seed " << seed;
        }
    }
    // With the alternative, facings 1, 2 and 6 first draw whether it is head 7.
    for (int32_t facing : {1, 2, 6}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SeedRandom(seed);
            const bool seven = Random(2) != 0;
            SeedRandom(seed);
            const int32_t head = CAnimationTable::PickHeadForFacing(facing, true);
            if (seven)
                EXPECT_EQ(head, 7);
            else
                EXPECT_NE(head, 7);
        }
    }
    SeedRandom(3);
    const int32_t plain = CAnimationTable::PickHeadForFacing(0, false);
    SeedRandom(3);
    EXPECT_EQ(CAnimationTable::PickHeadForFacing(0, true), plain); // no alternative for 0
}

TEST_F(AnimationPlayerTest, HeadsAndBodiesByFacing) {
    const std::vector<std::vector<int32_t>> suits = {
        {0, 1, 3}, {1, 2, 4, 5, 6, 7}, {2, 4, 5, 6, 7},    {0, 2, 3},
        {},        {1, 2, 4, 5, 6, 7}, {1, 2, 4, 5, 6, 7}, {},
        {}};
    for (int32_t facing = 0; facing <= 8; ++facing) {
        std::vector<int32_t> allowed;
        for (int32_t head = -1; head <= 10; ++head)
            if (CAnimationTable::HeadSuitsFacing(head, facing)) allowed.push_back(head);
        EXPECT_EQ(allowed, suits[static_cast<size_t>(facing)]) << "facing " << facing;
    }
    EXPECT_TRUE(CAnimationTable::HeadSuitsFacing(9, -1));

    // A walking cell turns to its facing; a cell that would leave the table stays.
    struct Turn {
        int32_t cell, facing, drawn;
    } turns[] = {{0, 0, 0}, {3, 1, 11}, {7, 3, 31}, {5, 4, 37},  {1, 5, 41}, {1, 6, 49},
                 {2, 6, 2}, {7, 7, 7},  {8, 1, 8},  {45, 2, 45}, {-1, 2, -1}};
    for (const Turn& t : turns)
        EXPECT_EQ(CAnimationTable::TurnBodyCellToFacing(t.cell, t.facing), t.drawn)
            << t.cell << " facing " << t.facing;

    const int32_t bodyFacings[][2] = {{0, 0},  {15, 1},  {16, 2},  {31, 3},  {32, 3},
                                      {39, 4}, {40, -1}, {41, -1}, {42, 0},  {43, 1},
                                      {44, 2}, {45, 3},  {48, 6},  {49, -1}, {-1, -1}};
    for (const auto& f : bodyFacings)
        EXPECT_EQ(CAnimationTable::FacingOfBodyCell(f[0]), f[1]) << f[0];
    const int32_t headFacings[] = {0, 1, 2, 3, 1, 6, 2, -1, -1};
    for (int32_t cell = 0; cell < 9; ++cell)
        EXPECT_EQ(CAnimationTable::FacingOfHeadCell(cell), headFacings[cell]) << cell;
}

} // namespace
