/*
 * Copies, appends, compares, searches and duplicates zero-terminated texts of 8-bit and 16-bit
 * characters. The bounded wide routines share two templates that take either source width through
 * Widen, so both are cut and terminated alike. The narrow copy keeps its own loop, as its count
 * leaves out the terminator.
 */
#include "engine/mwk_string_utils.h"

#include <cstring>
#include <new>

namespace {

template <typename Src> uint16_t Widen(Src c) {
    // Where char is signed, a direct cast would turn byte 0xE9 into 0xFFE9 instead of 0x00E9.
    if constexpr (sizeof(Src) == 1)
        return static_cast<uint16_t>(static_cast<unsigned char>(c));
    else
        return static_cast<uint16_t>(c);
}

template <typename Src> void CopyToWide(uint16_t* dst, const Src* src, int32_t count) {
    if (!dst || count <= 0) return;
    int32_t i = 0;
    if (src)
        for (; i < count && src[i]; ++i)
            dst[i] = Widen(src[i]);
    // A full copy gives up its last character: "abcd" with count 4 ends as "abc", while "ab" is
    // terminated at index 2.
    dst[i < count ? i : count - 1] = 0;
}

template <typename Src> void AppendToWide(uint16_t* dst, const Src* src, int32_t count) {
    if (!dst || count <= 0) return;
    int32_t end = 0;
    while (end < count && dst[end])
        ++end;
    // No terminator within count: the text is cut to count - 1 characters and nothing is appended.
    if (end == count) {
        dst[count - 1] = 0;
        return;
    }
    if (src)
        for (const Src* p = src; *p && end + 1 < count; ++p)
            dst[end++] = Widen(*p);
    dst[end] = 0;
}

// The text and its terminator.
template <typename Char> std::unique_ptr<Char[]> CopyWhole(const Char* text, size_t length) {
    std::unique_ptr<Char[]> copy(new (std::nothrow) Char[length + 1]);
    if (copy) std::memcpy(copy.get(), text, (length + 1) * sizeof(Char));
    return copy;
}

} // namespace

void CopyStringN(char* dst, const char* src, int32_t count) {
    if (!dst) return;
    int32_t i = 0;
    if (src)
        for (; i < count && src[i]; ++i)
            dst[i] = src[i];
    // Written even when count is 0 or negative, so dst needs room for one character at least.
    dst[i] = 0;
}

void CopyWideN(uint16_t* dst, const uint16_t* src, int32_t count) {
    CopyToWide(dst, src, count);
}

void CopyNarrowToWideN(uint16_t* dst, const char* src, int32_t count) {
    CopyToWide(dst, src, count);
}

void AppendWideN(uint16_t* dst, const uint16_t* src, int32_t count) {
    AppendToWide(dst, src, count);
}

void AppendNarrowToWideN(uint16_t* dst, const char* src, int32_t count) {
    AppendToWide(dst, src, count);
}

int32_t WideLength(const uint16_t* s) {
    if (!s) return 0;
    int32_t n = 0;
    while (s[n])
        ++n;
    return n;
}

int32_t CompareWide(const uint16_t* a, const uint16_t* b) {
    static constexpr uint16_t kEmpty[1] = {0};
    if (!a) a = kEmpty;
    if (!b) b = kEmpty;
    // Stopping at either terminator makes a prefix sort first: "ab" against "abc" gives 0 - 99 =
    // -99.
    while (*a && *b && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<int32_t>(*a) - static_cast<int32_t>(*b);
}

const uint16_t* FindWideChar(const uint16_t* s, char c) {
    const uint16_t wanted = Widen(c);
    if (!s || wanted == 0) return nullptr;
    for (; *s; ++s)
        if (*s == wanted) return s;
    return nullptr;
}

std::unique_ptr<char[]> DuplicateString(const char* text) {
    return text ? CopyWhole(text, std::strlen(text)) : nullptr;
}

std::unique_ptr<uint16_t[]> DuplicateWide(const uint16_t* text) {
    return text ? CopyWhole(text, static_cast<size_t>(WideLength(text))) : nullptr;
}
