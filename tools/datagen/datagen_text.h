// Text drawn with FreeType from Debian's DejaVu fonts: labels on the generated pictures and the
// glyphs of the two game fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/datagen_canvas.h"

namespace datagen {

enum class Face : uint8_t {
    Sans,
    SansBold,
    SansCondensedBold,
    SerifBold,
    SerifCondensedBold,
    Mono,
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when FreeType or a font file could not be opened.
    bool Ok() const;

    struct Glyph {
        int32_t width = 0, height = 0; // of the coverage bitmap
        int32_t left = 0, top = 0; // bitmap offset from the pen: right, and up from the baseline
        int32_t advance = 0;       // pixels
        std::vector<uint8_t> coverage; // width × height bytes
    };
    // The glyph of one 8-bit character (ISO-8859-1 code), at a pixel size.
    bool RenderGlyph(Face face, int32_t pixelSize, uint8_t code, Glyph* out);
    // Ascender and descender in pixels at that size.
    void Metrics(Face face, int32_t pixelSize, int32_t* ascender, int32_t* descender);

    // Width of an 8-bit string.
    int32_t Measure(Face face, int32_t pixelSize, const std::string& text);
    // Draws with the baseline at y.
    void Draw(Canvas& canvas, Face face, int32_t pixelSize, int32_t x, int32_t y,
              const std::string& text, Rgba colour);
    // Centred in the rectangle, shrunk until it fits its width.
    void DrawCentred(Canvas& canvas, Face face, int32_t pixelSize, int32_t x0, int32_t y0,
                     int32_t x1, int32_t y1, const std::string& text, Rgba colour);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace datagen
