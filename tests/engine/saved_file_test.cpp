// The saved-file container, the clock origin and the crash-safe file replacement.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "config_temp_dir.h"
#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "engine/mwk_saved_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/load_cost.h"
#include "support/test_config.h"
#include "support/within_time.h"

namespace {

class SaveConfig : public testsupport::TestConfig {
public:
    // savePrefix is the part of the slot file names that SlotPath repeats, so the two must change
    // together.
    SaveConfig() {
        title = "T";
        savePrefix = "Save";
        colorDepth = 32;
    }
};

// A literal passed here ends at its first zero byte, so headers containing zeros are put together
// by FileOf instead.
std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

class SavedFileTest : public ::testing::Test {
protected:
    // The manual clock and both folder overrides are in place before the log is reset, so a test's
    // log and saves land in its scratch folder. Forgetting the earlier open makes the first
    // message of each test start an empty log.
    void SetUp() override {
        clock_.SetCalendarBase(1700000000);
        plat::SetClock(&clock_);
        plat::SetUserDirOverride(dir_ / "user");
        plat::SetExecutableDirOverride(dir_.Path());
        config_ = new SaveConfig();
        DestroyLog();
        ForgetLogOpenedThisRun();
    }
    void TearDown() override {
        DestroyLog();
        delete config_;
        // Tests clear the hook themselves, but a failed ASSERT returns early and would otherwise
        // leave it active for the next test.
        plat::SetWriteFaultHook(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
        // The clock is a member of this object, so the global pointer to it has to go before the
        // object does.
        plat::SetClock(nullptr);
    }
    std::string SlotPath(int slot) { return dir_ / ("user/Save" + std::to_string(slot) + ".mwk"); }
    // What the log holds so far.
    std::string LogText() {
        // Closes the log before reading; a later message opens it again. A test that logged
        // nothing gets an empty string.
        CloseLog(GetLog());
        return ReadTextFile(dir_ / "user/mwkLog.txt");
    }
    // A file of the given bytes in the slot.
    void PutFile(int slot, const std::vector<uint8_t>& bytes) {
        WriteTextFile(SlotPath(slot), std::string(bytes.begin(), bytes.end()));
    }
    // Lays out the container: tag at byte 0, origin at 4, size at 8, payload from 12. size is
    // given apart from the payload, so a test can make the header disagree with what follows. The
    // tag needs at least four characters.
    static std::vector<uint8_t> FileOf(const char* tag, uint32_t origin, int32_t size,
                                       const std::vector<uint8_t>& payload) {
        std::vector<uint8_t> out(12 + payload.size());
        std::memcpy(out.data(), tag, 4);
        mwkPutU32(out.data() + 4, origin);
        mwkPutI32(out.data() + 8, size);
        std::copy(payload.begin(), payload.end(), out.begin() + 12);
        return out;
    }

    TempDir dir_;
    plat::ManualClock clock_;
    SaveConfig* config_ = nullptr;
};

TEST_F(SavedFileTest, WritesTheHeaderThenThePayload) {
    SetClockOrigin(0x11223344);
    std::vector<uint8_t> payload = Bytes("abcde");
    ASSERT_TRUE(WriteSaveFile(payload.data(), 5, 3));
    // The numbers are stored low byte first, so 0x11223344 reads 44 33 22 11. The length 17 (12 +
    // 5) is passed because the text contains zeros, and the literal is split because \x00 would
    // otherwise take the letters a to e as further hex digits.
    EXPECT_EQ(ReadTextFile(SlotPath(3)), std::string("mwkg\x44\x33\x22\x11\x05\x00\x00\x00"
                                                     "abcde",
                                                     17));
    EXPECT_EQ(GetSaveHeader().size, 5);
    // The temporary file the save is written to has been renamed away.
    EXPECT_FALSE(FileExists(SlotPath(3) + ".tmp"));
}

TEST_F(SavedFileTest, ASuccessfulReadTakesTheFilesOrigin) {
    PutFile(2, FileOf("mwkg", 1234, 4, Bytes("WXYZ")));
    char buffer[4] = {};
    ASSERT_TRUE(ReadSaveFile(buffer, 4, 2));
    EXPECT_EQ(std::string(buffer, 4), "WXYZ");
    // Loading moves the global clock origin to the one stored in the file, so elapsed time
    // continues from the saved game's start.
    EXPECT_EQ(GetClockOrigin(), 1234u);
    EXPECT_EQ(GetSaveHeader().size, 4);
}

// expected is the payload size the caller asks for, independent of the size the file claims.
struct RefusedCase {
    const char* name;
    std::vector<uint8_t> file;
    int expected;
};

TEST_F(SavedFileTest, RefusedFilesLeaveTheBufferAndTheOriginAlone) {
    std::vector<uint8_t> big(94476, 0xAB);
    // A file has to pass three checks: the exact lower-case tag, a claimed size equal to the one
    // asked for, and enough bytes behind the header. "size one short" is consistent in itself,
    // 94475 claimed and present, and is refused because 94476 were asked for.
    const RefusedCase cases[] = {
        {"game file asked as profiles", FileOf("mwkg", 5, 94476, big), 136},
        {"capital tag", FileOf("MWKG", 5, 4, Bytes("abcd")), 4},
        {"other tag", FileOf("mwkx", 5, 4, Bytes("abcd")), 4},
        {"size one short", FileOf("mwkg", 5, 94475, std::vector<uint8_t>(94475, 1)), 94476},
        {"short payload", FileOf("mwkg", 5, 4, Bytes("abc")), 4},
        {"short header", Bytes("mwkg\x05"), 4},
        {"empty file", {}, 4},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(1, c.file);
        // 77 and the 0x5A filling differ from the origins and payloads in the files, so a partial
        // load that touched either would be noticed.
        SetClockOrigin(77);
        std::vector<uint8_t> buffer(c.expected, 0x5A);
        EXPECT_FALSE(ReadSaveFile(buffer.data(), c.expected, 1));
        EXPECT_EQ(buffer, std::vector<uint8_t>(c.expected, 0x5A));
        EXPECT_EQ(GetClockOrigin(), 77u);
    }
    std::vector<uint8_t> buffer(4);
    EXPECT_FALSE(ReadSaveFile(buffer.data(), 4, 9)); // no file
}

// A header that claims a gigabyte is refused; a slot file of a gigabyte is read no further
// than the payload it is asked for. Sizes of the profiles and of a game.
TEST_F(SavedFileTest, FilesClaimingAGigabyteAreReadNoFurtherThanThePayload) {
    const int32_t huge = static_cast<int32_t>(testsupport::kHugeDeclaredBytes);
    for (int expected : {136, 94476}) {
        struct Case {
            const char* name;
            int32_t claimed;
            bool sparse; // made a gigabyte long after its header
            bool loads;
        } cases[] = {
            {"a header claiming a gigabyte", huge, false, false},
            {"a gigabyte file claiming a gigabyte", huge, true, false},
            {"a gigabyte file claiming the payload", expected, true, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " for " + std::to_string(expected));
            // Twelve bytes, exactly one header: the tag, four filler bytes as origin, and the word
            // "size", which the claimed size overwrites.
            std::vector<uint8_t> head = Bytes("mwkg....size");
            mwkPutI32(head.data() + 8, c.claimed);
            PutFile(1, head);
            // Growing the file leaves a hole that reads as zeros. In the third case those zeros
            // are the payload, so the load succeeds although just the header was written.
            if (c.sparse) {
                ASSERT_TRUE(testsupport::GrowSparse(SlotPath(1)));
            }
            // The child's answer is 1 for a load and 0 for a refusal, and Cheap checks it together
            // with the cost, so a quick but wrong answer fails too.
            const testsupport::LoadCost cost = testsupport::CostInChild([expected] {
                std::vector<uint8_t> buffer(static_cast<size_t>(expected), 0x5A);
                return ReadSaveFile(buffer.data(), expected, 1) ? 1 : 0;
            });
            EXPECT_TRUE(testsupport::Cheap(cost, c.loads ? 1 : 0));
        }
    }
}

// A FIFO or a folder in a slot's place is refused at once, and the buffer stays as it was.
TEST_F(SavedFileTest, WhatIsNotAFileInASlotsPlaceIsRefusedAtOnce) {
    using namespace std::chrono_literals;
    std::filesystem::create_directories(dir_ / "user");
    ASSERT_EQ(mkfifo(SlotPath(1).c_str(), 0600), 0);
    std::filesystem::create_directories(SlotPath(2));
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        // The answer 0 needs both a refusal and an unchanged buffer: a successful read gives 2,
        // and memcmp gives something other than 0 once a byte differs. The time limit matters for
        // the FIFO, since a plain blocking open would wait for a writer.
        EXPECT_EQ(testsupport::AnswerWithin(5s,
                                            [slot] {
                                                char buffer[4] = {'k', 'e', 'e', 'p'};
                                                const bool read = ReadSaveFile(buffer, 4, slot);
                                                return read ? 2 : std::memcmp(buffer, "keep", 4);
                                            }),
                  0);
    }
}

TEST_F(SavedFileTest, AGameFileOfTheRightSizeLoads) {
    std::vector<uint8_t> big(94476);
    // Neighbouring bytes differ and the pattern repeats after 256, so a payload shifted by a few
    // bytes would not match. Byte 37, for example, is 259 cut to 3.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7);
    PutFile(4, FileOf("mwkg", 9, 94476, big));
    std::vector<uint8_t> buffer(94476);
    ASSERT_TRUE(ReadSaveFile(buffer.data(), 94476, 4));
    EXPECT_EQ(buffer, big);
}

// ParseSavedFile works on bytes in memory, so this test needs no folders or clock.
TEST(ParseSavedFileTest, EveryTruncationIsRefused) {
    const int size = 136;
    std::vector<uint8_t> file(12 + size, 0x42);
    std::memcpy(file.data(), "mwkg", 4);
    mwkPutU32(file.data() + 4, 1);
    mwkPutI32(file.data() + 8, size);
    // Tries lengths 0 to 147 of a 148-byte file, which covers cuts inside the header as well as
    // inside the payload. The header pointer may be null when the caller wants the verdict alone.
    for (size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(ParseSavedFile(file.data(), length, size, nullptr)) << length;
    mwkSaveHeader header;
    ASSERT_TRUE(ParseSavedFile(file.data(), file.size(), size, &header));
    EXPECT_EQ(header.origin, 1u);
    EXPECT_EQ(header.size, size);
}

TEST_F(SavedFileTest, DeleteRemovesTheSlot) {
    // A size of 0 with no payload still makes a complete header-only file.
    PutFile(5, FileOf("mwkg", 1, 0, {}));
    DeleteSaveFile(5);
    EXPECT_FALSE(FileExists(SlotPath(5)));
    DeleteSaveFile(5); // already gone: nothing happens
}

TEST_F(SavedFileTest, ElapsedSecondsCountFromTheOrigin) {
    SetClockOrigin(1700000000);
    // The origin equals the clock's base, so 100000 milliseconds later exactly 100 seconds have
    // passed.
    clock_.AdvanceMillis(100000);
    EXPECT_EQ(GetElapsedRealSeconds(), 100);
}

TEST_F(SavedFileTest, ACalendarSetBackRestartsAtZeroAndCountsOn) {
    SetClockOrigin(1700000000);
    clock_.AdvanceMillis(50000);
    EXPECT_EQ(GetElapsedRealSeconds(), 50);
    clock_.SetCalendarBase(1700000000 - 3600);
    // The calendar is now 3550 seconds before the moment last asked about and 3600 before the
    // origin. Clamping the result to 0 would hold it there for an hour; that it reaches 10 after
    // ten more seconds shows the origin moved to the new time.
    EXPECT_EQ(GetElapsedRealSeconds(), 0);
    clock_.AdvanceMillis(10000);
    EXPECT_EQ(GetElapsedRealSeconds(), 10);
}

TEST_F(SavedFileTest, ElapsedSecondsKeepCountingPast2038) {
    SetClockOrigin(0x7FFFFF00u); // shortly before the signed 32-bit calendar ends
    clock_.SetCalendarBase(0x80000000LL + 100);
    // The origin lies 0x100 = 256 seconds before 0x80000000 and the clock 100 after it, so a
    // difference taken with a negative signed time would be wrong.
    EXPECT_EQ(GetElapsedRealSeconds(), 256 + 100);
    SetClockOrigin(0xFFFFFF00u); // and the unsigned one
    // Now the clock no longer fits in 32 bits: its low half is 50, numerically below the origin,
    // yet the true distance is 306.
    clock_.SetCalendarBase(0x100000000LL + 50);
    EXPECT_EQ(GetElapsedRealSeconds(), 256 + 50);
}

// Killing the program at any step of a save (or a step failing) leaves the old file loading.
TEST_F(SavedFileTest, AFailedOrAbandonedWriteLeavesThePreviousFileWhole) {
    std::vector<uint8_t> before = Bytes("old-payload");
    ASSERT_TRUE(WriteSaveFile(before.data(), static_cast<int>(before.size()), 1));
    const std::string original = ReadTextFile(SlotPath(1));
    // Both payloads are 11 bytes long, so the size check cannot tell them apart and the comparison
    // of contents decides.
    std::vector<uint8_t> after = Bytes("new-payload");
    // The steps up to and including the rename; syncing the folder comes after the new file is in
    // place and has a test of its own.
    const plat::WriteStep steps[] = {plat::WriteStep::Open,  plat::WriteStep::Write,
                                     plat::WriteStep::Flush, plat::WriteStep::Sync,
                                     plat::WriteStep::Close, plat::WriteStep::Rename};
    for (plat::WriteFault fault : {plat::WriteFault::Fail, plat::WriteFault::Abandon}) {
        for (plat::WriteStep step : steps) {
            SCOPED_TRACE(static_cast<int>(step) * 10 + static_cast<int>(fault));
            // Faults the chosen step and lets the others run, so the save really gets as far as
            // that step.
            plat::SetWriteFaultHook([step, fault](plat::WriteStep s) {
                return s == step ? fault : plat::WriteFault::None;
            });
            EXPECT_FALSE(WriteSaveFile(after.data(), static_cast<int>(after.size()), 1));
            // Removed before the checks, so that no later file operation meets the fault.
            plat::SetWriteFaultHook(nullptr);
            EXPECT_EQ(ReadTextFile(SlotPath(1)), original);
            std::vector<uint8_t> buffer(before.size());
            EXPECT_TRUE(ReadSaveFile(buffer.data(), static_cast<int>(buffer.size()), 1));
            EXPECT_EQ(buffer, before);
            // A failing step removes the temporary file. Abandon stands for a killed program,
            // which cannot tidy up, so a leftover is tolerated there.
            if (fault == plat::WriteFault::Fail) {
                EXPECT_FALSE(FileExists(SlotPath(1) + ".tmp"));
            }
        }
    }
    // A later save works again and replaces the file whole, leftovers or not.
    ASSERT_TRUE(WriteSaveFile(after.data(), static_cast<int>(after.size()), 1));
    std::vector<uint8_t> buffer(after.size());
    ASSERT_TRUE(ReadSaveFile(buffer.data(), static_cast<int>(buffer.size()), 1));
    EXPECT_EQ(buffer, after);
}

// The rename is done: a folder that cannot be synced does not undo the save.
TEST_F(SavedFileTest, AFailedFolderSyncStillCountsAsSaved) {
    std::vector<uint8_t> payload = Bytes("fresh");
    plat::SetWriteFaultHook([](plat::WriteStep s) {
        return s == plat::WriteStep::SyncFolder ? plat::WriteFault::Fail : plat::WriteFault::None;
    });
    EXPECT_TRUE(WriteSaveFile(payload.data(), 5, 2));
    plat::SetWriteFaultHook(nullptr);
    char buffer[5];
    ASSERT_TRUE(ReadSaveFile(buffer, 5, 2));
    EXPECT_EQ(std::string(buffer, 5), "fresh");
    // The save counted as done, so no failure line may appear in the log.
    EXPECT_EQ(LogText(), "");
}

// A save that fails leaves the old file and one log line with the path and the reason.
TEST_F(SavedFileTest, AFailedSaveIsLoggedOnceWithItsPathAndReason) {
    std::vector<uint8_t> before = Bytes("old"), after = Bytes("new");
    ASSERT_TRUE(WriteSaveFile(before.data(), 3, 1));
    // Fail is reported with the system's input/output error text and NoSpace with its disk-full
    // text, each after the name of the step that failed.
    struct Case {
        plat::WriteStep step;
        plat::WriteFault fault;
        const char* reason;
    } cases[] = {
        {plat::WriteStep::Write, plat::WriteFault::Fail, "write: Input/output error"},
        {plat::WriteStep::Flush, plat::WriteFault::NoSpace, "flush: No space left on device"},
        {plat::WriteStep::Sync, plat::WriteFault::Fail, "sync: Input/output error"},
        {plat::WriteStep::Close, plat::WriteFault::NoSpace, "close: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Makes the next message open the log as if in a new run, which empties it, so each case
        // sees its own lines alone.
        DestroyLog();
        ForgetLogOpenedThisRun();
        // The hook holds c by reference, which is fine because it is removed within the same pass
        // of the loop.
        plat::SetWriteFaultHook(
            [&c](plat::WriteStep s) { return s == c.step ? c.fault : plat::WriteFault::None; });
        EXPECT_FALSE(WriteSaveFile(after.data(), 3, 1));
        plat::SetWriteFaultHook(nullptr);
        const std::string log = LogText();
        const std::string line = "Saving slot 1 to " + SlotPath(1) + " failed: " + c.reason;
        EXPECT_NE(log.find(line + "\r\n"), std::string::npos) << log;
        // Searches on from just behind the start of the line found, so a second report of the same
        // failure would be caught.
        EXPECT_EQ(log.find("Saving", log.find(line) + 1), std::string::npos) << "once: " << log;
        char buffer[3];
        ASSERT_TRUE(ReadSaveFile(buffer, 3, 1));
        EXPECT_EQ(std::string(buffer, 3), "old");
    }
}

TEST_F(SavedFileTest, AnUnwritableFolderFailsTheSave) {
    std::vector<uint8_t> payload = Bytes("x");
    // Done while the folder is still writable: it creates the user folder and gives slot 1 a file
    // to replace later.
    ASSERT_TRUE(WriteSaveFile(payload.data(), 1, 1));
    // Neither the user folder nor the folder beside the executable, where a user folder that
    // takes no files sends the saves, can take the file.
    const std::string exe = dir_ / "exe";
    std::filesystem::create_directories(exe);
    plat::SetExecutableDirOverride(exe);
    // Read and execute let a folder be listed and entered, but no file can be created in it,
    // neither the temporary one nor the final one.
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;
    std::filesystem::permissions(dir_ / "user", readOnly);
    std::filesystem::permissions(exe, readOnly);
    // Root ignores permission bits, so the saves below would succeed and the test would prove
    // nothing.
    if (::access((dir_ / "user").c_str(), W_OK) == 0) GTEST_SKIP() << "running with root rights";
    // Slot 1 already has a file and slot 2 has none: replacing a save needs a writable folder just
    // as a new one does.
    EXPECT_FALSE(WriteSaveFile(payload.data(), 1, 1));
    EXPECT_FALSE(WriteSaveFile(payload.data(), 1, 2));
    // Write permission comes back so that the scratch folder can be emptied afterwards.
    std::filesystem::permissions(dir_ / "user", std::filesystem::perms::owner_all);
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
}

} // namespace
