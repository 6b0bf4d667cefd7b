// The built-in text table: its records, order, ids, shared names and the texts' tokens.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/text_manager.h"

namespace {

// Ids with no record at all.
const std::set<int> kGaps = {129, 130, 131, 133,  153,  160,  205,  347,  682,  737, 738,
                             743, 775, 863, 864,  865,  866,  867,  868,  869,  870, 871,
                             872, 873, 874, 1161, 1356, 1357, 1358, 1359, 1360, 1361};

// The order is that of the groups in the table. None of these prefixes begins another, so a name
// matches one entry at most.
const char* const kPrefixes[] = {"eString_", "eSay",   "eTTip",  "eTip", "eRandomTip", "eTech",
                                 "eEulogy",  "eEvent", "eIntro", "eMid", "eEnd"};

// Answers the position of the matching prefix, or 11 if none fits, which puts names without a
// listed prefix in the last group. The match respects case: eTIME_STOPPED is no eTip or eTech name
// and answers 11.
int GroupOf(const char* name) {
    int g = 0;
    for (const char* p : kPrefixes) {
        if (std::strncmp(name, p, std::strlen(p)) == 0) return g;
        ++g;
    }
    return g;
}

class TextTableTest : public ::testing::Test {
protected:
    // Starts without a manager, so overrides read by an earlier test cannot hide the built-in
    // English.
    void SetUp() override { FreeTextManager(); }
    void TearDown() override { FreeTextManager(); }
};

TEST_F(TextTableTest, HoldsEveryIdOnceExceptTheTwoDoubleIds) {
    const TextRecord* records = GetTextRecords();
    std::map<int, int> count;
    for (int i = 0; i < kTextRecordCount; ++i)
        ++count[records[i].id];
    // Must run before the loop, because count[id] inserts a zero entry for each gap it looks up.
    // The 1330 ids and the 32 gaps together make 1362.
    EXPECT_EQ(count.size(), 1330u);
    for (int id = 1; id <= kMaxTextId; ++id) {
        // A gap expects no record, the ids 1033 and 1126 two, any other id one.
        const int expected = kGaps.count(id) ? 0 : (id == 1033 || id == 1126) ? 2 : 1;
        EXPECT_EQ(count[id], expected) << "id " << id;
        if (expected)
            EXPECT_STRNE(GetText(id), kUnknownTextId) << "id " << id;
        else
            EXPECT_STREQ(GetText(id), kUnknownTextId) << "id " << id;
    }
}

TEST_F(TextTableTest, IsGroupedByPrefixInIdOrderWithinEachGroup) {
    const TextRecord* records = GetTextRecords();
    // Comparing neighbours is enough, as an order that holds for each adjacent pair holds for the
    // whole table.
    for (int i = 1; i < kTextRecordCount; ++i) {
        const TextRecord& a = records[i - 1];
        const TextRecord& b = records[i];
        const int ga = GroupOf(a.enumName), gb = GroupOf(b.enumName);
        ASSERT_LE(ga, gb) << a.id << " before " << b.id;
        // Ids start again in the next group, so they are compared only within one. Equal ids are
        // allowed because of the double ids.
        if (ga == gb) {
            EXPECT_LE(a.id, b.id) << a.enumName << " before " << b.enumName;
        }
    }
    // Status captions first, screen labels last.
    EXPECT_EQ(records[0].id, 2);
    EXPECT_STREQ(records[kTextRecordCount - 1].enumName, "eAskReturnToFullScreen");
}

TEST_F(TextTableTest, TheFirstRecordOfADoubleIdIsTheOneFound) {
    const TextRecord* records = GetTextRecords();
    std::vector<std::string> of1033, of1126;
    for (int i = 0; i < kTextRecordCount; ++i) {
        if (records[i].id == 1033) of1033.push_back(records[i].english);
        if (records[i].id == 1126) of1126.push_back(records[i].english);
    }
    // The order matters as well as the contents: lookups take the first record, so swapping these
    // two would change what id 1033 shows.
    EXPECT_EQ(of1033, (std::vector<std::string>{"Complete", "Fully Researched"}));
    // An assertion rather than an expectation, since of1126[0] is read below.
    ASSERT_EQ(of1126.size(), 2u);
    EXPECT_STREQ(GetText(1033), "Complete");
    EXPECT_EQ(GetText(1126), of1126[0]);
}

TEST_F(TextTableTest, ThreeNamesAreSharedByTwoIds) {
    std::map<std::string, std::set<int>> idsOf;
    const TextRecord* records = GetTextRecords();
    // Using a set means that two records with the same id and name count once, so a double id is
    // not mistaken for a shared name.
    for (int i = 0; i < kTextRecordCount; ++i)
        idsOf[records[i].enumName].insert(records[i].id);
    std::map<std::string, std::set<int>> shared;
    for (const auto& [name, ids] : idsOf)
        if (ids.size() > 1) shared[name] = ids;
    EXPECT_EQ(shared,
              (std::map<std::string, std::set<int>>{{"eSayNumCuttingTool", {264, 272}},
                                                    {"eEndGamePage4Line1", {679, 680}},
                                                    {"eEventTheSealedBoxResultB", {930, 936}}}));
    // The ids of a pair have different English texts, so one entry in sm.xml, which overrides
    // both, replaces two texts that were not alike.
    EXPECT_STRNE(GetText(264), GetText(272));
    EXPECT_STRNE(GetText(679), GetText(680));
    EXPECT_STRNE(GetText(930), GetText(936));
}

TEST_F(TextTableTest, LookupsOutsideTheTable) {
    // Id 0 is the empty text, not an unknown id; the status line uses it to show nothing.
    EXPECT_STREQ(GetText(0), "");
    // Covers gaps inside the table, the first id past its end and negative ids down to the
    // smallest 32-bit value, none of which may be used as an index.
    for (int id : {129, 1363, -1, 1357, 100000, INT32_MIN})
        EXPECT_STREQ(GetText(id), "Unknown String Id!!!!") << id;
}

TEST_F(TextTableTest, KnownRowsReadAsTheGameShowsThem) {
    // Other tests rely on several of these rows, such as 158, 276, 333 and 526, so a changed text
    // here also changes their expected results.
    const std::vector<std::pair<int, const char*>> rows = {
        {1, "TIME STOPPED"},
        {94, "Do you need help?"},
        {158, "GAME PAUSED"},
        {159, "Tech Points Available: %i"},
        {226, "{name} is looking excitedly at everything."},
        {276, "Berries remaining: "},
        {333, "{name} sees {name2}."},
        {492, "He"},
        {493, "She"},
        {494, "he"},
        {495, "she"},
        {496, "him"},
        {497, "her"},
        {498, "his"},
        {499, "Next"},
        {500, "%d of %d"},
        {501, "Previous"},
        {526, "{He/She} feels woozy."},
        {1109, "Ondessa years"},
        {1114, "NEW PLAYER"},
        {1349, "Paused"},
        {1350, "Normal"},
        {1351, "Slow"},
        {1352, "Fast"}};
    for (const auto& [id, text] : rows)
        EXPECT_STREQ(GetText(id), text) << "id " << id;
    const std::string fog = GetText(823);
    // The ending is 32 characters long with the token still unexpanded.
    EXPECT_EQ(fog.substr(fog.size() - 32), "Your village gains {award} food.");
}

// A translator's key is the bare enumerator name.
TEST_F(TextTableTest, NamesCarryNoBlanks) {
    std::map<int, std::string> names;
    const TextRecord* records = GetTextRecords();
    // For a double id the later record's name replaces the earlier one, so the loop below sees one
    // name per id.
    for (int i = 0; i < kTextRecordCount; ++i)
        names[records[i].id] = records[i].enumName;
    EXPECT_EQ(names[213], "eSayApprentice");
    EXPECT_EQ(names[683], "eTTipInstruct1");
    for (const auto& [id, name] : names)
        EXPECT_EQ(name.find_first_of(" \t"), std::string::npos) << id;
    EXPECT_EQ(names[1], "eTIME_STOPPED");
}

TEST_F(TextTableTest, TextsAreFinishedAndHoldOnlyKnownTokens) {
    // Tokens are compared with their braces and exact case, so {He/She} and {he/she} are two
    // entries, and {His/Her} would fail.
    const std::set<std::string> tokens = {"{name}",   "{name2}",   "{award}",  "{He/She}",
                                          "{he/she}", "{his/her}", "{him/her}"};
    // The case is ignored and the last alternative is three literal question marks, so a single
    // question mark in a text passes.
    const std::regex placeholder("TODO|TBD|FIXME|XXX|lorem|placeholder|\\?\\?\\?",
                                 std::regex::icase);
    // Runs from an opening brace to the nearest closing one, so two tokens in one text are found
    // separately.
    const std::regex token("\\{[^}]*\\}");
    const TextRecord* records = GetTextRecords();
    std::set<std::string> conversionTexts;
    for (int i = 0; i < kTextRecordCount; ++i) {
        const TextRecord& r = records[i];
        const std::string text = r.english;
        SCOPED_TRACE(r.enumName);
        // Two story lines are blank spacers on their pages.
        if (r.id == 658 || r.id == 664)
            EXPECT_EQ(text, r.id == 658 ? " \n" : "\n");
        else
            EXPECT_NE(text.find_first_not_of(" \n"), std::string::npos) << "blank text";
        EXPECT_FALSE(std::regex_search(text, placeholder)) << text;
        for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it)
            EXPECT_TRUE(tokens.count(it->str())) << it->str();
        // With the complete tokens removed, a brace that is left over has no partner.
        const std::string rest = std::regex_replace(text, token, "");
        EXPECT_EQ(rest.find_first_of("{}"), std::string::npos) << "stray brace: " << text;
        // No number groups and no stray '%': every text is safe to print as a format.
        EXPECT_EQ(text.find("/2/"), std::string::npos);
        // A text compared with itself has the same conversions on both sides, so a false answer
        // can only mean that it holds one the check does not accept.
        EXPECT_TRUE(HasSameFormatConversions(r.english, r.english)) << text;
        if (text.find('%') != std::string::npos) conversionTexts.insert(r.enumName);
    }
    // Exactly these four names have a '%' in their text. A new text with one fails here until it
    // is added, which draws attention to the arguments its caller must pass.
    EXPECT_EQ(conversionTexts, (std::set<std::string>{"eTechPointsAvailable", "eSayNeedMoreHerbs",
                                                      "eString_XofY", "eSayPotionReady"}));
}

