#include "game/text_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "ids/text_ids.h"
#include "platform/files.h"

namespace {

// Every text translated is some hundred kilobytes; a file far past that is not a string table.
constexpr size_t kMaxStringTableBytes = size_t{8} << 20;

struct SourceRecord {
    int32_t id;
    const char* enumName;
    const char* english;
};

// The texts in id order, as they are written; the table proper is grouped below.
constexpr SourceRecord kIdOrder[] = {
#include "game/text_table_a.inc"
#include "game/text_table_b.inc"
#include "game/text_table_c.inc"
};
static_assert(std::size(kIdOrder) == kTextRecordCount);

// Only two ids come twice, and the .inc files keep id order.
constexpr bool IdsInOrder() {
    for (size_t i = 0; i < std::size(kIdOrder); ++i) {
        const int32_t id = kIdOrder[i].id;
        if (id < 1 || id > kMaxTextId) return false;
        if (i == 0) continue;
        const int32_t prev = kIdOrder[i - 1].id;
        if (id < prev) return false;
        if (id == prev && id != eTechResearchedNoPrice && id != eWorriedFood) return false;
    }
    return true;
}
static_assert(IdsInOrder());

// Table order: the groups by enumerator prefix, then everything else (the screen labels).
constexpr const char* kGroupPrefixes[] = {"eString_",   "eSay",  "eTTip",   "eTip",
                                          "eRandomTip", "eTech", "eEulogy", "eEvent",
                                          "eIntro",     "eMid",  "eEnd"};
constexpr int kGroupCount = static_cast<int>(std::size(kGroupPrefixes)) + 1;

constexpr bool StartsWith(const char* text, const char* prefix) {
    for (; *prefix; ++prefix, ++text)
        if (*text != *prefix) return false;
    return true;
}

constexpr int GroupOf(const char* enumName) {
    for (int g = 0; g < kGroupCount - 1; ++g)
        if (StartsWith(enumName, kGroupPrefixes[g])) return g;
    return kGroupCount - 1;
}

constexpr std::array<TextRecord, kTextRecordCount> MakeTable() {
    std::array<int, kTextRecordCount> group{};
    for (int i = 0; i < kTextRecordCount; ++i)
        group[i] = GroupOf(kIdOrder[i].enumName);
    std::array<TextRecord, kTextRecordCount> table{};
    int k = 0;
    for (int g = 0; g < kGroupCount; ++g)
        for (int i = 0; i < kTextRecordCount; ++i)
            if (group[i] == g)
                table[k++] = {kIdOrder[i].id, kIdOrder[i].enumName, kIdOrder[i].english, nullptr};
    return table;
}

constinit std::array<TextRecord, kTextRecordCount> gRecords = MakeTable();

// One conversion's text with 'i' written as 'd' (the same argument); false when the '%' at
// s starts nothing printf reads safely. s is left on the conversion's last character.
bool ReadConversion(const char*& s, std::string& out) {
    const char* start = s;
    ++s;
    while (*s && std::strchr("-+ #0", *s))
        ++s;
    while (*s >= '0' && *s <= '9')
        ++s;
    if (*s == '.') {
        ++s;
        while (*s >= '0' && *s <= '9')
            ++s;
    }
    const char* lengthStart = s;
    while (*s && std::strchr("hlLjzt", *s))
        ++s;
    const std::string length(lengthStart, s);
    if (!length.empty() && length != "h" && length != "hh" && length != "l" && length != "ll" &&
        length != "L" && length != "j" && length != "z" && length != "t")
        return false;
    const char c = *s;
    if (!c || !std::strchr("diouxXcsfFeEgGaAp", c)) return false;
    out.append(start, s);
    out += c == 'i' ? 'd' : c;
    out += '\0';
    return true;
}

bool ListConversions(const char* s, std::string& out) {
    for (; *s; ++s) {
        if (*s != '%') continue;
        if (s[1] == '%') {
            ++s;
            continue;
        }
        if (!ReadConversion(s, out)) return false;
    }
    return true;
}

// Line breaks in the file vanish; a backslash and the letter n become a newline.
void CompactText(char* text) {
    char* w = text;
    for (const char* r = text; *r;) {
        if (*r == '\r' || *r == '\n') {
            ++r;
        } else if (r[0] == '\\' && r[1] == 'n') {
            *w++ = '\n';
            r += 2;
        } else {
            *w++ = *r++;
        }
    }
    *w = '\0';
}

// A damaged or partial file would log a line for nearly every text: the first few problems are
// logged, then how many more there were.
class ProblemLog {
public:
    static constexpr int kShown = 10;

