#include "world/path_finder.h"

#include <algorithm>
#include <iterator>

#include "engine/mwk_random.h"

namespace {

PathDistanceGrid gGrid;

// The flood's two alternating lists. Every cell of one pass lies at the same distance from the
// target, so all of them have the same colour on the grid's chessboard: a pass never holds more
// than half the cells.
constexpr int32_t kFloodListCapacity = kMapCellCount / 2;
int32_t gFloodListA[kFloodListCapacity];
int32_t gFloodListB[kFloodListCapacity];

constexpr mwkPoint kNoPoint{-1, -1};

// What the grid shows when it shows a kept flood: the distances of the walk's first `cut`
// cells, every other cell open or closed as before the flood, and the descent's steps since,
// each with the value it raised. A search through the same kept flood then rewrites only the
// cells that differ (the steps, and the cells between the two cuts) instead of the whole grid.
struct KeptFlood;

struct GridView {
    const KeptFlood* flood = nullptr; // null: the grid shows something else
    uint64_t generation = 0;
    int32_t cut = 0;
    static constexpr int32_t kMaxSteps = 4096;
    int32_t stepCount = 0;
    int32_t stepCell[kMaxSteps];
    uint16_t stepValue[kMaxSteps];
};
GridView gView;

void ForgetView() {
    gView.flood = nullptr;
}

constexpr bool InGrid(int32_t row, int32_t column) {
    return row >= 0 && row < kMapCellsAcross && column >= 0 && column < kMapCellsAcross;
}

constexpr mwkPoint CellCentre(int32_t row, int32_t column) {
    return {column * kMapCellPixels + kMapCellPixels / 2,
            row * kMapCellPixels + kMapCellPixels / 2};
}

constexpr bool IsWordClosed(uint32_t word, bool mayEnterWater) {
    return (word & 1u) != 0 || (!mayEnterWater && ((word >> 1) & 7u) == eGroundDeepWater);
}

// The grid before the flood: the outer ring and every closed cell closed, the rest open.
void MarkClosedCells(uint16_t* cells, bool mayEnterWater) {
    const CCollisionMap& map = GetCollisionMap();
    for (int32_t row = 0; row < kMapCellsAcross; ++row) {
        for (int32_t column = 0; column < kMapCellsAcross; ++column) {
            const bool ring = row == 0 || column == 0 || row == kMapCellsAcross - 1 ||
                              column == kMapCellsAcross - 1;
            cells[row * kMapCellsAcross + column] =
                ring || IsWordClosed(map.GetCellWord(row, column), mayEnterWater) ? kPathCellClosed
                                                                                  : kPathCellOpen;
        }
    }
}

// Left, right, up, down. The closed outer ring keeps a step across a row's end from ever
// landing on an open cell.
constexpr int32_t kFloodNeighbour[4] = {-1, 1, -kMapCellsAcross, kMapCellsAcross};

// The flood as it has always run: pass after pass from the target until the start is reached.
bool FloodAfresh(int32_t targetIndex, int32_t startIndex, bool mayEnterWater) {
    ForgetView();
    uint16_t* cells = gGrid.cells;
    MarkClosedCells(cells, mayEnterWater);
    cells[targetIndex] = 1;

    int32_t* current = gFloodListA;
    int32_t* next = gFloodListB;
    int32_t currentCount = 1;
    current[0] = targetIndex;
    uint16_t distance = 2;
    for (;;) {
        int32_t nextCount = 0;
        for (int32_t i = 0; i < currentCount; ++i) {
            const int32_t c = current[i];
            if (c == startIndex) return true;
            for (int32_t offset : kFloodNeighbour) {
                const int32_t n = c + offset;
                if (n < 1 || n >= kMapCellCount || cells[n] != kPathCellOpen) continue;
                cells[n] = distance;
                if (nextCount < kFloodListCapacity) next[nextCount++] = n;
            }
        }
        if (nextCount == 0) return false;
        int32_t* swap = current;
        current = next;
        next = swap;
        currentCount = nextCount;
        ++distance;
    }
}

// The last flood, kept while the map and the flood's target and water rule stay the same: a
// burst of searches to one place (everyone called at once) floods the map once, not once a
// search. The flood above, taken one cell at a time in its order, is a breadth-first walk
// whose queue is the passes one after the other; the kept walk goes only as far as the
// farthest start asked for so far and resumes from there.
//
// What a flood that stopped at a start leaves on the grid is rebuilt from the kept walk: the
// flood had given distances to the cells found before it came to the start, the first
// `foundBefore` of the walk's order. Those are every cell up to the start's distance d and a
// first part of the cells at d + 1 (the last ones found before); every cell found later reads
// as open again.
struct KeptFlood {
    bool valid = false;
    uint64_t generation = 0; // counts the floods started in this record
    uint64_t mapVersion = 0;
    int32_t targetIndex = -1;
    bool mayEnterWater = false;
    int32_t found = 0;    // order[0 .. found) hold distances in cells
    int32_t expanded = 0; // order[0 .. expanded) had their neighbours found
    uint16_t cells[kMapCellCount];
    int32_t order[kMapCellCount];
    int32_t foundBefore[kMapCellCount]; // per cell once the walk came to it; -1 before
};
// One per water rule: children and grown-ups sent to one place search with different rules.
KeptFlood gKept[2];
bool gKeepFloods = true;

// The grid before a flood for each water rule, kept for the map version it was marked from.
struct ClosedCells {
    bool valid = false;
    uint64_t mapVersion = 0;
    uint16_t cells[kMapCellCount];
};
ClosedCells gClosed[2];

void CopyClosedCells(uint16_t* cells, bool mayEnterWater, uint64_t mapVersion) {
    ClosedCells& c = gClosed[mayEnterWater ? 1 : 0];
    if (!c.valid || c.mapVersion != mapVersion) {
        MarkClosedCells(c.cells, mayEnterWater);
        c.valid = true;
        c.mapVersion = mapVersion;
    }
    std::copy(std::begin(c.cells), std::end(c.cells), cells);
}

KeptFlood& KeptFor(bool mayEnterWater) {
    return gKept[mayEnterWater ? 1 : 0];
}

enum class KeptAnswer { eReached, eNotReachable, eTooFar };

// The grid a flood that stopped after the kept walk's first `cut` cells leaves.
void ShowKept(const KeptFlood& k, int32_t cut) {
    uint16_t* out = gGrid.cells;
    if (gView.flood == &k && gView.generation == k.generation) {
        for (int32_t i = gView.stepCount - 1; i >= 0; --i)
            out[gView.stepCell[i]] = gView.stepValue[i];
        for (int32_t i = gView.cut; i < cut; ++i)
            out[k.order[i]] = k.cells[k.order[i]];
        // The walk's cells were all open before it found them.
        for (int32_t i = cut; i < gView.cut; ++i)
            out[k.order[i]] = kPathCellOpen;
    } else {
        for (int32_t i = 0; i < kMapCellCount; ++i)
            out[i] = k.cells[i] == kPathCellClosed ? kPathCellClosed : kPathCellOpen;
        for (int32_t i = 0; i < cut; ++i)
            out[k.order[i]] = k.cells[k.order[i]];
    }
    gView.flood = &k;
    gView.generation = k.generation;
    gView.cut = cut;
    gView.stepCount = 0;
}

// A step of the descent raised the cell from value.
void NoteStep(int32_t cell, uint16_t value) {
    if (!gView.flood) return;
    if (gView.stepCount == GridView::kMaxSteps) {
        ForgetView();
        return;
    }
    gView.stepCell[gView.stepCount] = cell;
    gView.stepValue[gView.stepCount++] = value;
}

void StartKeptFlood(int32_t targetIndex, bool mayEnterWater, uint64_t mapVersion) {
    KeptFlood& k = KeptFor(mayEnterWater);
    k.valid = true;
    ++k.generation;
    k.mapVersion = mapVersion;
    k.targetIndex = targetIndex;
    k.mayEnterWater = mayEnterWater;
    CopyClosedCells(k.cells, mayEnterWater, mapVersion);
    k.cells[targetIndex] = 1;
    std::fill(std::begin(k.foundBefore), std::end(k.foundBefore), -1);
    k.order[0] = targetIndex;
    k.found = 1;
    k.expanded = 0;
}

// Walks the kept flood on until it comes to the start (or has found every cell it can reach)
// and writes the grid that the flood would have left. eTooFar: distances past the grid's
// markers, where only the flood afresh gives the grid it always gave.
KeptAnswer FloodFromKept(KeptFlood& k, int32_t startIndex) {
    if (startIndex < 0 || k.foundBefore[startIndex] < 0) {
        bool reached = false;
        while (k.expanded < k.found) {
            const int32_t c = k.order[k.expanded];
            if (k.foundBefore[c] < 0) k.foundBefore[c] = k.found;
            if (c == startIndex) {
                reached = true;
                break;
            }
            const uint16_t distance = static_cast<uint16_t>(k.cells[c] + 1);
            if (distance >= kPathCellClosed) return KeptAnswer::eTooFar;
            for (int32_t offset : kFloodNeighbour) {
                const int32_t n = c + offset;
                if (n < 1 || n >= kMapCellCount || k.cells[n] != kPathCellOpen) continue;
                k.cells[n] = distance;
                k.order[k.found++] = n;
            }
            ++k.expanded;
        }
        if (!reached) {
            // Every reachable cell has its distance, as after a flood that never met the start.
            ShowKept(k, k.found);
            return KeptAnswer::eNotReachable;
        }
    }
    // The walk finds the cells in the order of their distances, so when it came to the start
    // (at distance d) it had found every cell up to d and a first part of those at d + 1: the
    // cells the flood had given distances when it stopped there.
    ShowKept(k, k.foundBefore[startIndex]);
    return KeptAnswer::eReached;
}

} // namespace

