/*
 * Builds the engine's file paths and reads its settings. A data path goes through DataPath, which
 * works out whether the data lies beside the executable or one folder up, and then
 * GetUserFilePath, which picks the base folder and joins the parts in one static buffer. Settings
 * are not cached: each reader loads the file again, lets FindIniValue cut the value out of the
 * text and falls back to the caller's default. Constructing an mwkConfig also registers it as the
 * global object and sets the clock origin and the random seed.
 */
#include "engine/mwk_config.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

mwkConfig* gConfig = nullptr;
char gPathBuffer[kPathBufferSize];

// Settings files are small; anything past this is ignored.
constexpr size_t kMaxIniBytes = 64 * 1024;

// Puts the joined parts into the shared buffer, or an empty path when they would not fit.
const char* ToPathBuffer(const std::string& a, const std::string& b) {
    // The extra 1 is the terminator, so the longest path that fits has 509 characters. A cut path
    // could name a different file, hence the empty one.
    if (a.size() + b.size() + 1 > sizeof(gPathBuffer)) {
        gPathBuffer[0] = '\0';
        return gPathBuffer;
    }
    std::memcpy(gPathBuffer, a.data(), a.size());
    std::memcpy(gPathBuffer + a.size(), b.data(), b.size());
    gPathBuffer[a.size() + b.size()] = '\0';
    return gPathBuffer;
}

void CopyCut(char* out, int size, const char* text, size_t length) {
    // Must come before the subtraction below: with size 0, size - 1 would turn into a huge
    // unsigned length.
    if (!out || size <= 0) return;
    size_t n = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
}

