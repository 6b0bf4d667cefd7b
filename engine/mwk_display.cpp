/*
 * Draws pictures, fills, lines and text into one 16-bit back buffer and hands it to the window
 * once a frame. Drawing calls limit themselves to clip_ and write to the buffer; PresentFrame then
 * adds the cursor picture and passes the pixels to the window. Plain pictures and pictures with
 * alpha take separate blit paths, so the unscaled, scaled and tinted variants each choose between
 * them. Code that touches pixels directly locks the surface, checks its layout and unlocks it
 * before leaving.
 */
#include "engine/mwk_display.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/mwk_blend.h"
#include "engine/mwk_config.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"

namespace {

// Float to integer, truncating toward zero; NaN and values past any useful range are pinned
// so that the conversion itself is always defined.
int64_t Trunc(float v) {
    // Well under the 64-bit maximum of about 9.2e18, so that coordinates can still be added to a
    // pinned result.
    constexpr float kLimit = 4.0e18f;
    // NaN is the one value that does not equal itself.
    if (!(v == v)) return 0;
    if (v >= kLimit) return static_cast<int64_t>(kLimit);
    if (v <= -kLimit) return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(v);
}

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Picture opacities are rounded, those of fills, lines and tints truncated.
int32_t RoundedOpacity(float alpha) {
    // An alpha of 0.5 gives 127.5 + 0.5 = 128 here, but 127 in TruncatedOpacity.
    return static_cast<int32_t>(std::clamp<int64_t>(Trunc(255.0f * alpha + 0.5f), 0, 255));
}
int32_t TruncatedOpacity(float alpha) {
    return static_cast<int32_t>(std::clamp<int64_t>(Trunc(alpha * 255.0f), 0, 255));
}

// r | g << 8 | b << 16 from floats, each channel truncated and cut to its low 8 bits.
uint32_t ColourWord(float r, float g, float b) {
    return static_cast<uint32_t>(Trunc(r * 255.0f) & 0xFF) |
           static_cast<uint32_t>(Trunc(g * 255.0f) & 0xFF) << 8 |
           static_cast<uint32_t>(Trunc(b * 255.0f) & 0xFF) << 16;
}

uint32_t ColourWord(mwkColor c) {
    return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16;
}

bool ContainsInclusive(const mwkRect& r, int64_t x, int64_t y) {
    // Right and bottom count as inside, so callers pass the last pixel of a block, not the one
    // after it.
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

uint16_t* RowOf(const mwkSurfaceLock& lock, int64_t y) {
    // The pitch is in bytes and is halved to step in 16-bit words. A picture with alpha has two
    // words a pixel, so its callers add twice the column.
    return lock.pixels + y * (lock.pitchBytes / 2);
}

} // namespace

void mwkDrawRampLine(const mwkSurfaceLock& lock, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     uint16_t nativeColour, int32_t a0, int32_t a1) {
    const bool is565 = lock.layout == eLayout565;
    // Only these two layouts have a blend function; with another one nothing is drawn. The end
    // points must already lie on the surface, since plot does not check them.
    if (!lock.pixels || (!is565 && lock.layout != eLayout555)) return;
    auto plot = [&](int32_t x, int32_t y, int32_t a) {
        uint16_t* p = RowOf(lock, y) + x;
        const uint32_t w = static_cast<uint32_t>(a >> 8);
        *p = is565 ? mwkBlend565(*p, nativeColour, w) : mwkBlend555(*p, nativeColour, w);
    };
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int32_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    // Alpha in 8.8 fixed point; the truncated step never overshoots the end value.
    int32_t a = a0 * 256;
    const int32_t diff = std::abs(a1 - a0) * 256;
    // One step for each pixel along the longer axis. From 0 to 100 over dx = 30, diff is 25600 and
    // step is 853, so the last pixel has 25590, which is weight 99. A single point has no longer
    // axis and takes step 0, which avoids a division by zero.
    int32_t step = dx > dy ? diff / dx : (dy > 0 ? diff / dy : 0);
    if (a1 < a0) step = -step;
    int32_t x = x1, y = y1;
    plot(x, y, a);
    if (dx > dy) {
        // The error term tells when the shorter axis must move. With dx = 4 and dy = 2 it starts
        // at 0, so y moves on the first and third steps, and the line runs (0,0), (1,1), (2,1),
        // (3,2), (4,2).
        int32_t err = 2 * dy - dx;
        while (x != x2) {
            if (err >= 0) {
                y += sy;
                err -= 2 * dx;
            }
            x += sx;
            err += 2 * dy;
            a += step;
            plot(x, y, a);
        }
    } else {
        // The same walk with the axes swapped. Exact diagonals come here too, as does a single
        // point, whose loop ends at once after the plot above.
        int32_t err = 2 * dx - dy;
        while (y != y2) {
            if (err >= 0) {
                x += sx;
                err -= 2 * dy;
            }
            y += sy;
            err += 2 * dx;
            a += step;
            plot(x, y, a);
        }
    }
}

mwkWindowConfig mwkDisplay::MakeWindowConfig(int32_t width, int32_t height, bool windowed) {
    mwkWindowConfig config;
    // There may be no configuration object yet; the title is then empty, and the constructor
    // assumes windowed mode.
    mwkConfig* settings = GetConfig();
    const char* title = settings ? settings->GetWindowTitle() : nullptr;
    config.title = title ? title : "";
    config.framesPerSecond = 30;
    config.flags = 0x40;
    if (ReadIniInt("UseVsync", 0, "mwk.ini") != 0) config.flags |= 0x1000;
    config.flags |= windowed ? 0x20 : 0x10;
    config.displayMode = 1;
    config.width = width;
    config.height = height;
    config.iconResource = 101;
    config.windowedStyle = 0x00400000;
    return config;
}

mwkDisplay::mwkDisplay(int32_t width, int32_t height)
    : width_(width), height_(height), backBuffer_(width, height, mwkKitSurface::ePlain565) {
    mwkConfig* settings = GetConfig();
    windowed_ = settings ? settings->IsWindowed() : true;
    window_ = std::make_unique<mwkWindow>(MakeWindowConfig(width, height, windowed_));
    clip_ = mwkRect(0, 0, width_, height_);
    // Talks to window_, so it has to follow the window's creation.
    UpdateSystemCursor();
    window_->PumpOnce();
}

mwkDisplay::~mwkDisplay() {
    // Both calls go through window_, so they must come before the reset.
    if (!IsWindowClosed()) RequestQuit();
    window_.reset();
}

void mwkDisplay::RequestQuit() {
    window_->RequestQuit();
}
bool mwkDisplay::IsWindowClosed() const {
    return window_->IsWindowClosed();
}

void mwkDisplay::SetWindowed() {
    if (windowed_) return;
    window_->SetDisplayMode(false);
    windowed_ = true;
}

void mwkDisplay::SetFullScreen() {
    if (!windowed_) return;
    window_->SetDisplayMode(true);
    windowed_ = false;
}

mwkPoint* mwkDisplay::GetMousePos(mwkPoint* out) const {
    if (out) *out = window_->GetMousePos();
    return out;
}

bool mwkDisplay::IsFrameLate() const {
    return window_->IsFrameLate();
}

void mwkDisplay::SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Stored as given and not cut to the buffer, which is why code writing pixels directly also
    // checks against the surface size.
    clip_ = mwkRect(left, top, right, bottom);
}

