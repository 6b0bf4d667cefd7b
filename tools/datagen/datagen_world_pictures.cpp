/*
 * Draws the island's pictures as vector shapes through cairo: finds, creatures, effects,
 * buildings, the great tree and the puzzle cards. PaintWorldPicture fills a whole canvas and
 * PaintWorldFrame one frame cell; both pick a painter by image id and return false, with nothing
 * drawn, for ids they don't know. The painters take the cell's size and a frame number and keep no
 * state between calls. Scattered details come from generators seeded with constants, ids, sizes or
 * frames, so a repeated call gives the same picture. The puzzle cards reuse the other painters,
 * through Sprite and Icon, as small pasted canvases.
 */
#include "tools/datagen/datagen_world_pictures.h"

#include <algorithm>
#include <cmath>

#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "tools/datagen/datagen_shapes.h"

namespace datagen {

namespace {

constexpr double kPi = 3.14159265358979;

const Rgba kWhite(255, 255, 255);
const Rgba kBark(112, 78, 46);
const Rgba kDarkBark(74, 50, 30);
const Rgba kLeaf(62, 138, 52);
const Rgba kStone(140, 136, 128);
const Rgba kWater(70, 140, 200);
const Rgba kFoam(236, 246, 252);

// The fish is built around the origin with its nose at +x, then moved and turned, so callers give
// a centre and an angle. For length 20 the nose is at 10, the body tapers to -7 and the tail fin
// reaches -10.5. bend shifts the tail's root sideways and the fin's end by 1.6 times as much, so
// the tail swings while the head stays. The outline is a thirtieth of the length but not under
// 0.6, which keeps an edge on small fish.
void Fish(cairo_t* cr, double cx, double cy, double length, double angle, Rgba c, double bend) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double l = length / 2, h = length * 0.22;
    cairo_move_to(cr, l, 0);
    cairo_curve_to(cr, l * 0.6, -h * 1.3, -l * 0.5, -h, -l * 0.7, bend);
    cairo_curve_to(cr, -l * 0.5, h, l * 0.6, h * 1.3, l, 0);
    cairo_close_path(cr);
    Shaded(cr, 0, 0, l, c, std::max(0.6, length / 30));
    cairo_move_to(cr, -l * 0.65, bend);
    cairo_line_to(cr, -l * 1.05, -h * 0.9 + bend * 1.6);
    cairo_line_to(cr, -l * 1.05, h * 0.9 + bend * 1.6);
    cairo_close_path(cr);
    Shaded(cr, -l * 0.85, bend, h, Shade(c, 0.85f), std::max(0.6, length / 30));
    Disc(cr, l * 0.6, -h * 0.2, std::max(0.8, length / 22), std::max(0.8, length / 22),
         Rgba(20, 20, 24));
    cairo_restore(cr);
}

void Crab(cairo_t* cr, double cx, double cy, double r, Rgba c, double legPhase) {
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            // Three legs a side, at 0.35, 0.75 and 1.15 radians below the horizontal. On the left
            // the angle is taken from pi, which mirrors the leg: the sine stays and the cosine
            // changes sign. A legPhase of 1 turns them by another 0.15, enough for a walk of two
            // frames. They are drawn before the body, which hides where they meet.
            const double a = (side < 0 ? kPi : 0) + side * (0.35 + k * 0.4 + legPhase * 0.15);
            Line(cr, cx, cy, cx + std::cos(a) * r * 1.6, cy + std::sin(a) * r * 1.1 + r * 0.3,
                 std::max(1.0, r * 0.18), Shade(c, 0.7f));
        }
    for (int side = -1; side <= 1; side += 2) {
        Line(cr, cx + side * r * 0.6, cy - r * 0.3, cx + side * r * 1.2, cy - r * 0.9,
             std::max(1.0, r * 0.2), Shade(c, 0.8f));
        Ball(cr, cx + side * r * 1.3, cy - r * 1.05, r * 0.42, r * 0.34, c, 0.7);
    }
    Ball(cr, cx, cy, r, r * 0.72, c);
    Disc(cr, cx - r * 0.3, cy - r * 0.55, r * 0.14, r * 0.14, Rgba(20, 20, 20));
    Disc(cr, cx + r * 0.3, cy - r * 0.55, r * 0.14, r * 0.14, Rgba(20, 20, 20));
}

// Runs paint inside a group drawn at the given opacity (effects that fade).
template <typename F> void Faded(cairo_t* cr, double alpha, F paint) {
    // Fading the finished group gives overlapping shapes one even opacity; painted with alpha one
    // by one they would show their overlaps as denser patches. cairo's push and pop also save and
    // restore the drawing state, so paint must balance its own saves. The clamp lets callers pass
    // a formula that runs a little outside 0 to 1.
    cairo_push_group(cr);
    paint();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::clamp(alpha, 0.0, 1.0));
}

// Goes from 0 on the first frame to exactly 1 on the last, frame 3 of 7 being 0.5, which suits
// effects that have an end. A strip of one frame gives 0 instead of a division by zero. Motions
// that must loop divide by the full number of frames instead, as FallingWater does, because there
// the last frame must not equal the first.
double Phase(int32_t frame, int32_t frames) {
    return frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
}

// ---------------------------------------------------------------------------------------------
// Carried items: each icon drawn on a 24-unit square.

void Shell(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    cairo_move_to(cr, cx, cy + r * 0.9);
    cairo_curve_to(cr, cx - r * 1.4, cy + r * 0.2, cx - r * 0.9, cy - r, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.9, cy - r, cx + r * 1.4, cy + r * 0.2, cx, cy + r * 0.9);
    cairo_close_path(cr);
    Shaded(cr, cx, cy, r, c);
    // Five ribs fan out from one point near the bottom and end between -0.7 r and +0.7 r along the
    // top. They come after the body, which would cover them.
    for (int k = -2; k <= 2; ++k)
        Line(cr, cx, cy + r * 0.85, cx + k * r * 0.35, cy - r * 0.8, 0.6,
             WithAlpha(Shade(c, 0.6f), 200));
}

// The stem starts 0.1 r above the cap's rim and is painted first, so the cap overlaps it and no
// gap shows between them. Sizes are fractions of r, so one shape serves at whatever size is asked
// for.
void Mushroom(cairo_t* cr, double cx, double cy, double r, Rgba cap) {
    cairo_rectangle(cr, cx - r * 0.3, cy - r * 0.1, r * 0.6, r * 1.0);
    Shaded(cr, cx, cy + r * 0.4, r, Rgba(236, 226, 200));
    cairo_move_to(cr, cx - r, cy);
    cairo_curve_to(cr, cx - r, cy - r * 1.1, cx + r, cy - r * 1.1, cx + r, cy);
    cairo_close_path(cr);
    Shaded(cr, cx, cy - r * 0.4, r, cap);
    Disc(cr, cx - r * 0.4, cy - r * 0.45, r * 0.14, r * 0.12, Rgba(250, 246, 230));
    Disc(cr, cx + r * 0.3, cy - r * 0.6, r * 0.12, r * 0.1, Rgba(250, 246, 230));
}

// Works in the 24-unit icon square. Four pairs of leaves climb the stem 3.6 apart, 0.8 shorter at
// each step: 7, 6.2, 5.4 and 4.6. The angles -0.15 pi and -0.85 pi mirror the two sides. bloom
// colours the blossom when flowers is true and otherwise the single leaf at the tip, so it has to
// be given in both cases.
void Herb(cairo_t* cr, Rgba leaf, Rgba bloom, bool flowers) {
    Line(cr, 12, 22, 12, 6, 1.4, Shade(leaf, 0.6f));
    for (int k = 0; k < 4; ++k) {
        const double y = 19 - k * 3.6;
        Leaf(cr, 12, y, 7 - k * 0.8, -kPi * 0.15, 2.6, leaf, 0.6);
        Leaf(cr, 12, y - 1.5, 7 - k * 0.8, -kPi * 0.85, 2.6, Shade(leaf, 0.9f), 0.6);
    }
    if (flowers) {
        Flower(cr, 12, 5, 3.2, bloom, Rgba(250, 230, 120));
    } else {
        Leaf(cr, 12, 7, 5, -kPi / 2, 2.2, bloom, 0.6);
    }
}

void Jar(cairo_t* cr, Rgba clay, bool water) {
    cairo_move_to(cr, 9, 5);
    cairo_line_to(cr, 15, 5);
    cairo_curve_to(cr, 15, 8, 20, 9, 20, 15);
    cairo_curve_to(cr, 20, 21, 16, 22, 12, 22);
    cairo_curve_to(cr, 8, 22, 4, 21, 4, 15);
    cairo_curve_to(cr, 4, 9, 9, 8, 9, 5);
    cairo_close_path(cr);
    Shaded(cr, 12, 14, 9, clay);
    // Full and empty vessels are the same pot; water changes nothing but this disc in the mouth,
    // blue instead of dark.
    Disc(cr, 12, 5, 3.4, 1.3, water ? Rgba(80, 150, 210) : Rgba(40, 26, 18));
    Line(cr, 5.5, 13, 18.5, 13, 1, WithAlpha(Shade(clay, 0.7f), 200));
}

void Bone(cairo_t* cr, Rgba c) {
    // The wider line in the outline colour goes under the spine and leaves an edge of 0.3 on each
    // side. The six ribs shrink from 11 units near the head to 7 near the tail, because both ends
    // close in by 0.4 per step.
    Line(cr, 3, 12, 20, 12, 1.6, Outline(c));
    Line(cr, 3, 12, 20, 12, 1.0, c);
    for (int k = 0; k < 6; ++k) {
        const double x = 6 + k * 2.4;
        Line(cr, x, 6.5 + k * 0.4, x + 0.8, 17.5 - k * 0.4, 0.9, c);
    }
    cairo_move_to(cr, 19, 12);
    cairo_line_to(cr, 23, 8);
    cairo_line_to(cr, 23, 16);
    cairo_close_path(cr);
    Shaded(cr, 21, 12, 3, c, 0.6);
    Ball(cr, 3, 12, 2.2, 2.6, c, 0.6);
}

