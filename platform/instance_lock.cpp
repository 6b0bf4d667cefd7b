/*
 * Takes an exclusive flock and keeps the descriptor open for as long as the lock is held, so fd_
 * >= 0 and holding the lock mean the same.
 */
#include "platform/instance_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

LockResult FailWith(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return LockResult::Failed;
}

} // namespace

InstanceLock::~InstanceLock() {
    Release();
}

LockResult InstanceLock::Acquire(const std::string& lockFilePath, std::string* why) {
    if (fd_ >= 0) return LockResult::Acquired;
    // Non-blocking, so that something other than a file in the lock's place cannot hang the start.
    const int fd = open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return FailWith(why, std::strerror(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return FailWith(why, "not a regular file");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since close may change errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return LockResult::HeldByAnother;
        return FailWith(why, std::strerror(error));
    }
    fd_ = fd;
    return LockResult::Acquired;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    // The file itself stays: deleting it would let a newcomer lock a fresh file while another
    // process still holds the old one.
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

} // namespace plat
