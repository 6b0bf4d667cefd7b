/*
 * Paints the sprite sheets from which villagers are assembled: a grid with one row per look and
 * one column per pose, facing or mood. PaintVillagerSheet picks the grid by image id and hands
 * each cell's top left corner to a body, head or portrait painter, which draws at fixed offsets
 * from it. The look number selects the colours, so the same row on two sheets is the same person.
 * Body and head meet in two fixed points, the neck that NeckOf gives and the chin at (20, 27) of a
 * head cell; PaintVillagerPreview crops finished sheets and joins them by those points.
 */
#include "tools/datagen/datagen_villagers.h"

#include <cmath>

#include "tools/datagen/datagen_villager_sheets.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

struct Outfit {
    Rgba shirt, legs, trim;
};

// Thirty outfits: a hue round the colour wheel, alternately light and dark.
Outfit OutfitOf(int32_t look) {
    // The hue is a position h on a ring of six sectors, in which one channel is full, one is zero
    // and one slides with the fraction f. Look 4 gives h = 1.6, so sector 1 with f = 0.6 and the
    // channels 0.4, 1 and 0. Look 19 has the same remainder by 15 and therefore the same hue.
    const float h = static_cast<float>(look % 15) / 15.0f * 6.0f;
    const float f = h - std::floor(h);
    const int32_t sector = static_cast<int32_t>(h) % 6;
    float r = 0, g = 0, b = 0;
    switch (sector) {
    case 0:
        r = 1, g = f, b = 0;
        break;
    case 1:
        r = 1 - f, g = 1, b = 0;
        break;
    case 2:
        r = 0, g = 1, b = f;
        break;
    case 3:
        r = 0, g = 1 - f, b = 1;
        break;
    case 4:
        r = f, g = 0, b = 1;
        break;
    default:
        r = 1, g = 0, b = 1 - f;
        break;
    }
    // The first fifteen looks are the light ones. A channel ends between 60 and 204, which fits
    // uint8_t, and the floor of 60 keeps the zero channels from going black. Look 4 becomes (117,
    // 204, 60) and look 19 (97, 153, 60).
    const float light = look < 15 ? 0.85f : 0.55f;
    const Rgba shirt(static_cast<uint8_t>(60 + 170 * r * light),
                     static_cast<uint8_t>(60 + 170 * g * light),
                     static_cast<uint8_t>(60 + 170 * b * light));
    return {shirt, Shade(shirt, 0.55f), Shade(shirt, 1.3f)};
}

struct HeadLook {
    Rgba skin, hair;
};

HeadLook HeadLookOf(int32_t look, bool old) {
    static const Rgba kSkins[6] = {{248, 214, 180}, {232, 190, 150}, {210, 160, 120},
                                   {180, 124, 88},  {140, 96, 64},   {110, 72, 48}};
    static const Rgba kHair[5] = {
        {40, 28, 20}, {96, 60, 30}, {170, 120, 60}, {220, 190, 110}, {130, 40, 24}};
    // Skin repeats every 6 looks and hair changes every 6, so the 30 looks run through the 6 × 5
    // pairings once: look 13 has skin 1 and hair 2. Age replaces the hair after that choice and
    // leaves the skin, so an old head still belongs to its look.
    HeadLook h{kSkins[look % 6], kHair[(look / 6) % 5]};
    if (old) h.hair = Rgba(214, 214, 210);
    return h;
}

// The neck of each body cell (the default attach point A).
void NeckOf(int32_t cell, float* x, float* y) {
    // One entry per action cell from 32 to 48, indexed by cell - 32. There is no range check, so
    // callers must stay below cell 49. Cell 41, the lying pose, takes entry 9, a neck at (2, 29)
    // by the left edge. PaintBody and PaintVillagerPreview both read these points, so a change
    // here moves the body and the preview's head together.
    static const int8_t kActions[17][2] = {
        {20, 24}, {18, 26}, {16, 28}, {14, 30}, {21, 18}, {21, 18}, {21, 18}, {21, 18}, {21, 14},
        {2, 29},  {20, 16}, {24, 19}, {22, 17}, {18, 17}, {20, 16}, {20, 16}, {20, 17}};
    if (cell < 8)
        *x = 20, *y = 16;
    else if (cell < 16)
        *x = 19, *y = 16;
    else if (cell < 24)
        *x = 20, *y = 15;
    else if (cell < 32)
        *x = 20, *y = 17;
    else
        *x = kActions[cell - 32][0], *y = kActions[cell - 32][1];
}

