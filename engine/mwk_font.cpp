/*
 * Turns a picture and a glyph table into something text can be measured, wrapped and drawn with.
 * Loading comes first: it folds the table's single line of glyphs into the picture's rows and
 * fills charMap_, which maps a byte to a record index. Measuring and wrapping get glyph widths
 * through GetGlyphRect, so they share its fallback to the first glyph. Tinted copies are made on
 * request and kept in a list that the font owns until it is destroyed. The table is not copied, so
 * it must stay alive as long as the font is used.
 */
#include "engine/mwk_font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "engine/mwk_config.h"
#include "engine/mwk_image_loader.h"
#include "engine/mwk_log.h"

mwkFont::mwkFont() = default;

mwkFont::~mwkFont() {
    while (tinted_) {
        TintedCopy* next = tinted_->next;
        delete tinted_;
        tinted_ = next;
    }
}

bool mwkFont::LoadFont(const char* pictureName, mwkGlyphRecord* table, int32_t characterSpacing) {
    std::string name(pictureName ? pictureName : "");
    if (name.size() > 255) name.resize(255);
    if (name.find('.') == std::string::npos) name += ".png";
    if (!FileExistsInImages(name.c_str())) {
        mwkLog* log = GetLog();
        OpenLog(log);
        mwkConfig* config = GetConfig();
        LogMessage(log, "Font Image not found: %s\n",
                   config ? config->GetImagePath(name.c_str()) : name.c_str());
        CloseLog(log);
        std::exit(1);
    }
    return LoadFontPicture(mwkLoadSurface(name.c_str()), table, characterSpacing);
}

int32_t mwkFont::LayOutGlyphLine(mwkGlyphRecord* table, int32_t pictureWidth) {
    if (!table) return 0;
    const int32_t lineHeight = table[0].bottom - table[0].top;
    int32_t count = 0;
    while (count < kMaxGlyphs && table[count].code != 0)
        ++count;
    // The table describes one long line; the picture holds it cut into rows of the picture's
    // width with one blank pixel row between them.
    int32_t sx = 0, sy = 0;
    // sx is the original left edge of the glyph that opened the current row, and sy is how far
    // that row is moved down. With a picture 100 wide and a line height of 20, a glyph at 90..105
    // does not fit: sx becomes 90, sy becomes 21, and the glyph lands at 0..15. The next one, at
    // 105..115, then lands at 15..25.
    for (int32_t i = 0; i < count; ++i) {
        mwkGlyphRecord& g = table[i];
        g.left -= sx;
        g.right -= sx;
        g.top += sy;
        g.bottom += sy;
        if (g.right > pictureWidth) {
            sx += g.left;
            sy += lineHeight + 1;
            g.right -= g.left;
            g.left = 0;
            g.top += lineHeight + 1;
            g.bottom += lineHeight + 1;
        }
    }
    return count;
}

bool mwkFont::LoadFontPicture(std::unique_ptr<mwkSurface> picture, mwkGlyphRecord* table,
                              int32_t characterSpacing) {
    spacing_ = characterSpacing;
    table_ = table;
    picture_ = std::move(picture);
    const mwkKitSurface* alpha = picture_ ? picture_->GetAlphaSurface() : nullptr;
    pictureWidth_ = alpha ? alpha->Width() : 0;
    pictureHeight_ = alpha ? alpha->Height() : 0;
    glyphCount_ = 0;
    std::fill(std::begin(charMap_), std::end(charMap_), 0);
    if (!table_) {
        lineHeight_ = 0;
        return false;
    }
    lineHeight_ = table_[0].bottom - table_[0].top;
    glyphCount_ = LayOutGlyphLine(table_, pictureWidth_);
    // Table codes -128..-1 become 128..255 here, so that the search below, which runs over 0..255,
    // can find them: -23 turns into 233.
    for (int32_t i = 0; i < glyphCount_; ++i)
        if (table_[i].code < 0) table_[i].code += 256;
    // First record of each code; characters without one use the first glyph.
    for (int32_t c = 0; c < 256; ++c) {
        for (int32_t i = 0; i < glyphCount_; ++i) {
            if (table_[i].code == c) {
                charMap_[c] = i;
                break;
            }
        }
    }
    return pictureWidth_ != 0 && pictureHeight_ != 0;
}

