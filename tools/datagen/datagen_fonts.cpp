// The two font pictures: every glyph of the game's glyph tables drawn with FreeType where the
// table and the font loader's wrapping put it, white with the glyph's shape in the alpha.
#include <algorithm>
#include <string>

#include "game/game_fonts.h"
#include "tools/datagen/datagen_output.h"
#include "tools/datagen/datagen_text.h"

namespace datagen {

namespace {

struct FontPicture {
    const char* name;
    const mwkGlyphRecord* table;
    Face face;
    int32_t pixelSize;
};

// The glyph rows wrapped onto a picture of the given width, laid out by the font loader itself.
std::vector<mwkGlyphRecord> WrapGlyphs(const mwkGlyphRecord* table, int32_t width) {
    std::vector<mwkGlyphRecord> out;
    while (out.size() < static_cast<size_t>(mwkFont::kMaxGlyphs) && table[out.size()].code != 0)
        out.push_back(table[out.size()]);
    out.push_back(mwkGlyphRecord{}); // the terminator the layout stops at
    out.resize(static_cast<size_t>(mwkFont::LayOutGlyphLine(out.data(), width)));
    return out;
}

Canvas PaintFont(const FontPicture& font, TextRenderer& text) {
    const std::vector<mwkGlyphRecord> glyphs = WrapGlyphs(font.table, kGameFontPictureWidth);
    int32_t height = 1;
    for (const mwkGlyphRecord& g : glyphs)
        height = std::max(height, g.bottom);
    Canvas c(kGameFontPictureWidth, height, Rgba(255, 255, 255, 0));
    int32_t ascender = 0, descender = 0;
    text.Metrics(font.face, font.pixelSize, &ascender, &descender);
    for (const mwkGlyphRecord& g : glyphs) {
        const uint8_t code = static_cast<uint8_t>(g.code & 0xFF);
        if (code <= 32 || code == 127) continue; // the space and DEL stay empty
        TextRenderer::Glyph glyph;
        if (!text.RenderGlyph(font.face, font.pixelSize, code, &glyph)) continue;
        const int32_t line = g.bottom - g.top;
        const int32_t baseline = g.top + (line - (ascender + descender)) / 2 + ascender;
        const int32_t pen = g.left + (g.right - g.left - glyph.advance) / 2;
        for (int32_t y = 0; y < glyph.height; ++y) {
            for (int32_t x = 0; x < glyph.width; ++x) {
                const int32_t px = pen + glyph.left + x, py = baseline - glyph.top + y;
                // Nothing of a glyph may fall into its neighbour's box.
                if (px < g.left || px >= g.right || py < g.top || py >= g.bottom) continue;
                const uint8_t cover = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
                if (cover > c.Get(px, py).a) c.Set(px, py, Rgba(255, 255, 255, cover));
            }
        }
    }
    return c;
}

} // namespace

void WriteFonts(Output& out) {
    TextRenderer text;
    if (!text.Ok()) {
        out.Count(false, out.ImagePath("mwkarialbold.png"));
        return;
    }
    // The widths of the tables follow these faces and sizes.
    const FontPicture fonts[] = {
        {CBoldFont::kPictureName, kBoldFontGlyphs, Face::SansBold, 15},
        {CCaptionFont::kPictureName, kCaptionFontGlyphs, Face::SerifCondensedBold, 21},
    };
    for (const FontPicture& f : fonts) {
        const Canvas picture = PaintFont(f, text);
        out.Picture(out.ImagePath(std::string(f.name) + ".png"), picture);
        if (out.PreviewDir().empty()) continue;
        // For people: the glyphs on a dark ground, each in the box its table gives it.
        Canvas view(picture.Width() * 2, picture.Height() * 2, Rgba(30, 40, 60));
        for (const mwkGlyphRecord& g : WrapGlyphs(f.table, kGameFontPictureWidth))
            view.FrameRect(g.left * 2, g.top * 2, g.right * 2, g.bottom * 2, 1, Rgba(200, 80, 80));
        view.Draw(picture.Resized(picture.Width() * 2, picture.Height() * 2), 0, 0);
        WritePng(out.PreviewDir() + "/" + f.name + ".png", view, false);
    }
}

} // namespace datagen
