/*
 * Passes drawing, text and window calls on to the display the screen owns, first turning frames,
 * cells and percentages into the source rectangles and scale factors the display takes. Unscaled
 * alpha frames are clipped here, while scaled ones hand over their whole rectangle. Paragraphs are
 * laid out here too: DrawParagraph walks the text, GatherLine picks the words of each line and
 * DrawLine places them. One shared screen pointer serves the program, and it is null before
 * CreateScreen succeeds and after DestroyScreen.
 */
#include "engine/mwk_screen.h"

#include <algorithm>
#include <new>

#include "engine/mwk_display.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"

namespace {

mwkScreen* gScreen = nullptr;

float PercentScale(int32_t percent) {
    return static_cast<float>(percent) / 100.0f;
}

// Positions and heights are summed in 64 bits and held to the 32-bit range here, so a huge sum
// stops at the limit instead of wrapping.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

// A failed allocation leaves display_ null, which CreateScreen checks before it hands the screen
// out.
mwkScreen::mwkScreen(int32_t width, int32_t height)
    : display_(new (std::nothrow) mwkDisplay(width, height)) {}

mwkScreen::~mwkScreen() {
    delete display_;
}

mwkScreen* CreateScreen(int32_t width, int32_t height, const char* /*title*/, bool /*windowed*/,
                        int32_t /*colorDepth*/) {
    // A failed attempt leaves gScreen null, so a later call tries again.
    if (!gScreen) {
        gScreen = new (std::nothrow) mwkScreen(width, height);
        // Every operation goes through the display; without one there is no screen.
        if (gScreen && !gScreen->GetDisplay()) {
            delete gScreen;
            gScreen = nullptr;
        }
    }
    return gScreen;
}

mwkScreen* GetScreen() {
    return gScreen;
}

void DestroyScreen() {
    delete gScreen;
    gScreen = nullptr;
}

void RequestQuit() {
    // GetDisplay needs no check, because CreateScreen keeps no screen without a display.
    if (gScreen) gScreen->GetDisplay()->RequestQuit();
}

// Pictures.

void mwkScreen::DrawImage(mwkImage* image, int32_t x, int32_t y) {
    display_->DrawImage(image, x, y);
}

void mwkScreen::DrawImageAlpha(mwkImage* image, int32_t x, int32_t y, float alpha) {
    if (!image) return;
    mwkRect rect(0, 0, image->GetWidth(), image->GetHeight());
    // ClipBlit gets the rectangle and the position by address, so the draw below uses what it left
    // in them. At scale 1.0 the centred flag does not move the picture.
    if (!display_->ClipBlit(&rect, &x, &y)) return;
    display_->DrawPartScaledAlpha(image->GetSurface(), x, y, &rect, alpha, 1.0f, true);
}

void mwkScreen::DrawImagePart(mwkImage* image, int32_t x, int32_t y, const mwkRect* src) {
    display_->DrawImagePart(image, x, y, src);
}

void mwkScreen::DrawCell(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row, int32_t column) {
    if (!strip) return;
    mwkRect rect;
    // GetCellRect takes the column first, the reverse of this method's own order.
    strip->GetCellRect(column, row, &rect);
    display_->DrawImagePart(strip, x, y, &rect);
}

void mwkScreen::DrawFrame(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n) {
    if (!strip) return;
    mwkRect rect;
    strip->GetFrameRect(n, &rect);
    display_->DrawImagePart(strip, x, y, &rect);
}

// Takes rect by value, since ClipBlit may change it. The strip must not be null; DrawFrameAlpha
// checks it.
void mwkScreen::DrawStripPartAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, mwkRect rect,
                                   float alpha) {
    if (!display_->ClipBlit(&rect, &x, &y)) return;
    display_->DrawPartScaledAlpha(strip->GetSurface(), x, y, &rect, alpha, 1.0f, true);
}

