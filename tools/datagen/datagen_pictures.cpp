// Every picture of the image bank in a size the code can use, an exact multiple of its frame
// grid: the island's pictures, the interface's, the villagers and the water, each from its own
// painter; ids and frame numbers only with --labels.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "tools/datagen/datagen_island.h"
#include "tools/datagen/datagen_output.h"
#include "tools/datagen/datagen_picture_common.h"
#include "tools/datagen/datagen_preview.h"
#include "tools/datagen/datagen_story_pictures.h"
#include "tools/datagen/datagen_text.h"
#include "tools/datagen/datagen_ui_pictures.h"
#include "tools/datagen/datagen_villager_sheets.h"
#include "tools/datagen/datagen_villagers.h"
#include "tools/datagen/datagen_world_pictures.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

struct Size {
    int32_t w, h; // of one frame (the whole picture for a plain record)
};

// How a record is drawn.
enum class Motif {
    Sprite, // its own painter's picture, else a flat tinted shape
    Effect, // the same over several frames, growing and fading
    // The rim round the lens, drawn as two rings.
    Ring,
    Villager, // 277-284
    Building, // 296-300
    Tree,     // 82-87
    Stream,   // 50-61
    Lake,     // 239, 104
    Mask,     // the lens's mask
    // Painted over the whole canvas in one go, from the island's terrain, instead of frame by
    // frame.
    LowTide,
    Haze, // the weather's fog puff and sunbeam: soft light with no outline
    // The main menu's leaves
    Leaf, // leaf_grid.png: the leaf's underside, then its top side
};

// Sorts a record by its id first and by its frame count last. The range tests rely on the ids of
// each group being consecutive, so an id added inside a range takes that group's painter.
Motif MotifOf(const ImageRecord& r) {
    const int32_t id = r.id;
    if (id >= eImage_FemaleHeads && id <= eImage_Bigbodies) return Motif::Villager;
    if (id >= eImage_HutStates && id <= eImage_HospitalStates) return Motif::Building;
    if (id >= eImage_TreeState00 && id <= eImage_TreeState05) return Motif::Tree;
    if (id >= eImage_StreamSection2Reduced && id <= eImage_StreamSection1) return Motif::Stream;
    if (id == eImage_LakeStrip || id == eImage_LakeReducedStrip) return Motif::Lake;
    if (id == eImage_FocusWindowMask) return Motif::Mask;
    if (id == eImage_Lowtide) return Motif::LowTide;
    if (id == eImage_LeafGrid) return Motif::Leaf;
    if (id == eImage_MapFog || id == eImage_Sunbeam) return Motif::Haze;
    if (id == eImage_FocusWindowLens) return Motif::Ring;
    // This has to follow the id tests, or a listed strip with more than two frames would be taken
    // for a plain effect. A record with exactly two frames stays a Sprite, since two frames are
    // too few to show growing and fading.
    if (Columns(r) * Rows(r) > 2) return Motif::Effect;
    return Motif::Sprite;
}

