// An RGBA picture in memory with the few drawing operations the generator needs, a bridge to
// cairo for anti-aliased paths and gradients, deterministic noise, and the PNG and JPEG writers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

namespace datagen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Rgba() = default;
    constexpr Rgba(uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca = 255)
        : r(cr), g(cg), b(cb), a(ca) {}
};

// c scaled by f (colour only), clamped.
Rgba Shade(Rgba c, float f);
// a + (b - a) * t on every channel.
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, uint8_t a);

class Canvas {
public:
    Canvas() = default;
    Canvas(int32_t width, int32_t height, Rgba fill = Rgba(0, 0, 0, 0));

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Inside(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    Rgba Get(int32_t x, int32_t y) const;
    void Set(int32_t x, int32_t y, Rgba c);
    // Source-over blend; the source alpha is scaled by coverage (0..1).
    void Blend(int32_t x, int32_t y, Rgba c, float coverage = 1.0f);

    void Fill(Rgba c);
    // Half-open: [x0, x1) × [y0, y1).
    void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba c);
    void BlendRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba c);
    void FrameRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, Rgba c);
    // Anti-aliased on the edge.
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void RingEllipse(float cx, float cy, float rx, float ry, float thickness, Rgba c);
    // A round-capped stroke.
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c);
    void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);
    // Alpha-blends src with its top-left at (x, y).
    void Draw(const Canvas& src, int32_t x, int32_t y);
    // Copies a rectangle (no blending).
    Canvas Crop(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // Box-filtered down- or up-scaling to the given size.
    Canvas Resized(int32_t width, int32_t height) const;

    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> pixels_; // RGBA, row-major
};

// Draws on the canvas with cairo: its pixels go into a cairo image surface, draw paints there
// (user space is the canvas's pixels, origin top-left), and the result comes back.
void PaintCairo(Canvas& canvas, const std::function<void(cairo_t*)>& draw);
// Small helpers for painting with cairo in the canvas's colours.
void SetColour(cairo_t* cr, Rgba c);
void AddStop(cairo_pattern_t* pattern, double offset, Rgba c);
// Paths (added to the current path, not filled).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRectPath(cairo_t* cr, double x0, double y0, double x1, double y1, double radius);

// A small deterministic generator (splitmix64), so that every run writes the same bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // 0 .. n-1 for n > 0.
    int32_t Below(int32_t n);
    // [0, 1).
    float Unit();
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint64_t state_;
};

uint32_t Hash32(uint32_t x);
uint32_t HashString(const std::string& s);
// Smooth value noise in [0, 1] with the given cell size in pixels.
float ValueNoise(float x, float y, float cell, uint32_t seed);
// Three octaves of value noise, in [0, 1].
float FractalNoise(float x, float y, float cell, uint32_t seed);

// Writes PNG (8-bit RGBA, or RGB when withAlpha is false) or baseline JPEG. Both write to a
// temporary file first and rename it over the target, so a failed write never leaves a
// half-written picture.
bool WritePng(const std::string& path, const Canvas& canvas, bool withAlpha);
bool WriteJpeg(const std::string& path, const Canvas& canvas, int32_t quality);

// Writes bytes the same way.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
bool MakeFolders(const std::string& path);

// Little-endian byte helpers for the data files.
void PutU32(std::vector<uint8_t>& out, uint32_t v);
void PutI32(std::vector<uint8_t>& out, int32_t v);
void PutF32(std::vector<uint8_t>& out, float v);

} // namespace datagen