void mwkScreen::DrawFrameAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n, float alpha) {
    if (!strip) return;
    mwkRect rect;
    strip->GetFrameRect(n, &rect);
    DrawStripPartAlpha(strip, x, y, rect, alpha);
}

void mwkScreen::BlitFrameAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n, float alpha) {
    DrawFrameAlpha(strip, x, y, n, alpha);
}

void mwkScreen::DrawImageScaled(mwkImage* image, int32_t x, int32_t y, int32_t percent,
                                bool centred) {
    DrawImageScaledAlpha(image, x, y, 1.0f, percent, centred);
}

void mwkScreen::DrawImageScaledAlpha(mwkImage* image, int32_t x, int32_t y, float alpha,
                                     int32_t percent, bool centred) {
    if (!image) return;
    const mwkRect rect(0, 0, image->GetWidth(), image->GetHeight());
    display_->DrawPartScaledAlpha(image->GetSurface(), x, y, &rect, alpha, PercentScale(percent),
                                  centred);
}

// The common end of the scaled cell and frame methods, which check the strip for null before they
// call it. A percent of 150 becomes a scale of 1.5.
void mwkScreen::DrawStripPartScaled(mwkFrameStrip* strip, int32_t x, int32_t y, const mwkRect& rect,
                                    float alpha, int32_t percent, bool centred) {
    display_->DrawPartScaledAlpha(strip->GetSurface(), x, y, &rect, alpha, PercentScale(percent),
                                  centred);
}

void mwkScreen::DrawCellScaled(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row,
                               int32_t column, int32_t percent, bool centred) {
    if (!strip) return;
    mwkRect rect;
    strip->GetCellRect(column, row, &rect);
    DrawStripPartScaled(strip, x, y, rect, 1.0f, percent, centred);
}

void mwkScreen::DrawCellScaledAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row,
                                    int32_t column, float alpha, int32_t percent, bool centred) {
    if (!strip) return;
    // Taken as a frame number, so a column past the last wraps onto the next row.
    mwkRect rect;
    // In a strip of four columns, row 1 and column 5 give frame 9, which is row 2, column 1. The
    // 64-bit product cannot overflow before the clamp.
    const int64_t n = int64_t{row} * strip->GetColumns() + column;
    strip->GetFrameRect(static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)), &rect);
    DrawStripPartScaled(strip, x, y, rect, alpha, percent, centred);
}

void mwkScreen::DrawFrameScaled(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n,
                                int32_t percent, bool centred) {
    DrawFrameScaledAlpha(strip, x, y, n, 1.0f, percent, centred);
}

void mwkScreen::DrawFrameScaledAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n,
                                     float alpha, int32_t percent, bool centred) {
    if (!strip) return;
    mwkRect rect;
    strip->GetFrameRect(n, &rect);
    DrawStripPartScaled(strip, x, y, rect, alpha, percent, centred);
}

void mwkScreen::DrawFrameTinted(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n,
                                mwkColor tint, float alpha) {
    if (!strip) return;
    mwkRect rect;
    strip->GetFrameRect(n, &rect);
    display_->DrawPartTinted(strip, x, y, &rect, tint, alpha);
}

void mwkScreen::DrawRawPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                              const uint16_t* pixels) {
    display_->DrawRawPixels(x, y, width, height, format, pixels);
}

void mwkScreen::CopyToImage(mwkImage* image, const mwkRect* src, int32_t x, int32_t y) {
    display_->CopyToImage(image, src, x, y);
}

// Shapes.

void mwkScreen::FillRect(const mwkRect* rect, mwkColor colour) {
    display_->FillRectFloat(rect, colour.R(), colour.G(), colour.B(), colour.A());
}

void mwkScreen::FillRectFloat(const mwkRect* rect, float r, float g, float b, float a) {
    display_->FillRectFloat(rect, r, g, b, a);
}

