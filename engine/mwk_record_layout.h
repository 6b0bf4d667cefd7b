// A saved record described once: each field's name, its offset in the file and where it lives
// in the program's struct, with the rule a loaded value must keep. The one description writes,
// reads and checks the record, and a layout whose fields do not tile its size exactly does not
// compile (see MWK_CHECK_LAYOUT), so a field cannot be written on one side and forgotten on the
// other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/mwk_saved_file.h"

namespace mwk_record {

// How a value of a type is stored: little-endian 32-bit words, single bytes, and arrays of them
// one after another.
template <class T> struct Codec;
template <> struct Codec<int32_t> {
    static constexpr int kSize = 4;
    static void Put(uint8_t* p, int32_t v) { mwkPutI32(p, v); }
    static void Get(const uint8_t* p, int32_t& v) { v = mwkGetI32(p); }
};
template <> struct Codec<uint32_t> {
    static constexpr int kSize = 4;
    static void Put(uint8_t* p, uint32_t v) { mwkPutU32(p, v); }
    static void Get(const uint8_t* p, uint32_t& v) { v = mwkGetU32(p); }
};
template <> struct Codec<float> {
    static constexpr int kSize = 4;
    static void Put(uint8_t* p, float v) { mwkPutF32(p, v); }
    static void Get(const uint8_t* p, float& v) { v = mwkGetF32(p); }
};
template <> struct Codec<uint8_t> {
    static constexpr int kSize = 1;
    static void Put(uint8_t* p, uint8_t v) { *p = v; }
    static void Get(const uint8_t* p, uint8_t& v) { v = *p; }
};
template <> struct Codec<char> {
    static constexpr int kSize = 1;
    static void Put(uint8_t* p, char v) { *p = static_cast<uint8_t>(v); }
    static void Get(const uint8_t* p, char& v) { v = static_cast<char>(*p); }
};
template <class T, size_t N> struct Codec<T[N]> {
    static constexpr int kSize = static_cast<int>(N) * Codec<T>::kSize;
    static void Put(uint8_t* p, const T (&v)[N]) {
        for (size_t i = 0; i < N; ++i)
            Codec<T>::Put(p + i * Codec<T>::kSize, v[i]);
    }
    static void Get(const uint8_t* p, T (&v)[N]) {
        for (size_t i = 0; i < N; ++i)
            Codec<T>::Get(p + i * Codec<T>::kSize, v[i]);
    }
};
// Blocks of bytes and texts are copied whole.
template <class T, size_t N>
requires(sizeof(T) == 1) struct Codec<T[N]> {
    static constexpr int kSize = static_cast<int>(N);
    static void Put(uint8_t* p, const T (&v)[N]) { std::memcpy(p, v, N); }
    static void Get(const uint8_t* p, T (&v)[N]) { std::memcpy(v, p, N); }
};

template <class Rule, class T> void Bring(const Rule& rule, T& v);

// Rules a loaded value keeps. Holds says whether a value keeps it (a load that refuses), Bring
// puts a value back inside it (a load that repairs). Arrays apply the rule to every element.
struct Any {
    template <class T> static constexpr bool HoldsOne(const T&) { return true; }
    template <class T> static constexpr void BringOne(T&) {}
};

template <class T> struct Range {
    T low;
    T high;
    // NaN fails both comparisons: it does not hold, and is brought to low.
    constexpr bool HoldsOne(const T& v) const { return v >= low && v <= high; }
    constexpr void BringOne(T& v) const {
        if (!(v >= low))
            v = low;
        else if (v > high)
            v = high;
    }
};

template <class T> constexpr Range<T> AtLeast(T low) {
    return {low, std::numeric_limits<T>::max()};
}

// A text: its bytes hold a terminator. Brought, it loses its last character.
struct Text {
    template <size_t N> static bool HoldsOne(const char (&v)[N]) {
        return std::memchr(v, 0, N) != nullptr;
    }
    template <size_t N> static void BringOne(char (&v)[N]) {
        if (!HoldsOne(v)) v[N - 1] = 0;
    }
};

// A rule a load repairs instead of refusing: it always holds, and brings as the inner rule does.
template <class Inner> struct Repaired {
    Inner inner;
    template <class T> static constexpr bool HoldsOne(const T&) { return true; }
    template <class T> constexpr void BringOne(T& v) const { Bring(inner, v); }
};

template <class Rule, class T> bool Holds(const Rule& rule, const T& v) {
    if constexpr (std::is_array_v<T> && !requires { rule.HoldsOne(v); }) {
        for (const auto& e : v)
            if (!Holds(rule, e)) return false;
        return true;
    } else {
        return rule.HoldsOne(v);
    }
}

template <class Rule, class T> void Bring(const Rule& rule, T& v) {
    if constexpr (std::is_array_v<T> && !requires { rule.BringOne(v); }) {
        for (auto& e : v)
            Bring(rule, e);
    } else {
        rule.BringOne(v);
    }
}

// One field: `access` maps a record to the member it is kept in.
template <class R, class Access, class Rule> struct Field {
    const char* name;
    int offset;
    Access access;
    Rule rule;
    using Value = std::remove_cvref_t<decltype(std::declval<Access>()(std::declval<R&>()))>;
    static constexpr int kSize = Codec<Value>::kSize;

    void Put(const R& r, uint8_t* out) const { Codec<Value>::Put(out + offset, access(r)); }
    void Get(const uint8_t* in, R& r) const { Codec<Value>::Get(in + offset, access(r)); }
    bool Holds(const R& r) const { return mwk_record::Holds(rule, access(r)); }
    void Bring(R& r) const { mwk_record::Bring(rule, access(r)); }
    // The rule on the field's bytes, without a record.
    bool HoldsIn(const uint8_t* in) const {
        if constexpr (std::is_same_v<Rule, Any>) {
            return true;
        } else {
            Value v{};
            Codec<Value>::Get(in + offset, v);
            return mwk_record::Holds(rule, v);
        }
    }
};

// Bytes the record owns but the program does not keep: every one written as `value`, none read.
template <class R, int Size> struct Mark {
    const char* name;
    int offset;
    uint8_t value;
    static constexpr int kSize = Size;
    void Put(const R&, uint8_t* out) const { std::memset(out + offset, value, Size); }
    void Get(const uint8_t*, R&) const {}
    bool Holds(const R&) const { return true; }
    void Bring(R&) const {}
    bool HoldsIn(const uint8_t*) const { return true; }
};

// Bytes left as they are on writing and not read.
template <class R, int Size> struct Skip {
    const char* name;
    int offset;
    static constexpr int kSize = Size;
    void Put(const R&, uint8_t*) const {}
    void Get(const uint8_t*, R&) const {}
    bool Holds(const R&) const { return true; }
    void Bring(R&) const {}
    bool HoldsIn(const uint8_t*) const { return true; }
};

// Every row of an array in use.
struct AllRows {
    template <class R> constexpr int operator()(const R&) const {
        return std::numeric_limits<int>::max();
    }
};

// An array member of records of another layout, one row after another. `count` says how many
// rows from the first are in use: only those are written, checked and brought; every row is
// read, since the count may lie after the rows in the file.
template <class R, class Access, class RowLayout, class Count> struct Rows {
    const char* name;
    int offset;
    Access access;
    RowLayout row;
    Count count;
    using Value = std::remove_cvref_t<decltype(std::declval<Access>()(std::declval<R&>()))>;
    static constexpr int kRows = static_cast<int>(std::extent_v<Value>);
    static constexpr int kSize = kRows * RowLayout::kSize;

    int InUse(const R& r) const {
        const auto n = count(r);
        return n < 0 ? 0 : n > kRows ? kRows : static_cast<int>(n);
    }
    void Put(const R& r, uint8_t* out) const {
        for (int i = 0; i < InUse(r); ++i)
            row.Encode(access(r)[i], out + offset + i * RowLayout::kSize);
    }
    void Get(const uint8_t* in, R& r) const {
        for (int i = 0; i < kRows; ++i)
            row.Decode(in + offset + i * RowLayout::kSize, access(r)[i]);
    }
    bool Holds(const R& r) const {
        for (int i = 0; i < InUse(r); ++i)
            if (!row.Check(access(r)[i])) return false;
        return true;
    }
    void Bring(R& r) const {
        for (int i = 0; i < InUse(r); ++i)
            row.BringInRange(access(r)[i]);
    }
    // Only rows that are all in use can be checked without the record.
    bool HoldsIn(const uint8_t* in) const requires std::is_same_v<Count, AllRows> {
        for (int i = 0; i < kRows; ++i)
            if (!row.CheckBytes(in + offset + i * RowLayout::kSize)) return false;
        return true;
    }
};

template <class R, int Size, class... F> struct Layout {
    std::tuple<F...> fields;

    static constexpr int kSize = Size;

    // The fields follow each other from 0 without gap or overlap and end at the record's size.
    constexpr bool Tiles() const {
        int next = 0;
        bool ok = true;
        std::apply([&](const auto&... f) { ((ok = ok && f.offset == next, next += f.kSize), ...); },
                   fields);
        return ok && next == Size;
    }
    void Encode(const R& r, uint8_t* out) const {
        std::apply([&](const auto&... f) { (f.Put(r, out), ...); }, fields);
    }
    void Decode(const uint8_t* in, R& r) const {
        std::apply([&](const auto&... f) { (f.Get(in, r), ...); }, fields);
    }
    bool Check(const R& r) const {
        return std::apply([&](const auto&... f) { return (f.Holds(r) && ...); }, fields);
    }
    void BringInRange(R& r) const {
        std::apply([&](const auto&... f) { (f.Bring(r), ...); }, fields);
    }
    // The bytes' fields keep their rules, read without a record.
    bool CheckBytes(const uint8_t* in) const {
        return std::apply([&](const auto&... f) { return (f.HoldsIn(in) && ...); }, fields);
    }
    // Reads the bytes into r only when they pass CheckBytes; r stays as it was otherwise.
    bool DecodeChecked(const uint8_t* in, R& r) const {
        if (!CheckBytes(in)) return false;
        Decode(in, r);
        return true;
    }
    // A block of such records one after another.
    template <size_t N> void EncodeRows(const R (&rows)[N], uint8_t* out) const {
        for (size_t i = 0; i < N; ++i)
            Encode(rows[i], out + i * Size);
    }
    template <size_t N> void DecodeRows(const uint8_t* in, R (&rows)[N]) const {
        for (size_t i = 0; i < N; ++i)
            Decode(in + i * Size, rows[i]);
    }
    // Calls fn(name, offset, size) for every field in order, for tests and tools.
    template <class Fn> void ForEachField(Fn&& fn) const {
        std::apply([&](const auto&... f) { (fn(f.name, f.offset, f.kSize), ...); }, fields);
    }
};

template <class R, int Size, class... F> constexpr Layout<R, Size, F...> MakeLayout(F... fields) {
    return {std::tuple<F...>{fields...}};
}

template <class R, class Access, class Rule = Any>
constexpr Field<R, Access, Rule> MakeField(const char* name, int offset, Access access,
                                           Rule rule = {}) {
    return {name, offset, access, rule};
}

template <class R, class Access, class RowLayout, class Count = AllRows>
constexpr Rows<R, Access, RowLayout, Count> MakeRows(const char* name, int offset, Access access,
                                                     RowLayout row, Count count = {}) {
    return {name, offset, access, row, count};
}

} // namespace mwk_record

// A field of record type R kept in member path `member` (a.b.c), at `offset`, with an optional
// rule: MWK_FIELD(R, 4, identity.age, mwk_record::AtLeast(0)).
#define MWK_FIELD(R, offset, member, ...)                                                          \
    mwk_record::MakeField<R>(                                                                      \
        #member, offset, [](auto& r) -> auto& { return r.member; } __VA_OPT__(, ) __VA_ARGS__)

// The rows of array member `member` at `offset`, each described by `rowLayout`; a last argument
// names the member that counts the rows in use: MWK_ROWS(R, 204, regions, kRegionLayout, count).
#define MWK_ROWS(R, offset, member, rowLayout, ...)                                                \
    mwk_record::MakeRows<R>(                                                                       \
        #member, offset, [](auto& r) -> auto& { return r.member; },                                \
        rowLayout __VA_OPT__(, [](const auto& r) { return r.__VA_ARGS__; }))

#define MWK_CHECK_LAYOUT(layout) static_assert((layout).Tiles(), #layout " does not tile its size")
