// The text manager: the built-in texts, the sm.xml overrides, token expansion and the game's
// four fonts. Every text the player sees comes through GetText or SubstituteText.
#pragma once

#include <cstdint>

#include "game/text_formatter.h"
#include "game/text_table.h"

class mwkFont;

// The font places; callers pick a font by its place. The screen's default font is the third.
enum TextFontPlace : int32_t {
    eFontFirst = 0,  // the second "mwkarialbold" font made
    eFontSecond = 1, // the first "mwkarialbold" font made
    eFontThird = 2,  // the first "mwkZuzazad27" font made, the screen's default
    eFontFourth = 3, // the second "mwkZuzazad27" font made
    eFontPlaceCount = 4
};

class CTextManager {
public:
    CTextManager();
    ~CTextManager();
    CTextManager(const CTextManager&) = delete;
    CTextManager& operator=(const CTextManager&) = delete;

    // Makes the four fonts (CreateGameFonts) and the third the screen's default font.
    void CreateFonts();

    // Null for a place out of range or not filled.
    mwkFont* GetFont(int32_t place) const;
    // Takes ownership; a font already in the place is deleted.
    void SetFont(int32_t place, mwkFont* font);

    const char* GetText(TextId id) const;
    const CStringTable* GetStringTable() const { return stringTable_; }

private:
    mwkFont* fonts_[eFontPlaceCount] = {};
    CStringTable* stringTable_ = nullptr;
};

// Creates the manager on first use, which reads sm.xml.
CTextManager* GetTextManager();
// Destroys the manager; a later GetTextManager makes (and reads) a fresh one.
void FreeTextManager();

// Fills the manager's four font places with the game fonts, in the order "mwkarialbold" into
// the second place, "mwkarialbold" into the first, "mwkZuzazad27" into the third,
// "mwkZuzazad27" into the fourth. Defined with the game font classes.
void CreateGameFonts(CTextManager* manager);

// The text of an id, valid until shut-down (see CStringTable::LookupText).
const char* GetText(TextId id);

// Expands {name}, {name2}, {award}, number groups {A/2/B} (singular picks A) and gender groups
// {A/B} (male picks A) of the text of id into out, at most size - 1 characters and a NUL.
// A token that cannot be expanded or does not fit ends the expansion: the rest of the text
// follows unexpanded as far as it fits. Returns out.
char* SubstituteText(char* out, int32_t size, TextId id, const char* name, uint8_t male,
                     int32_t award, const char* name2, uint8_t singular);
// The same expansion of a given text.
char* ExpandTextTokens(char* out, int32_t size, const char* text, const char* name, uint8_t male,
                       int32_t award, const char* name2, uint8_t singular);
