/*
 * Paints small shapes by laying a cairo path on the caller's context and then filling or stroking
 * it. Solid shapes end in Fill, lit ones in Shaded and lines in Stroke, all of which use up the
 * current path. LeafPath and StarPath stop at the path and leave the painting to the caller.
 * Source colour, line width and line cap stay set on the context afterwards, since nothing here
 * saves or restores it.
 */
#include "tools/datagen/datagen_shapes.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr double kPi = kCairoPi;
const Rgba kWhite(255, 255, 255);

} // namespace

void Fill(cairo_t* cr, Rgba c) {
    SetColour(cr, c);
    cairo_fill(cr);
}

void Stroke(cairo_t* cr, Rgba c, double width) {
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

Rgba Outline(Rgba c) {
    return WithAlpha(Shade(c, 0.42f), c.a);
}

// Fills the current path lit from the upper left, then outlines it darker (none for width 0).
void Shaded(cairo_t* cr, double cx, double cy, double r, Rgba c, double outline) {
    // The light starts up and left of the centre, and the outer circle reaches 1.15 r, so the rim
    // of a round shape stays short of the darkest stop.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.05, cx, cy, r * 1.15);
    AddStop(p, 0, Mix(c, WithAlpha(kWhite, c.a), 0.5f));
    AddStop(p, 0.55, c);
    AddStop(p, 1, Shade(c, 0.62f));
    cairo_set_source(cr, p);
    if (outline > 0) {
        // Keeps the path alive for Stroke, since cairo_fill would clear it and leave nothing to
        // outline.
        cairo_fill_preserve(cr);
        Stroke(cr, Outline(c), outline);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void Ball(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c, double outline) {
    EllipsePath(cr, cx, cy, rx, ry);
    Shaded(cr, cx, cy, std::max(rx, ry), c, outline);
}

void Disc(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c) {
    EllipsePath(cr, cx, cy, rx, ry);
    Fill(cr, c);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Stroke(cr, c, width);
}

// A stroke with a darker edge under it, so that sticks and ropes read on any ground.
void Stick(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba c) {
    // Order matters: the edge goes down first, 0.8 wider on each side, then the body, then a thin
    // highlight shifted up whatever way the stick runs.
    Line(cr, x0, y0, x1, y1, width + 1.6, Outline(c));
    Line(cr, x0, y0, x1, y1, width, c);
    Line(cr, x0, y0 - width * 0.2, x1, y1 - width * 0.2, width * 0.3,
         WithAlpha(Mix(c, kWhite, 0.35f), 150));
}

// An almond leaf from its base along the angle.
void LeafPath(cairo_t* cr, double x, double y, double length, double angle, double width) {
    // (dx, dy) runs along the leaf and (nx, ny) across it; the second curve mirrors the first.
    // Width is the pull of the control points, so a width of 10 gives a leaf about 13.5 across.
    const double dx = std::cos(angle), dy = std::sin(angle), nx = -dy, ny = dx;
    const double tx = x + dx * length, ty = y + dy * length;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * length * 0.3 + nx * width, y + dy * length * 0.3 + ny * width,
                   x + dx * length * 0.75 + nx * width * 0.8,
                   y + dy * length * 0.75 + ny * width * 0.8, tx, ty);
    cairo_curve_to(cr, x + dx * length * 0.75 - nx * width * 0.8,
                   y + dy * length * 0.75 - ny * width * 0.8, x + dx * length * 0.3 - nx * width,
                   y + dy * length * 0.3 - ny * width, x, y);
    cairo_close_path(cr);
}

void Leaf(cairo_t* cr, double x, double y, double length, double angle, double width, Rgba c,
          double outline) {
    LeafPath(cr, x, y, length, angle, width);
    Shaded(cr, x + std::cos(angle) * length / 2, y + std::sin(angle) * length / 2, length / 2, c,
           outline);
    if (length > 8)
        Line(cr, x, y, x + std::cos(angle) * length * 0.85, y + std::sin(angle) * length * 0.85,
             std::max(0.5, length / 30), WithAlpha(Shade(c, 0.6f), 180));
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    for (int k = 0; k < points * 2; ++k) {
        // Even k gives outer tips, odd k inner corners; with no rotation, the quarter turn back
        // puts the first tip at the top. Five points make ten steps of 36 degrees.
        const double a = rotation + k * kPi / points - kPi / 2;
        const double r = k % 2 ? inner : outer;
        if (k == 0)
            cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

// A soft round glow: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(p, 0, c);
    // The rim keeps the hue and loses its alpha alone, so the fade does not darken.
    AddStop(p, 1, WithAlpha(c, 0));
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A five-petal flower.
void Flower(cairo_t* cr, double cx, double cy, double r, Rgba petal, Rgba heart) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5 - kPi / 2;
        Ball(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.5, r * 0.5, petal,
             r > 4 ? 0.6 : 0.0);
    }
    Disc(cr, cx, cy, r * 0.32, r * 0.32, heart);
}

void Rock(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c) {
    cairo_move_to(cr, cx - rx, cy + ry * 0.3);
    cairo_curve_to(cr, cx - rx, cy - ry * 0.7, cx - rx * 0.3, cy - ry, cx + rx * 0.2, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.8, cy - ry, cx + rx, cy - ry * 0.2, cx + rx, cy + ry * 0.3);
    // The underside closes the path at its start point. It stops short of its control points: with
    // ry 10 the bottom lies 8.25 below cy, while the top is 10 above.
    cairo_curve_to(cr, cx + rx, cy + ry, cx - rx, cy + ry, cx - rx, cy + ry * 0.3);
    cairo_close_path(cr);
    Shaded(cr, cx, cy, std::max(rx, ry), c);
}

} // namespace datagen
