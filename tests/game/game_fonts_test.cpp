// The two game fonts: their glyph rows as fixed, their own copies of the tables, and the four
// fonts of the text manager.
#include "game/game_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/image_test_files.h"
#include "game/text_manager.h"

using namespace testimg;

namespace {

// The expected left and right edges of one glyph, looked up by its unsigned code from 0 to 255,
// not by the signed value that the table stores.
struct Span {
    int32_t code, left, right;
};

struct FontRow {
    const char* name;
    const mwkGlyphRecord* table;
    // length is the right edge of the last glyph, so it equals the right edge given for code 255
    // in fixed: 1940 for the first font, 2364 for the second.
    int32_t height, length;
    // Absolute positions at both ends of the row. The glyphs between them are tied down by the
    // check that each starts where the last ended.
    std::vector<Span> fixed;
};

const FontRow kRows[] = {
    {"mwkarialbold",
     kBoldFontGlyphs,
     20,
     1940,
     {{33, 0, 5}, {34, 5, 14}, {35, 14, 24}, {255, 1930, 1940}}},
    {"mwkZuzazad27",
     kCaptionFontGlyphs,
     27,
     2364,
     {{33, 0, 7}, {34, 7, 14}, {35, 14, 27}, {255, 2347, 2364}}},
};

// 33 to 127, the space, then 162 to 255.
std::vector<int32_t> GlyphOrder() {
    // The order gives 95 + 1 + 94 = 190 codes, so the space sits at index 95 and code 162 at index
    // 96. The index into this list is also the index into a font's table.
    std::vector<int32_t> codes;
    for (int32_t c = 33; c <= 127; ++c)
        codes.push_back(c);
    codes.push_back(32);
    for (int32_t c = 162; c <= 255; ++c)
        codes.push_back(c);
    return codes;
}

TEST(GameFontTables, OneRowOfGlyphsInTheFixedOrder) {
    const std::vector<int32_t> order = GlyphOrder();
    ASSERT_EQ(order.size(), size_t{kGameFontGlyphs});
    for (const FontRow& row : kRows) {
        int32_t x = 0;
        for (int32_t i = 0; i < kGameFontGlyphs; ++i) {
            const mwkGlyphRecord& g = row.table[i];
            const int32_t code = order[static_cast<size_t>(i)];
            // Codes above 127 are stored as signed values: 162 appears as -94 and 255 as -1.
            EXPECT_EQ(g.code, code > 127 ? code - 256 : code) << row.name << " " << i;
            EXPECT_EQ(g.left, x) << row.name << " " << code << ": starts where the last ended";
            EXPECT_GT(g.right, g.left) << row.name << " " << code;
            EXPECT_EQ(g.top, 0) << row.name;
            EXPECT_EQ(g.bottom, row.height) << row.name;
            x = g.right;
        }
        EXPECT_EQ(x, row.length) << row.name;
        EXPECT_EQ(row.table[kGameFontGlyphs].code, 0) << row.name << ": closed by code 0";
        for (const Span& s : row.fixed) {
            const auto it = std::find(order.begin(), order.end(), s.code);
            // A code in fixed has to occur in GlyphOrder. Otherwise find returns the end, and the
            // index would be that of the closing record instead of a glyph.
            const mwkGlyphRecord& g = row.table[it - order.begin()];
            EXPECT_EQ(g.left, s.left) << row.name << " " << s.code;
            EXPECT_EQ(g.right, s.right) << row.name << " " << s.code;
        }
    }
}

// The pictures must exist before a font is constructed, because a font whose picture is missing
// ends the program.
class GameFonts : public ImagesFolder {
protected:
    void SetUp() override {
        ImagesFolder::SetUp();
        // White pictures tall enough for the laid-out rows.
        for (const FontRow& row : kRows) {
            // LayOutGlyphLine rewrites the records it is given, so it gets a copy and the shared
            // table keeps its single row.
            std::vector<mwkGlyphRecord> copy(row.table, row.table + kGameFontRecords);
            mwkFont::LayOutGlyphLine(copy.data(), kGameFontPictureWidth);
            // After the layout a glyph may lie on a lower line, so the picture's height comes from
            // the lowest laid-out edge and not from row.height.
            int32_t bottom = 0;
            for (const mwkGlyphRecord& g : copy)
                bottom = std::max(bottom, g.bottom);
            ASSERT_TRUE(WriteSolidPng(Path(std::string(row.name) + ".png"), kGameFontPictureWidth,
                                      bottom, {255, 255, 255, 255}));
        }
    }
};

TEST_F(GameFonts, EachFontLaysOutItsOwnCopyOfTheTable) {
    CBoldFont a, b;
    CCaptionFont caption;
    ASSERT_TRUE(a.IsLoaded());
    ASSERT_TRUE(caption.IsLoaded());
    EXPECT_NE(a.GetGlyphTable(), b.GetGlyphTable());
    EXPECT_NE(a.GetGlyphTable(), kBoldFontGlyphs);
    // Building a font turns the signed codes into 0 to 255. The last glyph therefore tells the two
    // tables apart: still -1 in the shared one, 255 in the font's own.
    EXPECT_EQ(kBoldFontGlyphs[kGameFontGlyphs - 1].code, -1) << "the shared table is untouched";
    EXPECT_EQ(kBoldFontGlyphs[kGameFontGlyphs - 1].left, 1930);
    EXPECT_EQ(a.GetGlyphTable()[kGameFontGlyphs - 1].code, 255) << "a copy is rewritten";
    for (int32_t i = 0; i < kGameFontRecords; ++i) {
        const mwkGlyphRecord& x = a.GetGlyphTable()[i];
        const mwkGlyphRecord& y = b.GetGlyphTable()[i];
        EXPECT_TRUE(x.code == y.code && x.left == y.left && x.top == y.top && x.right == y.right &&
                    x.bottom == y.bottom)
            << "two fonts of one kind lay out alike, " << i;
    }
    EXPECT_EQ(a.GetLineHeight(), 20);
    EXPECT_EQ(caption.GetLineHeight(), 27);
    EXPECT_EQ(a.GetCharacterSpacing(), 0);
    // A find result of 0 means that the log begins with this text, so the bold picture of the
    // first font declared was loaded before anything else was logged.
    EXPECT_EQ(Log().find(" Loading Graphic -> mwkarialbold.png\n - Success!"), 0u);
}

TEST_F(GameFonts, CharactersWithoutAGlyphLookLikeTheFirst) {
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<mwkFont> font;
        if (kind == 0)
            font = std::make_unique<CBoldFont>();
        else
            font = std::make_unique<CCaptionFont>();
        const mwkGlyphRecord* laid = kind == 0
                                         ? static_cast<CBoldFont*>(font.get())->GetGlyphTable()
                                         : static_cast<CCaptionFont*>(font.get())->GetGlyphTable();
        // Finds the expected rectangle by a plain search of the laid-out table, independent of
        // GetGlyphRect. A code that is not there gives a default rectangle.
        auto record = [&](int32_t code) {
            for (int32_t i = 0; i < kGameFontGlyphs; ++i)
                if (laid[i].code == code)
                    return mwkRect(laid[i].left, laid[i].top, laid[i].right, laid[i].bottom);
            return mwkRect();
        };
        mwkRect r;
        EXPECT_EQ(*font->GetGlyphRect('A', &r), record('A'));
        EXPECT_EQ(*font->GetGlyphRect(' ', &r), record(' '));
        EXPECT_EQ(*font->GetGlyphRect(0xE9, &r), record(0xE9));
        // Without this the check of the space could pass by the fallback alone, since a missing
        // glyph takes the rectangle of code 33.
        EXPECT_NE(record(' '), record(33));
        // The codes come from both gaps in the table: below 32, and from 128 to 161, including
        // both ends of the second gap.
        for (int32_t code : {1, 10, 31, 128, 150, 161})
            EXPECT_EQ(*font->GetGlyphRect(code, &r), record(33)) << kind << ": " << code;
        EXPECT_EQ(font->GetTextWidth("\x01"), font->GetTextWidth("!"));
    }
}