// Frame sizes. Full-screen pictures are 800 × 600; the rest are sized for where the code
// draws them.
Size SizeOf(const ImageRecord& r) {
    // The interface's own sizes are asked for first, so an entry in the switch counts just for
    // records that FindUiPicture does not know. Sizes are for one frame: Render multiplies them by
    // the record's columns and rows, which makes the sheet an exact multiple of its grid.
    if (Size ui; FindUiPicture(r, &ui.w, &ui.h)) return ui;
    switch (r.id) {
    case eImage_NoGraphic:
        return {32, 32};
    case eImage_LeafGrid:
        return {16, 12};
    case eImage_CloudPuff:
        return {96, 64};
    case eImage_LeiLeft:
    case eImage_LeiCenter:
    case eImage_LeiRight:
        return {90, 44};
    case eImage_LeiRopeRepaired:
    case eImage_LeiRopeMotheaten:
        return {110, 40};
    case eImage_CollectingMausoleumIngame:
        return {36, 36};
    case eImage_CollectingFlutetopsIngame:
        return {28, 36};
    case eImage_CollectablesSmallDecal:
        return {16, 16};
    case eImage_Undertoe:
        return {72, 24};
    case eImage_Break:
        return {110, 56};
    case eImage_Moss1:
        return {32, 24};
    case eImage_MossyDecalSmall:
        return {64, 48};
    case eImage_MossyDecalLarge:
        return {130, 112};
    case eImage_AlchemyPotWater:
        return {44, 16};
    case eImage_FocusWindowMask:
    case eImage_FocusWindowLens:
        return {113, 110};
    case eImage_ClothBolt:
        return {20, 12};
    case eImage_Suds:
        return {140, 70};
    case eImage_ClothPaste:
        return {52, 30};
    case eImage_CuttingTool:
        return {12, 22};
    case eImage_RuinsRubble:
        return {44, 30};
    case eImage_Fishpile1:
    case eImage_GoldFishPile:
        return {64, 40};
    case eImage_BananaleafCover:
        return {130, 56};
    case eImage_HotRockBed:
        return {150, 64};
    case eImage_SpecialCorkRock:
        return {36, 30};
    case eImage_SpecialCorkRockInGround:
        return {40, 30};
    case eImage_UpperNetInProgress:
    case eImage_UpperNetComplete:
        return {140, 110};
    case eImage_LowerNetInProgress:
    case eImage_LowerNetComplete:
        return {140, 100};
    case eImage_BoardTopPerspective:
    case eImage_BoardBottomPerspective:
        return {100, 36};
    case eImage_Blackberry:
        return {24, 22};
    case eImage_BranchWrap:
        return {32, 22};
    case eImage_Soap:
        return {14, 10};
    case eImage_Fishstrip1:
    case eImage_Fishstrip2:
        return {40, 28};
    case eImage_Crabstrip1:
    case eImage_Crabstrip2:
        return {36, 26};
    case eImage_StalksGreen:
        return {64, 56};
    case eImage_HoleClosed:
        return {30, 28};
    case eImage_Lowtide:
        // This size goes with the offset in PaintLowTide: 1538 + 510 = 2048, so the picture ends
        // at the island's bottom edge. Change the two together.
        return {720, 510};
    case eImage_AlchemyLab1:
        return {120, 100};
    case eImage_TreeState00:
    case eImage_TreeState01:
    case eImage_TreeState02:
    case eImage_TreeState03:
    case eImage_TreeState04:
    case eImage_TreeState05:
        return {1000, 560};
    case eImage_TreeSickbranch:
    case eImage_TreeNewbranch:
        return {64, 40};
    case eImage_Blacktreesap:
        return {40, 40};
    case eImage_Waterfall1Strip:
    case eImage_Waterfall2Strip:
    case eImage_Waterfall3Strip:
    case eImage_Waterfall4Strip:
    case eImage_Waterfalls567Strip:
        return {64, 96};
    case eImage_Waterfall8Strip:
        return {96, 64};
    case eImage_Waterfall9Strip:
        return {64, 64};
    case eImage_LakeReducedStrip:
        return {236, 100};
    case eImage_Butterflygreen:
        return {28, 24};
    case eImage_FocusCircle:
        return {68, 40};
    case eImage_MapCloud01:
    case eImage_CloudVariations1:
    case eImage_CloudVariations2:
    case eImage_CloudVariations3:
        return {180, 100};
    case eImage_SmallLogo:
        return {200, 100};
    case eImage_Story3Page3Leaf:
    case eImage_Story3Page4Leaf:
        return {64, 64};
    case eImage_PuzzleCovers:
        return {120, 90};
    case eImage_CollectingFishscalesCollectionscreen:
    case eImage_CollectingLabCollectionscreen:
    case eImage_CollectingMausoleumCollectionscreen:
    case eImage_CollectingFlutetopsCollectionscreen:
        return {64, 64};
    case eImage_MapFoodbin:
        return {56, 40};
    case eImage_LakeStrip:
        return {236, 134};
    case eImage_WavesProto:
        return {50, 50};
    case eImage_YellowSparkle:
    case eImage_Sparklestrip2:
    case eImage_Sparklestrip:
    case eImage_SharpSparkle:
    case eImage_BlurrySparkle:
        return {24, 24};
    case eImage_Dust2:
        return {40, 30};
    case eImage_Algae:
        return {40, 40};
    case eImage_Rainbow:
        return {80, 50};
    case eImage_Bubble:
        return {16, 16};
    case eImage_Candlestrip:
        return {12, 24};
    case eImage_Frogstrip1:
    case eImage_Frogstrip2:
        return {40, 32};
    case eImage_Firestrip:
    case eImage_Firestrip_Second:
        return {128, 128};
    case eImage_Petalstrip:
        return {20, 20};
    case eImage_Leafstrip:
        return {24, 24};
    case eImage_WaterfallanimA:
        return {48, 96};
    case eImage_Waterfallanimb:
        return {64, 48};
    case eImage_Foam:
        return {64, 32};
    case eImage_Carrying:
        return {24, 24};
    case eImage_Spray:
        return {48, 48};
    case eImage_CollectablesSmall:
        return {40, 40};
    case eImage_Footprints:
        return {16, 12};
    case eImage_Raindrops:
        return {16, 16};
    case eImage_Smokestriplight:
    case eImage_Smokestripdark:
        return {48, 64};
    case eImage_ReefFish1:
    case eImage_ReefFish2:
    case eImage_ReefFish3:
        return {32, 20};
    case eImage_BeestriplargeFinal2:
        return {56, 56};
    case eImage_Fishflop:
        return {36, 28};
    case eImage_Bubblestrip:
        return {24, 24};
    case eImage_Amppuddle:
        return {64, 40};
    case eImage_Woodpile:
        return {48, 28};
    case eImage_Scaffolding:
        return {80, 56};
    // Four graves side by side; the mausoleum takes the whole picture as one grave of its
    // wall, its figure standing 104 pixels below the top.
    case eImage_Graves:
    case eImage_Graves_Second:
        // With four columns the sheet comes to 144 by 150.
        return {36, 150};
    case eImage_PeepShadow1:
        return {68, 40};
    case eImage_Skelly:
        return {48, 64};
    case eImage_Ripple:
        return {64, 64};
    case eImage_Sunbeam:
        return {160, 400};
    case eImage_MapFog:
        return {400, 300};
    case eImage_Sciencelab:
        return {150, 80};
    case eImage_AlchemyLab0:
    case eImage_AlchemyLab1_Second:
    case eImage_AlchemyLab2:
    case eImage_AlchemyLab3:
    case eImage_AlchemyLab4:
        return {120, 100};
    case eImage_HutStates:
        return {160, 168};
    case eImage_ClothinghutStates:
        return {144, 112};
    case eImage_LoveshackStates:
        return {136, 120};
    case eImage_NurseryhutStates:
        return {184, 104};
    case eImage_HospitalStates:
        return {192, 144};
    case eImage_Bird:
        return {24, 20};
    case eImage_BirdShadow:
        return {20, 8};
    case eImage_Dragonflies:
        return {32, 32};
    case eImage_Hummingbirdstrip:
        return {48, 40};
    case eImage_Rosterbush:
        return {48, 32};
    default:
        break;
    }
    // The pier holes are a run of ids with one size, so they are tested as a range after the
    // switch.
    if (r.id >= eImage_NorthPierHoleEast && r.id <= eImage_SouthPierHoleNorthEast) return {28, 20};
    if (r.id >= eImage_FemaleHeads && r.id <= eImage_Bigbodies) {
        // The two big sheets and the two small head sheets are picked out by id; what remains of
        // the range is a body sheet.
        if (r.id == kBigHeads) return {kBigHeadFrameWidth, kBigHeadFrameHeight};
        if (r.id == kBigBodies) return {kBigBodyFrameWidth, kBigBodyFrameHeight};
        if (r.id == kFemaleHeads || r.id == kMaleHeads) return {kHeadFrameWidth, kHeadFrameHeight};
        return {kBodyFrameWidth, kBodyFrameHeight};
    }
    // Anything not named above is taken to be a full-screen picture, so a new small record needs
    // its own case or it comes out at 800 by 600 per frame.
    return {800, 600};
}

