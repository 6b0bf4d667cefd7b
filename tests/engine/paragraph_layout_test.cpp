// The justified paragraph: where each word lands, line by line, read back from the pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_font.h"
#include "engine/mwk_screen.h"

using namespace testpix;

namespace {

// With a font one pixel high each text line takes one pixel row, so 8 rows hold the longest case
// and the empty row checked below it.
constexpr int kScreenWidth = 512;
constexpr int kScreenHeight = 8;

// A font one pixel high whose every glyph column has its own colour, so the back buffer tells
// which character was drawn where. Letters are 2 wide, the space 3 (drawn, so blank advance
// inside a word shows), punctuation 1; no spacing. The widest gap is 3 * 5 / 3 = 5.
struct ParagraphFont {
    // table and chars grow together in add, so a glyph's index is the same in both; the colours
    // and Read depend on that.
    std::vector<mwkGlyphRecord> table;
    std::string chars;
    mwkFont font;
    ParagraphFont() {
        // Cells lie side by side without gaps: the space covers columns 0 to 2, the four marks 3
        // to 6, and 'a' starts at 7.
        int x = 0;
        auto add = [&](char c, int w) {
            table.push_back({c, x, 0, x + w, 1});
            chars += c;
            x += w;
        };
        add(' ', 3);
        for (char c : std::string(".,?!"))
            add(c, 1);
        for (char c = 'a'; c <= 'z'; ++c)
            add(c, 2);
        // A record with character 0 ends the table, since LoadFontPicture is given no count.
        table.push_back({0, 0, 0, 0, 0});
        // Built after the glyphs, because only now is x the full width: 3 + 4 + 26 * 2 = 59.
        auto picture = std::make_unique<mwkSurface>(x, 1, true);
        for (size_t g = 0; g < chars.size(); ++g)
            for (int k = table[g].left; k < table[g].right; ++k)
                SetAlpha(*picture->GetAlphaSurface(), k, 0, 255, ColourOf(g, k - table[g].left));
        font.LoadFontPicture(std::move(picture), table.data(), 0);
    }
    static uint16_t ColourOf(size_t glyph, int column) {
        // The low five bits hold the column and the rest the glyph index plus one, so no drawn
        // pixel is 0, the background. 'a' has index 5, giving 192 for its first column and 193 for
        // its second. This works while glyphs are at most 32 columns wide.
        return static_cast<uint16_t>((glyph + 1) << 5 | column);
    }
};

// A word as drawn: its left x and its characters.
struct Placed {
    int x;
    std::string word;
    bool operator==(const Placed&) const = default;
};

// Lets a failed comparison print words as bb@7.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.word << "@" << p.x;
}

using Lines = std::vector<std::vector<Placed>>;

