// A text of an object's whole state, one "name=value" line per field, for checks that compare
// two objects field by field and name the field that differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/mwk_types.h"

class mwkDump {
public:
    template <class T> mwkDump& Field(const char* name, const T& value) {
        text_ += name;
        text_ += '=';
        Put(value);
        text_ += '\n';
        return *this;
    }
    // Another object's dump, its lines under a prefix.
    mwkDump& Part(const std::string& prefix, const std::string& dump) {
        size_t from = 0;
        while (from < dump.size()) {
            const size_t end = dump.find('\n', from);
            text_ += prefix;
            text_ += '.';
            text_.append(dump, from, end == std::string::npos ? std::string::npos : end + 1 - from);
            if (end == std::string::npos) break;
            from = end + 1;
        }
        return *this;
    }
    // One record as a part of its own; dumpOne (mwkDump&, const T&) writes its fields.
    template <class T, class DumpOne>
    mwkDump& Record(const std::string& prefix, const T& record, DumpOne dumpOne) {
        mwkDump one;
        dumpOne(one, record);
        return Part(prefix, one.Text());
    }
    // Each record of an array as a part of its own, named by the prefix and its index.
    template <class T, size_t N, class DumpOne>
    mwkDump& Each(const std::string& prefix, const T (&records)[N], DumpOne dumpOne) {
        for (size_t i = 0; i < N; ++i)
            Record(prefix + std::to_string(i), records[i], dumpOne);
        return *this;
    }
    // Bytes in hexadecimal.
    mwkDump& Bytes(const std::string& name, const uint8_t* bytes, size_t size) {
        static constexpr char kHex[] = "0123456789abcdef";
        text_ += name;
        text_ += '=';
        for (size_t i = 0; i < size; ++i) {
            text_ += kHex[bytes[i] >> 4];
            text_ += kHex[bytes[i] & 15];
        }
        text_ += '\n';
        return *this;
    }
    // A saved record as its layout writes it, one line per field.
    template <class Layout, class Record>
    mwkDump& Saved(const std::string& prefix, const Layout& layout, const Record& record) {
        uint8_t bytes[Layout::kSize] = {};
        layout.Encode(record, bytes);
        layout.ForEachField([&](const char* name, int offset, int size) {
            Bytes(prefix + "." + name, bytes + offset, static_cast<size_t>(size));
        });
        return *this;
    }
    const std::string& Text() const { return text_; }

private:
    template <class T> void Put(const T& value) {
        if constexpr (std::is_array_v<T>) {
            for (size_t i = 0; i < std::extent_v<T>; ++i) {
                if (i) text_ += ',';
                Put(value[i]);
            }
        } else if constexpr (std::is_same_v<T, mwkPoint>) {
            Put(value.x);
            text_ += ',';
            Put(value.y);
        } else if constexpr (std::is_same_v<T, mwkRect>) {
            const int32_t edges[] = {value.left, value.top, value.right, value.bottom};
            Put(edges);
        } else if constexpr (std::is_same_v<T, bool>) {
            text_ += value ? '1' : '0';
        } else if constexpr (std::is_floating_point_v<T>) {
            char exact[40]; // every bit of the value
            std::snprintf(exact, sizeof(exact), "%a", static_cast<double>(value));
            text_ += exact;
        } else {
            static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a field it does not know");
            text_ += std::to_string(static_cast<int64_t>(value));
        }
    }

    std::string text_;
};
