// The status line: what each setter writes, the 255-character cut and the five-second expiry.
#include <gtest/gtest.h>

#include <string>

#include "engine/mwk_saved_file.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "platform/clock.h"

namespace {

// Drives a CStatusLine on hand-set time and checks the text and expiry second its calls leave
// behind. Elapsed real seconds are the installed clock's calendar time minus the clock origin, so
// a test picks a second with At, calls a setter and then ExpireStatusText. A setter moves the
// expiry to the current second plus five, while a new or cleared line answers 0. The clock, its
// origin and the text manager are shared by the whole process, so SetUp and TearDown reset them
// around each test.
class StatusLineTest : public ::testing::Test {
protected:
    static constexpr long long kOrigin = 1700000000;

    void SetUp() override {
        FreeTextManager();
        // Must be read before SetClockOrigin below replaces it, since TearDown puts this value
        // back.
        savedOrigin_ = GetClockOrigin();
        clock_.SetCalendarBase(kOrigin);
        plat::SetClock(&clock_);
        SetClockOrigin(static_cast<uint32_t>(kOrigin));
    }
    void TearDown() override {
        // Detaches clock_ while it still exists, because it is a member that dies with the
        // fixture.
        plat::SetClock(nullptr);
        SetClockOrigin(savedOrigin_);
        FreeTextManager();
    }
    // Moves the real-time clock to the given second since the origin.
    void At(int second) {
        clock_.SetCalendarBase(kOrigin + second);
        ASSERT_EQ(GetElapsedRealSeconds(), second);
    }

    plat::ManualClock clock_;
    uint32_t savedOrigin_ = 0;
    CStatusLine line_;
};

TEST_F(StatusLineTest, StartsEmpty) {
    EXPECT_STREQ(line_.GetStatusText(), "");
    EXPECT_EQ(line_.GetExpiry(), 0);
}

TEST_F(StatusLineTest, SettersWriteTheirText) {
    At(100);
    line_.SetStatusText(158, -1);
    EXPECT_STREQ(line_.GetStatusText(), "GAME PAUSED");
    // The number follows a space of the setter's own, and text 276 already ends in one, hence two
    // blanks. Zero is printed; -1, as above, appends nothing.
    line_.SetStatusText(276, 12);
    EXPECT_STREQ(line_.GetStatusText(), "Berries remaining:  12");
    line_.SetStatusText(276, 0);
    EXPECT_STREQ(line_.GetStatusText(), "Berries remaining:  0");
    line_.SetStatusText(0, -1);
    EXPECT_STREQ(line_.GetStatusText(), "");
    line_.SetStatusTextWithString(152, "Ama");
    EXPECT_STREQ(line_.GetStatusText(), (std::string(GetText(152)) + " Ama").c_str());
    line_.SetStatusTextWithNames(333, "Ama", 1, "Tui");
    EXPECT_STREQ(line_.GetStatusText(), "Ama sees Tui.");
    // Here 1 selects "She" and 0 "He", the reverse of the male flag that SubstituteText takes.
    line_.SetStatusTextWithNames(526, "Ama", 1, nullptr);
    EXPECT_STREQ(line_.GetStatusText(), "She feels woozy.");
    line_.SetStatusTextWithNames(526, "Tui", 0, nullptr);
    EXPECT_STREQ(line_.GetStatusText(), "He feels woozy.");
    line_.SetStatusTextWithPronoun(66, 0);
    EXPECT_STREQ(line_.GetStatusText(), (std::string("He") + GetText(66)).c_str());
    line_.SetStatusTextWithPronoun(66, 1);
    EXPECT_STREQ(line_.GetStatusText(), (std::string("She") + GetText(66)).c_str());
    line_.SetStatusTextRaw("7 of 12 fish scales");
    EXPECT_STREQ(line_.GetStatusText(), "7 of 12 fish scales");
    // The source is the line's own current text, so the setter must survive being handed what it
    // is about to overwrite.
    line_.SetStatusTextRaw(line_.GetStatusText());
    EXPECT_STREQ(line_.GetStatusText(), "7 of 12 fish scales");
    EXPECT_EQ(line_.GetExpiry(), 105);
    line_.ClearStatusText();
    EXPECT_STREQ(line_.GetStatusText(), "");
    EXPECT_EQ(line_.GetExpiry(), 0);
}

TEST_F(StatusLineTest, LongTextsAreCut) {
    const std::string longText(300, 'x');
    line_.SetStatusTextRaw(longText.c_str());
    EXPECT_EQ(std::string(line_.GetStatusText()), longText.substr(0, 255));
    line_.SetStatusTextWithString(158, longText.c_str());
    // "GAME PAUSED " takes 12 characters, which leaves room for 243 of the 300.
    EXPECT_EQ(std::string(line_.GetStatusText()), ("GAME PAUSED " + longText).substr(0, 255));
    // The names setter expands into 255 bytes: at most 254 characters. Here the second name
    // does not fit, so the text after the first name follows again, unexpanded.
    const std::string name(246, 'n');
    // 246 characters plus " sees " make 252, and "Tui" would need 255 of the 254 available. The
    // two places left take " s" from the repeated " sees {name2}.".
    line_.SetStatusTextWithNames(333, name.c_str(), 0, "Tui");
    EXPECT_EQ(std::string(line_.GetStatusText()), name + " sees  s");
    line_.SetStatusTextWithNames(333, longText.c_str(), 0, "Tui");
    EXPECT_STREQ(line_.GetStatusText(), "{name} sees {name2}.");
}

TEST_F(StatusLineTest, AMessageLastsFiveSecondsAfterItWasLastSet) {
    At(100);
    line_.SetStatusText(158, -1);
    EXPECT_EQ(line_.GetExpiry(), 105);
    // Second 105 is the deadline itself and still shows the text; only a later second clears it.
    for (int second : {100, 104, 105}) {
        At(second);
        line_.ExpireStatusText();
        EXPECT_STREQ(line_.GetStatusText(), "GAME PAUSED") << second;
    }
    // Setting it again restarts the five seconds.
    line_.SetStatusText(1, -1);
    // Past the old deadline of 105, but the second call at 105 moved it to 110.
    At(106);
    line_.ExpireStatusText();
    EXPECT_STREQ(line_.GetStatusText(), "TIME STOPPED");
    At(110);
    line_.ExpireStatusText();
    EXPECT_STREQ(line_.GetStatusText(), "TIME STOPPED");
    At(111);
    line_.ExpireStatusText();
    EXPECT_STREQ(line_.GetStatusText(), "");
    EXPECT_EQ(line_.GetExpiry(), 0);
}

TEST_F(StatusLineTest, GoneAtTheFirstExpiryCheckPastTheDeadline) {
    At(100);
    line_.SetStatusText(158, -1);
    At(250); // no check ran in between
    line_.ExpireStatusText();
    EXPECT_STREQ(line_.GetStatusText(), "");
}

} // namespace