// ---------------------------------------------------------------------------------------------

// A flat tinted shape filling most of its frame.
void PaintSpriteFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                      int32_t frames, int32_t x0, int32_t y0, int32_t w, int32_t h, bool animate,
                      bool labels) {
    const Rgba hue = HueOf(r);
    // The file name's hash chooses ellipse, rounded box or diamond, so all frames of one record
    // share a shape and it stays the same from run to run.
    const uint32_t shape = HashString(r.file) % 3;
    float scale = 0.9f, alpha = 1.0f, lift = 0.0f;
    // The frame count is tested as well because a single frame would divide by zero in the next
    // line.
    if (animate && frames > 1) {
        const float t = static_cast<float>(frame) / (frames - 1);
        // The sine runs from 0.15 to 0.85 of a half turn, so the shape swells and shrinks again:
        // the scale is about 0.68 at the first frame, 0.95 halfway and 0.68 at the last.
        scale = 0.45f + 0.5f * std::sin(kPi * (0.15f + 0.7f * t));
        // The shape fades as it plays, with an extra drop at the end: five frames get 1.0, 0.9,
        // 0.8, 0.7 and 0.5.
        alpha = frame == frames - 1 ? 0.5f : 1.0f - 0.4f * t;
        // y grows downwards, so the negative lift makes the shape rise, by 15% of the frame's
        // height at the last frame.
        lift = -h * 0.15f * t;
    }
    const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f + lift;
    const float rx = w * 0.45f * scale, ry = h * 0.45f * scale;
    const Rgba fill = WithAlpha(hue, static_cast<uint8_t>(235 * alpha));
    // The rim is the same hue darkened. It is painted first at full size, and the fill, slightly
    // smaller, then leaves it showing as an outline.
    const Rgba edge = WithAlpha(Shade(hue, 0.55f), static_cast<uint8_t>(235 * alpha));
    if (shape == 0) {
        c.FillEllipse(cx, cy, rx, ry, edge);
        // The lower bound of 1 keeps the inner radii positive in very small frames, where taking
        // off 1.5 could pass zero.
        c.FillEllipse(cx, cy, std::max(1.0f, rx - 1.5f), std::max(1.0f, ry - 1.5f), fill);
    } else if (shape == 1) {
        // The corner radius follows the shorter half side, so a wide, low frame still has straight
        // edges between its corners.
        FillRounded(c, cx - rx, cy - ry, cx + rx, cy + ry, std::min(rx, ry) * 0.4f, edge);
        FillRounded(c, cx - rx + 1.5f, cy - ry + 1.5f, cx + rx - 1.5f, cy + ry - 1.5f,
                    std::min(rx, ry) * 0.35f, fill);
    } else {
        // The diamond is made of a right and a left triangle that share the vertical middle line;
        // the second pair repeats it two pixels further in.
        c.FillTriangle(cx, cy - ry, cx + rx, cy, cx, cy + ry, edge);
        c.FillTriangle(cx, cy - ry, cx - rx, cy, cx, cy + ry, edge);
        c.FillTriangle(cx, cy - ry + 2, cx + rx - 2, cy, cx, cy + ry - 2, fill);
        c.FillTriangle(cx, cy - ry + 2, cx - rx + 2, cy, cx, cy + ry - 2, fill);
    }
    // A faint white spot up and to the left of the middle suggests light from that side. It fades
    // with the shape.
    c.FillEllipse(cx - rx * 0.35f, cy - ry * 0.35f, rx * 0.25f, ry * 0.2f,
                  WithAlpha(Rgba(255, 255, 255), static_cast<uint8_t>(90 * alpha)));
    // Frames under 20 pixels either way stay unlabelled, a stricter limit than Label's own,
    // because the text would hide the whole shape.
    if (labels && h >= 20 && w >= 20)
        Label(c, text, x0, y0, w, h, FrameLabel(r.id, frame, frames), Rgba(255, 255, 255, 230));
}

