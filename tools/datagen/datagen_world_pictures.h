// The island's own pictures, each a small illustration drawn with cairo: the carried items and
// finds, the creatures, the effects that grow and fade, the weather, the buildings at each stage,
// the great tree, the fire, the water and the mausoleum's graves.
#pragma once

#include <cstdint>

#include "tools/datagen/datagen_canvas.h"

namespace datagen {

// Paints frame `frame` of the `frames` of image `id` into a transparent cell of the frame's size;
// false (and nothing drawn) when that image is not one of the island's pictures.
bool PaintWorldFrame(Canvas& cell, int32_t id, int32_t frame, int32_t frames);

// Pictures painted whole rather than frame by frame (the grave niche, the glass over its
// figure); false when `id` is not one of them.
bool PaintWorldPicture(Canvas& c, int32_t id);

// One icon of carrying.png: item `item` in a cell of any size.
void PaintItemIcon(Canvas& cell, int32_t item);

// The great tree at stage 0 (bare and grey) to 5 (full and flowering), on a 1000 × 560 canvas
// whose trunk stands at (490, 486).
void PaintGreatTree(Canvas& c, int32_t stage);

} // namespace datagen
