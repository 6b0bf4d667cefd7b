/*
 * Draws the story pages, their overlay pictures and the splash scenes as vector art on canvases,
 * with cairo. PaintStoryPicture handles the overlays itself and passes the remaining ids in its
 * range to PaintPage, which PaintSplashScene also borrows for its first scene. A picture is built
 * back to front: sky, sea or ground, then figures, then shading, and each later step covers the
 * earlier ones. The great tree goes onto the Canvas itself and not through a cairo context, so
 * pages that show it are split into one Paint call before Tree and often another after it.
 * Scattered detail comes from random generators with fixed seeds.
 */
#include "tools/datagen/datagen_story_pictures.h"

#include <algorithm>
#include <cmath>

#include "ids/image_ids.h"
#include "tools/datagen/datagen_shapes.h"
#include "tools/datagen/datagen_world_pictures.h"

namespace datagen {

namespace {

constexpr double kPi = 3.14159265358979;
// Page size in pixels, with y growing downwards. Nearly all positions below are absolute numbers
// for this size, so changing it would not rescale the pictures.
constexpr int32_t kW = 800, kH = 600;

// Fills a band across the full page width from y0 to y1. The gradient uses the same two heights,
// so each colour falls exactly on its edge of the band. Colours may be partly transparent, which
// is how haze and ground fades are laid over finished work.
void Vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top);
    AddStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y0, kW, y1 - y0);
    cairo_fill(cr);
    // The context keeps its own reference to its source pattern, so dropping this one straight
    // after the fill is correct and prevents a leak.
    cairo_pattern_destroy(p);
}

void Sun(cairo_t* cr, double x, double y, double r, Rgba c) {
    Glow(cr, x, y, r * 3.5, WithAlpha(c, 110));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    Fill(cr, Mix(c, Rgba(255, 255, 255), 0.4f));
}

// The stars keep above y1, so callers pass a height over their horizon. Anything meant to hide
// stars, such as the moon, has to be drawn afterwards.
void Stars(cairo_t* cr, double y1, uint64_t seed) {
    Rng rng(seed);
    for (int k = 0; k < 120; ++k) {
        const double r = rng.Range(0.5f, 1.6f);
        cairo_arc(cr, rng.Range(0, kW), rng.Range(0, static_cast<float>(y1)), r, 0, 2 * kPi);
        Fill(cr, Rgba(255, 250, 230, static_cast<uint8_t>(rng.Range(120, 255))));
    }
}

// The sea from y0 down, with bands of light on it.
void Sea(cairo_t* cr, double y0, Rgba far, Rgba near, uint64_t seed) {
    Vertical(cr, y0, kH, far, near);
    Rng rng(seed);
    for (int k = 0; k < 70; ++k) {
        // The power crowds the bands towards the horizon, and length and thickness grow with the
        // distance from it, which gives depth. With y0 = 330, a draw of 0.5 becomes about 0.33, so
        // y is about 423, the band 31 long and 1.6 thick.
        const double y = y0 + 4 + std::pow(rng.Unit(), 1.6) * (kH - y0);
        const double x = rng.Range(0, kW), len = 8 + (y - y0) * 0.25;
        Line(cr, x, y, x + len, y, 1 + (y - y0) / 150,
             WithAlpha(Mix(far, Rgba(255, 255, 255), 0.6f), 120));
    }
}

// An island on the horizon: hills, a beach rim and palms.
void Island(cairo_t* cr, double cx, double base, double width, double height, Rgba land,
            bool palms) {
    // Two curves meet at the summit (cx, base - height). Base is the waterline, so callers put it
    // at or a little below the top of the sea to avoid a gap.
    cairo_move_to(cr, cx - width / 2, base);
    cairo_curve_to(cr, cx - width * 0.35, base - height * 0.5, cx - width * 0.2, base - height, cx,
                   base - height);
    cairo_curve_to(cr, cx + width * 0.15, base - height, cx + width * 0.3, base - height * 0.6,
                   cx + width / 2, base);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - height, 0, base);
    AddStop(p, 0, Shade(land, 1.2f));
    AddStop(p, 1, Shade(land, 0.75f));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The beach runs 10 pixels past the hills on both sides and is drawn after them, so it covers
    // the line where they meet the water.
    cairo_move_to(cr, cx - width / 2 - 10, base + 1);
    cairo_curve_to(cr, cx - width * 0.2, base - 5, cx + width * 0.2, base - 5, cx + width / 2 + 10,
                   base + 1);
    cairo_close_path(cr);
    Fill(cr, Rgba(232, 212, 160));
    if (!palms) return;
    for (int k = 0; k < 4; ++k) {
        // Palms stand at -0.38, -0.13, 0.12 and 0.37 of the width from the centre, rooted at the
        // shore in front of the hills. Each is half the island's height and leans right by 0.3 of
        // its own height.
        const double x = cx - width * 0.38 + k * width * 0.25, s = height * 0.5;
        cairo_move_to(cr, x, base - 2);
        cairo_curve_to(cr, x + s * 0.1, base - s * 0.5, x + s * 0.2, base - s * 0.8, x + s * 0.3,
                       base - s);
        // The lower limit of 1.5 keeps trunks visible on small islands, where 6% of the palm's
        // height would be thinner than that.
        Stroke(cr, Shade(land, 0.5f), std::max(1.5, s * 0.06));
        for (int f = 0; f < 5; ++f) {
            // The leaves leave the crown at 18, 54, 90, 126 and 162 degrees above the horizontal,
            // negative because y grows downwards. Their end points lie 0.15 s below the crown
            // whatever the angle, so every leaf droops.
            const double a = -kPi * (0.1 + f * 0.2);
            cairo_move_to(cr, x + s * 0.3, base - s);
            cairo_curve_to(cr, x + s * 0.3 + std::cos(a) * s * 0.3,
                           base - s + std::sin(a) * s * 0.3 - 4,
                           x + s * 0.3 + std::cos(a) * s * 0.5, base - s + std::sin(a) * s * 0.2,
                           x + s * 0.3 + std::cos(a) * s * 0.6, base - s + s * 0.15);
            Stroke(cr, Shade(land, 0.7f), std::max(1.5, s * 0.07));
        }
    }
}

