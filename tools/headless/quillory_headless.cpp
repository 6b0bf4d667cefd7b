// Runs the program on the headless backend: no window, no sound device, no sleeping. The clocks
// are fake and move one frame per loop; input comes from a script; chosen frames are written
// as PNG pictures, and a digest of the run can be written for the replay check.
//
//   quillory-headless [--frames N] [--script FILE] [--shot FRAME:FILE.png]...
//                     [--user-dir DIR] [--data-dir DIR] [--calendar SECONDS]
//                     [--digest FILE] [--digest-frames N,N...]
//
// --frames N          asks the window to close after frame N (default 300: ten seconds)
// --user-dir DIR      the per-user folder (saves, log, lock); default a fresh folder under /tmp
// --data-dir DIR      the folder standing in for the executable's (mwk.ini and the data folders)
// --calendar S        the calendar clock's start, in seconds since 1970; it also seeds the
//                     random numbers (default 1700000000)
// --digest FILE       writes one line of digests: "frames=P" (frames presented), then
//                     "fN=HASH" for each frame of --digest-frames, then "NAME=HASH" for each
//                     file the run leaves in the user folder (saved games as slotN), the log and
//                     the lock file left out. HASH is 64-bit FNV-1a in hex, of a frame's raw
//                     16-bit pixels (width and height first) or of a file's bytes.
// --digest-frames L   the frames (comma-separated) whose pixels go into the digest; each must be
//                     presented, or the run fails

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/process_state.h"
#include "app/program_entry.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "tools/headless/headless_script.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr, "quillory-headless: %s\n", why);
    std::fprintf(stderr, "usage: quillory-headless [--frames N] [--script FILE] "
                         "[--shot FRAME:FILE.png]... [--user-dir DIR] [--data-dir DIR] "
                         "[--calendar SECONDS] [--digest FILE] [--digest-frames N,N...]\n");
    return 2;
}

bool ReadFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *out = all.str();
    return true;
}

// 64-bit FNV-1a: small, and the same on every machine for the same bytes.
class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void AddLittleEndian(uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const unsigned char byte = static_cast<unsigned char>(value >> (8 * i));
            Add(&byte, 1);
        }
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The pixels as values, not as memory: the digest does not depend on the machine's byte order.
std::string FrameDigest(const plat::FrameView& view) {
    Fnv1a hash;
    hash.AddLittleEndian(static_cast<uint32_t>(view.width), 4);
    hash.AddLittleEndian(static_cast<uint32_t>(view.height), 4);
    const auto* base = reinterpret_cast<const unsigned char*>(view.pixels);
    for (int y = 0; view.pixels && y < view.height; ++y) {
        const auto* row =
            reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(y) * view.pitchBytes);
        for (int x = 0; x < view.width; ++x)
            hash.AddLittleEndian(row[x], 2);
    }
    return hash.Hex();
}

// "Quillory - The Ylvarin3.mwk" is slot3; other names keep their own, spaces made '_'.
std::string FileKey(const std::string& name) {
    const std::string ext = ".mwk";
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
        size_t digits = name.size() - ext.size();
        while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
            --digits;
        if (digits < name.size() - ext.size())
            return "slot" + name.substr(digits, name.size() - ext.size() - digits);
    }
    std::string key = name;
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

