#include "tools/headless/headless_script.h"

#include <cstdlib>
#include <sstream>

namespace {

bool ReadInt(std::istringstream& in, int* out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, 0);
    if (end == word.c_str() || *end != '\0') return false;
    *out = static_cast<int>(value);
    return true;
}

} // namespace

bool ParseHeadlessScript(const std::string& text, plat::HeadlessWindowSystem* system,
                         std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        int frame = 0;
        std::string what;
        if (!(in >> what)) continue; // blank
        in.clear();
        in.str(line);
        const auto fail = [&](const char* why) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!ReadInt(in, &frame) || frame < 0) return fail("a frame number comes first");
        if (!(in >> what)) return fail("an event follows the frame number");
        int a = 0, b = 0;
        if (what == "move" || what == "down" || what == "up" || what == "click") {
            if (!ReadInt(in, &a) || !ReadInt(in, &b)) return fail("expects X and Y");
            if (what == "move") system->MouseMove(frame, a, b);
            if (what == "down" || what == "click") system->MouseDown(frame, a, b);
            if (what == "up" || what == "click") system->MouseUp(frame, a, b);
        } else if (what == "keydown" || what == "keyup" || what == "key") {
            if (!ReadInt(in, &a) || a <= 0 || a > 255) return fail("expects a virtual key 1..255");
            if (what != "keyup") system->KeyDown(frame, a);
            if (what != "keydown") system->KeyUp(frame, a);
        } else if (what == "char") {
            if (!ReadInt(in, &a) || a <= 0 || a > 255) return fail("expects a character 1..255");
            system->Char(frame, a);
        } else if (what == "text") {
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            system->Text(frame, rest);
        } else if (what == "focus-lost") {
            system->FocusLost(frame);
        } else if (what == "focus-gained") {
            system->FocusGained(frame);
        } else if (what == "minimise") {
            system->Minimise(frame);
        } else if (what == "restore") {
            system->Restore(frame);
        } else if (what == "close") {
            system->CloseRequest(frame);
        } else {
            return fail("unknown event");
        }
    }
    return true;
}