void mwkDisplay::ResetClipRect() {
    clip_ = mwkRect(0, 0, width_, height_);
}

void mwkDisplay::SetMouseCursorImage(mwkHeldImage image, int32_t hotspotX, int32_t hotspotY) {
    cursorImage_ = image;
    hotspotX_ = hotspotX;
    hotspotY_ = hotspotY;
    // While the cursor is enabled, a new picture shows at once and a null one hides it. While it
    // is disabled the flag stays as it was.
    if (cursorEnabled_) cursorHidden_ = image.Get() == nullptr;
    UpdateSystemCursor();
}

void mwkDisplay::ShowMouseCursor(bool on) {
    cursorEnabled_ = on;
    if (on && !cursorImage_.Get()) cursorHidden_ = true;
    UpdateSystemCursor();
}

void mwkDisplay::UpdateSystemCursor() {
    // The system cursor gives way only when there is a picture to draw and the cursor is enabled;
    // otherwise it stays visible.
    window_->ShowSystemCursor(!(cursorImage_.Get() && cursorEnabled_));
}

void mwkDisplay::PresentFrame() {
    const mwkPoint mouse = window_->GetMousePos();
    const bool outside = mouse.x < 0 || mouse.x >= width_ || mouse.y < 0 || mouse.y >= height_;
    if (outside)
        cursorHidden_ = true;
    else if (cursorHidden_ && (cursorImage_.Get() || !cursorEnabled_))
        cursorHidden_ = false;
    mwkImage* cursor = cursorImage_.Get();
    // Drawn last so that it lies on top of the frame. It goes through the usual clipping, so a
    // clip rect still set at this point cuts the cursor too.
    if (cursor && cursorEnabled_ && !cursorHidden_)
        DrawImage(cursor, Saturate(int64_t{mouse.x} - hotspotX_),
                  Saturate(int64_t{mouse.y} - hotspotY_));
    plat::FrameView frame;
    frame.pixels = backBuffer_.Pixels();
    frame.width = backBuffer_.Width();
    frame.height = backBuffer_.Height();
    frame.pitchBytes = backBuffer_.PitchBytes();
    window_->PumpFrame(frame);
}

