/*
 * Maps SDL key codes and key positions to Windows virtual-key numbers, and converts text between
 * UTF-8 and 8-bit characters. A key press goes through VirtualKeyFromSdl, which tests the runs of
 * consecutive key codes, then asks small lookup functions that each answer 0 for a key not theirs,
 * and takes the key's position last. Text takes its own path and shares nothing with the keys:
 * Utf8ToCharacters decodes and filters what is typed, while EightBitToUtf8 goes the other way and
 * keeps every byte.
 */
#include "platform/sdl/sdl_input.h"

#include <cstdint>
#include <initializer_list>

#include "platform/window_system.h"

namespace plat {
namespace {

// KeypadKey comes here while Num Lock is off: SDL gives a keypad key the same code in either state
// of the lock, so the state has to be applied on our side.
int NavigationKeyForKeypad(SDL_Keycode key) {
    switch (key) {
    case SDLK_KP_0:
        return kVkInsert;
    case SDLK_KP_1:
        return kVkEnd;
    case SDLK_KP_2:
        return kVkDown;
    case SDLK_KP_3:
        return kVkNext;
    case SDLK_KP_4:
        return kVkLeft;
    case SDLK_KP_5:
        return 0x0C; // clear
    case SDLK_KP_6:
        return kVkRight;
    case SDLK_KP_7:
        return kVkHome;
    case SDLK_KP_8:
        return kVkUp;
    case SDLK_KP_9:
        return kVkPrior;
    case SDLK_KP_PERIOD:
        return kVkDelete;
    default:
        return 0;
    }
}

// Keys whose symbol depends on the layout, by their position on a US keyboard.
int VirtualKeyFromScancode(SDL_Scancode scancode) {
    // SDL numbers the letter positions in alphabetical order, so the distance from A is the
    // letter: the position of D is 3 past A and gives 'D'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // In SDL's numbering 0 comes after 9, as on the keyboard, so it lies outside this run and has
    // its own case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_SEMICOLON:
        return 0xBA;
    case SDL_SCANCODE_EQUALS:
        return 0xBB;
    case SDL_SCANCODE_COMMA:
        return 0xBC;
    case SDL_SCANCODE_MINUS:
        return 0xBD;
    case SDL_SCANCODE_PERIOD:
        return 0xBE;
    case SDL_SCANCODE_SLASH:
        return 0xBF;
    case SDL_SCANCODE_GRAVE:
        return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET:
        return 0xDB;
    case SDL_SCANCODE_BACKSLASH:
        return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 0xDD;
    case SDL_SCANCODE_APOSTROPHE:
        return 0xDE;
    // The extra key that ISO keyboards have beside the left Shift.
    case SDL_SCANCODE_NONUSBACKSLASH:
        return 0xE2;
    default:
        return 0;
    }
}

// The keypad's digits and point while Num Lock is on, else the keys printed under them; its
// operators and Enter either way. 0 for a key off the keypad.
int KeypadKey(SDL_Keycode key, bool numLock) {
    // The codes of 1 to 9 are consecutive and 0 follows 9, hence the separate case for 0. Keypad 7
    // gives kVkNumpad0 + 1 + 6, the seventh after keypad 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        if (!numLock) return NavigationKeyForKeypad(key);
        return kVkNumpad0 + 1 + (key - SDLK_KP_1);
    }
    switch (key) {
    case SDLK_KP_0:
        return numLock ? kVkNumpad0 : kVkInsert;
    case SDLK_KP_PERIOD:
        return numLock ? 0x6E : kVkDelete;
    case SDLK_KP_MULTIPLY:
        return 0x6A;
    case SDLK_KP_PLUS:
        return 0x6B;
    case SDLK_KP_MINUS:
        return 0x6D;
    case SDLK_KP_DIVIDE:
        return 0x6F;
    // The same number as the main Enter key, so the hooks cannot tell the two apart.
    case SDLK_KP_ENTER:
        return kVkReturn;
    default:
        return 0;
    }
}

// Keys that edit, lock or interrupt; 0 for any other.
int EditingKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return kVkBack;
    case SDLK_TAB:
        return kVkTab;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return kVkReturn;
    case SDLK_ESCAPE:
        return kVkEscape;
    case SDLK_SPACE:
        return kVkSpace;
    case SDLK_INSERT:
        return kVkInsert;
    case SDLK_DELETE:
        return kVkDelete;
    case SDLK_PAUSE:
        return kVkPause;
    case SDLK_PRINTSCREEN:
        return 0x2C;
    case SDLK_APPLICATION:
        return 0x5D;
    case SDLK_CAPSLOCK:
        return kVkCapital;
    case SDLK_NUMLOCKCLEAR:
        return 0x90;
    case SDLK_SCROLLLOCK:
        return 0x91;
    default:
        return 0;
    }
}