void PaintItem24(cairo_t* cr, int32_t item) {
    const Rgba berry(70, 30, 96), grass(214, 188, 104), cloth(230, 218, 186), clay(176, 104, 64);
    // The cases draw on a 24 × 24 square with y downwards, which Item scales to the cell. Order
    // within a case is depth: what is painted later lies in front, as the berries do on their
    // leaf. Numbers without a case of their own end in default, so an item that nobody has drawn
    // still gets an icon.
    switch (item) {
    case eItemBlackberries:
        Leaf(cr, 12, 14, 10, -0.5, 4, kLeaf);
        for (const auto& p : {std::pair{8.0, 12.0},
                              {12.5, 10.0},
                              {16.0, 13.5},
                              {10.0, 16.5},
                              {14.5, 17.5},
                              {12.0, 13.5}})
            Ball(cr, p.first, p.second, 3.2, 3.2, berry, 0.7);
        break;
    case eItemRock:
        Rock(cr, 12, 14, 8.5, 6.5, kStone);
        break;
    case eItemBaby:
        Ball(cr, 12, 15, 6.5, 7.5, Rgba(236, 226, 200));
        cairo_move_to(cr, 6, 14);
        cairo_curve_to(cr, 9, 18, 15, 18, 18, 14);
        Stroke(cr, Rgba(190, 170, 130), 1);
        Ball(cr, 12, 8, 4.5, 4.5, Rgba(210, 160, 120));
        Disc(cr, 10.5, 8, 0.6, 0.6, Rgba(40, 30, 20));
        Disc(cr, 13.5, 8, 0.6, 0.6, Rgba(40, 30, 20));
        break;
    case eItemFirewood:
        for (int k = 0; k < 3; ++k)
            Stick(cr, 4, 17 - k * 4.5 + k, 20, 13 - k * 4.5 + k * 2, 3.4,
                  Shade(kBark, 1 + k * 0.1f));
        // The pale cut ends have a loop of their own after the logs; inside the first loop the
        // next log could cover the end before it.
        for (int k = 0; k < 3; ++k)
            Disc(cr, 20, 13 - k * 4.5 + k * 2, 1.6, 1.6, Rgba(210, 170, 110));
        break;
    case eItemLaundry:
        for (int k = 0; k < 3; ++k) {
            RoundedRectPath(cr, 4, 15 - k * 4.5, 20, 19 - k * 4.5, 1.5);
            Shaded(cr, 12, 17 - k * 4.5, 8, k == 1 ? Rgba(140, 170, 210) : cloth, 0.8);
        }
        break;
    case eItemFoodPortion:
        Leaf(cr, 2, 16, 20, -0.1, 5, kLeaf);
        Ball(cr, 9, 13, 3.5, 3.5, Rgba(230, 150, 50));
        Ball(cr, 14, 12.5, 3.2, 3.2, Rgba(200, 50, 60));
        Ball(cr, 12, 16, 3, 2.6, Rgba(236, 210, 110));
        break;
    case eItemCaughtCrab:
    case eItemSmallCrab:
        Crab(cr, 12, 14, 5, Rgba(220, 80, 50), 0);
        break;
    case eItemWater:
        Jar(cr, clay, true);
        break;
    case eItemBody:
        RoundedRectPath(cr, 2, 8, 22, 17, 4.5);
        Shaded(cr, 12, 12, 10, Rgba(226, 218, 200));
        for (int k = 0; k < 4; ++k)
            Line(cr, 6 + k * 4, 8.5, 6 + k * 4, 16.5, 0.8, Rgba(170, 150, 120));
        break;
    case eItemDryGrass:
        // Nine blades, with feet 0.5 apart and tips 1.7 apart, so the bundle spreads from x 10 to
        // 14 at the bottom to 5.2 to 18.8 at the top, and blade 4 stands upright. The tie is drawn
        // across them afterwards.
        for (int k = 0; k < 9; ++k)
            Line(cr, 12 + (k - 4) * 0.5, 21, 12 + (k - 4) * 1.7, 3, 1.1,
                 Mix(grass, Rgba(180, 150, 70), (k % 3) / 2.0f));
        Line(cr, 8, 14, 16, 14, 2, Rgba(150, 110, 60));
        break;
    case eItemWaterVessel:
        Jar(cr, clay, false);
        break;
    case eItemCuttingTool:
        cairo_move_to(cr, 12, 2);
        cairo_curve_to(cr, 17, 7, 16, 12, 14, 14);
        cairo_line_to(cr, 10, 14);
        cairo_curve_to(cr, 10, 10, 10, 6, 12, 2);
        cairo_close_path(cr);
        Shaded(cr, 12, 9, 6, Rgba(226, 222, 206));
        RoundedRectPath(cr, 9.5, 13.5, 14.5, 22, 1.5);
        Shaded(cr, 12, 18, 4, kBark, 0.8);
        for (int k = 0; k < 3; ++k)
            Line(cr, 9.5, 15 + k * 2.4, 14.5, 16 + k * 2.4, 0.8, Rgba(200, 180, 130));
        break;
    case eItemLargeLeaves:
        Leaf(cr, 4, 20, 18, -0.9, 6, kLeaf);
        Leaf(cr, 6, 21, 17, -0.35, 5.5, Shade(kLeaf, 1.15f));
        break;
    case eItemCutBranch:
        Stick(cr, 3, 19, 21, 7, 2.4, kBark);
        Leaf(cr, 10, 14, 7, -1.9, 2.5, kLeaf, 0.6);
        Leaf(cr, 15, 11, 7, -0.2, 2.5, kLeaf, 0.6);
        Leaf(cr, 19, 8, 6, -1.2, 2.2, kLeaf, 0.6);
        break;
    case eItemSpicyHerb:
        Herb(cr, Rgba(170, 60, 40), Rgba(230, 80, 40), false);
        break;
    case eItemSweetHerb:
        Herb(cr, Rgba(80, 150, 70), Rgba(190, 110, 220), true);
        break;
    case eItemSoapyHerb:
        Herb(cr, Rgba(120, 180, 150), Rgba(250, 250, 250), true);
        break;
    case eItemPulpyVines:
        cairo_arc(cr, 12, 13, 7, 0, 2 * kPi);
        Stroke(cr, Rgba(60, 120, 50), 2.6);
        cairo_arc(cr, 12, 13, 4, 0, 2 * kPi);
        Stroke(cr, Rgba(80, 140, 60), 2);
        Leaf(cr, 17, 7, 6, -0.6, 2.2, kLeaf, 0.6);
        break;
    // One plant in three variants. The leaves move from the plain green towards yellow by 0, 0.4
    // and 0.8, and the middle number has a coloured leaf at its tip where the other two have a
    // blossom. The arithmetic needs the three numbers to stay consecutive.
    case 35:
    case 36:
    case 37:
        Herb(cr, Mix(kLeaf, Rgba(200, 200, 60), (item - 35) * 0.4f), Rgba(250, 190, 60),
             item != 36);
        break;
    case eItemClothPulp:
        cairo_move_to(cr, 3, 18);
        cairo_curve_to(cr, 3, 9, 8, 7, 12, 9);
        cairo_curve_to(cr, 16, 6, 21, 9, 21, 18);
        cairo_close_path(cr);
        Shaded(cr, 12, 13, 9, Rgba(200, 196, 150));
        break;
    case eItemKeystone:
        cairo_move_to(cr, 5, 5);
        cairo_line_to(cr, 19, 5);
        cairo_line_to(cr, 16, 20);
        cairo_line_to(cr, 8, 20);
        cairo_close_path(cr);
        Shaded(cr, 12, 12, 9, Rgba(150, 146, 160));
        StarPath(cr, 12, 11, 3.5, 1.5, 4, 0);
        Fill(cr, Rgba(80, 70, 90));
        break;
    case eItemHotRock:
        // The glow must come before the rock, so that it shines out around the stone and doesn't
        // veil it.
        Glow(cr, 12, 14, 12, Rgba(255, 140, 40, 200));
        Rock(cr, 12, 14, 8, 6, Rgba(200, 80, 40));
        Line(cr, 8, 14, 11, 12, 1, Rgba(255, 230, 120));
        Line(cr, 13, 16, 16, 13, 1, Rgba(255, 230, 120));
        break;
    case eItemClothBolt:
        RoundedRectPath(cr, 3, 7, 19, 18, 2);
        Shaded(cr, 11, 12, 8, cloth);
        Ball(cr, 19, 12.5, 3, 5.5, Shade(cloth, 0.9f), 0.8);
        cairo_arc(cr, 19, 12.5, 2, 0, 2 * kPi);
        Stroke(cr, Rgba(170, 150, 120), 0.7);
        break;
    case eItemHardFruit:
        Ball(cr, 12, 14, 7, 7, Rgba(150, 190, 60));
        Line(cr, 12, 7, 13, 4, 1.2, kBark);
        Leaf(cr, 13, 5, 5, -0.4, 2, kLeaf, 0.5);
        break;
    case eItemCookedFruit:
        Ball(cr, 12, 14, 7, 6.5, Rgba(200, 110, 40));
        // Three wisps of steam at x 8, 12 and 16. The control points lie 2 to the left and then 2
        // to the right of the straight line, which bends each wisp into an S.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 8 + k * 4, 7);
            cairo_curve_to(cr, 6 + k * 4, 5, 10 + k * 4, 3, 8 + k * 4, 1);
            Stroke(cr, Rgba(255, 255, 255, 170), 0.9);
        }
        break;
    case eItemFish:
        Fish(cr, 12, 12, 20, -0.2, Rgba(120, 160, 200), 0);
        break;
    case eItemGoldenFish:
        Glow(cr, 12, 12, 12, Rgba(255, 230, 120, 150));
        Fish(cr, 12, 12, 20, -0.2, Rgba(240, 190, 50), 0);
        break;
    case eItemSoap:
        RoundedRectPath(cr, 4, 8, 20, 17, 3);
        Shaded(cr, 12, 12, 8, Rgba(240, 236, 220));
        Ball(cr, 18, 7, 2, 2, Rgba(220, 240, 255, 200), 0.5);
        Ball(cr, 15, 5, 1.3, 1.3, Rgba(220, 240, 255, 200), 0.5);
        break;
    case eItemFishBone:
        Bone(cr, Rgba(236, 232, 218));
        break;
    case eItemHeatedFishBone:
        Glow(cr, 12, 12, 12, Rgba(255, 150, 60, 170));
        Bone(cr, Rgba(250, 190, 130));
        break;
    case eItemCorruption:
        cairo_move_to(cr, 4, 18);
        cairo_curve_to(cr, 2, 10, 9, 4, 12, 8);
        cairo_curve_to(cr, 16, 3, 22, 10, 20, 18);
        cairo_curve_to(cr, 16, 22, 8, 22, 4, 18);
        cairo_close_path(cr);
        Shaded(cr, 12, 13, 9, Rgba(40, 34, 44));
        Disc(cr, 9, 11, 1.4, 1, Rgba(140, 200, 90, 200));
        Disc(cr, 15, 15, 1.2, 0.9, Rgba(140, 200, 90, 200));
        break;
    case eItemBraid:
        for (int k = 0; k < 6; ++k) {
            // Beads advance by 3.2 and alternate between y 10 and 13. Each is wider than the step,
            // so neighbours overlap and the row looks plaited.
            const double x = 3 + k * 3.2;
            Ball(cr, x + 1.6, 10 + (k % 2) * 3, 2.4, 3.2, Rgba(196, 166, 100), 0.6);
        }
        break;
    case eItemLei:
        for (int k = 0; k < 10; ++k) {
            // Ten blossoms, 36 degrees apart on a circle of radius 7.5, which leaves the middle of
            // the wreath open.
            const double a = k * 2 * kPi / 10;
            static const Rgba kLei[3] = {{240, 110, 160}, {250, 210, 70}, {250, 250, 240}};
            Flower(cr, 12 + std::cos(a) * 7.5, 12 + std::sin(a) * 7.5, 2.8, kLei[k % 3],
                   Rgba(240, 200, 80));
        }
        break;
    case 65:
    case 66:
    case 67: {
        // Indexed by item - 65, so the table's order follows the three case labels above and must
        // change with them.
        static const Rgba kPetals[3] = {{240, 100, 150}, {250, 200, 60}, {246, 246, 236}};
        Leaf(cr, 12, 14, 9, 0.6, 3, kLeaf, 0.6);
        Flower(cr, 11, 11, 8, kPetals[item - 65], Rgba(250, 220, 90));
        break;
    }
    case eItemBigCrab:
    case eItemSpareCrab:
        Crab(cr, 12, 14, 6.5, Rgba(200, 60, 40), 0);
        break;
    default: {
        // The island's small finds: shells, mushrooms, nuts, feathers and pebbles.
        const uint32_t h = Hash32(static_cast<uint32_t>(item) * 2654435761u);
        // The hash makes the tint depend on the item number alone, so an icon keeps its colour
        // from run to run. Masking with 0x5F gives 0 to 95, so the channels stay within 140 to
        // 235, 110 to 205 and 90 to 185 and can't overflow a byte. Mixing half of a warm beige
        // back in holds neighbouring items in one family of colours.
        const Rgba tint = Mix(Rgba(230, 190, 150),
                              Rgba(static_cast<uint8_t>(140 + (h & 0x5F)),
                                   static_cast<uint8_t>(110 + ((h >> 8) & 0x5F)),
                                   static_cast<uint8_t>(90 + ((h >> 16) & 0x5F))),
                              0.5f);
        // The shape comes from the number's remainder by 5 and the colour from the hash, so items
        // that share a shape still differ. A number ending in 0 or 5 that has no case above is a
        // shell.
        switch (item % 5) {
        case 0:
            Shell(cr, 12, 13, 8, tint);
            break;
        case 1:
            Mushroom(cr, 12, 14, 7.5, Mix(Rgba(200, 70, 50), tint, 0.3f));
            break;
        case 2: // a coconut in its husk
            Ball(cr, 12, 13, 7.5, 7, Rgba(130, 90, 50));
            for (int k = 0; k < 7; ++k)
                Line(cr, 6 + k * 2, 8 + (k % 2), 7 + k * 2, 18 - (k % 3), 0.6,
                     Rgba(90, 60, 30, 200));
            break;
        case 3:
            Leaf(cr, 4, 20, 19, -0.9, 3.5, Mix(tint, Rgba(250, 250, 250), 0.4f));
            Line(cr, 4, 20, 16, 6, 0.8, Shade(tint, 0.5f));
            break;
        default:
            Ball(cr, 9, 15, 5, 4, Mix(kStone, tint, 0.5f));
            Ball(cr, 15, 13, 4, 3.4, Mix(kStone, tint, 0.2f));
            break;
        }
        break;
    }
    }
}

