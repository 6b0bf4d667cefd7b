/*
 * Writes printf-style messages, time-stamped on request, to a text file opened on demand.
 * LogMessage calls OpenLog when no file is open, then formats the text, passes it through
 * WriteText and flushes. The flags below outlive any one mwkLog, so a fresh log still knows
 * whether this run has opened a file. A notice from NoteUserFolderFallback waits in the same
 * shared state until OpenLog opens a path under the fallback folder.
 */
#include "engine/mwk_log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/mwk_config.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

mwkLog* gLog = nullptr;
// The previous run's log is emptied by the first open of this run only; later opens (after
// CloseLog, or of a fresh log after DestroyLog) append.
bool gOpenedThisRun = false;

// The user's folder's fallback, said once per run; the line waits for the fallback's log.
bool gFallbackNoted = false;
std::string gFallbackLine;
std::string gFallbackFolder;

// Writes text with each newline as CR LF.
void WriteText(std::FILE* file, const char* text, size_t length) {
    // Start marks the first byte not yet written: "a\nb" goes out as "a", CR LF, "b".
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '\n') continue;
        std::fwrite(text + start, 1, i - start, file);
        std::fwrite("\r\n", 1, 2, file);
        start = i + 1;
    }
    std::fwrite(text + start, 1, length - start, file);
}

} // namespace

mwkLog* GetLog() {
    if (!gLog) gLog = new mwkLog();
    return gLog;
}

void OpenLog(mwkLog* log) {
    // An open log is left alone. A failed open leaves the file null, so the next LogMessage tries
    // again.
    if (!log || log->file) return;
    std::string path =
        log->fileName.empty() ? std::string(GetUserFilePath("mwkLog.txt", false)) : log->fileName;
    if (path.empty()) return;
    bool appendNow = log->append || gOpenedThisRun;
    log->file = plat::OpenFileForWriting(path, appendNow);
    if (!log->file) return;
    // Set only after a successful open, so a failed attempt does not use up the run's one
    // emptying.
    gOpenedThisRun = true;
    // Searching back from position 0 makes rfind a prefix test. The line is cleared before it is
    // logged, so it is written once; the file is already set, so LogMessage does not come back
    // here.
    if (!gFallbackLine.empty() && path.rfind(gFallbackFolder, 0) == 0) {
        const std::string line = std::move(gFallbackLine);
        gFallbackLine.clear();
        LogMessage(log, "%s", line.c_str());
    }
}

void CloseLog(mwkLog* log) {
    if (!log || !log->file) return;
    std::fclose(log->file);
    log->file = nullptr;
}

void DestroyLog() {
    if (!gLog) return;
    CloseLog(gLog);
    delete gLog;
    gLog = nullptr;
}

std::string FormatLogTime(long long calendarSeconds) {
    static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(calendarSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::string();
    char text[64];
    // The width in %3d also supplies the gap before the day: 5 gets two spaces, 15 gets one. The
    // double modulo keeps a negative field inside its table: weekday -1 becomes 6.
    std::snprintf(text, sizeof(text), "%.3s %.3s%3d %.2d:%.2d:%.2d %d",
                  kDays[(tm.tm_wday % 7 + 7) % 7], kMonths[(tm.tm_mon % 12 + 12) % 12], tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
    return text;
}

void LogMessage(mwkLog* log, const char* format, ...) {
    if (!log || !format) return;
    if (!log->file) OpenLog(log);
    if (!log->file) return;
    if (log->timeStamp) {
        std::string stamp = FormatLogTime(plat::GetClock().CalendarSeconds());
        WriteText(log->file, stamp.data(), stamp.size());
        WriteText(log->file, ": ", 2);
    }
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so the second pass over a long message needs its own copy.
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int length = std::vsnprintf(small, sizeof(small), format, args);
    va_end(args);
    // Up to 511 characters fit beside the terminator; longer text is formatted again at its exact
    // size. A negative length, a formatting error, writes no text but still ends the line.
    if (length >= 0 && static_cast<size_t>(length) < sizeof(small)) {
        WriteText(log->file, small, static_cast<size_t>(length));
    } else if (length > 0) {
        std::vector<char> big(static_cast<size_t>(length) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        WriteText(log->file, big.data(), static_cast<size_t>(length));
    }
    va_end(copy);
    WriteText(log->file, "\n", 1);
    std::fflush(log->file);
}

void NoteUserFolderFallback(const std::string& folder, const std::string& why,
                            const std::string& fallback) {
    if (gFallbackNoted) return;
    gFallbackNoted = true;
    gFallbackLine = "The folder " + folder + " cannot be used (" + why +
                    "): saved games and the log go to " + fallback + " instead";
    gFallbackFolder = fallback;
    std::fprintf(stderr, "%s\n", gFallbackLine.c_str());
    std::fflush(stderr);
}

void ForgetLogOpenedThisRun() {
    gOpenedThisRun = false;
    gFallbackNoted = false;
    gFallbackLine.clear();
    gFallbackFolder.clear();
}
