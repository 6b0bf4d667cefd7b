// Point, rectangle and colour: the small value types that every interface passes by value.
#pragma once

#include <cstdint>

struct mwkPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr mwkPoint() = default;
    constexpr mwkPoint(int32_t px, int32_t py) : x(px), y(py) {}

    // The operators do not check for overflow; callers keep the results within 32 bits.
    constexpr mwkPoint operator+(const mwkPoint& q) const { return {x + q.x, y + q.y}; }
    constexpr mwkPoint operator-(const mwkPoint& q) const { return {x - q.x, y - q.y}; }
    constexpr mwkPoint& operator+=(const mwkPoint& q) {
        x += q.x;
        y += q.y;
        return *this;
    }
    constexpr mwkPoint& operator-=(const mwkPoint& q) {
        x -= q.x;
        y -= q.y;
        return *this;
    }
    constexpr mwkPoint operator*(int32_t n) const { return {x * n, y * n}; }
    // Integer division truncates toward zero, as C++ does.
    constexpr mwkPoint operator/(int32_t n) const { return {x / n, y / n}; }
    // Each product in floating point, truncated toward zero.
    constexpr mwkPoint operator*(float s) const {
        // For example -3 times 0.5 is -1.5 and becomes -1. A float holds whole numbers exactly
        // only up to 16777216, so larger coordinates may be rounded.
        return {static_cast<int32_t>(static_cast<float>(x) * s),
                static_cast<int32_t>(static_cast<float>(y) * s)};
    }
    constexpr bool operator==(const mwkPoint&) const = default;
};

// Nothing enforces left <= right or top <= bottom, so a width or height may be negative.
struct mwkRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr mwkRect() = default;
    constexpr mwkRect(int32_t l, int32_t t, int32_t r, int32_t b)
        : left(l), top(t), right(r), bottom(b) {}

    // All four edges count as inside.
    constexpr bool Contains(int32_t px, int32_t py) const {
        // Counting both edges makes this one wider than Width: a rect from 0 to 10 has width 10
        // but accepts the 11 values 0..10. A default rect still contains (0, 0).
        return px >= left && px <= right && py >= top && py <= bottom;
    }
    constexpr bool Contains(const mwkPoint& p) const { return Contains(p.x, p.y); }
    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr void Offset(int32_t dx, int32_t dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void Deflate(int32_t n) { Deflate(n, n); }
    // Each side moves by the amount, so the width changes by twice dx. Negative amounts grow the
    // rect. There is no clamp: a width of 10 deflated by 6 becomes -2.
    constexpr void Deflate(int32_t dx, int32_t dy) {
        left += dx;
        top += dy;
        right -= dx;
        bottom -= dy;
    }
    constexpr bool operator==(const mwkRect&) const = default;
};

struct mwkColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255; // the default colour is opaque black

    constexpr mwkColor() = default;
    constexpr mwkColor(uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca)
        : r(cr), g(cg), b(cb), a(ca) {}

    // Maps 0..255 to 0..1, so 102 gives 0.4 and 255 exactly 1.
    constexpr float R() const { return static_cast<float>(r) / 255.0f; }
    constexpr float G() const { return static_cast<float>(g) / 255.0f; }
    constexpr float B() const { return static_cast<float>(b) / 255.0f; }
    constexpr float A() const { return static_cast<float>(a) / 255.0f; }
    // As a 32-bit word the alpha is the top byte.
    constexpr uint32_t Word() const {
        // The colour (1, 2, 3, 4) gives 0x04030201. Each byte is widened to unsigned first, since
        // a plain shift by 24 would be done in signed int and could reach its sign bit.
        return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 |
               static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(a) << 24;
    }
    // Alpha counts too, so transparent black differs from the default opaque black.
    constexpr bool operator==(const mwkColor&) const = default;
};

// Guards against padding or added members changing the size of these types.
static_assert(sizeof(mwkPoint) == 8 && sizeof(mwkRect) == 16 && sizeof(mwkColor) == 4);