// An item's icon scaled to a w × h cell.
void Item(cairo_t* cr, double w, double h, int32_t item) {
    // The axes are scaled separately, so the icon fills a cell that isn't square by stretching.
    // Strokes scale along with the shapes: in a 48 × 48 cell one unit is two pixels. Restoring
    // matters because callers go on in cell coordinates.
    cairo_save(cr);
    cairo_scale(cr, w / 24.0, h / 24.0);
    PaintItem24(cr, item);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Collection pieces: four collections of twelve, 4 common, 4 uncommon, 4 rare; every piece has
// its own shape or mark.

Rgba RarityRim(int32_t piece) {
    // Brown for pieces 0 to 3, grey for 4 to 7 and gold from 8 on. PaintPiece uses the same limit
    // of 8 for its glow, so the two must change together.
    return piece < 4 ? Rgba(176, 112, 60) : piece < 8 ? Rgba(200, 204, 214) : Rgba(244, 200, 60);
}

void PaintPiece(cairo_t* cr, int32_t collection, int32_t piece, double w, double h) {
    // The shapes below are made for a 40-unit square around the origin. The smaller side sets the
    // scale for both axes, so unlike Item this doesn't stretch: a 60 × 40 cell gets scale 1 with
    // the piece centred at (30, 20). The glow is painted before the transform and so is measured
    // in pixels. piece must lie in 0 to 11, as it indexes a table of twelve colours.
    const double cx = w / 2, cy = h / 2, s = std::min(w, h) / 40.0;
    const Rgba rim = RarityRim(piece);
    if (piece >= 8) Glow(cr, cx, cy, std::min(w, h) * 0.5, WithAlpha(Rgba(255, 236, 140), 150));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    switch (collection) {
    case 0: { // fish scales: a scale in its own hue, ridged
        static const Rgba kHues[12] = {{90, 190, 200},  {80, 160, 210},  {110, 200, 170},
                                       {140, 180, 210}, {170, 120, 210}, {90, 210, 140},
                                       {210, 140, 190}, {230, 170, 90},  {250, 210, 80},
                                       {250, 120, 90},  {120, 230, 240}, {250, 250, 250}};
        const Rgba c = kHues[piece];
        // The size steps with piece % 4, from 12 to 15.6, and the ridges below with piece % 3,
        // from one to three. As 3 and 4 share no factor, the twelve pieces get twelve different
        // pairs: piece 5 has r = 13.2 and three ridges.
        const double r = 12 + (piece % 4) * 1.2;
        cairo_move_to(cr, 0, r);
        cairo_curve_to(cr, -r * 1.3, r * 0.2, -r * 1.1, -r, 0, -r);
        cairo_curve_to(cr, r * 1.1, -r, r * 1.3, r * 0.2, 0, r);
        cairo_close_path(cr);
        Shaded(cr, 0, 0, r, c, 0);
        // The outline is traced again for the rim, which has to lie on top of the shading. A
        // change to the scale's shape must be made in both places.
        cairo_move_to(cr, 0, r);
        cairo_curve_to(cr, -r * 1.3, r * 0.2, -r * 1.1, -r, 0, -r);
        cairo_curve_to(cr, r * 1.1, -r, r * 1.3, r * 0.2, 0, r);
        cairo_close_path(cr);
        Stroke(cr, rim, 2.2);
        // The ridges are arcs around a point near the scale's lower tip. Their radii come from k
        // alone, 0.57, 0.68 and 0.8 of r, so a piece with more ridges adds further ones outside
        // and leaves the first where it was.
        for (int k = 1; k <= 1 + piece % 3; ++k) {
            cairo_arc(cr, 0, r * 0.9, r * (0.45 + 0.35 * k / 3.0), -kPi * 0.85, -kPi * 0.15);
            Stroke(cr, WithAlpha(Shade(c, 0.6f), 200), 1.2);
        }
        Disc(cr, -r * 0.35, -r * 0.45, r * 0.2, r * 0.12, Rgba(255, 255, 255, 180));
        break;
    }
    case 1: { // lab pieces: glassware and tools of the research table
        const Rgba glass(170, 220, 230, 220), brass(200, 160, 80);
        // The liquid shifts from green to purple with the piece number, so the vessels that show
        // it can't be mistaken for each other by shape and colour both: piece 0 is pure green and
        // piece 6 a little past the middle.
        Rgba liquid = Mix(Rgba(90, 200, 120), Rgba(200, 80, 200), piece / 11.0f);
        switch (piece) {
        case 0: // round flask
            cairo_rectangle(cr, -3, -15, 6, 10);
            cairo_arc(cr, 0, 3, 10, 0, 2 * kPi);
            Shaded(cr, 0, 0, 12, glass, 1.2);
            Disc(cr, 0, 5, 8, 6, WithAlpha(liquid, 220));
            break;
        case 1: // test tube
            RoundedRectPath(cr, -4, -15, 4, 15, 4);
            Shaded(cr, 0, 0, 12, glass, 1.2);
            RoundedRectPath(cr, -3, 2, 3, 14, 3);
            Fill(cr, liquid);
            break;
        case 2: // mortar and pestle
            cairo_move_to(cr, -12, -2);
            cairo_curve_to(cr, -12, 12, 12, 12, 12, -2);
            cairo_close_path(cr);
            Shaded(cr, 0, 3, 12, Rgba(170, 160, 150), 1.2);
            Line(cr, 2, -2, 10, -14, 4, Shade(kBark, 1.2f));
            break;
        case 3: // lens on a stand
            Line(cr, 0, 4, 0, 14, 3, brass);
            Line(cr, -8, 14, 8, 14, 3, brass);
            cairo_arc(cr, 0, -4, 9, 0, 2 * kPi);
            Shaded(cr, 0, -4, 9, glass, 0);
            cairo_arc(cr, 0, -4, 9, 0, 2 * kPi);
            Stroke(cr, brass, 2.4);
            break;
        case 4: // scales
            Line(cr, 0, -12, 0, 14, 2.5, brass);
            Line(cr, -12, -8, 12, -8, 2, brass);
            Disc(cr, -11, 2, 5, 2, brass);
            Disc(cr, 11, 2, 5, 2, brass);
            Line(cr, -11, -8, -11, 2, 0.8, brass);
            Line(cr, 11, -8, 11, 2, 0.8, brass);
            break;
        case 5: // cogged wheel
            StarPath(cr, 0, 0, 13, 10, 8, 0);
            Shaded(cr, 0, 0, 13, brass, 1.2);
            Disc(cr, 0, 0, 4, 4, Shade(brass, 0.5f));
            break;
        case 6: // beaker
            cairo_move_to(cr, -8, -12);
            cairo_line_to(cr, 8, -12);
            cairo_line_to(cr, 9, 13);
            cairo_line_to(cr, -9, 13);
            cairo_close_path(cr);
            Shaded(cr, 0, 0, 12, glass, 1.2);
            cairo_rectangle(cr, -8.5, 2, 17, 10);
            Fill(cr, WithAlpha(liquid, 200));
            break;
        case 7: // funnel
            cairo_move_to(cr, -12, -12);
            cairo_line_to(cr, 12, -12);
            cairo_line_to(cr, 2, 2);
            cairo_line_to(cr, 2, 14);
            cairo_line_to(cr, -2, 14);
            cairo_line_to(cr, -2, 2);
            cairo_close_path(cr);
            Shaded(cr, 0, -4, 12, glass, 1.2);
            break;
        case 8: // burner with a flame
            RoundedRectPath(cr, -8, 4, 8, 14, 2);
            Shaded(cr, 0, 9, 8, brass, 1.2);
            LeafPath(cr, 0, 4, 16, -kPi / 2, 5);
            Fill(cr, Rgba(250, 150, 40));
            break;
        case 9: // scroll of notes
            RoundedRectPath(cr, -11, -9, 11, 9, 2);
            Shaded(cr, 0, 0, 12, Rgba(236, 224, 190), 1.2);
            for (int k = 0; k < 3; ++k)
                Line(cr, -7, -4 + k * 4, 7, -4 + k * 4, 1, Rgba(90, 70, 50));
            break;
        case 10: // crystal
            cairo_move_to(cr, 0, -14);
            cairo_line_to(cr, 9, -3);
            cairo_line_to(cr, 5, 13);
            cairo_line_to(cr, -5, 13);
            cairo_line_to(cr, -9, -3);
            cairo_close_path(cr);
            Shaded(cr, 0, 0, 12, Rgba(200, 140, 240, 230), 1.2);
            break;
        default: // star chart
            cairo_arc(cr, 0, 0, 12, 0, 2 * kPi);
            Shaded(cr, 0, 0, 12, Rgba(40, 50, 110), 1.2);
            // The stars sit on a circle of radius 7 at steps of 1.3 radians. The fifth is at 5.2,
            // short of a full turn of 6.28, so none lands on the first.
            for (int k = 0; k < 5; ++k) {
                StarPath(cr, std::cos(k * 1.3) * 7, std::sin(k * 1.3) * 7, 2.4, 1, 4, 0);
                Fill(cr, Rgba(250, 240, 170));
            }
            break;
        }
        // The twelve lab pieces share this ring, which carries the rarity colour. With radius 17
        // and a stroke of 2.2 it reaches 18.1 and stays inside the half width of 20.
        cairo_arc(cr, 0, 0, 17, 0, 2 * kPi);
        Stroke(cr, rim, 2.2);
        break;
    }
    case 2: { // mural pieces: stone tiles with a carved mark
        // The tile is shaded and then edged with the rim colour, and the mark comes last. In most
        // cases below the switch merely leaves a path behind, and the stroke after the switch
        // draws it, so a new mark needs no stroke of its own.
        RoundedRectPath(cr, -15, -15, 15, 15, 3);
        Shaded(cr, 0, 0, 15, Rgba(196, 170, 126), 0);
        RoundedRectPath(cr, -15, -15, 15, 15, 3);
        Stroke(cr, rim, 2.4);
        const Rgba ink(110, 70, 40);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        switch (piece) {
        case 0: // sun
            cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
            for (int k = 0; k < 8; ++k)
                Line(cr, std::cos(k * kPi / 4) * 7, std::sin(k * kPi / 4) * 7,
                     std::cos(k * kPi / 4) * 10, std::sin(k * kPi / 4) * 10, 1.6, ink);
            break;
        case 1: // moon
            // Two arcs in one path make the crescent: the outer one runs the long way round the
            // left, and the inner one, centred 4 to the right and smaller, is followed backwards.
            // Running it in the same direction would cross the shape.
            cairo_arc(cr, 0, 0, 8, kPi * 0.3, kPi * 1.7);
            cairo_arc_negative(cr, 4, 0, 6, kPi * 1.6, kPi * 0.4);
            break;
        case 2: // wave
            // Four curves, each 5 wide, end at x -5, 0, 5 and 10. Control points 6 above and 6
            // below the line give each a crest and a trough, and since they all end at y 0 the
            // line continues without a break.
            cairo_move_to(cr, -10, 0);
            for (int k = 0; k < 4; ++k)
                cairo_curve_to(cr, -8 + k * 5, -6, -6 + k * 5, 6, -5 + k * 5, 0);
            break;
        case 3: // fish
            Fish(cr, 0, 0, 20, 0, ink, 0);
            break;
        case 4: // tree
            Line(cr, 0, 10, 0, -2, 2, ink);
            cairo_arc(cr, 0, -5, 7, 0, 2 * kPi);
            break;
        case 5: // spiral
            cairo_move_to(cr, 0, 0);
            // Angle and radius grow together, 0.4 radians and 0.25 units per step. The last step,
            // 39, is at radius 9.75 after about two and a half turns, well inside the tile's half
            // width of 15.
            for (int k = 1; k < 40; ++k) {
                const double a = k * 0.4, r = k * 0.25;
                cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
            }
            break;
        case 6: // figure
            cairo_arc(cr, 0, -7, 3, 0, 2 * kPi);
            Line(cr, 0, -4, 0, 4, 1.6, ink);
            Line(cr, -6, -1, 6, -1, 1.6, ink);
            Line(cr, 0, 4, -4, 10, 1.6, ink);
            Line(cr, 0, 4, 4, 10, 1.6, ink);
            break;
        case 7: // canoe
            cairo_move_to(cr, -11, 0);
            cairo_curve_to(cr, -6, 7, 6, 7, 11, 0);
            cairo_close_path(cr);
            Line(cr, 0, 0, 0, -9, 1.4, ink);
            break;
        case 8: // eye
            cairo_move_to(cr, -11, 0);
            cairo_curve_to(cr, -5, -8, 5, -8, 11, 0);
            cairo_curve_to(cr, 5, 8, -5, 8, -11, 0);
            // cairo joins an arc to the current point with a line. Starting a new sub-path keeps
            // the pupil free of the eyelid.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 3, 0, 2 * kPi);
            break;
        case 9: // bird
            cairo_move_to(cr, -11, -2);
            cairo_curve_to(cr, -6, -8, -2, -6, 0, 0);
            cairo_curve_to(cr, 2, -6, 6, -8, 11, -2);
            break;
        case 10: // star
            StarPath(cr, 0, 0, 10, 4, 5, 0);
            break;
        default: // the great tree's flower
            for (int k = 0; k < 6; ++k) {
                // Six petals at steps of 60 degrees. Without a new sub-path for each, lines would
                // run from one petal to the next.
                cairo_new_sub_path(cr);
                cairo_arc(cr, std::cos(k * kPi / 3) * 5, std::sin(k * kPi / 3) * 5, 3.5, 0,
                          2 * kPi);
            }
            break;
        }
        // Together the two tests stroke the mark of every piece but 3 and 6, which are already
        // finished by Fish and Line.
        if (piece != 3 && piece != 6 && piece != 4) Stroke(cr, ink, 1.8);
        if (piece == 4) Stroke(cr, ink, 1.8);
        // The path isn't part of what cairo_restore brings back, so a leftover one is dropped
        // here; it would otherwise be joined to the next shape that is drawn.
        cairo_new_path(cr);
        break;
    }
    default: { // wind-flute tops: carved caps, each with its own crown
        // Three remainders keep the flute tops apart. piece % 4 picks one of four wood tones,
        // piece % 6 the crown, and pieces from 6 on get a band and a leaf besides, so 1 and 7
        // share a star but not the rest.
        const Rgba wood = Mix(Rgba(170, 120, 70), Rgba(120, 80, 50), (piece % 4) / 3.0f);
        RoundedRectPath(cr, -5, -2, 5, 17, 2);
        Shaded(cr, 0, 8, 10, wood, 1.0);
        for (int k = 0; k < 2; ++k)
            Disc(cr, 0, 4 + k * 6, 1.6, 1.6, Rgba(40, 26, 16));
        cairo_save(cr);
        // Moving the origin to the crown's middle lets the six shapes be written around zero.
        cairo_translate(cr, 0, -7);
        switch (piece % 6) {
        case 0:
            cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
            break;
        case 1:
            StarPath(cr, 0, 0, 9, 4, 5, 0);
            break;
        case 2:
            cairo_move_to(cr, -8, 5);
            cairo_line_to(cr, 0, -10);
            cairo_line_to(cr, 8, 5);
            cairo_close_path(cr);
            break;
        case 3:
            RoundedRectPath(cr, -8, -6, 8, 5, 3);
            break;
        case 4:
            for (int k = 0; k < 3; ++k) {
                // Three overlapping lobes at x -5, 0 and 5, the middle one raised by 3. The new
                // sub-path keeps them from being linked by straight lines.
                cairo_new_sub_path(cr);
                cairo_arc(cr, (k - 1) * 5, -2 + (k == 1 ? -3 : 0), 4, 0, 2 * kPi);
            }
            break;
        default:
            StarPath(cr, 0, 0, 9, 6, 8, 0.2);
            break;
        }
        // The transform ends but the path stays: cairo has already fixed its points, so the crown
        // remains where it was built. That is why the shading that follows names the centre (0,
        // -7) and not the origin.
        cairo_restore(cr);
        Shaded(cr, 0, -7, 9, piece >= 6 ? Mix(wood, rim, 0.6f) : wood, 1.0);
        cairo_arc(cr, 0, -7, 3, 0, 2 * kPi);
        Stroke(cr, rim, 2);
        if (piece >= 6) {
            Line(cr, -5, 1, 5, 1, 2.4, rim);
            Leaf(cr, 5, 12, 9, -0.5, 3, kLeaf, 0.6);
        }
        break;
    }
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Creatures.

void Butterfly(cairo_t* cr, double w, double h, int32_t frame, int32_t colour) {
    static const Rgba kWings[5] = {
        {120, 200, 90}, {250, 170, 50}, {90, 150, 240}, {240, 110, 170}, {250, 230, 90}};
    const Rgba c = kWings[colour % 5];
    // The butterflies use frames 0 (wings spread) and 1 (raised) of their colour's row.
    const double open = frame % 4 == 0 || frame % 4 == 3 ? 1.0 : 0.8;
    const double cx = w / 2, cy = h / 2;
    // One wing pair is written for the right side and drawn twice. A negative x scale mirrors it,
    // and open narrows it to 0.8 for the raised pose. The wings are placed outwards from x 0, so
    // their inner edge stays at the body in both poses. The body is drawn after the loop to cover
    // the seam.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, side * open, 1);
        EllipsePath(cr, w * 0.22, -h * 0.15, w * 0.22, h * 0.26);
        Shaded(cr, w * 0.2, -h * 0.15, w * 0.22, c, 0.8);
        EllipsePath(cr, w * 0.16, h * 0.2, w * 0.15, h * 0.18);
        Shaded(cr, w * 0.15, h * 0.2, w * 0.15, Shade(c, 0.85f), 0.8);
        Disc(cr, w * 0.24, -h * 0.18, w * 0.06, h * 0.07, Rgba(40, 30, 30, 200));
        cairo_restore(cr);
    }
    Line(cr, cx, cy - h * 0.3, cx, cy + h * 0.32, 2, Rgba(50, 36, 30));
    Line(cr, cx, cy - h * 0.3, cx - 3, cy - h * 0.45, 0.7, Rgba(50, 36, 30));
    Line(cr, cx, cy - h * 0.3, cx + 3, cy - h * 0.45, 0.7, Rgba(50, 36, 30));
}

// A small bird from the side: frames 0-1 standing and pecking facing right, 2-3 the same facing
// left, 4-7 a wing beat in flight facing right, 8-11 facing left.
void Bird(cairo_t* cr, double w, double h, int32_t frame, Rgba body) {
    // Splits the frame into direction, flight and step. Frame 3 is on the ground, facing left, at
    // step 1, the peck; frame 9 is in flight, facing left, at step 1 of the wing beat.
    const bool left = (frame >= 2 && frame < 4) || frame >= 8;
    const bool flying = frame >= 4;
    const int32_t step = flying ? (frame - 4) % 4 : frame % 2;
    cairo_save(cr);
    // Moving by w and flipping x maps x to w - x, so the bird turns round within its own cell. The
    // drawing below knows just the bird that faces right.
    if (left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    const Rgba wing = Shade(body, 0.75f), beak(240, 170, 50);
    const double cx = w * 0.45, cy = flying ? h * 0.5 : h * 0.58;
    const bool peck = !flying && step == 1;
    if (!flying) {
        Line(cr, cx - 1, cy + h * 0.18, cx - 2, h - 1.5, 0.9, Rgba(200, 140, 60));
        Line(cr, cx + 2, cy + h * 0.18, cx + 2, h - 1.5, 0.9, Rgba(200, 140, 60));
    }
    // Tail, body, head and beak.
    cairo_move_to(cr, cx - w * 0.22, cy - h * 0.02);
    cairo_line_to(cr, cx - w * 0.46, cy - h * (flying ? 0.05 : 0.16));
    cairo_line_to(cr, cx - w * 0.42, cy + h * 0.1);
    cairo_close_path(cr);
    Fill(cr, wing);
    Ball(cr, cx, cy, w * 0.26, h * 0.22, body, 0.7);
    // For the peck the head goes 0.04 w forward and drops from 0.22 h above the body's centre to
    // 0.08 h below it, as the subtracted factor is negative there. Eye and beak are placed from
    // the head and follow it.
    const double hx = cx + w * (peck ? 0.26 : 0.22), hy = cy - h * (peck ? -0.08 : 0.22);
    Ball(cr, hx, hy, w * 0.13, w * 0.13, body, 0.7);
    Disc(cr, hx + w * 0.04, hy - h * 0.03, 0.9, 0.9, Rgba(10, 10, 10));
    cairo_move_to(cr, hx + w * 0.11, hy - h * 0.04);
    cairo_line_to(cr, hx + w * 0.24, hy + h * (peck ? 0.1 : 0.02));
    cairo_line_to(cr, hx + w * 0.11, hy + h * 0.06);
    cairo_close_path(cr);
    Fill(cr, beak);
    // The wing: folded on the ground, beating in flight.
    if (flying) {
        // Up, level, down, level: the wing swept back from the shoulder.
        static const double kAngles[4] = {-2.1, -2.8, 2.4, -2.8};
        // The leaf shape is anchored at the shoulder, so changing the angle alone beats the wing.
        // Steps 1 and 3 have the same angle, which makes the beat pass through the level pose on
        // the way down and on the way up.
        LeafPath(cr, cx + w * 0.05, cy - h * 0.05, w * 0.5, kAngles[step], h * 0.16);
        Shaded(cr, cx - w * 0.1, cy - h * 0.1, w * 0.25, wing, 0.7);
    } else {
        EllipsePath(cr, cx - w * 0.04, cy, w * 0.17, h * 0.1);
        Fill(cr, wing);
    }
    cairo_restore(cr);
}

// Each row one bird: frames 0-1 facing left, 2-3 facing right; the first of each pair dips with
// its wings down, the second hovers with them up.
void Hummingbird(cairo_t* cr, double w, double h, int32_t frame) {
    // The direction repeats every four frames, while the colours below change at frame 4. Frames 5
    // and 1 are therefore the same pose in two birds. Flipping works as in Bird, so the shapes are
    // written for a bird that faces right.
    const bool left = frame % 4 < 2;
    cairo_save(cr);
    if (left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // y grows downwards, so the negative angle of the odd frames raises the wing and the positive
    // one of the even frames lowers it.
    const double wingAngle = frame % 2 ? -kPi / 2 - 0.5 : kPi / 2 + 0.7;
    const Rgba body = frame < 4 ? Rgba(60, 170, 120) : Rgba(80, 120, 200);
    const Rgba throat = frame < 4 ? Rgba(220, 40, 80) : Rgba(240, 140, 40);
    // Wings a blur above and below.
    LeafPath(cr, w * 0.45, h * 0.5, h * 0.42, wingAngle, h * 0.12);
    Fill(cr, Rgba(200, 230, 220, 150));
    Ball(cr, w * 0.42, h * 0.55, w * 0.2, h * 0.14, body);
    Ball(cr, w * 0.62, h * 0.42, h * 0.11, h * 0.11, body);
    Disc(cr, w * 0.6, h * 0.52, h * 0.07, h * 0.05, throat);
    Line(cr, w * 0.7, h * 0.42, w * 0.95, h * 0.46, 1.2, Rgba(40, 30, 30));
    Disc(cr, w * 0.64, h * 0.39, 1.1, 1.1, Rgba(10, 10, 10));
    cairo_move_to(cr, w * 0.24, h * 0.55);
    cairo_line_to(cr, w * 0.06, h * 0.48);
    cairo_line_to(cr, w * 0.08, h * 0.68);
    cairo_close_path(cr);
    Shaded(cr, w * 0.15, h * 0.58, h * 0.1, Shade(body, 0.8f), 0.7);
    cairo_restore(cr);
}

void Dragonfly(cairo_t* cr, double w, double h, int32_t frame, int32_t row) {
    static const Rgba kBodies[4] = {{80, 200, 210}, {220, 90, 60}, {120, 210, 90}, {150, 110, 220}};
    // The wings have two positions, which alternate with the frame's parity. The rear pair is
    // turned 0.3 less than the front pair, and on the left the angle is taken from pi, as for the
    // crab's legs, to mirror it. The wings are half transparent and the body is drawn over their
    // roots.
    const double beat = (frame % 2) ? 0.35 : -0.2;
    const double cx = w / 2, cy = h / 2;
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k) {
            LeafPath(cr, cx, cy - 3 + k * 4, w * 0.42,
                     (side < 0 ? kPi : 0) + side * (beat - k * 0.3), h * 0.09);
            Fill(cr, Rgba(220, 240, 250, 150));
        }
    Line(cr, cx, cy - h * 0.2, cx, cy + h * 0.4, 2.2, kBodies[row % 4]);
    Ball(cr, cx, cy - h * 0.25, 2.6, 2.6, Shade(kBodies[row % 4], 0.8f), 0.5);
}

void Frog(cairo_t* cr, double w, double h, int32_t frame, Rgba skin) {
    // The effect plays frames 0-8: sitting, the leap up and over (1-7), landing; the strip's
    // last frames sit again.
    const bool leaping = frame >= 1 && frame <= 7;
    // Half a sine over eight frames: the frog leaves the ground at 1, is highest at 4 with 0.4 h
    // and is down again at 8. Meanwhile cx travels from 0.3 w to 0.7 w, and the clamp holds it
    // there for later frames. stretch lengthens the body in the air and flattens it on landing;
    // width is multiplied and height divided by it, so the frog keeps its bulk.
    const double lift = leaping ? std::sin(frame / 8.0 * kPi) * h * 0.4 : 0;
    const double stretch = leaping ? 1.25 : frame == 8 ? 0.85 : 1.0;
    const double cx = w * (0.3 + 0.4 * std::clamp(frame / 8.0, 0.0, 1.0)), cy = h * 0.68 - lift;
    Disc(cr, cx, h * 0.88, w * 0.2, h * 0.06, Rgba(0, 0, 0, 60));
    // 1.1 separates the leap's 1.25 from the sitting values 1.0 and 0.85. In the air the legs
    // trail out behind and in front; on the ground a folded haunch takes their place further down.
    // The shadow has been drawn at a fixed height, so the gap to the body shows how high the frog
    // is.
    if (stretch > 1.1) {
        Line(cr, cx - w * 0.12, cy + 2, cx - w * 0.3, cy + h * 0.12, 2.4, Shade(skin, 0.8f));
        Line(cr, cx + w * 0.1, cy + 2, cx + w * 0.25, cy + h * 0.15, 1.8, Shade(skin, 0.8f));
    }
    Ball(cr, cx, cy, w * 0.2 * stretch, h * 0.2 / stretch, skin);
    Ball(cr, cx + w * 0.14, cy - h * 0.1 / stretch, w * 0.12, h * 0.14, skin);
    Ball(cr, cx + w * 0.12, cy - h * 0.24, w * 0.05, w * 0.05, Rgba(240, 230, 120), 0.6);
    Disc(cr, cx + w * 0.13, cy - h * 0.24, 1.1, 1.1, Rgba(10, 10, 10));
    if (stretch <= 1.1)
        Ball(cr, cx - w * 0.12, cy + h * 0.1, w * 0.1, h * 0.08, Shade(skin, 0.85f), 0.7);
    Disc(cr, cx - w * 0.02, cy - h * 0.04, w * 0.04, h * 0.03, Shade(skin, 0.7f));
}

void ReefFish(cairo_t* cr, double w, double h, int32_t frame, int32_t frames, Rgba c) {
    // Dividing by frames, not by frames - 1, keeps t below 1: with five frames the fish swims from
    // 0.15 w to 0.71 w. max guards against a strip of no frames. The tail's bend follows the frame
    // number and not t, so it beats faster than the fish's slow rise and fall.
    const double t = static_cast<double>(frame) / std::max(1, frames);
    const double bend = std::sin(frame * 1.3) * h * 0.12;
    const double x = w * (0.15 + 0.7 * t);
    Faded(cr, 0.75,
          [&] { Fish(cr, x, h / 2 + std::sin(t * 2 * kPi) * h * 0.1, w * 0.42, 0, c, bend); });
}

void Bees(cairo_t* cr, double w, double h, int32_t frame, int32_t frames) {
    for (int k = 0; k < 5; ++k) {
        // Five bees circle at growing distances from the middle, the odd ones one way and the even
        // ones the other, each starting 1.3 radians after the one before. One strip is one turn in
        // x; the factor 1.5 in y makes the paths loops and not plain ellipses. frames must not be
        // zero, as it is a divisor here.
        const double a = (frame * 2 * kPi / frames) * (k % 2 ? 1 : -1) + k * 1.3;
        const double x = w / 2 + std::cos(a) * w * (0.18 + k * 0.05);
        const double y = h / 2 + std::sin(a * 1.5) * h * (0.15 + k * 0.04);
        Disc(cr, x - 1, y - 2.6, 2.4, 1.6, Rgba(230, 240, 250, 190));
        Disc(cr, x + 1, y - 2.6, 2.4, 1.6, Rgba(230, 240, 250, 190));
        Ball(cr, x, y, 3.2, 2.2, Rgba(240, 200, 40), 0.7);
        Line(cr, x - 0.5, y - 2, x - 0.5, y + 2, 1, Rgba(30, 24, 20));
        Line(cr, x + 1.5, y - 2, x + 1.5, y + 2, 1, Rgba(30, 24, 20));
    }
}

// ---------------------------------------------------------------------------------------------
// Effects.

void Sparkle(cairo_t* cr, double w, double h, int32_t frame, int32_t frames, Rgba c, bool soft) {
    const double t = Phase(frame, frames);
    // The size swells and shrinks over the strip: 0.1 on the first frame, 1 in the middle, 0.1 on
    // the last. The floor of 0.1 keeps those end frames from being empty, and it is also what a
    // strip of one frame shows.
    const double size = std::sin(t * kPi) * 0.9 + 0.1;
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.48 * size;
    Glow(cr, cx, cy, r * (soft ? 1.0 : 0.6), WithAlpha(c, soft ? 220 : 150));
    if (!soft) {
        // The arms are thin because the inner radius is just 0.18 of the outer. The star turns by
        // 0.8 radians in the course of the strip. The soft variant leaves out star and core and
        // relies on a larger, denser glow.
        StarPath(cr, cx, cy, r, r * 0.18, 4, t * 0.8);
        Fill(cr, WithAlpha(Mix(c, kWhite, 0.5f), 240));
        Disc(cr, cx, cy, r * 0.16, r * 0.16, kWhite);
    }
}

void Puff(cairo_t* cr, double w, double h, double t, Rgba c, double rise) {
    // Fading to a trace on the last frame, never to nothing.
    const double alpha = t < 0.2 ? 0.5 + t * 2.5 : 1.0 - (t - 0.2) / 0.8 * 0.85;
    // The opacity rises from 0.5 to 1 during the first fifth, where both formulas meet, and falls
    // to 0.15 at the end. The colour's own alpha is multiplied in here and the balls are painted
    // opaque; using it in both places would thin the cloud twice. With alpha 200 the last frame
    // has 0.15 × 0.78, about 0.12.
    Faded(cr, alpha * (c.a / 255.0), [&] {
        // The cloud widens from 0.16 to 0.46 of the cell's smaller side while its centre climbs by
        // rise × h. Adding t to the angle turns the five balls slowly, so the outline changes as
        // it grows.
        const double r = std::min(w, h) * (0.16 + 0.3 * t);
        const double cy = h * 0.7 - rise * t * h;
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5 + t;
            Ball(cr, w / 2 + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.4, r * 0.6, r * 0.5,
                 WithAlpha(c, 255), 0);
        }
    });
}

void Ring(cairo_t* cr, double w, double h, double t, Rgba c) {
    // The half axes grow from 0.12 to 0.48 of the cell, so the ring stays inside it up to t = 1.
    // The extra 0.6 on the height flattens the ring as if it lay on water seen at a slant. Opacity
    // falls to 0.1 at the same time; a larger t would be caught by the clamp in Faded.
    const double rx = w * (0.12 + 0.36 * t), ry = h * (0.12 + 0.36 * t) * 0.6;
    Faded(cr, 1.0 - t * 0.9, [&] {
        EllipsePath(cr, w / 2, h / 2, rx, ry);
        Stroke(cr, c, 2.0);
        EllipsePath(cr, w / 2, h / 2, rx * 0.7, ry * 0.7);
        Stroke(cr, WithAlpha(c, 120), 1.2);
    });
}

// Falling water: streaks that move down with the frame.
void FallingWater(cairo_t* cr, double w, double h, int32_t frame, int32_t frames, bool across) {
    // Below 1 even on the last frame, which is what lets the water loop: the step from the last
    // frame to the first is as long as the others.
    const double t = static_cast<double>(frame) / std::max(1, frames);
    cairo_save(cr);
    // For a fall that runs sideways the axes are turned by 90 degrees, so a local point (x, y)
    // lands at (w - y, x) and downward motion becomes motion to the left. Swapping w and h must
    // wait until the translation has used the real width. The rest then draws a normal fall.
    if (across) {
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, kPi / 2);
        std::swap(w, h);
    }
    // The gradient runs across the fall and is transparent at both edges, so the water has no hard
    // sides. cairo_set_source takes its own reference to the pattern, which is why ours can be
    // released once the fill is done.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    AddStop(p, 0, WithAlpha(kWater, 0));
    AddStop(p, 0.2, WithAlpha(Mix(kWater, kFoam, 0.3f), 200));
    AddStop(p, 0.5, WithAlpha(Mix(kWater, kFoam, 0.5f), 230));
    AddStop(p, 0.8, WithAlpha(Mix(kWater, kFoam, 0.3f), 200));
    AddStop(p, 1, WithAlpha(kWater, 0));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, w * 0.1, 0, w * 0.8, h * 0.92);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The seed depends on the cell's size and not on the frame, so the frames of a strip share the
    // same fourteen streaks and differ just in where these have got to. A seed with the frame in
    // it would make the water flicker.
    Rng rng(static_cast<uint64_t>(w * 131 + h));
    for (int k = 0; k < 14; ++k) {
        const double x = w * rng.Range(0.2f, 0.8f), len = h * rng.Range(0.15f, 0.35f);
        // Over a whole strip a streak moves by exactly h, and fmod brings it back in at the top.
        // With h = 100 and eight frames, a streak that starts at 90 is at 2.5 on the next frame.
        const double y = std::fmod(rng.Range(0, static_cast<float>(h)) + t * h, h);
        Line(cr, x, y, x, std::min(h * 0.9, y + len), 1.4, WithAlpha(kFoam, 200));
    }
    // Foam hides the lower edge of the water. The balls overlap in a row and bob by 2 pixels;
    // their sine makes one full turn over the strip, so this motion closes as well.
    for (int k = 0; k < 5; ++k)
        Ball(cr, w * (0.2 + 0.15 * k), h * 0.9 + std::sin(t * 2 * kPi + k) * 2, w * 0.12, h * 0.05,
             WithAlpha(kFoam, 220), 0);
    cairo_restore(cr);
}

