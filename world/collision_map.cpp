/*
 * Keeps the grid of packed cell words and answers everything asked of it: single cells, random or
 * nearest free points, whole zones and footprints of pictures. Pixel queries are turned into a row
 * and column, the word is unpacked, and writers pack it back and then call CellsChanged so that
 * work derived from the cells can notice. Zone operations go through ScanZone, which trusts a
 * clean box and rebuilds a dirty one. Load marks every box dirty, so it has to run before the
 * first zone search. Footprint masks are built from a picture first and then tested, stamped or
 * cleared at a pixel position.
 */
#include "world/collision_map.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/mwk_config.h"
#include "engine/mwk_dump.h"
#include "engine/mwk_image.h"
#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "game/image_bank.h"
#include "platform/files.h"

namespace {

// Until Load has run, its boxes count as clean with all bounds 0, so a zone scan would look at
// cell (0, 0) alone.
CCollisionMap gCollisionMap;

// The last version handed out, over every map.
std::atomic<uint64_t> gLastMapVersion{0};

constexpr uint32_t kBlockedBit = 1u;
constexpr int32_t kLastCell = kMapCellsAcross - 1;

// Reads the zone straight from the word, so a scan need not unpack every cell. Seven bits give
// 0..127, of which 100..127 have no box.
constexpr int32_t ZoneAOf(uint32_t word) {
    return static_cast<int32_t>((word >> 11) & 127u);
}

// Takes 64-bit values so that a cell number plus a block offset can be tested before it is
// narrowed to an index.
constexpr bool InGrid(int64_t row, int64_t column) {
    return row >= 0 && row < kMapCellsAcross && column >= 0 && column < kMapCellsAcross;
}

constexpr int32_t ClampCell(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kLastCell));
}

// An empty box: what a scan of a zone without cells leaves behind.
constexpr MapZoneBox kEmptyBox{kMapCellsAcross, -1, -1, -1, 0};

// Calls visit(index) for every cell of the zone, rows top to bottom and columns left to right.
// A dirty box is reset and rebuilt over the whole grid; a clean one limits the scan. visit
// answers false once it wants no more cells: a clean box's scan stops there, a rebuild goes on
// to finish the bounds, so a box is never left covering only part of its zone.
template <typename Visit>
void ScanZone(const uint32_t* cells, MapZoneBox& box, int32_t zone, Visit&& visit) {
    // The flag is only read here. Clearing it is left to the callers, which differ on what to do
    // when the zone has no cells.
    const bool rebuild = box.dirty != 0;
    int32_t rowBegin = 0, rowEnd = kLastCell, columnBegin = 0, columnEnd = kLastCell;
    if (rebuild) {
        // The minimum starts past the grid and the maximum before it, so the first cell found
        // replaces both. If none is found, the bounds stay those of an empty box.
        box.minColumn = kMapCellsAcross;
        box.maxColumn = -1;
        box.firstRow = -1;
        box.lastRow = -1;
    } else {
        // An empty box has rows -1 to -1, which become 0 to -1 here, so the loop below does not
        // run at all.
        rowBegin = std::max(box.firstRow, 0);
        rowEnd = std::min(box.lastRow, kLastCell);
        columnBegin = std::max(box.minColumn, 0);
        columnEnd = std::min(box.maxColumn, kLastCell);
    }
    bool wanting = true;
    for (int32_t row = rowBegin; row <= rowEnd; ++row) {
        for (int32_t column = columnBegin; column <= columnEnd; ++column) {
            const int32_t index = row * kMapCellsAcross + column;
            // Needed inside a clean box too: the box is a rectangle and may take in cells of other
            // zones.
            if (ZoneAOf(cells[index]) != zone) continue;
            if (rebuild) {
                box.minColumn = std::min(box.minColumn, column);
                box.maxColumn = std::max(box.maxColumn, column);
                // Rows only rise, so the first hit fixes firstRow and the latest hit is lastRow.
                // Columns start over on each row and need the minimum and maximum.
                if (box.firstRow == -1) box.firstRow = row;
                box.lastRow = row;
            }
            if (wanting) {
                wanting = visit(index);
                if (!wanting && !rebuild) return;
            }
        }
    }
}

