// Small helpers the world's and the interface's painters share: names, colours by name, rounded
// panels and the developer labels.
#pragma once

#include <cstdint>
#include <string>

#include "game/image_bank.h"
#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_text.h"

namespace datagen {

// A record's frame grid: columns and rows, at least one each.
int32_t Columns(const ImageRecord& r);
int32_t Rows(const ImageRecord& r);

std::string Lower(const std::string& s);
bool Has(const std::string& s, const char* w);
// A colour for a record, by what its name says it shows, else by its name's hash.
Rgba HueOf(const ImageRecord& r);
void FillRounded(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba col);
// The id and frame, small, where they fit (drawn only with --labels).
void Label(Canvas& c, TextRenderer& text, int32_t x0, int32_t y0, int32_t w, int32_t h,
           const std::string& s, Rgba colour);
std::string FrameLabel(int32_t id, int32_t frame, int32_t frames);

} // namespace datagen
