// The interface's pictures, drawn to fit where the screens put them.
#include "tools/datagen/datagen_ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ids/image_ids.h"
#include "tools/datagen/datagen_picture_common.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Signed distance from a pixel centre to a rounded rectangle: negative inside.
float RoundedDistance(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    // The radius is held to half the shorter side, so asking for too much gives a pill or a
    // circle: a 20 by 20 box asked for 50 gets 10.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    // qx and qy tell how far the point lies beyond the inner box whose corners are the arcs'
    // centres. In a box from 0 to 20 both ways with radius 4, the point (19, 10) has qx = 9 - 6 =
    // 3 and qy = 0 - 6 = -6. The result is 3 + 0 - 4 = -1, one pixel inside the right edge.
    const float qx = std::fabs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius);
    const float qy = std::fabs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root measures from the inner box outward and is 0 within it. The second term takes over
    // there, so the distance goes on falling toward the middle instead of stopping at -radius.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A rounded panel with an anti-aliased outline, filled top to bottom from one colour to
// another; outside it the picture stays clear.
void Panel(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba top, Rgba bottom,
           Rgba outline, float outlineWidth) {
    // The loops are cut to the canvas, so a caller may pass a rectangle that hangs over its edge.
    // The corners and the gradient still follow the full rectangle, which lets callers hide
    // rounded corners by pushing them outside.
    for (int32_t y = std::max(0, static_cast<int32_t>(y0));
         y < std::min(c.Height(), static_cast<int32_t>(std::ceil(y1))); ++y) {
        // The gradient runs over the whole height, seen or not: a panel from y -12 to 34 starts at
        // row 0 with t = 12.5 / 46, about 0.27. The lower limit of 1 keeps an empty rectangle from
        // dividing by zero.
        const float t = std::clamp((y + 0.5f - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
        const Rgba fill = Mix(top, bottom, t);
        for (int32_t x = std::max(0, static_cast<int32_t>(x0));
             x < std::min(c.Width(), static_cast<int32_t>(std::ceil(x1))); ++x) {
            const float d = RoundedDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
            // Cover falls from 1 to 0 over the pixel that straddles the border: d = -0.5 is full,
            // 0 is half and 0.5 is nothing.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // The change from fill to outline is one pixel wide, centred outlineWidth inside the
            // border. With a width of 2, d = -2.5 is still fill, -2 is half and half, and -1.5 is
            // all outline. At width 0 the next line ignores this value, which would otherwise tint
            // the border with half the outline colour.
            const float edge = std::clamp(d + outlineWidth + 0.5f, 0.0f, 1.0f);
            c.Blend(x, y, Mix(fill, outline, outlineWidth > 0 ? edge : 0.0f), cover);
        }
    }
}

// s is half the base, and the tip reaches further from the centre than the base does: an up arrow
// with s 10 at cy 50 spans y 42 to 56. The default branch takes 3, and with it any other number.
void Triangle(Canvas& c, float cx, float cy, float s, int32_t direction, Rgba ink) {
    // 0 up, 1 down, 2 left, 3 right
    switch (direction) {
    case 0:
        c.FillTriangle(cx - s, cy + s * 0.6f, cx + s, cy + s * 0.6f, cx, cy - s * 0.8f, ink);
        break;
    case 1:
        c.FillTriangle(cx - s, cy - s * 0.6f, cx + s, cy - s * 0.6f, cx, cy + s * 0.8f, ink);
        break;
    case 2:
        c.FillTriangle(cx + s * 0.6f, cy - s, cx + s * 0.6f, cy + s, cx - s * 0.8f, cy, ink);
        break;
    default:
        c.FillTriangle(cx - s * 0.6f, cy - s, cx - s * 0.6f, cy + s, cx + s * 0.8f, cy, ink);
        break;
    }
}

// The strokes are placed by fractions of the box and share the elbow at 40% across and 82% down,
// so they join. Callers draw the mark twice, a wide pale one and then a narrower green one, which
// leaves a light edge round it.
void CheckMark(Canvas& c, float x0, float y0, float w, float h, float width, Rgba ink) {
    c.Line(x0 + w * 0.12f, y0 + h * 0.52f, x0 + w * 0.4f, y0 + h * 0.82f, width, ink);
    c.Line(x0 + w * 0.4f, y0 + h * 0.82f, x0 + w * 0.9f, y0 + h * 0.14f, width, ink);
}

// Lines of text wrapped to a width, drawn from a baseline down; returns the next baseline.
int32_t Paragraph(Canvas& c, TextRenderer& text, Face face, int32_t size, int32_t x, int32_t y,
                  int32_t width, const std::string& s, Rgba ink) {
    std::string line, word;
    // Draws the pending line and steps y by 1.3 times the size in whole pixels: size 15 steps 195
    // / 10 = 19. It steps even when the line is empty, so two newlines in a row leave a blank
    // line.
    auto flush = [&] {
        if (!line.empty()) text.Draw(c, face, size, x, y, line, ink);
        line.clear();
        y += size * 13 / 10;
    };
    // Runs one place past the end and reads a space there, which closes the last word; without it
    // that word would be lost.
    for (size_t i = 0; i <= s.size(); ++i) {
        const char ch = i < s.size() ? s[i] : ' ';
        if (ch != ' ' && ch != '\n') {
            word += ch;
            continue;
        }
        if (!word.empty()) {
            const std::string tried = line.empty() ? word : line + " " + word;
            // The width is tested only when the line already holds something. A single word wider
            // than the column therefore goes on a line of its own, uncut, and does not cause an
            // empty line before it.
            if (!line.empty() && text.Measure(face, size, tried) > width) {
                flush();
                line = word;
            } else {
                line = tried;
            }
            word.clear();
        }
        // The word before the newline has been placed by now, so it stays on the line being ended.
        if (ch == '\n') flush();
    }
    // After a final newline the line is empty, so the text does not step down twice.
    if (!line.empty()) flush();
    return y;
}

// ---------------------------------------------------------------------------------------------
// Buttons

enum class Glyph : uint8_t { None, Up, Down, Left, Right };

// StyleOf fills this in and PaintButtonLook reads it. The coordinates and the radius are in pixels
// of one frame. A null caption or Glyph::None leaves that part out, and a dark plate is painted
// without glyph or caption whatever they hold.
struct ButtonStyle {
    Rgba base;
    float x0, y0, x1, y1; // the opaque part within the frame
    float radius;
    Glyph glyph;
    const char* caption; // only where the screen draws none
    bool dark;           // a clear dark plate for light captions
};

// The looks: normal; hover lighter with a gold rim; pressed darker and sunk, as the caption
// moves down and right by two pixels.
void PaintButtonLook(Canvas& c, TextRenderer& text, const ButtonStyle& s, int32_t look) {
    // look is the frame number passed on by PaintFrame: 0 normal, 1 hover, 2 pressed. On light
    // plates a higher number paints as normal.
    Rgba base = s.base;
    if (look == 1) base = Mix(base, Rgba(255, 255, 255), 0.3f);
    if (look == 2) base = Shade(base, 0.72f);
    // Taken from s.base and not from the altered base, so the rim of a pressed button keeps the
    // colour it has at rest.
    const Rgba rim = look == 1 ? Rgba(255, 214, 90) : Shade(s.base, 0.42f);
    const float rimWidth = look == 1 ? 2.5f : 1.6f;
    // Dark plates show their state by opacity and rim alone, and return before the shadow, gloss,
    // glyph and caption.
    if (s.dark) {
        const uint8_t a = look == 0 ? 150 : look == 1 ? 190 : 210;
        Panel(c, s.x0, s.y0, s.x1, s.y1, s.radius, WithAlpha(Rgba(30, 40, 30), a),
              WithAlpha(Rgba(10, 20, 10), a), WithAlpha(rim, 220), rimWidth);
        return;
    }
    // A soft drop shadow first, then the plate; pressed plates sit on it.
    if (look != 2)
        Panel(c, s.x0 + 1, s.y0 + 2, s.x1, s.y1, s.radius, Rgba(0, 0, 0, 70), Rgba(0, 0, 0, 70),
              Rgba(0, 0, 0, 0), 0);
    // At rest the plate gives up one pixel at the right and the bottom, where the shadow shows.
    // Pressed, it takes them back and its top drops by one: with x1 = 119 the right edge is 118 at
    // rest and 119 pressed.
    const float lift = look == 2 ? 1.0f : 0.0f;
    const float bottom = look == 2 ? s.y1 : s.y1 - 1;
    // The gradient turns round with the state: light at the top looks raised, dark at the top
    // looks hollow.
    Panel(c, s.x0, s.y0 + lift, s.x1 - 1 + lift, bottom, s.radius,
          look == 2 ? Shade(base, 0.85f) : Shade(base, 1.18f),
          look == 2 ? Shade(base, 1.1f) : Shade(base, 0.82f), rim, rimWidth);
    if (look != 2) {
        // A gloss over the upper 42% of the plate, set in from the rim. It is half clear and so
        // has to follow the plate. For a 40-pixel frame, y0 = 1 and y1 = 39, it ends near y 17.
        const float h = s.y1 - s.y0;
        Panel(c, s.x0 + 4, s.y0 + 3, s.x1 - 5, s.y0 + h * 0.42f, s.radius * 0.7f,
              Rgba(255, 255, 255, 90), Rgba(255, 255, 255, 20), Rgba(0, 0, 0, 0), 0);
    }
    const float dx = look == 2 ? 2.0f : 0.0f;
    const float cx = (s.x0 + s.x1) / 2 + dx, cy = (s.y0 + s.y1) / 2 - 1 + dx;
    const Rgba ink = Shade(s.base, 0.3f);
    if (s.glyph != Glyph::None) {
        const float size = std::min(s.x1 - s.x0, s.y1 - s.y0) * 0.28f;
        // Glyph counts from None = 0 and Triangle from up = 0, so one is taken off. Both must keep
        // the order up, down, left, right.
        const int32_t d = static_cast<int32_t>(s.glyph) - 1;
        // The pale copy lies one pixel down and right under the ink, which makes the arrow look
        // cut into the plate.
        Triangle(c, cx + 1, cy + 1, size, d, Rgba(255, 255, 255, 120));
        Triangle(c, cx, cy, size, d, ink);
    }
    if (s.caption) {
        // The size follows the plate's height, and DrawCentred lowers it if the words are too
        // wide. The Play plate runs from y 7 to 41, so it starts with 34 * 0.55 = 18.
        const int32_t size = static_cast<int32_t>((s.y1 - s.y0) * 0.55f);
        text.DrawCentred(c, Face::SerifBold, size, static_cast<int32_t>(s.x0 + dx),
                         static_cast<int32_t>(s.y0 + dx), static_cast<int32_t>(s.x1 + dx),
                         static_cast<int32_t>(s.y1 + dx), s.caption, Rgba(51, 51, 0));
    }
}

// Picks the look in two passes: the file name decides whether the button is an arrow, then the id
// may replace colour, box and radius. The id comes second and so has the last word. The default
// plate leaves one clear pixel round the frame.
ButtonStyle StyleOf(const ImageRecord& r, int32_t w, int32_t h) {
    const std::string n = Lower(r.file);
    ButtonStyle s{Rgba(214, 184, 120),
                  1,
                  1,
                  static_cast<float>(w) - 1,
                  static_cast<float>(h) - 1,
                  h * 0.32f,
                  Glyph::None,
                  nullptr,
                  false};
    // The short letter groups count only in a name that also holds "arrow"; by themselves they
    // turn up inside other words, as "up" does in "popup".
    const bool arrow = Has(n, "arrow");
    const bool up = arrow && Has(n, "up"), down = arrow && (Has(n, "dwn") || Has(n, "down"));
    const bool left = arrow && (Has(n, "lt") || Has(n, "arrowl") || Has(n, "left"));
    const bool right = arrow && (Has(n, "rt") || Has(n, "arrowr") || Has(n, "right"));
    // The first match wins, so a name that fits two directions takes the earlier one in the order
    // up, down, left, right.
    s.glyph = up      ? Glyph::Up
              : down  ? Glyph::Down
              : left  ? Glyph::Left
              : right ? Glyph::Right
                      : Glyph::None;
    if (s.glyph != Glyph::None) {
        // Arrows are round.
        const float d = std::min(w, h) - 2.0f;
        // The circle is centred and one pixel clear of the shorter side. A 32 by 28 frame gives d
        // = 26, a box from (3, 1) to (29, 27) and a radius of 13.
        s.x0 = (w - d) / 2, s.y0 = (h - d) / 2, s.x1 = s.x0 + d, s.y1 = s.y0 + d, s.radius = d / 2;
        s.base = Rgba(150, 196, 110);
    }
    switch (r.id) {
    // The main menu's buttons sit on the box shot, each only as wide as its caption needs, so
    // that Help and Quit, whose pictures overlap, keep apart.
    case eImage_BoxshotPlayButton:
    case eImage_BoxshotSOButton:
    case eImage_BoxshotOptsButton:
    case eImage_BoxshotHelpButton:
    case eImage_BoxshotQuitButton:
    case eImage_BoxshotCTButton: {
        // The plate is narrower than its frame and centred in it. Help, 84 wide in a 180-pixel
        // frame, covers x 48 to 132 and leaves the rest clear.
        const float width = r.id == eImage_BoxshotHelpButton || r.id == eImage_BoxshotQuitButton
                                ? 84.0f
                            : r.id == eImage_BoxshotCTButton   ? 160.0f
                            : r.id == eImage_BoxshotOptsButton ? 120.0f
                                                               : 140.0f;
        s.x0 = (w - width) / 2, s.x1 = (w + width) / 2, s.y0 = 7, s.y1 = h - 7.0f;
        // Half the height, 17 for the 48-pixel frames, makes the ends full half circles.
        s.radius = (s.y1 - s.y0) / 2;
        s.base = r.id == eImage_BoxshotPlayButton ? Rgba(240, 200, 90) : Rgba(226, 206, 150);
        // Of these six, Play alone has its word painted into the picture.
        if (r.id == eImage_BoxshotPlayButton) s.caption = "Play";
        break;
    }
    case eImage_Empty1:
        s.dark = true;
        break;
    case eImage_UltraWideButton:
    case eImage_MainWideButton2:
    case eImage_PopupButton1:
        s.base = Rgba(222, 198, 140);
        break;
    case eImage_BtnOrange:
        s.base = Rgba(240, 160, 70);
        break;
    case eImage_TechBuyBtn:
        s.base = Rgba(150, 200, 110);
        break;
    case eImage_TechInfoBtn:
        s.base = Rgba(150, 190, 230);
        // The 30-pixel frame gives 15, a little more than half of its 28-pixel plate;
        // RoundedDistance lowers it to 14, and the plate comes out as a circle.
        s.radius = h / 2.0f;
        break;
    default:
        break;
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// Toggles, sliders and scroll bars

// Off is an empty pale box or ring; on is tinted green and carries a bold mark.
void PaintCheckBox(Canvas& c, bool on) {
    // The coordinates are fixed for a 24 by 24 frame and do not scale. On and off differ in fill
    // as well as in the mark, so the state can be told without making out the tick.
    Panel(c, 2, 2, 22, 22, 4, on ? Rgba(220, 244, 206) : Rgba(255, 252, 240),
          on ? Rgba(180, 220, 160) : Rgba(226, 218, 196), Rgba(70, 50, 30), 1.8f);
    if (on) {
        // The white stroke goes first and is 1.2 wider than the green, leaving 0.6 of a pixel of
        // light on each side of the mark.
        CheckMark(c, 2, 1, 22, 22, 4.2f, Rgba(255, 255, 255, 200));
        CheckMark(c, 2, 1, 22, 22, 3.0f, Rgba(30, 120, 40));
    }
}

void PaintRadio(Canvas& c, bool on) {
    // The check box's panel with a radius of 10, half its 20-pixel side, which turns it into a
    // circle round (12, 12), where the dot is centred.
    Panel(c, 2, 2, 22, 22, 10, on ? Rgba(220, 244, 206) : Rgba(255, 252, 240),
          on ? Rgba(180, 220, 160) : Rgba(226, 218, 196), Rgba(70, 50, 30), 1.8f);
    if (on) {
        c.FillEllipse(12, 12, 7.5f, 7.5f, Rgba(20, 90, 30));
        c.FillEllipse(10.5f, 10.5f, 2, 2, Rgba(180, 240, 180, 200));
    }
}

void PaintGroove(Canvas& c, float x0, float y0, float x1, float y1) {
    // Half the shorter side serves both directions: a slider's groove 8 pixels high and a scroll
    // track 12 wide each get fully rounded ends. The darker colour is at the top, so the groove
    // looks sunk.
    const float r = std::min(x1 - x0, y1 - y0) / 2;
    Panel(c, x0, y0, x1, y1, r, Rgba(70, 50, 30), Rgba(120, 96, 64), Rgba(40, 28, 16), 1.2f);
}

void PaintKnob(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
    // Light above and dark below, the reverse of PaintGroove, so the knob looks raised from its
    // track.
    Panel(c, x0, y0, x1, y1, radius, Rgba(236, 206, 140), Rgba(176, 136, 80), Rgba(90, 60, 30),
          1.5f);
}

// The three pieces of a stretched scroll knob: rounded ends and a middle that repeats.
void PaintKnobPiece(Canvas& c, int32_t piece) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Rgba wood(214, 178, 112), rim(90, 60, 30);
    // An end that meets another piece is pushed 20 pixels off the canvas, taking its rounded
    // corners and outline with it, so no line shows at the joint. The 8-pixel top piece is painted
    // from y 1 to 28, and the bottom piece from -20 to 7.
    const float top = piece == 0 ? 1.0f : -20.0f, bottom = piece == 2 ? h - 1 : h + 20;
    // One flat colour from top to bottom: a gradient would be worked out anew for each piece and
    // jump at the joints.
    Panel(c, 2, top, w - 2, bottom, 7, wood, wood, rim, 1.5f);
}

// ---------------------------------------------------------------------------------------------
// The cursors: an open hand pointing with its forefinger, whose tip is the cursor's point,
// and a closed hand gripping round the point.

void PaintHandShape(Canvas& c, bool closed) {
    const Rgba skin(246, 214, 178), line(70, 44, 24);
    // The part grown by 1.5 pixels in the line colour. Once fill has painted the part itself, the
    // extra is what remains as its outline.
    auto blob = [&](float x0, float y0, float x1, float y1, float r) {
        Panel(c, x0 - 1.5f, y0 - 1.5f, x1 + 1.5f, y1 + 1.5f, r + 1.5f, line, line, line, 0);
    };
    auto fill = [&](float x0, float y0, float x1, float y1, float r) {
        Panel(c, x0, y0, x1, y1, r, skin, Shade(skin, 0.9f), skin, 0);
    };
    if (!closed) {
        // Forefinger up from the point (21, 24), the other fingers curled, thumb on the left.
        const float fx0 = 18, fx1 = 25;
        // The backs of all parts go down before the first fill. The fills then cover the lines
        // where parts overlap, which leaves one outline round the whole hand; painting part by
        // part would draw borders across it.
        blob(fx0, 22, fx1, 38, 3.5f);
        blob(24, 31, 31, 40, 3.5f);
        blob(29, 32, 36, 41, 3.5f);
        blob(34, 33, 40, 42, 3);
        blob(20, 36, 40, 47, 5);
        blob(12, 34, 22, 40, 3);
        fill(fx0, 22, fx1, 38, 3.5f);
        fill(24, 31, 31, 40, 3.5f);
        fill(29, 32, 36, 41, 3.5f);
        fill(34, 33, 40, 42, 3);
        fill(20, 36, 40, 47, 5);
        fill(12, 34, 22, 40, 3);
        // The fills have hidden the line between fingers and palm, so a faint one is put back.
        c.Line(25, 37, 39, 37, 1, WithAlpha(line, 120));
    } else {
        // A fist round the point: knuckles above, thumb across.
        blob(9, 18, 35, 38, 7);
        for (int k = 0; k < 4; ++k)
            blob(10 + 6.5f * k, 14, 16 + 6.5f * k, 26, 3);
        fill(9, 18, 35, 38, 7);
        // Knuckles are 6 wide and 6.5 apart, at x 10, 16.5, 23 and 29.5. The faint stroke on the
        // right of each sets it off from the next.
        for (int k = 0; k < 4; ++k) {
            fill(10 + 6.5f * k, 14, 16 + 6.5f * k, 26, 3);
            c.Line(16 + 6.5f * k, 17, 16 + 6.5f * k, 25, 1, WithAlpha(line, 150));
        }
        // The thumb's back comes after the fist's fills, unlike the other parts, so its outline
        // stays visible across the fist.
        blob(8, 26, 26, 33, 3.5f);
        fill(8, 26, 26, 33, 3.5f);
        c.Line(12, 29.5f, 24, 29.5f, 1, WithAlpha(line, 120));
    }
}

// The tutorial pop-up's pointing arrows: a thick glowing arrow toward what the tip names.
void PaintGlowArrow(Canvas& c, int32_t direction) {
    // The arrow is painted once, pointing up, on a canvas of its own and then copied with its
    // coordinates exchanged. The four directions therefore share one shape.
    Canvas up(c.Width(), c.Height());
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The glow round it.
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x) {
            // Distances are scaled so that the rim of the canvas is 1. The alpha runs from 120 in
            // the middle to 40 at the rim and stops there, leaving the corners clear.
            const float dx = (x + 0.5f - w / 2) / (w / 2), dy = (y + 0.5f - h / 2) / (h / 2);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1.0f)
                up.Set(x, y,
                       WithAlpha(Rgba(255, 236, 140), static_cast<uint8_t>(40 + 80 * (1 - d))));
        }
    // Counts down so that the widest faint layer, 7.5 pixels out, is laid first and the solid
    // arrow last. The faint layers overlap, so the glow thickens toward the arrow.
    for (int k = 3; k >= 0; --k) {
        const Rgba glow = k == 0 ? Rgba(255, 200, 40) : WithAlpha(Rgba(255, 240, 150), 50);
        const float g = k * 2.5f;
        up.FillTriangle(w / 2, 2 - g / 2, w - 2 + g, h * 0.52f + g / 2, 2 - g, h * 0.52f + g / 2,
                        glow);
        up.FillRect(static_cast<int32_t>(w * 0.24f - g), static_cast<int32_t>(h * 0.48f),
                    static_cast<int32_t>(w * 0.76f + g), static_cast<int32_t>(h - 3 + g / 2), glow);
    }
    up.Line(w / 2, 10, w / 2, h - 10, 3, Rgba(255, 250, 210, 160));
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x) {
            int32_t sx = x, sy = y;
            // Each target pixel asks where it comes from. In a 64 by 64 picture the tip is near
            // (32, 2): down reads row 63 - y and finds it at y 61, left swaps x and y and finds it
            // at (2, 32), and right finds it at (61, 32).
            if (direction == 1) sy = c.Height() - 1 - y;
            if (direction == 2) sx = y, sy = x;
            if (direction == 3) sx = y, sy = c.Width() - 1 - x;
            // Swapping x and y can leave the canvas when it is not square; such pixels are
            // skipped.
            if (up.Inside(sx, sy)) c.Set(x, y, up.Get(sx, sy));
        }
}

