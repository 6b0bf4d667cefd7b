// Screenshots of frames for people to look at (tests compare pixels, never PNG bytes).
#pragma once

#include <string>

#include "platform/window_system.h"

namespace plat {

// Writes the RGB565 frame as an 8-bit RGB PNG, each 5- or 6-bit channel widened by repeating
// its top bits. On failure no file is left behind and the reason is in *error.
bool WritePng(const std::string& path, const FrameView& frame, std::string* error = nullptr);

} // namespace plat