// Frame 0 the pale underside, frame 1 the dark top side a resting leaf shows; both with a midrib.
void PaintLeaf(Canvas& c, int32_t frame, int32_t w, int32_t h) {
    const Rgba body = frame == 1 ? Rgba(60, 130, 40) : Rgba(150, 190, 90);
    const Rgba rim = Shade(body, 0.6f);
    const float cx = w / 2.0f, cy = h / 2.0f;
    // The darker ellipse goes first and shows as a thin rim: in a 16 by 12 frame its radii are
    // about 7.4 and 4.6, against 6.4 and 3.6 for the body.
    c.FillEllipse(cx, cy, w * 0.46f, h * 0.38f, rim);
    c.FillEllipse(cx, cy, w * 0.4f, h * 0.3f, body);
    c.Line(w * 0.1f, cy, w * 0.9f, cy, 1.0f, rim);
}

// The lens frame: a rim of polished wood.
void PaintRing(Canvas& c, int32_t w, int32_t h) {
    // Both rings have the same radii, so the narrow pale one, drawn second, reads as a shine along
    // the broad dark one.
    c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.47f, h * 0.47f, 6, Rgba(110, 76, 44));
    c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.47f, h * 0.47f, 2, Rgba(200, 160, 100));
}

// The fog puff: a white cloud whose alpha falls off smoothly to nothing at the edges. The
// sunbeam: a pale gold shaft, slanting a little, brightest at the top and fading at its foot.
void PaintHaze(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    const bool beam = r.id == eImage_Sunbeam;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // u and v are the pixel centre's position as fractions of the frame, so both shapes
            // scale with whatever size SizeOf gives.
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            float a;
            if (beam) {
                // Drawn hanging down into the view, so most of its length shows.
                const float centre = 0.62f - 0.24f * v;
                // across is 0 on the shaft's axis and 1 at its side. The half-width grows from
                // 0.22 at the top to 0.32 at the foot while the axis moves left, so the shaft
                // spans 0.40 to 0.84 at the top and 0.06 to 0.70 at the foot, and the frame's
                // sides do not cut it.
                const float across = std::fabs(u - centre) / (0.22f + 0.1f * v);
                // The last fifth fades out in a straight line: at v = 0.9 half the strength is
                // left, so the beam has no hard lower edge.
                const float tail = v > 0.8f ? (1.0f - v) / 0.2f : 1.0f;
                // On the axis the alpha is 170 at the very top and about 140 halfway down, where
                // the factor is 1 - 0.35 * 0.5 = 0.825. The max stops the square from going
                // negative outside the shaft.
                a = std::max(0.0f, 1.0f - across * across) * (1.0f - 0.35f * v) * tail * 170.0f;
            } else {
                const float dx = (u - 0.5f) * 2.0f, dy = (v - 0.5f) * 2.0f;
                // d2 reaches 1 on the ellipse that just touches the frame's sides, so the corners
                // stay empty.
                const float d2 = dx * dx + dy * dy;
                // The two waves vary the strength between 0.7 and 1.0, enough to break up the even
                // disc without tearing holes in it.
                const float lumps =
                    0.85f + 0.15f * std::sin(7.0f * u + 5.0f * v) * std::cos(9.0f * v - 3.0f * u);
                // Squaring the falloff makes it level out as it nears zero, which hides the puff's
                // outline. Each factor is clamped by itself, because the product of two negative
                // ones would be positive and light up the corners.
                a = std::max(0.0f, 1.0f - d2) * std::max(0.0f, 1.0f - d2) * lumps * 190.0f;
            }
            // An alpha below 1 would be cut to 0 by the cast, so these pixels are left as they are
            // in the cell.
            if (a < 1.0f) continue;
            const Rgba tone = beam ? Rgba(255, 244, 200) : Rgba(236, 240, 244);
            c.Set(x, y, WithAlpha(tone, static_cast<uint8_t>(std::min(255.0f, a))));
        }
    }
}

