// The game's two bitmap fonts: the engine font with the game's font pictures and glyph tables.
#pragma once

#include <cstdint>

#include "engine/mwk_font.h"

class CTextManager;

// 190 glyphs and the closing record with code 0.
constexpr int32_t kGameFontGlyphs = 190;
constexpr int32_t kGameFontRecords = kGameFontGlyphs + 1;
// The font pictures are made this wide; loading takes the width from the picture itself.
constexpr int32_t kGameFontPictureWidth = 512;

// The glyph rows as the tables give them, before a font lays them out on its picture.
extern const mwkGlyphRecord kBoldFontGlyphs[kGameFontRecords];    // "mwkarialbold", 20 high
extern const mwkGlyphRecord kCaptionFontGlyphs[kGameFontRecords]; // "mwkZuzazad27", 27 high

// The 20-pixel font of values, descriptions and dialog texts.
class CBoldFont : public mwkFont {
public:
    static constexpr const char* kPictureName = "mwkarialbold";
    CBoldFont();
    // The font's own copy of the table, as loading rewrote it.
    const mwkGlyphRecord* GetGlyphTable() const { return glyphs_; }

private:
    mwkGlyphRecord glyphs_[kGameFontRecords];
};

// The 27-pixel font of captions, the screen's default.
class CCaptionFont : public mwkFont {
public:
    static constexpr const char* kPictureName = "mwkZuzazad27";
    CCaptionFont();
    const mwkGlyphRecord* GetGlyphTable() const { return glyphs_; }

private:
    mwkGlyphRecord glyphs_[kGameFontRecords];
};