void Flames(cairo_t* cr, double w, double h, int32_t frame) {
    // The flames stand on the frame's sort line, 105 of 128.
    const double base = h * 105.0 / 128.0, cx = w / 2;
    Glow(cr, cx, base - h * 0.15, w * 0.45, Rgba(255, 160, 60, 110));
    Disc(cr, cx, base, w * 0.3, h * 0.06, Rgba(120, 30, 10, 200));
    Disc(cr, cx, base - 1, w * 0.22, h * 0.035, Rgba(255, 170, 60, 230));
    const Rgba layers[3] = {{220, 60, 20}, {250, 150, 30}, {255, 236, 140}};
    // Three layers from red through orange to yellow, painted back to front, with 4, 3 and 2
    // tongues and scales of 1, 0.72 and 0.44. The hottest colour thus ends up smallest and in
    // front.
    for (int layer = 0; layer < 3; ++layer) {
        const double scale = 1.0 - layer * 0.28;
        for (int k = 0; k < 4 - layer; ++k) {
            const double sway = std::sin(frame * 0.8 + k * 1.9 + layer) * w * 0.05;
            // Subtracting half the number of gaps centres each layer: four tongues stand at -1.5,
            // -0.5, 0.5 and 1.5 steps from the middle, three at -1, 0 and 1. sway is applied to
            // the tip and its neighbourhood but not to the foot, so the flames lick sideways while
            // they stay on the base line.
            const double fx = cx + (k - (3 - layer) / 2.0) * w * 0.1 * scale;
            const double top = base - h * (0.45 + 0.12 * std::sin(frame * 1.3 + k * 2.1)) * scale;
            const double half = w * 0.11 * scale;
            cairo_move_to(cr, fx - half, base);
            cairo_curve_to(cr, fx - half * 1.4, base - (base - top) * 0.5, fx + sway - half * 0.2,
                           top + (base - top) * 0.3, fx + sway, top);
            cairo_curve_to(cr, fx + sway + half * 0.3, top + (base - top) * 0.3, fx + half * 1.4,
                           base - (base - top) * 0.5, fx + half, base);
            cairo_close_path(cr);
            Fill(cr, WithAlpha(layers[layer], 235));
        }
    }
    // Sparks.
    for (int k = 0; k < 3; ++k) {
        // The sparks climb by 0.12 h a frame and start again after eight. Offsets of 3 keep them
        // at different heights: at frame 0 they are on steps 0, 3 and 6.
        const double y = base - h * (0.5 + 0.12 * ((frame + k * 3) % 8));
        Disc(cr, cx + std::sin(frame + k * 2.0) * w * 0.15, y, 1.4, 1.4, Rgba(255, 220, 120, 220));
    }
}

void Spinner(cairo_t* cr, double w, double h, int32_t frame, int32_t frames, bool petal) {
    // A petal gets two turns of a over the strip and a leaf three. The guard against zero frames
    // leaves a lone picture at angle 0.
    const double a = frame * 2 * kPi / std::max(1, frames) * (petal ? 2 : 3);
    // The turning in depth is faked by squeezing the height with the cosine. It stays at 0.25 or
    // more, so a petal seen edge on is a thin sliver and doesn't vanish. The rotation goes at half
    // the speed of the squeeze, which makes the fall look loose.
    const double squash = 0.25 + 0.75 * std::fabs(std::cos(a));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, a * 0.5);
    cairo_scale(cr, 1, squash);
    if (petal) {
        Ball(cr, 0, 0, w * 0.32, h * 0.2, Rgba(246, 150, 186), 0.6);
    } else {
        const Rgba c = Mix(Rgba(90, 160, 60), Rgba(200, 150, 60), (frame % 9) / 8.0f);
        Leaf(cr, -w * 0.4, 0, w * 0.8, 0, h * 0.2, c);
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Objects of the island.

void WoodPile(cairo_t* cr, double w, double h) {
    const double r = h * 0.16;
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3 - row; ++k) {
            // Three logs at the bottom, then two, then one. Rows rise by 1.7 r, less than a log's
            // thickness of 2 r as the pile counts it, so they settle into each other, and each row
            // starts one r further right. Later logs are painted over earlier ones, the upper rows
            // in front.
            const double y = h - r - 2 - row * r * 1.7, x0 = w * 0.1 + row * r + k * r * 0.3;
            Stick(cr, x0, y, w * 0.75 + row * r * 0.5, y - 1, r * 1.5, Shade(kBark, 1 + 0.1f * k));
            Ball(cr, w * 0.75 + row * r * 0.5 + k * r * 0.3, y - 1, r * 0.8, r * 0.8,
                 Rgba(210, 170, 110), 0.8);
        }
}

void Net(cairo_t* cr, double w, double h, bool done) {
    const Rgba rope = done ? Rgba(190, 150, 96) : Rgba(160, 126, 80);
    Stick(cr, 6, 5, 6, h - 5, 5, kBark);
    Stick(cr, w - 6, 5, w - 6, h - 5, 5, kBark);
    // The torn net has a fixed seed, so its holes are in the same places whenever it is painted.
    Rng rng(done ? 11 : 12);
    for (double x = 10; x < w - 8; x += 9) {
        cairo_move_to(cr, x, 8);
        cairo_curve_to(cr, x + 3, h * 0.4, x - 3, h * 0.7, x + 1, h - 8);
        // About one strand in three is left out while the net is unfinished. Its path is already
        // built at this point and must be thrown away, or the next stroke would draw it after all.
        // A finished net doesn't reach the random test, so none of its strands can be lost.
        if (!done && rng.Below(3) == 0) {
            cairo_new_path(cr);
            continue;
        }
        Stroke(cr, rope, 1.3);
    }
    for (double y = 8; y < h - 6; y += 9) {
        cairo_move_to(cr, 6, y);
        cairo_curve_to(cr, w * 0.35, y + 4, w * 0.65, y + 4, w - 6, y);
        if (!done && rng.Below(3) == 0) {
            cairo_new_path(cr);
            continue;
        }
        Stroke(cr, rope, 1.3);
    }
    Line(cr, 4, 7, w - 4, 7, 2.4, Shade(rope, 0.8f));
}

void FoodBin(cairo_t* cr, double w, double h, int32_t level) {
    const Rgba wood(140, 100, 60);
    // The heap first, so the front board covers its foot.
    static const Rgba kFruit[4] = {{230, 160, 40}, {200, 50, 60}, {240, 210, 90}, {120, 170, 60}};
    Rng rng(static_cast<uint64_t>(level) + 3);
    // The level sets both the number of fruits and the height of the heap. Level 0 draws none;
    // level 4 draws 28, reaching up to 0.1 h. The seed changes with the level too, so a fuller bin
    // is a newly piled heap and not the old one with more on top.
    const int count = level * 7;
    for (int k = 0; k < count; ++k) {
        const double x = w * rng.Range(0.18f, 0.82f);
        const double y = h * (0.4 - rng.Range(0, 0.075f * level));
        Ball(cr, x, y, 3.6, 3.4, kFruit[k % 4], 0.7);
    }
    // The board begins at 0.38 h, a little above the foot of the heap at 0.4 h, so the lowest
    // fruits disappear behind it.
    RoundedRectPath(cr, w * 0.06, h * 0.38, w * 0.94, h * 0.95, 3);
    Shaded(cr, w / 2, h * 0.6, w * 0.5, wood);
    for (int k = 1; k < 3; ++k)
        Line(cr, w * 0.08, h * (0.38 + 0.19 * k), w * 0.92, h * (0.38 + 0.19 * k), 1,
             Shade(wood, 0.6f));
    Stick(cr, w * 0.04, h * 0.4, w * 0.96, h * 0.4, 3, Shade(wood, 0.9f));
}

