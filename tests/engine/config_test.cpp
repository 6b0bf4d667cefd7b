// Settings file, data-folder probe, path building and the random generator.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "config_temp_dir.h"
#include "engine/mwk_config.h"
#include "engine/mwk_random.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/load_cost.h"
#include "support/test_config.h"
#include "support/within_time.h"

namespace {

class TestConfig : public testsupport::TestConfig {
public:
    TestConfig() {
        title = "Test";
        savePrefix = "Test - Save";
        colorDepth = 32;
    }
};

class ConfigTest : public ::testing::Test {
protected:
    // Every path is redirected into the scratch folder. Only game/bin is created; the user folder
    // stays absent so that a test can see it being made on demand.
    void SetUp() override {
        plat::SetClock(&clock_);
        plat::SetExecutableDirOverride(dir_ / "game/bin");
        plat::SetUserDirOverride(dir_ / "user");
        std::filesystem::create_directories(dir_ / "game/bin");
    }
    // The clock is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture goes away.
    void TearDown() override {
        plat::SetExecutableDirOverride("");
        plat::SetUserDirOverride("");
        plat::SetClock(nullptr);
    }
    void WriteIni(const std::string& text) { WriteTextFile(dir_ / "game/bin/mwk.ini", text); }

    TempDir dir_;
    plat::ManualClock clock_;
};

// The inner scope ends the object's life, which shows that the destructor withdraws the
// registration made by the constructor.
TEST_F(ConfigTest, RegistersItselfAsTheConfiguration) {
    EXPECT_EQ(GetConfig(), nullptr);
    {
        TestConfig config;
        EXPECT_EQ(GetConfig(), &config);
        EXPECT_EQ(config.GetFrameRate(), 30);
    }
    EXPECT_EQ(GetConfig(), nullptr);
}

TEST_F(ConfigTest, IntegersFromTheMwkSection) {
    // Section and key names match in any case. FullScreen=7 stands under [other] before the wanted
    // section, so a reader that ignored sections would answer 7 instead of 1. The hexadecimal 0x1F
    // reads as 31, and 12abc stops at the first letter.
    WriteIni("; comment\r\n[other]\r\nFullScreen=7\r\n[MWK]\r\n  fullscreen = 1 \r\n"
             "UseVsync=0x1F\r\nForceWindowed=-3\r\nForceStaticSplash=12abc\r\nEmpty=\r\n"
             "Word=yes\r\n");
    EXPECT_EQ(ReadIniInt("FullScreen", 5, "mwk.ini"), 1);
    EXPECT_EQ(ReadIniInt("UseVsync", 5, "mwk.ini"), 31);
    EXPECT_EQ(ReadIniInt("ForceWindowed", 5, "mwk.ini"), -3);
    EXPECT_EQ(ReadIniInt("ForceStaticSplash", 5, "mwk.ini"), 12);
    EXPECT_EQ(ReadIniInt("Empty", 5, "mwk.ini"), 5);
    EXPECT_EQ(ReadIniInt("Word", 5, "mwk.ini"), 0); // present but not a number
    EXPECT_EQ(ReadIniInt("Missing", 5, "mwk.ini"), 5);
    EXPECT_EQ(ReadIniInt("FullScreen", 5, "absent.ini"), 5);
}

TEST_F(ConfigTest, StringsWithDefaultsAndCuts) {
    WriteIni("[mwk]\nDistributor = \"Big Island Games\"\nPlain=abc\n");
    char out[64];
    ReadIniString(out, sizeof(out), "Distributor", "MWK", "mwk.ini");
    EXPECT_STREQ(out, "Big Island Games");
    // The size counts the terminator: 4 bytes hold three characters, so the value is cut to "Big".
    ReadIniString(out, 4, "Distributor", "MWK", "mwk.ini");
    EXPECT_STREQ(out, "Big");
    // The fourth argument is the default text, not the section to search. It is cut to the buffer
    // in the same way, as the 3-byte call below shows.
    ReadIniString(out, sizeof(out), "Missing", "MWK", "mwk.ini");
    EXPECT_STREQ(out, "MWK");
    ReadIniString(out, 3, "Missing", "MWK", "none.ini");
    EXPECT_STREQ(out, "MW");
}

// Something other than a file in the settings' place gives the defaults at once.
TEST_F(ConfigTest, AFifoOrAFolderForTheSettingsGivesTheDefaultsAtOnce) {
    using namespace std::chrono_literals;
    const std::string ini = dir_ / "game/bin/mwk.ini";
    // Opening a fifo for reading normally blocks until a writer appears, and there is none here.
    // The time limit turns such a hang into a failed test.
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    EXPECT_EQ(testsupport::AnswerWithin(5s, [] { return ReadIniInt("FullScreen", 7, "mwk.ini"); }),
              7);
    // The fifo has to go before a folder can take its name.
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini);
    EXPECT_EQ(ReadIniInt("FullScreen", 7, "mwk.ini"), 7);
}