TEST(TextConversionsTest, AnOverrideKeepsTheEnglishConversions) {
    struct Case {
        const char* english;
        const char* other;
        bool same;
    };
    // What counts is what printf would read and how it would print it. "%i" and "%d" both take an
    // int and are equal, but "%02d" and "%2d" differ in padding and "%ld" reads a long. "%%" takes
    // no argument and may be added freely. "%*d" would take an additional int for the width, and
    // numbered arguments are refused even when they keep the order.
    const Case cases[] = {
        {"Tech Points Available: %i", "Points: %i", true},
        {"Tech Points Available: %i", "Points: %d", true}, // the same argument
        {"Tech Points Available: %i", "Points: %s", false},
        {"Tech Points Available: %i", "Points", false},
        {"Tech Points Available: %i", "%d %d", false},
        {"%d of %d", "%d de %d", true},
        {"%d of %d", "%d", false},
        {"%dm %02ds", "%dm %02ds left", true},
        {"%dm %02ds", "%dm %2ds", false},
        {"%dm %02ds", "%ldm %02ds", false},
        {"TIME STOPPED",
         "TEMPS ARR\xCA"
         "T\xC9",
         true},
        {"TIME STOPPED", "100%% sure", true},
        {"TIME STOPPED", "100% sure", false}, // "% s" is a conversion
        {"TIME STOPPED", "100%", false},      // a lone '%' at the end
        {"TIME STOPPED", "%n", false},
        {"TIME STOPPED", "%s", false},
        {"%d of %d", "%*d of %d", false},
        {"%d of %d", "%1$d of %2$d", false},
        {"%d of %d", "%d of %q", false},
    };
    // Both strings are printed on failure, as the rows carry no description of their own.
    for (const Case& c : cases)
        EXPECT_EQ(HasSameFormatConversions(c.english, c.other), c.same)
            << c.english << " / " << c.other;
}

} // namespace
