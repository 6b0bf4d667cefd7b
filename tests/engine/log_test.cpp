// The log's line format, byte for byte, and when the file is emptied.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "config_temp_dir.h"
#include "engine/mwk_log.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/within_time.h"

namespace {

constexpr long long kDec15 = 1797319422; // Tue Dec 15 07:23:42 2026 UTC
constexpr long long kDec1 = 1796083205;  // Tue Dec  1 00:00:05 2026 UTC

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        clock_.SetCalendarBase(kDec15);
        plat::SetClock(&clock_);
        plat::SetUserDirOverride(dir_ / "user");
        plat::SetExecutableDirOverride(dir_.Path());
        DestroyLog();
        ForgetLogOpenedThisRun();
    }
    void TearDown() override {
        DestroyLog();
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
        plat::SetClock(nullptr);
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string LogPath() { return dir_ / "user/mwkLog.txt"; }

    TempDir dir_;
    plat::ManualClock clock_;
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(LogTest, LinesCarryTheAsctimeStampAndEndInCrLf) {
    LogMessage(GetLog(), "mwkSoundFx Missing File ->%s", "a.wav");
    CloseLog(GetLog());
    EXPECT_EQ(ReadTextFile(LogPath()),
              "Tue Dec 15 07:23:42 2026: mwkSoundFx Missing File ->a.wav\r\n");
}

TEST_F(LogTest, SingleDigitDaysArePaddedWithASpace) {
    clock_.SetCalendarBase(kDec1);
    LogMessage(GetLog(), "%d", 7);
    CloseLog(GetLog());
    EXPECT_EQ(ReadTextFile(LogPath()), "Tue Dec  1 00:00:05 2026: 7\r\n");
}

TEST_F(LogTest, AMessageEndingInANewlineLeavesAnEmptyLine) {
    LogMessage(GetLog(), " Loading Graphic -> %s", "x.png");
    LogMessage(GetLog(), " - Success!\n");
    CloseLog(GetLog());
    EXPECT_EQ(ReadTextFile(LogPath()), "Tue Dec 15 07:23:42 2026:  Loading Graphic -> x.png\r\n"
                                       "Tue Dec 15 07:23:42 2026:  - Success!\r\n\r\n");
}

TEST_F(LogTest, WithoutTheStampOnlyTheMessageIsWritten) {
    GetLog()->timeStamp = false;
    LogMessage(GetLog(), "%s", std::string(2000, 'z').c_str()); // longer than any small buffer
    CloseLog(GetLog());
    EXPECT_EQ(ReadTextFile(LogPath()), std::string(2000, 'z') + "\r\n");
}

TEST_F(LogTest, ARunWithoutMessagesLeavesThePreviousLog) {
    WriteTextFile(LogPath(), "previous run\r\n");
    GetLog();
    DestroyLog();
    EXPECT_EQ(ReadTextFile(LogPath()), "previous run\r\n");
}

TEST_F(LogTest, OnlyTheFirstOpenOfARunEmptiesTheFile) {
    WriteTextFile(LogPath(), "previous run\r\n");
    GetLog()->timeStamp = false;
    LogMessage(GetLog(), "one");
    CloseLog(GetLog());
    EXPECT_EQ(ReadTextFile(LogPath()), "one\r\n");
    LogMessage(GetLog(), "two"); // reopened after CloseLog: appends
    DestroyLog();
    GetLog()->timeStamp = false;
    LogMessage(GetLog(), "three"); // a fresh log object of the same run
    DestroyLog();
    EXPECT_EQ(ReadTextFile(LogPath()), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(LogTest, AnUnopenableLogIsSilentAndRetriedLater) {
    WriteTextFile(dir_ / "blocker", "x");
    GetLog()->fileName = dir_ / "blocker/mwkLog.txt";
    LogMessage(GetLog(), "lost");
    EXPECT_EQ(GetLog()->file, nullptr);
    WriteTextFile(LogPath(), "previous run\r\n");
    GetLog()->fileName.clear();
    GetLog()->timeStamp = false;
    LogMessage(GetLog(), "kept"); // the first open that worked still empties the old log
    CloseLog(GetLog());
    EXPECT_EQ(ReadTextFile(LogPath()), "kept\r\n");
}

// A FIFO in the log's place never holds the program up: its messages are dropped at once.
TEST_F(LogTest, AFifoInTheLogsPlaceDropsTheMessagesAtOnce) {
    using namespace std::chrono_literals;
    std::filesystem::create_directories(dir_ / "user");
    ASSERT_EQ(mkfifo(LogPath().c_str(), 0600), 0);
    EXPECT_EQ(testsupport::AnswerWithin(5s,
                                        [] {
                                            LogMessage(GetLog(), "lost");
                                            return GetLog()->file == nullptr;
                                        }),
              1);
}

// A reader following the log (tail -f) sees each line whole as soon as it is written.
TEST_F(LogTest, EachMessageReachesTheFileAtOnce) {
    GetLog()->timeStamp = false;
    LogMessage(GetLog(), "one");
    EXPECT_EQ(ReadTextFile(LogPath()), "one\r\n");
    LogMessage(GetLog(), "%s", std::string(3000, 'w').c_str());
    EXPECT_EQ(ReadTextFile(LogPath()), "one\r\n" + std::string(3000, 'w') + "\r\n");
}

// A link in the log's place is never written through: the file it names is left alone and
// the log is a file of its own, on the first open of a run and on later ones.
TEST_F(LogTest, ALinkInTheLogsPlaceIsReplacedNotFollowed) {
    for (const bool firstOpen : {true, false}) {
        SCOPED_TRACE(firstOpen ? "first open" : "reopened");
        WriteTextFile(dir_ / "precious.txt", "keep me");
        std::filesystem::create_directories(dir_ / "user");
        std::filesystem::remove(LogPath());
        std::filesystem::create_symlink(dir_ / "precious.txt", LogPath());
        GetLog()->timeStamp = false;
        LogMessage(GetLog(), "line");
        CloseLog(GetLog());
        EXPECT_EQ(ReadTextFile(dir_ / "precious.txt"), "keep me");
        EXPECT_FALSE(std::filesystem::is_symlink(LogPath()));
        EXPECT_EQ(ReadTextFile(LogPath()), "line\r\n");
    }
}

// A user folder that cannot take files sends the log beside the executable, and says so once:
// on stderr and as the first line there.
TEST_F(LogTest, AnUnusableUserFolderIsSaidOnStderrAndInTheFallbacksLog) {
    struct Case {
        const char* name;
        std::string folder;
        bool readOnly;
    };
    const Case cases[] = {
        {"a file where the folder should be", dir_ / "blocker/user", false},
        {"a read-only folder", dir_ / "locked", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly && geteuid() == 0) continue; // root writes anyway
        DestroyLog();
        ForgetLogOpenedThisRun();
        std::filesystem::remove(dir_ / "mwkLog.txt");
        WriteTextFile(dir_ / "blocker", "x");
        std::filesystem::create_directories(dir_ / "locked");
        std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
        plat::SetUserDirOverride(c.folder);
        GetLog()->timeStamp = false;
        testing::internal::CaptureStderr();
        LogMessage(GetLog(), "first");
        LogMessage(GetLog(), "second");
        CloseLog(GetLog());
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string note = "The folder " + c.folder + "/ cannot be used";
        EXPECT_EQ(err.find(note), 0u) << err;
        EXPECT_EQ(err.find(note, 1), std::string::npos) << "said once: " << err;
        EXPECT_NE(err.find("go to " + dir_.Path() + "/ instead"), std::string::npos) << err;
        const std::string log = ReadTextFile(dir_ / "mwkLog.txt");
        EXPECT_EQ(log.find(note), 0u) << log;
        EXPECT_NE(log.find("\r\nfirst\r\nsecond\r\n"), std::string::npos) << log;
    }
}

} // namespace