void KeepPathFloods(bool keep) {
    gKeepFloods = keep;
    for (KeptFlood& k : gKept)
        k.valid = false;
    ForgetView();
}

void ResetPathFinder() {
    KeepPathFloods(true);
    for (ClosedCells& c : gClosed)
        c.valid = false;
    gGrid.targetX = gGrid.targetY = -1;
    std::fill(std::begin(gGrid.cells), std::end(gGrid.cells), uint16_t{0});
}

const PathDistanceGrid& GetPathGrid() {
    return gGrid;
}

PathDistanceGrid& EditPathGrid() {
    ForgetView();
    return gGrid;
}

bool IsCellClosed(int32_t column, int32_t row, bool mayEnterWater) {
    return IsWordClosed(GetCollisionMap().GetCellWord(row, column), mayEnterWater);
}

bool FloodDistances(int32_t targetX, int32_t targetY, int32_t startX, int32_t startY,
                    bool mayEnterWater) {
    const int32_t targetRow = targetY / kMapCellPixels;
    const int32_t targetColumn = targetX / kMapCellPixels;
    if (!InGrid(targetRow, targetColumn) || IsCellClosed(targetColumn, targetRow, mayEnterWater)) {
        gGrid.targetX = -1;
        return false;
    }
    gGrid.targetX = targetX;
    gGrid.targetY = targetY;

    const int32_t targetIndex = targetRow * kMapCellsAcross + targetColumn;
    const int32_t startRow = startY / kMapCellPixels;
    const int32_t startColumn = startX / kMapCellPixels;
    const int32_t startIndex =
        InGrid(startRow, startColumn) ? startRow * kMapCellsAcross + startColumn : -1;
    if (!gKeepFloods) return FloodAfresh(targetIndex, startIndex, mayEnterWater);

    const uint64_t version = GetCollisionMap().GetVersion();
    KeptFlood& kept = KeptFor(mayEnterWater);
    if (!kept.valid || kept.mapVersion != version || kept.targetIndex != targetIndex)
        StartKeptFlood(targetIndex, mayEnterWater, version);
    switch (FloodFromKept(kept, startIndex)) {
    case KeptAnswer::eReached:
        return true;
    case KeptAnswer::eNotReachable:
        return false;
    case KeptAnswer::eTooFar:
        break;
    }
    return FloodAfresh(targetIndex, startIndex, mayEnterWater);
}