// Every solid block of a footprint's mask whose cell lies in the grid has its cell changed.
template <typename Change>
void ChangeFootprint(uint32_t* cells, int32_t x, int32_t y, int32_t blocksAcross,
                     int32_t blocksDown, const uint8_t* mask, Change change) {
    for (int32_t by = 0; by < blocksDown; ++by) {
        for (int32_t bx = 0; bx < blocksAcross; ++bx) {
            if (!mask[by * blocksAcross + bx]) continue;
            // The division comes before the block offset, so a footprint always sits on whole
            // cells. At x = 20, y = 9, block (1, 0) lands on row 1 + 0 = 1, column 2 + 1 = 3.
            const int64_t row = static_cast<int64_t>(y / kMapCellPixels) + by;
            const int64_t column = static_cast<int64_t>(x / kMapCellPixels) + bx;
            if (!InGrid(row, column)) continue;
            const int64_t index = row * kMapCellsAcross + column;
            MapCell cell = MapCell::Unpack(cells[index]);
            change(cell);
            cells[index] = MapCell::Pack(cell);
        }
    }
}

} // namespace

CCollisionMap& GetCollisionMap() {
    return gCollisionMap;
}

// fetch_add answers the old count, so the first write of any map gets 1 and version 0 stays
// reserved for untouched maps. Relaxed order is enough because only the uniqueness of the number
// matters here, not the visibility of the cells to other threads.
void CCollisionMap::CellsChanged() {
    version_ = gLastMapVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Each field is masked before it is shifted, so a value too large loses its high bits instead of
// spilling into its neighbour: zone 130 is stored as 2. Blocked with ground type 5 and zone A 3
// gives 1 + 10 + 6144 = 6155.
uint32_t MapCell::Pack(const MapCell& cell) {
    return (cell.blocked ? kBlockedBit : 0u) | (static_cast<uint32_t>(cell.groundType) & 7u) << 1 |
           (static_cast<uint32_t>(cell.zoneA) & 127u) << 11 |
           (static_cast<uint32_t>(cell.zoneB) & 127u) << 18 |
           (static_cast<uint32_t>(cell.zoneC) & 127u) << 25;
}

// The inverse of Pack: 6155 gives blocked 1, ground type (6155 >> 1) & 7 = 5 and zone A 6155 >> 11
// = 3. The unused bits are dropped, so a cell that is unpacked and packed again has them at 0.
MapCell MapCell::Unpack(uint32_t word) {
    MapCell cell;
    cell.blocked = static_cast<uint8_t>(word & kBlockedBit);
    cell.groundType = static_cast<int32_t>((word >> 1) & 7u);
    cell.zoneA = ZoneAOf(word);
    cell.zoneB = static_cast<int32_t>((word >> 18) & 127u);
    cell.zoneC = static_cast<int32_t>((word >> 25) & 127u);
    return cell;
}

bool CCollisionMap::Load() {
    bool taken = false;
    if (mwkConfig* config = GetConfig()) {
        // Kept: the log's own path request reuses the shared path buffer.
        const std::string path = config->GetAssetPath("cmap.dat");
        std::vector<uint8_t> bytes;
        plat::FileError error;
        // One byte more than a map, so that a long file is seen as the wrong size.
        const bool read =
            !path.empty() && plat::ReadFilePrefix(path, kMapFileBytes + 1, bytes, &error);
        if (read && bytes.size() == static_cast<size_t>(kMapFileBytes)) {
            // Words are put together byte by byte, lowest byte first, so the file reads the same
            // whatever the byte order of the machine. The size was checked before, so no cell is
            // overwritten by a file that is then refused.
            for (int32_t i = 0; i < kMapCellCount; ++i) {
                const uint8_t* b = &bytes[static_cast<size_t>(i) * 4];
                cells_[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                            static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
            }
            taken = true;
            CellsChanged();
        } else if (read && bytes.size() > static_cast<size_t>(kMapFileBytes)) {
            LogMessage(GetLog(), "Map file %s holds more than %d bytes: not loaded", path.c_str(),
                       kMapFileBytes);
        } else if (read) {
            LogMessage(GetLog(), "Map file %s holds %zu bytes, not %d: not loaded", path.c_str(),
                       bytes.size(), kMapFileBytes);
        } else if (!path.empty() && !error.Missing()) {
            // A missing file is not logged; the caller learns of it only from the false result.
            LogMessage(GetLog(), "Map file %s could not be read: %s", path.c_str(),
                       error.Reason().c_str());
        }
    }
    for (MapZoneBox& box : boxes_)
        box.dirty = 1;
    return taken;
}

MapCell CCollisionMap::GetCell(int32_t row, int32_t column) const {
    return MapCell::Unpack(GetCellWord(row, column));
}

uint32_t CCollisionMap::GetCellWord(int32_t row, int32_t column) const {
    // Clamping each axis keeps a column past the edge from reading the next row.
    return cells_[ClampCell(row) * kMapCellsAcross + ClampCell(column)];
}

// Advances the version even when the cell already held the same value. A caller that changes zone
// A here must remember that a clean box still limits later scans to its old bounds.
void CCollisionMap::SetCell(int32_t row, int32_t column, const MapCell& cell) {
    if (!InGrid(row, column)) return;
    cells_[row * kMapCellsAcross + column] = MapCell::Pack(cell);
    CellsChanged();
}

// Pixel (20, 9) gives row 1, column 2. Pixel 2048 divides to 256 and is clamped to 255, so points
// off the island are answered by an edge cell.
MapCellPos CCollisionMap::PixelToCell(int32_t x, int32_t y) {
    return {ClampCell(y / kMapCellPixels), ClampCell(x / kMapCellPixels)};
}

mwkPoint CCollisionMap::CellToPixel(int32_t row, int32_t column) {
    return {column * kMapCellPixels, row * kMapCellPixels};
}

MapCell CCollisionMap::CellAt(int32_t x, int32_t y) const {
    const MapCellPos p = PixelToCell(x, y);
    return GetCell(p.row, p.column);
}

bool CCollisionMap::IsCellBlockedAt(int32_t x, int32_t y) const {
    return CellAt(x, y).blocked != 0;
}

int32_t CCollisionMap::GetGroundTypeAt(int32_t x, int32_t y) const {
    return CellAt(x, y).groundType;
}

int32_t CCollisionMap::GetZoneAAt(int32_t x, int32_t y) const {
    return CellAt(x, y).zoneA;
}

int32_t CCollisionMap::GetZoneBAt(int32_t x, int32_t y) const {
    return CellAt(x, y).zoneB;
}

int32_t CCollisionMap::GetZoneCAt(int32_t x, int32_t y) const {
    return CellAt(x, y).zoneC;
}

// The same test as IsFree with neither water nor zones allowed; wading ground passes.
bool CCollisionMap::IsWalkableAt(int32_t x, int32_t y) const {
    const MapCell cell = CellAt(x, y);
    return !cell.blocked && cell.zoneA == 0 && cell.groundType != eGroundDeepWater;
}

void CCollisionMap::SetCellZoneAAt(int32_t x, int32_t y, int32_t zoneA, bool blocked) {
    const MapCellPos p = PixelToCell(x, y);
    MapCell cell = GetCell(p.row, p.column);
    cell.zoneA = zoneA;
    cell.blocked = blocked ? 1 : 0;
    SetCell(p.row, p.column, cell);
}

// The pattern's zone A is never applied, so the cells stay in their zone and the bounds found by
// the scan remain right after the change.
MapZoneBox CCollisionMap::RecolorZone(int32_t zone, const MapCell& pattern, bool setBlocked,
                                      bool setGround, bool setZoneB, bool setZoneC) {
    if (zone < 0 || zone >= kZoneBoxCount) return kEmptyBox;
    MapZoneBox& box = boxes_[zone];
    ScanZone(cells_, box, zone, [&](int32_t index) {
        MapCell cell = MapCell::Unpack(cells_[index]);
        if (setBlocked) cell.blocked = pattern.blocked;
        if (setGround) cell.groundType = pattern.groundType;
        if (setZoneB) cell.zoneB = pattern.zoneB;
        if (setZoneC) cell.zoneC = pattern.zoneC;
        cells_[index] = MapCell::Pack(cell);
        // Asks for more cells every time, since the whole zone has to be changed.
        return true;
    });
    CellsChanged();
    // Set even when the zone has no cells: the box is then clean and empty, and later searches of
    // the zone end at once until something marks it dirty.
    box.dirty = 0;
    return box;
}

// Only the blocked flag is switched on, so the other fields of the pattern, left at 0, do not
// reach the cells.
void CCollisionMap::SetZoneBlocked(int32_t zone, bool blocked) {
    MapCell pattern;
    pattern.blocked = blocked ? 1 : 0;
    RecolorZone(zone, pattern, true, false, false, false);
}

void CCollisionMap::SetZoneGroundType(int32_t zone, int32_t groundType) {
    MapCell pattern;
    pattern.groundType = groundType;
    RecolorZone(zone, pattern, false, true, false, false);
}

// Cell 515 is row 2, column 3, with its corner at (24, 16). The offsets must stay below 8 for the
// point to remain in that cell.
mwkPoint CCollisionMap::RandomPixelOfCell(int32_t index) const {
    const mwkPoint corner = CellToPixel(index / kMapCellsAcross, index % kMapCellsAcross);
    const int32_t dx = Random(kMapCellPixels);
    const int32_t dy = Random(kMapCellPixels);
    return {corner.x + dx, corner.y + dy};
}

bool CCollisionMap::IsFree(uint32_t word, bool allowWater, bool allowZone) const {
    const MapCell cell = MapCell::Unpack(word);
    if (cell.blocked) return false;
    if (!allowWater && cell.groundType == eGroundDeepWater) return false;
    if (!allowZone && cell.zoneA != 0) return false;
    return true;
}

// Candidates are collected in scan order up to kZoneCandidateLimit, so in a larger zone only its
// first 1024 suitable cells can be picked. It is not const because the search may rebuild the
// zone's box.
mwkPoint CCollisionMap::RandomPointInZone(int32_t zone, bool anyCell) {
    if (zone < 0 || zone >= kZoneBoxCount) return {0, 0};
    MapZoneBox& box = boxes_[zone];
    int32_t candidates[kZoneCandidateLimit];
    int32_t count = 0;
    ScanZone(cells_, box, zone, [&](int32_t index) {
        if (anyCell || !(cells_[index] & kBlockedBit)) candidates[count++] = index;
        // Answering false at the limit is what protects the array: ScanZone does not call again
        // after that, even while a rebuild runs on.
        return count < kZoneCandidateLimit;
    });
    // With nothing found a box being rebuilt stays dirty.
    if (count == 0) return {0, 0};
    const int32_t pick = Random(count);
    // The bounds are complete here even if the candidates ran full, because a rebuild always
    // covers the whole grid.
    box.dirty = 0;
    return RandomPixelOfCell(candidates[pick]);
}

mwkPoint CCollisionMap::RandomFreePointInRect(int32_t cx, int32_t cy, int32_t width, int32_t height,
                                              bool allowWater, bool allowZone) const {
    // 64-bit so that no centre and size can overflow.
    const int64_t left = static_cast<int64_t>(cx) - width / 2;
    // The sides lie half the size from the centre, rounded down: cx = 100 with width 50 gives
    // 75..125, which touches columns 9..15.
    const int64_t top = static_cast<int64_t>(cy) - height / 2;
    const int64_t right = static_cast<int64_t>(cx) + width / 2;
    const int64_t bottom = static_cast<int64_t>(cy) + height / 2;

    int64_t firstColumn = left / kMapCellPixels;
    int64_t lastColumn = right / kMapCellPixels;
    int64_t firstRow = top / kMapCellPixels;
    int64_t lastRow = bottom / kMapCellPixels;
    if (firstColumn < 0) firstColumn = 0;
    if (firstRow < 0) firstRow = 0;
    // A rectangle wholly beyond the far edges ends here. One far before the near edges gets a
    // negative last row or column, so the loops below find nothing.
    if (firstColumn >= kMapCellsAcross || firstRow >= kMapCellsAcross) return {0, 0};
    if (lastColumn > kLastCell) lastColumn = kLastCell;
    if (lastRow > kLastCell) lastRow = kLastCell;

    // The first pass counts the free cells and the second walks to the picked one. No list is
    // kept, so every free cell has its place in the draw, however large the rectangle.
    int32_t count = 0;
    int64_t rowOfFirst = -1;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            if (!IsFree(cells_[row * kMapCellsAcross + column], allowWater, allowZone)) continue;
            // Lets the second pass skip the leading rows that have no free cell.
            if (rowOfFirst < 0) rowOfFirst = row;
            ++count;
        }
    }
    if (count == 0) return {0, 0};

    const int32_t pick = Random(count);
    int32_t seen = 0;
    for (int64_t row = rowOfFirst; row <= lastRow; ++row) {
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const int64_t index = row * kMapCellsAcross + column;
            if (!IsFree(cells_[index], allowWater, allowZone)) continue;
            // seen counts the free cells already passed, so a pick of 2 stops at the third one.
            if (seen++ != pick) continue;
            mwkPoint p = RandomPixelOfCell(static_cast<int32_t>(index));
            // The cell may stick out of the rectangle; the answer never does.
            if (p.x < left) p.x = static_cast<int32_t>(left);
            // With a right side of 125, column 15 covers 120..127, and pixels 126 and 127 are
            // pulled back to 125.
            if (p.x > right) p.x = static_cast<int32_t>(right);
            if (p.y < top) p.y = static_cast<int32_t>(top);
            if (p.y > bottom) p.y = static_cast<int32_t>(bottom);
            return p;
        }
    }
    return {0, 0}; // not reached: the second pass sees the same cells
}