void mwkScreen::DrawRect(const mwkRect* rect, mwkColor colour) {
    // The edges are read here, so null must be caught first; FillRect passes its pointer on
    // unread.
    if (!rect) return;
    // The lines run round the outline, each starting where the last ended: (0, 0, 10, 5) goes
    // through (10, 0), (10, 5) and (0, 5) back to (0, 0).
    const float r = colour.R(), g = colour.G(), b = colour.B(), a = colour.A();
    // The right and bottom edges lie on the rect's own right and bottom coordinates.
    display_->DrawLineFloat(rect->left, rect->top, rect->right, rect->top, r, g, b, a);
    display_->DrawLineFloat(rect->right, rect->top, rect->right, rect->bottom, r, g, b, a);
    display_->DrawLineFloat(rect->right, rect->bottom, rect->left, rect->bottom, r, g, b, a);
    display_->DrawLineFloat(rect->left, rect->bottom, rect->left, rect->top, r, g, b, a);
}

void mwkScreen::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, mwkColor colour) {
    display_->DrawLineFloat(x1, y1, x2, y2, colour.R(), colour.G(), colour.B(), colour.A());
}

void mwkScreen::DrawLineFloat(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float r, float g,
                              float b, float a) {
    display_->DrawLineFloat(x1, y1, x2, y2, r, g, b, a);
}

void mwkScreen::DrawLineAlphaRamp(int32_t x1, int32_t y1, int32_t x2, int32_t y2, mwkColor colour,
                                  float startAlpha, float endAlpha) {
    display_->DrawLineAlphaRamp(x1, y1, x2, y2, colour, startAlpha, endAlpha);
}

// Text.

void mwkScreen::DrawText(const char* text, int32_t x, int32_t y, mwkColor colour, mwkFont* font) {
    display_->DrawText(text, x, y, colour, font);
}

void mwkScreen::DrawTextW(const uint16_t* text, int32_t x, int32_t y, mwkColor colour,
                          mwkFont* font) {
    display_->DrawTextW(text, x, y, colour, font);
}

void mwkScreen::DrawTextCentered(const char* text, int32_t x, int32_t y, mwkColor colour,
                                 mwkFont* font) {
    display_->DrawTextCentered(text, x, y, colour, font);
}

namespace {

// Where a word of a paragraph line lies in the text.
struct ParagraphWord {
    // Points into the caller's text, which must stay unchanged while the line is in use. Length
    // and width include any extra spaces before the word.
    const char* start;
    int32_t length;
    int32_t width;
};

// Also the size of the word array; GatherLine ends a line that reaches it, so the next word is
// never stored past the end.
constexpr int32_t kMaxParagraphWords = 100;

// A word ends at the end of the text, a space or a newline, and right after a comma, a
// question mark or a period that no other period follows.
const char* WordEnd(const char* p) {
    while (*p && *p != ' ' && *p != '\n') {
        // The character is consumed before it is tested, so punctuation stays with its word.
        // "Wait...what?" splits into "Wait..." and "what?", as just the third period has no period
        // after it.
        const char c = *p++;
        if (c == ',' || c == '?') break;
        if (c == '.' && *p != '.') break;
    }
    return p;
}

// A paragraph's set-up and the words of its current line.
class ParagraphLayout {
public:
    // The members are initialised in the order they are declared. Measure uses display_, font_ and
    // colour_, and widestGap_ uses space_, so those must stay declared first. A space of 6 pixels
    // gives a widest gap of 10.
    ParagraphLayout(mwkDisplay& display, mwkFont* font, mwkColor colour, int32_t width)
        : display_(display), font_(font), colour_(colour), width_(width), space_(Measure(" ", 1)),
          widestGap_(space_ * 5 / 3) {}