// The research table: a table of planks whose tools and glassware grow with the stage.
void LabTable(cairo_t* cr, double w, double h, int32_t stage) {
    const Rgba wood(150, 106, 62);
    Disc(cr, w / 2, h * 0.9, w * 0.45, h * 0.08, Rgba(0, 0, 0, 60));
    for (const double x : {w * 0.14, w * 0.86})
        Stick(cr, x, h * 0.55, x, h * 0.9, 5, Shade(wood, 0.8f));
    RoundedRectPath(cr, w * 0.04, h * 0.45, w * 0.96, h * 0.6, 3);
    Shaded(cr, w / 2, h * 0.5, w * 0.5, wood);
    for (int k = 1; k < 4; ++k)
        Line(cr, w * 0.05, h * (0.45 + k * 0.037), w * 0.95, h * (0.45 + k * 0.037), 0.7,
             Shade(wood, 0.7f));
    // Stage 0 leaves before any tool is placed. The later stages are tested with >=, so they add
    // up: stage 1 has the stone alone, stage 2 adds tube and mortar, stage 3 the round flask,
    // stage 4 a glow and a sheet of notes.
    if (stage == 0) { // a bare table with a crack
        Line(cr, w * 0.3, h * 0.46, w * 0.4, h * 0.58, 1.2, Shade(wood, 0.5f));
        return;
    }
    // A little below the table top's upper edge at 0.45 h, so the things placed from here stand on
    // the board and don't hover over it.
    const double top = h * 0.46;
    Rock(cr, w * 0.2, top - 4, 6, 4, kStone);
    if (stage >= 2) {
        RoundedRectPath(cr, w * 0.3, top - 16, w * 0.36, top, 2);
        Shaded(cr, w * 0.33, top - 8, 6, Rgba(180, 220, 230, 220));
        Disc(cr, w * 0.33, top - 4, w * 0.025, 3, Rgba(90, 200, 120));
        cairo_move_to(cr, w * 0.4, top);
        cairo_curve_to(cr, w * 0.4, top - 10, w * 0.52, top - 10, w * 0.52, top);
        cairo_close_path(cr);
        Shaded(cr, w * 0.46, top - 4, 8, Rgba(170, 160, 150));
    }
    if (stage >= 3) {
        cairo_arc(cr, w * 0.64, top - 9, 8, 0, 2 * kPi);
        Shaded(cr, w * 0.64, top - 9, 8, Rgba(180, 220, 230, 220));
        Disc(cr, w * 0.64, top - 6, 6, 4, Rgba(200, 80, 200, 220));
        RoundedRectPath(cr, w * 0.62, top - 24, w * 0.66, top - 15, 1);
        Fill(cr, Rgba(180, 220, 230, 220));
    }
    if (stage >= 4) {
        Glow(cr, w * 0.64, top - 12, 18, Rgba(255, 240, 160, 140));
        RoundedRectPath(cr, w * 0.74, top - 6, w * 0.92, top, 1);
        Shaded(cr, w * 0.83, top - 3, 10, Rgba(236, 224, 190));
        Line(cr, w * 0.77, top - 3, w * 0.89, top - 3, 0.6, Rgba(90, 70, 50));
    }
}

void Scaffold(cairo_t* cr, double w, double h) {
    for (int k = 0; k < 3; ++k) {
        // Posts at 0.12, 0.5 and 0.88 of the width. The braces and the lashings below repeat these
        // fractions and the rail heights 0.35 and 0.7, so moving a post means changing them as
        // well.
        const double x = w * (0.12 + 0.38 * k);
        Stick(cr, x, 3, x, h - 2, 3, kBark);
    }
    Stick(cr, 3, h * 0.35, w - 3, h * 0.35, 2.6, kBark);
    Stick(cr, 3, h * 0.7, w - 3, h * 0.7, 2.6, kBark);
    Stick(cr, w * 0.12, h * 0.7, w * 0.5, h * 0.35, 2, Shade(kBark, 1.15f));
    Stick(cr, w * 0.5, h * 0.7, w * 0.88, h * 0.35, 2, Shade(kBark, 1.15f));
    for (int k = 0; k < 3; ++k)
        for (const double y : {h * 0.35, h * 0.7})
            Disc(cr, w * (0.12 + 0.38 * k), y, 2.4, 2.4, Rgba(200, 180, 120));
}

void Grave(cairo_t* cr, double w, double h) {
    // A niche of the mausoleum's wall: the figure stands at x 76, feet 104 below the top; the
    // name is written on the ledge under it.
    const Rgba stone(132, 142, 152), dark(56, 62, 72);
    // Heights here are pixels while most widths are fractions of w, so a wider picture stretches
    // the niche but a taller one leaves niche and ledge where they are.
    RoundedRectPath(cr, 4, 2, w - 4, h - 2, 8);
    Shaded(cr, w / 2, h / 2, w / 2, stone, 1.5);
    cairo_move_to(cr, w * 0.22, 108);
    cairo_line_to(cr, w * 0.22, 40);
    // cairo raises the end angle 0 to 2 pi because it is below the start, so the arc goes from the
    // left over the top to the right. Its radius of 0.28 w around the middle meets the straight
    // sides at 0.22 w and 0.78 w exactly.
    cairo_arc(cr, w / 2, 40, w * 0.28, kPi, 0);
    cairo_line_to(cr, w * 0.78, 108);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 12, 0, 108);
    AddStop(p, 0, Rgba(40, 36, 44));
    AddStop(p, 1, Rgba(84, 76, 70));
    cairo_set_source(cr, p);
    // Filling with preserve keeps the niche's outline, which the dark stroke needs two steps
    // later. The ledge is painted after that and covers the niche's lower edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Stroke(cr, dark, 1.5);
    RoundedRectPath(cr, 10, 106, w - 10, 134, 3);
    Shaded(cr, w / 2, 120, w / 2, Shade(stone, 1.1f), 1.2);
    for (const double x : {w * 0.12, w * 0.88})
        Disc(cr, x, 24, 4, 4, Shade(stone, 0.7f));
}

void Tint(cairo_t* cr) {
    // Glass over the figure of a grave.
    RoundedRectPath(cr, 2, 0, 40, 64, 10);
    // Brighter at two corners and nearly clear between them, like a reflection across a pane.
    // Alpha stays at 110 or less, so what lies underneath remains visible. The shape is given in
    // pixels and doesn't follow the canvas size.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 40, 64);
    AddStop(p, 0, Rgba(200, 220, 255, 110));
    AddStop(p, 0.5, Rgba(150, 170, 210, 40));
    AddStop(p, 1, Rgba(200, 220, 255, 90));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Skeleton(cairo_t* cr, double w, double h, int32_t variant) {
    const Rgba bone(236, 230, 214);
    const double y = h - 14;
    cairo_save(cr);
    // Odd variants are mirrored, and further down the variant number also lifts one leg and lowers
    // one arm, so even two skeletons that face the same way differ.
    if (variant % 2) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    Disc(cr, w / 2, y + 4, w * 0.45, 6, Rgba(0, 0, 0, 60));
    Ball(cr, w * 0.16, y - 2, 6, 5.5, bone);
    Disc(cr, w * 0.13, y - 3, 1.3, 1.3, Rgba(40, 36, 30));
    Disc(cr, w * 0.19, y - 3, 1.3, 1.3, Rgba(40, 36, 30));
    Line(cr, w * 0.26, y, w * 0.7, y, 2, bone);
    for (int k = 0; k < 4; ++k)
        Line(cr, w * (0.32 + k * 0.06), y - 5, w * (0.32 + k * 0.06), y + 5, 1.4, bone);
    Line(cr, w * 0.7, y, w * 0.95, y - 3 - variant, 1.6, bone);
    Line(cr, w * 0.7, y, w * 0.95, y + 4, 1.6, bone);
    Line(cr, w * 0.34, y, w * 0.5, y - 9 + variant * 2, 1.4, bone);
    cairo_restore(cr);
}

void Lei(cairo_t* cr, double w, double h, int32_t part) {
    // Left, centre or right: one garland hung in three parts.
    static const Rgba kLei[3] = {{240, 110, 160}, {250, 210, 70}, {250, 250, 240}};
    const double x0 = 0, x1 = w;
    // The ends of the three parts fit together: the left one goes from 0.15 h to 0.5 h, the centre
    // starts and ends at 0.5 h, and the right one climbs back to 0.15 h. Cells of equal height put
    // side by side therefore form one line.
    const double y0 = part == 0 ? h * 0.15 : h * 0.5, y1 = part == 2 ? h * 0.15 : h * 0.5;
    for (int k = 0; k <= 9; ++k) {
        const double t = k / 9.0;
        // The sag is zero at both ends of a part, so it can't disturb the joints. The centre hangs
        // deepest, down to 0.85 h in its middle.
        const double sag = part == 1 ? std::sin(t * kPi) * h * 0.35 : std::sin(t * kPi) * h * 0.2;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t + sag;
        if (k % 2) Leaf(cr, x, y, 8, 1.2 + t, 3, kLeaf, 0.5);
        // Blossoms are held 6 pixels away from the sides and the bottom, so those at the ends
        // aren't cut off. The cell must be at least 12 wide, because std::clamp needs its lower
        // limit not to exceed the upper.
        Flower(cr, std::clamp(x, 6.0, w - 6), std::min(y, h - 6), 5.5, kLei[k % 3],
               Rgba(240, 200, 80));
    }
}

void Rope(cairo_t* cr, double w, double h, bool eaten) {
    const Rgba rope(196, 166, 100);
    for (int k = 0; k < 18; ++k) {
        const double t = k / 17.0, x = 4 + (w - 8) * t, y = h * 0.3 + std::sin(t * kPi) * h * 0.4;
        // The gaps follow a fixed rule: beads 2, 7, 12, 17 and 4, 11 are missing, which leaves 12
        // of 18. The holes are irregular to the eye but the same each time, and the beads that
        // remain sit where they do in the whole rope.
        if (eaten && (k % 5 == 2 || k % 7 == 4)) continue;
        Ball(cr, x, y, 3.5, 2.6, eaten && k % 3 == 0 ? Shade(rope, 0.8f) : rope, 0.6);
    }
    if (eaten)
        for (int k = 0; k < 4; ++k)
            Line(cr, 20 + k * 22, h * 0.55, 22 + k * 22, h * 0.75, 0.8, Shade(rope, 0.6f));
}

void MossPatch(cairo_t* cr, double w, double h, uint64_t seed) {
    Rng rng(seed);
    for (int k = 0; k < 18; ++k) {
        // The square root spreads the tufts evenly over the oval. A plain random distance would
        // crowd them in the middle, because the area grows with the square of the radius.
        const double a = rng.Range(0, 2 * static_cast<float>(kPi)), d = std::sqrt(rng.Unit());
        const double x = w / 2 + std::cos(a) * d * w * 0.36, y = h / 2 + std::sin(a) * d * h * 0.32;
        Ball(cr, x, y, w * rng.Range(0.08f, 0.15f), h * rng.Range(0.08f, 0.14f),
             Mix(Rgba(70, 120, 50), Rgba(120, 160, 60), rng.Unit()), 0);
    }
    for (int k = 0; k < 10; ++k)
        Disc(cr, w * rng.Range(0.2f, 0.8f), h * rng.Range(0.2f, 0.8f), 1, 1,
             Rgba(200, 220, 120, 200));
}

void Bush(cairo_t* cr, double w, double h, int32_t stage) {
    // Eight stages from bare twigs to a full bush in flower.
    const double growth = stage / 7.0;
    // Five twigs from one foot, fanned by 0.45 radians on both sides of upright. They are the same
    // in all stages, so the bush seems to grow leaves on a fixed frame.
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + (k - 2) * 0.45;
        Stick(cr, w / 2, h - 3, w / 2 + std::cos(a) * w * 0.4, h - 3 + std::sin(a) * h * 0.8, 1.6,
              kBark);
    }
    Rng rng(static_cast<uint64_t>(stage) + 77);
    // The count is rounded down: stage 0 has no leaves, stage 3 has 6 and stage 7 all 16. As the
    // seed includes the stage, the leaves sit elsewhere from one stage to the next.
    const int leaves = static_cast<int>(growth * 16);
    for (int k = 0; k < leaves; ++k)
        Ball(cr, w * rng.Range(0.15f, 0.85f), h * rng.Range(0.2f, 0.8f), w * 0.12, h * 0.14,
             Mix(Rgba(60, 120, 50), Rgba(100, 160, 60), rng.Unit()), 0.6);
    if (stage >= 6)
        for (int k = 0; k < 5; ++k)
            Flower(cr, w * rng.Range(0.2f, 0.8f), h * rng.Range(0.2f, 0.6f), 3, Rgba(240, 90, 110),
                   Rgba(250, 220, 90));
}

void Cloud(cairo_t* cr, double w, double h, uint64_t seed, double alpha) {
    Rng rng(seed);
    Faded(cr, alpha, [&] {
        // Nine balls gathered in the middle band make the cloud. Their places come from the seed,
        // so each seed is a cloud of its own shape.
        for (int k = 0; k < 9; ++k) {
            const double x = w * rng.Range(0.22f, 0.78f), y = h * rng.Range(0.4f, 0.62f);
            const double r = std::min(w, h) * rng.Range(0.2f, 0.32f);
            // The light centre lies up and to the left of the ball. The outer stop has alpha 0, so
            // the balls melt into each other without edges.
            cairo_pattern_t* p =
                cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
            AddStop(p, 0, Rgba(255, 255, 255));
            AddStop(p, 0.7, Rgba(240, 244, 250));
            AddStop(p, 1, Rgba(200, 208, 222, 0));
            cairo_set_source(cr, p);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    });
}

// The stages of a building: the cleared site, posts, walls, the finished house. Frames 4 and 5
// are the outlines the building stamps into the map and stay plain masks.
void Building(cairo_t* cr, int32_t id, int32_t frame, double w, double h) {
    // Wall and roof colours are what tells the huts apart in their later stages, apart from the
    // small signs added at the end. An id without an entry gets brown walls and a straw roof.
    const Rgba wall = id == eImage_HospitalStates ? Rgba(226, 220, 204) : Rgba(176, 132, 84);
    const Rgba roof = id == eImage_LoveshackStates     ? Rgba(200, 86, 112)
                      : id == eImage_NurseryhutStates  ? Rgba(110, 150, 200)
                      : id == eImage_ClothinghutStates ? Rgba(150, 96, 170)
                                                       : Rgba(204, 176, 96);
    const double bx0 = w * 0.1, bx1 = w * 0.9, by0 = h * 0.38, by1 = h * 0.97;
    Disc(cr, w / 2, by1 - 4, w * 0.46, h * 0.08, Rgba(0, 0, 0, 70));
    // The numbers drawn from this feed the rubble of stage 0 alone; the later stages are laid out
    // by fixed fractions.
    Rng rng(static_cast<uint64_t>(id * 10 + frame));
    if (frame == 0) { // the site: rubble, stones and broken wood
        for (int k = 0; k < 16; ++k)
            Rock(cr, rng.Range(bx0, bx1), rng.Range(by0 + h * 0.25, by1 - 4), rng.Range(4, 9),
                 rng.Range(3, 6), Shade(kStone, rng.Range(0.75f, 1.05f)));
        for (int k = 0; k < 7; ++k) {
            const double x = rng.Range(bx0 + 10, bx1 - 10), y = rng.Range(by0 + h * 0.25, by1 - 6);
            Stick(cr, x - 12, y, x + 12, y + rng.Range(-8, 8), 3, kBark);
        }
        return;
    }
    // Stage 1 has walls of 0.18 h, from 0.79 h to 0.97 h. In stages 2 and 3 they begin at 0.42 h,
    // just under the eaves.
    const double wallTop = frame == 1 ? by1 - h * 0.18 : by0 + h * 0.04;
    if (frame >= 2) {
        RoundedRectPath(cr, bx0, wallTop, bx1, by1, 3);
        cairo_pattern_t* p = cairo_pattern_create_linear(bx0, 0, bx1, 0);
        AddStop(p, 0, Shade(wall, 1.1f));
        AddStop(p, 1, Shade(wall, 0.8f));
        cairo_set_source(cr, p);
        // The path is kept for the outline that follows. The horizontal lines in the wall come
        // every 7 pixels and are left out for the hospital, which so looks plastered.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Stroke(cr, Outline(wall), 1.5);
        if (id != eImage_HospitalStates)
            for (double y = wallTop + 7; y < by1 - 2; y += 7)
                Line(cr, bx0 + 2, y, bx1 - 2, y, 0.8, WithAlpha(Shade(wall, 0.6f), 200));
    } else {
        // Low walls begun round the posts.
        RoundedRectPath(cr, bx0, wallTop, bx1, by1, 2);
        Shaded(cr, w / 2, (wallTop + by1) / 2, w / 2, wall, 1.2);
    }
    const int posts = 5;
    for (int k = 0; k < posts; ++k) {
        // The first post stands 3 inside the left edge, the last 3 inside the right, and the
        // others at equal distances. Dividing by posts - 1 is what puts a post on each end, so
        // posts must be at least 2.
        const double x = bx0 + 3 + (bx1 - bx0 - 6) * k / (posts - 1);
        // Until the roof is on, the posts stick out 8 pixels above the wall line. In the finished
        // house they are cut lower, so that the thatch painted afterwards hides their tops.
        Stick(cr, x, frame == 3 ? by0 + h * 0.06 : by0 - 8, x, by1, 4, kBark);
    }
    if (frame == 2) {
        // Rafters up, no thatch yet.
        Stick(cr, bx0, by0, w / 2, h * 0.08, 3, kBark);
        Stick(cr, bx1, by0, w / 2, h * 0.08, 3, kBark);
        // The tie beam joins the midpoints of the two rafters, computed from the same end points,
        // so it touches both whatever the cell's size.
        Stick(cr, (bx0 + w / 2) / 2, (by0 + h * 0.08) / 2, (bx1 + w / 2) / 2, (by0 + h * 0.08) / 2,
              2, kBark);
    }
    if (frame == 3) {
        // The door where the building's door cell lies.
        RoundedRectPath(cr, w * 0.62, by1 - h * 0.28, w * 0.78, by1, 6);
        Fill(cr, Rgba(60, 40, 24));
        RoundedRectPath(cr, w * 0.25, by0 + h * 0.2, w * 0.4, by0 + h * 0.32, 2);
        Fill(cr, Rgba(60, 40, 24));
        // Thatch.
        cairo_move_to(cr, w * 0.02, by0 + h * 0.1);
        cairo_line_to(cr, w / 2, h * 0.03);
        cairo_line_to(cr, w * 0.98, by0 + h * 0.1);
        cairo_curve_to(cr, w * 0.7, by0 + h * 0.14, w * 0.3, by0 + h * 0.14, w * 0.02,
                       by0 + h * 0.1);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.03, 0, by0 + h * 0.12);
        AddStop(p, 0, Shade(roof, 1.2f));
        AddStop(p, 1, Shade(roof, 0.8f));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Stroke(cr, Outline(roof), 1.5);
        // Straw lines run from the ridge to the eaves. The sine lowers the middle ones by up to 3
        // pixels, to follow the sagging edge of the thatch.
        for (int k = 1; k < 12; ++k) {
            const double t = k / 12.0;
            Line(cr, w / 2, h * 0.05, w * (0.02 + 0.96 * t), by0 + h * 0.1 + std::sin(t * kPi) * 3,
                 0.8, WithAlpha(Shade(roof, 0.65f), 180));
        }
        // A sign over the finished walls names the house: a red cross, a heart, washing on a line
        // or coloured balls. The plain hut matches none of the tests and stays without one.
        if (id == eImage_HospitalStates) {
            Line(cr, w * 0.45, by0 + h * 0.26, w * 0.55, by0 + h * 0.26, 4, Rgba(200, 40, 40));
            Line(cr, w / 2, by0 + h * 0.21, w / 2, by0 + h * 0.31, 4, Rgba(200, 40, 40));
        } else if (id == eImage_LoveshackStates) {
            cairo_move_to(cr, w * 0.5, by0 + h * 0.33);
            cairo_curve_to(cr, w * 0.42, by0 + h * 0.26, w * 0.46, by0 + h * 0.2, w * 0.5,
                           by0 + h * 0.24);
            cairo_curve_to(cr, w * 0.54, by0 + h * 0.2, w * 0.58, by0 + h * 0.26, w * 0.5,
                           by0 + h * 0.33);
            Fill(cr, Rgba(230, 60, 90));
        } else if (id == eImage_ClothinghutStates) {
            Line(cr, w * 0.1, by0 + h * 0.18, w * 0.05, by1 - 4, 1, Rgba(90, 70, 50));
            RoundedRectPath(cr, w * 0.03, by0 + h * 0.3, w * 0.12, by0 + h * 0.5, 2);
            Shaded(cr, w * 0.07, by0 + h * 0.4, 8, Rgba(120, 170, 220), 0.8);
        } else if (id == eImage_NurseryhutStates) {
            for (int k = 0; k < 3; ++k)
                Ball(cr, w * (0.2 + k * 0.1), by1 - 4, 3, 3,
                     k == 1 ? Rgba(240, 200, 60) : Rgba(220, 90, 80), 0.6);
        }
    }
}