// Cuts an unscaled copy to the clip rect by moving the source and the destination together, so
// each visible pixel keeps its source pixel. With the clip's left edge at 0, a source from 0 to 20
// drawn at x = -5 becomes 5 to 20 drawn at 0. The arguments are changed in place, and only when
// the answer is true.
bool mwkDisplay::ClipBlit(mwkRect* src, int32_t* x, int32_t* y) const {
    if (!src || !x || !y) return false;
    // 64 bits keep a position plus a width from wrapping near the ends of the coordinate range.
    const int64_t L = clip_.left, T = clip_.top, R = clip_.right, B = clip_.bottom;
    int64_t sl = src->left, st = src->top, sr = src->right, sb = src->bottom;
    int64_t dx = *x, dy = *y;
    const int64_t right = dx + (sr - sl), bottom = dy + (sb - st);
    // A picture that ends exactly on the left or top edge passes this test and leaves with an
    // empty source rect, so true does not promise any pixels.
    if (dx >= R || dy >= B || right < L || bottom < T) return false;
    if (dx < L) {
        sl += L - dx;
        dx = L;
    }
    if (right > R) sr -= right - R;
    if (dy < T) {
        st += T - dy;
        dy = T;
    }
    if (bottom > B) sb -= bottom - B;
    *src = mwkRect(Saturate(sl), Saturate(st), Saturate(sr), Saturate(sb));
    *x = Saturate(dx);
    *y = Saturate(dy);
    return true;
}

void mwkDisplay::BlitPlainOrAlpha(mwkSurface* surface, int32_t x, int32_t y, const mwkRect& src,
                                  int32_t opacity) {
    if (surface->HasAlpha()) {
        if (mwkKitSurface* alpha = surface->GetAlphaSurface())
            backBuffer_.AlphaBlit(x, y, *alpha, src, opacity);
    } else if (mwkKitSurface* plain = surface->GetPlainSurface()) {
        backBuffer_.Blit(x, y, *plain, src, opacity);
    }
}

void mwkDisplay::DrawImage(mwkImage* image, int32_t x, int32_t y) {
    if (!image || !image->GetSurface()) return;
    const mwkRect whole(0, 0, image->GetWidth(), image->GetHeight());
    DrawImagePart(image, x, y, &whole);
}

void mwkDisplay::DrawImagePart(mwkImage* image, int32_t x, int32_t y, const mwkRect* src) {
    if (!image || !image->GetSurface() || !src) return;
    // ClipBlit writes to its arguments, so the caller's rect is copied first.
    mwkRect part = *src;
    if (!ClipBlit(&part, &x, &y)) return;
    BlitPlainOrAlpha(image->GetSurface(), x, y, part, 255);
}

