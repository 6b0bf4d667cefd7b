#include "engine/mwk_font.h"

#include <algorithm>
#include <new>
#include <type_traits>

mwkFont::mwkFont() = default;

mwkFont::~mwkFont() {
    while (tinted_) {
        TintedCopy* next = tinted_->next;
        delete tinted_;
        tinted_ = next;
    }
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
    while (glyphCount_ < kMaxGlyphs && table_[glyphCount_].code != 0)
        ++glyphCount_;

    // The table describes one long line; the picture holds it cut into rows of the picture's
    // width with one blank pixel row between them.
    int32_t sx = 0, sy = 0;
    for (int32_t i = 0; i < glyphCount_; ++i) {
        mwkGlyphRecord& g = table_[i];
        g.left -= sx;
        g.right -= sx;
        g.top += sy;
        g.bottom += sy;
        if (g.right > pictureWidth_) {
            sx += g.left;
            sy += lineHeight_ + 1;
            g.right -= g.left;
            g.left = 0;
            g.top += lineHeight_ + 1;
            g.bottom += lineHeight_ + 1;
        }
    }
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
    const int32_t index = code < 256 ? charMap_[code] : (code & 0x7FFF);
    if (index >= glyphCount_) return out;
    const mwkGlyphRecord& g = table_[index];
    *out = mwkRect(g.left, g.top, g.right, g.bottom);
    return out;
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
    if (!own->Lock(&src)) return nullptr;
    copy->Lock(&dst);
    const uint16_t c =
        static_cast<uint16_t>((colour.r >> 3) << 11 | (colour.g >> 2) << 5 | colour.b >> 3);
    for (int32_t y = 0; y < src.height; ++y) {
        const uint16_t* s = src.pixels + int64_t{y} * (src.pitchBytes / 2);
        uint16_t* d = dst.pixels + int64_t{y} * (dst.pitchBytes / 2);
        for (int32_t x = 0; x < src.width; ++x) {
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
