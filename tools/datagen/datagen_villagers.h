// The villager sheets: bodies, action poses, heads, and the large portrait heads and bodies,
// drawn so that the default attach points put each head on its body's neck.
#pragma once

#include <cstdint>

#include "tools/datagen/datagen_canvas.h"

namespace datagen {

// The whole sheet of one of the image ids 277-284 (frames across × 30 looks).
Canvas PaintVillagerSheet(int32_t imageId);
// For people: villagers put together from those sheets by the default attach points, every body
// cell with a head that suits it, as the game draws them.
Canvas PaintVillagerPreview();

} // namespace datagen
