/*
 * Checks how the user folder and the program folder are derived from the environment, the running
 * binary and the overrides, using real directories where folders are made. The fixture saves HOME
 * and XDG_DATA_HOME when it is built and puts them back when it is destroyed, and TearDown drops
 * both overrides, so a test may change this process-wide state freely.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

// Puts one environment variable back at the end of its scope. An empty optional means it was
// unset, which is kept apart from a variable set to an empty string.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedEnv() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // The pointer is kept, not a copy, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> value_;
};

class PathsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // An override outlasts the test that set it and would change the folders the next test
        // gets.
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
    }
    SavedEnv home_{"HOME"};
    SavedEnv xdg_{"XDG_DATA_HOME"};
};

TEST_F(PathsTest, UserDirFollowsXdgDataHomeOnlyWhenAbsolute) {
    setenv("HOME", "/home/tester", 1);
    // With the stem platform_tests, the first row expects "/srv/data/MWK/platform_tests/".
    const std::string tail = "MWK/" + plat::ExecutableStem() + "/";
    struct Case {
        const char* xdg; // null: unset
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/" + tail},
        {"/srv/data/", "/srv/data/" + tail},
        {"", "/home/tester/.local/share/" + tail},
        {"relative/data", "/home/tester/.local/share/" + tail},
        {nullptr, "/home/tester/.local/share/" + tail},
    };
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(plat::UserDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(PathsTest, ExecutableNameAndFolderComeFromTheRunningProgram) {
    // This program is platform_tests: no dot to cut at.
    EXPECT_EQ(plat::ExecutableStem(), "platform_tests");
    const std::string dir = plat::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(access((dir + "platform_tests").c_str(), X_OK), 0);
    plat::SetExecutableDirOverride("/opt/game");
    EXPECT_EQ(plat::ExecutableDir(), "/opt/game/");
}

TEST_F(PathsTest, EnsureUserDirMakesThePrivateFolderChain) {
    TempDir dir;
    // The test does not create "share", so EnsureUserDir has to make it and the folders below it.
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    ASSERT_TRUE(plat::EnsureUserDir());
    struct stat st {};
    ASSERT_EQ(stat(plat::UserDir().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(plat::EnsureUserDir()); // already there

    plat::SetUserDirOverride(dir / "override");
    EXPECT_EQ(plat::UserDir(), dir / "override/");
    // A file in the way is a failure, not a folder.
    ASSERT_TRUE(plat::MakeDirs(dir / "a"));
    FILE* f = fopen((dir / "a/file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_FALSE(plat::MakeDirs(dir / "a/file/sub"));
}

} // namespace