// A frond of jungle leaves from a point.
void Frond(cairo_t* cr, double x, double y, double length, double angle, Rgba c) {
    // (dx, dy) runs along the leaf and (-dy, dx) across it. One curve goes out along one side and
    // the other returns along the opposite side. For angle 0 and length 100 the control points are
    // (30, 25) and (80, 15), then (80, -15) and (30, -25), so the leaf is broadest near its root
    // and pointed at the tip.
    const double dx = std::cos(angle), dy = std::sin(angle);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * length * 0.3 - dy * length * 0.25,
                   y + dy * length * 0.3 + dx * length * 0.25,
                   x + dx * length * 0.8 - dy * length * 0.15,
                   y + dy * length * 0.8 + dx * length * 0.15, x + dx * length, y + dy * length);
    cairo_curve_to(cr, x + dx * length * 0.8 + dy * length * 0.15,
                   y + dy * length * 0.8 - dx * length * 0.15,
                   x + dx * length * 0.3 + dy * length * 0.25,
                   y + dy * length * 0.3 - dx * length * 0.25, x, y);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + dx * length, y + dy * length);
    AddStop(p, 0, Shade(c, 0.7f));
    AddStop(p, 1, Shade(c, 1.2f));
    cairo_set_source(cr, p);
    // The path is preserved here so that the darker outline below follows the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Stroke(cr, WithAlpha(Shade(c, 0.45f), 200), 1);
    Line(cr, x, y, x + dx * length * 0.9, y + dy * length * 0.9, 1, WithAlpha(Shade(c, 0.5f), 180));
}

// Scatters leaves whose roots lie between y0 and y1. Their angles run from -171 to -9 degrees, so
// they all point upwards and reach above y0 by up to their length. Roots may lie 40 pixels outside
// the page so that the sides are not left thin.
void Jungle(cairo_t* cr, double y0, double y1, uint64_t seed, Rgba tone, int count) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        const double x = rng.Range(-40, kW + 40),
                     y = rng.Range(static_cast<float>(y0), static_cast<float>(y1));
        Frond(cr, x, y, rng.Range(60, 140), rng.Range(-kPi * 0.95f, -kPi * 0.05f),
              Shade(tone, rng.Range(0.7f, 1.2f)));
    }
}

// Arms differ in each pose, but only Walk changes the legs and reads the phase. Stand has no case
// of its own in Person and takes the default one.
enum class Pose { Stand, ArmsUp, Walk, Point };

// A villager seen from the front or side: feet at (x, y), h tall.
void Person(cairo_t* cr, double x, double y, double h, Rgba skin, Rgba cloth, Rgba hair, Pose pose,
            double phase = 0) {
    // Body heights are fractions of h measured up from the feet. For y = 500 and h = 150 the hip
    // is at 437, the neck at 383 and the head's radius is 16.5.
    const double head = h * 0.11, neck = y - h * 0.78, hip = y - h * 0.42;
    const Rgba dark = Shade(skin, 0.6f);
    // A phase sets how far apart a walker's feet are: 0 puts them together, 1.4 gives nearly the
    // full 0.12 h each way, and 4.2 makes the stride negative, so the legs cross. The other poses
    // use a fixed 0.05 h.
    const double stride = pose == Pose::Walk ? h * 0.12 * std::sin(phase) : h * 0.05;
    Line(cr, x - h * 0.05, hip, x - stride, y, h * 0.07, dark);
    Line(cr, x + h * 0.05, hip, x + stride, y, h * 0.07, skin);
    // Arms.
    const double sh = neck + h * 0.05;
    // The hand's ex is an offset from the body's centre line, while ey is an absolute height on
    // the page. Mixing the two up would throw the hand far off the figure.
    auto arm = [&](double side, double ex, double ey) {
        Line(cr, x + side * h * 0.1, sh, x + ex, ey, h * 0.055, side < 0 ? dark : skin);
    };
    switch (pose) {
    case Pose::ArmsUp:
        arm(-1, -h * 0.22, neck - h * 0.25);
        arm(1, h * 0.22, neck - h * 0.25);
        break;
    case Pose::Point:
        arm(-1, -h * 0.14, hip);
        arm(1, h * 0.35, neck - h * 0.05);
        break;
    case Pose::Walk:
        // Half the stride is taken off the hands' spread, so the hands draw in as the feet go out.
        arm(-1, -h * 0.12 + stride * 0.5, hip + h * 0.02);
        arm(1, h * 0.12 - stride * 0.5, hip + h * 0.02);
        break;
    default:
        arm(-1, -h * 0.14, hip + h * 0.02);
        arm(1, h * 0.14, hip + h * 0.02);
        break;
    }
    // The trunk goes on after the limbs and hides where they join it. The wrap then hides the tops
    // of the legs and the trunk's lower edge.
    RoundedRectPath(cr, x - h * 0.11, neck, x + h * 0.11, hip + h * 0.02, h * 0.06);
    // Only the x values differ, so the shading runs from left to right and the zero heights do not
    // matter.
    cairo_pattern_t* p = cairo_pattern_create_linear(x - h * 0.11, 0, x + h * 0.11, 0);
    AddStop(p, 0, Shade(skin, 1.1f));
    AddStop(p, 1, Shade(skin, 0.8f));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The wrap round the hips.
    cairo_move_to(cr, x - h * 0.13, hip - h * 0.06);
    cairo_line_to(cr, x + h * 0.13, hip - h * 0.06);
    cairo_line_to(cr, x + h * 0.16, hip + h * 0.14);
    cairo_line_to(cr, x - h * 0.16, hip + h * 0.14);
    cairo_close_path(cr);
    Fill(cr, cloth);
    cairo_arc(cr, x, neck - head * 0.9, head, 0, 2 * kPi);
    Fill(cr, skin);
    // Small figures get no face, since its marks would be under a pixel wide. Rowers in a canoe
    // 110 long are about 31 tall and stay blank, while the 70 tall explorers at the clearing have
    // faces.
    if (h >= 60) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, x + side * head * 0.38, neck - head * 0.95, head * 0.12, 0, 2 * kPi);
            Fill(cr, Rgba(30, 20, 16));
        }
        // Angles grow clockwise on the page, so 36 to 144 degrees is the lower part of the circle,
        // which makes a smile.
        cairo_arc(cr, x, neck - head * 0.75, head * 0.35, kPi * 0.2, kPi * 0.8);
        Stroke(cr, Rgba(110, 50, 40), std::max(1.0, head * 0.1));
    }
    // The arc runs over the top of the head from 189 to 351 degrees, and filling it closes the
    // ends with a straight line, which leaves a cap of hair above the eyes.
    cairo_arc(cr, x, neck - head * 1.1, head * 1.05, kPi * 1.05, kPi * 1.95);
    Fill(cr, hair);
}