// ---------------------------------------------------------------------------------------------
// The island screen's frame, meters and dialog tiles

void Wood(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba wood, uint32_t seed) {
    for (int32_t y = std::max(0, y0); y < std::min(c.Height(), y1); ++y)
        for (int32_t x = std::max(0, x0); x < std::min(c.Width(), x1); ++x) {
            // The noise is sampled 12 times more densely down than across, which draws it out into
            // level streaks. A noise value of 0.5 shades the wood by 0.98, close to its own
            // colour.
            const float grain = FractalNoise(x * 0.25f, y * 3.0f, 24, seed);
            // Set replaces whatever was there, so wood has to be laid before the things that lie
            // on it.
            c.Set(x, y, Shade(wood, 0.78f + 0.4f * grain));
        }
}

// A recessed plate for labels and numbers: dark, so the white values read on it.
void Plate(Canvas& c, float x0, float y0, float x1, float y1) {
    Panel(c, x0, y0, x1, y1, 6, Rgba(60, 38, 20, 235), Rgba(90, 60, 34, 235), Rgba(200, 160, 100),
          1.5f);
}

// The view (8, 37)-(790, 462) and the focus lens stay clear; the counters along the top and the
// villager's name, skill and action along the bottom sit on plates their colours read on.
void PaintHud(Canvas& c) {
    const Rgba wood(150, 106, 60);
    Wood(c, 0, 0, 800, 600, wood, 77);
    // The wood was laid over the full frame, so the opening is cut by writing clear pixels with
    // Set. The upper bounds are not included: the view ends at x 789 and y 461.
    for (int32_t y = 37; y < 462; ++y)
        for (int32_t x = 8; x < 790; ++x)
            c.Set(x, y, Rgba(0, 0, 0, 0));
    // The opening grown by 3 pixels on each side, for a frame 3 wide; the next rectangle is 2
    // further out, for a frame 2 wide, so the two bands lie side by side.
    c.FrameRect(5, 34, 793, 465, 3, Rgba(70, 46, 26));
    c.FrameRect(3, 32, 795, 467, 2, Rgba(210, 170, 110));
    // Along the top: the caption labels are brown on the wood, the values white on plates.
    Panel(c, 150, 3, 690, 29, 8, Rgba(236, 214, 166), Rgba(210, 180, 126), Rgba(110, 76, 44), 1.5f);
    Plate(c, 276, 5, 314, 27);
    Plate(c, 386, 5, 448, 27);
    Plate(c, 592, 5, 661, 27);
    // The villager's panel below the view.
    Panel(c, 210, 468, 640, 553, 10, Rgba(236, 214, 166), Rgba(206, 176, 120), Rgba(110, 76, 44),
          2);
    Plate(c, 296, 470, 636, 494);
    Plate(c, 296, 498, 636, 522);
    Plate(c, 296, 526, 636, 550);
    // The status line.
    Plate(c, 236, 558, 680, 592);
    // The lens's socket.
    for (int32_t y = 400; y < 526; ++y)
        for (int32_t x = 660; x < 792; ++x) {
            // An ellipse round (725.5, 463) with radii 56 and 55. It is cut after the wood and the
            // view's frame, so neither is left inside the lens.
            const float dx = (x + 0.5f - 725.5f) / 56.0f, dy = (y + 0.5f - 463.0f) / 55.0f;
            if (dx * dx + dy * dy < 1.0f) c.Set(x, y, Rgba(0, 0, 0, 0));
        }
    // The test above is all or nothing and leaves a stepped edge. The rings come afterwards,
    // slightly larger than the hole, to finish it.
    c.RingEllipse(725.5f, 463, 58, 57, 4, Rgba(70, 46, 26));
    c.RingEllipse(725.5f, 463, 61, 60, 2, Rgba(210, 170, 110));
}

