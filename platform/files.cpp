#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {
namespace {

WriteFaultHook gFaultHook;

WriteFault FaultAt(WriteStep step) {
    return gFaultHook ? gFaultHook(step) : WriteFault::None;
}

// The errno an injected failure stands for.
int FaultError(WriteFault fault) {
    return fault == WriteFault::NoSpace ? ENOSPC : EIO;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void Set(FileError* error, const char* step, int code, bool notRegular = false) {
    if (!error) return;
    error->step = step;
    error->code = code;
    error->notRegular = notRegular;
}

// Makes the temporary file without ever opening what already stands under its name: a stale
// entry (a file or link left by a killed save, a FIFO, an empty folder) is removed first, and
// one that cannot be removed (a folder with files in it) is stepped around with a fresh name.
int CreateTemporary(const std::string& path, std::string& temp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    temp = path + ".tmp";
    int fd = ::open(temp.c_str(), kFlags, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            ::rmdir(temp.c_str());
        else
            ::unlink(temp.c_str());
    }
    fd = ::open(temp.c_str(), kFlags, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    std::string pattern = path + ".tmp.XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) temp = pattern;
    return fd;
}

} // namespace

std::string FileError::Reason() const {
    if (notRegular) return "not a regular file";
    if (code == 0) return std::string();
    std::string reason = std::strerror(code);
    return step && step[0] ? std::string(step) + ": " + reason : reason;
}

void SetWriteFaultHook(WriteFaultHook hook) {
    gFaultHook = std::move(hook);
}

bool WriteFileReplacing(const std::string& path, std::initializer_list<ByteRange> pieces,
                        FileError* error) {
    if (error) *error = FileError{};
    if (path.empty()) {
        Set(error, "open", ENOENT);
        return false;
    }
    std::string temp;

    WriteFault fault = FaultAt(WriteStep::Open);
    if (fault == WriteFault::Abandon) return false;
    int fd = -1;
    if (fault == WriteFault::None) {
        fd = CreateTemporary(path, temp);
        if (fd < 0) Set(error, "open", errno);
    } else {
        Set(error, "open", FaultError(fault));
    }
    if (fd < 0) return false;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        Set(error, "open", errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }

    // Cleans up after a failed step; the file at path is never touched.
    auto failWith = [&](const char* step, int code, bool closeFile) {
        Set(error, step, code);
        if (closeFile) std::fclose(file);
        ::unlink(temp.c_str());
        return false;
    };
    // The step's injected failure, or none (0).
    auto injected = [](WriteFault f) { return f == WriteFault::None ? 0 : FaultError(f); };

    fault = FaultAt(WriteStep::Write);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (int code = injected(fault)) return failWith("write", code, true);
    errno = 0;
    for (const ByteRange& piece : pieces) {
        if (piece.size == 0) continue;
        if (!piece.data) return failWith("write", EINVAL, true);
        if (std::fwrite(piece.data, 1, piece.size, file) != piece.size)
            return failWith("write", errno ? errno : EIO, true);
    }

    fault = FaultAt(WriteStep::Flush);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (int code = injected(fault)) return failWith("flush", code, true);
    if (std::fflush(file) != 0) return failWith("flush", errno, true);

    fault = FaultAt(WriteStep::Sync);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (int code = injected(fault)) return failWith("sync", code, true);
    if (::fsync(::fileno(file)) != 0) return failWith("sync", errno, true);

    fault = FaultAt(WriteStep::Close);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (int code = injected(fault)) return failWith("close", code, true);
    if (std::fclose(file) != 0) return failWith("close", errno, false);

    fault = FaultAt(WriteStep::Rename);
    if (fault == WriteFault::Abandon) return false;
    if (int code = injected(fault)) return failWith("rename", code, false);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failWith("rename", errno, false);

    // The new file is in place: the save is done. The folder's fsync only makes the rename
    // survive a crash, so its failure changes nothing the caller can act on.
    if (FaultAt(WriteStep::SyncFolder) != WriteFault::None) return true;
    int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::FILE* OpenFileForReading(const std::string& path, FileError* error) {
    if (error) *error = FileError{};
    if (path.empty()) {
        Set(error, "", ENOENT);
        return nullptr;
    }
    // Looked at before it is opened, so a device is never opened at all; opened without
    // waiting, so a FIFO swapped in meanwhile cannot hold the start; looked at again once open.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        Set(error, "", errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        Set(error, "", 0, true);
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Set(error, "", errno);
        return nullptr;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Set(error, "", 0, true);
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        Set(error, "", errno);
        ::close(fd);
    }
    return file;
}

std::FILE* OpenFileForWriting(const std::string& path, bool append, FileError* error) {
    if (error) *error = FileError{};
    if (path.empty()) {
        Set(error, "open", ENOENT);
        return nullptr;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Set(error, "open", 0, true);
        return nullptr;
    }
    // Not emptied on open: only once it is known to be a regular file.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0), 0666);
    if (fd < 0) {
        Set(error, "open", errno);
        return nullptr;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Set(error, "open", 0, true);
        ::close(fd);
        return nullptr;
    }
    if (!append && ::ftruncate(fd, 0) != 0) {
        Set(error, "open", errno);
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
    if (!file) {
        Set(error, "open", errno);
        ::close(fd);
    }
    return file;
}

namespace {

// Reads at most maxBytes of an open file into out. Room is made as the file's stated size
// needs and grows only as bytes come: a limit is what a file may hold, not what every read
// sets aside (and a file may grow while it is read, or state no size at all).
bool ReadOpenFile(std::FILE* file, size_t maxBytes, std::vector<uint8_t>& out, FileError* error) {
    constexpr size_t kFirstRoom = size_t{64} << 10;
    struct stat st {};
    size_t room = kFirstRoom;
    if (::fstat(::fileno(file), &st) == 0 && st.st_size > 0)
        room = static_cast<size_t>(st.st_size) + 1; // one more, to see the end in one go
    size_t got = 0;
    while (got < maxBytes) {
        if (got == out.size()) {
            const size_t more = got == 0 ? room : std::max(room, got);
            out.resize(got + std::min(more, maxBytes - got));
        }
        const size_t n = std::fread(out.data() + got, 1, out.size() - got, file);
        got += n;
        if (n == 0) break;
    }
    const bool failed = std::ferror(file) != 0;
    if (failed) Set(error, "read", errno ? errno : EIO);
    std::fclose(file);
    out.resize(got);
    return !failed;
}

} // namespace

bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                    FileError* error) {
    out.clear();
    std::FILE* file = OpenFileForReading(path, error);
    if (!file) return false;
    return ReadOpenFile(file, maxBytes, out, error);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                   FileError* error) {
    out.clear();
    std::FILE* file = OpenFileForReading(path, error);
    if (!file) return false;
    struct stat st {};
    const bool statedTooLarge = ::fstat(::fileno(file), &st) == 0 && st.st_size > 0 &&
                                static_cast<uint64_t>(st.st_size) > maxBytes;
    if (statedTooLarge) {
        std::fclose(file);
        Set(error, "read", EFBIG);
        return false;
    }
    // One byte past the limit tells a file that grew past it from one exactly at it.
    if (!ReadOpenFile(file, maxBytes + 1, out, error)) return false;
    if (out.size() <= maxBytes) return true;
    Set(error, "read", EFBIG);
    out.clear();
    return false;
}

bool CanOpenForReading(const std::string& path) {
    std::FILE* file = OpenFileForReading(path);
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool RemoveFile(const std::string& path) {
    if (path.empty()) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string KeepFileAside(const std::string& path, const std::string& suffix) {
    if (path.empty()) return std::string();
    constexpr int kTries = 1000;
    for (int n = 1; n <= kTries; ++n) {
        std::string name = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (::link(path.c_str(), name.c_str()) == 0) return name;
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV)
            return std::string();
        // No links here: the name is looked at first (this program holds the user folder's lock,
        // so nothing else takes it in between).
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) continue;
        return ::rename(path.c_str(), name.c_str()) == 0 ? name : std::string();
    }
    return std::string();
}

} // namespace plat
