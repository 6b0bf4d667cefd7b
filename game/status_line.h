// The status line: the one-line message of the island and information screens. It clears
// itself when more than five seconds of real time have passed since it was last set.
#pragma once

#include <cstdint>

#include "game/text_table.h"

class CStatusLine {
public:
    static constexpr int32_t kTextSize = 256;
    static constexpr int32_t kShowSeconds = 5;

    CStatusLine() { ClearStatusText(); }

    void ClearStatusText();
    // With n >= 0 the text is followed by a blank and n.
    void SetStatusText(TextId id, int32_t n);
    // The text, a blank and s.
    void SetStatusTextWithString(TextId id, const char* s);
    // The text with its tokens expanded for name (female picks the second gender word) and
    // name2 (may be null).
    void SetStatusTextWithNames(TextId id, const char* name, int32_t female, const char* name2);
    void SetStatusTextRaw(const char* s);
    // "He" or "She" (female) put straight before the text.
    void SetStatusTextWithPronoun(TextId id, int32_t female);
    // Clears the line once the real-time clock has passed its expiry.
    void ExpireStatusText();
    const char* GetStatusText() const { return text_; }
    // Real seconds after which the line is cleared; 0 when nothing is shown.
    int32_t GetExpiry() const { return expiry_; }

private:
    void Shown();

    char text_[kTextSize];
    int32_t expiry_;
};

CStatusLine& GetStatusLine();