mwkRect* mwkFont::GetGlyphRect(int32_t code, mwkRect* out) const {
    if (!out) return nullptr;
    *out = mwkRect();
    if (!table_) return out;
    if (code < 0) code &= 0xFF;
    // Byte codes go through charMap_, while larger ones keep just their low 15 bits and serve as
    // the index directly: 0x8005 picks record 5. Since the table holds at most 256 glyphs, 0x0100
    // gives index 256 and falls back to the first.
    int32_t index = code < 256 ? charMap_[code] : (code & 0x7FFF);
    // An index past the table names no glyph: such a character looks like the first one.
    if (index >= glyphCount_) index = 0;
    if (glyphCount_ == 0) return out;
    const mwkGlyphRecord& g = table_[index];
    *out = mwkRect(g.left, g.top, g.right, g.bottom);
    return out;
}

bool mwkFont::HasGlyph(int32_t code) const {
    if (!table_ || code < 1 || code > 255) return false;
    // charMap_ holds 0 both for the first glyph's own code and for codes without a glyph, so the
    // record's code must be compared to tell them apart.
    const int32_t index = charMap_[code];
    return index < glyphCount_ && table_[index].code == code;
}

int32_t mwkFont::GlyphWidth(int32_t code) const {
    mwkRect r;
    return GetGlyphRect(code, &r)->Width();
}

template <typename Char> int32_t mwkFont::TextWidth(const Char* text) const {
    if (!IsLoaded() || !text) return 0;
    int64_t widest = 0, line = 0;
    for (const Char* p = text;; ++p) {
        if (*p == 0 || *p == '\n') {
            widest = std::max(widest, line);
            line = 0;
            if (*p == 0) break;
            continue;
        }
        // Narrow characters are bytes 0..255, wide ones 0..65535.
        line += GlyphWidth(static_cast<int32_t>(static_cast<std::make_unsigned_t<Char>>(*p))) +
                spacing_;
    }
    if (widest == 0) return 0;
    // Each character added spacing_ after itself, so the one behind the last character is taken
    // off again. With glyphs 10 wide and spacing 2, "AB", a newline and "C" give lines of 24 and
    // 12, and the answer is 22.
    return static_cast<int32_t>(widest - spacing_);
}

template <typename Char> int32_t mwkFont::TextHeight(const Char* text) const {
    if (!IsLoaded() || !text) return lineHeight_;
    int32_t lines = 1;
    for (const Char* p = text; *p; ++p)
        if (*p == '\n') ++lines;
    return lineHeight_ * lines;
}

int32_t mwkFont::GetTextWidth(const char* text) const {
    return TextWidth(text);
}
int32_t mwkFont::GetTextWidth(const uint16_t* text) const {
    return TextWidth(text);
}
int32_t mwkFont::GetTextHeight(const char* text) const {
    return TextHeight(text);
}
int32_t mwkFont::GetTextHeight(const uint16_t* text) const {
    return TextHeight(text);
}

