/*
 * Works out the program's folders from the running executable and the environment, and creates the
 * user's folder on demand. UserDir builds on ExecutableStem, so a renamed executable gets a folder
 * of its own. An override replaces the lookup until it is set back to empty, and no result is
 * cached, so a change shows at the next call.
 */
#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

std::string gExeDirOverride;
std::string gUserDirOverride;

std::string ExecutablePath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return std::string();
    // readlink adds no terminator; the one byte held back above leaves room for it.
    buf[n] = '\0';
    return std::string(buf);
}

std::string WithSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    // A relative HOME is passed over, since the folder would then depend on the working directory.
    if (home && home[0] == '/') return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

} // namespace

std::string ExecutableDir() {
    if (!gExeDirOverride.empty()) return WithSlash(gExeDirOverride);
    std::string path = ExecutablePath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

std::string ExecutableStem() {
    std::string path = ExecutablePath();
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "game.x86_64" gives "game"; a name that starts with a dot ends up empty and takes the
    // fallback.
    size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name.empty() ? std::string("quillory") : name;
}

std::string UserDir() {
    if (!gUserDirOverride.empty()) return WithSlash(gUserDirOverride);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeDir() + "/.local/share";
    return WithSlash(base) + "MWK/" + ExecutableStem() + "/";
}

bool EnsureUserDir(std::string* why) {
    const std::string dir = UserDir();
    // A folder that is there but takes no files (read-only) is no better than none.
    if (MakeDirs(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0) return true;
    if (why) *why = std::strerror(errno);
    return false;
}

void SetExecutableDirOverride(const std::string& dir) {
    gExeDirOverride = dir;
}
void SetUserDirOverride(const std::string& dir) {
    gUserDirOverride = dir;
}

bool MakeDirs(const std::string& path) {
    if (path.empty()) return false;
    std::string part;
    size_t pos = 0;
    // Tries each prefix in turn, parents first: "/a/b" gives "" (skipped), "/a", then "/a/b".
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        part = path.substr(0, next);
        if (!part.empty()) {
            struct stat st {};
            if (stat(part.c_str(), &st) != 0) {
                // EEXIST passes because another process may make the folder just after the stat.
                if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
            } else if (!S_ISDIR(st.st_mode)) {
                // stat succeeded and left no error of its own, and EnsureUserDir reads errno for
                // its reason.
                errno = ENOTDIR;
                return false;
            }
        }
        pos = next + 1;
    }
    return true;
}

} // namespace plat
