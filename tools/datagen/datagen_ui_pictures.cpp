// The interface's pictures, drawn to fit where the screens put them.
#include "tools/datagen/datagen_ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ids/image_ids.h"
#include "tools/datagen/datagen_picture_common.h"

namespace datagen {

namespace {

void PaintBackground(Canvas& c, const ImageRecord& r, TextRenderer& text, bool labels) {
    const Rgba hue = HueOf(r);
    // Hands, masks and the tint lie over other pictures; the logos are whole screens.
    const bool overlay = r.id == eImage_Image1Page5Hands || r.id == eImage_Story3Page1mask ||
                         r.id == eImage_Story3Page5Hand || r.id == eImage_Story3Page5Mask ||
                         r.id == eImage_MausoleumTint;
    for (int32_t y = 0; y < c.Height(); ++y) {
        for (int32_t x = 0; x < c.Width(); ++x) {
            const float t = static_cast<float>(y) / std::max(1, c.Height() - 1);
            const float n =
                FractalNoise(static_cast<float>(x), static_cast<float>(y), 90, HashString(r.file));
            Rgba col = Mix(Shade(hue, 1.15f), Shade(hue, 0.45f), t * 0.8f + n * 0.25f);
            const float dx = (x - c.Width() / 2.0f) / c.Width(),
                        dy = (y - c.Height() / 2.0f) / c.Height();
            col = Shade(col, 1.0f - (dx * dx + dy * dy) * 0.9f);
            c.Set(x, y, overlay ? WithAlpha(col, 0) : col);
        }
    }
    if (r.id == eImage_MausoleumTint) {
        c.Fill(Rgba(40, 30, 20, 90));
    } else if (overlay) {
        // Overlays and masks: one soft shape in the middle over a clear picture.
        c.FillEllipse(c.Width() / 2.0f, c.Height() / 2.0f, c.Width() * 0.3f, c.Height() * 0.3f,
                      WithAlpha(hue, 200));
    } else {
        c.FrameRect(6, 6, c.Width() - 6, c.Height() - 6, 4, WithAlpha(Shade(hue, 0.35f), 200));
        for (int32_t k = 0; k < 6; ++k)
            c.RingEllipse(c.Width() / 2.0f, c.Height() * 0.55f, 60.0f + k * 55, 30.0f + k * 28, 2,
                          WithAlpha(Shade(hue, 1.4f), 60));
    }
    if (!labels) return;
    const int32_t big = std::clamp(c.Height() / 10, 10, 48);
    text.DrawCentred(c, Face::SansBold, big, 0, c.Height() / 2 - big, c.Width(),
                     c.Height() / 2 + big / 2, StemOf(r.file), Rgba(255, 255, 255, 230));
    text.DrawCentred(c, Face::Sans, big / 2, 0, c.Height() / 2 + big / 2, c.Width(),
                     c.Height() / 2 + big + big / 2, "image " + std::to_string(r.id),
                     Rgba(255, 255, 255, 200));
}

// The island screen's frame: the view (8, 37)-(790, 462) and the focus lens stay clear.
void PaintHud(Canvas& c, TextRenderer& text, bool labels) {
    const Rgba wood(120, 84, 48), dark(70, 46, 26), light(190, 150, 96);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            const float n = FractalNoise(static_cast<float>(x) * 3, static_cast<float>(y), 30, 77);
            c.Set(x, y, Shade(wood, 0.8f + 0.4f * n));
        }
    for (int32_t y = 37; y < 462; ++y)
        for (int32_t x = 8; x < 790; ++x)
            c.Set(x, y, Rgba(0, 0, 0, 0));
    c.FrameRect(4, 33, 794, 466, 4, dark);
    c.FrameRect(2, 31, 796, 468, 2, light);
    // The bottom panel: places for the buttons, the tribe's numbers and the lens.
    FillRounded(c, 236, 478, 620, 590, 10, Shade(wood, 1.25f));
    c.FrameRect(236, 478, 620, 590, 2, dark);
    FillRounded(c, 171, 488, 221, 584, 12, Rgba(150, 110, 70));
    c.FillEllipse(196, 520, 18, 12, Rgba(110, 76, 44));
    c.FillEllipse(196, 556, 18, 12, Rgba(110, 76, 44));
    c.FillEllipse(725, 463, 60, 58, Rgba(0, 0, 0, 0));
    for (int32_t y = 408; y < 518; ++y)
        for (int32_t x = 669; x < 782; ++x) {
            const float dx = (x - 725.5f) / 56.0f, dy = (y - 463.0f) / 55.0f;
            if (dx * dx + dy * dy < 1.0f) c.Set(x, y, Rgba(0, 0, 0, 0));
        }
    c.RingEllipse(725.5f, 463, 57, 56, 5, dark);
    if (labels) text.Draw(c, Face::SansBold, 11, 246, 588, "image 209", Rgba(255, 255, 255, 140));
}

void PaintButtonFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                      int32_t x0, int32_t y0, int32_t w, int32_t h, bool labels) {
    const std::string n = Lower(r.file);
    Rgba base = HueOf(r);
    if (frame == 1) base = Mix(base, Rgba(255, 255, 255), 0.35f); // hover: lighter
    if (frame == 2) base = Shade(base, 0.62f);                    // pressed: darker
    const float inset = frame == 2 ? 2.0f : 0.0f;
    FillRounded(c, x0 + 1.0f + inset, y0 + 2.0f + inset, x0 + w - 1.0f, y0 + h - 1.0f, h * 0.35f,
                Rgba(0, 0, 0, 90));
    FillRounded(c, x0 + 1.0f + inset, y0 + 1.0f + inset, x0 + w - 2.0f + inset,
                y0 + h - 3.0f + inset, h * 0.35f, Shade(base, 0.55f));
    FillRounded(c, x0 + 3.0f + inset, y0 + 3.0f + inset, x0 + w - 4.0f + inset,
                y0 + h - 5.0f + inset, h * 0.3f, base);
    FillRounded(c, x0 + 5.0f + inset, y0 + 4.0f + inset, x0 + w - 6.0f + inset,
                y0 + h * 0.45f + inset, h * 0.25f,
                WithAlpha(Rgba(255, 255, 255), frame == 2 ? 30 : 70));
    if (frame == 1) {
        // Hover glows round its edge.
        for (int k = 0; k < 2; ++k)
            c.FrameRect(x0 + 1 + k, y0 + 1 + k, x0 + w - 1 - k, y0 + h - 1 - k, 1,
                        Rgba(255, 250, 200, 120));
    }
    const float cx = x0 + w / 2.0f + inset, cy = y0 + h / 2.0f - 1 + inset;
    const float s = std::min(w, h) * 0.28f;
    const Rgba ink = Shade(base, 0.3f);
    const bool up = Has(n, "up") && !Has(n, "popup"), down = Has(n, "dwn") || Has(n, "down");
    const bool left = Has(n, "lt") || Has(n, "arrowl") || Has(n, "leftarrow");
    const bool right = Has(n, "rt") || Has(n, "arrowr") || Has(n, "rightarrow");
    if (up)
        c.FillTriangle(cx - s, cy + s * 0.6f, cx + s, cy + s * 0.6f, cx, cy - s * 0.8f, ink);
    else if (down)
        c.FillTriangle(cx - s, cy - s * 0.6f, cx + s, cy - s * 0.6f, cx, cy + s * 0.8f, ink);
    else if (left)
        c.FillTriangle(cx + s * 0.6f, cy - s, cx + s * 0.6f, cy + s, cx - s * 0.8f, cy, ink);
    else if (right)
        c.FillTriangle(cx - s * 0.6f, cy - s, cx - s * 0.6f, cy + s, cx + s * 0.8f, cy, ink);
    if (labels && h >= 28 && w >= 60)
        text.Draw(c, Face::Sans, 8, x0 + w - 30, y0 + h - 5,
                  std::to_string(r.id) + ":" + std::to_string(frame), WithAlpha(ink, 200));
}

