// Translation of SDL input into what the window hooks take: Windows virtual-key numbers and
// 8-bit characters. Pure functions, so they are tested without a display.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The virtual key of an SDL key, or 0 when it has none. Letters, digits and punctuation fall
// back to the key's position when the layout gives them no Latin symbol. With Num Lock off the
// keypad gives the navigation keys printed on it.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

// The characters of UTF-8 text as the 8-bit character set has them: code points 32..255 are
// kept, every other code point and every malformed sequence is dropped.
std::vector<int> Utf8ToCharacters(std::string_view text);

// Our 8-bit strings (bytes as code points 0..255) as UTF-8 for SDL and the terminal.
std::string EightBitToUtf8(std::string_view text);

} // namespace plat
