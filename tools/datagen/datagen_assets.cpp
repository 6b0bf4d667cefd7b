/*
 * Serialises the island's tables into byte vectors, leaving the writing to disk to the caller. The
 * map words and way points are copied out in the order given, and the animations come from a
 * default-built table. The attach points are generated here: a body table and a head table, each
 * led by its byte count and made of fixed-size blocks that name a sheet, a column and two points
 * for each look.
 */
#include "tools/datagen/datagen_assets.h"

#include <cstring>

#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_villager_sheets.h"
#include "villagers/animations.h"

namespace datagen {

namespace {

// A block is two 4-byte numbers and two lists of kLooks points at 8 bytes each: 8 + 16 * 30 = 488.
// PutBlock and PutEmptyBlock must write the same size, or all entries after it shift.
constexpr int32_t kBlockBytes = 488;
constexpr int32_t kBodyEntries = 50;
// A count, then two variants with one filled and one empty block each.
constexpr int32_t kBodyEntryBytes = 4 + 4 * kBlockBytes;
constexpr int32_t kBodyTableBytes = kBodyEntries * kBodyEntryBytes;
constexpr int32_t kHeadCells = 11;
constexpr int32_t kHeadTableBytes = 2 * kHeadCells * kBlockBytes;
static_assert(kBodyEntryBytes == 1956);
static_assert(kBodyTableBytes == 97800);
static_assert(kHeadTableBytes == 10736);

struct Point {
    int32_t x, y;
};

// The neck of each body cell, where the head's anchor goes.
Point BodyNeck(int32_t cell) {
    if (cell < 8) return {20, 16};
    if (cell < 16) return {19, 16};
    if (cell < 24) return {20, 15};
    if (cell < 32) return {20, 17};
    if (cell >= 36 && cell <= 39) return {21, 18};
    if (cell == 49) return {85, 50};
    // Only 32 to 35, 40 to 48 and numbers from 50 up get this far; the default serves 48, and
    // callers pass nothing above 49.
    switch (cell) {
    case 32:
        return {20, 24};
    case 33:
        return {18, 26};
    case 34:
        return {16, 28};
    case 35:
        return {14, 30};
    case 40:
        return {21, 14};
    case 41:
        return {2, 29};
    case 42:
        return {20, 16};
    case 43:
        return {24, 19};
    case 44:
        return {22, 17};
    case 45:
        return {18, 17};
    case 46:
    case 47:
        return {20, 16};
    default: // 48
        return {20, 17};
    }
}

void PutBlock(std::vector<uint8_t>& out, int32_t sheet, int32_t column, Point a, Point b) {
    PutI32(out, sheet);
    PutI32(out, column);
    // The same point is repeated for each look.
    for (int32_t look = 0; look < kLooks; ++look) {
        PutI32(out, a.x);
        PutI32(out, a.y);
    }
    for (int32_t look = 0; look < kLooks; ++look) {
        PutI32(out, b.x);
        PutI32(out, b.y);
    }
}

void PutEmptyBlock(std::vector<uint8_t>& out) {
    out.insert(out.end(), kBlockBytes, 0);
}

} // namespace

std::vector<uint8_t> BuildCmapDat(const std::vector<uint32_t>& words) {
    std::vector<uint8_t> out;
    out.reserve(words.size() * 4);
    for (uint32_t w : words)
        PutU32(out, w);
    return out;
}

std::vector<uint8_t> BuildWptsDat(const std::vector<mwkPoint>& points) {
    std::vector<uint8_t> out;
    for (const mwkPoint& p : points) {
        PutI32(out, p.x);
        PutI32(out, p.y);
    }
    return out;
}

std::vector<uint8_t> BuildAnimsDat() {
    // The program's own built-in animations, as its editor would save them.
    const CAnimationTable table;
    return table.BuildAnimsFile();
}

std::vector<uint8_t> BuildAnimPtsDat() {
    std::vector<uint8_t> out;
    PutI32(out, kBodyTableBytes);
    const Point anchor{28, kBodyFrameHeight - 10};
    // Cells 0 to 31 are columns of the body sheets, 32 to 48 are columns 0 to 16 of the action
    // sheets, and 49 is the big body, where the variant picks the column.
    for (int32_t cell = 0; cell < kBodyEntries; ++cell) {
        PutI32(out, 2);
        for (int32_t variant = 0; variant < 2; ++variant) {
            int32_t sheet = 0, column = 0;
            Point b = anchor;
            if (cell < 32) {
                sheet = variant == 0 ? kMaleBodies : kFemaleBodies;
                column = cell;
            } else if (cell < 49) {
                sheet = variant == 0 ? kMaleActions : kFemaleActions;
                column = cell - 32;
            } else {
                sheet = kBigBodies;
                column = variant;
                b = {85, 145};
            }
            PutBlock(out, sheet, column, BodyNeck(cell), b);
            PutEmptyBlock(out);
        }
    }
    PutI32(out, kHeadTableBytes);
    for (int32_t variant = 0; variant < 2; ++variant) {
        for (int32_t head = 0; head < kHeadCells; ++head) {
            if (head < 8)
                PutBlock(out, variant == 0 ? kMaleHeads : kFemaleHeads, head, {0, 0}, {20, 27});
            else
                PutBlock(out, kBigHeads, head - 8 + 3 * variant, {0, 0}, {44, 60});
        }
    }
    return out;
}

} // namespace datagen
