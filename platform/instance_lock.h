// The single-instance lock: an flock on a file in the per-user folder, held for the whole run.
#pragma once

#include <string>

namespace plat {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Answers false when another process holds the lock (or the file cannot be opened).
    bool Acquire(const std::string& lockFilePath);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace plat