// The numbers are tied to the frame sizes in kUiRecords, such as 336 by 34 for the bamboo frame.
// The last branch takes every id not named before it, and these are the two bar slices.
void PaintMeterPicture(Canvas& c, const ImageRecord& r) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    if (r.id == eImage_BambooMeterFrame1) {
        // A bamboo frame; the bar shows through its middle.
        Panel(c, 0, 0, w, h, 9, Rgba(206, 190, 100), Rgba(150, 130, 60), Rgba(90, 76, 30), 2);
        for (int32_t y = 5; y < 29; ++y)
            for (int32_t x = 6; x < 330; ++x)
                c.Set(x, y, Rgba(0, 0, 0, 0));
        Panel(c, 5, 4, 331, 30, 4, Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0), Rgba(90, 76, 30, 200), 1.5f);
        // Joints of the bamboo at x 60, 126, 192 and 258 for a width of 336. They mark the upper
        // and lower 5 rows and leave the clear middle open.
        for (float x = 60; x < w - 20; x += 66) {
            c.FillRect(static_cast<int32_t>(x), 0, static_cast<int32_t>(x) + 3, 5,
                       Rgba(110, 96, 40));
            c.FillRect(static_cast<int32_t>(x), 29, static_cast<int32_t>(x) + 3, 34,
                       Rgba(110, 96, 40));
        }
    } else if (r.id == eImage_LoadColor) {
        Panel(c, 0, 5, w, 28, 0, Rgba(140, 220, 120), Rgba(50, 150, 60), Rgba(0, 0, 0, 0), 0);
        // A darker last column, so that slices set side by side show as separate steps.
        c.FillRect(static_cast<int32_t>(w) - 1, 5, static_cast<int32_t>(w), 28,
                   Rgba(40, 110, 40, 160));
    } else if (r.id == eImage_HealthBarbulb) {
        // The dark ellipse is a little larger than the red one over it. In a 24-pixel frame the
        // difference of 0.06 leaves a rim of about 1.4 pixels.
        c.FillEllipse(w / 2, h / 2, w * 0.42f, h * 0.42f, Rgba(120, 20, 20));
        c.FillEllipse(w / 2, h / 2, w * 0.36f, h * 0.36f, Rgba(230, 60, 60));
        c.FillEllipse(w * 0.4f, h * 0.38f, w * 0.1f, h * 0.1f, Rgba(255, 200, 200, 200));
    } else {
        // One slice of a skill (blue) or health (red) bar, brighter along its top.
        const Rgba col = r.id == eImage_StatusBarSliceB ? Rgba(70, 130, 230) : Rgba(226, 60, 50);
        Panel(c, 0, 0, w, h, 0, Shade(col, 1.3f), Shade(col, 0.75f), Rgba(0, 0, 0, 0), 0);
        c.FillRect(static_cast<int32_t>(w) - 1, 0, static_cast<int32_t>(w), static_cast<int32_t>(h),
                   Shade(col, 0.55f));
    }
}

// A nine-piece frame: corners, edges and middle of a rounded panel, orange or green, dark
// enough for the dialogs' white text. The tiled frame takes the pieces in this order: top right,
// top, right, left, bottom, bottom left, bottom right, middle, top left.
void PaintDialogTiles(Canvas& c, const ImageRecord& r, int32_t fw, int32_t fh) {
    const bool orange = r.id == eImage_OrangeDlgTileGrid;
    const Rgba fill = orange ? Rgba(150, 84, 30) : Rgba(46, 96, 52);
    const Rgba rim = orange ? Rgba(250, 200, 120) : Rgba(190, 226, 150);
    // The panel is painted whole, three cells by three, and then cut, so the pieces meet without a
    // seam. With 20-pixel cells it is 60 by 60.
    Canvas panel(fw * 3, fh * 3);
    // The radius, 0.8 of a cell, stays within the corner pieces: 16 of 20 pixels. The edge pieces
    // are then straight and can be repeated.
    Panel(panel, 0, 0, fw * 3.0f, fh * 3.0f, fw * 0.8f, fill, fill, Rgba(40, 30, 20), 2);
    // The light rim is a second panel 3 pixels further in with a clear fill, so the fill painted
    // before still shows inside it.
    Panel(panel, 3, 3, fw * 3 - 3.0f, fh * 3 - 3.0f, fw * 0.7f, Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0),
          rim, 2);
    // Column and row in the panel for each place in the strip. Entry 2 is {2, 1}, the right edge,
    // and goes to x 40 when cells are 20 wide. A change of order here would give the tiled frame
    // wrong pieces.
    static constexpr int32_t kPlace[9][2] = {{2, 0}, {1, 0}, {2, 1}, {0, 1}, {1, 2},
                                             {0, 2}, {2, 2}, {1, 1}, {0, 0}};
    for (int32_t k = 0; k < 9; ++k)
        c.Draw(panel.Crop(kPlace[k][0] * fw, kPlace[k][1] * fh, fw, fh), k * fw, 0);
}

