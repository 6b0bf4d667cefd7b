/*
 * Draws into an in-memory RGBA image, saves it as PNG or JPEG, and supplies repeatable random
 * numbers, noise and byte packing for generated assets. The shape methods reach the pixel buffer
 * through one-pixel routines that clip to the canvas, so coordinates may lie outside it. Colours
 * are stored with straight alpha; PaintCairo converts them to Cairo's premultiplied form and back
 * around a drawing callback. The file writers share one path: write to a temporary name, close it,
 * then rename it over the target, so a failed write leaves the earlier file in place.
 */
#include "tools/datagen/datagen_canvas.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>

namespace datagen {

namespace {

// Rounds to nearest and saturates, so callers can pass overshooting results: 127.5 becomes 128 and
// 300 becomes 255.
uint8_t ClampByte(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v + 0.5f);
}

// The temporary file sits in the target's own folder, so the final rename stays on one file
// system. The process id keeps two processes that write the same path from sharing a temporary;
// within one process the name repeats, so one path must not be written twice at the same time.
std::string TempPathFor(const std::string& path) {
    return path + ".tmp" + std::to_string(static_cast<long>(getpid()));
}

// Takes over f and closes it whatever ok says. The target is replaced only after everything
// succeeded; otherwise the temporary is deleted and the target is not touched.
bool FinishTemp(std::FILE* f, const std::string& temp, const std::string& path, bool ok) {
    if (f) {
        // No fsync: these are build outputs, rebuilt whenever they are lost.
        if (std::fflush(f) != 0) ok = false;
        // Buffered bytes may reach the disk only here, so a full disk can first show up at flush
        // or close; both are checked before the rename.
        if (std::fclose(f) != 0) ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // t is the position of p's projection along the segment, 0 at a and 1 at b. A segment of zero
    // length keeps t at 0, which gives the plain distance to a point and avoids dividing by zero.
    float t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    // Clamping makes points beyond an end measure to that end point, which is what gives
    // Canvas::Line its round caps.
    t = std::clamp(t, 0.0f, 1.0f);
    const float qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

} // namespace

// Scales the colour channels and keeps alpha. A factor above 1 brightens until a channel saturates
// at 255.
Rgba Shade(Rgba c, float f) {
    return Rgba(ClampByte(c.r * f), ClampByte(c.g * f), ClampByte(c.b * f), c.a);
}

// Interpolates all four channels independently, from a at t = 0 to b at t = 1. Alpha does not
// weight the colours, so a fully transparent end still contributes its colour.
Rgba Mix(Rgba a, Rgba b, float t) {
    return Rgba(ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
                ClampByte(a.b + (b.b - a.b) * t), ClampByte(a.a + (b.a - a.a) * t));
}

Rgba WithAlpha(Rgba c, uint8_t a) {
    c.a = a;
    return c;
}

// Negative sizes become 0, giving an empty canvas on which every access is out of range. The
// buffer size is computed from width_ and height_, so both must be initialised, and hence
// declared, before pixels_.
Canvas::Canvas(int32_t width, int32_t height, Rgba fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    Fill(fill);
}

// Reading outside the canvas yields transparent black, which Crop relies on for areas beyond the
// edge.
Rgba Canvas::Get(int32_t x, int32_t y) const {
    if (!Inside(x, y)) return Rgba(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Rgba(p[0], p[1], p[2], p[3]);
}

// Replaces the pixel, alpha included, without blending. Positions outside are ignored.
void Canvas::Set(int32_t x, int32_t y, Rgba c) {
    if (!Inside(x, y)) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Composites c over the pixel with straight alpha; coverage scales the source alpha, which is how
// the shapes get soft edges. White at coverage 0.5 over opaque black gives sa 0.5, oa 1 and
// channels of 127.5, stored as 128.
void Canvas::Blend(int32_t x, int32_t y, Rgba c, float coverage) {
    if (!Inside(x, y) || coverage <= 0.0f) return;
    const float sa = (c.a / 255.0f) * std::min(coverage, 1.0f);
    if (sa <= 0.0f) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    auto channel = [&](uint8_t s, uint8_t d) {
        // Each colour is weighted by its own alpha, then divided by the resulting alpha to return
        // to straight form. Without the division, drawing onto a transparent canvas would darken
        // the colour.
        return ClampByte((s * sa + d * da * (1.0f - sa)) / oa);
    };
    p[0] = channel(c.r, p[0]);
    p[1] = channel(c.g, p[1]);
    p[2] = channel(c.b, p[2]);
    p[3] = ClampByte(oa * 255.0f);
}

void Canvas::Fill(Rgba c) {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

// x1 and y1 are exclusive. Clamping first keeps the loops short for rectangles reaching far
// outside, and an inverted rectangle paints nothing.
void Canvas::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            Set(x, y, c);
}

// Same half-open bounds as FillRect, but c is composited, so a translucent colour tints what is
// below.
void Canvas::BlendRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            Blend(x, y, c);
}

// The border lies inside the rectangle, t pixels thick. Top and bottom run the full width and the
// sides fit between them.
void Canvas::FrameRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t t, Rgba c) {
    FillRect(x0, y0, x1, y0 + t, c);
    FillRect(x0, y1 - t, x1, y1, c);
    FillRect(x0, y0 + t, x0 + t, y1 - t, c);
    FillRect(x1 - t, y0 + t, x1, y1 - t, c);
}

// Tests pixel centres against the ellipse scaled to a unit circle, with a soft edge about one
// pixel wide. The bounding box is a pixel larger on each side to hold that edge.
void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0.0f || ry <= 0.0f) return;
    const int32_t x0 = static_cast<int32_t>(std::floor(cx - rx - 1));
    const int32_t x1 = static_cast<int32_t>(std::ceil(cx + rx + 1));
    const int32_t y0 = static_cast<int32_t>(std::floor(cy - ry - 1));
    const int32_t y1 = static_cast<int32_t>(std::ceil(cy + ry + 1));
    // One pixel expressed in units of the smaller radius; along the longer axis of a stretched
    // ellipse the soft edge therefore gets wider.
    const float edge = 1.0f / std::min(rx, ry);
    for (int32_t y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y) {
        for (int32_t x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Half coverage falls exactly on the outline. For a circle of radius 10, d = 1 gives
            // 0.5, while d = 0.95 lies half a pixel inside and gives 1.
            const float cover = std::clamp((1.0f - d) / edge + 0.5f, 0.0f, 1.0f);
            Blend(x, y, c, cover);
        }
    }
}