void PaintTreeCanvas(cairo_t* cr, int32_t stage) {
    // The tree is laid out in pixels around this point and doesn't scale with the canvas. The
    // canopy is centred on the same x with a half width of 400, so the canvas has to reach from
    // about 40 to 940 to hold it. stage goes from 0 to 5; health turns it into 0 to 1 and mixes
    // the colours.
    const double tx = 490, ty = 486; // the trunk's foot in the picture
    Rng rng(0x7EEE + static_cast<uint64_t>(stage));
    const float health = stage / 5.0f;
    const Rgba bark = Mix(Rgba(96, 88, 82), Rgba(110, 78, 48), health);
    // Roots and trunk.
    for (int k = 0; k < 6; ++k) {
        const double a = kPi * (0.05 + 0.9 * k / 5.0);
        cairo_move_to(cr, tx, ty - 30);
        cairo_curve_to(cr, tx + std::cos(a) * 40, ty - 10, tx + std::cos(a) * 70, ty + 5,
                       tx + std::cos(a) * 95, ty + 2 + std::sin(a) * 10);
        // The root is traced twice, first 13 wide in the outline colour and then 10 wide in bark,
        // which leaves an edge of 1.5. The trunk comes later and covers the place where the roots
        // meet.
        Stroke(cr, Outline(bark), 13);
        cairo_move_to(cr, tx, ty - 30);
        cairo_curve_to(cr, tx + std::cos(a) * 40, ty - 10, tx + std::cos(a) * 70, ty + 5,
                       tx + std::cos(a) * 95, ty + 2 + std::sin(a) * 10);
        Stroke(cr, bark, 10);
    }
    cairo_move_to(cr, tx - 44, ty);
    cairo_curve_to(cr, tx - 30, ty - 80, tx - 40, ty - 150, tx - 30, ty - 200);
    cairo_line_to(cr, tx + 30, ty - 200);
    cairo_curve_to(cr, tx + 40, ty - 150, tx + 30, ty - 80, tx + 44, ty);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(tx - 44, 0, tx + 44, 0);
    AddStop(p, 0, Shade(bark, 1.25f));
    AddStop(p, 0.6, bark);
    AddStop(p, 1, Shade(bark, 0.6f));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Stroke(cr, Outline(bark), 2);
    for (int k = 0; k < 7; ++k) {
        const double x = tx - 28 + k * 9;
        cairo_move_to(cr, x, ty - 8);
        cairo_curve_to(cr, x - 4, ty - 70, x + 4, ty - 130, x, ty - 190);
        Stroke(cr, WithAlpha(Shade(bark, 0.7f), 160), 1.5);
    }
    // Branches, each forking into twigs along its length.
    for (int k = 0; k < 7; ++k) {
        // Seven branches fan from lower left over the top to lower right. Angles between 1.1 pi
        // and 1.9 pi have a negative sine, which is upwards here. The first ends near (176, 243),
        // the middle one straight above the trunk at (490, 126).
        const double a = kPi * (1.1 + 0.8 * k / 6.0);
        const double x0 = tx, y0 = ty - 170, x1 = tx + std::cos(a) * 100, y1 = ty - 200;
        const double ex = tx + std::cos(a) * 330, ey = ty - 190 + std::sin(a) * 170;
        const double x2 = (tx + ex) / 2, y2 = ey + 40;
        const double width = 24 - k;
        // Outline first, bark on top. Both passes belong to one branch, so a later branch crosses
        // an earlier one with its edge visible.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x1, y1, x2, y2, ex, ey);
            Stroke(cr, pass ? bark : Outline(bark), pass ? width : width + 3);
        }
        // Evaluates the cubic curve that cairo has just drawn, with the same four points. This is
        // what lets twigs start on the branch; if the curve above changes, this formula has to
        // follow.
        auto at = [&](double t, double* px, double* py) {
            const double u = 1 - t;
            *px = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * ex;
            *py = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * ey;
        };
        for (const double t : {0.55, 0.8, 1.0}) {
            double px, py, qx, qy;
            at(t, &px, &py);
            // A second point slightly further back gives the branch's direction at t, and the
            // twigs leave it at 0.45 to 0.65 radians to either side. max keeps the parameter from
            // going below the start of the curve.
            at(std::max(0.0, t - 0.05), &qx, &qy);
            const double dir = std::atan2(py - qy, px - qx);
            for (int side = -1; side <= 1; side += 2) {
                const double b = dir + side * (0.45 + 0.1 * (k % 3));
                // Twigs near the trunk are longer: 78 plus up to 30 at t = 0.55, and 60 plus up to
                // 30 at the tip. Each twig takes a number from rng, as do the dry leaves or
                // blossoms further down, so another twig here would shift those too.
                const double len = 60 + 40 * (1.0 - t) + rng.Range(0, 30);
                Stick(cr, px, py, px + std::cos(b) * len, py + std::sin(b) * len,
                      std::max(3.0, width * 0.35), bark);
            }
        }
    }
    if (stage == 0) {
        // Bare and grey: a few dry leaves hang on.
        for (int k = 0; k < 30; ++k)
            Leaf(cr, tx + rng.Range(-330, 330), rng.Range(80, 300), 12, rng.Range(0, 6.2f), 4,
                 Rgba(150, 136, 96));
        return;
    }
    // Canopy: clusters of leaves, darker beneath, lit on top.
    // Sickly and thin at first, green only as the tree comes back.
    const Rgba leaves = Mix(Rgba(150, 136, 76), Rgba(50, 130, 48), std::pow(health, 1.6f));
    // From 40 clusters at stage 1 to 104 at stage 5. Their colour follows health to the power of
    // 1.6, which lags behind: stage 1 has a fifth of the health but just about 8 percent of the
    // green.
    const int clusters = 24 + stage * 16;
    for (int pass = 0; pass < 2; ++pass) {
        Rng crng(0x7EEF + static_cast<uint64_t>(stage));
        for (int k = 0; k < clusters; ++k) {
            // The clusters fill an oval of 400 by 190 around (490, 250), evenly because of the
            // square root. Their numbers are drawn before the height test below, so a cluster that
            // is skipped uses up five of them like the start of a cluster that is painted.
            const double a = crng.Range(0, 2 * static_cast<float>(kPi)), d = std::sqrt(crng.Unit());
            const double lx = tx + std::cos(a) * 400 * d, ly = 250 + std::sin(a) * 190 * d;
            const double rx = crng.Range(40, 70), ry = crng.Range(30, 50);
            const float tone = crng.Range(0.8f, 1.15f);
            if (ly > ty - 150) continue; // keep the trunk's foot and the meadow in sight
            if (pass == 0) {
                Disc(cr, lx + 6, ly + 10, rx, ry, WithAlpha(Shade(leaves, 0.55f), 230));
            } else {
                EllipsePath(cr, lx, ly, rx, ry);
                Shaded(cr, lx, ly, std::max(rx, ry), WithAlpha(Shade(leaves, tone), 240), 0);
                for (int q = 0; q < 4; ++q)
                    Leaf(cr, lx + crng.Range(-rx * 0.6f, rx * 0.6f),
                         ly + crng.Range(-ry * 0.6f, ry * 0.3f), 16, crng.Range(3.6f, 5.8f), 5,
                         Shade(leaves, tone * 1.2f), 0);
            }
        }
    }
    // Blossoms are kept for the last two stages, 40 at stage 4 and 80 at stage 5, and are painted
    // over the finished leaves.
    if (stage >= 4)
        for (int k = 0; k < (stage - 3) * 40; ++k)
            Flower(cr, tx + rng.Range(-380, 380), rng.Range(80, 320), 7, Rgba(250, 196, 220),
                   Rgba(250, 230, 120));
}

// A picture of the island painted on its own, w × h, for drawing into a larger one.
Canvas Sprite(int32_t id, int32_t frame, int32_t frames, int32_t w, int32_t h);

Canvas Icon(int32_t item, int32_t size) {
    Canvas c(size, size);
    PaintItemIcon(c, item);
    return c;
}

// Puzzle i's cover: a card with a little scene of what the puzzle asks for.
void PaintCover(Canvas& c, int32_t puzzle, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    // The card is composed on a canvas of its own and copied to its place at the end, so the
    // scenes can count from the card's corner. Frame and ground follow w and h, but the scenes use
    // pixels with their middle at x 60, which is centred on a card 120 wide.
    Canvas card(w, h);
    PaintCairo(card, [&](cairo_t* cr) {
        RoundedRectPath(cr, 2, 2, w - 2, h - 2, 8);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        AddStop(p, 0, Rgba(236, 222, 184));
        AddStop(p, 1, Rgba(206, 184, 136));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Stroke(cr, Rgba(120, 84, 48), 3);
        RoundedRectPath(cr, 7, 7, w - 7, h - 7, 5);
        Stroke(cr, Rgba(160, 120, 76, 160), 1);
        // Ground for the scene.
        EllipsePath(cr, w / 2.0, h * 0.76, w * 0.38, h * 0.12);
        Fill(cr, Rgba(120, 160, 80, 150));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // First of two layers. This switch paints plain shapes straight onto the card, the one
        // further down pastes pictures over them. Puzzles 2, 5, 9, 13, 14 and 15 use both, as with
        // the pot here and the fire there, and puzzle 1 needs this one alone.
        switch (puzzle) {
        case 1: // the stream running again
            cairo_move_to(cr, 14, 20);
            cairo_curve_to(cr, 60, 30, 30, 60, 106, 66);
            Stroke(cr, Rgba(70, 140, 200), 9);
            cairo_move_to(cr, 14, 20);
            cairo_curve_to(cr, 60, 30, 30, 60, 106, 66);
            Stroke(cr, Rgba(180, 220, 250), 2);
            for (int k = 0; k < 4; ++k)
                Stick(cr, 70 + k * 6, 22 + k * 3, 84 + k * 6, 28 + k * 2, 2.4, kBark);
            break;
        case 2: // water boiling in the pot
            Ball(cr, 60, 56, 22, 16, Rgba(70, 66, 64));
            Disc(cr, 60, 44, 18, 5, Rgba(90, 160, 210));
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, 50 + k * 10, 36);
                cairo_curve_to(cr, 44 + k * 10, 28, 56 + k * 10, 22, 50 + k * 10, 12);
                Stroke(cr, Rgba(255, 255, 255, 200), 2);
            }
            break;
        case 5: // a frog saved into its pond
            Disc(cr, 60, 64, 40, 12, Rgba(80, 150, 190));
            break;
        case 9: // the mossy rocks
            for (int k = 0; k < 3; ++k)
                Rock(cr, 34 + k * 26, 56 - (k == 1) * 6, 16, 13, Rgba(150, 146, 134));
            break;
        case 14: // the tree's corrupted hole
            Stick(cr, 60, 72, 60, 30, 28, kBark);
            Ball(cr, 60, 26, 34, 14, Rgba(110, 120, 70), 1);
            Disc(cr, 60, 52, 7, 10, Rgba(30, 24, 26));
            break;
        case 15: // the tree hung with leis
        case 13: // the tree honoured
            Stick(cr, 60, 72, 60, 30, 16, kBark);
            Ball(cr, 60, 30, 38, 20, Rgba(60, 140, 60), 1);
            break;
        default:
            break;
        }
    });
    // Places a picture by its centre. A 48 × 42 sprite put at (40, 46) has its corner at (16, 25).
    // The lambda holds the card by reference, so what it pastes is there for the veil that
    // follows.
    auto put = [&](const Canvas& s, double cx, double cy) {
        card.Draw(s, static_cast<int32_t>(cx - s.Width() / 2.0),
                  static_cast<int32_t>(cy - s.Height() / 2.0));
    };
    switch (puzzle) {
    case 0: // cutting tools
        put(Sprite(eImage_StalksGreen, 0, 1, 48, 42), 40, 46);
        put(Icon(eItemCuttingTool, 40), 80, 50);
        break;
    case 2:
        put(Sprite(eImage_Firestrip, 2, 8, 50, 50), 60, 58);
        break;
    case 3: // soap
        put(Sprite(eImage_Suds, 0, 1, 90, 45), 60, 44);
        put(Icon(eItemSoap, 40), 60, 56);
        break;
    case 4: // butterflies back over the stalks
        put(Sprite(eImage_StalksGreen, 0, 1, 56, 48), 60, 52);
        // Frames 1, 6 and 13 are chosen for variety. With four frames to a colour they are colour
        // 0 in pose 1, colour 1 in pose 2 and colour 3 in pose 1.
        put(Sprite(eImage_Butterflygreen, 1, 20, 28, 24), 34, 26);
        put(Sprite(eImage_Butterflygreen, 6, 20, 28, 24), 86, 22);
        put(Sprite(eImage_Butterflygreen, 13, 20, 28, 24), 64, 16);
        break;
    case 5:
        put(Sprite(eImage_Frogstrip1, 0, 13, 60, 48), 60, 50);
        break;
    case 6: // the fruit wells: hot rocks under banana leaves
        put(Sprite(eImage_HotRockBed, 0, 1, 90, 40), 60, 58);
        put(Sprite(eImage_BananaleafCover, 0, 1, 80, 36), 56, 40);
        break;
    case 7: // cloth
        put(Sprite(eImage_ClothPaste, 0, 1, 52, 30), 40, 58);
        put(Icon(eItemClothBolt, 46), 78, 44);
        break;
    case 8: // the nursery school
        put(Sprite(eImage_NurseryhutStates, 3, 6, 92, 52), 60, 44);
        break;
    case 9:
        put(Sprite(eImage_MossyDecalSmall, 0, 1, 50, 36), 50, 44);
        break;
    case 10: // the grand feast
        put(Sprite(eImage_MapFoodbin, 4, 5, 70, 50), 48, 50);
        put(Icon(eItemCookedFruit, 34), 90, 54);
        break;
    case 11: // fishing: the net mended, fish caught
        put(Sprite(eImage_UpperNetComplete, 0, 1, 60, 50), 44, 44);
        put(Icon(eItemFish, 40), 88, 58);
        break;
    case 12: // the sick branch cut and wrapped
        put(Sprite(eImage_TreeSickbranch, 0, 1, 70, 44), 50, 38);
        put(Sprite(eImage_BranchWrap, 0, 1, 40, 28), 80, 62);
        break;
    case 13:
        put(Icon(eItemFirstLeiFlower, 30), 36, 66);
        put(Icon(eItemFirstLeiFlower + 1, 30), 84, 66);
        break;
    case 14:
        put(Sprite(eImage_Blacktreesap, 0, 1, 30, 30), 84, 56);
        break;
    case 15:
        put(Sprite(eImage_LeiCenter, 0, 1, 72, 34), 60, 46);
        break;
    default:
        break;
    }
    // Not done yet: the card is shown a little faded.
    PaintCairo(card, [&](cairo_t* cr) {
        RoundedRectPath(cr, 7, 7, w - 7, h - 7, 5);
        Fill(cr, Rgba(230, 214, 176, 50));
    });
    c.Draw(card, x0, y0);
}

} // namespace