// The arrows and the page keys; 0 for any other.
int NavigationKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_PAGEUP:
        return kVkPrior;
    case SDLK_PAGEDOWN:
        return kVkNext;
    case SDLK_END:
        return kVkEnd;
    case SDLK_HOME:
        return kVkHome;
    case SDLK_LEFT:
        return kVkLeft;
    case SDLK_UP:
        return kVkUp;
    case SDLK_RIGHT:
        return kVkRight;
    case SDLK_DOWN:
        return kVkDown;
    default:
        return 0;
    }
}

// Shift, Ctrl, Alt and the system keys, each on its side; 0 for any other.
int ModifierKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT:
        return kVkLShift;
    case SDLK_RSHIFT:
        return kVkRShift;
    case SDLK_LCTRL:
        return kVkLControl;
    case SDLK_RCTRL:
        return kVkRControl;
    case SDLK_LALT:
        return kVkLMenu;
    case SDLK_RALT:
    // Some layouts report AltGr under this code; it counts as the right Alt.
    case SDLK_MODE:
        return kVkRMenu;
    case SDLK_LGUI:
        return 0x5B;
    case SDLK_RGUI:
        return 0x5C;
    default:
        return 0;
    }
}

// A modifier SDL could not place on a side, by where it sits; 0 for any other.
int ModifierKeyFromScancode(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT:
        return kVkLShift;
    case SDL_SCANCODE_RSHIFT:
        return kVkRShift;
    case SDL_SCANCODE_LCTRL:
        return kVkLControl;
    case SDL_SCANCODE_RCTRL:
        return kVkRControl;
    default:
        return 0;
    }
}

} // namespace

// The key code goes before the position, so the layout decides wherever it can: on a French
// keyboard the key where a US one has Q arrives as SDLK_a and gives 'A'.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock) {
    // SDL's letter codes are lower-case ASCII, while virtual keys use the capitals.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return kVkF1 + (key - SDLK_F1);
    // SDL's codes for F13 to F24 do not follow on from F12, so they form a second run, offset by
    // 12.
    if (key >= SDLK_F13 && key <= SDLK_F24) return kVkF1 + 12 + (key - SDLK_F13);
    // The first answer that is not 0 wins. The scancode lookup stands last so that a remapped key
    // keeps its new meaning: Caps Lock placed on the left Shift's position stays Caps Lock.
    for (const int vk : {KeypadKey(key, numLock), EditingKey(key), NavigationKey(key),
                         ModifierKey(key), ModifierKeyFromScancode(scancode)})
        if (vk != 0) return vk;
    // Punctuation is in none of the lookups above, so it goes by position here, as does a key
    // whose symbol is an accented letter.
    return VirtualKeyFromScancode(scancode);
}

std::vector<int> Utf8ToCharacters(std::string_view text) {
    std::vector<int> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned lead = p[i];
        int length = 0;
        uint32_t cp = 0;
        // The smallest code point that needs this many bytes; anything lower is an overlong form
        // and is dropped below. E0 80 80 decodes to 0, which is under 0x800.
        uint32_t min = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            min = 0x10000;
        } else {
            ++i; // stray continuation byte or a lead that never starts a valid sequence
            continue;
        }
        int taken = 1;
        // The bound on i keeps a sequence cut off by the end of the text from being read past it.
        // For C3 A9 the lead leaves 3, and 3 * 64 + 0x29 is 233, é.
        while (taken < length && i + taken < n && (p[i + taken] & 0xC0) == 0x80) {
            cp = (cp << 6) | (p[i + taken] & 0x3F);
            ++taken;
        }
        // A cut-off sequence is dropped as far as it went; the byte that cut it starts anew.
        const bool whole = taken == length;
        // At least the lead is consumed, so the loop moves on. In C3 41 only C3 is skipped, and 41
        // is read next as 'A'.
        i += taken;
        if (!whole || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
        // Control characters are dropped along with whatever does not fit in 8 bits, such as the
        // euro sign at 0x20AC.
        if (cp >= 32 && cp <= 255) out.push_back(static_cast<int>(cp));
    }
    return out;
}

std::string EightBitToUtf8(std::string_view text) {
    std::string out;
    // A lower bound only: each byte from 0x80 up becomes two.
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass the test for ASCII.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            // Two bytes are enough for any value up to 255. 0xE9 splits into 3 and 0x29, giving C3
            // A9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

} // namespace plat
