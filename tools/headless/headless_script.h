// The headless driver's input script: one event per line, "<frame> <what> [arguments]".
//   move X Y | down X Y | up X Y | click X Y (down and up in the same frame)
//   keydown VK | keyup VK | key VK (down and up) | char C | text WORDS...
//   focus-lost | focus-gained | minimise | restore | close
// Virtual keys are numbers (decimal or 0x hex); blank lines and lines from '#' are ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_window_system.h"

// Adds the script's events to the window system; answers false with the line's fault.
bool ParseHeadlessScript(const std::string& text, plat::HeadlessWindowSystem* system,
                         std::string* error);
