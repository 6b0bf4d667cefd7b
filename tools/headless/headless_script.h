// The headless driver's input script: one event per line, "<frame> <what> [arguments]".
//   move X Y | down X Y | up X Y | click X Y (down and up in the same frame)
//   keydown VK | keyup VK | key VK (down and up) | char CODE | text WORDS...
//   focus-lost | focus-gained | minimise | restore | close
// Frames count from 0 and may come in any order: events of one frame keep the script's order.
// Numbers are decimal or 0x hex (a leading 0 is still decimal); virtual keys and character codes
// are 1..255. "text" types the rest of the line, one character event per byte. Blank lines and
// everything from a '#' to the end of its line are ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_window_system.h"

// The script's events in script order; answers false with "line N: ..." naming the first fault.
bool ParseHeadlessScript(const std::string& text, std::vector<plat::ScriptedEvent>* events,
                         std::string* error);

// Adds the script's events to the window system; nothing is added when the script has a fault.
bool ParseHeadlessScript(const std::string& text, plat::HeadlessWindowSystem* system,
                         std::string* error);