// The halved size is halved again around the centre, so the search covers the middle half of the
// region on each axis: left 100 and width 200 give a centre of 200 and the span 150..250.
mwkPoint CCollisionMap::RandomFreePointInRegion(const mwkRect& region) const {
    const int32_t cx = region.left + region.Width() / 2;
    const int32_t cy = region.top + region.Height() / 2;
    return RandomFreePointInRect(cx, cy, region.Width() / 2, region.Height() / 2, false, false);
}

mwkPoint CCollisionMap::NearestFreePoint(int32_t x, int32_t y, bool allowWater,
                                         bool allowZone) const {
    // Clamping first puts the start inside the grid and makes the fallback answer a point on the
    // island.
    x = std::clamp(x, 0, kIslandPixels - 1);
    y = std::clamp(y, 0, kIslandPixels - 1);
    int32_t row = y / kMapCellPixels;
    int32_t column = x / kMapCellPixels;

    // Right, down, left, up; the run grows after each downward and each upward run.
    static constexpr int32_t kRowStep[4] = {0, 1, 0, -1};
    static constexpr int32_t kColumnStep[4] = {1, 0, -1, 0};
    // Counts only cells inside the grid. The spiral meets no cell twice, so reaching kMapCellCount
    // means that all have been refused.
    int32_t examined = 0;
    int32_t direction = 0;
    // From any start a run of twice the grid's width has covered every cell.
    for (int32_t run = 1; run <= 2 * kMapCellsAcross + 2; ++run) {
        // Each run length is used for two legs, giving 1, 1, 2, 2, 3, 3 and so on. From row 10,
        // column 10 the order is (10,10), (10,11), (11,11), (11,10), (11,9), (10,9), (9,9).
        for (int32_t leg = 0; leg < 2; ++leg) {
            for (int32_t step = 0; step < run; ++step) {
                // Positions off the grid are still walked, or the spiral would lose its shape near
                // an edge. The start cell is tested first, and if it is free the answer is a
                // random pixel of it, not the given point.
                if (InGrid(row, column)) {
                    const int32_t index = row * kMapCellsAcross + column;
                    if (IsFree(cells_[index], allowWater, allowZone))
                        return RandomPixelOfCell(index);
                    if (++examined >= kMapCellCount) return {x, y};
                }
                row += kRowStep[direction];
                column += kColumnStep[direction];
            }
            direction = (direction + 1) % 4;
        }
    }
    return {x, y};
}

