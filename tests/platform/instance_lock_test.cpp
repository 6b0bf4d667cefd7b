#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

// Whether a child process can take the lock; the parent keeps whatever it holds.
bool ChildCanAcquire(const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        plat::InstanceLock lock;
        _exit(lock.Acquire(path) ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 0;
}

TEST(InstanceLock, ASecondHolderFailsUntilTheFirstReleases) {
    TempDir dir;
    const std::string path = dir / "quillory.lock";
    plat::InstanceLock first;
    ASSERT_TRUE(first.Acquire(path));
    EXPECT_TRUE(first.IsHeld());
    EXPECT_TRUE(first.Acquire(path)); // asking again while held changes nothing

    plat::InstanceLock second;
    EXPECT_FALSE(second.Acquire(path));
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(second.Acquire(path));
}

TEST(InstanceLock, HoldsAgainstAnotherProcess) {
    TempDir dir;
    const std::string path = dir / "quillory.lock";
    {
        plat::InstanceLock lock;
        ASSERT_TRUE(lock.Acquire(path));
        EXPECT_FALSE(ChildCanAcquire(path));
    } // the destructor lets go
    EXPECT_TRUE(ChildCanAcquire(path));
}

TEST(InstanceLock, FailsWhenTheFileCannotBeMade) {
    TempDir dir;
    plat::InstanceLock lock;
    EXPECT_FALSE(lock.Acquire(dir / "no/such/folder/quillory.lock"));
    EXPECT_FALSE(lock.IsHeld());
}

} // namespace