class Paragraph : public ::testing::Test {
protected:
    NoWindowSystem noWindow_;
    ParagraphFont f_;
    mwkScreen* screen_ = nullptr;
    void SetUp() override {
        DestroyScreen();
        // The 16-bit depth matters: glyph colours are 16-bit values that Read takes apart again
        // bit by bit.
        screen_ = CreateScreen(kScreenWidth, kScreenHeight, "paragraph", true, 16);
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override { DestroyScreen(); }
    mwkKitSurface& bb() { return screen_->GetDisplay()->GetBackBuffer(); }

    // Runs of touching glyphs in each of the first `rows` rows.
    Lines Read(int rows) {
        Lines out;
        for (int y = 0; y < rows; ++y) {
            std::vector<Placed> line;
            bool inWord = false;
            for (int x = 0; x < kScreenWidth; ++x) {
                const uint16_t p = Get(bb(), x, y);
                if (p == 0) {
                    inWord = false;
                    continue;
                }
                // Reverses ColourOf: 193 >> 5 is 6, less one is 5, the index of 'a'. A character
                // is added at its column 0 alone, so a letter two pixels wide counts once. One
                // blank pixel ends a word, while a drawn space is coloured and stays part of it.
                const size_t glyph = (p >> 5) - 1;
                if (!inWord) line.push_back({x, ""});
                inWord = true;
                if ((p & 31) == 0) line.back().word += f_.chars[glyph];
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(Paragraph, WordsLandWhereTheRulesPutThem) {
    struct Case {
        const char* what;
        const char* text;
        int width;
        Lines lines;
    };
    // In the second case four words of 4 pixels leave 27 - 16 = 11 for three gaps: 3, 4 and 4, so
    // the words start at 0, 7, 15 and 23. The 75 percent rule counts normal gaps: two words need
    // 11 of 15 pixels (73 percent) and go left, or 19 of 24 (79 percent) and are justified. For
    // the narrowed gaps, "aa bb cc dd." needs 17 + 9 = 26 of 24 pixels; 2 over is fewer than its 3
    // gaps, so each gap shrinks to 2.
    const Case cases[] = {
        {"a single word is left-aligned", "abc", 20, {{{0, "abc"}}}},
        {"justified: the spare pixels go to the last gaps, the last word ends on the edge",
         "aa bb cc dd ee",
         27,
         {{{0, "aa"}, {7, "bb"}, {15, "cc"}, {23, "dd"}}, {{0, "ee"}}}},
        {"a last line ending in a period is left-aligned",
         "aa bb cc dd aa bb cc d.",
         27,
         {{{0, "aa"}, {7, "bb"}, {15, "cc"}, {23, "dd"}},
          {{0, "aa"}, {7, "bb"}, {14, "cc"}, {21, "d."}}}},
        {"and one ending in a question mark",
         "aa bb cc d?",
         24,
         {{{0, "aa"}, {7, "bb"}, {14, "cc"}, {21, "d?"}}}},
        {"a last line ending in an exclamation mark is justified",
         "aa bb cc dd aa bb cc d!",
         27,
         {{{0, "aa"}, {7, "bb"}, {15, "cc"}, {23, "dd"}},
          {{0, "aa"}, {8, "bb"}, {16, "cc"}, {24, "d!"}}}},
        {"unless it is short", "aa bb!", 27, {{{0, "aa"}, {7, "bb!"}}}},
        {"wide gaps on a line under 75 percent full: left-aligned",
         "aa bb cc",
         15,
         {{{0, "aa"}, {7, "bb"}}, {{0, "cc"}}}},
        {"wide gaps on a fuller line stay justified",
         "aaaa aaaa aaaa",
         24,
         {{{0, "aaaa"}, {16, "aaaa"}}, {{0, "aaaa"}}}},
        {"over by fewer pixels than gaps: the word stays, gaps a pixel narrower",
         "aa bb cc dd.",
         24,
         {{{0, "aa"}, {6, "bb"}, {12, "cc"}, {18, "dd."}}}},
        {"the same on a justified line",
         "aa bb cc dd ee",
         24,
         {{{0, "aa"}, {6, "bb"}, {13, "cc"}, {20, "dd"}}, {{0, "ee"}}}},
        {"two newlines leave one blank line", "aa\n\nbb", 50, {{{0, "aa"}}, {}, {{0, "bb"}}}},
        {"a newline after a full line is eaten",
         "aa bb cc dd\nee",
         24,
         {{{0, "aa"}, {6, "bb"}, {13, "cc"}, {20, "dd"}}, {{0, "ee"}}}},
        {"spaces at a paragraph's start are drawn as part of its first word",
         "  aa\n bb",
         50,
         {{{0, "  aa"}}, {{0, " bb"}}}},
        {"spaces past the first between words belong to the next word",
         "aa   bb",
         17,
         {{{0, "aa"}, {7, "  bb"}}}},
        {"commas, question marks and single periods end words",
         "aa,bb...cc?dd.ee",
         100,
         {{{0, "aa,"}, {8, "bb..."}, {18, "cc?"}, {26, "dd."}, {34, "ee"}}}},
        {"a word wider than the width goes alone on its line",
         "aa bbbbbbbbbb cc",
         10,
         {{{0, "aa"}}, {{0, "bbbbbbbbbb"}}, {{0, "cc"}}}},
        {"even as the first word", "bbbbbbbbbb", 4, {{{0, "bbbbbbbbbb"}}}},
    };
    for (const Case& c : cases) {
        Fill(bb(), 0);
        const int rows = static_cast<int>(c.lines.size());
        // The last argument true asks for the height alone. It must agree with the height returned
        // by the drawing call, so callers can reserve the space first.
        const int measured =
            screen_->DrawParagraph(c.text, 0, 0, c.width, kColorWhite, &f_.font, true);
        EXPECT_EQ(CountDiffering(bb()), 0) << c.what << ": measuring draws nothing";
        EXPECT_EQ(measured, rows) << c.what << ": one line height per line";
        const int drawn =
            screen_->DrawParagraph(c.text, 0, 0, c.width, kColorWhite, &f_.font, false);
        // Reads one row more than expected and appends an empty line to the expectation, so text
        // spilling below the paragraph fails the case too.
        EXPECT_EQ(Read(rows + 1), [&] {
            Lines l = c.lines;
            l.push_back({});
            return l;
        }()) << c.what;
        EXPECT_EQ(drawn, measured) << c.what;
    }
}

TEST_F(Paragraph, WithoutAFontNothingIsDrawnAndTheHeightIs0) {
    Fill(bb(), 0);
    EXPECT_EQ(screen_->DrawParagraph("aa bb", 0, 0, 20, kColorWhite, nullptr, false), 0);
    EXPECT_EQ(CountDiffering(bb()), 0);
    // The same call with a null font now succeeds, so null means the screen's default font and
    // gives 0 only when there is none.
    screen_->SetDefaultFont(&f_.font);
    EXPECT_EQ(screen_->DrawParagraph("aa bb", 0, 0, 20, kColorWhite, nullptr, false), 1);
    const Lines expected = {{{0, "aa"}, {7, "bb"}}};
    EXPECT_EQ(Read(1), expected) << "the default font";
    screen_->SetDefaultFont(nullptr);
}

TEST_F(Paragraph, AtMostAHundredWordsGoOnALine) {
    std::string text;
    // The 101 words need 101 * 2 + 100 * 3 = 502 pixels, far below the width given, so the second
    // line can come from the word limit alone.
    for (int i = 0; i < 101; ++i)
        text += i ? " a" : "a";
    EXPECT_EQ(screen_->DrawParagraph(text.c_str(), 0, 0, 100000, kColorWhite, &f_.font, true), 2);
    text.resize(text.size() - 2); // 100 words
    EXPECT_EQ(screen_->DrawParagraph(text.c_str(), 0, 0, 100000, kColorWhite, &f_.font, true), 1);
}

TEST_F(Paragraph, PlacedAtTheGivenCornerInTheGivenColour) {
    Fill(bb(), 0);
    // Line two starts one line height below the top; kColorClear draws white, the picture.
    EXPECT_EQ(screen_->DrawParagraph("aa bb", 5, 3, 7, kColorClear, &f_.font, false), 2);
    EXPECT_EQ(Get(bb(), 5, 3), ParagraphFont::ColourOf(f_.chars.find('a'), 0));
    EXPECT_EQ(Get(bb(), 6, 4), ParagraphFont::ColourOf(f_.chars.find('b'), 1));
    // The right and bottom edges are exclusive: 4 pixels from x = 5 and two rows from y = 3.
    EXPECT_EQ(Drawn(bb()), mwkRect(5, 3, 9, 5));
    Fill(bb(), 0);
    screen_->DrawParagraph("a", 0, 0, 10, kColorRed, &f_.font, false);
    // Any colour but kColorClear replaces the picture's own colours; 0xF800 is full red in 5-6-5
    // bits.
    EXPECT_EQ(Get(bb(), 0, 0), 0xF800);
    // An empty text has no line and height 0, while a lone newline makes one blank line. A null
    // text or a font without a picture also gives 0.
    EXPECT_EQ(screen_->DrawParagraph("", 0, 0, 10, kColorRed, &f_.font, false), 0);
    EXPECT_EQ(screen_->DrawParagraph("\n", 0, 0, 10, kColorRed, &f_.font, false), 1);
    EXPECT_EQ(screen_->DrawParagraph(nullptr, 0, 0, 10, kColorRed, &f_.font, false), 0);
    mwkFont notLoaded;
    EXPECT_EQ(screen_->DrawParagraph("aa", 0, 0, 10, kColorRed, &notLoaded, false), 0);
}

TEST_F(Paragraph, NoWidthAtAllStillFinishes) {
    // Every word is wider than nothing: one word a line.
    EXPECT_EQ(screen_->DrawParagraph("aa bb, cc.", 0, 0, 0, kColorWhite, &f_.font, true), 3);
    // A negative width behaves like zero, here with drawing switched on as well.
    EXPECT_EQ(screen_->DrawParagraph("aa bb", 0, 0, -5, kColorWhite, &f_.font, false), 2);
}

} // namespace