// An open hand at the end of an arm reaching from (ax, ay) to the palm at (px, py); side -1 puts
// the thumb on the left.
void Hand(cairo_t* cr, double ax, double ay, double px, double py, double size, double side) {
    const Rgba skin(196, 140, 100), shade(150, 100, 70);
    // Fingers, thumb and palm all take their direction from the straight line between the arm's
    // start and the palm, so the two points must not coincide.
    const double dir = std::atan2(py - ay, px - ax);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, (ax * 2 + px) / 3 + 10 * side, (ay * 2 + py) / 3, (ax + px * 2) / 3,
                   (ay + py * 2) / 3, px, py);
    // The arm is drawn twice on the same curve, first wide and dark, then narrower in skin colour,
    // which leaves a rim as an outline. At size 90 the widths are 55.8 and 45, a rim of 5.4 on
    // each side. Fingers and thumb use the same method.
    Stroke(cr, shade, size * 0.62);
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, (ax * 2 + px) / 3 + 10 * side, (ay * 2 + py) / 3, (ax + px * 2) / 3,
                   (ay + py * 2) / 3, px, py);
    Stroke(cr, skin, size * 0.5);
    for (int f = 0; f < 4; ++f) {
        // The four fingers fan out at -0.33, -0.11, 0.11 and 0.33 radians from the arm's
        // direction, and the two in the middle are longer.
        const double a = dir + (f - 1.5) * 0.22;
        const double bx = px + std::cos(a) * size * 0.35, by = py + std::sin(a) * size * 0.35;
        const double len = size * (f == 1 || f == 2 ? 0.62 : 0.52);
        Line(cr, bx, by, bx + std::cos(a) * len, by + std::sin(a) * len, size * 0.17, shade);
        Line(cr, bx, by, bx + std::cos(a) * len, by + std::sin(a) * len, size * 0.13, skin);
    }
    // The thumb stands one radian off the arm. For an arm reaching straight up, side -1 turns it
    // to the left and side 1 to the right.
    const double ta = dir + side * 1.0;
    Line(cr, px, py, px + std::cos(ta) * size * 0.6, py + std::sin(ta) * size * 0.6, size * 0.17,
         shade);
    Line(cr, px, py, px + std::cos(ta) * size * 0.6, py + std::sin(ta) * size * 0.6, size * 0.13,
         skin);
    // Points are transformed as they enter the path, so the ellipse stays turned with the arm
    // after the restore. The palm comes last to cover the ends of the arm, fingers and thumb.
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, dir);
    EllipsePath(cr, size * 0.12, 0, size * 0.34, size * 0.3);
    cairo_restore(cr);
    SetColour(cr, skin);
    cairo_fill_preserve(cr);
    Stroke(cr, shade, 1.5);
}

// The ends of the hull are 0.06 of the length above y, and its belly dips a little below y, so y
// is roughly the waterline.
void Canoe(cairo_t* cr, double x, double y, double length, int rowers) {
    cairo_move_to(cr, x - length / 2, y - length * 0.06);
    cairo_curve_to(cr, x - length * 0.3, y + length * 0.08, x + length * 0.3, y + length * 0.08,
                   x + length / 2, y - length * 0.06);
    cairo_line_to(cr, x - length / 2, y - length * 0.06);
    cairo_close_path(cr);
    Fill(cr, Rgba(100, 64, 36));
    Line(cr, x - length * 0.45, y - length * 0.04, x + length * 0.45, y - length * 0.04, 1.5,
         Rgba(160, 110, 60));
    for (int k = 0; k < rowers; ++k) {
        // Rowers are spread evenly over the middle 60% of the hull: three in a canoe of length 110
        // at x = 600 stand at 567, 600 and 633. The max avoids a division by zero for a single
        // rower, who is placed at the left end of that span.
        const double px = x - length * 0.3 + k * length * 0.6 / std::max(1, rowers - 1);
        Person(cr, px, y - length * 0.02, length * 0.28, Rgba(150, 100, 70), Rgba(200, 90, 60),
               Rgba(40, 30, 24), Pose::Stand);
        Line(cr, px + length * 0.04, y - length * 0.16, px - length * 0.08, y + length * 0.06, 1.5,
             Rgba(120, 84, 50));
    }
}

// Each drop falls 18 pixels while moving 6 to the left. Some start above the page, so the top edge
// has rain crossing it too.
void Rain(cairo_t* cr, uint64_t seed) {
    Rng rng(seed);
    for (int k = 0; k < 400; ++k) {
        const double x = rng.Range(-50, kW), y = rng.Range(-20, kH);
        Line(cr, x, y, x - 6, y + 18, 1, Rgba(200, 210, 230, 110));
    }
}

void Lightning(cairo_t* cr, double x, double y0, double y1) {
    Rng rng(17);
    cairo_move_to(cr, x, y0);
    double px = x;
    // The bolt goes down in steps of 28 with a random jog at each, including the first. From 60 to
    // 360 it has points at 60, 88 and so on to 340, so it may end up to 28 pixels short of y1.
    for (double y = y0; y < y1; y += 28) {
        px += rng.Range(-24, 24);
        cairo_line_to(cr, px, y);
    }
    Glow(cr, x, (y0 + y1) / 2, 120, Rgba(220, 220, 255, 80));
    cairo_move_to(cr, x, y0);
    px = x;
    // The same seed gives the same jogs, so this walk repeats the zigzag of the first one, now on
    // top of the glow. The seed, step and range must match those above.
    Rng again(17);
    for (double y = y0; y < y1; y += 28) {
        px += again.Range(-24, 24);
        cairo_line_to(cr, px, y);
    }
    Stroke(cr, Rgba(250, 250, 255), 3);
}