// ---------------------------------------------------------------------------------------------
// The screens' backgrounds

// A woven mat with a title banner at the top and a dark board along the bottom, where the
// screens put their title, their Done button and their status line.
void Screen(Canvas& c, Rgba mat, uint32_t seed) {
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x) {
            // Squares of 6 pixels alternate like a chessboard: at (0, 0) the sum is 0, which is
            // even and darker, and at (7, 0) it is 1 and lighter. The noise varies the shade
            // slowly across both.
            const bool warp = ((x / 6) + (y / 6)) % 2 == 0;
            const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 60, seed);
            c.Set(x, y, Shade(mat, (warp ? 0.92f : 1.06f) * (0.85f + 0.3f * n)));
        }
    // The next seed gives the board a pattern of its own. Its fixed coordinates assume a canvas of
    // 800 by 600.
    Wood(c, 0, 540, 800, 600, Rgba(96, 64, 36), seed + 1);
    c.FillRect(0, 538, 800, 541, Rgba(60, 38, 20));
    // Starts 12 pixels above the canvas with a radius of 12, so the upper rounding falls outside
    // and the banner seems to hang from the edge.
    Panel(c, 250, -12, 550, 34, 12, Rgba(246, 230, 190), Rgba(222, 196, 140), Rgba(110, 76, 44), 2);
}

void Parchment(Canvas& c, float x0, float y0, float x1, float y1) {
    Panel(c, x0, y0, x1, y1, 10, Rgba(246, 234, 204), Rgba(226, 206, 164), Rgba(130, 94, 54), 2);
}

void MeterTrough(Canvas& c, int32_t y) {
    // y is 3 pixels below the trough's top. From there 14 rows, the height of a status bar slice,
    // leave another 3 below: y 224 gives a trough from 221 to 241.
    Panel(c, 464, y - 3.0f, 728, y + 17.0f, 5, Rgba(30, 24, 20, 220), Rgba(50, 40, 30, 220),
          Rgba(200, 170, 120), 1.2f);
}

// Where the collections' pieces go (their frames' top-left points, as the screen places them):
// scales on a great fish, lab pieces on two shelves, mural pieces on a stone, flutes on a rope.
constexpr int32_t kPiecePlaces[48][2] = {
    {128, 194}, {126, 172}, {147, 209}, {164, 213}, {154, 188}, {152, 169}, {192, 218}, {187, 199},
    {180, 177}, {174, 155}, {212, 171}, {195, 147}, {674, 459}, {671, 387}, {480, 454}, {421, 458},
    {470, 384}, {604, 388}, {538, 459}, {422, 382}, {557, 392}, {724, 455}, {734, 390}, {612, 457},
    {568, 90},  {506, 166}, {628, 157}, {631, 195}, {505, 245}, {509, 217}, {509, 131}, {541, 111},
    {583, 99},  {626, 114}, {631, 239}, {520, 205}, {6, 425},   {69, 407},  {122, 405}, {187, 380},
    {260, 371}, {321, 400}, {35, 344},  {99, 340},  {156, 327}, {222, 337}, {299, 344}, {363, 356},
};

void PaintCollectionsBackground(Canvas& c) {
    Screen(c, Rgba(90, 130, 150), 223);
    // k % 2 picks the column and k / 2 the row: k = 1 is the upper right panel, x 404 to 786 and y
    // 42 to 288, and k = 2 the lower left.
    for (int32_t k = 0; k < 4; ++k)
        Panel(c, k % 2 ? 404.0f : 14.0f, k / 2 ? 296.0f : 42.0f, k % 2 ? 786.0f : 396.0f,
              k / 2 ? 532.0f : 288.0f, 12, Rgba(70, 60, 50), Rgba(50, 40, 34), Rgba(200, 170, 120),
              2);
    // Shared by all the rings at the end and kept faint, since they mark places for pieces and are
    // not pieces themselves.
    const Rgba faint(200, 180, 140, 110);
    // The fish whose scales are collected.
    c.FillEllipse(200, 210, 110, 52, Rgba(90, 110, 120, 200));
    c.FillTriangle(300, 210, 350, 160, 350, 260, Rgba(90, 110, 120, 200));
    c.FillEllipse(120, 198, 7, 7, Rgba(230, 230, 220));
    // The lab's two shelves.
    for (int32_t y : {446, 520})
        c.FillRect(416, y, 790, y + 6, Rgba(150, 110, 70));
    // The mural's stone.
    Panel(c, 490, 80, 712, 320, 60, Rgba(130, 124, 116, 200), Rgba(100, 96, 90, 200),
          Rgba(60, 56, 50), 2);
    // The rope of wind flutes.
    for (int32_t k = 36; k + 1 < 42; ++k)
        c.Line(kPiecePlaces[k][0] + 32.0f, kPiecePlaces[k][1] + 12.0f,
               kPiecePlaces[k + 1][0] + 32.0f, kPiecePlaces[k + 1][1] + 12.0f, 3,
               Rgba(170, 130, 80));
    // A place is a frame's top left point, so 32 is added each way to reach the ring's centre:
    // (128, 194) gives (160, 226). The rings come last, over the fish, the stone and the rope.
    for (const auto& p : kPiecePlaces)
        c.RingEllipse(p[0] + 32.0f, p[1] + 32.0f, 13, 13, 1.5f, faint);
}

// The sky, the sea and Ondessa with the great tree: the main menu's picture.
void PaintIslandScene(Canvas& c, TextRenderer& text, bool menu) {
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            Rgba col;
            if (y < 300)
                col = Mix(Rgba(90, 150, 220), Rgba(250, 214, 170), y / 300.0f);
            else
                col = Mix(Rgba(60, 150, 180), Rgba(20, 70, 120), (y - 300) / 300.0f);
            c.Set(x, y, col);
        }
    // The order from here runs from back to front: sun, lines on the water, beach, hills, trunk,
    // leaves. Each shape covers part of the one before it.
    c.FillEllipse(90, 80, 40, 40, Rgba(255, 240, 190));
    for (int k = 0; k < 12; ++k)
        c.Line(0, 320.0f + k * 22, 800, 318.0f + k * 22, 1, Rgba(255, 255, 255, 40));
    // The island with its beach, hills and the great tree.
    c.FillEllipse(300, 340, 330, 70, Rgba(232, 214, 160));
    c.FillEllipse(290, 320, 300, 70, Rgba(70, 140, 60));
    c.FillEllipse(200, 300, 150, 70, Rgba(60, 120, 50));
    c.FillEllipse(390, 290, 120, 60, Rgba(80, 150, 64));
    c.Line(300, 300, 300, 170, 22, Rgba(104, 74, 46));
    c.Line(300, 200, 240, 150, 8, Rgba(104, 74, 46));
    c.Line(300, 190, 360, 140, 8, Rgba(104, 74, 46));
    // The seed is fixed, and the leaves and the blossoms draw from the same generator in turn.
    // Changing the number of leaves therefore also moves the blossoms.
    Rng rng(0xB0C5);
    for (int k = 0; k < 40; ++k)
        c.FillEllipse(300 + rng.Range(-110, 110), 140 + rng.Range(-50, 40), rng.Range(18, 30),
                      rng.Range(14, 22), Shade(Rgba(60, 140, 50), rng.Range(0.8f, 1.2f)));
    for (int k = 0; k < 12; ++k)
        c.FillEllipse(300 + rng.Range(-100, 100), 140 + rng.Range(-40, 30), 3, 3,
                      Rgba(250, 200, 220));
    // A canoe on the water.
    c.FillTriangle(520, 380, 620, 380, 600, 392, Rgba(110, 70, 40));
    c.FillTriangle(520, 380, 540, 392, 600, 392, Rgba(110, 70, 40));
    c.Line(570, 350, 590, 392, 2, Rgba(80, 50, 30));
    // The loading picture ends here, with a pale strip and the sand in place of title and planks.
    if (!menu) {
        Panel(c, 120, 350, 680, 390, 14, Rgba(250, 240, 214, 220), Rgba(236, 220, 186, 220),
              Rgba(150, 110, 70), 1.5f);
        // Reaches 40 pixels below the canvas with a radius of 40, so the upper corners alone show
        // as round and the sand runs off the bottom.
        Panel(c, 0, 440, 800, 640, 40, Rgba(236, 220, 170), Rgba(214, 196, 140),
              Rgba(180, 150, 100), 2);
        return;
    }
    // The title, and a beach of planks where the buttons lie.
    text.Draw(c, Face::SerifBold, 64, 462, 92, "Quillory", Rgba(70, 40, 20, 120));
    // Laid 4 pixels up and left of the darker copy, which has to come first to serve as its
    // shadow.
    text.Draw(c, Face::SerifBold, 64, 458, 88, "Quillory", Rgba(255, 250, 230));
    text.Draw(c, Face::SerifBold, 22, 470, 122, "The island of Ondessa", Rgba(255, 250, 230));
    Wood(c, 150, 444, 800, 600, Rgba(130, 90, 50), 216);
    // The gaps between the planks, each 2 pixels wide, from x 150 on in steps of 90: 150, 240 and
    // so on to 780.
    for (int32_t x = 150; x < 800; x += 90)
        c.FillRect(x, 444, x + 2, 600, Rgba(70, 46, 26));
    c.FillRect(150, 444, 800, 447, Rgba(70, 46, 26));
}

