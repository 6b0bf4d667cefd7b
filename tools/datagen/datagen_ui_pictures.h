// The interface's pictures: the screens' backgrounds, the island screen's frame, buttons,
// toggles, meters, the dialogs' tiles, the cursors and the help pages.
#pragma once

#include <cstdint>

#include "game/image_bank.h"
#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_text.h"

namespace datagen {

// The menus', dialogs' and information screens' pictures, the island screen's frame and the
// cursors: true with the frame size for a record this file paints.
bool FindUiPicture(const ImageRecord& r, int32_t* frameW, int32_t* frameH);
// The whole picture of such a record, in its frame grid.
Canvas RenderUiPicture(const ImageRecord& r, TextRenderer& text, bool labels);

} // namespace datagen