void mwkDisplay::DrawPartScaledAlpha(mwkSurface* surface, int32_t x, int32_t y, const mwkRect* src,
                                     float alpha, float scale, bool centred) {
    if (!surface || !src) return;
    if (clip_.right <= clip_.left || clip_.bottom <= clip_.top) return;
    // A scale of zero or below (or not a number) has no picture to show.
    if (!(scale > 0.0f)) return;
    mwkRect part = *src;
    const int32_t opacity = RoundedOpacity(alpha);
    // At this scale centring would change nothing, so the plain blit is enough.
    if (scale == 1.0f) {
        if (ClipBlit(&part, &x, &y)) BlitPlainOrAlpha(surface, x, y, part, opacity);
        return;
    }
    const int64_t w = int64_t{part.right} - part.left, h = int64_t{part.bottom} - part.top;
    // The half rounds the size once Trunc cuts it: 25 pixels at scale 1.5 give 37.5 + 0.5 = 38.
    const float sw = static_cast<float>(w) * scale + 0.5f;
    const float sh = static_cast<float>(h) * scale + 0.5f;
    int64_t left = x, top = y;
    // A picture 100 wide at x = 50 with scale 2 starts at 50 - 50.25 + 0.5, cut to 0. It covers 0
    // to 200 and keeps its centre at 100.
    if (centred) {
        // Keeps the picture's unscaled centre in place.
        left = Trunc(static_cast<float>(x) - (sw - static_cast<float>(w)) / 2.0f + 0.5f);
        top = Trunc(static_cast<float>(y) - (sh - static_cast<float>(h)) / 2.0f + 0.5f);
    }
    int64_t right = left + Trunc(sw), bottom = top + Trunc(sh);
    int64_t sl = part.left, st = part.top, sr = part.right, sb = part.bottom;
    // Each side past the clip rect is cut, and the source side moves in by the cut unscaled.
    auto unscaled = [scale](int64_t cut) { return Trunc(static_cast<float>(cut) / scale + 0.5f); };
    if (left < clip_.left) {
        sl += unscaled(clip_.left - left);
        left = clip_.left;
    }
    if (right > clip_.right) {
        sr -= unscaled(right - clip_.right);
        right = clip_.right;
    }
    if (top < clip_.top) {
        st += unscaled(clip_.top - top);
        top = clip_.top;
    }
    if (bottom > clip_.bottom) {
        sb -= unscaled(bottom - clip_.bottom);
        bottom = clip_.bottom;
    }
    // For a picture wholly outside the clip rect the cuts above push one edge past its opposite,
    // and it is dropped here.
    if (right <= left || bottom <= top) return;
    const mwkRect dst(Saturate(left), Saturate(top), Saturate(right), Saturate(bottom));
    const mwkRect from(Saturate(sl), Saturate(st), Saturate(sr), Saturate(sb));
    if (surface->HasAlpha()) {
        if (mwkKitSurface* a = surface->GetAlphaSurface())
            backBuffer_.AlphaStretchBlit(dst, *a, from, opacity);
    } else if (mwkKitSurface* p = surface->GetPlainSurface()) {
        backBuffer_.StretchBlit(dst, *p, from, opacity);
    }
}