// The great tree, its trunk's foot at (x, y), scaled from its island picture.
void Tree(Canvas& c, double x, double y, double scale, int32_t stage) {
    // The tree is painted at full size and then shrunk. Its foot is taken to be at (490, 486) in
    // the 1000 by 560 picture. At scale 0.22 with the foot at (300, 240), it becomes 220 by 123
    // and is placed at (192, 133). A change to where PaintGreatTree puts the trunk needs the same
    // change here.
    Canvas tree(1000, 560);
    PaintGreatTree(tree, stage);
    const int32_t w = static_cast<int32_t>(1000 * scale), h = static_cast<int32_t>(560 * scale);
    c.Draw(tree.Resized(w, h), static_cast<int32_t>(x - 490 * scale),
           static_cast<int32_t>(y - 486 * scale));
}

// Darker ground under the page's words.
void TextShade(cairo_t* cr) {
    // The shade starts fully transparent, so it has no visible upper edge. Pages call it last, so
    // that it also darkens figures and the tree.
    Vertical(cr, 440, kH, Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 150));
}

// The entry to cairo for the pictures in these functions. Round joins are set on every call, since
// they keep sharp corners such as leaf tips from growing spikes when stroked.
void Paint(Canvas& c, const std::function<void(cairo_t*)>& draw) {
    PaintCairo(c, [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        draw(cr);
    });
}

// Skin and cloth tables are indexed by villager number, so larger groups must wrap the index at
// four. The splash crowd also shifts the cloth by one, so its fifth member does not look like a
// copy of an explorer.
const Rgba kSkins[4] = {{196, 140, 100}, {150, 100, 70}, {220, 176, 136}, {120, 80, 56}};
const Rgba kCloths[4] = {{200, 80, 60}, {70, 130, 190}, {230, 190, 80}, {120, 170, 90}};
const Rgba kHair(40, 30, 24);

// Meadow and hills round the great tree.
void Meadow(cairo_t* cr, double horizon, Rgba grass) {
    Vertical(cr, horizon, kH, Shade(grass, 1.1f), Shade(grass, 0.75f));
    Rng rng(7);
    for (int k = 0; k < 300; ++k) {
        const double x = rng.Range(0, kW), y = rng.Range(static_cast<float>(horizon), kH);
        // Blades grow with their distance from the horizon for depth: with the horizon at 360 they
        // are 4 pixels tall there and about 11 at the bottom of the page.
        Line(cr, x, y, x + rng.Range(-2, 2), y - 4 - (y - horizon) * 0.03, 1,
             WithAlpha(Shade(grass, rng.Range(0.7f, 1.3f)), 200));
    }
}

void Flowers(cairo_t* cr, double y0, double y1, int count, uint64_t seed) {
    Rng rng(seed);
    static const Rgba kPetals[4] = {
        {240, 110, 160}, {250, 210, 70}, {250, 250, 240}, {190, 120, 230}};
    for (int k = 0; k < count; ++k) {
        const double x = rng.Range(0, kW),
                     y = rng.Range(static_cast<float>(y0), static_cast<float>(y1));
        // Flowers grow from radius 2 at y0 to 5 at y1, so with 370 and 560 one at 465 gets 3.5.
        // The two heights must differ, as their difference is the divisor.
        const double r = 2 + (y - y0) / (y1 - y0) * 3;
        for (int p = 0; p < 5; ++p) {
            // 1.26 radians is close to a fifth of a turn, which spaces the five petals evenly. The
            // factor 0.7 on y flattens the flower as if seen from a low angle.
            cairo_arc(cr, x + std::cos(p * 1.26) * r, y + std::sin(p * 1.26) * r * 0.7, r * 0.7, 0,
                      2 * kPi);
            Fill(cr, kPetals[k % 4]);
        }
        cairo_arc(cr, x, y, r * 0.5, 0, 2 * kPi);
        Fill(cr, Rgba(250, 230, 120));
    }
}

