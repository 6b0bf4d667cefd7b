// The interface's pictures: full-screen backgrounds, the island screen's frame, buttons,
// toggles, meters and the dialogs' tiles.
#pragma once

#include <cstdint>

#include "game/image_bank.h"
#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_text.h"

namespace datagen {

enum class UiMotif : uint8_t {
    Background,  // a full-screen picture
    Hud,         // the island screen's frame round the view
    Button,      // three looks: normal, hover, pressed
    Toggle,      // two looks: off, on
    Meter,       // the bamboo meter and the bars' slices
    DialogTiles, // a nine-piece frame
};

// The menus', dialogs' and information screens' pictures, the island screen's frame and the
// cursors: true with the frame size for a record this file paints.
bool FindUiPicture(const ImageRecord& r, int32_t* frameW, int32_t* frameH);
// The whole picture of such a record, in its frame grid.
Canvas RenderUiPicture(const ImageRecord& r, TextRenderer& text, bool labels);

// The plain full-screen picture of the rest (story pages): the whole picture, frameW × frameH per
// frame in the record's grid of columns × rows.
Canvas RenderUiPicture(UiMotif motif, const ImageRecord& r, int32_t frameW, int32_t frameH,
                       int32_t columns, int32_t rows, TextRenderer& text, bool labels);

} // namespace datagen
