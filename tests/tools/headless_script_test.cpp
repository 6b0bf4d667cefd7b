// The headless driver's script parser: what each line becomes, and the faults it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_window_system.h"
#include "tools/headless/headless_script.h"

namespace {

using plat::ScriptedEvent;

// "FRAME KIND X Y VALUE", so a failing case prints what it got.
std::string Describe(const ScriptedEvent& e) {
    // Indexed by the event's kind, so the names must stand in the order of the enum's values. A
    // kind added or moved there needs the same change here, or the cases compare against the wrong
    // word.
    static const char* const kNames[] = {"move",     "down",    "up",         "keydown",
                                         "keyup",    "char",    "focus-lost", "focus-gained",
                                         "minimise", "restore", "close"};
    return std::to_string(e.frame) + " " + kNames[e.kind] + " " + std::to_string(e.x) + " " +
           std::to_string(e.y) + " " + std::to_string(e.value);
}

// A script that fails to parse is reported here with its text and fault, but the test runs on and
// compares whatever events came back. Use it only for scripts that should be accepted.
std::vector<std::string> Parse(const std::string& text, std::string* error = nullptr) {
    std::vector<ScriptedEvent> events;
    std::string fault;
    EXPECT_TRUE(ParseHeadlessScript(text, &events, &fault)) << text << ": " << fault;
    if (error) *error = fault;
    std::vector<std::string> out;
    for (const ScriptedEvent& e : events)
        out.push_back(Describe(e));
    return out;
}

// The expectation is a list because one line need not give one event: "7 text" gives none, a click
// gives a down and an up, and text gives one char event for each byte.
struct LineCase {
    const char* line;
    std::vector<std::string> events;
};

TEST(HeadlessScriptTest, EachEventBecomesItsScriptedEvents) {
    // Numbers may be decimal or hexadecimal with either case of x, in the frame as well as in the
    // arguments: 0x10 is frame 16, and 0x1b is key 27. A comment is cut off at the # without
    // trimming what stands before it, so "text ab # not typed" still types the space, code 32,
    // after a and b.
    const LineCase cases[] = {
        {"5 move 10 20", {"5 move 10 20 0"}},
        {"0 down 1 2", {"0 down 1 2 0"}},
        {"3 up 799 599", {"3 up 799 599 0"}},
        {"9 click 100 200", {"9 down 100 200 0", "9 up 100 200 0"}},
        // Outside the window is allowed: the window system filters it as the real one does.
        {"2 move -5 900", {"2 move -5 900 0"}},
        {"1 keydown 27", {"1 keydown 0 0 27"}},
        {"1 keyup 0x1b", {"1 keyup 0 0 27"}},
        {"2 key 0X41", {"2 keydown 0 0 65", "2 keyup 0 0 65"}},
        {"2 key 255", {"2 keydown 0 0 255", "2 keyup 0 0 255"}},
        {"1 key 010", {"1 keydown 0 0 10", "1 keyup 0 0 10"}}, // decimal, not octal
        {"4 char 97", {"4 char 0 0 97"}},
        {"6 text hi you",
         {"6 char 0 0 104", "6 char 0 0 105", "6 char 0 0 32", "6 char 0 0 121", "6 char 0 0 111",
          "6 char 0 0 117"}},
        {"6 text \xe9", {"6 char 0 0 233"}}, // bytes, not signed chars
        {"7 text", {}},
        {"8 focus-lost", {"8 focus-lost 0 0 0"}},
        {"8 focus-gained", {"8 focus-gained 0 0 0"}},
        {"8 minimise", {"8 minimise 0 0 0"}},
        {"8 restore", {"8 restore 0 0 0"}},
        {"0x10 close", {"16 close 0 0 0"}},
        {"  3\tclose   # the end", {"3 close 0 0 0"}},
        {"4 text ab # not typed", {"4 char 0 0 97", "4 char 0 0 98", "4 char 0 0 32"}},
        {"1 text ab\r", {"1 char 0 0 97", "1 char 0 0 98"}}, // a CRLF script types no CR
        {"1 close\r", {"1 close 0 0 0"}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Parse(c.line), c.events) << c.line;
}

TEST(HeadlessScriptTest, ScriptKeepsItsOrderAndSkipsCommentsAndBlankLines) {
    // Frames run 40, 12, 40 to show that the parser does not sort them. The "#30 close" line looks
    // like an event, but its leading # makes it a comment, so no close may turn up in the result.
    const std::string script = "# a start and a click\n"
                               "\n"
                               "   \t\n"
                               "40 click 400 300\n"
                               "#30 close\n"
                               "12 key 13 # frames may come back\n"
                               "40 text x\n";
    EXPECT_EQ(Parse(script),
              (std::vector<std::string>{"40 down 400 300 0", "40 up 400 300 0", "12 keydown 0 0 13",
                                        "12 keyup 0 0 13", "40 char 0 0 120"}));
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse("# nothing\n\n").empty());

    // The overload that takes a window system must queue the same events as the one that fills a
    // vector. Five are pending: two from the click, two from the key and one from the single
    // letter of text.
    plat::HeadlessWindowSystem system;
    std::string error;
    ASSERT_TRUE(ParseHeadlessScript(script, &system, &error)) << error;
    EXPECT_EQ(system.PendingEvents(), 5u);
}

// The message is compared as a whole, so a change to the parser's wording has to be made here too.
struct FaultCase {
    const char* script;
    const char* message; // the whole fault, line number first
};

TEST(HeadlessScriptTest, FaultNamesItsLineAndWhatIsWrong) {
    // The form of a message tells the kinds of fault apart. A word that is no number is quoted, as
    // in not "A", while a number out of range stands bare and as it was written: 0x100 is 256, one
    // past the last key, and is echoed as 0x100. A missing argument gets only the expectation, and
    // a surplus one is named as one too many.
    const FaultCase cases[] = {
        {"5 clik 1 2", "line 1: unknown event \"clik\""},
        {"5 Close", "line 1: unknown event \"Close\""},
        {"close", "line 1: a frame number comes first, not \"close\""},
        {"1.5 close", "line 1: a frame number comes first, not \"1.5\""},
        {"99999999999 close", "line 1: a frame number comes first, not \"99999999999\""},
        {"-1 close", "line 1: the frame number -1 is below 0"},
        {"7", "line 1: an event follows the frame number"},
        {"7 # close", "line 1: an event follows the frame number"},
        {"3 move", "line 1: move expects X and Y"},
        {"3 click 1", "line 1: click expects X and Y"},
        {"3 down 1 y", "line 1: down expects X and Y, not \"y\""},
        {"3 up 0x 1", "line 1: up expects X and Y, not \"0x\""},
        {"3 move 0x-5 1", "line 1: move expects X and Y, not \"0x-5\""},
        {"3 move 1 2 3", "line 1: move expects X and Y, and \"3\" is one too many"},
        {"1 key", "line 1: key expects a virtual key 1..255"},
        {"1 keydown 0", "line 1: keydown expects a virtual key 1..255, not 0"},
        {"1 keyup 256", "line 1: keyup expects a virtual key 1..255, not 256"},
        {"1 key 0x100", "line 1: key expects a virtual key 1..255, not 0x100"},
        {"1 key A", "line 1: key expects a virtual key 1..255, not \"A\""},
        {"1 key 27 28", "line 1: key expects a virtual key 1..255, and \"28\" is one too many"},
        {"1 char 0", "line 1: char expects a character code 1..255, not 0"},
        {"1 char a", "line 1: char expects a character code 1..255, not \"a\""},
        {"1 close now", "line 1: close expects nothing, and \"now\" is one too many"},
        {"1 minimise 5", "line 1: minimise expects nothing, and \"5\" is one too many"},
        // Comments, blank lines and good lines all count.
        {"# start\n\n1 move 2 3\r\n4 clik\n5 clak", "line 4: unknown event \"clik\""},
    };
    for (const FaultCase& c : cases) {
        // A fresh vector for each case, so anything in it afterwards came from the faulty script.
        // The last case matters most here: its third line is a good move, yet that event must not
        // be handed out. Its fifth line is faulty too, but only the first fault is named.
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(ParseHeadlessScript(c.script, &events, &error)) << c.script;
        EXPECT_EQ(error, c.message) << c.script;
        EXPECT_TRUE(events.empty()) << c.script << ": a faulty script gives no events";
    }

    // Nor does it leave half a script in the window system.
    plat::HeadlessWindowSystem system;
    std::string error;
    // The first line is good, so a parser that passed events on while still reading would leave
    // one close pending.
    EXPECT_FALSE(ParseHeadlessScript("1 close\n2 clik", &system, &error));
    EXPECT_EQ(system.PendingEvents(), 0u);
}

} // namespace