    // Gathers one line's words from p on and moves p past them (and past the newline that
    // ends the line, which starts a new paragraph).
    void GatherLine(const char*& p, bool& newParagraph) {
        count_ = 0;
        lineWidth_ = 0;
        squeeze_ = 0;
        for (;;) {
            // The gap added below stands for this one space. At the start of a paragraph it is not
            // skipped, so an indent stays part of the first word.
            if (!newParagraph && *p == ' ') ++p;
            newParagraph = false;
            // Spaces past the first belong to the word, drawn as blank advance before it.
            const char* start = p;
            while (*p == ' ')
                ++p;
            p = WordEnd(p);
            const int32_t length = static_cast<int32_t>(p - start);
            const int32_t wordWidth = Measure(start, length);
            const int32_t gapBefore = count_ > 0 ? space_ : 0;
            // Each word after the first counts one normal space: words of 40 and 30 pixels with a
            // space of 6 make 76.
            lineWidth_ += gapBefore + wordWidth;
            words_[count_++] = ParagraphWord{start, length, wordWidth};
            if (lineWidth_ > width_) {
                // Over by fewer pixels than there are gaps: the gaps give a pixel each. A word
                // that is the line's first stays however wide it is, so every line moves on.
                if (lineWidth_ - width_ < count_ - 1) {
                    // In a width of 200, five words that come to 203 are over by 3 with 4 gaps, so
                    // they all stay. At 204 the fifth word goes to the next line.
                    squeeze_ = -1;
                } else if (count_ > 1) {
                    --count_;
                    // Hands the word back, so the next call gathers it again as the first of its
                    // line.
                    p = start;
                    lineWidth_ -= wordWidth + gapBefore;
                }
                // Passes the newline that ends this line; left in place, it would make
                // DrawParagraph add the height of a blank line.
                if (*p == '\n') ++p;
                return;
            }
            if (!*p || lineWidth_ == width_ || count_ == kMaxParagraphWords) return;
            if (*p == '\n') {
                ++p;
                newParagraph = true;
                return;
            }
        }
    }

    // Draws the gathered line justified, or left-aligned when it is one word, its gaps would
    // be too wide, or it ends the text's last sentence; p is where the line ended.
    void DrawLine(const char* p, int32_t left, int64_t y) const {
        const int32_t gaps = count_ - 1;
        // The pixels all gaps share: what the line leaves free plus the normal spaces already
        // counted in lineWidth_. With a width of 200, a line of 183, 3 gaps and a space of 5, room
        // is 32, so gap is 10 and remainder 2.
        const int64_t room = (int64_t{width_} - lineWidth_) + int64_t{gaps} * space_;
        int64_t gap = gaps > 0 ? room / gaps : 0;
        int64_t remainder = room - gap * gaps;
        // The test keeps a width of 0 from dividing by zero.
        const float filled =
            width_ != 0 ? static_cast<float>(lineWidth_) / static_cast<float>(width_) : 0.0f;
        // GatherLine has moved p past at least one character, so p[-1] lies inside the text. A
        // last line that ends otherwise, say with an exclamation mark, can still be justified.
        const bool endsSentence = !*p && (p[-1] == '.' || p[-1] == '?');
        // Both tests on the gap must hold: two words that fill 80% of the width are still spread,
        // however wide the gap.
        const bool leftAligned =
            count_ == 1 || (gap > widestGap_ && filled < 0.75f) || endsSentence;
        if (leftAligned) {
            // The squeeze matters here, since justified gaps already come from the real room. The
            // line of 203 with 4 gaps shrinks to 199 and fits in 200.
            gap = space_ + squeeze_;
            remainder = 0;
        }
        int64_t x = left;
        for (int32_t i = 0; i < count_; ++i) {
            const ParagraphWord& w = words_[i];
            if (!leftAligned && i == count_ - 1) x = int64_t{left} + width_ - w.width;
            display_.DrawTextN(w.start, w.length, Clamp32(x), Clamp32(y), false, colour_, font_);
            x += w.width + gap;
            // The last gaps take the leftover pixels: 3 gaps with a remainder of 2 become 10, 11
            // and 11.
            if (i >= gaps - remainder) ++x;
        }
    }

private:
    // Measuring and drawing go through the same display call, told apart by its fifth argument,
    // with the same font and colour.
    int32_t Measure(const char* s, int32_t n) const {
        return display_.DrawTextN(s, n, 0, 0, true, colour_, font_);
    }