void Limb(Canvas& c, float x0, float y0, float x1, float y1, float w, Rgba col) {
    // The darker stroke goes first and is 1.5 wider, which leaves a rim of 0.75 on either side
    // once the coloured one covers its middle.
    c.Line(x0, y0, x1, y1, w + 1.5f, Shade(col, 0.6f));
    c.Line(x0, y0, x1, y1, w, col);
}

// A body in its cell: the neck at the attach point, the feet at (28, 62).
void PaintBody(Canvas& c, int32_t ox, int32_t oy, int32_t cell, bool female, const Outfit& o) {
    float nx, ny;
    NeckOf(cell, &nx, &ny);
    nx += ox;
    ny += oy;
    const float fx = ox + 28.0f, fy = oy + 62.0f;
    const Rgba skin(226, 180, 140);
    if (cell < 32) {
        // Walking: eight steps in each of the four directions. Arms behind the body, then the
        // legs, the body, and a skirt for women.
        const int32_t dir = cell / 8, step = cell % 8;
        // One sine wave over the eight steps: 0, 4.95, 7, 4.95, 0 and then the same below zero, so
        // step 7 leads back into step 0. The legs use it with opposite signs; at step 2 the feet
        // stand at x 32 and 24 of the cell and have crossed.
        const float swing = std::sin(step * kPi / 4) * 7.0f;
        const float hx = (nx + fx) / 2, hy = oy + 42.0f;
        Limb(c, nx - 4, ny + 4, nx - 6 - swing * 0.6f, ny + 20, 3, Shade(skin, 0.85f));
        Limb(c, nx + 6, ny + 4, nx + 8 + swing * 0.6f, ny + 20, 3, Shade(skin, 0.85f));
        Limb(c, hx - 2, hy, fx - 3 + swing, fy, 4, o.legs);
        Limb(c, hx + 2, hy, fx + 3 - swing, fy, 4, o.legs);
        c.Line(nx + 1, ny + 3, hx, hy, 12, o.shirt);
        c.Line(nx + 1, ny + 5, hx, hy - 2, 3, o.trim);
        if (female)
            c.FillTriangle(hx - 10, hy + 9, hx + 10, hy + 9, hx, hy - 12, Shade(o.shirt, 0.9f));
        // A mark shows the way the body faces: front buttons to the south, a plain back north.
        if (dir == 1 || dir == 2)
            c.FillEllipse(nx + (dir == 1 ? 3 : -1), ny + 10, 1.5f, 1.5f, o.trim);
        return;
    }
    const float hx = (nx + fx) / 2 + 1, hy = oy + 44.0f;
    switch (cell) {
    // The four cells share this code. Legs and hip stay put, and the leaning comes from NeckOf
    // alone, whose neck goes from (20, 24) in cell 32 to (14, 30) in cell 35.
    case 32:
    case 33:
    case 34:
    case 35: { // bending further and further
        Limb(c, ox + 26, hy, fx - 4, fy, 4, o.legs);
        Limb(c, ox + 28, hy, fx + 4, fy, 4, o.legs);
        c.Line(nx + 2, ny + 2, ox + 27, hy, 12, o.shirt);
        Limb(c, nx + 1, ny + 4, nx - 2, ny + 18, 3, skin);
        break;
    }
    case 36:
    case 37:
    case 38:
    case 39: { // working with the arms, up and down
        // Even cells put the hands at ny + 2, odd ones at ny + 16. Cells 36 to 39 have the same
        // neck, so 36 equals 38 and 37 equals 39, and the strip alternates between two poses.
        const float up = (cell % 2 == 0) ? -8.0f : 6.0f;
        Limb(c, hx - 2, hy, fx - 5, fy, 4, o.legs);
        Limb(c, hx + 2, hy, fx + 5, fy, 4, o.legs);
        c.Line(nx + 1, ny + 3, hx, hy, 12, o.shirt);
        Limb(c, nx - 4, ny + 4, nx - 10, ny + 10 + up, 3, skin);
        Limb(c, nx + 6, ny + 4, nx + 12, ny + 10 + up, 3, skin);
        break;
    }
    case 40: // sitting, legs to the front
        Limb(c, ox + 24, oy + 48, ox + 40, oy + 56, 4, o.legs);
        Limb(c, ox + 40, oy + 56, ox + 40, fy, 4, o.legs);
        c.Line(nx + 1, ny + 3, ox + 24, oy + 46, 12, o.shirt);
        Limb(c, nx + 4, ny + 6, ox + 34, oy + 44, 3, skin);
        break;
    case 41: // lying on the back
        c.Line(nx + 4, ny + 2, ox + 30, oy + 32, 12, o.shirt);
        Limb(c, ox + 30, oy + 32, ox + 46, oy + 34, 4, o.legs);
        Limb(c, ox + 30, oy + 30, ox + 46, oy + 30, 4, o.legs);
        break;
    // Cells 42 to 48 arrive here. They differ by their neck point and by the hands, which are at
    // ny - 8 for the two cheering cells and at ny + 20 for the others.
    default: { // standing poses, the cheering ones with the arms up
        const bool cheer = cell == 46 || cell == 48;
        Limb(c, hx - 2, hy, fx - 4, fy, 4, o.legs);
        Limb(c, hx + 2, hy, fx + 4, fy, 4, o.legs);
        c.Line(nx + 1, ny + 3, hx, hy, 12, o.shirt);
        c.Line(nx + 1, ny + 5, hx, hy - 2, 3, o.trim);
        if (female)
            c.FillTriangle(hx - 10, hy + 9, hx + 10, hy + 9, hx, hy - 12, Shade(o.shirt, 0.9f));
        Limb(c, nx - 4, ny + 4, nx - 10, cheer ? ny - 8 : ny + 20, 3, skin);
        Limb(c, nx + 6, ny + 4, nx + 12, cheer ? ny - 8 : ny + 20, 3, skin);
        break;
    }
    }
}