void CCollisionMap::BuildFootprint(int32_t imageId, int32_t frame, int32_t blocksAcross,
                                   int32_t blocksDown, uint8_t* outMask) {
    // On these inputs the mask is left as it was, so the caller must not read it as cleared.
    if (!outMask || blocksAcross <= 0 || blocksDown <= 0) return;
    mwkFrameStrip* sheet = GetImageBank()->GetImageSheet(imageId);
    if (!sheet) {
        std::fill(outMask, outMask + blocksAcross * blocksDown, uint8_t{0});
        return;
    }
    mwkRect rect;
    sheet->GetFrameRect(frame, &rect);
    // The lambda holds a plain pointer to the sheet, which is enough because it is used only
    // during this call.
    BuildFootprintMask(
        rect, blocksAcross, blocksDown,
        [sheet](int32_t x, int32_t y) { return sheet->IsOpaqueAt(x, y); }, outMask);
}

void CCollisionMap::BuildFootprintMask(const mwkRect& frame, int32_t blocksAcross,
                                       int32_t blocksDown, const OpaqueTest& opaqueAt,
                                       uint8_t* outMask) {
    if (!outMask) return;
    constexpr int32_t kSolidPixels = 20;
    for (int32_t by = 0; by < blocksDown; ++by) {
        for (int32_t bx = 0; bx < blocksAcross; ++bx) {
            const int32_t x0 = frame.left + kMapCellPixels * bx;
            const int32_t y0 = frame.top + kMapCellPixels * by;
            // Blocks are cut at the frame's edge but the threshold stays 20. In a frame 20 pixels
            // wide the third block has 4 columns, at most 32 pixels; a rest of 2 columns has at
            // most 16 and can never be solid. A block wholly outside the frame has an empty range
            // and comes out clear.
            const int32_t x1 = std::min(x0 + kMapCellPixels, frame.right);
            const int32_t y1 = std::min(y0 + kMapCellPixels, frame.bottom);
            int32_t opaque = 0;
            for (int32_t py = y0; py < y1 && opaque < kSolidPixels; ++py) {
                for (int32_t px = x0; px < x1 && opaque < kSolidPixels; ++px) {
                    // An empty test function counts as nothing opaque, which gives a clear mask.
                    if (opaqueAt && opaqueAt(px, py)) ++opaque;
                }
            }
            outMask[by * blocksAcross + bx] = opaque >= kSolidPixels ? 1 : 0;
        }
    }
}

