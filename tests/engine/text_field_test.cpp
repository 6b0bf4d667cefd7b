/*
 * Checks the bounded wide and narrow string routines on plain buffers, then drives text fields
 * through an active scene the way a user would. Mouse, key and typing events are scheduled on the
 * scripted host and pumped at once; the scene records the notifications a field sends, and the
 * tests compare that list, the text and single screen pixels. Field rects are given in scene
 * coordinates while mouse positions and pixels are in screen coordinates, offset by the scene's
 * corner at (100, 50). Taking the recorded events also empties the list, so each comparison covers
 * only what happened since the previous one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_string_utils.h"
#include "engine/mwk_text_field.h"
#include "widget_test_support.h"

using namespace widgettest;

namespace {

using Events = std::vector<std::string>;
// Render fills the screen with this colour before the scene draws, so a pixel that still has it
// was left unpainted.
constexpr uint16_t kBg = 0x4208;

// Must spell an event exactly as the recording scene does, because whole lists are compared as
// strings: kind 2 from field 9 would be "2:9".
std::string Ev(int kind, int value) {
    return std::to_string(kind) + ":" + std::to_string(value);
}

// Goes through unsigned char so that a byte such as 0xE9 becomes 0x00E9 and not a sign-extended
// 0xFFE9. The result is a temporary at many call sites; its data() pointer lasts only to the end
// of that statement.
std::vector<uint16_t> W(const char* s) {
    std::vector<uint16_t> out;
    for (; *s; ++s)
        out.push_back(static_cast<unsigned char>(*s));
    out.push_back(0);
    return out;
}

// Needs a terminated text, and keeps only the low byte of each unit, so it cannot show a
// difference above 0xFF.
std::string Narrow(const uint16_t* s) {
    std::string out;
    for (; *s; ++s)
        out += static_cast<char>(*s);
    return out;
}

TEST(StringRoutines, BoundedCopiesAppendsAndSearches) {
    char n[8];
    // The count here excludes the terminator: three characters are copied and the zero goes to
    // n[3], so the buffer needs count + 1 places. The wide routines below count the terminator in.
    CopyStringN(n, "abcdef", 3);
    EXPECT_STREQ(n, "abc") << "terminated after count";
    CopyStringN(n, nullptr, 3);
    EXPECT_STREQ(n, "");

    // One place more than the largest count used below, so that w[count] exists as a guard even
    // when count is 8.
    uint16_t w[9];
    struct Copy {
        const char* src;
        int count;
        const char* kept;
    } copies[] = {{"abc", 8, "abc"}, {"abcdef", 4, "abc"}, {"abcd", 4, "abc"}, {"", 4, ""}};
    for (const Copy& c : copies) {
        // The fill value marks untouched places: a copy that writes its terminator at count
        // instead of count - 1 would overwrite the mark. "abcd" with count 4 is the edge case,
        // since its four characters leave no room for the zero.
        std::fill(std::begin(w), std::end(w), 0xEEEE);
        CopyWideN(w, W(c.src).data(), c.count);
        EXPECT_EQ(Narrow(w), c.kept) << c.src << "/" << c.count;
        EXPECT_EQ(w[c.count], 0xEEEE) << "nothing written at count";
        std::fill(std::begin(w), std::end(w), 0xEEEE);
        CopyNarrowToWideN(w, c.src, c.count);
        EXPECT_EQ(Narrow(w), c.kept);
    }
    // Where plain char is signed, widening this byte directly would give 0xFFE9.
    CopyNarrowToWideN(w, "\xE9", 4);
    EXPECT_EQ(w[0], 0xE9) << "widened without sign";

    struct Append {
        const char* start;
        const char* add;
        int count;
        const char* result;
    } appends[] = {{"ab", "cd", 8, "abcd"},
                   {"ab", "cdefgh", 5, "abcd"},
                   {"abcd", "x", 5, "abcd"},
                   {"", "xyz", 3, "xy"}};
    // The count is the capacity of the whole destination, not the number of characters to add.
    // With "ab" + "cdefgh" and 5, two places are taken and one is kept for the zero, so only "cd"
    // fits; "abcd" with 5 is already full.
    for (const Append& a : appends) {
        std::fill(std::begin(w), std::end(w), 0xEEEE);
        CopyNarrowToWideN(w, a.start, 8);
        AppendWideN(w, W(a.add).data(), a.count);
        EXPECT_EQ(Narrow(w), a.result) << a.start << "+" << a.add;
        // The first append changed w, so the start text is put back before the narrow variant runs
        // on the same case.
        CopyNarrowToWideN(w, a.start, 8);
        AppendNarrowToWideN(w, a.add, a.count);
        EXPECT_EQ(Narrow(w), a.result);
    }
    // A text with no end within count is cut to count - 1.
    uint16_t full[4] = {'a', 'b', 'c', 'd'};
    AppendWideN(full, W("x").data(), 4);
    EXPECT_EQ(Narrow(full), "abc");

    EXPECT_EQ(WideLength(W("hello").data()), 5);
    EXPECT_EQ(WideLength(nullptr), 0);
    // The result is the difference of the first units that differ: 'd' - 'c' is 1, and where "ab"
    // ends its terminator is compared with 'c', giving 0 - 'c'.
    EXPECT_EQ(CompareWide(W("abc").data(), W("abc").data()), 0);
    EXPECT_EQ(CompareWide(W("abd").data(), W("abc").data()), 1);
    EXPECT_EQ(CompareWide(W("ab").data(), W("abc").data()), -'c');
    // Kept in a variable because the pointer returned by the search is compared with a position in
    // the same buffer.
    auto text = W("banana");
    EXPECT_EQ(FindWideChar(text.data(), 'n'), text.data() + 2);
    EXPECT_EQ(FindWideChar(text.data(), 'z'), nullptr);
    EXPECT_EQ(FindWideChar(text.data(), '\0'), nullptr) << "the terminator is never found";
    // The searched char may be negative as a plain char, so it has to be matched as the byte 0xE9
    // to be found.
    auto high = W("x\xE9");
    EXPECT_EQ(FindWideChar(high.data(), '\xE9'), high.data() + 1);
}

// Fixture with one active scene. Fields are locals of the test bodies and are destroyed before
// TearDown runs, which is why the tests take them out of the scene themselves at the end.
class TextFieldTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scene.SetRect(100, 50, 700, 550);
        // Tests that expect kBg after a Render rely on the scene leaving the area around its
        // fields unpainted.
        scene.background = 0;
        SetSceneActive(&scene, true);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the scene goes inactive while the base fixture's
        // screen set-up still stands.
        SetSceneActive(&scene, false);
        ScreenTest::TearDown();
    }
    // Schedules the event for the current frame, so the pump that follows delivers it before this
    // returns. Positions are screen coordinates.
    void Deliver(plat::ScriptedEvent::Kind kind, int x, int y, int value = 0) {
        hs.Schedule({hs.FrameNumber(), kind, x, y, value});
        hs.PumpPending();
    }
    void Click(int x, int y) {
        Deliver(plat::ScriptedEvent::kMouseDown, x, y);
        Deliver(plat::ScriptedEvent::kMouseUp, x, y);
    }
    void Type(const std::string& text) {
        hs.Text(hs.FrameNumber(), text);
        hs.PumpPending();
    }
    // Sends the release as well, so no key stays down for the next step.
    void Key(int virtualKey) {
        hs.KeyDown(hs.FrameNumber(), virtualKey);
        hs.KeyUp(hs.FrameNumber(), virtualKey);
        hs.PumpPending();
    }
    // The buffer holds the longest text a field can have plus its terminator, so nothing is cut
    // here.
    std::string TextOf(const mwkTextField& f) {
        char buffer[kTextFieldMaxLength + 1];
        f.GetText(buffer, sizeof buffer);
        return buffer;
    }
    void Render() {
        ClearScreen(kBg);
        scene.Render();
    }

    RecordingScene scene;
};

TEST_F(TextFieldTest, FittingAndPlacing) {
    // Characters of the test font are 5 wide and 6 apart, so "HELLO" measures 5 * 6 - 1 = 29.
    // Centred on 200 the left edge is 200 - 29 / 2 = 186. An editable field gets 2 more pixels on
    // the right, even when right-aligned: its text still ends at 200 and the rect at 202.
    struct Case {
        int alignment;
        bool editable;
        mwkRect rect;
    } cases[] = {{eAlignLeft, false, {200, 10, 229, 19}},
                 {eAlignCentre, false, {186, 10, 215, 19}},
                 {eAlignRight, false, {171, 10, 200, 19}},
                 {eAlignLeft, true, {200, 10, 231, 19}},
                 {eAlignRight, true, {171, 10, 202, 19}}};
    for (const Case& c : cases) {
        mwkTextField f(&scene, 1, 200, 10, "HELLO", nullptr, c.alignment, c.editable);
        EXPECT_EQ(f.GetElement()->GetRect(), c.rect) << c.alignment << c.editable;
    }
    mwkTextField label(&scene, 200, 10, "A\nBB", eAlignLeft, nullptr);
    EXPECT_EQ(label.GetId(), -1);
    EXPECT_EQ(label.GetElement()->GetId(), 0);
    EXPECT_EQ(label.GetElement()->GetRect(), mwkRect(200, 10, 211, 28)) << "two lines";
    mwkRect r;
    label.GetRect(&r);
    // The field reports its rect in screen coordinates, shifted by (100, 50), while its element
    // keeps scene coordinates.
    EXPECT_EQ(r, mwkRect(300, 60, 311, 78));
    EXPECT_EQ(label.GetWidth(), 11);
    EXPECT_EQ(label.GetHeight(), 18);
    // The last two arguments are margins applied on both sides: 11 + 2 * 3 = 17 wide and 18 + 2 *
    // 2 = 22 high.
    label.FitToText(0, 0, 3, 2);
    EXPECT_EQ(label.GetElement()->GetRect(), mwkRect(0, 0, 17, 22));

    // With no text there is nothing to fit to, so the rect stays at its default until SetRect
    // gives one.
    mwkTextField empty(&scene, 200, 10, "", eAlignLeft, nullptr);
    EXPECT_EQ(empty.GetElement()->GetRect(), mwkRect());
    empty.SetRect(mwkRect(5, 6, 45, 16));
    EXPECT_EQ(empty.GetWidth(), 40);

    // MoveTo keeps the size; anchored, the alignment decides which edge lands on x.
    struct Move {
        int alignment;
        bool anchored;
        int left;
    } moves[] = {{eAlignLeft, true, 50},
                 {eAlignCentre, true, 29},
                 {eAlignRight, true, 9},
                 {eAlignRight, false, 50},
                 {eAlignCentre, false, 50}};
    // For the width of 41, right alignment gives 50 - 41 = 9. Centred, the odd pixel falls to the
    // left, 21 before x and 20 after; fitting to text above puts it on the right, 14 before and 15
    // after.
    for (const Move& m : moves) {
        mwkTextField f(&scene, 1, 0, 0, "A", nullptr, m.alignment, false);
        f.SetRect(mwkRect(0, 0, 41, 9));
        f.MoveTo(50, 70, m.anchored);
        EXPECT_EQ(f.GetElement()->GetRect(), mwkRect(m.left, 70, m.left + 41, 79))
            << m.alignment << m.anchored;
    }
    // The widget's own MoveTo slot only moves the tooltip's hover rect.
    mwkTextField f(&scene, 1, 0, 0, "A", nullptr, eAlignLeft, false);
    // The cast selects the base control's MoveTo with two arguments instead of the field's own
    // one.
    static_cast<mwkControl&>(f).MoveTo(300, 300);
    EXPECT_EQ(f.GetElement()->GetRect(), mwkRect(0, 0, 5, 9));
    EXPECT_EQ(f.GetTooltip()->GetHoverRect(), mwkRect(300, 300, 300, 300));
}

TEST_F(TextFieldTest, TextLimitsCopiesAndNumbers) {
    mwkTextField f(&scene, 1, 0, 0, "", nullptr, eAlignLeft, true);
    const std::string longText(1500, 'x');
    f.SetText(longText.c_str());
    EXPECT_EQ(f.GetLength(), 1200);
    f.SetText(nullptr);
    EXPECT_EQ(f.GetLength(), 0);
    // The wide text has the same limit in characters as the narrow one.
    const auto longWide = W(longText.c_str());
    f.SetTextW(longWide.data());
    EXPECT_EQ(f.GetLength(), 1200);
    EXPECT_TRUE(f.GetElement()->IsWide());

    const uint16_t mixed[] = {'A', 0x1E9, 'C', 0};
    f.SetTextW(mixed);
    char small[3];
    f.GetText(small, sizeof small);
    EXPECT_STREQ(small, "A\xE9") << "cut to size - 1, each character to its low byte";
    uint16_t wide[8];
    f.GetTextW(wide, 8);
    EXPECT_EQ(wide[1], 0x1E9);
    EXPECT_EQ(wide[3], 0);
    f.SetText("xyz");
    // The size counts units with the terminator, so 3 leaves room for two characters. The field
    // was set from narrow text just before, and reading it as wide still works.
    f.GetTextW(wide, 3);
    EXPECT_EQ(Narrow(wide), "xy");
    f.GetText(small, 0); // a buffer of no size is not touched

    EXPECT_EQ(f.GetTextFieldNumber(), 0) << "not in number mode";
    // Turns number mode on and replaces the text with the number's digits.
    f.SetTextFieldNumber(true, -4711);
    EXPECT_EQ(TextOf(f), "-4711");
    EXPECT_EQ(f.GetTextFieldNumber(), -4711);
    struct Parse {
        const char* text;
        int32_t value;
    } parses[] = {{"-", 0},
                  {"12ab3", 12},
                  {"", 0},
                  {"+7", 7},
                  {"99999999999", INT32_MAX},
                  {"-2147483648", INT32_MIN},
                  {"-99999999999", INT32_MIN}};
    // SetText does not filter as typing does: "12ab3" is stored as it is, and reading stops at the
    // first character that is not a digit, giving 12. Values out of range are clamped to the
    // int32_t limits; "-2147483648" is the lowest one that still fits.
    for (const Parse& p : parses) {
        f.SetText(p.text);
        EXPECT_EQ(f.GetTextFieldNumber(), p.value) << p.text;
    }
}

TEST_F(TextFieldTest, EditingByMouseAndKeys) {
    // At (20, 30) of the scene: screen (120, 80), rect width 5 * 6 - 1 + 2 = 31.
    mwkTextField f(&scene, 9, 20, 30, "TRIBE", nullptr, eAlignLeft, true);
    f.SetRect(mwkRect(20, 30, 220, 39));
    scene.AddChild(&f);
    mwkTextFieldElement* e = f.GetElement();

    Deliver(plat::ScriptedEvent::kMouseMove, 125, 85);
    EXPECT_TRUE(f.GetTooltip()->IsHovering());
    // The press only marks the element and hides the tooltip; editing starts with the release
    // inside the field.
    Deliver(plat::ScriptedEvent::kMouseDown, 125, 85);
    EXPECT_TRUE(e->IsPressed());
    EXPECT_FALSE(f.GetTooltip()->IsHovering());
    Deliver(plat::ScriptedEvent::kMouseUp, 125, 85);
    EXPECT_TRUE(e->IsEditing());
    EXPECT_TRUE(e->IsCaretShown());
    // The caret starts shown, with its first change 250 milliseconds ahead on the test clock.
    EXPECT_EQ(e->GetCaretDeadline(), 250u);
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eTextEditBegin, 9)}));

    Type("S!");
    EXPECT_EQ(TextOf(f), "TRIBES!");
    // One notification per character typed, not one per delivery.
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eTextChanged, 9), Ev(eTextChanged, 9)}));
    Key(plat::kVkBack);
    EXPECT_EQ(TextOf(f), "TRIBES");
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eTextChanged, 9)}));
    Type("\x01\x1F");
    EXPECT_EQ(TextOf(f), "TRIBES") << "control characters are taken and dropped";
    EXPECT_TRUE(scene.TakeEvents().empty());

    // Key downs are consumed, except Escape, which a dialog may want; editing goes on.
    EXPECT_TRUE(PostKeyEvent(eKeyDown, eKey_Left, 0));
    EXPECT_FALSE(PostKeyEvent(eKeyDown, eKey_Escape, 0));
    EXPECT_FALSE(PostKeyEvent(eKeyUp, eKey_Left, 0));
    EXPECT_TRUE(e->IsEditing());
    // A click elsewhere does not end editing; the pointer inside shows no tooltip while editing.
    Click(500, 500);
    EXPECT_TRUE(e->IsEditing());
    // Moves out of the field first, so that the next move enters it again, which is what showed
    // the tooltip at the start of this test.
    Deliver(plat::ScriptedEvent::kMouseMove, 300, 500);
    Deliver(plat::ScriptedEvent::kMouseMove, 125, 85);
    EXPECT_FALSE(f.GetTooltip()->IsHovering());

    Key(plat::kVkReturn);
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eTextEditEnd, 9)}));
    EXPECT_FALSE(PostKeyEvent(eKeyChar, 0, 'X')) << "typing goes nowhere once ended";
    Click(125, 85);
    Key(plat::kVkTab);
    EXPECT_FALSE(e->IsEditing());
    Click(125, 85);
    Click(125, 85); // a release while editing ends it
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eTextEditBegin, 9), Ev(eTextEditEnd, 9),
                                          Ev(eTextEditBegin, 9), Ev(eTextEditEnd, 9)}));

    // Backspace down to nothing, then once more: nothing changes and nothing is sent.
    f.SetText("A");
    f.BeginEdit();
    Key(plat::kVkBack);
    // Drops the events of beginning the edit and of the first backspace, so that the check below
    // sees only the second one.
    scene.TakeEvents();
    Key(plat::kVkBack);
    EXPECT_EQ(f.GetLength(), 0);
    EXPECT_TRUE(scene.TakeEvents().empty());

    // Hidden, the field takes no keys.
    f.SetVisible(false);
    EXPECT_FALSE(PostKeyEvent(eKeyChar, 0, 'X'));
    scene.RemoveChild(&f);
}

TEST_F(TextFieldTest, OneFieldEditsAtATime) {
    mwkTextField a(&scene, 1, 20, 30, "AAA", nullptr, eAlignLeft, true);
    mwkTextField b(&scene, 2, 20, 60, "BBB", nullptr, eAlignLeft, true);
    scene.AddChild(&a);
    scene.AddChild(&b);
    a.BeginEdit();
    b.BeginEdit();
    EXPECT_FALSE(a.GetElement()->IsEditing());
    EXPECT_TRUE(b.GetElement()->IsEditing());
    // The order matters: the first field reports its end before the second reports its beginning.
    EXPECT_EQ(scene.TakeEvents(),
              (Events{Ev(eTextEditBegin, 1), Ev(eTextEditEnd, 1), Ev(eTextEditBegin, 2)}));
    Type("C");
    EXPECT_EQ(TextOf(a), "AAA");
    EXPECT_EQ(TextOf(b), "BBBC");
    EXPECT_EQ(scene.TakeEvents(), (Events{Ev(eTextChanged, 2)}));
    // The label below is placed where this field was, so the field must be gone for the click to
    // test the label.
    scene.RemoveChild(&a);
    scene.RemoveChild(&b);

    // Read-only fields and labels never edit.
    mwkTextField label(&scene, 20, 30, "LABEL", eAlignLeft, nullptr);
    scene.AddChild(&label);
    Click(125, 85);
    label.BeginEdit();
    EXPECT_FALSE(label.GetElement()->IsEditing());
    EXPECT_TRUE(scene.TakeEvents().empty());
    label.SetVisible(false);
    EXPECT_FALSE(PostMouseEvent(eMouseMove, 125, 85));
    scene.RemoveChild(&label);
}

TEST_F(TextFieldTest, NumberModeAndMaximumLength) {
    mwkTextField f(&scene, 3, 20, 30, "", nullptr, eAlignLeft, true);
    f.SetRect(mwkRect(20, 30, 300, 39));
    f.SetTextFieldNumber(true, 0);
    // Setting the number 0 left a digit in the text; it has to be empty for the leading minus to
    // be accepted.
    f.SetText("");
    scene.AddChild(&f);
    f.BeginEdit();
    // The first minus and the 1 are taken, then the second minus, the letter and the space are
    // dropped and the 2 and 3 follow.
    Type("-1-a2 3");
    EXPECT_EQ(TextOf(f), "-123") << "digits, and a minus only in front";
    EXPECT_EQ(f.GetTextFieldNumber(), -123);
    f.SetText("");
    Type("-");
    EXPECT_EQ(f.GetTextFieldNumber(), 0);

    f.SetEditable(true, 3);
    f.SetText("");
    f.SetTextFieldNumber(false, 0);
    scene.TakeEvents();
    Type("ABCDE");
    EXPECT_EQ(TextOf(f), "ABC");
    EXPECT_EQ(scene.TakeEvents().size(), 3u) << "what does not fit is dropped silently";
    // A limit above the field's own maximum is lowered to 1200.
    f.SetEditable(true, 5000);
    EXPECT_EQ(f.GetElement()->GetMaxLength(), 1200);
    scene.RemoveChild(&f);
}

// A field built from wide text stores each typed byte as one unit, so 0xE9 arrives without sign
// extension and one backspace removes it whole.
TEST_F(TextFieldTest, WideFieldsTakeCharactersUpTo255) {
    const uint16_t start[] = {'N', 0};
    mwkTextField f(&scene, 4, 20, 30, start, nullptr, eAlignLeft, true);
    f.SetRect(mwkRect(20, 30, 300, 39));
    scene.AddChild(&f);
    f.BeginEdit();
    Type("a\xE9");
    uint16_t out[8];
    f.GetTextW(out, 8);
    EXPECT_EQ(out[1], 'a');
    EXPECT_EQ(out[2], 0xE9);
    EXPECT_EQ(f.GetLength(), 3);
    Key(plat::kVkBack);
    EXPECT_EQ(f.GetLength(), 2);
    scene.RemoveChild(&f);
}

TEST_F(TextFieldTest, TypingPastTheEdgeIsCutAtTheNextDraw) {
    // 100 pixels hold 16 characters (6 x 16 - 1 = 95); the 17th would end at 101.
    mwkTextField f(&scene, 5, 20, 30, "", nullptr, eAlignLeft, true);
    f.SetRect(mwkRect(20, 30, 120, 39));
    scene.AddChild(&f);
    f.BeginEdit();
    scene.TakeEvents();
    Type(std::string(30, 'W'));
    // Typing does not measure the text: all 30 characters are in, and each was reported, until a
    // draw compares the width with the rect.
    EXPECT_EQ(f.GetLength(), 30);
    EXPECT_EQ(scene.TakeEvents().size(), 30u);
    Render();
    EXPECT_EQ(f.GetLength(), 16);
    EXPECT_TRUE(scene.TakeEvents().empty()) << "the cut sends nothing";
    // The caret is a line just after the text, in the caret colour.
    EXPECT_EQ(Pixel(120 + 95, 80), 0xFFFF);
    // The caret line also covers row 89, one below the 9 rows of the text.
    EXPECT_EQ(Pixel(120 + 95, 80 + 9), 0xFFFF);
    scene.RemoveChild(&f);

    // A read-only field is never cut; a label keeps its rect when its text grows.
    mwkTextField label(&scene, 300, 30, "AB", eAlignCentre, nullptr);
    // Two characters are 11 wide, so the rect runs from 300 - 5 = 295 to 306. Ten characters are
    // 59 wide and spill over it on both sides.
    const mwkRect before = label.GetElement()->GetRect();
    label.SetText("ABCDEFGHIJ");
    EXPECT_EQ(label.GetElement()->GetRect(), before);
    scene.AddChild(&label);
    Render();
    EXPECT_EQ(label.GetLength(), 10);
    // Centred in the old rect: x = left + (11 - 59) / 2 = left - 24.
    const int left = 100 + before.left - 24;
    EXPECT_EQ(Pixel(left + 1, 80 + 1), 0xFFFF) << "the A's top bar, in the default white";
    EXPECT_EQ(Pixel(left - 1, 80 + 4), kBg);
    scene.RemoveChild(&label);
}

TEST_F(TextFieldTest, CaretBlinksEvery250Milliseconds) {
    mwkTextField f(&scene, 6, 20, 30, "AB", nullptr, eAlignLeft, true);
    f.SetColors(mwkColor(255, 0, 0, 255), mwkColor(0, 0, 0, 0));
    scene.AddChild(&f);
    f.BeginEdit();
    // The text begins at screen x 120 and the caret stands right behind its two characters.
    const int caretX = 120 + TestFont::Width(2);
    Render();
    EXPECT_EQ(Pixel(caretX, 84), To565(255, 0, 0)) << "SetColors gives the caret the text colour";
    // One millisecond short of the deadline, the phase must not turn yet.
    clock.AdvanceMillis(249);
    Render();
    EXPECT_TRUE(f.GetElement()->IsCaretShown());
    clock.AdvanceMillis(1);
    Render(); // drawn, then the phase turns
    EXPECT_EQ(Pixel(caretX, 84), To565(255, 0, 0));
    EXPECT_FALSE(f.GetElement()->IsCaretShown());
    EXPECT_EQ(f.GetElement()->GetCaretDeadline(), 500u);
    Render();
    EXPECT_EQ(Pixel(caretX, 84), kBg);
    clock.AdvanceMillis(250);
    // The first draw after the deadline still shows the old, hidden phase and then turns it; only
    // the second one paints the caret.
    Render();
    Render();
    EXPECT_EQ(Pixel(caretX, 84), To565(255, 0, 0));

    // A caret character is drawn in the text colour instead of the line.
    f.SetCaretChar('|');
    // Blue differs from the red text, so the red pixel below shows that the caret colour is not
    // used for the character.
    f.SetCaretColor(mwkColor(0, 0, 255, 255));
    Render();
    EXPECT_EQ(Pixel(caretX + 2, 81), To565(255, 0, 0));
    EXPECT_EQ(Pixel(caretX, 84), kBg);
    scene.RemoveChild(&f);
}

TEST_F(TextFieldTest, BackgroundFontAndInput) {
    // Declared before the field that holds a pointer to its font, so it is destroyed after the
    // field.
    TestFont own;
    mwkTextField f(&scene, 7, 20, 30, "A", &own.font, eAlignLeft, false);
    f.SetRect(mwkRect(20, 30, 60, 50));
    f.SetColors(mwkColor(0, 0, 0, 0), mwkColor(0, 0, 255, 255));
    Render();
    // This point lies inside the rect but clear of the single character, so it shows the
    // background alone.
    EXPECT_EQ(Pixel(150, 95), kBg) << "drawn only while its input is on";
    scene.AddChild(&f);
    Render();
    EXPECT_EQ(Pixel(150, 95), To565(0, 0, 255));
    EXPECT_EQ(Pixel(121, 81), 0xFFFF);
    // Drawing with the field's own font must leave the screen's default font as it was.
    EXPECT_EQ(GetScreen()->GetDefaultFont(), &testFont.font) << "the field's font was lent";
    // Without any font only the background is drawn.
    f.SetFont(nullptr);
    // Both fonts have to go, because a field without its own font draws with the screen's default.
    GetScreen()->SetDefaultFont(nullptr);
    Render();
    EXPECT_EQ(Pixel(121, 81), To565(0, 0, 255));
    GetScreen()->SetDefaultFont(&testFont.font);
    f.SetVisible(false);
    Render();
    EXPECT_EQ(Pixel(150, 95), kBg);
    scene.RemoveChild(&f);

    // Registration: all events with the input on; editable later keeps it registered, and
    // read-only again takes it off.
    mwkTextField g(&scene, 8, 20, 30, "A", nullptr, eAlignLeft, false);
    g.EnableInput(true);
    EXPECT_TRUE(GetEventRouter()->IsRegistered(g.GetElement()));
    g.SetEditable(true, 10);
    EXPECT_TRUE(GetEventRouter()->IsRegistered(g.GetElement()));
    // Going read-only removes the registration even though input was switched on explicitly
    // before.
    g.SetEditable(false, 10);
    EXPECT_FALSE(GetEventRouter()->IsRegistered(g.GetElement()));
    g.EnableInput(false);
    // With the input off, becoming editable does not register the element by itself.
    g.SetEditable(true, 10);
    EXPECT_FALSE(GetEventRouter()->IsRegistered(g.GetElement()));
}

} // namespace