// A head in its cell, the chin at (20, 27): cells 0-7 by facing, 8-15 the same grown old.
void PaintHead(Canvas& c, int32_t ox, int32_t oy, int32_t column, bool female, int32_t look) {
    const bool old = column >= 8;
    const int32_t cell = column % 8;
    const HeadLook h = HeadLookOf(look, old);
    const float cx = ox + 20.0f, cy = oy + 15.0f, r = 11.0f;
    // Facings: 0 north-east and 3 north-west show the back of the head.
    const bool back = cell == 0 || cell == 3;
    // 1 or -1 for heads turned to the right or left, 0 for those seen straight from the front or
    // back. The features below are shifted by multiples of it, so a facing needs no coordinates of
    // its own.
    const float side = (cell == 1 || cell == 4) ? 1.0f : (cell == 2 || cell == 6) ? -1.0f : 0.0f;
    if (female) c.FillEllipse(cx - side * 2, cy + 5, r + 2, r + 3, Shade(h.hair, 0.9f));
    c.FillEllipse(cx, cy, r, r, h.skin);
    c.RingEllipse(cx, cy, r, r, 1.2f, Shade(h.skin, 0.7f));
    c.FillEllipse(cx - side * 2, cy - 6, r * 0.95f, r * 0.55f, h.hair);
    // Back views end here; the eyes and mouth that follow would otherwise be painted on the hair.
    if (back) {
        c.FillEllipse(cx + (cell == 0 ? 2 : -2), cy - 1, r * 0.9f, r * 0.8f, h.hair);
        return;
    }
    const Rgba eye(30, 24, 20);
    const float ex = cx + side * 4;
    if (side == 0.0f) {
        c.FillEllipse(cx - 4, cy + 1, 1.6f, 1.8f, eye);
        c.FillEllipse(cx + 4, cy + 1, 1.6f, 1.8f, eye);
    } else {
        c.FillEllipse(ex, cy + 1, 1.6f, 1.8f, eye);
        c.FillEllipse(ex + side * 5, cy + 3, 1.5f, 2.2f, Shade(h.skin, 0.85f)); // nose
    }
    if (cell == 7)
        c.FillEllipse(cx + side * 2, cy + 6, 4, 2.2f, Rgba(170, 60, 60)); // a grin
    else if (cell == 6)
        c.FillEllipse(ex, cy + 6, 2, 2, Rgba(120, 40, 40)); // mouth open
    else
        c.Line(ex - 2, cy + 6, ex + 2, cy + 6, 1.2f, Rgba(140, 70, 60));
    if (cell == 4) c.Line(ex - 2, cy + 1, ex + 2, cy + 1, 1.4f, eye); // eyes closed
    if (old) c.Line(cx - 6, cy - 3, cx + 6, cy - 3, 0.8f, Shade(h.skin, 0.7f));
}

