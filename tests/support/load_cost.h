// What one load of a hostile file costs: run in a forked child, so that the time and the peak
// memory measured are the load's own and not those of the tests that ran before it.
//
// Time is the child's processor time (user and system, from getrusage), not the wall clock: a
// busy machine stretches the wall clock but not the work, and the work is what a loader that
// trusts a declared size does too much of (allocating and clearing the declared bytes shows up
// as system time). Memory is the rise of the child's peak resident set.
//
// The limits are far below the sizes the files declare (a gigabyte) and far above what a
// refusal costs, so they hold in the sanitizer build too, whose shadow memory and slower code
// inflate both figures several times over.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

// Sizes that the hostile files declare: far past any limit of ours.
constexpr int64_t kHugeDeclaredBytes = int64_t{1} << 30;

// Makes the file at path that long, the bytes past its end zeros that take no disk: a file
// that holds the gigabyte its header claims, at no cost to the test.
inline bool GrowSparse(const std::string& path, int64_t size = kHugeDeclaredBytes) {
    return ::truncate(path.c_str(), size) == 0;
}

constexpr double kMostLoadMilliseconds = 50.0;
constexpr int64_t kMostLoadExtraKiB = 16 * 1024;

struct LoadCost {
    bool measured = false; // the child ran to its end and reported
    int answer = -1;       // what the load gave back (0..255), for the test to check
    double milliseconds = 0;
    int64_t extraKiB = 0;
};

namespace detail {
inline double CpuMilliseconds(const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}
} // namespace detail

// Runs load() once in a child process and measures it there. load returns a small number that
// says what it saw (a result code, a flag), handed back as the answer.
template <typename Load> LoadCost CostInChild(Load load) {
    LoadCost cost;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return cost;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return cost;
    }
    if (pid == 0) {
        ::close(pipeEnds[0]);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        int answer = 0;
        // Nothing may leave the child but its report: an escaping exception would run the
        // rest of the tests a second time, in this copy of the process.
        try {
            answer = load() & 0xFF;
        } catch (...) {
            _exit(2);
        }
        ::getrusage(RUSAGE_SELF, &after);
        LoadCost out;
        out.measured = true;
        out.answer = answer;
        out.milliseconds = detail::CpuMilliseconds(after) - detail::CpuMilliseconds(before);
        out.extraKiB = int64_t{after.ru_maxrss} - before.ru_maxrss; // both in KiB
        const bool sent = ::write(pipeEnds[1], &out, sizeof(out)) == sizeof(out);
        _exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // A child that hangs is killed and reports nothing: the report fits the pipe, so waiting
    // for the child first never blocks it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    LoadCost got;
    const bool read = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                      ::read(pipeEnds[0], &got, sizeof(got)) == sizeof(got);
    ::close(pipeEnds[0]);
    if (read) cost = got;
    return cost;
}

// The load ran, gave the expected answer, and stayed within the time and memory limits.
inline ::testing::AssertionResult Cheap(const LoadCost& cost, int expectedAnswer) {
    if (!cost.measured) return ::testing::AssertionFailure() << "the child did not report";
    if (cost.answer != expectedAnswer)
        return ::testing::AssertionFailure()
               << "answered " << cost.answer << ", not " << expectedAnswer;
    if (cost.milliseconds >= kMostLoadMilliseconds || cost.extraKiB >= kMostLoadExtraKiB)
        return ::testing::AssertionFailure()
               << "cost " << cost.milliseconds << " ms and " << cost.extraKiB << " KiB";
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