// The icon fills the whole canvas it is given, so the canvas's size decides the icon's. Icon
// relies on that for the square pictures on the puzzle cards.
void PaintItemIcon(Canvas& cell, int32_t item) {
    PaintCairo(cell, [&](cairo_t* cr) { Item(cr, cell.Width(), cell.Height(), item); });
}

// Expects a canvas of the tree's full size, as the painter ignores width and height. stage is
// passed on unchecked.
void PaintGreatTree(Canvas& c, int32_t stage) {
    PaintCairo(c, [&](cairo_t* cr) { PaintTreeCanvas(cr, stage); });
}

bool PaintWorldPicture(Canvas& c, int32_t id) {
    if (id == eImage_PuzzleCovers) {
        // The sixteen covers form a 4 × 4 grid read row by row: cover 6 goes to column 2 of row 1.
        // The division drops remainders, so a canvas whose sides aren't multiples of 4 keeps an
        // unpainted strip at the right or bottom.
        const int32_t w = c.Width() / 4, h = c.Height() / 4;
        for (int32_t k = 0; k < 16; ++k)
            PaintCover(c, k, (k % 4) * w, (k / 4) * h, w, h);
        return true;
    }
    // The test comes before any drawing, so for a foreign id the canvas is left as it was and the
    // caller can turn to another painter.
    if (id != eImage_Graves && id != eImage_Graves_Second && id != eImage_MausoleumTint)
        return false;
    PaintCairo(c, [&](cairo_t* cr) {
        if (id == eImage_MausoleumTint)
            Tint(cr);
        else
            Grave(cr, c.Width(), c.Height());
    });
    return true;
}

