// Loading a font picture by name, and the one error that ends the program.
#include <gtest/gtest.h>

#include <vector>

#include "display_test_support.h"
#include "engine/mwk_font.h"
#include "image_test_files.h"

using namespace testimg;

namespace {

// Each record is a code and then left, top, right and bottom, so 'A' is 3 wide, 'B' is 2 wide and
// both are 6 high. The record with code 0 ends the table.
std::vector<mwkGlyphRecord> SmallTable() {
    return {{'A', 0, 0, 3, 6}, {'B', 3, 0, 5, 6}, {0, 0, 0, 0, 0}};
}

using FontLoad = ImagesFolder;

TEST_F(FontLoad, ANameWithoutADotGetsPngAndOneWithADotIsUsedAsItIs) {
    ASSERT_TRUE(WriteSolidPng(Path("glyphs.png"), 8, 6, {255, 255, 255, 255}));
    // The .fnt file holds the same bytes as the PNG, so the name alone makes the third case fail.
    WriteBytes(Path("glyphs.fnt"), ReadBytes(Path("glyphs.png")));
    struct Case {
        const char* name;
        bool loaded;
        const char* logged;
    };
    for (const Case& c :
         {Case{"glyphs", true, "glyphs.png"}, Case{"glyphs.png", true, "glyphs.png"},
          Case{"glyphs.fnt", false, "glyphs.fnt"}}) {
        ClearLog();
        auto table = SmallTable();
        mwkFont font;
        EXPECT_EQ(font.LoadFont(c.name, table.data(), 2), c.loaded) << c.name;
        EXPECT_EQ(font.IsLoaded(), c.loaded) << c.name << ": a font needs an alpha picture";
        // rfind from position 0 matches only at the start, so this checks the first log line and
        // leaves later ones open.
        EXPECT_EQ(Log().rfind(std::string(" Loading Graphic -> ") + c.logged + "\n", 0), 0u)
            << c.name;
        if (!c.loaded) continue;
        EXPECT_EQ(font.GetCharacterSpacing(), 2);
        EXPECT_EQ(font.GetLineHeight(), 6);
        // 'A' is 3 wide, the spacing 2 and 'B' 2, giving 7: no spacing follows the last glyph.
        EXPECT_EQ(font.GetTextWidth("AB"), 3 + 2 + 2);
    }
}

TEST_F(FontLoad, AMissingFontPictureEndsTheProgramWithCode1) {
    auto table = SmallTable();
    mwkFont font;
    // The load runs in a child process, so the exit does not end the test run and the message is
    // checked here in the parent.
    EXPECT_EXIT(font.LoadFont("nofont", table.data(), 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(Log(), "Font Image not found: " + Path("nofont.png") + "\n\n");
}

TEST(FontGlyphs, CodesPastTheTableLookLikeTheFirstGlyph) {
    testpix::FontFixture f; // five glyphs, the first 'A' (0, 0, 3, 6)
    mwkRect r;
    struct Case {
        int32_t code;
        mwkRect rect;
    };
    // With five glyphs, 0x8004 still gives a rect of its own, while 0x8005 is one too far and
    // falls back to the first glyph, as do codes the table lacks.
    for (const Case& c :
         {Case{0x8004, {9, 0, 12, 6}}, Case{0x8005, {0, 0, 3, 6}}, Case{300, {0, 0, 3, 6}},
          Case{0xFFFF, {0, 0, 3, 6}}, Case{'q', {0, 0, 3, 6}}, Case{1, {0, 0, 3, 6}}})
        EXPECT_EQ(*f.font.GetGlyphRect(c.code, &r), c.rect) << c.code;
    mwkFont empty;
    EXPECT_EQ(*empty.GetGlyphRect(300, &r), mwkRect());
}

} // namespace
