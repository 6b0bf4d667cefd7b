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

// The temporary file of a save in progress, one step at a time. A failed step removes it and
// the file at path is never touched; an abandoned one is left as a killed process leaves it.
class TemporaryFile {
public:
    TemporaryFile(FILE* file, std::string temp, FileError* error)
        : file_(file), temp_(std::move(temp)), error_(error) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Write(std::initializer_list<ByteRange> pieces) {
        if (FaultEnds(WriteStep::Write, "write")) return false;
        errno = 0;
        for (const ByteRange& piece : pieces) {
            if (piece.size == 0) continue;
            if (!piece.data) return Fail("write", EINVAL);
            if (std::fwrite(piece.data, 1, piece.size, file_) != piece.size)
                return Fail("write", errno ? errno : EIO);
        }
        return true;
    }
    bool Flush() {
        if (FaultEnds(WriteStep::Flush, "flush")) return false;
        return std::fflush(file_) == 0 || Fail("flush", errno);
    }
    bool Sync() {
        if (FaultEnds(WriteStep::Sync, "sync")) return false;
        return ::fsync(::fileno(file_)) == 0 || Fail("sync", errno);
    }
    bool Close() {
        if (FaultEnds(WriteStep::Close, "close")) return false;
        std::FILE* file = std::exchange(file_, nullptr);
        return std::fclose(file) == 0 || Fail("close", errno);
    }
    bool RenameOver(const std::string& path) {
        if (FaultEnds(WriteStep::Rename, "rename")) return false;
        return ::rename(temp_.c_str(), path.c_str()) == 0 || Fail("rename", errno);
    }

private:
    // The step's injected fault, if any, ends the save here.
    bool FaultEnds(WriteStep step, const char* name) {
        const WriteFault fault = FaultAt(step);
        if (fault == WriteFault::None) return false;
        if (fault == WriteFault::Abandon) {
            if (file_) std::fclose(std::exchange(file_, nullptr));
            return true;
        }
        Fail(name, FaultError(fault));
        return true;
    }
    bool Fail(const char* step, int code) {
        Set(error_, step, code);
        if (file_) std::fclose(std::exchange(file_, nullptr));
        ::unlink(temp_.c_str());
        return false;
    }

    std::FILE* file_;
    std::string temp_;
    FileError* error_;
};

void SyncFolderOf(const std::string& path) {
    const int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    ::fsync(dirFd);
    ::close(dirFd);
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
    const WriteFault fault = FaultAt(WriteStep::Open);
    if (fault == WriteFault::Abandon) return false;
    if (fault != WriteFault::None) {
        Set(error, "open", FaultError(fault));
        return false;
    }
    std::string temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) {
        Set(error, "open", errno);
        return false;
    }
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        Set(error, "open", errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    TemporaryFile out(file, std::move(temp), error);
    if (!out.Write(pieces) || !out.Flush() || !out.Sync() || !out.Close() || !out.RenameOver(path))
        return false;
    // The new file is in place: the save is done. The folder's fsync only makes the rename
    // survive a crash, so its failure changes nothing the caller can act on.
    if (FaultAt(WriteStep::SyncFolder) == WriteFault::None) SyncFolderOf(path);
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
    // A link could point anywhere this program may write: it goes, and is not replaced by
    // whatever it pointed at. One that appears after this look is refused by O_NOFOLLOW.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            if (::unlink(path.c_str()) != 0) {
                Set(error, "open", errno);
                return nullptr;
            }
        } else if (!S_ISREG(st.st_mode)) {
            Set(error, "open", 0, true);
            return nullptr;
        }
    }
    // Not emptied on open: only once it is known to be a regular file.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                              (append ? O_APPEND : 0),
                          0666);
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
        std::string name = path + suffix;
        if (n > 1) name.append(1, '-').append(std::to_string(n));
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
