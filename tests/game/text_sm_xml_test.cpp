// sm.xml overrides: how the file is searched, what is logged, and what stays English.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/mwk_log.h"
#include "game/text_manager.h"
#include "state_fixture.h"
#include "support/load_cost.h"
#include "support/within_time.h"

namespace {

// Writes sm.xml files into a test folder, has a new text manager read them, and compares the
// resulting texts and log messages with the built-in English. Load writes the file and calls
// Reload, which drops the old manager and log, creates the manager anew and returns the logged
// messages without their time stamps. Entry and AllBut build the contents; AllBut supplies valid
// entries for the remaining texts so that only the entries under test can cause messages. This
// lookup gives the English of the first record with an id, or null for an id without a record.
const char* EnglishOf(TextId id) {
    const TextRecord* records = GetTextRecords();
    for (int i = 0; i < kTextRecordCount; ++i)
        if (records[i].id == id) return records[i].english;
    return nullptr;
}

// The text goes in unescaped, so a test can place raw line breaks, conversions or broken markup in
// it. The final newline lies outside the element.
std::string Entry(const std::string& name, const std::string& text) {
    return "<Text id=\"" + name + "\">" + text + "</Text>\n";
}

class SmXmlTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        FreeTextManager();
        DestroyLog();
    }
    void TearDown() override {
        FreeTextManager();
        DestroyLog();
        StateTest::TearDown();
    }

    // Writes the file, reads it as the game does at start and answers the log's messages.
    std::vector<std::string> Load(const std::string& contents) {
        std::filesystem::create_directories(dir_ + "/bin/assets");
        // Binary mode keeps "\r\n" and NUL bytes exactly as given. The temporary stream closes at
        // the end of this statement, so the file is complete before Reload reads it.
        std::ofstream(dir_ + "/bin/assets/sm.xml", std::ios::binary) << contents;
        return Reload();
    }
    std::vector<std::string> Reload() {
        CreateGameState();
        // The manager reads sm.xml when it is created, so the old one has to go before
        // GetTextManager below can pick up the new file. The old log goes too, as the returned
        // messages must belong to this load alone.
        FreeTextManager();
        DestroyLog();
        ForgetLogOpenedThisRun();
        GetTextManager();
        // Closed before the file is read back, so that buffered messages have reached the disk.
        CloseLog(GetLog());
        // If nothing was logged and the file is missing, the stream stays empty and so does the
        // returned list.
        std::ifstream in(UserFolder() + "mwkLog.txt", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::vector<std::string> messages;
        const std::string text = all.str();
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find("\r\n", at);
            // A last line without "\r\n" runs to the end of the text.
            if (end == std::string::npos) end = text.size();
            // "Www Mmm dd hh:mm:ss yyyy: " comes first.
            messages.push_back(text.substr(at + 26, end - at - 26));
            // Skips the two characters of "\r\n". After an unterminated last line this lands
            // beyond the size, which ends the loop.
            at = end + 2;
        }
        return messages;
    }
    // Entries for every text but the given ones, so nothing else is logged.
    static std::string AllBut(std::initializer_list<TextId> left) {
        std::string out;
        const TextRecord* records = GetTextRecords();
        for (int i = 0; i < kTextRecordCount; ++i) {
            bool skip = false;
            for (TextId id : left)
                skip = skip || records[i].id == id;
            // A name shared by two ids is written once, with the English of its first record. To
            // leave such a name out, a test must therefore list both ids. The quotes in the search
            // keep eSayHe from being found inside eSayHeSmall.
            if (!skip &&
                out.find(std::string("\"") + records[i].enumName + "\"") == std::string::npos)
                out += Entry(records[i].enumName, records[i].english);
        }
        return out;
    }
};

TEST_F(SmXmlTest, NoFileKeepsEveryTextEnglishAndLogsNothing) {
    // A missing file is normal and silent, unlike an empty one, which is logged.
    EXPECT_TRUE(Reload().empty());
    for (TextId id : {1, 159, 500, 1033, 1362})
        EXPECT_STREQ(GetText(id), EnglishOf(id));
}