void Runes(cairo_t* cr, double cx, double cy) {
    // Mossy rocks with their carved runes shown.
    for (int k = 0; k < 3; ++k) {
        // The middle rock is larger and set 30 pixels higher. For a centre of (480, 290) the rocks
        // lie at (360, 300), (480, 270) and (600, 300), with radii 70, 90 and 70, so they overlap
        // and later ones cover earlier ones.
        const double x = cx - 120 + k * 120, y = cy + (k == 1 ? -20 : 10), r = k == 1 ? 90 : 70;
        cairo_move_to(cr, x - r, y + r * 0.5);
        cairo_curve_to(cr, x - r, y - r * 0.8, x - r * 0.2, y - r, x + r * 0.3, y - r * 0.9);
        cairo_curve_to(cr, x + r, y - r * 0.7, x + r, y + r * 0.2, x + r * 0.9, y + r * 0.5);
        cairo_close_path(cr);
        // The inner circle sits up and to the left of the outer one, which puts the light on that
        // side of the rock.
        cairo_pattern_t* p =
            cairo_pattern_create_radial(x - r * 0.3, y - r * 0.5, 5, x, y, r * 1.2);
        AddStop(p, 0, Rgba(190, 184, 170));
        AddStop(p, 1, Rgba(100, 96, 88));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Moss is scattered only over the lower half of the rock, below its centre, so it does not
        // cover the signs carved above.
        Rng rng(static_cast<uint64_t>(k) + 40);
        for (int m = 0; m < 14; ++m) {
            cairo_arc(cr, x + rng.Range(-r, r) * 0.8, y + r * rng.Range(0.1f, 0.5f),
                      rng.Range(4, 10), 0, 2 * kPi);
            Fill(cr, Rgba(80, 130, 60, 200));
        }
        const Rgba ink(250, 220, 120);
        Glow(cr, x, y - r * 0.3, r * 0.6, Rgba(255, 230, 140, 60));
        for (int g = 0; g < 3; ++g) {
            const double gx = x - r * 0.4 + g * r * 0.4, gy = y - r * 0.35;
            // Adding the rock's number shifts the choice of signs, so neighbouring rocks differ:
            // the first shows 0, 1, 2, the second 1, 2, 3 and the third 2, 3, 0.
            switch ((k + g) % 4) {
            case 0:
                cairo_arc(cr, gx, gy, 8, 0, 2 * kPi);
                Stroke(cr, ink, 2.5);
                Line(cr, gx, gy - 14, gx, gy + 14, 2.5, ink);
                break;
            case 1:
                Line(cr, gx - 8, gy + 10, gx, gy - 10, 2.5, ink);
                Line(cr, gx, gy - 10, gx + 8, gy + 10, 2.5, ink);
                Line(cr, gx - 5, gy + 2, gx + 5, gy + 2, 2.5, ink);
                break;
            case 2:
                cairo_move_to(cr, gx - 8, gy - 6);
                cairo_curve_to(cr, gx + 10, gy - 12, gx - 10, gy + 12, gx + 8, gy + 6);
                Stroke(cr, ink, 2.5);
                break;
            default:
                Line(cr, gx - 8, gy - 8, gx + 8, gy + 8, 2.5, ink);
                Line(cr, gx + 8, gy - 8, gx - 8, gy + 8, 2.5, ink);
                break;
            }
        }
    }
}

void Sapling(cairo_t* cr, double x, double y, double h) {
    Line(cr, x, y, x, y - h, std::max(2.0, h * 0.05), Rgba(110, 80, 50));
    for (int k = 0; k < 4; ++k) {
        // Leaves sit at 0.5, 0.65, 0.8 and 0.95 of the height, alternating left and right, each
        // tilted 0.9 radians from upright.
        const double ly = y - h * (0.5 + k * 0.15), side = k % 2 ? 1 : -1;
        Frond(cr, x, ly, h * 0.35, -kPi / 2 + side * 0.9, Rgba(90, 170, 70));
    }
}

// The big falling leaf of the ending: frame f of 5 turns it over.
void BigLeaf(cairo_t* cr, double cx, double cy, double size, int32_t frame) {
    // The cosine goes 1, 0.71, 0, -0.71, -1 over frames 0 to 4, so the leaf is flattened to 1,
    // 0.79, 0.3, 0.79 and 1 of its breadth. The sign picks the colour, and the paler side shows in
    // the last two frames. The floor of 0.3 also matters to cairo, because a scale of zero is an
    // invalid matrix and would stop the drawing.
    const double turn = std::cos(frame * kPi / 4);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.5 + frame * 0.35);
    cairo_scale(cr, 1, 0.3 + 0.7 * std::fabs(turn));
    // The leaf starts half its size to the left of the origin, so it turns about its middle and
    // not its stalk.
    Frond(cr, -size / 2, 0, size, 0, turn >= 0 ? Rgba(90, 170, 60) : Rgba(150, 190, 90));
    cairo_restore(cr);
}

Canvas Page(Rgba fill = Rgba(0, 0, 0, 255)) {
    return Canvas(kW, kH, fill);
}