void mwkDisplay::DrawPartTinted(mwkImage* image, int32_t x, int32_t y, const mwkRect* src,
                                mwkColor tint, float alpha) {
    if (!image || !image->GetSurface() || !src) return;
    mwkRect part = *src;
    if (!ClipBlit(&part, &x, &y)) return;
    mwkSurface* surface = image->GetSurface();
    // A picture with alpha is tinted pixel by pixel, so the tint follows its shape instead of
    // filling the whole rect. Plain pictures, and a tint of alpha 0, use the steps further down.
    if (surface->HasAlpha() && tint.a > 0) {
        mwkKitSurface* picture = surface->GetAlphaSurface();
        if (!picture) return;
        const uint32_t opacity = static_cast<uint32_t>(TruncatedOpacity(alpha));
        const uint16_t tintPixel = backBuffer_.ColorToNative(ColourWord(tint));
        // The clip rect and the caller's rect are not trusted to lie on either surface.
        if (!mwkClipCopy(&part, &x, &y, picture->Width(), picture->Height(), backBuffer_.Width(),
                         backBuffer_.Height()))
            return;
        mwkSurfaceLock dst, pic;
        if (!backBuffer_.Lock(&dst)) return;
        // The back buffer is already locked, so a failure here has to release it before leaving.
        if (!picture->Lock(&pic, mwkKitSurface::eLockRead)) {
            backBuffer_.Unlock();
            return;
        }
        if (dst.layout == eLayout565) {
            const int32_t w = part.Width(), h = part.Height();
            for (int32_t j = 0; j < h; ++j)
                mwkBlendRowTinted(RowOf(dst, y + j) + x, RowOf(pic, part.top + j) + 2 * part.left,
                                  w, opacity, tintPixel, tint.a);
        }
        picture->Unlock();
        backBuffer_.Unlock();
        return;
    }
    // Here the tint is a fill laid over the picture. An opaque tint would hide the picture, so
    // drawing it is skipped; a tint of alpha 0 leaves the picture as it is. part, x and y are
    // already clipped, so the fill covers the same area as the picture.
    if (tint.a != 255) DrawImagePart(image, x, y, &part);
    if (tint.a > 0) {
        const mwkRect area(x, y, Saturate(int64_t{x} + part.right - part.left),
                           Saturate(int64_t{y} + part.bottom - part.top));
        FillRectFloat(&area, tint.R(), tint.G(), tint.B(), tint.A());
    }
}

void mwkDisplay::FillRectFloat(const mwkRect* rect, float r, float g, float b, float a) {
    if (!rect) return;
    const mwkRect& c = clip_;
    if (rect->left > c.right || rect->right < c.left || rect->top > c.bottom ||
        rect->bottom < c.top)
        return;
    // A rect that only touches the clip rect ends up empty here, which fills nothing.
    const mwkRect area(std::max(rect->left, c.left), std::max(rect->top, c.top),
                       std::min(rect->right, c.right), std::min(rect->bottom, c.bottom));
    const uint32_t word = ColourWord(r, g, b);
    // Exactly 1.0 takes the overload without an opacity; any other value is turned into 0 to 255
    // first.
    if (a == 1.0f)
        backBuffer_.FillRect(area, word);
    else
        backBuffer_.FillRect(area, word, TruncatedOpacity(a));
}

void mwkDisplay::DrawLineFloat(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float r, float g,
                               float b, float a) {
    if (!clip_.Contains(x1, y1) || !clip_.Contains(x2, y2)) {
        // Only lines along an axis are cut to the clip rect; others are left out.
        const int32_t L = clip_.left, T = clip_.top, R = clip_.right, B = clip_.bottom;
        // Shortens a line along one axis and keeps its direction. The upper limit is exclusive:
        // with limits 0 and 100, a line from -5 to 120 becomes 0 to 99, and one from 120 to -5
        // becomes 99 to 0. False means that no part of it is inside.
        auto cut = [](int32_t& from, int32_t& to, int32_t lo, int32_t hi) {
            if (from < to) {
                if (to < lo || from >= hi) return false;
                if (from < lo) from = lo;
                if (to >= hi) to = hi - 1;
            } else {
                // A line of a single point also comes here, and is refused when it lies past
                // either limit.
                if (from < lo || to >= hi) return false;
                if (to < lo) to = lo;
                if (from >= hi) from = hi - 1;
            }
            return true;
        };
        if (x1 == x2) {
            if (x1 < L || x1 >= R || !cut(y1, y2, T, B)) return;
        } else if (y1 == y2) {
            if (y1 < T || y1 >= B || !cut(x1, x2, L, R)) return;
        } else {
            return;
        }
    }
    const uint32_t word = ColourWord(r, g, b);
    if (a == 1.0f)
        backBuffer_.DrawLine(x1, y1, x2, y2, word);
    else
        backBuffer_.DrawLine(x1, y1, x2, y2, word, TruncatedOpacity(a));
}

