// Picture files into surfaces: PNG through libpng into alpha surfaces, JPEG through libjpeg
// into plain ones. The surface kind follows the file name (a name ending in "png" in any case
// is an alpha picture); the decoder follows the file's own bytes, so a PNG named .jpg still
// loads, without its alpha.
//
// Picture files are outside input: a missing, truncated, damaged or oversized file is logged
// and gives an empty (0 × 0) surface of the kind its name asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/mwk_surface.h"

// Results of a load, as the log tells them apart.
constexpr uint32_t kLoadOk = 0;
constexpr uint32_t kLoadBitmapNotFound = 0xC8660060u;
constexpr uint32_t kLoadInvalidBitmap = 0xC8660070u;
constexpr uint32_t kLoadOutOfMemory = 0x8007000Eu;

// Limits on what a picture may claim: no picture of the game comes near them.
constexpr int32_t kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 24;
constexpr size_t kMaxPictureFileBytes = size_t{64} << 20;

// Whether the name asks for an alpha picture: its last three characters are p, n, g in any
// case (the dot is not looked at).
bool mwkIsPngName(const char* fileName);

// Decodes a picture held in memory into *out, an alpha surface when withAlpha is set, else a
// plain 5:6:5 one. On failure *out is an empty surface of that kind and the code says why.
uint32_t mwkDecodePicture(const uint8_t* data, size_t size, bool withAlpha,
                          std::unique_ptr<mwkSurface>* out);

// Loads a picture from the images folder, writing the load's lines to the log. An empty name
// gives an empty plain surface and writes nothing. Never null unless memory runs out.
std::unique_ptr<mwkSurface> mwkLoadSurface(const char* fileName);

// True when the file at the images folder's path for fileName can be opened for reading.
bool FileExistsInImages(const char* fileName);