// t is the full thickness, centred on the ellipse, so half of it falls outside rx and ry.
void Canvas::RingEllipse(float cx, float cy, float rx, float ry, float t, Rgba c) {
    if (rx <= 0.0f || ry <= 0.0f) return;
    const int32_t x0 = static_cast<int32_t>(std::floor(cx - rx - t - 1));
    const int32_t x1 = static_cast<int32_t>(std::ceil(cx + rx + t + 1));
    const int32_t y0 = static_cast<int32_t>(std::floor(cy - ry - t - 1));
    const int32_t y1 = static_cast<int32_t>(std::ceil(cy + ry + t + 1));
    const float r = std::min(rx, ry);
    for (int32_t y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y) {
        for (int32_t x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Distance from the outline, turned back into pixels with the smaller radius. It is
            // exact for a circle; on a stretched ellipse the ring grows thicker towards the ends
            // of the long axis.
            const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - 1.0f) * r;
            const float cover = std::clamp(t * 0.5f - d + 0.5f, 0.0f, 1.0f);
            Blend(x, y, c, cover);
        }
    }
}

// Covers pixels by their distance to the segment, so ends are round and w is the full width. Even
// at w = 0 a pixel whose centre is on the line gets coverage 0.5.
void Canvas::Line(float x0, float y0, float x1, float y1, float w, Rgba c) {
    const float h = w * 0.5f;
    const int32_t minX = static_cast<int32_t>(std::floor(std::min(x0, x1) - h - 1));
    const int32_t maxX = static_cast<int32_t>(std::ceil(std::max(x0, x1) + h + 1));
    const int32_t minY = static_cast<int32_t>(std::floor(std::min(y0, y1) - h - 1));
    const int32_t maxY = static_cast<int32_t>(std::ceil(std::max(y0, y1) + h + 1));
    for (int32_t y = std::max(minY, 0); y <= std::min(maxY, height_ - 1); ++y) {
        for (int32_t x = std::max(minX, 0); x <= std::min(maxX, width_ - 1); ++x) {
            const float d = SegmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
            const float cover = std::clamp(h - d + 0.5f, 0.0f, 1.0f);
            Blend(x, y, c, cover);
        }
    }
}