void PaintMask(Canvas& c, int32_t w, int32_t h) {
    // The radii are 0.46 of the frame against 0.47 for the rim in PaintRing, and both pictures are
    // 113 by 110, so the edge of the mask falls just inside the line of the rim.
    c.FillEllipse(w / 2.0f, h / 2.0f, w * 0.46f, h * 0.46f, Rgba(255, 255, 255, 255));
}

// Frames 4 and 5 of a building's sheet: the outlines it stamps into the map (its frames 0-3 are
// painted with the island's pictures).
void PaintBuildingOutline(Canvas& c, const ImageRecord& r, int32_t frame, int32_t w, int32_t h) {
    // The outline leaves a margin at the sides and starts below the roof space. The casts cut
    // fractions off: the hospital's 192 by 144 frame gives x from 19 to 172 and y from 54 to 139.
    const int32_t bx0 = static_cast<int32_t>(w * 0.1f), bx1 = static_cast<int32_t>(w * 0.9f);
    const int32_t by0 = static_cast<int32_t>(h * 0.38f), by1 = static_cast<int32_t>(h * 0.97f);
    // Frame 4 the whole work area, frame 5 the walls with the hospital's ward left open.
    c.FillRect(bx0, by0, bx1, by1, Rgba(255, 255, 255, 255));
    // The cleared rectangle runs to x = 190, past the walls' right edge at 172, so the ward is
    // open on that side. Its numbers are pixels of the hospital's own frame size and have to move
    // with it. This needs FillRect to store the transparent colour instead of blending it.
    if (frame == 5 && r.id == eImage_HospitalStates) // the ward, where patients lie
        c.FillRect(60, 56, 190, 124, Rgba(0, 0, 0, 0));
}