// Paints a whole page over the canvas. An id without a case here leaves the canvas as it was.
void PaintPage(Canvas& c, int32_t id) {
    switch (id) {
    case eImage_Image1Page1: // the island at dusk, canoes on the sea
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 330, Rgba(40, 50, 110), Rgba(240, 150, 110));
            // The sun's disc spans 280 to 360, and the sea drawn next starts at 330, so the lower
            // 30 pixels vanish behind the horizon. Drawing the sea first would leave the whole sun
            // in front of it.
            Sun(cr, 560, 320, 40, Rgba(255, 190, 100));
            Sea(cr, 330, Rgba(90, 90, 140), Rgba(20, 40, 80), 1);
            Island(cr, 330, 332, 520, 170, Rgba(60, 90, 60), true);
        });
        Tree(c, 300, 240, 0.22, 1);
        Paint(c, [&](cairo_t* cr) {
            // A faint haze over island and tree sets them back in the distance. The canoes come
            // after it and stay clear.
            Vertical(cr, 150, 330, Rgba(240, 200, 220, 0), Rgba(240, 210, 220, 70));
            Canoe(cr, 600, 420, 110, 3);
            Canoe(cr, 700, 470, 80, 2);
        });
        break;
    case eImage_Image1Page2: // the chief prays under the stars by the village fire
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 380, Rgba(10, 14, 40), Rgba(50, 50, 100));
            Stars(cr, 340, 2);
            cairo_arc(cr, 620, 100, 34, 0, 2 * kPi);
            Fill(cr, Rgba(240, 236, 210));
            // The ground starts 20 pixels above the end of the sky, so no gap can show between
            // them.
            Vertical(cr, 360, kH, Rgba(40, 50, 40), Rgba(20, 24, 20));
            for (int k = 0; k < 3; ++k) {
                const double x = 110 + k * 240;
                cairo_move_to(cr, x - 70, 380);
                cairo_line_to(cr, x, 300);
                cairo_line_to(cr, x + 70, 380);
                cairo_close_path(cr);
                Fill(cr, Rgba(60, 50, 40));
            }
            Glow(cr, 400, 470, 200, Rgba(255, 150, 60, 120));
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, 380 + k * 15, 480);
                cairo_curve_to(cr, 370 + k * 15, 450, 400 + k * 10, 440, 395 + k * 8, 410 - k * 10);
                cairo_curve_to(cr, 410 + k * 8, 440, 420 + k * 12, 455, 410 + k * 15, 480);
                Fill(cr, k == 1 ? Rgba(255, 220, 120) : Rgba(240, 110, 40));
            }
            Person(cr, 300, 500, 150, Rgba(110, 70, 50), Rgba(150, 40, 40), Rgba(200, 200, 200),
                   Pose::ArmsUp);
            Glow(cr, 300, 290, 90, Rgba(255, 250, 200, 60));
        });
        break;
    case eImage_Image1Page3: // a storm over the sea
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 360, Rgba(30, 34, 44), Rgba(70, 76, 90));
            Sea(cr, 360, Rgba(60, 70, 80), Rgba(20, 30, 40), 3);
            Rng rng(8);
            for (int k = 0; k < 14; ++k) {
                cairo_arc(cr, rng.Range(0, kW), rng.Range(20, 200), rng.Range(60, 140), 0, 2 * kPi);
                Fill(cr, Rgba(40, 44, 56, 160));
            }
            // The order sets the depth here: the bolt over the clouds, the island over the bolt,
            // and the rain over everything.
            Lightning(cr, 300, 60, 360);
            Island(cr, 200, 362, 300, 90, Rgba(40, 56, 40), true);
            Rain(cr, 5);
        });
        break;
    case eImage_Image1Page4: // the expedition lost in the jungle
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, kH, Rgba(40, 80, 50), Rgba(20, 40, 24));
            for (int k = 0; k < 8; ++k)
                Line(cr, 40 + k * 110, 0, 60 + k * 100, 470, 18 + k % 3 * 6, Rgba(60, 44, 30));
            Jungle(cr, 0, 300, 4, Rgba(50, 110, 50), 90);
            Jungle(cr, 300, 420, 24, Rgba(44, 100, 44), 30);
            Glow(cr, 420, 200, 200, Rgba(255, 250, 190, 50));
            // The ground fades in from transparent at 400, so the trunks, which end at 470, sink
            // into it without a hard edge.
            Vertical(cr, 400, kH, Rgba(60, 50, 30, 0), Rgba(50, 40, 26));
            for (int k = 0; k < 4; ++k)
                Person(cr, 240 + k * 90, 440 + (k % 2) * 8, 120, kSkins[k], kCloths[k], kHair,
                       Pose::Walk, k * 1.4);
            // These last leaves are rooted below the walkers' feet and grow up over their legs,
            // which puts the group inside the undergrowth.
            Jungle(cr, 470, 520, 5, Rgba(40, 100, 40), 14);
        });
        break;
    case eImage_Image1Page5: // the clearing on the eastern shore, the dying tree in a dry creek bed
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 260, Rgba(110, 150, 200), Rgba(230, 220, 200));
            Sea(cr, 250, Rgba(120, 170, 200), Rgba(80, 140, 180), 6);
            // The shore covers the sea from 300 down, leaving a strip of water 50 pixels high
            // behind the clearing.
            Vertical(cr, 300, kH, Rgba(200, 186, 140), Rgba(150, 130, 90));
            cairo_move_to(cr, 0, 420);
            cairo_curve_to(cr, 200, 380, 500, 460, kW, 400);
            cairo_line_to(cr, kW, 440);
            cairo_curve_to(cr, 500, 500, 200, 420, 0, 460);
            cairo_close_path(cr);
            Fill(cr, Rgba(170, 150, 110));
        });
        Tree(c, 420, 420, 0.62, 0);
        Paint(c, [&](cairo_t* cr) {
            for (int k = 0; k < 4; ++k)
                Person(cr, 90 + k * 40, 470 + (k % 2) * 10, 70, kSkins[k], kCloths[k], kHair,
                       k == 0 ? Pose::Point : Pose::Stand);
            // The thicket they came out of, at the clearing's edges.
            Rng rng(9);
            for (int k = 0; k < 14; ++k) {
                const bool left = k % 2 == 0;
                // Even leaves grow from the left edge up and to the right, odd ones from the right
                // edge up and to the left. Adding the angle to half a turn gives the mirrored
                // direction, so both sides lean into the page.
                Frond(cr, left ? rng.Range(-30, 60) : rng.Range(740, 830), rng.Range(300, 600),
                      rng.Range(80, 140),
                      left ? rng.Range(-1.2f, -0.2f) : kPi + rng.Range(0.2f, 1.2f),
                      Shade(Rgba(50, 110, 50), rng.Range(0.7f, 1.1f)));
            }
            TextShade(cr);
        });
        break;
    case eImage_MidgamePage1: // the runes on the mossy rocks
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, kH, Rgba(70, 110, 70), Rgba(40, 70, 40));
            Jungle(cr, 0, 200, 10, Rgba(60, 120, 60), 50);
            Runes(cr, 480, 290);
            TextShade(cr);
        });
        break;
    case eImage_MidgamePage2: // a single sapling on a barren island
    case eImage_Story3Page1:
        Paint(c, [&](cairo_t* cr) {
            // Only the sky depends on the id. A change to the sea, island or sapling below alters
            // both pages.
            if (id == eImage_MidgamePage2)
                Vertical(cr, 0, 330, Rgba(250, 250, 246), Rgba(236, 230, 214));
            else
                Vertical(cr, 0, 330, Rgba(250, 200, 150), Rgba(250, 236, 200));
            Sea(cr, 330, Rgba(170, 200, 210), Rgba(110, 150, 180), 11);
            Island(cr, 400, 350, 420, 50, Rgba(200, 180, 130), false);
            // The island's crest is at 300, so a foot at 318 sits inside the hill and the stem
            // does not seem to float.
            Sapling(cr, 400, 318, 70);
            TextShade(cr);
        });
        break;
    case eImage_MidgamePage3: // the tree grown strong and ancient
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 360, Rgba(90, 150, 220), Rgba(200, 230, 250));
            Sun(cr, 650, 90, 36, Rgba(255, 230, 140));
            Meadow(cr, 360, Rgba(90, 160, 70));
        });
        Tree(c, 400, 420, 0.7, 5);
        Paint(c, [&](cairo_t* cr) { TextShade(cr); });
        break;
    case eImage_MidgamePage4: // nature and magic from the tree
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 360, Rgba(40, 40, 100), Rgba(140, 100, 170));
            Stars(cr, 300, 12);
            Meadow(cr, 360, Rgba(60, 120, 80));
            // The glow is painted before the tree to light it from behind, while the sparks of the
            // second Paint call lie in front of it.
            Glow(cr, 400, 250, 380, Rgba(255, 240, 170, 120));
        });
        Tree(c, 400, 420, 0.7, 5);
        Paint(c, [&](cairo_t* cr) {
            Rng rng(13);
            for (int k = 0; k < 60; ++k) {
                const double x = rng.Range(60, 740), y = rng.Range(40, 440), r = rng.Range(2, 6);
                Glow(cr, x, y, r * 3, Rgba(255, 250, 200, 200));
            }
        });
        break;
    case eImage_MidgamePage5: // the tree undone by illness
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 360, Rgba(60, 56, 60), Rgba(130, 120, 110));
            Meadow(cr, 360, Rgba(120, 110, 80));
        });
        Tree(c, 400, 420, 0.7, 0);
        Paint(c, [&](cairo_t* cr) {
            Rng rng(14);
            for (int k = 0; k < 20; ++k) {
                cairo_arc(cr, rng.Range(250, 550), rng.Range(260, 420), rng.Range(4, 12), 0,
                          2 * kPi);
                Fill(cr, Rgba(30, 24, 30, 200));
            }
            TextShade(cr);
        });
        break;
    case eImage_Story3Page2: // healed and thriving
    case eImage_Story3Page3: // the villagers drawn to the tree
        // Both pages use one picture. The villagers are not in it, as they are painted as the
        // separate Peep pictures.
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 360, Rgba(100, 170, 230), Rgba(220, 240, 250));
            Sun(cr, 120, 80, 34, Rgba(255, 236, 150));
            Meadow(cr, 360, Rgba(90, 170, 70));
            Flowers(cr, 370, 560, 80, 21);
        });
        Tree(c, 400, 420, 0.7, 5);
        Paint(c, [&](cairo_t* cr) { TextShade(cr); });
        break;
    case eImage_Story3Page4: // over the treetops and the sea
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 300, Rgba(120, 180, 240), Rgba(230, 240, 250));
            Sea(cr, 300, Rgba(90, 160, 210), Rgba(40, 110, 170), 15);
            Island(cr, 560, 310, 300, 60, Rgba(80, 140, 70), true);
            // Many of these roots lie near or below the bottom of the page, so mainly the upper
            // leaves show, as when looking out over a forest.
            Jungle(cr, 480, 640, 16, Rgba(60, 130, 60), 50);
            TextShade(cr);
        });
        break;
    case eImage_Story3Page5: // the island far off at sunset
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 340, Rgba(60, 40, 90), Rgba(250, 150, 90));
            Sun(cr, 400, 335, 50, Rgba(255, 170, 80));
            Sea(cr, 340, Rgba(150, 90, 110), Rgba(40, 30, 60), 16);
            Island(cr, 250, 342, 280, 80, Rgba(40, 40, 50), true);
        });
        break;
    default:
        break;
    }
}

} // namespace