// The files a run leaves behind, by name, as "KEY=HASH" words.
bool UserFolderDigest(const std::string& dir, std::string* out, std::string* error) {
    DIR* folder = opendir(dir.c_str());
    if (!folder) {
        *error = "cannot read the folder " + dir;
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat info;
        if (stat((dir + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // The log words change with no change of behaviour; the lock is always empty.
        if (name == "mwkLog.txt" || name == std::string(kInstanceLockName) + ".lock") continue;
        names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string bytes;
        if (!ReadFile(dir + "/" + name, &bytes)) {
            *error = "cannot read " + name;
            return false;
        }
        Fnv1a hash;
        hash.Add(bytes.data(), bytes.size());
        out->append(" ").append(FileKey(name)).append("=").append(hash.Hex());
    }
    return true;
}

bool ParseFrameList(const std::string& text, std::vector<int>* frames) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const long frame = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || frame < 0 || frame > 1000000000) return false;
        frames->push_back(static_cast<int>(frame));
    }
    return !frames->empty();
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string scriptPath, userDir, dataDir, digestPath;
    std::vector<int> digestFrames;
    long long calendar = -1;
    std::map<int, std::string> shots;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
            if (frames <= 0) return Usage("--frames needs a positive number");
        } else if (arg == "--script" && hasValue) {
            scriptPath = argv[++i];
        } else if (arg == "--shot" && hasValue) {
            const std::string shot = argv[++i];
            const size_t colon = shot.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == shot.size())
                return Usage("--shot needs FRAME:FILE.png");
            shots[std::atoi(shot.substr(0, colon).c_str())] = shot.substr(colon + 1);
        } else if (arg == "--user-dir" && hasValue) {
            userDir = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else if (arg == "--calendar" && hasValue) {
            calendar = std::atoll(argv[++i]);
        } else if (arg == "--digest" && hasValue) {
            digestPath = argv[++i];
        } else if (arg == "--digest-frames" && hasValue) {
            if (!ParseFrameList(argv[++i], &digestFrames))
                return Usage("--digest-frames needs frame numbers separated by commas");
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }

    if (userDir.empty()) {
        char tmpl[] = "/tmp/quillory-headless-XXXXXX";
        if (!mkdtemp(tmpl)) return Usage("cannot make a folder under /tmp");
        userDir = tmpl;
    }
    plat::SetUserDirOverride(userDir);
    if (!dataDir.empty()) plat::SetExecutableDirOverride(dataDir);

    plat::ManualClock clock;
    if (calendar >= 0) clock.SetCalendarBase(calendar);
    plat::SetClock(&clock);

    plat::HeadlessWindowSystem windowSystem;
    if (!scriptPath.empty()) {
        std::string text, error;
        if (!ReadFile(scriptPath, &text)) return Usage(("cannot read " + scriptPath).c_str());
        if (!ParseHeadlessScript(text, &windowSystem, &error))
            return Usage((scriptPath + ", " + error).c_str());
    }
    windowSystem.CloseRequest(frames);

    int failedShots = 0;
    std::map<int, std::string> frameDigests;
    windowSystem.SetFrameObserver([&](int frame, const plat::FrameView& view) {
        if (std::find(digestFrames.begin(), digestFrames.end(), frame) != digestFrames.end())
            frameDigests[frame] = FrameDigest(view);
        auto it = shots.find(frame);
        if (it == shots.end()) return;
        std::string error;
        if (!plat::WritePng(it->second, view, &error)) {
            std::fprintf(stderr, "quillory-headless: %s: %s\n", it->second.c_str(), error.c_str());
            ++failedShots;
        }
    });
    plat::SetWindowSystem(&windowSystem);

    const int code = RunProgram();
    // As the program's own shut-down ends: nothing the run made outlives it.
    ResetProcessState();
    std::printf("frames presented: %d, user folder: %s\n", windowSystem.PresentedFrames(),
                userDir.c_str());
    for (const auto& box : windowSystem.MessageBoxes())
        std::printf("message box: %s: %s\n", box.title.c_str(), box.text.c_str());
    if (!digestPath.empty()) {
        std::string line = "frames=" + std::to_string(windowSystem.PresentedFrames());
        for (int frame : digestFrames) {
            auto it = frameDigests.find(frame);
            if (it == frameDigests.end()) {
                std::fprintf(stderr,
                             "quillory-headless: frame %d of --digest-frames was never presented\n",
                             frame);
                return 3;
            }
            line += " f" + std::to_string(frame) + "=" + it->second;
        }
        std::string error;
        if (!UserFolderDigest(userDir, &line, &error)) {
            std::fprintf(stderr, "quillory-headless: %s\n", error.c_str());
            return 3;
        }
        std::ofstream out(digestPath, std::ios::binary | std::ios::trunc);
        out << line << "\n";
        if (!out.flush()) {
            std::fprintf(stderr, "quillory-headless: cannot write %s\n", digestPath.c_str());
            return 3;
        }
    }
    return code != 0 ? code : (failedShots ? 3 : 0);
}