const char* mwkFont::WrapTextLine(const char* source, char* dest, int32_t size, int32_t width,
                                  bool* paragraphEnd) const {
    if (paragraphEnd) *paragraphEnd = false;
    if (!IsLoaded() || !source || !dest || size < 2) return nullptr;
    dest[0] = '\0';
    int64_t used = 0;
    int32_t count = 0;
    char previous = '\0'; // the character consumed last
    const char* p = source;
    while (*p) {
        const char c = *p++;
        const char before = previous;
        previous = c;
        char put;
        if (c == '\n') {
            if (before == '\n') {
                dest[count] = '\0';
                if (paragraphEnd) *paragraphEnd = true;
                return p;
            }
            if (count == 0 || dest[count - 1] == ' ') continue;
            put = ' ';
        } else if (c == ' ') {
            if (count == 0 || dest[count - 1] == ' ') continue;
            put = ' ';
        } else {
            put = c;
        }
        dest[count++] = put;
        used += GlyphWidth(static_cast<unsigned char>(put)) + spacing_;
        // When count reaches size there is no room left for the NUL. That case is handled like a
        // line that is too wide, and both ways out below write the NUL inside dest.
        if (used <= width && count < size) continue;
        // Step back to the last space put: the line ends there and the next one starts with
        // the word that did not fit. Inside that word source and line run in step.
        int32_t i = count - 1;
        const char* q = p;
        while (i > 0 && dest[i] != ' ') {
            --i;
            --q;
        }
        if (dest[i] == ' ') {
            dest[i] = '\0';
            return q;
        }
        // One word wider than the line: break it where it stopped fitting, keeping at least
        // one character so that every line moves on.
        int32_t keep = std::min(count - 1, size - 1);
        if (keep < 1) keep = 1;
        dest[keep] = '\0';
        // Hands back the characters that were put but not kept: if the fifth letter overflows,
        // count is 5, keep is 4 and the next line starts one character before p. If the very first
        // letter is too wide, keep equals count and nothing is handed back.
        return p - (count - keep);
    }
    dest[count] = '\0';
    return p;
}

int32_t mwkFont::GetWrappedTextHeight(const char* text, int32_t width) const {
    char line[200];
    int32_t height = 0;
    const char* p = text;
    // The body runs at least once, so null or empty text still has the height of one line. The
    // 200-byte buffer also caps a line at 199 characters, whatever the width.
    do {
        bool paragraphEnd = false;
        p = p ? WrapTextLine(p, line, sizeof(line), width, &paragraphEnd) : nullptr;
        height += lineHeight_;
        if (paragraphEnd) height += lineHeight_;
    } while (p && *p);
    return height;
}

mwkKitSurface* mwkFont::GetTintedFontSurface(mwkColor colour) {
    mwkKitSurface* own = picture_ ? picture_->GetAlphaSurface() : nullptr;
    if (!own) return nullptr;
    if (colour.r == 255 && colour.g == 255 && colour.b == 255) return own;
    for (TintedCopy* t = tinted_; t; t = t->next) {
        if (t->colour.r == colour.r && t->colour.g == colour.g && t->colour.b == colour.b)
            return t->surface.get();
    }
    std::unique_ptr<mwkKitSurface> copy(
        new (std::nothrow) mwkKitSurface(own->Width(), own->Height(), mwkKitSurface::eAlpha));
    if (!copy || copy->Width() != own->Width() || copy->Height() != own->Height()) return nullptr;
    mwkSurfaceLock src, dst;
    if (!own->Lock(&src, mwkKitSurface::eLockRead)) return nullptr;
    copy->Lock(&dst);
    // The colour is packed as 5, 6 and 5 bits: 255, 128, 0 shrinks to 31, 32, 0 and gives 0xFC00.
    const uint16_t c =
        static_cast<uint16_t>((colour.r >> 3) << 11 | (colour.g >> 2) << 5 | colour.b >> 3);
    for (int32_t y = 0; y < src.height; ++y) {
        const uint16_t* s = src.pixels + int64_t{y} * (src.pitchBytes / 2);
        uint16_t* d = dst.pixels + int64_t{y} * (dst.pitchBytes / 2);
        for (int32_t x = 0; x < src.width; ++x) {
            // Pixels are pairs of words, alpha first and colour second. The alpha carries the
            // glyph shapes and is kept; the colour is the same for the whole copy.
            d[2 * x] = s[2 * x];
            d[2 * x + 1] = c;
        }
    }
    copy->Unlock();
    own->Unlock();
    TintedCopy* entry = new (std::nothrow) TintedCopy{colour, std::move(copy), tinted_};
    if (!entry) return nullptr;
    tinted_ = entry;
    return entry->surface.get();
}
