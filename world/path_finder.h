// Paths on the collision map's cell grid: a breadth-first flood from the target writes step
// distances into one shared grid, then a descent from the walker's cell toward lower distances
// picks at random among the lower neighbours (diagonals included). A path is a list of cell
// centres.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"
#include "world/collision_map.h"

constexpr int32_t kWalkPathPoints = 500;

// Grid values besides the distances 1 (the target cell), 2, 3, ...
constexpr uint16_t kPathCellClosed = 32766;
constexpr uint16_t kPathCellOpen = 32767;

// The one distance grid, shared by every search and overwritten by each flood.
struct PathDistanceGrid {
    int32_t targetX = -1; // -1 after a flood that did not start
    int32_t targetY = -1;
    uint16_t cells[kMapCellCount] = {};
};

const PathDistanceGrid& GetPathGrid();
// For writing the grid from outside (tests that set up a descent): the next search rewrites it
// whole.
PathDistanceGrid& EditPathGrid();

// Blocked, or deep water when water is not allowed (cells outside the grid read as the edge).
bool IsCellClosed(int32_t column, int32_t row, bool mayEnterWater);
// Floods from the target's cell until the start's cell is reached. False when the target is
// outside the grid or closed, or the start cannot be reached. The flood is kept for the next
// search to the same cell with the same water rule on the same map version, which writes the
// same grid from it.
bool FloodDistances(int32_t targetX, int32_t targetY, int32_t startX, int32_t startY,
                    bool mayEnterWater);
// On by default; off floods afresh for every search (the reference that tests compare with).
void KeepPathFloods(bool keep);
// Floods kept, nothing kept yet, the grid as before any search: as at the process's start.
void ResetPathFinder();
// The grid value of the point's cell is 1.
bool IsTargetCell(int32_t x, int32_t y);

class CWalkPath {
public:
    // True when the path holds at least one point. A start outside the grid, on a blocked cell
    // or on deep water the path may not enter answers false at once with an empty path.
    bool FindPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                  bool mayEnterWater);
    // The next point, or (-1, -1) at the end or when the point's cell can no longer be walked
    // (the point is used up all the same).
    mwkPoint NextPathPoint();
    bool IsPathFinished() const { return cursor == count; }

    // A failed flood leaves the previous path as it was.
    bool BuildPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                   bool mayEnterWater);
    // One step of the descent from (x, y): the centre of a lower neighbour, (-1, -1) when the
    // route cannot go on, or the centre of (x, y)'s own cell when no neighbour lies lower.
    mwkPoint NextPathStep(int32_t x, int32_t y, bool retried);

    mwkPoint points[kWalkPathPoints] = {};
    int32_t count = 0;
    int32_t cursor = 1;
    uint8_t mayEnterWater = 0;
};
