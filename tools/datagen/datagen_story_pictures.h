// The story screen's pictures and the splash pages: the island at sea, the expedition, the dying
// tree in its clearing, the tree's legend and the ending, each an illustration of its page.
#pragma once

#include <cstdint>

#include "tools/datagen/datagen_canvas.h"

namespace datagen {

// Paints image `id` of the story screen (the pages, overlays, figures and leaves) on the whole
// canvas, in the size and frame grid it was made with; false for any other id.
bool PaintStoryPicture(Canvas& c, int32_t id);

// Splash page 0-3 without its words (the island from the sea, the island, the tribe, the tree).
Canvas PaintSplashScene(int32_t page);

} // namespace datagen