// Chooses by id within Kind::Screen. The coordinates are pixels of the 800 by 600 screen and mark
// where that screen writes its texts and bars, so a plate moved here without its text no longer
// lies under it. An id without a case leaves the canvas as it came.
void PaintScreenBackground(Canvas& c, const ImageRecord& r, TextRenderer& text) {
    switch (r.id) {
    case eImage_Qy2Boxshot:
        PaintIslandScene(c, text, true);
        return;
    case eImage_SelectvillagersUIBG:
        // The chosen five along the top, their names white; the villager on offer below with
        // the skills' names in brown, the meters and the values on dark plates.
        Screen(c, Rgba(110, 150, 90), 70);
        Plate(c, 14, 40, 786, 168);
        Parchment(c, 20, 174, 440, 512);
        Plate(c, 452, 168, 740, 420);
        // The same five rows are used for the villager's details further down, so a change to the
        // list probably belongs in both.
        for (int32_t y : {224, 266, 308, 352, 393})
            MeterTrough(c, y);
        Plate(c, 446, 428, 786, 506);
        Parchment(c, 10, 514, 360, 598);
        Plate(c, 130, 520, 254, 552);
        Plate(c, 130, 558, 254, 590);
        return;
    case eImage_VDBG2:
        // Brown headings on parchment, white values on dark plates, as the screen writes them.
        Screen(c, Rgba(110, 130, 90), 237);
        Parchment(c, 12, 40, 268, 500);
        Panel(c, 40, 70, 240, 370, 12, Rgba(180, 220, 240), Rgba(120, 180, 110), Rgba(90, 60, 30),
              2);
        Plate(c, 60, 386, 196, 414);
        Plate(c, 140, 426, 244, 454);
        Plate(c, 140, 466, 244, 494);
        Plate(c, 276, 40, 788, 160);
        MeterTrough(c, 95);
        Plate(c, 440, 166, 620, 206);
        // The parchment has to come before the troughs, which lie on it and would otherwise be
        // covered.
        Parchment(c, 276, 208, 788, 420);
        for (int32_t y : {224, 266, 308, 352, 393})
            MeterTrough(c, y);
        Parchment(c, 276, 424, 430, 506);
        Plate(c, 430, 424, 788, 506);
        Plate(c, 40, 508, 196, 550);
        Parchment(c, 196, 508, 790, 550);
        return;
    case eImage_TechBg:
        Screen(c, Rgba(96, 120, 150), 228);
        Parchment(c, 2, 36, 396, 572);
        // The values lie 30 to 32 pixels below the rules they produce: 179 draws one from y 147 to
        // 149.
        for (int32_t y : {179, 281, 386, 489})
            c.FillRect(14, y - 32, 384, y - 30, Rgba(170, 130, 80));
        Parchment(c, 397, 38, 796, 156);
        // The wall the tribe's carving grows up.
        Panel(c, 410, 164, 786, 534, 12, Rgba(120, 170, 210), Rgba(90, 150, 80), Rgba(130, 94, 54),
              2);
        return;
    case eImage_CollectionsUIBG:
        PaintCollectionsBackground(c);
        return;
    case eImage_PuzzlesBg:
        Screen(c, Rgba(120, 110, 80), 210);
        return;
    case eImage_TrophiesUIBG:
        // The knob's groove between the scroll arrows at (736, 79) and (736, 514).
        Screen(c, Rgba(120, 90, 60), 118);
        PaintGroove(c, 742, 100, 762, 520);
        return;
    case eImage_MausoleumUiBg:
        // Inside the mausoleum: stone walls lit blue.
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) {
                // Courses are 40 pixels high and stones 80 wide, with joints of 2 pixels. Each
                // course moves its upright joints by 30: the first has them at x 0 and 80, the
                // second, from y 40, at 50 and 130.
                const bool joint = y % 40 < 2 || (x + (y / 40) * 30) % 80 < 2;
                const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 40, 27);
                c.Set(x, y, joint ? Rgba(40, 50, 60) : Shade(Rgba(90, 110, 124), 0.75f + 0.4f * n));
            }
        return;
    case eImage_Loading:
        // The logos go over the sky; the tip and "Loading..." are written dark on the sand.
        PaintIslandScene(c, text, false);
        return;
    default:
        break;
    }
}

// The bands over and under the scrolling lists of the trophies and the mausoleum.
void PaintBand(Canvas& c, const ImageRecord& r) {
    // Four pictures share this painter: top tells the upper band from the lower, and stone the
    // mausoleum from the trophies.
    const bool top = r.id == eImage_TrophyUiTop || r.id == eImage_MausoleumUiTop;
    const bool stone = r.id == eImage_MausoleumUiTop || r.id == eImage_MausoleumUiBtm;
    const Rgba base = stone ? Rgba(80, 96, 110) : Rgba(120, 84, 50);
    // The id serves as the seed, so the four bands differ in grain.
    Wood(c, 0, 0, 800, 80, base, static_cast<uint32_t>(r.id));
    if (top) {
        // The dark edge is on the side that faces the list: the foot of the upper band here, the
        // head of the lower one below.
        c.FillRect(0, 74, 800, 80, Shade(base, 0.55f));
        // The title's plate: the mausoleum writes its title light blue, the trophies brown.
        if (stone)
            Panel(c, 250, -12, 550, 34, 12, Rgba(40, 50, 64), Rgba(24, 32, 44), Rgba(150, 170, 190),
                  2);
        else
            Panel(c, 250, -12, 550, 34, 12, Rgba(246, 230, 190), Rgba(222, 196, 140),
                  Rgba(110, 76, 44), 2);
        if (!stone)
            for (int k = 0; k < 5; ++k) {
                // Five medals 140 apart, at x 120, 260, 400, 540 and 680, so the middle one is at
                // the centre of the 800-pixel band.
                const float x = 120.0f + k * 140;
                c.FillEllipse(x, 52, 12, 12, Rgba(250, 210, 60));
                c.FillEllipse(x, 52, 7, 7, Rgba(255, 240, 150));
            }
    } else {
        c.FillRect(0, 0, 800, 6, Shade(base, 0.55f));
        c.FillRect(0, 26, 800, 55, Shade(base, 0.7f));
    }
}

// A trophy's emblem: a gold star in a laurel.
void PaintStar(Canvas& c, float cx, float cy, float r, Rgba fill, Rgba rim) {
    auto star = [&](float radius, Rgba col) {
        for (int k = 0; k < 5; ++k) {
            // -kPi / 2 points up because y grows downward, and each step turns by 72 degrees.
            const float a = -kPi / 2 + k * 2 * kPi / 5;
            // The notches on either side of a point, 36 degrees away and at 0.45 of the radius.
            // Each point is two triangles from the centre, one to each notch, and neighbouring
            // points share a notch, so the star closes.
            const float b = a + kPi / 5, d = a - kPi / 5;
            c.FillTriangle(cx, cy, cx + std::cos(a) * radius, cy + std::sin(a) * radius,
                           cx + std::cos(b) * radius * 0.45f, cy + std::sin(b) * radius * 0.45f,
                           col);
            c.FillTriangle(cx, cy, cx + std::cos(a) * radius, cy + std::sin(a) * radius,
                           cx + std::cos(d) * radius * 0.45f, cy + std::sin(d) * radius * 0.45f,
                           col);
        }
    };
    // The rim is a full star under a smaller one. With a radius of 8 the fill reaches 5.8, and the
    // difference is left as a border.
    star(r, rim);
    star(r - 2.2f, fill);
}

void PaintTrophyPart(Canvas& c, const ImageRecord& r) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    switch (r.id) {
    case eImage_TrophyStar:
        c.FillEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, Rgba(120, 70, 20));
        c.FillEllipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, Rgba(200, 130, 40));
        // A star reaches its full radius above the centre but just 0.81 of it below, so it is set
        // one pixel low to look centred in the disc.
        PaintStar(c, w / 2, h / 2 + 1, w * 0.42f, Rgba(255, 224, 80), Rgba(150, 90, 20));
        break;
    case eImage_TrophyRow:
        // The list's row: a dark plaque, the emblem's empty socket at the left.
        Panel(c, 1, 1, w - 1, h - 1, 10, Rgba(90, 60, 36, 240), Rgba(60, 40, 24, 240),
              Rgba(200, 160, 100), 1.5f);
        // Fixed at (24, 18) from the row's corner; the emblem has to be drawn round the same point
        // to fill the ring.
        c.RingEllipse(24, 18, 13, 13, 2, Rgba(200, 160, 100, 200));
        break;
    case eImage_TrophybarBack:
        Panel(c, 2, 6, w - 2, h - 6, 6, Rgba(30, 24, 20), Rgba(50, 40, 30), Rgba(200, 170, 120),
              1.5f);
        break;
    case eImage_TrophybarFront:
        // The same rectangle as the back piece, so the two line up when laid over each other. The
        // fill is nearly clear and lets what lies between them show through.
        Panel(c, 2, 6, w - 2, h - 6, 6, Rgba(255, 255, 255, 50), Rgba(255, 255, 255, 0),
              Rgba(220, 190, 130), 2);
        break;
    default:
        break;
    }
}

// The mausoleum's row of graves: a stone shelf.
void PaintMausoleumRow(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Only the lowest 18 rows are painted, y 34 to 52 of the 52-pixel frame. The space above the
    // shelf stays clear.
    Panel(c, 0, h - 18, w, h, 4, Rgba(150, 160, 170), Rgba(100, 110, 120), Rgba(50, 60, 70), 1.5f);
}

