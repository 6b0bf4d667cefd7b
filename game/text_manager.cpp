/*
 * Owns the string table and the four fonts, and expands tokens in texts. The one manager is made
 * on first use, which a plain GetText can trigger too. Expansion works from left to right, copying
 * plain runs and replacements into the caller's buffer while counting them against its room.
 */
#include "game/text_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/mwk_font.h"
#include "engine/mwk_screen.h"

namespace {

CTextManager* gTextManager = nullptr;

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

CTextManager::CTextManager() : stringTable_(new CStringTable()) {}

CTextManager::~CTextManager() {
    // The screen's default is one of the fonts deleted below, so the screen lets go of it first.
    if (mwkScreen* screen = GetScreen()) screen->SetDefaultFont(nullptr);
    delete stringTable_;
    stringTable_ = nullptr;
    for (int32_t place : {eFontSecond, eFontFirst, eFontThird, eFontFourth}) {
        delete fonts_[place];
        fonts_[place] = nullptr;
    }
}

void CTextManager::CreateFonts() {
    CreateGameFonts(this);
    // Has to follow CreateGameFonts, which fills the third place.
    if (mwkScreen* screen = GetScreen()) screen->SetDefaultFont(fonts_[eFontThird]);
}

mwkFont* CTextManager::GetFont(int32_t place) const {
    return place >= 0 && place < eFontPlaceCount ? fonts_[place] : nullptr;
}

void CTextManager::SetFont(int32_t place, mwkFont* font) {
    if (place < 0 || place >= eFontPlaceCount) {
        // Ownership passes even when the place is out of range, so the font is deleted here rather
        // than leaked.
        delete font;
        return;
    }
    // Setting the font already in the place must not delete it.
    if (fonts_[place] != font) delete fonts_[place];
    fonts_[place] = font;
}

const char* CTextManager::GetText(TextId id) const {
    return stringTable_ ? stringTable_->LookupText(id) : kUnknownTextId;
}

CTextManager* GetTextManager() {
    if (!gTextManager) gTextManager = new CTextManager();
    return gTextManager;
}

void FreeTextManager() {
    delete gTextManager;
    gTextManager = nullptr;
}

const char* GetText(TextId id) {
    return GetTextManager()->GetText(id);
}

char* SubstituteText(char* out, int32_t size, TextId id, const char* name, uint8_t male,
                     int32_t award, const char* name2, uint8_t singular) {
    return ExpandTextTokens(out, size, GetText(id), name, male, award, name2, singular);
}

char* ExpandTextTokens(char* out, int32_t size, const char* text, const char* name, uint8_t male,
                       int32_t award, const char* name2, uint8_t singular) {
    if (!out || size <= 0) return out;
    // One byte is held back for the NUL. written never exceeds room, which keeps the later room -
    // written from wrapping.
    const size_t room = static_cast<size_t>(size) - 1;
    const char* cursor = text ? text : "";
    size_t written = 0;
    // An int32_t needs at most 11 characters and a NUL.
    char number[16];

    while (*cursor) {
        const char* brace = std::strchr(cursor, '{');
        if (!brace) break;
        const size_t run = static_cast<size_t>(brace - cursor);
        // A plain run too long for the room stops the scan with cursor at its start, and the copy
        // after the loop cuts it.
        if (run > 0 && written + run > room) break;
        std::memcpy(out + written, cursor, run);
        written += run;

        const char* rep;
        size_t repLength;
        const char* next;
        // The closing brace is part of the match, so {name} does not take {name2}. With a null
        // name the token falls through to the last branch and stays as written.
        if (name && StartsWith(brace, "{name}")) {
            rep = name;
            repLength = std::strlen(name);
            next = brace + 6;
        } else if (name2 && StartsWith(brace, "{name2}")) {
            rep = name2;
            repLength = std::strlen(name2);
            next = brace + 7;
        } else if (StartsWith(brace, "{award}")) {
            std::snprintf(number, sizeof(number), "%d", award);
            rep = number;
            repLength = std::strlen(number);
            next = brace + 7;
        } else {
            const char* slash = std::strchr(brace, '/');
            const char* close = std::strchr(brace, '}');
            const char* group = std::strstr(brace, "/2/");
            // The part before the first '/' or the one from `second` to the '}'.
            auto choose = [&](bool first, const char* second) {
                rep = first ? brace + 1 : second;
                repLength = static_cast<size_t>((first ? slash : close) - rep);
                next = close + 1;
            };
            // {day/2/days} gives "day" when singular is set, else "days". This is tested before
            // the {he/she} form, whose test a number group would pass too.
            if (group && close && group < close) {
                // {A/2/B}: the first '/' is at or before "/2/", so B starts at or before '}'.
                choose(singular, slash + 3);
            } else if (slash && close && slash < close) {
                choose(male, slash + 1);
            } else {
                // No token starts here: the brace itself is copied and the scan goes on after it,
                // so later tokens still expand.
                rep = brace;
                repLength = 1;
                next = brace + 1;
            }
        }
        if (written + repLength > room) break;
        std::memcpy(out + written, rep, repLength);
        written += repLength;
        cursor = next;
    }

    // What could not be expanded follows as it stands, as far as it fits.
    const size_t rest = std::min(std::strlen(cursor), room - written);
    std::memcpy(out + written, cursor, rest);
    out[written + rest] = '\0';
    return out;
}