// Returns false, with the canvas untouched, for an id outside the story range. Inside the range it
// returns true, even for an id that neither switch knows, in which case nothing is drawn.
bool PaintStoryPicture(Canvas& c, int32_t id) {
    // The test depends on the order of the ids: story pictures must stay between these two, or
    // they are refused here before the switch sees them.
    if (id < eImage_Image1Page1 || id > eImage_Story3Page5Mask) return false;
    switch (id) {
    case eImage_Image1Page5Hands: // hands pushing the brambles apart, over the page
        Paint(c, [&](cairo_t* cr) {
            Rng rng(30);
            for (int k = 0; k < 40; ++k) {
                const bool left = k % 2 == 0;
                const double x = left ? rng.Range(-60, 260) : rng.Range(540, 860);
                Frond(cr, x, rng.Range(-40, 640), rng.Range(120, 220),
                      left ? rng.Range(-0.8f, 0.8f) : kPi + rng.Range(-0.8f, 0.8f),
                      Shade(Rgba(50, 110, 50), rng.Range(0.6f, 1.1f)));
            }
            // Both arms start 40 pixels below the page, so their cut ends stay out of sight. The
            // second hand mirrors the first, and the opposite side value keeps both thumbs
            // pointing to the middle.
            Hand(cr, 40, kH + 40, 230, 330, 90, 1);
            Hand(cr, kW - 40, kH + 40, kW - 230, 330, 90, -1);
        });
        return true;
    case eImage_Image1Page5mask: // the band behind the words
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 140, Rgba(50, 36, 24), Rgba(24, 16, 10));
            // The second band is one flat colour, equal to the end of the gradient above it, so no
            // seam shows at 140.
            Vertical(cr, 140, kH, Rgba(24, 16, 10), Rgba(24, 16, 10));
            for (int k = 0; k < 40; ++k)
                Frond(cr, k * 21.0 - 10, 8, 26, -kPi / 2 + ((k % 2) ? 0.5 : -0.5),
                      Rgba(60, 110, 50));
            Line(cr, 0, 4, kW, 4, 3, Rgba(140, 100, 60));
        });
        return true;
    // Counts as painted although nothing is drawn, so the canvas keeps the content it came with.
    case eImage_Story3Page1mask:
        return true;
    case eImage_Story3Page3Peep1:
    case eImage_Story3Page3Peep2:
    case eImage_Story3Page3Peep3:
    case eImage_Story3Page3Peep4: {
        // One villager each, come to stand before the tree; laid over the whole page.
        const int32_t k = id - eImage_Story3Page3Peep1;
        static const double kAt[4][2] = {{170, 470}, {290, 455}, {520, 460}, {650, 475}};
        Paint(c, [&](cairo_t* cr) {
            cairo_save(cr);
            // The squashed circle becomes a shadow 60 wide and 18 high at the feet. It is filled
            // before the villager is drawn, so the feet stand on it.
            cairo_translate(cr, kAt[k][0], kAt[k][1]);
            cairo_scale(cr, 1, 0.3);
            cairo_arc(cr, 0, 0, 30, 0, 2 * kPi);
            cairo_restore(cr);
            Fill(cr, Rgba(0, 0, 0, 70));
            Person(cr, kAt[k][0], kAt[k][1], 130 - k % 2 * 20, kSkins[k], kCloths[k],
                   k == 3 ? Rgba(210, 210, 210) : kHair, k == 1 ? Pose::ArmsUp : Pose::Stand);
        });
        return true;
    }
    case eImage_Story3Page3Leaf:
    case eImage_Story3Page4Leaf:
        Paint(c, [&](cairo_t* cr) {
            // Lays five frames side by side, sized from the canvas and not from the page. On a
            // canvas of 500 by 100 each cell is 100 wide and the leaf 85 long, so a turned leaf
            // stays inside its cell.
            const double fw = c.Width() / 5.0, fh = c.Height();
            for (int32_t f = 0; f < 5; ++f)
                BigLeaf(cr, fw * f + fw / 2, fh / 2, std::min(fw, fh) * 0.85, f);
        });
        return true;
    case eImage_Story3Page5Hand: // a hand rising with a flower of the tree
        Paint(c, [&](cairo_t* cr) {
            Hand(cr, 380, kH + 40, 410, 360, 110, -1);
            // The longest fingers reach about 106 pixels above the palm, to a height near 254, so
            // the flower centred at 270 and drawn after them covers their tips.
            Glow(cr, 410, 270, 80, Rgba(255, 240, 180, 180));
            for (int p = 0; p < 5; ++p) {
                cairo_arc(cr, 410 + std::cos(p * 1.26) * 14, 270 + std::sin(p * 1.26) * 14, 12, 0,
                          2 * kPi);
                Fill(cr, Rgba(250, 196, 220));
            }
            cairo_arc(cr, 410, 270, 8, 0, 2 * kPi);
            Fill(cr, Rgba(250, 230, 120));
        });
        return true;
    case eImage_Story3Page5Mask: // a carved mask of the tribe, sliding in from the right
        Paint(c, [&](cairo_t* cr) {
            const double x = 640, y = 220;
            cairo_move_to(cr, x - 80, y - 110);
            cairo_curve_to(cr, x - 40, y - 140, x + 40, y - 140, x + 80, y - 110);
            cairo_curve_to(cr, x + 100, y, x + 60, y + 130, x, y + 150);
            cairo_curve_to(cr, x - 60, y + 130, x - 100, y, x - 80, y - 110);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(x - 90, 0, x + 90, 0);
            AddStop(p, 0, Rgba(180, 120, 70));
            AddStop(p, 1, Rgba(100, 60, 34));
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            Stroke(cr, Rgba(60, 36, 20), 4);
            for (int side = -1; side <= 1; side += 2) {
                // Only the path is built under the squashing scale, which gives an eye 22 by about
                // 12 in radius. The brow is drawn after the restore, in plain page coordinates.
                cairo_save(cr);
                cairo_translate(cr, x + side * 36, y - 30);
                cairo_scale(cr, 1, 0.55);
                cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
                cairo_restore(cr);
                Fill(cr, Rgba(20, 12, 8));
                Line(cr, x + side * 12, y - 80, x + side * 60, y - 64, 5, Rgba(240, 220, 160));
            }
            Line(cr, x, y - 20, x, y + 40, 10, Rgba(130, 80, 44));
            cairo_move_to(cr, x - 40, y + 80);
            cairo_curve_to(cr, x - 20, y + 100, x + 20, y + 100, x + 40, y + 80);
            Stroke(cr, Rgba(240, 220, 160), 6);
            // The plumes fan out from -0.75 to 0.75 radians about the upright, with the middle one
            // straight up. They come last, so their roots cover the upper edge of the face.
            for (int k = 0; k < 7; ++k)
                Frond(cr, x - 60 + k * 20, y - 120, 70, -kPi / 2 + (k - 3) * 0.25,
                      k % 2 ? Rgba(220, 80, 60) : Rgba(250, 200, 70));
        });
        return true;
    default:
        PaintPage(c, id);
        return true;
    }
}