void PaintToggleFrame(Canvas& c, const ImageRecord& r, int32_t frame, int32_t x0, int32_t y0,
                      int32_t w, int32_t h) {
    const Rgba base = HueOf(r);
    const bool radio = Has(Lower(r.file), "radio");
    if (radio) {
        c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.42f, h * 0.42f, Shade(base, 0.5f));
        c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.34f, h * 0.34f, base);
        if (frame == 1)
            c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.18f, h * 0.18f, Rgba(40, 90, 40));
    } else {
        FillRounded(c, x0 + 2.0f, y0 + 2.0f, x0 + w - 2.0f, y0 + h - 2.0f, 4, Shade(base, 0.5f));
        FillRounded(c, x0 + 4.0f, y0 + 4.0f, x0 + w - 4.0f, y0 + h - 4.0f, 3, base);
        if (frame == 1) {
            c.Line(x0 + 7.0f, y0 + h / 2.0f, x0 + w * 0.45f, y0 + h - 7.0f, 3, Rgba(40, 90, 40));
            c.Line(x0 + w * 0.45f, y0 + h - 7.0f, x0 + w - 6.0f, y0 + 6.0f, 3, Rgba(40, 90, 40));
        }
    }
}

void PaintMeter(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    if (r.id == eImage_BambooMeterFrame1) {
        FillRounded(c, 0, 0, static_cast<float>(w), static_cast<float>(h), 8, Rgba(150, 130, 60));
        FillRounded(c, 4, 4, w - 4.0f, h - 4.0f, 6, Rgba(60, 48, 24, 120));
        for (int32_t x = 40; x < w; x += 48)
            c.FillRect(x, 0, x + 3, h, Rgba(110, 96, 40));
    } else if (r.id == eImage_LoadColor) {
        c.FillRect(0, 0, w, h, Rgba(80, 180, 90));
        c.FillRect(0, 0, w, 4, Rgba(140, 220, 150));
    } else {
        c.FillRect(0, 0, w, h,
                   r.id == eImage_StatusBarSliceB ? Rgba(60, 110, 220) : Rgba(220, 50, 50));
        c.FillRect(0, 0, w, 3, Rgba(255, 255, 255, 120));
    }
}

