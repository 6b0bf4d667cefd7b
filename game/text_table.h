// The built-in English text table and the sm.xml string table that overrides it by enumerator
// name. Texts are 8-bit strings; some are printf formats filled by their callers.
#pragma once

#include <cstdint>
#include <memory>

using TextId = int32_t;

constexpr TextId kMaxTextId = 1362;
constexpr int32_t kTextRecordCount = 1332;

// One row of the built-in table. The override points into the string table's buffer.
struct TextRecord {
    int32_t id;
    const char* enumName;
    const char* english;
    const char* override;
};

// The built-in records in table order (grouped by enumerator prefix, not sorted by id).
TextRecord* GetTextRecords();

// What a lookup of an id without a record shows.
constexpr const char* kUnknownTextId = "Unknown String Id!!!!";

// True when both texts hold the same printf conversions in the same order (same length
// modifier and argument kind, "%%" not counted). A '%' that starts no complete conversion, or
// one taking an extra argument ('*', '$') or writing ('n'), makes the answer false.
bool HasSameFormatConversions(const char* english, const char* other);

// The contents of sm.xml and the id index. Reading the file sets the records' overrides; they
// are cleared again when the table goes.
class CStringTable {
public:
    CStringTable();
    ~CStringTable();
    CStringTable(const CStringTable&) = delete;
    CStringTable& operator=(const CStringTable&) = delete;

    // Id 0 gives "", an id without a record kUnknownTextId, else the override or English text.
    const char* LookupText(TextId id) const;

private:
    void LoadStringTable();
    static TextRecord* FindTextRecord(TextId id);
    bool ReadFile(const char* path);

    std::unique_ptr<char[]> buffer_; // null when sm.xml was not read
    TextRecord* index_[kMaxTextId + 1] = {};
};