// A portrait head, chin at (44, 60).
void PaintBigHead(Canvas& c, int32_t ox, int32_t oy, int32_t column, int32_t look) {
    // Twelve columns: three moods of a man, three of a woman, then the same six grown old. Column
    // 10 is old, 10 % 6 = 4 makes it a woman and 10 % 3 = 1 gives the second mood. HeadLookOf
    // colours the small heads too, so portrait and figure of one look match.
    const bool old = column >= 6;
    const bool female = (column % 6) >= 3;
    const int32_t mood = column % 3;
    const HeadLook h = HeadLookOf(look, old);
    const float cx = ox + 44.0f, cy = oy + 33.0f, r = 26.0f;
    if (female) c.FillEllipse(cx, cy + 10, r + 5, r + 8, Shade(h.hair, 0.9f));
    c.FillEllipse(cx, cy, r, r + 1, h.skin);
    c.RingEllipse(cx, cy, r, r + 1, 2, Shade(h.skin, 0.7f));
    c.FillEllipse(cx, cy - 15, r, r * 0.5f, h.hair);
    const Rgba eye(30, 24, 20);
    c.FillEllipse(cx - 9, cy, 3, 3.5f, eye);
    c.FillEllipse(cx + 9, cy, 3, 3.5f, eye);
    c.FillEllipse(cx, cy + 7, 3, 4, Shade(h.skin, 0.85f));
    if (mood == 0)
        c.Line(cx - 8, cy + 15, cx + 8, cy + 15, 2, Rgba(140, 70, 60));
    else if (mood == 1)
        c.FillEllipse(cx, cy + 15, 8, 3.5f, Rgba(170, 60, 60));
    else
        c.FillEllipse(cx, cy + 16, 3.5f, 3.5f, Rgba(120, 40, 40));
    if (old) {
        c.Line(cx - 14, cy - 8, cx + 14, cy - 8, 1.2f, Shade(h.skin, 0.7f));
        c.Line(cx - 12, cy - 4, cx + 12, cy - 4, 1.2f, Shade(h.skin, 0.75f));
    }
}

// A portrait body, neck at (85, 50), feet at (85, 145).
void PaintBigBody(Canvas& c, int32_t ox, int32_t oy, bool female, int32_t look) {
    const Outfit o = OutfitOf(look);
    const float nx = ox + 85.0f, ny = oy + 50.0f;
    const Rgba skin(226, 180, 140);
    Limb(c, nx - 12, oy + 110, nx - 16, oy + 145, 12, o.legs);
    Limb(c, nx + 12, oy + 110, nx + 16, oy + 145, 12, o.legs);
    if (female) c.FillTriangle(nx - 34, oy + 125, nx + 34, oy + 125, nx, oy + 70, o.shirt);
    c.Line(nx, ny + 8, nx, oy + 108, 40, o.shirt);
    c.Line(nx, ny + 10, nx, oy + 104, 8, o.trim);
    Limb(c, nx - 20, ny + 12, nx - 34, oy + 108, 9, skin);
    Limb(c, nx + 20, ny + 12, nx + 34, oy + 108, 9, skin);
}

} // namespace

