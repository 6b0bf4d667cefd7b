// Runs a call in a child process, so that a test of "never blocks" fails instead of hanging.
#pragma once

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

constexpr int kTimedOut = -1;

// The child's answer (0..255), or kTimedOut when it has not ended within the time (it is then
// killed).
template <typename Fn> int AnswerWithin(std::chrono::milliseconds limit, Fn fn) {
    const pid_t pid = fork();
    if (pid == 0) _exit(fn() & 0xFF);
    if (pid < 0) return kTimedOut;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return kTimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kTimedOut;
}

} // namespace testsupport