bool SameNoCase(const char* a, size_t aLength, const char* b) {
    size_t bLength = std::strlen(b);
    if (aLength != bLength) return false;
    for (size_t i = 0; i < aLength; ++i) {
        // tolower is defined for unsigned char values only, and a plain char above 127 may be
        // negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

void Trim(const char*& begin, const char*& end) {
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
}

// The whole settings file, or false when the path is too long or the file cannot be read.
bool ReadIniFile(const char* fileName, std::vector<uint8_t>& text) {
    if (!fileName) return false;
    std::string folder = plat::ExecutableDir();
    if (folder.size() + std::strlen(fileName) > 254) return false;
    return plat::ReadFilePrefix(folder + fileName, kMaxIniBytes, text);
}

// Reads a leading integer as the Windows settings functions do: optional sign, decimal or
// 0x hexadecimal, stopping at the first other character; no digits give 0.
int ParseIniInteger(const char* s) {
    while (IsBlank(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    unsigned base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // Unsigned, so that overflow and the negation below are well defined. "-0x10" collects 16 and
    // comes back as -16; "12abc" stops at the 'a' with 12.
    uint32_t value = 0;
    for (;; ++s) {
        unsigned digit;
        if (*s >= '0' && *s <= '9')
            digit = static_cast<unsigned>(*s - '0');
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(*s)))
            digit = static_cast<unsigned>(std::tolower(static_cast<unsigned char>(*s)) - 'a' + 10);
        else
            break;
        value = value * base + digit; // wraps like a 32-bit register
    }
    if (negative) value = 0u - value;
    return static_cast<int>(static_cast<int32_t>(value));
}

} // namespace

mwkConfig::mwkConfig() {
    gConfig = this;
    uint32_t now = static_cast<uint32_t>(plat::GetClock().CalendarSeconds());
    SetClockOrigin(now);
    SeedRandom(now);
}

mwkConfig::~mwkConfig() {
    // A newer object may have taken the global pointer, and the end of an older one must not clear
    // it.
    if (gConfig == this) gConfig = nullptr;
}

const char* mwkConfig::DataPath(const char* folder, const char* fileName, bool isAsset) {
    const std::string name = std::string(folder) + "/" + (fileName ? fileName : "");
    auto pathFor = [&name](bool parent) {
        return std::string(GetUserFilePath(((parent ? "../" : "") + name).c_str(), true));
    };
    if (!probed_) {
        // Probes with the very file asked for: the current choice first, then the parent folder.
        // If images/a.png opens only as ../images/a.png, useParentFolder_ becomes 1 and later
        // paths start with ../ as well. When neither opens, the executable's own folder is chosen.
        if (!plat::CanOpenForReading(pathFor(useParentFolder_ != 0))) {
            useParentFolder_ = 1;
            if (!plat::CanOpenForReading(pathFor(true))) useParentFolder_ = 0;
        }
        // An asset is optional, so only a picture or a sound settles the question.
        if (!isAsset) probed_ = 1;
    }
    return GetUserFilePath(((useParentFolder_ ? "../" : "") + name).c_str(), true);
}

const char* mwkConfig::GetImagePath(const char* fileName) {
    return DataPath("images", fileName, false);
}
const char* mwkConfig::GetSoundPath(const char* fileName) {
    return DataPath("sounds", fileName, false);
}
const char* mwkConfig::GetAssetPath(const char* fileName) {
    return DataPath("assets", fileName, true);
}

const char* mwkConfig::GetSavePath(int slot) {
    // Just large enough for the longest case, "-2147483648.mwk" with its terminator.
    char number[16];
    std::snprintf(number, sizeof(number), "%d.mwk", slot);
    const char* prefix = GetSaveNamePrefix();
    std::string name = std::string(prefix ? prefix : "") + number;
    return GetUserFilePath(name.c_str(), false);
}

mwkConfig* GetConfig() {
    return gConfig;
}

void ClearPathBuffer() {
    std::memset(gPathBuffer, 0, sizeof(gPathBuffer));
}

void GetExeFolder(char* out, int size) {
    std::string folder = plat::ExecutableDir();
    CopyCut(out, size, folder.data(), folder.size());
}

const char* GetUserFilePath(const char* name, bool useExecutableFolder) {
    if (!name) name = "";
    if (!useExecutableFolder) {
        std::string why;
        if (plat::EnsureUserDir(&why)) return ToPathBuffer(plat::UserDir(), name);
        NoteUserFolderFallback(plat::UserDir(), why, plat::ExecutableDir());
    }
    return ToPathBuffer(plat::ExecutableDir(), name);
}

bool FindIniValue(const char* text, int length, const char* section, const char* key, char* out,
                  int size) {
    if (!text || length <= 0 || !section || !key) return false;
    const char* end = text + length;
    bool inSection = false;
    // The text is bounded by its length, not by a terminator, so every search gets an explicit
    // end. line moves on before the parsing starts, so each continue below goes to the next line.
    for (const char* line = text; line < end;) {
        const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', end - line));
        if (!lineEnd) lineEnd = end;
        const char* b = line;
        const char* e = lineEnd;
        line = lineEnd < end ? lineEnd + 1 : end;
        Trim(b, e);
        if (b == e || *b == ';') continue;
        if (*b == '[') {
            const char* close = static_cast<const char*>(std::memchr(b, ']', e - b));
            const char* nb = b + 1;
            // A header without its ']' is accepted, with the rest of the line as its name. A
            // section that appears twice is entered twice, so keys in the later part are found
            // too.
            const char* ne = close ? close : e;
            Trim(nb, ne);
            inSection = SameNoCase(nb, static_cast<size_t>(ne - nb), section);
            continue;
        }
        if (!inSection) continue;
        // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives "b=c".
        const char* eq = static_cast<const char*>(std::memchr(b, '=', e - b));
        if (!eq) continue;
        const char* kb = b;
        const char* ke = eq;
        Trim(kb, ke);
        if (!SameNoCase(kb, static_cast<size_t>(ke - kb), key)) continue;
        const char* vb = eq + 1;
        const char* ve = e;
        Trim(vb, ve);
        // One matching pair of quotes is dropped after trimming, which keeps blanks inside the
        // quotes. The length test stops a lone quote from counting as both ends.
        if (ve - vb >= 2 && (*vb == '"' || *vb == '\'') && ve[-1] == *vb) {
            ++vb;
            --ve;
        }
        // The first match wins. An empty value still counts as found: ReadIniString hands it on,
        // while ReadIniInt turns it into the default.
        CopyCut(out, size, vb, static_cast<size_t>(ve - vb));
        return true;
    }
    return false;
}

int ReadIniInt(const char* key, int defaultValue, const char* fileName) {
    std::vector<uint8_t> text;
    if (!key || !ReadIniFile(fileName, text)) return defaultValue;
    char value[64];
    if (!FindIniValue(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()),
                      "mwk", key, value, sizeof(value)) ||
        !value[0])
        return defaultValue;
    return ParseIniInteger(value);
}

void ReadIniString(char* out, int size, const char* key, const char* defaultValue,
                   const char* fileName) {
    if (!out || size <= 0) return;
    if (!defaultValue) defaultValue = "";
    std::vector<uint8_t> text;
    // FindIniValue leaves out untouched when it fails, so the default can be copied after any
    // failure.
    if (key && ReadIniFile(fileName, text) &&
        FindIniValue(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()),
                     "mwk", key, out, size))
        return;
    CopyCut(out, size, defaultValue, std::strlen(defaultValue));
}
