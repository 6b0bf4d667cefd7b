// Token expansion: names, awards, gender and number groups, and where a short buffer cuts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/text_manager.h"

namespace {

// Runs token expansion over tables of inputs and compares the result with the expected text.
// Expand passes one Case to ExpandTextTokens inside a larger marked buffer, so it also sees writes
// past the terminator. One table has room to spare and covers the choice of words, the other has
// short buffers and covers the cut. The last test goes through SubstituteText, which takes a text
// id in place of the text.
struct Case {
    const char* what;
    const char* text;
    int32_t size;
    const char* name;
    uint8_t male;
    int32_t award;
    const char* name2;
    uint8_t singular;
    const char* expected;
};

std::string Expand(const Case& c) {
    // Larger than the greatest size in the tables, 255, so a write past c.size still lands in this
    // array and shows up as a missing '#'.
    char out[300];
    std::memset(out, '#', sizeof(out));
    char* answer =
        ExpandTextTokens(out, c.size, c.text, c.name, c.male, c.award, c.name2, c.singular);
    EXPECT_EQ(answer, out);
    const size_t length = std::strlen(out);
    // The size counts the terminator, so at most size - 1 characters may come back.
    EXPECT_LE(length, static_cast<size_t>(c.size - 1)) << c.what;
    // Nothing past the terminator is touched.
    for (size_t i = length + 1; i < sizeof(out); ++i)
        if (out[i] != '#') {
            ADD_FAILURE() << c.what << ": byte " << i << " written";
            break;
        }
    return out;
}

TEST(SubstituteTextTest, ExpandsTokens) {
    // In a gender group the male flag picks the first word, in a "/2/" group the singular flag
    // does. A token whose name is null stays in the text as written, while the tokens after it are
    // still expanded.
    const Case cases[] = {
        {"name and pronouns", "{name} says {he/she} likes {his/her} hut.", 255, "Ama", 0, 0,
         nullptr, 1, "Ama says she likes her hut."},
        {"male pronouns", "{He/She} waves at {him/her}self.", 255, "Tui", 1, 0, nullptr, 1,
         "He waves at himself."},
        {"second name", "{name} sees {name2}.", 255, "Ama", 1, 0, "Tui", 1, "Ama sees Tui."},
        {"award with minus sign", "Your village loses {award} food.", 255, nullptr, 1, -25, nullptr,
         1, "Your village loses -25 food."},
        {"award beside names", "{name}: {award}", 255, "Ama", 1, 2147483647, nullptr, 1,
         "Ama: 2147483647"},
        {"number group, singular", "one {child/2/children}", 255, nullptr, 1, 0, nullptr, 1,
         "one child"},
        {"number group, plural", "two {child/2/children}", 255, nullptr, 1, 0, nullptr, 0,
         "two children"},
        {"empty group words", "[{/}][{/2/}]", 255, nullptr, 1, 0, nullptr, 0, "[][]"},
        {"lone brace", "a { b", 255, "Ama", 1, 0, "Tui", 1, "a { b"},
        {"brace closed before a slash", "{x} and/or", 255, nullptr, 1, 0, nullptr, 1, "{x} and/or"},
        {"name token without a name", "{name} is here, {he/she} says.", 255, nullptr, 1, 0, "Tui",
         1, "{name} is here, he says."},
        {"name2 token without a second name", "{name} sees {name2}.", 255, "Ama", 1, 0, nullptr, 1,
         "Ama sees {name2}."},
        {"no tokens", "Berries remaining: ", 255, "Ama", 1, 0, nullptr, 1, "Berries remaining: "},
        {"empty text", "", 255, "Ama", 1, 0, nullptr, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c), c.expected) << c.what;
}

// A stop appends the text from the end of the last expanded token, as far as it fits; a literal
// run copied before the stop is then copied again.
TEST(SubstituteTextTest, CutsAtTheBufferSize) {
    // "Hi {name}!" in 6 bytes has room for 5 characters: "Hi " is copied, "Robert" does not fit,
    // and since no token was expanded the text starts over, adding "Hi". In "ab{he/she}" with 4
    // bytes, "ab" leaves one place, "she" does not fit, and "a" is appended.
    const Case cases[] = {
        {"rest after the last token", "{name} is looking excitedly at everything.", 10, "Bob", 1, 0,
         nullptr, 1, "Bob is lo"},
        {"name too long", "{name} waves.", 8, "Longname", 1, 0, nullptr, 1, "{name} "},
        {"run too long", "Greetings from {name}.", 8, "Bob", 1, 0, nullptr, 1, "Greetin"},
        {"run copied twice", "Hi {name}!", 6, "Robert", 1, 0, nullptr, 1, "Hi Hi"},
        {"exactly full", "{name}", 4, "Bob", 1, 0, nullptr, 1, "Bob"},
        {"one byte", "{name}", 1, "Bob", 1, 0, nullptr, 1, ""},
        {"gender word too long", "ab{he/she}", 4, nullptr, 0, 0, nullptr, 1, "aba"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c), c.expected) << c.what;
}

TEST(SubstituteTextTest, ExpandsTheTextsOfIds) {
    FreeTextManager();
    char out[255];
    EXPECT_STREQ(SubstituteText(out, 255, 526, "Ama", 1, 0, nullptr, 1), "He feels woozy.");
    EXPECT_STREQ(SubstituteText(out, 255, 526, "Ama", 0, 0, nullptr, 1), "She feels woozy.");
    EXPECT_STREQ(SubstituteText(out, 255, 333, "Ama", 0, 0, "Tui", 1), "Ama sees Tui.");
    EXPECT_STREQ(SubstituteText(out, 10, 226, "Bob", 1, 0, nullptr, 1), "Bob is lo");
    // Id 129 has no record, so the message for unknown ids is expanded like any other text.
    EXPECT_STREQ(SubstituteText(out, 255, 129, "Bob", 1, 0, nullptr, 1), "Unknown String Id!!!!");
    const std::string fog = SubstituteText(out, 255, 823, nullptr, 1, 120, nullptr, 1);
    // Compares only the ending, which is 28 characters long once {award} has become 120.
    EXPECT_EQ(fog.substr(fog.size() - 28), "Your village gains 120 food.");
    out[0] = 'x';
    // With size 0 there is no room even for a terminator, so the buffer must come back untouched.
    EXPECT_EQ(SubstituteText(out, 0, 1, nullptr, 1, 0, nullptr, 1), out);
    EXPECT_EQ(out[0], 'x');
    FreeTextManager();
}

} // namespace