// The technologies: frame j of a branch's strip is its level j + 1, each a panel with the
// branch's emblem and as many stars as the level.
void PaintTechPanels(Canvas& c, const ImageRecord& r, int32_t fw, int32_t fh) {
    static const Rgba kColours[6] = {{120, 150, 220}, {220, 90, 90},  {230, 190, 70},
                                     {170, 120, 70},  {120, 190, 80}, {60, 150, 90}};
    // The id's distance from eImage_TechScience picks both the colour and the emblem. The six ids
    // must follow each other in the order of kColours and of the cases below.
    const int32_t branch = r.id - eImage_TechScience;
    const Rgba col = kColours[std::clamp(branch, 0, 5)];
    // The number of levels comes from the canvas width, so it follows the record's columns: 384
    // pixels with 128-pixel frames are 3.
    const int32_t frames = c.Width() / fw;
    for (int32_t j = 0; j < frames; ++j) {
        // A JPEG: the whole cell is opaque.
        Canvas cell(fw, fh, Rgba(240, 226, 192));
        // These are the far edges of the panel and not its size: for a 128 by 78 cell it runs from
        // 2 to 126 across and from 2 to 76 down.
        const float w = static_cast<float>(fw) - 2, h = static_cast<float>(fh) - 2;
        Panel(cell, 2, 2, w, h, 12, Shade(col, 1.25f), Shade(col, 0.8f), Shade(col, 0.4f), 2);
        const float cx = w / 2 + 1, cy = h * 0.42f;
        const Rgba ink = Shade(col, 0.35f), light(255, 255, 240);
        Canvas art(fw, fh);
        // After this swap art holds the finished panel and cell is an empty canvas. The cases
        // below then paint the emblem alone, so it can be made smaller without the panel; the
        // second swap brings the panel back.
        std::swap(art, cell);
        switch (branch) {
        case 0: // science: a flask
            cell.FillEllipse(cx, cy + 10, 22, 18, light);
            cell.FillRect(static_cast<int32_t>(cx - 7), static_cast<int32_t>(cy - 24),
                          static_cast<int32_t>(cx + 7), static_cast<int32_t>(cy), light);
            cell.FillEllipse(cx, cy + 14, 16, 10, Rgba(90, 200, 120));
            break;
        case 1: // medicine: a cross
            cell.FillRect(static_cast<int32_t>(cx - 8), static_cast<int32_t>(cy - 24),
                          static_cast<int32_t>(cx + 8), static_cast<int32_t>(cy + 24), light);
            cell.FillRect(static_cast<int32_t>(cx - 24), static_cast<int32_t>(cy - 8),
                          static_cast<int32_t>(cx + 24), static_cast<int32_t>(cy + 8), light);
            break;
        case 2: // learning: an open book
            cell.FillTriangle(cx, cy - 14, cx - 34, cy - 20, cx - 34, cy + 18, light);
            cell.FillTriangle(cx, cy - 14, cx, cy + 22, cx - 34, cy + 18, light);
            cell.FillTriangle(cx, cy - 14, cx + 34, cy - 20, cx + 34, cy + 18, light);
            cell.FillTriangle(cx, cy - 14, cx, cy + 22, cx + 34, cy + 18, light);
            cell.Line(cx, cy - 14, cx, cy + 22, 2, ink);
            break;
        case 3: // restoration: a hut
            cell.FillTriangle(cx - 30, cy, cx + 30, cy, cx, cy - 28, light);
            cell.FillRect(static_cast<int32_t>(cx - 22), static_cast<int32_t>(cy),
                          static_cast<int32_t>(cx + 22), static_cast<int32_t>(cy + 24), light);
            cell.FillRect(static_cast<int32_t>(cx - 6), static_cast<int32_t>(cy + 8),
                          static_cast<int32_t>(cx + 6), static_cast<int32_t>(cy + 24), ink);
            break;
        case 4: // food mastery: berries and a leaf
            // Three berries 14 apart, the middle one 10 pixels higher, so that they overlap as a
            // cluster.
            for (int k = 0; k < 3; ++k)
                cell.FillEllipse(cx - 14 + k * 14, cy + 6 - (k == 1 ? 10 : 0), 10, 10,
                                 Rgba(110, 40, 120));
            cell.FillEllipse(cx + 18, cy - 16, 14, 7, Rgba(60, 140, 50));
            break;
        default: // dendrology: a tree
            cell.Line(cx, cy + 26, cx, cy - 4, 8, Rgba(110, 76, 44));
            cell.FillEllipse(cx, cy - 12, 28, 20, light);
            cell.FillEllipse(cx, cy - 12, 24, 16, Rgba(60, 140, 50));
            break;
        }
        // The emblem drawn a third smaller round its middle, to fit the low panel.
        std::swap(art, cell);
        const Canvas small = art.Resized(fw * 2 / 3, fh * 2 / 3);
        // For a 128 by 78 cell the smaller picture is 85 by 52 and goes to x 21, y 39 - 26 - 6 =
        // 7. The last 6 pixels lift the emblem to make room for the stars.
        cell.Draw(small, fw / 6, fh / 2 - fh / 3 - 6);
        // j + 1 stars, 20 pixels apart and centred on cx: level 3, j = 2, puts them at cx - 20, cx
        // and cx + 20.
        for (int32_t k = 0; k <= j; ++k)
            PaintStar(cell, cx - j * 10.0f + k * 20.0f, h - 11, 8, Rgba(255, 224, 80),
                      Rgba(120, 70, 20));
        c.Draw(cell, j * fw, 0);
    }
}

// The tribe's carving on the technologies screen: one band a stage, stacked upward.
void PaintCarving(Canvas& c, const ImageRecord& r) {
    // Counts the slices from 0 by their ids, which therefore have to be consecutive. The clamp
    // below keeps the colour index within the table.
    const int32_t slice = r.id - eImage_TechColorcarvingSlice1;
    static const Rgba kBands[6] = {{200, 120, 60}, {220, 180, 70},  {110, 170, 80},
                                   {80, 150, 190}, {150, 110, 190}, {230, 110, 140}};
    const Rgba col = kBands[std::clamp(slice, 0, 5)];
    // The band fills the top 70 rows of a frame 300 high. The rest stays clear and hides nothing
    // drawn beneath it.
    const float h = 70;
    Panel(c, 10, 0, 110, h, 10, Shade(col, 1.2f), Shade(col, 0.75f), Shade(col, 0.4f), 2);
    // A carved face: eyes and a mouth.
    c.FillEllipse(40, h * 0.4f, 8, 6, Shade(col, 0.4f));
    c.FillEllipse(80, h * 0.4f, 8, 6, Shade(col, 0.4f));
    c.Line(44, h * 0.72f, 76, h * 0.72f, 4, Shade(col, 0.4f));
}

// The main menu's light: soft rays slanting down from the top right.
void PaintBeams(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x) {
            // Position as a fraction of the picture, so the rays scale with its size.
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            const float across = u + 0.55f * v; // constant along a ray
            // Two sines of different frequency are multiplied, which gives rays of uneven width
            // and strength. The result stays between 0 and 1.
            const float ray = 0.5f + 0.5f * std::sin(across * 26.0f) * std::sin(across * 7.0f);
            // Fades to nothing at the bottom and over the outer thirds at each side, so the
            // picture has no visible border there. At u = 0.1 and v = 0.5 it is 0.5 * 0.3 * 1 =
            // 0.15.
            const float fade = (1.0f - v) * std::min(1.0f, u * 3.0f) * std::min(1.0f, (1 - u) * 3);
            // Squaring ray narrows the bright parts. The alpha stays at or below 110, and pixels
            // that come out under 1 are left clear.
            const float a = ray * ray * fade * 110.0f;
            if (a >= 1.0f) c.Set(x, y, WithAlpha(Rgba(255, 246, 210), static_cast<uint8_t>(a)));
        }
}

// The loading screen's title: the game's name on a leaf-green ribbon, clear round it.
void PaintGameLogo(Canvas& c, TextRenderer& text) {
    const float w = static_cast<float>(c.Width());
    Panel(c, 8, 40, w - 8, 150, 40, Rgba(90, 160, 70, 240), Rgba(50, 110, 40, 240),
          Rgba(30, 60, 20), 3);
    // A leaf at each end of the ribbon, mirrored about the middle: x 30 and w - 30.
    for (int k = 0; k < 2; ++k) {
        const float x = k ? w - 30 : 30;
        c.FillEllipse(x, 50, 26, 12, Rgba(60, 140, 50));
        c.Line(x - 20, 50, x + 20, 50, 1.5f, Rgba(30, 80, 20));
    }
    text.DrawCentred(c, Face::SerifBold, 72, 4, 54, c.Width() + 4, 144, "Quillory",
                     Rgba(20, 40, 10, 160));
    // The box has the same width as the shadow's, moved by 4 pixels. DrawCentred then shrinks both
    // to the same size, so the letters match their shadow.
    text.DrawCentred(c, Face::SerifBold, 72, 0, 50, c.Width(), 140, "Quillory",
                     Rgba(255, 248, 220));
    text.DrawCentred(c, Face::SansBold, 20, 0, 160, c.Width(), 190, "The island of Ondessa",
                     Rgba(30, 70, 20));
}

// The maker's round seal: the great tree in a ring.
void PaintMakerLogo(Canvas& c, TextRenderer& text) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.FillEllipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, Rgba(110, 76, 44));
    c.FillEllipse(w / 2, h / 2, w / 2 - 8, h / 2 - 8, Rgba(240, 226, 190));
    // The trunk runs up to 0.45 of the height and the crown reaches down to 0.56, so the crown,
    // painted next, hides the trunk's top.
    c.Line(w / 2, h * 0.72f, w / 2, h * 0.45f, 10, Rgba(110, 76, 44));
    c.FillEllipse(w / 2, h * 0.38f, w * 0.26f, h * 0.18f, Rgba(60, 140, 50));
    text.DrawCentred(c, Face::SansBold, 14, 0, static_cast<int32_t>(h * 0.74f), c.Width(),
                     static_cast<int32_t>(h * 0.88f), "Ondessa", Rgba(110, 76, 44));
}

// ---------------------------------------------------------------------------------------------
// The help pages and the credits

struct HelpSection {
    // Null marks the end of a page's sections; PaintHelpPage stops at the first one it meets.
    const char* heading;
    const char* body;
};

// There are four places per page, and pages with fewer sections fill the rest with nulls. Those
// have to come last, because a section after a null one would not be drawn.
struct HelpPage {
    const char* title;
    HelpSection sections[4];
};

// In the game's own words where it has them (the tutorial's tips and the loading tips).
constexpr HelpPage kHelpPages[4] = {
    {"How to play",
     {{"The goal",
       "Welcome to Ondessa! Your tribe has found the great tree. Help your villagers thrive and "
       "bring the tree back to life. Look after a small tribe on the island: gather food, "
       "research, build, heal and raise families. Solve the island's sixteen puzzles, repair "
       "its seven buildings, buy technologies, complete four collections and earn trophies."},
      {"Villagers",
       "Villagers get better at what they practise. They grow up, age, fall ill and die; sick or "
       "nursing villagers do not work. When a villager has nothing to do it decides by itself "
       "and usually repeats the job it was given."},
      {"Time",
       "Time passes whether you're playing the game or not: the tribe's time keeps running "
       "while the program is closed, and what happened is caught up when the island is shown "
       "again. Pause the game if you go away for very long."},
      {nullptr, nullptr}}},
    {"The mouse",
     {{"Select",
       "Click on a villager to select them. The selected villager's name, skill and current "
       "activity are shown below the island, and the lens shows them close up."},
      {"Drag and drop",
       "To carry a villager, hold the mouse button down on them and keep holding while you "
       "move. Drop them on a useful spot: the blackberry bushes to pick berries, the fishing "
       "spots, the research table for tech points, the fire pit, a broken hut to repair it, a "
       "sick villager to nurse them, or a partner to start a family."},
      {"Scroll",
       "Hold the mouse button down on the ground and drag to move the view across the island. "
       "Carry a villager to the edge of the screen to travel together."},
      {"Buildings", "You can drag a finished building to a new location."}}},
    {"Keys and speeds",
     {{"Keys",
       "SPACE pauses and resumes the game. The keys 1 to 9 move the view around the island. "
       "M shows the map, T the technologies, P the puzzles, C the collections and D the "
       "selected villager's details. Escape opens the menu; F1 goes back to the island from "
       "the other screens."},
      {"Speeds",
       "The Options in the menu set the game speed: Normal, Fast or Slow. While the game is "
       "paused, GAME PAUSED is shown and the villagers wait."},
      {"The screen",
       "Along the top: the tribe's population, its food and its tech points. Below the island: "
       "the selected villager's name, skill and action, and the status line, which tells what "
       "happens. The buttons open the map, the technologies, the collections, the puzzles, the "
       "trophies and the menu; the arrows choose the previous or the next villager."},
      {nullptr, nullptr}}},
    {"Technologies and puzzles",
     {{"Technologies",
       "Drop a villager on the research table to earn tech points. On the Technologies screen "
       "your tribe spends them: six branches (Science, Medicine, Learning, Restoration, Food "
       "Mastery and Dendrology) of three levels each bring new abilities to your villagers."},
      {"Puzzles",
       "The island holds many mysteries. Each picture on the Puzzles screen is a milestone for "
       "your tribe: restore the stream, the fishing nets and the fruit wells, make cutting "
       "tools, soap and cloth, boil water, rescue the frogs, hold a grand feast, and heal and "
       "honour the great tree. Point at a picture to read about it."},
      {"Collections and events",
       "Children love finding treasures: drop a child on a sparkling object to pick it up. "
       "Complete a collection to earn a reward. Island events bring short stories and choices, "
       "with good fortune or hard lessons."},
      {nullptr, nullptr}}},
};