    mwkDisplay& display_;
    mwkFont* font_;
    mwkColor colour_;
    int32_t width_;
    int32_t space_;
    int32_t widestGap_;
    ParagraphWord words_[kMaxParagraphWords];
    int32_t count_ = 0;
    int64_t lineWidth_ = 0;
    // Change to each gap of a left-aligned line: -1 when the line is slightly too wide, otherwise
    // 0.
    int32_t squeeze_ = 0;
};

} // namespace

int32_t mwkScreen::DrawParagraph(const char* text, int32_t left, int32_t top, int32_t width,
                                 mwkColor colour, mwkFont* font, bool measureOnly) {
    // The default font is looked up here because the line height is needed before any text is
    // drawn.
    if (!font) font = GetDefaultFont();
    if (!font || !font->IsLoaded() || !text) return 0;
    ParagraphLayout layout(*display_, font, colour, width);
    // No text is passed, so one height serves every line; the cast settles which pointer type is
    // meant.
    const int32_t lineHeight = font->GetTextHeight(static_cast<const char*>(nullptr));
    int64_t height = 0;
    const char* p = text;
    bool newParagraph = true;
    for (;;) {
        // GatherLine takes the newline that ends a short line, so those met here are blank lines.
        // With a line height of 20, "A", two newlines and "B" come to 60.
        while (*p == '\n') {
            ++p;
            height += lineHeight;
            newParagraph = true;
        }
        // After a wrapped line the spaces at the break are dropped, so the next line starts at the
        // left edge; a new paragraph keeps its indent.
        if (!newParagraph)
            while (*p == ' ')
                ++p;
        if (!*p) break;
        // Runs when measuring too, so the measured height comes from the same line breaks as the
        // drawn block.
        layout.GatherLine(p, newParagraph);
        if (!measureOnly) layout.DrawLine(p, left, top + height);
        height += lineHeight;
    }
    return Clamp32(height);
}

// Frame, window and state.

void mwkScreen::PresentFrame() {
    display_->PresentFrame();
}
int32_t mwkScreen::GetWidth() const {
    return display_->GetWidth();
}
int32_t mwkScreen::GetHeight() const {
    return display_->GetHeight();
}
bool mwkScreen::IsWindowed() const {
    return display_->IsWindowed();
}
void mwkScreen::SetWindowed() {
    display_->SetWindowed();
}
void mwkScreen::SetFullScreen() {
    display_->SetFullScreen();
}
bool mwkScreen::IsWindowClosed() const {
    return display_->IsWindowClosed();
}

void mwkScreen::SetMouseCursorImage(mwkHeldImage image, int32_t hotspotX, int32_t hotspotY) {
    display_->SetMouseCursorImage(image, hotspotX, hotspotY);
}

void mwkScreen::ShowMouseCursor(bool on) {
    display_->ShowMouseCursor(on);
}
mwkPoint* mwkScreen::GetMousePos(mwkPoint* out) const {
    return display_->GetMousePos(out);
}
// Sets the font DrawParagraph falls back on when it is given none; with no default either, it
// draws nothing and answers 0.
void mwkScreen::SetDefaultFont(mwkFont* font) {
    display_->SetDefaultFont(font);
}
mwkFont* mwkScreen::GetDefaultFont() const {
    return display_->GetDefaultFont();
}

void mwkScreen::SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    display_->SetClipRect(left, top, right, bottom);
}

void mwkScreen::ResetClipRect() {
    display_->ResetClipRect();
}
bool mwkScreen::IsFrameLate() const {
    return display_->IsFrameLate();
}
