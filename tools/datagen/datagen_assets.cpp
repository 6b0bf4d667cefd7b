#include "tools/datagen/datagen_assets.h"

#include <cstring>

#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_villager_sheets.h"

namespace datagen {

namespace {

struct Frame {
    int32_t body, head, facing;
};

struct Builtin {
    const char* name;
    int32_t mode; // 0 one shot, 1 looped, 2 bounce
    float speed;
    std::vector<Frame> frames;
};

constexpr float kSlow = 1.0f / 14.0f;
constexpr float kSeventh = 1.0f / 7.0f;
constexpr float kThreeTwentyEighths = 3.0f / 28.0f;
constexpr float kThreeFourteenths = 3.0f / 14.0f;
constexpr float kPointNineSevenths = 0.9f / 7.0f;
constexpr float kOnePointNineSevenths = 1.9f / 7.0f;

// The villagers' built-in animations; the program plays them by index, so the order is fixed.
const std::vector<Builtin>& Builtins() {
    static const std::vector<Builtin> table = {
        {"Walk NE",
         1,
         0.0f,
         {{0, -2, -1},
          {1, -1, -1},
          {2, -1, -1},
          {3, -1, -1},
          {4, -2, -1},
          {5, -1, -1},
          {6, -1, -1},
          {7, -1, -1}}},
        {"Walk SE",
         1,
         0.0f,
         {{8, -2, 1},
          {9, -1, 1},
          {10, -1, 1},
          {11, -1, 1},
          {12, -2, 1},
          {13, -1, 1},
          {14, -1, 1},
          {15, -1, 1}}},
        {"Walk SW",
         1,
         0.0f,
         {{16, -2, 2},
          {17, -1, 2},
          {18, -1, 2},
          {19, -1, 2},
          {20, -2, 2},
          {21, -1, 2},
          {22, -1, 2},
          {23, -1, 2}}},
        {"Walk NW",
         1,
         0.0f,
         {{24, -2, 3},
          {25, -1, 3},
          {26, -1, 3},
          {27, -1, 3},
          {28, -2, 3},
          {29, -1, 3},
          {30, -1, 3},
          {31, -1, 3}}},
        {"Bend", 2, kSlow, {{32, -2, 3}, {33, -2, 3}, {34, -2, 3}, {35, -2, 3}}},
        {"Cheer",
         1,
         kSlow,
         {{46, 7, 6}, {48, 5, 3}, {46, 7, 6}, {48, 5, 3}, {46, 7, 6}, {48, 5, 3}}},
        {"Climb", 2, kSlow, {{36, -2, 4}, {37, -2, 4}, {38, -2, 4}, {39, -2, 4}}},
        {"Dance", 1, 0.125f, {{-2, -2, -2}}},
        {"Dive", 0, 0.0f, {{-2, -2, -1}, {40, -2, 6}}},
        {"Embrace", 0, 1.0f, {{0, -2, 0}}},
        {"Exorcist",
         1,
         kPointNineSevenths,
         {{45, 1, 3}, {45, 4, 3}, {45, 6, 3}, {45, 2, 3}, {45, 3, 3}, {45, 0, 3}}},
        {"Joy Twirl CW", 1, kSeventh, {{0, 0, 0}, {1, 7, 1}, {46, 7, 6}, {1, 7, 2}, {47, 3, 3}}},
        {"Jump", 0, 0.125f, {{-1, -2, 1}, {3, -2, -2}}},
        {"Twirl CCW", 1, kOnePointNineSevenths, {{-1, 2, 3}, {-1, 1, 2}, {-1, 0, 1}, {-1, 3, 0}}},
        {"Twirl CW", 1, kOnePointNineSevenths, {{-1, 1, 0}, {-1, 2, 1}, {-1, 3, 2}, {-1, 0, 3}}},
        {"Disco",
         1,
         kPointNineSevenths,
         {{44, 1, 2},
          {46, 7, 2},
          {43, 2, 1},
          {0, 2, 1},
          {44, 1, 2},
          {40, 1, 2},
          {43, 2, 1},
          {1, 2, 1},
          {44, 1, 2},
          {46, 1, 2},
          {43, 2, 1},
          {3, 2, 1},
          {44, 1, 2},
          {40, 1, 1},
          {43, 2, 1},
          {0, 2, 1}}},
        {"Do The Monkey",
         1,
         kPointNineSevenths,
         {{36, -2, 4}, {42, 0, 0}, {37, -2, 6}, {38, 3, 4}, {45, 3, 3}, {39, -2, 4}}},
        {"Revel",
         1,
         kThreeTwentyEighths,
         {{44, 7, 2}, {46, 7, 6}, {46, 7, 6}, {46, 6, 6}, {43, 7, 1}, {46, 7, 6}}},
        {"Lie Down",
         0,
         kSlow,
         {{45, -2, 3}, {32, -2, 3}, {33, -2, 3}, {34, -2, 3}, {35, -2, 3}, {41, 1, 1}}},
        {"Scrub",
         1,
         kThreeTwentyEighths,
         {{36, 3, 3},
          {37, 3, 3},
          {38, 3, 3},
          {39, 3, 3},
          {45, 3, 3},
          {36, 3, 3},
          {37, 3, 3},
          {45, 2, 2},
          {35, 2, 2},
          {34, 2, 2},
          {33, 2, 2},
          {32, 2, 2}}},
        {"Shake Head", 2, 0.5f, {{-1, 1, 1}, {-1, 4, 1}, {-1, 5, 1}, {-1, 6, 1}, {-1, 2, 1}}},
        {"Swim On Back", 1, kSlow, {{41, 7, 1}}},
        {"Work", 2, kSlow, {{36, -2, 4}, {37, -2, 4}, {38, -2, 4}, {39, -2, 4}}},
        {"Pushups", 2, kThreeFourteenths, {{34, -2, 3}, {35, -2, 3}}},
    };
    return table;
}

constexpr int32_t kRecordBytes = 236;
constexpr int32_t kNameBytes = 32;
constexpr int32_t kMaxFrames = 16;
constexpr int32_t kBlockBytes = 488;
constexpr int32_t kBodyEntries = 50;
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
    const auto& table = Builtins();
    const int32_t count = static_cast<int32_t>(table.size());
    std::vector<uint8_t> out;
    PutI32(out, count * kRecordBytes);
    PutI32(out, count);
    for (const Builtin& anim : table) {
        char name[kNameBytes] = {};
        std::strncpy(name, anim.name, kNameBytes - 1);
        out.insert(out.end(), name, name + kNameBytes);
        for (int32_t i = 0; i < kMaxFrames; ++i) {
            const Frame f =
                i < static_cast<int32_t>(anim.frames.size()) ? anim.frames[i] : Frame{0, 0, 0};
            PutI32(out, f.body);
            PutI32(out, f.head);
            PutI32(out, f.facing);
        }
        PutI32(out, static_cast<int32_t>(anim.frames.size()));
        PutF32(out, anim.speed);
        PutI32(out, anim.mode);
    }
    return out;
}

std::vector<uint8_t> BuildAnimPtsDat() {
    std::vector<uint8_t> out;
    PutI32(out, kBodyTableBytes);
    const Point anchor{28, kBodyFrameHeight - 10};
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