TEST_F(SmXmlTest, AFifoForTheFileKeepsEveryTextEnglishAtOnce) {
    using namespace std::chrono_literals;
    std::filesystem::create_directories(dir_ + "/bin/assets");
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang here. The test calls Reload directly because Load would itself open the path for
    // writing.
    ASSERT_EQ(mkfifo((dir_ + "/bin/assets/sm.xml").c_str(), 0600), 0);
    EXPECT_EQ(testsupport::AnswerWithin(5s,
                                        [this] {
                                            const bool quiet = Reload().empty();
                                            return quiet && !std::strcmp(GetText(1), EnglishOf(1));
                                        }),
              1);
}

TEST_F(SmXmlTest, AFileOfAGigabyteIsNotReadAndTheTextsStayEnglish) {
    // Leaves a valid override at the start of the file. If the enlarged file were read after all,
    // text 1 would become "TEMPS" and the comparison below would fail.
    Load(Entry("eTIME_STOPPED", "TEMPS"));
    ASSERT_TRUE(testsupport::GrowSparse(dir_ + "/bin/assets/sm.xml"));
    // Runs the load in a child process and measures it, so that a costly read shows up as cost and
    // not only as a wrong text.
    const testsupport::LoadCost cost = testsupport::CostInChild([this] {
        const auto log = Reload();
        return log == std::vector<std::string>{"String Table (sm.xml) holds more than 8388608 "
                                               "bytes: not read"} &&
               !std::strcmp(GetText(1), EnglishOf(1));
    });
    EXPECT_TRUE(testsupport::Cheap(cost, 1));
}

// A partial or damaged file logs its first problems and a count of the rest.
TEST_F(SmXmlTest, ASingleEntryOverridesItsTextAndLogsTheFirstOthersAndACount) {
    // The file holds a backslash and an n here, two characters, which the loader turns into one
    // line break.
    const auto log = Load("<Strings>\n" + Entry("eTIME_STOPPED", "TEMPS\\nARRETE") + "</Strings>");
    EXPECT_STREQ(GetText(1), "TEMPS\nARRETE");
    // Ten listed problems and one closing line with the count.
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log.front(),
              "String Table (sm.xml) malformed near id=\"eString_PlayingJokeOnAdults\"");
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(log[i].rfind("String Table (sm.xml) malformed near id=\"", 0), 0u) << log[i];
    // Problems are counted per id, not per record: 1330 ids less the overridden id 1 leave 1329,
    // of which ten are listed and 1319 are not.
    EXPECT_EQ(log.back(), "String Table (sm.xml): 1319 more problems not listed");
    for (TextId id = 2; id <= kMaxTextId; ++id)
        if (const char* english = EnglishOf(id)) {
            EXPECT_STREQ(GetText(id), english) << id;
        }

    // Problems of every kind share the bound.
    std::string broken;
    // No entry here has a closing tag, so the problem is a different one from the absent entries
    // above, but the limit of ten plus a count still applies.
    for (int i = 0; i < kTextRecordCount; ++i)
        broken += "<Text id=\"" + std::string(GetTextRecords()[i].enumName) + "\">%n";
    EXPECT_EQ(Load(broken).size(), 11u);
}

TEST_F(SmXmlTest, AnEmptyFileSaysOnceThatItHoldsNoTexts) {
    for (const char* contents : {"", "\r\n", "  \t\r\n\n  "}) {
        SCOPED_TRACE(testing::PrintToString(contents));
        // One message stands for the whole file; without this case every id would be reported as a
        // problem.
        EXPECT_EQ(Load(contents),
                  (std::vector<std::string>{"String Table (sm.xml) holds no texts"}));
        EXPECT_STREQ(GetText(94), "Do you need help?");
    }
}

TEST_F(SmXmlTest, LineBreaksOfTheFileVanish) {
    // Entries are found both inside and after the <Strings> element, so the loader searches for
    // keys and does not depend on the surrounding structure. Raw breaks inside a text are dropped,
    // while the written escape at the end of "Precedent" survives as a real break.
    const auto log =
        Load("<Strings>\r\n" + Entry("eSayNext", "Sui\r\nvant") + "\r\n" +
             Entry("eSayPrev", "Pre\ncedent\\n") + "\r\n</Strings>\r\n" + AllBut({499, 501}));
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(GetText(499), "Suivant");
    EXPECT_STREQ(GetText(501), "Precedent\n");
}