// Fills without soft edges: a pixel is painted in full when its centre is inside or exactly on an
// edge.
void Canvas::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
    const int32_t minX = static_cast<int32_t>(std::floor(std::min({x0, x1, x2})));
    const int32_t maxX = static_cast<int32_t>(std::ceil(std::max({x0, x1, x2})));
    const int32_t minY = static_cast<int32_t>(std::floor(std::min({y0, y1, y2})));
    const int32_t maxY = static_cast<int32_t>(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Twice the signed area. Dividing the edge values by it cancels the sign, so corners may come
    // in either winding order; zero means the corners lie on one line, and nothing is drawn.
    const float area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0.0f) return;
    for (int32_t y = std::max(minY, 0); y <= std::min(maxY, height_ - 1); ++y) {
        for (int32_t x = std::max(minX, 0); x <= std::min(maxX, width_ - 1); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = edge(x1, y1, x2, y2, px, py) / area;
            const float w1 = edge(x2, y2, x0, y0, px, py) / area;
            const float w2 = edge(x0, y0, x1, y1, px, py) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(x, y, c);
        }
    }
}

// Composites src with its top left corner at x, y. Blend drops what falls outside, so negative
// offsets work.
void Canvas::Draw(const Canvas& src, int32_t x, int32_t y) {
    for (int32_t sy = 0; sy < src.Height(); ++sy)
        for (int32_t sx = 0; sx < src.Width(); ++sx)
            Blend(x + sx, y + sy, src.Get(sx, sy));
}

// The result always has the requested size; parts reaching beyond this canvas come out
// transparent.
Canvas Canvas::Crop(int32_t x, int32_t y, int32_t width, int32_t height) const {
    Canvas out(width, height);
    for (int32_t cy = 0; cy < height; ++cy)
        for (int32_t cx = 0; cx < width; ++cx)
            out.Set(cx, cy, Get(x + cx, y + cy));
    return out;
}

// Averages the block of source pixels behind each target pixel. Going from 100 to 50 wide, sx is 2
// and target column 3 averages source columns 6 and 7.
Canvas Canvas::Resized(int32_t width, int32_t height) const {
    Canvas out(width, height);
    if (width_ == 0 || height_ == 0) return out;
    const float sx = static_cast<float>(width_) / width;
    const float sy = static_cast<float>(height_) / height;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t y0 = static_cast<int32_t>(y * sy);
        // At least one source row is taken, so enlarging repeats pixels instead of finding an
        // empty block.
        const int32_t y1 = std::max(y0 + 1, static_cast<int32_t>((y + 1) * sy));
        for (int32_t x = 0; x < width; ++x) {
            const int32_t x0 = static_cast<int32_t>(x * sx);
            const int32_t x1 = std::max(x0 + 1, static_cast<int32_t>((x + 1) * sx));
            float r = 0, g = 0, b = 0, a = 0;
            int32_t n = 0;
            for (int32_t yy = y0; yy < std::min(y1, height_); ++yy) {
                for (int32_t xx = x0; xx < std::min(x1, width_); ++xx) {
                    const Rgba c = Get(xx, yy);
                    // Weighting by alpha keeps the hidden colour of transparent pixels out of the
                    // average.
                    const float w = c.a / 255.0f;
                    r += c.r * w;
                    g += c.g * w;
                    b += c.b * w;
                    a += w;
                    ++n;
                }
            }
            // A fully transparent block has no colour to divide out, so the pixel keeps the fill
            // out was created with.
            if (n == 0 || a <= 0.0f) continue;
            // Colour is divided by the summed alpha but alpha by the pixel count: one opaque red
            // and one clear pixel give pure red at alpha 128.
            out.Set(x, y,
                    Rgba(ClampByte(r / a), ClampByte(g / a), ClampByte(b / a),
                         ClampByte(255.0f * a / n)));
        }
    }
    return out;
}