void mwkDisplay::DrawLineAlphaRamp(int32_t x1, int32_t y1, int32_t x2, int32_t y2, mwkColor colour,
                                   float startAlpha, float endAlpha) {
    const mwkRect buffer(0, 0, backBuffer_.Width() - 1, backBuffer_.Height() - 1);
    // Such a line is never cut, only drawn whole or left out. mwkDrawRampLine writes without
    // bounds checks, so both ends must be on the buffer as well as in the clip rect; the pixels
    // between them then are too.
    if (!clip_.Contains(x1, y1) || !clip_.Contains(x2, y2) || !buffer.Contains(x1, y1) ||
        !buffer.Contains(x2, y2))
        return;
    const uint16_t native = backBuffer_.ColorToNative(ColourWord(colour));
    mwkSurfaceLock lock;
    if (!backBuffer_.Lock(&lock)) return;
    mwkDrawRampLine(lock, x1, y1, x2, y2, native, RoundedOpacity(startAlpha),
                    RoundedOpacity(endAlpha));
    backBuffer_.Unlock();
}

void mwkDisplay::DrawRawPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                               const uint16_t* pixels) {
    if (format != eLayout565 || !pixels) return;
    // When both corners are inside, the whole block is, so a block that sticks out is left out
    // entirely. 64 bits keep the sums from wrapping.
    const int64_t x2 = int64_t{x} + width - 1, y2 = int64_t{y} + height - 1;
    const mwkRect buffer(0, 0, backBuffer_.Width() - 1, backBuffer_.Height() - 1);
    if (!ContainsInclusive(clip_, x, y) || !ContainsInclusive(clip_, x2, y2) ||
        !ContainsInclusive(buffer, x, y) || !ContainsInclusive(buffer, x2, y2))
        return;
    // The corner test does not catch this: a width of 0 puts x2 at x - 1, which can still lie
    // inside.
    if (width <= 0 || height <= 0) return;
    mwkSurfaceLock lock;
    if (!backBuffer_.Lock(&lock)) return;
    if (lock.layout == eLayout565) {
        // The source rows are packed, with row j starting at j * width, while the buffer's rows
        // are a pitch apart. Hence one copy for each row.
        for (int32_t j = 0; j < height; ++j)
            std::memcpy(RowOf(lock, y + j) + x, pixels + int64_t{j} * width,
                        static_cast<size_t>(width) * 2);
    }
    backBuffer_.Unlock();
}

// Shared by the 8-bit and the 16-bit text calls. A pen moves over the characters, and the result
// is its distance from x on the last line, including the spacing after the last glyph. Measuring
// takes the same path without the blit, so it agrees with what drawing would answer.
template <typename Char>
int32_t mwkDisplay::DrawChars(const Char* text, int64_t maxChars, int32_t x, int32_t y,
                              bool measureOnly, mwkColor colour, mwkFont* font) {
    if (!font) font = defaultFont_;
    if (!font || !font->IsLoaded() || !text) return 0;
    // A colour with alpha 0 is replaced by white. This must come before the tinted glyphs are
    // fetched and the opacity is taken, since both use the colour.
    if (colour.a == 0) colour = kColorWhite;
    mwkKitSurface* glyphs = font->GetTintedFontSurface(colour);
    if (!glyphs) return 0;
    const int32_t opacity = colour.a;
    // The pen runs in 64 bits: a long text near the end of the coordinate range must not wrap.
    int64_t penX = x, penY = y;
    // A negative maxChars means no limit. Line breaks count towards the limit like other
    // characters.
    for (int64_t n = 0; text[n] != 0 && (maxChars < 0 || n < maxChars); ++n) {
        if (text[n] == '\n') {
            penX = x;
            penY += font->GetLineHeight();
            continue;
        }
        mwkRect glyph;
        // char may be signed, so the code is made unsigned before it is widened: 0xE9 becomes 233,
        // not -23.
        font->GetGlyphRect(static_cast<int32_t>(static_cast<std::make_unsigned_t<Char>>(text[n])),
                           &glyph);
        const int64_t width = int64_t{glyph.right} - glyph.left;
        // A character without width does not move the pen, not even by the spacing.
        if (width == 0) continue;
        if (!measureOnly) {
            // ClipBlit gets copies, so a glyph that is cut or outside the clip rect still moves
            // the pen by its full width.
            mwkRect part = glyph;
            int32_t gx = Saturate(penX), gy = Saturate(penY);
            if (ClipBlit(&part, &gx, &gy)) backBuffer_.AlphaBlit(gx, gy, *glyphs, part, opacity);
        }
        penX += width + font->GetCharacterSpacing();
    }
    return Saturate(penX - x);
}

