/*
 * Exercises the path search on the one global collision map. A flood writes step distances
 * outwards from the target into a shared grid, and a walk then descends from the start, drawing at
 * random among the neighbours with lower values. The flood and the single step are tested alone,
 * then joined in whole searches, whose points are handed out one at a time. Map, grid, random
 * generator and the switch for kept floods are global, so their state passes from one search to
 * the next. The last tests run the same searches with floods kept and afresh and compare what each
 * leaves.
 */
#include "world/path_finder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "../platform/temp_dir.h"
#include "engine/mwk_random.h"
#include "map_test_util.h"
#include "support/test_config.h"

using namespace maptest;

namespace {

// The answer of both NextPathStep and NextPathPoint when there is no point to give.
constexpr mwkPoint kNoPoint{-1, -1};

// Takes the row first, as the map does, while x comes from the column: Centre(100, 110) is {884,
// 804}.
mwkPoint Centre(int32_t row, int32_t column) {
    return {column * 8 + 4, row * 8 + 4};
}
// Some pixel of the cell other than its centre.
mwkPoint Inside(int32_t row, int32_t column) {
    // The offsets 1 and 6 differ from each other and from the centre's 4, so swapped axes or a
    // pixel handed back unrounded would show in a comparison.
    return {column * 8 + 1, row * 8 + 6};
}

// Refers to the live grid, so a test can plant a distance as well as read one. Cells lie row after
// row: (100, 99) is index 100 * 256 + 99 = 25699.
uint16_t& GridAt(int32_t row, int32_t column) {
    return EditPathGrid().cells[row * 256 + column];
}

// Gives each test an open map and the checks they share. The grid, the random seed and the switch
// for kept floods are not reset here; a test that depends on them has to set them itself.
class PathFinderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalMap(); }

    // Writes to the global map, the one the search reads; a cell set here stays until the next
    // test's SetUp or an explicit reset.
    static void Set(int32_t row, int32_t column, const MapCell& cell) {
        GetCollisionMap().SetCell(row, column, cell);
    }

    // Every point is a cell centre on an open cell, one of the eight neighbours of the one
    // before (the first of the start's cell).
    static void ExpectConnected(const CWalkPath& path, mwkPoint start, bool water) {
        // Holds the cell walked last. It begins as the start's own cell, which the path does not
        // list as a point.
        int32_t row = start.y / 8, column = start.x / 8;
        for (int32_t i = 0; i < path.count; ++i) {
            const mwkPoint p = path.points[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(p.x % 8, 4);
            EXPECT_EQ(p.y % 8, 4);
            // IsCellClosed takes the column before the row, the other way round from Set and
            // GridAt.
            EXPECT_FALSE(IsCellClosed(p.x / 8, p.y / 8, water));
            // A sum of 0 means the path stood still, which counts as an error. A start inside the
            // target's cell therefore cannot be checked with this helper, as its single point lies
            // in the start's own cell.
            const int32_t dr = std::abs(p.y / 8 - row), dc = std::abs(p.x / 8 - column);
            EXPECT_TRUE(dr <= 1 && dc <= 1 && dr + dc > 0);
            row = p.y / 8;
            column = p.x / 8;
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The flood

TEST_F(PathFinderTest, FloodWritesStepDistancesFromTheTarget) {
    // One blocked and one deep-water cell, both too far off to lie between start and target, so
    // they show the closed marker without changing a distance.
    Set(120, 120, Cell(1, 0));
    Set(121, 121, Cell(0, 5));
    const mwkPoint target = Inside(100, 100), start = Inside(97, 97);
    ASSERT_TRUE(FloodDistances(target.x, target.y, start.x, start.y, false));
    EXPECT_EQ(GetPathGrid().targetX, target.x);
    EXPECT_EQ(GetPathGrid().targetY, target.y);
    // The target counts 1, not 0, so a distance is the number of steps plus one.
    EXPECT_EQ(GridAt(100, 100), 1);
    EXPECT_EQ(GridAt(100, 99), 2);
    // Three rows and three columns away gives 1 + 3 + 3 = 7. The flood spreads through the four
    // orthogonal neighbours, although the walk down may step diagonally.
    EXPECT_EQ(GridAt(97, 97), 7);
    EXPECT_EQ(GridAt(10, 10), kPathCellOpen); // beyond the start: never written
    EXPECT_EQ(GridAt(120, 120), kPathCellClosed);
    EXPECT_EQ(GridAt(121, 121), kPathCellClosed);
    // The map leaves these two cells open. They are closed because the flood shuts the outer ring
    // of rows and columns 0 and 255, which keeps its neighbour steps inside the grid.
    EXPECT_EQ(GridAt(0, 50), kPathCellClosed);
    EXPECT_EQ(GridAt(50, 255), kPathCellClosed);

    // With water allowed deep water is open.
    ASSERT_TRUE(FloodDistances(target.x, target.y, start.x, start.y, true));
    EXPECT_EQ(GridAt(121, 121), kPathCellOpen);
}

// After a reset the grid must hold neither distances nor a target, yet the next flood has to work
// without further preparation.
TEST_F(PathFinderTest, TheResetForgetsTheLastFloodAndItsTarget) {
    const mwkPoint target = Inside(100, 100), start = Inside(97, 97);
    KeepPathFloods(false);
    ASSERT_TRUE(FloodDistances(target.x, target.y, start.x, start.y, false));
    ResetPathFinder();
    EXPECT_EQ(GetPathGrid().targetX, -1) << "a retried step finds no target to flood again";
    EXPECT_EQ(GetPathGrid().targetY, -1);
    // No flood writes a 0, as the target itself gets 1; the cell was 1 before the reset.
    EXPECT_EQ(GridAt(100, 100), 0);
    // The same request as before the reset must build its distances anew: 1 + 3 + 3 = 7 once more.
    ASSERT_TRUE(FloodDistances(target.x, target.y, start.x, start.y, false));
    EXPECT_EQ(GridAt(97, 97), 7);
}

TEST_F(PathFinderTest, FloodVisitsLeftRightUpDown) {
    // The target's neighbours form the second pass in visiting order; the pass stops at the
    // start, so the third ring shows which of them were expanded before it.
    struct Case {
        // Names the side of the target on which the start lies; the flags say which neighbours
        // were expanded before the flood met it.
        const char* start;
        MapCellPos startCell;
        bool leftExpanded, rightExpanded, upExpanded, downExpanded;
    } cases[] = {
        {"left", {100, 99}, false, false, false, false},
        {"right", {100, 101}, true, false, false, false},
        {"up", {99, 100}, true, true, false, false},
        {"down", {101, 100}, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const mwkPoint start = Inside(c.startCell.row, c.startCell.column);
        ASSERT_TRUE(FloodDistances(804, 804, start.x, start.y, false));
        // The four cells tested lie two steps straight out from the target, so each can get its 3
        // through one neighbour alone. With the start below at (101, 100), left, right and up have
        // been expanded and their outer cells hold 3, while (102, 100) does not, since the flood
        // ends at the start.
        EXPECT_EQ(GridAt(100, 98) == 3, c.leftExpanded);
        EXPECT_EQ(GridAt(100, 102) == 3, c.rightExpanded);
        EXPECT_EQ(GridAt(98, 100) == 3, c.upExpanded);
        EXPECT_EQ(GridAt(102, 100) == 3, c.downExpanded);
    }
}

// ---------------------------------------------------------------------------------------------
// The descent

TEST_F(PathFinderTest, FirstStepIsDrawnAmongTheLowerNeighboursInOrder) {
    // Three rows and columns from the target (100, 100) the start has the value 7 and three
    // lower neighbours: the diagonal towards the target, then the orthogonals in the order
    // down/up before left/right.
    struct Case {
        // The candidates stand in the order in which the step collects them, because the number
        // drawn is used as an index into that list.
        MapCellPos start;
        MapCellPos candidates[3];
    } cases[] = {
        {{97, 97}, {{98, 98}, {98, 97}, {97, 98}}},         // down-right, down, right
        {{103, 103}, {{102, 102}, {102, 103}, {103, 102}}}, // up-left, up, left
        {{103, 97}, {{102, 98}, {102, 97}, {103, 98}}},     // up-right, up, right
        {{97, 103}, {{98, 102}, {98, 103}, {97, 102}}},     // down-left, down, left
    };
    for (const Case& c : cases) {
        std::set<int> picked;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(seed);
            const mwkPoint start = Inside(c.start.row, c.start.column);
            // Predicts the search's first draw. This holds as long as FindPath draws nothing
            // before its first step; a draw added earlier in the search would shift the index.
            const int first = DrawsAfterSeed(seed, {3})[0];
            picked.insert(first);
            CWalkPath path;
            ASSERT_TRUE(path.FindPath(start.x, start.y, 804, 804, false));
            // The flood gave the start 1 + 3 + 3 = 7, and leaving a cell adds one to it.
            EXPECT_EQ(GridAt(c.start.row, c.start.column), 8); // raised when left
            const MapCellPos want = c.candidates[first];
            EXPECT_EQ(path.points[0], Centre(want.row, want.column));
            // The values fall from 7 to 1. A diagonal step lowers them by 2 and an orthogonal one
            // by 1, so the path takes between 6 / 2 = 3 and 6 / 1 = 6 steps, depending on the
            // draws.
            EXPECT_GE(path.count, 3);
            EXPECT_LE(path.count, 6);
            EXPECT_EQ(path.points[path.count - 1], Centre(100, 100));
            // A successful search sets the cursor to the first point; a path that was never
            // searched has it at 1.
            EXPECT_EQ(path.cursor, 0);
            ExpectConnected(path, start, false);
        }
        // Makes sure the seeds reached all three candidates. Otherwise a wrong order in the
        // unpicked places would go unnoticed.
        EXPECT_EQ(picked.size(), 3u);
    }
}

// Feeds the step a grid written by hand, so that any set of neighbours can be lower, including
// sets that a real flood does not produce.
TEST_F(PathFinderTest, StepCandidatesRunUpLeftUpRightDownRightDownLeftDownUpLeftRight) {
    const MapCellPos order[8] = {{49, 49}, {49, 51}, {51, 51}, {51, 49},
                                 {51, 50}, {49, 50}, {50, 49}, {50, 51}};
    struct Case {
        const char* name;
        // Tells, in the same order as the positions above, which neighbours get a value below that
        // of the cell being left.
        bool lower[8];
    } cases[] = {
        {"all eight", {true, true, true, true, true, true, true, true}},
        {"four", {false, true, false, true, false, true, false, true}},
        {"three", {true, false, true, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MapCellPos> candidates;
        for (int k = 0; k < 8; ++k)
            if (c.lower[k]) candidates.push_back(order[k]);
        std::set<int> picked;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            // Wipes the whole grid for each seed, since the step before has raised the cell it
            // left.
            for (uint16_t& v : EditPathGrid().cells)
                v = kPathCellOpen;
            GridAt(50, 50) = 100;
            // The lower cells get differing values, 40 to 47, so taking the smallest instead of
            // drawing would show. A first neighbour that is not lower gets exactly 100, equal to
            // the cell itself, and must not count as a candidate.
            for (int k = 0; k < 8; ++k)
                GridAt(order[k].row, order[k].column) = c.lower[k] ? 40 + k : 100 + k;
            // The range of the draw is the number of lower cells. In the case "four" the list is
            // up-right, down-left, up, right, so a draw of 2 must lead to (49, 50).
            const int pick = DrawsAfterSeed(seed, {static_cast<int>(candidates.size())})[0];
            picked.insert(pick);
            CWalkPath path;
            EXPECT_EQ(path.NextPathStep(50 * 8 + 3, 50 * 8 + 3, false),
                      Centre(candidates[pick].row, candidates[pick].column))
                << "seed " << seed;
            // The cell left goes from 100 to 101, which makes it less attractive to a later step.
            EXPECT_EQ(GridAt(50, 50), 101);
        }
        // Sixty seeds have to produce each index at least once, or part of the order would remain
        // untested.
        EXPECT_EQ(picked.size(), candidates.size());
    }
}

// A step trusts the grid for distances but looks at the map before it enters a cell. When the map
// has changed since the flood, it floods once more to the target remembered in the grid.
TEST_F(PathFinderTest, AClosedChoiceFloodsAgainOnceThenGivesUp) {
    // Start (100, 97), target (100, 100). After the flood the cell right of the start, its only
    // lower neighbour, is blocked: the step floods again and picks among the new lower cells.
    const MapCellPos again[4] = {{99, 98}, {101, 98}, {101, 97}, {99, 97}}; // UR, DR, D, U
    const mwkPoint start = Inside(100, 97);
    std::set<int> picked;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Opens the cell again, because the previous seed's round left it blocked.
        Set(100, 98, MapCell{});
        // Gives the start 1 + 3 = 4 and the cell to its right 3. The diagonals on that side are 4
        // as well, so they are not lower.
        ASSERT_TRUE(FloodDistances(804, 804, start.x, start.y, false));
        Set(100, 98, Cell(1, 0));
        // Two draws are made: one among the single lower cell, which turns out closed, and one
        // among the four after the second flood. The first has a range of 1 but must be part of
        // the prediction.
        const std::vector<int> d = DrawsAfterSeed(seed, {1, 4});
        picked.insert(d[1]);
        CWalkPath path;
        // With (100, 98) closed, the right-hand diagonals hold 4, the cells above and below the
        // start 5, and the start 6, which makes four lower cells.
        EXPECT_EQ(path.NextPathStep(start.x, start.y, false),
                  Centre(again[d[1]].row, again[d[1]].column));
        EXPECT_EQ(GridAt(100, 97), 7); // the second flood gave it 6, then it was left
        // NextPathStep is not told the target; the second flood takes it from the grid, where it
        // must stay for further steps.
        EXPECT_EQ(GetPathGrid().targetX, 804);
    }
    EXPECT_EQ(picked.size(), 4u);

    // Already retried: no second flood.
    Set(100, 98, MapCell{});
    ASSERT_TRUE(FloodDistances(804, 804, start.x, start.y, false));
    Set(100, 98, Cell(1, 0));
    CWalkPath path;
    // The last argument says that the step has already been retried, so the closed choice ends in
    // no point instead of another flood.
    EXPECT_EQ(path.NextPathStep(start.x, start.y, true), kNoPoint);
}

TEST_F(PathFinderTest, AStartInsideTheTargetCellGivesItsCentre) {
    struct Case {
        // Three of these cells lie on the outer ring, which a flood closes; a start there still
        // succeeds when it shares the target's cell.
        MapCellPos cell;
    } cases[] = {{{100, 100}}, {{100, 0}}, {{0, 0}}, {{255, 255}}};
    for (const Case& c : cases) {
        CWalkPath path;
        const mwkPoint start = Inside(c.cell.row, c.cell.column);
        ASSERT_TRUE(
            path.FindPath(start.x, start.y, c.cell.column * 8 + 6, c.cell.row * 8 + 1, false));
        // One point is given even though no cell is left, so the walker ends on the centre and not
        // on the pixel asked for.
        EXPECT_EQ(path.count, 1);
        EXPECT_EQ(path.points[0], Centre(c.cell.row, c.cell.column));
    }
}

// ---------------------------------------------------------------------------------------------
// Whole paths

TEST_F(PathFinderTest, GoesAroundAWall) {
    // Row 0 needs no wall because the outer ring is closed anyway. The way round leads below row
    // 200.
    for (int32_t row = 1; row <= 200; ++row)
        Set(row, 100, Cell(1, 0));
    const mwkPoint start = Inside(100, 90);
    CWalkPath path;
    ASSERT_TRUE(path.FindPath(start.x, start.y, 110 * 8 + 2, 100 * 8 + 2, false));
    // Down from row 100 to row 201 and back is 101 + 101 = 202 steps at least, as one step changes
    // the row by at most one.
    EXPECT_GT(path.count, 200);
    EXPECT_EQ(path.points[path.count - 1], Centre(100, 110));
    ExpectConnected(path, start, false);
}

TEST_F(PathFinderTest, DeepWaterIsCrossedOnlyWhenAllowed) {
    // A lake of 21 by 21 cells lies across the straight line between start and target.
    for (int32_t row = 90; row <= 110; ++row)
        for (int32_t column = 90; column <= 110; ++column)
            Set(row, column, Cell(0, 5));
    const mwkPoint start = Inside(100, 85);
    auto wetPoints = [](const CWalkPath& path) {
        int wet = 0;
        for (int32_t i = 0; i < path.count; ++i)
            wet += GetCollisionMap().GetGroundTypeAt(path.points[i].x, path.points[i].y) == 5;
        return wet;
    };

    CWalkPath dry;
    ASSERT_TRUE(dry.FindPath(start.x, start.y, 115 * 8, 100 * 8, false));
    EXPECT_EQ(wetPoints(dry), 0);
    // The way round has to reach row 89 or 111: 11 steps to the lake's corner, 20 along its edge
    // and 11 back, at least 42 in all.
    EXPECT_GT(dry.count, 30);
    ExpectConnected(dry, start, false);

    CWalkPath wet;
    ASSERT_TRUE(wet.FindPath(start.x, start.y, 115 * 8, 100 * 8, true));
    // Start and target share row 100, so each cell has a single lower neighbour and the draws
    // cannot change the length: 115 - 85 = 30.
    EXPECT_EQ(wet.count, 30);
    // The path remembers the permission, because NextPathPoint tests each point again when it is
    // handed out and would otherwise refuse the wet ones.
    EXPECT_EQ(wet.mayEnterWater, 1);
    EXPECT_GT(wetPoints(wet), 0);
    for (int32_t i = 0; i < wet.count; ++i)
        EXPECT_EQ(wet.NextPathPoint(), wet.points[i]);
    EXPECT_TRUE(wet.IsPathFinished());
}

TEST_F(PathFinderTest, ALongRouteIsCutAtFiveHundredPoints) {
    // A corridor along row 10, down at column 254 and back along row 12: over 500 steps.
    FillBlocked(GetCollisionMap());
    // Both lanes are one cell wide, with a blocked row between them, so the draws have next to no
    // say in the route.
    for (int32_t column = 1; column <= 254; ++column) {
        Set(10, column, MapCell{});
        Set(12, column, MapCell{});
    }
    Set(11, 254, MapCell{});
    const mwkPoint start = Inside(10, 1);
    CWalkPath path;
    // The search answers true although the path stops short of its target. A caller learns of the
    // cut by comparing the last point with the target.
    ASSERT_TRUE(path.FindPath(start.x, start.y, 12, 100, false));
    EXPECT_EQ(path.count, kWalkPathPoints);
    const mwkPoint last = path.points[kWalkPathPoints - 1];
    // The whole route takes 253 + 2 + 253 = 508 steps, or 506 if both corners are cut. Point 500
    // therefore lies on the way back, between columns 7 and 9 of row 12.
    EXPECT_FALSE(InCell(last, 12, 1));
    EXPECT_EQ(last.y / 8, 12);
    ExpectConnected(path, start, false);
}

// The second search runs on the grid over which the first has walked and raised values; none of
// that may influence its path.
TEST_F(PathFinderTest, TheSameSeedGivesTheSamePath) {
    for (int32_t row = 1; row <= 200; ++row)
        Set(row, 100, Cell(1, 0));
    std::vector<mwkPoint> first;
    for (int run = 0; run < 2; ++run) {
        SeedRandom(31337);
        CWalkPath path;
        ASSERT_TRUE(path.FindPath(90 * 8, 50 * 8, 140 * 8, 30 * 8, false));
        std::vector<mwkPoint> points(path.points, path.points + path.count);
        if (run == 0) {
            first = points;
        } else {
            EXPECT_EQ(points, first);
        }
    }
}

// Covers two kinds of failure: a target refused at once, being closed or outside the 256 by 256
// cells, and a start that the flood never reaches.
TEST_F(PathFinderTest, NoRouteAnswersFalse) {
    struct Case {
        const char* name;
        MapCellPos start;
        mwkPoint target;
        bool targetKept; // whether the grid keeps the target (the flood started)
    } cases[] = {
        {"target blocked", {50, 50}, Inside(60, 60), false},
        {"target in deep water", {50, 50}, Inside(61, 61), false},
        {"target right of the grid", {50, 50}, {3000, 400}, false},
        {"target left of the grid", {50, 50}, {-100, 400}, false},
        {"target below the grid", {50, 50}, {400, 2048}, false},
        {"start walled in", {30, 30}, Inside(60, 70), true},
        {"start on the outer ring", {0, 100}, Inside(60, 70), true},
        {"start on the outer ring's last column", {100, 255}, Inside(60, 70), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobalMap();
        Set(60, 60, Cell(1, 0));
        Set(61, 61, Cell(0, 5));
        // Blocks the eight neighbours of (30, 30) and leaves the cell itself open, so the start
        // passes its own check and the flood has to find out that it cannot get there.
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc)
                if (dr || dc) Set(30 + dr, 30 + dc, Cell(1, 0));
        CWalkPath path;
        const mwkPoint start = Inside(c.start.row, c.start.column);
        EXPECT_FALSE(path.FindPath(start.x, start.y, c.target.x, c.target.y, false));
        EXPECT_EQ(path.count, 0);
        // A refused target leaves -1, so no later step can flood towards it. If the flood did run,
        // the target stays even though the start was not reached.
        EXPECT_EQ(GetPathGrid().targetX, c.targetKept ? c.target.x : -1);
    }
}

// A cell on the outer ring can end a path, as the flood begins there, but it cannot start one
// towards another cell.
TEST_F(PathFinderTest, ATargetOnTheOuterRingIsReached) {
    CWalkPath path;
    const mwkPoint start = Inside(100, 5);
    ASSERT_TRUE(path.FindPath(start.x, start.y, 3, 100 * 8 + 3, false));
    EXPECT_EQ(path.points[path.count - 1], Centre(100, 0));
    EXPECT_EQ(path.count, 5);
}

TEST_F(PathFinderTest, StartsNoFloodCouldReachAreRefusedBeforeTheGridIsTouched) {
    Set(50, 50, Cell(1, 0));
    Set(51, 51, Cell(0, 5));
    struct Case {
        const char* name;
        // Integer division decides the cell: 2050 / 8 is 256, the first column past the grid, and
        // -12 / 8 is cut to -1.
        mwkPoint start;
    } cases[] = {
        {"blocked", Inside(50, 50)}, {"deep water", Inside(51, 51)}, {"column 256", {2050, 400}},
        {"column -1", {-12, 400}},   {"row 256", {400, 2050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves a grid with a known target, so that a refused search which touched it would be
        // noticed.
        CWalkPath earlier;
        ASSERT_TRUE(earlier.FindPath(800, 800, 808, 816, false));
        // Read instead of written as a number, because this cell may lie on the path just drawn
        // and would then have been raised.
        const uint16_t before = GridAt(100, 101);
        CWalkPath path;
        // A leftover count shows that a refused start empties the path, whereas a refused target
        // keeps the one before.
        path.count = 3;
        EXPECT_FALSE(path.FindPath(c.start.x, c.start.y, 400, 400, false));
        EXPECT_EQ(path.count, 0);
        EXPECT_EQ(GetPathGrid().targetX, 808);
        EXPECT_EQ(GridAt(100, 101), before);
    }
    // Water allowed: the deep-water start walks.
    CWalkPath swimmer;
    const mwkPoint wet = Inside(51, 51);
    EXPECT_TRUE(swimmer.FindPath(wet.x, wet.y, 480, 480, true));
}

TEST_F(PathFinderTest, AFailedFloodKeepsThePreviousPath) {
    Set(60, 60, Cell(1, 0));
    CWalkPath path;
    ASSERT_TRUE(path.FindPath(800, 800, 880, 800, false));
    // Moves the cursor off 0, so that a failed search which set it back would be seen.
    path.NextPathPoint();
    const std::vector<mwkPoint> before(path.points, path.points + path.count);
    const int32_t count = path.count, cursor = path.cursor;
    EXPECT_FALSE(path.FindPath(800, 800, 60 * 8, 60 * 8, false));
    EXPECT_EQ(path.count, count);
    EXPECT_EQ(path.cursor, cursor);
    EXPECT_EQ(std::vector<mwkPoint>(path.points, path.points + path.count), before);
}

// ---------------------------------------------------------------------------------------------
// Walking a path

TEST_F(PathFinderTest, ANewPathIsEmptyWithItsCursorAtOne) {
    CWalkPath path;
    EXPECT_EQ(path.count, 0);
    // With the cursor at 1 and the count at 0 a new path does not answer as finished, although it
    // has no point to give. Not finished is therefore no promise of a next point.
    EXPECT_EQ(path.cursor, 1);
    EXPECT_EQ(path.mayEnterWater, 0);
    EXPECT_EQ(path.points[0], mwkPoint(0, 0));
    EXPECT_EQ(path.points[kWalkPathPoints - 1], mwkPoint(0, 0));
    EXPECT_FALSE(path.IsPathFinished());
    EXPECT_EQ(path.NextPathPoint(), kNoPoint);
}

// Points are tested against the map as they are handed out, not just when the path is found,
// because the island can change during the walk.
TEST_F(PathFinderTest, PointsAreHandedOutUntilOneCanNoLongerBeWalked) {
    CWalkPath path;
    ASSERT_TRUE(path.FindPath(Inside(100, 90).x, Inside(100, 90).y, 100 * 8, 100 * 8, false));
    // Ten columns along one row, one lower neighbour each time, so the length does not depend on
    // the draws.
    ASSERT_EQ(path.count, 10);
    EXPECT_EQ(path.NextPathPoint(), path.points[0]);
    EXPECT_EQ(path.NextPathPoint(), path.points[1]);
    // A building lands on the third point, the island floods the fourth.
    GetCollisionMap().SetCellZoneAAt(path.points[2].x, path.points[2].y, 40, true);
    Set(path.points[3].y / 8, path.points[3].x / 8, Cell(0, 5));
    EXPECT_EQ(path.NextPathPoint(), kNoPoint);
    // A refused point is used up: the cursor moves on to 3, then to 4, and the open points behind
    // the closed ones are still handed out.
    EXPECT_EQ(path.cursor, 3);
    EXPECT_EQ(path.NextPathPoint(), kNoPoint);
    EXPECT_EQ(path.cursor, 4);
    for (int32_t i = 4; i < path.count; ++i)
        EXPECT_EQ(path.NextPathPoint(), path.points[i]);
    EXPECT_TRUE(path.IsPathFinished());
    EXPECT_EQ(path.NextPathPoint(), kNoPoint);
    // Asking past the end leaves the cursor at the count, so the path goes on answering as
    // finished.
    EXPECT_EQ(path.cursor, path.count);
}

TEST_F(PathFinderTest, AMangledCursorNeverReadsOutsideThePoints) {
    CWalkPath path;
    // All three cursors are below this count, so comparing the cursor with the count would let
    // them through; the bounds of the point array have to be checked as well.
    path.count = 9000;
    for (int32_t cursor : {-5, kWalkPathPoints, 8999}) {
        path.cursor = cursor;
        EXPECT_EQ(path.NextPathPoint(), kNoPoint);
    }
}

// ---------------------------------------------------------------------------------------------
// Kept floods

// What one search or step gave, with what it left on the grid.
struct Step {
    // Holds the result of a search or a direct flood as a number; it stays 0 for a single step,
    // whose result goes into the points.
    int32_t answer = 0;
    std::vector<mwkPoint> points;
    // Stands for all 65536 cells, which spares each of the 240 steps a copy of the grid.
    uint64_t grid = 0;
    int32_t targetX = 0, targetY = 0;
    bool operator==(const Step&) const = default;

    void TakeGrid() {
        // The multiplication after each cell makes the result depend on the order, so two swapped
        // distances change it too.
        for (uint16_t v : GetPathGrid().cells)
            grid = (grid ^ v) * 1099511628211ull;
        targetX = GetPathGrid().targetX;
        targetY = GetPathGrid().targetY;
    }
};

TEST_F(PathFinderTest, KeptFloodsGiveTheGridsAndPathsOfFreshOnes) {
    // One script of searches, direct floods and steps, with every kind of map write between
    // them, run with floods kept and with every flood afresh: each step must leave the same
    // grid and give the same answer and path. A kept flood used after a write it missed shows
    // as a different grid.
    TempDir folder;
    // Plays the whole script once and returns its steps. Map, grid and both seeds are set at the
    // beginning, so the two runs differ in the switch alone.
    auto run = [&](bool keep) {
        KeepPathFloods(keep);
        ResetGlobalMap();
        EditPathGrid() = PathDistanceGrid{};
        CCollisionMap& map = GetCollisionMap();
        uint32_t seed = 4242;
        // The script's own generator, separate from Random, so that the draws of the code under
        // test cannot change which steps follow. The low eight bits are dropped because they
        // repeat after short periods in such a generator.
        auto next = [&](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % n;
        };
        // Rocks, pools of deep water, walls with gaps and one zone.
        for (int32_t row = 0; row < 256; ++row)
            for (int32_t column = 0; column < 256; ++column) {
                // One draw serves rock and pool: 0 to 17 blocks the cell, 18 to 21 floods it. The
                // wall and the zone are written later and win, so the zone is open even where a
                // wall column crosses it.
                const uint32_t r = next(100);
                if (r < 18) Set(row, column, Cell(1, 0));
                if (r >= 18 && r < 22) Set(row, column, Cell(0, 5));
                if (column % 50 == 25 && row % 80 > 4) Set(row, column, Cell(1, 0));
                if (row >= 100 && row < 110 && column >= 60 && column < 90)
                    Set(row, column, Cell(0, 0, 7));
            }
        // A complete copy to be assigned over the map later, which changes all cells in one go
        // without a call to SetCell.
        const auto snapshot = std::make_unique<CCollisionMap>(map);
        // A map file to load: the same island with every twentieth row blocked.
        std::vector<uint8_t> file(kMapFileBytes);
        for (int32_t c = 0; c < kMapCellCount; ++c) {
            // The last term sets the lowest bit, the blocked flag, in rows 3, 23, 43 and so on.
            // The bytes are then stored lowest first.
            const uint32_t word = map.GetCellWord(c / 256, c % 256) | ((c / 256) % 20 == 3);
            for (int32_t b = 0; b < 4; ++b)
                file[c * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
        }
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a later step loads it.
        std::ofstream(folder / "cmap.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), kMapFileBytes);
        // The third target lies inside zone 7, so blocking or flooding that zone closes the target
        // itself.
        const mwkPoint targets[3] = {Inside(128, 128), Inside(40, 200), Inside(105, 75)};
        const uint8_t mask[4] = {1, 1, 0, 1};
        auto anyPoint = [&] {
            return mwkPoint(static_cast<int32_t>(next(2048)), static_cast<int32_t>(next(2048)));
        };
        // The walks draw from this seed in both runs. A kept flood that made one draw more or less
        // would shift the paths after it.
        SeedRandom(77);
        std::vector<Step> steps;
        // Shared by all steps, since a failed flood keeps the earlier points and that has to agree
        // between the runs as well.
        CWalkPath path;
        uint32_t pick = 0;
        bool water = false;
        for (int32_t i = 0; i < 240; ++i) {
            Step step;
            // Runs of searches to one place, as when many are called there at once.
            if (next(4) == 0) pick = next(3);
            if (next(6) == 0) water = !water;
            const mwkPoint target = targets[pick];
            // Another pixel of the target's cell now and then.
            const mwkPoint to = next(4) ? target : mwkPoint(target.x + 2, target.y - 3);
            // Of twenty values eleven make a plain search, one a direct flood, one a single step,
            // and seven write to the map first.
            const uint32_t op = next(20);
            if (op < 11) {
                // x and y come from two separate points, so this line uses four numbers of the
                // script. The number matters just in being equal for both runs.
                const mwkPoint from = map.NearestFreePoint(anyPoint().x, anyPoint().y, water, true);
                step.answer = path.FindPath(from.x, from.y, to.x, to.y, water);
                step.points.assign(path.points, path.points + path.count);
            } else if (op == 11) {
                // No cell of the grid matches this start, so the flood has nowhere to stop early.
                step.answer = FloodDistances(to.x, to.y, -100, -100, water);
            } else if (op == 12) {
                const mwkPoint p = anyPoint();
                step.points.push_back(path.NextPathStep(p.x, p.y, false));
            } else {
                // A write of the map, then a search to the target the last flood was for.
                const int32_t row = static_cast<int32_t>(next(256));
                const int32_t column = static_cast<int32_t>(next(256));
                switch (op) {
                case 13:
                    Set(row, column, Cell(next(2), next(2) ? 0 : 5));
                    break;
                case 14:
                    map.SetCellZoneAAt(column * 8, row * 8, 7, next(2) != 0);
                    break;
                case 15:
                    map.SetZoneBlocked(7, next(2) != 0);
                    break;
                case 16:
                    map.SetZoneGroundType(7, next(2) ? 5 : 0);
                    break;
                case 17:
                    map.StampFootprint(column * 8, row * 8, 2, 2, mask, Cell(1, 0));
                    break;
                case 18:
                    map.ClearFootprint(column * 8, row * 8, 2, 2, mask, Cell(1, 0));
                    break;
                default:
                    if (next(2)) {
                        map = *snapshot;
                    } else {
                        {
                            // The inner block ends the configuration right after the load, before
                            // the generator is seeded again.
                            testsupport::TestConfig config;
                            config.assetsFolder = folder.path();
                            EXPECT_TRUE(map.Load());
                        }
                        // A configuration seeds the draws from the clock.
                        SeedRandom(static_cast<uint32_t>(i));
                    }
                    break;
                }
                // Aims at the cell of the last flood, the case in which a kept flood would be used
                // again, so a write it had missed shows up at once.
                const MapCellPos t =
                    CCollisionMap::PixelToCell(GetPathGrid().targetX, GetPathGrid().targetY);
                const mwkPoint from = map.NearestFreePoint(anyPoint().x, anyPoint().y, water, true);
                step.answer = path.FindPath(from.x, from.y, t.column * 8 + 4, t.row * 8 + 4, water);
                step.points.assign(path.points, path.points + path.count);
            }
            step.TakeGrid();
            steps.push_back(step);
        }
        // The switch is global and would otherwise stay off after the second run.
        KeepPathFloods(true);
        return steps;
    };
    const std::vector<Step> kept = run(true), fresh = run(false);
    ASSERT_EQ(kept.size(), fresh.size());
    int32_t found = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        // Stops at the first difference, because all later steps build on the grid and draws of
        // the earlier ones.
        ASSERT_EQ(kept[i], fresh[i]) << "step " << i;
        // Counts successful searches of more than five points. Without a minimum, two runs that
        // failed alike throughout would pass.
        found += kept[i].answer && kept[i].points.size() > 5;
    }
    EXPECT_GT(found, 60) << "the script should walk real routes";
}

TEST_F(PathFinderTest, KeptFloodsPastTheGridsMarkersGiveWhatFreshOnesGive) {
    // A snake of staircases along the diagonals, joined at the edges: its far end lies over
    // 42000 steps from the target, past the values that mark closed and open cells, where only
    // the flood afresh says what the grid holds.
    auto snake = [] {
        FillBlocked(GetCollisionMap());
        for (int32_t row = 1; row <= 254; ++row)
            for (int32_t column = 1; column <= 254; ++column) {
                // The remainder of a negative number is negative in C++, hence the second step:
                // column 1, row 2 gives -1, then 2, a wall. Remainders 0 and 1 stay open and form
                // a stair, as a step right turns 0 into 1 and a step down turns 1 into 0.
                const bool wall = ((column - row) % 3 + 3) % 3 == 2;
                // Every other wall cell along each edge joins two stairs.
                const bool top = row == 1 && (column - 1) % 3 == 2 && (column - 1) / 3 % 2 == 0;
                // Each wall is opened at one end alone, which forces the route through the full
                // length of every stair. The wall with column - row = 2 opens at the top in column
                // 3 and is shut on the right; the next, with 5, opens on the right in row 249 and
                // is shut at the top.
                const bool bottom = row == 254 && column % 3 == 1 && (column - 1) / 3 % 2 == 0;
                const bool left = column == 1 && row % 3 == 2 && (row - 2) / 3 % 2 == 1;
                const bool right = column == 254 && row % 3 == 0 && (row - 3) / 3 % 2 == 0;
                if (!wall || top || bottom || left || right) Set(row, column, MapCell{});
            }
    };
    const mwkPoint target = Inside(254, 3);
    // The far end (1, 253) comes up twice with a place partway along between, so a long search
    // follows a shorter one and the other way round.
    const MapCellPos starts[] = {{250, 3}, {1, 253}, {120, 130}, {1, 253}, {250, 3}, {200, 60}};
    auto run = [&](bool keep) {
        KeepPathFloods(keep);
        snake();
        // Both runs begin with an empty grid and the same seed, so nothing of the first reaches
        // the second.
        EditPathGrid() = PathDistanceGrid{};
        SeedRandom(5);
        std::vector<Step> steps;
        for (const MapCellPos& s : starts) {
            Step step;
            CWalkPath path;
            const mwkPoint from = Inside(s.row, s.column);
            step.answer = path.FindPath(from.x, from.y, target.x, target.y, false);
            step.points.assign(path.points, path.points + path.count);
            step.TakeGrid();
            steps.push_back(step);
        }
        KeepPathFloods(true);
        return steps;
    };
    const std::vector<Step> kept = run(true), fresh = run(false);
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], fresh[i]) << "start " << i;
    EXPECT_TRUE(fresh[1].answer) << "the far end is reached through distances past the markers";
}