// Copies the canvas into a Cairo surface, lets draw paint on it, and copies everything back. If
// the canvas is empty or the surface cannot be made, draw is not called. The context belongs to
// this function and is valid only during the callback.
void PaintCairo(Canvas& canvas, const std::function<void(cairo_t*)>& draw) {
    const int32_t w = canvas.Width(), h = canvas.Height();
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    // ARGB32 is premultiplied, one native-endian word a pixel.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int32_t stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < w; ++x) {
            const Rgba c = canvas.Get(x, y);
            // Rounds while premultiplying. The trip is not exact at partial alpha: 200 at alpha
            // 128 becomes 100 and returns as 199, so repeated calls can shift even pixels that
            // draw leaves alone.
            auto pre = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
            row[x] = static_cast<uint32_t>(c.a) << 24 | pre(c.r) << 16 | pre(c.g) << 8 | pre(c.b);
        }
    }
    // Cairo must be told that the pixels were changed directly, before it draws on them; the flush
    // after drawing is the counterpart before they are read again.
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // With alpha 0 there is nothing to divide by, so the colour of fully transparent
            // pixels is reset to black.
            if (a == 0) {
                canvas.Set(x, y, Rgba(0, 0, 0, 0));
                continue;
            }
            auto un = [&](uint32_t v) {
                return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
            };
            canvas.Set(x, y,
                       Rgba(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF),
                            static_cast<uint8_t>(a)));
        }
    }
    cairo_surface_destroy(surface);
}

void SetColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgba c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0,
                                      c.a / 255.0);
}

// Adds a closed ellipse to the current path; the caller fills or strokes it. A radius of zero or
// less adds nothing.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Starts a separate subpath, so no line is drawn from the previous current point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979);
    cairo_close_path(cr);
    // The path survives the restore, since Cairo does not keep it in the saved state. Dropping the
    // scale here means a later stroke has an even pen width.
    cairo_restore(cr);
}

// Adds four quarter arcs, clockwise on screen from the top right corner; Cairo joins them with
// straight sides.
void RoundedRectPath(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 10 by
    // 4 box asked for radius 5 gets 2.
    radius = std::max(0.0, std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2}));
    const double q = 3.14159265358979 / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -q, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, q);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, q, 2 * q);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, 2 * q, 3 * q);
    cairo_close_path(cr);
}

// The state only advances by an odd constant, so it visits all 64-bit values before repeating and
// any seed works, zero included. The multiplies and shifts then scramble the counter into the
// output. Changing any constant changes everything generated from a seed.
uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Returns 0 to n - 1. For n of zero or less it returns 0 without drawing a number, so the sequence
// does not advance.
int32_t Rng::Below(int32_t n) {
    if (n <= 0) return 0;
    return static_cast<int32_t>(Next() % static_cast<uint64_t>(n));
}

