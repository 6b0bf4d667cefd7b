// Cutting text into lines that fit a width, and the height of the wrapped text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_test_support.h"
#include "engine/mwk_font.h"

namespace {

// Letters a..z 2 pixels wide, the space 1, the period 1; spacing 1, so a letter advances 3 and
// a space 2. Lines are 6 high.
struct WrapFont {
    // Declared before the font, so it is destroyed after it; the font is handed a pointer into
    // this vector.
    std::vector<mwkGlyphRecord> table;
    mwkFont font;
    WrapFont() {
        int x = 0;
        // Glyphs lie side by side in one row: the space at 0 to 1, the period at 1 to 2, 'a' at 2
        // to 4, and so on to 'z' ending at 54, well inside the 128 pixel picture.
        auto add = [&](int code, int w) {
            table.push_back({code, x, 0, x + w, 6});
            x += w;
        };
        add(' ', 1);
        add('.', 1);
        for (int c = 'a'; c <= 'z'; ++c)
            add(c, 2);
        table.push_back({0, 0, 0, 0, 0});
        font.LoadFontPicture(std::make_unique<mwkSurface>(128, 6, true), table.data(), 1);
    }
};

struct Line {
    std::string text;
    bool paragraphEnd;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << '"' << l.text << '"' << (l.paragraphEnd ? " (end of paragraph)" : "");
}

// Feeds each returned pointer back in as the start of the next line until the text ends or the
// call gives null. The guard stops after 100 lines, so a call that never advances fails the test
// instead of hanging it.
std::vector<Line> Wrap(const mwkFont& font, const char* text, int width, int size = 200) {
    std::vector<Line> out;
    const char* p = text;
    for (int guard = 0; guard < 100 && p && *p; ++guard) {
        // The 8 extra bytes behind the size given to the font keep their '#', so a write just past
        // the end shows up in the check below.
        std::vector<char> buffer(static_cast<size_t>(size) + 8, '#');
        bool end = true;
        const char* next = font.WrapTextLine(p, buffer.data(), size, width, &end);
        EXPECT_EQ(buffer[static_cast<size_t>(size)], '#') << "wrote past the buffer";
        if (!next) break;
        EXPECT_GT(next, p) << "every line moves on";
        out.push_back({buffer.data(), end});
        p = next;
    }
    return out;
}

TEST(FontWrap, LinesAsCut) {
    WrapFont f;
    struct Case {
        const char* what;
        const char* text;
        int width, size;
        std::vector<Line> lines;
    };
    // Widths include the spacing after each glyph: "ab cd" takes 3 + 3 + 2 + 3 + 3 = 14. At width
    // 12 "abcd" fits exactly and the space after it does not; at width 10 "abc" takes 9 and a
    // fourth letter would make 12. A size of 4 leaves three characters and the terminator.
    const Case cases[] = {
        {"fits", "ab cd", 100, 200, {{"ab cd", false}}},
        {"a single newline reads as a space", "ab\ncd", 100, 200, {{"ab cd", false}}},
        {"leading and repeated spaces vanish", "  ab   cd", 100, 200, {{"ab cd", false}}},
        {"a newline after a space is dropped", "ab \ncd", 100, 200, {{"ab cd", false}}},
        {"two newlines end the paragraph", "ab\n\ncd", 100, 200, {{"ab ", true}, {"cd", false}}},
        {"cut before the word that does not fit",
         "ab cd ef",
         12,
         200,
         {{"ab", false}, {"cd", false}, {"ef", false}}},
        {"exactly the width still fits", "ab cd", 14, 200, {{"ab cd", false}}},
        {"a space that does not fit ends the line",
         "abcd ef",
         12,
         200,
         {{"abcd", false}, {"ef", false}}},
        {"a word wider than the line is broken",
         "abcdefgh",
         10,
         200,
         {{"abc", false}, {"def", false}, {"gh", false}}},
        {"a glyph wider than the line stands alone", "ab", 1, 200, {{"a", false}, {"b", false}}},
        {"a full buffer cuts at the last space", "ab cd", 100, 4, {{"ab", false}, {"cd", false}}},
        {"a full buffer breaks a word", "abcdef", 100, 4, {{"abc", false}, {"def", false}}},
        {"the buffer holds one character at least",
         "abc",
         100,
         2,
         {{"a", false}, {"b", false}, {"c", false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(f.font, c.text, c.width, c.size), c.lines) << c.what;
}

TEST(FontWrap, WhatComesBack) {
    WrapFont f;
    char line[16];
    bool end = true;
    const char* text = "ab cd";
    // At the end of the text the result points at the terminator and is not null, so a caller must
    // also test the character it points to.
    EXPECT_EQ(f.font.WrapTextLine(text, line, sizeof(line), 100, &end), text + 5) << "terminator";
    EXPECT_FALSE(end);
    // "ab " takes 8 and 'c' would make 11, so the line is cut and the space is skipped: the next
    // line starts at 'c', offset 3.
    EXPECT_EQ(f.font.WrapTextLine(text, line, sizeof(line), 8, &end), text + 3) << "next word";
    const char* blank = "";
    // Empty text is no failure: it gives an empty line and the same pointer back, whereas null
    // means that no line could be made.
    EXPECT_EQ(f.font.WrapTextLine(blank, line, sizeof(line), 8, &end), blank);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(f.font.WrapTextLine(text, line, 1, 100, &end), nullptr) << "no room for a character";
    mwkFont empty;
    EXPECT_EQ(empty.WrapTextLine(text, line, sizeof(line), 100, &end), nullptr);
    EXPECT_FALSE(end);
}

TEST(FontWrap, WrappedHeightCountsLinesAndParagraphEnds) {
    WrapFont f;
    struct Case {
        const char* text;
        int width, lines;
    };
    // A paragraph end adds one line to the lines of text. "ab\n\n\n\ncd" is "ab", a paragraph end,
    // an empty line, a paragraph end and "cd", so 5 lines or 30 pixels.
    for (const Case& c :
         {Case{"ab\n\ncd", 100, 3}, Case{"", 100, 1}, Case{"ab", 100, 1}, Case{"ab cd ef", 12, 3},
          Case{"ab\n\n\n\ncd", 100, 5}, Case{"abcdefgh", 10, 3}})
        EXPECT_EQ(f.font.GetWrappedTextHeight(c.text, c.width), 6 * c.lines) << c.text;
    // A null text counts as one line, just like an empty one.
    EXPECT_EQ(f.font.GetWrappedTextHeight(nullptr, 10), 6);
    mwkFont empty;
    EXPECT_EQ(empty.GetWrappedTextHeight("ab", 10), empty.GetLineHeight());
}

} // namespace