// Returns a new page-sized canvas, filled with opaque black before the scene is painted. Page
// numbers other than 0, 1 and 2, negative ones included, give the last scene.
Canvas PaintSplashScene(int32_t page) {
    Canvas c = Page();
    switch (page) {
    case 0: // the island from the sea, canoes coming in
        PaintPage(c, eImage_Image1Page1);
        break;
    case 1: // the island by day
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 300, Rgba(80, 150, 220), Rgba(210, 235, 250));
            Sun(cr, 640, 80, 36, Rgba(255, 236, 150));
            Sea(cr, 300, Rgba(70, 160, 200), Rgba(20, 90, 160), 31);
            Island(cr, 400, 330, 640, 180, Rgba(70, 140, 60), true);
        });
        Tree(c, 400, 240, 0.25, 5);
        break;
    case 2: // the tribe on the beach
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 300, Rgba(90, 160, 230), Rgba(230, 240, 250));
            Sea(cr, 300, Rgba(80, 170, 200), Rgba(40, 120, 180), 32);
            Vertical(cr, 400, kH, Rgba(236, 216, 164), Rgba(210, 186, 130));
            // Six figures stand 95 apart, with odd ones 14 pixels higher as a back row. The third
            // and sixth are 100 tall instead of 150, which varies the crowd.
            for (int k = 0; k < 6; ++k)
                Person(cr, 160 + k * 95, 540 - (k % 2) * 14, 150 - (k == 2 || k == 5 ? 50 : 0),
                       kSkins[k % 4], kCloths[(k + 1) % 4], k == 4 ? Rgba(210, 210, 210) : kHair,
                       k == 0 ? Pose::ArmsUp : Pose::Stand);
        });
        break;
    default: // the great tree waits
        Paint(c, [&](cairo_t* cr) {
            Vertical(cr, 0, 360, Rgba(250, 170, 110), Rgba(250, 230, 190));
            Meadow(cr, 360, Rgba(110, 140, 70));
        });
        Tree(c, 400, 470, 0.75, 2);
        break;
    }
    return c;
}

} // namespace datagen