bool PaintWorldFrame(Canvas& cell, int32_t id, int32_t frame, int32_t frames) {
    const double w = cell.Width(), h = cell.Height();
    // Runs from 0 to 1 over the strip and drives the effects that have an end. Those that loop or
    // change by parity take frame itself.
    const double t = Phase(frame, frames);
    // Assumed true and cleared inside the drawing function in the two places that draw nothing.
    // The lambda captures it by reference, so the value is settled by the time it is returned.
    bool handled = true;
    PaintCairo(cell, [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        switch (id) {
        // Finds and carried things.
        case eImage_Carrying:
            Item(cr, w, h, frame);
            break;
        case eImage_CollectablesSmall:
            // The first 48 frames are the four collections of twelve: frame 29 is piece 5 of
            // collection 2. Later frames are ordinary items, and as 48 isn't subtracted, the item
            // numbers count on from the first piece in step with the frames.
            if (frame < 48)
                PaintPiece(cr, frame / 12, frame % 12, w, h);
            else
                Item(cr, w, h, eItemFirstPiece + frame);
            break;
        case eImage_CollectablesSmallDecal:
            PaintPiece(cr, frame / 12, frame % 12, w, h);
            break;
        case eImage_CollectingMausoleumIngame:
        case eImage_CollectingMausoleumCollectionscreen:
            PaintPiece(cr, 2, frame % 12, w, h);
            break;
        case eImage_CollectingFlutetopsIngame:
        case eImage_CollectingFlutetopsCollectionscreen:
            PaintPiece(cr, 3, frame % 12, w, h);
            break;
        case eImage_CollectingFishscalesCollectionscreen:
            PaintPiece(cr, 0, frame % 12, w, h);
            break;
        case eImage_CollectingLabCollectionscreen:
            PaintPiece(cr, 1, frame % 12, w, h);
            break;
        case eImage_Blackberry:
            Item(cr, w, h, eItemBlackberries);
            break;
        case eImage_Soap:
            Item(cr, w, h, eItemSoap);
            break;
        case eImage_ClothBolt:
            Item(cr, w, h, eItemClothBolt);
            break;
        case eImage_CuttingTool:
            Item(cr, w, h, eItemCuttingTool);
            break;
        case eImage_Fishpile1:
        case eImage_GoldFishPile: {
            const Rgba c = id == eImage_GoldFishPile ? Rgba(240, 190, 50) : Rgba(120, 160, 200);
            Rng rng(static_cast<uint64_t>(id));
            Disc(cr, w / 2, h * 0.8, w * 0.45, h * 0.14, Rgba(0, 0, 0, 60));
            // Seven fish are stacked upwards by 0.07 h each, the later ones in front. Every second
            // one is turned by pi, so heads and tails alternate. The seed is the image id, which
            // gives the two piles different tilts.
            for (int k = 0; k < 7; ++k)
                Fish(cr, w * rng.Range(0.3f, 0.7f), h * (0.75 - 0.07 * k), w * 0.42,
                     rng.Range(-0.5f, 0.5f) + (k % 2) * kPi, Shade(c, rng.Range(0.85f, 1.1f)), 0);
            break;
        }
        case eImage_BananaleafCover:
            for (int k = 0; k < 4; ++k)
                Leaf(cr, w * (0.05 + 0.15 * k), h * (0.8 - 0.1 * (k % 2)), w * 0.55,
                     -0.25 + 0.12 * k, h * 0.28, Shade(kLeaf, 0.9f + 0.08f * k), 1.2);
            break;
        case eImage_HotRockBed: {
            Rng rng(5);
            Glow(cr, w / 2, h / 2, w * 0.5, Rgba(255, 120, 30, 120));
            for (int k = 0; k < 14; ++k)
                Rock(cr, w * rng.Range(0.12f, 0.88f), h * rng.Range(0.3f, 0.8f), w * 0.07, h * 0.13,
                     Mix(Rgba(200, 80, 40), Rgba(120, 100, 90), rng.Unit()));
            break;
        }
        case eImage_SpecialCorkRock:
            Rock(cr, w / 2, h * 0.55, w * 0.42, h * 0.38, Rgba(130, 126, 140));
            StarPath(cr, w / 2, h * 0.5, w * 0.14, w * 0.06, 4, 0);
            Fill(cr, Rgba(70, 60, 80));
            break;
        case eImage_SpecialCorkRockInGround:
            Disc(cr, w / 2, h * 0.65, w * 0.46, h * 0.26, Rgba(60, 44, 30));
            Rock(cr, w / 2, h * 0.55, w * 0.36, h * 0.3, Rgba(130, 126, 140));
            break;
        case eImage_HoleClosed:
            Disc(cr, w / 2, h * 0.6, w * 0.45, h * 0.3, Rgba(110, 84, 56));
            Ball(cr, w / 2, h * 0.5, w * 0.38, h * 0.26, Rgba(140, 108, 70));
            Leaf(cr, w * 0.2, h * 0.5, w * 0.5, -0.3, h * 0.12, Shade(kLeaf, 0.8f), 0.6);
            break;
        case eImage_BoardTopPerspective:
        case eImage_BoardBottomPerspective: {
            // Both boards are the same slanted shape, one leaning right at the top and the other
            // at the bottom. Choosing each corner by top mirrors them without a transform.
            const bool top = id == eImage_BoardTopPerspective;
            cairo_move_to(cr, top ? w * 0.1 : 2, 4);
            cairo_line_to(cr, top ? w - 2 : w * 0.9, 4);
            cairo_line_to(cr, top ? w * 0.9 : w - 2, h - 4);
            cairo_line_to(cr, top ? 2 : w * 0.1, h - 4);
            cairo_close_path(cr);
            Shaded(cr, w / 2, h / 2, w / 2, Rgba(150, 110, 66));
            for (int k = 1; k < 3; ++k)
                Line(cr, w * 0.08, h * k / 3.0, w * 0.92, h * k / 3.0, 0.8, Rgba(100, 70, 40));
            break;
        }
        case eImage_BranchWrap:
            Stick(cr, 0, h * 0.5, w, h * 0.5, h * 0.45, kBark);
            for (int k = 0; k < 4; ++k)
                Line(cr, w * (0.3 + k * 0.12), h * 0.22, w * (0.36 + k * 0.12), h * 0.78, 3,
                     Rgba(230, 218, 186));
            break;
        case eImage_StalksGreen:
            for (int k = 0; k < 12; ++k) {
                // Twelve stalks at even distances. The remainder by 3 bends them left, not at all
                // or right, and the remainder by 4 varies height and green, so the pattern repeats
                // after twelve stalks, which is all there are.
                const double x = w * (0.15 + 0.06 * k);
                cairo_move_to(cr, x, h - 2);
                cairo_curve_to(cr, x, h * 0.6, x + (k % 3 - 1) * 6, h * 0.3, x + (k % 3 - 1) * 8,
                               h * 0.06 + (k % 4) * 3);
                Stroke(cr, Mix(Rgba(60, 140, 50), Rgba(110, 180, 70), (k % 4) / 3.0f), 2.2);
                Leaf(cr, x, h * (0.5 + (k % 3) * 0.1), h * 0.22, -kPi / 2 + (k % 2 ? 0.6 : -0.6),
                     2.4, kLeaf, 0.4);
            }
            break;
        case eImage_AlchemyPotWater:
            EllipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.4);
            Shaded(cr, w / 2, h / 2, w / 2, Rgba(70, 140, 200, 230), 0);
            Line(cr, w * 0.3, h * 0.4, w * 0.5, h * 0.4, 1.2, Rgba(220, 240, 255, 200));
            break;
        case eImage_Suds:
            for (int k = 0; k < 26; ++k) {
                // Each bubble has a generator of its own, seeded with its number, so changing how
                // one is drawn doesn't move the others. The radius is drawn first because the
                // range for the centre depends on it: bubbles stay a radius away from the sides
                // and the bottom.
                Rng rng(static_cast<uint64_t>(k) + 9);
                const double r = rng.Range(5, 14);
                const double x = rng.Range(r, w - r), y = rng.Range(h * 0.3f, h - r);
                EllipsePath(cr, x, y, r, r);
                Shaded(cr, x, y, r, Rgba(236, 246, 255, 170), 0.8);
                Disc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18, Rgba(255, 255, 255, 220));
            }
            break;
        case eImage_ClothPaste:
            cairo_move_to(cr, 2, h - 4);
            cairo_curve_to(cr, 2, h * 0.3, w * 0.3, 2, w * 0.5, h * 0.3);
            cairo_curve_to(cr, w * 0.7, 2, w - 2, h * 0.3, w - 2, h - 4);
            cairo_close_path(cr);
            Shaded(cr, w / 2, h / 2, w / 2, Rgba(200, 196, 150));
            break;
        case eImage_RuinsRubble: {
            Rng rng(static_cast<uint64_t>(frame) + 31);
            // The heap shrinks as it is cleared: 9 stones on frame 0, then 6, then 3. From frame 3
            // on the limit is zero or less and the loop draws nothing.
            for (int k = 0; k < 9 - frame * 3; ++k)
                Rock(cr, w * rng.Range(0.2f, 0.8f), h * rng.Range(0.4f, 0.8f), w * 0.14, h * 0.16,
                     Shade(kStone, rng.Range(0.75f, 1.05f)));
            break;
        }
        case eImage_Moss1:
            MossPatch(cr, w, h, 1);
            break;
        case eImage_MossyDecalSmall:
            MossPatch(cr, w, h, 2);
            break;
        case eImage_MossyDecalLarge:
            MossPatch(cr, w, h, 3);
            break;
        case eImage_Woodpile:
            WoodPile(cr, w, h);
            break;
        case eImage_Scaffolding:
            Scaffold(cr, w, h);
            break;
        case eImage_Amppuddle:
            EllipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.38);
            Shaded(cr, w / 2, h / 2, w / 2, Rgba(110, 140, 170, 200), 0);
            Line(cr, w * 0.3, h * 0.4, w * 0.55, h * 0.36, 1.5, Rgba(230, 240, 255, 170));
            break;
        case eImage_MapFoodbin:
            FoodBin(cr, w, h, frame);
            break;
        case eImage_Sciencelab:
            // Reuses the two best equipped stages of the research table, 3 for the first frame and
            // 4 for the others.
            LabTable(cr, w, h, frame == 0 ? 3 : 4);
            break;
        case eImage_AlchemyLab0:
        case eImage_AlchemyLab1:
        case eImage_AlchemyLab1_Second:
        case eImage_AlchemyLab2:
        case eImage_AlchemyLab3:
        case eImage_AlchemyLab4:
            // The stage is read off the id. Both pictures of lab 1 take the last branch and
            // therefore look alike.
            LabTable(cr, w, h,
                     id == eImage_AlchemyLab0   ? 0
                     : id == eImage_AlchemyLab2 ? 2
                     : id == eImage_AlchemyLab3 ? 3
                     : id == eImage_AlchemyLab4 ? 4
                                                : 1);
            break;
        case eImage_UpperNetInProgress:
        case eImage_LowerNetInProgress:
            Net(cr, w, h, false);
            break;
        case eImage_UpperNetComplete:
        case eImage_LowerNetComplete:
            Net(cr, w, h, true);
            break;
        case eImage_LeiLeft:
        case eImage_LeiCenter:
        case eImage_LeiRight:
            // The difference gives 0, 1 or 2 for left, centre and right, which holds as long as
            // the three ids follow each other in that order.
            Lei(cr, w, h, id - eImage_LeiLeft);
            break;
        case eImage_LeiRopeRepaired:
        case eImage_LeiRopeMotheaten:
            Rope(cr, w, h, id == eImage_LeiRopeMotheaten);
            break;
        case eImage_Rosterbush:
            Bush(cr, w, h, frame);
            break;
        case eImage_TreeSickbranch:
            Stick(cr, 2, h * 0.3, w - 4, h * 0.75, 5, Rgba(110, 100, 90));
            for (int k = 0; k < 4; ++k)
                Leaf(cr, w * (0.25 + 0.18 * k), h * (0.4 + 0.1 * k), 10, 1.8, 3.5,
                     Rgba(150, 130, 80));
            for (int k = 0; k < 3; ++k)
                Disc(cr, w * (0.3 + 0.2 * k), h * (0.38 + 0.12 * k), 2.5, 2, Rgba(30, 24, 20));
            break;
        case eImage_TreeNewbranch:
            Stick(cr, 2, h * 0.6, w - 6, h * 0.3, 4, kBark);
            for (int k = 0; k < 5; ++k)
                Leaf(cr, w * (0.2 + 0.15 * k), h * (0.55 - 0.06 * k), 11, k % 2 ? -1.2 : 0.6, 4,
                     Rgba(80, 170, 60));
            Flower(cr, w - 8, h * 0.28, 5, Rgba(250, 196, 220), Rgba(250, 230, 120));
            break;
        case eImage_Blacktreesap:
            cairo_move_to(cr, w * 0.3, 2);
            cairo_line_to(cr, w * 0.7, 2);
            cairo_curve_to(cr, w * 0.7, h * 0.4, w * 0.8, h * 0.6, w * 0.62, h * 0.85);
            cairo_curve_to(cr, w * 0.5, h, w * 0.4, h * 0.9, w * 0.42, h * 0.7);
            cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.3, h * 0.3, w * 0.3, 2);
            cairo_close_path(cr);
            Shaded(cr, w / 2, h / 2, w / 2, Rgba(34, 28, 30));
            break;
        case eImage_Skelly:
            Skeleton(cr, w, h, frame);
            break;
        // Creatures.
        case eImage_Butterflygreen:
            // Four frames to a colour: frame 6 is colour 1 in pose 2. The dragonflies below are
            // split in the same way, with six frames to a row.
            Butterfly(cr, w, h, frame % 4, frame / 4);
            break;
        case eImage_Bird:
            Bird(cr, w, h, frame, Rgba(150, 112, 80));
            break;
        case eImage_BirdShadow:
            Disc(cr, w / 2, h / 2, w * 0.45, h * 0.4, Rgba(0, 0, 0, 70));
            break;
        case eImage_Dragonflies:
            Dragonfly(cr, w, h, frame % 6, frame / 6);
            break;
        case eImage_Hummingbirdstrip:
            Hummingbird(cr, w, h, frame);
            break;
        case eImage_Frogstrip1:
        case eImage_Frogstrip2:
            Frog(cr, w, h, frame, id == eImage_Frogstrip1 ? Rgba(90, 170, 60) : Rgba(200, 170, 50));
            break;
        case eImage_ReefFish1:
        case eImage_ReefFish2:
        case eImage_ReefFish3: {
            static const Rgba kReef[3] = {{250, 150, 40}, {80, 190, 240}, {240, 220, 60}};
            // Frames are taken by fives, so a sheet of several rows repeats the same swim. The
            // colour's index is the distance from the first reef fish's id, so the three ids must
            // be consecutive.
            ReefFish(cr, w, h, frame % 5, 5, kReef[id - eImage_ReefFish1]);
            break;
        }
        case eImage_BeestriplargeFinal2:
            Bees(cr, w, h, frame, frames);
            break;
        case eImage_Fishstrip1:
        case eImage_Fishstrip2: {
            // A fish leaps out of the water and falls back.
            const Rgba c = id == eImage_Fishstrip1 ? Rgba(130, 170, 210) : Rgba(220, 160, 80);
            // Between the rings on the first and last frames the fish follows half a sine: at t =
            // 0.5 it is highest, at 0.25 h. Its angle goes from about -1.1 to 1.1 radians, so it
            // rises nose up, is level at the top and dives back in.
            const double lift = std::sin(t * kPi);
            if (frame == 0 || frame == frames - 1) {
                Ring(cr, w, h, 0.3, WithAlpha(kFoam, 220));
            } else {
                Fish(cr, w * (0.2 + 0.6 * t), h * (0.85 - 0.6 * lift), w * 0.5, (t - 0.5) * 2.2, c,
                     0);
                for (int k = 0; k < 3; ++k)
                    Disc(cr, w * (0.15 + 0.1 * k), h * (0.9 - 0.15 * k * (1 - t)), 1.2, 1.2,
                         WithAlpha(kFoam, 200));
            }
            break;
        }
        case eImage_Crabstrip1:
        case eImage_Crabstrip2:
            // The parity of the frame moves the legs, and a sine that doesn't fall in step with it
            // shifts the whole crab by up to 2 pixels.
            Crab(cr, w / 2 + std::sin(frame * 1.7) * 2, h * 0.6, std::min(w, h) * 0.24,
                 id == eImage_Crabstrip1 ? Rgba(220, 80, 50) : Rgba(200, 120, 60), frame % 2);
            break;
        case eImage_Fishflop:
            Disc(cr, w / 2, h * 0.85, w * 0.35, h * 0.08, Rgba(0, 0, 0, 60));
            // Height, tilt and tail run on sines of different speed, so the flopping doesn't look
            // regular. The absolute value makes the fish bounce off the ground, while its shadow
            // stays where it is.
            Fish(cr, w / 2, h * (0.7 - 0.25 * std::fabs(std::sin(frame * 0.9))), w * 0.65,
                 std::sin(frame * 1.4) * 0.6, Rgba(120, 160, 200), std::sin(frame * 2.0) * 3);
            break;
        // Effects that grow and fade.
        case eImage_WavesProto:
            Ring(cr, w, h, t, WithAlpha(kFoam, 230));
            break;
        case eImage_Ripple:
            // Starts at 0.4 and widens by 0.15 a frame, so the ripple is already open when it
            // appears; frame 2 is at 0.7.
            Ring(cr, w, h, 0.4 + 0.15 * frame, WithAlpha(kFoam, 220));
            break;
        case eImage_YellowSparkle:
            Sparkle(cr, w, h, frame, frames, Rgba(255, 220, 80), false);
            break;
        case eImage_Sparklestrip2:
            Sparkle(cr, w, h, frame, frames, Rgba(255, 250, 210), false);
            break;
        case eImage_Sparklestrip:
            Sparkle(cr, w, h, frame, frames, Rgba(170, 220, 255), false);
            break;
        case eImage_SharpSparkle:
            Sparkle(cr, w, h, frame, frames, Rgba(255, 255, 255), false);
            break;
        case eImage_BlurrySparkle:
            Sparkle(cr, w, h, frame, frames, Rgba(255, 240, 190), true);
            break;
        case eImage_Dust2:
            Puff(cr, w, h, t, Rgba(196, 170, 126, 200), 0.3);
            break;
        case eImage_Smokestriplight:
            Puff(cr, w, h, t, Rgba(210, 210, 214, 190), 0.5);
            break;
        case eImage_Smokestripdark:
            Puff(cr, w, h, t, Rgba(80, 76, 74, 210), 0.5);
            break;
        case eImage_Algae:
            Faded(cr, 1.0 - t * 0.8, [&] {
                // Created anew with the same seed on each frame, so the seven scraps keep their
                // directions and colours while their distance grows from 0.1 w to 0.4 w.
                Rng rng(41);
                for (int k = 0; k < 7; ++k) {
                    const double a = rng.Range(0, 6.28f), d = (0.1 + 0.3 * t) * w;
                    Ball(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, w * 0.1, h * 0.08,
                         Mix(Rgba(90, 150, 60), Rgba(140, 180, 70), rng.Unit()), 0.6);
                }
            });
            break;
        case eImage_Rainbow:
            // The bow fades in and out again with a peak opacity of 0.8 in the middle. On the
            // first and last frames it is practically invisible, and so it would be in a strip of
            // a single frame.
            Faded(cr, std::sin(t * kPi) * 0.8, [&] {
                static const Rgba kBands[6] = {{230, 60, 60}, {240, 150, 50}, {240, 220, 70},
                                               {90, 190, 80}, {70, 130, 220}, {140, 80, 200}};
                for (int k = 0; k < 6; ++k) {
                    // Six half circles around a point just below the cell. Each radius is 3
                    // smaller than the last and the stroke is 3 wide, so the bands touch without
                    // gaps.
                    cairo_arc(cr, w / 2, h * 1.05, w * 0.46 - k * 3, kPi, 2 * kPi);
                    Stroke(cr, kBands[k], 3);
                }
            });
            break;
        case eImage_Bubble:
            // The last frame is kept for the burst, six short rays around the height of 0.3 h.
            // That is where the rising bubble would be at t = 1, so the burst happens on its path.
            if (frame < frames - 1) {
                const double y = h * (0.8 - 0.5 * t), r = w * (0.2 + 0.15 * t);
                EllipsePath(cr, w / 2 + std::sin(t * 6) * 2, y, r, r);
                Shaded(cr, w / 2, y, r, Rgba(210, 236, 255, 150), 0.8);
                Disc(cr, w / 2 - r * 0.3, y - r * 0.35, r * 0.25, r * 0.18,
                     Rgba(255, 255, 255, 230));
            } else {
                for (int k = 0; k < 6; ++k)
                    Line(cr, w / 2 + std::cos(k) * 3, h * 0.3 + std::sin(k) * 3,
                         w / 2 + std::cos(k) * 6, h * 0.3 + std::sin(k) * 6, 1,
                         Rgba(230, 246, 255, 200));
            }
            break;
        case eImage_Bubblestrip:
            for (int k = 0; k < 3; ++k) {
                // Three bubbles 0.3 h apart rise by 0.7 h in all. fmod wraps those that would be
                // below 0.9 h back to the top, and the sum stays positive, so the remainder does
                // too.
                const double y = std::fmod(h * (0.9 - t * 0.7) + k * h * 0.3, h * 0.9) + 2;
                const double r = 1.5 + k;
                EllipsePath(cr, w * (0.35 + 0.15 * k), y, r, r);
                Stroke(cr, Rgba(230, 246, 255, 220), 0.9);
            }
            break;
        case eImage_Candlestrip:
            RoundedRectPath(cr, w * 0.3, h * 0.45, w * 0.7, h - 1, 1);
            Shaded(cr, w / 2, h * 0.7, w / 2, Rgba(240, 230, 200), 0.8);
            Glow(cr, w / 2, h * 0.3, w * 0.5, Rgba(255, 220, 120, 150));
            // The flame's foot is fixed on top of the candle; its length varies by 0.05 h and its
            // lean by 0.15 radians around upright, at two speeds that don't coincide.
            LeafPath(cr, w / 2, h * 0.45, h * (0.28 + 0.05 * std::sin(frame * 1.7)),
                     -kPi / 2 + std::sin(frame * 1.1) * 0.15, w * 0.16);
            Fill(cr, Rgba(255, 190, 60));
            break;
        case eImage_Firestrip:
        case eImage_Firestrip_Second:
            Flames(cr, w, h, frame);
            break;
        case eImage_Petalstrip:
            Spinner(cr, w, h, frame, frames, true);
            break;
        case eImage_Leafstrip:
            Spinner(cr, w, h, frame, frames, false);
            break;
        case eImage_WaterfallanimA:
            FallingWater(cr, w, h, frame, frames, false);
            break;
        case eImage_Waterfallanimb:
        case eImage_Foam:
        case eImage_Spray: {
            // White water: foam that churns, or a burst of spray.
            Rng rng(static_cast<uint64_t>(id));
            // Spray flies apart once and fades, while foam and the second fall churn in place.
            // Both read the same fourteen drops, as the seed is the id and not the frame.
            const bool burst = id == eImage_Spray;
            Faded(cr, burst ? 1.0 - t * 0.85 : 0.9, [&] {
                for (int k = 0; k < 14; ++k) {
                    const double a = rng.Range(0, 6.28f), d = rng.Unit();
                    // The burst's radius grows from 0.1 to 0.45 and it drifts upwards by 0.1 h.
                    // For churning water the radius stays at 0.35 and instead the angle advances
                    // by 0.4 a frame, in x alone, so the drops slide to and fro and don't circle.
                    const double spread = burst ? 0.1 + 0.35 * t : 0.35;
                    const double x =
                        w / 2 + std::cos(a + (burst ? 0 : frame * 0.4)) * d * w * spread;
                    const double y =
                        h / 2 + std::sin(a) * d * h * spread - (burst ? t * h * 0.1 : 0);
                    const double r = std::min(w, h) * (burst ? 0.05 : 0.12) * rng.Range(0.6f, 1.2f);
                    Ball(cr, x, y, r, r, WithAlpha(kFoam, 230), 0);
                }
            });
            break;
        }
        case eImage_Footprints:
            Faded(cr, 1.0 - t * 0.9, [&] {
                for (int side = 0; side < 2; ++side) {
                    // The second foot is 0.4 w to the right and 0.2 h lower than the first, which
                    // makes it a stride. Heel and toes are two overlapping ovals, and the group
                    // keeps the overlap from turning darker.
                    const double x = w * (0.3 + 0.4 * side), y = h * (0.4 + 0.2 * side);
                    Disc(cr, x, y, w * 0.12, h * 0.24, Rgba(90, 70, 46, 170));
                    Disc(cr, x, y - h * 0.3, w * 0.08, h * 0.1, Rgba(90, 70, 46, 170));
                }
            });
            break;
        case eImage_Raindrops:
            // A falling streak, its splash, the ring it leaves.
            if (frame == 0) {
                Line(cr, w * 0.7, 1, w * 0.35, h - 2, 2.2, Rgba(120, 150, 200, 200));
                Line(cr, w * 0.7, 1, w * 0.35, h - 2, 1.1, Rgba(236, 244, 255, 240));
            } else if (frame == 1) {
                // Five drops fly up from one point; the absolute value of k ends the outer ones
                // lower, which rounds the crown of the splash.
                for (int k = -2; k <= 2; ++k)
                    Line(cr, w / 2, h * 0.8, w / 2 + k * 2.6, h * 0.8 - 5 + std::abs(k), 1.2,
                         Rgba(230, 240, 255, 230));
                Disc(cr, w / 2, h * 0.82, w * 0.25, h * 0.08, Rgba(210, 230, 250, 170));
            } else {
                EllipsePath(cr, w / 2, h * 0.75, w * 0.42, h * 0.18);
                Stroke(cr, Rgba(220, 236, 255, 200), 1.2);
            }
            break;
        case eImage_Undertoe:
            // The sea runs back from the beach, leaving a line of foam that thins out.
            Faded(cr, 1.0 - t * 0.8, [&] {
                cairo_move_to(cr, 2, h * 0.5);
                for (int k = 0; k <= 8; ++k)
                    cairo_line_to(cr, 2 + (w - 4) * k / 8.0,
                                  h * (0.35 + 0.25 * t) + std::sin(k * 1.7 + t * 4) * 2);
                // The line thins from 3.5 to 1.5 while it slides down by a quarter of the height.
                // The specks below it are seeded with the frame and so change on each one, unlike
                // the line, which moves steadily.
                Stroke(cr, WithAlpha(kFoam, 230), 3.5 - 2 * t);
                Rng rng(frame + 1);
                for (int k = 0; k < 10; ++k)
                    Disc(cr, rng.Range(4, static_cast<float>(w) - 4), h * rng.Range(0.55f, 0.9f),
                         1.4, 1, WithAlpha(kFoam, 200));
            });
            break;
        case eImage_Break:
            // A wave curling over and breaking.
            cairo_move_to(cr, 2, h - 4);
            cairo_curve_to(cr, w * 0.2, h * 0.3, w * 0.6, h * (0.1 + 0.1 * frame), w * 0.8,
                           h * (0.35 + 0.1 * frame));
            cairo_curve_to(cr, w * 0.7, h * 0.5, w * 0.65, h * 0.7, w - 2, h - 4);
            cairo_close_path(cr);
            Shaded(cr, w / 2, h / 2, w / 2, Rgba(110, 180, 210, 220), 0);
            // The foam follows the wave's back and ends in the same crest point as the body above.
            // Both sink by 0.1 h a frame; if one formula changes, the other has to, or the foam
            // comes off the wave.
            cairo_move_to(cr, w * 0.1, h * 0.7);
            cairo_curve_to(cr, w * 0.3, h * 0.25, w * 0.6, h * (0.1 + 0.1 * frame), w * 0.8,
                           h * (0.35 + 0.1 * frame));
            Stroke(cr, WithAlpha(kFoam, 240), 5);
            break;
        case eImage_Waterfall1Strip:
        case eImage_Waterfall2Strip:
        case eImage_Waterfall3Strip:
        case eImage_Waterfall4Strip:
        case eImage_Waterfalls567Strip:
        case eImage_Waterfall9Strip:
            FallingWater(cr, w, h, frame, frames, false);
            break;
        case eImage_Waterfall8Strip:
            FallingWater(cr, w, h, frame, frames, true);
            break;
        // Shadows, rings and the weather.
        case eImage_PeepShadow1: {
            cairo_pattern_t* p =
                cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.45);
            // The stops darken the middle and run out to nothing at 0.45 w, the ellipse's half
            // width, so the shadow has no edge at the sides.
            AddStop(p, 0, Rgba(0, 0, 0, 110));
            AddStop(p, 0.7, Rgba(0, 0, 0, 70));
            AddStop(p, 1, Rgba(0, 0, 0, 0));
            cairo_set_source(cr, p);
            EllipsePath(cr, w / 2, h / 2, w * 0.45, h * 0.4);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            break;
        }
        case eImage_FocusCircle:
            EllipsePath(cr, w / 2, h / 2, w * 0.44, h * 0.4);
            // A wide, faint stroke lies under a narrow bright one on the same ellipse, which gives
            // the ring a soft halo. The ellipse is built anew for the second stroke.
            Stroke(cr, Rgba(255, 230, 90, 120), 5);
            EllipsePath(cr, w / 2, h / 2, w * 0.44, h * 0.4);
            Stroke(cr, Rgba(255, 244, 160, 240), 2);
            break;
        case eImage_MapCloud01:
        case eImage_CloudVariations1:
        case eImage_CloudVariations2:
        case eImage_CloudVariations3:
            // The factor spreads neighbouring ids to seeds far apart, so the four clouds come out
            // with different shapes.
            Cloud(cr, w, h, static_cast<uint64_t>(id) * 977, 0.85);
            break;
        case eImage_CloudPuff:
            Cloud(cr, w, h, 5, 0.7);
            break;
        case eImage_HutStates:
        case eImage_ClothinghutStates:
        case eImage_LoveshackStates:
        case eImage_NurseryhutStates:
        case eImage_HospitalStates:
            // Building has drawings for frames 0 to 3 alone. For the outlines the function reports
            // false and leaves the cell as it was, so the caller can supply them.
            if (frame >= 4) {
                handled = false; // the map's outlines
            } else {
                Building(cr, id, frame, w, h);
            }
            break;
        default:
            // The holes in the pier are matched as a range and not one by one. An id added between
            // these two would be drawn as a hole as well, and the range's ends must keep their
            // order.
            if (id >= eImage_NorthPierHoleEast && id <= eImage_SouthPierHoleNorthEast) {
                // A gap in the deck: the water below between splintered plank ends.
                RoundedRectPath(cr, 3, 3, w - 3, h - 3, 2);
                Fill(cr, Rgba(30, 70, 110, 235));
                for (int k = 0; k < 2; ++k)
                    Line(cr, 7 + k * 6, h * (0.4 + 0.25 * k), 14 + k * 6, h * (0.4 + 0.25 * k), 1,
                         Rgba(150, 200, 230, 200));
                // A jagged edge on either side: five points down the height, alternately 0 and 3
                // pixels to the right. Starting at 3 and w - 6 puts both zigzags within the dark
                // opening, whose sides are at 3 and w - 3.
                for (const double x : {3.0, w - 6.0}) {
                    cairo_move_to(cr, x, 3);
                    for (int k = 0; k <= 4; ++k)
                        cairo_line_to(cr, x + (k % 2 ? 3 : 0), 3 + k * (h - 6) / 4.0);
                    Stroke(cr, Rgba(120, 86, 50), 3);
                }
            } else {
                handled = false;
            }
            break;
        }
    });
    return handled;
}

namespace {

// Declared further up because PaintCover needs it, and defined here because it needs
// PaintWorldFrame. The result of that call isn't looked at, so an id or frame that PaintWorldFrame
// refuses gives an unpainted canvas and no error. There is no endless loop, as PaintWorldFrame
// doesn't paint covers.
Canvas Sprite(int32_t id, int32_t frame, int32_t frames, int32_t w, int32_t h) {
    Canvas c(w, h);
    PaintWorldFrame(c, id, frame, frames);
    return c;
}

} // namespace

} // namespace datagen