int32_t mwkDisplay::DrawText(const char* text, int32_t x, int32_t y, mwkColor colour,
                             mwkFont* font) {
    return DrawChars(text, -1, x, y, false, colour, font);
}

int32_t mwkDisplay::DrawTextW(const uint16_t* text, int32_t x, int32_t y, mwkColor colour,
                              mwkFont* font) {
    return DrawChars(text, -1, x, y, false, colour, font);
}

int32_t mwkDisplay::DrawTextN(const char* text, int32_t maxChars, int32_t x, int32_t y,
                              bool measureOnly, mwkColor colour, mwkFont* font) {
    // A count below zero takes no characters, like a count of zero.
    return DrawChars(text, std::max(maxChars, 0), x, y, measureOnly, colour, font);
}

void mwkDisplay::DrawTextCentered(const char* text, int32_t x, int32_t y, mwkColor colour,
                                  mwkFont* font) {
    // The default font is looked up here already, because the width is needed before DrawText
    // runs. A text 51 wide centred on x = 100 starts at 75.
    if (!font) font = defaultFont_;
    if (!font) return;
    DrawText(text, Saturate(int64_t{x} - font->GetTextWidth(text) / 2), y, colour, font);
}

void mwkDisplay::CopyToImage(mwkImage* image, const mwkRect* src, int32_t x, int32_t y) {
    if (!image || !image->GetSurface() || !src) return;
    mwkSurface* surface = image->GetSurface();
    // The smaller of the source's width and the room left in the image: 100 columns copied to x =
    // 80 of an image 128 wide are cut to 48.
    const int64_t w =
        std::min<int64_t>(int64_t{src->right} - src->left, int64_t{image->GetWidth()} - x);
    const int64_t h =
        std::min<int64_t>(int64_t{src->bottom} - src->top, int64_t{image->GetHeight()} - y);
    if (w <= 0 || h <= 0) return;
    mwkRect part(src->left, src->top, Saturate(src->left + w), Saturate(src->top + h));
    if (mwkKitSurface* plain = surface->GetPlainSurface()) {
        plain->Blit(x, y, backBuffer_, part);
        return;
    }
    mwkKitSurface* alpha = surface->GetAlphaSurface();
    if (!alpha) return;
    // Neither the source rect nor (x, y) is trusted to lie on its surface.
    if (!mwkClipCopy(&part, &x, &y, backBuffer_.Width(), backBuffer_.Height(), alpha->Width(),
                     alpha->Height()))
        return;
    mwkSurfaceLock from, to;
    if (!backBuffer_.Lock(&from)) return;
    if (!alpha->Lock(&to)) {
        backBuffer_.Unlock();
        return;
    }
    if (from.layout == eLayout565) {
        for (int32_t j = 0; j < part.Height(); ++j) {
            const uint16_t* s = RowOf(from, part.top + j) + part.left;
            uint16_t* d = RowOf(to, y + j) + 2 * x;
            for (int32_t i = 0; i < part.Width(); ++i) {
                // In a picture with alpha, each pixel's opacity word comes before its colour word.
                // The screen has no opacity of its own, so the copy is made fully opaque.
                d[2 * i] = 255;
                d[2 * i + 1] = s[i];
            }
        }
    }
    alpha->Unlock();
    backBuffer_.Unlock();
}