TEST_F(SmXmlTest, TheFirstOfTwoEntriesWithTheSameKeyWins) {
    const auto log =
        Load(Entry("eSayPrev", "Precedent") + Entry("eSayPrev", "Arriere") + AllBut({501}));
    EXPECT_STREQ(GetText(501), "Precedent");
    // The second entry is ignored without a message.
    EXPECT_TRUE(log.empty());
}

TEST_F(SmXmlTest, ASharedNameOverridesBothOfItsTexts) {
    const auto log = Load(Entry("eEndGamePage4Line1", "...par vos villageois.") +
                          Entry("eSayNumCuttingTool", "Outils: ") + AllBut({679, 680, 264, 272}));
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(GetText(679), "...par vos villageois.");
    EXPECT_STREQ(GetText(680), "...par vos villageois.");
    EXPECT_STREQ(GetText(264), "Outils: ");
    EXPECT_STREQ(GetText(272), "Outils: ");
    // Ids 930 and 936 also share a name, for which AllBut wrote a single entry with the English of
    // 930, so only 930 is sure to read as its own English.
    EXPECT_STREQ(GetText(930), EnglishOf(930));
}

TEST_F(SmXmlTest, OnlyTheFirstRecordOfADoubleIdIsOverridden) {
    Load(Entry("eTechResearchedNoPrice", "Fini") + AllBut({1033}));
    EXPECT_STREQ(GetText(1033), "Fini");
    const TextRecord* records = GetTextRecords();
    std::vector<std::string> seen;
    // Looks at the records directly, because GetText answers from the first record of an id and
    // would not show whether the second was changed too.
    for (int i = 0; i < kTextRecordCount; ++i)
        if (records[i].id == 1033) seen.push_back(records[i].override ? records[i].override : "-");
    EXPECT_EQ(seen, (std::vector<std::string>{"Fini", "-"}));
}

TEST_F(SmXmlTest, TheKeyEndsWithItsQuote) {
    // eSayHeSmall's entry must not be taken for eSayHe's.
    const auto log = Load(Entry("eSayHeSmall", "il") + AllBut({492, 494}));
    EXPECT_STREQ(GetText(494), "il");
    EXPECT_STREQ(GetText(492), "He");
    // The key is searched with its closing quote, so eSayHe counts as absent although a longer
    // name starts with it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"String Table (sm.xml) malformed near id=\"eSayHe\""}));
}

TEST_F(SmXmlTest, BrokenEntriesLeaveTheEnglishText) {
    // 1 carries a second attribute, 501 has no closing tag, 499 no '>' (which is not logged).
    auto log = Load(AllBut({1, 499, 501}) + "<Text id=\"eTIME_STOPPED\" lang=\"fr\">ARRET</Text>" +
                    "<Text id=\"eSayPrev\">Precedent" + "<Text id=\"eSayNext\"");
    // An additional attribute does no harm, as the text starts after the '>'. The valid entries
    // come first in this file on purpose: a later </Text> would close the entry of 501.
    EXPECT_STREQ(GetText(1), "ARRET");
    EXPECT_STREQ(GetText(499), "Next");
    EXPECT_STREQ(GetText(501), "Previous");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "String Table (sm.xml) malformed looking for </Text> after eSayPrev"}));

    // A NUL byte ends the file's text.
    log = Load(AllBut({94}) + std::string("\0", 1) + Entry("eString_AskNeedHelp", "Aide ?"));
    // The entry is well formed but lies behind the NUL, so it is reported like one that is absent.
    EXPECT_STREQ(GetText(94), "Do you need help?");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "String Table (sm.xml) malformed near id=\"eString_AskNeedHelp\""}));
}