TEST_F(GameFonts, TheTextManagerGetsFourFontsInItsPlaces) {
    CTextManager manager;
    // The fixture's log is emptied so that the comparison below sees just what CreateGameFonts
    // writes.
    ClearLog();
    CreateGameFonts(&manager);
    EXPECT_NE(dynamic_cast<CBoldFont*>(manager.GetFont(eFontFirst)), nullptr);
    EXPECT_NE(dynamic_cast<CBoldFont*>(manager.GetFont(eFontSecond)), nullptr);
    EXPECT_NE(dynamic_cast<CCaptionFont*>(manager.GetFont(eFontThird)), nullptr);
    EXPECT_NE(dynamic_cast<CCaptionFont*>(manager.GetFont(eFontFourth)), nullptr);
    EXPECT_NE(manager.GetFont(eFontFirst), manager.GetFont(eFontSecond));
    EXPECT_NE(manager.GetFont(eFontThird), manager.GetFont(eFontFourth));
    const std::string bold = " Loading Graphic -> mwkarialbold.png\n - Success!\n\n";
    const std::string caption = " Loading Graphic -> mwkZuzazad27.png\n - Success!\n\n";
    // Each font loads its picture itself, so the same file is logged twice, with both bold fonts
    // before both caption fonts.
    EXPECT_EQ(Log(), bold + bold + caption + caption);
    // A null manager has to be accepted; returning without a crash is the whole check.
    CreateGameFonts(nullptr);
}

TEST_F(GameFonts, AMissingFontPictureEndsTheProgram) {
    std::remove(Path("mwkZuzazad27.png").c_str());
    // The constructor runs in a child process, which exits with code 1. The parent can still check
    // the message because it reads it back through the log.
    EXPECT_EXIT(CCaptionFont(), ::testing::ExitedWithCode(1), "");
    const std::string log = Log();
    EXPECT_NE(log.find("Font Image not found: " + Path("mwkZuzazad27.png") + "\n"),
              std::string::npos);
}

} // namespace
