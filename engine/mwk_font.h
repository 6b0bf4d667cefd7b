// Bitmap fonts: a picture with the glyphs in its alpha channel and the game's glyph table,
// plus a copy of the picture per text colour, made the first time that colour is used.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_surface.h"
#include "engine/mwk_types.h"

// One glyph: character code (1..255, or -128..-1 for code + 256), then its rect on the long
// line of glyphs the table describes. Code 0 ends a table.
struct mwkGlyphRecord {
    int32_t code;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(mwkGlyphRecord) == 20);

class mwkFont {
public:
    static constexpr int32_t kMaxGlyphs = 256;

    mwkFont();
    virtual ~mwkFont();
    mwkFont(const mwkFont&) = delete;
    mwkFont& operator=(const mwkFont&) = delete;

    // Loads the font picture from the images folder (".png" is added to a name without a dot)
    // and lays the table out on it as LoadFontPicture does. A picture file that does not exist
    // ends the program with exit code 1 after logging "Font Image not found: <path>". True
    // when the picture has a non-zero size. Each table serves one font: it is rewritten.
    bool LoadFont(const char* pictureName, mwkGlyphRecord* table, int32_t characterSpacing);

    // Takes the font picture (made with alpha) and lays the table's glyph line out on it:
    // rewrites the table in place (the table stays the caller's) and builds the character
    // map. True when the picture has a non-zero size.
    bool LoadFontPicture(std::unique_ptr<mwkSurface> picture, mwkGlyphRecord* table,
                         int32_t characterSpacing);

    bool IsLoaded() const {
        return picture_ && table_ && pictureWidth_ != 0 && pictureHeight_ != 0;
    }
    int32_t GetCharacterSpacing() const { return spacing_; }
    int32_t GetLineHeight() const { return lineHeight_; }
    mwkSurface* GetPicture() const { return picture_.get(); }

    // Width of the widest line; 0 when not loaded.
    int32_t GetTextWidth(const char* text) const;
    int32_t GetTextWidth(const uint16_t* text) const;
    // Line height × (1 + newlines); the line height for no text or a font not loaded.
    int32_t GetTextHeight(const char* text) const;
    int32_t GetTextHeight(const uint16_t* text) const;

    // Cuts the next line that fits width from source into dest (at most size - 1 characters
    // and a NUL) and answers where the next line starts; null when the font is not loaded or
    // dest cannot hold a character. A single newline reads as a space, leading and repeated
    // spaces vanish, two newlines in a row end the paragraph (*paragraphEnd). A line is cut
    // before the first word that does not fit; a word wider than the whole width is broken
    // where it stops fitting (one character at least goes on each line).
    const char* WrapTextLine(const char* source, char* dest, int32_t size, int32_t width,
                             bool* paragraphEnd) const;
    // Line heights of the lines WrapTextLine cuts from text at width, one more for each line
    // that ends a paragraph; at least one line.
    int32_t GetWrappedTextHeight(const char* text, int32_t width) const;

    // The glyph's rect on the picture. Codes of 256 and above pick a record by index; a code
    // whose record is past the table is drawn as the first glyph.
    mwkRect* GetGlyphRect(int32_t code, mwkRect* out) const;
    // Whether the table has a glyph of its own for the character 1..255 (others are drawn as
    // the first glyph).
    bool HasGlyph(int32_t code) const;

    // Lays a glyph table's one long line out on a picture pictureWidth wide, in place: a glyph
    // that would cross the right edge starts the next row at x = 0, each row the first
    // record's height + 1 below the one before. At most kMaxGlyphs records up to the one with
    // code 0. Answers the number of glyphs.
    static int32_t LayOutGlyphLine(mwkGlyphRecord* table, int32_t pictureWidth);

    // The picture tinted to the colour's r, g, b (its alpha is not looked at); white is the
    // picture itself. Null when the copy cannot be made.
    mwkKitSurface* GetTintedFontSurface(mwkColor colour);

private:
    struct TintedCopy {
        mwkColor colour;
        std::unique_ptr<mwkKitSurface> surface;
        TintedCopy* next;
    };

    template <typename Char> int32_t TextWidth(const Char* text) const;
    template <typename Char> int32_t TextHeight(const Char* text) const;
    int32_t GlyphWidth(int32_t code) const;

    std::unique_ptr<mwkSurface> picture_;
    int32_t spacing_ = 0;
    int32_t lineHeight_ = 0;
    int32_t pictureWidth_ = 0;
    int32_t pictureHeight_ = 0;
    mwkGlyphRecord* table_ = nullptr;
    int32_t glyphCount_ = 0;
    int32_t charMap_[256] = {};
    TintedCopy* tinted_ = nullptr; // newest first
};
