// Reading files without ever blocking on what is not a regular file, and the crash-safe
// replacement of a file: the reasons of its failures, stale temporary entries, the folder sync.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstdio>
#include <filesystem>

#include "support/load_cost.h"
#include "support/within_time.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Anything but a regular file in a file's place is refused at once, whichever way it is read.
TEST(ReadingFiles, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0700), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket";
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    for (const std::string& path : {dir / "fifo", dir / "folder", socketPath,
                                    std::string("/dev/zero"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(testsupport::AnswerWithin(5s,
                                            [&] {
                                                std::vector<uint8_t> bytes;
                                                plat::FileError error;
                                                const bool read =
                                                    plat::ReadFilePrefix(path, 64, bytes, &error);
                                                return read ? 1 : error.notRegular ? 0 : 2;
                                            }),
                  0);
        EXPECT_EQ(testsupport::AnswerWithin(5s, [&] { return plat::CanOpenForReading(path); }), 0);
        EXPECT_EQ(testsupport::AnswerWithin(5s,
                                            [&] {
                                                std::FILE* file = plat::OpenFileForReading(path);
                                                if (file) std::fclose(file);
                                                return file != nullptr;
                                            }),
                  0);
    }
    close(sock);

    // A regular file reads; a missing one says so.
    std::ofstream(dir / "file") << "abc";
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::ReadFilePrefix(dir / "file", 64, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    plat::FileError error;
    EXPECT_FALSE(plat::ReadFilePrefix(dir / "missing", 64, bytes, &error));
    EXPECT_TRUE(error.Missing());
    EXPECT_FALSE(error.notRegular);
}

// A read sets aside what the file holds, not what the reader allows; a whole-file read refuses
// a file past its limit, by its stated size before reading anything.
TEST(ReadingFiles, MemoryFollowsTheFileAndAWholeReadRefusesWhatIsTooLarge) {
    TempDir dir;
    std::ofstream(dir / "small") << "abc";
    std::ofstream(dir / "huge") << "abc";
    ASSERT_TRUE(testsupport::GrowSparse(dir / "huge"));
    struct Case {
        const char* what;
        std::string path;
        bool whole;
        size_t limit;
        int answer; // 1: read and as long as expected; 2: refused as too large
    } cases[] = {
        {"a small file under a large allowance", dir / "small", false, size_t{256} << 20, 1},
        {"a small file, whole", dir / "small", true, size_t{256} << 20, 1},
        {"the start of a huge file", dir / "huge", false, size_t{1} << 20, 1},
        {"a huge file, whole", dir / "huge", true, size_t{64} << 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::LoadCost cost = testsupport::CostInChild([&c] {
            std::vector<uint8_t> bytes;
            plat::FileError error;
            const bool read = c.whole ? plat::ReadWholeFile(c.path, c.limit, bytes, &error)
                                      : plat::ReadFilePrefix(c.path, c.limit, bytes, &error);
            const size_t expected = c.path.find("small") != std::string::npos ? 3 : c.limit;
            if (read) return bytes.size() == expected ? 1 : 3;
            return error.TooLarge() && bytes.empty() ? 2 : 4;
        });
        EXPECT_TRUE(testsupport::Cheap(cost, c.answer));
    }
    // At the limit is taken; one byte past it is not.
    std::vector<uint8_t> bytes;
    plat::FileError error;
    EXPECT_TRUE(plat::ReadWholeFile(dir / "small", 3, bytes, &error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    EXPECT_FALSE(plat::ReadWholeFile(dir / "small", 2, bytes, &error));
    EXPECT_TRUE(error.TooLarge());
    EXPECT_EQ(error.Reason(), "read: File too large");
}

// A failed step leaves the old file and says which step failed and why.
TEST(ReplacingFiles, AFailedStepSaysWhichAndWhy) {
    TempDir dir;
    const std::string path = dir / "slot";
    ASSERT_TRUE(plat::WriteFileReplacing(path, {{"old", 3}}));
    struct Case {
        plat::WriteStep step;
        plat::WriteFault fault;
        const char* reason;
    } cases[] = {
        {plat::WriteStep::Open, plat::WriteFault::Fail, "open: Input/output error"},
        {plat::WriteStep::Write, plat::WriteFault::Fail, "write: Input/output error"},
        {plat::WriteStep::Write, plat::WriteFault::NoSpace, "write: No space left on device"},
        {plat::WriteStep::Flush, plat::WriteFault::NoSpace, "flush: No space left on device"},
        {plat::WriteStep::Sync, plat::WriteFault::Fail, "sync: Input/output error"},
        {plat::WriteStep::Close, plat::WriteFault::NoSpace, "close: No space left on device"},
        {plat::WriteStep::Rename, plat::WriteFault::Fail, "rename: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        plat::SetWriteFaultHook([&c](plat::WriteStep step) {
            return step == c.step ? c.fault : plat::WriteFault::None;
        });
        plat::FileError error;
        EXPECT_FALSE(plat::WriteFileReplacing(path, {{"new", 3}}, &error));
        plat::SetWriteFaultHook(nullptr);
        EXPECT_EQ(error.Reason(), c.reason);
        EXPECT_EQ(Contents(path), "old");
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

// Once the new file is in place, a folder that cannot be synced does not make the save fail.
TEST(ReplacingFiles, AFailedFolderSyncStillCountsAsSaved) {
    TempDir dir;
    const std::string path = dir / "slot";
    for (plat::WriteFault fault : {plat::WriteFault::Fail, plat::WriteFault::NoSpace}) {
        plat::SetWriteFaultHook([fault](plat::WriteStep step) {
            return step == plat::WriteStep::SyncFolder ? fault : plat::WriteFault::None;
        });
        EXPECT_TRUE(plat::WriteFileReplacing(path, {{"new", 3}}));
        plat::SetWriteFaultHook(nullptr);
        EXPECT_EQ(Contents(path), "new");
    }
}

// Whatever an earlier run left under the temporary name, the next save goes through and never
// waits on it.
TEST(ReplacingFiles, AStaleTemporaryEntryIsRemovedOrSteppedAround) {
    struct Case {
        const char* name;
        void (*make)(const std::string& temp);
    } cases[] = {
        {"empty folder", [](const std::string& t) { mkdir(t.c_str(), 0700); }},
        {"folder with a file",
         [](const std::string& t) {
             mkdir(t.c_str(), 0700);
             std::ofstream(t + "/inside") << "x";
         }},
        {"FIFO", [](const std::string& t) { mkfifo(t.c_str(), 0600); }},
        {"half-written file", [](const std::string& t) { std::ofstream(t) << "half"; }},
        {"link to elsewhere",
         [](const std::string& t) {
             std::ofstream(t + "-target") << "keep";
             symlink((t + "-target").c_str(), t.c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "slot";
        ASSERT_TRUE(plat::WriteFileReplacing(path, {{"old", 3}}));
        c.make(path + ".tmp");
        for (const char* text : {"one", "two"}) {
            EXPECT_EQ(
                testsupport::AnswerWithin(5s,
                                          [&] {
                                              return plat::WriteFileReplacing(path, {{text, 3}});
                                          }),
                1);
            EXPECT_EQ(Contents(path), text);
        }
        if (std::filesystem::exists(path + ".tmp-target")) {
            EXPECT_EQ(Contents(path + ".tmp-target"), "keep");
        }
    }
}

} // namespace
