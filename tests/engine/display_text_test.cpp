/*
 * Draws short strings into a 32 by 20 back buffer and reads pixels back, then asks the font itself
 * for widths, glyph rectangles and tinted copies. Where a screen pixel equals Code(x, y), picture
 * pixel (x, y) has landed there. Each DisplayText test starts from a buffer filled with kBg, so
 * Drawn gives the bounds of what was painted, with right and bottom exclusive; a test refills the
 * buffer when the next check must see new text alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_font.h"
#include "engine/mwk_screen.h"

using namespace testpix;

namespace {

constexpr uint16_t kBg = 0x0841;

class DisplayText : public ::testing::Test {
protected:
    // Members are built in declaration order, so this is in place before display_ is constructed
    // and until after it is destroyed.
    NoWindowSystem noWindow_;
    mwkDisplay display_{32, 20};
    FontFixture f_;
    mwkKitSurface& bb() { return display_.GetBackBuffer(); }
    void SetUp() override { Fill(bb(), kBg); }
};

TEST_F(DisplayText, GlyphsAdvanceByWidthPlusSpacing) {
    // A is 3 wide and B is 2, each followed by 1 pixel of spacing, so the advance is 3 + 1 + 2 + 1
    // = 7, trailing spacing included.
    EXPECT_EQ(display_.DrawText("AB", 1, 1, kColorWhite, &f_.font), 7);
    EXPECT_EQ(Get(bb(), 1, 1), Code(0, 0));
    EXPECT_EQ(Get(bb(), 3, 6), Code(2, 5));
    EXPECT_EQ(Get(bb(), 4, 1), kBg) << "one pixel of spacing";
    EXPECT_EQ(Get(bb(), 5, 1), Code(3, 0));
    EXPECT_EQ(Get(bb(), 6, 6), Code(4, 5));
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(1, 1, 7, 7));
    // A zero-width glyph is skipped without advancing.
    Fill(bb(), kBg);
    EXPECT_EQ(display_.DrawText("AzB", 1, 1, kColorWhite, &f_.font), 7);
    EXPECT_EQ(Get(bb(), 5, 1), Code(3, 0));
}

TEST_F(DisplayText, NewlineRestartsOneLineLowerAndTheAdvanceIsTheLastLines) {
    // Lines are 6 high, so B goes to y = 1 + 6 = 7 at the starting x of 2. The result counts B
    // alone, 2 + 1 = 3, although the first line reaches x = 9.
    EXPECT_EQ(display_.DrawText("AA\nB", 2, 1, kColorWhite, &f_.font), 3);
    EXPECT_EQ(Get(bb(), 2, 7), Code(3, 0));
    EXPECT_EQ(Get(bb(), 6, 1), Code(0, 0));
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(2, 1, 9, 13));
}

TEST_F(DisplayText, ColoursAlphaAndWhite) {
    // Alpha 0 means opaque white: the picture itself.
    display_.DrawText("A", 0, 0, mwkColor(10, 20, 30, 0), &f_.font);
    EXPECT_EQ(Get(bb(), 0, 0), Code(0, 0));
    display_.DrawText("A", 0, 7, mwkColor(255, 0, 0, 255), &f_.font);
    EXPECT_EQ(Get(bb(), 0, 7), 0xF800);
    EXPECT_EQ(Get(bb(), 2, 12), 0xF800);
    display_.DrawText("A", 5, 7, mwkColor(255, 0, 0, 128), &f_.font);
    EXPECT_EQ(Get(bb(), 5, 7), mwkKitBlend(kBg, 0xF800, mwkKitWeight(255, 128)));
    display_.DrawText("A", 10, 7, kColorClear, &f_.font);
    EXPECT_EQ(Get(bb(), 10, 7), Code(0, 0));
}

TEST_F(DisplayText, CountLimitMeasuringAndMissingFonts) {
    EXPECT_EQ(display_.DrawTextN("AB", 1, 0, 0, false, kColorWhite, &f_.font), 4);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(0, 0, 3, 6));
    Fill(bb(), kBg);
    EXPECT_EQ(display_.DrawTextN("A\nB", 2, 0, 0, false, kColorWhite, &f_.font), 0)
        << "the newline counts as a character";
    // The fifth argument asks for the advance without drawing, and a count of 9 stops at the end
    // of the string. A negative count handles no characters at all.
    EXPECT_EQ(display_.DrawTextN("AB", 9, 0, 0, true, kColorWhite, &f_.font), 7);
    EXPECT_EQ(display_.DrawTextN("AB", -1, 0, 0, false, kColorWhite, &f_.font), 0);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(0, 0, 3, 6)) << "only the lone A was drawn";

    Fill(bb(), kBg);
    EXPECT_EQ(display_.DrawText("AB", 0, 0, kColorWhite, nullptr), 0) << "no default font";
    mwkFont empty;
    EXPECT_EQ(display_.DrawText("AB", 0, 0, kColorWhite, &empty), 0) << "no picture";
    display_.DrawTextCentered("AB", 8, 0, kColorWhite, nullptr);
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
    display_.SetDefaultFont(&f_.font);
    EXPECT_EQ(display_.GetDefaultFont(), &f_.font);
    EXPECT_EQ(display_.DrawText("AB", 0, 0, kColorWhite, nullptr), 7);
}

TEST_F(DisplayText, CentredOnTheWidestLine) {
    // "AB" is 6 wide (two glyphs and one spacing): drawn from 8 - 3.
    display_.DrawTextCentered("AB", 8, 0, kColorWhite, &f_.font);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(5, 0, 11, 6));
    Fill(bb(), kBg);
    // The widest of two lines ("AB" over "B"): both lines start at 8 - 3.
    display_.DrawTextCentered("B\nAB", 8, 0, kColorWhite, &f_.font);
    EXPECT_EQ(Get(bb(), 5, 0), Code(3, 0));
    EXPECT_EQ(Get(bb(), 5, 6), Code(0, 0));
    Fill(bb(), kBg);
    display_.DrawTextCentered("B", 0, 0, kColorWhite, &f_.font); // from 0 - 2 / 2 = -1
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(0, 0, 1, 6));
    // B is 2 wide and starts at -1, so its first column is clipped away and screen column 0 shows
    // its second, picture x = 4.
    EXPECT_EQ(Get(bb(), 0, 0), Code(4, 0));
}

TEST_F(DisplayText, WideCodesAndUnsignedBytes) {
    // 0x8001 picks record 1 by index; 300 is past the table and draws as the first glyph.
    const uint16_t wide[] = {'A', 0x8001, 300, 'A', 0};
    // A advances by 4, record 1 (B) by 3, the first glyph by 4 and A by 4, which makes 15; the
    // glyphs start at 0, 4, 7 and 11.
    EXPECT_EQ(display_.DrawTextW(wide, 0, 0, kColorWhite, &f_.font), 15);
    EXPECT_EQ(Get(bb(), 4, 0), Code(3, 0));
    EXPECT_EQ(Get(bb(), 7, 0), Code(0, 0));
    // Byte 0xC9 finds the record written as -55; a byte without a record uses the first glyph.
    Fill(bb(), kBg);
    EXPECT_EQ(display_.DrawText("\xC9Q", 0, 0, kColorWhite, &f_.font), 7);
    EXPECT_EQ(Get(bb(), 0, 0), Code(5, 0));
    EXPECT_EQ(Get(bb(), 3, 0), Code(0, 0));
}

TEST_F(DisplayText, GlyphsAreClippedLikeBlits) {
    display_.SetClipRect(2, 0, 32, 3);
    display_.DrawText("A", 0, 0, kColorWhite, &f_.font);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(2, 0, 3, 3));
    EXPECT_EQ(Get(bb(), 2, 0), Code(2, 0));
    EXPECT_EQ(display_.DrawText("AB", 40, 40, kColorWhite, &f_.font), 7) << "advance anyway";
}

TEST(Font, WidthAndHeightOfText) {
    FontFixture f;
    struct Case {
        const char* text;
        int width;
        int height;
    };
    // Width is that of the widest line and counts spacing only between glyphs, so AB measures 3 +
    // 1 + 2 = 6 but advances by 7 when drawn. A zero-width z still takes part in the spacing here:
    // zz gives 0 + 1 + 0 = 1. An empty string counts as one line of 6. Lower-case a and b have no
    // record and measure as the first glyph, 3.
    for (const Case& c :
         {Case{"AB", 6, 6}, Case{"A\nAB", 6, 12}, Case{"", 0, 6}, Case{"\n", 0, 12},
          Case{"z", 0, 6}, Case{"zz", 1, 6}, Case{"AB\nA", 6, 12}, Case{"a\n\nb", 3, 18}}) {
        EXPECT_EQ(f.font.GetTextWidth(c.text), c.width) << c.text;
        EXPECT_EQ(f.font.GetTextHeight(c.text), c.height) << c.text;
    }
    const uint16_t wide[] = {'A', 'B', '\n', 'B', 0};
    EXPECT_EQ(f.font.GetTextWidth(wide), 6);
    EXPECT_EQ(f.font.GetTextHeight(wide), 12);
    EXPECT_EQ(f.font.GetTextHeight(static_cast<const char*>(nullptr)), 6);
    mwkFont empty;
    EXPECT_EQ(empty.GetTextWidth("AB"), 0);
    EXPECT_FALSE(empty.IsLoaded());
}

TEST(Font, CharacterMapAndSignedCodes) {
    FontFixture f;
    // Loading turns the negative code -55 into 256 - 55 = 201 in the caller's own table, which
    // must therefore be writable. Looking up -55 still works afterwards.
    EXPECT_EQ(f.table[3].code, 201) << "rewritten in place";
    mwkRect r;
    EXPECT_EQ(*f.font.GetGlyphRect('B', &r), mwkRect(3, 0, 5, 6)) << "the first record wins";
    EXPECT_EQ(*f.font.GetGlyphRect(-55, &r), mwkRect(5, 0, 7, 6));
    EXPECT_EQ(*f.font.GetGlyphRect('q', &r), mwkRect(0, 0, 3, 6));
    EXPECT_EQ(*f.font.GetGlyphRect(0x8004, &r), mwkRect(9, 0, 12, 6));
    EXPECT_EQ(*f.font.GetGlyphRect(0x8005, &r), mwkRect(0, 0, 3, 6))
        << "past the table: the first glyph";
    EXPECT_EQ(f.font.GetLineHeight(), 6);
    EXPECT_EQ(f.font.GetCharacterSpacing(), 1);
}

TEST(Font, LongGlyphLineWrapsOntoThePicture) {
    // 97 glyphs of 20 x 20 on one 1940-pixel line, into a 512-wide picture.
    std::vector<mwkGlyphRecord> table;
    for (int i = 0; i < 97; ++i)
        table.push_back({i + 1, 20 * i, 0, 20 * i + 20, 20});
    table.push_back({0, 0, 0, 0, 0});
    mwkFont font;
    ASSERT_TRUE(font.LoadFontPicture(std::make_unique<mwkSurface>(512, 80, true), table.data(), 0));
    mwkRect r;
    EXPECT_EQ(*font.GetGlyphRect(25, &r), mwkRect(480, 0, 500, 20));
    // Rows are 21 apart, the glyph height plus 1. A row holds 25 glyphs, since the next would span
    // 500 to 520 and so moves whole to x = 0. Code 97 is index 96 = 3 * 25 + 21, which gives x =
    // 21 * 20 = 420 and y = 3 * 21 = 63.
    EXPECT_EQ(*font.GetGlyphRect(26, &r), mwkRect(0, 21, 20, 41)) << "crosses x = 512";
    EXPECT_EQ(*font.GetGlyphRect(27, &r), mwkRect(20, 21, 40, 41));
    EXPECT_EQ(*font.GetGlyphRect(51, &r), mwkRect(0, 42, 20, 62));
    EXPECT_EQ(*font.GetGlyphRect(97, &r), mwkRect(420, 63, 440, 83));
}

TEST(Font, TintedCopiesAreMadeOncePerColour) {
    FontFixture f;
    mwkKitSurface* own = f.font.GetPicture()->GetAlphaSurface();
    // White needs no copy, whatever its alpha. Other colours each keep their copy, so red is still
    // found after grey was asked for.
    EXPECT_EQ(f.font.GetTintedFontSurface(mwkColor(255, 255, 255, 7)), own);
    mwkKitSurface* red = f.font.GetTintedFontSurface(mwkColor(255, 0, 0, 10));
    ASSERT_NE(red, nullptr);
    EXPECT_NE(red, own);
    EXPECT_EQ(f.font.GetTintedFontSurface(mwkColor(255, 0, 0, 200)), red) << "alpha not compared";
    mwkKitSurface* grey = f.font.GetTintedFontSurface(mwkColor(100, 100, 100, 255));
    EXPECT_NE(grey, red);
    EXPECT_EQ(f.font.GetTintedFontSurface(mwkColor(255, 0, 0, 255)), red);
    // The copy keeps the picture's alpha and takes the colour everywhere.
    SetAlpha(*own, 1, 1, 77, 0x1234);
    mwkKitSurface* blue = f.font.GetTintedFontSurface(mwkColor(0, 0, 255, 255));
    EXPECT_EQ(GetAlpha(*blue, 1, 1), 77);
    EXPECT_EQ(GetColour(*blue, 1, 1), 0x001F);
    EXPECT_EQ(GetColour(*grey, 0, 0), (100 >> 3) << 11 | (100 >> 2) << 5 | 100 >> 3);
    mwkFont empty;
    EXPECT_EQ(empty.GetTintedFontSurface(kColorRed), nullptr);
}

TEST(Font, PictureOfNoSizeIsNotLoaded) {
    mwkGlyphRecord table[] = {{'A', 0, 0, 3, 6}, {0, 0, 0, 0, 0}};
    mwkFont font;
    EXPECT_FALSE(font.LoadFontPicture(std::make_unique<mwkSurface>(0, 0, true), table, 1));
    EXPECT_FALSE(font.IsLoaded());
    mwkFont plain;
    EXPECT_FALSE(plain.LoadFontPicture(std::make_unique<mwkSurface>(8, 8, false), table, 1))
        << "fonts work on an alpha picture";
    mwkFont noTable;
    EXPECT_FALSE(noTable.LoadFontPicture(std::make_unique<mwkSurface>(8, 8, true), nullptr, 1));
}

} // namespace