// Exposed sand at low tide over the south-east beach, with pools left by the sea.
void PaintLowTide(Canvas& c) {
    // The fixed seed gives the same pools on every run.
    Rng rng(0x71DE);
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x) {
            // Adding the offset turns canvas positions into island positions, so terrain and noise
            // are sampled where the picture will lie: its top-left pixel is island point (1180,
            // 1538).
            const float ix = x + 1180.0f, iy = y + 1538.0f;
            const Terrain t = TerrainAt(static_cast<int32_t>(ix), static_cast<int32_t>(iy));
            // Sand is painted just where the terrain is sea; the beach and everything else stay
            // untouched, so the painting's own shore shows there.
            if (t == Terrain::Shallows || t == Terrain::DeepSea) {
                const float n = ValueNoise(ix, iy, 30, 91);
                // The noise varies how much water shines through: a value of 0.5 gives alpha 170.
                c.Set(x, y, Rgba(196, 180, 136, static_cast<uint8_t>(120 + 100 * n)));
            }
        }
    // The pools come after the sand because they have to lie on top of it. They are scattered over
    // a fixed part of the canvas, without asking the terrain.
    for (int k = 0; k < 30; ++k)
        c.FillEllipse(rng.Range(400, 700), rng.Range(100, 480), rng.Range(6, 16), rng.Range(4, 10),
                      Rgba(110, 170, 190, 200));
}

// ---------------------------------------------------------------------------------------------

