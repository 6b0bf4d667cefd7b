// The single-instance lock: an flock on a file in the per-user folder, held for the whole run.
#pragma once

#include <string>

namespace plat {

enum class LockResult {
    Acquired,
    HeldByAnother, // another process holds it: another copy runs
    Failed,        // the lock file cannot be made or locked (the reason says why)
};

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Asking again while held answers Acquired. On Failed, why (when given) gets the reason.
    LockResult Acquire(const std::string& lockFilePath, std::string* why = nullptr);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace plat
