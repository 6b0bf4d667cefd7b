#include "game/game_fonts.h"

#include <algorithm>
#include <new>

#include "game/text_manager.h"

// Loading lays the glyph row out on the picture in place, so every font works on a copy of
// its table and two fonts of one kind never share (or twice rewrite) the same records.
CBoldFont::CBoldFont() {
    std::copy(std::begin(kBoldFontGlyphs), std::end(kBoldFontGlyphs), glyphs_);
    LoadFont(kPictureName, glyphs_, 0);
}

CCaptionFont::CCaptionFont() {
    std::copy(std::begin(kCaptionFontGlyphs), std::end(kCaptionFontGlyphs), glyphs_);
    LoadFont(kPictureName, glyphs_, 0);
}

void CreateGameFonts(CTextManager* manager) {
    if (!manager) return;
    manager->SetFont(eFontSecond, new (std::nothrow) CBoldFont());
    manager->SetFont(eFontFirst, new (std::nothrow) CBoldFont());
    manager->SetFont(eFontThird, new (std::nothrow) CCaptionFont());
    manager->SetFont(eFontFourth, new (std::nothrow) CCaptionFont());
}