float Rng::Unit() {
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never rounds
    // up to 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

// Every step can be undone, so different inputs always give different outputs; 0 stays 0.
uint32_t Hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// FNV-1a over the bytes, followed by Hash32 to spread the last characters over all bits. Reading
// as unsigned char makes the result independent of whether char is signed.
uint32_t HashString(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return Hash32(h);
}

// Smooth noise in 0..1 that depends only on its arguments. Each corner of a grid with spacing cell
// gets a hashed value, and the point blends its four corners. cell must not be zero.
float ValueNoise(float x, float y, float cell, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    // floor rather than a plain cast, which would round negative coordinates towards zero and
    // break the grid around the origin.
    const int32_t ix = static_cast<int32_t>(std::floor(fx));
    const int32_t iy = static_cast<int32_t>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    auto corner = [&](int32_t cx, int32_t cy) {
        const uint32_t h = Hash32(static_cast<uint32_t>(cx) * 73856093u ^
                                  static_cast<uint32_t>(cy) * 19349663u ^ seed);
        return static_cast<float>(h & 0xFFFF) / 65535.0f;
    };
    // Smoothstep flattens the blend at the cell borders so the grid does not show as creases: tx
    // of 0.25 becomes about 0.156.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * sx;
    const float b = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

// Adds three layers, each at half the spacing and half the weight of the one before. The weights
// sum to 7, so the result stays in 0..1; separate seeds keep the layers from repeating one
// another.
float FractalNoise(float x, float y, float cell, uint32_t seed) {
    return (ValueNoise(x, y, cell, seed) * 4.0f + ValueNoise(x, y, cell / 2, seed + 1) * 2.0f +
            ValueNoise(x, y, cell / 4, seed + 2)) /
           7.0f;
}

namespace {

// The part that libpng may leave by a longjmp: no object with a destructor lives in its frame.
bool WritePngRows(png_structp png, png_infop info, std::FILE* f, const Canvas& canvas,
                  bool withAlpha, std::vector<uint8_t>& row) {
    // An error in a later libpng call returns here a second time with a nonzero value, so this
    // must come before the calls that can fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    // Fast settings: the files are rebuilt on every change and read once per run.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, canvas.Width(), canvas.Height(), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint8_t* px = canvas.Pixels().data();
    for (int32_t y = 0; y < canvas.Height(); ++y) {
        const uint8_t* src = px + static_cast<size_t>(y) * canvas.Width() * 4;
        if (withAlpha) {
            // row holds four bytes a pixel, so its size is exactly one RGBA line. The RGB branch
            // uses only the first three quarters of it.
            std::memcpy(row.data(), src, row.size());
        } else {
            for (int32_t x = 0; x < canvas.Width(); ++x)
                std::memcpy(&row[static_cast<size_t>(x) * 3], src + x * 4, 3);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

// Without withAlpha the alpha channel is dropped, not blended against a background.
bool WritePng(const std::string& path, const Canvas& canvas, bool withAlpha) {
    const std::string temp = TempPathFor(path);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Allocated here rather than in WritePngRows, so that a jump out of libpng cannot skip its
    // destructor.
    std::vector<uint8_t> row(static_cast<size_t>(canvas.Width()) * 4);
    const bool ok = png && info && WritePngRows(png, info, f, canvas, withAlpha, row);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    return FinishTemp(f, temp, path, ok);
}

namespace {

// mgr must stay the first member: libjpeg only knows its address, and OnJpegError casts that back
// to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. An error_exit handler must not
// return, hence the jump back into WriteJpeg.
void OnJpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

} // namespace

bool WriteJpeg(const std::string& path, const Canvas& canvas, int32_t quality) {
    const std::string temp = TempPathFor(path);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // Zeroed so that jpeg_destroy_compress can run even if jpeg_create_compress fails early.
    jpeg_compress_struct cinfo{};
    JpegError err{};
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // errors.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    volatile bool ok = true;
    std::vector<uint8_t> row(static_cast<size_t>(canvas.Width()) * 3);
    if (setjmp(err.jump)) {
        ok = false;
    } else {
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, f);
        cinfo.image_width = static_cast<JDIMENSION>(canvas.Width());
        cinfo.image_height = static_cast<JDIMENSION>(canvas.Height());
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        const uint8_t* px = canvas.Pixels().data();
        // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
        // Alpha is dropped, since the row is packed as RGB.
        while (cinfo.next_scanline < cinfo.image_height) {
            const uint8_t* src = px + static_cast<size_t>(cinfo.next_scanline) * canvas.Width() * 4;
            for (int32_t x = 0; x < canvas.Width(); ++x)
                std::memcpy(&row[static_cast<size_t>(x) * 3], src + x * 4, 3);
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_compress(&cinfo);
    }
    jpeg_destroy_compress(&cinfo);
    return FinishTemp(f, temp, path, ok);
}

// Empty input still creates an empty file. A short write counts as failure and leaves the existing
// target as it was.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = TempPathFor(path);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return FinishTemp(f, temp, path, ok);
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success is judged by what exists afterwards, so a folder that was already there counts,
    // while a plain file of that name does not.
    return std::filesystem::is_directory(path, ec);
}

// Appends the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutI32(std::vector<uint8_t>& out, int32_t v) {
    PutU32(out, static_cast<uint32_t>(v));
}

void PutF32(std::vector<uint8_t>& out, float v) {
    uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(v));
    // Copies the bit pattern instead of converting the number, so 1.0 is stored as 00 00 80 3F.
    std::memcpy(&bits, &v, sizeof(bits));
    PutU32(out, bits);
}

} // namespace datagen
