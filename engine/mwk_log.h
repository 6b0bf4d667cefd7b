// The engine's log, mwkLog.txt in the user's folder: one line per message, prefixed with the
// local time as asctime prints it, "Tue Dec 15 07:23:42 2026: message". Lines end in CR LF.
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

// Tests only: forget that the log was opened in this run, so the next open empties it again.
void ForgetLogOpenedThisRun();