TEST_F(ConfigTest, ASettingsFileOfAGigabyteIsReadOnlyAsFarAsTheLimit) {
    WriteIni("[mwk]\nFullScreen=3\n");
    ASSERT_TRUE(testsupport::GrowSparse(dir_ / "game/bin/mwk.ini"));
    EXPECT_TRUE(testsupport::Cheap(
        testsupport::CostInChild([] { return ReadIniInt("FullScreen", 7, "mwk.ini"); }), 3));
}

TEST_F(ConfigTest, SettingsPathLongerThan254GivesDefaults) {
    std::string folder = plat::ExecutableDir();
    // The folder text already ends in its separator, so the name alone fills the path up to 254
    // characters: a folder of 60 gets a name of 194. The folder must be no longer than 254, or the
    // unsigned subtraction wraps.
    std::string name(254 - folder.size(), 'n');
    WriteTextFile(folder + name, "[mwk]\nUseVsync=1\n");
    EXPECT_EQ(ReadIniInt("UseVsync", 0, name.c_str()), 1); // exactly 254 is read

    std::string longer = name + "x";
    // The file really exists with other values, so getting the defaults proves the length rule and
    // not a missing file.
    WriteTextFile(folder + longer, "[mwk]\nUseVsync=1\nDistributor=Other\n");
    EXPECT_EQ(ReadIniInt("UseVsync", 0, longer.c_str()), 0);
    char out[8];
    ReadIniString(out, sizeof(out), "Distributor", "MWK-DEFAULT", longer.c_str());
    EXPECT_STREQ(out, "MWK-DEF");
}

TEST_F(ConfigTest, FirstPictureFoundBesideTheExecutableKeepsTheFolders) {
    // The picture exists at both levels, so this checks that the folder beside the executable
    // wins.
    WriteTextFile(dir_ / "game/bin/images/font.png", "x");
    WriteTextFile(dir_ / "game/images/font.png", "x");
    TestConfig config;
    EXPECT_EQ(std::string(config.GetImagePath("font.png")), dir_ / "game/bin/images/font.png");
    EXPECT_TRUE(config.IsProbed());
    EXPECT_FALSE(config.UsesParentFolder());
    EXPECT_EQ(std::string(config.GetSoundPath("a.ogg")), dir_ / "game/bin/sounds/a.ogg");
}

TEST_F(ConfigTest, FirstPictureOnlyOneLevelUpMovesEveryFolderUp) {
    WriteTextFile(dir_ / "game/images/font.png", "x");
    // An images folder alone does not settle the matter: the probe looks for the requested file
    // inside it.
    std::filesystem::create_directories(dir_ / "game/bin/images"); // lacks the file
    TestConfig config;
    // The path keeps its literal "..", so it is compared as text and must not be normalised.
    EXPECT_EQ(std::string(config.GetImagePath("font.png")), dir_ / "game/bin/../images/font.png");
    EXPECT_TRUE(config.UsesParentFolder());
    EXPECT_EQ(std::string(config.GetSoundPath("x.wav")), dir_ / "game/bin/../sounds/x.wav");
    EXPECT_EQ(std::string(config.GetAssetPath("cmap.dat")), dir_ / "game/bin/../assets/cmap.dat");
}

TEST_F(ConfigTest, MissingFirstPictureLeavesTheFoldersBesideTheExecutable) {
    TestConfig config;
    // A sound request settles the probe as well, even though the file is found at neither level.
    config.GetSoundPath("missing.wav");
    EXPECT_TRUE(config.IsProbed());
    EXPECT_FALSE(config.UsesParentFolder());
    // Probed once: a later file found only one level up changes nothing.
    WriteTextFile(dir_ / "game/images/late.png", "x");
    EXPECT_EQ(std::string(config.GetImagePath("late.png")), dir_ / "game/bin/images/late.png");
}

