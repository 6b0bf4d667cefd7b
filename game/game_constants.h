// Named constants that every unit of the game shares: the caption and label colours of the
// menus and dialogs, and the hotspot of the island screen's cursor pictures.
#pragma once

#include "engine/mwk_types.h"

constexpr mwkColor kColorCaption(0, 0, 0, 255);
constexpr mwkColor kColorCaptionHover(85, 85, 85, 255);
constexpr mwkColor kColorCaptionPressed(85, 85, 85, 255);
constexpr mwkColor kColorLabelBrown(69, 34, 0, 255);

constexpr mwkPoint kCursorHotspot(21, 24);

// Island places kept from the map's layout; nothing reads them.
constexpr mwkPoint kIslandPoints[] = {
    {795, 1500},  {225, 1220},  {425, 1140},  {1576, 1863}, {1741, 1826},
    {1695, 1923}, {1878, 1871}, {1857, 1949}, {1506, 1558},
};
