/*
 * Tests the helpers that turn SDL's keys and text into Windows virtual keys and 8-bit characters,
 * without a window or events. A key press passes through VirtualKeyFromSdl, and
 * CharacterForKeyDown adds a character for the editing keys; printable characters come through
 * Utf8ToCharacters instead. The two paths must not overlap, or one press would give its character
 * twice.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/window_system.h"

namespace {

// One translation: the key code follows the user's layout and the scancode the key's physical
// position. Num Lock makes a difference in the keypad 4 rows, which expect 0x64 with it and 37
// (left arrow) without.
struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    bool numLock;
    int virtualKey;
};

TEST(SdlKeyTranslation, GivesWindowsVirtualKeys) {
    // Letters and digits use their ASCII code as virtual key, and function keys count up from 112,
    // so F10 is 112 + 9 = 121. Zero stands for a key with no translation.
    const KeyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, true, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, true, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, true, '0'},
        {SDLK_9, SDL_SCANCODE_9, true, '9'},
        {SDLK_F1, SDL_SCANCODE_F1, true, 112},
        {SDLK_F10, SDL_SCANCODE_F10, true, 121},
        {SDLK_F12, SDL_SCANCODE_F12, true, 123},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, 160},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, true, 161},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, 162},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, true, 163},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, 27},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, true, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, true, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true, 13},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, true, 32},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, true, 37},
        {SDLK_UP, SDL_SCANCODE_UP, true, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, true, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, true, 40},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, true, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, true, 34},
        {SDLK_HOME, SDL_SCANCODE_HOME, true, 36},
        {SDLK_END, SDL_SCANCODE_END, true, 35},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, true, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, true, 46},
        // A layout without Latin letters still gives the letter of the key's position.
        {0x0444, SDL_SCANCODE_A, true, 'A'},
        // A modifier SDL could not name keeps its side from the position.
        {SDLK_UNKNOWN, SDL_SCANCODE_LSHIFT, true, 160},
        // The keypad: digits with Num Lock, the printed navigation keys without.
        {SDLK_KP_4, SDL_SCANCODE_KP_4, true, 0x64},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, false, 37},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, false, 45},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, 46},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, true, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(plat::VirtualKeyFromSdl(c.key, c.scancode, c.numLock), c.virtualKey)
            << "key " << c.key << " scancode " << c.scancode;
    }
}

TEST(SdlKeyTranslation, OnlyEditingKeysPostACharacterOnKeyDown) {
    // A letter's key-down carries no character; the character comes from the text input.
    EXPECT_EQ(plat::CharacterForKeyDown('A'), 0);
    EXPECT_EQ(plat::CharacterForKeyDown(plat::kVkF1), 0);
    // Space is printable, so its character arrives as text input like a letter's.
    EXPECT_EQ(plat::CharacterForKeyDown(plat::kVkSpace), 0);
    EXPECT_EQ(plat::CharacterForKeyDown(plat::kVkBack), 8);
    EXPECT_EQ(plat::CharacterForKeyDown(plat::kVkTab), 9);
    EXPECT_EQ(plat::CharacterForKeyDown(plat::kVkReturn), 13);
    EXPECT_EQ(plat::CharacterForKeyDown(plat::kVkEscape), 27);
}

// The table holds the sided keys; plain Shift (16) and Control (17) are worked out from their two
// sides when asked for.
TEST(SdlKeyTranslation, PlainShiftIsDownWhileEitherSideIs) {
    bool down[256] = {};
    down[plat::kVkLShift] = true;
    EXPECT_TRUE(plat::SidedKeyDown(down, 16));
    EXPECT_TRUE(plat::SidedKeyDown(down, 160));
    EXPECT_FALSE(plat::SidedKeyDown(down, 161));
    EXPECT_FALSE(plat::SidedKeyDown(down, 17));
    down[plat::kVkRControl] = true;
    EXPECT_TRUE(plat::SidedKeyDown(down, 17));
    EXPECT_FALSE(plat::SidedKeyDown(down, 0));
    // One past the table's last index, and below it a negative one: both must answer false without
    // reading the array.
    EXPECT_FALSE(plat::SidedKeyDown(down, 256));
    EXPECT_FALSE(plat::SidedKeyDown(down, -3));
}

struct Utf8Case {
    const char* name;
    // Some rows split the literal after a hex escape, because a following a, b, c or A would
    // otherwise be read as more hex digits of the escape.
    std::string text;
    std::vector<int> characters;
};

// Two-byte C3 A9 gives 3*64 + 0x29 = 0xE9, while C4 80 is 256, the first value too large. A broken
// sequence is dropped, but the byte that interrupts it is read afresh, so the letter after it
// survives. The overlong E0 80 A0 would decode to 32, inside the kept range, so a range check
// alone would let it through.
TEST(Utf8ToCharacters, KeepsCodePoints32To255AndDropsTheRest) {
    const Utf8Case cases[] = {
        {"ascii", "Az 9~", {'A', 'z', ' ', '9', '~'}},
        {"latin-1", "\xC3\xA9\xC2\xA0\xC3\xBF", {0xE9, 0xA0, 0xFF}},
        {"beyond latin-1", "\xC4\x80\xE2\x82\xAC", {}},
        {"emoji", "a\xF0\x9F\x98\x80z", {'a', 'z'}},
        {"controls", "\t\n\x1F", {}},
        {"stray continuation",
         "\x80"
         "a\xBF",
         {'a'}},
        {"cut off at the end", "a\xC3", {'a'}},
        {"cut off by a letter",
         "\xC3"
         "A",
         {'A'}},
        {"cut off 4-byte",
         "\xF0\x9F\x98"
         "b",
         {'b'}},
        {"overlong", "\xC0\x80\xC1\xBF\xE0\x80\xA0\xF0\x80\x80\x80", {}},
        {"surrogate", "\xED\xA0\x80x", {'x'}},
        {"above U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80y", {'y'}},
        {"bad lead bytes",
         "\xFE\xFF"
         "c",
         {'c'}},
        {"empty", "", {}},
    };
    for (const Utf8Case& c : cases)
        EXPECT_EQ(plat::Utf8ToCharacters(c.text), c.characters) << c.name;
}

TEST(EightBitToUtf8, RoundTripsEveryPrintableCharacter) {
    // Values from 128 up take two bytes: E9 splits into C3 (C0 plus its top two bits) and A9 (80
    // plus its low six).
    EXPECT_EQ(plat::EightBitToUtf8("Caf\xE9"), "Caf\xC3\xA9");
    std::string all;
    std::vector<int> expected;
    // An int counter is needed: an 8-bit one could not pass 255 to end the loop.
    for (int c = 32; c <= 255; ++c) {
        all += static_cast<char>(c);
        expected.push_back(c);
    }
    EXPECT_EQ(plat::Utf8ToCharacters(plat::EightBitToUtf8(all)), expected);
}

} // namespace