    template <typename... Args> void Add(const char* format, Args... args) {
        if (count_++ < kShown) LogMessage(GetLog(), format, args...);
    }
    ~ProblemLog() {
        if (count_ > kShown)
            LogMessage(GetLog(), "String Table (sm.xml): %d more problems not listed",
                       count_ - kShown);
    }

private:
    int count_ = 0;
};

bool IsBlankText(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t') return false;
    return true;
}

} // namespace

TextRecord* GetTextRecords() {
    return gRecords.data();
}

bool HasSameFormatConversions(const char* english, const char* other) {
    if (!english || !other) return false;
    std::string a, b;
    return ListConversions(english, a) && ListConversions(other, b) && a == b;
}

CStringTable::CStringTable() {
    LoadStringTable();
}

CStringTable::~CStringTable() {
    for (TextRecord& r : gRecords)
        r.override = nullptr;
}

TextRecord* CStringTable::FindTextRecord(TextId id) {
    for (TextRecord& r : gRecords)
        if (r.id == id) return &r;
    return nullptr;
}

const char* CStringTable::LookupText(TextId id) const {
    if (id == 0) return "";
    if (id < 1 || id > kMaxTextId || !index_[id]) return kUnknownTextId;
    const TextRecord* r = index_[id];
    return r->override ? r->override : r->english;
}

bool CStringTable::ReadFile(const char* path) {
    if (!path || !path[0]) return false;
    std::FILE* file = plat::OpenFileForReading(path);
    if (!file) return false;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
        if (std::fseek(file, 0, SEEK_SET) != 0) length = -1;
    }
    if (length > static_cast<long>(kMaxStringTableBytes)) {
        LogMessage(GetLog(), "String Table (sm.xml) holds more than %zu bytes: not read",
                   kMaxStringTableBytes);
        length = -1;
    }
    if (length >= 0) buffer_.reset(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!buffer_) {
        std::fclose(file);
        return false;
    }
    // A file that shrank since its length was taken ends after the bytes actually read.
    const size_t got = std::fread(buffer_.get(), 1, static_cast<size_t>(length), file);
    std::fclose(file);
    buffer_[got] = '\0';
    return true;
}

void CStringTable::LoadStringTable() {
    buffer_.reset();
    for (TextRecord& r : gRecords)
        r.override = nullptr;
    for (TextId id = 1; id <= kMaxTextId; ++id)
        index_[id] = FindTextRecord(id);

    mwkConfig* config = GetConfig();
    if (!config || !ReadFile(config->GetAssetPath("sm.xml"))) return;
    char* text = buffer_.get();
    CompactText(text);
    if (IsBlankText(text)) {
        LogMessage(GetLog(), "String Table (sm.xml) holds no texts");
        return;
    }
    ProblemLog problems;

    // The file is searched, not parsed: id="name", anything up to '>', the text, "</Text>".
    std::string key;
    for (TextId id = 1; id <= kMaxTextId; ++id) {
        TextRecord* r = index_[id];
        if (!r) continue;
        key = "id=\"";
        key += r->enumName;
        key += '"';
        const char* found = std::strstr(text, key.c_str());
        if (!found) {
            problems.Add("String Table (sm.xml) malformed near %s", key.c_str());
            continue;
        }
        if (const char* close = std::strchr(found + key.size(), '>')) r->override = close + 1;
    }

    // Texts sharing an enumerator name share one override, which the first of them ends.
    std::vector<const char*> ended;
    for (TextId id = 1; id <= kMaxTextId; ++id) {
        TextRecord* r = index_[id];
        if (!r || !r->override) continue;
        char* start = text + (r->override - text);
        if (char* end = std::strstr(start, "</Text>")) {
            *end = '\0';
            ended.push_back(start);
        } else if (std::find(ended.begin(), ended.end(), start) == ended.end()) {
            r->override = nullptr;
            problems.Add("String Table (sm.xml) malformed looking for </Text> after %s",
                         r->enumName);
            continue;
        }
        // Callers print some texts as formats, so a translation keeps the same conversions.
        if (!HasSameFormatConversions(r->english, r->override)) {
            r->override = nullptr;
            problems.Add("String Table (sm.xml) conversions differ from the English of %s",
                         r->enumName);
        }
    }
}