void CCollisionMap::StampFootprint(int32_t x, int32_t y, int32_t blocksAcross, int32_t blocksDown,
                                   const uint8_t* mask, const MapCell& pattern) {
    if (mask) {
        ChangeFootprint(cells_, x, y, blocksAcross, blocksDown, mask, [&pattern](MapCell& cell) {
            // Blocked is always written, so a pattern without it unblocks the cells. For the other
            // fields 0 means leave as it is.
            cell.blocked = pattern.blocked ? 1 : 0;
            if (pattern.groundType != 0) cell.groundType = pattern.groundType;
            if (pattern.zoneA != 0) cell.zoneA = pattern.zoneA;
            if (pattern.zoneB != 0) cell.zoneB = pattern.zoneB;
            if (pattern.zoneC != 0) cell.zoneC = pattern.zoneC;
        });
        CellsChanged();
    }
    // The box of the zone the cells now carry must be rebuilt to take them in.
    const int32_t zone = pattern.zoneA & 127;
    if (zone != 0 && zone < kZoneBoxCount) boxes_[zone].dirty = 1;
}

void CCollisionMap::ClearFootprint(int32_t x, int32_t y, int32_t blocksAcross, int32_t blocksDown,
                                   const uint8_t* mask, const MapCell& pattern) {
    if (!mask) return;
    ChangeFootprint(cells_, x, y, blocksAcross, blocksDown, mask, [&pattern](MapCell& cell) {
        if (pattern.blocked) cell.blocked = 0;
        // A field goes to 0 only where it still holds the pattern's value, so what something else
        // has since written there survives. The values from before the stamp are not brought back.
        if (cell.groundType == pattern.groundType) cell.groundType = 0;
        if (cell.zoneA == pattern.zoneA) cell.zoneA = 0;
        if (cell.zoneB == pattern.zoneB) cell.zoneB = 0;
        if (cell.zoneC == pattern.zoneC) cell.zoneC = 0;
    });
    // No box is marked dirty here. The box of a zone that lost cells may be wider than needed,
    // which ScanZone's test of each cell makes up for.
    CellsChanged();
}