bool IsTargetCell(int32_t x, int32_t y) {
    const int32_t row = y / kMapCellPixels;
    const int32_t column = x / kMapCellPixels;
    return InGrid(row, column) && gGrid.cells[row * kMapCellsAcross + column] == 1;
}

bool CWalkPath::FindPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                         bool water) {
    const int32_t row = startY / kMapCellPixels;
    const int32_t column = startX / kMapCellPixels;
    // A start the flood could never reach is refused before the grid is touched.
    if (!InGrid(row, column) || IsCellClosed(column, row, water)) {
        count = 0;
        return false;
    }
    return BuildPath(startX, startY, targetX, targetY, water);
}

bool CWalkPath::BuildPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                          bool water) {
    if (!FloodDistances(targetX, targetY, startX, startY, water)) return false;
    cursor = 0;
    count = 0;
    mayEnterWater = water ? 1 : 0;
    mwkPoint current{startX, startY};
    for (;;) {
        const mwkPoint p = NextPathStep(current.x, current.y, false);
        points[count++] = p;
        if (p == kNoPoint) {
            --count;
            break;
        }
        if (IsTargetCell(p.x, p.y)) break;
        // The step stayed in its cell: the walker stood in the target cell already.
        if (p.x / kMapCellPixels == current.x / kMapCellPixels &&
            p.y / kMapCellPixels == current.y / kMapCellPixels)
            break;
        if (count >= kWalkPathPoints) break;
        current = p;
    }
    return count > 0;
}

