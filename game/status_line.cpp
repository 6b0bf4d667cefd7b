/*
 * Builds each message in one fixed buffer, cut to fit, and stamps it with an expiry through Shown.
 * Nothing here runs by itself: ExpireStatusText has to be called regularly for an old message to
 * go away.
 */
#include "game/status_line.h"

#include <cstdio>
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "engine/mwk_time.h"
#include "game/text_manager.h"
#include "ids/text_ids.h"

CStatusLine& GetStatusLine() {
    static CStatusLine statusLine;
    return statusLine;
}

void CStatusLine::Shown() {
    expiry_ = TimePlus(GetElapsedRealSeconds(), kShowSeconds);
}

void CStatusLine::ClearStatusText() {
    text_[0] = '\0';
    expiry_ = 0;
}

void CStatusLine::SetStatusText(TextId id, int32_t n) {
    if (n < 0)
        std::snprintf(text_, sizeof(text_), "%s", GetText(id));
    else
        std::snprintf(text_, sizeof(text_), "%s %d", GetText(id), n);
    Shown();
}

void CStatusLine::SetStatusTextWithString(TextId id, const char* s) {
    // s may point into text_, which snprintf must not read and write at once, so the line is built
    // apart.
    char line[kTextSize];
    std::snprintf(line, sizeof(line), "%s %s", GetText(id), s ? s : "");
    std::memcpy(text_, line, sizeof(text_));
    Shown();
}

void CStatusLine::SetStatusTextWithNames(TextId id, const char* name, int32_t female,
                                         const char* name2) {
    char line[kTextSize] = {};
    // Award 0 and singular 1 are fixed: {award} prints 0 and {A/2/B} picks A.
    SubstituteText(line, kTextSize - 1, id, name, female == 0, 0, name2, 1);
    std::memcpy(text_, line, sizeof(text_));
    Shown();
}

void CStatusLine::SetStatusTextRaw(const char* s) {
    // Copied through a scratch line, so the line's own text may be passed back in.
    char line[kTextSize];
    std::snprintf(line, sizeof(line), "%s", s ? s : "");
    std::memcpy(text_, line, sizeof(text_));
    Shown();
}

void CStatusLine::SetStatusTextWithPronoun(TextId id, int32_t female) {
    std::snprintf(text_, sizeof(text_), "%s%s", GetText(female == 0 ? eSayHe : eSayShe),
                  GetText(id));
    Shown();
}

void CStatusLine::ExpireStatusText() {
    // Set at second 100, the line still shows at 105 and goes at 106.
    if (expiry_ != 0 && GetElapsedRealSeconds() > expiry_) ClearStatusText();
}
