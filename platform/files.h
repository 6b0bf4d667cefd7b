// Whole-file reads and crash-safe replacement of small files (saved games, profiles).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace plat {

// One piece of the bytes to write; the pieces are written one after another.
struct ByteRange {
    const void* data = nullptr;
    size_t size = 0;
};

// Why a file could not be read or written.
struct FileError {
    int code = 0;            // errno of the call that failed; 0 when nothing failed
    bool notRegular = false; // a folder, FIFO, device or socket stands in the file's place
    const char* step = "";   // the step of a write that failed: "open", "write", "rename"...

    bool Missing() const { return code == ENOENT && !notRegular; }
    // The file holds more than the reader takes (ReadWholeFile).
    bool TooLarge() const { return code == EFBIG; }
    // "write: No space left on device", "not a regular file", or "" when nothing failed.
    std::string Reason() const;
};

// The steps of WriteFileReplacing, in order. A test hook can fail any of them.
enum class WriteStep { Open, Write, Flush, Sync, Close, Rename, SyncFolder };

enum class WriteFault {
    None,    // the step runs normally
    Fail,    // the step fails with an input/output error; the temporary file is cleaned up
    NoSpace, // the step fails as on a full disk
    Abandon, // stop right before the step as if the process died: nothing is cleaned up
};

// Writes the pieces to "<path>.tmp" in the same folder (or, when something that cannot be
// removed sits under that name, to a fresh name beside it), flushes and fsyncs it, renames it
// over path and fsyncs the folder. Every result is checked; on any failure before the rename
// the file at path is left as it was, the answer is false and error (when given) says why. Once
// the rename is done the answer is true, also when the folder's fsync fails.
bool WriteFileReplacing(const std::string& path, std::initializer_list<ByteRange> pieces,
                        FileError* error = nullptr);

// Test hook consulted before each step; null removes it.
using WriteFaultHook = std::function<WriteFault(WriteStep step)>;
void SetWriteFaultHook(WriteFaultHook hook);

// The one way files are opened for reading: a regular file only, checked before anything is
// read, and never waiting on what stands in its place (a FIFO, a device). Null on failure.
std::FILE* OpenFileForReading(const std::string& path, FileError* error = nullptr);

// Opens a regular file for writing, made when missing, emptied first unless append is set; as
// for reading, what is not a regular file is refused without waiting on it. Null on failure.
std::FILE* OpenFileForWriting(const std::string& path, bool append, FileError* error = nullptr);

// Reads at most maxBytes from the start of the file, setting aside memory as the file holds.
// False when it cannot be opened or read.
bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                    FileError* error = nullptr);

// Reads the whole file when it holds at most maxBytes. A longer one is refused (TooLarge), and
// one that says so by its size is refused before anything is read.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                   FileError* error = nullptr);

// True when the file opens for reading.
bool CanOpenForReading(const std::string& path);

// Removes the file; the result says whether it is gone now.
bool RemoveFile(const std::string& path);

// Keeps the file's bytes under the first free name of "<path><suffix>", "<path><suffix>-2",
// "<path><suffix>-3"..., never replacing anything there. The file itself stays at path (a hard
// link), so a write that replaces it next leaves no moment without either; where the folder
// takes no links it is renamed instead. The answer is the new name, empty on failure.
std::string KeepFileAside(const std::string& path, const std::string& suffix);

} // namespace plat