// Some texts are printf formats: a translation that would change their arguments is refused.
TEST_F(SmXmlTest, AnOverrideWithOtherConversionsIsRefused) {
    const auto log =
        Load(Entry("eTechPointsAvailable", "Points de technologie : %s") +
             Entry("eString_XofY", "%d sur %d") + Entry("eSayPotionReady", "Encore %dm %02ds") +
             Entry("eTIME_STOPPED", "%n%n%n") + AllBut({159, 500, 566, 1}));
    // "%s" in place of "%i" would make printf read an int as a pointer, so the English stays. The
    // two texts below keep their conversions in kind and order and are accepted.
    EXPECT_STREQ(GetText(159), "Tech Points Available: %i");
    EXPECT_STREQ(GetText(500), "%d sur %d");
    EXPECT_STREQ(GetText(566), "Encore %dm %02ds");
    EXPECT_STREQ(GetText(1), "TIME STOPPED");
    // Messages come in order of id, 1 before 159, although the file has these two entries the
    // other way round.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "String Table (sm.xml) conversions differ from the English of eTIME_STOPPED",
                       "String Table (sm.xml) conversions differ from the English of "
                       "eTechPointsAvailable"}));
}

// The two names that the id list prints with stray tabs are keyed without them.
TEST_F(SmXmlTest, NamesAreKeyedWithoutStrayBlanks) {
    const auto log = Load(Entry("eSayApprentice", "Apprenti ") +
                          Entry("eTTipInstruct1", "Regardons autour !") + AllBut({213, 683}));
    EXPECT_STREQ(GetText(213), "Apprenti ");
    EXPECT_STREQ(GetText(683), "Regardons autour !");
    EXPECT_TRUE(log.empty());
}

// Damaged files of keys, tags, conversions and stray bytes: every text stays readable and
// keeps the English conversions.
TEST_F(SmXmlTest, DamagedFilesNeverBreakATextsFormat) {
    // The last two keys lack the '>', and the last also lacks the opening of the tag, so both
    // depend on what follows them.
    const std::vector<std::string> keys = {
        "<Text id=\"eSayNext\">",       "<Text id=\"eTechPointsAvailable\">",
        "<Text id=\"eString_XofY\">",   "<Text id=\"eEndGamePage4Line1\">",
        "<Text id=\"eSayPotionReady\"", "id=\"eTIME_STOPPED\""};
    const std::vector<std::string> junk = {">", "\\", "n",    "\r\n", "%d",     "%i", "%s",
                                           "%", "%%", "%02d", "\xFF", "words ", "\"", "</Text"};
    uint32_t seed = 12345;
    // A fixed seed gives the same files on every run, so a failure can be repeated. The unsigned
    // product wraps at 32 bits and the upper 16 bits are used; n must not be zero. The first step
    // yields 54236, and 54236 % 8 is 4, so the first file gets five entries.
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int overridden = 0;
    for (int round = 0; round < 12; ++round) {
        std::string file;
        for (int entry = 0, entries = 1 + next(8); entry < entries; ++entry) {
            file += keys[next(keys.size())];
            for (int i = 0, count = next(4); i < count; ++i)
                file += junk[next(junk.size())];
            // About one entry in four stays open, so its text can run on into the next entry. The
            // rarer NUL below cuts off the rest of the file.
            if (next(4) != 0) file += "</Text>";
            if (next(40) == 0) file += std::string("\0", 1);
        }
        Load(file);
        // Starts at 0 and includes the ids without a record: those must still answer a string, but
        // have no English to compare with.
        for (TextId id = 0; id <= kMaxTextId; ++id) {
            const char* text = GetText(id);
            ASSERT_NE(text, nullptr);
            if (const char* english = EnglishOf(id)) {
                EXPECT_TRUE(HasSameFormatConversions(english, text)) << id << ": " << text;
            }
        }
        const TextRecord* records = GetTextRecords();
        for (int i = 0; i < kTextRecordCount; ++i)
            overridden += records[i].override != nullptr;
    }
    // Guards the test itself: if the loader refused every file, the texts would stay English and
    // the checks above would prove nothing.
    EXPECT_GT(overridden, 5) << "the files should override a few texts";
}

TEST_F(SmXmlTest, FreeingTheManagerDropsTheOverrides) {
    Load(Entry("eSayNext", "Suivant"));
    EXPECT_STREQ(GetText(499), "Suivant");
    // With the file gone, a text that still read "Suivant" could only come from the freed manager.
    std::filesystem::remove(dir_ + "/bin/assets/sm.xml");
    Reload();
    EXPECT_STREQ(GetText(499), "Next");
}

} // namespace
