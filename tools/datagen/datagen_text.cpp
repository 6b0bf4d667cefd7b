/*
 * Opens six DejaVu faces through FreeType and turns 8-bit text into coverage bitmaps that are
 * blended onto a Canvas. The faces are shared and keep the last size set, so each use goes through
 * Select, which sets the size again. Measure and Draw both step by the rounded advances from
 * RenderGlyph, so measured and drawn widths agree. A face that failed to open stays null and its
 * text is skipped.
 */
#include "tools/datagen/datagen_text.h"

#include <algorithm>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datagen {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Indexed by the value of Face, so the order must match the enum: Face::Mono is 5, the last entry.
constexpr const char* kFaceFiles[] = {
    "DejaVuSans.ttf",       "DejaVuSans-Bold.ttf",           "DejaVuSansCondensed-Bold.ttf",
    "DejaVuSerif-Bold.ttf", "DejaVuSerifCondensed-Bold.ttf", "DejaVuSansMono.ttf",
};
constexpr int kFaceCount = sizeof(kFaceFiles) / sizeof(kFaceFiles[0]);

} // namespace

struct TextRenderer::Impl {
    FT_Library library = nullptr;
    FT_Face faces[kFaceCount] = {};
    bool ok = false;

    FT_Face Select(Face face, int32_t pixelSize) {
        FT_Face f = faces[static_cast<int>(face)];
        if (f) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
        return f;
    }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        return;
    }
    // Starts true and turns false if one font is missing; the loop still tries the others, so
    // those stay usable.
    impl_->ok = true;
    for (int i = 0; i < kFaceCount; ++i) {
        const std::string path = std::string(kFontFolder) + kFaceFiles[i];
        if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->faces[i]) != 0) {
            impl_->faces[i] = nullptr;
            std::fprintf(stderr, "quillory-datagen: cannot open font %s\n", path.c_str());
            impl_->ok = false;
        }
    }
}

TextRenderer::~TextRenderer() {
    // The faces belong to the library, so they are released before it.
    for (FT_Face f : impl_->faces)
        if (f) FT_Done_Face(f);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool TextRenderer::Ok() const {
    return impl_->ok;
}

bool TextRenderer::RenderGlyph(Face face, int32_t pixelSize, uint8_t code, Glyph* out) {
    *out = Glyph{};
    FT_Face f = impl_->Select(face, pixelSize);
    if (!f) return false;
    // 8-bit codes are ISO-8859-1, whose values are their Unicode code points.
    if (FT_Load_Char(f, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
    const FT_GlyphSlot g = f->glyph;
    out->width = static_cast<int32_t>(g->bitmap.width);
    out->height = static_cast<int32_t>(g->bitmap.rows);
    out->left = g->bitmap_left;
    out->top = g->bitmap_top;
    // FreeType's advance is in 64ths of a pixel; adding 32 rounds it: 680 becomes 712 >> 6 = 11.
    out->advance = static_cast<int32_t>((g->advance.x + 32) >> 6);
    out->coverage.resize(static_cast<size_t>(out->width) * out->height);
    for (int32_t y = 0; y < out->height; ++y)
        for (int32_t x = 0; x < out->width; ++x)
            out->coverage[static_cast<size_t>(y) * out->width + x] =
                g->bitmap.buffer[y * g->bitmap.pitch + x];
    return true;
}

void TextRenderer::Metrics(Face face, int32_t pixelSize, int32_t* ascender, int32_t* descender) {
    *ascender = pixelSize;
    *descender = 0;
    FT_Face f = impl_->Select(face, pixelSize);
    // Without the face the caller gets the pixel size as ascender and 0 as descender.
    if (!f) return;
    *ascender = static_cast<int32_t>((f->size->metrics.ascender + 32) >> 6);
    *descender = static_cast<int32_t>((-f->size->metrics.descender + 32) >> 6);
}

int32_t TextRenderer::Measure(Face face, int32_t pixelSize, const std::string& text) {
    int32_t w = 0;
    Glyph g;
    for (unsigned char c : text)
        if (RenderGlyph(face, pixelSize, c, &g)) w += g.advance;
    return w;
}

void TextRenderer::Draw(Canvas& canvas, Face face, int32_t pixelSize, int32_t x, int32_t y,
                        const std::string& text, Rgba colour) {
    Glyph g;
    int32_t pen = x;
    for (unsigned char c : text) {
        // A failed glyph leaves the pen where it is, as Measure adds nothing for it.
        if (!RenderGlyph(face, pixelSize, c, &g)) continue;
        for (int32_t gy = 0; gy < g.height; ++gy) {
            for (int32_t gx = 0; gx < g.width; ++gx) {
                const uint8_t cov = g.coverage[static_cast<size_t>(gy) * g.width + gx];
                if (cov) canvas.Blend(pen + g.left + gx, y - g.top + gy, colour, cov / 255.0f);
            }
        }
        pen += g.advance;
    }
}

void TextRenderer::DrawCentred(Canvas& canvas, Face face, int32_t pixelSize, int32_t x0, int32_t y0,
                               int32_t x1, int32_t y1, const std::string& text, Rgba colour) {
    int32_t size = std::max(6, pixelSize);
    int32_t w = Measure(face, size, text);
    // Two pixels of the width are kept free. At size 6 the shrinking stops, so very long text may
    // still stick out.
    while (size > 6 && w > x1 - x0 - 2) {
        --size;
        w = Measure(face, size, text);
    }
    int32_t asc = 0, desc = 0;
    Metrics(face, size, &asc, &desc);
    const int32_t x = x0 + (x1 - x0 - w) / 2;
    // Draw wants a baseline, so the ascender is added to the centred top: 40 rows with ascender 19
    // and descender 5 give 8 + 19 = 27.
    const int32_t y = y0 + (y1 - y0 - (asc + desc)) / 2 + asc;
    Draw(canvas, face, size, x, y, text, colour);
}

} // namespace datagen
