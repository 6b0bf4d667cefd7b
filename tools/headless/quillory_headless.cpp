// Runs the program on the headless backend: no window, no sound device, no sleeping. The clocks
// are fake and move one frame per loop; input comes from a script; chosen frames are written
// as PNG pictures.
//
//   quillory-headless [--frames N] [--script FILE] [--shot FRAME:FILE.png]...
//                     [--user-dir DIR] [--data-dir DIR] [--calendar SECONDS]
//
// --frames N      asks the window to close after frame N (default 300: ten seconds)
// --user-dir DIR  the per-user folder (saves, log, lock); default a fresh folder under /tmp
// --data-dir DIR  the folder standing in for the executable's (mwk.ini and the data folders)
// --calendar S    the calendar clock's start, in seconds since 1970

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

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
                         "[--calendar SECONDS]\n");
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

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string scriptPath, userDir, dataDir;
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
            const std::string spec = argv[++i];
            const size_t colon = spec.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == spec.size())
                return Usage("--shot needs FRAME:FILE.png");
            shots[std::atoi(spec.substr(0, colon).c_str())] = spec.substr(colon + 1);
        } else if (arg == "--user-dir" && hasValue) {
            userDir = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else if (arg == "--calendar" && hasValue) {
            calendar = std::atoll(argv[++i]);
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
    windowSystem.SetFrameObserver([&](int frame, const plat::FrameView& view) {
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

    plat::SetWindowSystem(nullptr);
    plat::SetClock(nullptr);
    std::printf("frames presented: %d, user folder: %s\n", windowSystem.PresentedFrames(),
                userDir.c_str());
    for (const auto& box : windowSystem.MessageBoxes())
        std::printf("message box: %s: %s\n", box.title.c_str(), box.text.c_str());
    return code != 0 ? code : (failedShots ? 3 : 0);
}