TEST_F(ConfigTest, AssetRequestsProbeWithoutSettlingIt) {
    WriteTextFile(dir_ / "game/assets/sm.xml", "x");
    WriteTextFile(dir_ / "game/bin/images/font.png", "x");
    TestConfig config;
    // The file lies only one level up, so the parent flag is set, but the probe stays open and the
    // next request may change the answer.
    config.GetAssetPath("sm.xml");
    EXPECT_TRUE(config.UsesParentFolder());
    EXPECT_FALSE(config.IsProbed());
    config.GetAssetPath("nowhere.xml"); // found nowhere: the flag clears, still unsettled
    EXPECT_FALSE(config.UsesParentFolder());
    EXPECT_FALSE(config.IsProbed());
    // The picture decides: found beside the executable.
    EXPECT_EQ(std::string(config.GetImagePath("font.png")), dir_ / "game/bin/images/font.png");
    EXPECT_TRUE(config.IsProbed());
}

TEST_F(ConfigTest, SavePathsLiveInTheUserFolder) {
    TestConfig config;
    // The number follows the prefix directly, without padding, and asking for the path creates the
    // user folder.
    EXPECT_EQ(std::string(config.GetSavePath(23)), dir_ / "user/Test - Save23.mwk");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "user"));
    // Passing true selects the executable's folder even while the user folder is usable.
    EXPECT_EQ(std::string(GetUserFilePath("mwkLog.txt", true)), dir_ / "game/bin/mwkLog.txt");
}

TEST_F(ConfigTest, WithoutAUserFolderFilesGoBesideTheExecutable) {
    // A plain file cannot contain a folder, so blocker/user can never be created and the request
    // falls back.
    WriteTextFile(dir_ / "blocker", "a file where the folder should be");
    plat::SetUserDirOverride(dir_ / "blocker/user");
    EXPECT_EQ(std::string(GetUserFilePath("mwkLog.txt", false)), dir_ / "game/bin/mwkLog.txt");
}

TEST_F(ConfigTest, PathsThatDoNotFitTheBufferAreRefused) {
    std::string folder = plat::ExecutableDir();
    // One byte is kept for the terminator, so this name fills the buffer exactly. One character
    // more gives an empty string, not a shortened path that could name another file.
    std::string fits(kPathBufferSize - 1 - folder.size(), 'a');
    EXPECT_EQ(std::string(GetUserFilePath(fits.c_str(), true)), folder + fits);
    std::string tooLong = fits + "a";
    EXPECT_STREQ(GetUserFilePath(tooLong.c_str(), true), "");
    TestConfig config;
    EXPECT_STREQ(config.GetImagePath(tooLong.c_str()), "");
}

TEST_F(ConfigTest, ConstructionSeedsTheGeneratorWithTheCalendarTime) {
    // The time must be set before the object is built, because the constructor takes the seed from
    // it.
    clock_.SetCalendarBase(12345);
    TestConfig config;
    EXPECT_EQ(RandomDraw(), 21468);
    EXPECT_EQ(RandomDraw(), 9988);
}

TEST(RandomTest, FifteenBitSequenceFromASeed) {
    SeedRandom(1);
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627};
    for (int value : expected)
        EXPECT_EQ(RandomDraw(), value);
}

TEST(RandomTest, SmallRangesStillDraw) {
    SeedRandom(1);
    // Ranges of 0, 1 and below 0 answer 0 but still use up a draw each. Random(100) therefore gets
    // the fourth value of the sequence for seed 1, 17515, and answers 15; skipping those draws
    // would shift all later results.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(1), 0);
    EXPECT_EQ(Random(-5), 0);
    EXPECT_EQ(Random(100), 17515 % 100); // the fourth draw
    EXPECT_EQ(Random(32767), 31051);
}

TEST(RandomTest, RangesAboveThe15BitsAreScaled) {
    SeedRandom(1);
    // A 15-bit draw cannot reach 39999 by remainder, so it is stretched: 39999 * 16838 / 32767 is
    // about 20554.3, cut to 20554.
    EXPECT_EQ(Random(40000), static_cast<int>(39999 * (16838 / 32767.0)));
    // Both start outside the range, so the first draw replaces them. Under this scaling 0 comes
    // only from a draw of 0 and 39999 only from 32767, so both extremes must turn up in the loop.
    int lowest = 40000, highest = -1;
    for (int i = 0; i < 200000; ++i) {
        int r = Random(40000);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 39999);
}

TEST(RandomTest, DrawsCoverTheWhole15BitRange) {
    SeedRandom(7);
    int highest = 0, lowest = 32767;
    // About three draws fall on each of the 32768 values. The fixed seed keeps the outcome
    // repeatable, so reaching both ends does not depend on luck.
    for (int i = 0; i < 100000; ++i) {
        int r = RandomDraw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        highest = std::max(highest, r);
        lowest = std::min(lowest, r);
    }
    EXPECT_EQ(highest, 32767);
    EXPECT_EQ(lowest, 0);
}

} // namespace
