// Whole-file reads and crash-safe replacement of small files (saved games, profiles).
#pragma once

#include <cstddef>
#include <cstdint>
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

// The steps of WriteFileReplacing, in order. A test hook can fail any of them.
enum class WriteStep { Open, Write, Flush, Sync, Close, Rename, SyncFolder };

enum class WriteFault {
    None,    // the step runs normally
    Fail,    // the step reports failure; the temporary file is cleaned up
    Abandon, // stop right before the step as if the process died: nothing is cleaned up
};

// Writes the pieces to "<path>.tmp" in the same folder, flushes and fsyncs it, renames it
// over path and fsyncs the folder. Every result is checked; on any failure the file at path
// is left as it was and the answer is false.
bool WriteFileReplacing(const std::string& path, std::initializer_list<ByteRange> pieces);

// Test hook consulted before each step; null removes it.
using WriteFaultHook = std::function<WriteFault(WriteStep step)>;
void SetWriteFaultHook(WriteFaultHook hook);

// Reads at most maxBytes from the start of the file. False when it cannot be opened or read.
bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// True when the file opens for reading.
bool CanOpenForReading(const std::string& path);

// Removes the file; the result says whether it is gone now.
bool RemoveFile(const std::string& path);

} // namespace plat