Canvas PaintVillagerSheet(int32_t imageId) {
    // An id without a case falls through to the last branch and yields a sheet of portrait bodies,
    // so callers must pass a villager sheet's id.
    switch (imageId) {
    case kFemaleBodies:
    case kMaleBodies:
    case kFemaleActions:
    case kMaleActions: {
        // Body cells are numbered on through both sheets: columns 0 to 16 of an action sheet are
        // cells 32 to 48 for PaintBody. A body sheet comes to 1536 × 2160 pixels, an action sheet
        // to 816 × 2160.
        const bool actions = imageId == kFemaleActions || imageId == kMaleActions;
        const bool female = imageId == kFemaleBodies || imageId == kFemaleActions;
        const int32_t columns = actions ? 17 : 32;
        Canvas c(columns * kBodyFrameWidth, kLooks * kBodyFrameHeight);
        for (int32_t look = 0; look < kLooks; ++look)
            for (int32_t column = 0; column < columns; ++column)
                PaintBody(c, column * kBodyFrameWidth, look * kBodyFrameHeight,
                          actions ? column + 32 : column, female, OutfitOf(look));
        return c;
    }
    case kFemaleHeads:
    case kMaleHeads: {
        Canvas c(16 * kHeadFrameWidth, kLooks * kHeadFrameHeight);
        for (int32_t look = 0; look < kLooks; ++look)
            for (int32_t column = 0; column < 16; ++column)
                PaintHead(c, column * kHeadFrameWidth, look * kHeadFrameHeight, column,
                          imageId == kFemaleHeads, look);
        return c;
    }
    case kBigHeads: {
        Canvas c(12 * kBigHeadFrameWidth, kLooks * kBigHeadFrameHeight);
        for (int32_t look = 0; look < kLooks; ++look)
            for (int32_t column = 0; column < 12; ++column)
                PaintBigHead(c, column * kBigHeadFrameWidth, look * kBigHeadFrameHeight, column,
                             look);
        return c;
    }
    default: { // kBigBodies
        Canvas c(2 * kBigBodyFrameWidth, kLooks * kBigBodyFrameHeight);
        for (int32_t look = 0; look < kLooks; ++look)
            for (int32_t column = 0; column < 2; ++column)
                PaintBigBody(c, column * kBigBodyFrameWidth, look * kBigBodyFrameHeight,
                             column == 1, look);
        return c;
    }
    }
}

Canvas PaintVillagerPreview() {
    const Canvas bodies = PaintVillagerSheet(kFemaleBodies);
    const Canvas actions = PaintVillagerSheet(kMaleActions);
    const Canvas heads[2] = {PaintVillagerSheet(kMaleHeads), PaintVillagerSheet(kFemaleHeads)};
    Canvas c(50 * 40, 2 * 90, Rgba(110, 160, 90));
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t cell = 0; cell < 49; ++cell) {
            const bool female = cell < 32;
            // As 7 and 30 share no factor, the first thirty cells show thirty different looks.
            const int32_t look = (cell * 7) % kLooks;
            const Canvas& sheet = cell < 32 ? bodies : actions;
            const int32_t column = cell < 32 ? cell : cell - 32;
            // Feet at (20 + 40 cell, 80 + 90 row); the body's anchor (28, 62) goes there.
            const int32_t fx = 20 + 40 * cell, fy = 80 + 90 * row;
            const int32_t bx = fx - 28, by = fy - 62;
            c.Draw(sheet.Crop(column * kBodyFrameWidth, look * kBodyFrameHeight, kBodyFrameWidth,
                              kBodyFrameHeight),
                   bx, by);
            float nx, ny;
            NeckOf(cell, &nx, &ny);
            // In the upper row a walking body's direction, 0 to 3, doubles as the head's facing
            // and actions take head 5; the lower row has the grin throughout. The head cell is
            // then placed with its chin on the neck: cell 1 of the upper row has its body cell at
            // (32, 18) and its neck at (20, 16) within that, so its head cell goes to (32, 7).
            const int32_t head = row == 0 ? (cell < 32 ? std::min(cell / 8, 3) : 5) : 7;
            c.Draw(heads[female ? 1 : 0].Crop(head * kHeadFrameWidth, look * kHeadFrameHeight,
                                              kHeadFrameWidth, kHeadFrameHeight),
                   bx + static_cast<int32_t>(nx) - 20, by + static_cast<int32_t>(ny) - 27);
        }
    }
    return c;
}

} // namespace datagen
