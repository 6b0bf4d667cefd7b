// The island's collision and zone map: 256 × 256 cells of 8 × 8 pixels over the 2048 × 2048
// island, one 32-bit word per cell (blocked bit, ground type, zones A, B and C), and a cached
// bounding box per zone A value so that zone searches need not scan the whole grid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/mwk_types.h"

constexpr int32_t kMapCellsAcross = 256; // cells per row and rows per map
constexpr int32_t kMapCellCount = kMapCellsAcross * kMapCellsAcross;
constexpr int32_t kMapCellPixels = 8;
constexpr int32_t kIslandPixels = kMapCellsAcross * kMapCellPixels;
constexpr int32_t kZoneBoxCount = 100; // zone A values 0..99 have a box
constexpr int32_t kMapFileBytes = kMapCellCount * 4;
constexpr int32_t kZoneCandidateLimit = 1024;

// Ground types with a rule attached.
enum MapGroundType : int32_t {
    eGroundRaisesEffects = 3,
    eGroundWading = 4,
    eGroundDeepWater = 5,
    eGroundNoSplash = 7,
};

// A cell word unpacked.
struct MapCell {
    uint8_t blocked = 0;
    int32_t groundType = 0;
    int32_t zoneA = 0;
    int32_t zoneB = 0;
    int32_t zoneC = 0;

    // Blocked is stored as 1 for any non-zero byte; ground type keeps 3 bits, each zone 7.
    // The unused bits 4..10 are always written as 0.
    static uint32_t Pack(const MapCell& cell);
    static MapCell Unpack(uint32_t word);
    bool operator==(const MapCell&) const = default;
};

// The cached bounds of one zone A value, all four inclusive.
struct MapZoneBox {
    int32_t minColumn = 0;
    int32_t firstRow = 0;
    int32_t maxColumn = 0;
    int32_t lastRow = 0;
    uint8_t dirty = 0;
    bool operator==(const MapZoneBox&) const = default;
};

struct MapCellPos {
    int32_t row = 0;
    int32_t column = 0;
    bool operator==(const MapCellPos&) const = default;
};

class CCollisionMap {
public:
    CCollisionMap() = default;

    // Reads cmap.dat from the assets folder. Only a file of exactly kMapFileBytes is taken;
    // otherwise the cells keep what they hold. Every zone box is dirty afterwards either way.
    // True when the file was taken.
    bool Load();

    // Rows and columns outside 0..255 are read as the nearest edge cell.
    MapCell GetCell(int32_t row, int32_t column) const;
    uint32_t GetCellWord(int32_t row, int32_t column) const;
    // Outside the grid nothing is written. Zone boxes are not touched.
    void SetCell(int32_t row, int32_t column, const MapCell& cell);

    // A number that changes with every write of cells (each write takes a number no map had
    // before; a copy takes its source's), so two maps with the same version hold the same cells.
    // Work derived from the cells can be kept for as long as the version stays.
    uint64_t GetVersion() const { return version_; }

    // y / 8 and x / 8, each clamped to 0..255.
    static MapCellPos PixelToCell(int32_t x, int32_t y);
    static mwkPoint CellToPixel(int32_t row, int32_t column);

    bool IsCellBlockedAt(int32_t x, int32_t y) const;
    int32_t GetGroundTypeAt(int32_t x, int32_t y) const;
    int32_t GetZoneAAt(int32_t x, int32_t y) const;
    int32_t GetZoneBAt(int32_t x, int32_t y) const;
    int32_t GetZoneCAt(int32_t x, int32_t y) const;
    // Not blocked, no zone A and not deep water (where the creatures may go).
    bool IsWalkableAt(int32_t x, int32_t y) const;

    // The cell under the point gets this zone A and blocked bit; zone boxes are not touched.
    void SetCellZoneAAt(int32_t x, int32_t y, int32_t zoneA, bool blocked);

    // Every cell of the zone takes the chosen fields of the template; returns the zone's box,
    // clean. A zone outside 0..99 changes nothing and answers an empty box.
    MapZoneBox RecolorZone(int32_t zone, const MapCell& pattern, bool setBlocked, bool setGround,
                           bool setZoneB, bool setZoneC);
    void SetZoneBlocked(int32_t zone, bool blocked);
    void SetZoneGroundType(int32_t zone, int32_t groundType);

    // A random pixel of a cell of the zone (only unblocked cells unless anyCell); (0, 0) when
    // there is none or the zone is outside 0..99.
    mwkPoint RandomPointInZone(int32_t zone, bool anyCell);
    // A random free pixel of the rectangle centred on (cx, cy); (0, 0) when there is none.
    mwkPoint RandomFreePointInRect(int32_t cx, int32_t cy, int32_t width, int32_t height,
                                   bool allowWater, bool allowZone) const;
    // RandomFreePointInRect on the region's centre with half its width and height, neither
    // water nor zone cells allowed.
    mwkPoint RandomFreePointInRegion(const mwkRect& region) const;
    // The free cell nearest to the point along a square spiral; the point clamped to the
    // island when no cell is free.
    mwkPoint NearestFreePoint(int32_t x, int32_t y, bool allowWater, bool allowZone) const;

    // Footprints: a row-major mask of blocksAcross × blocksDown bytes (non-zero = solid), one
    // per 8 × 8 block; block (bx, by) placed at (x, y) covers cell (y/8 + by, x/8 + bx).
    // Blocks whose cell lies outside the grid are never read or written.
    using OpaqueTest = std::function<bool(int32_t x, int32_t y)>;
    // A block is solid when at least 20 of its pixels inside the frame are opaque. frame is the
    // frame's rectangle on the sheet, opaqueAt answers in sheet coordinates.
    static void BuildFootprintMask(const mwkRect& frame, int32_t blocksAcross, int32_t blocksDown,
                                   const OpaqueTest& opaqueAt, uint8_t* outMask);
    // The mask of a frame of an image bank picture; all clear when the picture has no sheet.
    static void BuildFootprint(int32_t imageId, int32_t frame, int32_t blocksAcross,
                               int32_t blocksDown, uint8_t* outMask);
    void StampFootprint(int32_t x, int32_t y, int32_t blocksAcross, int32_t blocksDown,
                        const uint8_t* mask, const MapCell& pattern);
    void ClearFootprint(int32_t x, int32_t y, int32_t blocksAcross, int32_t blocksDown,
                        const uint8_t* mask, const MapCell& pattern);
    bool FootprintFits(int32_t x, int32_t y, int32_t blocksAcross, int32_t blocksDown,
                       const uint8_t* mask) const;

    // The cached box of a zone 0..99; null for any other id.
    const MapZoneBox* GetZoneBox(int32_t zone) const;
    // Each row of cells as one line, then the zone boxes: a dirty box's bounds are left out, as
    // nothing reads them before its zone is scanned again (the version is the process's count).
    std::string Dump() const;

private:
    // The cell under a pixel, clamped as PixelToCell.
    MapCell CellAt(int32_t x, int32_t y) const;
    bool IsFree(uint32_t word, bool allowWater, bool allowZone) const;
    mwkPoint RandomPixelOfCell(int32_t index) const;
    // Every writer of cells_ calls this.
    void CellsChanged();

    uint32_t cells_[kMapCellCount] = {};
    uint64_t version_ = 0; // the cells of a map never written: all 0
    MapZoneBox boxes_[kZoneBoxCount] = {};
};

// The one map of the island.
CCollisionMap& GetCollisionMap();
