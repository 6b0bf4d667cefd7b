/*
 * Turns the text of an input script into timed window events. The text is cut into lines, each
 * event word is looked up in one table, and the argument shape found there decides how the rest of
 * the line is read and which events come out. A fault travels up as a string, empty for success,
 * and gets its line number only in the outer loop. Events gather in a local list first, so a fault
 * on a late line leaves the caller's list or window system untouched.
 */
#include "tools/headless/headless_script.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace {

using plat::ScriptedEvent;

// Decimal, or hex after 0x: strtol's base 0 would read "010" as octal.
bool ParseInt(const std::string& word, int* out) {
    // A bare "0x" does not count as hex: it is read as decimal, stops at the 'x' and is refused
    // below.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* start = word.c_str() + (hex ? 2 : 0);
    // strtol accepts a sign of its own, so "0x-5" would otherwise pass as -5.
    if (*start == '\0' || (hex && (*start == '-' || *start == '+'))) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, hex ? 16 : 10);
    // Refuses trailing characters such as "12a". Both range checks are needed because long may be
    // wider than int or the same size.
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
}

enum class Arguments { kNone, kPoint, kKey, kCharacter, kText };

struct Event {
    const char* name;
    Arguments arguments;
    int count; // events made by one line: click and key make two
    ScriptedEvent::Kind kinds[2];
};

// The "text" row has count 0 because ParseLine makes its events from the words, one per byte.
constexpr Event kEvents[] = {
    {"move", Arguments::kPoint, 1, {ScriptedEvent::kMouseMove}},
    {"down", Arguments::kPoint, 1, {ScriptedEvent::kMouseDown}},
    {"up", Arguments::kPoint, 1, {ScriptedEvent::kMouseUp}},
    {"click", Arguments::kPoint, 2, {ScriptedEvent::kMouseDown, ScriptedEvent::kMouseUp}},
    {"keydown", Arguments::kKey, 1, {ScriptedEvent::kKeyDown}},
    {"keyup", Arguments::kKey, 1, {ScriptedEvent::kKeyUp}},
    {"key", Arguments::kKey, 2, {ScriptedEvent::kKeyDown, ScriptedEvent::kKeyUp}},
    {"char", Arguments::kCharacter, 1, {ScriptedEvent::kChar}},
    {"text", Arguments::kText, 0, {}},
    {"focus-lost", Arguments::kNone, 1, {ScriptedEvent::kFocusLost}},
    {"focus-gained", Arguments::kNone, 1, {ScriptedEvent::kFocusGained}},
    {"minimise", Arguments::kNone, 1, {ScriptedEvent::kMinimise}},
    {"restore", Arguments::kNone, 1, {ScriptedEvent::kRestore}},
    {"close", Arguments::kNone, 1, {ScriptedEvent::kClose}},
};

const Event* FindEvent(const std::string& name) {
    for (const Event& e : kEvents)
        if (name == e.name) return &e;
    return nullptr;
}

// Completes the sentence "<event> expects ..."; kText never gets here, as ParseLine returns before
// asking.
const char* Expected(Arguments arguments) {
    switch (arguments) {
    case Arguments::kPoint:
        return "X and Y";
    case Arguments::kKey:
        return "a virtual key 1..255";
    case Arguments::kCharacter:
        return "a character code 1..255";
    default:
        return "nothing";
    }
}

// One line without its comment; answers the fault, empty when there is none.
std::string ParseLine(const std::string& line, std::vector<ScriptedEvent>* out) {
    std::istringstream in(line);
    std::string frameWord, what;
    if (!(in >> frameWord)) return ""; // blank
    int frame = 0;
    if (!ParseInt(frameWord, &frame))
        return "a frame number comes first, not \"" + frameWord + "\"";
    if (frame < 0) return "the frame number " + frameWord + " is below 0";
    if (!(in >> what)) return "an event follows the frame number";
    const Event* event = FindEvent(what);
    if (!event) return "unknown event \"" + what + "\"";

    if (event->arguments == Arguments::kText) {
        std::string rest;
        std::getline(in, rest);
        // Only the one separating space goes, so a second space after "text" is typed.
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        // The cast keeps bytes above 127 positive where char is signed: 0xE9 gives 233, not -23.
        for (char c : rest)
            out->push_back({frame, ScriptedEvent::kChar, 0, 0, static_cast<unsigned char>(c)});
        return "";
    }

    const std::string expects = what + " expects " + Expected(event->arguments);
    const int wanted = event->arguments == Arguments::kNone    ? 0
                       : event->arguments == Arguments::kPoint ? 2
                                                               : 1;
    int values[2] = {};
    std::string word;
    for (int i = 0; i < wanted; ++i) {
        if (!(in >> word)) return expects;
        if (!ParseInt(word, &values[i])) return expects + ", not \"" + word + "\"";
        // Coordinates skip this check and may be any int, negative ones included.
        if (event->arguments != Arguments::kPoint && (values[i] <= 0 || values[i] > 255))
            return expects + ", not " + word;
    }
    if (in >> word) return expects + ", and \"" + word + "\" is one too many";

    const bool point = event->arguments == Arguments::kPoint;
    // "5 click 10 20" gives a down and an up, both on frame 5 at (10, 20); "5 key 0x1B" gives a
    // key down and a key up with code 27 and coordinates 0.
    for (int i = 0; i < event->count; ++i)
        out->push_back({frame, event->kinds[i], point ? values[0] : 0, point ? values[1] : 0,
                        point ? 0 : values[0]});
    return "";
}

} // namespace

bool ParseHeadlessScript(const std::string& text, std::vector<ScriptedEvent>* events,
                         std::string* error) {
    std::istringstream lines(text);
    std::string line;
    std::vector<ScriptedEvent> parsed;
    for (int number = 1; std::getline(lines, line); ++number) {
        // A script saved with CRLF ends its lines the same; "text" must not type the CR.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The cut comes before parsing, so "text" cannot type a '#'.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const std::string fault = ParseLine(line, &parsed);
        if (!fault.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + fault;
            return false;
        }
    }
    if (events) events->insert(events->end(), parsed.begin(), parsed.end());
    return true;
}

bool ParseHeadlessScript(const std::string& text, plat::HeadlessWindowSystem* system,
                         std::string* error) {
    std::vector<ScriptedEvent> events;
    if (!ParseHeadlessScript(text, &events, error)) return false;
    // Scheduled in script order, which events sharing a frame rely on.
    for (const ScriptedEvent& e : events)
        system->Schedule(e);
    return true;
}
