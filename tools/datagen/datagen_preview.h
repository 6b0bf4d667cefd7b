// Contact sheets for people to look at: every picture of the image bank, small, grouped by the
// screen that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/image_bank.h"
#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_text.h"

namespace datagen {

// The whole picture with all its frames, fitted into one labelled cell.
Canvas ContactThumbnail(const ImageRecord& r, const Canvas& picture, TextRenderer& text);
// sheet_<screen>.png in dir, one for each screen, from the cells of the pictures with these ids.
void WriteContactSheets(const std::string& dir, const std::vector<int32_t>& ids,
                        const std::vector<Canvas>& cells);

} // namespace datagen