void PaintHelpPage(Canvas& c, TextRenderer& text, int32_t page) {
    Screen(c, Rgba(120, 110, 80), 211 + static_cast<uint32_t>(page));
    Parchment(c, 24, 42, 776, 508);
    // page counts from 0 and is used as an index without a check, so it has to be 0 to 3.
    const HelpPage& p = kHelpPages[page];
    const Rgba brown(69, 34, 0), ink(40, 30, 20);
    text.DrawCentred(c, Face::SerifBold, 28, 24, 50, 776, 84, p.title, brown);
    int32_t y = 112;
    for (const HelpSection& s : p.sections) {
        if (!s.heading) break;
        text.Draw(c, Face::SansBold, 17, 50, y, s.heading, brown);
        // The body starts 22 pixels below its heading, and Paragraph returns the next free
        // baseline, from which the next heading is set 8 lower. With the heading at 112 and three
        // lines of text, the body starts at 134, Paragraph returns 191 and the next heading stands
        // at 199. Longer text pushes the following sections down; nothing here stops it at the
        // parchment's edge.
        y = Paragraph(c, text, Face::Sans, 15, 50, y + 22, 700, s.body, ink) + 8;
    }
    char number[16];
    // Pages are counted from 0 in the code and from 1 on the screen. The total of 4 is written out
    // and has to follow the size of kHelpPages.
    std::snprintf(number, sizeof number, "%d / 4", page + 1);
    text.DrawCentred(c, Face::Sans, 13, 600, 486, 760, 504, number, brown);
}

void PaintCredits(Canvas& c, TextRenderer& text) {
    Screen(c, Rgba(120, 110, 80), 215);
    Parchment(c, 120, 60, 680, 500);
    const Rgba brown(69, 34, 0), ink(40, 30, 20);
    text.DrawCentred(c, Face::SerifBold, 56, 120, 90, 680, 170, "Quillory", brown);
    text.DrawCentred(c, Face::Sans, 20, 120, 170, 680, 200, "A tribe on the island of Ondessa",
                     ink);
    int32_t y = 250;
    // The returned baseline places the second paragraph, so this one can grow without running into
    // it.
    y = Paragraph(c, text, Face::Sans, 17, 160, y, 480,
                  "Quillory is a life simulation: look after your tribe, solve the island's "
                  "puzzles and bring the great tree back to life.",
                  ink);
    Paragraph(c, text, Face::Sans, 17, 160, y + 16, 480,
              "Every picture and every sound of this game is generated by its own data "
              "generator when the program is built: nothing is painted or recorded by hand.",
              ink);
}

// ---------------------------------------------------------------------------------------------
// Which records are the interface's, and their frame sizes.

enum class Kind : uint8_t {
    // Button and the two strips after it are painted frame by frame through PaintFrame. The other
    // kinds get the whole canvas at once.
    Button,
    CheckStrip,
    RadioStrip,
    // A single picture of one state, where RadioStrip holds both states as frames.
    RadioOff,
    RadioOn,
    Checkmark,
    SliderTrack,
    SliderHandle,
    ScrollTrack,
    ScrollKnob,
    // This and the next two are the pieces of one stretched knob; ScrollKnob is a whole knob in
    // one picture.
    KnobTop,
    KnobMid,
    KnobBottom,
    Meter,
    DialogTiles,
    Hud,
    OpenHand,
    ClosedHand,
    GlowArrow,
    Screen,
    HelpPage,
    Credits,
    Band,
    Trophy,
    MausoleumRow,
    TechPanels,
    Carving,
    Beams,
    GameLogo,
    MakerLogo,
    NoGraphic,
};

// Joins an image id to its painter and its frame size. The picture's full size is this frame times
// the record's columns and rows.
struct UiRecord {
    int32_t id;
    Kind kind;
    int32_t w, h; // of one frame
};

// The one list that decides which ids this code paints, how and in what size. Many painters use
// fixed coordinates made for the size given here, such as check boxes drawn for 24 by 24, so
// changing a size may call for a change in the painter too. If an id stood here twice, the first
// entry would win.
constexpr UiRecord kUiRecords[] = {
    {eImage_NoGraphic, Kind::NoGraphic, 32, 32},
    {eImage_HandOpen, Kind::OpenHand, 48, 48},
    {eImage_LightBeams, Kind::Beams, 400, 300},
    {eImage_Logo1, Kind::GameLogo, 376, 200},
    {eImage_MwkLogo, Kind::MakerLogo, 150, 150},
    {eImage_Hand, Kind::ClosedHand, 48, 48},
    {eImage_MausoleumUiBg, Kind::Screen, 800, 600},
    {eImage_MausoleumUiTop, Kind::Band, 800, 80},
    {eImage_MausoleumUiBtm, Kind::Band, 800, 80},
    {eImage_MausoleumRow, Kind::MausoleumRow, 560, 52},
    {eImage_MausoleumKnobTop, Kind::KnobTop, 20, 8},
    // A knob's middle is drawn cut to the knob's length: as tall as the longest knob.
    {eImage_MausoleumKnobMid, Kind::KnobMid, 20, 460},
    {eImage_MausoleumKnobBtm, Kind::KnobBottom, 20, 8},
    {eImage_MausoleumScrollTrack, Kind::ScrollTrack, 20, 320},
    {eImage_BtnArrowUp, Kind::Button, 32, 28},
    {eImage_BtnArrowDwn, Kind::Button, 32, 28},
    {eImage_BtnCollectionsDone, Kind::Button, 120, 40},
    {eImage_BtnArrowLt, Kind::Button, 40, 40},
    {eImage_BtnArrowRt, Kind::Button, 40, 40},
    {eImage_BtnHelpArrowl, Kind::Button, 40, 40},
    {eImage_BtnHelpArrowr, Kind::Button, 40, 40},
    // The help screen's Menu button must end before Credits at x 140.
    {eImage_BtnDone, Kind::Button, 90, 40},
    {eImage_BtnCreditsHelp, Kind::Button, 120, 40},
    {eImage_SelectvillagersUIBG, Kind::Screen, 800, 600},
    {eImage_TechColorcarvingSlice1, Kind::Carving, 120, 300},
    {eImage_TechColorcarvingSlice2, Kind::Carving, 120, 300},
    {eImage_TechColorcarvingSlice3, Kind::Carving, 120, 300},
    {eImage_TechColorcarvingSlice4, Kind::Carving, 120, 300},
    {eImage_TechColorcarvingSlice5, Kind::Carving, 120, 300},
    {eImage_TechColorcarvingSlice6, Kind::Carving, 120, 300},
    {eImage_Arrowup, Kind::Button, 32, 32},
    {eImage_Arrowdown, Kind::Button, 32, 32},
    {eImage_BtnOrange, Kind::Button, 130, 40},
    {eImage_TrophiesUIBG, Kind::Screen, 800, 600},
    {eImage_TrophyScrollknobTop, Kind::KnobTop, 20, 8},
    {eImage_TrophyScrollknobMid, Kind::KnobMid, 20, 460},
    {eImage_TrophyScrollknobBtm, Kind::KnobBottom, 20, 8},
    {eImage_TrophyUiTop, Kind::Band, 800, 80},
    {eImage_TrophyUiBtm, Kind::Band, 800, 80},
    {eImage_TrophyStar, Kind::Trophy, 28, 28},
    {eImage_TrophyRow, Kind::Trophy, 640, 60},
    {eImage_TrophybarBack, Kind::Trophy, 182, 37},
    {eImage_TrophybarFront, Kind::Trophy, 182, 37},
    {eImage_BtnTrophyarrowUp, Kind::Button, 32, 28},
    {eImage_BtnTrophyarrowDown, Kind::Button, 32, 28},
    {eImage_MainWideButton2, Kind::Button, 110, 40},
    {eImage_UltraWideButton, Kind::Button, 320, 44},
    {eImage_MSButton01, Kind::Button, 220, 56},
    {eImage_MSButton02, Kind::Button, 220, 56},
    {eImage_MSButton03, Kind::Button, 220, 56},
    {eImage_MSButton04, Kind::Button, 220, 56},
    // Detail at x 687 must end where the next-villager arrow begins, at x 753.
    {eImage_BtnDetail, Kind::Button, 64, 36},
    {eImage_BtnArrowl, Kind::Button, 40, 40},
    {eImage_BtnArrowr, Kind::Button, 40, 40},
    {eImage_BtnCollections, Kind::Button, 118, 40},
    {eImage_BtnTrophies, Kind::Button, 98, 36},
    {eImage_BtnPuzzle, Kind::Button, 98, 36},
    {eImage_BtnMap, Kind::Button, 90, 36},
    {eImage_BtnTech, Kind::Button, 98, 40},
    {eImage_BtnMenu, Kind::Button, 100, 36},
    {eImage_BoxshotCTButton, Kind::Button, 180, 48},
    {eImage_BoxshotHelpButton, Kind::Button, 180, 48},
    {eImage_BoxshotOptsButton, Kind::Button, 180, 48},
    {eImage_BoxshotPlayButton, Kind::Button, 180, 48},
    {eImage_BoxshotQuitButton, Kind::Button, 180, 48},
    {eImage_BoxshotSOButton, Kind::Button, 180, 48},
    {eImage_PopupButton1, Kind::Button, 140, 40},
    {eImage_OrangeDlgTileGrid, Kind::DialogTiles, 20, 20},
    {eImage_GreenDlgTileGrid, Kind::DialogTiles, 20, 20},
    {eImage_Leftarrow, Kind::Button, 32, 32},
    {eImage_Rightarrow, Kind::Button, 32, 32},
    {eImage_Radiobuttonstrip, Kind::RadioStrip, 24, 24},
    {eImage_Radioblank, Kind::RadioOff, 24, 24},
    {eImage_Radioselected, Kind::RadioOn, 24, 24},
    {eImage_CheckboxStrip, Kind::CheckStrip, 24, 24},
    {eImage_Checkmark, Kind::Checkmark, 24, 24},
    {eImage_WideSlider2, Kind::SliderTrack, 300, 24},
    {eImage_Sliderhandle, Kind::SliderHandle, 20, 32},
    {eImage_UpArrowButton, Kind::Button, 24, 24},
    {eImage_DownArrowButton, Kind::Button, 24, 24},
    // The roster's track fills the room between its two 24-pixel arrows.
    {eImage_VerticalScrollTrack, Kind::ScrollTrack, 20, 212},
    {eImage_VerticalScrollKnob, Kind::ScrollKnob, 20, 40},
    {eImage_BambooMeterFrame1, Kind::Meter, 336, 34},
    {eImage_StatusBarSliceB, Kind::Meter, 4, 14},
    {eImage_StatusBarSliceR, Kind::Meter, 4, 14},
    {eImage_HealthBarbulb, Kind::Meter, 24, 24},
    {eImage_LoadColor, Kind::Meter, 8, 23},
    {eImage_Loading, Kind::Screen, 800, 600},
    {eImage_MainUIBG, Kind::Hud, 800, 600},
    {eImage_PuzzlesBg, Kind::Screen, 800, 600},
    {eImage_Help1, Kind::HelpPage, 800, 600},
    {eImage_Help2, Kind::HelpPage, 800, 600},
    {eImage_Help3, Kind::HelpPage, 800, 600},
    {eImage_Help4, Kind::HelpPage, 800, 600},
    {eImage_Credits, Kind::Credits, 800, 600},
    {eImage_Qy2Boxshot, Kind::Screen, 800, 600},
    {eImage_Empty1, Kind::Button, 120, 28},
    {eImage_Arrowglow, Kind::GlowArrow, 64, 64},
    {eImage_Arrowglowdown, Kind::GlowArrow, 64, 64},
    {eImage_Arrowleftglow, Kind::GlowArrow, 64, 64},
    {eImage_Arrowrightglow, Kind::GlowArrow, 64, 64},
    {eImage_CollectionsUIBG, Kind::Screen, 800, 600},
    {eImage_TechBg, Kind::Screen, 800, 600},
    // A level's panel every 132 pixels across, the next branch's name 82 pixels below.
    {eImage_TechScience, Kind::TechPanels, 128, 78},
    {eImage_TechMedicine, Kind::TechPanels, 128, 78},
    {eImage_TechLearning, Kind::TechPanels, 128, 78},
    {eImage_TechRestoration, Kind::TechPanels, 128, 78},
    {eImage_TechFoodmastery, Kind::TechPanels, 128, 78},
    {eImage_TechDendrology, Kind::TechPanels, 128, 78},
    // Buy and the "?" beside it keep apart, and the right column's Buy stays on the screen.
    {eImage_TechBuyBtn, Kind::Button, 64, 30},
    {eImage_TechInfoBtn, Kind::Button, 30, 30},
    {eImage_VDBG2, Kind::Screen, 800, 600},
};

