#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

// Whether a child process can take the lock; the parent keeps whatever it holds.
plat::LockResult ChildAcquires(const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        plat::InstanceLock lock;
        _exit(static_cast<int>(lock.Acquire(path)));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return plat::LockResult::Failed;
    return static_cast<plat::LockResult>(WEXITSTATUS(status));
}

TEST(InstanceLock, ASecondHolderIsToldAnotherHoldsItUntilTheFirstReleases) {
    TempDir dir;
    const std::string path = dir / "quillory.lock";
    plat::InstanceLock first;
    ASSERT_EQ(first.Acquire(path), plat::LockResult::Acquired);
    EXPECT_TRUE(first.IsHeld());
    // Asking again while held changes nothing.
    EXPECT_EQ(first.Acquire(path), plat::LockResult::Acquired);

    plat::InstanceLock second;
    EXPECT_EQ(second.Acquire(path), plat::LockResult::HeldByAnother);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_EQ(second.Acquire(path), plat::LockResult::Acquired);
}

TEST(InstanceLock, HoldsAgainstAnotherProcess) {
    TempDir dir;
    const std::string path = dir / "quillory.lock";
    {
        plat::InstanceLock lock;
        ASSERT_EQ(lock.Acquire(path), plat::LockResult::Acquired);
        EXPECT_EQ(ChildAcquires(path), plat::LockResult::HeldByAnother);
    } // the destructor lets go
    EXPECT_EQ(ChildAcquires(path), plat::LockResult::Acquired);
}

// A lock file that cannot be made or used is a failure with a reason, never "another copy
// runs", and nothing in its place makes the start wait.
TEST(InstanceLock, AFileThatCannotBeMadeOrUsedFailsWithAReason) {
    TempDir dir;
    std::ofstream(dir / "a-file") << "x";
    ASSERT_EQ(mkdir((dir / "read-only").c_str(), 0500), 0);
    ASSERT_EQ(mkdir((dir / "quillory.lock").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((dir / "fifo.lock").c_str(), 0600), 0);
    const bool root = geteuid() == 0;
    struct Case {
        const char* name;
        std::string path;
        bool skipAsRoot; // root writes into a read-only folder
    } cases[] = {
        {"missing folder", dir / "no/such/folder/quillory.lock", false},
        {"parent is a regular file", dir / "a-file/quillory.lock", false},
        {"read-only folder", dir / "read-only/quillory.lock", true},
        {"a folder in its place", dir / "quillory.lock", false},
        {"a FIFO in its place", dir / "fifo.lock", false},
    };
    for (const Case& c : cases) {
        if (c.skipAsRoot && root) continue;
        SCOPED_TRACE(c.name);
        plat::InstanceLock lock;
        std::string why;
        EXPECT_EQ(lock.Acquire(c.path, &why), plat::LockResult::Failed);
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(lock.IsHeld());
    }
}

} // namespace
