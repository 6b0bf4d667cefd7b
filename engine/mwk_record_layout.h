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
};

// Bytes the record owns but the program does not keep: written as `value` and not read.
template <class R, int Size> struct Mark {
    const char* name;
    int offset;
    uint8_t value;
    static constexpr int kSize = Size;
    void Put(const R&, uint8_t* out) const { out[offset] = value; }
    void Get(const uint8_t*, R&) const {}
    bool Holds(const R&) const { return true; }
    void Bring(R&) const {}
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

} // namespace mwk_record

// A field of record type R kept in member path `member` (a.b.c), at `offset`, with an optional
// rule: MWK_FIELD(R, 4, identity.age, mwk_record::AtLeast(0)).
#define MWK_FIELD(R, offset, member, ...)                                                          \
    mwk_record::MakeField<R>(                                                                      \
        #member, offset, [](auto& r) -> auto& { return r.member; } __VA_OPT__(, ) __VA_ARGS__)

#define MWK_CHECK_LAYOUT(layout) static_assert((layout).Tiles(), #layout " does not tile its size")
