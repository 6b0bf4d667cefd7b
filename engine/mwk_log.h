// The engine's log, mwkLog.txt in the user's folder: one line per message, prefixed with the
// local time as asctime prints it, "Tue Dec 15 07:23:42 2026: message". Lines end in CR LF.
// Each message reaches the file whole as it is made, so a reader following the file never
// sees half a line.
#pragma once

#include <cstdio>
#include <string>

class mwkLog {
public:
    std::FILE* file = nullptr;
    bool timeStamp = true;
    std::string fileName; // empty: the user's folder's mwkLog.txt
    bool append = false;
};

// The log, created on first use; nothing is opened until the first message.
mwkLog* GetLog();
void LogMessage(mwkLog* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
void OpenLog(mwkLog* log);
void CloseLog(mwkLog* log);
// Closes and frees the log; a later GetLog makes a fresh one.
void DestroyLog();

// asctime's text for a calendar time in local time, without the newline:
// "Www Mmm dd hh:mm:ss yyyy" with the day padded by a space.
std::string FormatLogTime(long long calendarSeconds);

// The user's folder cannot take files, so they go to the fallback folder: said once per run on
// stderr, and as the first line of the log once it opens in the fallback folder.
void NoteUserFolderFallback(const std::string& folder, const std::string& why,
                            const std::string& fallback);

// Tests only: forget that the log was opened in this run, so the next open empties it again,
// and that the user's folder was found unusable.
void ForgetLogOpenedThisRun();