Canvas Render(const ImageRecord& r, TextRenderer& text, bool labels) {
    // Makes the whole sheet for one record by asking the painters from the most specific to the
    // most general; the first that accepts the record decides. Interface pictures leave here,
    // before any frame size or motif is worked out.
    if (int32_t w, h; FindUiPicture(r, &w, &h)) return RenderUiPicture(r, text, labels);
    const Size f = SizeOf(r);
    const int32_t cols = Columns(r), rows = Rows(r), frames = cols * rows;
    const Motif motif = MotifOf(r);
    // These three motifs have painters that deliver a complete sheet or picture, so they skip the
    // frame loop and its labels.
    switch (motif) {
    case Motif::Villager:
        return PaintVillagerSheet(r.id);
    case Motif::Stream:
        return PaintStreamSection(r.id);
    case Motif::Tree: {
        Canvas c(f.w, f.h);
        // The six tree ids are consecutive, so the difference is the tree's state, from 0 to 5.
        PaintGreatTree(c, r.id - eImage_TreeState00);
        return c;
    }
    default:
        break;
    }
    {
        // Painters that treat the sheet as one picture get a canvas of their own. If both decline,
        // it is thrown away and the frames start on a fresh one.
        Canvas whole(f.w * cols, f.h * rows);
        if (PaintWorldPicture(whole, r.id) || PaintStoryPicture(whole, r.id)) return whole;
    }
    Canvas c(f.w * cols, f.h * rows);
    if (motif == Motif::LowTide) {
        PaintLowTide(c);
        return c;
    }
    for (int32_t frame = 0; frame < frames; ++frame) {
        // Frames are numbered along the rows: with four columns, frame 5 sits in column 1 of row
        // 1, one frame width right and one frame height down.
        const int32_t x0 = (frame % cols) * f.w, y0 = (frame / cols) * f.h;
        // Each frame is painted in a cell of its own, so a stroke that runs over the edge is cut
        // off there and cannot show up in the neighbouring frame.
        Canvas cell(f.w, f.h);
        // The world's painter is asked for each frame separately, so one sheet can mix its frames
        // with those of the motifs below. That is how a building gets its pictures from there and
        // its outlines from PaintBuildingOutline.
        if (PaintWorldFrame(cell, r.id, frame, frames)) {
            // These frames skip PaintSpriteFrame, which does its own labelling, so the label is
            // added here.
            if (labels)
                Label(cell, text, 0, 0, f.w, f.h, FrameLabel(r.id, frame, frames),
                      Rgba(255, 255, 255, 230));
            c.Draw(cell, x0, y0);
            continue;
        }
        switch (motif) {
        case Motif::Leaf:
            PaintLeaf(cell, frame, f.w, f.h);
            break;
        case Motif::Ring:
            PaintRing(cell, f.w, f.h);
            break;
        case Motif::Mask:
            PaintMask(cell, f.w, f.h);
            break;
        case Motif::Haze:
            PaintHaze(cell, r, f.w, f.h);
            break;
        case Motif::Building:
            PaintBuildingOutline(cell, r, frame, f.w, f.h);
            break;
        case Motif::Lake:
            // The painter returns a canvas of its own, which replaces the cell; it is asked for
            // exactly the frame's size so that it fits its slot.
            cell = PaintLakeFrame(r.id, frame, f.w, f.h);
            break;
        case Motif::Effect:
            // Effect and the default case differ just in the animate flag: here the shape changes
            // from frame to frame, below each frame is the same.
            PaintSpriteFrame(cell, text, r, frame, frames, 0, 0, f.w, f.h, true, labels);
            break;
        default:
            PaintSpriteFrame(cell, text, r, frame, frames, 0, 0, f.w, f.h, false, labels);
            break;
        }
        c.Draw(cell, x0, y0);
    }
    return c;
}

