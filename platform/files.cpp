#include "platform/files.h"

#include <cerrno>
#include <cstdio>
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

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A folder opens with fopen too; only regular files count.
FILE* OpenRegularForReading(const std::string& path) {
    if (path.empty()) return nullptr;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    struct stat st {};
    if (::fstat(::fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

} // namespace

void SetWriteFaultHook(WriteFaultHook hook) {
    gFaultHook = std::move(hook);
}

bool WriteFileReplacing(const std::string& path, std::initializer_list<ByteRange> pieces) {
    if (path.empty()) return false;
    const std::string temp = path + ".tmp";

    WriteFault fault = FaultAt(WriteStep::Open);
    if (fault == WriteFault::Abandon) return false;
    int fd = -1;
    if (fault == WriteFault::None)
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }

    // Cleans up after a failed step; the slot itself is never touched.
    auto failWith = [&](bool closeFile) {
        if (closeFile) std::fclose(file);
        ::unlink(temp.c_str());
        return false;
    };

    fault = FaultAt(WriteStep::Write);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (fault == WriteFault::Fail) return failWith(true);
    for (const ByteRange& piece : pieces) {
        if (piece.size == 0) continue;
        if (!piece.data || std::fwrite(piece.data, 1, piece.size, file) != piece.size)
            return failWith(true);
    }

    fault = FaultAt(WriteStep::Flush);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (fault == WriteFault::Fail || std::fflush(file) != 0) return failWith(true);

    fault = FaultAt(WriteStep::Sync);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (fault == WriteFault::Fail || ::fsync(::fileno(file)) != 0) return failWith(true);

    fault = FaultAt(WriteStep::Close);
    if (fault == WriteFault::Abandon) {
        std::fclose(file);
        return false;
    }
    if (fault == WriteFault::Fail) return failWith(true);
    if (std::fclose(file) != 0) return failWith(false);

    fault = FaultAt(WriteStep::Rename);
    if (fault == WriteFault::Abandon) return false;
    if (fault == WriteFault::Fail || ::rename(temp.c_str(), path.c_str()) != 0)
        return failWith(false);

    // The new file is in place; without the folder's fsync the rename may not survive a crash.
    fault = FaultAt(WriteStep::SyncFolder);
    if (fault != WriteFault::None) return false;
    int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    bool synced = ::fsync(dirFd) == 0;
    ::close(dirFd);
    return synced;
}

bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    if (path.empty()) return false;
    FILE* file = OpenRegularForReading(path);
    if (!file) return false;
    out.resize(maxBytes);
    size_t got = maxBytes ? std::fread(out.data(), 1, maxBytes, file) : 0;
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    out.resize(got);
    return !failed;
}

bool CanOpenForReading(const std::string& path) {
    FILE* file = OpenRegularForReading(path);
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool RemoveFile(const std::string& path) {
    if (path.empty()) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace plat