// Stricter than stamping: a solid block off the grid makes the footprint fail, where
// StampFootprint would skip it. Blocks that are clear in the mask may lie anywhere, and without a
// mask everything fits.
bool CCollisionMap::FootprintFits(int32_t x, int32_t y, int32_t blocksAcross, int32_t blocksDown,
                                  const uint8_t* mask) const {
    if (!mask) return true;
    for (int32_t by = 0; by < blocksDown; ++by) {
        for (int32_t bx = 0; bx < blocksAcross; ++bx) {
            if (!mask[by * blocksAcross + bx]) continue;
            const int64_t row = static_cast<int64_t>(y / kMapCellPixels) + by;
            const int64_t column = static_cast<int64_t>(x / kMapCellPixels) + bx;
            if (!InGrid(row, column)) return false;
            const MapCell cell = MapCell::Unpack(cells_[row * kMapCellsAcross + column]);
            if (cell.blocked || cell.groundType == eGroundWading ||
                cell.groundType == eGroundDeepWater || cell.zoneA != 0 || cell.zoneB != 0 ||
                cell.zoneC != 0)
                return false;
        }
    }
    return true;
}

std::string CCollisionMap::Dump() const {
    mwkDump d;
    for (int32_t row = 0; row < kMapCellsAcross; ++row)
        d.Bytes("row" + std::to_string(row),
                reinterpret_cast<const uint8_t*>(cells_ + row * kMapCellsAcross),
                sizeof(uint32_t) * kMapCellsAcross);
    d.Each("zone", boxes_, [](mwkDump& box, const MapZoneBox& b) {
        box.Field("dirty", b.dirty);
        if (b.dirty) return;
        box.Field("minColumn", b.minColumn).Field("firstRow", b.firstRow);
        box.Field("maxColumn", b.maxColumn).Field("lastRow", b.lastRow);
    });
    return d.Text();
}

// The pointer leads into the map itself and shows later changes. The box may be dirty, so its flag
// has to be checked before the bounds are used.
const MapZoneBox* CCollisionMap::GetZoneBox(int32_t zone) const {
    if (zone < 0 || zone >= kZoneBoxCount) return nullptr;
    return &boxes_[zone];
}