mwkPoint CWalkPath::NextPathStep(int32_t x, int32_t y, bool retried) {
    const int32_t row = y / kMapCellPixels;
    const int32_t column = x / kMapCellPixels;
    if (!InGrid(row, column)) return kNoPoint;
    uint16_t* cells = gGrid.cells;
    const int32_t index = row * kMapCellsAcross + column;
    const uint16_t v = cells[index];
    // The cell just left lies higher from now on.
    if (v < UINT16_MAX) {
        NoteStep(index, v);
        cells[index] = static_cast<uint16_t>(v + 1);
    }

    // Up-left, up-right, down-right, down-left, down, up, left, right.
    static constexpr int32_t kRowStep[8] = {-1, -1, 1, 1, 1, -1, 0, 0};
    static constexpr int32_t kColumnStep[8] = {-1, 1, 1, -1, 0, 0, -1, 1};
    MapCellPos candidates[8];
    int32_t candidateCount = 0;
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t r = row + kRowStep[k];
        const int32_t c = column + kColumnStep[k];
        if (!InGrid(r, c) || cells[r * kMapCellsAcross + c] >= v) continue;
        candidates[candidateCount++] = {r, c};
    }
    // Every step draws once, also when it has nothing to choose from.
    const int32_t pick = Random(candidateCount);
    // Nothing lower: this is the target cell itself, and its centre ends the path.
    if (candidateCount == 0) return CellCentre(row, column);

    const MapCellPos chosen = candidates[pick];
    if (!IsCellClosed(chosen.column, chosen.row, mayEnterWater != 0))
        return CellCentre(chosen.row, chosen.column);
    if (retried || gGrid.targetX == -1) return kNoPoint;
    if (!FloodDistances(gGrid.targetX, gGrid.targetY, x, y, mayEnterWater != 0)) return kNoPoint;
    return NextPathStep(x, y, true);
}

mwkPoint CWalkPath::NextPathPoint() {
    if (cursor < 0 || cursor >= count || cursor >= kWalkPathPoints) return kNoPoint;
    const mwkPoint p = points[cursor++];
    const MapCellPos cell = CCollisionMap::PixelToCell(p.x, p.y);
    if (IsCellClosed(cell.column, cell.row, mayEnterWater != 0)) return kNoPoint;
    return p;
}