// Searches from the start and returns null for an id that is not in the table. The pointer leads
// into the table itself, so it stays valid and is not to be freed.
const UiRecord* FindUiRecord(int32_t id) {
    for (const UiRecord& u : kUiRecords)
        if (u.id == id) return &u;
    return nullptr;
}

// One frame of a record that has a frame grid.
void PaintFrame(Canvas& cell, const ImageRecord& r, const UiRecord& u, int32_t frame,
                TextRenderer& text) {
    switch (u.kind) {
    case Kind::Button:
        // The style is worked out again for each frame but does not depend on it; the frame number
        // alone makes the difference between the looks.
        PaintButtonLook(cell, text, StyleOf(r, u.w, u.h), frame);
        break;
    case Kind::CheckStrip:
        // Frame 1 is the ticked state, and every other frame is painted as off. The radio strip
        // follows the same rule.
        PaintCheckBox(cell, frame == 1);
        break;
    case Kind::RadioStrip:
        PaintRadio(cell, frame == 1);
        break;
    default:
        break;
    }
}

} // namespace

// Tells whether RenderUiPicture can paint this record, and gives the size of one frame, not of the
// whole picture. On false the two outputs are left as they were.
bool FindUiPicture(const ImageRecord& r, int32_t* frameW, int32_t* frameH) {
    const UiRecord* u = FindUiRecord(r.id);
    if (!u) return false;
    *frameW = u->w;
    *frameH = u->h;
    return true;
}

Canvas RenderUiPicture(const ImageRecord& r, TextRenderer& text, bool labels) {
    // The lookup's result is used without a test for null, so the record must be one that
    // FindUiPicture accepts.
    const UiRecord& u = *FindUiRecord(r.id);
    const int32_t columns = Columns(r), rows = Rows(r);
    Canvas c(u.w * columns, u.h * rows);
    switch (u.kind) {
    case Kind::Button:
    case Kind::CheckStrip:
    case Kind::RadioStrip:
        // Frames are numbered along the rows: with 3 columns, frame 4 goes to column 1 of row 1.
        // For buttons this number is the look, so it has to match the order normal, hover,
        // pressed.
        for (int32_t frame = 0; frame < columns * rows; ++frame) {
            // Each frame gets a fresh canvas, so a shape or label that runs over its edge is cut
            // off there and does not spill into the next frame.
            Canvas cell(u.w, u.h);
            PaintFrame(cell, r, u, frame, text);
            if (labels)
                Label(cell, text, 0, 0, u.w, u.h, FrameLabel(r.id, frame, columns * rows),
                      Rgba(255, 255, 255, 230));
            c.Draw(cell, (frame % columns) * u.w, (frame / columns) * u.h);
        }
        // Returns here because each frame already carries its label; the one at the end is for
        // pictures painted whole.
        return c;
    case Kind::RadioOff:
    case Kind::RadioOn:
        PaintRadio(c, u.kind == Kind::RadioOn);
        break;
    case Kind::Checkmark:
        // Larger strokes than in PaintCheckBox, since this mark stands alone without a box. The
        // white one again lies under the green.
        CheckMark(c, 1, 1, 22, 22, 5, Rgba(255, 255, 255, 220));
        CheckMark(c, 1, 1, 22, 22, 3.4f, Rgba(30, 130, 40));
        break;
    case Kind::SliderTrack:
        // The track is inset by 4 pixels at each end and fills the middle 8 rows, y 8 to 16, of
        // the 24-pixel frame.
        PaintGroove(c, 4, 8, u.w - 4.0f, 16);
        break;
    case Kind::SliderHandle:
        PaintKnob(c, 2, 1, u.w - 2.0f, u.h - 1.0f, 6);
        // Two grip lines, 4 pixels above and below the middle: y 12 and 20 for the 32-pixel
        // handle. They go on after the knob, which would cover them.
        c.Line(7, u.h / 2.0f - 4, u.w - 7.0f, u.h / 2.0f - 4, 1.2f, Rgba(110, 76, 44));
        c.Line(7, u.h / 2.0f + 4, u.w - 7.0f, u.h / 2.0f + 4, 1.2f, Rgba(110, 76, 44));
        break;
    case Kind::ScrollTrack:
        PaintGroove(c, 4, 1, u.w - 4.0f, u.h - 1.0f);
        break;
    case Kind::ScrollKnob:
        PaintKnob(c, 2, 1, u.w - 2.0f, u.h - 1.0f, 7);
        break;
    case Kind::KnobTop:
        PaintKnobPiece(c, 0);
        break;
    case Kind::KnobMid:
        PaintKnobPiece(c, 1);
        break;
    case Kind::KnobBottom:
        PaintKnobPiece(c, 2);
        break;
    case Kind::Meter:
        PaintMeterPicture(c, r);
        break;
    case Kind::DialogTiles:
        // Takes the size of one frame, because the painter builds its panel from cells of that
        // size and lays them along the strip.
        PaintDialogTiles(c, r, u.w, u.h);
        break;
    case Kind::Hud:
        PaintHud(c);
        break;
    case Kind::OpenHand:
    case Kind::ClosedHand:
        PaintHandShape(c, u.kind == Kind::ClosedHand);
        break;
    case Kind::GlowArrow:
        // The distance from eImage_Arrowglow is the direction, so the four ids have to follow each
        // other as up, down, left and right.
        PaintGlowArrow(c, r.id - eImage_Arrowglow);
        break;
    case Kind::Screen:
        PaintScreenBackground(c, r, text);
        break;
    case Kind::HelpPage:
        // The page number comes from the id in the same way: the four help ids must be consecutive
        // for the index to stay within 0 to 3.
        PaintHelpPage(c, text, r.id - eImage_Help1);
        break;
    case Kind::Credits:
        PaintCredits(c, text);
        break;
    case Kind::Band:
        PaintBand(c, r);
        break;
    case Kind::Trophy:
        PaintTrophyPart(c, r);
        break;
    case Kind::MausoleumRow:
        PaintMausoleumRow(c);
        break;
    case Kind::TechPanels:
        PaintTechPanels(c, r, u.w, u.h);
        break;
    case Kind::Carving:
        PaintCarving(c, r);
        break;
    case Kind::Beams:
        PaintBeams(c);
        break;
    case Kind::GameLogo:
        PaintGameLogo(c, text);
        break;
    case Kind::MakerLogo:
        PaintMakerLogo(c, text);
        break;
    case Kind::NoGraphic:
        // What stands in for a missing picture: an empty card.
        Panel(c, 2, 2, 30, 30, 4, Rgba(230, 230, 230, 200), Rgba(200, 200, 200, 200),
              Rgba(120, 120, 120), 1.5f);
        text.DrawCentred(c, Face::SansBold, 18, 2, 2, 30, 30, "?", Rgba(120, 120, 120));
        break;
    }
    // The label is the image's id, placed in the top 60 rows at most. On a full screen it then
    // stays near the upper edge, and on a low picture it uses the height there is.
    if (labels)
        Label(c, text, 0, 0, c.Width(), std::min(c.Height(), 60), std::to_string(r.id),
              Rgba(255, 255, 255, 230));
    return c;
}

} // namespace datagen