// The files the small profile writes: the cursors, a few buttons and frames, the loading
// screen, the HUD and the carried items.
constexpr int32_t kSmallPictures[] = {eImage_HandOpen,         eImage_Hand,
                                      eImage_BtnDone,          eImage_MainWideButton2,
                                      eImage_PopupButton1,     eImage_OrangeDlgTileGrid,
                                      eImage_GreenDlgTileGrid, eImage_Loading,
                                      eImage_MainUIBG,         eImage_Carrying};

} // namespace

// Works in three steps: the job list is built on the calling thread, workers then render and write
// the pictures, and the contact sheets follow once all workers are done.
void WritePictures(Output& out) {
    std::vector<const ImageRecord*> jobs;
    std::set<std::string> seen;
    for (int32_t id = 0; id < kImageCount; ++id) {
        // Not every id has to have a record, and a record may have no file; both are passed over.
        const ImageRecord* r = FindImageRecord(id);
        if (!r || !r->file) continue;
        // The overview's picture is made from the painting with the island's files.
        if (id == eImage_OverviewBg) continue;
        // The small profile is filtered before the file name is noted as seen, so a skipped record
        // cannot block another that shares its file.
        if (out.Small() && std::find(std::begin(kSmallPictures), std::end(kSmallPictures), id) ==
                               std::end(kSmallPictures))
            continue;
        // A file two records share is written once, in the layout of the record with more
        // frames (graves.png is a plain picture and a strip of four).
        if (!seen.insert(r->file).second) continue;
        // Whichever of the two graves records comes first, the strip is what gets drawn: the plain
        // one is swapped for it here, and the later one is dropped by the set.
        if (id == eImage_Graves) r = FindImageRecord(eImage_Graves_Second);
        jobs.push_back(r);
    }

    // For people: every picture whole and small, on contact sheets by the screen that shows it.
    std::vector<Canvas> thumbs(jobs.size());
    const bool preview = !out.PreviewDir().empty();

    std::atomic<size_t> next{0};
    // RunOnWorkers is used directly instead of RunJobs so that each thread can build one
    // TextRenderer and keep it for all its jobs, without sharing it.
    auto work = [&] {
        TextRenderer text;
        // The counter is drawn once before the loop and once after each job, so a thread that gets
        // a slow picture simply takes fewer of them.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const ImageRecord& r = *jobs[i];
            const Canvas sheet = Render(r, text, out.Labels());
            // thumbs has its full size before the threads start and each job writes just its own
            // slot, so no lock is needed. Growing the vector here would break that.
            if (preview) thumbs[i] = ContactThumbnail(r, sheet, text);
            if (r.piecesAcross > 0 && r.pieceSuffix) {
                // A tiled sheet: pieces named prefix, column, row, suffix.
                const int32_t pw = sheet.Width() / r.piecesAcross;
                // The max keeps the division defined when a record gives no number of pieces down.
                const int32_t ph = sheet.Height() / std::max(1, r.piecesDown);
                for (int32_t row = 0; row < r.piecesDown; ++row) {
                    for (int32_t column = 0; column < r.piecesAcross; ++column) {
                        char name[128];
                        // The column comes before the row: a file named tile with suffix .png
                        // gives tile21.png for column 2, row 1.
                        std::snprintf(name, sizeof(name), "%s%d%d%s", r.file, column, row,
                                      r.pieceSuffix);
                        // Several threads reach this call together; the names differ from job to
                        // job, and the counting behind it is atomic.
                        out.Picture(out.ImagePath(name), sheet.Crop(column * pw, row * ph, pw, ph));
                    }
                }
            } else {
                out.Picture(out.ImagePath(r.file), sheet);
            }
        }
    };
    // This returns after every worker has finished, so the references held by the lambda stay
    // valid and the thumbnails are complete before they are read below.
    RunOnWorkers(work);
    if (preview) {
        std::vector<int32_t> ids;
        for (const ImageRecord* r : jobs)
            ids.push_back(r->id);
        // ids and thumbs are matched by position, so both have to keep the order of jobs.
        WriteContactSheets(out.PreviewDir(), ids, thumbs);
    }
}

} // namespace datagen
