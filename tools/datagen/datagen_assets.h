// The island's data files in the assets folder: cmap.dat, wpts.dat, anims.dat and animpts.dat.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/mwk_types.h"

namespace datagen {

// 262,144 bytes: the cell words, little-endian, row-major.
std::vector<uint8_t> BuildCmapDat(const std::vector<uint32_t>& words);
// 40 bytes: five points, x then y, little-endian.
std::vector<uint8_t> BuildWptsDat(const std::vector<mwkPoint>& points);
// Byte count, count, then the 24 built-in animation records of 236 bytes, in order.
std::vector<uint8_t> BuildAnimsDat();
// 108,544 bytes: 97800, the body attach table, 10736, the head attach table, all at the default
// attach points measured on the generated villager sheets.
std::vector<uint8_t> BuildAnimPtsDat();

} // namespace datagen
