// The generated animation files in assets/: anims.dat holds the 24 built-in animations in the
// program's order, animpts.dat the default attach points measured on the generated villager
// sheets, both byte for byte in their layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datagen_test_data.h"

namespace {

using datatest::LeF32;
using datatest::LeI32;

// Checks two binary tables by fixed byte offsets. Each test loads its file whole through Asset,
// asserts the exact size first so that later offsets stay inside the vector, then compares
// little-endian fields with rows written out in the test. In anims.dat an 8-byte header precedes
// 24 records of 236 bytes: 32 for the name, 192 for 16 frames of three integers, then count, speed
// and mode at 4 bytes apiece. In animpts.dat two sections, each behind its own 4-byte length, hold
// 488-byte blocks that ReadBlock reduces to one pair of points.
constexpr size_t kRecord = 236;

// A file that can't be read records a failure here and gives an empty vector; the caller's size
// assertion then ends the test before an offset is used.
std::vector<uint8_t> Asset(const char* name) {
    std::vector<uint8_t> b;
    EXPECT_TRUE(datatest::ReadFile(datatest::Path("assets", name), &b)) << name;
    return b;
}

TEST(DatagenAssets, AnimsHoldsTheBuiltInAnimationsInOrder) {
    const std::vector<uint8_t> b = Asset("anims.dat");
    ASSERT_EQ(b.size(), 8 + 24 * kRecord);
    // The length field leaves out the 8 header bytes: 24 * 236 = 5664 in a file of 5672.
    EXPECT_EQ(LeI32(b, 0), static_cast<int32_t>(24 * kRecord));
    EXPECT_EQ(LeI32(b, 4), 24);
    struct Row {
        const char* name;
        int32_t mode;
        float speed;
        int32_t frames;
    };
    // A row's place is its index in the file, so reordering rows here means reordering the data.
    // Speeds are written as float divisions because they are compared bit for bit, with no
    // tolerance.
    const Row kRows[24] = {
        {"Walk NE", 1, 0.0f, 8},
        {"Walk SE", 1, 0.0f, 8},
        {"Walk SW", 1, 0.0f, 8},
        {"Walk NW", 1, 0.0f, 8},
        {"Bend", 2, 1.0f / 14, 4},
        {"Cheer", 1, 1.0f / 14, 6},
        {"Climb", 2, 1.0f / 14, 4},
        {"Dance", 1, 0.125f, 1},
        {"Dive", 0, 0.0f, 2},
        {"Embrace", 0, 1.0f, 1},
        {"Exorcist", 1, 0.9f / 7, 6},
        {"Joy Twirl CW", 1, 1.0f / 7, 5},
        {"Jump", 0, 0.125f, 2},
        {"Twirl CCW", 1, 1.9f / 7, 4},
        {"Twirl CW", 1, 1.9f / 7, 4},
        {"Disco", 1, 0.9f / 7, 16},
        {"Do The Monkey", 1, 0.9f / 7, 6},
        {"Revel", 1, 3.0f / 28, 6},
        {"Lie Down", 0, 1.0f / 14, 6},
        {"Scrub", 1, 3.0f / 28, 12},
        {"Shake Head", 2, 0.5f, 5},
        {"Swim On Back", 1, 1.0f / 14, 1},
        {"Work", 2, 1.0f / 14, 4},
        {"Pushups", 2, 3.0f / 14, 2},
    };
    for (size_t i = 0; i < 24; ++i) {
        const size_t at = 8 + i * kRecord;
        char name[32];
        std::memcpy(name, &b[at], 32);
        // The name field must end in a zero even when full, which leaves 31 characters for the
        // name and lets the string comparison below stop inside the field.
        EXPECT_EQ(name[31], '\0');
        EXPECT_STREQ(name, kRows[i].name) << i;
        EXPECT_EQ(LeI32(b, at + 224), kRows[i].frames) << kRows[i].name;
        // The float's exact bits: 0.9 / 7 and 1.9 / 7 are the floats 0.12857142, 0.27142855.
        const float speed = LeF32(b, at + 228);
        EXPECT_EQ(std::memcmp(&speed, &kRows[i].speed, 4), 0) << kRows[i].name;
        EXPECT_EQ(LeI32(b, at + 232), kRows[i].mode) << kRows[i].name;
        // Frames past the count are zero.
        for (size_t k = static_cast<size_t>(kRows[i].frames) * 12; k < 192; ++k)
            ASSERT_EQ(b[at + 32 + k], 0) << kRows[i].name;
    }
    // Two whole frame lists, where a slip of one number would pass unnoticed elsewhere.
    auto frames = [&](size_t index) {
        // Reads as many triples as the record's own count says. Record 18 starts at 8 + 18 * 236 =
        // 4256, its frames at 4288, and its count of 6 gives 18 integers.
        std::vector<int32_t> out;
        for (int32_t k = 0; k < LeI32(b, 8 + index * kRecord + 224) * 3; ++k)
            out.push_back(LeI32(b, 8 + index * kRecord + 32 + static_cast<size_t>(k) * 4));
        return out;
    };
    // Record 15 uses the full room of 16 frames, 48 integers, so the zero-tail loop above has
    // nothing to check for it.
    EXPECT_EQ(frames(15),
              (std::vector<int32_t>{44, 1, 2,  46, 7,  2, 43, 2,  1,  0, 2,  1,  44, 1, 2,  40,
                                    1,  2, 43, 2,  1,  1, 2,  1,  44, 1, 2,  46, 1,  2, 43, 2,
                                    1,  3, 2,  1,  44, 1, 2,  40, 1,  1, 43, 2,  1,  0, 2,  1}));
    EXPECT_EQ(frames(0), (std::vector<int32_t>{0, -2, -1, 1, -1, -1, 2, -1, -1, 3, -1, -1,
                                               4, -2, -1, 5, -1, -1, 6, -1, -1, 7, -1, -1}));
    EXPECT_EQ(frames(18), (std::vector<int32_t>{45, -2, 3, 32, -2, 3, 33, -2, 3, 34, -2, 3, 35, -2,
                                                3, 41, 1, 1}));
}

struct Block {
    int32_t sheet, column, ax, ay, bx, by;
};

// Every block's 30 looks carry the same two points.
Block ReadBlock(const std::vector<uint8_t>& b, size_t at) {
    // The points of look 0 stand for the whole block. The second list starts at 248 because 8
    // bytes of sheet and column and 30 points of 8 bytes come before it.
    Block k{LeI32(b, at),      LeI32(b, at + 4),   LeI32(b, at + 8),
            LeI32(b, at + 12), LeI32(b, at + 248), LeI32(b, at + 252)};
    for (size_t look = 0; look < 30; ++look) {
        EXPECT_EQ(LeI32(b, at + 8 + look * 8), k.ax);
        EXPECT_EQ(LeI32(b, at + 12 + look * 8), k.ay);
        EXPECT_EQ(LeI32(b, at + 248 + look * 8), k.bx);
        EXPECT_EQ(LeI32(b, at + 252 + look * 8), k.by);
    }
    return k;
}

TEST(DatagenAssets, AnimPtsHoldsTheDefaultAttachPoints) {
    const std::vector<uint8_t> b = Asset("animpts.dat");
    ASSERT_EQ(b.size(), 108544u);
    // Two lengths and their sections fill the file: 4 + 97800 + 4 + 10736 = 108544. The first
    // section is 50 cells of 1956 bytes, the second 22 blocks of 488.
    EXPECT_EQ(LeI32(b, 0), 97800);
    EXPECT_EQ(LeI32(b, 4 + 97800), 10736);
    // The body anchor sits 10 pixels above the bottom of a body frame: 30 looks in 3 pieces.
    int32_t w = 0, h = 0;
    ASSERT_TRUE(datatest::PngSize(datatest::Path("images", "male_bodies00.png"), &w, &h));
    // h is the height of one piece, so three of them make the 30 rows. Multiplying before dividing
    // keeps the integer result exact.
    const int32_t frameHeight = 3 * h / 30;
    // A cell is a 4-byte number and four blocks, two per variant. Cell 7, variant 1, block 0 lies
    // at 4 + 7 * 1956 + 4 + 2 * 488 = 14676.
    auto body = [&](int32_t cell, int32_t variant, int32_t block) {
        return ReadBlock(b, 4 + static_cast<size_t>(cell) * 1956 + 4 +
                                static_cast<size_t>(variant * 2 + block) * 488);
    };
    struct Expect {
        int32_t cell, variant, sheet, column, ax, ay, bx, by;
    };
    // In these rows the column restarts at cell 32, where the sheet changes: cell 35 is column 3.
    // Cell 49 differs, with both variants on one sheet, the variant as column, and a second point
    // that doesn't follow frameHeight.
    const Expect kBodies[] = {
        {0, 0, 281, 0, 20, 16, 28, frameHeight - 10},
        {7, 1, 278, 7, 20, 16, 28, frameHeight - 10},
        {9, 0, 281, 9, 19, 16, 28, frameHeight - 10},
        {23, 1, 278, 23, 20, 15, 28, frameHeight - 10},
        {31, 0, 281, 31, 20, 17, 28, frameHeight - 10},
        {32, 0, 282, 0, 20, 24, 28, frameHeight - 10},
        {35, 1, 279, 3, 14, 30, 28, frameHeight - 10},
        {38, 0, 282, 6, 21, 18, 28, frameHeight - 10},
        {40, 1, 279, 8, 21, 14, 28, frameHeight - 10},
        {41, 1, 279, 9, 2, 29, 28, frameHeight - 10},
        {43, 0, 282, 11, 24, 19, 28, frameHeight - 10},
        {48, 1, 279, 16, 20, 17, 28, frameHeight - 10},
        {49, 0, 284, 0, 85, 50, 85, 145},
        {49, 1, 284, 1, 85, 50, 85, 145},
    };
    for (const Expect& e : kBodies) {
        const Block k = body(e.cell, e.variant, 0);
        // Comparing the six numbers as one vector prints them together when a row fails.
        EXPECT_EQ((std::vector<int32_t>{k.sheet, k.column, k.ax, k.ay, k.bx, k.by}),
                  (std::vector<int32_t>{e.sheet, e.column, e.ax, e.ay, e.bx, e.by}))
            << "body " << e.cell << " variant " << e.variant;
    }
    for (int32_t cell = 0; cell < 50; ++cell) {
        EXPECT_EQ(LeI32(b, 4 + static_cast<size_t>(cell) * 1956), 2) << "body " << cell;
        for (int32_t variant = 0; variant < 2; ++variant) {
            // Block 1 of both variants must stay zero in all 50 cells; the points tested above
            // come from block 0.
            const size_t second = 4 + static_cast<size_t>(cell) * 1956 + 4 +
                                  static_cast<size_t>(variant * 2 + 1) * 488;
            for (size_t i = 0; i < 488; ++i)
                ASSERT_EQ(b[second + i], 0) << "body " << cell;
        }
    }
    // Skips the body section and both lengths, then counts 11 blocks per variant. Cell 7 of
    // variant 1 is block 18, at 97808 + 18 * 488 = 106592.
    auto head = [&](int32_t cell, int32_t variant) {
        return ReadBlock(b, 4 + 97800 + 4 + static_cast<size_t>(variant * 11 + cell) * 488);
    };
    // Cells 8 and 10 share sheet 283 across variants; column 5 for cell 10 of variant 1 agrees
    // with three columns per variant, 3 + (10 - 8).
    const Expect kHeads[] = {
        {0, 0, 280, 0, 0, 0, 20, 27},
        {7, 1, 277, 7, 0, 0, 20, 27},
        {8, 0, 283, 0, 0, 0, 44, 60},
        {10, 1, 283, 5, 0, 0, 44, 60},
    };
    for (const Expect& e : kHeads) {
        const Block k = head(e.cell, e.variant);
        EXPECT_EQ((std::vector<int32_t>{k.sheet, k.column, k.ax, k.ay, k.bx, k.by}),
                  (std::vector<int32_t>{e.sheet, e.column, e.ax, e.ay, e.bx, e.by}))
            << "head " << e.cell << " variant " << e.variant;
    }
}

} // namespace
