// Shapes painted with cairo in the generator's colours: fills and strokes, lit balls, sticks,
// leaves, stars, glows, flowers and rocks, shared by the island's, the story's and the map's
// painters.
#pragma once

#include "tools/datagen/datagen_canvas.h"

namespace datagen {

constexpr double kCairoPi = 3.14159265358979;

void Fill(cairo_t* cr, Rgba c);
void Stroke(cairo_t* cr, Rgba c, double width);
Rgba Outline(Rgba c);
// Fills the current path lit from the upper left, then outlines it darker (none for width 0).
void Shaded(cairo_t* cr, double cx, double cy, double r, Rgba c, double outline = 1.0);
void Ball(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c, double outline = 1.0);
void Disc(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c);
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba c);
// A stroke with a darker edge under it, so that sticks and ropes read on any ground.
void Stick(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba c);
// An almond leaf from its base along the angle.
void LeafPath(cairo_t* cr, double x, double y, double length, double angle, double width);
void Leaf(cairo_t* cr, double x, double y, double length, double angle, double width, Rgba c,
          double outline = 0.8);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation);
// A soft round glow: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgba c);
// A five-petal flower.
void Flower(cairo_t* cr, double cx, double cy, double r, Rgba petal, Rgba heart);
void Rock(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c);

} // namespace datagen