// A nine-piece frame: corners, edges and middle of a rounded panel.
void PaintDialogTiles(Canvas& c, const ImageRecord& r, int32_t fw, int32_t fh) {
    const Rgba base = HueOf(r), edge = Shade(base, 0.5f);
    Canvas panel(fw * 3, fh * 3);
    FillRounded(panel, 0, 0, fw * 3.0f, fh * 3.0f, fw * 0.8f, edge);
    FillRounded(panel, 3, 3, fw * 3 - 3.0f, fh * 3 - 3.0f, fw * 0.7f, base);
    for (int32_t k = 0; k < 9; ++k)
        c.Draw(panel.Crop((k % 3) * fw, (k / 3) * fh, fw, fh), k * fw, 0);
}

} // namespace

Canvas RenderUiPicture(UiMotif motif, const ImageRecord& r, int32_t frameW, int32_t frameH,
                       int32_t columns, int32_t rows, TextRenderer& text, bool labels) {
    Canvas c(frameW * columns, frameH * rows);
    switch (motif) {
    case UiMotif::Background:
        PaintBackground(c, r, text, labels);
        return c;
    case UiMotif::Hud:
        PaintHud(c, text, labels);
        return c;
    case UiMotif::DialogTiles:
        PaintDialogTiles(c, r, frameW, frameH);
        return c;
    default:
        break;
    }
    for (int32_t frame = 0; frame < columns * rows; ++frame) {
        Canvas cell(frameW, frameH);
        if (motif == UiMotif::Button)
            PaintButtonFrame(cell, text, r, frame, 0, 0, frameW, frameH, labels);
        else if (motif == UiMotif::Toggle)
            PaintToggleFrame(cell, r, frame, 0, 0, frameW, frameH);
        else
            PaintMeter(cell, r, frameW, frameH);
        c.Draw(cell, (frame % columns) * frameW, (frame / columns) * frameH);
    }
    return c;
}

} // namespace datagen
